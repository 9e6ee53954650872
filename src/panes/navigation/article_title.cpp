#include "panes/navigation/article_title.h"

#include <cstdlib>

#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "panes/navigation/goto_info.h"

namespace {

constexpr size_t kLongParent = 32;
constexpr size_t kShortParent = 18;
constexpr size_t kLongTitle = 31;
constexpr uint8_t kMacRomanEllipsis = 0xC9;

// Case and diacritics do not count.
bool BeginsWith(const std::u16string& title, const std::u16string& parent) {
  if (title.size() < parent.size()) return false;
  return EqualUStr(title.substr(0, parent.size()), parent, true, true);
}

}  // namespace

int32_t FindParentArticle(const TArticleOutline& outline, int32_t article) {
  if (!outline.levelOf || outline.oneFieldPerArticle || article <= 1) return 0;
  const int16_t threshold = outline.outlineMode <= 2 ? 1 : 0;
  const int16_t start = outline.levelOf(article);
  if (start <= threshold) return 0;
  int32_t parent = article;
  while (parent > 1) {
    --parent;
    const int16_t level = outline.levelOf(parent);
    if (level <= threshold) break;
    if (outline.outlineMode == 4 && start - level > (start > 3 ? 2 : 1)) break;
  }
  return parent;
}

void MakeArticleTitle(const TArticleOutline& outline, int32_t article, std::string& title) {
  const int32_t parentArticle = FindParentArticle(outline, article);
  if (parentArticle == 0 || !outline.titleOf) return;
  const std::string parentText = outline.titleOf(parentArticle);
  if (parentText.empty()) return;
  std::u16string parent = outline.unicode ? AnsiToUStr(parentText) : MacRomanToUStr(parentText);
  const std::u16string own = outline.unicode ? AnsiToUStr(title) : MacRomanToUStr(title);
  if (own.size() > parent.size() && BeginsWith(own, parent)) return;
  const size_t limit = own.size() > kLongTitle ? kShortParent : kLongParent;
  bool cut = false;
  if (parent.size() > limit) {
    parent.resize(limit);
    cut = true;
  }
  std::string front = outline.unicode ? UStrToAnsi(parent) : UStrToMacRoman(parent);
  if (cut) front += outline.unicode ? std::string("\xE2\x80\xA6") : std::string(1, static_cast<char>(kMacRomanEllipsis));
  title = front + ": " + title;
}

TArticleOutline ToolArticleOutline(THelpsVersion* tool) {
  TArticleOutline outline;
  if (tool == nullptr) return outline;
  if (tool->fHasArticleLevels && tool->fArticleLevel)
    outline.levelOf = [tool](int32_t article) {
      return article >= 1 && article <= tool->fArticleCount ? static_cast<int16_t>(tool->fArticleLevel->Get(article))
                                                            : int16_t{0};
    };
  outline.outlineMode = ToolOutlineMode(tool);
  outline.oneFieldPerArticle = ToolRecordsFieldPerArticle(tool);
  outline.unicode = tool->fUnicodeTitles;
  outline.titleOf = [tool](int32_t article) {
    if (!tool->fArticleTitle || tool->fArticleTitle->Get(article) <= 0) return std::string();
    std::string text;
    bool err = false;
    int16_t language = 0;
    GetArticleTitle(tool, article, text, err, language);
    return err ? std::string() : text;
  };
  return outline;
}

void THelpsGoToInfo::MakeArticleTitle(int32_t article, std::string& title) {
  ::MakeArticleTitle(ToolArticleOutline(fTool), article, title);
}
