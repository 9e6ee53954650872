#include "search/tab/flex_rewriting.h"

#include <cctype>

#include "modules/text/word_list.h"

namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool IsWordInList(const std::string& word, TProtoWordList* words) {
  if (words == nullptr) return true;
  int32_t index = 0;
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
  for (const std::string& other : {EnglishPluralOf(term), EnglishSingularOf(term)})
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

std::string EnglishPluralOf(const std::string& word) {
  if (word.size() < 2) return std::string();
  const char last = word.back();
  if (last == 'y' && !IsVowel(word[word.size() - 2])) return word.substr(0, word.size() - 1) + "ies";
  if (last == 's' || last == 'x' || last == 'z' || EndsWith(word, "ch") || EndsWith(word, "sh")) return word + "es";
  return word + "s";
}

std::string EnglishSingularOf(const std::string& word) {
  if (word.size() < 3 || word.back() != 's' || EndsWith(word, "ss")) return std::string();
  if (EndsWith(word, "ies") && word.size() > 4) return word.substr(0, word.size() - 3) + "y";
  if (EndsWith(word, "ches") || EndsWith(word, "shes") || EndsWith(word, "xes") || EndsWith(word, "sses"))
    return word.substr(0, word.size() - 2);
  return word.substr(0, word.size() - 1);
}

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
