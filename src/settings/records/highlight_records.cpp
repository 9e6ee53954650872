#include "settings/records/highlight_records.h"

#include <cmath>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/number_format.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"
#include "platform/drawing/palette_colours.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/services/dates.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int32_t kNameField = 32;
constexpr int32_t kStyleNameField = 256;

TUStrArray* NamesArray(std::initializer_list<const char16_t*> names) {
  auto* list = new TUStrArray();
  for (const char16_t* n : names) list->Add(n);
  return list;
}

// Reads count stored entries at the file's position into the array in one
// read, sizing the array once. A count the rest of the file cannot hold is
// refused before anything is allocated.
template <class Decode>
void ReadEntries(TLongIntArray& array, TFile* file, int32_t count, int32_t entrySize, int32_t valuesPerItem,
                 bool& error, Decode decode) {
  if (error || count <= 0) return;
  int64_t bytes = static_cast<int64_t>(count) * entrySize;
  if (bytes > INT32_MAX || !TFileHoldsBytes(file, -1, bytes)) {
    WriteDebugLog("Highlight entries past the end of the file: " + std::to_string(count) + " entries of " +
                  std::to_string(entrySize) + " bytes");
    error = true;
    return;
  }
  TByteBuffer buffer(0);
  ReadTFileToBuffer(file, buffer, -1, static_cast<int32_t>(bytes), false, error);
  if (error) return;
  bool swap = GetTFileSwap(file);
  array.Clear();
  uint32_t savedStep = array.GetGrowBy();
  array.SetGrowBy(static_cast<uint32_t>(count) * static_cast<uint32_t>(valuesPerItem));
  int32_t pos = 0;
  for (int32_t n = 0; n < count; ++n) {
    int32_t start = pos;
    decode(&buffer, pos, swap);
    pos = start + entrySize;
  }
  array.SetGrowBy(savedStep);
}

// Fills a zeroed buffer entry by entry and writes it at the file's position.
template <class Encode>
void WriteEntries(TFile* file, int32_t count, int32_t entrySize, bool& error, Encode encode) {
  if (error || count <= 0) return;
  TByteBuffer buffer(count * entrySize);
  bool swap = GetTFileSwap(file);
  for (int32_t n = 1; n <= count; ++n) {
    int32_t pos = (n - 1) * entrySize;
    encode(&buffer, n, pos, swap);
  }
  WriteTFileFromBuffer(file, buffer, -1, buffer.GetSize(), false, error);
}

int16_t GetInt16Or0(TByteBuffer* buffer, int32_t& pos, bool swap) {
  int16_t v = 0;
  BufGetInt16(buffer, swap, v, pos);
  return v;
}

int32_t GetInt32Or0(TByteBuffer* buffer, int32_t& pos, bool swap) {
  int32_t v = 0;
  BufGetInt32(buffer, swap, v, pos);
  return v;
}

}  // namespace

int32_t ScaleToThousandths(double x) {
  double scaled = x * 1000;
  return static_cast<int32_t>(scaled > 0 ? std::trunc(scaled + 0.5) : std::trunc(scaled - 0.5));
}

// ---- THiliteInfoRec --------------------------------------------------------------------------

TRecord* THiliteInfoRec::Clone() const {
  auto* copy = new THiliteInfoRec();
  copy->numStyles = numStyles;
  copy->numCorpusInfo = numCorpusInfo;
  copy->numToolInfo = numToolInfo;
  copy->lastHiliteStyle1 = lastHiliteStyle1;
  copy->lastHiliteStyle2 = lastHiliteStyle2;
  copy->lastHiliteStyle3 = lastHiliteStyle3;
  copy->maxAbsoluteStyleNum = maxAbsoluteStyleNum;
  copy->numPenInfo = numPenInfo;
  return copy;
}

void THiliteInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, numStyles, pos);
  BufGetInt16(buffer, swap, numCorpusInfo, pos);
  BufGetInt16(buffer, swap, numToolInfo, pos);
  BufGetInt16(buffer, swap, lastHiliteStyle1, pos);
  BufGetInt32(buffer, swap, maxAbsoluteStyleNum, pos);
  BufGetInt32(buffer, swap, numPenInfo, pos);
  BufGetInt16(buffer, swap, lastHiliteStyle2, pos);
  BufGetInt16(buffer, swap, lastHiliteStyle3, pos);
  SkipBytes(pos, 8 * 4);
}

void THiliteInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, numStyles, swap, pos);
  BufPutInt16(buffer, numCorpusInfo, swap, pos);
  BufPutInt16(buffer, numToolInfo, swap, pos);
  BufPutInt16(buffer, lastHiliteStyle1, swap, pos);
  BufPutInt32(buffer, maxAbsoluteStyleNum, swap, pos);
  BufPutInt32(buffer, numPenInfo, swap, pos);
  BufPutInt16(buffer, lastHiliteStyle2, swap, pos);
  BufPutInt16(buffer, lastHiliteStyle3, swap, pos);
  PutZeroBytes(buffer, 8 * 4, pos);
}

// ---- THiliteStyle ----------------------------------------------------------------------------

TRecord* THiliteStyle::Clone() const {
  auto* copy = new THiliteStyle();
  copy->name = name;
  copy->color = color;
  copy->intensity = intensity;
  copy->vPattern = vPattern;
  copy->hPattern = hPattern;
  copy->absStyleNum = absStyleNum;
  copy->revNum = revNum;
  copy->shortcutChar = shortcutChar;
  copy->customColor = customColor;
  copy->lastModTime = lastModTime;
  return copy;
}

void THiliteStyle::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetUString(buffer, kStyleNameField, name, pos);
  for (int16_t* field : {&color, &intensity, &vPattern, &hPattern}) BufGetInt16(buffer, swap, *field, pos);
  BufGetInt32(buffer, swap, absStyleNum, pos);
  BufGetRGBColor(buffer, swap, customColor, pos);
  BufGetDouble(buffer, swap, lastModTime, pos);
  BufGetInt32(buffer, swap, revNum, pos);
  BufGetUInt16(buffer, swap, shortcutChar, pos);
  SkipBytes(pos, 2 + 3 * 4);
}

void THiliteStyle::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutUString(buffer, name, kStyleNameField, pos);
  for (int16_t field : {color, intensity, vPattern, hPattern}) BufPutInt16(buffer, field, swap, pos);
  BufPutInt32(buffer, absStyleNum, swap, pos);
  BufPutRGBColor(buffer, customColor, swap, pos);
  BufPutDouble(buffer, lastModTime, swap, pos);
  BufPutInt32(buffer, revNum, swap, pos);
  BufPutUInt16(buffer, shortcutChar, swap, pos);
  PutZeroBytes(buffer, 2 + 3 * 4, pos);
}

void THiliteStyle::ReadFromOldBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  std::string oldName;
  if (BufGetPString(buffer, kNameField, oldName, pos)) name = MacRomanToUStr(oldName);
  for (int16_t* field : {&color, &intensity, &vPattern, &hPattern}) BufGetInt16(buffer, swap, *field, pos);
  SkipBytes(pos, 4);
  BufGetRGBColor(buffer, swap, customColor, pos);
  SkipBytes(pos, 2);
  BufGetInt32(buffer, swap, absStyleNum, pos);
  BufGetDouble(buffer, swap, lastModTime, pos);
  SkipBytes(pos, 5 * 4);
}

void THiliteStyle::InitDefaultStyle(int32_t index, const std::string& language) {
  std::u16string key;
  if (index == 1) {
    GetListString(400, 187, key);
  } else {
    GetListString(420, static_cast<int16_t>(index), key);
  }
  struct TLook {
    int16_t color, intensity, vPattern;
  };
  static constexpr TLook kLooks[] = {{6, 2, 4},  {10, 3, 4}, {12, 3, 4}, {15, 3, 4},
                                     {3, 2, 18}, {5, 2, 18}, {4, 2, 18}, {3, 2, 10}};
  if (index >= 1 && index <= 8) {
    const TLook& look = kLooks[index - 1];
    color = look.color;
    intensity = look.intensity;
    vPattern = look.vPattern;
  }
  std::u16string localized;
  LocalizeStringForLanguage(key, language, 1, localized);
  name = localized;
  hPattern = 1;
  customColor = RGBColor{};
  absStyleNum = index;
  lastModTime = GetAbsoluteTime();
}

bool THiliteStyle::HasSameLook(const THiliteStyle* other) const {
  return other != nullptr && color == other->color && intensity == other->intensity &&
         vPattern == other->vPattern && hPattern == other->hPattern && customColor.red == other->customColor.red &&
         customColor.green == other->customColor.green && customColor.blue == other->customColor.blue &&
         EqualUStr(name, other->name, false, false);
}

bool THiliteStyle::ValidateStyle(int32_t maxAbsStyleNum) {
  bool valid = revNum >= 0 && revNum <= 1000;
  if (valid && revNum > 1) valid = absStyleNum >= 1 && absStyleNum <= maxAbsStyleNum;
  if (!valid) return false;
  if (name.empty()) name = u"style #" + NumToUStr(absStyleNum);
  color = std::clamp<int16_t>(color, 1, 22);
  intensity = std::clamp<int16_t>(intensity, 1, 4);
  vPattern = std::clamp<int16_t>(vPattern, 1, 28);
  hPattern = std::clamp<int16_t>(hPattern, 1, 10);
  if (lastModTime < 0) lastModTime = GetAbsoluteTime();
  return true;
}

void THiliteStyle::UpgradeRevision() {
  if (revNum <= 0 && color == kCustomColorCode) intensity = 1;
  revNum = 1;
}

void THiliteStyle::GetStyleRGB(RGBColor& rgb) const {
  if (color == kCustomColorCode) {
    rgb = customColor;
  } else {
    GetColorCodeRGB(color, rgb);
  }
  if (intensity == 1) return;
  float factor = 1.0f;
  switch (intensity) {
    case 2:
      factor = 1.5f;
      break;
    case 3:
      factor = 2.5f;
      break;
    case 4:
      factor = 5.0f;
      break;
    default:
      break;
  }
  LightenRGBColor(rgb, factor);
}

std::u16string THiliteStyle::ToUString(const std::u16string& prefix) const {
  std::u16string s = TRecord::ToUString(prefix) + u"\r";
  auto line = [&](const std::u16string& text) { s += prefix + u"\t" + text + u"\r"; };
  std::u16string hex;
  RGBColorToHexU(customColor, hex);
  std::string date;
  ConvertDoubleTimeToString(false, true, date, lastModTime);
  line(u"name:  " + name);
  line(u"color:        " + NumToUStr(color) + u",      intensity: " + NumToUStr(intensity));
  line(u"vPattern:     " + NumToUStr(vPattern) + u",      hPattern: " + NumToUStr(hPattern));
  line(u"absStyleNum:  " + NumToUStr(absStyleNum) + u",      revNum: " + NumToUStr(revNum));
  line(u"shortcutChar: " + NumToUStr(shortcutChar));
  line(u"customColor:  #" + hex);
  line(u"lastModTime:  " + AnsiToUStr(date));
  return s;
}

THiliteStyle* THiliteStyleArray::GetStyle(int32_t index) const {
  if (index < 1 || index > Count()) return nullptr;
  return dynamic_cast<THiliteStyle*>(Get(index));
}

void THiliteStyleArray::ClearDataAndFree() { FreeAll(); }

// ---- Group headers ---------------------------------------------------------------------------

TRecord* TColorHiliteDataRec::Clone() const {
  auto* copy = new TColorHiliteDataRec();
  copy->corpus = corpus;
  copy->numTexts = numTexts;
  copy->numVerses = numVerses;
  copy->numHilites = numHilites;
  return copy;
}

int32_t TColorHiliteDataRec::GetVersion0Size() {
  TColorHiliteDataRec probe;
  int32_t pos = 0;
  probe.ReadVersion0FromBuffer(nullptr, pos, false);
  return pos;
}

void TColorHiliteDataRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, corpus, pos);
  SkipBytes(pos, 2);
  ReadVersion0FromBuffer(buffer, pos, swap);
}

void TColorHiliteDataRec::ReadVersion0FromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, numTexts, pos);
  BufGetInt32(buffer, swap, numVerses, pos);
  BufGetInt32(buffer, swap, numHilites, pos);
}

void TColorHiliteDataRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, corpus, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutInt32(buffer, numTexts, swap, pos);
  BufPutInt32(buffer, numVerses, swap, pos);
  BufPutInt32(buffer, numHilites, swap, pos);
}

TRecord* TColorHiliteToolDataRec::Clone() const {
  auto* copy = new TColorHiliteToolDataRec();
  copy->toolName = toolName;
  copy->numParagraphs = numParagraphs;
  copy->numHilites = numHilites;
  return copy;
}

void TColorHiliteToolDataRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos,
                                                    bool swap) {
  ReadFromBuffer(buffer, pos, swap);
  if (version == 0 || version == 1) SkipBytes(pos, 3 * 4);
}

void TColorHiliteToolDataRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kNameField, toolName, pos);
  BufGetInt32(buffer, swap, numParagraphs, pos);
  BufGetInt32(buffer, swap, numHilites, pos);
}

void TColorHiliteToolDataRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, toolName, kNameField, pos);
  BufPutInt32(buffer, numParagraphs, swap, pos);
  BufPutInt32(buffer, numHilites, swap, pos);
}

TRecord* TPenHiliteHeaderRec::Clone() const {
  auto* copy = new TPenHiliteHeaderRec();
  copy->moduleName = moduleName;
  copy->numRefs = numRefs;
  copy->numPens = numPens;
  copy->groupFlag = groupFlag;
  copy->reserved1 = reserved1;
  copy->reserved2 = reserved2;
  return copy;
}

void TPenHiliteHeaderRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kNameField, moduleName, pos);
  BufGetInt32(buffer, swap, numRefs, pos);
  BufGetInt32(buffer, swap, numPens, pos);
  BufGetInt32(buffer, swap, groupFlag, pos);
  SkipBytes(pos, 2 * 4);
  reserved1 = 0;
  reserved2 = 0;
}

void TPenHiliteHeaderRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, moduleName, kNameField, pos);
  for (int32_t v : {numRefs, numPens, groupFlag, reserved1, reserved2}) BufPutInt32(buffer, v, swap, pos);
}

// ---- TVerseHiliteArray -----------------------------------------------------------------------

TUStrArray* TVerseHiliteArray::GetFieldNames() const {
  return NamesArray({u"textIndex", u"startChar", u"stopChar", u"absStyleNum"});
}

void TVerseHiliteArray::SetHilite(int32_t textIndex, int32_t startChar, int32_t stopChar, int32_t absStyleNum,
                                  int32_t index) {
  SetHiliteValues({textIndex, startChar, stopChar, absStyleNum}, index);
}

void TVerseHiliteArray::GetHilite(int32_t index, int32_t& textIndex, int32_t& startChar, int32_t& stopChar,
                                  int32_t& absStyleNum) const {
  TItem v;
  GetHiliteValues(index, v);
  textIndex = v[0];
  startChar = v[1];
  stopChar = v[2];
  absStyleNum = v[3];
}

void TVerseHiliteArray::InsertHilite(int32_t textIndex, int32_t startChar, int32_t stopChar, int32_t absStyleNum,
                                     int32_t index) {
  InsertHiliteValues({textIndex, startChar, stopChar, absStyleNum}, index);
}

void TVerseHiliteArray::ReadHilitesFromFile(TFile* file, int32_t count, bool& error) {
  ReadEntries(*this, file, count, kEntrySize, kValuesPerItem, error, [this](TByteBuffer* b, int32_t& pos, bool swap) {
    int32_t textIndex = GetInt16Or0(b, pos, swap);
    // One is taken off in 16 bits so that a stored 32768 comes back as 32767.
    int32_t start = static_cast<int16_t>(GetInt16Or0(b, pos, swap) - 1);
    int32_t stop = static_cast<int16_t>(GetInt16Or0(b, pos, swap) - 1);
    SkipBytes(pos, 2);
    int32_t style = GetInt32Or0(b, pos, swap);
    for (int32_t v : {textIndex, start, stop, style}) Add(v);
  });
}

void TVerseHiliteArray::ReadOldHilitesFromFile(TFile* file, int32_t count, bool& error) {
  ReadEntries(*this, file, count, kOldEntrySize, kValuesPerItem, error,
              [this](TByteBuffer* b, int32_t& pos, bool swap) {
                int32_t textIndex = GetInt16Or0(b, pos, swap);
                int32_t style = GetInt16Or0(b, pos, swap);
                int32_t start = GetInt16Or0(b, pos, swap) - 1;
                int32_t stop = GetInt16Or0(b, pos, swap) - 1;
                for (int32_t v : {textIndex, start, stop, style}) Add(v);
              });
}

void TVerseHiliteArray::WriteHilitesToFile(TFile* file, bool& error) const {
  WriteEntries(file, GetHiliteCount(), kEntrySize, error, [this](TByteBuffer* b, int32_t n, int32_t& pos, bool swap) {
    TItem v;
    GetHiliteValues(n, v);
    BufPutInt16(b, static_cast<int16_t>(v[0]), swap, pos);
    BufPutInt16(b, static_cast<int16_t>(v[1] + 1), swap, pos);
    BufPutInt16(b, static_cast<int16_t>(v[2] + 1), swap, pos);
    SkipBytes(pos, 2);
    BufPutInt32(b, v[3], swap, pos);
  });
}

// ---- TToolHiliteArray ------------------------------------------------------------------------

TUStrArray* TToolHiliteArray::GetFieldNames() const {
  return NamesArray({u"absParagraphNum", u"startChar", u"stopChar", u"absStyleNum", u"articleNum", u"nRelParagraph"});
}

void TToolHiliteArray::SetHilite(int32_t absParagraphNum, int32_t startChar, int32_t stopChar, int32_t absStyleNum,
                                 int32_t articleNum, int32_t nRelParagraph, int32_t index) {
  SetHiliteValues({absParagraphNum, startChar, stopChar, absStyleNum, articleNum, nRelParagraph}, index);
}

void TToolHiliteArray::GetHilite(int32_t index, int32_t& absParagraphNum, int32_t& startChar, int32_t& stopChar,
                                 int32_t& absStyleNum, int32_t& articleNum, int32_t& nRelParagraph) const {
  TItem v;
  GetHiliteValues(index, v);
  absParagraphNum = v[0];
  startChar = v[1];
  stopChar = v[2];
  absStyleNum = v[3];
  articleNum = v[4];
  nRelParagraph = v[5];
}

void TToolHiliteArray::InsertHilite(int32_t absParagraphNum, int32_t startChar, int32_t stopChar,
                                    int32_t absStyleNum, int32_t articleNum, int32_t nRelParagraph, int32_t index) {
  InsertHiliteValues({absParagraphNum, startChar, stopChar, absStyleNum, articleNum, nRelParagraph}, index);
}

void TToolHiliteArray::ReadHilitesFromFile(TFile* file, int32_t count, bool& error) {
  ReadEntries(*this, file, count, kEntrySize, kValuesPerItem, error, [this](TByteBuffer* b, int32_t& pos, bool swap) {
    for (int32_t i = 0; i < kValuesPerItem; ++i) Add(GetInt32Or0(b, pos, swap));
  });
}

void TToolHiliteArray::ReadOldHilitesFromFile(TFile* file, int32_t count, bool& error) {
  ReadEntries(*this, file, count, kOldEntrySize, kValuesPerItem, error,
              [this](TByteBuffer* b, int32_t& pos, bool swap) {
                SkipBytes(pos, 2);
                int32_t style = GetInt16Or0(b, pos, swap);
                int32_t paragraph = GetInt32Or0(b, pos, swap);
                int32_t start = GetInt32Or0(b, pos, swap);
                int32_t stop = GetInt32Or0(b, pos, swap);
                for (int32_t v : {paragraph, start, stop, style, 0, 0}) Add(v);
              });
}

void TToolHiliteArray::WriteHilitesToFile(TFile* file, bool& error) const {
  WriteEntries(file, GetHiliteCount(), kEntrySize, error, [this](TByteBuffer* b, int32_t n, int32_t& pos, bool swap) {
    TItem v;
    GetHiliteValues(n, v);
    for (int32_t value : v) BufPutInt32(b, value, swap, pos);
  });
}

// ---- TPenHiliteArray -------------------------------------------------------------------------

TUStrArray* TPenHiliteArray::GetFieldNames() const {
  return NamesArray({u"hiliteType",         u"startArrowType",     u"endArrowType",       u"startChar",
                     u"endChar",            u"deltaRef",           u"startVOffset * 1000", u"endVOffset * 1000",
                     u"startHOffset * 1000", u"endHOffset * 1000", u"normalRatio * 1000", u"penColorIndex",
                     u"penSizeIndex",       u"color: red",         u"color: green",       u"color: blue",
                     u"s angle * 1000",     u"s length * 1000",    u"s f1",               u"s f2",
                     u"e angle * 1000",     u"e length * 1000",    u"e f1",               u"e f2",
                     u"f1",                 u"f2",                 u"f3",                 u"f4",
                     u"f5",                 u"f6",                 u"f7",                 u"f8",
                     u"f9",                 u"f10"});
}

namespace {

TPenHiliteArray::TItem PenValues(const TPenHiliteData& d) {
  TPenHiliteArray::TItem v{};
  v[0] = d.hiliteType;
  v[1] = d.startArrowType;
  v[2] = d.endArrowType;
  v[3] = d.startChar;
  v[4] = d.endChar;
  v[5] = d.deltaRef;
  v[6] = ScaleToThousandths(d.startVOffset);
  v[7] = ScaleToThousandths(d.endVOffset);
  v[8] = ScaleToThousandths(d.startHOffset);
  v[9] = ScaleToThousandths(d.endHOffset);
  v[10] = ScaleToThousandths(d.normalRatio);
  v[11] = d.penColorIndex;
  v[12] = d.penSizeIndex;
  v[13] = d.color.red;
  v[14] = d.color.green;
  v[15] = d.color.blue;
  v[16] = ScaleToThousandths(d.startArrow.angle);
  v[17] = ScaleToThousandths(d.startArrow.length);
  v[20] = ScaleToThousandths(d.endArrow.angle);
  v[21] = ScaleToThousandths(d.endArrow.length);
  return v;
}

float FromThousandths(int32_t v) { return static_cast<float>(v / 1000.0); }

}  // namespace

void TPenHiliteArray::SetPenHilite(const TPenHiliteData& data, int32_t index) {
  SetHiliteValues(PenValues(data), index);
}

void TPenHiliteArray::InsertPenHilite(const TPenHiliteData& data, int32_t index) {
  InsertHiliteValues(PenValues(data), index);
}

void TPenHiliteArray::GetPenHilite(int32_t index, TPenHiliteData& d) const {
  TItem v;
  GetHiliteValues(index, v);
  d.hiliteType = static_cast<int16_t>(v[0]);
  d.startArrowType = static_cast<int16_t>(v[1]);
  d.endArrowType = static_cast<int16_t>(v[2]);
  d.startChar = v[3];
  d.endChar = v[4];
  d.deltaRef = v[5];
  d.startVOffset = FromThousandths(v[6]);
  d.endVOffset = FromThousandths(v[7]);
  d.startHOffset = FromThousandths(v[8]);
  d.endHOffset = FromThousandths(v[9]);
  d.normalRatio = FromThousandths(v[10]);
  d.penColorIndex = v[11];
  d.penSizeIndex = v[12];
  d.color = RGBColor{static_cast<uint16_t>(v[13]), static_cast<uint16_t>(v[14]), static_cast<uint16_t>(v[15])};
  d.startArrow = TPenArrow{FromThousandths(v[16]), FromThousandths(v[17]), 0, 0};
  d.endArrow = TPenArrow{FromThousandths(v[20]), FromThousandths(v[21]), 0, 0};
}
