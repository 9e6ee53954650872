#include "study/import/user_text_tool_import.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/sessions/module_install.h"
#include "app/sessions/user_text_import.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "modules/imports/import_file.h"
#include "modules/imports/import_source.h"
#include "modules/imports/user_tool_import.h"
#include "modules/usertools/user_version.h"
#include "panes/userfiles/user_file_name_dialogs.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_ops.h"
#include "platform/services/alert_utils.h"

namespace {

namespace fs = std::filesystem;

constexpr int16_t kProgressStrings = 401;
constexpr int16_t kImportingMessage = 9;
constexpr int16_t kImportFailedAlert = 42;
constexpr int16_t kUserToolFileType = 17;

TFile* FileObject(const fs::path& path) {
  auto* file = new TFile();
  InitTFile(file, UStrFromNativePath(path.string()));
  return file;
}

bool UserToolNameTaken(const std::string& name, const fs::path& toolPath) {
  const TSortedStringArray* names = GetModuleNameList(kUserToolModuleKind);
  int32_t index = 0;
  std::error_code ec;
  return (names != nullptr && names->FindIndex(name, index)) || fs::exists(toolPath, ec);
}

// Fills the new, empty tool file from the source; false on any failure.
bool FillUserTool(const fs::path& toolPath, const TPendingUserTextImport& pending, const std::string& shownName) {
  bool error = false;
  TFile* toolFile = FileObject(toolPath);
  OpenTFile(toolFile, error);
  if (error) {
    DisposeTFile(toolFile);
    return false;
  }
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(toolFile, error, false, 0);
  if (tool == nullptr || error) return false;
  TFile* source = FileObject(NativePath(pending.fPath));
  OpenTFileReadOnly(source, error);
  std::unique_ptr<TProgressDlg, void (*)(TProgressDlg*)> progress(
      TProgressDlg::CreateWithList(kProgressStrings, kImportingMessage, shownName, false, false, false),
      [](TProgressDlg* dialog) {
        if (dialog != nullptr) dialog->Close();
      });
  TFile* oldContents = nullptr;
  if (!error) {
    TUserToolImport target(tool.get());
    // A TLG work is read from its start to the end of its range.
    const int32_t selector = pending.fEnd > pending.fStart ? static_cast<int32_t>(-pending.fStart) : 0;
    const int64_t size = pending.fEnd > pending.fStart ? pending.fEnd : pending.fSize;
    ImportFileToUserTool(target, pending.fKind, source, oldContents, selector, size, progress.get(), error);
  }
  progress.reset();
  CloseTFile(source, false);
  DisposeTFile(source);
  tool.reset();
  // The empty file the tool was built over.
  if (oldContents != nullptr) {
    DeleteTFileQuietOK(oldContents);
    DisposeTFile(oldContents);
  }
  return !error;
}

}  // namespace

bool AskNewUserToolNameForImport(const std::u16string&, int16_t, int16_t, int64_t, const std::u16string& proposed) {
  ResetSaveImportRec();
  return TUserFileNameDlg::Open(kNameToolFromTextFile, proposed) != nullptr;
}

bool ImportPendingTextIntoNewUserTool(const std::u16string& name) {
  const TPendingUserTextImport pending = gPendingUserTextImport;
  gPendingUserTextImport = TPendingUserTextImport{};
  if (pending.fPath.empty() || name.empty()) return false;
  const std::u16string folder =
      gModuleInstallHooks.folderOf != nullptr ? gModuleInstallHooks.folderOf(EModuleDestination::kUserTools) : u"";
  const std::string macName = UStrToMacRoman(name);
  const fs::path source(NativePath(pending.fPath));
  const std::u16string shownSource = UStrFromNativePath(source.filename().string());
  if (folder.empty() || gModuleInstallHooks.registerOther == nullptr) {
    ShowListAlert(kUserTextImportAlerts, kImportNotAvailableAlert, shownSource);
    return false;
  }
  std::error_code ec;
  fs::create_directories(NativePath(folder), ec);
  const std::u16string fileName = name + u".qvn7";
  const fs::path toolPath = fs::path(NativePath(folder)) / NativePath(fileName);
  if (UserToolNameTaken(macName, toolPath)) {
    ShowListAlert(kUserTextImportAlerts, kUserToolNameTakenAlert, name);
    return false;
  }
  { std::ofstream made(toolPath, std::ios::binary); }
  const bool filled = fs::exists(toolPath, ec) && FillUserTool(toolPath, pending, UStrToAnsi(name));
  TContentFileFacts facts;
  facts.fDocClass = kUserToolDocClass;
  facts.fUserFileType = kUserToolFileType;
  facts.fName = macName;
  if (!filled || !gModuleInstallHooks.registerOther(facts, fileName)) {
    // Nothing of the failed import stays behind.
    fs::remove(toolPath, ec);
    WriteDebugLog("The import of " + source.string() + " into a new user tool failed");
    if (pending.fKind != kImportPDF) ShowListAlert(kUserTextImportAlerts, kImportFailedAlert, shownSource);
    return false;
  }
  WriteDebugLog("Imported " + source.string() + " into the new user tool " + UStrToAnsi(name));
  if (gModuleInstallHooks.refreshLibrary != nullptr) gModuleInstallHooks.refreshLibrary(kUserToolFileType, macName);
  return true;
}

bool RunUserTextImportCommandEvent(int16_t code) {
  if (code != kNameToolFromTextFile) return false;
  ImportPendingTextIntoNewUserTool(gSaveImportRec.fFileName);
  return true;
}

void InstallUserTextImportHooks() { gUserTextImportHooks.askNewUserToolName = &AskNewUserToolNameForImport; }

void RemoveUserTextImportHooks() {
  if (gUserTextImportHooks.askNewUserToolName == &AskNewUserToolNameForImport)
    gUserTextImportHooks.askNewUserToolName = nullptr;
}
