#pragma once
// The timeline's two binary settings files: the time settings file (timeline
// and layer defaults, 256 region-group and 256 time-group slots, then the
// user's custom times) and the user times file (the user's own events).

#include <cstdint>
#include <string>

#include "settings/maps/block_settings_file.h"

class TCustomTimeArray;
class TIntArray;
class TTimeInfoArray;

// Data types of the time settings file.
enum : int16_t {
  kTimeNameFieldType = 500,
  kTimeDefaultType = 501,
  kLayerDefaultType = 502,
  kRegionGroupCountType = 503,
  kRegionGroupSlotType = 504,
  kTimeGroupCountType = 505,
  kTimeGroupSlotType = 506,
  kCustomTimeCountType = 507,
};
// Data type of an event in the user times file.
inline constexpr int16_t kUserTimeEventType = 540;

inline constexpr int16_t kTimeSettingsNameIndex = 7;
inline constexpr int16_t kUserTimesNameIndex = 8;

class TTimeSettingsFile : public TBlockSettingsFile {
 public:
  static constexpr int32_t kFormatVersion = 2;
  static constexpr int32_t kGroupSlots = 256;

  // The file of name item 7 in the preferences folder.
  explicit TTimeSettingsFile(bool& error);
  TTimeSettingsFile(const std::string& path, bool& error);

  int32_t GetFormatVersion() const override { return kFormatVersion; }
  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
  int64_t GetRecordLocation(int16_t dataType, int32_t index) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;

  // Each custom time with its two value lists sorted ascending without
  // repeats (the counts set to what remains). The caller frees the records.
  void ReadCustomTimes(int32_t& count, TCustomTimeArray& times, bool& error);
  // The count, then each custom time's record and its count1 and count2
  // values; the file ends after them.
  void WriteCustomTimes(int32_t count, const TCustomTimeArray& times, bool& error);

  // Places, computed from the record sizes.
  int64_t fTimeDefaultOffset = 0;
  int64_t fLayerDefaultOffset = 0;
  int64_t fRegionGroupsOffset = 0;
  int64_t fTimeGroupsOffset = 0;
  int64_t fCustomTimesOffset = 0;  // of the count

 private:
  void ComputeOffsets();
  void CreateOrUpgrade(bool& error);
  void WriteNewContent(bool& error);
  void UpgradeFromVersion0(bool& error);
  void UpgradeToVersion2(bool& error);
};

class TUserTimesFile : public TBlockSettingsFile {
 public:
  // The file of name item 8 in the preferences folder.
  explicit TUserTimesFile(bool& error);
  TUserTimesFile(const std::string& path, bool& error);

  int64_t GetRecordLocation(int16_t dataType, int32_t index) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;

  // The events (the caller frees them) and the two lists of one value per
  // event. A count that the file cannot hold is an error and reads nothing.
  void ReadUserTimes(TTimeInfoArray& events, TIntArray& values1, TIntArray& values2, bool& error);
  void WriteUserTimes(const TTimeInfoArray& events, const TIntArray& values1, const TIntArray& values2,
                      bool& error);
};
