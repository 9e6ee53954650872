// The window-search command (another window's search as a unit) and the data
// command (entries of the program's data collection), and the verses a data
// unit stands for.
#include "search/document_commands.h"

#include <algorithm>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "search/entry_parser.h"
#include "search/parse_unit.h"
#include "search/search_context.h"
#include "search/search_services.h"

namespace {

std::string Trimmed(std::string text) {
  TrimSpaces(text);
  return text;
}

bool IsToolEntryKind(int16_t kind) { return kind == kToolSearchKind || kind == kSearchUserToolKind; }

}  // namespace

bool TGetParse::ReadCommandArgument(int64_t code, int16_t& pos, int16_t& argStart, std::string& argument) {
  pos = fPos + 1;
  // The command's name, then blanks.
  while (pos < fLength && At(pos) != ' ' && At(pos) != ']' && At(pos) != '>') ++pos;
  while (pos < fLength && At(pos) == ' ') ++pos;
  argStart = pos;
  argument.clear();
  while (pos < fLength && At(pos) != ']' && At(pos) != '>') argument += static_cast<char>(At(pos++));
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  const auto argEnd = static_cast<int32_t>(argStart + argument.size());
  if (At(pos) != ']') {
    ParserError(74, argStart, code == 19 ? argEnd : pos, "");
    return false;
  }
  ++pos;
  int32_t next = pos;
  while (next < fLength && At(next) == ' ') ++next;
  if (next >= fLength || At(next) == '<' || At(next) == ')') return true;
  if (At(next) == '@') {
    ParserError(137, next, next + 2, "");
    return false;
  }
  const int16_t error = code == 9 ? 80 : code == 10 ? 101 : code == 14 ? 125 : 0;
  if (error == 0) return true;
  ParserError(error, pos, next, "");
  return false;
}

bool TGetParse::ReadWindowSearchCommand() {
  int16_t pos = 0;
  int16_t argStart = 0;
  std::string argument;
  if (!ReadCommandArgument(14, pos, argStart, argument)) return false;
  const auto argEnd = static_cast<int32_t>(argStart + argument.size());
  TSearchDocument* asking = fSearchDoc != nullptr ? fSearchDoc : fDoc;
  TSearchDocument* other = asking != nullptr && !argument.empty() ? asking->FindDocumentForSearch(argument) : nullptr;
  if (other == nullptr || other == fDoc) {
    ParserError(74, argStart, argEnd, "");
    return false;
  }
  const int16_t entryKind = fDoc != nullptr ? fDoc->GetDocKind() : kSearchTabKind;
  const int16_t otherKind = other->GetDocKind();
  int16_t refusal = 0;
  if (IsToolEntryKind(entryKind)) {
    const TProtoVersion* tool = fDoc->GetVersion();
    if (otherKind == kSearchTabKind) {
      const TProtoVersion* otherText = other->GetVersion();
      if (tool == nullptr || tool->fLang != 3 || otherText == nullptr || !tool->UsesLanguage(otherText->fLang))
        refusal = 128;
      else if (!other->UsesModuleLanguage(tool))
        refusal = 129;
    } else if (!IsToolEntryKind(otherKind) || other->GetVersion() != tool) {
      refusal = 127;
    }
  } else if (entryKind == kSearchParallelKind) {
    refusal = 127;
  } else {
    // A search tab takes another window's search only through the window-verses
    // or construct commands.
    refusal = otherKind == kSearchTabKind ? 130 : 127;
  }
  if (refusal != 0) {
    ParserError(refusal, argStart, argEnd, "");
    return false;
  }
  if (other == fSearchDoc) {
    if (fSearchDoc != nullptr) {
      fSearchDoc->ShowInWindow();
      fSearchDoc->ShowAlert(kSearchErrorList, 77, fSearchDoc->GetName());
    }
    fRun.Fail(ESearchFailure::kSearchError);
    return false;
  }
  // The tool search takes the named window's hits when it evaluates its tree.
  auto unit = std::make_unique<TParseUnit>(fSearchDoc, fModule);
  unit->fOtherDoc = other;
  unit->fOtherIsTab = otherKind == kSearchTabKind;
  unit->fRefs = std::make_unique<TRefList>(fModule);
  fCurrent = std::move(unit);
  fPos = pos;
  return true;
}

bool TGetParse::ReadDataCommand() {
  if (fDoc == nullptr || fDoc->GetDocKind() != kSearchTabKind || fSearchDoc == nullptr) {
    ParserError(106, 0, 0, CommandDisplayName(19));
    return false;
  }
  if (fSearchDoc->GetOptionMode() != 1) {
    ParserError(103, 0, 0, fSearchDoc->GetName());
    return false;
  }
  int16_t pos = 0;
  int16_t argStart = 0;
  std::string argument;
  if (!ReadCommandArgument(19, pos, argStart, argument)) return false;
  const auto argEnd = static_cast<int32_t>(argStart + argument.size());
  std::string text = Trimmed(argument);
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = Trimmed(text.substr(1, text.size() - 2));
  TSearchDataCollection* collection = gSearchServiceHooks.dataCollection != nullptr ? gSearchServiceHooks.dataCollection() : nullptr;
  std::vector<int32_t> all;
  std::string lastPart;
  size_t from = 0;
  while (from <= text.size()) {
    size_t semicolon = text.find(';', from);
    if (semicolon == std::string::npos) semicolon = text.size();
    const std::string part = Trimmed(text.substr(from, semicolon - from));
    from = semicolon + 1;
    if (part.empty()) continue;
    lastPart = part;
    std::vector<int32_t> ids;
    std::vector<std::string> names;
    bool exact = false;
    if (collection != nullptr) collection->LookUpDataNames(part, ids, exact, names);
    if (ids.size() != names.size()) names.resize(ids.size());
    std::vector<int32_t> kept;
    if (exact) {
      for (size_t i = 0; i < ids.size(); ++i)
        if (EqualStr(names[i], part, true, true)) kept.push_back(ids[i]);
    } else {
      // Every entry found must carry the same name; otherwise the part is ambiguous.
      for (size_t i = 1; i < names.size(); ++i) {
        if (names[i] == names[0]) continue;
        const int32_t row = collection != nullptr ? collection->DataNameRow(part) : 0;
        PostSearchError(fDoc, -186, argStart, argEnd, part, row);
        if (fDoc != nullptr) fDoc->ShowEntryError(false, false, static_cast<int16_t>(fSearchField));
        return false;
      }
      kept = ids;
    }
    all.insert(all.end(), kept.begin(), kept.end());
  }
  if (all.empty()) {
    const int32_t row = collection != nullptr && !lastPart.empty() ? collection->DataNameRow(lastPart) : 0;
    PostSearchError(fDoc, -187, argStart, argEnd, fSearchDoc->GetName(), row);
    fDoc->ShowEntryError(false, false, static_cast<int16_t>(fSearchField));
    return false;
  }
  auto unit = std::make_unique<TParseUnit>(fSearchDoc, fModule);
  unit->fDataIds = std::make_unique<TLongIntArray>();
  for (int32_t id : all) unit->fDataIds->Add(id);
  unit->fDataUnit = true;
  unit->fOtherDoc = fSearchDoc;
  unit->fRefs = std::make_unique<TRefList>(fModule);
  fCurrent = std::move(unit);
  fPos = pos;
  return true;
}

void FillDataUnitVerses(TParseUnit* unit) {
  if (unit == nullptr) return;
  if (!unit->fRefs) unit->fRefs = std::make_unique<TRefList>(unit->fModule);
  TSearchDataCollection* collection = gSearchServiceHooks.dataCollection != nullptr ? gSearchServiceHooks.dataCollection() : nullptr;
  std::vector<int32_t> verses;
  if (collection != nullptr && unit->fDataIds)
    for (int32_t n = 1; n <= unit->fDataIds->Count(); ++n)
      collection->AddDataEntryVerses(unit->fDataIds->Get(n), unit->fModule, verses);
  const int32_t last = unit->fModule != nullptr ? unit->fModule->GetNumUnits() : 0;
  std::vector<int64_t> sorted;
  sorted.reserve(verses.size());
  // Verses outside the text are the collection's error, not the search's.
  for (int32_t v : verses)
    if (v >= 1 && v <= last) sorted.push_back(v - kRefBase);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  unit->fRefs->SetItems(sorted);
}
