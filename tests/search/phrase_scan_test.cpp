// Whole searches with the two phrase kinds that are not matched word by word:
// a phrase some of whose words may be missing, and another window's phrases
// looked for as sets of words.
#include <gtest/gtest.h>

#include <atomic>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/phrases/phrase_commands.h"
#include "search/english_text_fixture.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "support/shipped_string_lists.h"
#include "windows/search/hit_list.h"

namespace {

class TOtherWindow : public TPhraseWindow {
 public:
  bool IsSearchTab() const override { return true; }
  bool IsSearchWindow() const override { return true; }
  bool IsDocument(const TSearchDocument*) const override { return false; }
  TVersion* Text() override { return fText; }
  int16_t NestedRuns() const override { return 0; }
  bool RunIfNeeded() override { return true; }
  std::vector<int32_t> ResultVerses() override { return fVerses; }
  std::vector<int32_t> FoundWords(int16_t) override { return {}; }
  TVersion* fText = nullptr;
  std::vector<int32_t> fVerses;
};

TOtherWindow* gOther = nullptr;
TPhraseWindow* FindOther(TSearchDocument*, const std::string& name) { return name == "Other" ? gOther : nullptr; }

class PhraseScanTest : public EnglishTextTest {
 protected:
  void TearDown() override {
    gFindPhraseWindowHook = nullptr;
    gOther = nullptr;
    fOther.reset();
    EnglishTextTest::TearDown();
  }
  // The verses that hit, or {-error}.
  std::vector<int32_t> Verses(const std::string& entry) {
    return SearchVerses(fDoc, fText.get(), entry, fResult);
  }
  int32_t HitCount() const { return fResult.fHitList ? fResult.fHitList->fCount : 0; }

  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fOther;
  TOtherWindow fWindow;
  TSearchResult fResult;
};

TEST_F(PhraseScanTest, APartialPhraseMayMissUpToItsAllowance) {
  // Verse 1 has "the heaven and the earth": "and" stands where no word should.
  EXPECT_EQ(Verses("the heaven the earth"), V{});
  EXPECT_EQ(Verses("the heaven the earth [PARTIAL 1]"), V{1});
  // The run ends once the words found and the allowance make up the phrase.
  EXPECT_EQ(HitCount(), 3);  // the, heaven, the
  // Two of three words found with one allowed missing: "god said" in verse 3.
  EXPECT_EQ(Verses("god said the [PARTIAL 1]"), V{3});
  EXPECT_EQ(HitCount(), 2);
  // The first word may be the one missing.
  EXPECT_EQ(Verses("heaven god created [PARTIAL 1]"), V{1});
  // Missing more than allowed finds nothing.
  EXPECT_EQ(Verses("heaven earth god was [PARTIAL 1]"), V{});
  // "*" stands in every verse: the verses scanned are those with enough of the
  // other words. A skipped "heaven" is the one miss of "heavens and" (verse 4)
  // and "love and" (verse 8).
  EXPECT_EQ(Verses("* heaven and [PARTIAL 1]"), (V{1, 4, 8}));
  // "*" takes the next word whatever it is: "the earth was" of verse 2 misses
  // only "earth"; in verse 1 "*" took "earth" and the verse ends.
  EXPECT_EQ(Verses("the * earth was [PARTIAL 1]"), V{2});
}

TEST_F(PhraseScanTest, AnotherWindowsPhrasesAreFoundAsWordSets) {
  TVerseWords other;
  other.verses = {{"god", "made", "the", "earth"}, {"earth", "and", "light"}};
  other.chapterVerses = {{2}};
  other.bookNames = {"Genesis"};
  other.bookAbbrevs = {"Gen"};
  fOther = OpenSpec(MakeWordsSpec(other), fFolder.Path(), "other.qvt");
  ASSERT_NE(fOther, nullptr);
  fWindow.fText = fOther.get();
  fWindow.fVerses = {-32766, -32765};
  gOther = &fWindow;
  gFindPhraseWindowHook = &FindOther;
  // In order and together: "the earth" in verses 1, 2 and 4 ("earth and" and
  // "and light" stand nowhere side by side).
  EXPECT_EQ(Verses("[PHRASES 2,0 Other]"), (V{1, 2, 4}));
  EXPECT_GE(HitCount(), 3);
  // Spread over three words, "and ... light" of verse 3 is still too far apart.
  EXPECT_EQ(Verses("[PHRASES 2,0,3 Other]"), (V{1, 2, 4}));
}

TEST_F(PhraseScanTest, WithPlusTheWordsOfASetMayStandInAnyOrder) {
  TVerseWords other;
  other.verses = {{"earth", "the"}};
  other.chapterVerses = {{1}};
  other.bookNames = {"Genesis"};
  other.bookAbbrevs = {"Gen"};
  fOther = OpenSpec(MakeWordsSpec(other), fFolder.Path(), "other.qvt");
  ASSERT_NE(fOther, nullptr);
  fWindow.fText = fOther.get();
  fWindow.fVerses = {-32766};
  gOther = &fWindow;
  gFindPhraseWindowHook = &FindOther;
  EXPECT_EQ(Verses("[PHRASES 2 Other]"), V{});
  EXPECT_EQ(Verses("[PHRASES 2+ Other]"), (V{1, 2, 4}));
}

}  // namespace
