#include "search/tab/entry_checks.h"

#include <cctype>

#include "foundation/string_arrays.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "platform/text/search_operators.h"
#include "text/user/error_record.h"
#include "text/user/user_text_utils.h"

namespace {

// Messages of list 7000 the walk reports.
enum : int16_t {
  kUnopenedParen = 1,
  kUnopenedParenDetail = 2,
  kUnclosedParen = 3,
  kUnclosedParenDetail = 4,
  kStrayAngleOpen = 5,
  kStrayAngleClose = 6,
  kUnclosedAngle = 8,
  kStraySquareOpen = 66,
  kStraySquareClose = 67,
  kUnclosedSquare = 68,
  kMixedBrackets = 71,
  kUnclosedQuote = 86,
  kBraceInBrackets = 208,
  kStrayBrace = 209,
  kBraceDetail = 210,
  kUnclosedBrace = 211,
  kParenInBrace = 212,
};

// Command 18 takes a free argument: after its name and a blank, brackets are text.
constexpr int32_t kFreeArgumentCommand = 18;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool NamesFreeArgumentCommand(const std::string& word) {
  if (gOperatorNames == nullptr || gOperatorNames->Count() < kFreeArgumentCommand) return false;
  std::string name = gOperatorNames->Get(kFreeArgumentCommand);
  CleanOperatorText(name);
  std::string typed = word;
  CleanOperatorText(typed);
  return !name.empty() && Upper(name) == Upper(typed);
}

void Fail(TError& error, int16_t index, int16_t detail, int32_t start, int32_t end) {
  error.Post(kSearchErrorList, index, static_cast<int16_t>(start), static_cast<int16_t>(end), 0, std::string());
  error.fDetailIndex = detail;
}

bool IsWordBreak(char c) {
  switch (c) {
    case ' ': case '"': case '\'': case '(': case ')': case ',': case '<': case '=': case '>': case '[': case ']':
      return true;
    default:
      return false;
  }
}

bool KeepUnderscoreJoin(TVersion* text, const std::string& entry, size_t at) {
  size_t first = at;
  while (first > 0 && !IsWordBreak(entry[first - 1])) --first;
  size_t last = at;
  while (last + 1 < entry.size() && !IsWordBreak(entry[last + 1])) ++last;
  const bool afterEquals = first > 1 && entry[first - 1] == '=';
  std::string word = entry.substr(first, last - first + 1);
  int quotes = 0;
  for (size_t i = 0; i < at; ++i)
    if ((entry[i] == '"' || entry[i] == '\'') && (i == 0 || entry[i - 1] != '.')) ++quotes;
  TWordList* list = text->WordListOfKind((quotes % 2) != 0 ? 0 : 2);
  if (list == nullptr) return false;
  int32_t index = 0;
  if (afterEquals) return list->FindExactWord(word, index);
  return list->FindWord(word, index);
}

}  // namespace

bool ScanEntryDelimiters(const std::string& entry, bool escape, TError& error) {
  bool inQuote = false, inAngle = false, inBracket = false, inBrace = false, freeArgument = false;
  int32_t parenDepth = 0;
  std::string command;
  const auto length = static_cast<int32_t>(entry.size());
  for (int32_t i = 0; i < length; ++i) {
    const char c = entry[static_cast<size_t>(i)];
    switch (c) {
      case ' ':
        if (inBracket && NamesFreeArgumentCommand(command)) {
          freeArgument = true;
          inBracket = false;
        }
        break;
      case '"':
      case '\'':
        if (!inBracket) inQuote = !inQuote;
        break;
      case '(':
        if (inBrace) return Fail(error, kParenInBrace, 0, i, i + 1), false;
        ++parenDepth;
        break;
      case ')':
        if (parenDepth <= 0) return Fail(error, kUnopenedParen, kUnopenedParenDetail, i, i + 1), false;
        --parenDepth;
        break;
      case '.':
        if (escape && !inBracket) ++i;
        break;
      case '<':
        if (freeArgument) break;
        if (inBracket || inAngle || inBrace)
          return Fail(error, inBracket ? kMixedBrackets : kStrayAngleOpen, 0, i, i + 1), false;
        inAngle = true;
        break;
      case '>':
        if (freeArgument) break;
        if (!inAngle || inBracket) return Fail(error, inBracket ? kMixedBrackets : kStrayAngleClose, 0, i, i + 1), false;
        inAngle = false;
        break;
      case '[':
        if (freeArgument) break;
        if (inBracket || inAngle || inBrace)
          return Fail(error, inAngle ? kMixedBrackets : kStraySquareOpen, 0, i, i + 1), false;
        inBracket = true;
        command.clear();
        break;
      case ']':
        if (freeArgument) {
          freeArgument = false;
        } else if (inBracket && !inAngle) {
          inBracket = false;
        } else {
          return Fail(error, inAngle ? kMixedBrackets : kStraySquareClose, 0, i, i + 1), false;
        }
        break;
      case '{':
      case '}': {
        const bool allowed = !inBracket && !inAngle && !inQuote && (c == '{' ? !inBrace : inBrace);
        if (!allowed) {
          if (inBracket || inAngle) return Fail(error, kBraceInBrackets, 0, i, i + 1), false;
          return Fail(error, kStrayBrace, kBraceDetail, i, i + 1), false;
        }
        inBrace = c == '{';
        break;
      }
      default:
        command.push_back(c);
        break;
    }
  }
  if (parenDepth != 0) return Fail(error, kUnclosedParen, kUnclosedParenDetail, length, length), false;
  if (inAngle) return Fail(error, kUnclosedAngle, 0, length, length), false;
  if (inBracket) return Fail(error, kUnclosedSquare, 0, length, length), false;
  if (inQuote) return Fail(error, kUnclosedQuote, 0, length, length), false;
  if (inBrace) return Fail(error, kUnclosedBrace, kBraceDetail, length, length), false;
  return true;
}

void ResolveUnderscoreJoins(TProtoVersion* module, std::string& entry) {
  auto* text = dynamic_cast<TVersion*>(module);
  bool inBracket = false;
  for (size_t i = 0; i < entry.size(); ++i) {
    const char c = entry[i];
    if (c == '[') inBracket = true;
    if (c == ']') inBracket = false;
    if (c != '_' || inBracket || (i > 0 && entry[i - 1] == '.')) continue;
    if (i + 1 < entry.size()) {
      const char next = entry[i + 1];
      if (next == '*' || next == '?' || std::isdigit(static_cast<unsigned char>(next))) continue;
      const size_t blank = entry.find(' ', i + 1);
      if (entry.substr(i + 1, blank == std::string::npos ? std::string::npos : blank - i - 1).find('0') !=
          std::string::npos)
        continue;
    }
    if (text == nullptr || !KeepUnderscoreJoin(text, entry, i)) entry[i] = ' ';
  }
}

bool CheckEntryBeforeSearch(TProtoVersion* module, std::string& entry, bool rightToLeft, bool escape,
                            const TText* text, TError& error) {
  if (rightToLeft || text != nullptr)
    MirrorRightToLeftBrackets(entry, static_cast<int16_t>(std::min<size_t>(entry.size(), 32767)),
                              rightToLeft ? nullptr : text);
  if (rightToLeft) ResolveUnderscoreJoins(module, entry);
  return ScanEntryDelimiters(entry, escape, error);
}

void TrimEntryEnd(std::string& entry) {
  const size_t last = entry.find_last_not_of(' ');
  entry.erase(last == std::string::npos ? 0 : last + 1);
}

bool OperatorChainNeedsWarning(const std::string& entry) {
  int32_t f = 0, p = 0, w = 0;
  for (size_t i = 1; i < entry.size(); ++i) {
    if (entry[i - 1] != '<') continue;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[i])));
    bool warn = false;
    switch (c) {
      case 'F':
        warn = f > 0 && f < 32767;
        ++f;
        break;
      case 'P':
        warn = f > 1;
        ++p;
        break;
      case 'W':
        warn = f > 1;
        ++w;
        break;
      case 'N':
        break;
      default:
        if (f > 0) --f;
        if (p > 0) --p;
        if (w > 0) --w;
        break;
    }
    if (warn) return true;
  }
  return false;
}
