#include "library/library_user_file_rename.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "app/core/app_core.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "framework/target/interface_language.h"
#include "framework/target/target_window.h"
#include "library/library_names.h"
#include "modules/entry/module_entry.h"
#include "modules/text/library_registration.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/tool_settings.h"

TPaperRenameHooks gPaperRenameHooks;

namespace {

namespace fs = std::filesystem;

constexpr int16_t kNoteEditorKind = 50;
constexpr int16_t kModuleEditorKind = 52;
constexpr int32_t kUserToolKind = 4;
constexpr int32_t kUserNotesKind = 5;

void Failed(const std::u16string& name) { ShowAlertW(kUserFileRenameAlerts, kUserFileRenameFailedAlert, name); }

bool WindowBeingClosed(TWindow* window) {
  TApplication* app = TheApplication();
  return window != nullptr && app != nullptr && app->fClosingWindows.Contains(window);
}

std::vector<TDocument*> DocumentsUsing(TProtoModule* module) {
  std::vector<TDocument*> users;
  TDocumentList* list = nullptr;
  CollectAllDocuments(list);
  for (int32_t i = 1; list != nullptr && i <= list->Count(); ++i) {
    TDocument* d = list->GetDoc(i);
    if (d != nullptr && d->UsesModule(module, false) && !WindowBeingClosed(d->GetWindow())) users.push_back(d);
  }
  delete list;
  return users;
}

// The loaded module leaves its list so that it is read again under its new
// name. Documents that still use it must close first: a module freed under
// them would leave them pointing at nothing, so when the user keeps them the
// rename does not happen.
bool UnloadModule(int32_t kind, const std::u16string& oldName) {
  TLoadedModulesList* loaded = GetLoadedModulesList(static_cast<int16_t>(kind));
  TProtoModule* module = nullptr;
  if (loaded == nullptr || loaded->GetKind() != kind || !loaded->FindModule(UStrToMacRoman(oldName), module) ||
      module == nullptr)
    return true;
  std::vector<TDocument*> users = DocumentsUsing(module);
  if (!users.empty()) {
    if (!ConfirmW(kCloseUsersQuestionList, kCloseUsersQuestion, oldName)) return false;
    for (TDocument* d : users) {
      // Nothing of a notes or module editor is saved into the file being renamed.
      const int16_t docKind = d->GetDocKind();
      if (docKind == kNoteEditorKind || docKind == kModuleEditorKind) d->ClearWindowChanged();
      TWindow* window = d->GetWindow();
      if (window != nullptr && !WindowBeingClosed(window)) window->CloseDocument(d, false, false);
    }
    if (!DocumentsUsing(module).empty()) return false;
  }
  loaded->RemoveModule(module);
  return true;
}

// The stored library entry of the module: its index in the settings file's list.
bool UpdateStoredEntry(TNewSettingsFile& file, const std::u16string& oldName, const std::u16string& newName,
                       const std::u16string& newPath) {
  bool error = false;
  TDictionaryList entries = file.GetObjArray(kLibraryFolderKey, error);
  if (error) return false;
  for (TDictionaryPtr& entry : entries) {
    if (!entry) continue;
    TFolderRec rec;
    rec.FromDictionary(entry.get());
    if (!rec.IsModule() || rec.name != oldName) continue;
    rec.name = newName;
    rec.path = newPath;
    entry.reset(rec.ToDictionary());
    file.SetCountedObjArray(kLibraryFolderKey, std::move(entries), false);
    return file.Save();
  }
  return false;
}

// Moves the module's entry of each display kind to the new name.
void MoveDisplayEntries(TDisplaySettingsFile& file, const std::vector<const char16_t*>& keys,
                        const std::u16string& oldName, const std::u16string& newName, bool toolInfo) {
  bool changed = false;
  for (const char16_t* key : keys) {
    bool error = false;
    TDictionaryPtr kind = file.GetObj(key, 0, error);
    if (error || !kind) continue;
    auto it = kind->fMap.find(oldName);
    if (it == kind->fMap.end()) continue;
    TDictionary* record = nullptr;
    if (toolInfo && GetDictionarySubDictionaryOK(kind.get(), oldName, record) && record != nullptr)
      SetDictionaryUnicodeString(record, u"versioninfo.docname", newName);
    std::unique_ptr<TDictValue> value = std::move(it->second);
    kind->fMap.erase(it);
    kind->fMap[newName] = std::move(value);
    file.SetObj(key, 0, false, std::move(kind));
    changed = true;
  }
  if (changed && !file.Save()) WriteDebugLog("The display settings of a renamed user file could not be saved");
}

std::u16string FileStem(const std::u16string& fileName) {
  const size_t dot = fileName.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

bool RenameBack(const std::string& newPath, const std::string& oldPath) {
  std::error_code ec;
  fs::rename(newPath, oldPath, ec);
  if (ec) WriteDebugLog("A renamed user file could not take its old name again: " + oldPath);
  return !ec;
}

bool RenameLibraryModule(int32_t kind, const std::u16string& oldName, const std::u16string& newName) {
  TModuleKindLists lists;
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  if (hook == nullptr || !hook(kind, lists) || lists.library == nullptr || lists.librarySettings == nullptr) {
    Failed(oldName);
    return false;
  }
  int32_t index = 0;
  for (int32_t n = 1; n <= lists.library->Count() && index == 0; ++n) {
    const TFolderRec* rec = lists.library->GetFolderRec(n);
    if (rec != nullptr && rec->IsModule() && rec->name == oldName) index = n;
  }
  if (index == 0) {
    Failed(oldName);
    return false;
  }
  if (!UnloadModule(kind, oldName)) return false;

  TFolderRec* rec = lists.library->GetFolderRec(index);
  // The stored path is the library's own form; the module layer resolves it.
  std::string oldFile;
  {
    bool error = false;
    TFile* file = nullptr;
    if (LocateModuleFileOK(static_cast<int16_t>(kind), oldName, rec->path, error, file, true, index) && !error &&
        file != nullptr)
      oldFile = NativePath(TFileFullPath(file));
    DisposeTFile(file);
  }
  if (oldFile.empty()) {
    Failed(oldName);
    return false;
  }
  const std::string existing = fs::path(oldFile).filename().string();
  const std::string newNameText = UStrToAnsi(newName);
  const std::string fileName = kind == kUserNotesKind ? UserNotesFileName(existing, newNameText)
                                                      : UserToolFileName(existing, newNameText);
  std::string newFile;
  if (!RenameUserFileOnDisk(oldFile, fileName, newFile)) {
    Failed(oldName);
    return false;
  }
  std::u16string storedPath;
  {
    int16_t err = 0;
    TFile* file = nullptr;
    const bool made = GetFileFromFullPathOK(AnsiToUStr(newFile), err, file) && file != nullptr;
    if (!made || !LibraryPathOfModuleFile(static_cast<int16_t>(kind), file, storedPath)) storedPath.clear();
    DisposeTFile(file);
  }
  if (storedPath.empty() || !UpdateStoredEntry(*lists.librarySettings, oldName, newName, storedPath)) {
    RenameBack(newFile, oldFile);
    Failed(oldName);
    return false;
  }
  rec->name = newName;
  rec->path = storedPath;
  if (lists.displaySettings != nullptr) {
    if (kind == kUserNotesKind) {
      MoveDisplayEntries(*lists.displaySettings, {kNotesDisplayKey}, oldName, newName, false);
    } else {
      MoveDisplayEntries(*lists.displaySettings, {kToolInfoKey}, oldName, newName, true);
      MoveDisplayEntries(*lists.displaySettings,
                         {kToolDisplayKey, kToolAnalysisKey, kToolGraphicsKey, kToolWdFreqKey, kToolConcordKey},
                         oldName, newName, false);
    }
  }
  // The installed names run in step with the library list.
  const std::string oldMac = UStrToMacRoman(oldName);
  const std::string newMac = UStrToMacRoman(newName);
  if (lists.names != nullptr) {
    int32_t at = 0;
    if (index <= lists.names->Count() && lists.names->Get(index) == oldMac) at = index;
    else if (!lists.names->FindIndex(oldMac, at)) at = 0;
    if (at > 0) lists.names->Put(newMac, at);
  }
  if (kind == kUserNotesKind) GetUserNotesModule(newMac, 0);
  return true;
}

}  // namespace

bool RenameUserToolFile(const std::u16string& oldName, const std::u16string& newName) {
  return RenameLibraryModule(kUserToolKind, oldName, newName);
}

bool RenameUserNotesFile(const std::u16string& oldName, const std::u16string& newName) {
  return RenameLibraryModule(kUserNotesKind, oldName, newName);
}

bool RenameWorkspaceFavorite(const std::u16string& oldName, const std::u16string& newName) {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  if (!lists.favoriteNames || !lists.favoritePaths || !lists.favoriteFolders || !lists.favoritesFile) return false;
  int32_t at = 0;
  for (int32_t n = 1; n <= lists.favoriteNames->Count() && at == 0; ++n)
    if (EqualStr(UStrToAnsi(lists.favoriteNames->Get(n)), UStrToAnsi(oldName), true, false)) at = n;
  if (at == 0 || at > lists.favoritePaths->Count()) return false;
  // Favourites inside the data folder are stored relative to it.
  const std::u16string stored = lists.favoritePaths->Get(at);
  const bool relative = !stored.empty() && stored.front() != u'/';
  const fs::path dataFolder(gDataFolderPath);
  const fs::path oldFile = relative ? dataFolder / UStrToAnsi(stored) : fs::path(UStrToAnsi(stored));
  std::string newFile;
  if (!RenameUserFileOnDisk(oldFile.string(), WorkspaceFileName(UStrToAnsi(newName)), newFile)) {
    Failed(oldName);
    return false;
  }
  lists.favoriteNames->Put(newName, at);
  lists.favoritePaths->Put(
      AnsiToUStr(relative ? fs::path(newFile).lexically_relative(dataFolder).generic_string() : newFile), at);
  if (TFolderRec* rec = lists.favoriteFolders->GetFolderRec(at)) rec->name = newName;
  lists.favoritesFile->SaveFavorites(*lists.favoriteNames, *lists.favoritePaths, *lists.favoriteFolders);
  // The workspace windows of that session file follow it.
  TApplication* app = TheApplication();
  for (int32_t n = 1; app != nullptr && n <= app->fWindows.GetCount(); ++n) {
    auto* window = dynamic_cast<TTargetWindow*>(app->fWindows.GetWindow(n));
    TFile* file = window != nullptr ? GetWindowFile(window) : nullptr;
    if (file == nullptr) continue;
    const std::u16string stem = FileStem(fs::path(UStrToAnsi(TFileFullPath(file))).filename().u16string());
    if (!EqualStrLoose(UStrToAnsi(stem), UStrToAnsi(oldName))) continue;
    int16_t err = 0;
    TFile* renamed = nullptr;
    if (GetFileFromFullPathOK(AnsiToUStr(newFile), err, renamed) && renamed != nullptr) {
      SetWindowFile(window, renamed);
      window->SetTitle(newName, true);
    }
  }
  return true;
}

namespace {

// A file below the stacks' or papers' folder: its extension stays.
bool RenameKeepingExtension(const std::u16string& filePath, const std::u16string& newName) {
  const fs::path from(UStrToAnsi(filePath));
  std::string to;
  if (!RenameUserFileOnDisk(from.string(), UStrToAnsi(newName) + from.extension().string(), to)) {
    Failed(FileStem(from.filename().u16string()));
    return false;
  }
  return true;
}

}  // namespace

bool RenameStackFile(const std::u16string& filePath, const std::u16string& newName) {
  if (gPaperRenameHooks.renameStack != nullptr) return gPaperRenameHooks.renameStack(filePath, newName);
  return RenameKeepingExtension(filePath, newName);
}

bool RenamePaperFile(const std::u16string& filePath, const std::u16string& newName) {
  if (gPaperRenameHooks.renamePaper != nullptr) return gPaperRenameHooks.renamePaper(filePath, newName);
  return RenameKeepingExtension(filePath, newName);
}

bool RenameUserFileFolder(const std::u16string& folderPath, const std::u16string& newName) {
  std::error_code ec;
  fs::path from(UStrToAnsi(folderPath));
  while (from.has_relative_path() && from.filename().empty()) from = from.parent_path();
  const fs::path to = from.parent_path() / UStrToAnsi(newName);
  if (!fs::is_directory(from, ec) || (fs::exists(to, ec) && !fs::equivalent(from, to, ec))) {
    Failed(AnsiToUStr(from.filename().string()));
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) {
    WriteDebugLog("Renaming a user-files folder: \"" + from.string() + "\" could not be renamed: " + ec.message());
    Failed(AnsiToUStr(from.filename().string()));
    return false;
  }
  return true;
}
