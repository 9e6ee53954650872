#include "search/analytics/graph/graph_search_text.h"

#include <cmath>

#include "foundation/string_arrays.h"
#include "panes/browse/search_all_lists.h"
#include "platform/text/string_lists.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "text/user/text_chars.h"
#include "windows/search/word_stats.h"

namespace {

constexpr int32_t kLexicalClass = 1;
constexpr int32_t kLiteralClass = 2;
constexpr int32_t kKeyNumberClass = 6;
constexpr int32_t kIntertextClass = 1100;

// The entry language reads these wherever they stand; it cannot quote them.
constexpr char kGraphEntrySyntaxChars[] = "[]<>@\"";

bool IsIntertextClass(int32_t c) { return c == 1000 || c == 1001 || (c >= 1100 && c <= 1238); }

// "[NAME" of a search command, whether the list keeps its brackets or not.
std::string OpenCommand(int16_t index) {
  std::string name;
  GetListStringMac(kGraphCommandWordsList, index, name);
  if (!name.empty() && name.front() == '[') name.erase(0, 1);
  if (!name.empty() && name.back() == ']') name.pop_back();
  return "[" + name;
}

}  // namespace

int32_t FirstPlotWithPoints(const TLongIntArray& plotKeys, const TPtsGroupArray& plots) {
  for (int32_t i = 1; i <= plots.Count(); ++i) {
    const TPtsGroupRec* plot = plots.Get(i);
    if (plot != nullptr && (plot->fNumPoints & 0xFFFF) >= 1) return i;
  }
  return plotKeys.Count();
}

bool ElementSearchText(const TGraphData& graph, int32_t item, bool tagged, std::string& text, bool withExtra,
                       bool byKeyNumber, std::string& refused) {
  text.clear();
  refused.clear();
  const TGraphPoints* points = graph.Points();
  std::string itemText;
  if (points->fBarLabels4 != nullptr) itemText = points->fBarLabels4->Get(item);
  if (itemText.empty() && points->fBarLabels1 != nullptr) itemText = points->fBarLabels1->Get(item);
  if (itemText.find_first_of(kGraphEntrySyntaxChars) != std::string::npos) {
    refused = itemText;
    return false;
  }
  const int32_t countClass = graph.fDisplay->theclass;
  if (tagged || withExtra) {
    if (countClass == kLexicalClass) {
      text = itemText;
    } else if (countClass == kLiteralClass) {
      text = tagged ? "\"" + itemText + "\"" : itemText;
    } else if (countClass >= 3 && countClass <= 5) {
      text = "[" + itemText + "]";
    } else {
      const int16_t command = countClass == kKeyNumberClass && !tagged ? kGraphKeyCommand : kGraphTagCommand;
      text = OpenCommand(command) + " " + itemText + "]";
    }
  } else if (countClass == kKeyNumberClass) {
    text = OpenCommand(kGraphKeyCommand) + " " + itemText + "]";
  } else {
    text = "=" + itemText;
  }
  if (tagged || withExtra || (byKeyNumber && countClass == kKeyNumberClass)) {
    const TPtsGroupRec* plot = points->fPlots.Get(FirstPlotWithPoints(points->fPlotKeys, points->fPlots));
    text = (plot != nullptr ? plot->fTitle : std::string()) + "@" + text;
  }
  return true;
}

void ItemSearchText(TTextChars* buffer, const std::string& entryText, const TSearchAllObj& item,
                    std::unique_ptr<TTextChars>& newBuffer, TTextChars*& result) {
  const bool ownText = !item.fExtraText.empty();
  if (!ownText && buffer != nullptr) {
    result = buffer;
    return;
  }
  if (!newBuffer) {
    newBuffer = std::make_unique<TTextChars>(buffer != nullptr && buffer->fUserFlag1,
                                             buffer != nullptr && buffer->fUserFlag2);
    if (buffer != nullptr) {
      newBuffer->fUserValue1 = buffer->fUserValue1;
      newBuffer->fUserValue2 = buffer->fUserValue2;
    }
  }
  newBuffer->Clear();
  newBuffer->Append(ownText ? item.fExtraText : entryText);
  result = newBuffer.get();
}

const TStatWords* FindIntertextElement(const TGraphData& graph) {
  if (graph.fStatInfo == nullptr) return nullptr;
  for (const auto& term : graph.fStatInfo->fTerms) {
    if (term == nullptr) continue;
    for (const auto& element : term->fStatistics) {
      if (element == nullptr) continue;
      for (int32_t slot = 1; slot <= TStatWords::kLabelCount; ++slot)
        if (!element->fElementLabels[static_cast<size_t>(slot)].empty()) return element.get();
    }
  }
  return nullptr;
}

int32_t ClassFromPopupIndex(int32_t index, bool tagged) {
  if (!tagged) {
    if (index == 2) return kKeyNumberClass;
    if (index == 3) return kIntertextClass;
    return kLiteralClass;
  }
  switch (index) {
    case 1:
    case 2:
    case 3:
      return index;
    case 4:
      return kIntertextClass;
    case 5:
      return 4;
    case 6:
      return 5;
    default:
      return index - 1;
  }
}

int32_t PopupIndexFromClass(int32_t countClass, bool tagged) {
  if (!tagged) {
    if (countClass == kKeyNumberClass) return 2;
    if (countClass >= 1100 && countClass <= 1238) return 3;
    return 1;
  }
  if (countClass == -1) return 1;
  if (countClass >= 1 && countClass <= 3) return countClass;
  if (countClass == 4) return 5;
  if (countClass == 5) return 6;
  if (IsIntertextClass(countClass)) return 4;
  return countClass + 1;
}

int32_t DensityToSlider(int32_t density) {
  const double n = density < 2 ? 2.0 : static_cast<double>(density);
  return static_cast<int32_t>(std::floor(100.0 * std::log10(n) + 0.5));
}
