// Syntax items of a search term: a bracketed syntax name becomes a syntax
// condition (code -100) of the current word slot, whose group holds up to 16
// syntax codes, any one of which may match.

#include <vector>

#include "modules/text/word_group.h"
#include "panes/tagparse/syntax_labels.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/construct/gram_syntax_text.h"
#include "search/search_term.h"
#include "search/syntax/syntax_items.h"
#include "search/tag_set.h"

namespace {

constexpr int64_t kAttributeItemCode = 710 - kSyntax4CodeBase;

struct TFunctionCodes {
  int16_t entry;
  std::vector<int64_t> codes;
};

const std::vector<TFunctionCodes>& PhraseFunctions() {
  static const std::vector<TFunctionCodes> table = {
      {5, {-998998800, -18000, -126}},
      {6, {-998999400, -998999300, -17000, 1000, 2000, 3000, 4000, -118, -119, -121, -122, -120}},
      {7, {-998999700, -998999300, -16000, 1000, 2000, -102, -118, -119}},
      {8, {-998999900, -998999400, -15000, 0, -101, -117}},
      {9, {-998999500, -14000, 3000, 5000, -116, -121, -123}},
      {10, {-13000, -103}},
      {11, {-12000, -104}},
      {12, {-11000, -10000, -105, -106}},
      {13, {-9000, -107}},
      {14, {-8000, -7000, -108, -109}},
      {15, {-6000, -110}},
      {16, {-5000, -4000, -111, -112}},
      {17, {-3000, -113}},
      {18, {-2000, -1000, -114, -115}},
      {19, {5000, -123}},
      {20, {6000, -124}},
      {21, {7000, -125}},
      {22, {8000, -127}},
      {23, {9000, -128}},
      {24, {10000, -129}},
      {25, {-998999200, 11000}},
  };
  return table;
}

const std::vector<TFunctionCodes>& GeneralFunctions() {
  static const std::vector<TFunctionCodes> table = {
      {3, {-5030, -2800, -38960}}, {4, {-5040, -2700}},          {5, {-5050, -2600, -38980}},
      {6, {-5060, -2500, -38970}}, {7, {-5070, -2400, -38950}}, {8, {-5080, -2300}},
      {9, {-5090, -2200, -38940}},
  };
  return table;
}

std::string TrimmedItemText(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Folded(std::string s) {
  StripDiacriticsLower(s);
  return s;
}

// Appends one code to a syntax group; false when the group is full.
bool AppendSyntaxCode(TWdGroup& group, int64_t code, const TSyntaxDepth* depth) {
  if (group.fValue1 >= kMaxSyntaxItems) return false;
  ++group.fValue1;
  TOperatorRec* item = group.fOperators->Get(group.fValue1);
  item->Clear();
  item->fCode = code;
  if (depth != nullptr)
    for (int32_t i = 1; i <= kSyntaxDepthLevels && i <= depth->Count(); ++i) item->fDepth->Put(depth->Get(i), i);
  return true;
}

}  // namespace

int16_t SyntaxItemCount(const TWdGroup& group) { return group.fValue1; }

const TOperatorRec* SyntaxItem(const TWdGroup& group, int32_t n) {
  if (n < 1 || n > group.fValue1 || n > kMaxSyntaxItems) return nullptr;
  return group.fOperators->Get(n);
}

bool AddSyntaxItem(TWdGroup& group, const TOperatorRec& item) { return AppendSyntaxCode(group, item.fCode, item.fDepth); }

void GetSyntaxGroup(TWdSequence* term, bool newSlot, int16_t& error, TWdGroup*& group) {
  group = nullptr;
  if (newSlot) {
    // The list's own word slot is held to the same limit as any other.
    if (term->fNumTagSets >= kMaxTermSlots) {
      error = 84;
      return;
    }
    group = new TWdGroup();
    auto* slot = new TTagSet();
    slot->AddGroup(kCondSyntax, group, error, false, false);
    term->AddTagSet(slot);
    return;
  }
  TTagSet* slot = term->fNumTagSets > 0 ? term->LastTagSet() : nullptr;
  TTagCondition* last = slot != nullptr ? slot->Condition(slot->fCount) : nullptr;
  if (last != nullptr && last->code == kCondSyntax) group = last->group;
}

int16_t TParseBuild::SyntaxKind() const { return GetSyntaxDatabaseKind(fModule, std::string(), false); }

void TParseBuild::ReadSyntaxItem(TOperatorRec& command, TWdSequence* term, bool newSlot, bool& stop, int16_t& error,
                                 int16_t& position, int16_t joiner, int16_t& itemStart) {
  const int16_t kind = SyntaxKind();
  const int64_t listCode = kind == kSyntaxDatabaseSecondHebrew ? -131 : -5160;
  if (command.fCode == listCode)
    ReadSyntaxFunctionList(kind, itemStart, stop, error, position, term);
  else
    AddSyntaxCondition(kind, command, newSlot, stop, error, position, term, itemStart, joiner);
}

void TParseBuild::AddSyntaxCondition(int16_t kind, TOperatorRec& command, bool newSlot, bool& stop, int16_t& error,
                                     int16_t& position, TWdSequence* term, int16_t& itemStart, int16_t joiner) {
  error = 0;
  std::string insert;
  bool pastBracket = false;
  if (kind == kSyntaxDatabaseThirdHebrew && command.fCode == kAttributeItemCode) {
    int16_t wordEnd = position;
    int16_t wordStart = itemStart;
    ReadSyntaxAttribute(command, itemStart, insert, wordEnd, wordStart, error, position);
    pastBracket = true;
    if (error != 0) {
      itemStart = wordStart;
      position = wordEnd;
    }
  }
  if (error == 0) {
    if (!newSlot && joiner == 1 && term->fNumTagSets > 0) {
      TWdGroup* group = nullptr;
      GetSyntaxGroup(term, false, error, group);
      if (group == nullptr) {
        // "," after a condition of another kind: the item stands as a condition of its own.
        auto* own = new TWdGroup();
        AppendSyntaxCode(*own, command.fCode, command.fDepth);
        term->LastTagSet()->AddGroup(kCondSyntax, own, error, false, false);
        if (error != 0) delete own;
      } else if (!AppendSyntaxCode(*group, command.fCode, command.fDepth)) {
        error = 153;
      }
    } else {
      auto* group = new TWdGroup();
      AppendSyntaxCode(*group, command.fCode, command.fDepth);
      if (newSlot || term->fNumTagSets == 0) {
        AddCondition(group, term, error, true, 0, kCondSyntax);  // reports its own limit
        if (error != 0) {
          stop = true;
          return;
        }
      } else {
        term->LastTagSet()->AddGroup(kCondSyntax, group, error, false, joiner == 3);
        if (error != 0) delete group;
      }
    }
  }
  if (error != 0) {
    stop = true;
    Report(error, itemStart, position, insert);
    return;
  }
  if (!pastBracket) ++position;
}

void TParseBuild::ReadSyntaxAttribute(TOperatorRec& command, int16_t& itemStart, std::string& insert, int16_t& wordEnd,
                                      int16_t& wordStart, int16_t& error, int16_t& position) {
  error = 0;
  int16_t p = itemStart;
  if (At(p) == '[') ++p;
  while (p < fEntryLength && At(p) == ' ') ++p;
  // The command name.
  while (p < fEntryLength && At(p) != ' ' && At(p) != ']') ++p;
  while (p < fEntryLength && At(p) == ' ') ++p;
  std::string digits = "6000000000";
  static const int16_t kLists[5] = {3160, 3170, 3180, 3190, 3200};
  static const int kFirstDigit[5] = {2, 3, 5, 7, 8};
  static const int kWidth[5] = {1, 2, 2, 1, 2};
  while (p < fEntryLength && At(p) != ']') {
    const int16_t start = p;
    std::string word;
    while (p < fEntryLength && At(p) != ' ' && At(p) != ']') word += static_cast<char>(At(p++));
    const int16_t end = p;
    while (p < fEntryLength && At(p) == ' ') ++p;
    const std::string plain = WithoutAccents(word);
    int takenList = -1;
    int32_t takenIndex = 0;
    bool exact = false;
    for (int list = 0; list < 5 && !exact && error == 0; ++list) {
      for (int16_t index = 1; index < 1000; ++index) {
        bool found = false;
        std::string entry;
        GetListStringUTF8(kLists[list], index, found, entry);
        if (!found) break;
        entry = WithoutAccents(entry);
        if (entry.size() < plain.size()) continue;
        if (entry == plain) {
          takenList = list;
          takenIndex = index;
          exact = true;
          break;
        }
        if (entry.compare(0, plain.size(), plain) == 0) {
          if (takenList >= 0) {
            error = 198;
            break;
          }
          takenList = list;
          takenIndex = index;
        }
      }
    }
    if (error == 0 && takenList < 0) error = 199;
    if (error != 0) {
      insert = word;
      wordStart = start;
      wordEnd = end;
      break;
    }
    const std::string number = std::to_string(takenIndex);
    const size_t at = static_cast<size_t>(kFirstDigit[takenList] - 1);
    if (kWidth[takenList] == 1)
      digits[at] = number[0];
    else if (number.size() == 1)
      digits[at + 1] = number[0];
    else {
      digits[at] = number[0];
      digits[at + 1] = number[1];
    }
  }
  if (error != 0) return;
  if (At(p) == ']') ++p;
  position = p;
  command.fCode = std::stoll(digits) - kSyntax4CodeBase;
}

void TParseBuild::ReadSyntaxFunctionList(int16_t kind, int16_t& itemStart, bool& stop, int16_t& error,
                                         int16_t& position, TWdSequence* term) {
  error = 0;
  std::string text;
  int16_t p = position;
  while (p < fEntryLength && At(p) != ']') text += static_cast<char>(At(p++));
  if (At(p) == ']') ++p;
  text = Folded(WithoutAccents(TrimmedItemText(text)));
  const bool phrase = kind == kSyntaxDatabaseSecondHebrew;
  const int16_t list = phrase ? 5602 : kSyntaxTagsList;
  const std::vector<TFunctionCodes>& table = phrase ? PhraseFunctions() : GeneralFunctions();
  if (text.empty()) error = 189;
  bool first = true;
  size_t from = 0;
  while (error == 0 && from <= text.size()) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    const std::string part = TrimmedItemText(text.substr(from, comma - from));
    from = comma + 1;
    const TFunctionCodes* match = nullptr;
    for (const TFunctionCodes& f : table) {
      std::string name;
      GetListStringMac(list, f.entry, name);
      name = Folded(WithoutAccents(name));
      if (name.size() < part.size()) continue;
      if (name.compare(0, part.size(), part) == 0) {
        match = &f;
        break;
      }
    }
    if (match == nullptr) {
      error = 190;
      break;
    }
    TWdGroup* group = nullptr;
    GetSyntaxGroup(term, first, error, group);
    if (error != 0) break;
    first = false;
    if (group == nullptr) {
      error = 190;
      break;
    }
    // The 16 items of a group hold for the list as for single names.
    for (const int64_t code : match->codes) {
      if (!AppendSyntaxCode(*group, code, nullptr)) {
        error = 153;
        break;
      }
    }
    if (comma == text.size()) break;
  }
  position = p;
  if (error != 0) {
    stop = true;
    Report(error, itemStart, position, error == 84 ? std::to_string(kMaxTermSlots) : std::string());
  }
}
