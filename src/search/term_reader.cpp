// The term reader: one word slot of a search term at a time, with its
// alternatives (","), further conditions ("@") and exclusions ("@-").
#include <algorithm>
#include <memory>

#include "foundation/char_array.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "platform/text/search_operators.h"
#include "modules/tagparse/tag_parse.h"
#include "search/entry_parser.h"
#include "search/highlight_search.h"
#include "search/search_services.h"
#include "search/search_context.h"
#include "search/intertext/inter_text_command.h"
#include "search/phrases/phrase_commands.h"
#include "search/search_term.h"
#include "search/tag_set.h"

namespace {

bool IsToolModule(const TProtoVersion* module) {
  return module != nullptr && module->GetModuleType() != kModuleTypeText;
}

// Commands that stand for whole units and may not start an item.
int16_t UnitCommandError(int64_t code) {
  switch (code) {
    case 9: return 80;
    case 10:
    case 19: return 101;
    case 14: return 125;
    case 15: return 138;
    case 21: return 88;
    default: return 0;
  }
}

// Items this engine does not search yet.
bool IsDeferredCommand(int64_t code) {
  return code == 11 || code == 12 || code == 13;
}

}  // namespace

void TParseBuild::SkipBlanks(int16_t& position, bool& atEnd) const {
  while (position < fEntryLength && At(position) == ' ') ++position;
  atEnd = position >= fEntryLength;
}

void TParseBuild::ReadOpenParens(int16_t& position, int16_t& lastParen, bool atEnd, int16_t& error, int16_t& depth) {
  bool end = atEnd;
  while (!end && At(position) == '(') {
    lastParen = position;
    ++depth;
    ++position;
    SkipBlanks(position, end);
  }
}

void TParseBuild::ClassifyItemStart(TOperatorRec& command, int16_t& position, int16_t& error, int16_t joiner,
                                    int16_t depth, int64_t previousCode) {
  const int16_t itemStart = position;
  const uint8_t c = At(position);
  const bool tool = IsToolModule(fModule);
  error = 0;
  switch (c) {
    case '"':
    case '\'':
      if (tool) {
        error = 104;
        break;
      }
      fInQuotes = !fInQuotes;
      ++position;
      command.fCode = -1;
      break;
    case ')': command.fCode = 0; return;
    case ',': error = 43; break;
    case '-': error = 45; break;
    case '@': error = 44; break;
    case '.':
    case '<':
    case '[': {
      int16_t commandError = 0;
      ReadBracketCommand(static_cast<char>(c), position, command, commandError);
      if (commandError != 0) {
        error = commandError;
        return;  // reported by the command reader
      }
      if (const int16_t unitError = UnitCommandError(command.fCode)) {
        error = joiner == 2 ? 137 : unitError;
        const int16_t at = position;
        position = static_cast<int16_t>(itemStart - 1);
        if (error == 80 || error == 88)
          Report(error, itemStart, at, "");
        else
          Report(error, itemStart, itemStart + 1, "");
        return;
      }
      break;
    }
    case '{':
    case '}':
      if (tool) {
        error = 213;
        break;
      }
      ++position;
      command.fCode = c == '{' && fModule != nullptr && fModule->fTagged ? -2 : -1;
      break;
    default:
      if (fModule != nullptr && fModule->fTagged)
        command.fCode = fInQuotes ? -1 : (fThirdListDefault && c != '+' ? -3 : -2);
      else if (tool)
        command.fCode = fFieldNum;
      else
        command.fCode = fKeyNumberDefault ? 17 : -1;
      break;
  }
  if (error != 0) {
    Report(error, position, position + 1, "");
    return;
  }
  bool atEnd = false;
  SkipBlanks(position, atEnd);
  // Syntax names of any code are alternatives of one kind.
  const bool bothSyntax = command.fCode <= -100 && previousCode <= -100;
  if (depth > 0 && previousCode != 0 && joiner == 1 && command.fCode != previousCode && !bothSyntax) {
    if (At(position) == ')') {
      error = 43;
      position = static_cast<int16_t>(itemStart - 1);
      Report(error, itemStart, itemStart + 1, "");
    } else {
      error = 37;
      Report(error, itemStart, position, "");
    }
  }
}

void TParseBuild::ReadPlainWord(int16_t code, int16_t& position, int16_t& error, std::string& text,
                                int16_t& length) {
  const int16_t start = position;
  error = 0;
  bool quoteSeen = false;
  bool classOpen = false;
  ++position;
  while (position < fEntryLength && error == 0) {
    const uint8_t c = At(position);
    bool stop = false;
    if (c == '"' || c == '\'') {
      quoteSeen = true;
      stop = true;
    } else if (c == '(') {
      if (At(position - 1) == '?' && !classOpen)
        classOpen = true;
      else
        error = classOpen ? 15 : 16;
    } else if (c == ')') {
      if (classOpen)
        classOpen = false;
      else
        stop = true;
    } else if (c == ',') {
      const bool digits = position > 0 && At(position - 1) >= '0' && At(position - 1) <= '9' &&
                          At(position + 1) >= '0' && At(position + 1) <= '9' && position + 1 < fEntryLength;
      stop = !digits;
    } else if (c == '<' || c == '@' || c == '[' || c == '{' || c == '}') {
      stop = true;
    } else if (c == ' ') {
      stop = code != kCondKeyNumber;
    }
    if (stop || error != 0) break;
    ++position;
  }
  if (error == 0 && position - start > 255) error = 132;
  if (error == 0 && classOpen) error = 18;
  if (error != 0) {
    Report(error, position, position + 1, "");
    text.clear();
    length = 0;
    return;
  }
  text = fEntry != nullptr ? std::string(reinterpret_cast<const char*>(fEntry->BytePtr(start)), position - start)
                           : std::string();
  length = static_cast<int16_t>(text.size());
  if (quoteSeen) {
    fInQuotes = !fInQuotes;
    ++position;
  }
  if (code == kCondKeyNumber) {
    NormalizeKeyNumberText(text, false);
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
}

bool TParseBuild::ItemAmongAlternatives(int16_t position, int16_t joiner, int16_t itemStart) const {
  if (joiner == 1 || At(position) == ',') return true;
  int32_t p = position;
  while (At(p) == ' ') ++p;
  if (At(p) == '<') {
    ++p;
    while (At(p) == ' ') ++p;
    if (At(p) == 'O') return true;
  }
  // Looking back over one quote and blanks for an operator beginning with "O".
  p = itemStart - 1;
  if (At(p) == '"') --p;
  while (p >= 0 && At(p) == ' ') --p;
  if (p >= 0 && At(p) == '>') {
    while (p >= 0 && At(p) != '<') --p;
    ++p;
    while (At(p) == ' ') ++p;
    return At(p) == 'O';
  }
  return false;
}

void TParseBuild::AddItemText(int16_t position, int16_t joiner, bool newSlot, int16_t& error, int16_t itemStart,
                              TSearchDocument* document, std::string& text, TWdSequence* term, int16_t code) {
  std::vector<std::string> pieces;
  const bool list = !text.empty() && text.front() == '(';
  if (list) {
    std::string rest = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      std::string piece = rest.substr(0, comma);
      rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
      while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
      if (!piece.empty()) pieces.push_back(piece);
    }
  } else {
    pieces.push_back(text);
  }
  int16_t pieceJoiner = joiner;
  bool pieceNewSlot = newSlot;
  for (std::string& piece : pieces) {
    int16_t pieceError = 0;
    TWdGroup* group = BuildWordGroup(piece, code, pieceError, itemStart, document);
    if (pieceError == kSearchCancelled) {
      error = pieceError;
      return;
    }
    if (pieceError != 0 || group == nullptr) {
      if (list || ItemAmongAlternatives(position, pieceJoiner, itemStart)) continue;
      error = pieceError;
      return;
    }
    int16_t addError = 0;
    AddCondition(group, term, addError, pieceNewSlot, pieceJoiner, code);
    if (addError != 0 && !list) {
      error = addError;
      return;
    }
    pieceJoiner = 1;
    pieceNewSlot = false;
  }
}

void TParseBuild::AddCondition(TWdGroup* group, TWdSequence* term, int16_t& error, bool newSlot, int16_t joiner,
                               int16_t code) {
  error = 0;
  if (newSlot || term->fNumTagSets == 0) {
    if (term->fNumTagSets >= kMaxTermSlots) {
      delete group;
      error = 84;
      Report(error, term->fStartChar, term->fEndChar, std::to_string(kMaxTermSlots));
      return;
    }
    auto* slot = new TTagSet();
    slot->AddGroup(code, group, error, false, false);
    term->AddTagSet(slot);
    return;
  }
  TTagSet* slot = term->LastTagSet();
  if (joiner == 1) {
    TTagCondition* last = slot->Condition(slot->fCount);
    if (last != nullptr && last->code == code && last->group != nullptr) {
      if (group->fMatchesAll) last->group->SetMatchesAll();
      last->group->MergeWith(group);
      last->sortedBuilt = false;
      return;
    }
  }
  slot->AddGroup(code, group, error, false, joiner == 3);
  if (error != 0) delete group;
}

void TParseBuild::ReadJoiner(int64_t code, int16_t& position, bool& atEnd, int16_t& joiner, int16_t& depth,
                             int16_t& error) {
  while (depth > 0 && At(position) == ')') {
    --depth;
    ++position;
    SkipBlanks(position, atEnd);
  }
  const int16_t beforeQuote = position;
  if (At(position) == '"' || At(position) == '\'') {
    fInQuotes = !fInQuotes;
    ++position;
    if (position >= fEntryLength) {
      joiner = 0;
      atEnd = true;
      return;
    }
  }
  const uint8_t c = At(position);
  joiner = 0;
  if (c == ',') {
    joiner = 1;
  } else if (c == '<' || c == '[') {
    if (depth > 0) {
      TOperatorRec command;
      int16_t pos = position;
      ReadBracketCommand(static_cast<char>(c), pos, command, error);
      if (error != 0) return;
    }
  } else if (c == '@') {
    int16_t p = position + 1;
    while (At(p) == ' ') ++p;
    if (At(p) == '-') {
      joiner = 3;
      position = p;
    } else {
      joiner = 2;
    }
    if (code == 12 || code == 13) {
      error = 176;
      Report(error, position, position + 1, ModuleName());
      return;
    }
  }
  const uint8_t previous = At(beforeQuote - 1);
  auto separates = [](uint8_t b) { return b == ' ' || b == ')' || b == '<' || b == '}' || b == 0; };
  if (joiner == 0 && position < fEntryLength && !separates(previous) && !separates(At(position)) &&
      At(position) != '[' && At(position) != '.') {
    // An item directly followed by another item.
    error = 72;
    Report(error, position, position, ModuleName());
    return;
  }
  if (joiner == 0 && position < fEntryLength && At(position) == '[' && !separates(previous)) {
    error = 72;
    Report(error, position, position, ModuleName());
    return;
  }
  if (joiner == 0 && depth > 0) {
    error = 25;
    Report(error, position - 1, position, ModuleName());
    return;
  }
  if (joiner == 1 && depth == 0) {
    error = 35;
    Report(error, position, position + 1, ModuleName());
    return;
  }
  if ((joiner == 2 || joiner == 3) && depth > 0) {
    error = joiner == 2 ? 44 : 45;
    Report(error, position, position + 1, ModuleName());
    return;
  }
  if (joiner != 0) {
    ++position;
    if (At(position) == '"' || At(position) == '\'') {
      fInQuotes = !fInQuotes;
      ++position;
    }
    SkipBlanks(position, atEnd);
  }
}

void TParseBuild::ReadPunctuation(int16_t joiner, int16_t itemStart, bool newSlot, int16_t& error,
                                  int16_t& position, TWdSequence* term) {
  // position stands after the "." the command reader consumed, or on it.
  if (At(position) == '.') ++position;
  if (position >= fEntryLength || At(position) == ' ') {
    error = 156;
    Report(error, itemStart, position, "");
    return;
  }
  std::string text(1, static_cast<char>(At(position)));
  if (text == "\"") text += "\xD2\xD3";
  if (text == "'") text += "\xD4\xD5";
  ++position;
  if (newSlot || term->fNumTagSets == 0) {
    auto* group = new TWdGroup();
    group->fText = text;
    AddCondition(group, term, error, true, 0, kCondPunctuation);
  } else if (joiner == 1) {
    TTagSet* slot = term->LastTagSet();
    TTagCondition* last = slot->Condition(slot->fCount);
    if (last != nullptr && last->group != nullptr) {
      if (last->group->fText.size() >= 255) {
        error = 153;
      } else {
        last->group->fText += text;
      }
    }
  } else {
    TTagSet* slot = term->LastTagSet();
    for (int32_t n = 1; n <= slot->fCount; ++n)
      if (slot->Condition(n)->code == kCondPunctuation) error = 154;
    if (error == 0) {
      auto* group = new TWdGroup();
      group->fText = text;
      slot->AddGroup(kCondPunctuation, group, error, false, joiner == 3);
      if (error != 0) delete group;
    }
  }
  if (error != 0) Report(error, itemStart, position, "");
}

void TParseBuild::ReadTagPattern(int16_t& position, std::string& text, int16_t& error) {
  // The tag parser turns the typed descriptors into the tag code the fourth
  // word list is searched with.
  text.clear();
  error = 0;
  const int16_t start = position;
  std::unique_ptr<TProtoTagParse> parser = MakeTagParser(fEntry, fModule, fEntryLength, position);
  std::string errorWord;
  parser->ParseTag(text, errorWord, error);
  const int16_t stop = parser->fPosition;
  position = static_cast<int16_t>(std::min<int32_t>(stop + 1, fEntryLength));
  if (error != 0) {
    Report(error, start, stop, errorWord);
    return;
  }
  if (text.empty()) {
    error = 58;
    Report(error, start, stop, ModuleName());
  }
}

void TParseBuild::ReadHighlightCommand(TWdSequence* term, int16_t& position, int16_t& error, bool negated,
                                       int16_t itemStart) {
  error = 0;
  const std::string entry = fEntry != nullptr ? fEntry->GetStr(0, fEntryLength) : std::string();
  std::string typed;
  ReadBracketText(entry, position, typed);
  if (position < fEntryLength) ++position;
  TSearchHighlights* file = SearchHighlights();
  int32_t style = 0, symbol = 0;
  if (file == nullptr || !file->FindStyle(typed, style, symbol)) {
    error = 136;
    Report(error, itemStart, position, typed);
    return;
  }
  // A text the file holds nothing for gets a criterion that no word meets,
  // not none at all (which would let every word through).
  const int32_t record = file->FindTextRecord(fModule);
  TWdGroup* group = MakeHighlightGroup(record, style, symbol);
  if (term->fNumTagSets == 0) term->AddTagSet(new TTagSet());
  TTagSet* slot = term->LastTagSet();
  slot->AddGroup(kCondInflected, group, error, true, negated);
  if (error != 0) {
    delete group;
    Report(error, itemStart, position, "");
    return;
  }
  slot->Condition(slot->fCount)->special = true;
  slot->fThirdCounter = slot->fCount;
}

void TParseBuild::ReadWordSlot(int16_t& position, int16_t& error, bool& atEnd, bool newSlot, TWdSequence* term,
                               TSearchDocument* document) {
  TOperatorRec command;
  int16_t joiner = 0;
  int16_t depth = 0;
  int64_t previousCode = 0;
  error = 0;
  SkipBlanks(position, atEnd);
  if (!newSlot && fEntryLength - position >= 2) {
    if (At(position) == '-') {
      joiner = 3;
      ++position;
    }
    if (At(position) == ',') {
      joiner = 1;
      ++position;
    }
  }
  for (;;) {
    int16_t lastParen = position;
    ReadOpenParens(position, lastParen, atEnd, error, depth);
    if (depth > 1) {
      error = 11;
      Report(error, lastParen, lastParen + 1, "");
      break;
    }
    SkipBlanks(position, atEnd);
    int16_t itemStart = position;
    if (!atEnd) ClassifyItemStart(command, position, error, joiner, depth, previousCode);
    if (error != 0) break;
    const int64_t code = command.fCode;
    std::string text;
    bool produced = false;
    if (code != 0) {
      SkipBlanks(position, atEnd);
      if (!atEnd || code == -10) {
        if (code == 11) {
          const int16_t commandStart = itemStart;
          int16_t wordCode = 0;
          TWdGroup* group = ReadWindowWordsCommand(*this, error, position, wordCode);
          if (error > 0)
            Report(error, commandStart, position,
                   error == kNotSearchableIndex ? CommandDisplayName(code) : DocumentName());
          if (error != 0) break;
          AddCondition(group, term, error, newSlot, joiner, wordCode);
          if (error != 0) break;
          produced = true;
        } else if (code == 12 || code == 13) {
          const int16_t commandStart = itemStart;
          if (code == 12)
            ReadInterTextPhraseCommand(*this, term, error, position);
          else
            ReadPartialPhraseCommand(*this, term, error, position);
          if (error > 0)
            Report(error, commandStart, position,
                   error == kNotSearchableIndex ? CommandDisplayName(code) : DocumentName());
          if (error != 0) break;
          produced = true;
        } else if (code == kInterTextCommand) {
          ReadInterTextCommand(*this, term, joiner, itemStart, newSlot, error, position);
          if (error > 0) Report(error, itemStart, position, "");
          if (error != 0) break;
          produced = true;
        } else if (IsDeferredCommand(code)) {
          int16_t end = position;
          while (end < fEntryLength && At(end) != ']' && At(end) != '>') ++end;
          error = kNotSearchableIndex;
          Report(error, itemStart, end + 1, CommandDisplayName(code));
          break;
        }
        if (code == 11 || code == 12 || code == 13 || code == kInterTextCommand) {
          // Read above: the command only sets the term's phrase fields.
        } else if (code == -10) {
          ReadPunctuation(joiner, itemStart, newSlot, error, position, term);
          produced = error == 0;
        } else if (code <= -100) {
          bool stop = false;
          ReadSyntaxItem(command, term, newSlot, stop, error, position, joiner, itemStart);
          if (error != 0 || stop) break;
          produced = true;
        } else if (code == kCondTagPattern || code == kCondTagName) {
          itemStart = position;
          ReadTagPattern(position, text, error);
        } else if (code == 20) {
          ReadHighlightCommand(term, position, error, joiner == 3, itemStart);
          produced = error == 0;
        } else if (code == 16) {
          itemStart = position;
          ReadFrequencyCommand(term, joiner, error, position, newSlot);
          produced = error == 0;
        } else if (code == 8) {
          // A command with no meaning of its own: no word list to look in.
          error = kNotSearchableIndex;
          Report(error, itemStart, position + 1, CommandDisplayName(code));
          break;
        } else {
          itemStart = position;
          int16_t length = 0;
          ReadPlainWord(static_cast<int16_t>(code), position, error, text, length);
        }
      }
    }
    if (error != 0) break;
    if (!text.empty()) {
      if (document != nullptr) {
        TError& record = document->GetError();
        record.fStart = itemStart;
        record.fEnd = position;
      }
      AddItemText(position, joiner, newSlot, error, itemStart, document, text, term, static_cast<int16_t>(code));
      produced = produced || error == 0;
    } else if (!produced && term->fNumTagSets == 0 && code != 12 && code != 13) {
      error = 82;
      Report(error, itemStart, position, "");
    }
    if (error != 0) break;
    newSlot = false;
    previousCode = code;
    joiner = 0;
    SkipBlanks(position, atEnd);
    if (!atEnd) ReadJoiner(code, position, atEnd, joiner, depth, error);
    if (joiner == 0 || atEnd || error != 0) break;
  }
  if (error == 0) SkipBlanks(position, atEnd);
  if (error == 0 && atEnd && joiner != 0) {
    error = joiner == 1 ? 43 : joiner == 2 ? 44 : 45;
    Report(error, position - 1, position, DocumentName());
  }
}
