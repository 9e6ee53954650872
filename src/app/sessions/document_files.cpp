#include "app/sessions/document_files.h"

#include <filesystem>
#include <system_error>

#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/menus/session_backups.h"
#include "app/sessions/module_install.h"
#include "app/sessions/session_save.h"
#include "foundation/text_convert.h"
#include "foundation/string_access.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/file_types.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "settings/files/module_version_info.h"
#include "settings/records/display_rec.h"
#include "framework/application/application.h"
#include "framework/services/alert_routing.h"
#include "framework/target/file_dialogs.h"

TDocumentFileHooks gDocumentFileHooks;

namespace {

namespace fs = std::filesystem;

// File kinds this opener sorts by.
enum : uint32_t {
  kPreferenceFileKind = 10,
  kModulePackageKind = 12,
  kOldNotesKind = 15,
  kUserToolFileKind = 16,
  kOldModuleKind = 17,
  kMapFileKind = 18,
  kMapDataKind = 19,
  kStackKind = 20,
  kPaperFileKind = 21,
  kTutorialKind = 22,
  kNotesKind = 30,
  kOlderUserToolKind = 31,
};

constexpr int16_t kFileNameList = 10451;
constexpr int16_t kPreferenceFileName = 55;
constexpr int16_t kModuleNameList = 10400;

std::u16string WithoutExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::u16string FileNameOf(const std::u16string& path) {
  return UStrFromNativePath(fs::path(NativePath(path)).filename().string());
}

std::filesystem::path Canonical(const std::u16string& path) {
  std::error_code ec;
  std::filesystem::path p(NativePath(path));
  std::filesystem::path canonical = std::filesystem::weakly_canonical(p, ec);
  if (ec) canonical = p.lexically_normal();
  // "a/b/" and "a/b" are the same folder.
  std::string text = canonical.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The kinds other than sessions; false when the kind is refused.
bool OpenOtherDocumentFile(const std::u16string& path, uint32_t type) {
  const TDocumentFileHooks& h = gDocumentFileHooks;
  switch (type) {
    case kPreferenceFileKind:
      if (!IsImportablePreferenceFile(path)) return false;
      if (h.importPreferences != nullptr) h.importPreferences(path);
      return true;
    case kModulePackageKind: {
      // The module inside a package bears the package's name up to its first ".".
      const std::u16string name = FileNameOf(path);
      const size_t dot = name.find(u'.');
      if (dot != std::u16string::npos && dot > 0)
        OpenModuleDocumentFile(UStrFromNativePath((fs::path(NativePath(path)) / NativePath(name.substr(0, dot))).string()));
      return true;
    }
    case kOldNotesKind:
    case kNotesKind:
      OpenNotesDocumentFile(path, type);
      return true;
    case kUserToolFileKind:
    case kOldModuleKind:
    case kOlderUserToolKind:
      OpenModuleDocumentFile(path);
      return true;
    case kMapFileKind:
      if (h.openMap != nullptr) h.openMap(path);
      return true;
    case kMapDataKind:
      if (h.loadMapData != nullptr) h.loadMapData(path);
      return true;
    case kStackKind:
    case kPaperFileKind: {
      const std::u16string copy = CopyIntoUserFolder(path, type);
      if (!copy.empty() && h.openStackOrPaper != nullptr) h.openStackOrPaper(type, WithoutExtension(FileNameOf(copy)));
      return true;
    }
    case kTutorialKind: {
      const std::u16string copy = CopyIntoUserFolder(path, type);
      // A copy that cannot be played is no use in the tutorials folder.
      if (!copy.empty() && (h.playTutorial == nullptr || !h.playTutorial(copy)) && copy != path) {
        std::error_code ec;
        fs::remove(fs::path(NativePath(copy)), ec);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool FoldersDiffer(const std::u16string& first, const std::u16string& second) {
  return Canonical(first) != Canonical(second);
}

bool IsAutomaticSessionBackup(const TFile* file) {
  const std::u16string prefix = SessionBackupNamePattern();
  const std::u16string name = GetTFileName(file);
  if (prefix.empty() || name.size() < prefix.size() || !EqualUStr(name.substr(0, prefix.size()), prefix, true, true))
    return false;
  return !FoldersDiffer(file->fFolderPath, SessionBackupFolderPath());
}

bool IsImportablePreferenceFile(const std::u16string& path) {
  std::u16string wanted;
  GetListString(kFileNameList, kPreferenceFileName, wanted);
  return !wanted.empty() && EqualUStr(WithoutExtension(FileNameOf(path)), wanted, true, true);
}

std::u16string CopyIntoUserFolder(const std::u16string& path, uint32_t kind) {
  const std::u16string folder =
      gDocumentFileHooks.userFileFolder != nullptr ? gDocumentFileHooks.userFileFolder(kind) : std::u16string();
  if (folder.empty()) return {};
  const fs::path source(NativePath(path));
  if (!FoldersDiffer(UStrFromNativePath(source.parent_path().string()), folder)) return path;
  const fs::path target = fs::path(NativePath(folder)) / source.filename();
  std::error_code ec;
  const auto stamp = fs::last_write_time(source, ec);
  if (ec || !CopyFileByTempOK(source.string(), target.string(), 0644)) return {};
  fs::last_write_time(target, stamp, ec);
  return UStrFromNativePath(target.string());
}

void OpenModuleDocumentFile(const std::u16string& path) {
  TContentFileFacts facts;
  std::unique_ptr<TVersionInfoRec> header;
  if (!ReadContentFileFacts(path, facts, header)) {
    ReportInstallProblem(UStrToMacRoman(FileNameOf(path)), kUnreadableModule);
    return;
  }
  const TDocumentFileHooks& h = gDocumentFileHooks;
  std::string problem;
  if (facts.fKind == kModuleHeaderSyntax || facts.fKind == kModuleHeaderWordMap) {
    // Installed over an older copy of the same name as well.
    if (!InstallModuleFile(path, facts, problem)) {
      ReportInstallProblem(facts.fName, problem);
    } else if (h.openLibraryItem != nullptr) {
      h.openLibraryItem(facts);
    }
  } else {
    // The program's own support files are never opened this way.
    std::u16string first;
    std::u16string second;
    GetListString(kModuleNameList, 16, first);
    GetListString(kModuleNameList, 17, second);
    const std::u16string base = WithoutExtension(FileNameOf(path));
    if ((!first.empty() && base == first) || (!second.empty() && base == second) || facts.fDocClass < 0) return;
    if (!IsModuleInstalled(facts, false)) {
      if (!InstallModuleFile(path, facts, problem)) {
        ReportInstallProblem(facts.fName, problem);
        return;
      }
    } else if (h.libraryEntryIsFolder != nullptr && h.libraryEntryIsFolder(facts)) {
      ShowAlertMac(kDocumentAlertList, kFolderNameAlert, facts.fName);
      return;
    }
    constexpr int32_t kModuleWindowMemory = 100000;
    const bool needsMemory = facts.fDocClass == 1 || facts.fDocClass == 11 || facts.fDocClass == 4;
    TApplication* app = TheApplication();
    if (needsMemory && app != nullptr && !app->EnsureFreeMemory(nullptr, kModuleWindowMemory)) return;
    if (h.openModuleWindow != nullptr) h.openModuleWindow(facts);
  }
  if (TApplication* app = TheApplication()) app->ClearDataTypeCache();
}

void OpenNotesDocumentFile(const std::u16string& path, uint32_t kind) {
  const TDocumentFileHooks& h = gDocumentFileHooks;
  const std::u16string name = WithoutExtension(FileNameOf(path));
  if (h.notesFileInstalled == nullptr || !h.notesFileInstalled(name)) {
    if (h.notesFileCount != nullptr && h.notesFileCount() >= kMaxNotesFiles) {
      ShowListCautionAlertDetailMac(kDocumentAlertList, kTooManyNotesAlert, kTooManyNotesDetail,
                                    std::to_string(kMaxNotesFiles));
      return;
    }
    TContentFileFacts facts;
    facts.fDocClass = 4;
    facts.fUserFileType = static_cast<int16_t>(kind);
    facts.fName = UStrToMacRoman(name);
    std::string problem;
    if (!InstallModuleFile(path, facts, problem)) {
      ReportInstallProblem(facts.fName, problem);
      return;
    }
    constexpr int32_t kSyncUserNotes = 4;
    if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kSyncUserNotes);
  }
  if (h.openUserNotes != nullptr) h.openUserNotes(name);
}

void TProtoProg::OpenDocumentFile(const std::u16string& path) {
  uint32_t type = 0;
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetUFileTypeOK(path, type) || !GetFileFromFullPathOK(path, err, file)) {
    // A file of no kind the program knows, or gone, is not opened in silence.
    DisposeTFile(file);
    ShowListCautionAlertDetailMac(kUnopenableAlertList, kUnopenableAlert, kUnopenableDetail,
                                  UStrToMacRoman(FileNameOf(path)));
    return;
  }
  ShowFloatingWindows(false, false);
  bool opened = true;
  if (type == kSessionFileType) {
    // A session file always carries the session extension before it opens.
    const std::u16string name = GetTFileName(file);
    if (name.size() < 7 || name.compare(name.size() - 7, 7, kSessionExtension) != 0)
      opened = RenameFileOK(file, name + kSessionExtension);
    if (opened) ReopenSessionDocuments(file, !IsAutomaticSessionBackup(file), false, true);
  } else {
    opened = OpenOtherDocumentFile(path, type);
  }
  if (!opened)
    ShowListCautionAlertDetailMac(kUnopenableAlertList, kUnopenableAlert, kUnopenableDetail,
                                  UStrToMacRoman(GetTFileName(file)));
  DisposeTFile(file);
  ShowFloatingWindows(true, false);
}

void TProtoProg::HandleAppActivate() { TDialogProg::HandleAppActivate(); }

void AskAndOpenDocumentFiles() {
  constexpr int16_t kMostFiles = 32;
  constexpr int32_t kDocumentFilesFilter = 2;
  constexpr int16_t kOpenTitleList = 400;
  constexpr int16_t kOpenTitle = 62;
  TProtoProg* prog = TheProtoProg();
  if (prog == nullptr) return;
  TGetFileInfoMgr dialog(kMostFiles);
  if (!dialog.AskForFiles(kDocumentFilesFilter, kOpenTitle, kOpenTitleList, "")) return;
  for (int32_t i = 1; i <= dialog.GetFileCount(); ++i) {
    TFile* file = nullptr;
    if (dialog.GetFile(i, file)) prog->OpenDocumentFile(TFileFullPath(file));
    DisposeTFile(file);
  }
}
