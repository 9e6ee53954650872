// The module facts the item labels of a graph are made from: the tag table
// and the module record, with a module and for a search across the library.

#include <gtest/gtest.h>

#include <memory>

#include "modules/text/word_list.h"
#include "search/analytics/element_texts.h"
#include "search/analytics/graph/graph_class_popups.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/search_results.h"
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

}  // namespace
