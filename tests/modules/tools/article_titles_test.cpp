#include "modules/tools/article_titles.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

TEST(ArticleAuthors, BibliographyNamesAndTheirForms) {
  struct Case {
    const char* record;
    const char* authors;
  };
  const Case cases[] = {
      {"<title>Lexicon\t<author>Smith, John; Doe, Jane A.\t<year>1990", "John Smith; Jane A. Doe"},
      {"<author>Plato\t", "Plato"},
      {"<author>Smith, John;  Brown, Ann", "John Smith; Ann Brown"},
      {"<title>No author\t", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(BibliographyAuthors(c.record), c.authors);
  }

  struct FormCase {
    const char* text;
    const char* lastFirst;
  };
  const FormCase forms[] = {{"John Smith", "Smith, John"},
                            {"Jane A. Doe", "Doe, Jane A."},
                            {"Plato", "Plato"},
                            {"Smith, John", "Smith, John"}};
  for (const FormCase& c : forms) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LastNameFirst(c.text), c.lastFirst);
  }
  EXPECT_EQ(TitleCaseAuthor("JOHN SMITH III"), "John Smith III");
  EXPECT_EQ(TitleCaseAuthor("j.r. tolkien"), "J.R. Tolkien");
  EXPECT_EQ(CleanAuthorText("\t John Smith \xCA\rsecond line"), "John Smith");
  EXPECT_EQ(CleanAuthorText("Doe\xA0"), "Doe");
}

TEST(ArticleTitles, StoredTitlesOfArticles) {
  TTempPathOverride temp;
  TToolFileSpec spec;
  spec.fields = {{"Words", 1, {"a"}, {}, {}}};
  spec.titles = {"Abraham", "Babel"};
  spec.articleTitle = {2, 1, 0};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {1, 2, 3};
  const std::string path = temp.Path() + "Titles.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_NE(tool, nullptr);
  struct Case {
    int32_t article;
    const char* title;
  };
  const Case cases[] = {{1, "Babel"}, {2, "Abraham"}, {3, ""}, {0, ""}, {9, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.article);
    std::string title;
    int16_t language = 0;
    GetArticleTitle(tool.get(), c.article, title, err, language);
    EXPECT_FALSE(err);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(language, 1);
  }
}

}  // namespace
