#include "modules/tools/article_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

// Titles are stored in the list's folded (lower-case) form.
const std::string kLongTitle = "delta " + std::string(90, 'x');  // 96 characters

// Three articles (Alpha; Beta with the author John Smith; a long Delta
// title) over four paragraphs; positions per article 1000.
TToolFileSpec LookupSpec(bool withTitles) {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Headword", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {}}},
                 {"AUTHOR", 1, {"John", "Smith"}, {}, {{2003}, {2004}}}};
  spec.articleTitle = {1, 2, 3};
  if (withTitles) spec.titles = {"alpha", "beta", kLongTitle};
  spec.articleStart = {1, 2, 4};
  spec.entryTexts = {"alpha text.", "Beta: by", "John Smith wrote.\r", "Delta (see [Beta] here) more words follow."};
  // Stored word ends are read back one higher, as exclusive ends.
  spec.entryWordEnds = {{4, 10}, {4, 7}, {3, 9, 16}, {4}};
  spec.entryWordTotals = {2, 4, 7, 8};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}},
                      {{0, 0, 12, 0, 1, 0, 0}}};
  return spec;
}

std::string gBibliography;
bool FakeBibliography(const TProtoVersion*, std::string& text) {
  text = gBibliography;
  return !text.empty();
}

// A list whose words cannot be read.
class TUnloadableList : public TWordList {
 public:
  TUnloadableList() : TWordList(static_cast<TProtoVersion*>(nullptr)) {}
  void EnsureLoaded(bool& err) override { err = true; }
};

class ArticleLookupTest : public ::testing::Test {
 protected:
  std::unique_ptr<THelpsVersion> Open(bool withTitles) {
    const std::string path = fTemp.Path() + (withTitles ? "Titled.tool" : "Plain.tool");
    EXPECT_TRUE(WriteToolFile(LookupSpec(withTitles)).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return tool;
  }
  void TearDown() override {
    SetToolBibliographyProc(nullptr);
    gBibliography.clear();
  }

  TTempPathOverride fTemp;
};

TEST_F(ArticleLookupTest, AuthorsComeFromTheAuthorFieldOrTheBibliography) {
  auto tool = Open(true);
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(GetArticleAuthor(tool.get(), 2, 0, 0), "John Smith");
  EXPECT_EQ(GetArticleAuthor(tool.get(), 3, 0, kAuthorLastNameFirst), "Smith, John");
  EXPECT_EQ(GetArticleAuthor(tool.get(), 3, 0, kAuthorLastNameFirst | kAuthorTitleCase), "Smith, John");

  // Article 1 has no author words: the bibliography record answers.
  EXPECT_EQ(GetArticleAuthor(tool.get(), 1, 0, 0), "");
  gBibliography = "<title>Lexicon\t<author>Doe, Jane; Roe, Rick\t<Level>2";
  SetToolBibliographyProc(FakeBibliography);
  EXPECT_EQ(GetArticleAuthor(tool.get(), 1, 0, 0), "Jane Doe; Rick Roe");

  // With levels, an article below the entry's joins its range.
  tool->fArticleLevel = std::make_unique<TIntArray>();
  for (int level : {0, 1, 2}) tool->fArticleLevel->Add(level);
  EXPECT_EQ(GetArticleAuthor(tool.get(), 1, 0, 0), "John Smith");
  EXPECT_EQ(GetArticleAuthor(tool.get(), 1, 1, 0), "Jane Doe; Rick Roe");
}

TEST_F(ArticleLookupTest, TypedTitlesLeadToTheirArticles) {
  auto tool = Open(true);
  ASSERT_NE(tool, nullptr);
  struct Case {
    std::string text;
    int32_t article;
    bool found;
  };
  const Case cases[] = {
      {"  Beta ", 2, true},
      {"Beta\xC9", 2, true},  // a typed ellipsis is not part of the title
      {"ALPHA", 1, true},
      {"Bz", 3, true},  // not a title: the article of the title it would precede
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    int32_t article = -1;
    bool found = !c.found;
    EXPECT_TRUE(ParseToolReference(tool.get(), text, article, found));
    EXPECT_EQ(article, c.article);
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(ArticleLookupTest, WordsWithoutTitlesLeadToTheArticleOfTheirLastReference) {
  auto tool = Open(false);
  ASSERT_NE(tool, nullptr);
  std::string text = "beta";
  int32_t article = 0;
  bool found = false;
  EXPECT_TRUE(ParseToolReference(tool.get(), text, article, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(article, 2);
  // A word without references finds nothing and lands on the last article.
  text = "gamma";
  EXPECT_TRUE(ParseToolReference(tool.get(), text, article, found));
  EXPECT_FALSE(found);
  EXPECT_EQ(article, 3);
}

TEST_F(ArticleLookupTest, AListThatCannotLoadEmptiesTheText) {
  auto tool = Open(true);
  ASSERT_NE(tool, nullptr);
  tool->fTitleList = std::make_unique<TUnloadableList>();
  std::string text = "Beta";
  int32_t article = 0;
  bool found = true;
  EXPECT_FALSE(ParseToolReference(tool.get(), text, article, found));
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(found);
}

TEST_F(ArticleLookupTest, NotePlacesShowThePathAndAnExcerpt) {
  auto tool = Open(true);
  ASSERT_NE(tool, nullptr);
  // The excerpt runs from after the "[" before the note to the stop after it.
  EXPECT_EQ(GetNotePlaceText(tool.get(), 4, 20, true),
            u"\u202A" + std::u16string(kLongTitle.begin(), kLongTitle.end()) + u": Beta] here) more words follow");
  // An excerpt that begins with the article's title shows only the path.
  EXPECT_EQ(GetNotePlaceText(tool.get(), 1, 0, true), u"\u202Aalpha");

  // Under a parent the path passes 100 characters and is cut in its middle.
  tool->fArticleLevel = std::make_unique<TIntArray>();
  for (int level : {0, 0, 1}) tool->fArticleLevel->Add(level);
  const std::u16string x36(36, u'x'), x49(49, u'x');
  EXPECT_EQ(GetNotePlaceText(tool.get(), 4, 1, true),
            u"\u202A" + (u"beta \u25B8 delta " + x36) + u" \u2026 " + x49 + u": Delta (see [Beta] here) more");
  EXPECT_EQ(GetNotePlaceText(nullptr, 4, 1, true), u"");
}

TEST_F(ArticleLookupTest, ReferencesInAHebrewNumberedToolFindTheirArticles) {
  // Entries Gen 1:1, Gen 1:10 and Exod 1:1 over three articles.
  TToolFileSpec spec;
  spec.language = 3;
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 10}, {2, 1}}, {{1001, 2001, 3001}, {3003}, {1002, 2002}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"a", "b", "c"};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {5, 10, 15};
  const std::string path = fTemp.Path() + "Apparatus.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  TReferenceTestText books;
  ASSERT_TRUE(books.fLoadedOK);
  tool->fVsTable = std::move(books.fVsTable);
  tool->fVsMatch = std::move(books.fVsMatch);
  tool->fBookNames = std::move(books.fBookNames);
  tool->fBookAbbrevs = std::move(books.fBookAbbrevs);

  struct Case {
    std::string text;
    int32_t article;
  };
  const Case cases[] = {
      {"Gen", 2},       // the last article the book's first and last verses share
      {"Gen 1:10", 3},  // a verse: the article of its entry's last reference
      {"Gen 1", 3},     // a chapter ends at Gen 1:10, whose entry shares article 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    int32_t article = 0;
    bool found = false;
    EXPECT_TRUE(ParseToolReference(tool.get(), text, article, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(article, c.article);
  }
}

}  // namespace
