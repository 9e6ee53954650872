#include "app/sessions/module_install.h"

#include <filesystem>
#include <system_error>

#include "app/core/proto_prog.h"
#include "app/sessions/module_file_copy.h"
#include "app/sessions/window_closing.h"
#include "foundation/string_arrays.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/module_icons.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "modules/text/library_registration.h"
#include "modules/tools/module_files.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_types.h"
#include "settings/files/module_version_info.h"
#include "settings/records/display_rec.h"

TModuleInstallHooks gModuleInstallHooks;

namespace fs = std::filesystem;

namespace {

bool IsUserNotesType(int16_t type) { return type == 15 || type == 30; }

std::u16string BaseName(const std::u16string& path) {
  const std::u16string name = UStrFromNativePath(fs::path(NativePath(path)).filename().string());
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool Fail(std::string& problem, const std::string& text) {
  problem = text;
  WriteDebugLog("InstallModuleFile: " + text);
  return false;
}

}  // namespace

EModuleDestination ModuleDestination(const TContentFileFacts& facts) {
  if (facts.fKind == kModuleHeaderSyntax || facts.fKind == kModuleHeaderWordMap) return EModuleDestination::kData;
  switch (facts.fDocClass) {
    case 2:
    case 20:
      return EModuleDestination::kData;
    case 0:
    case 10:
      return EModuleDestination::kTexts;
    case 1:
    case 3:
    case 11:
      return EModuleDestination::kTools;
    case 4:
      return IsUserNotesType(facts.fUserFileType) ? EModuleDestination::kUserNotes : EModuleDestination::kUserTools;
    default:
      return EModuleDestination::kNone;
  }
}

bool IsModuleInstalled(const TContentFileFacts& facts, bool alert) {
  if (gModuleInstallHooks.isInstalled == nullptr) return false;
  if (!gModuleInstallHooks.isInstalled(facts.fDocClass, facts.fName)) return false;
  if (alert) ShowAlertMac(kInstalledModuleAlertList, kInstalledModuleAlert, facts.fName);
  return true;
}

bool InstallModuleFile(const std::u16string& path, const TContentFileFacts& facts, std::string& problem) {
  problem.clear();
  const EModuleDestination destination = ModuleDestination(facts);
  if (destination == EModuleDestination::kNone) return Fail(problem, "no library folder takes this file");
  const std::u16string folder =
      gModuleInstallHooks.folderOf != nullptr ? gModuleInstallHooks.folderOf(destination) : std::u16string();
  if (folder.empty()) return Fail(problem, "the library folder is not known");
  // A module kept in a folder of its own is installed as that folder.
  const bool folderModule = facts.fKind == 0 && (facts.fDocClass == 10 || facts.fDocClass == 11);
  const fs::path file(NativePath(path));
  const fs::path source = folderModule ? file.parent_path() : file;
  bool copied = false;
  if (!CopyModuleIntoFolderOK(UStrFromNativePath(source.string()), folder, copied))
    return Fail(problem, "the module could not be copied into the library");
  WriteDebugLog(std::string(copied ? "Installed " : "Registered ") + source.filename().string());
  // Stored relative to its folder.
  const fs::path relative = folderModule ? source.filename() / file.filename() : file.filename();
  const std::u16string stored = UStrFromNativePath(relative.string());
  const std::u16string installed = folder + stored;
  bool registered = false;
  if (facts.fKind == 0 && facts.fHeader != nullptr && facts.fDocClass != 4) {
    // The library opens texts, tools and parallels by their path from its
    // root folder, as it stores them.
    const int16_t kind = destination == EModuleDestination::kTexts ? 1 : facts.fDocClass == 3 ? 3 : 2;
    TFile placed;
    InitTFile(&placed, installed);
    std::u16string fromRoot;
    const std::u16string& listed = LibraryPathOfModuleFile(kind, &placed, fromRoot) ? fromRoot : installed;
    switch (destination) {
      case EModuleDestination::kTexts:
        registered = RegisterTextModule(*facts.fHeader, listed);
        break;
      case EModuleDestination::kTools:
        registered = facts.fDocClass == 3 ? RegisterParallelModule(*facts.fHeader, listed)
                                          : RegisterToolModule(*facts.fHeader, listed);
        break;
      default:
        registered = gModuleInstallHooks.registerOther != nullptr && gModuleInstallHooks.registerOther(facts, stored);
        break;
    }
  } else {
    registered = gModuleInstallHooks.registerOther != nullptr && gModuleInstallHooks.registerOther(facts, stored);
  }
  if (!registered) return Fail(problem, "the module could not be entered in the library's lists");
  // Cached book lists and text facts of a replaced text would be stale.
  if (destination == EModuleDestination::kTexts && gLibraryRefreshHooks.forgetTextData != nullptr)
    gLibraryRefreshHooks.forgetTextData();
  if (facts.fKind == 0) RefreshModulePopups(facts.fDocClass, facts.fUserFileType, facts.fName);
  if (facts.fKind == 0 && gModuleInstallHooks.refreshLibrary != nullptr) {
    constexpr int16_t kRefreshLists = 4;
    constexpr int16_t kModuleSection = 12;
    constexpr int16_t kUserFileSection = 17;
    if (facts.fDocClass == 1 || facts.fDocClass == 11)
      gModuleInstallHooks.refreshLibrary(kRefreshLists, facts.fName);
    else if (facts.fDocClass == 4 && !IsUserNotesType(facts.fUserFileType))
      gModuleInstallHooks.refreshLibrary(kUserFileSection, facts.fName);
    else if (facts.fDocClass != 2 && facts.fDocClass != 20)
      gModuleInstallHooks.refreshLibrary(kModuleSection, facts.fName);
  }
  return true;
}

void ReportInstallProblem(const std::string& name, const std::string& problem) {
  constexpr int16_t kInstallProblemList = 401;
  constexpr int16_t kInstallProblem = 19;
  ShowAlert2Mac(kInstallProblemList, kInstallProblem, name, UStrToMacRoman(AnsiToUStr(problem)));
}

bool ReadContentFileFacts(const std::u16string& path, TContentFileFacts& facts,
                          std::unique_ptr<TVersionInfoRec>& header) {
  facts = TContentFileFacts{};
  uint32_t type = 0;
  if (GetUFileTypeOK(path, type)) facts.fUserFileType = static_cast<int16_t>(type);
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(path, err, file) || file == nullptr) {
    DisposeTFile(file);
    return false;
  }
  std::unique_ptr<TRecord> syntax;
  int16_t kind = 0;
  const bool ok = ReadModuleHeaderOK(file, true, header, kind, syntax);
  DisposeTFile(file);
  if (!ok) return false;
  facts.fKind = kind;
  if (header != nullptr) {
    facts.fDocClass = header->fDocClass;
    facts.fName = header->fDocName;
    facts.fHeader = header.get();
  }
  // User tools go by their file names.
  if (kind != 0 || facts.fDocClass == 4 || facts.fName.empty()) facts.fName = UStrToMacRoman(BaseName(path));
  return true;
}

void RefreshModulePopups(int16_t docClass, int16_t userFileType, const std::string& name) {
  const bool tool = docClass == 1 || docClass == 11;
  const bool userTool = docClass == 4 && !IsUserNotesType(userFileType);
  if (!tool && !userTool) return;
  TDocumentList* documents = nullptr;
  GetAllDocuments(documents);
  if (documents == nullptr) return;
  for (int32_t i = 1; i <= documents->Count(); ++i) {
    TDocument* d = documents->GetDoc(i);
    if (d == nullptr) continue;
    const int16_t kind = d->GetDocKind();
    if (tool && kind == 6 && gModuleInstallHooks.refreshToolPopup != nullptr)
      gModuleInstallHooks.refreshToolPopup(d, name);
    else if (userTool && kind == 17 && gModuleInstallHooks.refreshUserToolPopups != nullptr)
      gModuleInstallHooks.refreshUserToolPopups(d);
  }
  delete documents;
}

int16_t LibraryKindOfUserFile(int16_t userFileType) {
  switch (userFileType) {
    case 15:
    case 30:
      return 10;
    case 16:
    case 17:
      return 11;
    case 20:
      return 20;
    case 21:
      return 21;
    default:
      return 0;
  }
}

bool IsKnownModuleName(const std::string& name) {
  for (int32_t kind = kTextModuleKind; kind <= kNotesModuleKind; ++kind) {
    int32_t at = 0;
    const TSortedStringArray* names = GetModuleNameList(kind);
    if (names != nullptr && names->FindIndex(name, at)) return true;
  }
  if (gModuleInstallHooks.isWordsModuleFileName != nullptr && gModuleInstallHooks.isWordsModuleFileName(name))
    return true;
  return gModuleInstallHooks.isMapDatabaseName != nullptr && gModuleInstallHooks.isMapDatabaseName(name);
}

bool TProtoProg::ReleaseUserFile(const std::u16string& path, int16_t userFileType, bool close) {
  constexpr int16_t kHighlightFileType = 14;
  if (userFileType == kHighlightFileType)
    return gModuleInstallHooks.releaseHighlightFile == nullptr || gModuleInstallHooks.releaseHighlightFile(path);
  const int16_t libraryKind = LibraryKindOfUserFile(userFileType);
  if (libraryKind == 0 || gModuleInstallHooks.releaseLibraryFile == nullptr) return true;
  return gModuleInstallHooks.releaseLibraryFile(libraryKind, path, close);
}

void TProtoProg::HandleChosenFile(int32_t fileType, const std::u16string& name, bool& known,
                                  const int32_t* acceptedTypes, int16_t acceptedCount,
                                  const std::u16string& excludedName) {
  known = true;
  bool accepted = false;
  for (int16_t i = 0; acceptedTypes != nullptr && i < acceptedCount; ++i) accepted = accepted || acceptedTypes[i] == fileType;
  if (!accepted) return;
  known = name != excludedName && IsKnownModuleName(UStrToMacRoman(name));
}
