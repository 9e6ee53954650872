#include "highlights/hilite_apply.h"

#include <gtest/gtest.h>

#include "highlights/hilite_fixture.h"

namespace {

using HiliteApplyTest = ColorHiliteTest;
using Recs = std::vector<std::array<int32_t, 4>>;

// The tool records as (paragraph, start, stop, style).
Recs ToolRecords(const THiliteToolInfoRec& rec) {
  Recs out;
  for (int32_t r = 1; r <= rec.fToolHiliteInfo.GetHiliteCount(); ++r) {
    TToolHiliteArray::TItem v{};
    rec.fToolHiliteInfo.GetHiliteValues(r, v);
    out.push_back({v[0], v[1], v[2], v[3]});
  }
  return out;
}

// What a tool pane does for each paragraph of a selection.
bool ApplyToParagraphs(THiliteToolInfoRec& rec, int32_t style, int32_t first, int32_t last, int32_t start,
                       int32_t stop, bool cache) {
  bool nothing = false;
  for (int32_t p = first; p <= last; ++p) {
    int32_t entry = 0;
    if (rec.FindParagraph(p, entry))
      nothing = ApplyToolHilite(rec, nullptr, style, entry, p, start, stop, p, first, last, false, cache);
    else if (style != 0)
      InsertToolParagraph(rec, nullptr, style, entry, p, start, stop, p, first, last, cache);
  }
  return nothing;
}

TEST_F(HiliteApplyTest, ToolGroupsAreFoundByExactNameAndMadeOnRequest) {
  TColorHilite hl(u"");
  int32_t index = -1;
  hl.FindToolInfo("BDAG", false, index);
  EXPECT_EQ(index, 0);
  THiliteToolInfoRec* upper = GetToolHiliteInfo(hl, "BDAG");
  THiliteToolInfoRec* lower = GetToolHiliteInfo(hl, "bdag");
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(upper, lower);
  EXPECT_EQ(GetToolHiliteInfo(hl, "BDAG"), upper);
  EXPECT_EQ(hl.GetNumTools(), 2);
  int32_t entry = 0;
  EXPECT_FALSE(upper->FindParagraph(12, entry));
  EXPECT_EQ(entry, 1);
}

TEST_F(HiliteApplyTest, ASelectionOverParagraphsWidensTheInnerOnes) {
  auto rec = MakeTool("BDAG", {{6, 0, {{40, 45, 1}}}});
  ApplyToParagraphs(*rec, 3, 5, 7, 10, 4, false);
  EXPECT_EQ(ToolRecords(*rec), (Recs{{5, 10, kHiliteUnitEnd, 3}, {6, 40, 45, 1}, {6, 0, kHiliteUnitEnd, 3},
                                     {7, 0, 4, 3}}));
  EXPECT_EQ(Values(rec->fParagraphs), (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(Values(rec->fToolPtrs), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(rec->fHiliteInfo.numHilites, 4);
}

TEST_F(HiliteApplyTest, ErasingTakesEveryTouchedRecordButADragOnlyItsOwn) {
  {
    auto rec = MakeTool("BDAG", {{5, 0, {{0, 4, 1}, {6, 9, 2}, {20, 30, 3}}}, {8, 0, {{0, 2, 1}}}});
    EXPECT_FALSE(ApplyToParagraphs(*rec, 0, 5, 5, 3, 7, false));
    EXPECT_EQ(ToolRecords(*rec), (Recs{{5, 20, 30, 3}, {8, 0, 2, 1}}));
    EXPECT_EQ(Values(rec->fToolPtrs), (std::vector<int32_t>{1, 2}));
    // Nothing left to erase in a single paragraph: the caller beeps.
    EXPECT_TRUE(ApplyToParagraphs(*rec, 0, 5, 5, 3, 7, false));
    // Erasing the last record of a paragraph takes the paragraph.
    EXPECT_FALSE(ApplyToParagraphs(*rec, 0, 5, 5, 0, 100, false));
    EXPECT_EQ(Values(rec->fParagraphs), (std::vector<int32_t>{8}));
  }
  {
    auto rec = MakeTool("BDAG", {{5, 0, {{0, 10, 1}}}});
    ApplyToParagraphs(*rec, 2, 5, 5, 2, 6, true);
    ApplyToParagraphs(*rec, 2, 5, 5, 2, 8, true);  // the drag replaces its own record
    EXPECT_EQ(ToolRecords(*rec), (Recs{{5, 0, 10, 1}, {5, 2, 8, 2}}));
    ApplyToParagraphs(*rec, 0, 5, 5, 0, 10, true);
    EXPECT_EQ(ToolRecords(*rec), (Recs{{5, 0, 10, 1}}));
  }
}

TEST_F(HiliteApplyTest, VerseEntriesAreMadeInPlaceAndErasedByText) {
  auto rec = MakeCorpus(2, {"KJV"}, {{1, 3, 0, {{1, 0, 4, 1}}}});
  InsertHiliteVerseAt(*rec, 5, TRefListInfoRec(1, 1), "ESV", 1, 100, 2, 6, false, false);
  InsertHiliteVerseAt(*rec, 6, TRefListInfoRec(1, 9), "ESV", 3, 108, 0, kHiliteUnitEnd, true, false);
  EXPECT_EQ(Values(rec->fVersePtrs), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Records(*rec), (Recs{{2, 2, 6, 5}, {1, 0, 4, 1}, {0, 0, -2, 6}}));
  int32_t index = 0;
  EXPECT_TRUE(rec->fAbsRefList.FindBookVerse(1, 9, index));
  EXPECT_EQ(index, 3);

  bool nothing = false;
  // Another text's erase finds nothing in the KJV record.
  ApplyVerseHilite(*rec, "ESV", 0, 2, 102, 0, 10, false, true, false, nothing);
  EXPECT_TRUE(nothing);
  // Whole verses of a longer selection: no whole-verse record, so the text's own go.
  ApplyVerseHilite(*rec, "KJV", 0, 2, 102, 0, kHiliteUnitEnd, true, false, false, nothing);
  EXPECT_FALSE(nothing);
  EXPECT_EQ(rec->GetNumVerses(), 2);
  ApplyVerseHilite(*rec, "ESV", 0, 2, 108, 0, kHiliteUnitEnd, true, false, false, nothing);
  EXPECT_EQ(Records(*rec), (Recs{{2, 2, 6, 5}}));
}

TEST_F(HiliteApplyTest, ACorpusBeyondSixteenGetsNoGroup) {
  TColorHilite hl(u"");
  for (int16_t c = 1; c <= 16; ++c) ASSERT_NE(GetVerseHiliteInfo(hl, c), nullptr);
  EXPECT_EQ(GetVerseHiliteInfo(hl, static_cast<int16_t>(17)), nullptr);
  EXPECT_NE(GetVerseHiliteInfo(hl, static_cast<int16_t>(3)), nullptr);
}

TEST_F(HiliteApplyTest, UnitRangesAreClippedOnlyInsideASelection) {
  struct Case {
    int32_t unit, first, last, start, stop;
  } cases[] = {{5, 5, 7, 10, kHiliteUnitEnd}, {6, 5, 7, 0, kHiliteUnitEnd}, {7, 5, 7, 0, 4}, {5, 5, 5, 10, 4}};
  for (const Case& c : cases) {
    int32_t start = 10, stop = 4;
    ClipRangeToUnit(c.unit, c.first, c.last, start, stop);
    EXPECT_EQ(std::make_pair(start, stop), std::make_pair(c.start, c.stop)) << c.unit;
  }
}

}  // namespace
