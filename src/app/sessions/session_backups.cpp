#include "app/sessions/session_backups.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/menus/session_backups.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"

std::u16string SessionBackupTemplate() {
  std::u16string text;
  GetListString(kNamedFoldersList, kBackupNameIndex, text);
  return text;
}

std::u16string SessionBackupStamp(const std::tm& local) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d_%02d_%02d %02d_%02d_%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return MacRomanToUStr(text);
}

std::u16string SessionBackupName(const std::u16string& nameTemplate, const std::tm& local) {
  std::u16string name = nameTemplate;
  const size_t at = name.find(u"%@");
  if (at != std::u16string::npos) name.replace(at, 2, SessionBackupStamp(local));
  return name;
}

int32_t PruneSessionBackups(const std::u16string& folderPath, std::vector<std::u16string>& names, int32_t keep) {
  int32_t deleted = 0;
  size_t next = 0;
  while (next < names.size() && static_cast<int32_t>(names.size() - next) >= keep) {
    int16_t err = 0;
    TFile* file = nullptr;
    if (GetFileFromFullPathOK(folderPath + names[next], err, file) && FileExistsInFileSystem(file) &&
        DeleteTFileQuietOK(file))
      ++deleted;
    DisposeTFile(file);
    ++next;
  }
  names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(next));
  return deleted;
}

TFile* GetSessionBackupFolder(bool create) {
  const std::u16string path = SessionBackupFolderPath();
  if (create && !PathIsFolder(path)) {
    std::error_code ec;
    std::filesystem::create_directories(NativePath(path), ec);
  }
  TFile* folder = nullptr;
  int16_t err = 0;
  if (!PathIsFolder(path) || !GetFileFromFullPathOK(path, err, folder)) DisposeTFile(folder);
  return folder;
}
