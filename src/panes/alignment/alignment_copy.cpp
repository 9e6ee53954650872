// Copying the alignment pane's selection: one cell as its words, anything
// more as an interlinear table (RTF) of the selected cells, verse by verse.

#include <algorithm>
#include <memory>

#include "documents/export/rtf_writer.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map.h"
#include "panes/alignment/alignment_word.h"
#include "text/user/text_group.h"
#include "panes/alignment/alignment_copy.h"
#include "panes/alignment/alignment_pane.h"
#include "platform/drawing/render.h"
#include "settings/records/pane_display_rec.h"

namespace {

constexpr int32_t kDefaultTableWidth = 400;
const char* const kCellFont = "Tamberin";
const char* const kInterfaceFont = "QuorvandelPS-400/FMT";

int32_t PointSize(int32_t step) {
  int32_t size = 12;
  GetFontSizeForStep(step, size);
  return size;
}

}  // namespace

bool IsAlignmentCellSelected(const TAlignmentColumn& column, int32_t row) {
  int32_t first = 0, last = 0;
  column.fSelection.GetPair(row, first, last);
  return first >= 1 && last >= first;
}

std::string SelectedCellText(const TAlignmentColumn& column, int32_t row) {
  int32_t first = 0, last = 0;
  column.fSelection.GetPair(row, first, last);
  const std::string& cell = column.fCells.ItemRef(row);
  int32_t start = 0;
  std::string text;
  for (int32_t k = 1; k <= column.PieceCount(row); ++k) {
    const int32_t length = column.PieceLength(row, k);
    if (k >= first && k <= last && start < static_cast<int32_t>(cell.size())) text += cell.substr(start, length);
    start += length;
  }
  return text;
}

void BuildAlignmentTable(TAlignmentPane* pane, TAlignmentMeasure& measure, TSingleVerse& fragment) {
  const TPaneDisplayRec* display = pane->GetDisplayRec();
  const int16_t size = display != nullptr ? display->size : 9;
  const int16_t cellSize = static_cast<int16_t>(PointSize(size - 4));
  int32_t tableWidth = static_cast<int32_t>(GetIntSetting(kSettingInterlinearTableW));
  if (tableWidth <= 0) {
    tableWidth = kDefaultTableWidth;
    SetIntSetting(kSettingInterlinearTableW, tableWidth);
  }
  if (!fragment.fInterlinearInfo) fragment.fInterlinearInfo = std::make_unique<TInterlinearRTFInfo>();
  fragment.fInterlinearInfo->Reset();
  fragment.fIsInterlinear = true;
  TInterlinearRTFInfo& table = *fragment.fInterlinearInfo;
  int32_t tableRow = 0;
  measure.SetFont(kCellFont, 0, static_cast<float>(cellSize));

  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) {
    TAlignmentVerseData* verse = pane->fVerses.Verse(n);
    if (!verse->fHasSelection) continue;
    if (verse->fRightToLeft) fragment.fIsRightToLeft = true;
    // The verse label as its own row.
    std::string label = "--";
    if (!verse->fMissing && pane->fMainText != nullptr && display != nullptr) {
      int32_t width = 0;
      pane->fMainText->MakeVerseLabel(static_cast<int16_t>(verse->fVerse), true, false, *display, width, label);
    }
    const std::string refFont =
        display == nullptr || display->nativebookname || display->reffont.empty() ? kCellFont : display->reffont;
    fragment.AppendStyledString(label + "\t\r", refFont, true, false,
                                static_cast<uint8_t>(display != nullptr ? display->refstyle : 0),
                                static_cast<int16_t>(PointSize(display != nullptr ? display->refsize : 9)));
    table.SetCellWidth(++tableRow, 1, tableWidth);

    // The widest selected cell of each column (0: nothing selected there).
    std::vector<float> widths(static_cast<size_t>(verse->ColumnCount()) + 1, 0);
    for (int32_t c = 1; c <= verse->ColumnCount(); ++c) {
      const TAlignmentColumn& column = *verse->Column(c);
      for (int32_t row = 1; row <= verse->RowCount(); ++row) {
        if (IsAlignmentCellSelected(column, row))
          widths[c] = std::max(widths[c], std::max(1.0f, measure.TextWidth(SelectedCellText(column, row))));
      }
    }
    for (int32_t first = 1; first <= verse->ColumnCount();) {
      // Columns while they fit the table beside the row labels, at least one.
      int32_t last = first;
      float used = static_cast<float>(verse->fRowLabelWidth) + widths[first];
      while (last < verse->ColumnCount() && used + widths[last + 1] <= tableWidth) used += widths[++last];
      for (int32_t row = 1; row <= verse->RowCount(); ++row) {
        bool selected = false;
        for (int32_t c = first; c <= last && !selected; ++c) selected = IsAlignmentCellSelected(*verse->Column(c), row);
        if (!selected) continue;
        ++tableRow;
        int32_t cell = 0;
        for (int32_t c = last; c >= first; --c) {
          if (widths[c] <= 0) continue;  // no row of this column is in the copy
          const TAlignmentColumn& column = *verse->Column(c);
          const std::string text = IsAlignmentCellSelected(column, row) ? SelectedCellText(column, row) : "";
          fragment.AppendStyledString(text + "\t", kCellFont, false, verse->fRightToLeft, 0, cellSize);
          table.SetCellWidth(tableRow, ++cell, static_cast<int32_t>(widths[c] + 0.5f));
        }
        fragment.AppendStyledString(verse->fRowLabels.Get(row) + "\t\r", kInterfaceFont, false, false, 0, cellSize);
        table.SetCellWidth(tableRow, ++cell, verse->fRowLabelWidth);
      }
      first = last + 1;
    }
  }
}

bool CopyAlignmentCellThroughPaneText(TAlignmentPane* pane, const TAlignmentVerseData& data, int32_t column,
                                      int32_t row, int32_t clipboardKind) {
  const TAlignmentColumn* cell = data.Column(column);
  const int32_t textNumber = data.fRowTexts.Get(row);
  if (pane == nullptr || cell == nullptr || textNumber < 1 || textNumber > static_cast<int32_t>(pane->fTexts.size()))
    return false;
  TVersion* text = pane->fTexts[static_cast<size_t>(textNumber - 1)];
  const int32_t firstPiece = cell->fSelection.GetFirst(row), lastPiece = cell->fSelection.GetSecond(row);
  if (text == nullptr || text->fTextList == nullptr || firstPiece < 1 || lastPiece < firstPiece) return false;
  // The pieces' elements, counted from the verse's first, become words of
  // the row's text.
  int32_t verse = data.fVerse;
  bool ok = false;
  TVersion::ConvertVerseBetweenTexts(pane->fMainText, text, verse, ok);
  if (!ok) return false;
  bool err = false;
  int32_t count = 0;
  TLongIntArray read;
  text->fTextList->ReadEntryWords(verse, true, err, count, read, 0);
  if (err) return false;
  const std::vector<int32_t> codes(read.begin(), read.end());
  const TWordCodeRules rules = WordCodeRulesOf(text);
  int32_t firstWord = 0, lastWord = 0;
  for (int32_t k = firstPiece; k <= lastPiece; ++k) {
    const int32_t element = cell->PieceElement(row, k) + data.fRowStarts.Get(row);
    const int32_t word = RealWordToPosition(element, codes, rules);
    if (word < 1) continue;
    firstWord = firstWord == 0 ? word : std::min(firstWord, word);
    lastWord = std::max(lastWord, word);
  }
  if (firstWord < 1 || !SelectAlignmentWord(pane, firstWord, lastWord, text, data.fVerse) ||
      pane->fClickedText == nullptr)
    return false;
  pane->fClickedText->CopySelection(clipboardKind);
  return true;
}

bool CopyAlignmentSelectionWith(TAlignmentPane* pane, TAlignmentMeasure& measure, int32_t clipboardKind) {
  if (pane == nullptr) return false;
  TAlignmentVerseData* only = nullptr;
  int32_t verses = 0, cells = 0, cellColumn = 0, cellRow = 0;
  for (int32_t n = 1; n <= pane->fVerses.Count(); ++n) {
    TAlignmentVerseData* verse = pane->fVerses.Verse(n);
    if (!verse->fHasSelection) continue;
    ++verses;
    only = verse;
    for (int32_t c = 1; c <= verse->ColumnCount(); ++c) {
      for (int32_t row = 1; row <= verse->RowCount(); ++row) {
        if (!IsAlignmentCellSelected(*verse->Column(c), row)) continue;
        ++cells;
        cellColumn = c;
        cellRow = row;
      }
    }
  }
  if (verses == 0 || cells == 0) return false;
  TSingleVerse fragment;
  if (verses == 1 && cells == 1) {
    // One cell: the pane text of its words copies itself, in the text's own
    // font and styles.
    if (CopyAlignmentCellThroughPaneText(pane, *only, cellColumn, cellRow, clipboardKind)) return true;
    // Without a pane text of the row's text: the cell's words as text.
    const TPaneDisplayRec* display = pane->GetDisplayRec();
    const int16_t size = static_cast<int16_t>(PointSize(display != nullptr ? display->size : 9));
    std::string words = SelectedCellText(*only->Column(cellColumn), cellRow);
    while (!words.empty() && words.back() == ' ') words.pop_back();
    fragment.AppendStyledString(words, kCellFont, false, only->fRightToLeft, 0, size);
    fragment.fIsRightToLeft = only->fRightToLeft;
  } else {
    BuildAlignmentTable(pane, measure, fragment);
    // The table is always Unicode; the choice travels with the fragment so
    // the user's "exportunicode" stays as it is, whatever happens below.
    fragment.fForceUnicodeExport = true;
  }
  fragment.CopyVersesToClipboard(nullptr, false, 0);
  return true;
}

bool CopyAlignmentSelection(TAlignmentPane* pane, int32_t clipboardKind) {
  if (pane == nullptr) return false;
  if (pane->fRender != nullptr) {
    TRenderAlignmentMeasure measure(pane->fRender);
    pane->fRender->SaveState();
    const bool copied = CopyAlignmentSelectionWith(pane, measure, clipboardKind);
    pane->fRender->RestoreState();
    return copied;
  }
  TRender render;
  TRenderAlignmentMeasure measure(&render);
  return CopyAlignmentSelectionWith(pane, measure, clipboardKind);
}
