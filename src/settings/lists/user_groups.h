#pragma once
// User groups: named groups of modules, kept as a flat list of entries in a
// binary file: a group header (a library folder) followed by its modules.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/old_settings_files.h"
#include "settings/lists/own_folder_settings_file.h"

class TFolderRec;

class TUserGroupsDefaultRec : public TRecord {
 public:
  TUserGroupsDefaultRec();
  ~TUserGroupsDefaultRec() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 84; }

  std::string entryName;  // MacRoman
  std::unique_ptr<TFolderRec> folderRec;
};

inline constexpr int16_t kUserGroupsFileIndex = 30;
inline constexpr int16_t kUserGroupFolderRecType = 2;
inline constexpr int16_t kUserGroupEntryType = 325;
// The group-name prefix of migrated search-all sets: item 4 of list 10460.
inline constexpr int16_t kUserGroupPrefixList = 10460;
inline constexpr int16_t kUserGroupPrefixIndex = 4;

class TUserGroupsFile : private TSettingsErrorHolder, public TOldRecordsFile {
 public:
  // folder nil: the preferences folder. A new file is filled from the old
  // search-all sets, one group per set. Errors are not reported.
  explicit TUserGroupsFile(const TFile* folder = nullptr);

 private:
  void FillFromSearchAllSets(const TFile* folder, bool& error);
};
