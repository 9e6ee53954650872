#pragma once
// TMultiText: one row of a grouped text, up to 32 texts side by side, with
// the range of elements (verses, entries) it shows and the index of where
// each element starts and which stretches are skipped material (references,
// headings, indents) rather than the text proper.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "text/records/text_records.h"

class TRender;
class TText;
class TUserText;

inline constexpr int16_t kMaxRowColumns = 32;

// A column-width table: a count and up to 32 entries; columns past the count
// use the last entry.
struct TColumnWidths {
  int16_t count = 0;
  std::array<int16_t, kMaxRowColumns> entries{};
  int16_t Entry(int32_t column) const;
};
// The parts of one entry.
int32_t ColumnWeight(int16_t entry);
bool ColumnIsRightToLeft(int16_t entry);
bool ColumnIsCentred(int16_t entry);
int32_t ColumnCellFlags(int16_t entry);

struct TVerseIndexRec {
  int32_t start = 0;
  int32_t startLine = 0;
  int32_t refLength = 0;
  int32_t refStart = 0;
  int32_t firstSkip = 0;
  int32_t lastSkip = 0;
  TIndexInfo* index = nullptr;
};

// What a new row's first text is made with (the group's settings).
struct TRowSetup {
  TUserText* owner = nullptr;
  TRender* render = nullptr;
  BWRect bounds;
  std::string fontName;
  float fontSize = 12;
  RGBColor color;
  bool rightToLeft = false;
  bool unicode = false;
  bool wholeLinesOnly = false;
};

class TMultiText : public TObj {
 public:
  explicit TMultiText(const TRowSetup& setup);
  ~TMultiText() override;
  std::string ClassName() const override { return "TMultiText"; }

  virtual void GetColumnWidths(TColumnWidths& table) { table.count = 0; }
  virtual void Assign(const TMultiText& other);

  void LayoutRow(const BWRect& r, float verticalOffset);
  void SplitColumns(const TColumnWidths& table);
  TText* TallestText() const;
  void UpdateVerseLines();
  void GetVerseIndexInfo(int32_t element, TVerseIndexRec& info);
  // Column n (1-based); nil outside 1..fTextCount.
  TText* Text(int32_t n) const;

  int16_t fTextCount = 1;
  std::array<std::unique_ptr<TText>, kMaxRowColumns + 1> fTexts;  // 1..32 used
  std::array<bool, kMaxRowColumns + 1> fSelected{};
  int32_t fHeight = 0;
  int32_t fFirstVerse = 0;
  int32_t fVerseCount = 0;
  std::unique_ptr<TIndexInfo> fIndex;
  bool fUnicode = false;
  bool fWholeLinesOnly = false;
};

// Lays the columns out side by side in the rectangle by the table's weights.
void LayoutColumns(int32_t count, TText* const* texts, const BWRect& r,
                   const TColumnWidths& table, float verticalOffset);
// Splits the first text at its tabs into further texts, appended from
// texts[1]; count becomes the number of columns.
void SplitIntoColumns(std::array<std::unique_ptr<TText>, kMaxRowColumns + 1>& texts,
                      int16_t& count, const TColumnWidths& table, bool unicode);

// The skip range (1-based) holding the position when it is skipped material
// other than a reference or an indent; 0 otherwise.
int32_t SkipRangeAt(const TIndexInfo& index, int32_t position);
