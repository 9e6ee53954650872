#include "search/intertext/hit_word_links.h"

#include <algorithm>

#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/intertext/inter_text_command.h"
#include "search/tag_set.h"
#include "windows/search/word_stats.h"

THitWordLinks::THitWordLinks() = default;
THitWordLinks::~THitWordLinks() = default;

bool THitWordLinks::LinksNothing() const {
  for (const TPhraseWdArray* array : {fWords.get(), fTags.get()})
    for (int32_t i = 1; array != nullptr && i <= array->Count(); ++i)
      if (array->Get(i) != 0) return false;
  return true;
}

void THitWordLinks::Put(int32_t element, const std::vector<int32_t>& words, const std::vector<int32_t>& tags) {
  if (element < 1) return;
  if (!fWords) fWords = std::make_unique<TPhraseWdArray>();
  if (!fTags) fTags = std::make_unique<TPhraseWdArray>();
  const int32_t zeros[TPhraseWdArray::kSize] = {};
  for (TPhraseWdArray* array : {fWords.get(), fTags.get()})
    while (array->GetItemCount() < element) array->AddRecord(zeros);
  int32_t w[TPhraseWdArray::kSize] = {};
  int32_t t[TPhraseWdArray::kSize] = {};
  for (size_t i = 0; i < words.size() && i < static_cast<size_t>(TPhraseWdArray::kSize); ++i) w[i] = words[i];
  for (size_t i = 0; i < tags.size() && i < static_cast<size_t>(TPhraseWdArray::kSize); ++i) t[i] = tags[i];
  fWords->PutRecord(w, element);
  fTags->PutRecord(t, element);
}

void AddInterTextValues(const TTagSet* slot, int32_t c, TStatWords& stats, THitWordLinks& links) {
  if (slot == nullptr) return;
  int32_t j = 0;
  for (int32_t n = 1; n <= slot->fCount && j < kMaxInterTextCriteria; ++n) {
    const TTagCondition* condition = slot->Condition(n);
    const TInterTextItem* item = condition != nullptr ? InterTextItemOf(condition->group) : nullptr;
    if (item == nullptr) continue;
    ++j;
    stats.fElementLabels[static_cast<size_t>(j)] = AnsiToUStr(item->fCache.fOtherModule);
    // A negated condition kept the words that are no counterpart: nothing links them.
    if (condition->negated) continue;
    std::vector<int32_t> words;
    std::vector<int32_t> tags;
    int32_t group = 1;
    bool inGroup = false;
    for (int32_t i = 1; i <= item->fMapped.Count(); ++i) {
      const int32_t value = item->fMapped.Get(i);
      if (value == c) inGroup = true;
      if (value != 0) continue;
      if (inGroup && group <= item->fSourceWords.Count() && words.size() < static_cast<size_t>(kMaxLinkedWords)) {
        words.push_back(item->fSourceWords.Get(group));
        tags.push_back(item->fSourceTags.Get(group));
      }
      inGroup = false;
      ++group;
    }
    if (!words.empty()) links.Put(j, words, tags);
  }
}

TMappedTextValues::TMappedTextValues(const std::vector<std::string>& names, TMappedTextOpener opener)
    : fInfo(names, std::move(opener)) {}

TMappedTextValues::~TMappedTextValues() = default;

namespace {

std::vector<int32_t> ReadCodes(const TVersion& text, int32_t verse, int32_t part, bool& error) {
  TLongIntArray words;
  int32_t count = 0;
  if (text.fTextList) text.fTextList->ReadEntryWords(verse, true, error, count, words, part);
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= words.Count() && !error; ++i) out.push_back(words.Get(i));
  return out;
}

void Fill(TLongIntArray& to, const std::vector<int32_t>& from) {
  to.Clear();
  for (int32_t v : from) to.Add(v);
}

}  // namespace

bool TMappedTextValues::LoadVerse(const TVersion& text, int32_t verse) {
  fVerse = verse;
  fVerseLoaded = true;
  bool error = false;
  fThisCodes = ReadCodes(text, verse, 0, error);
  if (error) return false;
  // Tags are kept where the text has them.
  bool noTags = false;
  Fill(*fInfo.fVerseWords, ReadCodes(text, verse, 1, noTags));
  fMappedVerses.assign(static_cast<size_t>(kMaxMappedTexts) + 1, 0);
  for (int16_t i = 1; i <= kMaxMappedTexts; ++i) {
    TMappedTextEntry& entry = fInfo.Text(i);
    entry.fWordMap = nullptr;
    auto* mapped = dynamic_cast<TVersion*>(entry.fModule);
    if (mapped == nullptr) continue;
    int32_t w = verse;
    bool ok = mapped == &text;
    if (!ok) TVersion::ConvertVerseBetweenTexts(&text, mapped, w, ok);
    // A verse without a counterpart in the mapped text gives it nothing.
    if (!ok || w == 0) continue;
    // The words are needed; lexical forms and tags only where the text has them.
    bool readError = false;
    const std::vector<int32_t> part0 = ReadCodes(*mapped, w, 0, readError);
    if (readError) continue;
    bool noPart = false;
    const std::vector<int32_t> part2 = ReadCodes(*mapped, w, 2, noPart);
    noPart = false;
    const std::vector<int32_t> part1 = ReadCodes(*mapped, w, 1, noPart);
    Fill(*entry.fPart2Words, part2);
    Fill(*entry.fPart0Words, part0);
    Fill(*entry.fPart1Words, part1);
    // The map must pair this verse with its counterpart (the map counts in absolute verses).
    std::vector<int32_t> probe;
    bool found = false;
    if (!MapWordBetweenTexts(const_cast<TVersion*>(&text), mapped, 1, found, probe, part0, fThisCodes, w + 32767))
      continue;
    entry.fWordMap = mapped;
    fMappedVerses[static_cast<size_t>(i)] = w;
  }
  return true;
}

bool TMappedTextValues::Add(const TVersion& text, int32_t verse, int32_t position, TStatWords& stats,
                            THitWordLinks& links) {
  if ((!fVerseLoaded || verse != fVerse) && !LoadVerse(text, verse)) return false;
  for (int16_t i = 1; i <= kMaxMappedTexts; ++i) {
    TMappedTextEntry& entry = fInfo.Text(i);
    auto* mapped = dynamic_cast<TVersion*>(entry.fModule);
    if (entry.fWordMap == nullptr || mapped == nullptr) continue;
    const int32_t element = kFirstMappedElement + i - 1;
    if (element <= TStatWords::kLabelCount)
      stats.fElementLabels[static_cast<size_t>(element)] = AnsiToUStr(mapped->fModuleName);
    std::vector<int32_t> codes;
    for (int32_t k = 1; k <= entry.fPart0Words->Count(); ++k) codes.push_back(entry.fPart0Words->Get(k));
    std::vector<int32_t> positions;
    bool found = false;
    MapWordBetweenTexts(const_cast<TVersion*>(&text), mapped, position, found, positions, codes, fThisCodes,
                        fMappedVerses[static_cast<size_t>(i)] + 32767);
    std::vector<int32_t> words;
    std::vector<int32_t> tags;
    for (int32_t p : positions) {
      if (words.size() >= static_cast<size_t>(kMaxLinkedWords)) break;
      words.push_back(p >= 1 && p <= entry.fPart0Words->Count() ? entry.fPart0Words->Get(p) : 0);
      tags.push_back(p >= 1 && p <= entry.fPart2Words->Count() ? entry.fPart2Words->Get(p) : 0);
    }
    links.Put(element, words, tags);
  }
  return true;
}

std::vector<std::string> WordMapPartnersOf(const std::string& textName) {
  std::vector<std::string> partners;
  if (textName.empty() || !GetWordMapPartnerNames(textName, partners)) return {};
  std::vector<std::string> names;
  for (const std::string& name : partners) {
    if (name.empty() || EqualStr(name, textName, true, false)) continue;
    const bool listed = std::any_of(names.begin(), names.end(),
                                    [&](const std::string& n) { return EqualStr(n, name, true, false); });
    if (listed) continue;
    names.push_back(name);
    if (names.size() >= static_cast<size_t>(kMaxMappedTexts)) break;
  }
  return names;
}
