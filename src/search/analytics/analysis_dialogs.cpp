#include "search/analytics/analysis_dialogs.h"

#include "app/commands/menu_command.h"
#include "app/menus/search_entry_insertion.h"
#include "app/sessions/user_files.h"
#include "documents/dialogs/ditl.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/modules/module_icons.h"
#include "modules/notes/user_notes.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/userfiles/user_file_name_dialogs.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kAnalysisOkItem = 1;
constexpr int16_t kAnalysisCancelItem = 2;
constexpr int16_t kNotesListItem = 3;
constexpr int16_t kEndsGroupItem = 3;
constexpr int16_t kBeginRadioItem = 4;
constexpr int16_t kEndRadioItem = 5;
constexpr int16_t kFieldPromptItem = 6;

constexpr int16_t kGeneratedNamesList = 10400;
constexpr int16_t kBeginningWordIndex = 5;
constexpr int16_t kEndWordIndex = 6;

constexpr int16_t kToolSearchWindowKind = 6;

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

// ---- Which notes files fit ----

std::vector<std::string> NotesFilesFittingOwner(const TNotesChoiceSource& source, bool forTools, int16_t corpus) {
  std::vector<std::string> fitting;
  const std::vector<std::string> files = source.sortedFiles ? source.sortedFiles() : std::vector<std::string>();
  for (const std::string& file : files) {
    // The open modules are keyed by the file's name without its extension.
    TProtoUserNotes* notes = source.openModule ? source.openModule(file) : nullptr;
    if (notes == nullptr && source.openModule && WithoutExtension(file) != file)
      notes = source.openModule(WithoutExtension(file));
    if (notes == nullptr) continue;
    const bool fits = notes->fAlwaysListed || (!forTools && notes->FitsText(corpus));
    if (!fits) continue;
    if (source.excluded && source.excluded(file)) continue;
    fitting.push_back(file);
  }
  return fitting;
}

TNotesChoiceSource ProgramNotesChoiceSource() {
  TNotesChoiceSource source;
  source.openModule = [](const std::string& name) -> TProtoUserNotes* {
    TLoadedModulesList* open = GetLoadedModulesList(kLoadedUserNotes);
    TProtoModule* module = nullptr;
    if (open == nullptr || !open->FindModule(name, module)) return nullptr;
    return dynamic_cast<TProtoUserNotes*>(module);
  };
  // The sample notes that come with the program are not offered for writing.
  source.excluded = [](const std::string& name) { return IsSampleNotesName(MacRomanToUStr(name)); };
  source.sortedFiles = &ProgramNotesFiles;
  return source;
}

std::vector<std::string> ProgramNotesFiles() {
  std::vector<std::string> files;
  const TSortedStringArray* names = GetModuleNameList(kNotesModuleKind);
  for (int32_t n = 1; names != nullptr && n <= names->Count(); ++n) files.push_back(names->Get(n));
  return files;
}

// ---- The notes choice ----

TUserNotesDialog::TUserNotesDialog(TDocument* ownerDoc, bool forTools, int16_t corpus)
    : TDialogDoc(nullptr, kUserNotesDialogDitl),
      fOwnerDoc(ownerDoc),
      fCorpus(corpus),
      fForTools(forTools),
      fSource(ProgramNotesChoiceSource()) {}

TUserNotesDialog* TUserNotesDialog::Create(TDocument* ownerDoc, bool forTools, int16_t corpus) {
  auto* dialog = new TUserNotesDialog(ownerDoc, forTools, corpus);
  TDialogOpening how;
  how.owner = ownerDoc;
  how.caption = dialog->IsModeless();
  OpenDialogDoc(dialog, how);
  return dialog;
}

void TUserNotesDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (item == kNotesListItem && info != nullptr) {
    info->fName = "notesList";
    if (auto* list = dynamic_cast<TListControlItemInfo*>(info)) {
      list->fSmallFont = false;
      // One text column of file names.
      if (TColumnDefRec* column = list->fColumnDefs->GetColumnDef(1)) column->fColumnType = 6;
    }
    return;
  }
  TDialogDoc::AdjustItemInfo(item, info);
}

void TUserNotesDialog::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (item != kNotesListItem || cells == nullptr) return;
  cells->ClearRows();
  fFiles = NotesFilesFittingOwner(fSource, fForTools, fCorpus);
  for (const std::string& file : fFiles) cells->AddUStr(1, MacRomanToUStr(file));
}

void TUserNotesDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kAnalysisOkItem: CloseDialog(false); return;
    case kAnalysisCancelItem: CloseDialog(true); return;
    case kNotesListItem:
      if (event.clickCount == 2) DoDefaultButton();
      return;
    default: TDialogDoc::DoItemHit(item, event); return;
  }
}

std::u16string TUserNotesDialog::SelectedFileName() {
  int32_t row = 0;
  int32_t rows = 0;
  if (!GetNextSelectedItemRow(ItemView(), kNotesListItem, row, rows) || row < 1) return {};
  TPropertyIDGroup* cells = GetItemListData(ItemView(), kNotesListItem, rows);
  std::u16string name;
  if (cells != nullptr) cells->GetUStr(1, row, name);
  return name;
}

bool TUserNotesDialog::AcceptDialog() {
  const std::u16string name = SelectedFileName();
  if (!name.empty()) {
    if (TApplication* app = TheApplication()) app->OpenUserNotesFile(fOwnerDoc, name, 0);
  }
  return true;
}

// ---- The field command ----

std::u16string FinishFieldCommand(const std::u16string& command, bool beginning) {
  std::u16string word = ListText(kGeneratedNamesList, beginning ? kBeginningWordIndex : kEndWordIndex) + u" ";
  // The entry reads a command's name up to a blank: the word must not join it.
  if (command.size() >= 2 && command[command.size() - 2] != u' ') word.insert(0, u" ");
  return BeforeLastCharacter(command, word);
}

TFieldDialog::TFieldDialog(TDocument* ownerDoc, const std::u16string& command, TWindow* targetWindow)
    : TDialogDoc(nullptr, kFieldDialogDitl), fOwnerDoc(ownerDoc), fTargetWindow(targetWindow), fCommand(command) {}

TFieldDialog* TFieldDialog::Create(TDocument* ownerDoc, const std::u16string& command, TWindow* targetWindow) {
  auto* dialog = new TFieldDialog(ownerDoc, command, targetWindow);
  TDialogOpening how;
  how.owner = ownerDoc;
  if (how.owner == nullptr && targetWindow != nullptr)
    how.owner = dynamic_cast<TDocument*>(targetWindow->GetTarget());
  how.show = false;
  OpenDialogDoc(dialog, how);
  SetItemValue(dialog->ItemView(), kBeginRadioItem, 1);
  dialog->ShowWindow();
  return dialog;
}

void TFieldDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kBeginRadioItem:
    case kEndRadioItem:
      info->fName = item == kBeginRadioItem ? "beginRadio" : "endRadio";
      if (auto* radio = dynamic_cast<TRadioButtonItemInfo*>(info)) radio->fRadioGroupItem = kEndsGroupItem;
      return;
    case kFieldPromptItem:
      if (auto* prompt = dynamic_cast<TStaticTextItemInfo*>(info)) {
        prompt->fSmall = true;
        prompt->fFitToText = true;
      }
      return;
    default: TDialogDoc::AdjustItemInfo(item, info); return;
  }
}

// The sheet took the keys from the owner's entry; closing it gives them back
// so that its caret, its commands and its Select All and Copy work again.
static void ReturnKeysToOwner(TDocument* owner) {
  TControl* focused = nullptr;
  if (owner != nullptr && owner->GetFocusControl(focused) && focused != nullptr) owner->FocusControl(focused, 7);
}

void TFieldDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TDocument* owner = fOwnerDoc;
  switch (item) {
    case kAnalysisOkItem:
    case kAnalysisCancelItem:
      CloseDialog(item == kAnalysisCancelItem);
      ReturnKeysToOwner(owner);
      return;
    case kEndsGroupItem: return;
    default: TDialogDoc::DoItemHit(item, event); return;
  }
}

bool TFieldDialog::AcceptDialog() {
  TMenuEntryInsertion insertion;
  insertion.text = FinishFieldCommand(fCommand, GetItemValue(ItemView(), kBeginRadioItem) == 1);
  insertion.flags = kInsertFinishedCommand;
  if (gEntryInsertionHooks.insertIntoEntry != nullptr)
    gEntryInsertionHooks.insertIntoEntry(fOwnerDoc, fTargetWindow, insertion);
  return true;
}

// ---- Opening notes for a window ----

void ChooseUserNotesForDocument(TDocument* document) {
  if (document == nullptr) return;
  TApplication* app = TheApplication();
  bool forTools = document->GetDocKind() == kToolSearchWindowKind;
  int16_t corpus = -1;
  if (auto* panes = dynamic_cast<TProtoPaneDoc*>(document); panes != nullptr && !forTools) {
    TProtoPane* pane = panes->GetCurrentPane();
    const int32_t kind = pane != nullptr ? pane->GetPaneKind() : kBasePane;
    if (kind == kHorizNotesPane) {
      // The notes beside the text are the ones meant.
      std::string name;
      pane->GetModuleName(name);
      if (app != nullptr && !name.empty()) app->OpenUserNotesFile(document, MacRomanToUStr(name), 0);
      return;
    }
    forTools = kind == kToolPane || kind == kHorizToolPane;
    if (!forTools && pane != nullptr && pane->fModule != nullptr) corpus = pane->fModule->fCorpus;
  }
  const std::vector<std::string> fitting =
      NotesFilesFittingOwner(ProgramNotesChoiceSource(), forTools, corpus);
  if (fitting.size() > 1) {
    // The file used last is taken again unless the user asked to choose each time.
    const std::string& last = app != nullptr ? app->fLastUserNotesName : std::string();
    if (!last.empty() && !GetBoolSetting(kSettingForceLastNotesFileDialog)) {
      for (const std::string& file : fitting) {
        if (WithoutExtension(file) == WithoutExtension(last)) {
          app->OpenUserNotesFile(document, MacRomanToUStr(file), 0);
          return;
        }
      }
    }
    TUserNotesDialog::Create(document, forTools, corpus);
    return;
  }
  if (fitting.size() == 1) {
    if (app != nullptr) app->OpenUserNotesFile(document, MacRomanToUStr(fitting[0]), 0);
    return;
  }
  // No notes file takes this window's notes: the user starts one, which is
  // opened once it is there (the first is made at once; later ones after
  // their name dialog, by that dialog).
  if (!BeginNewUserNotesFile(document, false) || app == nullptr) return;
  const std::vector<std::string> made = NotesFilesFittingOwner(ProgramNotesChoiceSource(), forTools, corpus);
  if (made.size() == 1) app->OpenUserNotesFile(document, MacRomanToUStr(made[0]), 0);
}

void InstallAnalysisDialogs() {
  gEntryInsertionHooks.fieldDialog = [](TDocument* document, const std::u16string& text, TWindow* window) {
    TFieldDialog::Create(document, text, window);
  };
  gUserFileHooks.chooseUserNotes = &ChooseUserNotesForDocument;
}
