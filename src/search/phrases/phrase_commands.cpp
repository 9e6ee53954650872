#include "search/phrases/phrase_commands.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "search/search_term.h"

namespace {

void TrimInPlace(std::string& s) {
  size_t a = 0;
  while (a < s.size() && s[a] == ' ') ++a;
  size_t b = s.size();
  while (b > a && s[b - 1] == ' ') --b;
  s = s.substr(a, b - a);
}

bool AllDigits(const std::string& s) {
  return !s.empty() && s.size() <= 9 &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string NormalizedEntry(TProtoWordList* list, int32_t index) {
  std::string text;
  list->GetWord(index, false, false, text);
  list->NormalizeWord(text, false, false);
  return text;
}

// Every entry equal to the word after normalisation, from the one the look-up finds on.
void AddEqualEntries(TProtoWordList* list, std::string word, std::vector<int32_t>& out, size_t cap,
                     bool zeroWhenMissing) {
  if (list == nullptr) return;
  list->NormalizeWord(word, false, false);
  int32_t index = 0;
  const bool found = list->FindWord(word, index);
  bool any = false;
  if (found) {
    for (int32_t i = std::max<int32_t>(index, 1); i <= list->GetCount(); ++i) {
      if (NormalizedEntry(list, i) != word) break;
      any = true;
      if (out.size() < cap) out.push_back(i);
    }
  }
  if (!any && zeroWhenMissing && out.size() < cap) out.push_back(0);
}

}  // namespace

std::string ReadCommandArgument(const std::string& entry, int16_t& position) {
  std::string text;
  size_t p = position < 0 ? 0 : static_cast<size_t>(position);
  while (p < entry.size() && entry[p] != ']') text += entry[p++];
  if (p < entry.size()) ++p;
  position = static_cast<int16_t>(p);
  TrimInPlace(text);
  return text;
}

int16_t ReadInterTextPhraseArgs(const std::string& argument, bool lexicalTagging, TPhraseArgs& args) {
  std::string rest = argument;
  TrimInPlace(rest);
  TPhraseArgs out;
  out.kind = lexicalTagging ? kPhraseLexicalForms : kPhraseWordForms;
  if (!rest.empty() && rest[0] == '=') {
    const size_t blank = rest.find(' ');
    if (blank == std::string::npos || rest.size() < 2) return 160;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[1])));
    if (letter == 'I')
      out.kind = kPhraseWordForms;
    else if (letter == 'K')
      out.kind = kPhraseKeyNumbers;
    else
      return 160;
    rest = rest.substr(blank + 1);
    TrimInPlace(rest);
  }
  for (int part = 1; part <= 3; ++part) {
    size_t end = 0;
    while (end < rest.size() && rest[end] != ',' && rest[end] != ' ' && rest[end] != '+') ++end;
    const std::string number = rest.substr(0, end);
    if (!AllDigits(number)) return 177;
    const int32_t value = std::stoi(number);
    const bool more = end < rest.size() && rest[end] == ',' && part < 3;
    if (!more) {
      // The last number is followed by a blank, with an optional "+" before it.
      size_t after = end;
      if (after < rest.size() && rest[after] == '+') ++after;
      if (after >= rest.size() || rest[after] != ' ') return 177;
    }
    if (part == 1) {
      if (value < 2 || value > 15) return 161;
      out.length = static_cast<int16_t>(value);
      out.maxMissing = static_cast<int16_t>(value == 3 ? 1 : value / 4);
      out.window = static_cast<int16_t>(value + out.maxMissing);
    } else if (part == 2) {
      if (value >= (out.length + 1) / 2) return 174;
      out.maxMissing = static_cast<int16_t>(value);
      out.window = static_cast<int16_t>(out.length + value);
    } else {
      if (value > 200) return 163;
      out.window = static_cast<int16_t>(out.length + value);
    }
    rest = rest.substr(more ? end + 1 : end);
    TrimInPlace(rest);
    if (!more) break;
  }
  if (!rest.empty() && rest[0] == '+') {
    out.plus = true;
    rest = rest.substr(1);
    TrimInPlace(rest);
  }
  out.windowName = rest;
  args = out;
  return 0;
}

int16_t ReadPartialPhraseArg(const std::string& argument, int16_t& maxSkipped) {
  std::string text = argument;
  TrimInPlace(text);
  if (text.empty()) return 168;
  if (!AllDigits(text)) return 169;
  const int32_t value = std::stoi(text);
  if (value < 1 || value > 13) return 169;
  maxSkipped = static_cast<int16_t>(value);
  return 0;
}

int16_t CheckPhraseWindows(bool searchingIsSearchTab, bool otherIsSearchWindow, const TPhraseTextInfo& self,
                           const TPhraseTextInfo& other, int16_t kind) {
  if (!searchingIsSearchTab || !otherIsSearchWindow) return 164;
  if (self.language != other.language) return 78;
  if (kind == kPhraseLexicalForms && !(self.lexicalTagging && other.lexicalTagging)) return 165;
  if (kind == kPhraseKeyNumbers && !(self.keyNumbers && other.keyNumbers)) return 166;
  return 0;
}

std::vector<int32_t> CollectStopWords(TProtoWordList* list, int16_t language, int16_t kind, bool lexicalTagging,
                                      int32_t specialKey) {
  std::vector<int32_t> out;
  std::vector<std::string> words;
  if (language == 1 && kind == kPhraseKeyNumbers) {
    out.push_back(specialKey);
    return out;
  }
  if (language == 1 && !lexicalTagging)
    words = {"the", "of", "and", "to"};
  else if (language == 2 && kind == kPhraseLexicalForms)
    words = {"o", "kai"};
  else if (language == 3 && kind == kPhraseLexicalForms)
    words = {"w", "h", "l", "b", "mN"};
  for (const std::string& w : words) AddEqualEntries(list, w, out, kMaxStopWords, true);
  return out;
}

std::vector<int32_t> CollectIgnoredWords(TProtoWordList* list, int16_t kind) {
  std::vector<int32_t> out;
  if (kind == kPhraseLexicalForms) {
    AddEqualEntries(list, "\\", out, kMaxIgnoredWords, false);
  } else {
    AddEqualEntries(list, "", out, kMaxIgnoredWords, false);
    if (!out.empty() && out.size() < static_cast<size_t>(kMaxIgnoredWords)) out.push_back(0);
  }
  return out;
}

TPhraseCollector::TPhraseCollector(int16_t length, std::vector<int32_t> stopWords, std::vector<int32_t> ignoredWords)
    : fLength(length), fStopWords(std::move(stopWords)), fIgnoredWords(std::move(ignoredWords)) {
  std::sort(fStopWords.begin(), fStopWords.end());
  std::sort(fIgnoredWords.begin(), fIgnoredWords.end());
}

bool TPhraseCollector::IsStop(int32_t word) const {
  return std::binary_search(fStopWords.begin(), fStopWords.end(), word);
}

void TPhraseCollector::AddVerse(const std::vector<int32_t>& words) {
  if (fLength < 1) return;
  std::vector<int32_t> window;
  for (int32_t w : words) {
    if (std::binary_search(fIgnoredWords.begin(), fIgnoredWords.end(), w)) continue;
    window.push_back(w);
    if (window.size() > static_cast<size_t>(fLength)) window.erase(window.begin());
    if (window.size() < static_cast<size_t>(fLength)) continue;
    if (!fStopWords.empty()) {
      const auto stops = std::count_if(window.begin(), window.end(), [&](int32_t x) { return IsStop(x); });
      if (static_cast<double>(stops) > kStopWordShare * fLength) continue;
    }
    fValues.insert(fValues.end(), window.begin(), window.end());
  }
}

namespace {

// Sorts the phrases word by word and drops repeats; the count left.
int32_t SortUniquePhrases(std::vector<int32_t>& values, int16_t length) {
  const size_t n = length > 0 ? values.size() / static_cast<size_t>(length) : 0;
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  auto less = [&](size_t a, size_t b) {
    return std::lexicographical_compare(values.begin() + a * length, values.begin() + (a + 1) * length,
                                        values.begin() + b * length, values.begin() + (b + 1) * length);
  };
  auto equal = [&](size_t a, size_t b) {
    return std::equal(values.begin() + a * length, values.begin() + (a + 1) * length, values.begin() + b * length);
  };
  std::sort(order.begin(), order.end(), less);
  order.erase(std::unique(order.begin(), order.end(), equal), order.end());
  std::vector<int32_t> sorted;
  sorted.reserve(order.size() * length);
  for (size_t i : order) sorted.insert(sorted.end(), values.begin() + i * length, values.begin() + (i + 1) * length);
  values.swap(sorted);
  return static_cast<int32_t>(order.size());
}

void CopyTo(const std::vector<int32_t>& values, TLongIntArray& phrases) {
  phrases.Clear();
  for (int32_t v : values) phrases.Add(v);
}

}  // namespace

int32_t TPhraseCollector::Finish(TLongIntArray& phrases) {
  const int32_t count = SortUniquePhrases(fValues, fLength);
  CopyTo(fValues, phrases);
  fValues.clear();
  return count;
}

int32_t CarryPhrasesOver(TLongIntArray& phrases, int16_t length, int16_t maxMissing,
                         const std::function<int32_t(int32_t)>& translate) {
  if (length < 1) return 0;
  std::unordered_map<int32_t, int32_t> cache;
  std::vector<int32_t> kept;
  const int32_t n = phrases.Count() / length;
  for (int32_t p = 0; p < n; ++p) {
    std::vector<int32_t> phrase(static_cast<size_t>(length));
    int32_t missing = 0;
    for (int16_t k = 0; k < length; ++k) {
      const int32_t word = phrases.Get(p * length + k + 1);
      auto it = cache.find(word);
      if (it == cache.end()) it = cache.emplace(word, translate(word)).first;
      const int32_t mapped = it->second > 0 ? it->second : -1;
      if (mapped < 0) ++missing;
      phrase[static_cast<size_t>(k)] = mapped;
    }
    if (missing > maxMissing) continue;
    kept.insert(kept.end(), phrase.begin(), phrase.end());
  }
  // Translation changes the order the scan's binary search relies on.
  const int32_t count = SortUniquePhrases(kept, length);
  CopyTo(kept, phrases);
  return count;
}

bool PhraseTableHolds(const TLongIntArray& phrases, int16_t length, const int32_t* phrase) {
  if (length < 1) return false;
  int32_t lo = 0;
  int32_t hi = phrases.Count() / length - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    int cmp = 0;
    for (int16_t k = 0; k < length && cmp == 0; ++k) {
      const int32_t v = phrases.Get(mid * length + k + 1);
      cmp = v < phrase[k] ? -1 : (v > phrase[k] ? 1 : 0);
    }
    if (cmp == 0) return true;
    if (cmp < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return false;
}

void ApplyPhraseTable(TWdSequence& term, const TPhraseArgs& args, std::unique_ptr<TLongIntArray> phrases,
                      int32_t count, const std::vector<int32_t>& stopWords) {
  term.fPhraseLength = args.length;
  term.fPhraseMaxMissing = args.maxMissing;
  term.fPhraseWindow = args.window;
  term.fPhraseWordKind = args.kind;
  term.fPhrasePlus = args.plus;
  term.fPhrases = std::move(phrases);
  term.fNumPhrases = count;
  term.fStopWords.fill(0);
  const size_t n = std::min(stopWords.size(), static_cast<size_t>(kMaxStopWords));
  for (size_t i = 0; i < n; ++i) term.fStopWords[i + 1] = stopWords[i];
  term.fNumStopWords = static_cast<int16_t>(n);
}

int16_t FillWindowWordGroup(TWdGroup& group, const std::vector<int32_t>& otherWords, TProtoWordList* thisList,
                            TProtoWordList* otherList, bool sameText, int16_t kind, int32_t otherSpecialKey) {
  if (thisList == nullptr || otherList == nullptr) return -10000;
  int32_t previous = 0;
  for (int32_t number : otherWords) {
    if (number > otherList->GetCount()) {
      if (kind == kPhraseKeyNumbers && number == otherSpecialKey) continue;
      return 158;
    }
    if (number < 1 || number == previous) continue;
    previous = number;
    if (sameText && kind != kPhraseWordForms) {
      if (!group.ContainsHit(number)) group.AddHit(number);
      continue;
    }
    std::string text;
    otherList->GetWord(number, false, false, text);
    int32_t index = 0;
    bool found = thisList->FindExactWord(text, index);
    if (!found) found = thisList->FindWord(text, index);
    if (found && index > 0 && !group.ContainsHit(index)) group.AddHit(index);
  }
  return 0;
}
