// The word look-up in a tool's fields: word fields by pattern, a field number
// past the tool's fields read as the first, Scripture fields by reference, and
// the errors of each.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/char_array.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/parallel_file_writer.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "foundation/string_arrays.h"
#include "search/search_fixtures.h"
#include "search/search_term.h"
#include "support/shipped_string_lists.h"

namespace {

class ToolWordLookupTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    TToolFileSpec spec;
    spec.language = 1;
    spec.versification = {{3, 2}, {4}};
    spec.fields = {{"Title", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                   {"Text", 1, {"in", "the", "word", "world"}, {}, {{1002}, {1003}, {2002}, {3002}}},
                   {"Verses", -1, {}, {{1, 1}, {1, 2}, {1, 3}, {2, 1}}, {{1004}, {2004}, {3004}, {3005}}}};
    spec.articleTitle = {1, 2, 3};
    spec.articleStart = {1, 2, 3};
    spec.entryWordTotals = {5, 5, 5};
    const std::string path = fFolder.Path() + "Tool.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    ASSERT_GE(fTool->GetNumFields(), 3);
    // The program gives a tool the standard versification; here that of a small text.
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fTool->fVsTable = std::move(fText->fVsTable);
    fTool->fBookNames = std::move(fText->fBookNames);
    fTool->fBookAbbrevs = std::move(fText->fBookAbbrevs);
    fTool->fNumBooks = fText->fNumBooks;
  }
  void TearDown() override {
    fTool.reset();
    fText.reset();
    ShippedStringListsTest::TearDown();
  }
  // The words found, or {-error}.
  std::vector<int32_t> Look(const std::string& typed, int16_t field) {
    TCharArray entry(typed);
    TParseBuild build(&entry, static_cast<int16_t>(typed.size()), field, fTool.get(), &fDoc, false, nullptr);
    fDoc.fError.Reset(nullptr, 0, false);
    std::string text = typed;
    int16_t error = 0;
    std::unique_ptr<TWdGroup> group(build.BuildWordGroup(text, field, error, 0, &fDoc));
    if (!group) return {-error};
    if (group->fMatchesAll) return {0};
    return group->HitWords();
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<THelpsVersion> fTool;
};

using W = std::vector<int32_t>;

TEST_F(ToolWordLookupTest, WordsOfAFieldByPatternOrReference) {
  struct Case {
    const char* typed;
    int16_t field;
    W want;
  };
  const Case cases[] = {
      {"word", 2, {3}},
      {"wor*", 2, {3, 4}},
      {"*", 2, {0}},
      {"beta", 1, {2}},
      {"beta", 9, {2}},     // past the tool's fields: the first field
      {"word", 1, {24}},    // not in the titles: negated, the nearest title in the record
      {"x-y*", 2, {-183}},  // a hyphen before the first wildcard
      {"Genesis 1:2-3", 3, {2, 3}},
      {"Exodus 1:1", 3, {4}},
      {"Exodus 1:3", 3, {-105}},  // no entry has that verse
      {"Genesis 9:1", 3, {-10000}},  // the reference reader refuses it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Look(c.typed, c.field), c.want);
  }
  // The errors carry the tool's name.
  Look("zeta", 2);
  EXPECT_EQ(std::abs(fDoc.fError.fIndex), 24);
  EXPECT_EQ(fDoc.fError.fInsert, fTool->GetModuleName());
}

TEST_F(ToolWordLookupTest, APericopeSearchWithoutATitlesToolFindsNothing) {
  auto text = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path(), "plain.qvt");
  ASSERT_NE(text, nullptr);
  fDoc.fSearchType = kSearchPericopes;
  TCharArray entry(std::string("god"));
  TParseBuild build(&entry, 3, 0, text.get(), &fDoc, false, nullptr);
  std::string typed = "god";
  int16_t error = 0;
  std::unique_ptr<TWdGroup> group(build.BuildWordGroup(typed, -1, error, 0, &fDoc));
  EXPECT_EQ(group, nullptr);
  EXPECT_EQ(error, 24);
}

TEST_F(ToolWordLookupTest, TheIndexedFieldAddsTheStoredValueOfTheWord) {
  TToolFileSpec spec;
  spec.language = 2;
  spec.fields = {{"Title", 1, {"alpha", "beta"}, {}, {{1001}, {2001}}},
                 {"Text", 1, {"in", "the", "word", "world"}, {}, {{1002}, {1003}, {2002}, {2003}}}};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 2};
  spec.entryWordTotals = {5, 5};
  spec.extraListMode = 2;
  spec.extraWords = {"in", "word", "zeta"};
  spec.extraValues = {100, 200, 300};
  const std::string path = fFolder.Path() + "Indexed.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(fTool, nullptr);
  struct Case {
    const char* typed;
    int16_t field;
    W want;
  };
  const Case cases[] = {
      {"word", 2, {3, 200}},  // the field's word and the entry's value, smaller first
      {"zeta", 2, {300}},     // only the entry index holds it
      {"wor*", 2, {3, 4}},    // a pattern reads the field's list alone
      {"the", 2, {2}},        // not in the entry index
      {"word", 1, {24}},      // another field knows nothing of the index
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Look(c.typed, c.field), c.want);
  }
}

TEST_F(ToolWordLookupTest, AParallelLooksUpTheColumnOfTheCode) {
  const std::string path = fFolder.Path() + "GPAR.par";
  ASSERT_TRUE(WriteParallelFile().WriteFile(path));
  bool err = false;
  auto parallel = TParallelVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(parallel, nullptr);
  auto look = [&](const std::string& typed, int16_t column) {
    TCharArray entry(typed);
    TParseBuild build(&entry, static_cast<int16_t>(typed.size()), column, parallel.get(), &fDoc, false, nullptr);
    std::string text = typed;
    int16_t error = 0;
    std::unique_ptr<TWdGroup> group(build.BuildWordGroup(text, column, error, 0, &fDoc));
    return group ? group->HitWords() : W{-error};
  };
  EXPECT_EQ(look("sermon", 1), W{2});
  EXPECT_EQ(look("b*", 1), W{1});
  EXPECT_EQ(std::abs(look("temptation", 1).at(0)), 24);
  // A column the parallel does not have: a search error naming it, not a silent end.
  EXPECT_EQ(look("sermon", 2), W{-240});
  EXPECT_EQ(fDoc.fError.fInsert, parallel->GetModuleName());
}

}  // namespace
