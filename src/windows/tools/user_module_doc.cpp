#include "windows/tools/user_module_doc.h"

#include <memory>
#include <string>

#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/helps_version.h"
#include "modules/usertools/user_version.h"
#include "panes/core/proto_pane.h"
#include "text/user/text_group.h"
#include "text/user/user_text.h"
#include "windows/text/edit_text_doc.h"
#include "windows/text/module_editor.h"

namespace {

// The list position the display element stands for, as an entry of the
// tool (0 when it shows none).
int32_t UserToolEntryAt(TUserModuleDoc* window, int32_t element) {
  if (window->fTool == nullptr || window->fRefList == nullptr || element < 1 ||
      element > window->fRefList->GetCount())
    return 0;
  const int64_t unit = window->fRefList->GetRef(element, true);
  return window->fTool->FindArticle(static_cast<int32_t>(unit));
}

}  // namespace

TUserModuleDoc::TUserModuleDoc(TQuorvaModel* owner, THelpsVersion* tool, bool restoring)
    // Built as a restored window: the entry is cleared below, where this
    // class's ClearEntry is the one that runs.
    : THelpsSearchDoc(owner, kEntryUserModule, tool, false, false, false, true, 1, nullptr, nullptr) {
  fStartEntry = 0;
  // The go-to bar labels its place as a tool window does: the entry label,
  // not the position count the text windows keep at the bar's top left.
  if (TQuorvaView* view = GetView()) {
    const bool entryLabel = ShowsVerseReference();
    ShowItem(view, kGoToEntryLabelItem, entryLabel);
    ShowItem(view, kGoToVerseLabelItem, !entryLabel);
  }
  if (restoring) return;
  UpdateEntryLanguage(true);
  const bool wasChanged = fContentChanged;
  ClearEntry();
  if (!wasChanged) fContentChanged = false;
}

THelpsVersion* TUserModuleDoc::GetToolByName(const std::string& name) {
  return GetUserToolModule(name, kUserToolOpenFlags);
}

void TUserModuleDoc::GetStartEntry(int32_t& entry) {
  if (fStartEntry > 0) {
    entry = fStartEntry;
    return;
  }
  if (!fHitPositions.empty()) {
    THelpsSearchDoc::GetStartEntry(entry);
    return;
  }
  entry = 1;
}

void TUserModuleDoc::ClearEntry() {
  if (fTool != nullptr && fTool->fArticleCount > 0) THelpsSearchDoc::ClearEntry();
}

void TUserModuleDoc::Duplicate() {
  if (fTool == nullptr || !CheckMemoryOK(TheApplication(), fTool, kUserToolCopyMemoryKB)) return;
  TApplication* app = TheApplication();
  // The copy goes where a copied tool window goes: the zone it was asked
  // for, else the front window, else a new one.
  TWorkspace* workspace = nullptr;
  if (app != nullptr && app->fNextTargetZone != nullptr)
    if (TZone* zone = AsZone(app->fNextTargetZone)) workspace = zone->GetWorkspace();
  if (workspace == nullptr && app != nullptr) workspace = AsWorkspace(app->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return;
  auto* copy = new TUserModuleDoc(workspace->GetRootModel(), fTool, true);
  if (!workspace->AddDocument(copy)) {
    delete copy;
    return;
  }
  CopyStateTo(copy);
  WriteDebugLog("User tool window duplicated on " + fTool->GetModuleName());
}

bool TUserModuleDoc::IsTypingIntoField() {
  int16_t field = 0, row = 0;
  if (FindActiveEntry(field, row)) return true;
  if (IsGoToTextActive() || fOpenBlank != 0) return true;
  // A notes pane under the tool takes its typing as its own text.
  return TypingGoesToPane();
}

bool TUserModuleDoc::DisplayedTextIsActive() {
  return fCurrentPane != nullptr && fMainText != nullptr && fCurrentPane->GetPaneKind() == kToolPane &&
         static_cast<TUserText*>(fCurrentPane->GetPaneText()) == fMainText;
}

void TUserModuleDoc::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  // The contents browser's filter field and the window's own fields take
  // their keys as in every tool window.
  if ((fFocusItem == kToolBrowserFilterItem && fBrowser != nullptr) ||
      (fEntryText != nullptr && fMainText == fEntryText.get()) || IsTypingIntoField()) {
    THelpsSearchDoc::DoTyping(ch, text, flag, smartQuotes);
    return;
  }
  if (DisplayedTextIsActive()) {
    StartEditingUserTool(this, ch, text, flag, smartQuotes);
    return;
  }
  BeepOrAlert(kUserToolTypingRefusedAlert);
}

// ---- editing ---------------------------------------------------------------------------

TDocument* FindModuleEditor(THelpsVersion* tool, int32_t entry, bool& mayContinue) {
  mayContinue = true;
  if (tool == nullptr) return nullptr;
  TDocumentList* all = nullptr;
  CollectAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  TProtoEditDoc* editor = nullptr;
  for (int32_t n = 1; all != nullptr && n <= all->Count() && editor == nullptr; ++n) {
    TDocument* doc = all->GetDoc(n);
    if (doc != nullptr && doc->GetDocKind() == kModuleEditorDocKind && doc->UsesModule(tool, false))
      editor = dynamic_cast<TProtoEditDoc*>(doc);
  }
  if (editor == nullptr) return nullptr;
  editor->SelectInWindow();
  if (editor->NeedsSaving()) {
    editor->SaveEdits(false);
    // Changes the save could not write keep the editor where it is.
    if (editor->NeedsSaving()) {
      mayContinue = false;
      return editor;
    }
  }
  if (entry > 0) editor->GoToEntry(entry);
  return editor;
}

TDocument* OpenUserToolEditor(THelpsVersion* tool, int32_t entry) {
  return OpenModuleEditor(dynamic_cast<TUserVersion*>(tool), entry);
}

void StartEditingUserTool(TUserModuleDoc* window, char16_t ch, const std::u16string& text, bool flag,
                          bool smartQuotes) {
  if (window == nullptr || window->fTool == nullptr) return;
  int32_t startEntry = 0;
  TProtoPane* pane = window->GetCurrentPane();
  if (auto* shown = pane != nullptr ? dynamic_cast<TUserTextGrp*>(pane->GetPaneText()) : nullptr) {
    // With the selection outside the display no place is taken.
    if (shown->fSelStartVerse >= 1 && shown->fSelEndVerse >= 1)
      startEntry = UserToolEntryAt(window, shown->fSelStartVerse);
  }
  if (startEntry < 1) startEntry = 1;
  bool mayContinue = true;
  TDocument* editor = FindModuleEditor(window->fTool, startEntry, mayContinue);
  if (!mayContinue) return;
  if (editor == nullptr) editor = OpenUserToolEditor(window->fTool, startEntry);
  if (editor == nullptr) {
    WriteDebugLog("User tool " + window->fTool->GetModuleName() + ": no editor for entry " +
                  std::to_string(startEntry));
    window->BeepOrAlert(kUserToolTypingRefusedAlert);
    return;
  }
  if (ch != 0 || !text.empty()) editor->DoTyping(ch, text, flag, smartQuotes);
}
