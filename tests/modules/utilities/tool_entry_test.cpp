#include "modules/utilities/tool_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

// Four articles over six paragraphs (starting at paragraphs 1, 2, 3 and 5),
// 1000 positions per article. The headword field holds:
//   article 1 "alpha beta", 2 "beta delta", 3 "gamma alpha delta",
//   article 4 "alpha x beta" (the x is not indexed).
TToolFileSpec EntrySpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Headword",
                  1,
                  {"alpha", "beta", "delta", "gamma"},
                  {},
                  {{1001, 3002, 4001}, {1002, 2001, 4003}, {2002, 3003}, {3001}}}};
  spec.titles = {"alpha beta", "alpha x beta", "beta delta", "gamma alpha delta"};
  spec.articleTitle = {1, 3, 4, 2};
  spec.articleStart = {1, 2, 3, 5};
  spec.entryWordTotals = {2, 4, 7, 8, 9, 10};
  return spec;
}

class ToolEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = fTemp.Path() + "Entries.tool";
    ASSERT_TRUE(WriteToolFile(EntrySpec()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
  }
  // Relative paragraphs back to display entries.
  bool Find(const std::string& key, int32_t& first, int32_t& last) {
    first = last = -1;
    const bool found = FindToolEntry(key, 1, fTool.get(), last, first);
    first += kRelativeEntryBase;
    last += kRelativeEntryBase;
    return found;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolEntryTest, KeysChooseTheirArticle) {
  const struct {
    const char* key;
    bool found;
    int32_t first, last;
  } cases[] = {
      {"alpha", true, 1, 1},        // the first title that begins with the word
      {"beta", true, 2, 2},         // "alpha beta" does not begin with it; "beta delta" does
      {"Gamma", true, 3, 4},        // letter case does not matter
      {"delta", true, 2, 2},        // no title begins with it: the shortest title
      {"alpha beta", true, 1, 1},   // words next to each other
      {"gamma alpha", true, 3, 4},
      {"alpha * beta", true, 5, 6},  // "*" stands for any word; the last article ends the tool
      {"beta alpha", false, 0, 0},  // both words occur, but never in this order
      {"gamma delta", false, 0, 0}, // same article, not neighbours
      {"omega", false, 0, 0},
      {"alpha!", false, 0, 0},      // punctuation never matches a word field
      {"* alpha", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    int32_t first = 0, last = 0;
    ASSERT_EQ(Find(c.key, first, last), c.found);
    if (!c.found) continue;
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST_F(ToolEntryTest, DeeperArticlesBelongToTheArticleAboveThem) {
  // Articles 2-4 nest under 1 and 4 under 3 in turn.
  fTool->fArticleLevel = std::make_unique<TIntArray>();
  for (int16_t level : {1, 1, 2, 3}) fTool->fArticleLevel->Add(level);
  const struct {
    const char* key;
    int32_t first, last;
  } cases[] = {
      {"alpha", 1, 1},        // the next article is on the same level
      {"beta", 2, 6},         // its sub-articles run to the end of the tool
      {"gamma", 3, 6},
      {"alpha * beta", 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    int32_t first = 0, last = 0;
    ASSERT_TRUE(Find(c.key, first, last));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

TEST(ToolEntryKeys, KeysSplitAtBlanksAndRefusePunctuation) {
  const struct {
    int16_t kind;
    const char* key;
    bool ok;
    std::vector<std::string> words;
  } cases[] = {
      {1, "  one  two ", true, {"one", "two"}}, {1, "a;b", false, {}}, {3, "a;b", true, {"a;b"}},
      {6, "x ;", true, {"x", ";"}},            {1, "it's", false, {}}, {1, "why?", false, {}},
      {1, "a \"b\"", false, {}},               {1, "a:b", false, {}},  {1, "", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> words = {"stale"};
    EXPECT_EQ(SplitEntryKeyWords(c.kind, c.key, words), c.ok);
    EXPECT_EQ(words, c.words);
  }
}

TEST(ToolEntryKeys, ListsAreOrderedByLengthWithTiesInKeyOrder) {
  const TEntryWordLists lists = {{1, 2, 3}, {}, {5}, {7, 8, 9}, {4, 6}};
  EXPECT_EQ(SortWordListsByLength(lists), (std::vector<int32_t>{2, 4, 0, 3}));
}

TEST(ToolEntryKeys, NoToolsAreSearchedWithoutTheLibrary) {
  int32_t first = 0, last = 0;
  std::string key;
  THelpsVersion* tool = reinterpret_cast<THelpsVersion*>(1);
  EXPECT_FALSE(FindToolEntryAnyTool("alpha", first, last, key, tool));
  EXPECT_EQ(tool, nullptr);
}

}  // namespace
