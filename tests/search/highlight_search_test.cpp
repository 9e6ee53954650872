// The highlight command: verses and words carrying a style of the highlight
// file, in the text the highlight was made in or in every text.
#include <gtest/gtest.h>

#include <atomic>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/english_text_fixture.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/search_services.h"
#include "support/shipped_string_lists.h"
#include "windows/search/hit_list.h"

namespace {

// A highlight file with styles "Yellow" (1) and "Blue" (2).
class TFakeHighlights : public TSearchHighlights {
 public:
  struct TVerse {
    int16_t book, verse;
    std::vector<TSearchHighlightMark> marks;
  };
  bool FindStyle(const std::string& typed, int32_t& style, int32_t& symbol) override {
    symbol = 0;
    style = typed == "*" ? 32767 : typed == "Yellow" ? 1 : typed == "Blue" ? 2 : 0;
    return style != 0;
  }
  int32_t FindTextRecord(const TProtoVersion*) override { return fHasRecord ? 1 : 0; }
  void ModuleKeys(int32_t, const TProtoVersion*, int32_t& key1, int32_t& key2) override {
    key1 = 1;
    key2 = 0;
  }
  int32_t VerseCount(int32_t) override { return static_cast<int32_t>(fVerses.size()); }
  void ReadVerse(int32_t, int32_t n, int16_t& book, int16_t& verse,
                 std::vector<TSearchHighlightMark>& marks) override {
    const TVerse& v = fVerses.at(static_cast<size_t>(n - 1));
    book = v.book;
    verse = v.verse;
    marks = v.marks;
  }

  bool fHasRecord = true;
  std::vector<TVerse> fVerses;
};

TFakeHighlights* gFake = nullptr;
TSearchHighlights* FakeHighlights() { return gFake; }

class HighlightSearchTest : public EnglishTextTest {
 protected:
  void SetUp() override {
    EnglishTextTest::SetUp();
    // Genesis 1:1 "beginning god" in Yellow in this text; all of Genesis 1:3
    // in Blue for every text; Exodus 1:3 in Yellow in another text.
    fFake.fVerses = {{1, 1, {{1, 7, 20, 1}}}, {1, 3, {{0, 0, 0, 2}}}, {2, 3, {{2, 0, 8, 1}}}};
    gFake = &fFake;
    gSearchServiceHooks.highlights = &FakeHighlights;
  }
  void TearDown() override {
    gSearchServiceHooks.highlights = nullptr;
    gFake = nullptr;
    EnglishTextTest::TearDown();
  }

  // The verses (1-based) that hit, or {-error}.
  std::vector<int32_t> Verses(const std::string& entry) {
    return SearchVerses(fDoc, fText.get(), entry, fResult);
  }
  std::vector<int64_t> HitWords() const {
    std::vector<int64_t> out;
    for (int32_t n = 1; n <= fResult.fHitList->fCount; ++n) out.push_back(fResult.fHitList->PositionAt(n));
    return out;
  }

  TFakeSearchDoc fDoc;
  TFakeHighlights fFake;
  TSearchResult fResult;
};

TEST_F(HighlightSearchTest, StylesSelectVersesAndTheirHighlightedWords) {
  struct Case {
    const char* entry;
    V want;
  };
  const Case cases[] = {
      {"[HIGHLIGHT Yellow]", {1}},
      {"[HIGHLIGHT yellow]", {-136}},  // the fake names its styles exactly
      {"[HIGHLIGHT Green]", {-136}},
      {"[HIGHLIGHT *]", {1, 3}},
      {"god@[HIGHLIGHT Yellow]", {1}},
      {"god@[HIGHLIGHT *]", {1, 3}},
      {"earth@[HIGHLIGHT Yellow]", {}},  // verse 1 is highlighted, its "earth" is not
      {"god@-[HIGHLIGHT *]", {5, 7, 8}},
      {"love@[HIGHLIGHT *]", {}},        // Exodus 1:3 is highlighted in another text
      {"god@[HIGHLIGHT Blue] <AND> light", {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(c.entry), c.want);
  }
}

TEST_F(HighlightSearchTest, HitWordsAreTheHighlightedOnes) {
  // Verse 1 holds words 1-10 ("beginning god" are 3 and 4), verse 3 words 17-23.
  ASSERT_EQ(Verses("[HIGHLIGHT *]"), (V{1, 3}));
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{3, 4, 17, 18, 19, 20, 21, 22, 23}));
  ASSERT_EQ(Verses("the@[HIGHLIGHT Yellow]"), (V{}));
  ASSERT_EQ(Verses("beginning@[HIGHLIGHT Yellow] god"), (V{1}));
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{3, 4}));
}

TEST_F(HighlightSearchTest, AChapterUnitPlacesEachVersesHighlightsInIt) {
  fDoc.fScope = 1;
  // Genesis 1 is one unit: its third verse's words still count from the unit's start.
  ASSERT_EQ(Verses("said@[HIGHLIGHT Blue]"), (V{3}));
  EXPECT_EQ(HitWords(), (std::vector<int64_t>{19}));
  EXPECT_EQ(Verses("god@[HIGHLIGHT Yellow] <AND> light"), (V{1, 3}));
  EXPECT_EQ(Verses("earth@[HIGHLIGHT *]"), (V{}));
}

TEST_F(HighlightSearchTest, ATextWithoutHighlightsMatchesNothing) {
  fFake.fHasRecord = false;
  EXPECT_EQ(Verses("god@[HIGHLIGHT *]"), V{});
  EXPECT_EQ(Verses("[HIGHLIGHT Yellow]"), V{});
  EXPECT_EQ(Verses("god"), (V{1, 3, 5, 7, 8}));
}

}  // namespace
