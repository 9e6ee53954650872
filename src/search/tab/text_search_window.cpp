#include "search/tab/text_search_window.h"

#include <memory>

#include "documents/entry/entry_doc.h"
#include "foundation/typed_arrays.h"
#include "foundation/debug_log.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "search/search_context.h"
#include "search/tab/search_doc.h"

bool GetModuleBookmarkIndex(const std::string& moduleName, int32_t& index) {
  // The view does not own the bookmarks it lists.
  std::unique_ptr<TObjectArray> marks(GetModuleBookmarks(moduleName));
  for (int32_t n = 1; marks != nullptr && n <= marks->Count(); ++n) {
    const auto* bookmark = dynamic_cast<const TDictionary*>(marks->Get(n));
    if (bookmark != nullptr && GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, index)) return true;
  }
  return false;
}

TSearchDoc* NewSearchWindowForText(const std::string& name, bool& error) {
  error = false;
  if (name.empty()) return nullptr;
  TVersion* text = GetTextModule(name, kOpenMayLocate);
  TSearchDoc* doc = text != nullptr ? TSearchDoc::Open(text, false) : nullptr;
  if (doc == nullptr) {
    WriteDebugLog("Text window: " + name + " could not be opened");
    error = true;
    return nullptr;
  }
  // A tab that starts as a word search has no verses to scroll through yet.
  int32_t verse = 0;
  auto* list = dynamic_cast<TProtoRefList*>(doc->GetRefList());
  int32_t position = 0;
  if (doc->fSearchType == kSearchVerses && list != nullptr && GetModuleBookmarkIndex(name, verse) &&
      list->FindRef(position, verse)) {
    doc->ScrollToPosition(position, true, false, false, false);
  }
  doc->SelectInWindow();
  doc->FocusItem(kEntryFieldItem, 1);
  WriteDebugLog("Search tab opened on " + text->GetModuleName());
  return doc;
}
