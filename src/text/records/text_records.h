#pragma once
// Small records and typed arrays the styled text, the user texts and the
// interlinear and diagram panes keep their tables in: skip ranges with their
// kinds, out-of-date layout ranges, extra widths, tab tables, diagram records
// and the records of an interlinear layout.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/pair_arrays.h"
#include "foundation/proto_array.h"
#include "foundation/record.h"
#include "foundation/rect_record.h"
#include "foundation/typed_arrays.h"

class TByteBuffer;
class TFile;
class TStyleElem;
class TMultiText;

// The kind of a stretch of text that is skipped.
enum ESkipType : int32_t {
  kSkipTypeUnspecified = 0,
  kSkipTypeRef = 1,
  kSkipTypePericope = 2,
  kSkipTypeTitle = 3,
  kSkipTypeIndents = 4,
};

// One ESkipType per skip range.
class TSkipTypeArray : public TProtoArray<ESkipType> {
 public:
  TSkipTypeArray() = default;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

// One pair of byte positions per skipped stretch, beside a TSkipTypeArray.
class TSkipRanges : public TLongPairArray {
 public:
  using TLongPairArray::TLongPairArray;
  // (text/user/text_rows.cpp)
  int32_t RangeCount() const { return GetPairCount(); }
  void AddRange(int32_t start, int32_t length) { AddPair(start, length); }
  void InsertRange(int32_t start, int32_t length, int32_t index) { InsertPair(start, length, index); }
  int32_t RangeStart(int32_t n) const { return GetFirst(n); }
  void SetRangeStart(int32_t value, int32_t n) { PutFirst(value, n); }
  void ShiftRangeStart(int32_t delta, int32_t n) { PutFirst(GetFirst(n) + delta, n); }
  int32_t RangeLength(int32_t n) const { return GetSecond(n); }
  void GetRange(int32_t n, int32_t& start, int32_t& length) const { GetPair(n, start, length); }
  bool RangeHolds(int32_t position, int32_t n) const {
    return GetFirst(n) <= position && position < GetFirst(n) + GetSecond(n);
  }
  bool FindRangeAt(int32_t position, int32_t from, int32_t& index, int32_t count) const;
};

// Pairs ("nChar", "nLine").
class TIndexInfo : public TLongPairArray {
 public:
  using TLongPairArray::TLongPairArray;
  TUStrArray* GetFieldNames() const override;

  // Element starts and skip ranges of a row (text/user/text_rows.cpp).
  int32_t VerseStartChar(int32_t element) const { return GetFirst(element); }
  void SetVerseStart(int32_t value, int32_t element) { PutFirst(value, element); }
  int32_t VerseLine(int32_t element) const { return GetSecond(element); }
  void SetVerseLine(int32_t value, int32_t element) { PutSecond(value, element); }
  void AddSkipRange(int32_t start, int32_t length, int32_t element, ESkipType type);
  void VerseSkipSpan(int32_t element, int32_t& first, int32_t& last) const;
  void FindRefRange(int32_t from, int32_t to, int32_t& start, int32_t& length) const;
  bool IsInRefRange(int32_t position, int32_t from, int32_t count) const;
  void RemoveSkipped(int32_t& position, int32_t from, int32_t to) const;
  void AddSkipped(int32_t& position, int32_t from, ESkipType excluded, int32_t to) const;
  void ClearAll();
  void Assign(const TIndexInfo& other);

  std::unique_ptr<TLongIntArray> fFirstSkip = std::make_unique<TLongIntArray>();
  std::unique_ptr<TSkipTypeArray> fSkipTypes = std::make_unique<TSkipTypeArray>();
  std::unique_ptr<TSkipRanges> fSkipRanges = std::make_unique<TSkipRanges>();
};

// Triples ("fromChar", "toChar", "charDelta"): a text range whose layout is
// out of date and the change of length it had.
class TTextInvalArray : public TLongIntArray {
 public:
  using TLongIntArray::TLongIntArray;
  TUStrArray* GetFieldNames() const override;
  int32_t EntryCount() const { return Count() / 3; }
  // Without an overlapping entry the triple is appended. Otherwise the first
  // overlapping entry takes in the new range and every other entry that
  // overlaps it: the union of their extents, the sum of their deltas.
  void AddRange(int32_t from, int32_t to, int32_t delta);
  void GetEntry(int32_t n, int32_t& from, int32_t& delta, int32_t& to) const;
  void PutEntry(int32_t from, int32_t to, int32_t n, int32_t delta);
  void DeleteEntry(int32_t n);
  // The first entry other than excluded whose range meets from..to (shared
  // ends count); n is that entry, or the count when there is none.
  bool FindOverlap(int32_t from, int32_t to, int32_t& n, int32_t excluded) const;
  // Entries by fromChar, highest first (equal starts keep their order).
  void SortByStart();
};

// Pairs ("extraWidth", "atChar") in increasing atChar order, one per character.
class TExtraWidthsArray : public TLongIntArray {
 public:
  using TLongIntArray::TLongIntArray;
  TUStrArray* GetFieldNames() const override;
  int32_t EntryCount() const { return Count() / 2; }
  // A width below 1 is ignored; a width at a character that has one adds to it.
  void AddWidth(int32_t width, int32_t at);
  int32_t Width(int32_t n) const { return GetItem(2 * n - 1); }
  int32_t AtChar(int32_t n) const { return GetItem(2 * n); }
  void SetWidth(int32_t value, int32_t n) { PutItem(value, 2 * n - 1); }
  void InsertEntry(int32_t width, int32_t at, int32_t n);
  // The sum of the widths whose position lies in [start, start + count).
  int32_t WidthInRange(int32_t start, int32_t count) const;
  // Width and position of the first or last entry in that range; 0 when none.
  int32_t FirstWidthInRange(int32_t start, int32_t count, int32_t& position) const;
  int32_t LastWidthInRange(int32_t start, int32_t count, int32_t& position) const;

 private:
  // The first entry whose atChar is at or after pos (count + 1 when none).
  int32_t FirstEntryFrom(int32_t pos) const;
};

// Tab tables of 33 16-bit values: numTabs (0..32), then the 32 stops.
constexpr int32_t kTabTableValues = 33;
constexpr int32_t kMaxTabs = 32;
constexpr int32_t kStoredTabTableSize = 68;
constexpr int32_t kStoredShortTabTableSize = 24;

class TTabTableArray : public TIntArray {
 public:
  // Room for 8 tables.
  TTabTableArray();
  static TTabTableArray* CreateWithTables(int32_t n);
  TUStrArray* GetFieldNames() const override;
  TTabTableArray* Clone() const override;

  int32_t TableCount() const { return Count() / kTabTableValues; }
  static int32_t TableStart(int32_t n) { return kTabTableValues * n - 32; }
  // values[0] = numTabs, values[1..numTabs] the stops; the rest untouched.
  void GetTable(int32_t n, int16_t (&values)[kTabTableValues]) const;
  // Appends numTabs, its stops and zeros up to 33 values.
  void AddTable(const int16_t (&values)[kTabTableValues]);
  // 68 bytes a table: numTabs as 32 bits, then 32 16-bit stops.
  TByteBuffer* ToBuffer(bool swap) const;
  // Reads count stored tables from the file's current position. On a read
  // error nothing changes; values the file does not hold are not stored.
  void ReadTables(TFile* file, int32_t count, bool swap);
  // The older stored form: 24 bytes, numTabs and 10 stops; the array is cleared first.
  void ReadShortTables(TFile* file, int32_t count, bool swap);
  void AssignFrom(const TTabTableArray& other);
};

// One paragraph's diagram: which diagram of the diagram data it shows.
class TDiagramDataRec : public TRecord {
 public:
  TDiagramDataRec() = default;
  // A copy with the same numbers and no diagram object of its own: the object
  // belongs to the record it was built for, and the copy builds its own on
  // first use, so the two holders never free one object twice.
  TRecord* Clone() const override;
  // 16 bytes: the two numbers, then two reserved 32-bit fields (0).
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Frees the diagram object, if any; the holder of the record calls it.
  void FreeDiagramObject();

  int32_t fDiagramNumber = 0;
  int32_t fSecondValue = 0;
  TObj* fDiagramObject = nullptr;  // built by the drawing document; not stored
};

// One cell of an interlinear column. Not stored.
class TInterlinearItem : public TRecord {
 public:
  TInterlinearItem() = default;
  TRecord* Clone() const override;

  int16_t fValue1 = 0;
  int16_t fValue2 = 0;
  int16_t fFilled = 0;  // 1 once the pane fills the cell
  int16_t fZeroed[6] = {0, 0, 0, 0, 0, 0};
  std::string fText;
  std::u16string fUText;
  bool fUsesUText = false;
};

class TInterlinearItemArray : public TObjectArray {
 public:
  TInterlinearItemArray() = default;
  TObjectArray* Create() const override { return new TInterlinearItemArray(); }
  TInterlinearItem* GetItem(int32_t n) const { return dynamic_cast<TInterlinearItem*>(Get(n)); }
};

// One column of an interlinear layout; owns its cells. Not stored.
class TInterlinearColumn : public TRecord {
 public:
  TInterlinearColumn();
  ~TInterlinearColumn() override;
  TRecord* Clone() const override;

  int16_t fValue1 = 0;
  int16_t fValue2 = 0;
  int32_t fValue3 = 0;
  BWRect fRect;
  TInterlinearItemArray* fCells = nullptr;
};

class TColumnArray : public TObjectArray {
 public:
  TColumnArray() = default;
  TObjectArray* Create() const override { return new TColumnArray(); }
  TInterlinearColumn* GetColumn(int32_t n) const { return dynamic_cast<TInterlinearColumn*>(Get(n)); }
};

// The interlinear layout of one source record; owns its columns. Not stored.
class TInterlinearInfo : public TRecord {
 public:
  explicit TInterlinearInfo(int32_t value);
  ~TInterlinearInfo() override;
  TRecord* Clone() const override;

  int32_t fValue = 0;
  int32_t fSourceValue = 0;
  int32_t fColumnCount = 0;
  TColumnArray* fColumns = nullptr;  // may be nil
  bool fFlag = false;
};

class TIInfoArray : public TObjectArray {
 public:
  TIInfoArray() = default;
  TObjectArray* Create() const override { return new TIInfoArray(); }
  TInterlinearInfo* GetInfo(int32_t n) const { return dynamic_cast<TInterlinearInfo*>(Get(n)); }
};

class TDiagramDataArray : public TObjectArray {
 public:
  TDiagramDataArray() = default;
  TObjectArray* Create() const override { return new TDiagramDataArray(); }
  TDiagramDataRec* GetRec(int32_t n) const { return dynamic_cast<TDiagramDataRec*>(Get(n)); }
};

// The rows of a text group. The array does not own them.
class TTextArray : public TProtoObjectArray<TMultiText> {
 public:
  TTextArray() = default;
};

// Whether two styles draw alike: a size of 0 or 1 never matches; font codes 0
// and 1 count as one unless ignored.
bool StylesEqual(const TStyleElem& a, const TStyleElem& b, bool ignoreFontCode);
// Mirrors a rectangle inside a width for right-to-left drawing.
void MirrorRectF(int32_t width, BWRect& r);
