#include "settings/maps/time_records.h"

#include <cstdio>

#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "settings/maps/map_records.h"
#include "settings/records/record_padding.h"

using namespace map_fields;

namespace {

void GetBytes(TByteBuffer* buffer, std::array<uint8_t, 16>& values, int32_t& pos) {
  for (uint8_t& v : values) BufGetByte(buffer, v, pos);
}
void PutBytes(TByteBuffer* buffer, const std::array<uint8_t, 16>& values, int32_t& pos) {
  for (uint8_t v : values) BufPutByte(buffer, v, pos);
}
void GetInts(TByteBuffer* buffer, bool swap, std::array<int16_t, 16>& values, int32_t& pos) {
  for (int16_t& v : values) BufGetInt16(buffer, swap, v, pos);
}
void PutInts(TByteBuffer* buffer, bool swap, const std::array<int16_t, 16>& values, int32_t& pos) {
  for (int16_t v : values) BufPutInt16(buffer, v, swap, pos);
}

std::u16string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return MacRomanToUStr(text);
}
std::u16string Number(int32_t value) { return qvn_array::Decimal(value); }

}  // namespace

// ---- TTimeInfoRec --------------------------------------------------------------

TTimeInfoRec::~TTimeInfoRec() {
  if (extraData) extraData->FreeAll();
}

TRecord* TTimeInfoRec::Clone() const {
  auto* copy = new TTimeInfoRec();
  copy->name = name;
  copy->altNames = altNames;
  copy->timeStart = timeStart;
  copy->timeEnd = timeEnd;
  copy->timeStartVar = timeStartVar;
  copy->timeEndVar = timeEndVar;
  copy->startCode = startCode;
  copy->endCode = endCode;
  copy->eventClass = eventClass;
  copy->region = region;
  copy->subRegion = subRegion;
  copy->subRegionMax = subRegionMax;
  copy->fromRegion = fromRegion;
  copy->dating = dating;
  copy->scripture = scripture;
  copy->description = description;
  if (extraData) {
    copy->extraData = std::make_unique<TObjectArray>();
    copy->extraData->AssignClones(*extraData);
  }
  return copy;
}

// Version 0 stores seven codes without subRegionMax, a reserved 16-bit value,
// no description and six reserved doubles; later versions all eight codes, the
// description and fifty reserved words.
void TTimeInfoRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, name, pos);
  BufGetPString(buffer, 32, altNames, pos);
  BufGetSingle(buffer, swap, timeStart, pos);
  BufGetSingle(buffer, swap, timeEnd, pos);
  BufGetSingle(buffer, swap, timeStartVar, pos);
  BufGetSingle(buffer, swap, timeEndVar, pos);
  BufGetInt16(buffer, swap, startCode, pos);
  BufGetInt16(buffer, swap, endCode, pos);
  BufGetInt16(buffer, swap, dating, pos);
  BufGetInt16(buffer, swap, eventClass, pos);
  BufGetInt16(buffer, swap, region, pos);
  BufGetInt16(buffer, swap, subRegion, pos);
  if (version != 0) BufGetInt16(buffer, swap, subRegionMax, pos);
  BufGetInt16(buffer, swap, fromRegion, pos);
  if (version == 0) SkipBytes(pos, 2);
  BufGetPString(buffer, 256, scripture, pos);
  if (version == 0) {
    SkipBytes(pos, 6 * 8);
    return;
  }
  if (BufGetPString(buffer, 256, description, pos)) {
    // These two mark fields in the timeline's own texts.
    std::erase_if(description, [](char c) { return c == '@' || c == '|'; });
  }
  SkipBytes(pos, 50 * 4);
}

void TTimeInfoRec::WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const {
  BufPutPString(buffer, name, 32, pos);
  BufPutPString(buffer, altNames, 32, pos);
  BufPutSingle(buffer, timeStart, swap, pos);
  BufPutSingle(buffer, timeEnd, swap, pos);
  BufPutSingle(buffer, timeStartVar, swap, pos);
  BufPutSingle(buffer, timeEndVar, swap, pos);
  BufPutInt16(buffer, startCode, swap, pos);
  BufPutInt16(buffer, endCode, swap, pos);
  BufPutInt16(buffer, dating, swap, pos);
  BufPutInt16(buffer, eventClass, swap, pos);
  BufPutInt16(buffer, region, swap, pos);
  BufPutInt16(buffer, subRegion, swap, pos);
  if (version != 0) BufPutInt16(buffer, subRegionMax, swap, pos);
  BufPutInt16(buffer, fromRegion, swap, pos);
  if (version == 0) PutZeroBytes(buffer, 2, pos);
  BufPutPString(buffer, scripture, 256, pos);
  if (version == 0) {
    PutZeroBytes(buffer, 6 * 8, pos);
    return;
  }
  BufPutPString(buffer, description, 256, pos);
  PutZeroBytes(buffer, 50 * 4, pos);
}

void TTimeInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadFromBufferVersion(buffer, 1, pos, swap);
}

void TTimeInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  WriteToBufferVersion(buffer, 1, pos, swap);
}

std::u16string TTimeInfoRec::ToUString(const std::u16string& prefix) const {
  const std::u16string line = u"\r" + prefix + u"\t";
  std::u16string s = TObj::ToUString(prefix);
  s += line + u"name: " + MacRomanToUStr(name);
  s += line + u"altNames: " + MacRomanToUStr(altNames);
  s += line + u"timeStart: " + Number(timeStart) + u",\ttimeEnd: " + Number(timeEnd);
  s += line + u"timeStartVar: " + Number(timeStartVar) + u",\ttimeEndVar: " + Number(timeEndVar);
  s += line + u"startCode: " + Number(startCode) + u",\tendCode: " + Number(endCode);
  s += line + u"dating: " + Number(dating) + u",\teventClass: " + Number(eventClass);
  s += line + u"region: " + Number(region) + u",\tsubRegion: " + Number(subRegion);
  s += line + u"subRegionMax: " + Number(subRegionMax) + u",\tfromRegion: " + Number(fromRegion);
  s += line + u"scripture: " + MacRomanToUStr(scripture);
  s += line + u"description: " + MacRomanToUStr(description);
  return s;
}

std::u16string TTimeInfoArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  for (int32_t i = 1; i <= Count(); ++i) s += u"\r" + ObjectToUString(Get(i), prefix + u"\t");
  return s;
}

// ---- TRegionGroupRec -----------------------------------------------------------

TRegionGroupRec::TRegionGroupRec() {
  groupFlags[0] = groupFlags[1] = groupFlags[2] = 1;
  groupOrder = {2, 6, 5, 1, 7, 8, 3, 4, 0, 0, 0, 0, 0, 1, 1, 1};
}

TRecord* TRegionGroupRec::Clone() const {
  auto* copy = new TRegionGroupRec();
  copy->groupName = groupName;
  copy->groupFont = groupFont;
  copy->groupFlags = groupFlags;
  copy->groupOrder = groupOrder;
  copy->groupValue1 = groupValue1;
  copy->groupValue2 = groupValue2;
  copy->groupValue3 = groupValue3;
  copy->groupShown = groupShown;
  copy->groupByte1 = groupByte1;
  copy->groupByte2 = groupByte2;
  return copy;
}

void TRegionGroupRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, groupName, pos);
  GetBytes(buffer, groupFlags, pos);
  GetInts(buffer, swap, groupOrder, pos);
  BufGetPString(buffer, 32, groupFont, pos);
  BufGetInt16(buffer, swap, groupValue1, pos);
  BufGetInt16(buffer, swap, groupValue2, pos);
  GetBooleanKept(buffer, groupShown, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, groupValue3, pos);
  BufGetByte(buffer, groupByte1, pos);
  BufGetByte(buffer, groupByte2, pos);
  SkipBytes(pos, 2 + 16 * 4);
}

void TRegionGroupRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, groupName, 32, pos);
  PutBytes(buffer, groupFlags, pos);
  PutInts(buffer, swap, groupOrder, pos);
  BufPutPString(buffer, groupFont, 32, pos);
  BufPutInt16(buffer, groupValue1, swap, pos);
  BufPutInt16(buffer, groupValue2, swap, pos);
  BufPutBoolean(buffer, groupShown, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutInt16(buffer, groupValue3, swap, pos);
  BufPutByte(buffer, groupByte1, pos);
  BufPutByte(buffer, groupByte2, pos);
  PutZeroBytes(buffer, 2 + 16 * 4, pos);
}

// ---- TTimeGroupRec -------------------------------------------------------------

TTimeGroupRec::TTimeGroupRec() {
  for (int32_t i = 1; i <= 16; ++i) {
    bool own = i <= 5 || i == 7;
    timeGroupFlags[i - 1] = own ? 1 : 0;
    timeGroupOrder[i - 1] = static_cast<int16_t>(own ? i : 1);
    timeGroupValues1[i - 1] = 1;
    timeGroupValues2[i - 1] = 1;
  }
}

TRecord* TTimeGroupRec::Clone() const {
  auto* copy = new TTimeGroupRec();
  copy->timeGroupName = timeGroupName;
  copy->timeGroupName2 = timeGroupName2;
  copy->timeGroupFont = timeGroupFont;
  copy->rangeStart = rangeStart;
  copy->rangeEnd = rangeEnd;
  copy->timeGroupFlags = timeGroupFlags;
  copy->timeGroupOrder = timeGroupOrder;
  copy->timeGroupValues1 = timeGroupValues1;
  copy->timeGroupValues2 = timeGroupValues2;
  copy->timeGroupValues3 = timeGroupValues3;
  copy->timeGroupValue1 = timeGroupValue1;
  copy->timeGroupValue2 = timeGroupValue2;
  copy->timeGroupShown = timeGroupShown;
  return copy;
}

void TTimeGroupRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, timeGroupName, pos);
  BufGetPString(buffer, 32, timeGroupName2, pos);
  BufGetInt16(buffer, swap, rangeStart, pos);
  BufGetInt16(buffer, swap, rangeEnd, pos);
  GetBytes(buffer, timeGroupFlags, pos);
  GetInts(buffer, swap, timeGroupOrder, pos);
  GetInts(buffer, swap, timeGroupValues1, pos);
  GetInts(buffer, swap, timeGroupValues2, pos);
  GetInts(buffer, swap, timeGroupValues3, pos);
  BufGetPString(buffer, 32, timeGroupFont, pos);
  BufGetInt16(buffer, swap, timeGroupValue1, pos);
  BufGetInt16(buffer, swap, timeGroupValue2, pos);
  GetBooleanKept(buffer, timeGroupShown, pos);
  SkipBytes(pos, 1 + 2 + 2 + 2 + 16 * 4);
}

void TTimeGroupRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, timeGroupName, 32, pos);
  BufPutPString(buffer, timeGroupName2, 32, pos);
  BufPutInt16(buffer, rangeStart, swap, pos);
  BufPutInt16(buffer, rangeEnd, swap, pos);
  PutBytes(buffer, timeGroupFlags, pos);
  PutInts(buffer, swap, timeGroupOrder, pos);
  PutInts(buffer, swap, timeGroupValues1, pos);
  PutInts(buffer, swap, timeGroupValues2, pos);
  PutInts(buffer, swap, timeGroupValues3, pos);
  BufPutPString(buffer, timeGroupFont, 32, pos);
  BufPutInt16(buffer, timeGroupValue1, swap, pos);
  BufPutInt16(buffer, timeGroupValue2, swap, pos);
  BufPutBoolean(buffer, timeGroupShown, pos);
  PutZeroBytes(buffer, 1 + 2 + 2 + 2 + 16 * 4, pos);
}

// ---- TCustomTimeRec ------------------------------------------------------------

TCustomTimeRec::TCustomTimeRec() : values1(std::make_unique<TIntArray>()), values2(std::make_unique<TIntArray>()) {}

TCustomTimeRec::~TCustomTimeRec() = default;

TRecord* TCustomTimeRec::Clone() const {
  auto* copy = new TCustomTimeRec();
  copy->customName = customName;
  copy->count1 = count1;
  copy->count2 = count2;
  copy->values1->Assign(*values1);
  copy->values2->Assign(*values2);
  return copy;
}

void TCustomTimeRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, customName, pos);
  BufGetInt32(buffer, swap, count1, pos);
  BufGetInt32(buffer, swap, count2, pos);
  SkipBytes(pos, 8 + 16 * 4);
}

void TCustomTimeRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, customName, 32, pos);
  BufPutInt32(buffer, count1, swap, pos);
  BufPutInt32(buffer, count2, swap, pos);
  PutZeroBytes(buffer, 8 + 16 * 4, pos);
}

// ---- TTimeDefaultRec -----------------------------------------------------------

TRecord* TTimeDefaultRec::Clone() const {
  auto* copy = new TTimeDefaultRec();
  copy->timeFont = timeFont;
  copy->timeValue1 = timeValue1;
  copy->timeColor = timeColor;
  copy->timeValue3 = timeValue3;
  copy->timeFlag = timeFlag;
  copy->timeToolName = timeToolName;
  copy->timeTextName = timeTextName;
  copy->timeByte1 = timeByte1;
  copy->timeByte2 = timeByte2;
  copy->timeByte3 = timeByte3;
  return copy;
}

void TTimeDefaultRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, timeFont, pos);
  BufGetInt16(buffer, swap, timeValue1, pos);
  BufGetInt16(buffer, swap, timeColor, pos);
  BufGetByte(buffer, timeByte1, pos);
  BufGetByte(buffer, timeByte2, pos);
  if (version != 0) {
    BufGetByte(buffer, timeByte3, pos);
    SkipBytes(pos, 1);
  }
  GetBooleanKept(buffer, timeFlag, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, timeValue3, pos);
  BufGetPString(buffer, 32, timeToolName, pos);
  BufGetPString(buffer, 32, timeTextName, pos);
  SkipBytes(pos, 16 * 4);
}

void TTimeDefaultRec::WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const {
  BufPutPString(buffer, timeFont, 32, pos);
  BufPutInt16(buffer, timeValue1, swap, pos);
  BufPutInt16(buffer, timeColor, swap, pos);
  BufPutByte(buffer, timeByte1, pos);
  BufPutByte(buffer, timeByte2, pos);
  if (version != 0) {
    BufPutByte(buffer, timeByte3, pos);
    PutZeroBytes(buffer, 1, pos);
  }
  BufPutBoolean(buffer, timeFlag, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutInt16(buffer, timeValue3, swap, pos);
  BufPutPString(buffer, timeToolName, 32, pos);
  BufPutPString(buffer, timeTextName, 32, pos);
  PutZeroBytes(buffer, 16 * 4, pos);
}

void TTimeDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadFromBufferVersion(buffer, 1, pos, swap);
}

void TTimeDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  WriteToBufferVersion(buffer, 1, pos, swap);
}

// ---- TLayerDefaultRec ----------------------------------------------------------

TRecord* TLayerDefaultRec::Clone() const {
  auto* copy = new TLayerDefaultRec();
  copy->layerDateChoice = layerDateChoice;
  copy->layerRegionGroup = layerRegionGroup;
  copy->layerTimeGroup = layerTimeGroup;
  return copy;
}

void TLayerDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, layerRegionGroup, pos);
  BufGetPString(buffer, 32, layerTimeGroup, pos);
  SkipBytes(pos, 64);
  BufGetInt16(buffer, swap, layerDateChoice, pos);
  SkipBytes(pos, 2 + 16 * 4);
}

void TLayerDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, layerRegionGroup, 32, pos);
  BufPutPString(buffer, layerTimeGroup, 32, pos);
  BufPutPString(buffer, "", 32, pos);
  BufPutPString(buffer, "", 32, pos);
  BufPutInt16(buffer, layerDateChoice, swap, pos);
  PutZeroBytes(buffer, 2 + 16 * 4, pos);
}
