#pragma once
// Interlinear sets: named sets of interlinear options and the texts they show,
// kept as the raw stored bytes of a TInterlinearSaveRec beside each set's name.
#include <cstdint>
#include <memory>

#include "foundation/record.h"
#include "foundation/string_arrays.h"
#include "settings/lists/own_folder_settings_file.h"

class TDictionary;

constexpr int32_t kInterlinearFlagCount = 10;
constexpr int32_t kInterlinearNameCount = 8;

class TInterlinearSaveRec : public TRecord {
 public:
  TInterlinearSaveRec();
  // SetDefaults(flag, value) on a new record.
  static TInterlinearSaveRec* CreateWith(bool flag, int32_t value);
  void SetDefaults(bool flag, int32_t value);
  // Flags 1..10, 0 outside.
  uint8_t GetFlag(int32_t index) const;
  void SetFlag(int32_t index, uint8_t value);
  void Assign(const TInterlinearSaveRec& other);
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 304; }

  uint8_t optionFlags[kInterlinearFlagCount] = {};
  std::unique_ptr<TStrArray> moduleNames;
};

// Keys of the interlinears file.
inline constexpr char16_t kInterlinearInfoDictKey[] = u"com.brackwyn.settings.interlinear.infoDict";
inline constexpr char16_t kInterlinearSetNameKey[] = u"com.brackwyn.settings.interlinear.setName";
inline constexpr char16_t kInterlinearSetDataKey[] = u"com.brackwyn.settings.interlinear.setData";

// The stored bytes of a record, unswapped.
void SetInterlinearSetData(TDictionary* dict, const TInterlinearSaveRec& rec);
// A new dictionary holding only the data of a record made by its constructor.
TDictionary* MakeDefaultInterlinearDict();

inline constexpr int16_t kInterlinearsFileIndex = 33;
// The name of the set a new file starts with: string 148 of list 400.
inline constexpr int16_t kDefaultInterlinearNameList = 400;
inline constexpr int16_t kDefaultInterlinearNameIndex = 148;

// The interlinear sets; a new file receives one default set.
class TInterlinearsFile : public TOwnFolderSettingsFile {
 public:
  explicit TInterlinearsFile(const TFile* folder = nullptr);
};
