#include "modules/text/references/book_names.h"

#include <functional>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "platform/text/string_lists.h"
#include "platform/text/string_utils.h"
#include "text/user/error_record.h"

namespace {

constexpr int16_t kAliasLists[2] = {14200, 14201};
constexpr size_t kMaxNameLength = 31;

bool IsNameDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsCapital(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsNameChar(uint8_t c) { return IsCapital(c) || IsNameDigit(c) || c == '/' || c == '_'; }
bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

void FoldAccents(std::string& text) {
  for (char& c : text) c = static_cast<char>(FoldMacRomanDiacritic(static_cast<uint8_t>(c)));
}

int32_t NameRun(const std::string& item) {
  size_t n = 0;
  while (n < item.size() && IsNameChar(static_cast<uint8_t>(item[n]))) ++n;
  return static_cast<int32_t>(n);
}

// One list of names tried against the books of the text: entry b of the
// module's lists, or the standard entry of book b's standard number.
struct TNameList {
  std::function<std::string(int32_t book)> entry;
  bool upperCase = false;
};

std::string EntryOf(const TStrArray* list, int32_t index) {
  return list != nullptr && index >= 1 && index <= list->Count() ? list->Get(index) : std::string();
}

// The character at 1-based position n, a blank past the end.
char CharAtOrBlank(const std::string& s, size_t n) { return n >= 1 && n <= s.size() ? s[n - 1] : ' '; }

// Whether the earlier match keeps its place against a new candidate; unsettled
// when neither wins.
enum class ETie { kEarlier, kCandidate, kUnsettled };
ETie BreakTie(const std::string& typed, const std::string& earlier, const std::string& candidate) {
  const char last = typed.back();
  auto decide = [last](char e, char c) {
    if (e == c || (e != last && c != last)) return ETie::kUnsettled;
    return c == last ? ETie::kCandidate : ETie::kEarlier;
  };
  ETie tie = decide(CharAtOrBlank(earlier, typed.size()), CharAtOrBlank(candidate, typed.size()));
  if (tie == ETie::kUnsettled)
    tie = decide(earlier.empty() ? ' ' : earlier.back(), candidate.empty() ? ' ' : candidate.back());
  return tie;
}

// The replacement an alias list gives for the name, when some book name of
// the text begins with it.
bool AliasReplacement(int16_t list, const std::string& name, const TBookNameContext& text,
                      int32_t books, std::string& replacement) {
  for (int16_t n = 1; n < 32767; ++n) {
    bool found = false;
    std::string entry;
    GetListStringUTF8(list, n, found, entry);
    if (!found) break;
    const size_t comma = entry.find(',');
    if (comma == std::string::npos || !EqualStrLoose(entry.substr(0, comma), name)) continue;
    replacement = entry.substr(comma + 1);
    replacement.erase(0, replacement.find_first_not_of(' '));
    if (replacement.empty()) return false;
    for (int32_t b = 1; b <= books; ++b) {
      const std::string bookName = EntryOf(text.bookNames, b);
      if (bookName.size() >= replacement.size() &&
          EqualStrLoose(bookName.substr(0, replacement.size()), replacement))
        return true;
    }
    return false;
  }
  return false;
}

}  // namespace

void FoldReferenceText(std::string& text) {
  FoldAccents(text);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void PostReferenceError(TError& error, int16_t index, const std::string& item, int32_t from,
                        int32_t length, const std::string* insert) {
  from = std::clamp<int32_t>(from, 0, static_cast<int32_t>(item.size()));
  length = std::clamp<int32_t>(length, 0, static_cast<int32_t>(item.size()) - from);
  const std::string text = insert != nullptr ? *insert : item.substr(from, length);
  error.Post(kReferenceErrorList, index, static_cast<int16_t>(error.fScanPos + from),
             static_cast<int16_t>(error.fScanPos + from + length), 0, text);
  error.fInsert2 = text;
}

bool AbbreviationMatches(const std::string& typed, const std::string& bookName) {
  const size_t n = typed.size();
  if (n == 0 || n > bookName.size()) return false;
  if (IsNameDigit(static_cast<uint8_t>(typed.back()))) return typed == bookName;
  if (bookName.compare(0, n, typed) == 0) return true;
  if (n == 2 && typed[0] == bookName[0] && typed[1] == bookName.back()) return true;
  if (n == 3) {
    const char last = typed[2];
    if (last != 'A' && last != 'H' && last != 'T' && !IsNameDigit(static_cast<uint8_t>(last)) &&
        typed.compare(0, 2, bookName, 0, 2) == 0 && last == bookName.back())
      return true;
  }
  if (n > 1) {
    std::string vowelless(1, bookName[0]);
    for (size_t i = 1; i < bookName.size(); ++i)
      if (!IsVowel(bookName[i])) vowelless += bookName[i];
    if (vowelless.compare(0, n, typed) == 0) return true;
    std::string bare(1, vowelless[0]);
    for (size_t i = 1; i < vowelless.size(); ++i)
      if (vowelless[i] != 'N') bare += vowelless[i];
    if (bare.compare(0, n, typed) == 0) return true;
  }
  return false;
}

void FindBook(const TBookNameContext& text, TError& error, const std::string& typedName,
              int16_t& book, bool& failed) {
  failed = false;
  book = 0;
  const int32_t books = text.table != nullptr ? text.table->fBookCount : 0;
  const bool corpusOne = text.table != nullptr && text.table->fCorpusOne;
  const bool hasAltNames = text.altNames != nullptr && text.altNames->Count() > 0;
  std::string name = typedName;

  if (!hasAltNames && !corpusOne) {
    std::string replacement;
    if (AliasReplacement(kAliasLists[0], name, text, books, replacement) ||
        AliasReplacement(kAliasLists[1], name, text, books, replacement))
      name = replacement;
  }

  // The lists in their order of trial.
  std::vector<TNameList> lists;
  lists.push_back({[&text](int32_t b) { return EntryOf(text.bookNames, b); }, false});
  if (text.corpus == 0 && text.match != nullptr) {
    const std::shared_ptr<const TStandardBookLists> standard = GetStandardBookLists();
    auto standardEntry = [&text, standard](bool names) {
      return [&text, standard, names](int32_t b) {
        const int32_t canon = text.match->CanonOfBook(b);
        if (canon < 1 || canon > kStandardBookCount) return std::string();
        return names ? standard->names[canon] : standard->abbrevs[canon];
      };
    };
    lists.push_back({standardEntry(false), true});
    lists.push_back({standardEntry(true), true});
  }
  if (hasAltNames) lists.push_back({[&text](int32_t b) { return EntryOf(text.altNames, b); }, true});
  auto prepared = [](const TNameList& list, int32_t b) {
    std::string entry = list.entry(b);
    FoldAccents(entry);
    if (list.upperCase) FoldReferenceText(entry);
    return entry;
  };

  int32_t found = 0;
  for (const TNameList& list : lists) {
    for (int32_t b = 1; b <= books && found == 0; ++b) {
      const std::string entry = prepared(list, b);
      if (!entry.empty() && EqualStrLoose(entry, name)) found = b;
    }
    if (found != 0) break;
  }

  int16_t errorIndex = 0;
  if (found == 0 && !text.plain && !corpusOne) {
    for (const TNameList& list : lists) {
      std::string earlier;
      for (int32_t b = 1; b <= books && errorIndex == 0; ++b) {
        const std::string entry = prepared(list, b);
        if (entry.empty() || !AbbreviationMatches(name, entry)) continue;
        if (found == 0) {
          found = b;
          earlier = entry;
          if (name.size() > 3) break;
          continue;
        }
        switch (BreakTie(name, earlier, entry)) {
          case ETie::kCandidate:
            found = b;
            earlier = entry;
            break;
          case ETie::kEarlier:
            break;
          case ETie::kUnsettled:
            errorIndex = 1;
            break;
        }
      }
      if (found != 0 || errorIndex != 0) break;
    }
  }
  if (found == 0 && errorIndex == 0) errorIndex = 2;
  if (errorIndex != 0) {
    std::string insert = typedName;
    if (!text.plain) TitleCaseMacWord(insert);
    PostReferenceError(error, errorIndex, typedName, 0, static_cast<int32_t>(typedName.size()), &insert);
    failed = true;
    return;
  }
  book = static_cast<int16_t>(found);
}

void RecognizeBookName(const TBookNameContext& text, TError& error, bool& verseContext,
                       TRefPosition& pos, std::string& item, bool& failed) {
  failed = false;
  const size_t blanks = std::min(item.find_first_not_of(' '), item.size());
  item.erase(0, blanks);
  error.fScanPos += static_cast<int32_t>(blanks);

  const bool corpusOne = text.table != nullptr && text.table->fCorpusOne;
  bool beginsWithName = false;
  if (corpusOne || text.plain) {
    const std::string word = item.substr(0, static_cast<size_t>(NameRun(item)));
    const int32_t books = text.table != nullptr ? text.table->fBookCount : 0;
    for (int32_t b = 1; b <= books && !beginsWithName && !word.empty(); ++b)
      beginsWithName = EqualStrLoose(word, EntryOf(text.bookNames, b));
  } else {
    size_t i = 0;
    while (i < 2 && i < item.size() && IsNameDigit(static_cast<uint8_t>(item[i]))) ++i;
    const uint8_t c = i < item.size() ? static_cast<uint8_t>(item[i]) : 0;
    beginsWithName = IsCapital(c) && !(c == 'F' && i > 0);
  }
  if (!beginsWithName) {
    if (pos.book == 0) {
      PostReferenceError(error, 3, item, 0, static_cast<int32_t>(item.size()));
      failed = true;
    }
    return;
  }

  const int32_t length = NameRun(item);
  std::string name = item.substr(0, static_cast<size_t>(length));
  const std::string rest = item.substr(static_cast<size_t>(length));
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  FoldAccents(name);
  verseContext = false;

  TError before(nullptr, 0, false);
  TError::CopyFrom(error, before);
  int16_t book = 0;
  FindBook(text, error, name, book, failed);
  if (failed && text.plain && pos.book != 0) {
    // Plain names: what is not a book keeps the book before it.
    TError::CopyFrom(before, error);
    failed = false;
    return;
  }
  item = rest;
  error.fScanPos += length;
  if (!failed) pos.book = book;
  else pos.book = 0;
}
