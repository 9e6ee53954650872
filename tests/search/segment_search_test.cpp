// Searching verse by verse, or sentence by sentence within each verse.
#include <gtest/gtest.h>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "support/shipped_string_lists.h"
#include "windows/search/hit_list.h"

namespace {

class SegmentSearchTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    // "zzstop" stands for the punctuation code of "." (special word 2).
    TVerseWords words;
    words.verses = {{"god", "is", "love", "zzstop", "light", "is", "good"},
                    {"love", "god", "zzstop"},
                    {"god", "zzstop", "love"},
                    {"x"}, {"x"}, {"x"}, {"x"}, {"x"}, {"x"}};
    TTextModuleSpec spec = MakeWordsSpec(words);
    spec.specialWords = {",", "."};
    const auto period = std::find(spec.textWords.begin(), spec.textWords.end(), "zzstop");
    const int32_t periodCode = static_cast<int32_t>(period - spec.textWords.begin()) + 1;
    for (int32_t& code : spec.codes)
      if (code == periodCode) code = -102;
    fText = OpenSpec(spec, fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }

  std::vector<int32_t> Verses(const std::string& entry) {
    return SearchVerses(fDoc, fText.get(), entry, fResult);
  }
  std::vector<int64_t> HitWords() const {
    std::vector<int64_t> out;
    for (int32_t n = 1; n <= fResult.fHitList->fCount; ++n) out.push_back(fResult.fHitList->PositionAt(n));
    return out;
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
  TSearchResult fResult;
};

TEST_F(SegmentSearchTest, SentencesBoundWhatAVerseSearchJoins) {
  struct Case {
    const char* entry;
    V verses, sentences;
  };
  const Case cases[] = {
      {"god is love", {1}, {1}},
      {"love light", {1}, {}},            // the phrase runs over a full stop
      {"god <AND> light", {1}, {}},       // the two words stand in different sentences
      {"love god", {2}, {2}},             // a sentence that ends with its verse
      {"god <AND> love", {1, 2, 3}, {1, 2}},  // "love" alone after verse 3's stop is no sentence to test
      {"is", {1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    fDoc.fOptionMode = 1;
    EXPECT_EQ(Verses(c.entry), c.verses);
    fDoc.fOptionMode = 3;
    EXPECT_EQ(Verses(c.entry), c.sentences);
  }
}

TEST_F(SegmentSearchTest, HitWordsOfSentencesKeepTheirPlaceInTheVerse) {
  fDoc.fOptionMode = 1;
  ASSERT_EQ(Verses("is"), V{1});
  const std::vector<int64_t> byVerse = HitWords();
  EXPECT_EQ(byVerse.size(), 2u);
  fDoc.fOptionMode = 3;
  ASSERT_EQ(Verses("is"), V{1});
  EXPECT_EQ(HitWords(), byVerse);
  ASSERT_EQ(Verses("light is good"), V{1});
  ASSERT_EQ(HitWords().size(), 3u);
  EXPECT_EQ(HitWords().front(), byVerse.back() - 1);
}

}  // namespace
