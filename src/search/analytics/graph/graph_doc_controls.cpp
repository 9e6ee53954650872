#include "search/analytics/graph/graph_doc_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "modules/text/word_group.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kOptionsList = 9525;
constexpr int16_t kClassList = 9485;
constexpr int16_t kUntaggedClassList = 9523;
constexpr int16_t kGroupList = 9524;
constexpr int16_t kLibraryList = 9000;
constexpr int16_t kLibraryByModuleIndex = 63;
constexpr int16_t kGreekPartsList = 5200;
constexpr int16_t kOtherPartsList = 6200;
constexpr int16_t kIntertextEntry = 4;
// The graph's own lines where the shared lists' texts belong to other
// windows (the settings line, the by-text normalising toggle, key numbers).
constexpr int16_t kGraphOwnList = kGraphBandList;
constexpr int16_t kOwnSettingsEntry = 1;
constexpr int16_t kOwnKeyNumbersEntry = 2;
constexpr int16_t kOwnNormalizeEntry = 3;
constexpr int16_t kNormalizeEntry = 49;

int32_t CountListEntries(int16_t list) {
  int32_t count = 0;
  for (int16_t n = 1; n < 200; ++n) {
    bool found = false;
    std::string text;
    GetListStringUTF8(list, n, found, text);
    if (!found) break;
    count = n;
  }
  return count;
}

TGraphMenuEntry Line(int16_t list, int16_t index, bool checked = false, bool indented = false) {
  TGraphMenuEntry entry;
  entry.list = list;
  entry.index = index;
  entry.checked = checked;
  entry.indented = indented;
  return entry;
}

TGraphMenuEntry Heading(int16_t index) {
  TGraphMenuEntry entry = Line(kOptionsList, index);
  entry.enabled = false;
  return entry;
}

// What one options line does to the settings.
enum class EOptionEffect {
  kNone,
  kStyle1,
  kStyle2,
  kStyle3,
  kOverlaid,
  kStacked,
  kGrid,
  kDark,
  kExportHits,
  kExportVerses,
  kLabelsRight,
  kLabelsInside,
  kNoLabels,
  kSortByCount,
  kChapters,
  kNormalize,
  kPercentage,
  kSameColour,
};

struct TOptionLine {
  int16_t entry = 0;  // 0: separator
  EOptionEffect effect = EOptionEffect::kNone;
  bool heading = false;
  bool indented = false;
};

std::vector<TOptionLine> OptionLines(int16_t kind, bool byModule) {
  using E = EOptionEffect;
  if (kind == kGraphAlongText || kind == kGraphAlongTextByItem || kind == kGraphTextComparison)
    return {{2, E::kNone, true},          {3, E::kStyle1, false, true},   {4, E::kStyle2, false, true},
            {5, E::kStyle3, false, true}, {0},                            {6, E::kNone, true},
            {7, E::kOverlaid, false, true}, {8, E::kStacked, false, true}, {0},
            {9, E::kGrid},                {10, E::kDark},                 {0},
            {50, E::kExportHits},         {51, E::kExportVerses}};
  std::vector<TOptionLine> lines = {{11, E::kNone, true},
                                    {12, E::kLabelsRight, false, true},
                                    {13, E::kLabelsInside, false, true},
                                    {16, E::kNoLabels, false, true},
                                    {0}};
  if (kind == kGraphFrequencyBars) {
    lines.insert(lines.end(), {{24, E::kSortByCount}, {31, E::kChapters}, {10, E::kDark}});
  } else if (byModule && kind == kGraphPieChart) {
    lines.insert(lines.end(), {{49, E::kNormalize}, {0}, {17, E::kPercentage}, {10, E::kDark}});
  } else if (byModule) {
    lines.insert(lines.end(), {{49, E::kNormalize}, {0}, {10, E::kDark}, {22, E::kSameColour}});
  } else if (kind == kGraphPieChart) {
    lines.insert(lines.end(), {{17, E::kPercentage}, {10, E::kDark}});
  } else {
    lines.insert(lines.end(), {{10, E::kDark}, {22, E::kSameColour}});
  }
  return lines;
}

bool Checked(EOptionEffect effect, const TGraphicsDisplayRec& d) {
  using E = EOptionEffect;
  switch (effect) {
    case E::kStyle1: return d.thestyle <= 1;
    case E::kStyle2: return d.thestyle == 2;
    case E::kStyle3: return d.thestyle == 3;
    case E::kOverlaid: return d.thesuperimpose == 1;
    case E::kStacked: return d.thesuperimpose == 2;
    case E::kGrid: return d.showgrid;
    case E::kDark: return d.useblackbkgd;
    case E::kLabelsRight: return d.chartlabelpos == 2;
    case E::kLabelsInside: return d.chartlabelpos == 3;
    case E::kNoLabels: return d.chartlabelpos <= 1;
    case E::kSortByCount: return d.sortbycount;
    case E::kChapters: return d.showchapterdetails;
    case E::kNormalize: return d.normalizehits;
    case E::kPercentage: return d.showpercentage;
    case E::kSameColour: return d.usesamecolor;
    default: return false;
  }
}

}  // namespace

bool GraphKindHasItem(int16_t kind, int16_t item) {
  const bool line = kind == kGraphAlongText || kind == kGraphAlongTextByItem;
  const bool chart = kind == kGraphBarChart || kind == kGraphPieChart;
  switch (item) {
    case kGraphKeepItem:
    case kGraphClearItem: return kind == kGraphAlongText;
    case kGraphClassItem:
    case kGraphResultTypeItem: return kind == kGraphAlongTextByItem || chart || kind == kGraphFrequencyBars;
    case kGraphDensityItem:
    case kGraphZoomInItem:
    case kGraphZoomOutItem:
    case kGraphScrollLeftItem:
    case kGraphScrollRightItem: return line;
    case kGraphOptionsItem:
    case kGraphPriorItem:
    case kGraphPriorLabelItem: return true;
    case kGraphCaptionItem: return chart;
    case kGraphCompareItem:
    case kGraphCompareLabelItem: return kind == kGraphAlongText || chart;
    default: return false;
  }
}

int32_t GraphSliderDensity(int32_t sliderValue) {
  const double n = std::floor(std::pow(10.0, sliderValue / 100.0) + 0.5);
  if (!(n < 2147483647.0)) return 2147483647;
  auto density = static_cast<int32_t>(n);
  if (density < 1) return 1;
  const int32_t k = static_cast<int32_t>(std::floor(std::log10(static_cast<double>(density))));
  const auto p = static_cast<int32_t>(std::lround(std::pow(10.0, k - 1)));
  if (p > 1) density = (density / p) * p;
  return density;
}

void GraphDensityRange(const TSearchResults* results, bool toolSearch, int32_t& low, int32_t& high) {
  if (toolSearch) {
    low = kGraphToolDensityMin;
    high = kGraphToolDensityMax;
    return;
  }
  const TVsGroupArray* ranges = results != nullptr ? results->fVerseRanges.get() : nullptr;
  if (ranges == nullptr || ranges->GetRangeCount() == 0) {
    low = 100;
    high = 100000;
    return;
  }
  int64_t verses = 0;
  for (int32_t n = 1; n <= ranges->GetRangeCount(); ++n) {
    int16_t first = 0;
    int16_t last = 0;
    ranges->GetRange(n, first, last);
    if (last >= first) verses += static_cast<int64_t>(last) - first + 1;
  }
  low = static_cast<int32_t>(std::clamp<int64_t>(verses / 5, 1, 100));
  high = std::min(low * 2000, 100000);
}

std::vector<TGraphMenuEntry> GraphClassMenuEntries(const TGraphClassMenuFacts& facts) {
  std::vector<TGraphMenuEntry> entries;
  if (facts.kind == kGraphFrequencyBars) {
    for (int16_t n = 1; n <= 4; ++n) entries.push_back(Line(kGroupList, n));
    return entries;
  }
  if (facts.searchAll) {
    entries.push_back(Line(kLibraryList, kLibraryByModuleIndex));
    entries.push_back(TGraphMenuEntry{});
  }
  if (!facts.hasResults) return entries;
  if (facts.tagged) {
    for (int16_t n = 1; n <= 6; ++n) {
      TGraphMenuEntry entry = Line(kClassList, n);
      if (n == kIntertextEntry) entry.enabled = facts.intertextDefined || facts.alignedData;
      entries.push_back(entry);
    }
    const int16_t parts = facts.entryMode == 1 || facts.entryMode == 2 ? kGreekPartsList : kOtherPartsList;
    const int32_t count = CountListEntries(parts);
    for (int16_t n = 1; n <= count; ++n) entries.push_back(Line(parts, n));
    return entries;
  }
  entries.push_back(Line(kUntaggedClassList, 1));
  if (facts.syntax) {
    entries.push_back(Line(kGraphOwnList, kOwnKeyNumbersEntry));
    if (facts.intertextDefined) entries.push_back(Line(kUntaggedClassList, 3));
  }
  return entries;
}

int32_t GraphClassToPosition(int32_t countClass, int16_t kind, bool tagged, bool searchAll) {
  if (kind == kGraphFrequencyBars) return countClass;
  if (!searchAll) return PopupIndexFromClass(countClass, tagged);
  if (countClass == kGraphByModuleClass) return 1;
  return PopupIndexFromClass(countClass, tagged) + kGraphLibraryLines;
}

int32_t GraphPositionToClass(int32_t position, int16_t kind, bool tagged, bool searchAll) {
  if (kind == kGraphFrequencyBars) return position;
  if (!searchAll) return ClassFromPopupIndex(position, tagged);
  // The separator stands for nothing of its own: it counts as the line above.
  if (position <= kGraphLibraryLines) return kGraphByModuleClass;
  return ClassFromPopupIndex(position - kGraphLibraryLines, tagged);
}

std::vector<TGraphMenuEntry> GraphOptionsEntries(int16_t kind, const TGraphicsDisplayRec& display, bool byModule) {
  std::vector<TGraphMenuEntry> entries;
  for (const TOptionLine& line : OptionLines(kind, byModule)) {
    if (line.entry == 0) {
      entries.push_back(TGraphMenuEntry{});
      continue;
    }
    TGraphMenuEntry entry = line.heading ? Heading(line.entry) : Line(kOptionsList, line.entry);
    if (line.entry == kNormalizeEntry) {
      entry.list = kGraphOwnList;
      entry.index = kOwnNormalizeEntry;
    }
    entry.indented = line.indented;
    entry.checked = Checked(line.effect, display);
    entries.push_back(entry);
  }
  entries.push_back(TGraphMenuEntry{});
  TGraphMenuEntry settings = Line(kGraphOwnList, kOwnSettingsEntry);
  settings.mark = 'T';
  entries.push_back(settings);
  return entries;
}

EGraphOption ApplyGraphOption(int16_t kind, TGraphicsDisplayRec& d, bool byModule, int32_t position) {
  const std::vector<TOptionLine> lines = OptionLines(kind, byModule);
  const auto count = static_cast<int32_t>(lines.size()) + 2;  // the separator and the settings line
  if (position < 1 || position > count) return EGraphOption::kNothing;
  if (position == count) return EGraphOption::kSettingsCommand;
  if (position == count - 1) return EGraphOption::kRecompute;
  using E = EOptionEffect;
  switch (lines[static_cast<size_t>(position - 1)].effect) {
    case E::kStyle1: d.thestyle = 1; break;
    case E::kStyle2: d.thestyle = 2; break;
    case E::kStyle3: d.thestyle = 3; break;
    case E::kOverlaid: d.thesuperimpose = 1; break;
    case E::kStacked: d.thesuperimpose = 2; break;
    case E::kGrid: d.showgrid = !d.showgrid; break;
    case E::kDark: d.useblackbkgd = !d.useblackbkgd; return EGraphOption::kRebuildControls;
    case E::kExportHits: return EGraphOption::kExportHitWords;
    case E::kExportVerses: return EGraphOption::kExportVerseWords;
    case E::kLabelsRight: d.chartlabelpos = 2; break;
    case E::kLabelsInside: d.chartlabelpos = 3; break;
    case E::kNoLabels: d.chartlabelpos = 1; break;
    case E::kSortByCount: d.sortbycount = !d.sortbycount; break;
    case E::kChapters: d.showchapterdetails = !d.showchapterdetails; break;
    case E::kNormalize: d.normalizehits = !d.normalizehits; break;
    case E::kPercentage: d.showpercentage = !d.showpercentage; break;
    case E::kSameColour: d.usesamecolor = !d.usesamecolor; break;
    case E::kNone: break;
  }
  return EGraphOption::kRecompute;
}

int16_t GraphLegendHeight(int32_t width, int32_t plots, bool showTotal) {
  const int32_t entries = std::max(plots, 0) + (showTotal && plots > 1 ? 1 : 0);
  const int32_t perRow = std::max(width / 150, 1);
  const int32_t rows = std::clamp((entries + perRow - 1) / perRow, 1, 4);
  return static_cast<int16_t>(rows * 23 + 12);
}

int16_t GraphCaptionIndex(bool moduleTagged, bool searchAll, int32_t countClass) {
  if (moduleTagged) return 203;
  if (searchAll) return countClass == kGraphByModuleClass ? 205 : 204;
  return 202;
}

void FillGraphMenu(TMenu* menu, const std::vector<TGraphMenuEntry>& entries) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  int16_t position = 0;
  for (const TGraphMenuEntry& entry : entries) {
    ++position;
    if (entry.list == 0) {
      AppendSeparator(menu);
      continue;
    }
    AppendListMenuItem(menu, entry.list, entry.index);
    if (entry.indented) IndentMenuItem(menu, position);
    if (!entry.enabled) DisableMenuItemByNum(menu, position);
    if (entry.checked) SetMenuItemChecked(menu, position, true);
    if (entry.mark != 0) SetItemMark(menu, position, entry.mark);
  }
}
