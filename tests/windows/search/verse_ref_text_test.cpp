// Citation text for runs of verse references: ranges, chapter changes,
// European notation, full names and the Psalm/Psalms rule, numbered books.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/user/text_chars.h"
#include "windows/search/verse_ref_text.h"

namespace {

// Genesis (31 and 25 verses), 1 Samuel (3), Psalms (23 chapters of 6).
TTextModuleSpec CitationTextSpec() {
  TTextModuleSpec spec;
  spec.bookNames = {"Genesis", "1 Samuel", "Psalms"};
  spec.bookAbbrevs = {"Gen", "1Sam", "Ps"};
  spec.chapterVerses = {{31, 25}, {3}, std::vector<int32_t>(23, 6)};
  spec.textWords = {"word"};
  spec.verseStarts.clear();
  spec.codes.clear();
  const int32_t verses = 31 + 25 + 3 + 23 * 6;
  for (int32_t v = 0; v < verses; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
    spec.entries.push_back({"word.", {4}, {}});
  }
  return spec;
}

class VerseRefTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = fTemp.Path() + "cite.qvn2";
    ASSERT_TRUE(WriteTextModule(CitationTextSpec()).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    fText->fCorpus = 0;  // the Bible corpus, where numbered books get their blank
  }
  void TearDown() override {
    SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
    fText.reset();
  }

  int16_t Verse(int32_t book, int32_t chapter, int32_t verse) {
    int16_t v = 0;
    bool beyond = false;
    fText->fVsTable->MakeVerse(book, chapter, verse, v, beyond);
    return v;
  }

  // refs: (book, chapter, verse) triples.
  std::string Cite(const std::vector<std::array<int32_t, 3>>& refs, bool fullNames = false,
                   const std::string& before = "") {
    TRefList list(fText.get());
    for (const auto& r : refs) list.AddRef(Verse(r[0], r[1], r[2]));
    TTextChars chars(false, false);
    chars.Append(before);
    BuildVerseRefText(1, list.GetCount(), list, *fText, false, false, fullNames, chars);
    return chars.GetText();
  }

  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fText;
};

TEST_F(VerseRefTextTest, RangesChaptersAndBooks) {
  struct Case {
    const char* what;
    std::vector<std::array<int32_t, 3>> refs;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"ranges and a new chapter", {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 5}, {1, 2, 4}}, "Gen 1:1-3, 5; 2:4"},
      {"range over a chapter boundary", {{1, 1, 31}, {1, 2, 1}, {1, 2, 2}}, "Gen 1:31-2:2"},
      {"numbered book gets its blank", {{2, 1, 2}}, "1 Sam 1:2"},
      {"next book", {{1, 2, 25}, {2, 1, 1}}, "Gen 2:25; 1 Sam 1:1"},
      {"single verse", {{3, 23, 4}}, "Ps 23:4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Cite(c.refs), c.expected);
  }
}

TEST_F(VerseRefTextTest, EuropeanNotation) {
  SetBoolSetting(kSettingUseEuropeanVerseNotation, true, true);
  EXPECT_EQ(Cite({{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 5}, {1, 2, 4}}), "Gen 1,1-3.5; 2,4");
}

TEST_F(VerseRefTextTest, FullNamesSayPsalmForOneChapter) {
  std::vector<std::array<int32_t, 3>> one;
  for (int32_t v = 1; v <= 6; ++v) one.push_back({3, 23, v});
  EXPECT_EQ(Cite(one, true), "Psalm 23:1-6");
  EXPECT_EQ(Cite({{3, 22, 6}, {3, 23, 1}}, true), "Psalms 22:6-23:1");
}

TEST_F(VerseRefTextTest, AppendsAfterExistingTextAndSkipsEmptyRuns) {
  EXPECT_EQ(Cite({{1, 1, 1}}, false, "Exod 3:1"), "Exod 3:1; Gen 1:1");
  TRefList list(fText.get());
  list.AddRef(Verse(1, 1, 1));
  TTextChars chars(false, false);
  BuildVerseRefText(2, 1, list, *fText, false, false, false, chars);
  EXPECT_EQ(chars.GetText(), "");
}

}  // namespace
