#include "windows/lists/list_windows.h"

#include <algorithm>
#include <memory>

#include "app/commands/document_commands.h"
#include "app/commands/new_windows.h"
#include "app/messages/document_messages.h"
#include "app/menus/window_menu.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/records/tutorial_events.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/utilities/module_codes.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/textwindow/pane_doc.h"
#include "panes/textwindow/pane_doc_session.h"
#include "platform/data/dictionary.h"
#include "text/user/text_group.h"
#include "windows/lists/reference_doc.h"
#include "windows/lists/verses_doc.h"

namespace {

// Texts are opened the way the pane documents open them by name: the user
// may locate a missing file.
TVersion* OpenCommandText(const std::string& name) {
  if (gPaneDocHooks.openText != nullptr) return dynamic_cast<TVersion*>(gPaneDocHooks.openText(name));
  return GetTextModule(name, kOpenMayLocate);
}

TProtoVersion* PaneText(TPaneDoc* window) {
  if (window == nullptr) return nullptr;
  if (window->fCurrentPane != nullptr) {
    auto* text = dynamic_cast<TProtoVersion*>(window->fCurrentPane->fModule);
    if (text != nullptr && !text->IsToolModule()) return text;
  }
  return window->MainText();
}

bool ActiveTextIsPane(TDocument* document) {
  auto* window = dynamic_cast<TPaneDoc*>(document);
  TProtoPane* pane = window != nullptr ? window->fCurrentPane : nullptr;
  return pane != nullptr && pane->GetPaneText() != nullptr && window->fMainText == pane->GetPaneText();
}

void TakeVerses(TVersesDoc* window, const std::string& referenceText, const TProtoRefList* list) {
  if (!referenceText.empty()) {
    window->fCollection->Clear();
    if (!window->AddReferenceText(referenceText)) window->Refresh(false, nullptr);
  } else if (list != nullptr) {
    ReplaceShownVerses(const_cast<TProtoRefList*>(list), window);
  }
}

void AddVersesToReferenceWindow(TDocument* referenceWindow, TDocument* source, const std::vector<int32_t>& verses) {
  auto* window = dynamic_cast<TReferenceDoc*>(referenceWindow);
  auto* text = dynamic_cast<TVersion*>(PaneText(dynamic_cast<TPaneDoc*>(source)));
  if (window == nullptr) return;
  if (text == nullptr) text = dynamic_cast<TVersion*>(window->MainText());
  if (text == nullptr) return;
  bool any = false;
  for (int32_t verse : verses) {
    bool added = false;
    window->fCollection->AddVerse(verse, text, added);
    any = any || added;
  }
  if (any) window->Refresh();
}

}  // namespace

TVersesDoc* ShowVersesInWindow(const std::string& moduleName, const std::string& referenceText,
                               const TProtoRefList* list) {
  TVersion* text = OpenCommandText(moduleName);
  if (text == nullptr) return nullptr;
  TApplication* app = TheApplication();
  TDocument* front = app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
  TDocumentList* open = nullptr;
  CollectAllDocuments(open);
  std::unique_ptr<TDocumentList> owned(open);
  TVersesDoc* first = nullptr;
  const bool sameWindowOnly = SameWindowOnly();
  for (int32_t n = 1; open != nullptr && n <= open->Count(); ++n) {
    auto* window = dynamic_cast<TVersesDoc*>(open->GetDoc(n));
    if (window == nullptr || window->GetDocKind() != kEntryVerseList || window == front || !window->fRecycling) continue;
    TProtoVersion* own = window->MainText();
    if (own == nullptr || own->fCorpus != text->fCorpus) continue;
    if (sameWindowOnly && front != nullptr && window->GetWindow() != front->GetWindow()) continue;
    if (own != text) window->SetMainModule(text, own);
    TakeVerses(window, referenceText, list);
    if (first == nullptr) {
      first = window;
      window->SelectInWindow();
    }
  }
  if (first != nullptr) return first;
  TVersesDoc* made = TVersesDoc::Open(text, nullptr, 0, "", "", false, true, false, false);
  if (made == nullptr) return nullptr;
  TakeVerses(made, referenceText, list);
  made->SelectInWindow();
  return made;
}

TVersesDoc* ShowToolLinksInRecyclingList(TDocument* source, int32_t field) {
  auto* panes = dynamic_cast<TProtoPaneDoc*>(source);
  if (panes == nullptr || field <= 0) return nullptr;
  TDocumentList* open = nullptr;
  CollectAllDocuments(open);
  std::unique_ptr<TDocumentList> owned(open);
  for (int32_t n = 1; open != nullptr && n <= open->Count(); ++n) {
    auto* window = dynamic_cast<TVersesDoc*>(open->GetDoc(n));
    if (window == nullptr || window == source || window->GetDocKind() != kEntryVerseList || !window->fRecycling)
      continue;
    window->AddToolReferences(panes, field, 0, "", "", "");
    window->SelectInWindow();
    return window;
  }
  return nullptr;
}

void SelectedPaneVerses(TDocument* document, std::vector<int32_t>& verses) {
  verses.clear();
  auto* window = dynamic_cast<TPaneDoc*>(document);
  TProtoPane* pane = window != nullptr ? window->fCurrentPane : nullptr;
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (text == nullptr) return;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr) list = window->fCurrentList.get();
  if (list == nullptr) return;
  const int32_t first = text->fSelStartVerse;
  int32_t last = text->fSelEndVerse;
  // A selection that ends at the very start of a verse does not take it.
  if (text->fSelEndOffset == 0 && last > first) --last;
  for (int32_t unit = std::max(first, 1); unit <= last && unit <= list->GetCount(); ++unit)
    verses.push_back(static_cast<int32_t>(list->RefAt(unit)));
}

void BookmarkedPaneVerses(TDocument* document, std::vector<int32_t>& verses) {
  verses.clear();
  TProtoVersion* text = PaneText(dynamic_cast<TPaneDoc*>(document));
  if (text == nullptr) return;
  std::unique_ptr<TObjectArray> marks(GetModuleBookmarks(text->GetModuleName()));
  for (int32_t n = 1; marks != nullptr && n <= marks->Count(); ++n) {
    const auto* bookmark = dynamic_cast<const TDictionary*>(marks->Get(n));
    int32_t verse = 0;
    if (bookmark != nullptr && GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, verse)) verses.push_back(verse);
  }
}

void InstallListWindows() {
  gMakeTextWindow = [](TQuorvaModel* owner, TProtoVersion* mainText) -> TPaneDoc* {
    return new TReferenceDoc(mainText, true, owner);
  };
  TNewWindowHooks& windows = gNewWindowHooks;
  windows.bibleTextInstalled = [] {
    std::string name;
    GetDefaultTextName(name);
    return !name.empty();
  };
  windows.defaultTextName = [] {
    std::string name;
    GetDefaultTextName(name);
    return name;
  };
  windows.newReferenceDocument = [](const std::string& module) -> TDocument* {
    TVersion* text = OpenCommandText(module);
    return text != nullptr ? TReferenceDoc::Open(text, false) : nullptr;
  };
  windows.showVerses = [](const std::string& module, const std::string& referenceText, const TProtoRefList* list) {
    ShowVersesInWindow(module, referenceText, list);
  };
  // A hypertext verses action names the text by its module object.
  gDocumentMessageHooks.showVerses = [](TObj* module, TObj* refList) {
    auto* text = dynamic_cast<TProtoVersion*>(module);
    auto* list = dynamic_cast<TProtoRefList*>(refList);
    if (text != nullptr && list != nullptr) ShowVersesInWindow(text->GetModuleName(), "", list);
  };
  TVerseCollectionHooks& collections = gVerseCollectionHooks;
  collections.referenceWindows = [](std::vector<TDocument*>& out) { out = OfferedReferenceWindows(); };
  collections.paneTextModule = [](TDocument* document) {
    TProtoVersion* text = PaneText(dynamic_cast<TPaneDoc*>(document));
    return text != nullptr ? text->GetModuleName() : std::string();
  };
  collections.activeTextIsPane = &ActiveTextIsPane;
  collections.paneVerses = &SelectedPaneVerses;
  collections.bookmarkVerses = &BookmarkedPaneVerses;
  collections.addVerses = &AddVersesToReferenceWindow;
}
