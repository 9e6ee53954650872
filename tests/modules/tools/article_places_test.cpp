#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/text/word_list.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

const std::string kLongPlaceTitle = "X" + std::string(96, 'y');  // 97 characters

// Four articles under the titles Creation (level 0), Light (1), Waters (2)
// and a long one (1); field 1 holds entries for Gen 1:3, Gen 2:4 and Exod 1:2.
class ArticlePlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Scripture", -1, {}, {{1, 3}, {1, 14}, {2, 2}}, {}}};
    spec.articleTitle = {1, 2, 3, 4};
    spec.titles = {"Creation", "Light\xCA", "Waters", kLongPlaceTitle};
    spec.articleStart = {1, 2, 3, 4};
    spec.entryWordTotals = {1, 2, 3, 4};
    const std::string path = fTemp.Path() + "Places.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    ASSERT_TRUE(fToolBooks.fLoadedOK);
    fTool->fVsTable = std::move(fToolBooks.fVsTable);
    fTool->fVsMatch = std::move(fToolBooks.fVsMatch);
    fTool->fArticleLevel = std::make_unique<TIntArray>();
    for (int level : {0, 1, 2, 1}) fTool->fArticleLevel->Add(level);
  }
  static int32_t Relative(int32_t entry) { return entry - kRelativeEntryBase; }

  TTempPathOverride fTemp;
  TReferenceTestText fText;
  TReferenceTestText fToolBooks;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ArticlePlacesTest, TitlePathsRunFromTheOutermostParent) {
  const std::u16string arrow = u" \u25B8 ";
  EXPECT_EQ(GetArticleTitlePath(fTool.get(), Relative(1)), u"Creation");
  EXPECT_EQ(GetArticleTitlePath(fTool.get(), Relative(2)), u"Creation" + arrow + u"Light");
  EXPECT_EQ(GetArticleTitlePath(fTool.get(), Relative(3)), u"Creation" + arrow + u"Light" + arrow + u"Waters");
  // Past 96 characters a title keeps 95 and gets an ellipsis; it skips the
  // level-2 article before it and goes up to the level-0 one.
  const std::u16string shortened = u"X" + std::u16string(94, u'y') + u"\u2026";
  EXPECT_EQ(GetArticleTitlePath(fTool.get(), Relative(4)), u"Creation" + arrow + shortened);
  EXPECT_EQ(GetArticleTitleUnicode(2, fTool.get()), u"Light\u00A0");
}

TEST_F(ArticlePlacesTest, TitleVersesComeFromTheScriptureField) {
  int16_t verse = 1;
  EXPECT_TRUE(GetArticleTitleVerse(fTool.get(), 2, verse));
  EXPECT_EQ(verse, fText.V(1, 2, 4));
  EXPECT_TRUE(GetArticleTitleVerse(fTool.get(), 4, verse));  // title word past the list: verse 0
  EXPECT_EQ(verse, 0);
  EXPECT_FALSE(GetArticleTitleVerse(fTool.get(), 0, verse));
}

TEST_F(ArticlePlacesTest, VersesLeadToTheArticleOfTheirEntryOrTheOneBefore) {
  fTool->fTitleList.reset();
  fTool->fTitleFirstArticle = std::make_unique<TLongIntArray>();
  for (int article : {2, 0, 4}) fTool->fTitleFirstArticle->Add(article);
  const struct {
    int16_t verse;
    int32_t article;
    bool found;
  } cases[] = {
      {fText.V(1, 1, 3), 2, true},
      {fText.V(1, 2, 4), 2, true},   // entry without an article: the one before
      {fText.V(2, 1, 2), 4, true},
      {fText.V(1, 3, 1), 2, false},  // between entries
      {fText.V(1, 1, 1), 2, false},  // before every entry
  };
  for (const auto& c : cases) {
    bool found = !c.found;
    int32_t article = 0;
    ArticleForVerse(c.verse, &fText, fTool.get(), found, article);
    EXPECT_EQ(article, c.article) << c.verse;
    EXPECT_EQ(found, c.found) << c.verse;
  }
  bool found = true;
  int32_t article = 0;
  ArticleForVerse(fText.V(1, 1, 3), nullptr, fTool.get(), found, article);
  EXPECT_EQ(article, 1);
  EXPECT_FALSE(found);
}

TEST_F(ArticlePlacesTest, HebrewNumberedTitlesCarryTheirVerse) {
  fTool->fLang = 3;
  fTool->fBookNames = std::move(fToolBooks.fBookNames);
  fTool->fBookAbbrevs = std::move(fToolBooks.fBookAbbrevs);
  std::string title;
  bool err = true;
  int16_t language = 0, verse = 0;
  GetArticleTitle(fTool.get(), 2, title, err, language, verse);
  EXPECT_FALSE(err);
  EXPECT_EQ(title, "Light\xCA");
  EXPECT_EQ(verse, fText.V(1, 2, 4));

  // Without a title list the title is the reference of the verse.
  fTool->fTitleList.reset();
  GetArticleTitle(fTool.get(), 2, title, err, language, verse);
  std::string reference;
  fText.GetVerseRefText(fText.V(1, 2, 4), reference);
  EXPECT_EQ(verse, fText.V(1, 2, 4));
  EXPECT_FALSE(reference.empty());
  EXPECT_EQ(title, reference);
  GetArticleTitle(fTool.get(), 4, title, err, language, verse);  // no such entry
  EXPECT_EQ(title, "");
  EXPECT_EQ(verse, 0);
}

}  // namespace
