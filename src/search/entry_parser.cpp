#include "search/entry_parser.h"

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/word_group.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "foundation/string_access.h"
#include "search/parse_unit.h"
#include "search/search_context.h"
#include "search/search_functions.h"
#include "search/search_term.h"

std::string CommandDisplayName(int64_t code) {
  if (gOperatorNames == nullptr || code < 1 || code > kOperatorNameCount) return std::string();
  return gOperatorNames->Get(static_cast<int32_t>(code));
}

TGetParse::TGetParse(TSearchDocument* doc, TSearchDocument* searchDoc, TProtoVersion* module, const TCharArray* entry,
                     int16_t startPos, int16_t operatorCount, int16_t searchField, bool inQuotes, bool runFlag,
                     TSearchRun& run)
    : fDoc(doc), fSearchDoc(searchDoc != nullptr ? searchDoc : doc), fModule(module), fEntry(entry),
      fPos(startPos), fOperatorCount(operatorCount), fSearchField(static_cast<uint16_t>(searchField)),
      fRunFlag(runFlag), fRun(run) {
  // Positions are 16-bit: a longer entry would wrap them.
  const int32_t size = entry != nullptr ? entry->GetSize() : 0;
  fTooLong = size > kMaxEntryLength;
  fLength = static_cast<int16_t>(fTooLong ? 0 : size);
  fBuild = std::make_unique<TParseBuild>(entry, fLength, searchField, module, fSearchDoc, inQuotes, &run);
}

TGetParse::~TGetParse() = default;

std::unique_ptr<TParseUnit> TGetParse::TakeRoot() { return std::move(fRoot); }

uint8_t TGetParse::At(int32_t position) const {
  return fEntry != nullptr && position >= 0 && position < fLength ? fEntry->GetByte(position) : 0;
}

std::string TGetParse::OperatorName(int64_t code) const { return CommandDisplayName(code); }

void TGetParse::ParserError(int16_t index, int32_t start, int32_t end, const std::string& insert) {
  PostSearchError(fDoc, index, start, end, insert);
  if (fDoc != nullptr) fDoc->ShowEntryError(fRunFlag, false, static_cast<int16_t>(fSearchField));
}

void TGetParse::ShowSearchDocError(bool equalsFlag) {
  if (fSearchDoc == nullptr) return;
  if (!fSearchDoc->RunsQuietly()) {
    if (fRun.fReportErrors)
      fSearchDoc->ShowEntryError(fRunFlag, equalsFlag, static_cast<int16_t>(fSearchField));
    else
      fSearchDoc->Beep();
  }
  fRun.fReportErrors = false;
}

bool TGetParse::Parse(bool& cancelled) {
  cancelled = false;
  if (fTooLong) {
    ParserError(kEntryTooLongIndex, 0, 0, "32767");
    fRun.Fail(ESearchFailure::kSearchError);
    return false;
  }
  bool ok = true;
  TOperatorRec command;
  TOperatorRec termRec;
  termRec.fCode = -1;
  while (ok && fPos < fLength) {
    if (fRun.CancelRequested()) {
      cancelled = true;
      ok = false;
      break;
    }
    const uint8_t c = At(fPos);
    if (c == ' ') {
      ++fPos;
      continue;
    }
    if (c == '"' || c == '\'') {
      fBuild->fInQuotes = !fBuild->fInQuotes;
      ++fPos;
      continue;
    }
    if (c == ')') break;
    if (c == '(') {
      if (fPending) ok = PushOperator();
      if (ok) ok = OpenGroup(cancelled);
    } else if (c == '.' || c == '<' || c == '[') {
      bool isOperator = false, failed = false;
      ReadOperator(command, isOperator, failed);
      if (failed) {
        ok = false;
      } else if (!isOperator) {
        if (fSearchDoc != nullptr && fSearchDoc->GetDocKind() == kSearchTabKind && command.fCode == 15 && !fPending)
          ok = AddImplicitAnd();
        if (ok) ok = ReadItem(command, cancelled);
      }
    } else if (c == '}') {
      ++fPos;
    } else {
      ok = ReadItem(termRec, cancelled);
    }
    fAtStart = false;
  }
  if (fCurrent) {
    if (fRoot)
      fRoot->fRight = std::move(fCurrent);
    else
      fRoot = std::move(fCurrent);
  }
  if (ok) {
    if (!fRoot) {
      const int16_t at = fPos > 0 && (At(fPos - 1) == '"' || At(fPos - 1) == '\'') ? fPos - 1 : fPos;
      ParserError(23, at, at, "");
      ok = false;
    } else if (fPending) {
      ParserError(14, fPos, fPos, OperatorName(fPending->fType));
      ok = false;
    } else {
      ok = CheckTree(fRoot.get(), false);
    }
  }
  if (!ok && !cancelled) fRun.Fail(ESearchFailure::kSearchError);
  if (cancelled) fRun.Fail(ESearchFailure::kCancelled);
  return ok;
}

bool TGetParse::ReadOperator(TOperatorRec& command, bool& isOperator, bool& failed) {
  failed = false;
  if (fSearchDoc != nullptr) fSearchDoc->GetError().Reset(nullptr, 0, false);
  int16_t pos = fPos;
  int16_t error = 0;
  const int16_t opStart = fPos;
  fBuild->ReadCommand(pos, error, isOperator, command);
  if (error != 0) {
    ShowSearchDocError(false);
    failed = true;
    return false;
  }
  if (!isOperator) return true;
  if (fAtStart) {
    ParserError(10, opStart, pos + 1, OperatorName(command.fCode));
    failed = true;
    return false;
  }
  fPos = pos;
  if (!AddOperator(command.fCode, opStart)) failed = true;
  return !failed;
}

bool TGetParse::AddOperator(int64_t code, int16_t opStart) {
  int16_t error = 0;
  int16_t errorStart = opStart;
  if (!fPending) {
    int16_t scope = 0;
    const TVsTable* table = nullptr;
    GetFunctionScope(fSearchDoc, fModule, scope, table);
    fPending.reset(CreateFunction(scope, table, static_cast<int16_t>(code)));
    if (code == kOpWithin && !ReadDistance(*static_cast<TANDFunction*>(fPending.get()), opStart)) {
      fPending.reset();
      return false;
    }
  } else {
    auto* andFunction = dynamic_cast<TANDFunction*>(fPending.get());
    if (andFunction == nullptr || code == kOpOr || code == kOpXor) {
      error = 21;
    } else if (andFunction->HasCodeFlag(static_cast<int16_t>(code))) {
      error = 20;
    } else if ((code == kOpAfter && andFunction->fRightBefore) || (code == kOpBefore && andFunction->fRightAfter)) {
      error = 87;
    } else {
      andFunction->SetCodeFlag(static_cast<int16_t>(code));
      if (code == kOpWithin && !ReadDistance(*andFunction, opStart)) {
        fPending.reset();
        return false;
      }
    }
  }
  if (error != 0) {
    ParserError(error, errorStart, fPos, OperatorName(fPending->fType));
    fPending.reset();
    return false;
  }
  while (fPos < fLength && At(fPos - 1) != '>' && At(fPos - 1) != ']') ++fPos;
  return true;
}

namespace {

// A distance number: decimal digits at the position.
int16_t ReadDistanceNumber(const TGetParse& parser, int16_t& pos, int32_t& value,
                           uint8_t (*at)(const TGetParse&, int32_t)) {
  int32_t digits = 0;
  value = 0;
  while (at(parser, pos) >= '0' && at(parser, pos) <= '9') {
    if (digits < 9) value = value * 10 + (at(parser, pos) - '0');
    ++digits;
    ++pos;
  }
  if (digits > 5) return 92;
  if (digits == 0 || value < 1) return 28;
  return 0;
}

uint8_t ByteAt(const TGetParse& parser, int32_t pos) {
  return parser.fEntry != nullptr && pos >= 0 && pos < parser.fLength ? parser.fEntry->GetByte(pos) : 0;
}

std::string EntryListText(int16_t list, int16_t index) {
  std::string text;
  GetListStringMac(list, index, text);
  return text;
}

}  // namespace

bool TGetParse::ReadDistance(TANDFunction& function, int16_t opStart) {
  const std::string name = OperatorName(kOpWithin);
  auto fail = [&](int16_t error, int16_t start) {
    ParserError(error, start, fPos, name);
    return false;
  };
  while (At(fPos) == ' ') ++fPos;
  int16_t start = fPos;
  int32_t first = 0;
  if (int16_t e = ReadDistanceNumber(*this, fPos, first, ByteAt)) return fail(e, start);
  function.fMinDistance = first;
  function.fMaxDistance = 0;
  while (At(fPos) == ' ') ++fPos;
  if (At(fPos) == '-') {
    ++fPos;
    start = fPos;
    int32_t second = 0;
    if (int16_t e = ReadDistanceNumber(*this, fPos, second, ByteAt)) return fail(e, start);
    if (second < first) return fail(83, start);
    function.fMaxDistance = second;
  }
  while (At(fPos) == ' ') ++fPos;
  const int16_t wordStart = fPos;
  std::string word;
  while (fPos < fLength && At(fPos) != '>' && At(fPos) != ' ') word += static_cast<char>(At(fPos++));
  if (word.empty()) return fail(33, wordStart);
  int32_t index = -1;
  for (int32_t i = 0; i <= 6 && index < 0; ++i) {
    const std::string unitName = i == 0 ? EntryListText(10400, 2) : EntryListText(9410, static_cast<int16_t>(i));
    if (!unitName.empty() && EqualStrLoose(unitName.substr(0, word.size()), word)) index = i;
  }
  if (index < 0) return fail(34, wordStart);
  const bool verseUnits = fSearchDoc == nullptr || fSearchDoc->UsesVerseUnits();
  const int32_t bound = fSearchDoc != nullptr ? fSearchDoc->GetScope() : 0;
  if (index != 0) {
    if (verseUnits && index >= bound) return fail(32, wordStart);
    if (!verseUnits) return fail(29, wordStart);
  }
  function.fDistanceUnit = static_cast<int16_t>(verseUnits ? index : index - 6);
  if (At(fPos) == '>' || At(fPos) == ' ') ++fPos;
  return true;
}

bool TGetParse::PushOperator() {
  auto unit = std::make_unique<TParseUnit>(fSearchDoc, fModule);
  unit->fFunction = std::move(fPending);
  if (fRoot) {
    fRoot->fRight = std::move(fCurrent);
    unit->fLeft = std::move(fRoot);
  } else {
    unit->fLeft = std::move(fCurrent);
  }
  fRoot = std::move(unit);
  ++fOperatorCount;
  if (fOperatorCount > kMaxOperators) {
    if (fDoc != nullptr) fDoc->ShowAlert(kSearchErrorList, 73, std::to_string(kMaxOperators));
    return false;
  }
  return true;
}

bool TGetParse::ScanGroupIsTerm() const {
  int32_t parens = 0, brackets = 0;
  int32_t p = fPos;
  for (; p < fLength; ++p) {
    const uint8_t c = At(p);
    if (c == '(') ++parens;
    if (c == ')' && --parens == 0) break;
    if (c == '<' || c == '[') ++brackets;
    if ((c == '>' || c == ']') && brackets > 0) --brackets;
    if (c == ',' && parens == 1 && brackets == 0) return true;
  }
  if (p >= fLength) return false;
  ++p;
  while (p < fLength && (At(p) == ' ' || At(p) == '"' || At(p) == '\'')) ++p;
  if (p >= fLength) return false;
  return At(p) != '<' && At(p) != ')';
}

bool TGetParse::OpenGroup(bool& cancelled) {
  if (!fAtStart && !fRoot) {
    ParserError(22, fPos, fPos, "");
    return false;
  }
  if (ScanGroupIsTerm()) {
    TOperatorRec termRec;
    termRec.fCode = -1;
    return ReadItem(termRec, cancelled);
  }
  TGetParse nested(fDoc, fSearchDoc, fModule, fEntry, static_cast<int16_t>(fPos + 1), fOperatorCount,
                   static_cast<int16_t>(fSearchField), fBuild->fInQuotes, fRunFlag, fRun);
  const bool ok = nested.Parse(cancelled);
  fPos = nested.fPos;
  fBuild->fInQuotes = nested.fBuild->fInQuotes;
  fCurrent = nested.TakeRoot();
  if (!ok) return false;
  if (At(fPos) == ')') ++fPos;
  return true;
}

void TGetParse::EnsureUnit() {
  if (!fCurrent) fCurrent = std::make_unique<TParseUnit>(fSearchDoc, fModule);
}

bool TGetParse::ReadItem(TOperatorRec& command, bool& cancelled) {
  if (fPending && !PushOperator()) return false;
  const int16_t start = fPos;
  const int64_t code = command.fCode;
  bool ok = true;
  if (code == 15) {
    ok = ReadRangeCommand();
  } else if (code == 21) {
    ok = ReadContextCommand(start);
  } else if (code == 10 && (fDoc == nullptr || fDoc->GetDocKind() == kSearchTabKind)) {
    ok = ReadDocumentCommand(code);
  } else if (code == 9 && (fSearchDoc != nullptr && fSearchDoc->CanRunConstructs())) {
    ok = ReadConstructCommand();
  } else if (code == 14) {
    ok = ReadWindowSearchCommand();
  } else if (code == 19) {
    ok = ReadDataCommand();
  } else if (code == 9 || code == 10) {
    // Other windows' searches come with sub-searches.
    int16_t end = fPos;
    while (end < fLength && At(end) != ']') ++end;
    PostSearchError(fSearchDoc, kNotSearchableIndex, start, end + 1, CommandDisplayName(code));
    ShowSearchDocError(false);
    ok = false;
  } else {
    ok = ReadTerm(command, cancelled);
    if (ok && code == 20 && fCurrent) fCurrent->fMarked = true;
  }
  if (ok && fCurrent) SetTermRange(fCurrent.get(), start);
  return ok;
}

bool TGetParse::ReadTerm(TOperatorRec& command, bool& cancelled) {
  EnsureUnit();
  TWdSequence* term = fCurrent->fTerm.get();
  int16_t error = 0;
  bool atEnd = false;
  const int16_t start = fPos;
  while (error == 0) {
    const int16_t before = fPos;
    fBuild->ReadWordSlot(fPos, error, atEnd, true, term, fSearchDoc);
    if (error != 0 || atEnd || fPos >= fLength) break;
    const uint8_t c = At(fPos);
    if (c == ')' || c == '}') break;
    if (c == '<') {
      int16_t pos = fPos;
      int16_t readError = 0;
      bool isOperator = false;
      TOperatorRec item;
      fBuild->ReadCommand(pos, readError, isOperator, item);
      if (readError != 0) {
        error = readError;
        break;
      }
      if (isOperator) break;
      error = 70;
      fBuild->Report(70, fPos, pos + 1, CommandDisplayName(item.fCode));
      break;
    }
    if (c == '[') {
      int16_t pos = fPos;
      int16_t readError = 0;
      bool isOperator = false;
      TOperatorRec item;
      TError saved(nullptr, 0, false);
      if (fSearchDoc != nullptr) TError::CopyFrom(fSearchDoc->GetError(), saved);
      fBuild->ReadCommand(pos, readError, isOperator, item);
      if (fSearchDoc != nullptr) TError::CopyFrom(saved, fSearchDoc->GetError());
      if (readError == 0 && item.fCode == 15) break;
    }
    if (fPos == before) break;  // nothing read: the byte cannot start a word
  }
  if (error == 0 && !CheckTerm()) return false;
  if (error == kSearchCancelled) {
    cancelled = true;
    return false;
  }
  if (error != 0) {
    if (fSearchDoc != nullptr) {
      TError& record = fSearchDoc->GetError();
      record.fListID = kSearchErrorList;
      record.fIndex = error;
    }
    ShowSearchDocError(At(fSearchDoc != nullptr ? fSearchDoc->GetError().fStart : start) == '=');
    return false;
  }
  return true;
}

bool TGetParse::CheckTerm() {
  const TWdSequence& term = *fCurrent->fTerm;
  int16_t error = 0;
  if (term.fPhraseLength > 0) {
    if (term.fNumTagSets > 0) error = 167;
    else if (term.fPartialPhrase) error = 172;
  } else if (term.fPartialPhrase) {
    if (term.fNumTagSets == 0) error = 173;
    else if (term.fMaxSkipped > term.fNumTagSets - 2) error = 170;
  }
  if (error == 0) return true;
  PostSearchError(fSearchDoc, error, fPos, fPos, "");
  ShowSearchDocError(false);
  return false;
}

bool TGetParse::AddImplicitAnd() {
  // The command's "]" and the first non-blank byte after it.
  int32_t close = fPos;
  while (close < fLength && At(close) != ']') ++close;
  int32_t next = close + 1;
  while (next < fLength && At(next) == ' ') ++next;
  bool before = false;
  for (int32_t p = 0; p < fPos && !before; ++p) before = At(p) != ' ';
  const bool after = fLength - next >= 2;
  if ((before || after) && (next >= fLength || At(next) != '<')) {
    int16_t scope = 0;
    const TVsTable* table = nullptr;
    GetFunctionScope(fSearchDoc, fModule, scope, table);
    fPending = std::make_unique<TANDFunction>(scope, table, kOpAnd);
  }
  return true;
}

bool TGetParse::ReadContextCommand(int16_t start) {
  int16_t pos = fPos + 1;
  while (pos < fLength && At(pos) != ' ' && At(pos) != ']' && At(pos) != '>') ++pos;
  while (At(pos) == ' ') ++pos;
  const int16_t argStart = pos;
  std::string argument;
  while (pos < fLength && At(pos) != ']' && At(pos) != '>') argument += static_cast<char>(At(pos++));
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  const int16_t argEnd = static_cast<int16_t>(argStart + argument.size());
  if (At(pos) != ']') {
    ParserError(74, argStart, pos, "");
    return false;
  }
  ++pos;
  int32_t next = pos;
  while (next < fLength && At(next) == ' ') ++next;
  if (next < fLength && At(next) != '<' && At(next) != ')') {
    if (At(next) == '@')
      ParserError(137, next, next + 2, "");
    else
      ParserError(88, argStart, next, "");
    return false;
  }
  if (argument.empty()) {
    ParserError(89, argStart, pos, "");
    return false;
  }
  // The typed word may be any beginning of "start" or "end", in any case.
  int16_t kind = 0;
  for (int16_t item = 5; item <= 6 && kind == 0; ++item) {
    const std::string name = EntryListText(10400, item);
    if (name.size() >= argument.size() && EqualStr(name.substr(0, argument.size()), argument, true, false))
      kind = item;
  }
  if (kind == 0) {
    ParserError(90, argStart, argEnd, "");
    return false;
  }
  EnsureUnit();
  fCurrent->fMarkerKind = kind;
  fCurrent->fStart = start;
  fCurrent->fEnd = static_cast<int16_t>(argEnd + 1);
  fPos = pos;
  return true;
}

bool TGetParse::ReadDocumentCommand(int64_t code) {
  int16_t pos = fPos + 1;
  while (pos < fLength && At(pos) != ' ' && At(pos) != ']' && At(pos) != '>') ++pos;
  while (At(pos) == ' ') ++pos;
  const int16_t argStart = pos;
  std::string argument;
  while (pos < fLength && At(pos) != ']' && At(pos) != '>') argument += static_cast<char>(At(pos++));
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  const int16_t argEnd = static_cast<int16_t>(argStart + argument.size());
  if (At(pos) != ']') {
    ParserError(74, argStart, pos, "");
    return false;
  }
  ++pos;
  int32_t next = pos;
  while (next < fLength && At(next) == ' ') ++next;
  if (next < fLength && At(next) != '<' && At(next) != ')') {
    if (At(next) == '@')
      ParserError(137, next, next + 2, "");
    else
      ParserError(101, argStart, next, "");
    return false;
  }
  TSearchDocument* asking = fSearchDoc != nullptr ? fSearchDoc : fDoc;
  TSearchDocument* other = asking != nullptr && !argument.empty() ? asking->FindDocumentForSearch(argument) : nullptr;
  if (other == nullptr || other == fDoc) {
    ParserError(74, argStart, argEnd, "");
    return false;
  }
  const int16_t kind = other->GetDocKind();
  if (kind != kSearchTabKind && kind != kReferenceWindowKind && kind != kVerseListWindowKind) {
    ParserError(102, argStart, argEnd, "");
    return false;
  }
  // The verses of another window are whole verses: the searching tab must count in verses.
  const int16_t refusal = other == fSearchDoc ? 77 : fSearchDoc != nullptr && fSearchDoc->GetOptionMode() != 1 ? 103 : 0;
  if (refusal != 0) {
    fSearchDoc->ShowInWindow();
    fSearchDoc->ShowAlert(kSearchErrorList, refusal, fSearchDoc->GetName());
    return false;
  }
  auto unit = std::make_unique<TParseUnit>(fSearchDoc, fModule);
  unit->fOtherDoc = other;
  unit->fRefs = std::make_unique<TRefList>(fModule);
  fCurrent = std::move(unit);
  fPos = pos;
  return true;
}

bool TGetParse::ReadConstructCommand() {
  int16_t pos = fPos + 1;
  while (pos < fLength && At(pos) != ' ' && At(pos) != ']' && At(pos) != '>') ++pos;
  while (At(pos) == ' ') ++pos;
  const int16_t argStart = pos;
  std::string argument;
  while (pos < fLength && At(pos) != ']' && At(pos) != '>') argument += static_cast<char>(At(pos++));
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  const int16_t argEnd = static_cast<int16_t>(argStart + argument.size());
  if (At(pos) != ']') {
    ParserError(74, argStart, pos, "");
    return false;
  }
  ++pos;
  int32_t next = pos;
  while (next < fLength && At(next) == ' ') ++next;
  if (next < fLength && At(next) != '<' && At(next) != ')') {
    if (At(next) == '@')
      ParserError(137, next, next + 2, "");
    else
      ParserError(101, argStart, next, "");
    return false;
  }
  bool found = false;
  bool failed = false;
  std::unique_ptr<TParseUnit> tree(argument.empty() ? nullptr : fSearchDoc->RunConstructWindow(argument, found, failed));
  if (!tree) {
    if (failed) {
      // The construct showed its own error.
      fRun.Fail(ESearchFailure::kSearchError);
    } else {
      ParserError(74, argStart, argEnd, "");
    }
    return false;
  }
  fCurrent = std::move(tree);
  fPos = pos;
  return true;
}

bool TGetParse::ReadRangeCommand() {
  // The argument: after the name up to ">" or "]".
  int16_t pos = fPos + 1;
  while (pos < fLength && At(pos) != ' ' && At(pos) != ']' && At(pos) != '>') ++pos;
  while (At(pos) == ' ') ++pos;
  const int16_t argStart = pos;
  std::string argument;
  while (pos < fLength && At(pos) != ']' && At(pos) != '>') argument += static_cast<char>(At(pos++));
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  if (At(pos) != ']') {
    ParserError(74, argStart, pos, "");
    return false;
  }
  ++pos;
  int32_t next = pos;
  while (next < fLength && At(next) == ' ') ++next;
  const bool rootWaits = fRoot && !fRoot->fLeft;
  if (next < fLength && At(next) != '<' && At(next) != ')') {
    if (At(next) == '@') {
      ParserError(137, next, next + 2, "");
      return false;
    }
    if (!rootWaits) {
      ParserError(138, argStart, argStart + static_cast<int32_t>(argument.size()), "");
      return false;
    }
  }
  TVsGroupArray ranges;
  bool err = false;
  TError& record = fDoc->GetError();
  record.Reset(nullptr, 265, false);
  record.fOffset = argStart;
  if (fModule != nullptr) fModule->ParseReferences(argument, ranges, err, false, true, record);
  if (err) {
    fDoc->ShowEntryError(fRunFlag, false, static_cast<int16_t>(fSearchField));
    return false;
  }
  auto unit = std::make_unique<TParseUnit>(fSearchDoc, fModule);
  unit->fOtherDoc = fSearchDoc;
  unit->fIsRange = true;
  unit->fRefs = std::make_unique<TRefList>(fModule);
  unit->fRefs->SetFromVerseGroups(fModule, ranges);
  fPos = pos;
  if (rootWaits)
    fRoot->fLeft = std::move(unit);
  else
    fCurrent = std::move(unit);
  return true;
}

bool TGetParse::CheckTree(TProtoParseUnit* unit, bool allowContext) {
  if (unit == nullptr) return true;
  if (fDoc != nullptr) fDoc->GetError().Reset(nullptr, 0, false);
  if (unit->fMarkerKind != 0 && !allowContext) {
    ParserError(91, unit->fStart, unit->fEnd, "");
    return false;
  }
  if (unit->IsLeaf()) return true;
  if (!unit->fLeft || !unit->fRight) {
    ParserError(23, 0, 0, "");
    return false;
  }
  if (unit->fLeft->fMarkerKind != 0 && unit->fRight->fMarkerKind != 0) {
    ParserError(147, unit->fStart, unit->fEnd, "");
    return false;
  }
  const auto* f = dynamic_cast<const TANDFunction*>(unit->fFunction.get());
  const bool context = f != nullptr && f->fWithin && !f->fRightAfter && !f->fRightBefore;
  return CheckTree(unit->fLeft.get(), context) && CheckTree(unit->fRight.get(), context);
}

void TGetParse::SetTermRange(TProtoParseUnit* unit, int16_t start) {
  if (unit == nullptr) return;
  TWdSequence& term = *unit->fTerm;
  term.fDocument = fDoc;
  term.fStartChar = start;
  term.fEndChar = fPos < fLength && At(fPos) == ' ' ? static_cast<int16_t>(fPos - 1) : fPos;
  SetTermRange(unit->fLeft.get(), start);
  SetTermRange(unit->fRight.get(), start);
}
