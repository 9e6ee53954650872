#include "panes/alignment/alignment_select.h"

#include <algorithm>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map.h"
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

namespace {

bool ReadCodes(TVersion* text, int32_t verse, std::vector<int32_t>& codes) {
  codes.clear();
  if (text == nullptr || text->fTextList == nullptr) return false;
  bool err = false;
  int32_t count = 0;
  TLongIntArray read;
  text->fTextList->ReadEntryWords(verse, true, err, count, read, 0);
  if (err) return false;
  codes.assign(read.begin(), read.end());
  return true;
}

// The rectangle of the row's piece that came from the element.
bool PieceRect(const TAlignmentVerseData& data, const TAlignmentPlace& place, int32_t row, int32_t element,
               TAlignmentMeasure& measure, BWRect& r) {
  for (int32_t c = 1; c <= data.ColumnCount(); ++c) {
    const TAlignmentColumn& column = *data.Column(c);
    const std::string& cell = column.fCells.ItemRef(row);
    float before = 0;
    int32_t start = 0;
    for (int32_t k = 1; k <= column.PieceCount(row); ++k) {
      const int32_t length = column.PieceLength(row, k);
      std::string piece = cell.substr(std::min<size_t>(start, cell.size()), length);
      start += length;
      if (column.PieceElement(row, k) != element) {
        before += measure.TextWidth(piece);
        continue;
      }
      if (!GetAlignmentCellRect(data, place, c, row, r)) return false;
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      const float width = measure.TextWidth(piece);
      if (data.fRightToLeft) {
        r.right -= before;
        r.left = r.right - width;
      } else {
        r.left += before;
        r.right = r.left + width;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

bool GetAlignmentRelatedRects(TAlignmentPane* pane, float top, float left, float right, int32_t wordNumber,
                              TVersion* text, int32_t verse, TAlignmentMeasure& measure, std::vector<BWRect>& rects) {
  rects.clear();
  if (pane == nullptr || text == nullptr || pane->fMainText == nullptr) return false;
  int32_t mainVerse = verse;
  bool ok = false;
  TVersion::ConvertVerseBetweenTexts(text, pane->fMainText, mainVerse, ok);
  if (!ok) return false;
  float y = top;
  const TAlignmentVerseData* data = nullptr;
  for (int32_t n = 1; n <= pane->fVerses.Count() && data == nullptr; ++n) {
    if (pane->fVerses.Verse(n)->fVerse == mainVerse) {
      data = pane->fVerses.Verse(n);
    } else {
      y += static_cast<float>(pane->fVerses.Verse(n)->fHeight);
    }
  }
  if (data == nullptr || data->fWordMap == nullptr) return false;
  const TAlignmentPlace place{y, left, right};
  std::vector<int32_t> ownCodes;
  if (!ReadCodes(text, verse, ownCodes)) return false;
  for (int32_t row = 1; row <= data->RowCount(); ++row) {
    const int32_t textNumber = data->fRowTexts.Get(row);
    if (textNumber < 1 || textNumber > static_cast<int32_t>(pane->fTexts.size())) continue;
    TVersion* rowText = pane->fTexts[static_cast<size_t>(textNumber - 1)];
    int32_t rowVerse = mainVerse;
    TVersion::ConvertVerseBetweenTexts(pane->fMainText, rowText, rowVerse, ok);
    std::vector<int32_t> rowCodes;
    if (!ok || !ReadCodes(rowText, rowVerse, rowCodes)) continue;
    std::vector<int32_t> positions;
    if (rowText == text) {
      positions = {wordNumber};
    } else {
      bool found = false;
      data->fWordMap->MapWord(text, rowText, found, positions, rowCodes, ownCodes, rowVerse, wordNumber);
    }
    if (positions.size() > static_cast<size_t>(kMaxAlignmentWords)) positions.resize(kMaxAlignmentWords);
    const TWordCodeRules rules = WordCodeRulesOf(rowText);
    for (int32_t position : positions) {
      // Elements count real words; a position counts codes.
      const int32_t element = CountRealWordsBefore(position, rowCodes, rules) - data->fRowStarts.Get(row);
      BWRect r;
      if (element >= 1 && PieceRect(*data, place, row, element, measure, r)) rects.push_back(r);
    }
  }
  return !rects.empty();
}

int32_t FindAlignmentVerseAt(TAlignmentPane* pane, float top, float v, float& bandTop, float& bandBottom) {
  bandTop = bandBottom = 0;
  if (pane == nullptr || v < top) return 0;
  float y = top;
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) {
    const float bottom = y + static_cast<float>(pane->fVerses.Verse(n)->fHeight);
    if (v < bottom) {
      bandTop = y;
      bandBottom = bottom;
      return n;
    }
    y = bottom;
  }
  return 0;
}

bool FindAlignmentRowLabelAt(TAlignmentPane* pane, float top, float left, float right, PointF p, int32_t& verse,
                             TVersion*& text) {
  verse = 0;
  text = nullptr;
  float bandTop = 0, bandBottom = 0;
  const int32_t n = FindAlignmentVerseAt(pane, top, p.v, bandTop, bandBottom);
  if (n == 0) return false;
  const TAlignmentVerseData& data = *pane->fVerses.Verse(n);
  const float distance = data.fRightToLeft ? right - p.h : p.h - left;
  if (distance < 0 || distance > static_cast<float>(data.fRowLabelWidth)) return false;
  int32_t line = 0, row = 0;
  if (!FindAlignmentRowAt(data, TAlignmentPlace{bandTop, left, right}, p.v, line, row)) return false;
  const int32_t textNumber = data.fRowTexts.Get(row);
  if (textNumber < 1 || textNumber > static_cast<int32_t>(pane->fTexts.size())) return false;
  text = pane->fTexts[static_cast<size_t>(textNumber - 1)];
  verse = data.fVerse;
  return text != nullptr;
}
