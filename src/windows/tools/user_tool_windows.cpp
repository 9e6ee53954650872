// The user-tool windows as the rest of the program reaches them: opened by
// name, looked for among the documents that use a user file, and moved to a
// tool's rewritten copy.

#include <memory>
#include <string>
#include <vector>

#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/ref_list.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/helps_version.h"
#include "modules/usertools/user_version.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/core/proto_pane.h"
#include "panes/document/pane_doc_view.h"
#include "platform/data/dictionary.h"
#include "windows/tools/user_module_doc.h"

bool (*gDocumentShowsUserFileHook)(TDocument* document, const std::u16string& file) = nullptr;

namespace {

// Document kinds of the windows that show a user file of their own.
constexpr int16_t kMapWindowKind = 10;
constexpr int16_t kStackWindowKind = 20;
constexpr int16_t kPaperWindowKind = 21;
// The user tools' list among the module name lists.
constexpr int32_t kUserToolNameList = 4;

// The first bookmark of the module that stores an index.
bool UserToolBookmarkIndex(const std::string& moduleName, int32_t& index) {
  std::unique_ptr<TObjectArray> marks(GetModuleBookmarks(moduleName));
  for (int32_t n = 1; marks != nullptr && n <= marks->Count(); ++n) {
    const auto* bookmark = dynamic_cast<const TDictionary*>(marks->Get(n));
    if (bookmark != nullptr && GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, index)) return true;
  }
  return false;
}

int32_t UserToolListIndex(const std::string& name) {
  const TSortedStringArray* names = GetModuleNameList(kUserToolNameList);
  for (int32_t n = 1; names != nullptr && n <= names->Count(); ++n)
    if (names->Get(n) == name) return n;
  return 0;
}

}  // namespace

// ---- opening ---------------------------------------------------------------------------

TUserModuleDoc* NewUserToolWindow(const std::string& name, bool& error) {
  error = false;
  if (name.empty()) return nullptr;
  TUserVersion* tool = GetUserToolModule(name, kUserToolOpenFlags);
  TWorkspace* workspace = nullptr;
  if (tool != nullptr && TheApplication() != nullptr)
    workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (tool != nullptr && workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (tool == nullptr || workspace == nullptr) {
    WriteDebugLog("User tool window: " + name + " could not be opened");
    error = true;
    return nullptr;
  }
  auto* doc = new TUserModuleDoc(workspace->GetRootModel(), tool, false);
  if (!workspace->AddDocument(doc)) {
    delete doc;
    error = true;
    return nullptr;
  }
  TProtoPane* pane = nullptr;
  bool ok = false;
  if (const int32_t index = UserToolListIndex(tool->GetModuleName()); index > 0)
    doc->AddPaneByIndex(index, kToolPane, pane, false, false, ok);
  doc->PlaceEntryField();
  doc->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(doc->GetView())) view->ArrangeItems();
  doc->LayOutEntryArea();
  int32_t start = 1;
  doc->GetStartEntry(start);
  doc->ScrollToPosition(start, true, false, false, true);
  // The user's bookmark in the tool, when the window lists its place.
  int32_t bookmark = 0;
  int32_t position = 0;
  auto* list = dynamic_cast<TProtoRefList*>(doc->GetRefList());
  if (list != nullptr && UserToolBookmarkIndex(tool->GetModuleName(), bookmark) && list->FindRef(position, bookmark))
    doc->ScrollToPosition(position, true, false, false, false);
  doc->ShowWindow();
  workspace->SelectDocument(doc, true, true);
  doc->FocusItem(kEntryFieldItem, 1);
  WriteDebugLog("User tool window opened on " + tool->GetModuleName() + " at entry " +
                std::to_string(doc->GetCurrentVerse()));
  return doc;
}

TUserModuleDoc* OpenUserToolByName(const std::string& name, bool& error) {
  error = false;
  if (name.empty()) return nullptr;
  return NewUserToolWindow(name, error);
}

// ---- the documents that use a user file ----------------------------------------------------

bool DocumentUsesUserFile(TDocument* document, TObj* tool, TProtoUserNotes* notes, const std::u16string& mapFile,
                          const std::u16string& stackOrPaperFile) {
  if (document == nullptr) return false;
  // A window on its way out no longer holds the file.
  if (TWindow* window = document->GetWindow(); window != nullptr && window->fClosing) return false;
  const int16_t kind = document->GetDocKind();
  if (kind == kMapWindowKind)
    return !mapFile.empty() && gDocumentShowsUserFileHook != nullptr && gDocumentShowsUserFileHook(document, mapFile);
  if (kind == kStackWindowKind || kind == kPaperWindowKind)
    return !stackOrPaperFile.empty() && gDocumentShowsUserFileHook != nullptr &&
           gDocumentShowsUserFileHook(document, stackOrPaperFile);
  return (tool != nullptr && document->UsesModule(tool, false)) ||
         (notes != nullptr && document->UsesModule(notes, false));
}

TDocument* FindDocumentUsingUserFile(TObj* tool, TProtoUserNotes* notes, const std::u16string& mapFile,
                                     const std::u16string& stackOrPaperFile) {
  TDocumentList* all = nullptr;
  CollectAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n)
    if (DocumentUsesUserFile(all->GetDoc(n), tool, notes, mapFile, stackOrPaperFile)) return all->GetDoc(n);
  return nullptr;
}

// ---- a rewritten tool ------------------------------------------------------------------

void TUserModuleDoc::Retarget(THelpsVersion* newTool, const std::vector<std::string>& oldFieldNames, bool reset) {
  if (newTool == nullptr) return;
  THelpsVersion* oldTool = fTool;
  // What the window stood on, read before anything moves.
  const int32_t entry = GetCurrentVerse();
  const std::string fieldName =
      fField >= 1 && static_cast<size_t>(fField) <= oldFieldNames.size() ? oldFieldNames[fField - 1] : std::string();
  fTool = newTool;
  fMainModule = newTool;
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr || pane->fModule != oldTool) continue;
    pane->fModule = newTool;
    pane->LoadDisplaySettings(false);
  }
  if (reset) {
    ResetForNewTool();
    ClearEntry();
  } else {
    ResetForNewTool();
    ResetGoToBar(true);
    if (fBrowser != nullptr && gContentsBrowserHooks.reloadForTool != nullptr)
      gContentsBrowserHooks.reloadForTool(fBrowser.get());
    int16_t field = 0;
    for (int16_t f = 1; f <= GetNumFields() && field == 0 && !fieldName.empty(); ++f)
      if (FieldName(f) == fieldName) field = f;
    SetSearchField(field > 0 ? field : 1, true);
    // The entry runs again on the new tool and shows the same place.
    fStartEntry = entry;
    EntryModified();
    bool ok = false;
    DoOKButton(false, true, ok);
    fStartEntry = 0;
  }
  if (TQuorvaView* view = GetView()) InvalidateItem(view, kToolFieldPopupItem);
  WriteDebugLog("User tool window moved to the rewritten " + newTool->GetModuleName() + " at entry " +
                std::to_string(GetCurrentVerse()) + ", field " + std::to_string(fField));
}

void RetargetUserToolWindows(THelpsVersion* newTool, THelpsVersion* oldTool,
                             const std::vector<std::string>& oldFieldNames, bool reset) {
  if (newTool == nullptr || oldTool == nullptr) return;
  TDocumentList* all = nullptr;
  CollectAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) {
    auto* window = dynamic_cast<TUserModuleDoc*>(all->GetDoc(n));
    if (window != nullptr && window->fTool == oldTool) window->Retarget(newTool, oldFieldNames, reset);
  }
}
