#include "modules/tools/contents_index.h"

#include <cctype>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"

namespace {

constexpr char kEllipsis = static_cast<char>(201);
constexpr uint8_t kExcludedFirstArticleMark = 161;
constexpr uint32_t kProgressDelayTicks = 90;
constexpr int32_t kProgressArticleStep = 3000;

bool IsContentsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsContentsDigit(c); }

}  // namespace

std::string ShortIndexTitle(const std::string& title) {
  if (title.size() < 16) return title;
  return title.substr(0, 14) + kEllipsis;
}

TToolsIndex::TToolsIndex(THelpsVersion* tool, bool& err, bool quiet)
    : fQuiet(quiet), fArticles(std::make_unique<TLongIntArray>()) {
  if (tool == nullptr || !tool->fArticleTitle || !tool->fFields) {
    err = true;
    return;
  }
  TProtoWordList* titles = tool->fTitleList.get();
  THelpWdListInfo* first = tool->fFields->GetInfo(1);
  if (titles == nullptr && first != nullptr) titles = first->wdGroupList;
  if (titles == nullptr) {
    err = true;
    return;
  }
  titles->EnsureLoaded(err);
  if (err) return;
  fByTitleOnly = tool->fLang == 4;
  fWholeTitles = tool->fIndexByTitle || (tool->fHasTitleList && tool->fLang == 3);
  if (fByTitleOnly || fWholeTitles) {
    fTitles = std::make_unique<TStrArray>();
  } else {
    fLabels = std::make_unique<TStrArray>();
  }
  const std::string& name = tool->fModuleName;
  const bool markedName = !name.empty() && static_cast<uint8_t>(name.back()) == kExcludedFirstArticleMark;
  const int32_t from = fByTitleOnly && !tool->IsUserModule() && !markedName ? 2 : 1;
  std::string previous;
  bool havePrevious = false;
  // Long builds show progress after 90 ticks, every 3000 articles; a cancel
  // is an error of the build.
  const uint32_t started = gToolSearchTicks != nullptr ? gToolSearchTicks() : 0;
  std::unique_ptr<TToolSearchProgress> progress;
  for (int32_t article = from; article <= tool->fArticleCount && !err; ++article) {
    if (!quiet && (article - from) % kProgressArticleStep == 0 && article > from) {
      if (progress == nullptr && gToolSearchTicks != nullptr && gToolIndexProgressFactory != nullptr &&
          gToolSearchTicks() - started >= kProgressDelayTicks)
        progress = gToolIndexProgressFactory();
      if (progress != nullptr && !progress->ShowOK(article, tool->fArticleCount)) {
        err = true;
        break;
      }
    }
    if (tool->fHasArticleLevels && tool->fArticleLevel && tool->fArticleLevel->Get(article) != 0) continue;
    std::string title;
    titles->ReadWord(tool->fArticleTitle->Get(article), title);
    if (title.empty()) continue;
    if (fTitles) {
      fArticles->Add(article);
      fTitles->Add(ShortIndexTitle(title));
      continue;
    }
    std::string label;
    if (!DeriveLabel(tool, title, label)) continue;
    if (havePrevious && label == previous) continue;
    fArticles->Add(article);
    fLabels->Add(label);
    previous = label;
    havePrevious = true;
  }
}

TToolsIndex::~TToolsIndex() = default;

bool TToolsIndex::DeriveLabel(THelpsVersion* tool, const std::string& title, std::string& label) {
  label.clear();
  THelpWdListInfo* first = tool->fFields->GetInfo(1);
  const bool scriptureFirst = first != nullptr && first->wdGroupIsScripture;
  const bool greekFirst = first != nullptr && first->wdGroupLanguage == 3;
  if (!fKindDecided) {
    fKindDecided = true;
    const size_t blank = title.find(' ');
    const size_t at = blank == std::string::npos || blank == 0 ? title.size() - 1 : blank - 1;
    fNumbered = IsContentsDigit(title[at]);
  }
  if (scriptureFirst) {
    label = title.substr(0, title.find(' '));
    return true;
  }
  if (fNumbered) {
    const size_t dot = title.find('.');
    if (dot != std::string::npos) {
      label = title.substr(0, dot);
    } else if (title.size() == 1) {
      label = "1";
    } else {
      label = title.substr(0, title.size() - (IsContentsDigit(title.back()) ? 1 : 2)) + "0";
    }
    return true;
  }
  const size_t dot = title.find('.');
  if (dot != std::string::npos && dot < 4) return false;
  auto* words = dynamic_cast<TWordList*>(tool->fTitleList ? tool->fTitleList.get() : first->wdGroupList);
  size_t i = 0;
  while (i < title.size() && words != nullptr) {
    uint8_t ch = static_cast<uint8_t>(title[i]);
    bool skip = false;
    words->IsSkippedChar(ch, skip);
    if (!skip) break;
    ++i;
  }
  while (i < title.size() && !IsAsciiLetterOrDigit(static_cast<uint8_t>(title[i]))) ++i;
  if (i >= title.size()) return false;
  uint8_t ch = static_cast<uint8_t>(title[i]);
  if (words != nullptr) words->ConvertChar(ch);
  if (!greekFirst) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>((ch + 224) % 256);
  } else if (ch < 'a' || ch > 'z') {
    ch = static_cast<uint8_t>(ch + 32);
  }
  label.assign(1, static_cast<char>(ch));
  return true;
}

int32_t TToolsIndex::GetCount() const { return fArticles->Count(); }

int32_t TToolsIndex::GetArticle(int32_t n) const { return fArticles->Get(n); }

void TToolsIndex::GetLabel(int32_t n, std::string& label) const {
  label.clear();
  if (fLabels) {
    label = fLabels->Get(n);
  } else if (fTitles) {
    label = fTitles->Get(n);
  }
}
