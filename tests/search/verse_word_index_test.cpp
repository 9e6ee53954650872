// Word numbers against code positions, divided words, and codes that make no
// sense never sending a read outside the unit.
#include <gtest/gtest.h>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/verse_word_index.h"
#include "support/shipped_string_lists.h"

namespace {

std::unique_ptr<TVerseWordIndex> MakeIndex(const std::vector<int32_t>& codes, bool merged = false) {
  TLongIntArray array;
  for (int32_t c : codes) array.Add(c);
  auto index = std::make_unique<TVerseWordIndex>();
  index->fMergedAlternatives = merged;
  BuildVerseWordIndexFromCodes(*index, array, 0, array.Count(), false);
  return index;
}

std::vector<int32_t> WordCodePositions(const TVerseWordIndex& index) {
  std::vector<int32_t> out;
  for (int32_t w = 1; w <= index.WordCount(); ++w) out.push_back(WordCodePosition(w, index));
  return out;
}

TEST(VerseWordIndexTest, WordsAndTheirCodePositions) {
  const auto plainIndex = MakeIndex({5, 6, 7});
  const TVerseWordIndex& plain = *plainIndex;
  EXPECT_EQ(WordCodePositions(plain), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(plain.fAlternatives.empty());

  // A divided word: the end marker, then its two codes.
  const auto dividedIndex = MakeIndex({5, -1, 6, 7, 8});
  const TVerseWordIndex& divided = *dividedIndex;
  EXPECT_EQ(WordCodePositions(divided), (std::vector<int32_t>{1, 3, 5}));
  ASSERT_NE(divided.AlternativesOf(2), nullptr);
  EXPECT_EQ(divided.AlternativesOf(2)->Count(), 2);
  EXPECT_EQ(WordAtCodePosition(3, divided), 2);
  EXPECT_EQ(WordAtCodePosition(4, divided), 2);
  EXPECT_EQ(WordAtCodePosition(5, divided), 3);

  // A non-word code between words maps to the earlier word; past the last, to the last.
  const auto punctuatedIndex = MakeIndex({5, -105, 7, -106});
  const TVerseWordIndex& punctuated = *punctuatedIndex;
  EXPECT_EQ(WordCodePositions(punctuated), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(WordAtCodePosition(2, punctuated), 1);
  EXPECT_EQ(WordAtCodePosition(4, punctuated), 2);
  const auto lastDividedIndex = MakeIndex({5, -1, 6, 7, -106});
  const TVerseWordIndex& lastDivided = *lastDividedIndex;
  EXPECT_EQ(WordAtCodePosition(5, lastDivided), 2);
}

TEST(VerseWordIndexTest, MarkersWithNothingToJoinAreDamageNotReads) {
  struct Case {
    std::vector<int32_t> codes;
    bool merged;
  };
  const Case cases[] = {
      {{-1}, false},          {{5, -1}, false},      {{-1, -1, -1}, false},
      {{-1, -1, 5}, true},    {{5, -1, -1, -1}, true}, {{-1}, true},
  };
  for (const Case& c : cases) {
    const auto owned = MakeIndex(c.codes, c.merged);
    const TVerseWordIndex& index = *owned;
    for (int32_t w = 1; w <= index.WordCount(); ++w) {
      const int32_t p = WordCodePosition(w, index);
      EXPECT_GE(p, 0);
      EXPECT_LE(p, static_cast<int32_t>(c.codes.size()));
    }
  }
  EXPECT_TRUE(MakeIndex({-1, -1, 5}, true)->fDamaged);
}

class DividedWordSearchTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
  }
  void TearDown() override {
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
  std::vector<int32_t> Search(TVersion* text, const std::string& entry, bool& ok) {
    TSearchRun run;
    TSearchResult result;
    ok = RunTextSearch(&fDoc, text, entry, run, result);
    std::vector<int32_t> verses;
    if (ok)
      for (int32_t n = 1; n <= result.fRefs->GetCount(); ++n)
        verses.push_back(static_cast<int32_t>(result.fRefs->RefAt(n)) + 32767);
    fFailure = run.fFailure;
    return verses;
  }
  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  ESearchFailure fFailure = ESearchFailure::kNone;
};

TEST_F(DividedWordSearchTest, EitherCodeOfADividedWordFindsIt) {
  TTextModuleSpec spec;
  spec.textWords = {"ab", "cd", "ef", "gh"};
  // Verse 2: "ab" then a word written as "cd" and "ef".
  spec.verseStarts = {0, 1, 5, 6, 7, 8, 9, 10, 11};
  spec.codes = {4, 1, -1, 2, 3, 4, 4, 4, 4, 4, 4};
  for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
  auto text = OpenSpec(spec, fFolder.Path());
  ASSERT_NE(text, nullptr);
  bool ok = false;
  EXPECT_EQ(Search(text.get(), "ef", ok), (std::vector<int32_t>{2}));
  EXPECT_EQ(Search(text.get(), "ab cd", ok), (std::vector<int32_t>{2}));
  EXPECT_EQ(Search(text.get(), "ab ef", ok), (std::vector<int32_t>{2}));
  EXPECT_EQ(Search(text.get(), "cd ef", ok), (std::vector<int32_t>{}));
}

TEST_F(DividedWordSearchTest, CodesOutsideTheWordListNeverMatch) {
  TTextModuleSpec spec;
  spec.textWords = {"ab", "cd"};
  spec.verseStarts = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  // Verse 2 holds a code far past the list, verse 3 a negative non-marker code.
  spec.codes = {1, 99999, -7, 2, 1, 1, 1, 1, 1};
  for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
  auto text = OpenSpec(spec, fFolder.Path());
  ASSERT_NE(text, nullptr);
  bool ok = false;
  EXPECT_EQ(Search(text.get(), "*", ok), (std::vector<int32_t>{1, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(ok);
  EXPECT_EQ(Search(text.get(), "ab", ok), (std::vector<int32_t>{1, 5, 6, 7, 8, 9}));
}

}  // namespace

namespace {

TEST_F(DividedWordSearchTest, MarkersOpeningAUnitOfAMergedText) {
  TTextModuleSpec spec;
  spec.textWords = {"ab", "cd"};
  spec.verseStarts = {0, 1, 4, 5, 6, 7, 8, 9, 10};
  // Verse 2 opens with two end markers: nothing before them to join.
  spec.codes = {1, -1, -1, 2, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
  auto text = OpenSpec(spec, fFolder.Path());
  ASSERT_NE(text, nullptr);
  text->fMasoreticHebrew = true;
  bool ok = true;
  Search(text.get(), "cd", ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(fFailure, ESearchFailure::kReadError);
  EXPECT_EQ(fDoc.fError.fIndex, kModuleReadErrorIndex);
  EXPECT_EQ(fDoc.fError.fInsert, "KJVT");
}

}  // namespace
