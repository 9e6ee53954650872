// Other windows' hits in a tool search: the entries citing another window's
// verses, refined by the tool's fields in the language of a search tab's text.

#include "search/tools/tool_other_windows.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/modules/proto_module.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "search/search_fixtures.h"
#include "search/tools/tool_search_model.h"
#include "support/temp_path_override.h"

namespace {

using OtherWindowHits = std::vector<int64_t>;

class ToolOtherWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    spec.language = 1;
    // Field 1 cites Genesis 1 and 3 (entries 1 and 2) and Exodus 1 (entry 3).
    spec.fields = {{"Verses", -1, {}, {{1, 1}, {1, 3}, {2, 1}}, {{1001}, {2001}, {3001}}},
                   {"English", 1, {"god", "love"}, {}, {{1002, 2002, 4002}, {1003}}},
                   {"English Forms", 1, {"god"}, {}, {{2005}}},
                   {"Hebrew", 3, {"dvr"}, {}, {{1007, 3007}}}};
    spec.articleTitle = {1, 2, 3, 4};
    spec.articleStart = {1, 2, 3, 4};
    spec.entryWordTotals = {9, 18, 27, 36};
    const std::string path = fTemp.Path() + "Cited.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
  }

  std::unique_ptr<TVersion> Text(int32_t language, const std::vector<std::string>& extra = {}) {
    TVerseWords words = EnglishVerses();
    words.verses.back().insert(words.verses.back().end(), extra.begin(), extra.end());
    TTextModuleSpec spec = MakeWordsSpec(words);
    spec.language = language;
    return OpenSpec(spec, fTemp.Path(), "text" + std::to_string(language) + ".qvt");
  }
  static int32_t WordNumber(TVersion& text, const std::string& word) {
    for (int32_t n = 1; n <= text.fTextWords->GetCount(); ++n) {
      std::string w;
      text.fTextWords->GetWord(n, false, false, w);
      if (w == word) return n;
    }
    return 0;
  }
  // A unit that takes the hits of the other window (a search tab when tab).
  bool Run(TVersion* text, const std::vector<int32_t>& verses, const std::vector<int32_t>& words, bool tab,
           OtherWindowHits& hits) {
    TToolSearchModel window(fTool.get(), 2);
    window.fOtherWindows = [&](TObj* doc, TToolOtherWindow& out) {
      if (doc != &fOtherDoc) return false;
      out.fText = text;
      for (int32_t v : verses) out.fVerses.push_back(v - 32767);
      out.fSearchWords = words;
      return true;
    };
    THelpsParseUnit unit(nullptr, nullptr);
    unit.fOtherDoc = &fOtherDoc;
    unit.fOtherIsTab = tab;
    TToolSlotList result;
    const bool ok = window.Run(&unit, result);
    hits = result.fPositions;
    return ok;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  TObj fOtherDoc;
};

TEST_F(ToolOtherWindowsTest, TheEntriesCitingTheOtherWindowsVersesAreTheHits) {
  auto text = Text(1);
  ASSERT_NE(text, nullptr);
  struct Case {
    const char* name;
    std::vector<int32_t> verses;
    OtherWindowHits hits;
  };
  const Case cases[] = {
      {"Genesis 1 and 3", {1, 3}, {1001, 2001}},
      {"Exodus 1, and a verse no entry cites", {2, 6}, {3001}},
      {"no verse cited", {2, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OtherWindowHits hits;
    EXPECT_TRUE(Run(text.get(), c.verses, {}, false, hits));
    EXPECT_EQ(hits, c.hits);
  }
  // A unit whose window is gone fails.
  TToolSearchModel gone(fTool.get(), 2);
  gone.fOtherWindows = [](TObj*, TToolOtherWindow&) { return false; };
  THelpsParseUnit unit(nullptr, nullptr);
  unit.fOtherDoc = &fOtherDoc;
  TToolSlotList result;
  EXPECT_FALSE(gone.Run(&unit, result));
  // The fields by language: the first and second English field, the Hebrew
  // field, and no second Hebrew one.
  TToolSearchModel window(fTool.get(), 2);
  EXPECT_EQ(ToolFieldForLanguageEntry(window, 1), 2);
  EXPECT_EQ(ToolFieldForLanguageEntry(window, 4), 3);
  EXPECT_EQ(ToolFieldForLanguageEntry(window, 3), 4);
  EXPECT_EQ(ToolFieldForLanguageEntry(window, 6), 0);
}

TEST_F(ToolOtherWindowsTest, ASearchTabsWordsKeepTheWordsOfTheCitingEntriesInItsLanguagesFields) {
  auto text = Text(1);
  ASSERT_NE(text, nullptr);
  const int32_t god = WordNumber(*text, "god");
  ASSERT_GT(god, 0);
  OtherWindowHits hits;
  // Both English fields: "god" of the second in entry 2, of the first in entries 1 and 2.
  ASSERT_TRUE(Run(text.get(), {1, 3}, {god}, true, hits));
  EXPECT_EQ(hits, (OtherWindowHits{1002, 2002, 2005}));
  // Words the fields do not hold leave nothing.
  ASSERT_TRUE(Run(text.get(), {1, 3}, {WordNumber(*text, "the")}, true, hits));
  EXPECT_EQ(hits, OtherWindowHits{});
  // A Greek tab: the tool has no Greek field, so the unit fails.
  auto greek = Text(2);
  ASSERT_NE(greek, nullptr);
  EXPECT_FALSE(Run(greek.get(), {1, 3}, {1}, true, hits));
}

TEST_F(ToolOtherWindowsTest, AHebrewWordTriesItsConsonantClassSpellings) {
  // "dCr" stands in the Hebrew tab's text; the tool's Hebrew field spells it "dvr".
  auto text = Text(3, {"dCr"});
  ASSERT_NE(text, nullptr);
  const int32_t word = WordNumber(*text, "dCr");
  ASSERT_GT(word, 0);
  OtherWindowHits hits;
  ASSERT_TRUE(Run(text.get(), {1, 6}, {word}, true, hits));
  EXPECT_EQ(hits, (OtherWindowHits{1007, 3007}));
}

}  // namespace
