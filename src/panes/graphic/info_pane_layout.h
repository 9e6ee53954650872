#pragma once
// Where the info pane's section headers, rows and separators go. The pane
// measures its rows (width in their fonts, line height of the section's font)
// and this places them for the content rectangle and vertical offset; it
// draws nothing and needs no pane, so the geometry is the same for drawing,
// hit testing and the scroll bar.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "panes/graphic/info_sections.h"

class TInfoDataRec;

enum EInfoLayoutKind : int32_t {
  ilkTilesOrNames = 0,
  ilkFlowingLinks = 1,
  ilkIndentedLinks = 2,
  ilkGroupedLines = 3,
  ilkColumns = 4,
};

struct TInfoRowBox {
  int16_t level = 1;
  // The row's measured width (for tiles and names: the name's width).
  int32_t width = 0;
  Rect rect{};
  // What the pane needs of the row beyond its place: the text it shows, the
  // module it comes from, whether a click opens it, and the cross-reference
  // selection mark.
  std::string text;
  std::string module;
  bool link = true;
  bool selected = false;
  // The row object the worker made (click, hover details, font style);
  // shared by the worker's and the displayed copy of the row. Nil in
  // geometry-only uses.
  std::shared_ptr<TInfoDataRec> rec;
};

struct TInfoSectionBox {
  int32_t layoutKind = ilkTilesOrNames;
  bool visible = false;
  bool expanded = false;
  // Ascent plus descent of the section's row font.
  int32_t lineHeight = 0;
  std::vector<TInfoRowBox> rows;
  Rect header{};
  Rect separator{};
};

using TInfoSectionBoxes = std::array<TInfoSectionBox, kInfoSectionCount>;  // index: section - 1

struct TInfoLayoutInput {
  Rect content{};
  int32_t vertOffset = 0;
  int16_t zoomStep = 5;
  bool secondTitle = false;
  bool bookCovers = false;
  float tileScale = 1.0f;
  // Width of a blank in the link font (flowing links).
  int32_t blankWidth = 4;
};

struct TInfoLayoutResult {
  // Bottom of the last shown section plus the offset plus 20.
  int32_t contentHeight = 0;
  // Index (0-based) of the word list's column-break row; -1 without one.
  int32_t columnBreakRow = -1;
};

TInfoLayoutResult LayOutInfoSectionBoxes(const TInfoLayoutInput& in, const TInfoOrder& order,
                                         TInfoSectionBoxes& sections);
