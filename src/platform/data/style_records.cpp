#include "platform/data/style_records.h"

#include <limits>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/fonts/system_font.h"

RGBColor gLinkColor{13107, 29298, 52171};

namespace {

std::u16string DecimalText(int64_t value) {
  std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

std::u16string ColorText(const RGBColor& c) {
  return u"RGB(" + DecimalText(c.red) + u", " + DecimalText(c.green) + u", " + DecimalText(c.blue) + u")";
}

std::u16string FaceBits(uint8_t face) {
  std::u16string bits;
  for (int bit = 7; bit >= 0; --bit) bits += (face >> bit) & 1 ? u'1' : u'0';
  return bits;
}

bool SameStyleColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::u16string BoolText(bool value) { return value ? u"TRUE" : u"FALSE"; }

// One line of a debug description.
void AddLine(std::u16string& text, const std::u16string& prefix, const char16_t* label,
             const std::u16string& value) {
  text += u"\r" + prefix + u"\t  " + label + u": " + value;
}

// Field readers that assign only what was read, so a short buffer keeps the
// defaults of the fields past its end.
void GetInt16Field(TByteBuffer* buffer, bool swap, int16_t& field, int32_t& pos) {
  int16_t value = 0;
  if (BufGetInt16(buffer, swap, value, pos)) field = value;
}
void GetInt32Field(TByteBuffer* buffer, bool swap, int32_t& field, int32_t& pos) {
  int32_t value = 0;
  if (BufGetInt32(buffer, swap, value, pos)) field = value;
}
void GetByteFlag(TByteBuffer* buffer, bool& field, int32_t& pos) {
  uint8_t value = 0;
  if (BufGetByte(buffer, value, pos)) field = value != 0;
}
// Face bits go through the Boolean reader, which refuses bytes above 127.
void GetFaceField(TByteBuffer* buffer, uint8_t& field, int32_t& pos) {
  uint8_t value = 0;
  if (BufGetBoolean(buffer, value, pos)) field = value;
}
void GetColorField(TByteBuffer* buffer, bool swap, RGBColor& field, int32_t& pos) {
  RGBColor value;
  if (BufGetRGBColor(buffer, swap, value, pos)) field = value;
}
void GetFontNameField(TByteBuffer* buffer, std::string& field, int32_t& pos) {
  std::string value;
  if (BufGetPString(buffer, kStyleFontNameField, value, pos)) field = value;
}

}  // namespace

// ---- TStyleElem -----------------------------------------------------------------------------------

TStyleElem::TStyleElem() { GetColorCodeRGB(1, stColor); }

void TStyleElem::CopyFrom(const TStyleElem& other) {
  stHeight = other.stHeight;
  stAscent = other.stAscent;
  stFontName = other.stFontName;
  stSize = other.stSize;
  stFontCode = other.stFontCode;
  stColor = other.stColor;
  stSuperScript = other.stSuperScript;
  stStyleID = other.stStyleID;
  stFace = other.stFace;
  stRev = other.stRev;
  stUseSmallCaps = other.stUseSmallCaps;
  stForceUnicode = other.stForceUnicode;
}

TRecord* TStyleElem::Clone() const {
  auto* copy = new TStyleElem();
  copy->CopyFrom(*this);
  return copy;
}

TStyleElem* CloneStyleElem(const TStyleElem* style) {
  return style != nullptr ? static_cast<TStyleElem*>(style->Clone()) : nullptr;
}

void TStyleElem::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version != 0 && version != 1) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  GetInt16Field(buffer, swap, stHeight, pos);
  GetInt16Field(buffer, swap, stAscent, pos);
  if (version == 0) {
    int16_t number = 0;
    if (BufGetInt16(buffer, swap, number, pos)) {
      std::u16string family;
      GetFontNameFromNumber(number, family);
      stFontName = UStrToMacRoman(family);
    }
  } else {
    GetFontNameField(buffer, stFontName, pos);
  }
  GetInt16Field(buffer, swap, stSize, pos);
  GetFaceField(buffer, stFace, pos);
  GetByteFlag(buffer, stRev, pos);
  GetColorField(buffer, swap, stColor, pos);
  GetInt16Field(buffer, swap, stSuperScript, pos);
  GetByteFlag(buffer, stUseSmallCaps, pos);
  uint8_t pad = 0;
  BufGetByte(buffer, pad, pos);
}

void TStyleElem::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  GetInt16Field(buffer, swap, stHeight, pos);
  GetInt16Field(buffer, swap, stAscent, pos);
  GetFontNameField(buffer, stFontName, pos);
  GetInt16Field(buffer, swap, stSize, pos);
  GetInt16Field(buffer, swap, stFontCode, pos);
  GetColorField(buffer, swap, stColor, pos);
  GetInt16Field(buffer, swap, stSuperScript, pos);
  GetInt32Field(buffer, swap, stStyleID, pos);
  GetFaceField(buffer, stFace, pos);
  GetByteFlag(buffer, stRev, pos);
  GetByteFlag(buffer, stUseSmallCaps, pos);
  GetByteFlag(buffer, stForceUnicode, pos);
}

void TStyleElem::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, stHeight, swap, pos);
  BufPutInt16(buffer, stAscent, swap, pos);
  BufPutPString(buffer, stFontName, kStyleFontNameField, pos);
  BufPutInt16(buffer, stSize, swap, pos);
  BufPutInt16(buffer, stFontCode, swap, pos);
  BufPutRGBColor(buffer, stColor, swap, pos);
  BufPutInt16(buffer, stSuperScript, swap, pos);
  BufPutInt32(buffer, stStyleID, swap, pos);
  BufPutBoolean(buffer, stFace, pos);
  BufPutByte(buffer, stRev ? 1 : 0, pos);
  BufPutByte(buffer, stUseSmallCaps ? 1 : 0, pos);
  BufPutByte(buffer, stForceUnicode ? 1 : 0, pos);
}

void TStyleElem::WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const {
  if (version != 0 && version != 1) {
    WriteToBuffer(buffer, pos, swap);
    return;
  }
  BufPutInt16(buffer, stHeight, swap, pos);
  BufPutInt16(buffer, stAscent, swap, pos);
  if (version == 0) {
    int16_t number = 0;
    // Measuring runs without a buffer; no font number is handed out for it.
    if (buffer != nullptr) GetFontNumberFromName(stFontName, number);
    BufPutInt16(buffer, number, swap, pos);
  } else {
    BufPutPString(buffer, stFontName, kStyleFontNameField, pos);
  }
  BufPutInt16(buffer, stSize, swap, pos);
  BufPutBoolean(buffer, stFace, pos);
  BufPutByte(buffer, stRev ? 1 : 0, pos);
  BufPutRGBColor(buffer, stColor, swap, pos);
  BufPutInt16(buffer, stSuperScript, swap, pos);
  BufPutByte(buffer, stUseSmallCaps ? 1 : 0, pos);
  BufPutByte(buffer, 0, pos);
}

std::u16string TStyleElem::ToUString(const std::u16string& prefix) const {
  std::u16string s = TRecord::ToUString(prefix);
  AddLine(s, prefix, u"stHeight", DecimalText(stHeight));
  AddLine(s, prefix, u"stAscent", DecimalText(stAscent));
  AddLine(s, prefix, u"stFontName", MacRomanToUStr(stFontName));
  AddLine(s, prefix, u"stSize", DecimalText(stSize));
  AddLine(s, prefix, u"stFontCode", DecimalText(stFontCode));
  AddLine(s, prefix, u"stColor", ColorText(stColor));
  AddLine(s, prefix, u"stSuperScript", DecimalText(stSuperScript));
  AddLine(s, prefix, u"stStyleID", DecimalText(stStyleID));
  AddLine(s, prefix, u"stFace", FaceBits(stFace));
  AddLine(s, prefix, u"stRev", BoolText(stRev));
  AddLine(s, prefix, u"stUseSmallCaps", BoolText(stUseSmallCaps));
  AddLine(s, prefix, u"stForceUnicode", BoolText(stForceUnicode));
  return s;
}

// ---- TStyleInfoRec ------------------------------------------------------------------------------

TStyleInfoRec::TStyleInfoRec() { GetThemeBkgrColor(12, true, stColor); }

void TStyleInfoRec::CopyFrom(const TStyleInfoRec& other) {
  stStartChar = other.stStartChar;
  stHeight = other.stHeight;
  stAscent = other.stAscent;
  stFontName = other.stFontName;
  stSize = other.stSize;
  stFace = other.stFace;
  stRev = other.stRev;
  stIsRef = other.stIsRef;
  stColor = other.stColor;
  stSuperScript = other.stSuperScript;
  stStyleID = other.stStyleID;
  stUseSmallCaps = other.stUseSmallCaps;
  stIsTitle = other.stIsTitle;
  stForceUnicode = other.stForceUnicode;
}

TRecord* TStyleInfoRec::Clone() const {
  auto* copy = new TStyleInfoRec();
  copy->CopyFrom(*this);
  return copy;
}

void TStyleInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  GetInt32Field(buffer, swap, stStartChar, pos);
  GetInt16Field(buffer, swap, stHeight, pos);
  GetInt16Field(buffer, swap, stAscent, pos);
  GetFontNameField(buffer, stFontName, pos);
  GetInt16Field(buffer, swap, stSize, pos);
  GetFaceField(buffer, stFace, pos);
  GetByteFlag(buffer, stRev, pos);
  GetByteFlag(buffer, stIsRef, pos);
  GetColorField(buffer, swap, stColor, pos);
  GetInt16Field(buffer, swap, stSuperScript, pos);
  GetInt32Field(buffer, swap, stStyleID, pos);
  GetByteFlag(buffer, stUseSmallCaps, pos);
  GetByteFlag(buffer, stIsTitle, pos);
  GetByteFlag(buffer, stForceUnicode, pos);
}

void TStyleInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, stStartChar, swap, pos);
  BufPutInt16(buffer, stHeight, swap, pos);
  BufPutInt16(buffer, stAscent, swap, pos);
  BufPutPString(buffer, stFontName, kStyleFontNameField, pos);
  BufPutInt16(buffer, stSize, swap, pos);
  BufPutBoolean(buffer, stFace, pos);
  BufPutByte(buffer, stRev ? 1 : 0, pos);
  BufPutByte(buffer, stIsRef ? 1 : 0, pos);
  BufPutRGBColor(buffer, stColor, swap, pos);
  BufPutInt16(buffer, stSuperScript, swap, pos);
  BufPutInt32(buffer, stStyleID, swap, pos);
  BufPutByte(buffer, stUseSmallCaps ? 1 : 0, pos);
  BufPutByte(buffer, stIsTitle ? 1 : 0, pos);
  BufPutByte(buffer, stForceUnicode ? 1 : 0, pos);
}

std::u16string TStyleInfoRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TRecord::ToUString(prefix);
  AddLine(s, prefix, u"stStartChar", DecimalText(stStartChar));
  AddLine(s, prefix, u"stHeight", DecimalText(stHeight));
  AddLine(s, prefix, u"stAscent", DecimalText(stAscent));
  AddLine(s, prefix, u"stFontName", MacRomanToUStr(stFontName));
  AddLine(s, prefix, u"stSize", DecimalText(stSize));
  AddLine(s, prefix, u"stFace", FaceBits(stFace));
  AddLine(s, prefix, u"stRev", BoolText(stRev));
  AddLine(s, prefix, u"stIsRef", BoolText(stIsRef));
  AddLine(s, prefix, u"stColor", ColorText(stColor));
  AddLine(s, prefix, u"stSuperScript", DecimalText(stSuperScript));
  AddLine(s, prefix, u"stStyleID", DecimalText(stStyleID));
  AddLine(s, prefix, u"stUseSmallCaps", BoolText(stUseSmallCaps));
  AddLine(s, prefix, u"stIsTitle", BoolText(stIsTitle));
  AddLine(s, prefix, u"stForceUnicode", BoolText(stForceUnicode));
  return s;
}

bool TStyleInfoRec::ShiftStartIfAfter(int32_t position, int32_t delta) {
  if (position >= stStartChar) return false;
  stStartChar += delta;
  return true;
}

// ---- TStyleInfoArray ----------------------------------------------------------------------------

void TStyleInfoArray::ReadRuns(TByteBuffer* buffer, int32_t count, int32_t& cursor, bool swap) {
  FreeAll();
  int32_t size = buffer != nullptr ? buffer->GetSize() : 0;
  for (int32_t read = 0; read < count && cursor >= 0 && cursor < size; ++read) {
    auto* run = new TStyleInfoRec();
    run->ReadFromBuffer(buffer, cursor, swap);
    Add(run);
  }
}

void TStyleInfoArray::ShiftStarts(int32_t position, int32_t delta) {
  for (int32_t i = Count(); i >= 1; --i) {
    TStyleInfoRec* run = GetRec(i);
    if (run == nullptr || !run->ShiftStartIfAfter(position, delta)) break;
  }
}

int32_t TStyleInfoArray::FindRunAt(int32_t position, bool split) {
  for (int32_t i = Count(); i >= 1; --i) {
    TStyleInfoRec* run = GetRec(i);
    if (run == nullptr || run->stStartChar > position) continue;
    if (split && run->stStartChar < position) {
      auto* half = static_cast<TStyleInfoRec*>(run->Clone());
      half->stStartChar = position;
      Insert(half, i + 1);
      return i + 1;
    }
    return i;
  }
  return 0;
}

void TStyleInfoArray::ApplyStyle(int32_t first, int32_t last, int32_t what, const std::string& fontName,
                                 int16_t size, uint8_t face, const RGBColor& color, bool smallCaps,
                                 bool title) {
  for (int32_t i = first; i <= last; ++i) {
    TStyleInfoRec* run = GetRec(i);
    if (run == nullptr) continue;
    if (what & kApplyFontName) run->stFontName = fontName;
    if (what & kApplySize) run->stSize = size;
    if (what & kApplyAddFace) run->stFace |= face;
    if (what & kApplySetFace) run->stFace = face;
    if (what & kApplyColor) run->stColor = color;
    if (what & kApplySmallCaps) run->stUseSmallCaps = smallCaps;
    if (what & kApplyTitle) run->stIsTitle = title;
  }
}

void TStyleInfoArray::SetStyleForRange(int32_t from, int32_t to, int32_t textLength, int32_t what,
                                       const std::string& fontName, int16_t size, uint8_t face,
                                       const RGBColor& color, bool smallCaps, bool title) {
  if (textLength < to) return;
  int32_t first = FindRunAt(from, true);
  int32_t last = to + 1 < textLength ? FindRunAt(to + 1, true) - 1 : Count();
  if (first > 0 && last >= first) ApplyStyle(first, last, what, fontName, size, face, color, smallCaps, title);
}

// ---- Styled-text block -----------------------------------------------------------------------------

TByteBuffer* FlattenStyledText(const TCharArray* text, TStyleInfoArray* runs, bool swap, int32_t runCount,
                               int32_t textLength) {
  if (runCount < 0) runCount = 0;
  if (textLength < 0) textLength = 0;
  int64_t size = static_cast<int64_t>(kStyleInfoRecSize) * runCount + textLength + kStyledTextHeaderSize;
  if (size > std::numeric_limits<int32_t>::max()) return new TByteBuffer(0);
  auto* buffer = new TByteBuffer(static_cast<int32_t>(size));
  int32_t cursor = 0;
  BufPutInt64(buffer, 0, swap, cursor);
  BufPutInt64(buffer, textLength, swap, cursor);
  BufPutInt64(buffer, runCount, swap, cursor);
  BufPutCharArray(buffer, textLength, text, cursor);
  BufPutObjects(buffer, runCount, runs, cursor, swap);
  return buffer;
}

bool UnflattenStyledText(TByteBuffer* buffer, bool swap, TCharArray* text, TStyleInfoArray* runs) {
  if (buffer == nullptr || text == nullptr || runs == nullptr) return false;
  int32_t cursor = 0;
  int64_t marker = -1;
  int64_t textLength = -1;
  int64_t runCount = -1;
  BufGetInt64(buffer, swap, marker, cursor);
  BufGetInt64(buffer, swap, textLength, cursor);
  BufGetInt64(buffer, swap, runCount, cursor);
  if (marker != 0 || textLength < 0 || runCount < 0) return false;
  // Sizes come from outside: compare without overflow before reading anything.
  int64_t room = static_cast<int64_t>(buffer->GetSize()) - cursor;
  if (textLength > room || runCount > (room - textLength) / kStyleInfoRecSize) return false;
  bool ok = BufGetCharArray(buffer, static_cast<int32_t>(textLength), text, cursor);
  runs->ReadRuns(buffer, static_cast<int32_t>(runCount), cursor, swap);
  return ok;
}

// ---- Colours and links ---------------------------------------------------------------------------

void CopyRGBColor(const RGBColor& source, RGBColor& destination) { destination = source; }

void AssignRGBColor(RGBColor& destination, const RGBColor& source) { destination = source; }

void GetTextColorRGB(int32_t code, RGBColor& color) { GetColorCodeRGB(code, color); }

bool IsLinkStyleInfo(const TStyleInfoRec* run) {
  return run != nullptr && (run->stFace & kFaceUnderline) != 0 && SameStyleColor(run->stColor, gLinkColor);
}

bool IsLinkStyleElem(const TStyleElem* style) {
  return style != nullptr && (style->stFace & kFaceUnderline) != 0 && SameStyleColor(style->stColor, gLinkColor);
}
