#pragma once
// The alignment of one verse: the words of several texts set in the columns a
// word map gives them, one or more rows per text, and the columns broken into
// lines that fit the pane. The alignment pane keeps one of these per verse it
// shows; its view draws and selects on them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/obj.h"
#include "foundation/pair_arrays.h"
#include "foundation/rect_record.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/wordmaps/word_map.h"

class TPaneDisplayRec;
class TProtoPane;
class TRender;
class TVersion;

// Most pieces one row of one cell keeps, and the words any word array of the
// alignment pane holds.
inline constexpr int32_t kMaxAlignmentWords = 256;
// A column number above this (or above four times the text's elements, when
// larger) belongs to a damaged word map and is refused.
inline constexpr int32_t kMaxAlignmentColumns = 1024;

// Per row, the character lengths of the row's pieces in one cell.
class TWordPieceArray : public TObjectArray {
 public:
  ~TWordPieceArray() override { FreeAll(); }
  std::string ClassName() const override { return "TWordPieceArray"; }
  TIntArray* Row(int32_t row) const { return static_cast<TIntArray*>(Get(row)); }
  // The row's lengths, made on first use.
  TIntArray* MakeRow(int32_t row);
};

// Per row, one flag per piece: the piece lies in a search hit.
class TWordHitArray : public TObjectArray {
 public:
  ~TWordHitArray() override { FreeAll(); }
  std::string ClassName() const override { return "TWordHitArray"; }
  TBooleanArray* Row(int32_t row) const { return static_cast<TBooleanArray*>(Get(row)); }
  TBooleanArray* MakeRow(int32_t row);
};

class TAlignmentColumn : public TObj {
 public:
  std::string ClassName() const override { return "TAlignmentColumn"; }

  // The number of pieces of the row, the length and hit flag of piece k.
  int32_t PieceCount(int32_t row) const;
  int32_t PieceLength(int32_t row, int32_t k) const;
  bool PieceHit(int32_t row, int32_t k) const;
  bool RowHasHit(int32_t row) const;
  void AddPieceLength(int32_t row, int32_t length);
  void AddPieceHit(int32_t row, bool hit);
  // The element (of the row's text, counted from the row's start) a piece
  // came from: a word map may put a row's elements in any column order, so
  // the element of a piece is kept rather than counted from its place.
  int32_t PieceElement(int32_t row, int32_t k) const;
  void AddPieceElement(int32_t row, int32_t element);
  // Appends the other column's cells, pieces and hits row by row.
  void Absorb(const TAlignmentColumn& other);

  TStrArray fCells;
  TWordPieceArray fPieces;
  TWordHitArray fHits;
  TLongPairArray fSelection;
  TWordPieceArray fElements;
};

class TAlignmentColumnArray : public TObjectArray {
 public:
  ~TAlignmentColumnArray() override { FreeAll(); }
  std::string ClassName() const override { return "TAlignmentColumnArray"; }
  TAlignmentColumn* Column(int32_t n) const { return static_cast<TAlignmentColumn*>(Get(n)); }
};

// One text's share of a verse as the word map and the text give it.
struct TAlignmentTextVerse {
  int32_t textNumber = 0;           // in the pane's list of texts
  std::vector<std::string> labels;  // per element; missing entries are empty
  std::vector<int32_t> columns;     // per element
  std::string chars;                // the verse's characters
  std::vector<int32_t> wordEnds;    // per word position, exclusive
  std::vector<int32_t> wordCodes;   // per word position
  TWordCodeRules rules;
  bool rightToLeft = false;
  std::vector<std::pair<int32_t, int32_t>> hits;  // [start, stop) character ranges
};
// Reads a text's characters, word ends and word codes of a verse; false
// when the text has no display or word list or a read fails.
bool ReadAlignmentTextVerse(TVersion* text, int32_t verse, TAlignmentTextVerse& out);

// What lays a verse out: the pane's display settings and a way to measure.
class TAlignmentMeasure {
 public:
  virtual ~TAlignmentMeasure() = default;
  virtual void SetFont(const std::string& name, int8_t style, float size) = 0;
  virtual void GetMetrics(float& ascent, float& descent) = 0;
  virtual float TextWidth(const std::string& text) = 0;
};

class TAlignmentVerseData : public TObj {
 public:
  // Builds the verse at once; fMissing = !found.
  TAlignmentVerseData(int32_t verse, bool found, TProtoPane* pane, TWordMap* wordMap, int32_t refIndex);
  // Without a pane and without building (the parts are added by the caller).
  TAlignmentVerseData(int32_t verse, int32_t refIndex);
  std::string ClassName() const override { return "TAlignmentVerseData"; }

  int32_t RowCount() const { return fRowTexts.Count(); }
  int32_t ColumnCount() const { return fColumns.Count(); }
  TAlignmentColumn* Column(int32_t n) const { return fColumns.Column(n); }

  // Empties columns and rows before a build.
  void ResetColumns();
  // Adds one text's elements; false (and nothing added) when a column number
  // lies beyond what a verse can hold.
  bool AddTextElements(const TAlignmentTextVerse& text);
  // Removes the columns no element reached and joins words the map split.
  void RemoveMissingColumns();
  void JoinSplitWords();
  // Measures the columns and breaks them into lines of the given width.
  void Layout(int32_t viewWidth, const TPaneDisplayRec& display, TAlignmentMeasure& measure);
  // The number of rows shown in line n.
  int32_t LineRowCount(int32_t line) const;

  int16_t fRowHeight = 0;
  int16_t fRowAscent = 0;
  int16_t fLabelHeight = 0;
  int16_t fLabelWidth = 0;
  int16_t fLabelAscent = 0;
  int32_t fVerse = 0;
  int32_t fRefIndex = 0;
  int32_t fHeight = 0;
  int32_t fRowLabelWidth = 0;
  TWordMap* fWordMap = nullptr;
  TProtoPane* fPane = nullptr;
  TAlignmentColumnArray fColumns;
  TLongIntArray fRowTexts;
  TLongIntArray fRowStarts;
  TLongPairArray fLines;
  TSingleArray fColumnWidths;
  TStrArray fRowLabels;
  bool fNeedsLayout = true;
  bool fRightToLeft = false;
  bool fMissing = false;
  bool fHasSelection = false;
};

// Where the parts of a laid-out verse alignment stand in a view whose left
// and right edges are given, the verse's top at top. The row labels stand at
// the left edge and the columns run right from them; for a right-to-left
// main text both are mirrored. Drawing and hit testing share these.
struct TAlignmentPlace {
  float top = 0;
  float left = 0;
  float right = 0;
};
// The line (1-based) that holds the column; 0 when there is none.
int32_t AlignmentLineOfColumn(const TAlignmentVerseData& data, int32_t column);
// The top of a line, and the top of a row in it (false when the line does
// not show the row).
float AlignmentLineTop(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line);
bool AlignmentRowTop(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line, int32_t row,
                     float& top);
bool GetAlignmentCellRect(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t column, int32_t row,
                          BWRect& r);
bool GetAlignmentRowLabelRect(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line,
                              int32_t row, BWRect& r);
// The line and row under a point (by height alone) and the column under it
// (0 over the row labels or past the line's columns).
bool FindAlignmentRowAt(const TAlignmentVerseData& data, const TAlignmentPlace& place, float v, int32_t& line,
                        int32_t& row);
int32_t FindAlignmentColumnAt(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line, float h);
// The row and the element (of the row's text, from the verse's first) under
// a point; the pieces of a cell are measured with the measure as it is set.
bool FindAlignmentElementAt(const TAlignmentVerseData& data, const TAlignmentPlace& place, PointF p,
                            TAlignmentMeasure& measure, int32_t& row, int32_t& element);

class TAlignmentVerses : public TObjectArray {
 public:
  ~TAlignmentVerses() override { FreeAll(); }
  std::string ClassName() const override { return "TAlignmentVerses"; }
  TAlignmentVerseData* Verse(int32_t n) const { return static_cast<TAlignmentVerseData*>(Get(n)); }
};

// Rebuilds the columns and rows from the word map and the pane's texts.
void BuildAlignmentVerse(TAlignmentVerseData* data);
// Lays the verse out for the view's bounds, measuring with the render.
void LayoutAlignmentVerse(TAlignmentVerseData* data, const Rect& bounds, TRender* render);

// A measure over a render (its state saved and restored around the layout).
class TRenderAlignmentMeasure : public TAlignmentMeasure {
 public:
  explicit TRenderAlignmentMeasure(TRender* render) : fRender(render) {}
  void SetFont(const std::string& name, int8_t style, float size) override;
  void GetMetrics(float& ascent, float& descent) override;
  float TextWidth(const std::string& text) override;

 private:
  TRender* fRender;
};

// The texts a verse alignment is built from: the pane's texts in order (text
// number n is entry n) and its main text, in which the verse counts.
struct TAlignmentTexts {
  std::vector<TVersion*> texts;
  TVersion* mainText = nullptr;
  // Row labels from the word map's book labels (else the text names).
  bool bookLabels = true;
};
void BuildAlignmentVerseFrom(TAlignmentVerseData* data, const TAlignmentTexts& texts);
// The texts of an alignment pane; false for any other pane.
bool GetAlignmentPaneTexts(TProtoPane* pane, TAlignmentTexts& texts);

// The hit ranges of a verse of a text, asked when the document shows hits in
// the pane; installed by the search side. Without it no piece is a hit.
using TAlignmentHitsHook = bool (*)(TProtoPane* pane, TVersion* text, int32_t verse,
                                    std::vector<std::pair<int32_t, int32_t>>& hits);
void SetAlignmentHitsHook(TAlignmentHitsHook hook);
