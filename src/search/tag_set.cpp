#include "search/tag_set.h"

#include <algorithm>

#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "search/parse_unit.h"
#include "search/intertext/inter_text_search.h"
#include "search/scan_record.h"
#include "search/syntax/syntax_unit.h"
#include "search/word_hit.h"

int32_t PartOfCondition(int16_t code) {
  switch (code) {
    case kCondKeyNumber:
    case kCondTagPattern:
    case kCondTagName: return 1;
    case kCondLexical: return 2;
    case kCondThirdList: return 3;
    default: return 0;
  }
}

namespace {

// The size of the word list a condition's codes count in.
int32_t ListSizeOf(const TVersion* module, int16_t code) {
  if (module == nullptr) return 0;
  const TWordList* list = module->WordListOfKind(PartOfCondition(code));
  return list != nullptr ? list->GetCount() : 0;
}

void BuildSorted(TTagCondition& c) {
  c.sorted = c.group != nullptr ? c.group->HitWords() : std::vector<int32_t>();
  std::sort(c.sorted.begin(), c.sorted.end());
  c.sorted.erase(std::unique(c.sorted.begin(), c.sorted.end()), c.sorted.end());
  c.sortedBuilt = true;
}

}  // namespace

bool TestWordListCondition(TTagCondition& condition, const ScanDataRec& rec, const TVersion* module,
                           int32_t position) {
  const TLongIntArray* codes = rec.Part(PartOfCondition(condition.code));
  if (codes == nullptr || module == nullptr) return false;
  const int32_t code = codes->Get(position);  // 0 outside the unit
  if (!condition.sortedBuilt) BuildSorted(condition);
  const int32_t listSize = ListSizeOf(module, condition.code);
  bool isEnd = false, isSpecial = false;
  const int32_t word = module->ClassifyWordCode(listSize, code, isEnd, isSpecial);
  bool noWord = word <= 0 || isEnd || isSpecial;
  if (condition.code == kCondKeyNumber && word == module->BlankWordCode()) noWord = true;
  bool result = false;
  if (!noWord) {
    if (condition.group != nullptr && condition.group->fMatchesAll)
      result = word <= listSize;  // a code past the list is damage, not a word
    else
      result = std::binary_search(condition.sorted.begin(), condition.sorted.end(), word);
  }
  if (word != 0 && condition.negated) result = !result;
  return result;
}

TTagSet::TTagSet() : fReferenceHits(std::make_unique<TWordHit>()), fSyntaxHits(std::make_unique<TWordHit>()) {}

TTagSet::~TTagSet() {
  for (TTagCondition& c : fConditions) delete c.group;
}

void TTagSet::AddGroup(int16_t code, TWdGroup* group, int16_t& error, bool extra, bool negated) {
  error = 0;
  if (fCount >= kMaxSlotConditions) {
    error = 41;
    return;
  }
  TTagCondition& c = fConditions[static_cast<size_t>(fCount)];
  c = TTagCondition();
  c.code = code;
  c.group = group;
  c.extra = extra;
  c.negated = negated;
  ++fCount;
}

TTagCondition* TTagSet::Condition(int32_t n) {
  return n >= 1 && n <= fCount ? &fConditions[static_cast<size_t>(n - 1)] : nullptr;
}

const TTagCondition* TTagSet::Condition(int32_t n) const {
  return n >= 1 && n <= fCount ? &fConditions[static_cast<size_t>(n - 1)] : nullptr;
}

void TTagSet::SwapConditions(int32_t a, int32_t b) {
  if (Condition(a) == nullptr || Condition(b) == nullptr || a == b) return;
  std::swap(fConditions[static_cast<size_t>(a - 1)], fConditions[static_cast<size_t>(b - 1)]);
}

int32_t TTagSet::CountSegments(const ScanDataRec& rec, int32_t codePos, bool force) const {
  int32_t segments = 1;
  bool wanted = force;
  for (int32_t n = 1; n <= fCount && !wanted; ++n) wanted = Condition(n)->code == kCondThirdList;
  const TLongIntArray* part3 = rec.Part(3);
  if (!wanted || part3 == nullptr || part3->Get(codePos) <= 0) return segments;
  for (int32_t p = codePos + 1; p <= part3->Count() && part3->Get(p) == -3; ++p) ++segments;
  return segments;
}

bool TTagSet::MatchConditions(int32_t codePos, int32_t segments, ScanDataRec& rec,
                              const TLongIntArray* alternatives, const TVersion* module) {
  int32_t p = codePos;
  for (int32_t n = 1; n <= fCount; ++n) {
    TTagCondition& c = fConditions[static_cast<size_t>(n - 1)];
    bool held = false;
    // A highlight criterion is decided by the unit's highlighted positions.
    if (c.special && c.group != nullptr && c.group->fFlag2) continue;
    switch (c.code) {
      case kCondPunctuation: held = true; break;
      case kCondInterText:
        // The word itself must be a counterpart of the other text's hits,
        // which are mapped by the unit's positions (a sentence starts inside it).
        held = TestInterTextCondition(c, p + rec.fWordOffset);
        break;
      case kCondSyntax:
        held = MatchUnitSyntax(rec, *this, c, p, fSyntaxSpecial);
        break;
      default: {
        const bool tryAlternatives = alternatives != nullptr &&
                                     (c.code == kCondKeyNumber || c.code == kCondTagName || c.code == kCondLexical);
        if (tryAlternatives) {
          for (int32_t a = 1; a <= alternatives->Count() && !held; ++a) {
            const int32_t q = alternatives->Get(a);
            for (int32_t s = 0; s < segments && !held; ++s) {
              if (TestWordListCondition(c, rec, module, q + s)) {
                held = true;
                p = q;
              }
            }
          }
        } else {
          for (int32_t s = 0; s < segments && !held; ++s) held = TestWordListCondition(c, rec, module, p + s);
        }
        fSyntaxLevel = 0;
        break;
      }
    }
    if (!held) return false;
  }
  return true;
}

bool TTagSet::MatchWord(int32_t codePos, int16_t slot, ScanDataRec& rec, const TLongIntArray* alternatives,
                        TWdSequence* term, const TVersion* module, bool segments) {
  // Begin: nothing of the last word's syntax match stays.
  fSyntaxHits->Clear();
  fSyntaxLevel = fMatchedLevel = fMatchedPosition = 0;
  fCoarseWithClause = fCoarseWithoutClause = fAtLastSyntaxWord = false;
  fLastSyntaxElement = ' ';
  rec.fSyntaxMatchCount = 0;
  fSyntaxSpecial = false;
  const int32_t count = CountSegments(rec, codePos, segments);
  return MatchConditions(codePos, count, rec, alternatives, module);
}
