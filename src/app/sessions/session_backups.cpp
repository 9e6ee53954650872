#include "app/sessions/session_backups.h"

#include <cstdio>

#include "app/sessions/session_save.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/folder_listing.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"

std::u16string SessionBackupTemplate() {
  std::u16string text;
  GetListString(kNamedFoldersList, kBackupNameIndex, text);
  return text;
}

std::u16string SessionBackupPrefix(const std::u16string& nameTemplate) {
  return nameTemplate.size() > 3 ? nameTemplate.substr(0, nameTemplate.size() - 3) : std::u16string();
}

std::u16string SessionBackupStamp(const std::tm& local) {
  char text[32];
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

std::vector<std::u16string> ListSessionBackups(const TFile* folder, const std::u16string& prefix) {
  std::vector<std::u16string> result;
  if (folder == nullptr || prefix.empty()) return result;
  TUStrArray names;
  GetFileNamesInFolder(folder, kSearchPattern, prefix + u"*" + kSessionExtension, 0, names, false);
  names.Sort();
  for (int32_t i = 1; i <= names.Count(); ++i) {
    const std::u16string name = names.Get(i);
    // The pattern ignores case; the prefix must match as written.
    if (name.compare(0, prefix.size(), prefix) == 0) result.push_back(name);
  }
  return result;
}

int32_t PruneSessionBackups(const TFile* folder, std::vector<std::u16string>& names, int32_t keep) {
  int32_t deleted = 0;
  size_t next = 0;
  while (next < names.size() && static_cast<int32_t>(names.size() - next) >= keep) {
    int16_t err = 0;
    TFile* file = nullptr;
    if (CreateFileInFolderOK(names[next], folder, err, file) && FileExistsInFileSystem(file) &&
        DeleteTFileQuietOK(file))
      ++deleted;
    DisposeTFile(file);
    ++next;
  }
  names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(next));
  return deleted;
}

TFile* GetSessionBackupFolder(bool create) {
  TFile* caches = nullptr;
  bool error = false;
  GetDomainTypeFolder(nullptr, false, kCachesFolderType, caches, error);
  if (error || caches == nullptr) {
    DisposeTFile(caches);
    return nullptr;
  }
  std::u16string name;
  GetListString(kNamedFoldersList, kBackupFolderIndex, name);
  TFile* folder = nullptr;
  int16_t err = 0;
  if (name.empty() || !CreateFileFolderInFolderOK(name, name, caches, create, err, folder) ||
      (err != 0 && !create)) {
    DisposeTFile(folder);
    folder = nullptr;
  }
  DisposeTFile(caches);
  if (folder != nullptr && !FileExistsInFileSystem(folder)) DisposeTFile(folder);
  return folder;
}
