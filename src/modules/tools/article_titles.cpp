#include "modules/tools/article_titles.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "text/conversion/legacy_convert.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "platform/text/string_utils.h"
#include "platform/text/text_services.h"

namespace {

constexpr char kLeftToRightMark[] = "\xE2\x80\x8E";

std::string TrimChars(const std::string& text, const std::string& chars) {
  const size_t first = text.find_first_not_of(chars);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

}  // namespace

void GetArticleTitle(THelpsVersion* tool, int32_t article, std::string& title, bool& err, int16_t& language) {
  int16_t verse = 0;
  GetArticleTitle(tool, article, title, err, language, verse);
}

void GetArticleTitle(THelpsVersion* tool, int32_t article, std::string& title, bool& err, int16_t& language,
                     int16_t& verse) {
  title.clear();
  err = false;
  language = 1;
  verse = 0;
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
  if (tool->fLang == 3 && !tool->fTitleList) {
    // The title word is an entry of the Scripture field: its reference.
    auto* verses = dynamic_cast<TScriptureList*>(list);
    if (verses != nullptr && verses->GetVerseOfEntry(w, verse)) tool->GetVerseRefText(verse, title);
    return;
  }
  if (auto* titles = dynamic_cast<TNewTitleWdList*>(list);
      titles != nullptr && titles->fTitleLanguages && article <= tool->fArticleCount) {
    language = titles->fTitleLanguages->Get(w);
  }
  list->ReadWord(w, title);
  if (tool->fLang == 3) GetArticleTitleVerse(tool, article, verse);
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
    rest = semi == std::string::npos ? std::string() : TrimChars(rest.substr(semi + 1), " ");
    const size_t comma = entry.rfind(',');
    if (comma != std::string::npos) {
      entry = TrimChars(entry.substr(comma + 1), " ") + " " + entry.substr(0, comma);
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
    const std::string letters = TrimChars(piece, ". ");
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
  clean = TrimChars(clean, std::string("\t\n\r \xCA", 5));
  if (!clean.empty() && static_cast<uint8_t>(clean.back()) == 160) clean.pop_back();
  return clean;
}

namespace {

THelpWdListInfo* FirstField(THelpsVersion* tool) {
  return tool != nullptr && tool->fFields ? tool->fFields->GetInfo(1) : nullptr;
}

TScriptureList* FirstScriptureList(THelpsVersion* tool) {
  THelpWdListInfo* first = FirstField(tool);
  if (first == nullptr || !first->wdGroupIsScripture) return nullptr;
  auto* list = dynamic_cast<TScriptureList*>(first->wdGroupList);
  if (list == nullptr) return nullptr;
  bool err = false;
  list->EnsureLoaded(err);
  return err ? nullptr : list;
}

bool ConvertsThroughFonts(int16_t language) {
  return language == 2 || language == 3 || language == 6 || language == 7 || language == 8;
}

std::u16string TitleToUStr(const std::string& title, int16_t language, bool unicode) {
  if (ConvertsThroughFonts(language)) {
    std::string utf8;
    LegacyTextToUnicode(title, language, utf8);
    return AnsiToUStr(utf8);
  }
  return unicode ? AnsiToUStr(title) : MacRomanToUStr(title);
}

int16_t TitleLanguage(THelpsVersion* tool, int32_t article) {
  THelpWdListInfo* first = FirstField(tool);
  int16_t language = first != nullptr ? first->wdGroupLanguage : 1;
  auto* titles = dynamic_cast<TNewTitleWdList*>(tool->fTitleList.get());
  const int32_t w = tool->fArticleTitle ? tool->fArticleTitle->Get(article) : 0;
  if (titles != nullptr && titles->fTitleLanguages && article >= 1 && article <= tool->fArticleCount && w != 0)
    language = static_cast<int16_t>(titles->fTitleLanguages->Get(w));
  return language;
}

int32_t ArticleLevel(THelpsVersion* tool, int32_t article) {
  return tool->fArticleLevel ? tool->fArticleLevel->Get(article) : 0;
}

std::u16string TrimUStr(const std::u16string& text, std::u16string_view chars) {
  const size_t first = text.find_first_not_of(chars);
  if (first == std::u16string::npos) return std::u16string();
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

constexpr int32_t kMaxPathTitle = 96;

}  // namespace

bool GetArticleTitleVerse(THelpsVersion* tool, int32_t article, int16_t& verse) {
  verse = 0;
  if (tool == nullptr) return false;
  int32_t w = 0;
  if (tool->fSecondTitleMap && article <= tool->fSecondTitleMapCount)
    w = tool->fSecondTitleMap->Get(article);
  else if (tool->fArticleTitle)
    w = tool->fArticleTitle->Get(article);
  if (w < 1) return false;
  TScriptureList* list = FirstScriptureList(tool);
  if (list == nullptr) return false;
  list->GetVerseOfEntry(w, verse);
  return true;
}

std::u16string GetArticleTitleUnicode(int32_t article, THelpsVersion* tool) {
  std::string title;
  bool err = false;
  int16_t language = 1;
  GetArticleTitle(tool, article, title, err, language);
  if (err || tool == nullptr) return std::u16string();
  return TitleToUStr(title, language, tool->fUnicodeTitles);
}

std::u16string GetArticleTitlePath(THelpsVersion* tool, int32_t relativeEntry) {
  std::u16string path;
  if (tool == nullptr) return path;
  int32_t a = tool->FindArticle(relativeEntry + kRelativeEntryBase);
  TProtoWordList* titles = tool->fTitleList.get();
  if (titles != nullptr) {
    bool err = false;
    titles->EnsureLoaded(err);
    if (err) return path;
    int32_t level = ArticleLevel(tool, a);
    for (;;) {
      const int32_t w = tool->fArticleTitle ? tool->fArticleTitle->Get(a) : 0;
      if (w > 0) {
        std::string stored;
        titles->ReadWord(w, stored);
        std::u16string title = TitleToUStr(stored, TitleLanguage(tool, a), tool->IsUnicode());
        std::replace(title.begin(), title.end(), u'\u00A0', u' ');
        title = TrimUStr(title, u"\t ");
        if (static_cast<int32_t>(title.size()) > kMaxPathTitle) title = title.substr(0, kMaxPathTitle - 1) + u"\u2026";
        path = path.empty() ? title : title + u" \u25B8 " + path;
      }
      if (level == 0 || a <= 1) break;
      // Up to the nearest earlier titled article of a lower level.
      bool parent = false;
      while (a > 1 && !parent) {
        --a;
        const int32_t l = ArticleLevel(tool, a);
        parent = l < level && tool->fArticleTitle && tool->fArticleTitle->Get(a) > 0;
        if (parent) level = l;
      }
      if (!parent) break;
    }
  } else {
    std::string title;
    bool err = false;
    int16_t language = 1;
    GetArticleTitle(tool, a, title, err, language);
    std::string utf8;
    LegacyTextToUnicode(title, language, utf8);
    path = AnsiToUStr(utf8);
  }
  if (path.empty()) path = MacRomanToUStr(tool->fLongName.empty() ? tool->GetModuleName() : tool->fLongName);
  return path;
}

bool PlaceVerseInTool(int16_t verse, TProtoVersion* text, THelpsVersion* tool, bool& found, int32_t& article) {
  article = 0;
  found = false;
  if (text == nullptr || tool == nullptr || tool->fVsTable == nullptr) return false;
  int32_t toolVerse = verse;
  bool ok = false;
  ConvertVerse(text->fVsMatch.get(), toolVerse, tool->fVsTable.get(), tool->fVsMatch.get(), ok);
  if (!ok || toolVerse == 0) return false;
  TScriptureList* list = FirstScriptureList(tool);
  if (list == nullptr) return false;
  int32_t i = 0;
  list->FindVerse(static_cast<int16_t>(toolVerse), i, found);
  if (!found && i > 1) --i;
  if (tool->fTitleList) {
    article = tool->GetFirstApparatusArticle(i);
    return true;
  }
  i = std::min(i, list->GetCount());
  for (; i >= 1 && article <= 0; --i)
    article = tool->fTitleFirstArticle ? tool->fTitleFirstArticle->Get(i) : 0;
  if (article <= 0) article = 1;
  return true;
}

void ArticleForVerse(int16_t verse, TProtoVersion* text, THelpsVersion* tool, bool& found, int32_t& article) {
  if (!PlaceVerseInTool(verse, text, tool, found, article)) {
    article = 1;
    found = false;
  }
}

bool ToolRecordsFieldPerArticle(const THelpsVersion* tool) {
  return tool != nullptr && tool->fNewTitleList && tool->fTitleLanguages;
}

int16_t ToolOutlineMode(const THelpsVersion* tool) { return tool != nullptr ? tool->fLang : 0; }

int16_t ArticleFieldLanguage(THelpsVersion* tool, int32_t article) {
  if (tool == nullptr) return 1;
  const int16_t language = TitleLanguage(tool, article);
  return language > 0 ? language : 1;
}
