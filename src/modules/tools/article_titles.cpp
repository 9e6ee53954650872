#include "modules/tools/article_titles.h"

#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "platform/text/string_utils.h"
#include "platform/text/text_services.h"

namespace {

constexpr char kLeftToRightMark[] = "\xE2\x80\x8E";

std::string Trim(const std::string& text, const std::string& chars) {
  const size_t first = text.find_first_not_of(chars);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

}  // namespace

void GetArticleTitle(THelpsVersion* tool, int32_t article, std::string& title, bool& err, int16_t& language) {
  title.clear();
  err = false;
  language = 1;
  if (tool == nullptr) return;
  if (tool->HasLoadError() || !tool->fFields) {
    title = "ERROR";
    return;
  }
  THelpWdListInfo* first = tool->fFields->GetInfo(1);
  if (first != nullptr) language = first->wdGroupLanguage;
  const int32_t w = article > 0 && tool->fArticleTitle ? tool->fArticleTitle->Get(article) : 0;
  TProtoWordList* list = tool->fTitleList ? tool->fTitleList.get() : (first ? first->wdGroupList : nullptr);
  if (list == nullptr) return;
  list->EnsureLoaded(err);
  if (err || w < 1 || w > list->GetCount()) return;
  if (auto* titles = dynamic_cast<TNewTitleWdList*>(list);
      titles != nullptr && titles->fTitleLanguages && article <= tool->fArticleCount) {
    language = titles->fTitleLanguages->Get(w);
  }
  list->ReadWord(w, title);
  if (tool->IsUnicode() && title.rfind(kLeftToRightMark, 0) == 0) title.erase(0, 3);
}

std::string BibliographyAuthors(const std::string& record) {
  static constexpr char kTag[] = "<author>";
  const size_t at = record.find(kTag);
  if (at == std::string::npos) return std::string();
  const size_t from = at + sizeof(kTag) - 1;
  const size_t tab = record.find('\t', from);
  std::string rest = record.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
  std::string text;
  while (!rest.empty()) {
    const size_t semi = rest.find(';');
    std::string entry = rest.substr(0, semi);
    rest = semi == std::string::npos ? std::string() : Trim(rest.substr(semi + 1), " ");
    const size_t comma = entry.rfind(',');
    if (comma != std::string::npos) {
      entry = Trim(entry.substr(comma + 1), " ") + " " + entry.substr(0, comma);
    }
    text += entry;
    if (!rest.empty()) text += "; ";
  }
  return text;
}

std::string LastNameFirst(const std::string& text) {
  if (text.size() < 2) return text;
  for (size_t i = text.size() - 2; i > 0; --i) {
    if (text[i] == ' ' && text[i - 1] != ',') return text.substr(i + 1) + ", " + text.substr(0, i);
  }
  return text;
}

std::string TitleCaseAuthor(const std::string& text) {
  std::string result;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(". ", start);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string piece = text.substr(start, end - start);
    const std::string letters = Trim(piece, ". ");
    const bool numeral = !letters.empty() && letters.find_first_not_of("Ii") == std::string::npos;
    if (!numeral) {
      NormalizeMacText(piece, true);
      TitleCaseMacWord(piece);
    }
    result += piece;
    start = end;
  }
  return result;
}

std::string CleanAuthorText(const std::string& text) {
  std::string clean = text.substr(0, text.find('\r'));
  clean = Trim(clean, std::string("\t\n\r \xCA", 5));
  if (!clean.empty() && static_cast<uint8_t>(clean.back()) == 160) clean.pop_back();
  return clean;
}
