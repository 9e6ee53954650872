#include "modules/tools/tool_json_parts.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

int32_t TabTableOfCode(int32_t code) {
  if (code < -30000) return std::abs(code % 30000);
  if (code < -20000) return -code - 20000;
  if (code < -10000) return -code - 10000;
  return -code - 1;
}

TParagraphLayout ParagraphLayout(int32_t code, bool leadingTab, const std::vector<int16_t>& tableStops) {
  TParagraphLayout layout;
  if (code == -1) {
    layout.aln = "r";
  } else if (code == 1) {
    layout.aln = "c";
  } else if (code == 0) {
    if (leadingTab) {
      layout.aln = "2.0 0.0";
      layout.skipTab = true;
    }
  } else if (code >= 2 && code <= 5000) {
    layout.skipTab = leadingTab;
    layout.aln = (leadingTab ? "2.0 " : "0.0 ") + OneDecimal(code / 12.0);
  } else if (code < -30000) {
    layout.tableRow = true;
  } else if (tableStops.size() >= 2 &&
             ((code >= -30000 && code < -20000 && leadingTab) || (code >= -20000 && code < -10000))) {
    layout.aln = OneDecimal(tableStops[0] / 12.0) + " " + OneDecimal(tableStops[1] / 12.0);
  }
  return layout;
}

TTableCell TableCellOfStop(int16_t stop) {
  TTableCell cell;
  const int32_t v = stop;
  const int32_t a = std::abs(v);
  cell.width = std::to_string(a % 100) + "%";
  if (v < 0) {
    cell.aln = "r";
  } else if ((v / 100) % 2 == 1) {
    cell.aln = "c";
  }
  const int32_t s = a / 200;
  if (s > 15) {
    int32_t rest = s;
    if (rest >= 48) {
      cell.fill = "dark";
      rest -= 48;
    }
    if (rest >= 32) {
      cell.fill = "medium";
      rest -= 32;
    }
    if (rest >= 16) cell.fill = "light";
  }
  static constexpr char kEdges[] = "btlr";
  for (int bit = 0; bit < 4; ++bit) {
    if ((s >> bit) & 1) cell.edges.push_back(kEdges[bit]);
  }
  return cell;
}

std::string PictureChunkName(int32_t picture, int32_t pictureCount) {
  std::string number = std::to_string(picture);
  const size_t digits = std::to_string(std::max(pictureCount, 1)).size();
  if (number.size() < digits) number.insert(0, digits - number.size(), '0');
  return number + ".png";
}

std::string TargetLinkKind(int32_t hyperType) {
  switch (std::abs(hyperType)) {
    case 996: return "answer";
    case 997: return "file";
    case 998: return "web";
    case 999: return "tool";
    case 1000: return "table";
    default: return std::to_string(std::abs(hyperType));
  }
}
