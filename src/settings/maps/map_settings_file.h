#pragma once
// The atlas's two binary settings files: the map settings file (paths of the
// map database and altitude data, the lists of map records, three layer lists,
// the map defaults and the default layers, each at a fixed place) and the user
// layer file (the user's own layers).

#include <cstdint>
#include <memory>
#include <string>

#include "settings/maps/block_settings_file.h"

class TIntArray;
class TPropertyIDGroup;
class TStrArray;

// Data types of the map settings file.
enum : int16_t {
  kMapDatabasePathType = 400,
  kMapAltitudePathType = 401,
  kMapFileCountType = 402,
  kMapFileSlotType = 403,
  kSiteGroupCountType = 404,
  kSiteGroupSlotType = 405,
  kCustomSiteCountType = 406,
  kCustomSiteSlotType = 407,
  kRouteDisplayCountType = 408,
  kRouteDisplaySlotType = 409,
  kRegionDisplayCountType = 410,
  kRegionDisplaySlotType = 411,
  kMapDefaultType = 412,
  kMapDefaultLayersType = 413,
  kMapFilePathType = 414,
  kLayerCountType = 415,
  kLayerNameType = 416,
  kLayerEndType = 417,
  kLayerItemType = 418,
};

// Data types of the user layer file.
enum : int16_t {
  kUserLayerReservedType = 450,
  kUserLayerCountType = 451,
  kUserLayerNameType = 452,
  kUserLayerEndType = 453,
  kUserLayerItemType = 454,
  kUserLayerTailType = 455,
  kUserLayerHeaderType = 456,
};

inline constexpr int16_t kMapSettingsNameIndex = 6;
inline constexpr int16_t kUserLayerNameIndex = 9;

class TMapSettingsFile : public TBlockSettingsFile {
 public:
  static constexpr int32_t kFormatVersion = 2;
  static constexpr int32_t kMapFileSlots = 50;
  static constexpr int32_t kRecordSlots = 200;

  // The file of name item 6 in the preferences folder.
  explicit TMapSettingsFile(bool& error);
  TMapSettingsFile(const std::string& path, bool& error);

  int32_t GetFormatVersion() const override { return kFormatVersion; }
  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
  int64_t GetRecordLocation(int16_t dataType, int32_t index) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;

  // Lists 2 to 4. count is 0..100; the arrays get count layer names, count end
  // indexes and end(count) item names.
  void ReadLayerList(int32_t listNumber, int32_t& count, bool& error, TIntArray& itemEnds, TStrArray& layerNames,
                     TStrArray& itemNames);
  // Writes the count, the first count names and end indexes and the first
  // end(count) item names; what lies beyond is left as it was in the file.
  void WriteLayerList(int32_t listNumber, int32_t count, bool& error, const TIntArray& itemEnds,
                      const TStrArray& itemNames, const TStrArray& layerNames);
  // Byte offset of layer list 2..4 (-1 for any other number).
  int64_t LayerListOffset(int32_t listNumber) const;

  // Places, computed from the record sizes.
  int64_t fMapFilesOffset = 0;
  int64_t fSiteGroupsOffset = 0;
  int64_t fCustomSitesOffset = 0;
  int64_t fRoutesOffset = 0;
  int64_t fRegionsOffset = 0;
  int64_t fLayerListsOffset = 0;
  int64_t fMapDefaultOffset = 0;
  int64_t fDefaultLayersOffset = 0;
  int64_t fFileSize = 0;

 private:
  void ComputeOffsets();
  void CreateOrUpgrade(bool& error);
  void WriteNewContent(bool& error);
  void UpgradeFromVersion1(bool& error);
  // The whole stored list and the file's byte order; answers its offset.
  int64_t ReadLayerListBlock(int32_t listNumber, TByteBuffer& list, bool& swap, bool& error);
};

class TMapUserLayerSettingsFile : public TBlockSettingsFile {
 public:
  static constexpr int32_t kFormatVersion = 1;
  static constexpr int32_t kFileSize = 4 + 9844 + 4;

  // The file of name item 9 in the preferences folder.
  explicit TMapUserLayerSettingsFile(bool& error);
  TMapUserLayerSettingsFile(const std::string& path, bool& error);
  ~TMapUserLayerSettingsFile() override;

  int32_t GetFormatVersion() const override { return kFormatVersion; }
  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
  int64_t GetRecordLocation(int16_t dataType, int32_t index) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;

  // Layer names from rows 1..count of the table's text column 1, the first
  // count end indexes and the first end(count) item names; then saves.
  void SetLayers(int32_t count, const TPropertyIDGroup& layerTable, const TIntArray& itemEnds,
                 const TStrArray& itemNames, bool& error);
  // The format version and a header built from the object.
  void Save(bool& error);

  int32_t numLayers = 0;
  std::unique_ptr<TStrArray> layerNames;
  std::unique_ptr<TStrArray> itemNames;
  std::unique_ptr<TIntArray> itemEnds;

 private:
  void OpenOrCreate(bool& error);
};
