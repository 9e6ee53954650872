// Nested tool articles take the title of the article they belong to.

#include "panes/navigation/article_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TArticleOutline Outline(std::vector<int16_t> levels, int16_t mode, std::vector<std::string> titles,
                        bool unicode = false) {
  TArticleOutline outline;
  outline.levelOf = [levels](int32_t a) {
    return a >= 1 && static_cast<size_t>(a) <= levels.size() ? levels[static_cast<size_t>(a - 1)] : int16_t{0};
  };
  outline.outlineMode = mode;
  outline.unicode = unicode;
  outline.titleOf = [titles](int32_t a) {
    return a >= 1 && static_cast<size_t>(a) <= titles.size() ? titles[static_cast<size_t>(a - 1)] : std::string();
  };
  return outline;
}

TEST(ArticleTitle, TheParentIsFoundByLevelAndMode) {
  struct Case {
    std::vector<int16_t> levels;
    int16_t mode;
    int32_t article;
    int32_t parent;
  };
  const Case cases[] = {
      {{1, 2, 3, 3}, 0, 4, 1},     // back to the first article at the threshold (1)
      {{0, 1, 2, 2}, 3, 4, 1},     // mode 3: the threshold is 0
      {{1, 2, 3}, 0, 1, 0},        // the first article has none
      {{1, 1, 1}, 0, 3, 0},        // at the threshold: not nested
      {{2, 3, 3, 3}, 0, 4, 1},     // stops at article 1
      {{0, 1, 2, 5}, 4, 4, 3},     // mode 4: more than 2 below a deep start stops
      {{0, 1, 3}, 4, 3, 2},        // mode 4: more than 1 below a start of 3 stops
      {{0, 2, 3}, 4, 3, 1},        // one below: the walk goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.article);
    EXPECT_EQ(FindParentArticle(Outline(c.levels, c.mode, {}), c.article), c.parent);
  }
  TArticleOutline flat = Outline({1, 2}, 0, {});
  flat.oneFieldPerArticle = true;
  EXPECT_EQ(FindParentArticle(flat, 2), 0);
  flat.levelOf = nullptr;
  flat.oneFieldPerArticle = false;
  EXPECT_EQ(FindParentArticle(flat, 2), 0);
}

TEST(ArticleTitle, TheParentsTitleGoesInFrontCutWhenLong) {
  const std::string longParent = "An Introduction to the Letters of Paul";  // 38 characters
  struct Case {
    std::string parent;
    std::string title;
    bool unicode;
    std::string expected;
  };
  const Case cases[] = {
      {"Romans", "Greeting", false, "Romans: Greeting"},
      {"Romans", "ROMANS 1", false, "ROMANS 1"},                  // begins with it, case aside
      {"Romans", "Romans", false, "Romans: Romans"},              // no longer than the parent
      {"\xC3\xA9tude", "Etude deux", true, "Etude deux"},         // diacritics aside
      {longParent, "Greeting", false, longParent.substr(0, 32) + "\xC9: Greeting"},
      {longParent, "Greeting", true, longParent.substr(0, 32) + "\xE2\x80\xA6: Greeting"},
      {longParent, std::string(32, 'x'), false, longParent.substr(0, 18) + "\xC9: " + std::string(32, 'x')},
      {"", "Greeting", false, "Greeting"},                        // a parent without title
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string title = c.title;
    MakeArticleTitle(Outline({1, 2}, 0, {c.parent, "unused"}, c.unicode), 2, title);
    EXPECT_EQ(title, c.expected);
  }
}

}  // namespace
