#include "settings/maps/map_settings_records.h"

#include <algorithm>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "settings/maps/map_records.h"
#include "settings/records/record_padding.h"

using namespace map_fields;

// ---- TLabelStyleRec ------------------------------------------------------------

TRecord* TLabelStyleRec::Clone() const {
  auto* copy = new TLabelStyleRec();
  copy->labelFont = labelFont;
  copy->labelSize = labelSize;
  copy->labelColor = labelColor;
  copy->labelFlag = labelFlag;
  return copy;
}

void TLabelStyleRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, labelFont, pos);
  BufGetInt16(buffer, swap, labelSize, pos);
  BufGetInt16(buffer, swap, labelColor, pos);
  GetBooleanKept(buffer, labelFlag, pos);
  SkipBytes(pos, 1 + 2 + 16);
}

void TLabelStyleRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, labelFont, 32, pos);
  BufPutInt16(buffer, labelSize, swap, pos);
  BufPutInt16(buffer, labelColor, swap, pos);
  BufPutBoolean(buffer, labelFlag, pos);
  PutZeroBytes(buffer, 1 + 2 + 16, pos);
}

// ---- TMapDefaultRec ------------------------------------------------------------

TMapDefaultRec::TMapDefaultRec() : labelStyles(std::make_unique<TLabelStyleArray>()) {
  for (int32_t i = 1; i <= kLabelStyles; ++i) {
    auto* style = new TLabelStyleRec();
    style->labelFlag = i >= 3;
    labelStyles->Add(style);
  }
}

TMapDefaultRec::~TMapDefaultRec() { labelStyles->FreeAll(); }

TRecord* TMapDefaultRec::Clone() const {
  auto* copy = new TMapDefaultRec();
  copy->labelStyles->FreeAll();
  for (int32_t i = 1; i <= labelStyles->Count(); ++i) copy->labelStyles->Add(labelStyles->Get(i)->Clone());
  copy->mapOption1 = mapOption1;
  copy->mapOption2 = mapOption2;
  copy->mapOption3 = mapOption3;
  copy->mapOption4 = mapOption4;
  return copy;
}

void TMapDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (int32_t i = 1; i <= kLabelStyles; ++i) labelStyles->Get(i)->ReadFromBuffer(buffer, pos, swap);
  BufGetByte(buffer, mapOption1, pos);
  BufGetByte(buffer, mapOption2, pos);
  BufGetByte(buffer, mapOption3, pos);
  BufGetByte(buffer, mapOption4, pos);
  SkipBytes(pos, 16);
}

void TMapDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int32_t i = 1; i <= kLabelStyles; ++i) labelStyles->Get(i)->WriteToBuffer(buffer, pos, swap);
  BufPutByte(buffer, mapOption1, pos);
  BufPutByte(buffer, mapOption2, pos);
  BufPutByte(buffer, mapOption3, pos);
  BufPutByte(buffer, mapOption4, pos);
  PutZeroBytes(buffer, 16, pos);
}

// ---- TMapDefaultLayerArray -----------------------------------------------------

TMapDefaultLayerArray::TMapDefaultLayerArray() {
  for (int32_t i = 0; i < kLayers; ++i) Add("");
}

void TMapDefaultLayerArray::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos) {
  for (int32_t i = 1; i <= kLayers; ++i) {
    std::string name;
    if (BufGetPString(buffer, 32, name, pos)) Put(name, i);
  }
}

void TMapDefaultLayerArray::WriteToBuffer(TByteBuffer* buffer, int32_t& pos) const {
  for (int32_t i = 1; i <= kLayers; ++i) BufPutPString(buffer, Get(i), 32, pos);
}

// ---- Layer lists ---------------------------------------------------------------

int32_t LayerItemCount(const TIntArray& itemEnds, int32_t count) {
  if (count <= 0) return 0;
  return std::clamp<int32_t>(itemEnds.Get(std::min(count, kMaxLayers)), 0, kMaxLayerItems);
}

void WriteLayerList(TByteBuffer* buffer, int32_t& pos, bool swap, int32_t count, const TStrArray& layerNames,
                    const TIntArray& itemEnds, const TStrArray& itemNames) {
  BufPutInt32(buffer, std::clamp(count, 0, kMaxLayers), swap, pos);
  for (int32_t i = 1; i <= kMaxLayers; ++i) BufPutPString(buffer, layerNames.Get(i), kLayerNameSize, pos);
  for (int32_t i = 1; i <= kMaxLayers; ++i) BufPutInt16(buffer, itemEnds.Get(i), swap, pos);
  for (int32_t i = 1; i <= kMaxLayerItems; ++i) BufPutPString(buffer, itemNames.Get(i), kLayerNameSize, pos);
}

void ReadLayerList(TByteBuffer* buffer, int32_t& pos, bool swap, int32_t& count, TStrArray& layerNames,
                   TIntArray& itemEnds, TStrArray& itemNames) {
  int32_t stored = 0;
  BufGetInt32(buffer, swap, stored, pos);
  count = std::clamp(stored, 0, kMaxLayers);
  layerNames.Clear();
  itemEnds.Clear();
  itemNames.Clear();
  for (int32_t i = 1; i <= kMaxLayers; ++i) {
    std::string name;
    if (BufGetPString(buffer, kLayerNameSize, name, pos) && i <= count) layerNames.Put(name, i);
  }
  for (int32_t i = 1; i <= kMaxLayers; ++i) {
    int16_t end = 0;
    if (BufGetInt16(buffer, swap, end, pos) && i <= count) itemEnds.Put(end, i);
  }
  int32_t items = LayerItemCount(itemEnds, count);
  for (int32_t i = 1; i <= kMaxLayerItems; ++i) {
    std::string name;
    if (BufGetPString(buffer, kLayerNameSize, name, pos) && i <= items) itemNames.Put(name, i);
  }
}

// ---- TUserLayerHeader ----------------------------------------------------------

TUserLayerHeader::TUserLayerHeader()
    : layerNames(std::make_unique<TStrArray>()),
      itemNames(std::make_unique<TStrArray>()),
      itemEnds(std::make_unique<TIntArray>()) {}

TRecord* TUserLayerHeader::Clone() const {
  auto* copy = new TUserLayerHeader();
  copy->numLayers = numLayers;
  copy->layerNames->CopyRange(*layerNames, 0, layerNames->Count(), 0);
  copy->itemNames->CopyRange(*itemNames, 0, itemNames->Count(), 0);
  copy->itemEnds->Assign(*itemEnds);
  return copy;
}

void TUserLayerHeader::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  SkipBytes(pos, 40);
  if (buffer == nullptr) {  // measuring only
    pos += kLayerListSize;
    return;
  }
  ReadLayerList(buffer, pos, swap, numLayers, *layerNames, *itemEnds, *itemNames);
}

void TUserLayerHeader::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  PutZeroBytes(buffer, 40, pos);
  WriteLayerList(buffer, pos, swap, numLayers, *layerNames, *itemEnds, *itemNames);
}
