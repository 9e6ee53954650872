#include "app/menus/session_backups.h"

#include <algorithm>

#include "app/commands/menu_command.h"
#include "app/commands/menu_handlers.h"
#include "app/core/proto_prog.h"
#include "foundation/data_folders.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_listing.h"
#include "platform/menus/menus.h"
#include "platform/services/dates.h"
#include "platform/text/string_lists.h"
#include "settings/files/settings_folders.h"

namespace {

constexpr int16_t kBackupFileNamesList = 10451;
constexpr int16_t kBackupFolderEntry = 36;
constexpr int16_t kBackupNameEntry = 37;
constexpr int16_t kBackupMenuTextsList = 9000;
constexpr int16_t kDeleteBackupsEntry = 55;
constexpr int16_t kQuestionsList = 151;
constexpr int16_t kDeleteBackupsQuestion = 60;
const std::u16string kBackupExtension = u".quorva";

// The files the menu's items stand for, item 1 first.
std::vector<std::u16string>& MenuFiles() {
  static std::vector<std::u16string> files;
  return files;
}

bool NameEndsWith(const std::u16string& text, const std::u16string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TFile* FolderFile(const std::u16string& folderPath) { return FolderObjectOfPath(folderPath); }

}  // namespace

std::u16string SessionBackupFolderPath() {
  std::u16string name;
  GetListString(kBackupFileNamesList, kBackupFolderEntry, name);
  return AnsiToUStr(GetCachesFolderPath()) + name + u"/";
}

std::u16string SessionBackupNamePattern() {
  std::u16string entry;
  GetListString(kBackupFileNamesList, kBackupNameEntry, entry);
  return entry.size() >= 3 ? entry.substr(0, entry.size() - 3) : std::u16string();
}

std::vector<std::u16string> ListSessionBackups(const std::u16string& folderPath) {
  std::vector<std::u16string> found;
  const std::u16string pattern = SessionBackupNamePattern();
  // Without a pattern every session file would count as a backup.
  if (pattern.empty()) return found;
  TFile* folder = FolderFile(folderPath);
  if (folder == nullptr) return found;
  TUStrArray names;
  GetFileNamesInFolder(folder, kSearchPrefix, pattern, 0, names, false);
  DisposeTFile(folder);
  names.Sort();
  for (int32_t i = 1; i <= names.Count(); ++i) {
    const std::u16string name = names.Get(i);
    if (name.compare(0, pattern.size(), pattern) == 0 && NameEndsWith(name, kBackupExtension)) found.push_back(name);
  }
  return found;
}

std::u16string SessionBackupMenuTitle(const std::u16string& fileName, const std::u16string& pattern) {
  std::u16string rest = fileName;
  if (NameEndsWith(rest, kBackupExtension)) rest.resize(rest.size() - kBackupExtension.size());
  rest = rest.size() > pattern.size() + 1 ? rest.substr(pattern.size() + 1) : std::u16string();
  const double time = GetDateFromFilesystemTimestampU(rest);
  if (time == 0) return rest;
  std::u16string title;
  ConvertDoubleTimeToUString(false, true, title, time);
  return title;
}

void FillSessionBackupMenuFrom(TMenu* menu, const std::u16string& folderPath) {
  std::vector<std::u16string>& files = MenuFiles();
  files.clear();
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  const std::u16string pattern = SessionBackupNamePattern();
  const std::vector<std::u16string> backups = ListSessionBackups(folderPath);
  for (auto it = backups.rbegin(); it != backups.rend(); ++it) {
    AppendMenuItem(menu, SessionBackupMenuTitle(*it, pattern));
    files.push_back(*it);
  }
  AppendSeparator(menu);
  std::u16string deleteAll;
  GetListString(kBackupMenuTextsList, kDeleteBackupsEntry, deleteAll);
  AppendMenuItem(menu, deleteAll);
}

std::u16string SessionBackupFileForItem(int32_t item) {
  const std::vector<std::u16string>& files = MenuFiles();
  if (item < 1 || item > static_cast<int32_t>(files.size())) return {};
  return files[item - 1];
}

bool ChooseSessionBackup(TMenu* menu, int32_t item, const std::u16string& folderPath) {
  const int32_t count = menu != nullptr ? menu->CountItems() : 0;
  if (item < count - 1) {
    const std::u16string name = SessionBackupFileForItem(item);
    TFile* folder = name.empty() ? nullptr : FolderFile(folderPath);
    const bool exists = folder != nullptr && FileExistsInFolder(name, folder);
    DisposeTFile(folder);
    if (exists && gMenuCommandHooks.reopenSessionFile != nullptr) {
      gMenuCommandHooks.reopenSessionFile(folderPath + name);
    }
    return false;
  }
  const std::vector<std::u16string> backups = ListSessionBackups(folderPath);
  if (backups.empty()) return false;
  if (!ConfirmW(kQuestionsList, kDeleteBackupsQuestion, AnsiToUStr(std::to_string(backups.size())))) return false;
  TFile* folder = FolderFile(folderPath);
  if (folder == nullptr) return false;
  bool deleted = false;
  for (const std::u16string& name : backups) {
    bool error = false;
    DeleteFileInFolder(name, folder, error);
    deleted = deleted || !error;
  }
  DisposeTFile(folder);
  if (TApplication* app = TheApplication()) {
    app->FillSessionBackupMenu();
  } else {
    FillSessionBackupMenuFrom(menu, folderPath);
  }
  return deleted;
}

void TProtoProg::FillSessionBackupMenu() {
  TMenu* menu = GetMenuByNumber(kSessionBackupMenu);
  if (menu == nullptr) menu = NewPopupMenu(kSessionBackupMenu, "");
  FillSessionBackupMenuFrom(menu, SessionBackupFolderPath());
}

void DoSessionBackupMenu(const TMenuCommand& command) {
  ChooseSessionBackup(GetMenuByNumber(command.menu), command.item, SessionBackupFolderPath());
}
