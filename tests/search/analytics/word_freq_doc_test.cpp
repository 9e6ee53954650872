// The word-frequency window: its tab table by the columns shown, header
// sizes, the zoom between the ladder's ends, the action popup, and a window
// that follows no search keeping its report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "framework/services/help_records.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/word_freq_doc.h"
#include "search/analytics/word_freq_table.h"
#include "settings/records/analysis_display_rec.h"

using namespace panetest;

namespace {

class WordFreqDoc : public PaneTest {};

TEST_F(WordFreqDoc, TabTablesFollowTheColumnCount) {
  struct Case {
    bool ratio, verses, words;
    std::vector<int16_t> want;
  };
  const Case cases[] = {
      {false, false, false, {-70, -20, 10}},
      {true, false, false, {-50, -20, -20, 10}},
      {false, true, true, {-40, -18, -18, -18, 6}},
      {true, true, false, {-40, -18, -18, -18, 6}},
      {true, true, true, {-31, -16, -16, -16, -16, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want.size());
    TWdFreqDisplayRec settings;
    settings.showratio = c.ratio;
    settings.showversecount = c.verses;
    settings.showwdcount = c.words;
    EXPECT_EQ(WdFreqColumnShares(settings), c.want);
  }
}

TEST_F(WordFreqDoc, HeaderStepsNeverFallBelowOneAndTheLadderMapsBothWays) {
  const int16_t want[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {19, 16}};
  for (const auto& c : want) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(WdFreqHeaderStep(c[0]), c[1]);
  }
  EXPECT_EQ(WdFreqLadderSize(1), 9);
  EXPECT_EQ(WdFreqLadderSize(19), 96);
  for (int16_t step = 1; step <= 19; ++step) EXPECT_EQ(WdFreqLadderStep(WdFreqLadderSize(step)), step);
  EXPECT_EQ(WdFreqLadderStep(4), 1);
  EXPECT_EQ(WdFreqLadderStep(15), 6);
  EXPECT_EQ(WdFreqLadderStep(200), 19);
}

TEST_F(WordFreqDoc, ZoomStopsAtTheLadderEndsAndKeepsHeadersThreeStepsDown) {
  TWdFreqDoc doc(nullptr, nullptr, nullptr, false);
  struct Case {
    int16_t from;
    bool smaller;
    int16_t want;
  };
  // Steps 1 and 19 beep and stay.
  const Case cases[] = {{1, true, 1}, {19, false, 19}, {5, true, 4}, {5, false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    doc.fWdFreqSettings->fontsize = c.from;
    doc.DoZoom(c.smaller, false);
    EXPECT_EQ(doc.fWdFreqSettings->fontsize, c.want);
  }
  // A report at step 4: a header run (bold, step 1) and a body run. One step
  // up the body is step 5, the header stays three below it at step 2.
  THelpStyleArray& styles = *doc.fDisplayList->fStyles;
  styles.Add(0, 0, WdFreqLadderSize(1), 0, 0, 1, 0);
  styles.Add(10, 0, WdFreqLadderSize(4), 0, 0, 0, 0);
  doc.fWdFreqSettings->fontsize = 4;
  doc.DoZoom(false, false);
  EXPECT_EQ(styles.GetField(1, 3), WdFreqLadderSize(2));
  EXPECT_EQ(styles.GetField(2, 3), WdFreqLadderSize(5));
  // Down to step 1 the header never goes below step 1.
  for (int n = 0; n < 5; ++n) doc.DoZoom(true, false);
  EXPECT_EQ(doc.fWdFreqSettings->fontsize, 1);
  EXPECT_EQ(styles.GetField(1, 3), WdFreqLadderSize(1));
  EXPECT_EQ(styles.GetField(2, 3), WdFreqLadderSize(1));
}

TEST_F(WordFreqDoc, AWindowWithoutItsSearchNeverRecomputes) {
  TWdFreqDoc doc(nullptr, nullptr, nullptr, true);
  auto* row = new TTableRec();
  row->fName = "Genesis";
  doc.fTable->Add(row);
  doc.BuildReport(false);
  doc.SearchResultsChanged();
  EXPECT_EQ(doc.fTable->Count(), 1);
  EXPECT_EQ(doc.ParagraphCount(), 0);
}

TEST_F(WordFreqDoc, TheActionPopupSetsTheSortAndTheChapters) {
  TWdFreqDisplayRec settings;
  std::vector<TStatMenuEntry> entries = WdFreqActionMenuEntries(settings);
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_FALSE(entries[0].enabled);
  EXPECT_TRUE(entries[1].checked);  // text order
  EXPECT_EQ(entries[6].text, 0);
  EXPECT_EQ(entries[9].text, 1);
  EXPECT_TRUE(entries[9].markT);

  for (int32_t position = 2; position <= 6; ++position) {
    SCOPED_TRACE(position);
    EXPECT_EQ(ApplyWdFreqActionChoice(settings, position), EStatChoice::kRebuild);
    EXPECT_EQ(settings.tablesortmode, position - 1);
    entries = WdFreqActionMenuEntries(settings);
    for (int32_t n = 2; n <= 6; ++n) EXPECT_EQ(entries[static_cast<size_t>(n - 1)].checked, n == position);
  }
  EXPECT_EQ(ApplyWdFreqActionChoice(settings, 8), EStatChoice::kRebuild);
  EXPECT_TRUE(settings.showchapters);
  EXPECT_TRUE(WdFreqActionMenuEntries(settings)[7].checked);
  EXPECT_EQ(ApplyWdFreqActionChoice(settings, 10), EStatChoice::kSettingsCommand);
  EXPECT_EQ(ApplyWdFreqActionChoice(settings, 11), EStatChoice::kNothing);
  EXPECT_EQ(ApplyWdFreqActionChoice(settings, 0), EStatChoice::kNothing);
}

}  // namespace
