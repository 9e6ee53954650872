#include "search/modifiers/search_modifiers.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "foundation/string_edit.h"
#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "modules/text/version.h"
#include "platform/text/string_lists.h"
#include "search/parse_unit.h"
#include "search/scan_record.h"
#include "search/search_services.h"
#include "modules/text/words/syntax_word_info.h"
#include "platform/text/search_operators.h"
#include "search/search_term.h"
#include "search/syntax/syntax_codes.h"
#include "search/syntax/syntax_items.h"
#include "search/syntax/syntax_match.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "search/word_hit.h"

namespace {

// The needs of a slot's inner construct: its leaves' slots and relations.
void NoteTreeNeeds(const TProtoParseUnit* unit, TModifierNeeds& needs) {
  if (unit == nullptr) return;
  NoteTreeNeeds(unit->fLeft.get(), needs);
  NoteTreeNeeds(unit->fRight.get(), needs);
  if (unit->fTerm == nullptr) return;
  for (int32_t s = 1; s <= unit->fTerm->fNumTagSets; ++s) NoteSlotNeeds(unit->fTerm->GetTagSet(s), needs);
  for (const auto& modifier : unit->fTerm->fModifiers) modifier->NoteDataNeeds(needs);
}

}  // namespace

void NoteSlotNeeds(const TTagSet* tagSet, TModifierNeeds& needs) {
  if (tagSet == nullptr) return;
  NoteTreeNeeds(tagSet->fClauseUnit.get(), needs);
  for (int32_t n = 1; n <= tagSet->fCount; ++n) {
    const TTagCondition* c = tagSet->Condition(n);
    if (c == nullptr) continue;
    switch (c->code) {
      case kCondKeyNumber: needs.code17 = true; break;
      case kCondTagPattern:
      case kCondTagName: needs.part1 = true; break;
      case kCondSyntax: needs.syntax = true; break;
      case kCondInterText:
        needs.part0 = true;
        needs.interText = true;
        break;
      case kCondPunctuation:
      case kCondInflected: needs.part0 = true; break;
      case kCondLexical: needs.part2 = true; break;
      default: break;
    }
  }
}

TParseModifier::TParseModifier(int16_t kind, int16_t fromPos, int16_t toPos, TSearchDocument* document,
                               TProtoVersion* module, bool negated)
    : fFromPos(fromPos), fToPos(toPos), fKind(kind), fDocument(document), fModule(module), fNegated(negated) {}

TParseModifier::~TParseModifier() = default;

namespace {

// Word n of the unit as the code positions it stands at (several for a divided word).
std::vector<int32_t> CodePositionsOf(int32_t word, const TVerseWordIndex& index) {
  std::vector<int32_t> out;
  if (word < 1 || word > index.WordCount()) return out;
  const int32_t entry = index.fPositions.Get(word);
  if (entry > 0) {
    out.push_back(entry);
  } else if (const TLongIntArray* list = index.AlternativesOf(word)) {
    for (int32_t a = 1; a <= list->Count(); ++a) out.push_back(list->Get(a));
  }
  return out;
}

int32_t CodeAt(const ScanDataRec& rec, int32_t part, int32_t codePos) {
  const TLongIntArray* codes = rec.Part(part);
  if (codes == nullptr || codePos < 1 || codePos > codes->Count()) return 0;
  return codes->Get(codePos);
}

std::string ListWord(TProtoWordList* list, int32_t code) {
  std::string text;
  if (list == nullptr || code < 1 || code > list->GetCount()) return text;
  list->GetWord(code, false, false, text);
  return text;
}

}  // namespace

bool ReadDistanceText(const std::string& text, int32_t& first, int32_t& second) {
  first = 0;
  second = 0;
  size_t i = 0;
  auto readNumber = [&](int32_t& value) {
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) return false;
    int64_t v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      v = std::min<int64_t>(v * 10 + (text[i] - '0'), INT32_MAX);
      ++i;
    }
    value = static_cast<int32_t>(v);
    return true;
  };
  if (!readNumber(first)) return false;
  readNumber(second);
  return true;
}

TWithinModifier::TWithinModifier(int16_t fromPos, int16_t toPos, int32_t distance, int32_t distanceTo,
                                 bool negated, TSearchDocument* document, TProtoVersion* module)
    : TParseModifier(kWithinModifier, fromPos, toPos, document, module, negated),
      fDistance(distance),
      fDistanceTo(distanceTo) {
  if (const auto* text = dynamic_cast<const TVersion*>(module)) fTagged = text->fTagged;
}

std::unique_ptr<TWithinModifier> TWithinModifier::FromItemText(const std::string& text, int16_t fromPos,
                                                               int16_t toPos, bool negated,
                                                               TSearchDocument* document, TProtoVersion* module,
                                                               TModifierError& error) {
  error = {};
  int32_t first = 0;
  int32_t second = 0;
  ReadDistanceText(text, first, second);
  const int32_t larger = second != 0 ? second : first;
  if (larger < toPos - fromPos) {
    error = {16, 0, static_cast<int32_t>(text.size())};
    return nullptr;
  }
  return std::make_unique<TWithinModifier>(fromPos, toPos, first, second, negated, document, module);
}

void TWithinModifier::NoteDataNeeds(TModifierNeeds& needs) const {
  if (fTagged)
    needs.part2 = true;
  else
    needs.part0 = true;
}

bool TWithinModifier::DistanceHolds(int32_t d, bool allowZero) const {
  bool holds = allowZero ? d >= 0 : d > 0;
  if (holds) holds = fDistanceTo != 0 ? (d >= fDistance && d <= fDistanceTo) : d <= fDistance;
  return holds;
}

namespace {

// One side of a within relation read from its slot's syntax code.
struct TWithinSide {
  bool units = false;  // counts in syntax units, not words
  bool fine = false;
  int32_t group = -1;  // of a fine unit of the general kind
  bool allowZero = false;
};

TWithinSide ReadWithinSide(int16_t syntaxKind, int64_t code) {
  TWithinSide side;
  if (syntaxKind == 3) {
    const int16_t cls = ClassifyPhraseCode(code);
    side.units = cls > 0;
    side.fine = cls == 1 || cls == 2;
    return side;
  }
  const bool fine = code >= -5000 && code <= -101;
  const bool coarse = code >= -50000 && code <= -5201;
  side.units = fine || coarse;
  side.fine = fine;
  if (fine) side.group = static_cast<int32_t>((code + 5000) / 1000);
  side.allowZero = (fine || coarse || code == -5130) && syntaxKind == 0;
  return side;
}

// The codes a slot's first condition tries (one plain side when it is no syntax condition).
std::vector<int64_t> SideCodes(const TTagSet& set, bool& syntax) {
  std::vector<int64_t> codes;
  const TTagCondition* first = set.Condition(1);
  syntax = first != nullptr && first->code == kCondSyntax && first->group != nullptr;
  if (!syntax) return {0};
  for (int32_t n = 1; n <= SyntaxItemCount(*first->group); ++n)
    if (const TOperatorRec* item = SyntaxItem(*first->group, n)) codes.push_back(item->fCode);
  if (codes.empty()) syntax = false;
  if (codes.empty()) codes.push_back(0);
  return codes;
}

// The word runs a side stands for: its word alone, or its syntax node's runs.
bool SideRanges(const ScanDataRec& rec, const TTagSet& set, const TWithinSide& side, bool searchBack,
                TScanLimits& ranges) {
  const int32_t word = set.fMatchedWord;
  ranges.clear();
  if (!side.units) {
    ranges.emplace_back(word, word);
    return true;
  }
  TSyntaxMatchState state;
  state.fSyntaxNodes = rec.fSyntaxNodes;
  state.fSyntaxWordCount = rec.fSyntaxWordCount;
  const TSyntaxWdInfo* info = rec.fSyntaxNodes != nullptr && word >= 1 && word <= rec.fSyntaxWordCount &&
                                      word <= rec.fSyntaxNodes->Count()
                                  ? rec.fSyntaxNodes->Get(word)
                                  : nullptr;
  if (info == nullptr) return false;
  int32_t level = 0;
  bool fine = side.fine;
  if (fine && set.fSyntaxHitCount > 0) {
    const int32_t last = std::min<int32_t>(set.fSyntaxHitCount, kMaxSyntaxHits) - 1;
    level = set.fSyntaxHitLevels[static_cast<size_t>(last)] + 1;
  } else if (fine) {
    level = info->fD;
  } else {
    level = info->fL;
  }
  CollectNodeRanges(level, word, ranges, searchBack, fine, state);
  // A group-3 unit is one unbroken stretch.
  if (side.group == 3 && ranges.size() != 1) return false;
  return !ranges.empty();
}

}  // namespace

bool TWithinModifier::Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) {
  if (term == nullptr) return fNegated;
  const TTagSet* from = term->GetTagSet(fFromPos);
  const TTagSet* to = term->GetTagSet(fToPos);
  if (to == nullptr) to = term->LastTagSet();
  if (from == nullptr || to == nullptr) return fNegated;
  bool fromSyntax = false, toSyntax = false;
  const std::vector<int64_t> fromCodes = SideCodes(*from, fromSyntax);
  const std::vector<int64_t> toCodes = SideCodes(*to, toSyntax);
  bool holds = false;
  if (!fromSyntax && !toSyntax) {
    holds = DistanceHolds(to->fMatchedWord - from->fMatchedWord, false);
  } else {
    TScanLimits fromRanges, toRanges;
    for (size_t a = 0; a < fromCodes.size() && !holds; ++a) {
      const TWithinSide fromSide = fromSyntax ? ReadWithinSide(rec.fSyntaxKind, fromCodes[a]) : TWithinSide{};
      if (!SideRanges(rec, *from, fromSide, false, fromRanges)) continue;
      for (size_t b = 0; b < toCodes.size() && !holds; ++b) {
        const TWithinSide toSide = toSyntax ? ReadWithinSide(rec.fSyntaxKind, toCodes[b]) : TWithinSide{};
        if (!SideRanges(rec, *to, toSide, true, toRanges)) continue;
        const bool allowZero = fromSide.allowZero || toSide.allowZero;
        // A group-2 unit reaches from its last run on one side and to its first on the other.
        const size_t fromFirst = fromSide.group == 2 ? fromRanges.size() - 1 : 0;
        const size_t toLast = toSide.group == 2 ? 1 : toRanges.size();
        for (size_t i = fromFirst; i < fromRanges.size() && !holds; ++i)
          for (size_t j = 0; j < toLast && !holds; ++j)
            holds = DistanceHolds(toRanges[j].first - fromRanges[i].second, allowZero);
      }
    }
  }
  return fNegated ? !holds : holds;
}

bool InterWordsHold(int32_t from, int32_t to, bool negated, const std::function<bool(int32_t)>& meets) {
  for (int32_t w = from + 1; w < to; ++w) {
    const bool m = meets(w);
    if (!negated && !m) return false;
    if (negated && m) return false;
  }
  return true;
}

TInterModifier::TInterModifier(int16_t fromPos, int16_t toPos, std::unique_ptr<TWdSequence> subTerm, bool negated,
                               TSearchDocument* document, TProtoVersion* module)
    : TParseModifier(kInterModifier, fromPos, toPos, document, module, negated), fSubTerm(std::move(subTerm)) {
  if (fSubTerm != nullptr) fSubTagSet = fSubTerm->GetTagSet(1);
}

TInterModifier::~TInterModifier() = default;

void TInterModifier::NoteDataNeeds(TModifierNeeds& needs) const { NoteSlotNeeds(fSubTagSet, needs); }

bool TInterModifier::Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) {
  if (term == nullptr || fSubTagSet == nullptr) return false;
  const TTagSet* from = term->GetTagSet(fFromPos);
  const TTagSet* to = term->GetTagSet(fToPos);
  if (from == nullptr || to == nullptr) return false;
  TTagSet* sub = fSubTagSet;
  return InterWordsHold(from->fMatchedWord, to->fMatchedWord, fNegated, [&](int32_t w) {
    if (!fSubTerm->MatchSlot(w, 1, nullptr, sub, rec, index)) return false;
    if (sub->fPlaceFrom <= 0) return true;
    const bool inPlace = sub->fPlaceTo <= 0 ? w == sub->fPlaceFrom : (w >= sub->fPlaceFrom && w <= sub->fPlaceTo);
    return sub->fPlaceNegated ? !inPlace : inPlace;
  });
}

TAgreeNames LoadAgreeNames(int16_t constructKind, bool hasRoots) {
  TAgreeNames out;
  auto add = [&](int16_t list, int16_t index, int16_t feature) {
    std::string text;
    GetListStringMac(list, index, text);
    if (text.empty()) return;
    LowerCaseMacRoman(text);
    out.names.emplace_back(feature, text);
  };
  if (constructKind == 1) {
    add(5521, 1, 1);
    add(5521, 2, 2);
    return out;
  }
  for (int16_t i = 1; i <= 3; ++i) add(5520, i, i);
  if (hasRoots)
    for (int16_t i = 4; i <= 6; ++i) add(5520, i, static_cast<int16_t>(i + 11));
  const int16_t list = constructKind == 2 ? 5200 : 6200;
  for (int16_t i = 1; i <= 11; ++i) add(list, i, static_cast<int16_t>(i + 3));
  return out;
}

std::vector<int16_t> ReadAgreeFeatures(const std::string& text, const TAgreeNames& names, bool simple,
                                       bool moduleHasKeyNumbers, TModifierError& error) {
  error = {};
  std::vector<int16_t> features;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    std::string word = text.substr(start, i - start);
    LowerCaseMacRoman(word);
    const auto range = [&](int16_t index) {
      error = {index, static_cast<int32_t>(start), static_cast<int32_t>(i)};
    };
    int16_t feature = 0;
    for (const auto& [code, name] : names.names) {
      if (name.compare(0, word.size(), word) != 0 || word.size() > name.size()) continue;
      if (feature != 0) {
        range(1);
        return {};
      }
      feature = code;
    }
    if (feature == 0) {
      range(2);
      return {};
    }
    if (std::find(features.begin(), features.end(), feature) != features.end()) {
      range(4);
      return {};
    }
    if (simple && feature == 2 && !moduleHasKeyNumbers) {
      range(28);
      return {};
    }
    features.push_back(feature);
  }
  if (features.empty()) error = {3, 0, static_cast<int32_t>(text.size())};
  return features;
}

namespace {

std::vector<std::string> RootParts(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',') {
      parts.push_back(part);
      part.clear();
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    } else {
      part += text[i];
    }
  }
  return parts;
}

}  // namespace

bool RootTextsAgree(const std::string& a, const std::string& b, bool ordered, const std::vector<std::string>& skipped) {
  const auto pa = RootParts(a);
  const auto pb = RootParts(b);
  if (ordered) {
    bool equal = false;
    for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
      equal = pa[i] == pb[i];
      if (!equal) break;
    }
    return equal;
  }
  const auto skip = [&](const std::string& p) {
    return std::find(skipped.begin(), skipped.end(), p) != skipped.end();
  };
  for (const auto& x : pa) {
    if (skip(x)) continue;
    for (const auto& y : pb)
      if (!skip(y) && x == y) return true;
  }
  return false;
}

bool ParseCodesAgree(int16_t feature, const std::string& a, const std::string& b, bool hebrew) {
  if (a.empty() || b.empty()) return false;
  if (feature == 3) return a[0] == b[0];
  const int16_t f = static_cast<int16_t>(feature - 3);
  auto positionIn = [&](const std::string& code) {
    int16_t position = 0;
    const char letter = code[0];
    if (hebrew)
      HebrewTagFeaturePos(f, letter, letter == 'V' && code.size() > 2 ? code[2] : ' ', position);
    else
      GreekTagFeaturePos(f, letter, position, letter == 'V' && code.size() > 5 && code[5] == 'p');
    return position;
  };
  const int16_t pa = positionIn(a);
  const int16_t pb = positionIn(b);
  if (pa == 0 || pb == 0) return false;
  const bool longA = static_cast<size_t>(pa) <= a.size();
  const bool longB = static_cast<size_t>(pb) <= b.size();
  const char ca = longA ? a[static_cast<size_t>(pa - 1)] : 0;
  const char cb = longB ? b[static_cast<size_t>(pb - 1)] : 0;
  if (hebrew) {
    if (feature == 4 && (ca == 'b' || ca == 'c' || cb == 'b' || cb == 'c')) return true;
    if (feature == 5 && ((ca == 'p' && cb == 'd') || (ca == 'd' && cb == 'p'))) return true;
    if (feature == 8 && a[0] == 'P' && b[0] == 'P' &&
        ((ca == 'x' && (cb == 'p' || cb == 'a')) || (cb == 'x' && (ca == 'p' || ca == 'a'))))
      return true;
  }
  if (longA && longB) return ca == cb;
  return !longA && !longB;
}

TAgreeModifier::TAgreeModifier(int16_t fromPos, int16_t toPos, std::vector<int16_t> features, bool simple,
                               bool hebrew, bool negated, TSearchDocument* document, TProtoVersion* module)
    : TParseModifier(kAgreeModifier, fromPos, toPos, document, module, negated),
      fFeatures(std::move(features)),
      fSimple(simple),
      fHebrew(hebrew) {
  if (!hebrew) {
    for (int16_t i = 1; i <= 32; ++i) {
      std::string name;
      GetListStringMac(15522, i, name);
      if (name.empty()) break;
      fNames.push_back(name);
    }
  }
  if (const auto* text = dynamic_cast<const TVersion*>(module)) {
    fFormList = text->WordListOfKind(0);
    fLexList = text->WordListOfKind(2);
    fTagList = text->WordListOfKind(1);
  }
}

void TAgreeModifier::NoteDataNeeds(TModifierNeeds& needs) const {
  for (int16_t f : fFeatures) {
    if (fSimple) {
      if (f == 1) needs.part0 = true;
      if (f == 2) needs.code17 = true;
    } else if (f == 1 || (f >= 15 && f <= 17)) {
      needs.part2 = true;
    } else if (f == 2) {
      needs.part0 = true;
    } else {
      needs.part1 = true;
    }
  }
}

bool TAgreeModifier::WordsAgree(const ScanDataRec& rec, int32_t a, int32_t b) const {
  for (int16_t f : fFeatures) {
    bool ok = true;
    if (fSimple) {
      if (f == 1) {
        const int32_t ca = CodeAt(rec, 0, a);
        const int32_t cb = CodeAt(rec, 0, b);
        ok = ca != 0 && std::abs(ca) == std::abs(cb);
        if (!ok && fFormList != nullptr) {
          std::string ta = ListWord(fFormList, std::abs(ca));
          std::string tb = ListWord(fFormList, std::abs(cb));
          LowerCaseMacRoman(ta);
          LowerCaseMacRoman(tb);
          ok = !ta.empty() && ta == tb;
        }
      } else if (f == 2) {
        ok = CodeAt(rec, 1, a) == CodeAt(rec, 1, b);
      }
    } else if (f == 1) {
      ok = CodeAt(rec, 2, a) == CodeAt(rec, 2, b);
    } else if (f == 2) {
      ok = CodeAt(rec, 0, a) == CodeAt(rec, 0, b);
    } else if (f >= 3 && f <= 14) {
      ok = ParseCodesAgree(f, ListWord(fTagList, CodeAt(rec, 1, a)), ListWord(fTagList, CodeAt(rec, 1, b)), fHebrew);
    } else if (f == 15) {
      ok = RootsAgree(rec, a, b);
    }
    if (!ok) return false;
  }
  return true;
}

std::function<bool(const std::string&, std::string&)> RootsOfLexicalForms(TSearchRoots* roots) {
  if (roots == nullptr || roots->RootList() == nullptr) return {};
  // Built on the first look-up, once for the run: a search tries many word pairs.
  auto table = std::make_shared<std::unordered_map<std::string, std::string>>();
  auto built = std::make_shared<bool>(false);
  return [roots, table, built](const std::string& lexical, std::string& root) {
    if (!*built) {
      *built = true;
      TProtoWordList* list = roots->RootList();
      for (int32_t n = 1; n <= list->GetCount(); ++n) {
        std::string form = roots->RootText(n);
        StripTrailingDigits(form);
        std::string text;
        list->GetWord(n, false, false, text);
        table->emplace(form, text);
      }
    }
    std::string key = lexical;
    StripTrailingDigits(key);
    const auto found = table->find(key);
    if (found == table->end()) return false;
    root = found->second;
    return true;
  };
}

bool TAgreeModifier::RootsAgree(const ScanDataRec& rec, int32_t a, int32_t b) const {
  // A word whose root is not known agrees with nothing.
  if (!fRootOf) return false;
  std::string rootA;
  std::string rootB;
  if (!fRootOf(ListWord(fLexList, CodeAt(rec, 2, a)), rootA)) return false;
  if (!fRootOf(ListWord(fLexList, CodeAt(rec, 2, b)), rootB)) return false;
  const bool ordered = std::find(fFeatures.begin(), fFeatures.end(), 16) != fFeatures.end();
  const bool skipNames = !fHebrew && std::find(fFeatures.begin(), fFeatures.end(), 17) != fFeatures.end();
  return RootTextsAgree(rootA, rootB, ordered, skipNames ? fNames : std::vector<std::string>());
}

bool TAgreeModifier::Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) {
  if (term == nullptr) return fNegated;
  const TTagSet* from = term->GetTagSet(fFromPos);
  const TTagSet* to = term->GetTagSet(fToPos);
  bool holds = false;
  if (from != nullptr && to != nullptr) {
    for (int32_t a : CodePositionsOf(from->fMatchedWord, index)) {
      for (int32_t b : CodePositionsOf(to->fMatchedWord, index)) holds = holds || WordsAgree(rec, a, b);
    }
  }
  return fNegated ? !holds : holds;
}

bool PrePostWindowHolds(int32_t pivot, int32_t wordCount, int32_t minDistance, int32_t maxDistance, bool backward,
                        int32_t betweenSpan, const std::function<bool(int32_t, int32_t)>& counts) {
  const int32_t limit = maxDistance != 0 ? maxDistance : minDistance;
  const int32_t last = backward ? std::max<int32_t>(1, pivot - limit) : std::min(wordCount, pivot + limit);
  for (int32_t i = 1;; ++i) {
    const int32_t w = backward ? pivot - i : pivot + i;
    if (backward ? w < last : w > last) break;
    if (maxDistance != 0 && (i < minDistance || i > maxDistance)) continue;
    if (w < 1 || w > wordCount) continue;
    if (betweenSpan >= 0 && i > betweenSpan) break;
    if (counts(w, i)) return false;
  }
  return true;
}

TPrePostModifier::TPrePostModifier(int16_t position, std::unique_ptr<TWdSequence> subTerm, int32_t minDistance,
                                   int32_t maxDistance, bool backward, bool between, TSearchDocument* document,
                                   TProtoVersion* module)
    : TParseModifier(kPrePostModifier, position, position, document, module, false),
      fMinDistance(minDistance),
      fMaxDistance(maxDistance),
      fSubTerm(std::move(subTerm)),
      fBackward(backward),
      fBetween(between) {
  if (fSubTerm != nullptr) fSubTagSet = fSubTerm->GetTagSet(1);
}

TPrePostModifier::~TPrePostModifier() = default;

void TPrePostModifier::NoteDataNeeds(TModifierNeeds& needs) const {
  NoteSlotNeeds(fSubTagSet, needs);
  for (const auto& a : fAgreements) a->NoteDataNeeds(needs);
}

bool TPrePostModifier::Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) {
  return TestInRange(rec, index, term, 1, index.WordCount());
}

bool TPrePostModifier::TestInRange(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term,
                                   int32_t firstWord, int32_t lastWord,
                                   const std::function<bool(int32_t)>& alsoCounts) {
  if (term == nullptr || fSubTagSet == nullptr) return true;
  const TTagSet* first = term->GetTagSet(1);
  const TTagSet* last = term->LastTagSet();
  if (first == nullptr || last == nullptr) return true;
  // Between the first and last words the search runs back from the last.
  const int32_t pivot = fBackward && !fBetween ? first->fMatchedWord : last->fMatchedWord;
  const int32_t span = fBetween ? std::max<int32_t>(0, last->fMatchedWord - first->fMatchedWord - 1) : -1;
  const bool backward = fBackward || fBetween;
  TTagSet* sub = fSubTagSet;
  return PrePostWindowHolds(pivot, index.WordCount(), fMinDistance, fMaxDistance, backward, span,
                            [&](int32_t w, int32_t) {
                              if (w < firstWord || w > lastWord) return false;
                              if (!fSubTerm->MatchSlot(w, 1, nullptr, sub, rec, index)) return false;
                              if (alsoCounts && !alsoCounts(w)) return false;
                              for (const auto& agree : fAgreements) {
                                bool holds = false;
                                for (int32_t a : CodePositionsOf(w, index))
                                  for (int32_t b : CodePositionsOf(pivot, index))
                                    holds = holds || agree->WordsAgree(rec, a, b);
                                if (agree->fNegated) holds = !holds;
                                if (!holds) return false;
                              }
                              return true;
                            });
}

namespace {

// How many levels below its hit's level a clause slot's syntax item reaches:
// the depth of its first condition's first item (0 without a syntax condition).
int16_t ClauseSlotDepth(const TTagSet& slot, int16_t syntaxKind) {
  const TTagCondition* first = slot.Condition(1);
  if (first == nullptr || first->code != kCondSyntax || first->group == nullptr) return 0;
  const TOperatorRec* item = SyntaxItem(*first->group, 1);
  if (item == nullptr) return 0;
  TSyntaxModifierRec decoded;
  DecodeSyntaxCode(syntaxKind, *item, decoded);
  return decoded.fDepth;
}

// Whether a negated word that met its slot lies at a syntax level the clause
// hit reaches (reach: the hit's level plus the depth). A slot that placed the
// word nowhere in the tree is not held to it.
bool NegatedWordWithinReach(const TTagSet& sub, int32_t reach) {
  const int32_t hits = std::min<int32_t>(sub.fSyntaxHitCount, kMaxSyntaxHits);
  if (sub.fSyntaxLevel <= 0 && hits <= 0) return true;
  if (sub.fSyntaxLevel > 0 && sub.fSyntaxLevel <= reach) return true;
  for (int32_t k = 0; k < hits; ++k)
    if (sub.fSyntaxHitLevels[static_cast<size_t>(k)] + 1 <= reach) return true;
  return false;
}

}  // namespace

bool PrePostHoldsInClauseHits(TPrePostModifier& modifier, ScanDataRec& rec, const TVerseWordIndex& index,
                              TWdSequence& clauseTerm, TTagSet& slot) {
  THitIndexArray& hits = *slot.fSyntaxHits->fHitIndex;
  TSyntaxMatchState state;
  state.fSyntaxNodes = rec.fSyntaxNodes;
  state.fSyntaxWordCount = rec.fSyntaxWordCount;
  auto recordAt = [&](int32_t w) -> const TSyntaxWdInfo* {
    return rec.fSyntaxNodes != nullptr && w >= 1 && w <= rec.fSyntaxWordCount && w <= rec.fSyntaxNodes->Count()
               ? rec.fSyntaxNodes->Get(w)
               : nullptr;
  };
  const int32_t depth = ClauseSlotDepth(slot, rec.fSyntaxKind);
  // A clause that matched a coarse level is searched in that coarse unit.
  const bool coarse = slot.fCoarseWithClause;
  // The inner words as the hits give them; the slots' own are put back after.
  std::vector<int32_t> saved;
  for (int32_t k = 1; k <= clauseTerm.fNumTagSets; ++k) saved.push_back(clauseTerm.GetTagSet(k)->fMatchedWord);
  int32_t examined = 0;
  for (int32_t n = hits.GetCount(); n >= 1; --n) {
    THitEntry h;
    hits.GetEntry(n, h);
    const int32_t words = std::min<int32_t>({h.numWdHits, clauseTerm.fNumTagSets, kMaxHitWords});
    if (words < 1) continue;
    for (int32_t k = 1; k <= words; ++k)
      clauseTerm.GetTagSet(k)->fMatchedWord = WordAtCodePosition(h.wdHits[static_cast<size_t>(k - 1)], index);
    for (int32_t k = words + 1; k <= clauseTerm.fNumTagSets; ++k)
      clauseTerm.GetTagSet(k)->fMatchedWord = clauseTerm.GetTagSet(words)->fMatchedWord;
    const int32_t pivot = clauseTerm.GetTagSet(modifier.fBackward && !modifier.fBetween ? 1 : words)->fMatchedWord;
    const TSyntaxWdInfo* pivotInfo = recordAt(pivot);
    // The node the hit was accepted in, its level held less one: an entry of 0
    // is the top level, not a missing one (only a hit without a level gives
    // the pivot's innermost node).
    int32_t level = h.hitLevels[0] + 1;
    if (h.hitLevels[0] < 0) level = pivotInfo != nullptr ? pivotInfo->fD : 0;
    const int32_t rangeLevel = coarse && pivotInfo != nullptr ? pivotInfo->LevelsAtDepth(level) : level;
    TScanLimits ranges;
    CollectNodeRanges(rangeLevel, pivot, ranges, true, !coarse, state);
    bool inside = false;
    const int32_t r = FindRangeOfWord(pivot, ranges, inside);
    ++examined;
    const TTagSet* sub = modifier.fSubTagSet;
    const int32_t reach = level + depth;
    const int32_t pivotValue = pivotInfo != nullptr ? WordSyntaxValue(*pivotInfo) : -1;
    auto syntaxFits = [&](int32_t w) {
      if (sub == nullptr) return true;
      if (!NegatedWordWithinReach(*sub, reach)) return false;
      // A negated word read through an inner construct of its own must be the pivot's kind of constituent.
      if (sub->fClauseUnit != nullptr) {
        const TSyntaxWdInfo* info = recordAt(w);
        if (info == nullptr || WordSyntaxValue(*info) != pivotValue) return false;
      }
      return true;
    };
    const bool holds = inside ? modifier.TestInRange(rec, index, &clauseTerm, ranges[static_cast<size_t>(r - 1)].first,
                                                     ranges[static_cast<size_t>(r - 1)].second, syntaxFits)
                              : modifier.TestInRange(rec, index, &clauseTerm, 1, index.WordCount(), syntaxFits);
    if (!holds) {
      hits.FreeEntryLocalHits(n);
      hits.DeleteEntry(n);
      slot.fSyntaxHits->fNumHits = hits.GetCount();
    }
  }
  for (int32_t k = 1; k <= clauseTerm.fNumTagSets; ++k)
    clauseTerm.GetTagSet(k)->fMatchedWord = saved[static_cast<size_t>(k - 1)];
  return examined > 0 && hits.GetCount() > 0;
}

bool TestModifiersAt(const std::vector<std::unique_ptr<TParseModifier>>& modifiers, int16_t toPos,
                     ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term, int16_t& backTo) {
  for (int16_t kind : {kWithinModifier, kAgreeModifier}) {
    for (const auto& m : modifiers) {
      const bool take = kind == kWithinModifier ? m->fKind == kWithinModifier
                                                : (m->fKind == kAgreeModifier || m->fKind == kInterModifier);
      if (!take || m->fToPos != toPos) continue;
      if (!m->Test(rec, index, term)) {
        backTo = m->fFromPos;
        return false;
      }
    }
  }
  return true;
}

bool TestPrePostModifiers(const std::vector<std::unique_ptr<TParseModifier>>& modifiers, ScanDataRec& rec,
                          const TVerseWordIndex& index, TWdSequence* term) {
  for (const auto& m : modifiers)
    if (m->fKind == kPrePostModifier && !m->Test(rec, index, term)) return false;
  return true;
}

TPrePostPlan PlanPrePost(int16_t position, int16_t column, int16_t negatedBefore, int16_t columnCount,
                         const std::vector<TConstructRelation>& relations) {
  TPrePostPlan plan;
  plan.backward = position == 1;
  plan.position = plan.backward ? 1 : static_cast<int16_t>(position - negatedBefore - 1);
  bool joined = false;
  for (const TConstructRelation& r : relations) {
    const bool touches = r.fromColumn == column || r.toColumn == column;
    if (!touches) continue;
    if (r.kind == 101 && !joined) {
      joined = true;
      int32_t first = 0;
      int32_t second = 0;
      ReadDistanceText(r.text, first, second);
      if (second != 0) {
        plan.minDistance = first;
        plan.maxDistance = second;
      } else {
        plan.minDistance = 0;
        plan.maxDistance = first;
      }
    }
    if ((r.kind == 101 || r.kind == 103) && r.fromColumn == column && column > 1) {
      plan.backward = true;
      plan.position = static_cast<int16_t>(column - negatedBefore);
    }
    if (r.kind == 103)
      plan.agreements.emplace_back(static_cast<int16_t>(r.fromColumn - negatedBefore),
                                   static_cast<int16_t>(r.toColumn - negatedBefore));
  }
  plan.between = !joined && column != 1 && column != columnCount;
  return plan;
}
