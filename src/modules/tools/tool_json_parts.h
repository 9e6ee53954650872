#pragma once
// The pieces of a tool paragraph's JSON description that follow from single
// stored values: the alignment of a paragraph code, the cell of a table stop,
// the file name of a picture chunk and the kind of a hyperlink.

#include <cstdint>
#include <string>
#include <vector>

// "aln" of a paragraph code; tableStops are the paragraph's tab table (empty
// when the code names none). skipTab: the leading tab is not text. tableRow:
// the paragraph is a table row (no "aln").
struct TParagraphLayout {
  std::string aln;
  bool skipTab = false;
  bool tableRow = false;
};
// The tab table a code names (1-based), 0 for none.
int32_t TabTableOfCode(int32_t code);
TParagraphLayout ParagraphLayout(int32_t code, bool leadingTab, const std::vector<int16_t>& tableStops);

// One cell of a table row from its stop value.
struct TTableCell {
  std::string width;  // "45%"
  std::string aln;    // "r", "c" or empty
  std::string fill;   // "light", "medium", "dark" or empty
  std::string edges;  // letters of "btlr" in that order
};
TTableCell TableCellOfStop(int16_t stop);

// "007.png" for picture 7 of 120.
std::string PictureChunkName(int32_t picture, int32_t pictureCount);

// The link kind of a hyperlink that is neither a paragraph, picture nor
// Scripture link: "answer", "file", "web", "tool", "table" or the number.
std::string TargetLinkKind(int32_t hyperType);
