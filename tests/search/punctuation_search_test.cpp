// Punctuation criteria: the characters of a verse's display text belong to
// the word they stand before (inside a word, to that word; after the verse's
// last word, to it).
#include <gtest/gtest.h>

#include <cctype>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "support/shipped_string_lists.h"

namespace {

// The display entry of a verse: its text and where each word ends in it.
TTextDisplayEntry Display(const std::string& text, const std::vector<std::string>& words) {
  TTextDisplayEntry entry;
  entry.text = text;
  std::string lowered = text;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t at = 0;
  for (const std::string& word : words) {
    at = lowered.find(word, at);
    at += word.size();
    entry.wordEnds.push_back(static_cast<int16_t>(at));
  }
  return entry;
}

class PunctuationSearchTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    const TVerseWords words = EnglishVerses();
    TTextModuleSpec spec = MakeWordsSpec(words);
    spec.entries[0] = Display("In the beginning, God created the heaven and the earth.", words.verses[0]);
    spec.entries[2] = Display("And God said, Let there be light:", words.verses[2]);
    fText = OpenSpec(spec, fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
  std::vector<int32_t> Verses(const std::string& entry) {
    TSearchResult result;
    return SearchVerses(fDoc, fText.get(), entry, result);
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
};

TEST_F(PunctuationSearchTest, CharactersBelongToTheWordTheyStandBefore) {
  struct Case {
    const char* entry;
    V want;
  };
  const Case cases[] = {
      {"god@.,", {1}},             // "beginning, God"
      {"beginning@.,", {}},        // its comma stands before "God"
      {"let@.,", {3}},
      {"earth@..", {1}},           // after the verse's last word
      {"god@-.,", {3, 5, 7, 8}},
      {"beginning .,", {1}},       // a slot of its own: the word after the comma
      {"god@.:", {}},
      {"light@.:", {3}},
      {"light@.,", {}},
      {"1,000@.,", {7}},           // inside a word, to that word
      {"god", {1, 3, 5, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Verses(c.entry), c.want);
  }
}

}  // namespace

namespace {

// Word ends stored past the end of the verse's text (or falling back) are
// damage: the characters tested stay inside the text and nothing is read beyond.
TEST_F(PunctuationSearchTest, WordEndsPastTheTextReadNothingBeyondIt) {
  const TVerseWords words = EnglishVerses();
  TTextModuleSpec spec = MakeWordsSpec(words);
  TTextDisplayEntry damaged = Display("In the beginning, God created the heaven and the earth.", words.verses[0]);
  for (size_t n = 3; n < damaged.wordEnds.size(); ++n) damaged.wordEnds[n] = static_cast<int16_t>(900 + n);
  damaged.wordEnds[1] = 1;
  spec.entries[0] = damaged;
  fText = OpenSpec(spec, fFolder.Path(), "damaged.qvt");
  ASSERT_NE(fText, nullptr);
  for (const char* entry : {"god@.,", "earth@..", "the@.,", "heaven@-.,"}) {
    SCOPED_TRACE(entry);
    const V got = Verses(entry);
    // A match or not, or the module's error: never a read outside the entry.
    EXPECT_TRUE(got.empty() || got.front() >= 1 || got.front() == -kModuleReadErrorIndex) << got.front();
  }
}

}  // namespace
