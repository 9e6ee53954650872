#include "settings/maps/map_settings_file.h"

#include <algorithm>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/list_columns.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "settings/maps/map_records.h"
#include "settings/maps/map_settings_records.h"

namespace {

constexpr int32_t kPathFieldSize = 256;
constexpr int32_t kReservedTail = 2400;
// Inside a layer list.
constexpr int32_t kLayerNamesAt = 4;
constexpr int32_t kLayerEndsAt = kLayerNamesAt + kMaxLayers * kLayerNameSize;  // 3204
constexpr int32_t kLayerItemsAt = kLayerEndsAt + kMaxLayers * 2;               // 3404

// Record size and slot-array place of each slot type.
struct SlotPlace {
  int32_t size = 0;
  int64_t offset = -1;
};

}  // namespace

// ---- TMapSettingsFile ----------------------------------------------------------

TMapSettingsFile::TMapSettingsFile(bool& error)
    : TMapSettingsFile(PreferencesSettingsFilePath(kMapSettingsNameIndex), error) {}

TMapSettingsFile::TMapSettingsFile(const std::string& path, bool& error)
    : TBlockSettingsFile(path, error, kFormatVersion) {
  ComputeOffsets();
  CreateOrUpgrade(error);
}

void TMapSettingsFile::ComputeOffsets() {
  fMapFilesOffset = 520;
  fSiteGroupsOffset = fMapFilesOffset + kMapFileSlots * TMapFileRec::StoredSize() + 4;
  fCustomSitesOffset = fSiteGroupsOffset + kRecordSlots * TSiteGroupRec::StoredSize() + 4;
  fRoutesOffset = fCustomSitesOffset + kRecordSlots * TCustomSiteRec::StoredSize() + 4;
  fRegionsOffset = fRoutesOffset + kRecordSlots * TRouteDisplayRec::StoredSize() + 4;
  fLayerListsOffset = fRegionsOffset + kRecordSlots * TRegionDisplayRec::StoredSize();
  fMapDefaultOffset = fLayerListsOffset + 3 * kLayerListSize;
  fDefaultLayersOffset = fMapDefaultOffset + TMapDefaultRec::StoredSize();
  fFileSize = fDefaultLayersOffset + TMapDefaultLayerArray::StoredSize() + kReservedTail;
}

int64_t TMapSettingsFile::LayerListOffset(int32_t listNumber) const {
  if (listNumber < 2 || listNumber > 4) return -1;
  return fLayerListsOffset + static_cast<int64_t>(listNumber - 2) * kLayerListSize;
}

void TMapSettingsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const {
  auto slot = [&](int64_t arrayOffset, int32_t recordSize) {
    size = recordSize;
    offset = arrayOffset + static_cast<int64_t>(std::max(index, 1) - 1) * recordSize;
  };
  switch (dataType) {
    case kMapDatabasePathType: size = kPathFieldSize; offset = 4; return;
    case kMapAltitudePathType: size = kPathFieldSize; offset = 4 + kPathFieldSize; return;
    case kMapFileCountType: size = 4; offset = fMapFilesOffset - 4; return;
    case kSiteGroupCountType: size = 4; offset = fSiteGroupsOffset - 4; return;
    case kCustomSiteCountType: size = 4; offset = fCustomSitesOffset - 4; return;
    case kRouteDisplayCountType: size = 4; offset = fRoutesOffset - 4; return;
    case kRegionDisplayCountType: size = 4; offset = fRegionsOffset - 4; return;
    case kMapFileSlotType: slot(fMapFilesOffset, TMapFileRec::StoredSize()); return;
    case kSiteGroupSlotType: slot(fSiteGroupsOffset, TSiteGroupRec::StoredSize()); return;
    case kCustomSiteSlotType: slot(fCustomSitesOffset, TCustomSiteRec::StoredSize()); return;
    case kRouteDisplaySlotType: slot(fRoutesOffset, TRouteDisplayRec::StoredSize()); return;
    case kRegionDisplaySlotType: slot(fRegionsOffset, TRegionDisplayRec::StoredSize()); return;
    case kMapFilePathType:
      slot(fMapFilesOffset, TMapFileRec::StoredSize());
      offset += 32;
      size = kPathFieldSize;
      return;
    case kMapDefaultType: size = TMapDefaultRec::StoredSize(); offset = fMapDefaultOffset; return;
    case kMapDefaultLayersType: size = TMapDefaultLayerArray::StoredSize(); offset = fDefaultLayersOffset; return;
    // The layer lists place these themselves.
    case kLayerCountType: size = 4; offset = -1; return;
    case kLayerNameType: size = kLayerNameSize; offset = -1; return;
    case kLayerEndType: size = 2; offset = -1; return;
    case kLayerItemType: size = kLayerNameSize; offset = -1; return;
    default: TSettingsFile::GetDataLocation(dataType, index, size, offset); return;
  }
}

int64_t TMapSettingsFile::GetRecordLocation(int16_t dataType, int32_t index) const {
  switch (dataType) {
    case kMapFileSlotType:
    case kSiteGroupSlotType:
    case kCustomSiteSlotType:
    case kRouteDisplaySlotType:
    case kRegionDisplaySlotType:
    case kMapDefaultType: {
      int32_t size = 0;
      int64_t offset = -1;
      GetDataLocation(dataType, index, size, offset);
      return offset;
    }
    default: return TSettingsFile::GetRecordLocation(dataType, index);
  }
}

TRecord* TMapSettingsFile::MakeDataRecord(int16_t dataType) const {
  switch (dataType) {
    case kMapFileSlotType: return new TMapFileRec();
    case kSiteGroupSlotType: return new TSiteGroupRec();
    case kCustomSiteSlotType: return new TCustomSiteRec();
    case kRouteDisplaySlotType: return new TRouteDisplayRec();
    case kRegionDisplaySlotType: return new TRegionDisplayRec();
    case kMapDefaultType: return new TMapDefaultRec();
    default: return TSettingsFile::MakeDataRecord(dataType);
  }
}

void TMapSettingsFile::CreateOrUpgrade(bool& error) {
  if (error) return;
  if (IsNewFile()) {
    WriteNewContent(error);
    return;
  }
  int32_t version = ReadInt32(kSettingsRevNumType, 0, error, false);
  if (error) return;
  if (version == 0) {
    WriteNewContent(error);
  } else if (version == 1) {
    // A cut-short old file is left as it is rather than half upgraded.
    if (FileSize(error) < fFileSize) {
      WriteDebugLog("Map settings: version 1 file too short to upgrade: " + GetPath());
      error = true;
      return;
    }
    UpgradeFromVersion1(error);
  }
  // Version 2 is used as it is; a negative one is left alone.
}

void TMapSettingsFile::WriteNewContent(bool& error) {
  if (error) return;
  bool swap = FileSwap(error);
  // Counts, slots, layer lists and the reserved tail are all zero bytes.
  TByteBuffer content(static_cast<int32_t>(fFileSize));
  int32_t pos = 0;
  BufPutInt32(&content, kFormatVersion, swap, pos);
  TMapDefaultRec defaults;
  pos = static_cast<int32_t>(fMapDefaultOffset);
  defaults.WriteToBuffer(&content, pos, swap);
  TMapDefaultLayerArray layers;
  layers.WriteToBuffer(&content, pos);
  WriteBlock(0, content, error);
  // An old file treated as empty may be longer than the new content.
  if (std::shared_ptr<TFile> file = GetThreadFile(error)) {
    if (!error && GetTFileSize(file.get(), error) > fFileSize) SetFileSize(file.get(), true, error, fFileSize);
    FlushTFile(file.get());
  }
}

void TMapSettingsFile::UpgradeFromVersion1(bool& error) {
  if (error) return;
  BackUpOK();  // a failed backup does not stop the upgrade
  WriteInt32(kSettingsRevNumType, 0, kFormatVersion, error, false);

  std::unique_ptr<TRecord> record = ReadRecord(kMapDefaultType, 0, error, false);
  if (auto* defaults = dynamic_cast<TMapDefaultRec*>(record.get())) {
    for (int32_t i = 1; i <= TMapDefaultRec::kLabelStyles; ++i) defaults->labelStyles->Get(i)->labelFont = kDefaultMapLabelFont;
    WriteRecord(kMapDefaultType, 0, *defaults, error, false);
  }

  int32_t count = std::clamp(ReadInt32(kSiteGroupCountType, 0, error, false), 0, kRecordSlots);
  TSiteGroupArray groups;
  ReadRecordArray(kSiteGroupSlotType, groups, count, -1, error, false);
  for (int32_t i = 1; i <= groups.Count(); ++i) groups.Get(i)->labelFont = kDefaultMapLabelFont;
  if (!error) WriteCountedRecordArray(kSiteGroupSlotType, groups.Count(), groups, error, false);
  groups.FreeAll();
  if (std::shared_ptr<TFile> file = GetThreadFile(error)) FlushTFile(file.get());
}

int64_t TMapSettingsFile::ReadLayerListBlock(int32_t listNumber, TByteBuffer& list, bool& swap, bool& error) {
  int64_t at = LayerListOffset(listNumber);
  if (at < 0) error = true;
  if (error) return at;
  swap = FileSwap(error);
  ReadBlock(at, kLayerListSize, list, error);
  return at;
}

void TMapSettingsFile::ReadLayerList(int32_t listNumber, int32_t& count, bool& error, TIntArray& itemEnds,
                                     TStrArray& layerNames, TStrArray& itemNames) {
  count = 0;
  layerNames.Clear();
  itemEnds.Clear();
  itemNames.Clear();
  TByteBuffer list;
  bool swap = true;
  ReadLayerListBlock(listNumber, list, swap, error);
  if (error) return;
  int32_t pos = 0;
  ::ReadLayerList(&list, pos, swap, count, layerNames, itemEnds, itemNames);
}

void TMapSettingsFile::WriteLayerList(int32_t listNumber, int32_t count, bool& error, const TIntArray& itemEnds,
                                      const TStrArray& itemNames, const TStrArray& layerNames) {
  TByteBuffer list;
  bool swap = true;
  int64_t at = ReadLayerListBlock(listNumber, list, swap, error);
  if (error) return;
  count = std::clamp(count, 0, kMaxLayers);
  int32_t pos = 0;
  BufPutInt32(&list, count, swap, pos);
  for (int32_t i = 1; i <= count; ++i) {
    pos = kLayerNamesAt + (i - 1) * kLayerNameSize;
    BufPutPString(&list, layerNames.Get(i), kLayerNameSize, pos);
    pos = kLayerEndsAt + (i - 1) * 2;
    BufPutInt16(&list, itemEnds.Get(i), swap, pos);
  }
  int32_t items = LayerItemCount(itemEnds, count);
  for (int32_t i = 1; i <= items; ++i) {
    pos = kLayerItemsAt + (i - 1) * kLayerNameSize;
    BufPutPString(&list, itemNames.Get(i), kLayerNameSize, pos);
  }
  WriteBlock(at, list, error);
}

// ---- TMapUserLayerSettingsFile -------------------------------------------------

TMapUserLayerSettingsFile::TMapUserLayerSettingsFile(bool& error)
    : TMapUserLayerSettingsFile(PreferencesSettingsFilePath(kUserLayerNameIndex), error) {}

TMapUserLayerSettingsFile::TMapUserLayerSettingsFile(const std::string& path, bool& error)
    : TBlockSettingsFile(path, error, kFormatVersion),
      layerNames(std::make_unique<TStrArray>()),
      itemNames(std::make_unique<TStrArray>()),
      itemEnds(std::make_unique<TIntArray>()) {
  OpenOrCreate(error);
}

TMapUserLayerSettingsFile::~TMapUserLayerSettingsFile() = default;

void TMapUserLayerSettingsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size,
                                                int64_t& offset) const {
  int64_t n = std::max(index, 1) - 1;
  switch (dataType) {
    case kUserLayerReservedType: size = 40; offset = 4; return;
    case kUserLayerCountType: size = 4; offset = 44; return;
    case kUserLayerNameType: size = kLayerNameSize; offset = 48 + kLayerNameSize * n; return;
    case kUserLayerEndType: size = 2; offset = 48 + kLayerEndsAt - 4 + 2 * n; return;
    case kUserLayerItemType: size = kLayerNameSize; offset = 48 + kLayerItemsAt - 4 + kLayerNameSize * n; return;
    case kUserLayerTailType: size = 4; offset = 4 + TUserLayerHeader::StoredSize(); return;
    case kUserLayerHeaderType: size = TUserLayerHeader::StoredSize(); offset = 4; return;
    default: TSettingsFile::GetDataLocation(dataType, index, size, offset); return;
  }
}

int64_t TMapUserLayerSettingsFile::GetRecordLocation(int16_t dataType, int32_t index) const {
  return dataType == kUserLayerHeaderType ? 4 : TSettingsFile::GetRecordLocation(dataType, index);
}

TRecord* TMapUserLayerSettingsFile::MakeDataRecord(int16_t dataType) const {
  return dataType == kUserLayerHeaderType ? new TUserLayerHeader() : TSettingsFile::MakeDataRecord(dataType);
}

void TMapUserLayerSettingsFile::OpenOrCreate(bool& error) {
  if (error) return;
  if (IsNewFile()) {
    WriteInt32(kSettingsRevNumType, 0, kFormatVersion, error, false);
    WriteRecord(kUserLayerHeaderType, 0, TUserLayerHeader(), error, false);
    WriteInt32(kUserLayerTailType, 0, 0, error, true);
    return;
  }
  std::unique_ptr<TRecord> record = ReadRecord(kUserLayerHeaderType, 0, error, true);
  if (auto* header = dynamic_cast<TUserLayerHeader*>(record.get())) {
    numLayers = header->numLayers;
    layerNames = std::move(header->layerNames);
    itemNames = std::move(header->itemNames);
    itemEnds = std::move(header->itemEnds);
  }
}

void TMapUserLayerSettingsFile::SetLayers(int32_t count, const TPropertyIDGroup& layerTable,
                                          const TIntArray& itemEnds, const TStrArray& itemNames, bool& error) {
  if (error) return;
  count = std::clamp(count, 0, kMaxLayers);
  numLayers = count;
  layerNames->Clear();
  this->itemEnds->Clear();
  this->itemNames->Clear();
  for (int32_t row = 1; row <= count; ++row) {
    std::string name;
    layerTable.GetStr(1, row, name);
    layerNames->Add(name);
    this->itemEnds->Add(itemEnds.Get(row));
  }
  int32_t items = LayerItemCount(itemEnds, count);
  for (int32_t i = 1; i <= items; ++i) this->itemNames->Add(itemNames.Get(i));
  Save(error);
}

void TMapUserLayerSettingsFile::Save(bool& error) {
  if (error) return;
  TUserLayerHeader header;
  header.numLayers = numLayers;
  header.layerNames->CopyRange(*layerNames, 0, layerNames->Count(), 0);
  header.itemNames->CopyRange(*itemNames, 0, itemNames->Count(), 0);
  header.itemEnds->Assign(*itemEnds);
  WriteInt32(kSettingsRevNumType, 0, kFormatVersion, error, false);
  WriteRecord(kUserLayerHeaderType, 0, header, error, true);
}
