#include "search/construct_search/construct_search.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "modules/text/version.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"
#include "search/intertext/inter_text_search.h"
#include "search/modifiers/search_modifiers.h"
#include "search/parse_unit.h"
#include "search/search_context.h"
#include "search/search_functions.h"
#include "search/search_services.h"
#include "search/search_term.h"
#include "search/tag_set.h"

namespace {

constexpr uint8_t kEnDash = 0xD0;  // MacRoman

// The inner construct a clause item hung on its word slot: inter-text items
// inside it search their other text before the word-level pass.
TProtoParseUnit* ClauseTreeOf(const TTagSet& slot) { return slot.fClauseUnit.get(); }

bool IsWordKind(int16_t kind) { return kind >= kWordGramFirst && kind <= kWordGramLast; }
bool IsTagKind(int16_t kind) { return GramFamily(kind) == 2; }
bool IsLinkKind(int16_t kind) { return GramFamily(kind) == 1; }

TGramObject* FirstItem(TColumnList* column) {
  return column != nullptr && column->fCount > 0 ? column->GetGramObject(1) : nullptr;
}

bool ColumnNegated(TElements* columns, int16_t n) {
  TGramObject* first = FirstItem(columns->GetColumnList(n));
  return first != nullptr && first->fNegated;
}

bool HasItemOfKind(TColumnList* column, int16_t kind) {
  if (column == nullptr) return false;
  for (int16_t i = 1; i <= column->fCount; ++i) {
    TGramObject* item = column->GetGramObject(i);
    if (item != nullptr && item->fKind == kind) return true;
  }
  return false;
}

void SetError(TConstructError& err, int16_t list, int16_t code, TGramObject* item, int16_t detail = 0) {
  err.fList = list;
  err.fCode = code;
  err.fItem = item;
  err.fDetail = detail;
}

// Visits every item of the columns and the links, inner constructs and
// inter-text sub-constructs included; stops when visit answers false.
template <typename Visit>
bool VisitList(TColumnList* list, Visit& visit);

template <typename Visit>
bool VisitElements(TElements* columns, Visit& visit) {
  if (columns == nullptr) return true;
  for (int16_t c = 1; c <= columns->fCount; ++c) {
    if (!VisitList(columns->GetColumnList(c), visit)) return false;
  }
  return true;
}

template <typename Visit>
bool VisitList(TColumnList* list, Visit& visit) {
  if (list == nullptr) return true;
  for (int16_t i = 1; i <= list->fCount; ++i) {
    TGramObject* item = list->GetGramObject(i);
    if (item == nullptr) continue;
    if (!visit(item)) return false;
    if (!VisitList(item->GetMembers(), visit)) return false;
    if (!VisitElements(item->GetClauseElements(), visit)) return false;
    if (!VisitList(item->GetClauseConnectors(), visit)) return false;
  }
  return true;
}

// The rules every column (and every inter-text sub-construct) follows.
bool CheckColumnItems(TColumnList* column, const TConstructTarget& target, TConstructError& err) {
  int16_t words301 = 0, words304 = 0, places = 0;
  int16_t tagRunEnd = 0, tagRuns = 0;
  bool tagNegationSeen = false, tagNegated = false;
  for (int16_t i = 1; i <= column->fCount; ++i) {
    TGramObject* item = column->GetGramObject(i);
    if (item == nullptr) continue;
    if (IsTagKind(item->fKind)) {
      if (tagRunEnd != i - 1 || tagRuns == 0) ++tagRuns;
      if (tagRuns > 1) {
        SetError(err, kConstructCheckList, 14, item);
        return false;
      }
      tagRunEnd = i;
      if (tagNegationSeen && item->fNegated != tagNegated) {
        SetError(err, kConstructCheckList, 15, item);
        return false;
      }
      tagNegationSeen = true;
      tagNegated = item->fNegated;
    }
    if (item->fKind == 301 && ++words301 > 1 && !(target.fSearchType == 3 && target.fType3Flag)) {
      SetError(err, kConstructCheckList, 12, item);
      return false;
    }
    if (item->fKind == 304 && ++words304 > 1) {
      SetError(err, kConstructCheckList, 12, item);
      return false;
    }
    if (item->fKind == kPlaceGramKind && ++places > 1) {
      SetError(err, kConstructCheckList, 13, item);
      return false;
    }
  }
  return true;
}

bool IsNewerSyntaxKind(int16_t kind) { return kind == 3 || kind == 4; }

// Negated columns inside the construct: a within link must span them and
// only neighbours may reach them.
bool CheckNegatedInnerColumns(TElements* columns, TColumnList* links, int16_t used, TConstructError& err) {
  for (int16_t i = 2; i < used; ++i) {
    TGramObject* first = FirstItem(columns->GetColumnList(i));
    if (first == nullptr || !first->fNegated) continue;
    int16_t code = 0;
    bool spanned = false;
    int16_t withinCount = 0;
    int16_t farColumn = 0;
    TGramObject* culprit = first;
    bool far31 = false, far32 = false, negated33 = false, second34 = false;
    for (int16_t l = 1; links != nullptr && l <= links->fCount; ++l) {
      TGramObject* link = links->GetGramObject(l);
      if (link == nullptr) continue;
      const int16_t from = link->GetStartColumn(), to = link->GetEndColumn();
      if (link->fKind == kWithinGramKind && from < i && i < to) spanned = true;
      if (from != i && to != i) continue;
      if (link->fKind != kWithinGramKind && link->fKind != kAgreeGramKind) continue;
      if (link->fKind == kWithinGramKind) {
        if (++withinCount > 1) second34 = true;
        if (link->fNegated) negated33 = true;
      }
      const int16_t other = from == i ? to : from;
      if (farColumn == 0) farColumn = other;
      if (other != farColumn) far31 = true;
      if (other != i - 1 && other != i + 1) far32 = true;
      culprit = link;
    }
    // The last that applies, in the order 30, 33, 31, 32, 34.
    if (!spanned) code = 30;
    if (negated33) code = 33;
    if (far31) code = 31;
    if (far32) code = 32;
    if (second34) code = 34;
    if (code != 0) {
      SetError(err, kConstructCheckList, code, code == 30 ? first : culprit);
      return false;
    }
  }
  return true;
}

}  // namespace

int16_t GetConstructLanguage(TGramDoc* gram) {
  if (gram == nullptr) return 0;
  if (gram->fGramKind == kGramGreek || gram->fGramKind == kGramHebrew) return gram->fGramKind;
  int16_t language = -1;
  bool mixed = false;
  auto visit = [&](TGramObject* item) {
    if (!IsWordKind(item->fKind)) return true;
    if (language == -1) language = item->fScript;
    else if (language != item->fScript) mixed = true;
    return !mixed;
  };
  VisitElements(gram->fElements.get(), visit);
  VisitList(gram->fConnectors.get(), visit);
  if (mixed) return 0;
  // Without word items any text will do: take the construct as plain.
  return language == -1 ? 1 : language;
}

int16_t CheckConstructLanguage(int16_t language, int16_t gramKind, const TConstructTarget& target) {
  const int16_t textLanguage = target.fTextLanguage;
  if (language == 0) return 94;
  if (language == 2) {
    if (textLanguage != 1 && textLanguage != 2) return 78;
  } else if (language == 3) {
    if (textLanguage != 3 && textLanguage != 6 && textLanguage != 7 && textLanguage != 8) return 78;
  } else if (language != textLanguage) {
    return 78;
  }
  if ((gramKind == kGramGreek || gramKind == kGramHebrew) && !target.fTextTagged) return 93;
  return 0;
}

bool CheckConstruct(TGramDoc* gram, TElements* columns, TColumnList* links, bool inner, TConstructTarget& target,
                    int16_t& usedColumns, TConstructError& err) {
  usedColumns = 0;
  if (gram == nullptr || columns == nullptr) {
    SetError(err, kConstructCheckList, 5, nullptr);
    return false;
  }
  const bool hebrew = gram->fGramKind == kGramHebrew;
  // 1. The Hebrew database choice must match the text's syntax data.
  if (hebrew && target.fTextLanguage == 3) {
    bool hasSyntax = false;
    auto visit = [&](TGramObject* item) {
      if (GramFamily(item->fKind) == 5) hasSyntax = true;
      return !hasSyntax;
    };
    VisitElements(columns, visit);
    if (hasSyntax && (gram->fSyntaxKind == kSyntaxEtcbc) != (target.fTextSyntaxKind == kSyntaxEtcbc)) {
      SetError(err, kConstructCheckList, 36, nullptr);
      if (target.fDoc != nullptr) err.fInsert = target.fDoc->GetName();
      err.fInsert2 = UStrToMacRoman(gram->GetName());
      return false;
    }
  }
  // 2. Inner constructs need the option mode for syntax clauses.
  if (inner && target.fOptionMode < 2) target.fOptionMode = 2;
  // 3. Columns: the last that holds items counts; gaps before it do not.
  for (int16_t c = columns->fCount; c >= 1; --c) {
    TColumnList* column = columns->GetColumnList(c);
    if (column != nullptr && column->fCount > 0) {
      usedColumns = c;
      break;
    }
  }
  for (int16_t c = 1; c < usedColumns; ++c) {
    TColumnList* column = columns->GetColumnList(c);
    if (column == nullptr || column->fCount == 0) {
      SetError(err, kConstructCheckList, hebrew ? 46 : 6, nullptr);
      return false;
    }
  }
  if (usedColumns == 0 && !inner) {
    SetError(err, kConstructCheckList, 5, nullptr);
    return false;
  }
  if (usedColumns > kMaxConstructColumns) {
    SetError(err, kConstructCheckList, 23, FirstItem(columns->GetColumnList(kMaxConstructColumns + 1)));
    err.fInsert = "15";
    return false;
  }
  // 4. The columns themselves.
  if (usedColumns > 0) {
    bool allNegated = true;
    for (int16_t c = 1; c <= usedColumns; ++c) {
      TColumnList* column = columns->GetColumnList(c);
      TGramObject* first = FirstItem(column);
      const bool negated = first->fNegated;
      if (!negated) allNegated = false;
      if (negated && c > 1 && ColumnNegated(columns, static_cast<int16_t>(c - 1))) {
        SetError(err, kConstructCheckList, 27, first);
        return false;
      }
    }
    if (allNegated) {
      SetError(err, kConstructCheckList, 8, FirstItem(columns->GetColumnList(1)));
      return false;
    }
    for (int16_t c = 1; c <= usedColumns; ++c) {
      TColumnList* column = columns->GetColumnList(c);
      TGramObject* first = FirstItem(column);
      if (first->fKind == kPlaceGramKind || first->fIsPlace) {
        SetError(err, kConstructCheckList, 9, first);
        return false;
      }
      for (int16_t i = 2; first->fNegated && i <= column->fCount; ++i) {
        TGramObject* item = column->GetGramObject(i);
        if (item != nullptr && item->fKind == kPlaceGramKind) {
          SetError(err, kConstructCheckList, 25, item);
          return false;
        }
      }
      for (int16_t i = 1; gram->fGramKind == kGramSimple && i <= column->fCount; ++i) {
        TGramObject* item = column->GetGramObject(i);
        if (item != nullptr && item->fKind == 302 && !target.fSecondTagging) {
          SetError(err, kConstructCheckList, 29, item);
          err.fInsert = target.fTextName;
          return false;
        }
      }
      if (c > 1 && HasItemOfKind(column, 513) && HasItemOfKind(columns->GetColumnList(c - 1), 513)) {
        SetError(err, kConstructCheckList, 42, first, 43);
        return false;
      }
      if (!CheckColumnItems(column, target, err)) return false;
      if (!IsNewerSyntaxKind(target.fTextSyntaxKind)) {
        for (int16_t i = 2; i <= column->fCount; ++i) {
          TGramObject* item = column->GetGramObject(i);
          if (item != nullptr && item->fKind >= 513 && item->fKind <= 515) {
            SetError(err, kConstructCheckList, 37, item);
            return false;
          }
        }
      }
    }
  }
  // 5. Links: they stay within the used columns and reach negated columns
  // only from a neighbour.
  std::vector<int16_t> withinToNegatedEnd;
  for (int16_t l = 1; links != nullptr && l <= links->fCount; ++l) {
    TGramObject* link = links->GetGramObject(l);
    if (link == nullptr) continue;
    const int16_t from = link->GetStartColumn(), to = link->GetEndColumn();
    if (to > usedColumns || from > usedColumns) {
      SetError(err, kConstructCheckList, 10, link);
      return false;
    }
    const bool fromNegated = from >= 1 && ColumnNegated(columns, from);
    const bool toNegated = to >= 1 && ColumnNegated(columns, to);
    if (!fromNegated && !toNegated) continue;
    if (link->fKind == kInterGramKind) {
      SetError(err, kConstructCheckList, 11, link);
      return false;
    }
    if (link->fKind != kWithinGramKind && link->fKind != kAgreeGramKind) continue;
    const bool firstEnd = ColumnNegated(columns, 1) && (from == 1 || to == 1);
    const bool lastEnd = ColumnNegated(columns, usedColumns) && (from == usedColumns || to == usedColumns);
    if (firstEnd && !((from == 1 && to <= 2) || (to == 1 && from <= 2))) {
      SetError(err, kConstructCheckList, 19, link);
      return false;
    }
    if (lastEnd && !((to == usedColumns && from == usedColumns - 1) || (from == usedColumns && to == usedColumns - 1))) {
      SetError(err, kConstructCheckList, 19, link);
      return false;
    }
    if (link->fKind == kWithinGramKind && (firstEnd || lastEnd)) {
      const int16_t end = firstEnd ? int16_t{1} : usedColumns;
      for (int16_t seen : withinToNegatedEnd) {
        if (seen == end) {
          SetError(err, kConstructCheckList, 20, link);
          return false;
        }
      }
      withinToNegatedEnd.push_back(end);
      if (link->fNegated) {
        SetError(err, kConstructCheckList, 33, link);
        return false;
      }
    }
  }
  // 6. Inter-text links carry a sub-construct of their own.
  for (int16_t l = 1; links != nullptr && l <= links->fCount; ++l) {
    TGramObject* link = links->GetGramObject(l);
    if (link == nullptr || link->fKind != kInterGramKind) continue;
    TColumnList* members = link->GetMembers();
    TGramObject* first = FirstItem(members);
    if (first == nullptr) {
      SetError(err, kConstructCheckList, 24, link);
      return false;
    }
    if (first->fNegated) {
      SetError(err, kConstructCheckList, 7, first);
      return false;
    }
    if (first->fKind == kPlaceGramKind || first->fIsPlace) {
      SetError(err, kConstructCheckList, 9, first);
      return false;
    }
    if (!CheckColumnItems(members, target, err)) return false;
  }
  // 7. Inter-text and agreement links may not reach a column that holds a clause.
  for (int16_t l = 1; links != nullptr && l <= links->fCount; ++l) {
    TGramObject* link = links->GetGramObject(l);
    if (link == nullptr || !IsLinkKind(link->fKind) || link->fKind == kWithinGramKind) continue;
    for (int16_t end : {link->GetStartColumn(), link->GetEndColumn()}) {
      TColumnList* column = end >= 1 ? columns->GetColumnList(end) : nullptr;
      if (column != nullptr && column->fHoldsClause) {
        SetError(err, kConstructCheckList, 18, link);
        return false;
      }
    }
  }
  // 8. Negated columns between others.
  if (!CheckNegatedInnerColumns(columns, links, usedColumns, err)) return false;
  // 9. Items that need the wider option mode.
  if (!inner) {
    bool wide = false;
    auto visit = [&](TGramObject* item) {
      if (item->fKind == 516) wide = true;
      return !wide;
    };
    VisitElements(columns, visit);
    if (wide && target.fOptionMode < 2) target.fOptionMode = 2;
  }
  return true;
}

namespace {

std::string TrimCountingLead(const std::string& text, int32_t& offset) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  offset = static_cast<int32_t>(begin);
  return text.substr(begin, end - begin);
}

// One part of a place item: digits, or with signs allowed '-' and '+' before them.
int16_t ReadPlacePart(const std::string& part, bool signsAllowed, int32_t& value) {
  value = 0;
  if (part.size() > 5) return 34;
  bool negative = false, digits = false, anyChar = false;
  for (char ch : part) {
    if (ch == ' ') continue;
    anyChar = true;
    if (ch >= '0' && ch <= '9') {
      digits = true;
      value = value * 10 + (ch - '0');
    } else if (signsAllowed && !digits && (ch == '-' || ch == '+')) {
      if (ch == '-') negative = !negative;
    } else {
      return 18;
    }
  }
  if (!anyChar || value == 0) return 19;
  if (negative) value = -value;
  return 0;
}

}  // namespace

int16_t ReadPlaceRange(const std::string& text, int32_t& from, int32_t& to, int32_t& errStart, int32_t& errEnd) {
  from = 0;
  to = 0;
  int32_t lead = 0;
  const std::string trimmed = TrimCountingLead(text, lead);
  size_t split = trimmed.find(static_cast<char>(kEnDash));
  if (split == std::string::npos) {
    split = trimmed.find('-');
    if (split == 0) split = std::string::npos;
  }
  const std::string firstRaw = split == std::string::npos ? trimmed : trimmed.substr(0, split);
  int32_t firstLead = 0;
  const std::string first = TrimCountingLead(firstRaw, firstLead);
  const bool signs = !first.empty() && first[0] == '-';
  int16_t code = ReadPlacePart(first, signs, from);
  if (code != 0) {
    errStart = lead + firstLead;
    errEnd = errStart + static_cast<int32_t>(first.size());
    return code;
  }
  if (split == std::string::npos) return 0;
  int32_t secondLead = 0;
  const std::string second = TrimCountingLead(trimmed.substr(split + 1), secondLead);
  errStart = lead + static_cast<int32_t>(split) + 1 + secondLead;
  errEnd = errStart + static_cast<int32_t>(second.size());
  code = ReadPlacePart(second, signs, to);
  if (code != 0) return code;
  if ((from < 0 && to >= from) || (from > 0 && to <= from)) return 20;
  return 0;
}

namespace {

// The reverse of a clause's depth digits for its first `count` columns: they
// stand one per inner column after the '_' 17 characters before the text's end.
void ReverseDepthDigits(std::string& text, int16_t count) {
  if (text.size() < 17 || count < 2) return;
  const size_t first = text.size() - 17;
  const size_t n = std::min<size_t>(static_cast<size_t>(count), 16);
  std::reverse(text.begin() + static_cast<std::ptrdiff_t>(first),
               text.begin() + static_cast<std::ptrdiff_t>(first + n));
}

int16_t LastUsedColumn(TElements* columns) {
  for (int16_t c = columns != nullptr ? columns->fCount : 0; c >= 1; --c) {
    TColumnList* column = columns->GetColumnList(c);
    if (column != nullptr && column->fCount > 0) return c;
  }
  return 0;
}

class TConstructBuilder {
 public:
  TConstructBuilder(TGramDoc* gram, TConstructTarget& target, TConstructError& err)
      : fGram(gram), fTarget(target), fErr(err) {}

  std::unique_ptr<TParseUnit> BuildUnits(TElements* columns, TColumnList* links, bool inner, bool reverse,
                                         int16_t used) {
    const bool hebrew = fGram->fGramKind == kGramHebrew;
    auto unit = std::make_unique<TParseUnit>(fTarget.fDoc, fTarget.fText);
    const bool reversed = inner ? (reverse && fNestDepth < 3) : reverse;
    const int16_t order = hebrew ? 2 : 1;
    unit->fConstructOrder = reversed ? static_cast<int16_t>(3 - order) : order;
    if (!BuildTerm(columns, reversed, used, unit->fTerm.get())) return nullptr;
    if (!AddLinkModifiers(columns, links, reversed, used, unit->fTerm.get())) return nullptr;
    AddPhraseGapModifier(unit->fTerm.get());
    return unit;
  }

  int16_t fNestDepth = 0;

 private:
  bool BuildTerm(TElements* columns, bool reversed, int16_t used, TWdSequence* term) {
    // The choice travels with the run: a setting would be shared with other
    // searches and workers running at the same time.
    if (fGram->fGramKind == kGramHebrew) {
      fTarget.fHebrewSyntaxChoice = fGram->fSyntaxKind;
      if (fTarget.fRun != nullptr) fTarget.fRun->fHebrewSyntaxChoice = fGram->fSyntaxKind;
    }
    for (int16_t step = 1; step <= used; ++step) {
      const int16_t c = reversed ? static_cast<int16_t>(used - step + 1) : step;
      TColumnList* column = columns->GetColumnList(c);
      TGramObject* first = FirstItem(column);
      if (first == nullptr) return Fail(kConstructCheckList, 6, nullptr);
      // A negated column becomes a before/after condition of its neighbours.
      if (first->fNegated) continue;
      if (!BuildColumnConditions(column, term, reversed, true)) return false;
    }
    return true;
  }

  bool BuildColumnConditions(TColumnList* column, TWdSequence* term, bool reversed, bool markNegation) {
    if (column == nullptr || column->fCount == 0) return Fail(kConstructCheckList, 6, nullptr);
    bool previousWasTag = false;
    for (int16_t i = 1; i <= column->fCount; ++i) {
      TGramObject* item = column->GetGramObject(i);
      if (item == nullptr) continue;
      if (item->fKind == kPlaceGramKind) {
        if (!ReadPlaceItem(item, term)) return false;
      } else if (item->GetClauseElements() != nullptr) {
        if (!BuildClauseItem(item, i == 1, previousWasTag, term, reversed)) return false;
      } else if (!BuildTextItem(item, i == 1, previousWasTag, term, markNegation, false, 0)) {
        return false;
      }
      previousWasTag = IsTagKind(item->fKind);
    }
    return true;
  }

  // clauseColumns: for a clause read with its columns reversed, how many
  // depth digits to reverse (0: the text as written).
  bool BuildTextItem(TGramObject* item, bool firstOfColumn, bool previousWasTag, TWdSequence* term,
                     bool markNegation, bool silent, int16_t clauseColumns) {
    std::string text;
    int16_t textOffset = 0;
    bool keyNumbers = false, inQuotes = false, error = false;
    const bool unicode = fTarget.fText != nullptr && fTarget.fText->IsUnicode();
    item->AppendSearchText(text, textOffset, previousWasTag, false, unicode, keyNumbers, inQuotes, error);
    if (error || text.find_first_not_of(' ') == std::string::npos) {
      return Fail(kConstructTextList, 82, item);
    }
    // A column's negation is the column's (a before/after condition, or the
    // slot's column flag), not a condition the word's own slot excludes.
    if (firstOfColumn && item->fNegated && text[0] == '-') {
      text.erase(0, 1);
      if (textOffset > 0) --textOffset;
    }
    ReverseDepthDigits(text, clauseColumns);
    TCharArray chars(text);
    TParseBuild build(&chars, static_cast<int16_t>(text.size()), 0, fTarget.fText, fTarget.fDoc, inQuotes,
                      fTarget.fRun);
    build.fKeyNumberDefault = keyNumbers;
    build.fThirdListDefault = IsWordKind(item->fKind) && keyNumbers;
    int16_t position = 0, readError = 0;
    bool atEnd = false;
    build.ReadWordSlot(position, readError, atEnd, firstOfColumn, term, fTarget.fDoc);
    if (readError != 0) {
      fErr.fStart = 0;
      fErr.fEnd = 0;
      if (fTarget.fDoc != nullptr) {
        const TError& rec = fTarget.fDoc->GetError();
        fErr.fStart = rec.fStart - textOffset;
        fErr.fEnd = rec.fEnd - textOffset;
        fErr.fInsert = rec.fInsert;
        fErr.fValue = rec.fValue;
      }
      Fail(kConstructTextList, readError, item, false);
      if (silent) fErr.fSilent = true;
      return false;
    }
    if (firstOfColumn && markNegation) {
      if (TTagSet* set = term->LastTagSet()) set->fColumnNegated = item->fNegated;
    }
    return true;
  }

  // A clause item is read as text; its inner construct becomes the tree whose
  // hits the clause's word slot starts from.
  bool BuildClauseItem(TGramObject* item, bool firstOfColumn, bool previousWasTag, TWdSequence* term,
                       bool reversed) {
    TElements* innerColumns = item->GetClauseElements();
    const int16_t digits = reversed ? LastUsedColumn(innerColumns) : int16_t{0};
    if (!BuildTextItem(item, firstOfColumn, previousWasTag, term, true, true, digits)) return false;
    int16_t innerUsed = 0;
    if (!CheckConstruct(fGram, innerColumns, item->GetClauseConnectors(), true, fTarget, innerUsed, fErr)) {
      return false;
    }
    if (innerUsed == 0) return true;
    ++fNestDepth;
    auto inner = BuildUnits(innerColumns, item->GetClauseConnectors(), true, reversed, innerUsed);
    if (!inner) return false;
    TTagSet* set = term->LastTagSet();
    if (set == nullptr) return Fail(kConstructCheckList, 9, item);
    set->fClauseUnit = std::move(inner);
    SetNestedUnitHook(&ClauseTreeOf);
    return true;
  }

  bool ReadPlaceItem(TGramObject* item, TWdSequence* term) {
    int32_t from = 0, to = 0, start = 0, end = 0;
    const int16_t code = ReadPlaceRange(item->Text(), from, to, start, end);
    if (code != 0) {
      fErr.fStart = start;
      fErr.fEnd = end;
      return Fail(kPlaceItemList, code, item, false);
    }
    TTagSet* set = term->LastTagSet();
    if (set == nullptr) return Fail(kConstructCheckList, 9, item);
    set->fPlaceFrom = from;
    set->fPlaceTo = to;
    set->fPlaceNegated = item->fNegated;
    return true;
  }

  // ---- links ----

  // Word position of a used column in the term: negated columns hold no slot.
  int16_t TermPosition(TElements* columns, int16_t column, bool reversed, int16_t used) {
    int16_t position = 1;
    if (reversed) {
      for (int16_t c = static_cast<int16_t>(column + 1); c <= used; ++c)
        if (!ColumnNegated(columns, c)) ++position;
      return position;
    }
    position = column;
    for (int16_t c = 1; c < column; ++c)
      if (ColumnNegated(columns, c)) --position;
    return position;
  }

  bool ModifierFailed(TGramObject* link, const TModifierError& error) {
    fErr.fStart = error.start;
    fErr.fEnd = error.end;
    return Fail(kConstructCheckList, error.index, link, false);
  }

  TAgreeNames& AgreeNames() {
    if (!fAgreeNamesLoaded) {
      fAgreeNamesLoaded = true;
      fRoots = gSearchServiceHooks.rootsModule != nullptr
                   ? gSearchServiceHooks.rootsModule(fGram->fGramKind == kGramHebrew ? 3 : 2)
                   : nullptr;
      fAgreeNames = LoadAgreeNames(fGram->fGramKind, fRoots != nullptr);
    }
    return fAgreeNames;
  }

  std::unique_ptr<TAgreeModifier> MakeAgreement(TGramObject* link, int16_t from, int16_t to) {
    const bool simple = fGram->fGramKind == kGramSimple;
    const bool keyNumbers = fTarget.fText != nullptr && fTarget.fText->fKeyNumbers;
    TModifierError error;
    std::vector<int16_t> features = ReadAgreeFeatures(link->Text(), AgreeNames(), simple, keyNumbers, error);
    if (error.index != 0) {
      ModifierFailed(link, error);
      return nullptr;
    }
    auto agree = std::make_unique<TAgreeModifier>(from, to, std::move(features), simple,
                                                  fGram->fGramKind == kGramHebrew, link->fNegated, fTarget.fDoc,
                                                  fTarget.fText);
    agree->fRootOf = RootsOfLexicalForms(fRoots);
    return agree;
  }

  bool AddLinkModifiers(TElements* columns, TColumnList* links, bool reversed, int16_t used, TWdSequence* term) {
    std::vector<std::pair<TWithinModifier*, TGramObject*>> withins;
    std::vector<TConstructRelation> relations;
    for (int16_t l = 1; links != nullptr && l <= links->fCount; ++l) {
      TGramObject* link = links->GetGramObject(l);
      if (link == nullptr || !IsLinkKind(link->fKind)) continue;
      int16_t a = link->GetStartColumn(), b = link->GetEndColumn();
      if (a > b) std::swap(a, b);
      // Relations are read as if the construct stood mirrored.
      TConstructRelation relation{link->fKind, reversed ? static_cast<int16_t>(used - b + 1) : a,
                                  reversed ? static_cast<int16_t>(used - a + 1) : b, link->Text()};
      relations.push_back(relation);
      const bool touchesNegated = ColumnNegated(columns, a) || ColumnNegated(columns, b);
      if (touchesNegated && link->fKind != kInterGramKind) continue;
      int16_t from = TermPosition(columns, a, reversed, used), to = TermPosition(columns, b, reversed, used);
      if (from > to) std::swap(from, to);
      if (link->fKind == kWithinGramKind) {
        TModifierError error;
        auto within = TWithinModifier::FromItemText(link->Text(), from, to, link->fNegated, fTarget.fDoc,
                                                    fTarget.fText, error);
        if (!within) return ModifierFailed(link, error);
        withins.emplace_back(within.get(), link);
        term->AddModifier(within.release());
      } else if (link->fKind == kAgreeGramKind) {
        auto agree = MakeAgreement(link, from, to);
        if (!agree) return false;
        term->AddModifier(agree.release());
      } else if (link->fKind == kInterGramKind) {
        auto sub = std::make_unique<TWdSequence>();
        if (!BuildColumnConditions(link->GetMembers(), sub.get(), reversed, false)) return false;
        term->AddModifier(new TInterModifier(from, to, std::move(sub), link->fNegated, fTarget.fDoc, fTarget.fText));
      }
    }
    if (!AddPrePostModifiers(columns, links, reversed, used, relations, term)) return false;
    return CheckWithinLimits(withins);
  }

  // Every negated column: a word that must not stand before, after or
  // between the others.
  bool AddPrePostModifiers(TElements* columns, TColumnList* links, bool reversed, int16_t used,
                           const std::vector<TConstructRelation>& relations, TWdSequence* term) {
    int16_t negatedBefore = 0;
    for (int16_t step = 1; step <= used; ++step) {
      const int16_t c = reversed ? static_cast<int16_t>(used - step + 1) : step;
      if (!ColumnNegated(columns, c)) continue;
      TColumnList* column = columns->GetColumnList(c);
      auto sub = std::make_unique<TWdSequence>();
      if (!BuildColumnConditions(column, sub.get(), reversed, false)) return false;
      const TPrePostPlan plan = PlanPrePost(step, step, negatedBefore, used, relations);
      auto modifier = std::make_unique<TPrePostModifier>(plan.position, std::move(sub), plan.minDistance,
                                                         plan.maxDistance, plan.backward, plan.between,
                                                         fTarget.fDoc, fTarget.fText);
      modifier->fColumn = c;
      modifier->fNegatedBefore = negatedBefore;
      for (int16_t l = 1; links != nullptr && l <= links->fCount; ++l) {
        TGramObject* link = links->GetGramObject(l);
        if (link == nullptr || link->fKind != kAgreeGramKind) continue;
        if (link->GetStartColumn() != c && link->GetEndColumn() != c) continue;
        auto agree = MakeAgreement(link, static_cast<int16_t>(link->GetStartColumn() - negatedBefore),
                                   static_cast<int16_t>(link->GetEndColumn() - negatedBefore));
        if (!agree) return false;
        modifier->fAgreements.push_back(std::move(agree));
      }
      term->AddModifier(modifier.release());
      ++negatedBefore;
    }
    return true;
  }

  // A negated distance reaching outside the plain ones can never be told apart.
  bool CheckWithinLimits(const std::vector<std::pair<TWithinModifier*, TGramObject*>>& withins) {
    int16_t lowest = INT16_MAX, highest = 0;
    for (const auto& [within, link] : withins) {
      if (within->fNegated) continue;
      lowest = std::min(lowest, within->fFromPos);
      highest = std::max(highest, within->fToPos);
    }
    for (const auto& [within, link] : withins) {
      if (!within->fNegated || (within->fFromPos >= lowest && within->fToPos <= highest)) continue;
      fErr.fStart = 0;
      fErr.fEnd = link->GetTextLength();
      return Fail(kConstructCheckList, 17, link, false);
    }
    return true;
  }

  // Columns not all chained by distances may stand anywhere in the unit, in order.
  void AddPhraseGapModifier(TWdSequence* term) {
    const int16_t last = term->fNumTagSets;
    std::vector<int16_t> froms, tos;
    for (const auto& m : term->fModifiers) {
      if (m->fKind != kWithinModifier) continue;
      froms.push_back(m->fFromPos);
      tos.push_back(m->fToPos);
    }
    auto among = [](const std::vector<int16_t>& list, int16_t p) {
      return std::find(list.begin(), list.end(), p) != list.end();
    };
    bool chained = last >= 2 && !froms.empty() && among(froms, 1) && among(tos, last);
    for (int16_t p = 2; chained && p < last; ++p) chained = among(froms, p) && among(tos, p);
    if (chained) return;
    term->AddModifier(new TWithinModifier(1, last, kDefaultPrePostWindow, 0, false, fTarget.fDoc, fTarget.fText));
  }

  bool Fail(int16_t list, int16_t code, TGramObject* item, bool clearRange = true) {
    if (!fErr.Failed()) {
      fErr.fList = list;
      fErr.fCode = code;
      fErr.fItem = item;
      if (clearRange) {
        fErr.fStart = 0;
        fErr.fEnd = 0;
      }
    }
    return false;
  }

  TGramDoc* fGram;
  TConstructTarget& fTarget;
  TConstructError& fErr;
  TAgreeNames fAgreeNames;
  TSearchRoots* fRoots = nullptr;
  bool fAgreeNamesLoaded = false;
};

}  // namespace


std::unique_ptr<TParseUnit> BuildConstructTree(TGramDoc* gram, TConstructTarget& target, TConstructError& err) {
  err = TConstructError();
  if (gram == nullptr) return nullptr;
  if (target.fText != nullptr) {
    target.fTextLanguage = target.fText->fLang;
    target.fTextTagged = target.fText->fTagged;
    if (target.fTextName.empty()) target.fTextName = target.fText->fModuleName;
  }
  const int16_t languageError = CheckConstructLanguage(GetConstructLanguage(gram), gram->fGramKind, target);
  if (languageError != 0) {
    SetError(err, kConstructTextList, languageError, nullptr);
    err.fInsert = languageError == 94 || target.fDoc == nullptr ? std::string() : target.fDoc->GetName();
    return nullptr;
  }
  int16_t used = 0;
  if (!CheckConstruct(gram, gram->fElements.get(), gram->fConnectors.get(), false, target, used, err)) return nullptr;
  TConstructBuilder builder(gram, target, err);
  auto forward = builder.BuildUnits(gram->fElements.get(), gram->fConnectors.get(), false, false, used);
  if (!forward) return nullptr;
  if (!gram->fBothDirections) return forward;
  builder.fNestDepth = 0;
  auto backward = builder.BuildUnits(gram->fElements.get(), gram->fConnectors.get(), false, true, used);
  if (!backward) return nullptr;
  int16_t scope = 0;
  const TVsTable* table = nullptr;
  GetFunctionScope(target.fDoc, target.fText, scope, table);
  auto root = std::make_unique<TParseUnit>(target.fDoc, target.fText);
  root->fFunction = std::make_unique<TORFunction>(scope, table, 2);
  root->fLeft = std::move(forward);
  root->fRight = std::move(backward);
  return root;
}
