// Wildcard search over a word list: the candidate range narrowed by the
// pattern's literal prefix, then each candidate matched against the pattern
// and its exclusions.

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "modules/text/proto_version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/text_services.h"
#include "text/conversion/script_classes.h"

namespace {

bool IsPatternDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// One character: a byte, or in a Unicode list the bytes of one UTF-8 sequence
// packed big-endian (which keeps code-point order).
using TPatChar = uint32_t;

std::vector<TPatChar> SplitChars(std::string_view text, bool unicode) {
  std::vector<TPatChar> chars;
  chars.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    if (unicode) n = std::min<size_t>(std::max(1, UTF8CharLength(static_cast<uint8_t>(text[i]))), text.size() - i);
    TPatChar c = 0;
    for (size_t k = 0; k < n; ++k) c = (c << 8) | static_cast<uint8_t>(text[i + k]);
    chars.push_back(c);
    i += n;
  }
  return chars;
}

enum class ETokenKind { kLiteral, kStar, kAny, kClass, kSame, kDifferent };

struct TToken {
  ETokenKind kind = ETokenKind::kLiteral;
  TPatChar ch = 0;
  int slot = 0;  // back-references: 0-based slot
  bool negated = false;
  std::vector<std::pair<TPatChar, TPatChar>> ranges;
};

// Parses the pattern's characters into tokens; false for a "?(" without ")".
bool ParsePattern(const std::vector<TPatChar>& p, std::vector<TToken>& tokens) {
  tokens.clear();
  for (size_t i = 0; i < p.size(); ++i) {
    TToken t;
    if (p[i] == '*') {
      t.kind = ETokenKind::kStar;
    } else if (p[i] == '?') {
      if (i + 1 < p.size() && p[i + 1] == '(') {
        size_t close = i + 2;
        while (close < p.size() && p[close] != ')') ++close;
        if (close >= p.size()) return false;
        size_t k = i + 2;
        if (k < close && p[k] == '=') {
          bool different = k + 1 < close && p[k + 1] == '-';
          const size_t d = k + (different ? 2 : 1);
          if (d + 1 == close && p[d] >= '1' && p[d] <= '9') {
            t.kind = different ? ETokenKind::kDifferent : ETokenKind::kSame;
            t.slot = static_cast<int>(p[d] - '1');
            tokens.push_back(t);
            i = close;
            continue;
          }
        }
        t.kind = ETokenKind::kClass;
        if (k < close && p[k] == '-') {
          t.negated = true;
          ++k;
        }
        for (; k < close; ++k) {
          if (k + 2 < close && p[k + 1] == '-') {
            t.ranges.emplace_back(std::min(p[k], p[k + 2]), std::max(p[k], p[k + 2]));
            k += 2;
          } else {
            t.ranges.emplace_back(p[k], p[k]);
          }
        }
        i = close;
      } else {
        t.kind = ETokenKind::kAny;
      }
    } else {
      t.kind = ETokenKind::kLiteral;
      t.ch = p[i];
    }
    tokens.push_back(std::move(t));
  }
  return true;
}

// Characters matched by "?" so far; the tenth and later overwrite the ninth.
struct TCaptures {
  std::array<TPatChar, 9> slots{};
  int count = 0;
  void Remember(TPatChar c) {
    slots[static_cast<size_t>(std::min(count, 8))] = c;
    ++count;
  }
};

bool MatchOne(const TToken& t, TPatChar c, TCaptures& caps) {
  bool ok = false;
  switch (t.kind) {
    case ETokenKind::kLiteral:
      return t.ch == c;
    case ETokenKind::kAny:
      ok = true;
      break;
    case ETokenKind::kClass: {
      bool in = false;
      for (const auto& r : t.ranges)
        if (c >= r.first && c <= r.second) in = true;
      ok = in != t.negated;
      break;
    }
    case ETokenKind::kSame:
    case ETokenKind::kDifferent: {
      const bool known = t.slot < std::min(caps.count, 9);
      const bool same = known && caps.slots[static_cast<size_t>(t.slot)] == c;
      ok = t.kind == ETokenKind::kSame ? same : known && !same;
      break;
    }
    case ETokenKind::kStar:
      return false;
  }
  if (ok) caps.Remember(c);
  return ok;
}

// Glob matching with one resume point: a later star always covers what an
// earlier one could have taken, so no deeper backtracking is needed and the
// work stays within word length × pattern length.
bool MatchTokens(const std::vector<TToken>& tokens, const std::vector<TPatChar>& word) {
  size_t wi = 0, pi = 0, starW = 0;
  ptrdiff_t starP = -1;
  TCaptures caps, saved;
  while (wi < word.size()) {
    if (pi < tokens.size() && tokens[pi].kind == ETokenKind::kStar) {
      starP = static_cast<ptrdiff_t>(pi++);
      starW = wi;
      saved = caps;
      continue;
    }
    if (pi < tokens.size()) {
      TCaptures trial = caps;
      if (MatchOne(tokens[pi], word[wi], trial)) {
        caps = trial;
        ++pi;
        ++wi;
        continue;
      }
    }
    if (starP < 0) return false;
    pi = static_cast<size_t>(starP) + 1;
    wi = ++starW;
    caps = saved;
  }
  while (pi < tokens.size() && tokens[pi].kind == ETokenKind::kStar) ++pi;
  return pi == tokens.size();
}

size_t FirstWildcard(const std::string& pattern) {
  return std::min(pattern.find('*'), pattern.find('?'));
}

uint8_t LastLetter(int32_t language) {
  switch (language) {
    case kLangGreek: case kLangGreek2: return 'w';
    case kLangHebrew: case kLangSyriac: case kLangPaleoHebrew: return 't';
    case kLangArabic: return 'y';
    default: return 'z';
  }
}

// Ranges inside character classes spelled out in the language's letter order.
void ExpandClassRanges(int32_t language, std::string& pattern) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    out.push_back(pattern[i]);
    if (pattern[i] != '?' || i + 1 >= pattern.size() || pattern[i + 1] != '(') continue;
    out.push_back('(');
    size_t k = i + 2;
    if (k < pattern.size() && pattern[k] == '=') {
      i = k - 1;
      continue;
    }
    if (k < pattern.size() && pattern[k] == '-') out.push_back(pattern[k++]);
    for (; k < pattern.size() && pattern[k] != ')'; ++k) {
      if (k + 2 < pattern.size() && pattern[k + 1] == '-' && pattern[k + 2] != ')') {
        auto from = static_cast<uint8_t>(pattern[k]);
        auto to = static_cast<uint8_t>(pattern[k + 2]);
        ToOrderLetter(language, from);
        ToOrderLetter(language, to);
        for (int c = from; c <= to; ++c) {
          auto letter = static_cast<uint8_t>(c);
          ToFontLetter(language, letter);
          out.push_back(static_cast<char>(letter));
        }
        k += 2;
      } else {
        out.push_back(pattern[k]);
      }
    }
    if (k < pattern.size()) out.push_back(')');
    i = k;
  }
  pattern = std::move(out);
}

// The parts of a pattern between the "-" signs outside parentheses.
std::vector<std::string> SplitExclusions(const std::string& pattern) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (char c : pattern) {
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (c == '-' && depth == 0) {
      parts.emplace_back();
      continue;
    }
    parts.back().push_back(c);
  }
  return parts;
}

bool HasUnclosedClass(const std::string& pattern) {
  for (size_t i = 0; i + 1 < pattern.size(); ++i)
    if (pattern[i] == '?' && pattern[i + 1] == '(' && pattern.find(')', i + 2) == std::string::npos)
      return true;
  return false;
}

size_t PatternCharCount(std::string_view text) {
  size_t chars = 0;
  for (size_t at = 0; at < text.size(); ++chars) at += std::max<size_t>(ValidUTF8SequenceLength(text, at), 1);
  return chars;
}

// The first characters of word that stand for the prefix's characters (as
// many as the prefix has, with the marks that follow the last of them).
std::string_view LeadingChars(std::string_view word, size_t chars) {
  size_t at = 0;
  for (size_t k = 0; k < chars && at < word.size(); ++k)
    at += std::max<size_t>(ValidUTF8SequenceLength(word, at), 1);
  while (at < word.size()) {
    const size_t length = std::max<size_t>(ValidUTF8SequenceLength(word, at), 1);
    const std::u16string unit = AnsiToUStr(word.substr(at, length));
    if (unit.empty() || !IsCombiningMark(unit[0])) break;
    at += length;
  }
  return word.substr(0, std::min(at, word.size()));
}

// A Unicode list is sorted ignoring case, so the words that begin with the
// prefix as typed lie among those that begin with it ignoring case and marks,
// and those stand together: the run around the look-up's insertion point.
// The pattern match then decides case by case.
void UnicodePrefixRun(TProtoWordList& list, const std::string& prefix, int32_t& first, int32_t& last) {
  const auto* unicode = dynamic_cast<const TUnicodeWordList*>(&list);
  const int16_t language = unicode != nullptr ? unicode->fScriptLanguage : 1;
  const size_t chars = PatternCharCount(prefix);
  auto begins = [&](int32_t n) {
    std::string word(list.WordView(n));
    list.NormalizeTypedWord(word, false);
    return CompareStrLanguage(std::string(LeadingChars(word, chars)), prefix, language, true, true) == 0;
  };
  const int32_t count = list.GetCount();
  first = std::clamp(first, 1, count + 1);
  while (first > 1 && begins(first - 1)) --first;
  last = first - 1;
  while (last < count && begins(last + 1)) ++last;
}

}  // namespace

bool TProtoWordList::MatchFrom(const std::string& word, int32_t prefixLength,
                               const std::string& pattern) const {
  const auto prefix = static_cast<size_t>(std::max(prefixLength, 0));
  if (prefix > pattern.size() || word.compare(0, prefix, pattern, 0, prefix) != 0) return false;
  std::vector<TToken> tokens;
  if (!ParsePattern(SplitChars(std::string_view(pattern).substr(prefix), fIsUnicode), tokens))
    return false;
  return MatchTokens(tokens, SplitChars(std::string_view(word).substr(prefix), fIsUnicode));
}

void TProtoWordList::MatchWordPattern(bool fold, int32_t index, int32_t prefixLength,
                                      const std::string& pattern, bool& match) {
  std::string word;
  ReadWord(index, word);
  NormalizeTypedWord(word, true);
  if (fModule != nullptr && IsSyntaxDatabaseText(fModule->fModuleName, fModule->fLang))
    FixSyntaxDatabaseWord(word);
  match = MatchFrom(word, prefixLength, pattern);
}

void TGkHebWordList::MatchWordPattern(bool fold, int32_t index, int32_t prefixLength,
                                      const std::string& pattern, bool& match) {
  std::string word;
  ReadWord(index, word);
  if (fold)
    FoldWord(word);
  else
    NormalizeWord(word, pattern.find('_') != std::string::npos, false);
  match = MatchFrom(word, prefixLength, pattern);
}

void TProtoWordList::SearchPattern(bool fold, bool raw, std::string pattern, TWdGroup* group,
                                   int32_t& index, bool& found, bool& err) {
  found = false;
  err = false;
  bool hasWild = FirstWildcard(pattern) != std::string::npos;
  if (!fIsLexical && !fold && !fIsUnicode) NormalizeTypedWord(pattern, hasWild);
  hasWild = FirstWildcard(pattern) != std::string::npos;
  if (!hasWild) {
    FindTerm(fold, pattern, group, index, found);
    return;
  }
  if (pattern.find('-') < FirstWildcard(pattern) || HasUnclosedClass(pattern)) {
    err = true;
    return;
  }
  if (fIsLexical) {
    if (fold)
      FoldWord(pattern);
    else
      NormalizeWord(pattern, true, true);
    if (pattern == "*") {
      if (group != nullptr) group->SetMatchesAll();
      found = true;
      return;
    }
  }
  const size_t wild = std::min(FirstWildcard(pattern), pattern.size());
  std::string prefix = pattern.substr(0, wild);
  bool loadErr = false;
  EnsureLoaded(loadErr);
  if (loadErr) {
    pattern.clear();
    return;
  }
  int32_t first = 1, last = GetCount();
  if (!prefix.empty()) {
    std::string start = prefix;
    // A lexical list's look-up puts the word into letter order itself; doing it
    // here as well would convert the letters twice.
    if (!raw && !fold && !fIsLexical) NormalizeTypedWord(start, false);
    FindWord(start, first);
    if (fIsUnicode) {
      UnicodePrefixRun(*this, start, first, last);
    } else {
      const TWordListFlags flags = Flags();
      const uint8_t lastLetter = LastLetter(fLanguage);
      std::string next = start;
      while (!next.empty()) {
        const auto c = static_cast<uint8_t>(next.back());
        if (c != lastLetter && !IsStrippedChar(fLanguage, &flags, c, false, false)) break;
        next.pop_back();
      }
      bool toEnd = next.empty();
      if (!toEnd) {
        const bool ordered = HasIndexMap() || fIsLexical;
        auto c = static_cast<uint8_t>(next.back());
        if (fKeyDigits && next.size() == 7 && next[0] == 'v' &&
            static_cast<uint8_t>(start.back()) == lastLetter) {
          c = 193;
        } else if (fMergeShinSin && fLanguage == kLangHebrew && (c == 'C' || c == 'c' || c == 'v')) {
          c = 't';
        } else {
          if (ordered) ToOrderLetter(fLanguage, c);
          int steps = 0;
          do {
            if (c == 255 || ++steps > 255) {
              toEnd = true;
              break;
            }
            ++c;
            uint8_t font = c;
            if (ordered) ToFontLetter(fLanguage, font);
            if (!IsStrippedChar(fLanguage, &flags, font, false, false)) {
              c = font;
              break;
            }
          } while (true);
        }
        next.back() = static_cast<char>(c);
      }
      if (!toEnd) {
        int32_t after = GetCount() + 1;
        FindWord(next, after);
        last = std::min(after - 1, GetCount());
      }
    }
  }
  if (UsesLetterOrder(fLanguage)) ExpandClassRanges(fLanguage, pattern);
  const std::vector<std::string> parts = SplitExclusions(pattern);
  std::vector<int32_t> exclusionPrefixes;
  for (size_t k = 1; k < parts.size(); ++k)
    exclusionPrefixes.push_back(static_cast<int32_t>(std::min(FirstWildcard(parts[k]), parts[k].size())));
  const auto prefixLength = static_cast<int32_t>(std::min(FirstWildcard(parts[0]), parts[0].size()));
  index = first;
  for (int32_t n = std::max(first, 1); n <= last; ++n) {
    int32_t at = n;
    if (HasIndexMap() && !fIsLexical) MapIndex(at);
    bool match = false;
    MatchWordPattern(fold, at, prefixLength, parts[0], match);
    for (size_t k = 1; match && k < parts.size(); ++k) {
      bool excluded = false;
      MatchWordPattern(fold, at, exclusionPrefixes[k - 1], parts[k], excluded);
      if (excluded) match = false;
    }
    if (!match) continue;
    if (group != nullptr) group->AddHit(at);
    found = true;
  }
  if (fLanguage != 1 && group != nullptr) group->fHits.SortAscending();
}
