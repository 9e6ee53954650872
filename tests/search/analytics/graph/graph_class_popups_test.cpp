// The module facts the item labels of a graph are made from: the tag table
// and the module record, with a module and for a search across the library.

#include <gtest/gtest.h>

#include <memory>

#include "modules/text/word_list.h"
#include "search/analytics/element_texts.h"
#include "search/analytics/graph/graph_class_popups.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/search_results.h"
#include "search/analytics/statistics_tally.h"
#include "search/english_text_fixture.h"

namespace {

class GraphItemLabelFacts : public EnglishTextTest {};

TEST_F(GraphItemLabelFacts, TheModuleOrTheLibrarySearchGivesTheFacts) {
  TSearchResults results;
  results.fEntryMode = 3;
  results.fToolField = 2;
  // With a text module: its own record and tag table.
  TGraphData graph(kGraphBarChart, &results, nullptr, 4, kGraphFromSearchTab);
  graph.fModule = fText.get();
  AnalysisModuleRec rec;
  rec.fLanguage = 7;
  LabelSettings(graph, true, true, rec);
  AnalysisModuleRec own;
  FillAnalysisModuleRec(fText.get(), 2, own);
  EXPECT_EQ(rec.fLanguage, own.fLanguage);
  EXPECT_EQ(rec.fModuleName, own.fModuleName);
  EXPECT_EQ(rec.fLexicon, own.fLexicon);
  EXPECT_FALSE(rec.fTagged);  // the text's, not the flags'
  EXPECT_EQ(TagDataFor(graph), fText->fTagWords.get());

  // A search across the library without a module: the entry language and
  // the two flags, no lists.
  TGraphData library(kGraphBarChart, &results, nullptr, 4, kGraphFromLibrarySearch);
  LabelSettings(library, true, false, rec);
  EXPECT_EQ(rec.fLanguage, 3);
  EXPECT_TRUE(rec.fTagged);
  EXPECT_FALSE(rec.fKeyNumbers);
  EXPECT_EQ(rec.fLexicon, nullptr);
  EXPECT_EQ(TagDataFor(library), nullptr);

  // Neither: a cleared record.
  TGraphData none(kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab);
  LabelSettings(none, true, true, rec);
  EXPECT_EQ(rec.fLanguage, 1);
  EXPECT_FALSE(rec.fTagged);
}

// A chart's bars are named by the module's words, not by their numbers.
TEST_F(GraphItemLabelFacts, ItemsTakeTheirModulesWordOrElseTheirKey) {
  TSearchResults results;
  TGraphData graph(kGraphBarChart, &results, nullptr, 4, kGraphFromSearchTab);
  graph.fModule = fText.get();
  TGraphData bare(kGraphBarChart, &results, nullptr, 4, kGraphFromSearchTab);
  std::string second;
  fText->fTextWords->ReadWord(2, second);
  ASSERT_FALSE(second.empty());
  std::string missing;
  {
    TElementText text;
    GetElementText(nullptr, 0, kAlignedInflectSort, text, false, nullptr, 0);
    missing = text.fText;
  }
  struct Case {
    const char* what;
    const TGraphData* graph;
    int32_t countClass;
    int32_t key;
    std::string own;
    std::string want;
  };
  const Case cases[] = {
      {"a literal form", &graph, kLiteralSort, 2, "", second},
      {"an item's own text stays", &graph, kLiteralSort, 2, "own", "own"},
      {"an aligned word the hit lacks", &graph, kAlignedInflectSort, 0, "", missing},
      {"a tag class keeps its key", &graph, kTagSort, 7, "", "7"},
      {"no module: the key", &bare, kLiteralSort, 3, "", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphItem item;
    item.fKey = c.key;
    item.fLabel = c.own;
    EXPECT_TRUE(LabelGraphItem(*c.graph, c.countClass, item));
    EXPECT_EQ(item.fLabel, c.want);
  }
  EXPECT_NE(missing, "0");
}

}  // namespace
