#include "modules/tools/article_lookup.h"

#include <algorithm>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_fragments.h"
#include "modules/tools/tool_refs.h"
#include "text/user/error_record.h"

namespace {

constexpr int32_t kAuthorFieldMode = kFieldIgnoreCase | kFieldShorterLength;
constexpr uint8_t kMacEllipsis = 201;
constexpr uint8_t kMacNoBreakSpace = 202;

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int32_t LevelOf(const THelpsVersion& tool, int32_t article) {
  return tool.fArticleLevel ? tool.fArticleLevel->Get(article) : 0;
}

// Words of absolute entry e.
int32_t EntryWordCount(THelpsVersion& tool, int32_t entry) {
  int32_t count = 0;
  bool err = false;
  tool.fDisplayList->GetEntryLength(entry - 1, count, err);
  return err ? 0 : count;
}

// The author field's positions in articles first..last, in ascending order.
std::vector<int64_t> AuthorPositions(THelpsVersion& tool, THelpWdListInfo& field, int32_t first, int32_t last) {
  std::vector<int64_t> kept;
  if (field.wdGroupIndex == nullptr) return kept;
  THelpsRefList refs(&tool);
  for (int32_t w = 1; w <= field.wdGroupIndex->fWordCount; ++w) {
    if (!field.wdGroupIndex->ReadWordRefs(w, refs)) continue;
    for (int32_t n = 1; n <= refs.fCount; ++n) {
      const int64_t ref = refs.Item(n);
      const int64_t article = ref / tool.fPositionsPerArticle;
      if (article >= first && article <= last) kept.push_back(ref);
    }
  }
  std::stable_sort(kept.begin(), kept.end());
  return kept;
}

// The article text from word offset f to word offset l of an article.
std::string TextBetweenWords(THelpsVersion& tool, int32_t article, int32_t f, int32_t l) {
  int32_t entry = 0, lastEntry = 0;
  GetArticleParagraphRange(&tool, article, entry, lastEntry);
  int32_t before = 0;
  while (entry < lastEntry) {
    const int32_t words = EntryWordCount(tool, entry);
    if (before + words >= f) break;
    before += words;
    ++entry;
  }
  TToolEntry read;
  if (!ReadToolEntry(&tool, entry, read, true)) return std::string();
  const int32_t count = static_cast<int32_t>(read.wordStarts.size());
  const int32_t length = static_cast<int32_t>(read.chars.size());
  const int32_t k1 = f - before;
  const int32_t kL = l - before;
  const int32_t from = k1 - 1 < 1 || k1 - 1 > count ? 0 : read.wordStarts[static_cast<size_t>(k1 - 2)];
  const int32_t to = kL >= count || kL < 1 ? length : read.wordStarts[static_cast<size_t>(kL - 1)];
  const int32_t a = std::clamp(from, 0, length);
  const int32_t b = std::clamp(to, a, length);
  std::string text = read.chars.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
  while (text.size() > 1 && text.back() == '\r') text.pop_back();
  return TrimBlanks(text);
}

std::string AuthorFromField(THelpsVersion& tool, int32_t entry, int32_t level) {
  THelpWdListInfo* field = tool.fFields ? tool.fFields->FindField("AUTHOR", kAuthorFieldMode) : nullptr;
  if (field == nullptr || !tool.fDisplayList) return std::string();
  const int32_t a = tool.FindArticle(entry);
  int32_t first = a, last = a;
  if (tool.fArticleLevel) {
    while (first >= 1 && LevelOf(tool, first) > level) --first;
    while (last + 1 <= tool.fArticleCount && LevelOf(tool, last + 1) > level) ++last;
  }
  std::vector<int64_t> positions = AuthorPositions(tool, *field, first, last);
  if (positions.empty() || field->wdGroupList == nullptr) return std::string();
  bool err = false;
  field->wdGroupList->EnsureLoaded(err);
  if (err) return std::string();
  const int64_t ppa = tool.fPositionsPerArticle;
  if (positions.front() / ppa != positions.back() / ppa) {
    // Only one article's run: the first at or after the entry's article.
    auto at = std::find_if(positions.begin(), positions.end(), [&](int64_t p) { return p / ppa >= a; });
    if (at == positions.end()) {
      positions = {positions.back()};
    } else {
      const int64_t article = *at / ppa;
      std::vector<int64_t> run;
      for (int64_t p : positions)
        if (p / ppa == article) run.push_back(p);
      positions = run;
    }
  }
  return TextBetweenWords(tool, static_cast<int32_t>(positions.back() / ppa),
                          static_cast<int32_t>(positions.front() % ppa), static_cast<int32_t>(positions.back() % ppa));
}

}  // namespace

std::string GetArticleAuthor(THelpsVersion* tool, int32_t entry, int32_t level, int32_t flags) {
  if (tool == nullptr) return std::string();
  std::string text = AuthorFromField(*tool, entry, level);
  if (text.empty()) {
    std::string record;
    if (GetToolBibliographyRecord(tool, record)) text = BibliographyAuthors(record);
  }
  text = CleanAuthorText(text);
  if (flags & kAuthorLastNameFirst) text = LastNameFirst(text);
  if (flags & kAuthorTitleCase) text = TitleCaseAuthor(text);
  return text;
}

namespace {

enum class ELookKind { kPlain, kTitle, kReference };

// Prepares the working text for a list and finds its word; index is limited
// to the list and mapped where the list maps its words.
bool LookUpWord(TProtoWordList& list, std::string& text, int32_t& index) {
  list.NormalizeWord(text, false, false);
  const bool unicode = dynamic_cast<TUnicodeWordList*>(&list) != nullptr;
  if (unicode) {
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "\xE2\x80\xA6") == 0) text.erase(text.size() - 3);
  } else if (!text.empty() && static_cast<uint8_t>(text.back()) == kMacEllipsis) {
    text.pop_back();
  }
  index = 0;
  const bool found = list.FindWord(text, index);
  index = std::min(index, list.GetCount());
  if (!unicode && dynamic_cast<TScriptureList*>(&list) == nullptr && list.HasIndexMap()) list.MapIndex(index);
  return found;
}

int32_t LastRefArticle(THelpsVersion& tool, int32_t word, bool& found) {
  found = false;
  THelpWdListInfo* first = tool.fFields->GetInfo(1);
  if (first == nullptr || first->wdGroupIndex == nullptr) return 0;
  THelpsRefList refs(&tool);
  if (!first->wdGroupIndex->ReadWordRefs(word, refs) || refs.fCount == 0) return 0;
  found = true;
  return static_cast<int32_t>(refs.Item(refs.fCount) / tool.fPositionsPerArticle);
}

// A typed reference in a Hebrew-numbered tool's Scripture field. A whole
// book or chapter leads to the last article that the references of its first
// and of its last verse share.
void LookUpReference(THelpsVersion& tool, TScriptureList& list, std::string& text, int32_t& article, bool& found) {
  found = false;
  const bool whole = text.find(':') == std::string::npos && text.find('.') == std::string::npos;
  TVsGroupArray ranges;
  bool err = false;
  TError error(nullptr, 0, false);
  std::string parsed = text;
  tool.ParseReferences(parsed, ranges, err, false, false, error);
  if (err || ranges.GetRangeCount() == 0) return;
  int32_t s = 0, e = 0;
  bool exact = false;
  list.FindVerse(ranges.GetFirstVerse(1), s, exact);
  s = std::min(s, list.GetCount());
  found = true;
  if (!whole) {
    article = tool.GetFirstApparatusArticle(s);
    return;
  }
  list.FindVerse(ranges.GetLastVerse(ranges.GetRangeCount()), e, exact);
  e = std::min(e, list.GetCount());
  THelpWdListInfo* first = tool.fFields->GetInfo(1);
  THelpsRefList startRefs(&tool), endRefs(&tool);
  found = first->wdGroupIndex != nullptr && first->wdGroupIndex->ReadWordRefs(s, startRefs) &&
          first->wdGroupIndex->ReadWordRefs(e, endRefs);
  if (!found || startRefs.fCount == 0) return;
  const int64_t ppa = tool.fPositionsPerArticle;
  for (int32_t i = startRefs.fCount; i >= 1; --i) {
    for (int32_t j = endRefs.fCount; j >= 1; --j) {
      if (startRefs.Item(i) / ppa == endRefs.Item(j) / ppa) {
        article = static_cast<int32_t>(startRefs.Item(i) / ppa);
        return;
      }
    }
  }
  article = static_cast<int32_t>(startRefs.Item(startRefs.fCount) / ppa);
}

}  // namespace

bool ParseToolReference(THelpsVersion* tool, std::string& text, int32_t& article, bool& found) {
  found = false;
  article = 0;
  text = TrimBlanks(text);
  if (tool == nullptr || !tool->fFields) return true;
  THelpWdListInfo* first = tool->fFields->GetInfo(1);
  const bool titled = tool->fTitleList != nullptr;
  const bool hebrewNumbered = tool->fLang == 3 && titled;
  std::string working = text;
  for (int pass = 1; pass <= (hebrewNumbered ? 2 : 1); ++pass) {
    ELookKind kind = ELookKind::kPlain;
    TProtoWordList* list = first != nullptr ? first->wdGroupList : nullptr;
    if (titled) {
      kind = hebrewNumbered && pass == 1 ? ELookKind::kReference : ELookKind::kTitle;
      if (kind == ELookKind::kTitle) list = tool->fTitleList.get();
    }
    bool err = list == nullptr;
    if (!err) list->EnsureLoaded(err);
    if (err) {
      text.clear();
      return false;
    }
    if (kind == ELookKind::kReference) {
      auto* verses = dynamic_cast<TScriptureList*>(list);
      if (verses != nullptr) LookUpReference(*tool, *verses, working, article, found);
    } else {
      int32_t w = 0;
      LookUpWord(*list, working, w);
      if (w > 0 && kind == ELookKind::kTitle) {
        article = tool->GetTitleFirstArticle(w);
        while (article <= 0 && w + 1 < list->GetCount()) article = tool->GetTitleFirstArticle(++w);
        found = article > 0;
      } else if (w > 0) {
        article = LastRefArticle(*tool, w, found);
      }
    }
    if (found) return true;
    article = tool->fArticleCount;
  }
  return true;
}

namespace {

bool StartsExcerptAfter(uint8_t c) {
  return c == '\t' || c == '\r' || c == ' ' || c == '(' || c == '[' || c == kMacNoBreakSpace;
}
bool EndsExcerptAt(uint8_t c) {
  return c == '\t' || c == '\r' || c == ' ' || c == '!' || c == ')' || c == '.' || c == '?' || c == ']' ||
         c == kMacNoBreakSpace;
}

// The runs over [from, to) of the characters, moved to start at 0.
void ClipRuns(const THelpStyleArray& runs, int32_t from, int32_t to, THelpStyleArray& clipped) {
  clipped.Clear();
  const int32_t count = runs.GetCount();
  for (int32_t r = 1; r <= count; ++r) {
    THelpStyleRec run;
    runs.GetRecord(r, run);
    const int32_t end = r < count ? runs.GetField(r + 1, 1) : to;
    if (end <= from || run.startChar >= to) continue;
    run.startChar = std::max(run.startChar - from, 0);
    clipped.AddRecord(run);
  }
}

std::u16string ShortenPath(const std::u16string& path) {
  constexpr size_t kLongest = 100, kSide = 49;
  if (path.size() <= kLongest) return path;
  auto trim = [](std::u16string s) {
    const size_t a = s.find_first_not_of(u' ');
    if (a == std::u16string::npos) return std::u16string();
    return s.substr(a, s.find_last_not_of(u' ') - a + 1);
  };
  return trim(path.substr(0, kSide)) + u" \u2026 " + trim(path.substr(path.size() - kSide));
}

bool IsProperPrefix(const std::u16string& a, const std::u16string& b) {
  return a.size() < b.size() && b.compare(0, a.size(), a) == 0;
}

}  // namespace

std::u16string GetNotePlaceText(TProtoVersion* module, int32_t place, int32_t charNum, bool isTool) {
  if (module == nullptr) return std::u16string();
  if (!isTool) {
    std::string reference;
    module->GetVerseRefText(static_cast<int16_t>(place), reference);
    return MacRomanToUStr(reference);
  }
  auto* tool = dynamic_cast<THelpsVersion*>(module);
  if (tool == nullptr) return std::u16string();
  const std::u16string title = GetArticleTitleUnicode(tool->FindArticle(place), tool);
  const std::u16string path = ShortenPath(GetArticleTitlePath(tool, place - kRelativeEntryBase));
  TToolEntry read;
  if (!ReadToolEntry(tool, place, read, false)) return std::u16string();
  const auto length = static_cast<int32_t>(read.chars.size());
  auto at = [&](int32_t p) { return static_cast<uint8_t>(read.chars[static_cast<size_t>(p)]); };
  int32_t start = 0, end = 0;
  if (length > 0) {
    int32_t p = std::min(std::max(charNum - 8, 0), length - 1);
    while (p > 0 && !StartsExcerptAfter(at(p))) --p;
    start = p > 0 ? p + 1 : (StartsExcerptAfter(at(0)) && at(0) != '(' && at(0) != '[' ? 1 : 0);
    p = std::clamp(charNum + 24, 0, length - 1);
    while (p < length - 1 && !EndsExcerptAt(at(p))) ++p;
    // A paragraph that ends without a stop keeps its last character.
    if (!EndsExcerptAt(at(p))) p = length;
    end = std::max(p, start);
  }
  const std::string bytes = read.chars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  THelpStyleArray runs;
  ClipRuns(read.styles, start, end, runs);
  std::unique_ptr<TSingleVerse> verse =
      MakeStyledVerse(static_cast<int32_t>(bytes.size()), runs.GetCount(), runs, bytes);
  if (tool->fUnicodeWords) verse->fHasUTF8Chars = true;
  verse->ConvertToUnicode(false);
  std::u16string excerpt = verse->fUnicode;
  std::replace(excerpt.begin(), excerpt.end(), u'\r', u' ');
  const bool pathAlone = IsProperPrefix(title, excerpt) || IsProperPrefix(excerpt, title);
  return u"\u202A" + (pathAlone ? path : path + u": " + excerpt);
}
