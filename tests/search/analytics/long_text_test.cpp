// The report's text: column shares by analysis kind, the concordance's tab
// table, one row per report entry, and links shown only with hit display.

#include "search/analytics/long_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "documents/export/single_verse.h"
#include "framework/records/hyper_pict.h"
#include "framework/services/help_records.h"
#include "search/analytics/long_text_display_list.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "report_test_doc.h"

using namespace panetest;

namespace {

std::vector<int16_t> Shares(const TColumnWidths& columns) {
  return std::vector<int16_t>(columns.entries.begin(), columns.entries.begin() + columns.count);
}

TEST(LongTextColumns, SharesByAnalysisKind) {
  struct Case {
    int16_t subKind, count;
    std::vector<int16_t> shares;
  };
  const Case cases[] = {{kStatSubKind, 3, {33, 33, 33}},
                        {kParseLinkSubKind, 3, {20, 20, 60}},
                        {kDifferenceLinkSubKind, 3, {20, 40, 40}},
                        {kWordFreqSubKind, 4, {25, 25, 25, 25}},
                        {kStatSubKind, 1, {100}},
                        {kStatSubKind, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subKind * 100 + c.count);
    TColumnWidths columns;
    LongTextColumnShares(c.subKind, c.count, columns);
    EXPECT_EQ(Shares(columns), c.shares);
  }
  EXPECT_EQ(LongTextTabPointSize(1), 8);
  EXPECT_EQ(LongTextTabPointSize(7), 21);
  EXPECT_EQ(LongTextTabPointSize(0), 14);
  EXPECT_EQ(LongTextTabPointSize(9), 14);
}

class LongTextTest : public PaneTest {
 protected:
  // A list of count entries "entry n", the second with a picture link.
  void Fill(TLongTextDisplayList& list, int count) {
    for (int n = 1; n <= count; ++n) {
      TSingleVerse verse;
      verse.AppendStyledString("entry\t" + std::to_string(n) + "\tend", "Corvessa", false, false, 0, 12);
      THyperArray links;
      if (n == 2) links.Add(0, 1, 2001, 5, 0);
      ASSERT_TRUE(list.AddEntry(verse, false, false, &links));
    }
  }
  TLongText& TextOf(TTestReportDoc& doc) { return *doc.GetLongTextObject(); }
};

TEST_F(LongTextTest, OneRowPerEntryAndColumnsFromTheTabs) {
  TTestReportDoc doc(kStatSubKind, nullptr);
  TLongTextDisplayList list(true, false);
  Fill(list, 5);
  TLongText& text = TextOf(doc);
  text.InitLongText(&doc, &list, true, 3);
  EXPECT_EQ(text.GetLineCount(), 5);
  bool failed = true;
  text.MakeTextElements(1, 4, failed, false, false);
  ASSERT_FALSE(failed);
  auto* row = dynamic_cast<TLongTextElem*>(text.Row(1));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->fTextCount, 3);
  EXPECT_EQ(row->Text(2)->GetText(), "4");
  TColumnWidths widths;
  row->GetColumnWidths(widths);
  EXPECT_EQ(Shares(widths), (std::vector<int16_t>{33, 33, 33}));
  // An entry outside the list makes no row.
  const int32_t rows = text.RowCount();
  text.MakeTextElements(2, 6, failed, false, false);
  EXPECT_TRUE(failed);
  EXPECT_EQ(text.RowCount(), rows);
  EXPECT_EQ(text.Row(1), row);
}

TEST_F(LongTextTest, LinksAreAppliedOnlyWithHitDisplay) {
  for (bool showsHits : {true, false}) {
    SCOPED_TRACE(showsHits);
    TTestReportDoc doc(kStatSubKind, nullptr);
    TLongTextDisplayList list(true, false);
    Fill(list, 2);
    TLongText& text = TextOf(doc);
    text.InitLongText(&doc, &list, showsHits, 1);
    bool failed = true;
    text.MakeTextElements(1, 2, failed, false, false);
    ASSERT_FALSE(failed);
    TText* shown = text.Row(1)->Text(1);
    const int32_t pictures = shown->fHyperPicts != nullptr ? shown->fHyperPicts->Count() : 0;
    EXPECT_EQ(pictures > 0, showsHits);
  }
}

TEST_F(LongTextTest, AConcordanceHasOneTabTableAndIgnoresTheWidthValue) {
  TTestReportDoc doc(kConcordSubKind, nullptr);
  TLongTextDisplayList list(false, false);
  Fill(list, 1);
  TLongText& text = TextOf(doc);
  text.InitLongText(&doc, &list, false, 1);
  ASSERT_NE(text.fTabTable, nullptr);
  ASSERT_EQ(text.fTabTable->TableCount(), 1);
  int16_t table[kTabTableValues] = {};
  text.fTabTable->GetTable(1, table);
  EXPECT_EQ(std::vector<int16_t>(table, table + 5), (std::vector<int16_t>{4, 40, 120, 400, 450}));
  text.fWidthValue = 30;
  text.fTextSizeStep = 7;
  bool failed = true;
  text.MakeTextElements(1, 1, failed, false, false);
  ASSERT_FALSE(failed);
  TText* shown = text.Row(1)->Text(1);
  EXPECT_FLOAT_EQ(shown->fTabInterval, -1);
  EXPECT_FLOAT_EQ(shown->fSizeScale, 21.0f / 12.0f);

  TTestReportDoc stats(kStatSubKind, nullptr);
  EXPECT_EQ(TextOf(stats).fTabTable, nullptr);
  TextOf(stats).InitLongText(&stats, &list, false, 1);
  TextOf(stats).fWidthValue = 30;
  TextOf(stats).MakeTextElements(1, 1, failed, false, false);
  ASSERT_FALSE(failed);
  EXPECT_FLOAT_EQ(TextOf(stats).Row(1)->Text(1)->fTabInterval, 30);
}

// A finished build shows the report from its top: with room for all of it,
// every paragraph gets its row, and so it stays when the window changes size.
TEST_F(LongTextTest, ABuiltReportFillsItsAreaWithEveryParagraph) {
  TTestReportDoc doc(kStatSubKind, nullptr);
  doc.fLines = {"Hits = 32\r(Verses with hits: 32)", "Word\tCount", "love\t30", "loved\t2"};
  TLongText& text = TextOf(doc);
  const BWRect roomy{0, 500, 0, 600};
  // Sized twice before it has rows: the second size counts.
  text.SetBounds(BWRect{0, 500, 0, 20}, true);
  text.SetBounds(roomy, true);
  ASSERT_FLOAT_EQ(text.fBounds.bottom, roomy.bottom);
  doc.BuildReport(false);
  ASSERT_EQ(doc.ParagraphCount(), 4);
  EXPECT_EQ(text.RowCount(), 4);
  EXPECT_EQ(text.Row(text.RowCount())->fFirstVerse, 4);
  // Narrowed to a line and widened again: the rows follow the new height.
  text.SetBounds(BWRect{0, 500, 0, 30}, false);
  text.SetBounds(BWRect{0, 400, 0, 700}, false);
  EXPECT_EQ(text.Row(text.RowCount())->fFirstVerse, 4);
}

// A rebuild shows the new report from its top as the first build does: the
// header paragraph of several lines stays in view, whether the text was at
// the top or scrolled down before, and whether the area shows it all or not.
TEST_F(LongTextTest, ARebuiltReportStartsAtItsFirstLine) {
  struct Case {
    const char* name;
    float height;
    int32_t scrolledTo;
  };
  const Case cases[] = {{"roomy, at the top", 600, 0}, {"one line high", 14, 0}, {"scrolled down", 40, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestReportDoc doc(kStatSubKind, nullptr);
    doc.fLines = {"Hits = 32\r(Verses with hits: 32)\r", "Word\tCount", "love\t30", "loved\t2", "loves\t1",
                  "loving\t1", "lovely\t1"};
    TLongText& text = TextOf(doc);
    text.SetBounds(BWRect{0, 500, 0, c.height}, true);
    doc.BuildReport(false);
    if (c.scrolledTo > 0) doc.ScrollToPosition(c.scrolledTo, true, false, false, false);
    doc.BuildReport(true);
    ASSERT_GT(text.RowCount(), 0);
    EXPECT_EQ(text.Row(1)->fFirstVerse, 1);
    EXPECT_FLOAT_EQ(text.RowTop(1), text.fBounds.top);
    EXPECT_EQ(text.GetTopLine(), 1);
  }
}

}  // namespace
