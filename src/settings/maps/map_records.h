#pragma once
// The atlas's user-made display choices as stored in the map settings file:
// added map files, site groups, custom sites, route displays and region
// displays. Each record has a fixed stored size; the lists are object arrays
// whose holder frees the records.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TByteBuffer;
class TFolderRec;

class TMapFileRec : public TRecord {
 public:
  TMapFileRec();
  ~TMapFileRec() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 328; }

  std::string mapName;  // MacRoman
  std::string mapPath;  // MacRoman
  std::unique_ptr<TFolderRec> folderRec;
};

class TSiteGroupRec : public TRecord {
 public:
  TSiteGroupRec();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 124; }

  std::string groupName;
  std::unique_ptr<TBooleanArray> flagSetA;  // 12 flags
  std::unique_ptr<TBooleanArray> flagSetB;  // 12 flags
  std::string labelFont;                    // font specification
  int16_t labelSize = 0;
  int16_t labelColor = 0;  // text colour code
  int16_t groupOption = 0;
  uint8_t labelStyle = 0;                   // font style bits
  std::unique_ptr<TBooleanArray> flagSetC;  // 6 flags
  uint8_t groupFlag1 = 0;
  uint8_t groupFlag2 = 0;
  uint8_t groupFlag3 = 0;
  uint8_t labelFlag1 = 0;
  uint8_t labelFlag2 = 0;
};

class TCustomSiteRec : public TRecord {
 public:
  static constexpr int32_t kMaxValues = 100;

  TCustomSiteRec();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 304; }

  std::string siteName;
  std::string labelFont;
  int16_t labelSize = 0;
  int16_t siteValue1 = 0;
  int16_t siteValue2 = 0;
  int16_t siteValue3 = 0;
  uint8_t labelStyle = 0;
  std::unique_ptr<TBooleanArray> flagSetC;  // 6 flags
  std::unique_ptr<TIntArray> valueList;     // at most 100 values are stored
  uint8_t labelFlag1 = 0;
  uint8_t labelFlag2 = 0;
};

class TRouteDisplayDetailRec : public TRecord {
 public:
  TRouteDisplayDetailRec() = default;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void SetDefaults();
  void Assign(const TRouteDisplayDetailRec& other);
  static constexpr int32_t StoredSize() { return 12; }

  int16_t colorCode = 1;
  int16_t lineWidthCode = 2;
  int16_t lineStyle = 1;
  uint8_t hidden = 0;  // set: that kind of segment is not drawn
};

// Exactly four details, one per kind of route segment. The array frees its
// details when it goes.
class TRouteDisplayDetailArray : public TObjectArray {
 public:
  static constexpr int32_t kDetails = 4;

  TRouteDisplayDetailArray();
  ~TRouteDisplayDetailArray() override;
  TObjectArray* Create() const override { return new TRouteDisplayDetailArray(); }
  void SetDefaults();
  void Assign(const TRouteDisplayDetailArray& other);
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap);
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const;
  TRouteDisplayDetailRec* Get(int32_t index) const;
};

class TRouteDisplayRec : public TRecord {
 public:
  TRouteDisplayRec();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 112; }

  std::string routeName;
  int32_t routeValue1 = 0;
  int32_t routeValue2 = 0;
  int32_t routeValue3 = 0;
  std::unique_ptr<TRouteDisplayDetailArray> segmentDisplays;
  uint8_t displayFlag1 = 0;
  uint8_t displayFlag2 = 0;
  uint8_t displayFlag3 = 0;
};

class TRegionDisplayDetailRec : public TRecord {
 public:
  TRegionDisplayDetailRec() = default;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void SetDefaults();
  void Assign(const TRegionDisplayDetailRec& other);
  static constexpr int32_t StoredSize() { return 12; }

  int16_t colorCode = 1;
  int16_t fillCode = 8;
  uint8_t hidden = 0;       // set: the region is not filled
  uint8_t hiddenLabel = 0;  // set: the region's label is not drawn
};

// Exactly sixteen details, one per kind of region; frees them when it goes.
class TRegionDisplayDetailArray : public TObjectArray {
 public:
  static constexpr int32_t kDetails = 16;

  TRegionDisplayDetailArray();
  ~TRegionDisplayDetailArray() override;
  TObjectArray* Create() const override { return new TRegionDisplayDetailArray(); }
  void SetDefaults();
  void Assign(const TRegionDisplayDetailArray& other);
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap);
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const;
  TRegionDisplayDetailRec* Get(int32_t index) const;
};

class TRegionDisplayRec : public TRecord {
 public:
  TRegionDisplayRec();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 256; }

  std::string regionName;
  int16_t regionValue1 = 0;
  int16_t regionValue2 = 0;
  int16_t outlineColor = 0;  // text colour code
  int16_t outlineWidthCode = 0;
  int16_t regionValue3 = 0;
  std::unique_ptr<TRegionDisplayDetailArray> kindDisplays;
  uint8_t displayFlag1 = 0;
  uint8_t displayFlag2 = 0;
  uint8_t displayFlag3 = 0;
};

// Typed lists; Get answers nil outside 1..count. The holder frees the records.
template <class R>
class TMapRecordArray : public TObjectArray {
 public:
  R* Get(int32_t index) const { return static_cast<R*>(TObjectArray::Get(index)); }
};

class TMapFileArray : public TMapRecordArray<TMapFileRec> {};
class TSiteGroupArray : public TMapRecordArray<TSiteGroupRec> {};
class TCustomSiteArray : public TMapRecordArray<TCustomSiteRec> {};
class TRouteDisplayArray : public TMapRecordArray<TRouteDisplayRec> {};
class TRegionDisplayArray : public TMapRecordArray<TRegionDisplayRec> {};

// Record fields shared by the map and timeline records.
namespace map_fields {
// A Boolean byte; a stored byte above 127 is refused and the field kept.
void GetBooleanKept(TByteBuffer* buffer, uint8_t& field, int32_t& pos);
void GetBooleanKept(TByteBuffer* buffer, bool& field, int32_t& pos);
// count one-byte flags into positions 1..count (each only when read), and
// written as the flags at 1..count (false beyond the list).
void GetFlags(TByteBuffer* buffer, TBooleanArray& flags, int32_t count, int32_t& pos);
void PutFlags(TByteBuffer* buffer, const TBooleanArray& flags, int32_t count, int32_t& pos);
}  // namespace map_fields
