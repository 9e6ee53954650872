#include "app/sessions/document_files.h"

#include <filesystem>
#include <system_error>

#include "app/core/proto_prog.h"
#include "app/menus/session_backups.h"
#include "app/sessions/session_save.h"
#include "foundation/text_convert.h"
#include "foundation/string_access.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/file_types.h"
#include "platform/services/alert_utils.h"

bool (*gOpenDocumentFileHook)(const std::u16string& path, uint32_t fileType) = nullptr;

namespace {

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

void TProtoProg::OpenDocumentFile(const std::u16string& path) {
  uint32_t type = 0;
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetUFileTypeOK(path, type) || !GetFileFromFullPathOK(path, err, file)) {
    DisposeTFile(file);
    return;
  }
  ShowFloatingWindows(false, false);
  bool opened = true;
  if (type == kSessionFileType) {
    // A session file always carries the session extension before it opens.
    const std::u16string name = GetTFileName(file);
    if (name.size() < 7 || name.compare(name.size() - 7, 7, kSessionExtension) != 0)
      opened = RenameFileOK(file, name + kSessionExtension);
    if (opened) ReopenSessionDocuments(file, !IsAutomaticSessionBackup(file), false);
  } else {
    opened = gOpenDocumentFileHook != nullptr && gOpenDocumentFileHook(path, type);
  }
  if (!opened)
    ShowListCautionAlertDetailMac(kUnopenableAlertList, kUnopenableAlert, kUnopenableDetail,
                                  UStrToMacRoman(GetTFileName(file)));
  DisposeTFile(file);
  ShowFloatingWindows(true, false);
}
