#pragma once
// Records of the timeline settings and user times files: events, region
// groups, time groups, custom times, the timeline defaults and the layer
// defaults, each with its fixed stored layout.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TByteBuffer;

inline constexpr const char* kDefaultTimeFont = "LatoPS-400/FMT";

// One timeline event.
class TTimeInfoRec : public TRecord {
 public:
  TTimeInfoRec() = default;
  ~TTimeInfoRec() override;
  std::u16string ToUString(const std::u16string& prefix) const override;
  TRecord* Clone() const override;
  // Version 0 is the older 400-byte form; any other version the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 808; }
  static constexpr int32_t StoredSizeVersion0() { return 400; }

  std::string name;
  std::string altNames;
  float timeStart = -500.0f;  // years
  float timeEnd = -500.0f;
  float timeStartVar = 0;
  float timeEndVar = 0;
  int16_t startCode = 0;
  int16_t endCode = 0;
  int16_t eventClass = 0;
  int16_t region = 2;
  int16_t subRegion = 0;
  int16_t subRegionMax = 0;
  int16_t fromRegion = 0;
  int16_t dating = 0;
  std::string scripture;
  std::string description;
  // Work data of the timeline; cloned with the event (its records deep), never
  // stored; the event frees it and its records.
  std::unique_ptr<TObjectArray> extraData;
};

class TTimeInfoArray : public TObjectArray {
 public:
  TTimeInfoRec* Get(int32_t index) const { return static_cast<TTimeInfoRec*>(TObjectArray::Get(index)); }
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TRegionGroupRec : public TRecord {
 public:
  TRegionGroupRec();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 188; }

  std::string groupName;
  std::string groupFont = kDefaultTimeFont;
  std::array<uint8_t, 16> groupFlags{};
  std::array<int16_t, 16> groupOrder{};
  int16_t groupValue1 = 5;
  int16_t groupValue2 = -1;
  int16_t groupValue3 = 1;
  bool groupShown = true;
  uint8_t groupByte1 = 1;
  uint8_t groupByte2 = 1;
};

class TTimeGroupRec : public TRecord {
 public:
  TTimeGroupRec();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 320; }

  std::string timeGroupName;
  std::string timeGroupName2;
  std::string timeGroupFont = kDefaultTimeFont;
  int16_t rangeStart = -4000;
  int16_t rangeEnd = 2500;
  std::array<uint8_t, 16> timeGroupFlags{};
  std::array<int16_t, 16> timeGroupOrder{};
  std::array<int16_t, 16> timeGroupValues1{};
  std::array<int16_t, 16> timeGroupValues2{};
  std::array<int16_t, 16> timeGroupValues3{};
  int16_t timeGroupValue1 = 5;
  int16_t timeGroupValue2 = -1;
  bool timeGroupShown = false;
};

// A named selection; its two value lists follow the record in the file.
class TCustomTimeRec : public TRecord {
 public:
  TCustomTimeRec();
  ~TCustomTimeRec() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 112; }

  std::string customName;
  int32_t count1 = 0;
  int32_t count2 = 0;
  std::unique_ptr<TIntArray> values1;
  std::unique_ptr<TIntArray> values2;
};

class TCustomTimeArray : public TObjectArray {
 public:
  TCustomTimeRec* Get(int32_t index) const { return static_cast<TCustomTimeRec*>(TObjectArray::Get(index)); }
};

class TTimeDefaultRec : public TRecord {
 public:
  TTimeDefaultRec() = default;
  TRecord* Clone() const override;
  // Version 0 is the older 170-byte form without timeByte3.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 172; }
  static constexpr int32_t StoredSizeVersion0() { return 170; }

  std::string timeFont = kDefaultTimeFont;
  int16_t timeValue1 = 5;
  int16_t timeColor = 3;  // text colour code
  int16_t timeValue3 = 1;
  bool timeFlag = true;
  std::string timeToolName;  // a tool module
  std::string timeTextName;  // a Bible text module
  uint8_t timeByte1 = 0;
  uint8_t timeByte2 = 1;
  uint8_t timeByte3 = 0;
};

class TLayerDefaultRec : public TRecord {
 public:
  TLayerDefaultRec() = default;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 196; }

  int16_t layerDateChoice = 1;   // 1 or 2
  std::string layerRegionGroup;  // empty: the first region group
  std::string layerTimeGroup;    // empty: the first time group
};
