// What a click on an item chart searches for, the count-class popup in both
// directions, and the density slider's positions.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "panes/browse/search_all_lists.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "settings/records/analysis_display_rec.h"
#include "search/tab/stat_info.h"
#include "support/shipped_string_lists.h"
#include "text/user/text_chars.h"
#include "windows/search/word_stats.h"

namespace {

class GraphSearchText : public ShippedStringLists<> {
 protected:
  // A bar chart of the entry "love" whose item 1 is text, with an
  // alternative text when alt is not empty.
  void SetItem(const std::string& text, const std::string& alt) {
    TGraphPoints* points = fGraph.Points();
    points->fBarLabels1->Put(text, 1);
    points->fBarLabels4->Put(alt, 1);
  }
  void SetUp() override {
    ShippedStringLists<>::SetUp();
    TGraphPoints* points = fGraph.Points();
    points->fPlotKeys.Add(-1);
    points->Plot(1)->fTitle = "love";
    points->Plot(1)->fNumPoints = 2;
  }
  std::string Text(int32_t countClass, bool tagged, bool withExtra, bool byKeyNumber) {
    fGraph.fDisplay->theclass = countClass;
    std::string text, refused;
    EXPECT_TRUE(ElementSearchText(fGraph, 1, tagged, text, withExtra, byKeyNumber, refused));
    EXPECT_EQ(refused, "");
    return text;
  }

  TGraphData fGraph{kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab};
};

TEST_F(GraphSearchText, ElementTextFollowsTheCountClass) {
  SetItem("agape", "");
  struct Case {
    int32_t countClass;
    bool tagged, withExtra, byKeyNumber;
    const char* want;
  };
  const Case cases[] = {
      {1, true, false, false, "love@agape"},
      {2, true, false, false, "love@\"agape\""},
      {2, false, true, false, "love@agape"},
      {2, false, false, false, "=agape"},
      {4, true, false, false, "love@[agape]"},
      {5, false, true, false, "love@[agape]"},
      {6, false, false, false, "[KEY agape]"},
      {6, false, false, true, "love@[KEY agape]"},
      {6, false, true, false, "love@[KEY agape]"},
      {6, true, false, false, "love@[TAG agape]"},
      {9, true, false, false, "love@[TAG agape]"},
      {9, false, false, true, "=agape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.countClass << " tagged " << c.tagged << " extra "
                                    << c.withExtra << " key " << c.byKeyNumber);
    EXPECT_EQ(Text(c.countClass, c.tagged, c.withExtra, c.byKeyNumber), c.want);
  }
}

TEST_F(GraphSearchText, AlternativeTextWinsAndTheFirstPlotWithPointsNamesTheEntry) {
  SetItem("agape", "AGAPAO");
  EXPECT_EQ(Text(2, false, false, false), "=AGAPAO");
  // Plot 1 without points: the title comes from the next plot that has some.
  fGraph.Points()->Plot(1)->fNumPoints = 0x10000;  // only the low 16 bits count
  fGraph.Points()->Plot(2)->fTitle = "hope";
  fGraph.Points()->Plot(2)->fNumPoints = 1;
  EXPECT_EQ(Text(1, true, false, false), "hope@AGAPAO");
}

// An item text holding what the entry reads as its own syntax is never
// spliced into an entry: it would search for something else.
TEST_F(GraphSearchText, ItemTextsWithEntrySyntaxAreRefused) {
  for (const char* item : {"a]b", "[x", "<y>", "a@b", "say \"hi\""}) {
    SCOPED_TRACE(item);
    SetItem(item, "");
    fGraph.fDisplay->theclass = 2;
    std::string text = "old", refused;
    EXPECT_FALSE(ElementSearchText(fGraph, 1, true, text, false, false, refused));
    EXPECT_EQ(text, "");
    EXPECT_EQ(refused, item);
  }
  // A missing item has an empty text and searches for nothing in particular.
  fGraph.fDisplay->theclass = 2;
  std::string text, refused;
  EXPECT_TRUE(ElementSearchText(fGraph, 5, false, text, false, false, refused));
  EXPECT_EQ(text, "=");
}

// A library item runs its own search text when it has one; without one the
// given buffer is the text, and with no buffer a new one holds the entry.
TEST(GraphItemSearchText, OwnTextThenBufferThenEntry) {
  struct Case {
    const char* own;
    bool given;
    bool keptNew;  // a new buffer from an earlier item
    const char* want;
    bool resultIsGiven;
  };
  const Case cases[] = {
      {"", true, false, "buffer", true},
      {"hope", true, false, "hope", false},
      {"", false, false, "love", false},
      {"hope", false, false, "hope", false},
      {"hope", true, true, "hope", false},
      {"", false, true, "love", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "own \"" << c.own << "\" given " << c.given << " kept " << c.keptNew);
    TSearchAllObj item;
    item.fExtraText = c.own;
    TTextChars given(true, false);
    given.fUserValue1 = 3;
    given.Append("buffer");
    std::unique_ptr<TTextChars> newBuffer;
    if (c.keptNew) {
      newBuffer = std::make_unique<TTextChars>(false, false);
      newBuffer->Append("earlier item");
    }
    const TTextChars* kept = newBuffer.get();
    TTextChars* result = nullptr;
    ItemSearchText(c.given ? &given : nullptr, "love", item, newBuffer, result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetText(), c.want);
    EXPECT_EQ(result == &given, c.resultIsGiven);
    EXPECT_EQ(given.GetText(), "buffer");
    if (c.resultIsGiven) continue;
    EXPECT_EQ(result, newBuffer.get());
    if (kept != nullptr) {
      EXPECT_EQ(result, kept);  // reused, not replaced
    } else if (c.given) {
      EXPECT_TRUE(result->fUserFlag1);
      EXPECT_EQ(result->fUserValue1, 3);
    }
  }
}

// The intertext labels come from the first element that names a word in any
// slot, looked for term by term and element by element.
TEST(GraphIntertextElement, FirstElementNamingAWordInAnySlot) {
  TStatInfo stats(nullptr, [](uint64_t) { return false; });
  TGraphData graph(kGraphBarChart, nullptr, &stats, 4, kGraphFromSearchTab);
  EXPECT_EQ(FindIntertextElement(graph), nullptr);
  auto addTerm = [&](int elements) {
    auto term = std::make_unique<TWdSequenceInfo>();
    for (int i = 0; i < elements; ++i) term->fStatistics.push_back(std::make_unique<TStatWords>(false, false, false));
    stats.fTerms.push_back(std::move(term));
    return stats.fTerms.back().get();
  };
  addTerm(0);
  TWdSequenceInfo* second = addTerm(2);
  TWdSequenceInfo* third = addTerm(1);
  EXPECT_EQ(FindIntertextElement(graph), nullptr);
  third->fStatistics[0]->fElementLabels[1] = u"LXX";
  EXPECT_EQ(FindIntertextElement(graph), third->fStatistics[0].get());
  second->fStatistics[1]->fElementLabels[TStatWords::kLabelCount] = u"MT";
  EXPECT_EQ(FindIntertextElement(graph), second->fStatistics[1].get());
  // Slot 0 is not a slot.
  second->fStatistics[1]->fElementLabels[TStatWords::kLabelCount].clear();
  second->fStatistics[0]->fElementLabels[0] = u"x";
  EXPECT_EQ(FindIntertextElement(graph), third->fStatistics[0].get());

  TGraphData noSearch(kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab);
  EXPECT_EQ(FindIntertextElement(noSearch), nullptr);
}

TEST(GraphClassPopup, EntriesAndClassesMapBothWays) {
  struct Case {
    int32_t index;
    bool tagged;
    int32_t countClass;
  };
  // Pairs that go both ways.
  const Case both[] = {
      {1, true, 1},  {2, true, 2},  {3, true, 3},   {4, true, 1100}, {5, true, 4},     {6, true, 5},
      {7, true, 6},  {8, true, 7},  {17, true, 16}, {1, false, 2},   {2, false, 6},    {3, false, 1100},
  };
  for (const Case& c : both) {
    SCOPED_TRACE(testing::Message() << "entry " << c.index << " tagged " << c.tagged);
    EXPECT_EQ(ClassFromPopupIndex(c.index, c.tagged), c.countClass);
    EXPECT_EQ(PopupIndexFromClass(c.countClass, c.tagged), c.index);
  }
  // Classes the popup shows under another entry and cannot return to.
  const Case toEntry[] = {
      {1, true, -1}, {4, true, 1000}, {4, true, 1001}, {4, true, 1238}, {1, false, -1},
      {1, false, 1}, {3, false, 1201}, {1, false, 1001},
  };
  for (const Case& c : toEntry) {
    SCOPED_TRACE(testing::Message() << "class " << c.countClass << " tagged " << c.tagged);
    EXPECT_EQ(PopupIndexFromClass(c.countClass, c.tagged), c.index);
  }
  EXPECT_EQ(ClassFromPopupIndex(PopupIndexFromClass(1001, true), true), 1100);
}

TEST(GraphDensitySlider, PositionIsAHundredTimesTheLogarithm) {
  struct Case {
    int32_t density, want;
  };
  const Case cases[] = {{1000, 300}, {1, 30}, {0, 30}, {-7, 30}, {2, 30}, {5, 70}, {100000, 500}, {3162, 350}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    EXPECT_EQ(DensityToSlider(c.density), c.want);
  }
}

}  // namespace
