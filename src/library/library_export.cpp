// The Library's export of bibliography entries, its workspace record, its
// debug description and the check and repair of a notes file.

#include "library/library_export.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "framework/target/file_dialogs.h"
#include "library/library_action_menu.h"
#include "library/library_commands.h"
#include "library/library_nodes.h"
#include "library/library_opening.h"
#include "library/library_search.h"
#include "library/library_window.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/notes_dump.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/notes_repair.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "windows/tools/bibliography.h"

namespace {

namespace fs = std::filesystem;

// The loaded-modules list of notes files.
constexpr int16_t kLoadedNotesKind = 5;

class TDialogExportProgress : public TLibraryExportProgress {
 public:
  TDialogExportProgress() : fDialog(TProgressDlg::Create(kLibraryExportProgressMessage, false)) {}
  ~TDialogExportProgress() override {
    if (fDialog != nullptr) fDialog->CloseDialog(false);
  }
  bool ShowProgressOK(int32_t done, int32_t total) override {
    return fDialog == nullptr || fDialog->ShowProgressOK(done, total, true);
  }

 private:
  TProgressDlg* fDialog;
};

std::unique_ptr<TLibraryExportProgress> MakeDialogProgress() { return std::make_unique<TDialogExportProgress>(); }

// The bytes of one export and how it went.
struct TExportRun {
  TBibliography* bibliography = nullptr;
  bool selectedOnly = false;
  std::string bytes;
  int32_t count = 0;
  bool cancelled = false;
};

// A folder's children count as selected when the folder is; dividers never.
void ExportEntry(TExportRun& run, const TOrganizeNode* entry, bool folderSelected) {
  if (entry->IsDivider()) return;
  if (entry->IsFolder()) {
    for (int32_t i = 1; i <= entry->Count(); ++i) ExportEntry(run, entry->Get(i), folderSelected || entry->fSelected);
    return;
  }
  if (run.selectedOnly && !entry->fSelected && !folderSelected) return;
  run.bibliography->ExportModuleRIS(entry->fTheName, run.bytes, run.count, nullptr);
}

// A top-level entry; a whole export shows its children done in a progress
// window, whose cancel stops the run.
void ExportTopLevel(TExportRun& run, const TOrganizeNode* entry) {
  if (run.cancelled) return;
  if (run.selectedOnly || !entry->IsFolder()) {
    ExportEntry(run, entry, false);
    return;
  }
  std::unique_ptr<TLibraryExportProgress> progress =
      gLibraryExportProgressMaker != nullptr ? gLibraryExportProgressMaker() : nullptr;
  const int32_t total = entry->Count();
  for (int32_t i = 1; i <= total; ++i) {
    ExportEntry(run, entry->Get(i), entry->fSelected);
    if (progress != nullptr && !progress->ShowProgressOK(i, total)) {
      run.cancelled = true;
      return;
    }
  }
}

std::vector<TDocument*> DocumentsUsingNotes(TProtoModule* module) {
  std::vector<TDocument*> users;
  TDocumentList* list = nullptr;
  CollectAllDocuments(list);
  TApplication* app = TheApplication();
  for (int32_t i = 1; list != nullptr && i <= list->Count(); ++i) {
    TDocument* d = list->GetDoc(i);
    if (d == nullptr || !d->UsesModule(module, false)) continue;
    TWindow* window = d->GetWindow();
    if (window != nullptr && app != nullptr && app->fClosingWindows.Contains(window)) continue;
    users.push_back(d);
  }
  delete list;
  return users;
}

// The windows that show the notes close once the user agrees; false when
// the user keeps them or one stays open.
bool CloseWindowsOfNotes(TProtoModule* module, const std::u16string& name) {
  std::vector<TDocument*> users = DocumentsUsingNotes(module);
  if (users.empty()) return true;
  if (!ConfirmW(kNotesCheckQuestionList, kNotesCheckCloseQuestion, name)) return false;
  for (TDocument* d : users)
    if (TWindow* window = d->GetWindow()) window->CloseDocument(d, false, false);
  return DocumentsUsingNotes(module).empty();
}

std::string NotesFileStem(const std::string& path) {
  const fs::path p(path);
  return p.stem().string();
}

constexpr const char* kLogLineEnd = "\r\n";

// A new repair log: the build name and its title line.
bool CreateRepairLog(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::string buildName = GetBuildName();
  out << buildName;
  if (buildName.size() < 2 || buildName.compare(buildName.size() - 2, 2, kLogLineEnd) != 0) out << kLogLineEnd;
  out << "Repair Log File" << kLogLineEnd;
  return static_cast<bool>(out);
}

void LogLines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) WriteDebugLog(line);
}

}  // namespace

TLibraryExportProgressMaker gLibraryExportProgressMaker = &MakeDialogProgress;

void TOrganizeDoc::GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) {
  list = kLibraryExportTexts;
  index = kLibraryExportFileName;
  name.clear();
}

void TOrganizeDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  (void)format;
  fExportCancelled = false;
  fExportFailed = false;
  if (error) return;
  if (fTree == nullptr || file == nullptr || gBibliography == nullptr) {
    fExportFailed = true;
    error = true;
    return;
  }
  TExportRun run;
  run.bibliography = gBibliography;
  bool inOther = false;
  run.selectedOnly = GetSelectionSections(*fTree, inOther);
  if (IsSearchActive() && fSearch != nullptr) {
    for (const TFindMatchRec& match : fSearch->fFindMatches)
      if (match.fNode != nullptr) ExportTopLevel(run, match.fNode);
  } else if (TOrganizeNode* tools = SectionRoot(kToolsSection)) {
    ExportTopLevel(run, tools);
  }
  if (run.cancelled) {
    // Nothing is written and nothing reported.
    fExportCancelled = true;
    error = true;
    return;
  }
  WriteTFileStr(file, run.bytes, 0, false, error);
  if (error) fExportFailed = true;
}

void TOrganizeDoc::ExportBibliography() {
  int16_t list = 0, index = 0;
  std::string name;
  GetDefaultSaveName(list, index, name);
  if (name.empty() && index > 0) GetListStringMac(list, index, name);
  TSaveFileInfoMgr dialog(GetWindow());
  TFile* file = nullptr;
  // The file is made only by the save: a failed or cancelled export leaves none.
  // Kind 1: a text file of the proposed name's extension.
  if (!dialog.AskForFile(std::string(), name, kLibraryExportTexts, kLibraryExportPrompt, 1, false, file) ||
      file == nullptr)
    return;
  bool error = false;
  SaveToFile(1, file, error);
  dialog.fResult = !error;
  if (error && fExportFailed) ShowAlertW(kLibraryCommandAlerts, kLibraryExportFailedAlert, GetTFileName(file));
  if (!error) WriteDebugLogU(u"Library exported the bibliography entries to \"" + GetTFileName(file) + u"\"");
  DisposeTFile(file);
}

void TOrganizeDoc::SaveToWorkspace(TFile* file, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  WriteNextTFileInt32(file, kLibraryWorkspaceRecord, error);
}

std::u16string TOrganizeDoc::ToUString(const std::u16string& prefix) const {
  std::u16string text = TProtoPictDoc::ToUString(prefix);
  const std::u16string inner = prefix + u"\t";
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    const TOrganizeNode* root = SectionRoot(s);
    text += inner + AnsiToUStr(std::to_string(s)) + u"  " + (root != nullptr ? root->ToUString(inner) : u"") + u"\r";
  }
  return text;
}

void DoLibraryExportCommand(TOrganizeDoc& library, TOrganizeNode* first) {
  if (IsAltKeyDown() && IsShiftKeyDown()) {
    if (first != nullptr) ValidateRepairUserNote(first);
    return;
  }
  library.ExportBibliography();
}

std::string RepairLogFileName(const std::string& notesName) {
  return notesName + " Repair-Log-" + FormatFileTimeStamp(GetLaunchTime()) + ".txt";
}

void ValidateRepairUserNote(const TOrganizeNode* entry) {
  if (entry == nullptr) return;
  const std::string macName = UStrToMacRoman(entry->fTheName);
  auto* notes = dynamic_cast<TNewUserNotes*>(GetUserNotesModule(macName, 0));
  // Only a file of the current format is checked.
  if (notes == nullptr || !notes->fIsNewFormat) return;
  const std::string fileName = NotesFileStem(notes->GetPath());
  if (!CloseWindowsOfNotes(notes, entry->fTheName)) return;

  const std::string logPath = GetDocumentsFolderPath() + "Quorvandel Logs/" + RepairLogFileName(fileName);
  if (!CreateRepairLog(logPath)) {
    WriteDebugLog("The repair log " + logPath + " could not be made");
    return;
  }
  // The check's lines go to the repair log; the debug log is put back after.
  const std::string previousLog = SwapDebugLogPath(logPath);
  DumpNotesFile(*notes);
  LogLines({" ", " ", "**********  ValidateRepairUserNote begin  **********", " "});
  bool valid = false, failed = false;
  const std::string archive = gNotesArchiveFolderHook != nullptr ? gNotesArchiveFolderHook() : std::string();
  RepairNotesFile(*notes, archive, valid, failed);
  if (!failed) {
    // Read again from the file as the check left it.
    if (TLoadedModulesList* loaded = GetLoadedModulesList(kLoadedNotesKind)) loaded->RemoveModule(notes);
    notes = dynamic_cast<TNewUserNotes*>(GetUserNotesModule(macName, 0));
    if (notes != nullptr) {
      if (valid) LogLines({" ", " User Note validated and did not need to be repaired ", " "});
      LogLines({" ", "**********  ValidateRepairUserNote complete  **********", " "});
      if (!valid) DumpNotesFile(*notes);
      TDocument* window = nullptr;
      OpenLibraryItemByKind(kOpenUserNotesItem, entry->fTheName, window);
    }
  }
  SwapDebugLogPath(previousLog);
}
