#pragma once
// Interlinear columns under the words of a verse: each column is fitted to
// its widest item (too wide items are cut back at their separators or
// wrapped), the verse text is widened at a break where a column is wider
// than its word, overlapping columns of one line are pushed apart, and the
// columns are drawn below their text line or written out as plain text.
//
// Field use of the shared records (text/records/text_records.h):
//   item:   fValue1 script code, fValue2 size adjustment, fFilled line count,
//           fZeroed line starts (1-based), fText / fUText / fUsesUText;
//   column: fValue1 word number (-1 the label column), fValue2 row count,
//           fValue3 extra width given to the text, fRect, fCells the items;
//   info:   fValue unit, fSourceValue verse, fColumnCount, fColumns,
//           fFlag needs layout.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TColumnArray;
class TFile;
class TInterlinearColumn;
class TInterlinearItem;
class TRender;
class TText;

inline constexpr int32_t kMaxInterlinearRows = 17;
inline constexpr int32_t kMaxItemLines = 6;
inline constexpr int32_t kLabelColumnWord = -1;

// The laid-out text an interlinear stands under (a row's text, or the text a
// printer hands over). Positions are 0-based characters of that text.
class TInterlinearLocalText {
 public:
  virtual ~TInterlinearLocalText() = default;
  // The rectangle that [first, last) occupies, the line's interlinear space
  // included.
  virtual void RangeRect(int32_t first, int32_t last, BWRect& r) = 0;
  // Word (1-based) of the unit as [first, last); stretchWord is the word at
  // which a stretch shared by several tagged words begins (the word itself
  // when it stands alone). False when the word is not in the text.
  virtual bool WordRange(int32_t word, int32_t& first, int32_t& last, int32_t& stretchWord) = 0;
  virtual int32_t Length() = 0;
  // The byte at a position (0 outside the text); UTF-8 texts step over whole
  // characters when searching for a break.
  virtual uint8_t ByteAt(int32_t position) = 0;
  virtual bool IsUTF8() = 0;
  // Widens the text at a character (a break).
  virtual void AddExtraWidth(int32_t width, int32_t position) = 0;
  virtual void Relayout() = 0;
  virtual void LockDrawing(bool lock) {}
};

// A unit of a laid-out text: its words found through the verse's word-end
// table from the unit's first word character on (the label and anything
// inserted before the words are passed over by base). The pane text and the
// printer hand their rows' texts over in this form.
class TUnitWordsText : public TInterlinearLocalText {
 public:
  TUnitWordsText(TText& text, int32_t base, const std::vector<int32_t>& wordEnds)
      : fText(text), fBase(base), fEnds(wordEnds) {}
  void RangeRect(int32_t first, int32_t last, BWRect& r) override;
  bool WordRange(int32_t word, int32_t& first, int32_t& last, int32_t& stretchWord) override;
  int32_t Length() override;
  uint8_t ByteAt(int32_t position) override;
  bool IsUTF8() override;
  void AddExtraWidth(int32_t width, int32_t position) override;
  void Relayout() override;

 private:
  TText& fText;
  int32_t fBase;
  const std::vector<int32_t>& fEnds;
};

// The working record of one interlinear action: fonts, colours, rows and the
// text being laid out.
struct TInterlinearLayoutRec {
  std::string fontName;  // the pane's font
  int32_t sizeStep = 1;  // the interlinear's size step
  RGBColor background{0xFFFF, 0xFFFF, 0xFFFF};
  RGBColor textColor{0, 0, 0};
  int32_t rowCount = 0;
  int32_t rowCodes[kMaxInterlinearRows] = {};
  bool rightToLeft = false;  // the columns run right to left
  // The pane's module is a UTF-8 text with tagged words: its own display
  // font then serves the non-Latin scripts.
  bool moduleUnicodeTagged = false;
  std::string moduleFontName;
  TInterlinearLocalText* localText = nullptr;
  // Where the unit stands in the local text.
  int32_t numChars = 0;
  int32_t refLength = 0;
  int32_t labelOffset = 0;
};

// Point size of the interlinear's size step (a step of 0 or less counts as 1).
int32_t InterlinearPointSize(int32_t sizeStep);

// The font of an item: sets it on the render and answers its size step.
int32_t SetScriptFont(TRender& render, const TInterlinearLayoutRec& layout, int16_t script, bool& rightToLeft,
                      bool unicodeText, bool bold, int32_t sizeStep);

// Splits text at the blank or hyphen nearest the 1-based position: text keeps
// the first part, rest gets the second. False when no break lies near it or
// the text is "--".
bool FindBreakNear(int32_t position, std::string& text, std::string& rest);
bool FindBreakNearUnicode(int32_t position, std::u16string& text, std::u16string& rest);

// Line n (1-based) of an item; empty outside its lines.
void GetItemLine(const TInterlinearItem& item, int32_t line, std::string& text);
void GetItemLineUnicode(const TInterlinearItem& item, int32_t line, std::u16string& text);
// The item's line count, kept within 1..6.
int32_t ItemLineCount(const TInterlinearItem& item);

// Measures an item's widest line in the render's current font.
float MeasureItem(TRender& render, const TInterlinearItem& item);

// Wraps an item into 2..linesAllowed lines while it stays wider than widest.
void WrapItemLines(TRender& render, int32_t linesAllowed, float& width, TInterlinearItem& item, bool rewrap,
                   float widest);
// Fits every item of a column; the column becomes as wide as its widest item.
// Without rewrap, items keep the lines they were wrapped into before.
void FitColumnRows(TRender& render, const TInterlinearLayoutRec& layout, TInterlinearColumn& column,
                   bool rewrap = true);
// Places and fits one column under its word and widens the text for it.
// columns holds the unit's columns made so far (the column itself excluded).
void FitColumn(TRender& render, const TInterlinearLayoutRec& layout, TColumnArray* columns,
               TInterlinearColumn& column, bool rewrap);
// Pushes the columns of one unit apart (at most 11 passes).
void ResolveColumnOverlaps(int32_t sizeStep, const BWRect& bounds, bool rightToLeft,
                           std::vector<TInterlinearColumn*>& columns);

// Erases the area under the word and draws the column's items.
void DrawColumn(TRender& render, const TInterlinearLayoutRec& layout, const TInterlinearColumn& column);
// Locks and clips the render and fills in the colours.
void PrepareInterlinearDraw(TRender& render, const BWRect& clip, const RGBColor* paneBackground,
                            const RGBColor& paneTextColor, bool printing, TInterlinearLayoutRec& layout);
// Restores what PrepareInterlinearDraw changed.
void FinishInterlinearDraw(TRender& render);

// One column as plain text appended to the file: each item's lines followed
// by a blank, a tab after each item, then the verse's reference and a return.
// 16-bit items are written as UTF-8. The label column writes nothing.
void WriteColumnText(const TInterlinearColumn& column, const std::string& verseRef, TFile* file, bool& error);
