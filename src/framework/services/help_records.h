#pragma once
// Side tables of tool entries: hyperlink ranges, style runs and colour
// tables, each a flat array of 32-bit values grouped into fixed-width
// records, with their stored forms, and the style code text of a style run.

#include <cstdint>
#include <string>

#include "foundation/typed_arrays.h"

class TByteBuffer;
struct RGBColor;

// Three values (red, green, blue channels 0..65535) per colour.
class TRGBColorArray : public TLongIntArray {
 public:
  TUStrArray* GetFieldNames() const override;
  int32_t GetCount() const { return Count() / 3; }
  void AddColor(const RGBColor& color);
  void GetColor(int32_t n, RGBColor& color) const;
  // The first equal colour; position is the number of colours when none is.
  bool FindColor(const RGBColor& color, int32_t& position) const;
  bool ContainsColor(const RGBColor& color) const;
};

// Five values per hyperlink: startChar, stopChar, hyperType, numRange, typeIndex.
class THyperArray : public TLongIntArray {
 public:
  static constexpr int32_t kWidth = 5;
  static constexpr int32_t kShortSize = 12;
  static constexpr int32_t kLongSize = 20;
  THyperArray() : TLongIntArray(40) {}
  TUStrArray* GetFieldNames() const override;

  int32_t GetCount() const { return Count() / kWidth; }
  void Add(int32_t startChar, int32_t stopChar, int32_t hyperType, int32_t numRange, int32_t typeIndex);
  void GetRecord(int32_t n, int32_t& startChar, int32_t& stopChar, int32_t& hyperType, int32_t& numRange,
                 int32_t& typeIndex) const;
  void InsertRecord(int32_t startChar, int32_t stopChar, int32_t hyperType, int32_t numRange, int32_t typeIndex,
                    int32_t n);
  void DeleteRecords(int32_t n, int32_t count);
  void AppendOffset(THyperArray& other, int32_t delta);
  void GetRange(int32_t n, int32_t& startChar, int32_t& stopChar) const;
  void SetRange(int32_t startChar, int32_t stopChar, int32_t n);
  void OffsetRange(int32_t delta, int32_t n);
  int32_t GetStartChar(int32_t n) const { return Get((n - 1) * kWidth + 1); }
  int32_t GetStopChar(int32_t n) const { return Get((n - 1) * kWidth + 2); }
  int32_t GetHyperType(int32_t n) const { return Get((n - 1) * kWidth + 3); }
  int32_t GetNumRange(int32_t n) const { return Get((n - 1) * kWidth + 4); }
  int32_t GetTypeIndex(int32_t n) const { return Get((n - 1) * kWidth + 5); }
  void SetNumRange(int32_t value, int32_t n) { Put(value, (n - 1) * kWidth + 4); }
  void ReplaceHyperType(int32_t oldType, int32_t newType);
  bool FindRecordsInRange(int32_t start, int32_t stop, int32_t& first, int32_t& last) const;
  // The text lost the characters first..last.
  void DeleteChars(int32_t first, int32_t last);

  // Stored forms: count records from the buffer (replacing the content), or
  // the first count records (all when count is 0 or less or too big).
  void DecodeShortRecords(const TByteBuffer& buffer, int32_t count, bool swap);
  void DecodeLongRecords(const TByteBuffer& buffer, int32_t count, bool swap);
  int32_t EncodeShortRecords(int32_t count, TByteBuffer& buffer, bool swap) const;
  int32_t EncodeLongRecords(int32_t count, TByteBuffer& buffer, bool swap) const;
};

struct THelpStyleRec {
  int32_t startChar = 0;
  int32_t fontCode = 0;
  int32_t size = 0;
  int32_t superScript = 0;
  int32_t colorCode = 0;
  int8_t face = 0;
  bool useSmallCaps = false;
};

// Seven values per style run: startChar, fontCode, size, superScript,
// colorCode, face, useSmallCaps.
class THelpStyleArray : public TLongIntArray {
 public:
  static constexpr int32_t kWidth = 7;
  static constexpr int32_t kStoredSize = 12;
  THelpStyleArray() : TLongIntArray(8 * kWidth) {}
  explicit THelpStyleArray(int32_t growByRecords) : TLongIntArray(static_cast<uint32_t>(growByRecords * kWidth)) {}
  TUStrArray* GetFieldNames() const override;

  int32_t GetCount() const { return Count() / kWidth; }
  void Add(int32_t startChar, int32_t fontCode, int32_t size, int32_t superScript, int32_t colorCode, int32_t face,
           int32_t useSmallCaps);
  void AddRecord(const THelpStyleRec& record);
  void InsertRecord(const THelpStyleRec& record, int32_t n);
  bool GetRecord(int32_t n, THelpStyleRec& record) const;
  void SetRecord(const THelpStyleRec& record, int32_t n);
  void DeleteRecords(int32_t count, int32_t n);
  int32_t GetField(int32_t n, int32_t field) const { return Get((n - 1) * kWidth + field); }
  void SetField(int32_t value, int32_t n, int32_t field) { Put(value, (n - 1) * kWidth + field); }
  void OffsetStartChar(int32_t delta, int32_t n) { SetField(GetField(n, 1) + delta, n, 1); }
  void ScaleSize(int32_t n, float factor);
  void ClearFaceBit(int32_t bit, int32_t n);

  void DecodeRecords(const TByteBuffer& buffer, int32_t count, bool swap);
  int32_t EncodeRecords(int32_t count, TByteBuffer& buffer, bool swap) const;
};

// "f" + face letters, "m" + size ratio, "#" + colour, joined by blanks.
void FormatStyleCode(const THelpStyleRec& record, std::string& text, int32_t baseSize);
