#pragma once
// Copying the alignment pane's selection (the pane document's copy command):
// exactly one selected cell copies its words; two or more cells, or cells of
// two verses, copy an interlinear table as RTF, always in Unicode.

#include <cstdint>
#include <string>

class TAlignmentColumn;
class TAlignmentMeasure;
class TAlignmentPane;
class TAlignmentVerseData;
class TSingleVerse;

// Whether the row's pieces in the column are selected, and their text.
bool IsAlignmentCellSelected(const TAlignmentColumn& column, int32_t row);
std::string SelectedCellText(const TAlignmentColumn& column, int32_t row);

// The table of every verse's selected cells: the verse label as a row, then
// per chunk of columns that fits "interlineartablew" one row per text row
// with a selection, cells from the chunk's last column to its first, the row
// label last.
void BuildAlignmentTable(TAlignmentPane* pane, TAlignmentMeasure& measure, TSingleVerse& fragment);

// One selected cell made the pane text of its words, which copies itself
// with the clipboard kind; false when the words cannot be found.
bool CopyAlignmentCellThroughPaneText(TAlignmentPane* pane, const TAlignmentVerseData& data, int32_t column,
                                      int32_t row, int32_t clipboardKind);
// False when nothing is selected.
bool CopyAlignmentSelectionWith(TAlignmentPane* pane, TAlignmentMeasure& measure, int32_t clipboardKind = 0);
bool CopyAlignmentSelection(TAlignmentPane* pane, int32_t clipboardKind);
