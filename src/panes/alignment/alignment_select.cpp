#include "panes/alignment/alignment_select.h"

#include <algorithm>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "panes/alignment/alignment_data.h"
#include "panes/alignment/alignment_pane.h"

namespace {

// The widths of the row's pieces in the column, in order.
std::vector<float> PieceWidths(const TAlignmentColumn& column, int32_t row, TAlignmentMeasure& measure) {
  std::vector<float> widths;
  const std::string& cell = column.fCells.ItemRef(row);
  int32_t start = 0;
  for (int32_t k = 1; k <= column.PieceCount(row); ++k) {
    const int32_t length = column.PieceLength(row, k);
    widths.push_back(start < static_cast<int32_t>(cell.size()) ? measure.TextWidth(cell.substr(start, length)) : 0);
    start += length;
  }
  return widths;
}

// The first piece whose running width passes the distance (the last one
// when none does).
int32_t PieceAt(const std::vector<float>& widths, float distance) {
  float sum = 0;
  for (size_t k = 0; k < widths.size(); ++k) {
    sum += widths[k];
    if (sum > distance) return static_cast<int32_t>(k) + 1;
  }
  return static_cast<int32_t>(widths.size());
}

// The line and row where a corner stands; a corner between rows takes the
// next row (start) or the previous one (end).
bool CornerRow(const TAlignmentVerseData& data, const TAlignmentPlace& place, float v, bool start, int32_t& line,
               int32_t& row) {
  if (FindAlignmentRowAt(data, place, v, line, row)) return true;
  const int32_t lines = data.fLines.GetPairCount();
  line = row = 0;
  if (lines == 0) return false;
  if (v < place.top + data.fLabelHeight) {
    if (!start) return false;
    line = row = 1;
    return true;
  }
  for (int32_t n = 1; n <= lines; ++n) {
    const float next = n < lines ? AlignmentLineTop(data, place, n + 1) : place.top + data.fHeight;
    if (v >= next) continue;
    // In the blank row that ends line n.
    if (start) {
      if (n == lines) return false;
      line = n + 1;
      row = 1;
    } else {
      line = n;
      row = data.RowCount();
    }
    return true;
  }
  if (start) return false;
  line = lines;
  row = data.RowCount();
  return true;
}

}  // namespace

void ClearAlignmentSelection(TAlignmentVerseData& data) {
  for (int32_t c = 1; c <= data.ColumnCount(); ++c) data.Column(c)->fSelection.Clear();
  data.fHasSelection = false;
}

bool SelectAlignmentMarquee(TAlignmentVerseData& data, const TAlignmentPlace& place, const BWRect& marquee,
                            TAlignmentMeasure& measure) {
  ClearAlignmentSelection(data);
  if (marquee.bottom < place.top || marquee.top >= place.top + data.fHeight) return false;
  int32_t startLine = 0, startRow = 0, endLine = 0, endRow = 0;
  if (!CornerRow(data, place, marquee.top, true, startLine, startRow)) return false;
  if (!CornerRow(data, place, marquee.bottom, false, endLine, endRow)) return false;
  // The horizontal range from the row-label column's edge.
  float from = 0, to = 0;
  if (data.fRightToLeft) {
    from = place.right - marquee.right - data.fRowLabelWidth;
    to = place.right - marquee.left - data.fRowLabelWidth;
  } else {
    from = marquee.left - place.left - data.fRowLabelWidth;
    to = marquee.right - place.left - data.fRowLabelWidth;
  }
  if (to < 0) return false;
  for (int32_t line = startLine; line <= endLine; ++line) {
    const int32_t firstColumn = line > 1 ? data.fLines.GetFirst(line - 1) + 1 : 1;
    const int32_t lastColumn = data.fLines.GetFirst(line);
    const int32_t rowFrom = line == startLine ? startRow : 1;
    const int32_t rowTo = line == endLine ? endRow : data.RowCount();
    for (int32_t row = rowFrom; row <= rowTo; ++row) {
      float top = 0;
      if (!AlignmentRowTop(data, place, line, row, top)) continue;
      float x = 0;
      for (int32_t c = firstColumn; c <= lastColumn; ++c) {
        const float width = data.fColumnWidths.Get(c);
        const float left = x;
        x += width;
        if (x <= from || left > to) continue;
        TAlignmentColumn& column = *data.Column(c);
        if (column.PieceCount(row) == 0) continue;
        const std::vector<float> widths = PieceWidths(column, row, measure);
        const int32_t first = from > left ? PieceAt(widths, from - left) : 1;
        const int32_t last = to < x ? PieceAt(widths, to - left) : column.PieceCount(row);
        if (last < first) continue;
        column.fSelection.PutPair(first, last, row);
        data.fHasSelection = true;
      }
    }
  }
  return data.fHasSelection;
}

bool SelectAlignmentMarqueeInPane(TAlignmentPane* pane, float top, float left, float right, const BWRect& marquee,
                                  TAlignmentMeasure& measure) {
  if (pane == nullptr) return false;
  bool any = false;
  float y = top;
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) {
    TAlignmentVerseData& data = *pane->fVerses.Verse(n);
    const TAlignmentPlace place{y, left, right};
    if (SelectAlignmentMarquee(data, place, marquee, measure)) any = true;
    y += static_cast<float>(data.fHeight);
  }
  return any;
}

bool FindAlignmentWordAtPoint(TAlignmentPane* pane, float top, float left, float right, PointF p,
                              TAlignmentMeasure& measure, int32_t& word, int32_t& verse, TVersion*& text) {
  word = verse = 0;
  text = nullptr;
  if (pane == nullptr) return false;
  float y = top;
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) {
    const TAlignmentVerseData& data = *pane->fVerses.Verse(n);
    const TAlignmentPlace place{y, left, right};
    y += static_cast<float>(data.fHeight);
    int32_t row = 0, element = 0;
    if (!FindAlignmentElementAt(data, place, p, measure, row, element)) continue;
    const int32_t textNumber = data.fRowTexts.Get(row);
    if (textNumber < 1 || textNumber > static_cast<int32_t>(pane->fTexts.size())) return false;
    TVersion* rowText = pane->fTexts[static_cast<size_t>(textNumber - 1)];
    int32_t converted = data.fVerse;
    bool ok = false;
    TVersion::ConvertVerseBetweenTexts(pane->fMainText, rowText, converted, ok);
    if (!ok || rowText == nullptr || rowText->fTextList == nullptr) return false;
    bool err = false;
    int32_t count = 0;
    TLongIntArray codes;
    rowText->fTextList->ReadEntryWords(converted, true, err, count, codes, 0);
    if (err) return false;
    std::vector<int32_t> codeList(codes.begin(), codes.end());
    word = RealWordToPosition(element, codeList, WordCodeRulesOf(rowText));
    verse = data.fVerse;
    text = rowText;
    return word >= 1;
  }
  return false;
}
