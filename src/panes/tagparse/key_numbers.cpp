#include "panes/tagparse/key_numbers.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "foundation/typed_arrays.h"
#include "modules/text/language_rules.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "text/records/text_records.h"

namespace {

std::atomic<TParallelPositionsLookup> gParallelLookup{nullptr};

int32_t DisplayAt(const TIntArray* display, int32_t position) {
  return display != nullptr ? display->Get(position) : 0;
}

// The stored text of word n (what comparisons read).
std::string ListWord(TProtoWordList* list, int32_t index) {
  std::string text;
  if (list != nullptr) list->ReadWord(index, text);
  return text;
}

// Word n as shown (final letter forms and the like).
std::string DisplayWord(TProtoWordList* list, int32_t index) {
  std::string text;
  if (list != nullptr && index > 0 && index <= list->GetCount()) list->GetDisplayWord(index, text);
  return text;
}

void TrimKeyBlanks(std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    s.clear();
    return;
  }
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, first);
}

void CutBefore(std::string& s, char c) {
  const size_t at = s.find(c);
  if (at != std::string::npos) s.erase(at);
}

void AppendJoined(std::string& text, const std::string& piece, const char* separator) {
  if (!text.empty()) text += separator;
  text += piece;
}

bool IsDigitByte(uint8_t c) { return c >= '0' && c <= '9'; }

bool ListHasNumber(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

TProtoWordList* KeyWordList(const TVersion& module) { return module.fTagWords.get(); }

// The dictionary word of a key number ("G3056") from the key index and the
// Greek or Hebrew key list, stored or as shown; false when the key index
// does not hold it.
bool KeyDictionaryWord(const TVersion& module, const std::string& key, std::string& word, bool shown = false) {
  TProtoWordList* index = module.fKeyLists[0].get();
  TProtoWordList* greek = module.fKeyLists[1].get();
  TProtoWordList* hebrew = module.fKeyLists[2].get();
  int32_t i = 0;
  if (key.empty() || index == nullptr || !index->FindWord(key, i) || i < 1) return false;
  if (key[0] == 'H') {
    if (hebrew == nullptr) return false;
    const int32_t n = i - (greek != nullptr ? greek->GetCount() : 0);
    word = shown ? DisplayWord(hebrew, n) : ListWord(hebrew, n);
  } else {
    if (greek == nullptr) return false;
    word = shown ? DisplayWord(greek, i) : ListWord(greek, i);
  }
  return true;
}

void Normalize(TProtoWordList* list, bool hebrew, std::string& text) {
  if (list != nullptr)
    list->NormalizeWord(text, false, false);
  else
    StripLanguageMarks(hebrew, text);
}

}  // namespace

void ReadWordKeyNumbers(int32_t& position, const TVersion& module, const TLongIntArray& codes, bool all,
                        bool& continued, std::string& keyText, int32_t& code) {
  keyText.clear();
  continued = false;
  code = 0;
  if (position <= 0) return;
  TProtoWordList* list = KeyWordList(module);
  const int32_t listSize = list != nullptr ? list->GetCount() : 0;
  bool lastContinued = false;
  do {
    bool isEnd = false, special = false;
    code = module.ClassifyWordCode(listSize, codes.Get(position), isEnd, special);
    const bool firstContinued = isEnd;
    if (isEnd) {
      ++position;
      code = module.ClassifyWordCode(listSize, codes.Get(position), isEnd, special);
    }
    if (code != 0 && !special && !isEnd) AppendJoined(keyText, ListWord(list, code), ",");
    if (firstContinued && all) {
      ++position;
      const int32_t second = module.ClassifyWordCode(listSize, codes.Get(position), isEnd, special);
      const std::string text = ListWord(list, second);
      if (code != 0 && !isEnd && !special && !text.empty()) AppendJoined(keyText, text, ",");
    }
    continued = firstContinued;
    lastContinued = isEnd;
    // Past the codes nothing continues, so a damaged verse cannot loop.
  } while (lastContinued && all && position <= codes.Count());
}

void SplitWordAlternatives(std::string text, std::vector<std::string>& texts) {
  texts.clear();
  for (int32_t n = 1; n < kMaxWordAlternatives; ++n) {
    const size_t cut = text.find_first_of(", ");
    if (cut == std::string::npos) break;
    texts.push_back(text.substr(0, cut));
    text.erase(0, cut + 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  }
  texts.push_back(text);
}

void TrimKeyVariant(std::string& text) {
  if (!text.empty() && text[0] == '-') text.erase(0, 1);
  const size_t dot = text.find('.');
  if (dot == 0)
    text.clear();
  else if (dot != std::string::npos)
    text.erase(dot);
}

void CollectSameKeyWords(const TVersion& module, int32_t position, int32_t wordCount, std::vector<int32_t>& outline,
                         std::vector<int32_t>& words, TProtoWordList* secondList, const TIntArray* displayIndex,
                         const TLongIntArray& mainCodes, const TLongIntArray& secondCodes) {
  int32_t key = secondCodes.Get(position);
  if (key == 0 && displayIndex != nullptr && position >= 1) {
    // The tail of a multi-part word takes the key of the part before the next word.
    const int32_t entry = DisplayAt(displayIndex, position);
    bool joined = false;
    for (int32_t q = position; q >= 1 && DisplayAt(displayIndex, q) == entry; --q)
      if (module.IsEndWordCode(mainCodes.Get(q))) joined = true;
    if (joined) {
      int32_t r = position;
      while (r < wordCount && DisplayAt(displayIndex, r + 1) == entry) ++r;
      key = secondCodes.Get(r);
    }
  }
  std::string wanted = ListWord(secondList, key);
  TrimKeyVariant(wanted);
  if (wanted.empty()) return;
  for (int32_t k = 1; k <= wordCount && words.size() < kMaxSameKeyWords; ++k) {
    const int32_t code = secondCodes.Get(k);
    if (code <= 0) continue;
    std::string text = ListWord(secondList, code);
    const bool dash = !text.empty() && text[0] == '-';
    TrimKeyVariant(text);
    if (text != wanted) continue;
    words.push_back(k);
    if (!dash || outline.size() >= kMaxSameKeyWords) continue;
    int32_t start = k;
    if (displayIndex != nullptr)
      while (start > 1 && DisplayAt(displayIndex, start - 1) == DisplayAt(displayIndex, k)) --start;
    if (module.IsEndWordCode(mainCodes.Get(start - 1)))
      for (int32_t j = start; j < k && outline.size() < kMaxSameKeyWords - 1; ++j)
        if (!module.IsSpecialWordCode(mainCodes.Get(j))) outline.push_back(j);
    outline.push_back(k);
  }
}

namespace {

// The second-key filter of the occurrence count: the counted position must
// share its key with the current word.
bool PassesSecondKey(const TVersion& module, int32_t counted, int32_t current, int32_t wordCount,
                     const TLongIntArray& mainCodes, const TSecondKeys& second) {
  if (!second.Usable()) return true;
  std::vector<int32_t> outline, words;
  CollectSameKeyWords(module, counted, wordCount, outline, words, second.list, second.displayIndex, mainCodes,
                      *second.codes);
  if (!ListHasNumber(words, counted)) return false;
  const int32_t own = second.codes->Get(current);
  return std::any_of(words.begin(), words.end(), [&](int32_t w) { return second.codes->Get(w) == own; });
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

void GetKeyOccurrence(int32_t& position, int32_t wordCount, const TVersion& module, int32_t& occurrence, bool all,
                      bool& continued, std::string& keyText, int32_t& code, const TLongIntArray& mainCodes,
                      const TSecondKeys& second) {
  occurrence = 0;
  const int32_t asked = position;
  ReadWordKeyNumbers(position, module, mainCodes, all, continued, keyText, code);
  if (!all || keyText.empty()) return;
  const int32_t last = std::min(position, wordCount);
  if (continued) {
    TProtoWordList* list = KeyWordList(module);
    const int32_t listSize = list != nullptr ? list->GetCount() : 0;
    for (const std::string& alternative : SplitAtCommas(keyText)) {
      occurrence = 0;
      for (int32_t j = 1; j <= last; ++j) {
        bool isEnd = false, special = false;
        const int32_t c = module.ClassifyWordCode(listSize, mainCodes.Get(j), isEnd, special);
        if (c == 0 || special || isEnd) continue;
        if (!PassesSecondKey(module, j, asked, wordCount, mainCodes, second)) continue;
        if (ListWord(list, c) == alternative) ++occurrence;
      }
      if (occurrence >= 2) break;
    }
    return;
  }
  const int32_t own = mainCodes.Get(asked);
  for (int32_t j = 1; j <= last; ++j)
    if (mainCodes.Get(j) == own && PassesSecondKey(module, j, asked, wordCount, mainCodes, second)) ++occurrence;
}

void CountLexicalFormOccurrence(int32_t position, int32_t wordCount, const TVersion& module, int32_t& extraParts,
                                int32_t& sameForm, int32_t& sameCode, std::string& lexicalForm, bool cut,
                                const TLongIntArray& lexicalCodes) {
  extraParts = sameForm = sameCode = 0;
  int32_t p = position;
  if (module.fLang == kLangGreek && module.IsEndWordCode(lexicalCodes.Get(p))) {
    ++p;
    extraParts = 2;
    for (int32_t q = p + 2; q <= wordCount && module.IsEndWordCode(lexicalCodes.Get(q)); q += 2) extraParts += 2;
  }
  module.GetWordText(lexicalCodes, 2, 0, p, false, lexicalForm);
  if (cut) CutBefore(lexicalForm, '_');
  TProtoWordList* list = module.fLexicalForms.get();
  if (list == nullptr) return;
  std::string wanted = lexicalForm;
  list->NormalizeWord(wanted, false, false);
  const int32_t own = lexicalCodes.Get(p);
  auto compare = [&](int32_t i) {
    const int32_t c = lexicalCodes.Get(i);
    if (c == own) {
      ++sameCode;
      ++sameForm;
      return;
    }
    std::string form;
    module.GetWordText(lexicalCodes, 2, 0, i, false, form);
    if (cut) CutBefore(form, '_');
    list->NormalizeWord(form, false, false);
    if (!form.empty() && form == wanted) ++sameForm;
  };
  for (int32_t i = 1; i <= p; ++i) {
    if (!module.IsEndWordCode(lexicalCodes.Get(i))) {
      compare(i);
      continue;
    }
    if (module.fLang == kLangHebrew) {
      // A Hebrew multi-part word is not counted: its (marker, part) pairs are stepped over.
      while (i <= p && module.IsEndWordCode(lexicalCodes.Get(i))) i += 2;
      --i;
      continue;
    }
    const int32_t next = lexicalCodes.Get(i + 1);
    ++i;
    compare(i);
    while (i + 2 <= p && module.IsEndWordCode(lexicalCodes.Get(i + 1)) && lexicalCodes.Get(i + 2) == next) i += 2;
  }
}

void GetKeySideTexts(int32_t position, int32_t wordCount, const TVersion& module, int32_t& offset,
                     int32_t& occurrence, int32_t& parts, std::string& keyText, std::string& hebrewText,
                     std::string& greekText, const TLongIntArray& mainCodes, const TSecondKeys& second) {
  offset = occurrence = parts = 0;
  hebrewText.clear();
  greekText.clear();
  bool continued = false;
  int32_t code = 0, p = position, count = 0;
  GetKeyOccurrence(p, wordCount, module, count, true, continued, keyText, code, mainCodes, second);
  offset = continued ? p - position : 0;
  if (keyText.empty() && second.Usable() && second.codes->Get(position) > 0) {
    std::vector<int32_t> outline, words;
    CollectSameKeyWords(module, position, wordCount, outline, words, second.list, second.displayIndex, mainCodes,
                        *second.codes);
    if (!words.empty()) {
      int32_t start = words.front();
      if (start > 2 && module.IsEndWordCode(mainCodes.Get(start - 2))) start -= 2;
      p = start;
      GetKeyOccurrence(p, wordCount, module, count, true, continued, keyText, code, mainCodes, second);
      offset = continued ? p - start : 0;
      position = start;
    }
  }
  TProtoWordList* index = module.fKeyLists[0].get();
  TProtoWordList* greek = module.fKeyLists[1].get();
  TProtoWordList* hebrew = module.fKeyLists[2].get();
  if (index == nullptr) return;
  for (const std::string& key : SplitAtCommas(keyText)) {
    int32_t i = 0;
    if (key.empty() || !index->FindWord(key, i) || i < 1) continue;
    const bool isHebrew = key[0] == 'H';
    TProtoWordList* list = isHebrew ? hebrew : greek;
    if (list == nullptr) continue;
    const int32_t greekCount = greek != nullptr ? greek->GetCount() : 0;
    auto lemmaOf = [&](int32_t k, bool shown) {
      const int32_t n = isHebrew ? k - greekCount : k;
      std::string text = shown ? DisplayWord(list, n) : ListWord(list, n);
      TrimKeyBlanks(text);
      if (!text.empty() && IsDigitByte(static_cast<uint8_t>(text.back()))) text.pop_back();
      return text;
    };
    const std::string lemma = lemmaOf(i, true);
    ++parts;
    // The Greek and Hebrew key lists normalise under their own language.
    std::string wanted = lemmaOf(i, false);
    list->NormalizeWord(wanted, false, false);
    for (int32_t j = 1; j <= position; ++j) {
      int32_t q = j, c = 0;
      bool cont = false;
      std::string other;
      ReadWordKeyNumbers(q, module, mainCodes, false, cont, other, c);
      int32_t k = 0;
      if (other.empty() || !index->FindWord(other, k) || (other[0] == 'H') != isHebrew) continue;
      std::string otherLemma = lemmaOf(k, false);
      list->NormalizeWord(otherLemma, false, false);
      if (otherLemma == wanted) ++occurrence;
    }
    AppendJoined(isHebrew ? hebrewText : greekText, lemma, ", ");
  }
}

void MakeKeyNumberSearchText(const TVersion* module, bool display, bool hebrew, std::string& text) {
  const int32_t width = hebrew && module != nullptr && UsesGKKeyNumbers(module->GetModuleName()) ? 5 : 4;
  if (text.find('(') != std::string::npos) text = text.size() >= 2 ? text.substr(1, text.size() - 2) : "";
  std::string result;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::string key;
    if (!part.empty()) {
      const char last = part.back();
      const size_t wide = static_cast<size_t>(width) + ((last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z'));
      if (part.size() < wide) part.insert(0, wide - part.size(), '0');
      key = (hebrew ? "H" : "G") + part;
      std::string word;
      if (module != nullptr && KeyDictionaryWord(*module, key, word, display)) key = word;
    }
    AppendJoined(result, key, display ? ", " : " <AND> ");
    if (comma == std::string::npos) break;
    start = comma + 1;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  text = result;
  if (!display) return;
  if (hebrew) {
    const size_t mark = text.find('_');
    if (mark != std::string::npos) text.replace(mark, 1, " * ");
  }
  // Hebrew reads right to left, so its brackets are mirrored.
  auto inner = [&](char c) {
    const size_t at = text.find(c, 1);
    return at != std::string::npos && at + 1 < text.size() ? at : std::string::npos;
  };
  if (size_t at = inner('('); at != std::string::npos) {
    if (hebrew)
      text.erase(at, 1);
    else
      text[at] = ',';
  }
  if (size_t at = inner(')'); at != std::string::npos) {
    if (hebrew)
      text[at] = ',';
    else
      text.erase(at, 1);
  }
  if (text.find(',') == std::string::npos || text.empty()) return;
  if (text.front() != '(' && text.front() != ')') text.insert(0, hebrew ? ")" : "(");
  if (text.back() != '(' && text.back() != ')') text += hebrew ? "(" : ")";
}

void StripLanguageMarks(bool hebrew, std::string& text) {
  const TWordListFlags flags;
  const int32_t language = hebrew ? kLangHebrew : kLangGreek;
  for (size_t i = text.size(); i-- > 0;)
    if (IsStrippedChar(language, &flags, static_cast<uint8_t>(text[i]), false, false)) text.erase(i, 1);
}

void GetWordCharRange(const TIndexInfo* info, int32_t element, const TVersion& module, const TIntArray& displayIndex,
                      int32_t& end, int32_t& start, int32_t& word, const std::string* elementText) {
  const int32_t firstValue = module.fLang != kLangPlain && !module.fKeyNumbers ? 1 : 0;
  end = displayIndex.Get(word);
  start = word > 1 ? displayIndex.Get(word - 1) : firstValue;
  if (start >= end) {
    // Words that share one display end (several codes) step back to the first.
    while (word > 1 && displayIndex.Get(word) >= start) --word;
    start = word == 1 && displayIndex.Get(1) >= start ? firstValue : displayIndex.Get(word);
  }
  if (info != nullptr) {
    int32_t first = 0, last = -1;
    info->VerseSkipSpan(element, first, last);
    info->AddSkipped(start, first, kSkipTypeUnspecified, last);
    info->AddSkipped(end, first, kSkipTypeUnspecified, last);
    start += info->VerseStartChar(element);
    end += info->VerseStartChar(element);
  }
  auto blankAt = [&](int32_t i) {
    return elementText != nullptr && i >= 0 && static_cast<size_t>(i) < elementText->size() && (*elementText)[static_cast<size_t>(i)] == ' ';
  };
  if (module.fTagged) {
    --start;
    --end;
    switch (module.fLang) {
      case kLangPlain:
      case kLangGreek:
        if (blankAt(start)) ++start;
        break;
      case kLangHebrew:
      case kLangSyriac:
      case kLangArabic:
      case kLangPaleoHebrew:
        if (end - 1 > start && blankAt(end - 1)) --end;
        break;
      default:
        break;
    }
  } else if (module.fKeyNumbers && blankAt(start)) {
    ++start;
  }
}

void FindSourceWordByText(const TVersion& module, const std::string& typed, TProtoWordList* list,
                          int32_t& hitCount, int32_t& occurrence, const TIntArray* displayIndex,
                          const TLongIntArray& codes, int32_t wordCount) {
  std::vector<std::string> alternatives, normalized;
  SplitWordAlternatives(typed, alternatives);
  for (std::string a : alternatives) {
    if (list != nullptr) list->NormalizeWord(a, false, false);
    normalized.push_back(a);
  }
  std::vector<int32_t> hits;
  for (int pass = 1; pass <= 2 && hits.empty(); ++pass) {
    const std::vector<std::string>& wanted = pass == 1 ? alternatives : normalized;
    for (int32_t j = 1; j <= wordCount && hits.size() < kMaxMatchedWords; ++j) {
      const int32_t c = codes.Get(j);
      if (c == 0 || module.IsSpecialWordCode(c) || module.IsEndWordCode(c)) continue;
      std::string text;
      if (list != nullptr) list->ReadWord(c, text);
      CutBefore(text, '_');
      TrimKeyBlanks(text);
      if (pass == 2 && list != nullptr) list->NormalizeWord(text, false, false);
      if (std::find(wanted.begin(), wanted.end(), text) != wanted.end()) hits.push_back(j);
    }
  }
  if (hits.size() > 1 && displayIndex != nullptr && occurrence > 0) {
    const int32_t entry = DisplayAt(displayIndex, occurrence);
    int32_t n = 0;
    for (int32_t i = 1; i <= occurrence; ++i)
      if (DisplayAt(displayIndex, i) == entry) ++n;
    if (n >= 1 && static_cast<size_t>(n) <= hits.size()) hits = {hits[static_cast<size_t>(n - 1)]};
  }
  hitCount = static_cast<int32_t>(hits.size());
  occurrence = hits.empty() ? 0 : hits.front();
}

void SetParallelPositionsLookup(TParallelPositionsLookup lookup) { gParallelLookup = lookup; }

bool FindParallelWords(TTagParseManager& manager, const TVersion& module, int32_t wordNumber,
                       const std::string& wordText, std::vector<int32_t>& positions) {
  positions.clear();
  const TParallelPositionsLookup lookup = gParallelLookup.load();
  if (lookup == nullptr || !lookup(manager, module, wordNumber, wordText, positions)) return false;
  std::sort(positions.begin(), positions.end());
  return true;
}

namespace {

class TKeyWordMatcher {
 public:
  TKeyWordMatcher(const TKeyWordQuery& query, TKeyWordHits& result) : q(query), r(result) {
    list = q.words;
    if (list == nullptr && q.module != nullptr)
      list = q.keyNumbered ? KeyWordList(*q.module) : q.module->fLexicalForms.get();
    listSize = list != nullptr ? list->GetCount() : 0;
  }

  bool Run() {
    r = TKeyWordHits();
    if (q.module == nullptr || q.codes == nullptr || q.wordCount <= 0) return false;
    SplitWordAlternatives(q.typed, typed);
    for (std::string a : typed) {
      Normalize(list, q.hebrew, a);
      normalized.push_back(a);
    }
    CollectWordTexts();
    Walk(1);
    if (r.hits.empty()) {
      r.secondPass = true;
      Walk(2);
    }
    const size_t m = q.hebrew ? 2 : 3;
    if (r.hits.empty() && !normalized.empty() && normalized.front().size() >= m) {
      std::string shortened = normalized.front();
      while (r.hits.empty()) {
        shortened.pop_back();
        if (shortened.size() < m) break;
        prefix = shortened;
        Walk(3);
        if (!r.hits.empty()) r.shortenedTo = static_cast<int32_t>(shortened.size());
      }
    }
    if (r.hits.empty()) r.secondPass = false;
    SelectOccurrence();
    AddContextWords();
    return !r.hits.empty();
  }

 private:
  struct TTestedWord {
    int32_t position;
    std::vector<std::string> pieces, normalizedPieces;
    std::string normalized;
  };

  // The text of every word of the verse, read once for all passes.
  void CollectWordTexts() {
    const bool hebrew = q.module->fLang == kLangHebrew;
    for (int32_t p = 1; p <= q.wordCount; ++p) {
      bool isEnd = false, special = false;
      int32_t code = q.module->ClassifyWordCode(listSize, q.codes->Get(p), isEnd, special);
      int32_t at = p;
      if (isEnd) {
        if (!hebrew) continue;  // the next code is tested on its own
        // Hebrew: the word is tested once, with the code after the marker.
        code = q.module->ClassifyWordCode(listSize, q.codes->Get(p + 1), isEnd, special);
        ++p;
      }
      if (code == 0 || special || isEnd) continue;
      TTestedWord word;
      word.position = at;
      std::string text;
      if (q.keyNumbered) {
        const std::string key = ListWord(list, code);
        if (!KeyDictionaryWord(*q.module, key, text)) text.clear();
        TrimKeyBlanks(text);
        if (!text.empty() && IsDigitByte(static_cast<uint8_t>(text.back()))) text.pop_back();
      } else {
        text = ListWord(list, code);
        CutBefore(text, '_');
      }
      TrimKeyBlanks(text);
      if (text.empty()) continue;
      SplitWordAlternatives(text, word.pieces);
      for (std::string piece : word.pieces) {
        Normalize(list, q.hebrew, piece);
        word.normalizedPieces.push_back(piece);
      }
      word.normalized = text;
      Normalize(list, q.hebrew, word.normalized);
      tested.push_back(std::move(word));
    }
  }

  bool Matches(const TTestedWord& word, int pass) const {
    if (pass == 3) return word.normalized.compare(0, prefix.size(), prefix) == 0 && word.normalized.size() >= prefix.size();
    const std::vector<std::string>& pieces = pass == 1 ? word.pieces : word.normalizedPieces;
    const std::vector<std::string>& wanted = pass == 1 ? typed : normalized;
    for (const std::string& piece : pieces)
      if (!piece.empty() && std::find(wanted.begin(), wanted.end(), piece) != wanted.end()) return true;
    return false;
  }

  void Walk(int pass) {
    for (const TTestedWord& word : tested) {
      if (!Matches(word, pass)) continue;
      if (q.keyNumbered && q.second.Usable()) {
        std::vector<int32_t> outline, words;
        CollectSameKeyWords(*q.module, word.position, q.wordCount, outline, words, q.second.list,
                            q.second.displayIndex, *q.codes, *q.second.codes);
        if (words.empty()) words.push_back(word.position);
        for (int32_t w : words) AddUnique(r.hits, w);
        for (int32_t o : outline) AddUnique(r.outline, o);
      } else {
        AddUnique(r.hits, word.position);
      }
    }
  }

  static void AddUnique(std::vector<int32_t>& list, int32_t position) {
    if (list.size() < kMaxMatchedWords && !ListHasNumber(list, position)) list.push_back(position);
  }

  void SelectOccurrence() {
    const int32_t n = std::max(q.occurrence, 1);
    if (q.keyNumbered && q.second.Usable()) {
      MergeBySecondKey(n);
      return;
    }
    if (r.hits.size() <= 1) return;
    if (r.hits.size() < static_cast<size_t>(n)) {
      r.hits.clear();
      r.outline.clear();
      return;
    }
    if ((r.secondPass || r.shortenedTo > 0) && q.requestedIndex >= 1 &&
        static_cast<size_t>(q.requestedIndex) <= r.hits.size()) {
      r.hits = {r.hits[static_cast<size_t>(q.requestedIndex - 1)]};
      return;
    }
    std::map<int32_t, std::vector<int32_t>> byCode;
    for (int32_t h : r.hits) byCode[q.codes->Get(h)].push_back(h);
    std::vector<int32_t> kept;
    for (int32_t h : r.hits) {
      const std::vector<int32_t>& same = byCode[q.codes->Get(h)];
      if (same.size() == 1 || (same.size() >= static_cast<size_t>(n) && same[static_cast<size_t>(n - 1)] == h))
        kept.push_back(h);
    }
    r.hits = kept;
  }

  // The hits numbered by their second-key texts in order of first appearance;
  // the texts past the 32nd get no number and drop out.
  void MergeBySecondKey(int32_t n) {
    std::vector<std::string> table;
    std::vector<int32_t> hits, outline;
    for (int32_t h : r.hits) {
      const int32_t code = q.second.codes->Get(h);
      std::string raw = code > 0 ? ListWord(q.second.list, code) : std::string();
      std::string text = raw;
      TrimKeyVariant(text);
      if (code <= 0) text = "\x01" + std::to_string(h);  // a text of its own
      auto it = std::find(table.begin(), table.end(), text);
      size_t number = static_cast<size_t>(it - table.begin()) + 1;
      if (it == table.end()) {
        if (table.size() >= kMaxSameKeyWords) continue;
        table.push_back(text);
        number = table.size();
      }
      if (number != static_cast<size_t>(n)) continue;
      AddUnique(hits, h);
      if (!raw.empty() && raw[0] == '-') AddUnique(outline, h);
    }
    r.hits = hits;
    r.outline = outline;
  }

  void AddContextWords() {
    if (r.hits.empty() || q.contextCode == 0) return;
    const int32_t c = r.outline.empty() ? r.hits.front() : r.outline.front();
    const TLongIntArray& codes = *q.codes;
    if (c > 2 && q.module->IsSpecialWordCode(codes.Get(c - 1)) && codes.Get(c - 2) == q.contextCode)
      AddUnique(r.hits, c - 2);
    if (c < q.wordCount - 1 && q.module->IsSpecialWordCode(codes.Get(c + 1)) && codes.Get(c + 2) == q.contextCode)
      AddUnique(r.hits, c + 2);
    std::sort(r.hits.begin(), r.hits.end());
  }

  const TKeyWordQuery& q;
  TKeyWordHits& r;
  TProtoWordList* list = nullptr;
  int32_t listSize = 0;
  std::vector<std::string> typed, normalized;
  std::vector<TTestedWord> tested;
  std::string prefix;
};

}  // namespace

bool FindKeyWordsInVerse(const TKeyWordQuery& query, TKeyWordHits& result) {
  return TKeyWordMatcher(query, result).Run();
}
