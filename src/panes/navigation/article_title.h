#pragma once
// The title a tool window shows for a nested article: the title of the
// article it belongs to in front, as in "Romans: Greeting".

#include <cstdint>
#include <functional>
#include <string>

class THelpsVersion;

struct TArticleOutline {
  // Outline level of an article; nil: the articles are not nested.
  std::function<int16_t(int32_t article)> levelOf;
  int16_t outlineMode = 0;
  // Tools that keep one field per article name their articles themselves.
  bool oneFieldPerArticle = false;
  // Titles are UTF-8 (lengths in characters), else MacRoman bytes.
  bool unicode = false;
  // The title of an article that has one (title index above 0), else empty.
  std::function<std::string(int32_t article)> titleOf;
};

// The article whose title goes in front of the article's; 0 for none.
int32_t FindParentArticle(const TArticleOutline& outline, int32_t article);
// Puts the parent's title in front ("Parent: title"), the parent cut to 32
// characters and an ellipsis (18 when the title is longer than 31), unless
// the title already begins with it.
void MakeArticleTitle(const TArticleOutline& outline, int32_t article, std::string& title);

// The outline of a tool's articles as its tables give it.
TArticleOutline ToolArticleOutline(THelpsVersion* tool);
