#include "search/analytics/concord_tool_source.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"

namespace {

bool IsToolWordByte(unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; }

// The words of a display text as (start, end) character ranges.
std::vector<std::pair<int32_t, int32_t>> ToolTextWords(const std::string& chars) {
  std::vector<std::pair<int32_t, int32_t>> words;
  const auto size = static_cast<int32_t>(chars.size());
  int32_t n = 0;
  while (n < size) {
    while (n < size && !IsToolWordByte(static_cast<unsigned char>(chars[static_cast<size_t>(n)]))) ++n;
    const int32_t start = n;
    while (n < size && IsToolWordByte(static_cast<unsigned char>(chars[static_cast<size_t>(n)]))) ++n;
    if (n > start) words.emplace_back(start, n);
  }
  return words;
}

}  // namespace

TToolConcordSource::TToolConcordSource(THelpsVersion& tool, THelpWdListInfo* field, TStatInfo* info,
                                       const TToolsRange* ranges)
    : TSearchConcordSource(info),
      fTool(tool),
      fField(field),
      fRanges(ranges != nullptr && ranges->HasRanges() ? ranges : nullptr) {}

int32_t TToolConcordSource::VerseCount() const {
  return fTool.fDisplayList != nullptr ? fTool.fDisplayList->GetEntryCount() : 0;
}

int32_t TToolConcordSource::KeyOfWord(const std::string& word) {
  if (fField == nullptr || fField->wdGroupList == nullptr) return 0;
  std::string normal = word;
  fField->wdGroupList->NormalizeWord(normal, false, false);
  int32_t index = 0;
  if (!fField->wdGroupList->FindWord(normal, index)) return 0;
  return index >= 1 && index <= fField->wdGroupList->GetCount() ? index : 0;
}

bool TToolConcordSource::ReadVerse(int32_t entry, TConcordVerse& out) {
  out = TConcordVerse();
  if (fTool.fDisplayList == nullptr || entry < 1 || entry > VerseCount()) return false;
  const int64_t ref = static_cast<int64_t>(entry) - kRelativeEntryBase;
  if (!ReadDisplayEntry(*fTool.fDisplayList, ref, out)) return false;
  // Each word spans from the end of the one before, so the text between
  // words belongs to the word after it.
  for (const auto& [start, end] : ToolTextWords(out.chars)) {
    out.keys.push_back(KeyOfWord(out.chars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))));
    out.wordEnds.push_back(end);
  }
  return true;
}

void TToolConcordSource::WordHits(int32_t sequence, int32_t word, int16_t type, std::vector<TConcordHit>& hits) {
  (void)type;
  // A tool's found words are the field's word numbers.
  FoundWords(sequence, word, false, hits);
}

std::string TToolConcordSource::EntryText(int16_t type, int32_t key) {
  (void)type;
  std::string text;
  // A Scripture field lists verses, not words.
  if (fField == nullptr || fField->wdGroupIsScripture || fField->wdGroupList == nullptr) return text;
  if (key < 1 || key > fField->wdGroupList->GetCount()) return text;
  fField->wdGroupList->GetWord(key, false, false, text);
  return text;
}

std::string TToolConcordSource::NormalisedText(const std::string& text) {
  std::string normal = text;
  if (fField != nullptr && fField->wdGroupList != nullptr) fField->wdGroupList->NormalizeWord(normal, false, false);
  return normal;
}

void TToolConcordSource::VersesOfKey(int16_t type, int32_t key, std::vector<int32_t>& entries) {
  (void)type;
  entries.clear();
  if (fField == nullptr || fField->wdGroupIndex == nullptr || fField->wdGroupList == nullptr) return;
  if (key < 1 || key > fField->wdGroupList->GetCount() || fTool.fArticleStart == nullptr) return;
  THelpsRefList refs(&fTool);
  if (!fField->wdGroupIndex->ReadWordRefs(key, refs)) return;
  const int64_t perArticle = std::max(refs.Multiplier(), 1);
  const int32_t articles = fTool.fArticleStart->Count();
  const int32_t last = VerseCount();
  int32_t previous = 0;
  for (int32_t n = 1; n <= refs.GetCount(); ++n) {
    const int64_t article = refs.Item(n) / perArticle;
    // Positions come from the file: an article outside the tool is damage.
    if (article < 1 || article > articles || article == previous) continue;
    previous = static_cast<int32_t>(article);
    const int32_t first = std::max(fTool.fArticleStart->Get(previous), 1);
    const int32_t end =
        std::min(previous < articles ? fTool.fArticleStart->Get(previous + 1) - 1 : last, last);
    bool shown = false;
    for (int32_t entry = first; entry <= end; ++entry) {
      TConcordVerse verse;
      if (!ReadVerse(entry, verse)) continue;
      if (std::find(verse.keys.begin(), verse.keys.end(), key) == verse.keys.end()) continue;
      entries.push_back(entry);
      shown = true;
    }
    if (!shown && first <= last) entries.push_back(first);
  }
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

bool TToolConcordSource::HasSearchRanges() { return fRanges != nullptr; }

bool TToolConcordSource::InSearchRanges(int32_t entry) {
  if (fRanges == nullptr) return true;
  int32_t range = 0;
  return fRanges->FindRange(fTool.FindArticle(entry), range);
}

std::string TToolConcordSource::ArticleTitle(int32_t article) {
  std::string title;
  bool err = false;
  int16_t language = 0;
  if (article >= 1 && article <= fTool.fArticleCount) GetArticleTitle(&fTool, article, title, err, language);
  if (err) return {};
  if (!title.empty()) fTitledArticles.emplace(title, article);
  return title;
}

std::string TToolConcordSource::VerseLabel(int32_t entry) { return ArticleTitle(fTool.FindArticle(entry)); }

std::string TToolConcordSource::ReferenceList(const std::vector<int32_t>& entries) {
  // Each article once, in the order of the entries.
  std::string list;
  int32_t previous = 0;
  for (int32_t entry : entries) {
    const int32_t article = fTool.FindArticle(entry);
    if (article == previous) continue;
    previous = article;
    if (!list.empty()) list += "; ";
    list += ArticleTitle(article);
  }
  return list;
}
