// The graph window's controls without a view: the density slider's scale and
// range, the class popup's lines and positions (a library search's first
// line is the by-text class both ways), and the options popup's entries.

#include <gtest/gtest.h>

#include <memory>

#include "modules/text/word_group.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"

namespace {

TEST(GraphDensitySlider, SliderValuesBecomeDensitiesOfTwoDigits) {
  struct Case {
    int32_t value;
    int32_t density;
  };
  // 10^3.45 = 2818.38 -> 2818 -> 2800; 10^1.5 = 31.6 -> 32 (two digits
  // already); 10^2.5 = 316.2 -> 316 -> 310.
  const Case cases[] = {{300, 1000}, {345, 2800}, {150, 32}, {250, 310}, {0, 1}, {70, 5}, {500, 100000}, {-50, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GraphSliderDensity(c.value), c.density);
  }
}

TEST(GraphDensitySlider, TheRangeFollowsTheVersesSearched) {
  struct Case {
    std::vector<std::pair<int16_t, int16_t>> ranges;
    bool tool;
    int32_t low;
    int32_t high;
  };
  const Case cases[] = {
      {{{1, 250}}, false, 50, 100000},
      {{{1, 40}}, false, 8, 16000},
      {{{1, 20}, {101, 120}}, false, 8, 16000},  // ranges add up
      {{{1, 3}}, false, 1, 2000},                  // at least one word per step
      {{{1, 31102}}, false, 100, 100000},
      {{}, false, 100, 100000},  // no verse ranges: the whole text
      {{{1, 40}}, true, 5, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ranges.size() << " ranges, tool " << c.tool);
    TSearchResults results;
    results.fVerseRanges = std::make_unique<TVsGroupArray>();
    for (const auto& [first, last] : c.ranges) results.fVerseRanges->AddRange(first, last);
    int32_t low = 0;
    int32_t high = 0;
    GraphDensityRange(&results, c.tool, low, high);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
  int32_t low = 0;
  int32_t high = 0;
  GraphDensityRange(nullptr, false, low, high);
  EXPECT_EQ(low, 100);
  EXPECT_EQ(high, 100000);
}

using GraphClassMenu = ShippedStringListsTest;

TEST_F(GraphClassMenu, ALibrarySearchsFirstLineIsTheByTextClassBothWays) {
  for (bool tagged : {true, false}) {
    SCOPED_TRACE(tagged);
    EXPECT_EQ(GraphPositionToClass(1, kGraphBarChart, tagged, true), kGraphByModuleClass);
    EXPECT_EQ(GraphClassToPosition(kGraphByModuleClass, kGraphBarChart, tagged, true), 1);
    // Every class line of the popup maps back to itself.
    for (int32_t position = 3; position <= (tagged ? 17 : 5); ++position) {
      SCOPED_TRACE(position);
      const int32_t countClass = GraphPositionToClass(position, kGraphBarChart, tagged, true);
      EXPECT_NE(countClass, kGraphByModuleClass);
      EXPECT_EQ(GraphClassToPosition(countClass, kGraphBarChart, tagged, true), position);
    }
  }
  // Tagged: class 1 is the first list line after the two extra lines.
  EXPECT_EQ(GraphClassToPosition(1, kGraphBarChart, true, true), 3);
  EXPECT_EQ(GraphPositionToClass(3, kGraphBarChart, true, true), 1);
  // Not a library search: no shift; kind 13 counts its groups by position.
  EXPECT_EQ(GraphClassToPosition(1, kGraphBarChart, true, false), 1);
  EXPECT_EQ(GraphClassToPosition(6, kGraphBarChart, false, false), 2);
  EXPECT_EQ(GraphPositionToClass(4, kGraphBarChart, true, false), kGraphIntertextDialogClass);
  EXPECT_EQ(GraphPositionToClass(4, kGraphFrequencyBars, true, true), 4);

  TGraphClassMenuFacts facts;
  facts.kind = kGraphBarChart;
  facts.searchAll = true;
  facts.hasResults = true;
  facts.tagged = true;
  facts.entryMode = 1;
  const std::vector<TGraphMenuEntry> lines = GraphClassMenuEntries(facts);
  ASSERT_EQ(lines.size(), 2u + 6u + 11u);  // the two lines, list 9485, the Greek parts
  EXPECT_EQ(lines[0].list, 9000);
  EXPECT_EQ(lines[0].index, 63);
  EXPECT_EQ(lines[1].list, 0);
  EXPECT_EQ(lines[2].list, 9485);
  EXPECT_EQ(lines[2].index, 1);
  EXPECT_FALSE(lines[5].enabled);  // intertext: no slots, no aligned data
  EXPECT_EQ(lines[8].list, 5200);
}

TEST_F(GraphClassMenu, LinesByWhatTheResultsCarry) {
  struct Case {
    const char* name;
    int16_t kind;
    bool searchAll;
    bool hasResults;
    bool tagged;
    bool syntax;
    int16_t entryMode;
    bool intertext;
    std::vector<std::pair<int16_t, int16_t>> lines;
  };
  const Case cases[] = {
      {"word-frequency groups", kGraphFrequencyBars, false, true, true, false, 1, false,
       {{9524, 1}, {9524, 2}, {9524, 3}, {9524, 4}}},
      {"library search without results", kGraphBarChart, true, false, true, false, 1, false, {{9000, 63}, {0, 0}}},
      {"plain text", kGraphBarChart, false, true, false, false, 0, true, {{9523, 1}}},
      {"syntax data", kGraphPieChart, false, true, false, true, 0, false, {{9523, 1}, {kGraphBandList, 2}}},
      {"syntax data and intertext", kGraphPieChart, false, true, false, true, 0, true, {{9523, 1}, {kGraphBandList, 2}, {9523, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphClassMenuFacts facts{c.kind, c.searchAll, c.hasResults, c.tagged, c.syntax, c.entryMode, c.intertext, false};
    std::vector<std::pair<int16_t, int16_t>> got;
    for (const TGraphMenuEntry& entry : GraphClassMenuEntries(facts)) got.emplace_back(entry.list, entry.index);
    EXPECT_EQ(got, c.lines);
  }
  // A Hebrew search lists the other parts of speech; aligned data enables
  // the intertext line.
  TGraphClassMenuFacts hebrew{kGraphBarChart, false, true, true, false, 3, false, true};
  const std::vector<TGraphMenuEntry> lines = GraphClassMenuEntries(hebrew);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_TRUE(lines[3].enabled);
  EXPECT_EQ(lines[6].list, 6200);
}

TEST(GraphOptions, EntriesChangeTheSettingsOrAskForMore) {
  struct Case {
    int16_t kind;
    bool byModule;
    int32_t position;
    EGraphOption effect;
  };
  const Case cases[] = {
      {kGraphAlongText, false, 1, EGraphOption::kRecompute},   // a heading recomputes too
      {kGraphAlongText, false, 3, EGraphOption::kRecompute},
      {kGraphAlongText, false, 11, EGraphOption::kRebuildControls},
      {kGraphAlongText, false, 13, EGraphOption::kExportHitWords},
      {kGraphAlongText, false, 14, EGraphOption::kExportVerseWords},
      {kGraphAlongText, false, 15, EGraphOption::kRecompute},  // the separator before the settings
      {kGraphAlongText, false, 16, EGraphOption::kSettingsCommand},
      {kGraphAlongText, false, 17, EGraphOption::kNothing},
      {kGraphAlongText, false, 0, EGraphOption::kNothing},
      {kGraphFrequencyBars, false, 10, EGraphOption::kSettingsCommand},
      {kGraphPieChart, true, 9, EGraphOption::kRebuildControls},
      {kGraphBarChart, false, 6, EGraphOption::kRebuildControls},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " position " << c.position);
    TGraphicsDisplayRec display;
    EXPECT_EQ(ApplyGraphOption(c.kind, display, c.byModule, c.position), c.effect);
  }

  TGraphicsDisplayRec display;
  display.thestyle = 3;
  ApplyGraphOption(kGraphAlongText, display, false, 3);
  EXPECT_EQ(display.thestyle, 2);
  ApplyGraphOption(kGraphAlongText, display, false, 8);
  EXPECT_EQ(display.thesuperimpose, 2);
  const bool grid = display.showgrid;
  ApplyGraphOption(kGraphAlongText, display, false, 10);
  EXPECT_NE(display.showgrid, grid);
  ApplyGraphOption(kGraphPieChart, display, true, 8);
  EXPECT_TRUE(display.showpercentage);
  ApplyGraphOption(kGraphBarChart, display, true, 6);
  EXPECT_TRUE(display.normalizehits);
  ApplyGraphOption(kGraphFrequencyBars, display, false, 4);
  EXPECT_EQ(display.chartlabelpos, 1);
  ApplyGraphOption(kGraphFrequencyBars, display, false, 6);
  EXPECT_TRUE(display.sortbycount);

  // The check marks follow the settings; the last line opens the settings
  // with the T shortcut.
  const std::vector<TGraphMenuEntry> entries = GraphOptionsEntries(kGraphAlongText, display, false);
  ASSERT_EQ(entries.size(), 16u);
  EXPECT_FALSE(entries[0].enabled);
  EXPECT_TRUE(entries[2].checked);  // style 2
  EXPECT_FALSE(entries[3].checked);
  EXPECT_TRUE(entries[7].checked);  // stacked
  EXPECT_TRUE(entries[2].indented);
  EXPECT_EQ(entries[12].index, 50);
  EXPECT_EQ(entries[15].list, kGraphBandList);
  EXPECT_EQ(entries[15].index, 1);
  EXPECT_EQ(entries[15].mark, 'T');
  EXPECT_TRUE(GraphOptionsEntries(kGraphFrequencyBars, display, false)[3].checked);  // no numbers
}

// Lines whose texts in the shared lists belong to the statistics, parsing and
// info windows ("Statistics Settings…", "Parse Settings…", "Lemmas") must not
// show in the graph's menus: the graph has its own lines for them.
TEST(GraphOptions, NoMenuLineShowsAnotherWindowsText) {
  const std::pair<int16_t, int16_t> others[] = {{9525, 1}, {9525, 49}, {9523, 2}};
  TGraphicsDisplayRec display;
  for (const int16_t kind : {kGraphAlongText, kGraphAlongTextByItem, kGraphBarChart, kGraphPieChart,
                             kGraphFrequencyBars}) {
    for (const bool byModule : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << (byModule ? " by text" : ""));
      std::vector<TGraphMenuEntry> lines = GraphOptionsEntries(kind, display, byModule);
      TGraphClassMenuFacts facts;
      facts.kind = kind;
      facts.hasResults = true;
      facts.syntax = true;
      facts.intertextDefined = true;
      for (const TGraphMenuEntry& entry : GraphClassMenuEntries(facts)) lines.push_back(entry);
      for (const TGraphMenuEntry& entry : lines)
        for (const auto& [list, index] : others)
          EXPECT_FALSE(entry.list == list && entry.index == index) << list << " #" << index;
    }
  }
}

TEST(GraphLegend, RowsOfCellsAcrossTheWindow) {
  struct Case {
    int32_t width;
    int32_t plots;
    bool total;
    int16_t height;
  };
  const Case cases[] = {
      {600, 1, true, 35},    // one plot: no sum entry, one row
      {600, 4, false, 35},   // four cells of 150 in one row
      {600, 4, true, 58},    // the sum makes a fifth: two rows
      {100, 3, false, 81},   // narrower than a cell: one a row
      {100, 7, true, 104},   // never more than four rows
      {0, 0, false, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " px, " << c.plots << " plots");
    EXPECT_EQ(GraphLegendHeight(c.width, c.plots, c.total), c.height);
  }
}

TEST(GraphCaption, ByModuleTagsAndSearch) {
  EXPECT_EQ(GraphCaptionIndex(true, true, kGraphByModuleClass), 203);
  EXPECT_EQ(GraphCaptionIndex(false, true, kGraphByModuleClass), 205);
  EXPECT_EQ(GraphCaptionIndex(false, true, 2), 204);
  EXPECT_EQ(GraphCaptionIndex(false, false, 2), 202);
}

}  // namespace
