#include "search/tab/flex_rewriting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <vector>

#include "foundation/plural_rules.h"
#include "foundation/string_arrays.h"
#include "framework/services/word_forms.h"
#include "modules/text/word_list.h"

namespace {

// Searches on workers rewrite entries too; a word list loads on its first look-up.
std::mutex gFormLookupLock;

bool IsWordInList(const std::string& word, TProtoWordList* words) {
  if (words == nullptr) return true;
  int32_t index = 0;
  std::lock_guard<std::mutex> guard(gFormLookupLock);
  return words->FindWord(word, index);
}

void AddToFormList(const std::string& word, std::string& list) {
  if (word.empty()) return;
  size_t start = 0;
  while (start <= list.size() && !list.empty()) {
    const size_t comma = list.find(", ", start);
    const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item == word) return;
    if (comma == std::string::npos) break;
    start = comma + 2;
  }
  if (!list.empty()) list += ", ";
  list += word;
}

bool IsWildcardOnlyTerm(const std::string& term) {
  return !term.empty() && term.find_first_not_of("*?") == std::string::npos;
}

// Where the term ending at last (inclusive) begins; an optional group
// "?( )" belongs to its term.
size_t TermStart(const std::string& entry, size_t last) {
  size_t i = last + 1;
  while (i > 0) {
    const char c = entry[i - 1];
    if (c == ' ' || c == '-' || c == '<' || c == '>' || c == '@' || c == '[' || c == ']') break;
    if (c == '(') {
      if (i >= 2 && entry[i - 2] == '?') {
        i -= 2;
        continue;
      }
      break;
    }
    if (c == ')') {
      // Back to the matching "(": the term runs on only over an optional group.
      size_t j = i - 1;
      int depth = 0;
      bool matched = false;
      while (j > 0) {
        --j;
        if (entry[j] == ')') ++depth;
        if (entry[j] == '(') {
          if (depth == 0) {
            matched = true;
            break;
          }
          --depth;
        }
      }
      if (matched && j > 0 && entry[j - 1] == '?') {
        i = j - 1;
        continue;
      }
      break;
    }
    --i;
  }
  return i;
}

// The plural, the singular and the word-form group of a term, in that
// order. The group table loads on its first use, which a worker may make.
std::vector<std::string> EnglishVariantsOf(const std::string& term) {
  std::vector<std::string> variants(2);
  PluralizeEnglish(term, variants[0]);
  SingularizeEnglish(term, variants[1]);
  TStrArray group;
  {
    std::lock_guard<std::mutex> guard(gFormLookupLock);
    GetWordFormGroup(term, group);
  }
  for (int32_t i = 1; i <= group.Count(); ++i) variants.push_back(group.Get(i));
  return variants;
}

// Replaces the plain word ending at last by its forms; start and afterEnd
// come back as the term's first character and its last character + 2.
void ExpandEnglishTerm(std::string& entry, TProtoWordList* words, bool inCommaList, size_t last, size_t& start,
                       size_t& afterEnd) {
  start = TermStart(entry, last);
  const std::string typed = entry.substr(start, last - start + 1);
  afterEnd = last + 2;
  if (typed.empty() || typed.find_first_of("*?.=") != std::string::npos) return;
  std::string term = typed;
  if (words != nullptr) words->NormalizeWord(term, false, false);
  if (term.empty()) return;
  std::string forms;
  if (IsWordInList(term, words)) AddToFormList(term, forms);
  for (const std::string& other : EnglishVariantsOf(term))
    if (!other.empty() && other != term && IsWordInList(other, words)) AddToFormList(other, forms);
  if (forms.empty()) return;
  if (forms.find(',') != std::string::npos && !inCommaList) forms = "(" + forms + ")";
  entry.replace(start, typed.size(), forms);
  afterEnd = start + forms.size() + 1;
}

// Whether the group closing at close ends in a comma list: "(a, b)".
bool GroupEndsInCommaList(const std::string& entry, size_t close) {
  bool passedBlank = false;
  for (size_t i = close; i > 0; --i) {
    const char c = entry[i - 1];
    if (c == ' ') {
      passedBlank = true;
      continue;
    }
    if (c == ',') return true;
    if (passedBlank) return false;
  }
  return false;
}

}  // namespace

void InsertImplicitAnd(std::string& entry, TProtoWordList* words) {
  const bool hasOperators = entry.find_first_of("<>[]") != std::string::npos;
  bool inCommaList = false;
  bool nextWasWildcard = false;
  size_t pos = entry.size();
  while (pos > 0) {
    --pos;
    const char ch = entry[pos];
    if (pos > 0 && entry[pos - 1] == '.' && (pos < 2 || entry[pos - 2] == ' ') && ch != ' ') {
      --pos;
      continue;
    }
    if (ch == ' ' || ch == ',') continue;
    if (ch == '(' || ch == '-' || ch == '@') {
      inCommaList = false;
      continue;
    }
    if (ch == ')') {
      inCommaList = GroupEndsInCommaList(entry, pos);
      continue;
    }
    if (hasOperators && (ch == '>' || ch == ']')) {
      int depth = 0;
      while (pos > 0) {
        --pos;
        const char c = entry[pos];
        if (c == '>' || c == ']') ++depth;
        if (c == '<' || c == '[') {
          if (depth == 0) break;
          --depth;
        }
      }
      inCommaList = false;
      continue;
    }
    std::string term;
    size_t afterEnd = 0;
    if (ch == '"' || ch == '\'') {
      const size_t close = pos;
      while (pos > 0 && entry[pos - 1] != '"' && entry[pos - 1] != '\'') --pos;
      if (pos > 0) --pos;
      term = entry.substr(pos, close - pos + 1);
      afterEnd = close + 2;
    } else {
      size_t start = 0;
      ExpandEnglishTerm(entry, words, inCommaList, pos, start, afterEnd);
      term = entry.substr(start, afterEnd - 1 - start);
      pos = start;
    }
    const bool isWildcard = IsWildcardOnlyTerm(term);
    if (!hasOperators && !inCommaList && !isWildcard && !nextWasWildcard && afterEnd > 0 && afterEnd < entry.size())
      entry.insert(afterEnd - 1, " <AND>");
    nextWasWildcard = isWildcard;
  }
}

// ---- Hebrew -------------------------------------------------------------------------

namespace {

constexpr int32_t kFormKinds = 16;
constexpr int32_t kMaxFlexWords = 14;

bool FindHebrewWordForm(TProtoWordList* words, const std::string& word, std::string& form) {
  if (words == nullptr || word.empty()) return false;
  int32_t index = 0;
  for (char replacement : {'\0', 'v', 'c'}) {
    std::string candidate = word;
    if (replacement != '\0') {
      if (candidate.find('C') == std::string::npos) continue;
      std::replace(candidate.begin(), candidate.end(), 'C', replacement);
    }
    if (words->FindWord(candidate, index)) {
      form = candidate;
      return true;
    }
  }
  return false;
}

bool EndsIn(const std::string& word, const std::string& tail) {
  return word.size() >= tail.size() && word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

// Kinds 2, 3 and 4 of a word: stem and two-, one- and three-letter suffix.
void SplitHebrewSuffix(TProtoWordList* words, const std::string& word, std::string& two, std::string& one,
                       std::string& three) {
  two.clear();
  one.clear();
  three.clear();
  std::string stem;
  if (word.size() > 3) {
    for (const char* suffix : {"hm", "km", "nw", "hw", "ny", "nh", "hn", "mw", "hy", "kh", "kn", "ky", "na", "ha",
                               "di"}) {
      if (!EndsIn(word, suffix)) continue;
      if (FindHebrewWordForm(words, word.substr(0, word.size() - 2), stem)) two = stem + " " + suffix;
      break;
    }
  }
  if (word.size() > 1 && std::string("ahkmnwy").find(word.back()) != std::string::npos &&
      FindHebrewWordForm(words, word.substr(0, word.size() - 1), stem)) {
    const char letter = word.back();
    one = stem + " " + letter;
    if (letter == 'h' || letter == 'k' || letter == 'm' || letter == 'w') one += "@[SUFFIX]";
  }
  if (word.size() > 4) {
    for (const char* suffix : {"hwn", "hyn", "kwn", "nhw", "hnh", "knh", "hwm"}) {
      if (!EndsIn(word, suffix)) continue;
      if (FindHebrewWordForm(words, word.substr(0, word.size() - 3), stem)) three = stem + " " + suffix;
      break;
    }
  }
}

using TFormRow = std::array<std::string, kFormKinds + 1>;  // kinds 1..16

TFormRow BuildWordForms(TProtoWordList* words, const std::string& w) {
  TFormRow f;
  FindHebrewWordForm(words, w, f[1]);
  SplitHebrewSuffix(words, w, f[2], f[3], f[4]);
  auto withPrefix = [](const std::string& prefix, const std::string& form) {
    return form.empty() ? std::string() : prefix + " " + form;
  };
  if (w.size() > 2 && (w[0] == 'h' || w[0] == 'w')) {
    const std::string p(1, w[0]);
    const std::string r = w.substr(1);
    std::string form, two, one, three;
    if (FindHebrewWordForm(words, r, form)) f[5] = withPrefix(p, form);
    SplitHebrewSuffix(words, r, two, one, three);
    f[6] = withPrefix(p, two);
    f[7] = withPrefix(p, one);
    f[8] = withPrefix(p, three);
    if (r.size() > 2 && std::string("bchklmw").find(r[0]) != std::string::npos) {
      const std::string pq = p + " " + std::string(1, r[0]);
      const std::string s = r.substr(1);
      if (FindHebrewWordForm(words, s, form)) f[9] = withPrefix(pq, form);
      SplitHebrewSuffix(words, s, two, one, three);
      f[10] = withPrefix(pq, two);
      f[11] = withPrefix(pq, one);
      f[12] = withPrefix(pq, three);
    }
  }
  if (w.size() > 2 && std::string("bcklm").find(w[0]) != std::string::npos) {
    const std::string p(1, w[0]);
    const std::string r = w.substr(1);
    std::string form, two, one, three;
    if (FindHebrewWordForm(words, r, form)) f[13] = withPrefix(p, form);
    SplitHebrewSuffix(words, r, two, one, three);
    f[14] = withPrefix(p, two);
    f[15] = withPrefix(p, one);
    f[16] = withPrefix(p, three);
  }
  return f;
}

// Every combination, words in entry order; false once more than the cap came.
bool EmitCombinations(int32_t level, const std::vector<TFormRow>& forms, const std::string& prefix,
                      std::vector<std::string>& out) {
  static constexpr int32_t kOrder[kFormKinds] = {10, 11, 12, 9, 6, 7, 8, 14, 15, 16, 13, 5, 2, 3, 4, 1};
  if (level < 1 || level > kMaxFlexWords) return true;
  for (int32_t kind : kOrder) {
    const std::string& form = forms[static_cast<size_t>(level - 1)][static_cast<size_t>(kind)];
    if (form.empty()) continue;
    const std::string text = prefix.empty() ? form : prefix + " " + form;
    if (level > 1) {
      if (!EmitCombinations(level - 1, forms, text, out)) return false;
    } else {
      out.push_back(text);
      if (static_cast<int32_t>(out.size()) > kMaxFlexCombinations) return false;
    }
  }
  return true;
}

}  // namespace

EHebrewFlex RewriteHebrewFlexEntry(std::string& entry, TProtoWordList* words) {
  if (entry.find_first_of("()<>[]{}\"'=*+,-.?@") != std::string::npos) return EHebrewFlex::kHasSyntax;
  // Words from the end of the entry: word 1 is its last word.
  std::vector<std::string> collected;
  size_t end = entry.size();
  while (end > 0) {
    size_t start = end;
    while (start > 0 && entry[start - 1] != ' ' && entry[start - 1] != '_') --start;
    std::string word = entry.substr(start, end - start);
    if (words != nullptr) words->NormalizeWord(word, false, false);
    if (!word.empty()) {
      if (collected.size() >= 15) return EHebrewFlex::kFallBack;
      collected.push_back(word);
    }
    end = start > 0 ? start - 1 : 0;
  }
  std::vector<TFormRow> forms;
  for (const std::string& w : collected) forms.push_back(BuildWordForms(words, w));
  std::vector<std::string> combinations;
  if (!EmitCombinations(static_cast<int32_t>(forms.size()), forms, std::string(), combinations) ||
      combinations.empty())
    return EHebrewFlex::kFallBack;
  // Each combination went in at the front: the output lists them in reverse.
  std::string out = "\"";
  for (auto it = combinations.rbegin(); it != combinations.rend(); ++it) {
    if (it != combinations.rbegin()) out += " <OR> ";
    out += *it;
  }
  out += "\"";
  entry = out;
  return EHebrewFlex::kRewritten;
}
