#include "modules/wordmaps/lemma_lookup.h"

#include <algorithm>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "framework/modules/proto_module.h"
#include "modules/text/companion_modules.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/string_lists.h"
#include "text/scripts/greek_export.h"
#include "text/scripts/hebrew_translit.h"

namespace {

bool IsTrimmedBlank(char c) { return c == ' '; }

void TrimLemmaBlanks(std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsTrimmedBlank(text[start])) ++start;
  size_t end = text.size();
  while (end > start && IsTrimmedBlank(text[end - 1])) --end;
  text = text.substr(start, end - start);
}

bool IsSemitic(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

bool HasPrefix(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string StoredWord(TProtoWordList* list, int32_t n) {
  std::string text;
  if (list != nullptr) list->GetWord(n, false, true, text);
  return text;
}

// The list's own preparation of a word (its normalisation with its option).
void PrepareLemma(const TProtoWordList& list, std::string& word) { list.NormalizeWord(word, list.fHyphenOnly, false); }

// A combined-list entry as the typed word is compared with it.
std::string ComparableEntry(TProtoWordList* combined, int32_t n) {
  std::string entry = StoredWord(combined, n);
  LowerCaseMacRoman(entry);
  StripApostrophes(entry);
  return entry;
}

// The key of the key text that belongs to combined entry n; 0 when the main
// list lacks it.
bool KeyOfEntry(const TLemmaKeyLists& lists, int32_t n, int32_t& key) {
  key = 0;
  const std::string keyText = StoredWord(lists.keyTexts, n);
  if (keyText.empty()) return false;
  int32_t index = 0;
  if (!lists.mainWords->FindWord(keyText, index)) return false;
  key = index;
  return true;
}

constexpr int32_t kMaxLemmaMatches = 16;

}  // namespace

void GetGloss(TGloss* gloss, std::string lemma, std::string tag, bool localise, bool noSemiticRetry,
              bool unicodeText, bool homographMode, const TProtoModule* text, int16_t language,
              std::u16string& result) {
  result.clear();
  if (gloss == nullptr || gloss->fLemmas == nullptr || gloss->fGlosses == nullptr) return;
  TWordList& lemmas = *gloss->fLemmas;
  const bool semitic = IsSemitic(language);
  std::string found;

  // A bracketed part is not part of the lemma; right-to-left legacy text
  // stores it first.
  const char open = semitic && unicodeText ? ')' : '(';
  if (const size_t at = lemma.find(open); at != std::string::npos) {
    if (semitic && !unicodeText)
      lemma = at + 2 <= lemma.size() ? lemma.substr(at + 2) : std::string();
    else
      lemma = lemma.substr(0, at >= 1 ? at - 1 : 0);
  }
  if (gloss->fGreekHebrew)
    TrimLemmaBlanks(lemma);
  else
    PrepareLemma(lemmas, lemma);

  if (lemma.find('\\') != std::string::npos) {
    // No gloss for such a lemma.
  } else if (homographMode && gloss->fGreekHebrew) {
    if (!lemma.empty() || tag.empty()) {
      if (auto* lexical = dynamic_cast<TGkHebWordList*>(&lemmas)) {
        lexical->CollectGlosses(gloss->fGlosses.get(), lemma, found);
      } else if (int32_t n = 0; lemmas.FindExactWord(lemma, n)) {
        found = StoredWord(gloss->fGlosses.get(), n);
      }
    } else {
      GetHebrewSuffixGloss(tag, found);
    }
  } else {
    int32_t n = 0;
    bool hit = !lemma.empty() && lemmas.FindExactWord(lemma, n);
    if (!hit && !lemma.empty() && semitic && language != 6 && !noSemiticRetry) {
      // Forms that differ only in their normalisation; a "0" in the lemma
      // must stay one in the entry.
      const bool zero = lemma.find('0') != std::string::npos;
      std::string normal = lemma;
      PrepareLemma(lemmas, normal);
      hit = lemmas.FindWord(normal, n) && (StoredWord(&lemmas, n).find('0') != std::string::npos) == zero;
    }
    if (!hit && !lemma.empty() && !semitic && lemma[0] >= 'a' && lemma[0] <= 'z') {
      std::string capital = lemma;
      capital[0] = static_cast<char>(capital[0] - 32);
      hit = lemmas.FindWord(capital, n);
    }
    if (hit) {
      found = StoredWord(gloss->fGlosses.get(), n);
    } else if (!tag.empty()) {
      if (semitic && !unicodeText) {
        GetHebrewSuffixGloss(tag, found);
      } else if (HasPrefix(tag, "ART") && lemmas.FindWord("o", n)) {
        found = StoredWord(gloss->fGlosses.get(), n);
      }
    }
  }
  if (found.empty()) return;
  if (text != nullptr && GetBoolSetting(kSettingHideGermanGloss) &&
      HasPrefix(text->GetModuleName(), kGermanGlossModuleCode)) {
    if (const size_t cut = found.find(" [German:"); cut != std::string::npos) found.erase(cut);
  }
  if (localise)
    LocalizeStringFromMac(found, semitic ? kStringsHebrewWords : kStringsGreekWords, result);
  else
    result = MacRomanToUStr(found);
}

void GetHebrewSuffixGloss(std::string& tag, std::string& gloss) {
  gloss.clear();
  if (tag.compare(0, 3, "SUF") != 0) return;
  char letters[3] = {' ', ' ', ' '};  // person, gender, number
  for (char& letter : letters) {
    size_t blank = tag.find(' ');
    if (blank == std::string::npos) break;
    tag.erase(0, blank + 1);
    if (!tag.empty()) letter = tag[0];
  }
  const char person = letters[0], gender = letters[1], number = letters[2];
  switch (person) {
    case '1': gloss = number == 's' ? "my, me" : "our, us"; break;
    case '2': gloss = "your, you"; break;
    case '3':
      if (number != 's') gloss = "their, them";
      else gloss = gender == 'm' ? "his, him; its, it" : "her; its, it";
      break;
    case 'd': gloss = "to"; break;
    default: break;
  }
}

void SplitLanguagePrefix(std::string& word, int16_t& language, bool& plain) {
  LowerCaseMacRoman(word);
  language = 0;
  plain = true;
  if (word.size() < 2) return;
  if ((word[0] == 'g' || word[0] == 'h') && word[1] == ' ') {
    language = word[0] == 'g' ? 2 : 3;
    word.erase(0, 2);
    TrimLemmaBlanks(word);
  } else if (word[1] >= '0' && word[1] <= '9') {
    plain = false;
  }
}

void GetLemmaRange(int16_t language, int32_t greekCount, int32_t combinedCount, int32_t& last, int32_t& first) {
  first = 1;
  last = combinedCount;
  if (language == 3) first = greekCount + 1;
  if (language == 2) last = greekCount;
}

void StripApostrophes(std::string& word) {
  std::erase_if(word, [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b == 39 || b == 212 || b == 213;
  });
}

void TransliterateLemma(const std::string& lemma, std::string& text, bool hebrew) {
  text.clear();
  auto at = [&](size_t i, int offset) -> uint8_t {
    const auto k = static_cast<std::ptrdiff_t>(i) + offset;
    return k >= 0 && k < static_cast<std::ptrdiff_t>(lemma.size()) ? static_cast<uint8_t>(lemma[static_cast<size_t>(k)])
                                                                    : static_cast<uint8_t>(' ');
  };
  for (size_t i = 0; i < lemma.size(); ++i) {
    uint8_t first = static_cast<uint8_t>(lemma[i]), second = 0;
    if (hebrew)
      HebrewTransliterateChar(first, second, at(i, -2), at(i, -1), at(i, 1), at(i, 2), true, false);
    else
      GreekTransliterateChar(first, second, at(i, -1), at(i, 1), true, false);
    if (first != 0) text += static_cast<char>(first);
    if (second != 0) text += static_cast<char>(second);
  }
}

TLemmaKeyLists LemmaKeyListsOf(const TVersion& text) {
  TLemmaKeyLists lists;
  lists.mainWords = text.fTagWords.get();
  lists.keyTexts = text.fKeyLists[0].get();
  lists.greekLemmas = text.fKeyLists[1].get();
  lists.hebrewLemmas = text.fKeyLists[2].get();
  lists.combined = text.fKeyLists[3].get();
  return lists;
}

void MatchWordInList(int32_t index, TProtoWordList* greekLemmas, TProtoWordList* hebrewLemmas, bool& found,
                     std::string& candidate, const std::string& typed) {
  LowerCaseMacRoman(candidate);
  found = candidate == typed;
  if (found) return;
  StripApostrophes(candidate);
  found = candidate == typed;
  if (found || candidate.size() < 2 || typed.size() < 2 || candidate.compare(0, 2, typed, 0, 2) != 0) return;
  const int32_t greekCount = greekLemmas != nullptr ? greekLemmas->GetCount() : 0;
  const bool hebrew = index > greekCount;
  const std::string lemma = hebrew ? StoredWord(hebrewLemmas, index - greekCount) : StoredWord(greekLemmas, index);
  TransliterateLemma(lemma, candidate, hebrew);
  candidate = candidate.substr(0, candidate.find(','));
  candidate = candidate.substr(0, candidate.find(' '));
  StripApostrophes(candidate);
  LowerCaseMacRoman(candidate);
  found = candidate == typed;
}

void LookUpLemmaKey(const TLemmaKeyLists& lists, TWdGroup* group, const std::string& typed, bool& found,
                    int32_t& key) {
  found = false;
  key = 0;
  if (!lists.Complete()) return;
  std::string word = typed;
  int16_t language = 0;
  bool plain = true;
  SplitLanguagePrefix(word, language, plain);
  if (!plain) return;
  int32_t first = 1, last = 0;
  GetLemmaRange(language, lists.greekLemmas->GetCount(), lists.combined->GetCount(), last, first);
  std::vector<int32_t> matches;
  for (int32_t d = first; d <= last && static_cast<int32_t>(matches.size()) < kMaxLemmaMatches; ++d) {
    std::string candidate = StoredWord(lists.combined, d);
    bool match = false;
    MatchWordInList(d, lists.greekLemmas, lists.hebrewLemmas, match, candidate, word);
    if (match) matches.push_back(d);
  }
  if (group == nullptr) return;
  if (matches.empty()) {
    if (LookUpLemmaKeyByPrefix(lists, typed, key)) {
      group->AddHit(key);
      found = true;
    }
    return;
  }
  for (int32_t d : matches) {
    int32_t k = 0;
    if (!KeyOfEntry(lists, d, k)) continue;
    group->AddHit(k);
    key = k;
    found = true;
  }
}

void LookUpLemmaKey(const TVersion& text, TWdGroup* group, const std::string& typed, bool& found, int32_t& key) {
  LookUpLemmaKey(LemmaKeyListsOf(text), group, typed, found, key);
}

bool LookUpLemmaKeyByPrefix(const TLemmaKeyLists& lists, const std::string& typed, int32_t& key) {
  key = 0;
  if (!lists.Complete()) return false;
  std::string word = typed;
  int16_t language = 0;
  bool plain = true;
  SplitLanguagePrefix(word, language, plain);
  if (!plain) return false;
  int32_t first = 1, last = 0;
  GetLemmaRange(language, lists.greekLemmas->GetCount(), lists.combined->GetCount(), last, first);
  bool whole = !word.empty();
  int32_t match = 0;
  while (match == 0 && !word.empty()) {
    for (int32_t d = first; d <= last; ++d) {
      if (ComparableEntry(lists.combined, d).starts_with(word)) {
        match = d;
        break;
      }
    }
    if (match != 0) break;
    whole = false;
    if (!word.empty()) word.pop_back();
    if (word.size() <= 1) break;
  }
  KeyOfEntry(lists, match != 0 ? match : first, key);
  return whole && match != 0;
}

bool LookUpLemmaKeyByPrefix(const TVersion& text, const std::string& typed, int32_t& key) {
  return LookUpLemmaKeyByPrefix(LemmaKeyListsOf(text), typed, key);
}
