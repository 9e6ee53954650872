// The text-differences window: which two panes are compared, how a
// difference stretch is cut from its verse, the report over two English
// texts of one corpus that differ in a few verses, the comparison-mode note,
// verses outside a text, and the copy made by Duplicate.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tab/search_tab_fixture.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "search/analytics/difference_doc.h"
#include "search/analytics/long_text_display_list.h"
#include "search/search_fixtures.h"

using namespace panetest;

namespace {

TEST(DifferencePanes, OnlyAnotherTextOfTheSameCorpusLanguageAndEncodingIsAPartner) {
  const TDifferencePane kjv{false, true, "KJV", 1, 1, false};
  const TDifferencePane web{false, true, "WEB", 1, 1, false};
  const TDifferencePane kjvAgain{false, true, "KJV", 1, 1, false};
  const TDifferencePane otherCorpus{false, true, "LXXE", 2, 1, false};
  const TDifferencePane greek{false, true, "GNT", 1, 2, false};
  const TDifferencePane hebrew{false, true, "WLC", 1, 3, false};
  const TDifferencePane utf8{false, true, "NIV", 1, 1, true};
  const TDifferencePane horizontal{true, true, "WEB", 1, 1, false};
  const TDifferencePane unreadable{false, false, "WEB", 1, 1, false};
  struct Case {
    const char* what;
    std::vector<TDifferencePane> panes;
    int32_t first, second;
  };
  const Case cases[] = {
      {"two texts of one corpus", {kjv, web}, 1, 2},
      {"the same module twice", {kjv, kjvAgain}, 0, 0},
      {"another corpus", {kjv, otherCorpus}, 0, 0},
      {"another language", {kjv, greek}, 0, 0},
      {"Greek and Hebrew", {greek, hebrew}, 0, 0},
      {"another encoding", {kjv, utf8}, 0, 0},
      {"a horizontal pane", {kjv, horizontal}, 0, 0},
      {"a pane without readable verses", {kjv, unreadable}, 0, 0},
      {"the first pane with a partner leads", {greek, kjv, kjvAgain, web}, 2, 4},
      {"its first partner follows", {web, greek, kjv, kjvAgain}, 1, 3},
      {"no panes", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t first = -1, second = -1;
    EXPECT_EQ(ChooseDifferencePanes(c.panes, first, second), c.first != 0);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST(DifferenceStretch, StaysInsideTheVerseAndOnOneLine) {
  const std::string verse = "and\tgod said\rlet there be light";  // 31 bytes
  struct Case {
    int32_t start, end;
    const char* want;
  };
  const Case cases[] = {
      {5, 13, "god said"},
      {1, 5, "and "},           // a tab becomes a blank
      {9, 17, "said let"},      // so does a line break
      {27, 32, "light"},        // the end is the verse length + 1
      {27, 5000, "light"},      // an end past the verse is lowered to it
      {-7, 4, "and"},           // a start before the verse begins at its first byte
      {12, 12, ""},             // an omission
      {40, 60, ""},             // wholly outside
      {20, 10, ""},             // backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
    EXPECT_EQ(DifferenceStretch(verse, c.start, c.end), c.want);
  }
}

std::vector<std::vector<std::string>> SecondTextVerses() {
  std::vector<std::vector<std::string>> verses = EnglishVerses().verses;
  verses[2] = {"and", "he", "said", "let", "there", "be", "light"};
  verses[6] = {"love", "of", "god", "is", "1,000", "times", "better", "still"};
  return verses;
}

class DifferenceReport : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    SetIntSetting(kSettingDiffWordType, 1, true);
  }
  void TearDown() override {
    fDoc.reset();
    fA.reset();
    fB.reset();
    SetIntSetting(kSettingDiffWordType, 1, true);
    SearchTabTest::TearDown();
  }
  void OpenTexts(TTextModuleSpec a, TTextModuleSpec b) {
    a.moduleName = "KJVA";
    b.moduleName = "KJVB";
    fA = OpenSpec(a, fFolder.Path(), "a.qvt");
    fB = OpenSpec(b, fFolder.Path(), "b.qvt");
    ASSERT_NE(fA, nullptr);
    ASSERT_NE(fB, nullptr);
  }
  void OpenEnglishTexts(bool lineBreak) {
    TVerseWords other = EnglishVerses();
    other.verses = SecondTextVerses();
    TTextModuleSpec b = MakeWordsSpec(other);
    // The second text breaks the line inside its changed words of Genesis 2:1.
    if (lineBreak) b.entries[3].text = "thus the heavens and the whole\rhost were finished";
    OpenTexts(MakeWordsSpec(EnglishVerses()), b);
  }
  // Every verse of the texts, in their own numbering.
  static std::vector<int32_t> AllVerses() {
    std::vector<int32_t> verses;
    for (int32_t v = 1; v <= 9; ++v) verses.push_back(v + kVerseBase);
    return verses;
  }
  void Build(std::vector<int32_t> verses) {
    fDoc = std::make_unique<TDifferenceDoc>(nullptr, nullptr);
    fDoc->WriteReport(*fA, *fB, nullptr, verses);
  }
  static std::vector<std::string> Paragraphs(TDifferenceDoc& doc) {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= doc.ParagraphCount(); ++n) {
      TCharArray buffer;
      bool err = false;
      int32_t length = 0;
      doc.fDisplayList->ReadEntryText(n, buffer, err, length);
      out.push_back(err ? "<error>" : std::string(reinterpret_cast<const char*>(buffer.BytePtr(0)),
                                                  static_cast<size_t>(length)));
    }
    return out;
  }

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fA, fB;
  std::unique_ptr<TDifferenceDoc> fDoc;
};

TEST_F(DifferenceReport, ListsOnlyTheVersesThatDifferWithTheirStretchesSideBySide) {
  OpenEnglishTexts(false);
  Build(AllVerses());
  const std::vector<std::string> want = {
      "\tKJVA\tKJVB\r",
      "\r",
      "Genesis 1:3\tgod\the\r",
      "\r",
      // A book of one chapter names the verse alone.
      "Exodus 2\t--\tstill\r",
  };
  EXPECT_EQ(Paragraphs(*fDoc), want);
  EXPECT_EQ(fDoc->fListedVerses, 2);
  // English texts of one byte each: no paragraph is UTF-8, and there is no note.
  EXPECT_FALSE(fDoc->fNoteIsUnicode);
  for (int32_t n = 1; n <= fDoc->ParagraphCount(); ++n) EXPECT_FALSE(fDoc->IsUnicodeParagraph(n)) << n;
}

TEST_F(DifferenceReport, AStretchHoldingALineBreakShowsOnOneLine) {
  OpenEnglishTexts(true);
  Build(AllVerses());
  const std::vector<std::string> report = Paragraphs(*fDoc);
  // Every paragraph is one line: its only return closes it.
  for (const std::string& p : report) {
    SCOPED_TRACE(p);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.find('\r'), p.size() - 1);
  }
  bool found = false;
  for (const std::string& p : report)
    if (p.rfind("Genesis 2:1\t", 0) == 0) {
      found = true;
      EXPECT_NE(p.find("whole host"), std::string::npos) << p;
    }
  EXPECT_TRUE(found) << "the verse with the line break is not listed";
}

TEST_F(DifferenceReport, VersesOutsideEitherTextAreSkippedUnread) {
  OpenEnglishTexts(false);
  std::vector<int32_t> verses = {kVerseBase, kVerseBase - 5, kVerseBase + 10, kVerseBase + 40000, 0, 32767};
  const std::vector<int32_t> all = AllVerses();
  verses.insert(verses.begin() + 2, all.begin(), all.end());
  Build(verses);
  EXPECT_EQ(fDoc->fListedVerses, 2);
  EXPECT_EQ(fDoc->ParagraphCount(), 5);
}

TEST_F(DifferenceReport, DamagedWordEndsOfATaggedTextStayInsideTheVerse) {
  SetIntSetting(kSettingDiffWordType, 2, true);
  TTextModuleSpec b = SpellingTaggedSpec(SecondTextVerses());
  // Genesis 1:3 of the second text claims words ending far past its text.
  for (int16_t& end : b.entries[2].wordEnds) end = static_cast<int16_t>(end + 20000);
  OpenTexts(SpellingTaggedSpec(EnglishVerses().verses), b);
  Build(AllVerses());
  const std::vector<std::string> report = Paragraphs(*fDoc);
  ASSERT_GE(report.size(), 2u);
  // Each line is a reference and two stretches, cut from verses of a few dozen bytes.
  for (size_t n = 1; n < report.size(); ++n) {
    SCOPED_TRACE(report[n]);
    EXPECT_LT(report[n].size(), 120u);
    EXPECT_EQ(report[n].find('\0'), std::string::npos);
  }
}

TEST_F(DifferenceReport, TheNoteComesOnlyAboveWordModeOneWithBothTextsTagged) {
  struct Case {
    int16_t wordType;
    bool aTagged, bTagged;
    bool note;
  };
  for (const Case& c : {Case{1, true, true, false}, Case{2, true, true, true}, Case{3, true, true, true},
                        Case{2, false, true, false}, Case{2, true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.wordType) + (c.aTagged ? " A tagged" : "") + (c.bTagged ? " B tagged" : ""));
    fDoc.reset();
    fA.reset();
    fB.reset();
    SetIntSetting(kSettingDiffWordType, c.wordType, true);
    TVerseWords other = EnglishVerses();
    other.verses = SecondTextVerses();
    OpenTexts(c.aTagged ? SpellingTaggedSpec(EnglishVerses().verses) : MakeWordsSpec(EnglishVerses()),
              c.bTagged ? SpellingTaggedSpec(other.verses) : MakeWordsSpec(other));
    Build(AllVerses());
    ASSERT_GE(fDoc->ParagraphCount(), 1);
    const std::string first = Paragraphs(*fDoc).front();
    EXPECT_EQ(fDoc->fNoteIsUnicode, c.note);
    EXPECT_EQ(fDoc->IsUnicodeParagraph(1), c.note);
    EXPECT_FALSE(fDoc->IsUnicodeParagraph(2));
    if (c.note) {
      EXPECT_EQ(first, c.wordType == 2 ? "(lemmas compared)\tKJVA\tKJVB\r" : "(grammatical tags compared)\tKJVA\tKJVB\r");
    } else {
      EXPECT_EQ(first, "\tKJVA\tKJVB\r");
    }
  }
}

TEST_F(DifferenceReport, CancelStopsAfterTheCurrentVerseAndKeepsWhatWasWritten) {
  OpenEnglishTexts(false);
  const TBuildProgressHooks saved = BuildProgressHooks();
  static TProgressDlg* const kDialog = reinterpret_cast<TProgressDlg*>(0x10);
  static uint32_t now = 0;
  now = 0;
  // The clock runs 100 ticks a verse: the dialog opens after the second
  // verse, and its Cancel stops the walk before the third, where the texts
  // first differ.
  BuildProgressHooks() = TBuildProgressHooks{[] { return kDialog; },
                                             [](TProgressDlg*, int32_t, int32_t) { return false; },
                                             [](TProgressDlg*) {}, [] { return (now += 100); }};
  Build(AllVerses());
  BuildProgressHooks() = saved;
  EXPECT_TRUE(fDoc->fStopped);
  EXPECT_EQ(fDoc->fListedVerses, 0);
  EXPECT_EQ(Paragraphs(*fDoc), std::vector<std::string>{"\tKJVA\tKJVB\r"});
}

TEST_F(DifferenceReport, ACopyKeepsTheReportWithoutComparingAgain) {
  OpenEnglishTexts(false);
  Build(AllVerses());
  fDoc->fSizeStep = 6;
  const std::vector<std::string> report = Paragraphs(*fDoc);
  const int32_t windowsBefore = fApp.fWindows.Count();
  // The texts go before the copy is made: a copy that compared again would
  // find nothing to compare.
  fA.reset();
  fB.reset();
  TDifferenceDoc* copy = fDoc->DuplicateWindow();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Paragraphs(*copy), report);
  EXPECT_EQ(copy->GetSubKind(), kDifferenceLinkSubKind);
  EXPECT_EQ(copy->fSizeStep, 6);
  EXPECT_EQ(copy->GetName(), fDoc->GetName());
  EXPECT_EQ(copy->fTextsAreUnicode, fDoc->fTextsAreUnicode);
  // The copy's workspace closes with its window.
  EXPECT_GE(fApp.fWindows.Count(), windowsBefore + 1);
  while (fApp.fWindows.Count() > windowsBefore) delete fApp.fWindows.GetWindow(1);
}

}  // namespace
