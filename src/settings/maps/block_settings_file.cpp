#include "settings/maps/block_settings_file.h"

#include <filesystem>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_ops.h"
#include "platform/text/string_lists.h"

std::string PreferencesSettingsFilePath(int16_t nameIndex) {
  return GetUserPreferencesFolderPath() + BinarySettingsFileName(nameIndex);
}

bool TBlockSettingsFile::FileSwap(bool& error) {
  if (error) return true;
  std::shared_ptr<TFile> file = GetThreadFile(error);
  return file ? GetTFileSwap(file.get()) : true;
}

void TBlockSettingsFile::ReadBlock(int64_t position, int32_t count, TByteBuffer& buffer, bool& error) {
  if (error) return;
  buffer.SetSize(count);
  std::shared_ptr<TFile> file = FileForPosition(position, error);
  if (error || !file) return;
  if (count > 0 && !file->PosReadToBuffOK(buffer.GetData(), position, count, true)) error = true;
}

void TBlockSettingsFile::WriteBlock(int64_t position, const TByteBuffer& buffer, bool& error) {
  if (error) return;
  std::shared_ptr<TFile> file = FileForPosition(position, error);
  if (error || !file) return;
  if (buffer.GetSize() > 0 && !file->PosWriteFromBuffOK(buffer.GetData(), position, buffer.GetSize(), true)) {
    error = true;
  }
}

int64_t TBlockSettingsFile::FileSize(bool& error) {
  if (error) return 0;
  std::shared_ptr<TFile> file = FileForPosition(0, error);
  if (error || !file) return 0;
  return GetTFileSize(file.get(), error);
}

bool TBlockSettingsFile::BackUpOK() {
  bool error = false;
  if (std::shared_ptr<TFile> file = GetThreadFile(error)) FlushTFile(file.get());
  std::filesystem::path path(GetPath());
  std::string backupName;
  GetListStringMac(kSettingsBackupList, kSettingsBackupIndex, backupName);
  if (backupName.empty()) backupName = "Backup of";
  std::string target = (path.parent_path() / (backupName + " " + path.filename().string())).string();
  bool ok = CopyFileByTempOK(GetPath(), target, 0644);
  if (!ok) WriteDebugLog("Settings backup copy failed: " + target);
  return ok;
}
