#include "search/analytics/graph/graph_intertext.h"

#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/intertext_select_dialog.h"
#include "search/analytics/search_results.h"

namespace {

// The results' entry language 3 is Hebrew.
constexpr int16_t kHebrewEntryMode = 3;

}  // namespace

void OpenGraphIntertextDialog(TNewGraphDoc& doc) {
  if (doc.GetWindow() == nullptr) return;
  const TSearchResults* results = doc.fSearchResults.get();
  const std::string module = results != nullptr ? results->fModuleName : std::string();
  const bool hebrew = results != nullptr && results->fEntryMode == kHebrewEntryMode;
  // The graph asks for the whole search, with no tag of its own.
  TIntertextSelectDlg::Create(&doc, doc.Class(), 0, 0, doc.fStatInfo, module, hebrew);
}

bool GraphHasIntertextCounterpart(const TNewGraphDoc& doc) {
  const TSearchResults* results = doc.fSearchResults.get();
  if (results == nullptr || results->fModuleName.empty()) return false;
  const TIntertextSources sources = ProgramIntertextSources();
  return !sources.counterpart(results->fModuleName, results->fEntryMode == kHebrewEntryMode).empty();
}
