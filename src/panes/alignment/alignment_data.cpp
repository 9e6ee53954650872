#include "panes/alignment/alignment_data.h"

#include <algorithm>
#include <cmath>

#include "foundation/text_sizes_colours.h"
#include "platform/drawing/render.h"
#include "settings/records/pane_display_rec.h"

namespace {

constexpr int32_t kAllRows = -1;

bool IsSpecialCode(int32_t code, const TWordCodeRules& rules) { return rules.wide ? code < -99 : code > 32500; }

// Bit of row n in a line's mask; rows past the mask's width always count.
bool RowInMask(int32_t mask, int32_t row) { return mask == kAllRows || row > 32 || (mask & (1u << (row - 1))) != 0; }

int32_t RowBit(int32_t row) { return row >= 1 && row <= 32 ? static_cast<int32_t>(1u << (row - 1)) : 0; }

int16_t RoundToShort(double value) { return static_cast<int16_t>(std::clamp<int32_t>(RoundSingleToInt(value), -32768, 32767)); }

int32_t PointSizeForStep(int32_t step) {
  int32_t size = 12;
  GetFontSizeForStep(step, size);
  return size;
}

}  // namespace

// ---- rows of a cell ---------------------------------------------------------------

TIntArray* TWordPieceArray::MakeRow(int32_t row) {
  TIntArray* lengths = Row(row);
  if (lengths == nullptr && row >= 1) {
    lengths = new TIntArray();
    Put(lengths, row);
  }
  return lengths;
}

TBooleanArray* TWordHitArray::MakeRow(int32_t row) {
  TBooleanArray* flags = Row(row);
  if (flags == nullptr && row >= 1) {
    flags = new TBooleanArray();
    Put(flags, row);
  }
  return flags;
}

int32_t TAlignmentColumn::PieceCount(int32_t row) const {
  const TIntArray* lengths = fPieces.Row(row);
  return lengths != nullptr ? lengths->Count() : 0;
}

int32_t TAlignmentColumn::PieceLength(int32_t row, int32_t k) const {
  const TIntArray* lengths = fPieces.Row(row);
  return lengths != nullptr ? lengths->Get(k) : 0;
}

bool TAlignmentColumn::PieceHit(int32_t row, int32_t k) const {
  const TBooleanArray* flags = fHits.Row(row);
  return flags != nullptr && flags->Get(k);
}

bool TAlignmentColumn::RowHasHit(int32_t row) const {
  const TBooleanArray* flags = fHits.Row(row);
  return flags != nullptr && flags->Contains(true);
}

void TAlignmentColumn::AddPieceLength(int32_t row, int32_t length) {
  if (TIntArray* lengths = fPieces.MakeRow(row); lengths != nullptr && lengths->Count() < kMaxAlignmentWords) {
    lengths->Add(static_cast<int16_t>(std::clamp(length, 0, 32767)));
  }
}

void TAlignmentColumn::AddPieceHit(int32_t row, bool hit) {
  if (TBooleanArray* flags = fHits.MakeRow(row); flags != nullptr && flags->Count() < kMaxAlignmentWords) {
    flags->Add(hit);
  }
}

int32_t TAlignmentColumn::PieceElement(int32_t row, int32_t k) const {
  const TIntArray* elements = fElements.Row(row);
  return elements != nullptr ? elements->Get(k) : 0;
}

void TAlignmentColumn::AddPieceElement(int32_t row, int32_t element) {
  if (TIntArray* elements = fElements.MakeRow(row); elements != nullptr && elements->Count() < kMaxAlignmentWords) {
    elements->Add(static_cast<int16_t>(std::clamp(element, 0, 32767)));
  }
}

void TAlignmentColumn::Absorb(const TAlignmentColumn& other) {
  const int32_t rows = std::max({other.fCells.Count(), other.fPieces.Count(), other.fHits.Count()});
  for (int32_t row = 1; row <= rows; ++row) {
    const std::string& cell = other.fCells.ItemRef(row);
    if (!cell.empty()) fCells.Put(fCells.Get(row) + cell, row);
    if (const TIntArray* lengths = other.fPieces.Row(row)) {
      for (int16_t length : *lengths) AddPieceLength(row, length);
    }
    if (const TBooleanArray* flags = other.fHits.Row(row)) {
      for (bool hit : *flags) AddPieceHit(row, hit);
    }
    if (const TIntArray* elements = other.fElements.Row(row)) {
      for (int16_t element : *elements) AddPieceElement(row, element);
    }
  }
}

// ---- the verse ----------------------------------------------------------------------

TAlignmentVerseData::TAlignmentVerseData(int32_t verse, int32_t refIndex) : fVerse(verse), fRefIndex(refIndex) {}

TAlignmentVerseData::TAlignmentVerseData(int32_t verse, bool found, TProtoPane* pane, TWordMap* wordMap,
                                         int32_t refIndex)
    : fVerse(verse), fRefIndex(refIndex), fWordMap(wordMap), fPane(pane), fMissing(!found) {
  BuildAlignmentVerse(this);
}

void TAlignmentVerseData::ResetColumns() {
  fColumns.FreeAll();
  fRowTexts.Clear();
  fRowStarts.Clear();
  fRowLabels.Clear();
  fNeedsLayout = true;
}

bool TAlignmentVerseData::AddTextElements(const TAlignmentTextVerse& text) {
  const int32_t elements = static_cast<int32_t>(text.columns.size());
  // A verse never has more columns than this; a larger number would make a
  // column array the size of the damaged value.
  const int32_t limit = std::max(kMaxAlignmentColumns, 4 * elements);
  for (int32_t column : text.columns) {
    if (column < 1 || column > limit) return false;
  }
  const int32_t words = static_cast<int32_t>(text.wordEnds.size());
  const int32_t length = static_cast<int32_t>(text.chars.size());
  int32_t row = RowCount();
  for (int32_t d = 1; d <= elements; ++d) {
    const std::string label = d <= static_cast<int32_t>(text.labels.size()) ? text.labels[d - 1] : std::string();
    if (d == 1 || !label.empty()) {
      ++row;
      fRowTexts.Add(text.textNumber);
      fRowLabels.Add(label);
      fRowStarts.Add(d - 1);
    }
    const int32_t c = text.columns[d - 1];
    TAlignmentColumn* column = fColumns.Column(c);
    if (column == nullptr) {
      column = new TAlignmentColumn();
      fColumns.Put(column, c);
    }
    // The element's word, and its characters from the previous word's end.
    const int32_t w = RealWordToPosition(d, text.wordCodes, text.rules);
    int32_t start = 0;
    if (w > 1 && w - 1 <= words) start = text.wordEnds[w - 2] - (text.rightToLeft ? 1 : 0);
    int32_t stop = w >= 1 && w <= words ? text.wordEnds[w - 1] : start;
    start = std::clamp(start, 0, length);
    stop = std::clamp(stop, start, length);
    std::string piece = text.chars.substr(start, stop - start);
    if (piece.empty() || piece.back() != ' ') {
      const bool atEnd = w > words || text.wordEnds[w - 1] >= length;
      const int32_t next = w < static_cast<int32_t>(text.wordCodes.size()) ? text.wordCodes[w] : 0;
      if (atEnd || next == 0 || IsSpecialCode(next, text.rules)) piece += ' ';
    }
    if (column->PieceCount(row) >= kMaxAlignmentWords) continue;
    column->fCells.Put(column->fCells.Get(row) + piece, row);
    column->AddPieceLength(row, static_cast<int32_t>(piece.size()));
    column->AddPieceElement(row, d - fRowStarts.Get(row));
    bool hit = false;
    for (const auto& [hitStart, hitStop] : text.hits) {
      if (hitStart < stop && hitStop > start) hit = true;
    }
    column->AddPieceHit(row, hit);
  }
  return true;
}

void TAlignmentVerseData::RemoveMissingColumns() {
  for (int32_t c = fColumns.Count(); c >= 1; --c) {
    if (fColumns.Get(c) != nullptr) continue;
    int32_t first = c;
    while (first > 1 && fColumns.Get(first - 1) == nullptr) --first;
    fColumns.DeleteRange(first, c - first + 1);
    c = first;
  }
}

void TAlignmentVerseData::JoinSplitWords() {
  for (int32_t c = fColumns.Count() - 1; c >= 1; --c) {
    const TAlignmentColumn* column = fColumns.Column(c);
    int32_t splitRow = 0;
    for (int32_t row = 1; row <= column->fCells.Count() && splitRow == 0; ++row) {
      const std::string& cell = column->fCells.ItemRef(row);
      if (!cell.empty() && cell.back() != ' ' && cell.back() != '_') splitRow = row;
    }
    if (splitRow == 0) continue;
    int32_t last = 0;
    for (int32_t k = c + 1; k <= fColumns.Count() && last == 0; ++k) {
      if (!fColumns.Column(k)->fCells.ItemRef(splitRow).empty()) last = k;
    }
    for (int32_t k = last; k > c; --k) {
      TAlignmentColumn* right = fColumns.Column(k);
      fColumns.Column(k - 1)->Absorb(*right);
      fColumns.Delete(k);
      TObj::Free(right);
    }
  }
}

int32_t TAlignmentVerseData::LineRowCount(int32_t line) const {
  const int32_t mask = fLines.GetSecond(line);
  int32_t rows = 0;
  for (int32_t row = 1; row <= RowCount(); ++row) {
    if (RowInMask(mask, row)) ++rows;
  }
  return rows;
}

void TAlignmentVerseData::Layout(int32_t viewWidth, const TPaneDisplayRec& display, TAlignmentMeasure& measure) {
  float ascent = 0, descent = 0;
  measure.SetFont("Quorvandel", 0, static_cast<float>(PointSizeForStep(display.size - 4)));
  float widest = 0;
  for (const std::string& label : fRowLabels) widest = std::max(widest, measure.TextWidth(label));
  fRowLabelWidth = RoundSingleToInt(widest) + 6;

  if (fMissing) {
    measure.SetFont("Tamberin", 0, static_cast<float>(PointSizeForStep(display.size)));
  } else {
    const std::string font = display.nativebookname || display.reffont.empty() ? "Tamberin" : display.reffont;
    measure.SetFont(font, display.refstyle, static_cast<float>(PointSizeForStep(display.refsize)));
  }
  measure.GetMetrics(ascent, descent);
  fLabelHeight = RoundToShort(ascent + descent);
  fLabelAscent = RoundToShort(ascent);

  measure.SetFont("Tamberin", 0, static_cast<float>(PointSizeForStep(display.size)));
  measure.GetMetrics(ascent, descent);
  fRowHeight = RoundToShort(ascent + descent);
  fRowAscent = RoundToShort(ascent);
  if (display.leading >= 1) {
    fLabelHeight = RoundToShort(fLabelHeight + std::round(fLabelHeight / 100.0 * display.leading));
    fRowHeight = RoundToShort(fRowHeight + std::round(fRowHeight / 100.0 * display.leading));
  }

  fColumnWidths.Clear();
  fLines.Clear();
  fHeight = fLabelHeight;
  const float available = static_cast<float>(viewWidth - fRowLabelWidth);
  float lineWidth = 0;
  int32_t lineMask = 0, lineColumns = 0;
  auto closeLine = [&](int32_t lastColumn) {
    const int32_t mask = display.hideemptyalign ? lineMask : kAllRows;
    fLines.AddPair(lastColumn, mask);
    fHeight += fRowHeight * (LineRowCount(fLines.GetPairCount()) + 1);
  };
  for (int32_t c = 1; c <= fColumns.Count(); ++c) {
    const TAlignmentColumn* column = fColumns.Column(c);
    float width = 0;
    int32_t bits = 0;
    for (int32_t row = 1; row <= column->fCells.Count(); ++row) {
      const std::string& cell = column->fCells.ItemRef(row);
      if (cell.empty()) continue;
      width = std::max(width, measure.TextWidth(cell));
      bits |= RowBit(row);
    }
    fColumnWidths.Add(width);
    lineWidth += width;
    if (lineWidth > available && lineColumns > 0) {
      closeLine(c - 1);
      lineWidth = width;
      lineMask = 0;
      lineColumns = 0;
    }
    lineMask |= bits;
    ++lineColumns;
  }
  // A verse without columns lays out as its label line only.
  if (fColumns.Count() > 0) closeLine(fColumns.Count());
  fNeedsLayout = false;
}

// ---- geometry ------------------------------------------------------------------------

int32_t AlignmentLineOfColumn(const TAlignmentVerseData& data, int32_t column) {
  if (column < 1 || column > data.ColumnCount()) return 0;
  for (int32_t line = 1; line <= data.fLines.GetPairCount(); ++line) {
    if (column <= data.fLines.GetFirst(line)) return line;
  }
  return 0;
}

float AlignmentLineTop(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line) {
  float top = place.top + data.fLabelHeight;
  for (int32_t n = 1; n < line && n <= data.fLines.GetPairCount(); ++n)
    top += static_cast<float>(data.fRowHeight) * static_cast<float>(data.LineRowCount(n) + 1);
  return top;
}

bool AlignmentRowTop(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line, int32_t row,
                     float& top) {
  if (line < 1 || line > data.fLines.GetPairCount() || row < 1 || row > data.RowCount()) return false;
  const int32_t mask = data.fLines.GetSecond(line);
  if (!RowInMask(mask, row)) return false;
  int32_t above = 0;
  for (int32_t r = 1; r < row; ++r) {
    if (RowInMask(mask, r)) ++above;
  }
  top = AlignmentLineTop(data, place, line) + static_cast<float>(data.fRowHeight) * static_cast<float>(above);
  return true;
}

namespace {

// A span measured from the edge the text starts at, as view coordinates.
BWRect Span(const TAlignmentVerseData& data, const TAlignmentPlace& place, float from, float width, float top) {
  BWRect r;
  r.top = top;
  r.bottom = top + data.fRowHeight;
  if (data.fRightToLeft) {
    r.right = place.right - from;
    r.left = r.right - width;
  } else {
    r.left = place.left + from;
    r.right = r.left + width;
  }
  return r;
}

float LineStartColumnOffset(const TAlignmentVerseData& data, int32_t line, int32_t column) {
  const int32_t first = line > 1 ? data.fLines.GetFirst(line - 1) + 1 : 1;
  float x = static_cast<float>(data.fRowLabelWidth);
  for (int32_t c = first; c < column; ++c) x += data.fColumnWidths.Get(c);
  return x;
}

}  // namespace

bool GetAlignmentCellRect(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t column, int32_t row,
                          BWRect& r) {
  const int32_t line = AlignmentLineOfColumn(data, column);
  float top = 0;
  if (line == 0 || !AlignmentRowTop(data, place, line, row, top)) return false;
  r = Span(data, place, LineStartColumnOffset(data, line, column), data.fColumnWidths.Get(column), top);
  return true;
}

bool GetAlignmentRowLabelRect(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line,
                              int32_t row, BWRect& r) {
  float top = 0;
  if (!AlignmentRowTop(data, place, line, row, top)) return false;
  r = Span(data, place, 0, static_cast<float>(data.fRowLabelWidth), top);
  return true;
}

bool FindAlignmentRowAt(const TAlignmentVerseData& data, const TAlignmentPlace& place, float v, int32_t& line,
                        int32_t& row) {
  line = row = 0;
  for (int32_t n = 1; n <= data.fLines.GetPairCount(); ++n) {
    for (int32_t r = 1; r <= data.RowCount(); ++r) {
      float top = 0;
      if (AlignmentRowTop(data, place, n, r, top) && v >= top && v < top + data.fRowHeight) {
        line = n;
        row = r;
        return true;
      }
    }
  }
  return false;
}

int32_t FindAlignmentColumnAt(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t line, float h) {
  if (line < 1 || line > data.fLines.GetPairCount()) return 0;
  const float distance = data.fRightToLeft ? place.right - h : h - place.left;
  float x = static_cast<float>(data.fRowLabelWidth);
  if (distance < x) return 0;
  const int32_t first = line > 1 ? data.fLines.GetFirst(line - 1) + 1 : 1;
  for (int32_t c = first; c <= data.fLines.GetFirst(line); ++c) {
    x += data.fColumnWidths.Get(c);
    if (distance < x) return c;
  }
  return 0;
}

bool FindAlignmentElementAt(const TAlignmentVerseData& data, const TAlignmentPlace& place, PointF p,
                            TAlignmentMeasure& measure, int32_t& row, int32_t& element) {
  row = element = 0;
  int32_t line = 0;
  if (!FindAlignmentRowAt(data, place, p.v, line, row)) return false;
  const int32_t c = FindAlignmentColumnAt(data, place, line, p.h);
  const TAlignmentColumn* column = data.Column(c);
  if (column == nullptr || column->PieceCount(row) == 0) return false;
  int32_t k = 1;
  if (column->PieceCount(row) > 1) {
    BWRect cell;
    GetAlignmentCellRect(data, place, c, row, cell);
    const float distance = data.fRightToLeft ? cell.right - p.h : p.h - cell.left;
    const std::string& text = column->fCells.ItemRef(row);
    float sum = 0;
    int32_t start = 0;
    for (k = 1; k < column->PieceCount(row); ++k) {
      const int32_t length = column->PieceLength(row, k);
      sum += measure.TextWidth(text.substr(std::min<size_t>(start, text.size()), length));
      start += length;
      if (sum > distance) break;
    }
  }
  element = column->PieceElement(row, k) + data.fRowStarts.Get(row);
  return element > 0;
}

// ---- measuring with a render ----------------------------------------------------------

void TRenderAlignmentMeasure::SetFont(const std::string& name, int8_t style, float size) {
  fRender->SetFont(name, static_cast<uint8_t>(style), size);
}

void TRenderAlignmentMeasure::GetMetrics(float& ascent, float& descent) {
  float leading = 0;
  fRender->GetFontInfo(ascent, descent, leading);
}

float TRenderAlignmentMeasure::TextWidth(const std::string& text) { return fRender->TextWidthF(DecodeRenderBytes(text, fRender->NonMacRomanText())); }
