// Bracketed operators and commands of a search entry, and the commands that
// stand inside a term (key numbers, word frequencies).
#include <algorithm>
#include <memory>

#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/index_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "search/entry_parser.h"
#include "search/intertext/inter_text_command.h"
#include "search/search_context.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/tag_set.h"

namespace {

std::string BracketListText(int16_t list, int16_t index) {
  std::string text;
  GetListStringMac(list, index, text);
  return text;
}

// 23 for a grammatical tag name, 22 for the name of command 22, else 0.
int64_t MatchTagCommandName(const std::string& name, int16_t language) {
  if (name.empty()) return 0;
  const int16_t list = language == 1 || language == 2 ? 5000 : 6000;
  for (int16_t n = 1; n <= 400; ++n) {
    const std::string entry = BracketListText(list, n);
    if (entry.empty()) break;
    if (EqualStrLoose(entry.substr(0, name.size()), name)) return 23;
  }
  std::string name22;
  GetOperatorName22(name22);
  if (!name22.empty() && EqualStrLoose(name22.substr(0, name.size()), name)) return 22;
  return 0;
}

bool IsTextModule(const TProtoVersion* module) {
  return module != nullptr && module->GetModuleType() == kModuleTypeText;
}

}  // namespace

void TParseBuild::ReadCommand(int16_t& position, int16_t& error, bool& isOperator, TOperatorRec& command) {
  error = 0;
  isOperator = false;
  command.Clear();
  const int16_t bracketAt = position;
  const int16_t start = static_cast<int16_t>(position + 1);
  if (At(position) == '.') {
    command.fCode = kCondPunctuation;
    if (fModule != nullptr && fModule->GetModuleType() == kModuleTypeParallel) {
      error = 157;
      Report(error, start, position, ModuleName());
    }
    return;
  }
  // The name: up to "+", ".", "]", "=", ">", or a blank after a non-blank.
  int16_t p = static_cast<int16_t>(position + 1);
  bool seenNonBlank = false;
  while (p < fEntryLength) {
    const uint8_t c = At(p);
    if (c == '+' || c == '.' || c == ']' || c == '=' || c == '>') break;
    if (c == ' ' && seenNonBlank) break;
    if (c != ' ') seenNonBlank = true;
    ++p;
  }
  std::string name = fEntry != nullptr
                         ? std::string(reinterpret_cast<const char*>(fEntry->BytePtr(bracketAt)), p - bracketAt)
                         : std::string();
  CleanOperatorText(name);
  position = p;
  int64_t code = 0;
  if (!name.empty()) {
    int16_t scanPos = position;
    std::unique_ptr<TOperatorRec> found(ScanOperator(name, 1, 0, fEntry, scanPos));
    if (found) code = found->fCode;
    // The name of an installed text is the inter-text command on that text.
    if (code == 0) {
      const TSortedStringArray* texts = GetModuleNameList(kTextModuleKind);
      if (texts != nullptr && texts->Contains(name)) code = kInterTextCommand;
    }
  }
  const bool noCommand = code == 0;
  bool tagAsked = false;
  int64_t tag = 0;
  if (code == 0 || code == kCondTagPattern) {
    tagAsked = true;
    tag = MatchTagCommandName(name, fModule != nullptr ? fModule->fLang : 1);
    if (tag != 0) code = tag;
  }
  command.fCode = code;
  if (noCommand && !name.empty()) {
    // A syntax name of the module's syntax database, with its depth values.
    const int16_t kind = SyntaxKind();
    if (!(kind == 4 && tag != 0)) {
      int16_t scanPos = position;
      std::unique_ptr<TOperatorRec> syntax(ScanOperator(name, kind, 0, fEntry, scanPos));
      // The fourth kind reads any other name as a number: a name that is none stays unknown.
      const bool named = syntax && syntax->fCode != 0 && !(kind == 4 && syntax->fCode == -kSyntax4CodeBase);
      if (named) {
        if (tag != 0) {
          error = 48;
        } else {
          command.Assign(*syntax);
          code = syntax->fCode;
          if (kind == 3) position = scanPos;
        }
      }
    }
  }
  if (error == 48) {
    // A tag name that is also a syntax name: reported below with the typed name.
  } else if (code == 0) {
    error = 9;
  } else if (code == kCondKeyNumber) {
    const auto* text = Text();
    if (text == nullptr || !text->fKeyNumbers) error = IsTextModule(fModule) ? 122 : 131;
    if (position < fEntryLength) ++position;
  } else if (code == kCondTagPattern || code == kCondTagName) {
    if (fModule == nullptr || !fModule->fTagged)
      error = 38;
    else if (tagAsked)
      position = start;
  } else if (code <= -100 && code >= -1000000000 && (fModule == nullptr || !fModule->fTagged)) {
    error = 38;
  }
  isOperator = code >= 1 && code <= 7;
  if (error == 0 && IsTextModule(fModule) && code == 14) error = 106;
  // A tool has no verses for another text's hits to land on.
  if (error == 0 && code == kInterTextCommand && fModule != nullptr && fModule->IsToolModule()) error = 106;
  if (error != 0) {
    const bool typedName = error == 9 || error == 48 || error == 106 || error == 113;
    Report(error, start, position, typedName ? name : ModuleName());
  }
}

void TParseBuild::ReadBracketCommand(char bracket, int16_t& position, TOperatorRec& command, int16_t& error) {
  int16_t pos = position;
  bool isOperator = false;
  ReadCommand(pos, error, isOperator, command);
  if (error != 0) return;
  const int16_t bracketAt = position;
  position = pos;
  if (isOperator && bracket != '<')
    error = 69;
  else if (!isOperator && bracket != '[' && bracket != '.')
    error = 70;
  else if (isOperator)
    error = command.fCode == kOpOr ? 36 : 13;
  if (error != 0) Report(error, bracketAt, position + 1, CommandDisplayName(command.fCode));
}

// ---- key numbers ------------------------------------------------------------------

void NormalizeKeyNumberText(std::string& text, bool fiveDigits) {
  if (const size_t bracket = text.find(']'); bracket != std::string::npos) text.erase(bracket);
  if (text.find_first_of("*?") != std::string::npos) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return;
  }
  const size_t width = fiveDigits ? 5 : 4;
  // Runs of digits from the last to the first, each filled to the width.
  size_t end = text.size();
  while (end > 0) {
    while (end > 0 && !(text[end - 1] >= '0' && text[end - 1] <= '9')) --end;
    if (end == 0) break;
    size_t start = end;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    if (end - start < width) text.insert(start, width - (end - start), '0');
    if (start > 0 && text[start - 1] >= 'a' && text[start - 1] <= 'z')
      text[start - 1] = static_cast<char>(text[start - 1] - 'a' + 'A');
    end = start;
  }
}

// ---- word frequency -----------------------------------------------------------------

int16_t ReadFrequencyRange(const std::string& text, int32_t& minimum, int32_t& maximum, std::string& rest) {
  minimum = maximum = 0;
  bool minimumSet = false, maximumSet = false, leadingSign = false;
  size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    leadingSign = true;
    if (text[p] == '+') {
      maximum = 100000;
      maximumSet = true;
    } else {
      minimum = 1;
      minimumSet = true;
    }
    ++p;
  }
  auto readNumber = [&](int32_t& value) {
    const size_t from = p;
    int64_t v = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
      v = std::min<int64_t>(v * 10 + (text[p] - '0'), 1000000);
      ++p;
    }
    value = static_cast<int32_t>(v);
    return p > from;
  };
  int32_t number = 0;
  if (!readNumber(number)) return 139;
  if (minimumSet) {
    maximum = number;
    maximumSet = true;
  } else {
    minimum = number;
    minimumSet = true;
  }
  const size_t equals = text.find('=', p);
  std::string tail = text.substr(p, equals == std::string::npos ? std::string::npos : equals - p);
  while (!tail.empty() && tail.back() == ' ') tail.pop_back();
  rest = equals == std::string::npos ? std::string() : text.substr(equals);
  if (tail == "+") {
    if (maximumSet) return 139;
    maximum = 100000;
    maximumSet = true;
  } else if (!tail.empty() && tail[0] == '-') {
    if (leadingSign) return 139;
    if (tail == "-") {
      maximum = minimum;
      minimum = 1;
      maximumSet = true;
    } else {
      p = 0;
      const std::string digits = tail.substr(1);
      if (digits.find_first_not_of("0123456789") != std::string::npos) return 139;
      maximum = static_cast<int32_t>(std::min<int64_t>(std::stoll(digits.substr(0, 9)), 1000000));
      maximumSet = true;
    }
  } else if (!tail.empty()) {
    return 139;
  }
  if (minimum == 0) return 140;
  if (!maximumSet) maximum = minimum;
  if (maximum < minimum) return 141;
  return 0;
}

void TParseBuild::ReadFrequencyCommand(TWdSequence* term, int16_t joiner, int16_t& error, int16_t& position,
                                       bool newSlot) {
  const int16_t start = position;
  std::string argument;
  while (position < fEntryLength && At(position) != ']') argument += static_cast<char>(At(position++));
  if (At(position) == ']') ++position;
  while (!argument.empty() && argument.front() == ' ') argument.erase(0, 1);
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  int32_t minimum = 0, maximum = 0;
  std::string rest;
  error = ReadFrequencyRange(argument, minimum, maximum, rest);
  auto fail = [&](int16_t e) {
    error = e;
    Report(error, start, position - 1, DocumentName());
  };
  if (error != 0) return fail(error);
  TVersion* text = Text();
  int16_t code = fModule != nullptr && fModule->fTagged ? kCondLexical : kCondInflected;
  if (!rest.empty()) {
    const std::string selector = rest.size() > 1 ? rest.substr(1, 1) : std::string();
    code = 0;
    for (int16_t n = 1; n <= 3 && code == 0 && !selector.empty(); ++n) {
      const std::string entry = BracketListText(10801, n);
      if (!entry.empty() && EqualStrLoose(entry.substr(0, 1), selector))
        code = n == 1 ? kCondTagName : n == 2 ? kCondInflected : kCondKeyNumber;
    }
    if (code == 0) return fail(142);
  }
  if (code == kCondKeyNumber && (text == nullptr || !text->fKeyNumbers)) return fail(144);
  if ((code == kCondTagName || code == kCondLexical) && (fModule == nullptr || !fModule->fTagged)) return fail(143);
  const int32_t part = PartOfCondition(code);
  TWordList* list = text != nullptr ? text->WordListOfKind(part) : nullptr;
  TIndexList* index = text != nullptr ? text->fIndexLists[static_cast<size_t>(part)].get() : nullptr;
  if (list == nullptr || index == nullptr || text->fTextList == nullptr) {
    // No word list for the code: a search error naming the module, not a silent end.
    error = kModuleReadErrorIndex;
    Report(error, start, position - 1, ModuleName());
    return;
  }
  auto group = std::make_unique<TWdGroup>();
  const TVsGroupArray* range = fDocument != nullptr ? fDocument->GetSearchRange() : nullptr;
  TRefList verses(fModule);
  TLongIntArray codes(256);
  for (int32_t word = 1; word <= list->GetCount(); ++word) {
    if (fRun != nullptr && fRun->CancelRequested()) {
      error = kSearchCancelled;
      return;
    }
    if (!index->ReadWordRefs(word, verses, true)) {
      error = kModuleReadErrorIndex;
      Report(error, start, position - 1, ModuleName());
      return;
    }
    if (range != nullptr && range->GetRangeCount() > 0) verses.RestrictToVerseGroups(*range);
    const int32_t count = verses.GetCount();
    if (count == 0 || count > maximum) continue;
    int32_t occurrences = 0;
    for (int32_t v = 1; v <= count && occurrences <= maximum; ++v) {
      bool readError = false;
      int32_t n = 0;
      text->fTextList->ReadEntryWords(static_cast<int32_t>(verses.RefAt(v)), true, readError, n, codes, part);
      if (readError) {
        error = kModuleReadErrorIndex;
        Report(error, start, position - 1, ModuleName());
        return;
      }
      bool afterEnd = false;
      bool inRun = false;
      for (int32_t p = 1; p <= n; ++p) {
        const int32_t c = codes.Get(p);
        bool isEnd = false, isSpecial = false;
        const int32_t w = text->ClassifyWordCode(list->GetCount(), c, isEnd, isSpecial);
        if (isEnd) {
          afterEnd = true;
          continue;
        }
        if (w == word && !isSpecial) {
          if (!(afterEnd && inRun)) ++occurrences;
          inRun = afterEnd;
        } else {
          inRun = false;
        }
        afterEnd = false;
      }
    }
    if (occurrences >= minimum && occurrences <= maximum) group->AddHit(word);
  }
  AddCondition(group.release(), term, error, newSlot, joiner, code);
}
