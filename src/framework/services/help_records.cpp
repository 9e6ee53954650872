#include "framework/services/help_records.h"

#include <cmath>

#include "foundation/number_format.h"
#include "foundation/rgb_color.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/byte_buffer.h"

namespace {

TUStrArray* FieldNameList(std::initializer_list<const char16_t*> names) {
  auto* out = new TUStrArray();
  for (const char16_t* name : names) out->Add(name);
  return out;
}

// Records in a stored block: count fixed-size records, all inside the buffer.
int32_t StoredCount(const TByteBuffer& buffer, int32_t count, int32_t size) {
  if (count <= 0) return 0;
  const int32_t fit = buffer.GetSize() / size;
  return count < fit ? count : fit;
}

int32_t WrittenCount(int32_t count, int32_t have) { return count <= 0 || count > have ? have : count; }

}  // namespace

// ---- Colours ----------------------------------------------------------------

TUStrArray* TRGBColorArray::GetFieldNames() const { return FieldNameList({u"red", u"green", u"blue"}); }

void TRGBColorArray::AddColor(const RGBColor& color) {
  Add(color.red);
  Add(color.green);
  Add(color.blue);
}

void TRGBColorArray::GetColor(int32_t n, RGBColor& color) const {
  color.red = static_cast<uint16_t>(Get((n - 1) * 3 + 1));
  color.green = static_cast<uint16_t>(Get((n - 1) * 3 + 2));
  color.blue = static_cast<uint16_t>(Get((n - 1) * 3 + 3));
}

bool TRGBColorArray::FindColor(const RGBColor& color, int32_t& position) const {
  const int32_t count = GetCount();
  for (int32_t n = 1; n <= count; ++n) {
    RGBColor stored;
    GetColor(n, stored);
    if (stored.red == color.red && stored.green == color.green && stored.blue == color.blue) {
      position = n;
      return true;
    }
  }
  position = count;
  return false;
}

bool TRGBColorArray::ContainsColor(const RGBColor& color) const {
  int32_t position = 0;
  return FindColor(color, position);
}

// ---- Hyperlinks ---------------------------------------------------------------

TUStrArray* THyperArray::GetFieldNames() const {
  return FieldNameList({u"startChar", u"stopChar", u"hyperType", u"numRange", u"typeIndex"});
}

void THyperArray::Add(int32_t startChar, int32_t stopChar, int32_t hyperType, int32_t numRange, int32_t typeIndex) {
  for (int32_t v : {startChar, stopChar, hyperType, numRange, typeIndex}) TLongIntArray::Add(v);
}

void THyperArray::GetRecord(int32_t n, int32_t& startChar, int32_t& stopChar, int32_t& hyperType, int32_t& numRange,
                            int32_t& typeIndex) const {
  startChar = GetStartChar(n);
  stopChar = GetStopChar(n);
  hyperType = GetHyperType(n);
  numRange = GetNumRange(n);
  typeIndex = GetTypeIndex(n);
}

void THyperArray::InsertRecord(int32_t startChar, int32_t stopChar, int32_t hyperType, int32_t numRange,
                               int32_t typeIndex, int32_t n) {
  const int32_t at = (n - 1) * kWidth + 1;
  const int32_t values[kWidth] = {startChar, stopChar, hyperType, numRange, typeIndex};
  for (int32_t i = kWidth - 1; i >= 0; --i) Insert(values[i], at);
}

void THyperArray::DeleteRecords(int32_t n, int32_t count) {
  if (n < 1 || count <= 0) return;
  DeleteRange((n - 1) * kWidth + 1, count * kWidth);
}

void THyperArray::AppendOffset(THyperArray& other, int32_t delta) {
  if (delta != 0) {
    for (int32_t n = 1; n <= other.GetCount(); ++n) other.OffsetRange(delta, n);
  }
  Append(other);
}

void THyperArray::GetRange(int32_t n, int32_t& startChar, int32_t& stopChar) const {
  startChar = GetStartChar(n);
  stopChar = GetStopChar(n);
}

void THyperArray::SetRange(int32_t startChar, int32_t stopChar, int32_t n) {
  Put(startChar, (n - 1) * kWidth + 1);
  Put(stopChar, (n - 1) * kWidth + 2);
}

void THyperArray::OffsetRange(int32_t delta, int32_t n) { SetRange(GetStartChar(n) + delta, GetStopChar(n) + delta, n); }

void THyperArray::ReplaceHyperType(int32_t oldType, int32_t newType) {
  for (int32_t n = 1; n <= GetCount(); ++n) {
    if (GetHyperType(n) == oldType) Put(newType, (n - 1) * kWidth + 3);
  }
}

bool THyperArray::FindRecordsInRange(int32_t start, int32_t stop, int32_t& first, int32_t& last) const {
  if (stop < start) return false;
  bool result = false;
  bool touched = false;
  const int32_t count = GetCount();
  for (int32_t n = 1; n <= count && !result; ++n) {
    const int32_t s = GetStartChar(n);
    const int32_t e = GetStopChar(n);
    if (!touched) {
      if (s > stop) break;
      const bool touches = s >= start ? (stop > s || start == s) : (start < e || stop <= e);
      if (!touches) continue;
      touched = true;
      first = n;
      last = n;
      result = start == stop;
      if (!result && n == count) result = true;
      continue;
    }
    if (s >= stop) {
      result = true;
    } else {
      last = n;
      result = n == count;
    }
  }
  return result;
}

void THyperArray::DeleteChars(int32_t first, int32_t last) {
  const int32_t length = last - first + 1;
  if (length <= 0 || GetCount() == 0) return;
  int32_t n = GetCount();
  for (; n >= 1 && GetStartChar(n) > last; --n) OffsetRange(-length, n);
  int32_t runEnd = n;
  while (n >= 1 && GetStopChar(n) > first) --n;
  DeleteRecords(n + 1, runEnd - n);
}

void THyperArray::DecodeShortRecords(const TByteBuffer& buffer, int32_t count, bool swap) {
  const int32_t have = StoredCount(buffer, count, kShortSize);
  if (count <= 0) return;
  Clear();
  for (int32_t r = 0; r < have; ++r) {
    const int32_t p = r * kShortSize;
    Add(buffer.GetInt16(p, swap), buffer.GetInt16(p + 2, swap), buffer.GetInt16(p + 4, swap),
        buffer.GetInt16(p + 6, swap), buffer.GetInt32(p + 8, swap));
  }
}

void THyperArray::DecodeLongRecords(const TByteBuffer& buffer, int32_t count, bool swap) {
  const int32_t have = StoredCount(buffer, count, kLongSize);
  if (count <= 0) return;
  Clear();
  for (int32_t r = 0; r < have; ++r) {
    const int32_t p = r * kLongSize;
    Add(buffer.GetInt32(p, swap), buffer.GetInt32(p + 4, swap), buffer.GetInt16(p + 12, swap),
        buffer.GetInt32(p + 8, swap), 0);
  }
}

int32_t THyperArray::EncodeShortRecords(int32_t count, TByteBuffer& buffer, bool swap) const {
  const int32_t n = WrittenCount(count, GetCount());
  buffer.SetSize(n * kShortSize);
  for (int32_t r = 1; r <= n; ++r) {
    const int32_t p = (r - 1) * kShortSize;
    buffer.PutInt16(p, static_cast<int16_t>(GetStartChar(r)), swap);
    buffer.PutInt16(p + 2, static_cast<int16_t>(GetStopChar(r)), swap);
    buffer.PutInt16(p + 4, static_cast<int16_t>(GetHyperType(r)), swap);
    buffer.PutInt16(p + 6, static_cast<int16_t>(GetNumRange(r)), swap);
    buffer.PutInt32(p + 8, GetTypeIndex(r), swap);
  }
  return n * kShortSize;
}

int32_t THyperArray::EncodeLongRecords(int32_t count, TByteBuffer& buffer, bool swap) const {
  const int32_t n = WrittenCount(count, GetCount());
  buffer.SetSize(n * kLongSize);
  for (int32_t r = 1; r <= n; ++r) {
    const int32_t p = (r - 1) * kLongSize;
    buffer.PutInt32(p, GetStartChar(r), swap);
    buffer.PutInt32(p + 4, GetStopChar(r), swap);
    buffer.PutInt32(p + 8, GetNumRange(r), swap);
    buffer.PutInt16(p + 12, static_cast<int16_t>(GetHyperType(r)), swap);
    buffer.PutInt16(p + 14, 0, swap);
    buffer.PutInt32(p + 16, 0, swap);
  }
  return n * kLongSize;
}

// ---- Style runs ---------------------------------------------------------------

TUStrArray* THelpStyleArray::GetFieldNames() const {
  return FieldNameList({u"startChar", u"fontCode", u"size", u"superScript", u"colorCode", u"face", u"useSmallCaps"});
}

void THelpStyleArray::Add(int32_t startChar, int32_t fontCode, int32_t size, int32_t superScript, int32_t colorCode,
                          int32_t face, int32_t useSmallCaps) {
  for (int32_t v : {startChar, fontCode, size, superScript, colorCode, face, useSmallCaps}) TLongIntArray::Add(v);
}

void THelpStyleArray::AddRecord(const THelpStyleRec& r) {
  Add(r.startChar, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.useSmallCaps ? 1 : 0);
}

void THelpStyleArray::InsertRecord(const THelpStyleRec& r, int32_t n) {
  const int32_t values[kWidth] = {r.startChar, r.fontCode, r.size, r.superScript, r.colorCode, r.face,
                                  r.useSmallCaps ? 1 : 0};
  const int32_t at = (n - 1) * kWidth + 1;
  for (int32_t i = kWidth - 1; i >= 0; --i) Insert(values[i], at);
}

bool THelpStyleArray::GetRecord(int32_t n, THelpStyleRec& r) const {
  r.startChar = GetField(n, 1);
  r.fontCode = GetField(n, 2);
  r.size = GetField(n, 3);
  r.superScript = GetField(n, 4);
  r.colorCode = GetField(n, 5);
  r.face = static_cast<int8_t>(GetField(n, 6));
  r.useSmallCaps = GetField(n, 7) != 0;
  return r.useSmallCaps;
}

void THelpStyleArray::SetRecord(const THelpStyleRec& r, int32_t n) {
  const int32_t values[kWidth] = {r.startChar, r.fontCode, r.size, r.superScript, r.colorCode, r.face,
                                  r.useSmallCaps ? 1 : 0};
  for (int32_t i = 0; i < kWidth; ++i) SetField(values[i], n, i + 1);
}

void THelpStyleArray::DeleteRecords(int32_t count, int32_t n) {
  if (n < 1 || count <= 0) return;
  DeleteRange((n - 1) * kWidth + 1, count * kWidth);
}

void THelpStyleArray::ScaleSize(int32_t n, float factor) {
  const float scaled = static_cast<float>(GetField(n, 3)) * factor;
  SetField(static_cast<int32_t>(std::round(scaled)), n, 3);  // half away from zero
}

void THelpStyleArray::ClearFaceBit(int32_t bit, int32_t n) {
  const int32_t face = GetField(n, 6);
  if (bit > 0 && (face & bit) != 0) SetField(face - bit, n, 6);
}

void THelpStyleArray::DecodeRecords(const TByteBuffer& buffer, int32_t count, bool swap) {
  const int32_t have = StoredCount(buffer, count, kStoredSize);
  if (count <= 0) return;
  Clear();
  for (int32_t r = 0; r < have; ++r) {
    const int32_t p = r * kStoredSize;
    Add(buffer.GetInt16(p, swap), buffer.GetInt16(p + 2, swap), buffer.GetInt16(p + 4, swap),
        buffer.GetInt16(p + 6, swap), buffer.GetInt16(p + 8, swap), static_cast<int8_t>(buffer.GetByte(p + 10)),
        buffer.GetByte(p + 11) != 0 ? 1 : 0);
  }
}

int32_t THelpStyleArray::EncodeRecords(int32_t count, TByteBuffer& buffer, bool swap) const {
  const int32_t n = WrittenCount(count, GetCount());
  buffer.SetSize(n * kStoredSize);
  for (int32_t r = 1; r <= n; ++r) {
    const int32_t p = (r - 1) * kStoredSize;
    for (int32_t f = 1; f <= 5; ++f) buffer.PutInt16(p + (f - 1) * 2, static_cast<int16_t>(GetField(r, f)), swap);
    buffer.PutByte(p + 10, static_cast<uint8_t>(GetField(r, 6)));
    buffer.PutByte(p + 11, GetField(r, 7) != 0 ? 1 : 0);
  }
  return n * kStoredSize;
}

void FormatStyleCode(const THelpStyleRec& record, std::string& text, int32_t baseSize) {
  std::string face;
  if ((record.face & 1) != 0) face += 'b';
  if ((record.face & 2) != 0) face += 'i';
  if ((record.face & 4) != 0) face += 'u';
  if (record.superScript == 1) face += 's';
  if (record.useSmallCaps) face += 'c';
  std::string parts[3];
  if (!face.empty()) parts[0] = "f" + face;
  if (baseSize != 0) {
    const float ratio = static_cast<float>(record.size) / static_cast<float>(baseSize);
    if (ratio != 1.0f) parts[1] = "m" + FloatToFixedStr(1, false, ratio);
  }
  if ((record.colorCode >= 2 && record.colorCode <= 20) || record.colorCode == 22) {
    std::string hex;
    GetColorCodeHex(record.colorCode, hex);
    parts[2] = hex.rfind('#', 0) == 0 ? hex : "#" + hex;
  }
  text.clear();
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
}
