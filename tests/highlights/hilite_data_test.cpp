#include "highlights/hilite_data.h"

#include <gtest/gtest.h>

#include "highlights/hilite_fixture.h"

namespace {

using HiliteDataTest = ColorHiliteTest;
using DataRecs = std::vector<std::array<int32_t, 4>>;

// Three verse entries: 1 record, 3 records (4..6 after the first), 1 record.
std::unique_ptr<THiliteVerseInfoRec> ThreeVerses() {
  return ColorHiliteTest::MakeCorpus(
      2, {"KJV"},
      {{1, 1, 10.0, {{1, 0, 4, 1}}},
       {1, 2, 20.0, {{1, 0, 2, 1}, {1, 3, 5, 2}, {1, 6, 8, 3}}},
       {1, 3, 30.0, {{1, 1, 2, 1}}}});
}

TEST_F(HiliteDataTest, DeletingRecordsKeepsPointersStampsAndEntriesInStep) {
  {
    auto rec = ThreeVerses();
    rec->DeleteHilite(2, 2);
    EXPECT_EQ(Values(rec->fVersePtrs), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_GT(rec->fVerseTimeStamps.Get(2), 20.0);
    EXPECT_EQ(rec->fVerseTimeStamps.Get(3), 30.0);
    EXPECT_EQ(rec->fHiliteInfo.numHilites, 4);
    EXPECT_EQ(rec->fAbsRefList.fCount, 3);
  }
  {
    // The only record of the middle entry: the entry and its verse go, later
    // entries move down with their stamps.
    auto rec = MakeCorpus(2, {"KJV"}, {{1, 1, 10.0, {{1, 0, 4, 1}}}, {1, 2, 20.0, {{1, 0, 2, 1}}},
                                       {1, 3, 30.0, {{1, 1, 2, 1}, {1, 3, 4, 1}}}});
    rec->DeleteHilite(2, 2);
    EXPECT_EQ(Values(rec->fVersePtrs), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(rec->fVerseTimeStamps.Get(2), 30.0);
    int32_t index = 0;
    EXPECT_TRUE(rec->fAbsRefList.FindBookVerse(1, 3, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(rec->fAbsRefList.FindBookVerse(1, 2, index));
    EXPECT_EQ(rec->fHiliteInfo.numVerses, 2);
  }
  {
    auto rec = MakeCorpus(2, {"KJV"}, {{1, 1, 10.0, {{1, 0, 4, 1}}}});
    rec->DeleteVerseHilites(1);
    EXPECT_EQ(rec->fAbsRefList.fCount, 0);
    EXPECT_EQ(rec->fVersePtrs.Count(), 0);
    EXPECT_EQ(rec->fVerseTimeStamps.Count(), 0);
    EXPECT_EQ(rec->fHiliteInfo.numHilites, 0);
  }
}

TEST_F(HiliteDataTest, AddingPilesUpWithoutTheCacheAndReplacesUnderIt) {
  auto rec = ThreeVerses();
  rec->AddHilite(5, "KJV", false, false, 9, 7, 100, 2);
  rec->AddHilite(5, "KJV", false, false, 9, 7, 100, 2);
  // Both go to the end of entry 2; entry 3 starts two records later.
  EXPECT_EQ(Values(rec->fVersePtrs), (std::vector<int32_t>{1, 2, 7}));
  EXPECT_EQ(Records(*rec)[4], (std::array<int32_t, 4>{1, 7, 9, 5}));
  EXPECT_EQ(Records(*rec)[5], (std::array<int32_t, 4>{1, 7, 9, 5}));

  auto dragged = ThreeVerses();
  dragged->AddHilite(5, "ESV", true, false, 9, 7, 100, 2);
  dragged->AddHilite(5, "ESV", true, false, 12, 7, 100, 2);
  EXPECT_EQ(Values(dragged->fVersePtrs), (std::vector<int32_t>{1, 2, 6}));
  EXPECT_EQ(Records(*dragged)[4], (std::array<int32_t, 4>{2, 7, 12, 5}));
  EXPECT_EQ(dragged->fTheTexts.Get(2), "ESV");
  EXPECT_EQ(Values(*dragged->fCachedHilitePos), (std::vector<int32_t>{5}));

  // A later drag record in an earlier verse pushes the remembered one up.
  dragged->AddHilite(6, "ESV", true, true, 65534, 0, 99, 1);
  EXPECT_EQ(Values(*dragged->fCachedHilitePos), (std::vector<int32_t>{6, 2}));
  EXPECT_EQ(Values(*dragged->fCachedHiliteVerse), (std::vector<int32_t>{100, 99}));
  EXPECT_EQ(Records(*dragged)[1], (std::array<int32_t, 4>{0, 0, -2, 6}));
  EXPECT_EQ(dragged->fCachedInitVerse, 100);
}

TEST_F(HiliteDataTest, OverlapSearchMatchesOnlyTheTextsRecords) {
  auto rec = MakeCorpus(2, {"KJV", "ESV"},
                        {{1, 1, 0, {{0, 0, 30, 1}, {2, 0, 10, 1}, {1, 5, 10, 2}, {1, 20, 25, 3}}}});
  struct Case {
    const char* text;
    bool whole;
    int32_t startRecord, start, stop;
    bool found;
    int32_t record;
  } cases[] = {
      {"KJV", false, 0, 7, 8, true, 3},     // inside
      {"KJV", false, 0, 0, 6, true, 3},     // reaches in from the left
      {"KJV", false, 0, 10, 20, false, 5},  // touches neither: stops are exclusive
      {"KJV", false, 3, 0, 30, true, 4},    // the scan goes on after the start record
      {"ESV", false, 0, 9, 12, true, 2},
      {"NIV", false, 0, 0, 30, false, 5},  // no such text, and whole-verse records are not its own
      {"KJV", true, 0, 0, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start));
    bool found = false;
    int32_t record = 0;
    rec->FindHiliteInRange(c.text, 1, found, record, true, c.whole, c.startRecord, c.stop, c.start);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(record, c.record);
  }
  EXPECT_EQ(rec->fTheTexts.Count(), 2u);
}

TEST_F(HiliteDataTest, TextIndexFindsEquivalentEditionsOnlyWhenNotAdding) {
  auto rec = MakeCorpus(2, {"KJV", "NA27"}, {});
  int32_t alt = 0, index = 0;
  rec->FindTextIndex("NA28", false, alt, index);
  EXPECT_EQ(std::make_pair(alt, index), std::make_pair(2, 0));
  rec->FindTextIndex("NA28", true, alt, index);
  EXPECT_EQ(std::make_pair(alt, index), std::make_pair(-1, 3));
  EXPECT_EQ(rec->fHiliteInfo.numTexts, 3);
  rec->FindTextIndex("kjv", false, alt, index);
  EXPECT_EQ(index, 0);
}

TEST_F(HiliteDataTest, PenReferencePairsAreFoundInOrder) {
  TPenRefArray refs;
  refs.InsertPair(1, 5, 1);
  refs.InsertPair(1, 9, 2);
  refs.InsertPair(2, 1, 3);
  struct Case {
    int32_t first, second;
    bool found;
    int32_t index;
  } cases[] = {{1, 7, false, 2}, {2, 1, true, 3}, {3, 0, false, 4}, {0, 0, false, 1}, {1, 5, true, 1}};
  for (const Case& c : cases) {
    int32_t index = 0;
    EXPECT_EQ(refs.FindPair(c.first, c.second, index), c.found) << c.first << "," << c.second;
    EXPECT_EQ(index, c.index) << c.first << "," << c.second;
  }
}

TEST_F(HiliteDataTest, AtMostSixteenCorpora) {
  TColorHilite hl(u"");
  int32_t index = 0;
  for (int16_t c = 1; c <= 16; ++c) {
    hl.FindCorpus(c, true, index);
    EXPECT_EQ(index, c);
  }
  hl.FindCorpus(17, true, index);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(hl.GetNumCorpora(), 16);
  hl.FindCorpus(5, false, index);
  EXPECT_EQ(index, 5);
}

TEST_F(HiliteDataTest, RemovingAStyleTakesItsVerseAndToolRecordsButNotPens) {
  TColorHilite hl(u"");
  hl.fCorpusInfo.push_back(MakeCorpus(2, {"KJV"}, {{1, 1, 0, {{1, 0, 4, 7}}},
                                                  {1, 2, 0, {{1, 0, 4, 7}, {1, 5, 6, 3}}},
                                                  {1, 3, 0, {{1, 0, 4, 7}}}}));
  hl.fToolInfo.push_back(MakeTool("BDAG", {{40, 0, {{0, 3, 7}}}, {41, 0, {{0, 3, 2}}}}));
  int32_t pen = 0;
  hl.FindPenInfo("KJV", false, true, pen);
  THilitePenInfoRec& strokes = *hl.GetPenInfoRec(pen);
  strokes.fPenRefs.InsertPair(1, 1, 1);
  strokes.fPenPtrs.Add(1);
  strokes.fPenTimeStamps.Add(0);
  strokes.fPenHiliteInfo.InsertPenHilite(TPenHiliteData{}, 1);

  fAlerts.fPress = kAlertCancel;
  EXPECT_FALSE(StyleCanBeRemoved(hl, 7, u"Green"));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_TRUE(StyleCanBeRemoved(hl, 9, u"Unused"));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  RemoveStyleHilites(hl, 7);
  const THiliteVerseInfoRec& corpus = *hl.GetCorpusInfo(1);
  EXPECT_EQ(corpus.fAbsRefList.fCount, 1);
  EXPECT_EQ(Records(corpus), (DataRecs{{1, 5, 6, 3}}));
  EXPECT_EQ(Values(corpus.fVersePtrs), (std::vector<int32_t>{1}));
  EXPECT_EQ(Values(hl.GetToolInfo(1)->fParagraphs), (std::vector<int32_t>{41}));
  EXPECT_EQ(Values(hl.GetToolInfo(1)->fToolPtrs), (std::vector<int32_t>{1}));
  EXPECT_EQ(strokes.fPenHiliteInfo.GetHiliteCount(), 1);
}

TEST_F(HiliteDataTest, TypedNamesFindOneStyleOrSymbol) {
  fLocal.fTexts[{8100, 1}] = "Star";
  fLocal.fTexts[{8100, 2}] = "Question";
  TColorHilite hl(u"");
  auto addStyle = [&](const char16_t* name, int32_t abs) {
    auto* style = new THiliteStyle();
    style->name = name;
    style->absStyleNum = abs;
    hl.fTheStyles->Add(style);
    hl.fNumStyles = hl.fTheStyles->Count();
  };
  addStyle(u"Green", 4);
  addStyle(u"Yes", 5);
  addStyle(u"Stars and more", 6);
  struct Case {
    const char16_t* text;
    int32_t style, symbol;
  } cases[] = {
      {u"*", kAnyHiliteStyle, 0},
      {u" gr ", 4, 0},
      {u"ye", 0, 0},     // Yellow and Yes
      {u"yel", 1, 0},    // the default style
      {u"star", 0, -1},  // exact symbol name beats the longer style name
      {u"sta", 0, 0},    // ambiguous
      {u"qu", 0, -2},
      {u"", 0, 0},
  };
  int line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++line);
    int32_t style = -99, symbol = -99;
    FindHiliteStyleByText(hl, c.text, style, symbol);
    EXPECT_EQ(std::make_pair(style, symbol), std::make_pair(c.style, c.symbol));
  }
}

TEST_F(HiliteDataTest, CopyingAnEntryInMapsStylesAndTexts) {
  auto local = MakeCorpus(2, {"KJV"}, {{1, 1, 1.0, {{1, 0, 4, 1}}}, {1, 5, 1.0, {{1, 2, 3, 1}}}});
  auto other = MakeCorpus(2, {"ESV", "KJV"}, {{1, 3, 9.0, {{1, 0, 2, 7}, {2, 4, 6, 1}}}, {1, 5, 8.0, {{2, 7, 9, 7}}}});
  TLongIntArray oldStyles, newStyles, oldTexts, newTexts;
  oldStyles.Add(7);
  newStyles.Add(3);
  oldTexts.Add(1);
  oldTexts.Add(2);
  newTexts.Add(2);
  newTexts.Add(1);
  local->fTheTexts.Add("ESV");
  local->MergeVerse(*other, TRefListInfoRec(1, 3), &oldStyles, &newStyles, &oldTexts, &newTexts, 1);
  local->MergeVerse(*other, TRefListInfoRec(1, 5), &oldStyles, &newStyles, &oldTexts, &newTexts, 2);
  EXPECT_EQ(Records(*local), (DataRecs{{1, 0, 4, 1}, {2, 0, 2, 3}, {1, 4, 6, 1}, {1, 7, 9, 3}, {1, 2, 3, 1}}));
  EXPECT_EQ(Values(local->fVersePtrs), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(local->fVerseTimeStamps.Get(2), 9.0);
  EXPECT_EQ(local->fVerseTimeStamps.Get(3), 8.0);

  auto tool = MakeTool("BDAG", {{4, 1.0, {{0, 1, 1}}}});
  auto theirs = MakeTool("BDAG", {{2, 5.0, {{3, 4, 2}}}, {4, 6.0, {{5, 6, 2}}}});
  tool->MergeParagraph(*theirs, 2);
  tool->MergeParagraph(*theirs, 1);
  EXPECT_EQ(Values(tool->fParagraphs), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(Values(tool->fToolPtrs), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(tool->fToolHiliteInfo.GetStartChar(2), 5);
  EXPECT_EQ(tool->fToolHiliteInfo.GetStartChar(3), 0);
}

TEST_F(HiliteDataTest, StyleByNumberFallsBackToTheLastStyle) {
  THiliteStyleArray styles;
  for (int32_t abs : {3, 8, 5}) {
    auto* style = new THiliteStyle();
    style->absStyleNum = abs;
    styles.Add(style);
  }
  EXPECT_EQ(FindStyleByAbsNum(8, 3, styles)->absStyleNum, 8);
  EXPECT_EQ(FindStyleByAbsNum(99, 3, styles)->absStyleNum, 5);
  EXPECT_EQ(FindStyleByAbsNum(1, 0, styles), nullptr);
  styles.ClearDataAndFree();
}

}  // namespace
