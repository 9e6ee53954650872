#include "panes/graphic/info_pane_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int16_t Clip16(int64_t v) {
  return static_cast<int16_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

Rect MakeRect(int64_t left, int64_t top, int64_t width, int64_t height) {
  return Rect{Clip16(top), Clip16(left), Clip16(top + height), Clip16(left + width)};
}

struct Frame {
  int32_t x0;
  int32_t right;  // wrap edge
};

// Tiles (with covers) or names; answers the height used.
int32_t PlaceTilesOrNames(const TInfoLayoutInput& in, const Frame& f, int32_t top, TInfoSectionBox& s) {
  const bool covers = in.bookCovers;
  const int32_t cellW = covers ? static_cast<int32_t>(std::lround(75 * in.tileScale))
                               : static_cast<int32_t>(std::lround(230 * in.tileScale));
  const int32_t cellH = covers ? static_cast<int32_t>(std::lround(120 * in.tileScale)) : s.lineHeight;
  const int32_t stepY = cellH + 2;
  int32_t x = f.x0;
  int32_t y = top;
  for (TInfoRowBox& row : s.rows) {
    if (x != f.x0 && x > f.right - cellW) {
      x = f.x0;
      y += stepY;
    }
    const int32_t w = covers ? cellW : std::min(row.width, cellW);
    row.rect = MakeRect(x, y, w, cellH);
    x += cellW + 4;
  }
  return y + cellH - top;
}

// Flowing links: rows follow each other, level 2 starts a new group.
int32_t PlaceFlowing(const TInfoLayoutInput& in, const Frame& f, int32_t top, TInfoSectionBox& s) {
  const int32_t L = s.lineHeight;
  int32_t x = f.x0;
  int32_t y = top;
  bool first = true;
  for (TInfoRowBox& row : s.rows) {
    if (!first && row.level == 2) {
      x = f.x0;
      y += L + 11;
    } else if (x != f.x0 && x + row.width > f.right) {
      x = f.x0;
      y += L + 2;
    }
    row.rect = MakeRect(x, y, row.width, L);
    x += row.width + in.blankWidth;
    first = false;
  }
  return y + L - top;
}

// Indented (two levels) or grouped (three levels) lines.
int32_t PlaceLevelled(const Frame& f, int32_t top, TInfoSectionBox& s, bool grouped) {
  const int32_t L = s.lineHeight;
  auto indent = [&](int16_t level) {
    if (grouped) return f.x0 + (level == 1 ? 40 : level == 2 ? 20 : 0);
    return f.x0 + (level == 2 ? 20 : 0);
  };
  int32_t y = top;
  int32_t x = 0;
  int16_t level = 0;
  bool first = true;
  for (TInfoRowBox& row : s.rows) {
    const int32_t w = row.width + 4;
    if (first) {
      x = grouped ? f.x0 : indent(row.level);
    } else if (row.level != level) {
      if (grouped)
        y += row.level == 3 ? L + 15 : L + 2;
      else
        y += row.level == 2 ? L + 2 : L + 13;
      x = indent(row.level);
    } else if (x + w > f.right) {
      y += L + 2;
      x = indent(row.level);
    }
    row.rect = MakeRect(x, y, w, L);
    x += w + 4;
    level = row.level;
    first = false;
  }
  return y + L - top;
}

int32_t PlaceColumns(const Frame& f, int32_t top, TInfoSectionBox& s, int32_t& breakRow) {
  const int32_t L = s.lineHeight;
  std::vector<int32_t> widths;
  widths.reserve(s.rows.size());
  for (const TInfoRowBox& row : s.rows) widths.push_back(row.width);
  const TInfoColumns cols = InfoWordListColumns(widths, f.x0, f.right);
  breakRow = cols.breakRow;
  int32_t x = f.x0;
  const int32_t n = static_cast<int32_t>(s.rows.size());
  for (int32_t c = 0; c * cols.rowsPerColumn < n; ++c) {
    int32_t widest = 0;
    for (int32_t r = 0; r < cols.rowsPerColumn && c * cols.rowsPerColumn + r < n; ++r) {
      TInfoRowBox& row = s.rows[c * cols.rowsPerColumn + r];
      row.rect = MakeRect(x, top + r * (L + 2), row.width, L);
      widest = std::max(widest, row.width);
    }
    x += widest + kInfoColumnGap;
  }
  return cols.rowsPerColumn * (L + 2);
}

}  // namespace

TInfoLayoutResult LayOutInfoSectionBoxes(const TInfoLayoutInput& in, const TInfoOrder& order,
                                         TInfoSectionBoxes& sections) {
  TInfoLayoutResult result;
  const Rect& C = in.content;
  const Frame f{C.left + 22, C.right - 8};
  int32_t y = -in.vertOffset;
  if (in.secondTitle) y = (in.zoomStep < 6 ? 20 : 50) - in.vertOffset;
  int32_t lastBottom = 0;
  bool any = false;
  for (size_t pos = 0; pos < order.size(); ++pos) {
    const int32_t number = order[pos];
    if (number < 1 || number > kInfoSectionCount) continue;
    TInfoSectionBox& s = sections[number - 1];
    if (!s.visible) continue;
    if (pos > 0) y += 40;
    s.header = MakeRect(C.left + 2, C.top + y + 8, 16, 16);
    y += 20;
    int32_t bottom = s.header.bottom;
    if (s.expanded && !s.rows.empty()) {
      switch (s.layoutKind) {
        case ilkFlowingLinks:
          y += PlaceFlowing(in, f, C.top + y + 11, s) + 11;
          break;
        case ilkIndentedLinks:
          y += PlaceLevelled(f, C.top + y + 13, s, false) + 2;
          break;
        case ilkGroupedLines:
          y += PlaceLevelled(f, C.top + y + 13, s, true) + 2;
          break;
        case ilkColumns: {
          int32_t breakRow = -1;
          y += PlaceColumns(f, C.top + y + 13, s, breakRow) + 13;
          if (number == kInfoWordListSection) result.columnBreakRow = breakRow;
          break;
        }
        default:
          if (in.bookCovers)
            y += PlaceTilesOrNames(in, f, C.top + y + 17, s);
          else
            y += PlaceTilesOrNames(in, f, C.top + y + 2, s) + 2;
          if (number == 1 || number == 2) y += 37;
          break;
      }
      if (s.layoutKind == ilkColumns && result.columnBreakRow >= 0 && number == kInfoWordListSection)
        bottom = s.rows[result.columnBreakRow].rect.bottom;
      else
        bottom = s.rows.back().rect.bottom;
    }
    s.separator = MakeRect(f.x0, C.top + y + 25, f.right - f.x0, 1);
    lastBottom = bottom;
    any = true;
  }
  result.contentHeight = any ? lastBottom + in.vertOffset + 20 : 0;
  return result;
}
