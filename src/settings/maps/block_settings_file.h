#pragma once
// Binary settings files that also move whole stretches of bytes (a new file's
// content in one write, a layer list, an upgrade's move) and keep a backup
// copy before they upgrade an older file in place.

#include <cstdint>
#include <string>

#include "settings/files/binary_settings_file.h"

class TByteBuffer;

// Name item of the upgrade backup in list 10453.
inline constexpr int16_t kSettingsBackupList = 10453;
inline constexpr int16_t kSettingsBackupIndex = 6;

// The full path of a binary settings file of a name index in the user's
// preferences folder.
std::string PreferencesSettingsFilePath(int16_t nameIndex);

class TBlockSettingsFile : public TSettingsFile {
 public:
  TBlockSettingsFile(const std::string& path, bool& error, int32_t formatVersion)
      : TSettingsFile(path, error, formatVersion) {}

  // The byte order of the numbers in the file (the calling thread's file).
  bool FileSwap(bool& error);
  // count bytes at position (-1: where the previous transfer ended) into a
  // buffer of that size.
  void ReadBlock(int64_t position, int32_t count, TByteBuffer& buffer, bool& error);
  void WriteBlock(int64_t position, const TByteBuffer& buffer, bool& error);
  int64_t FileSize(bool& error);
  // Copies the file beside itself under the backup name of list 10453 (item 6)
  // followed by a space and the file's own name, so two files upgraded on the
  // same start keep their own backups. False when the copy failed.
  bool BackUpOK();
};
