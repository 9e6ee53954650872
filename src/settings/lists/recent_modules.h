#pragma once
// The most recently used modules (kind and name), kept from one run to the next.
#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/old_settings_files.h"
#include "settings/lists/own_folder_settings_file.h"

class TRecentModulesRec : public TRecord {
 public:
  TRecentModulesRec() = default;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 696; }

  int16_t moduleKind = 0;
  std::string moduleName;  // MacRoman
};

// Most recent first.
class TRecentModulesArray : public TObjectArray {
 public:
  TRecentModulesRec* Get(int32_t index) const {
    return dynamic_cast<TRecentModulesRec*>(TObjectArray::Get(index));
  }
};

inline constexpr int16_t kRecentModulesFileIndex = 35;
inline constexpr int16_t kRecentModuleType = 325;

// The recent modules in a binary file: version, count, then the records.
class TRecentModulesFile : private TSettingsErrorHolder, public TOldRecordsFile {
 public:
  // folder nil: the preferences folder. Errors are not reported.
  explicit TRecentModulesFile(const TFile* folder = nullptr);
};
