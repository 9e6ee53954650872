#pragma once
// The old binary file of named search-all sets (module lists searched
// together), read once to be migrated into the user groups.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "settings/files/binary_settings_file.h"

class TByteBuffer;

inline constexpr int16_t kSearchAllSetType = 600;
inline constexpr int16_t kSearchAllNameIndex = 13;

class TSearchAllSettingsRec : public TRecord {
 public:
  static constexpr int32_t kMaxModules = 50;

  TSearchAllSettingsRec();
  ~TSearchAllSettingsRec() override;
  TRecord* Clone() const override;
  // Keeps as many names as the stored count says (0..50).
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  // The first 50 names; the fields beyond the count are empty.
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 36 + kMaxModules * 32; }  // 1636

  std::string setName;
  std::unique_ptr<TStrArray> setModules;
};

class TSearchAllSettingsArray : public TObjectArray {
 public:
  // 1-based; nil outside 1..count.
  TSearchAllSettingsRec* GetSet(int32_t index) const {
    return static_cast<TSearchAllSettingsRec*>(Get(index));
  }
};

class TSearchAllSettingsFile : public TSettingsFile {
 public:
  // The file of name item 13 in the folder; a new file gets the header. The
  // file is released again at once.
  TSearchAllSettingsFile(const TFile* folder, bool& error);
  TSearchAllSettingsFile(const std::string& path, bool& error);

  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
  int64_t GetRecordLocation(int16_t dataType, int32_t index) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;

  // Every stored set, read in the file's byte order (the caller frees them).
  // A count the file cannot hold reads the sets that are there and sets error.
  void ReadSets(TSearchAllSettingsArray& sets, bool& error);

 private:
  void Finish(bool& error);
};
