#include "settings/maps/map_records.h"

#include <algorithm>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "settings/records/folder_rec.h"
#include "settings/records/record_padding.h"

namespace map_fields {

void GetBooleanKept(TByteBuffer* buffer, uint8_t& field, int32_t& pos) {
  uint8_t value = field;
  if (BufGetBoolean(buffer, value, pos)) field = value;
}

void GetBooleanKept(TByteBuffer* buffer, bool& field, int32_t& pos) {
  bool value = field;
  if (BufGetBoolean(buffer, value, pos)) field = value;
}

void GetFlags(TByteBuffer* buffer, TBooleanArray& flags, int32_t count, int32_t& pos) {
  for (int32_t i = 1; i <= count; ++i) {
    uint8_t byte = 0;
    if (BufGetByte(buffer, byte, pos)) flags.Put(byte != 0, i);
  }
}

void PutFlags(TByteBuffer* buffer, const TBooleanArray& flags, int32_t count, int32_t& pos) {
  for (int32_t i = 1; i <= count; ++i) BufPutBoolean(buffer, flags.Get(i), pos);
}

}  // namespace map_fields

using namespace map_fields;

namespace {

// A new flag list holding the other's flags.
std::unique_ptr<TBooleanArray> CopyFlags(const TBooleanArray& flags, uint32_t growBy) {
  auto copy = std::make_unique<TBooleanArray>(growBy);
  for (int32_t i = 1; i <= flags.Count(); ++i) copy->Put(flags.Get(i), i);
  return copy;
}

}  // namespace

// ---- TMapFileRec ---------------------------------------------------------------

TMapFileRec::TMapFileRec() : folderRec(std::make_unique<TFolderRec>()) {}

TMapFileRec::~TMapFileRec() = default;

TRecord* TMapFileRec::Clone() const {
  auto* copy = new TMapFileRec();
  copy->mapName = mapName;
  copy->mapPath = mapPath;
  copy->folderRec->Assign(*folderRec);
  return copy;
}

void TMapFileRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, mapName, pos);
  BufGetPString(buffer, 256, mapPath, pos);
  folderRec->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 28);
}

void TMapFileRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, mapName, 32, pos);
  BufPutPString(buffer, mapPath, 256, pos);
  folderRec->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 28, pos);
}

// ---- TSiteGroupRec -------------------------------------------------------------

TSiteGroupRec::TSiteGroupRec()
    : flagSetA(std::make_unique<TBooleanArray>(12)),
      flagSetB(std::make_unique<TBooleanArray>(12)),
      flagSetC(std::make_unique<TBooleanArray>(6)) {}

TRecord* TSiteGroupRec::Clone() const {
  auto* copy = new TSiteGroupRec();
  copy->groupName = groupName;
  copy->flagSetA = CopyFlags(*flagSetA, 12);
  copy->flagSetB = CopyFlags(*flagSetB, 12);
  copy->labelFont = labelFont;
  copy->labelSize = labelSize;
  copy->labelColor = labelColor;
  copy->groupOption = groupOption;
  copy->labelStyle = labelStyle;
  copy->flagSetC = CopyFlags(*flagSetC, 6);
  copy->groupFlag1 = groupFlag1;
  copy->groupFlag2 = groupFlag2;
  copy->groupFlag3 = groupFlag3;
  copy->labelFlag1 = labelFlag1;
  copy->labelFlag2 = labelFlag2;
  return copy;
}

void TSiteGroupRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, groupName, pos);
  GetFlags(buffer, *flagSetA, 12, pos);
  GetFlags(buffer, *flagSetB, 12, pos);
  BufGetPString(buffer, 32, labelFont, pos);
  BufGetInt16(buffer, swap, labelSize, pos);
  BufGetInt16(buffer, swap, labelColor, pos);
  GetBooleanKept(buffer, labelStyle, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, groupOption, pos);
  GetFlags(buffer, *flagSetC, 6, pos);
  SkipBytes(pos, 2);
  BufGetByte(buffer, groupFlag1, pos);
  BufGetByte(buffer, groupFlag2, pos);
  BufGetByte(buffer, groupFlag3, pos);
  BufGetByte(buffer, labelFlag1, pos);
  SkipBytes(pos, 2);
  BufGetByte(buffer, labelFlag2, pos);
  SkipBytes(pos, 13);
}

void TSiteGroupRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, groupName, 32, pos);
  PutFlags(buffer, *flagSetA, 12, pos);
  PutFlags(buffer, *flagSetB, 12, pos);
  BufPutPString(buffer, labelFont, 32, pos);
  BufPutInt16(buffer, labelSize, swap, pos);
  BufPutInt16(buffer, labelColor, swap, pos);
  BufPutBoolean(buffer, labelStyle, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutInt16(buffer, groupOption, swap, pos);
  PutFlags(buffer, *flagSetC, 6, pos);
  PutZeroBytes(buffer, 2, pos);
  BufPutByte(buffer, groupFlag1, pos);
  BufPutByte(buffer, groupFlag2, pos);
  BufPutByte(buffer, groupFlag3, pos);
  BufPutByte(buffer, labelFlag1, pos);
  PutZeroBytes(buffer, 2, pos);
  BufPutByte(buffer, labelFlag2, pos);
  PutZeroBytes(buffer, 13, pos);
}

// ---- TCustomSiteRec ------------------------------------------------------------

TCustomSiteRec::TCustomSiteRec()
    : flagSetC(std::make_unique<TBooleanArray>(6)), valueList(std::make_unique<TIntArray>(8)) {}

TRecord* TCustomSiteRec::Clone() const {
  auto* copy = new TCustomSiteRec();
  copy->siteName = siteName;
  copy->labelFont = labelFont;
  copy->labelSize = labelSize;
  copy->siteValue1 = siteValue1;
  copy->siteValue2 = siteValue2;
  copy->siteValue3 = siteValue3;
  copy->labelStyle = labelStyle;
  copy->flagSetC = CopyFlags(*flagSetC, 6);
  copy->valueList->Assign(*valueList);
  copy->labelFlag1 = labelFlag1;
  copy->labelFlag2 = labelFlag2;
  return copy;
}

void TCustomSiteRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, siteName, pos);
  BufGetPString(buffer, 32, labelFont, pos);
  BufGetInt16(buffer, swap, labelSize, pos);
  BufGetInt16(buffer, swap, siteValue1, pos);
  BufGetInt16(buffer, swap, siteValue2, pos);
  SkipBytes(pos, 2);
  GetBooleanKept(buffer, labelStyle, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, siteValue3, pos);
  BufGetByte(buffer, labelFlag1, pos);
  BufGetByte(buffer, labelFlag2, pos);
  GetFlags(buffer, *flagSetC, 6, pos);
  int32_t count = 0;
  BufGetInt32(buffer, swap, count, pos);
  // A size measurement (no buffer) must leave the list alone.
  if (buffer != nullptr) valueList->Clear();
  for (int32_t i = 1; i <= kMaxValues; ++i) {
    int16_t value = 0;
    if (BufGetInt16(buffer, swap, value, pos) && i <= count) valueList->Put(value, i);
  }
  SkipBytes(pos, 16);
}

void TCustomSiteRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, siteName, 32, pos);
  BufPutPString(buffer, labelFont, 32, pos);
  BufPutInt16(buffer, labelSize, swap, pos);
  BufPutInt16(buffer, siteValue1, swap, pos);
  BufPutInt16(buffer, siteValue2, swap, pos);
  PutZeroBytes(buffer, 2, pos);
  BufPutBoolean(buffer, labelStyle, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutInt16(buffer, siteValue3, swap, pos);
  BufPutByte(buffer, labelFlag1, pos);
  BufPutByte(buffer, labelFlag2, pos);
  PutFlags(buffer, *flagSetC, 6, pos);
  // Only 100 slots exist; a longer list is stored as its first 100 values.
  BufPutInt32(buffer, std::min(valueList->Count(), kMaxValues), swap, pos);
  for (int32_t i = 1; i <= kMaxValues; ++i) BufPutInt16(buffer, valueList->Get(i), swap, pos);
  PutZeroBytes(buffer, 16, pos);
}

// ---- Route displays ------------------------------------------------------------

TRecord* TRouteDisplayDetailRec::Clone() const {
  auto* copy = new TRouteDisplayDetailRec();
  copy->Assign(*this);
  return copy;
}

void TRouteDisplayDetailRec::SetDefaults() {
  colorCode = 1;
  lineWidthCode = 2;
  lineStyle = 1;
  hidden = 0;
}

void TRouteDisplayDetailRec::Assign(const TRouteDisplayDetailRec& other) {
  colorCode = other.colorCode;
  lineWidthCode = other.lineWidthCode;
  lineStyle = other.lineStyle;
  hidden = other.hidden;
}

void TRouteDisplayDetailRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, colorCode, pos);
  BufGetInt16(buffer, swap, lineWidthCode, pos);
  BufGetInt16(buffer, swap, lineStyle, pos);
  SkipBytes(pos, 2);
  BufGetByte(buffer, hidden, pos);
  SkipBytes(pos, 3);
}

void TRouteDisplayDetailRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, colorCode, swap, pos);
  BufPutInt16(buffer, lineWidthCode, swap, pos);
  BufPutInt16(buffer, lineStyle, swap, pos);
  PutZeroBytes(buffer, 2, pos);
  BufPutByte(buffer, hidden, pos);
  PutZeroBytes(buffer, 3, pos);
}

TRouteDisplayDetailArray::TRouteDisplayDetailArray() {
  for (int32_t i = 0; i < kDetails; ++i) Add(new TRouteDisplayDetailRec());
}

TRouteDisplayDetailArray::~TRouteDisplayDetailArray() { FreeAll(); }

TRouteDisplayDetailRec* TRouteDisplayDetailArray::Get(int32_t index) const {
  return static_cast<TRouteDisplayDetailRec*>(TObjectArray::Get(index));
}

void TRouteDisplayDetailArray::SetDefaults() {
  static constexpr int16_t kColors[kDetails] = {3, 5, 1, 6};
  for (int32_t i = 1; i <= kDetails; ++i) {
    if (TRouteDisplayDetailRec* detail = Get(i)) {
      detail->SetDefaults();
      detail->colorCode = kColors[i - 1];
    }
  }
}

void TRouteDisplayDetailArray::Assign(const TRouteDisplayDetailArray& other) {
  for (int32_t i = 1; i <= kDetails; ++i) {
    if (Get(i) != nullptr && other.Get(i) != nullptr) Get(i)->Assign(*other.Get(i));
  }
}

void TRouteDisplayDetailArray::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (int32_t i = 1; i <= kDetails; ++i) Get(i)->ReadFromBuffer(buffer, pos, swap);
}

void TRouteDisplayDetailArray::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int32_t i = 1; i <= kDetails; ++i) Get(i)->WriteToBuffer(buffer, pos, swap);
}

TRouteDisplayRec::TRouteDisplayRec() : segmentDisplays(std::make_unique<TRouteDisplayDetailArray>()) {}

TRecord* TRouteDisplayRec::Clone() const {
  auto* copy = new TRouteDisplayRec();
  copy->routeName = routeName;
  copy->routeValue1 = routeValue1;
  copy->routeValue2 = routeValue2;
  copy->routeValue3 = routeValue3;
  copy->segmentDisplays->Assign(*segmentDisplays);
  copy->displayFlag1 = displayFlag1;
  copy->displayFlag2 = displayFlag2;
  copy->displayFlag3 = displayFlag3;
  return copy;
}

void TRouteDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, routeName, pos);
  BufGetInt32(buffer, swap, routeValue1, pos);
  BufGetInt32(buffer, swap, routeValue2, pos);
  BufGetInt32(buffer, swap, routeValue3, pos);
  segmentDisplays->ReadFromBuffer(buffer, pos, swap);
  BufGetByte(buffer, displayFlag1, pos);
  BufGetByte(buffer, displayFlag2, pos);
  BufGetByte(buffer, displayFlag3, pos);
  SkipBytes(pos, 17);
}

void TRouteDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, routeName, 32, pos);
  BufPutInt32(buffer, routeValue1, swap, pos);
  BufPutInt32(buffer, routeValue2, swap, pos);
  BufPutInt32(buffer, routeValue3, swap, pos);
  segmentDisplays->WriteToBuffer(buffer, pos, swap);
  BufPutByte(buffer, displayFlag1, pos);
  BufPutByte(buffer, displayFlag2, pos);
  BufPutByte(buffer, displayFlag3, pos);
  PutZeroBytes(buffer, 17, pos);
}

// ---- Region displays -----------------------------------------------------------

TRecord* TRegionDisplayDetailRec::Clone() const {
  auto* copy = new TRegionDisplayDetailRec();
  copy->Assign(*this);
  return copy;
}

void TRegionDisplayDetailRec::SetDefaults() {
  colorCode = 1;
  fillCode = 8;
  hidden = 0;
  hiddenLabel = 0;
}

void TRegionDisplayDetailRec::Assign(const TRegionDisplayDetailRec& other) {
  colorCode = other.colorCode;
  fillCode = other.fillCode;
  hidden = other.hidden;
  hiddenLabel = other.hiddenLabel;
}

void TRegionDisplayDetailRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, colorCode, pos);
  BufGetInt16(buffer, swap, fillCode, pos);
  SkipBytes(pos, 4);
  BufGetByte(buffer, hidden, pos);
  BufGetByte(buffer, hiddenLabel, pos);
  SkipBytes(pos, 2);
}

void TRegionDisplayDetailRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, colorCode, swap, pos);
  BufPutInt16(buffer, fillCode, swap, pos);
  PutZeroBytes(buffer, 4, pos);
  BufPutByte(buffer, hidden, pos);
  BufPutByte(buffer, hiddenLabel, pos);
  PutZeroBytes(buffer, 2, pos);
}

TRegionDisplayDetailArray::TRegionDisplayDetailArray() {
  for (int32_t i = 0; i < kDetails; ++i) Add(new TRegionDisplayDetailRec());
}

TRegionDisplayDetailArray::~TRegionDisplayDetailArray() { FreeAll(); }

TRegionDisplayDetailRec* TRegionDisplayDetailArray::Get(int32_t index) const {
  return static_cast<TRegionDisplayDetailRec*>(TObjectArray::Get(index));
}

void TRegionDisplayDetailArray::SetDefaults() {
  for (int32_t i = 1; i <= kDetails; ++i) {
    if (TRegionDisplayDetailRec* detail = Get(i)) {
      detail->SetDefaults();
      detail->colorCode = static_cast<int16_t>((i - 1) % 13 + 1);
    }
  }
}

void TRegionDisplayDetailArray::Assign(const TRegionDisplayDetailArray& other) {
  for (int32_t i = 1; i <= kDetails; ++i) {
    if (Get(i) != nullptr && other.Get(i) != nullptr) Get(i)->Assign(*other.Get(i));
  }
}

void TRegionDisplayDetailArray::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (int32_t i = 1; i <= kDetails; ++i) Get(i)->ReadFromBuffer(buffer, pos, swap);
}

void TRegionDisplayDetailArray::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int32_t i = 1; i <= kDetails; ++i) Get(i)->WriteToBuffer(buffer, pos, swap);
}

TRegionDisplayRec::TRegionDisplayRec() : kindDisplays(std::make_unique<TRegionDisplayDetailArray>()) {}

TRecord* TRegionDisplayRec::Clone() const {
  auto* copy = new TRegionDisplayRec();
  copy->regionName = regionName;
  copy->regionValue1 = regionValue1;
  copy->regionValue2 = regionValue2;
  copy->outlineColor = outlineColor;
  copy->outlineWidthCode = outlineWidthCode;
  copy->regionValue3 = regionValue3;
  copy->kindDisplays->Assign(*kindDisplays);
  copy->displayFlag1 = displayFlag1;
  copy->displayFlag2 = displayFlag2;
  copy->displayFlag3 = displayFlag3;
  return copy;
}

void TRegionDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, regionName, pos);
  BufGetInt16(buffer, swap, regionValue1, pos);
  BufGetInt16(buffer, swap, regionValue2, pos);
  BufGetByte(buffer, displayFlag1, pos);
  BufGetByte(buffer, displayFlag2, pos);
  BufGetByte(buffer, displayFlag3, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, outlineColor, pos);
  BufGetInt16(buffer, swap, outlineWidthCode, pos);
  BufGetInt16(buffer, swap, regionValue3, pos);
  SkipBytes(pos, 2);
  kindDisplays->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 16);
}

void TRegionDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, regionName, 32, pos);
  BufPutInt16(buffer, regionValue1, swap, pos);
  BufPutInt16(buffer, regionValue2, swap, pos);
  BufPutByte(buffer, displayFlag1, pos);
  BufPutByte(buffer, displayFlag2, pos);
  BufPutByte(buffer, displayFlag3, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutInt16(buffer, outlineColor, swap, pos);
  BufPutInt16(buffer, outlineWidthCode, swap, pos);
  BufPutInt16(buffer, regionValue3, swap, pos);
  PutZeroBytes(buffer, 2, pos);
  kindDisplays->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 16, pos);
}
