// The running program's side of adding user files: its open dialog, module
// installation, notes files and alerts, and its favourite workspaces.

#include <memory>

#include "app/sessions/document_files.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/target/file_dialogs.h"
#include "library/library_user_files.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "platform/services/alert_utils.h"
#include "settings/appearance/installed_modules.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int16_t kAddFilesTitleList = 400;
constexpr int16_t kAddFilesTitle = 2;
constexpr int32_t kAddFilesMode = 1;
constexpr int16_t kAddFilesMost = 100;

bool AskForFilesToAdd(std::vector<std::u16string>& chosen) {
  TGetFileInfoMgr dialog(kAddFilesMost);
  for (int32_t kind : {12, 31, 15, 30, 18, 16, 17}) dialog.AddFileType(kind);
  if (!dialog.AskForFiles(kAddFilesMode, kAddFilesTitle, kAddFilesTitleList, "")) return false;
  for (int32_t i = 1; i <= dialog.GetFileCount(); ++i) {
    TFile* file = nullptr;
    if (dialog.GetFile(i, file) && file != nullptr) chosen.push_back(TFileFullPath(file));
    DisposeTFile(file);
  }
  return !chosen.empty();
}

std::u16string NameOfPath(const std::u16string& path) {
  std::u16string name;
  StripProgramExtension(path.substr(path.find_last_of(u'/') + 1), name);
  return name;
}

bool InstallChosenModule(const std::u16string& path, int32_t fileKind, int32_t& docClass) {
  TApplication* app = TheApplication();
  if (app == nullptr) return false;
  bool error = false;
  intptr_t result = 0;
  app->OpenModuleFile(path, error, result);
  if (error) return false;
  docClass = static_cast<int32_t>(result);
  AddModuleToLibraryWindows(fileKind, docClass, false, NameOfPath(path));
  return true;
}

bool AddChosenNotesFile(const std::u16string& path) {
  const int32_t before = GetNumUserNotes();
  OpenNotesDocumentFile(path, 15);
  if (GetNumUserNotes() <= before) return false;
  AddModuleToLibraryWindows(15, 0, false, NameOfPath(path));
  return true;
}

}  // namespace

TAddUserFilesServices ProgramAddUserFilesServices() {
  TAddUserFilesServices services;
  services.askForFiles = &AskForFilesToAdd;
  services.openModuleFile = &InstallChosenModule;
  services.notesFileCount = &GetNumUserNotes;
  services.addNotesFile = &AddChosenNotesFile;
  // The atlas's map lists come with the atlas: a map file is passed over.
  services.alert = [](int16_t list, int16_t index, int16_t detail, const std::u16string& insert) {
    if (list == kCannotAddAlertList)
      ShowListCautionAlertDetailMac(list, index, detail, UStrToMacRoman(insert));
    else
      ShowListAlertDetail(list, index, detail, insert);
  };
  services.clearDataTypeCache = [] {
    if (TApplication* app = TheApplication()) app->ClearDataTypeCache();
  };
  return services;
}

void AddWorkspaceFavorite(const std::u16string& path) {
  const size_t slash = path.find_last_of(u'/');
  if (path.empty() || slash == std::u16string::npos) return;
  TProgramSettingsLists& lists = ProgramSettingsLists();
  if (lists.favoriteNames == nullptr) lists.favoriteNames = std::make_unique<TUStrArray>();
  if (lists.favoritePaths == nullptr) lists.favoritePaths = std::make_unique<TUStrArray>();
  if (lists.favoriteFolders == nullptr) lists.favoriteFolders = std::make_unique<TFolderArray>();
  std::u16string name = NameOfPath(path);
  int32_t found = 0;
  for (int32_t i = 1; i <= lists.favoriteNames->Count() && found == 0; ++i)
    if (EqualUStrLoose(lists.favoriteNames->Get(i), name)) found = i;
  if (found > 0) {
    while (lists.favoritePaths->Count() < found) lists.favoritePaths->Add(u"");
    lists.favoritePaths->Put(path, found);
    // The entry keeps the name it is listed under.
    name = lists.favoriteNames->Get(found);
  } else {
    lists.favoriteNames->Add(name);
    lists.favoritePaths->Add(path);
    auto* rec = new TFolderRec();
    rec->name = name;
    lists.favoriteFolders->Add(rec);
  }
  if (lists.favoritesFile != nullptr &&
      !lists.favoritesFile->SaveFavorites(*lists.favoriteNames, *lists.favoritePaths, *lists.favoriteFolders))
    WriteDebugLog("Workspace favourites not written");
  AddModuleToLibraryWindows(13, 0, false, name);
}
