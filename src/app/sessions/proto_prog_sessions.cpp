#include <ctime>
#include <filesystem>
#include <string>

#include "app/core/proto_prog.h"
#include "app/core/app_core.h"
#include "app/menus/session_backups.h"
#include "app/sessions/module_install.h"
#include "app/sessions/session_backups.h"
#include "app/sessions/session_commands.h"
#include "app/sessions/session_records.h"
#include "app/sessions/session_reopen.h"
#include "app/sessions/session_save.h"
#include "app/sessions/window_closing.h"
#include "documents/workspace/zone.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/file_dialogs.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/folders.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"

void (*gReleaseModuleCachesHook)(int32_t mask) = nullptr;
bool (*gSetupAssistantBlocksBackupHook)() = nullptr;

namespace {

constexpr int16_t kSessionStrings = 400;
constexpr int16_t kDefaultSessionName = 96;
constexpr int16_t kSaveSessionTitle = 14;
constexpr int16_t kSessionAlerts = 7500;
constexpr int16_t kWindowWithoutSessionRecord = 266;

void EnsureDocumentRecords() {
  if (!gWorkspaceDocumentRecords.read || !gWorkspaceDocumentRecords.write) InstallSessionDocumentRecords();
}

}  // namespace

void TProtoProg::SaveSessionFile(const std::u16string& fileName, int32_t, TObj*& file) {
  auto* folder = dynamic_cast<TFile*>(file);
  bool error = false;
  file = SaveSessionFileIn(fileName, folder, error);
}

TFile* TProtoProg::SaveSessionFileIn(const std::u16string& name, TFile* folder, bool& error) {
  EnsureDocumentRecords();
  ForgetDocumentWithoutSessionRecord();
  TFile* written = WriteSessionFileSafely(name, folder, &WriteSessionWindows, error);
  // The file on disk stays as it was; the user hears which window kept the
  // session from being saved.
  if (error && !DocumentWithoutSessionRecord().empty())
    ShowListCautionAlert(kSessionAlerts, kWindowWithoutSessionRecord, DocumentWithoutSessionRecord());
  return written;
}

bool TProtoProg::SaveSessionAs() {
  std::u16string name = fSessionFileName;
  if (name.empty()) {
    GetListString(kSessionStrings, kDefaultSessionName, name);
    name += kSessionExtension;
  }
  TSaveFileInfoMgr dialog(fWindows.GetFrontWindow());
  TFile* chosen = nullptr;
  if (!dialog.AskForFile("", UStrToMacRoman(name), kSessionStrings, kSaveSessionTitle,
                         static_cast<int16_t>(kSessionFileType), false, chosen)) {
    DisposeTFile(chosen);
    return false;
  }
  TFile* folder = nullptr;
  bool error = false;
  GetParentFolder(chosen, folder, error);
  TFile* written = nullptr;
  if (!error) written = SaveSessionFileIn(GetTFileName(chosen), folder, error);
  if (!error) fSessionFileName = GetTFileName(written);
  dialog.fResult = !error;
  DisposeTFile(written);
  DisposeTFile(folder);
  DisposeTFile(chosen);
  return !error;
}

TFile* TProtoProg::SaveTemporarySessionKeeping(TDocument* progress, bool& cancelled) {
  cancelled = false;
  // The one temporary session, where start-up looks for it after a crash.
  const std::filesystem::path temporary(TemporarySessionPath());
  TFile* folder = nullptr;
  bool error = false;
  int16_t code = 0;
  // The folder itself (closing slash), not a file of its name beside it.
  if (!GetFileFromFullPathMacOK(temporary.parent_path().string() + "/", code, folder) || folder == nullptr) {
    DisposeTFile(folder);
    return nullptr;
  }
  TFile* file = SaveSessionFileIn(AnsiToUStr(temporary.filename().string()), folder, error);
  DisposeTFile(folder);
  if (error) {
    // What was written of the temporary session is no use to anyone.
    if (file != nullptr) DeleteTFileQuietOK(file);
    DisposeTFile(file);
    return nullptr;
  }
  CloseEditorDocuments(true);
  // The download window and the setup assistant are in no session: they stay.
  if (!CloseAllWindows(fWindows, progress, true, true, [this] { return SaveSessionAs(); })) {
    // The windows the user kept are still open: re-opening the session would
    // show them twice, so the reset stops here.
    cancelled = true;
    DeleteTFileQuietOK(file);
    DisposeTFile(file);
    return nullptr;
  }
  return file;
}

void TProtoProg::SaveTemporarySession(int32_t, TObj*& file) {
  bool cancelled = false;
  file = SaveTemporarySessionKeeping(nullptr, cancelled);
}

void TProtoProg::ResetOpenModules() {
  bool cancelled = false;
  TFile* file = SaveTemporarySessionKeeping(nullptr, cancelled);
  if (file == nullptr) return;
  if (gReleaseModuleCachesHook != nullptr) gReleaseModuleCachesHook(kResetModuleCacheMask);
  // Re-opened, then deleted; kept aside under its failed name when it did not open.
  if (ReopenSessionDocuments(file, false, false)) {
    DeleteTFileQuietOK(file);
  } else {
    MoveSessionFileAside(TemporarySessionPath());
  }
  DisposeTFile(file);
}

bool TProtoProg::WantsSaveWarning() { return !GetBoolSetting(kSettingSuppressSaveWarning); }

bool TProtoProg::ReopenSessionDocuments(TFile* file, bool adopt, bool forLibrary, bool showProgress) {
  EnsureDocumentRecords();
  bool error = false;
  TSessionReopenResult result;
  ReopenSessionFile(file, adopt, forLibrary, error, result, showProgress);
  return !error;
}

void TProtoProg::AutoSaveSession() { AutoSaveSession(true); }

void TProtoProg::AutoSaveSession(bool save) {
  const std::u16string folderPath = SessionBackupFolderPath();
  std::vector<std::u16string> names = ListSessionBackups(folderPath);
  if (!save) {
    if (!names.empty()) {
      TFile* newest = nullptr;
      int16_t err = 0;
      if (GetFileFromFullPathOK(folderPath + names.back(), err, newest) && FileExistsInFileSystem(newest))
        ReopenSessionDocuments(newest, false, false, true);
      DisposeTFile(newest);
    }
    return;
  }
  const std::u16string nameTemplate = SessionBackupTemplate();
  const bool blocked = gSetupAssistantBlocksBackupHook != nullptr && gSetupAssistantBlocksBackupHook();
  if (fWindows.Count() > 0 && !blocked && !nameTemplate.empty()) {
    PruneSessionBackups(folderPath, names, kMaxSessionBackups);
    if (TFile* folder = GetSessionBackupFolder(true)) {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      bool error = false;
      TFile* written = SaveSessionFileIn(SessionBackupName(nameTemplate, local), folder, error);
      DisposeTFile(written);
      DisposeTFile(folder);
    }
  }
  FillSessionBackupMenu();
}

void TProtoProg::OpenModuleFile(const std::u16string& path, bool& error, intptr_t& result) {
  error = true;
  result = 0;
  std::u16string chosen = path;
  if (chosen.empty()) {
    constexpr int32_t kModuleFileGroup = 12;
    constexpr int16_t kOpenModuleTitle = 67;
    TGetFileInfoMgr dialog(1);
    TFile* file = nullptr;
    if (!dialog.AskForFiles(kModuleFileGroup, kOpenModuleTitle, kSessionStrings, "") || !dialog.GetFile(1, file)) {
      DisposeTFile(file);
      return;
    }
    chosen = TFileFullPath(file);
    DisposeTFile(file);
  }
  TContentFileFacts facts;
  std::unique_ptr<TVersionInfoRec> header;
  if (!ReadContentFileFacts(chosen, facts, header)) {
    ReportInstallProblem(UStrToMacRoman(chosen.substr(chosen.find_last_of(u'/') + 1)), kUnreadableModule);
    return;
  }
  if (IsModuleInstalled(facts, true)) return;
  std::string problem;
  if (!InstallModuleFile(chosen, facts, problem)) {
    ReportInstallProblem(facts.fName, problem);
    return;
  }
  error = false;
  result = facts.fDocClass;
}
