#include "search/tab/text_search_window.h"

#include <memory>

#include "documents/entry/entry_doc.h"
#include "foundation/typed_arrays.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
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
  // Tabs set to search words open as a word search (a text that cannot be
  // searched for words stays a list of verses), with no verses to scroll
  // through yet; the others go to the user's bookmark.
  const int64_t fieldType = GetIntSetting(kSettingFieldTypeNum);
  if (fieldType >= 0 && fieldType <= 6 && TSearchDoc::IsWordSearchable(text)) doc->ChangeSearchType(kSearchWords, false);
  int32_t verse = 0;
  auto* list = dynamic_cast<TProtoRefList*>(doc->GetRefList());
  int32_t position = 0;
  if (fieldType < 0 && doc->fSearchType == kSearchVerses && list != nullptr && GetModuleBookmarkIndex(name, verse) &&
      list->FindRef(position, verse) && position >= 1 && position <= list->GetCount()) {
    doc->ScrollToPosition(position, true, false, false, false);
  }
  doc->SelectInWindow();
  doc->FocusItem(kEntryFieldItem, 1);
  WriteDebugLog("Search tab opened on " + text->GetModuleName());
  return doc;
}
