#include "search/analytics/graph/graph_class_popups.h"

#include "framework/documents/item_operations.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "platform/windows/view.h"
#include "search/analytics/element_texts.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/search_results.h"
#include "search/analytics/statistics_tally.h"

void RefreshClassPopups(TQuorvaView* view) {
  if (view == nullptr) return;
  for (int16_t item : {kGraphClassPopupItem, kGraphSecondClassPopupItem})
    if (HasItem(view, item)) ResetItem(item, view);
  view->ArrangeControls();
}

const TProtoWordList* TagDataFor(const TGraphData& graph) {
  const auto* text = dynamic_cast<const TVersion*>(graph.fModule);
  if (text == nullptr || text->IsToolModule()) return nullptr;
  return text->fTagWords.get();
}

void LabelSettings(const TGraphData& graph, bool tagged, bool keyNumbers, AnalysisModuleRec& settings) {
  const TSearchResults* results = graph.fResults;
  if (graph.fModule != nullptr) {
    FillAnalysisModuleRec(graph.fModule, results != nullptr ? results->fToolField : int16_t{0}, settings);
    return;
  }
  FillAnalysisModuleRec(nullptr, 0, settings);
  if (graph.fDocKind != kGraphFromLibrarySearch || results == nullptr) return;
  settings.fLanguage = results->fEntryMode > 0 ? results->fEntryMode : int16_t{1};
  settings.fTagged = tagged;
  settings.fKeyNumbers = keyNumbers;
}

bool LabelGraphItem(const TGraphData& graph, int32_t countClass, TGraphItem& item) {
  if (!item.fLabel.empty()) return true;
  const bool worded = countClass == kLexicalSort || countClass == kLiteralSort || countClass == kAlignedLexSort ||
                      countClass == kAlignedInflectSort;
  if (worded && graph.fModule != nullptr) {
    AnalysisModuleRec rec;
    LabelSettings(graph, false, false, rec);
    const bool hebrew = graph.fResults != nullptr && graph.fResults->fEntryMode == 3;
    TElementText text;
    GetElementText(&rec, item.fKey, static_cast<ESortType>(countClass), text, hebrew, nullptr, 0);
    if (!text.fText.empty()) {
      item.fLabel = text.fText;
      item.fUnicode = text.fUnicode;
      return true;
    }
  }
  item.fLabel = std::to_string(item.fKey);
  return true;
}
