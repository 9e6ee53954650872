#include "search/search_term.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "search/char_criteria.h"
#include "search/modifiers/search_modifiers.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "search/word_hit.h"
#include "windows/search/word_stats.h"

// ---- TWdSequence -------------------------------------------------------------------

TWdSequence::TWdSequence() = default;

TWdSequence::~TWdSequence() = default;

void TWdSequence::AddModifier(TParseModifier* modifier) {
  if (modifier == nullptr) return;
  fModifiers.emplace_back(modifier);
  fNumModifiers = static_cast<int16_t>(fModifiers.size());
}

void TWdSequence::AddTagSet(TTagSet* tagSet) {
  fTagSets.emplace_back(tagSet);
  fNumTagSets = static_cast<int16_t>(fTagSets.size());
}

TTagSet* TWdSequence::GetTagSet(int32_t n) const {
  return n >= 1 && n <= fNumTagSets ? fTagSets[static_cast<size_t>(n - 1)].get() : nullptr;
}

namespace {

// The place range of a slot at the top level (from < 0 counts from the end).
bool PlaceHolds(const TTagSet& tagSet, int32_t word, int32_t wordCount) {
  const int32_t from = tagSet.fPlaceFrom, to = tagSet.fPlaceTo;
  bool holds = true;
  if (from > 0 && to <= 0)
    holds = word == from;
  else if (from > 0)
    holds = word >= from && word <= to;
  else if (from < 0) {
    const int32_t w = wordCount + 1;
    holds = to >= 0 ? word == w + from : word >= w + to && word <= w + from;
  }
  if (from != 0 && tagSet.fPlaceNegated) holds = !holds;
  return holds;
}

}  // namespace

bool TWdSequence::MatchSlot(int32_t word, int16_t slot, TWdSequence* term, TTagSet* tagSet, ScanDataRec& rec,
                            const TVerseWordIndex& index) {
  TTagSet* set = tagSet != nullptr ? tagSet : (term != nullptr ? term->GetTagSet(slot) : nullptr);
  if (set == nullptr) return false;
  const TVersion* module = rec.fVersion;
  const int32_t entry = index.fPositions.Get(word);
  if (set->fThirdCounter > 0) {
    // The word must stand where the unit is highlighted.
    const int32_t at = WordCodePosition(word, index) + rec.fWordOffset;
    const bool highlighted = std::binary_search(set->fHighlightPositions.begin(), set->fHighlightPositions.end(), at);
    const TTagCondition* criterion = set->Condition(set->fThirdCounter);
    if (highlighted == (criterion != nullptr && criterion->negated)) return false;
  }
  if (set->fSecondCounter > 0 && !CharCriterionHolds(*set, word, rec, index)) return false;
  bool matched = false;
  std::vector<int32_t> remembered;
  if (entry > 0) {
    matched = set->MatchWord(entry, slot, rec, nullptr, term, module, index.fSegmented);
  } else if (entry < 0) {
    const TLongIntArray* list = index.AlternativesOf(word);
    if (list != nullptr) {
      if (index.fMergedAlternatives) {
        for (int32_t a = 1; a <= list->Count(); ++a) {
          if (set->MatchWord(list->Get(a), slot, rec, list, term, module, index.fSegmented)) {
            matched = true;
            if (remembered.size() < 7) remembered.push_back(list->Get(a));
          }
        }
      } else {
        for (int32_t a = 1; a <= list->Count() && !matched; ++a)
          matched = set->MatchWord(list->Get(a), slot, rec, nullptr, term, module, index.fSegmented);
      }
    }
  }
  if (!matched && !index.fSpecials.empty()) {
    for (const auto& special : index.fSpecials) {
      if (special->Get(1) != word) continue;
      for (int32_t a = 2; a <= special->Count() && !matched; ++a) {
        if (set->MatchWord(special->Get(a), slot, rec, nullptr, term, module, index.fSegmented)) {
          matched = true;
          set->fMatchedAlternative = special->Get(a);
        }
      }
    }
  }
  if (matched && rec.fTopLevelScan) matched = PlaceHolds(*set, word, index.WordCount());
  if (set->fColumnNegated) {
    matched = !matched;
    if (!matched) set->fSyntaxHits->Clear();
  }
  if (matched) {
    set->fMatchedWord = word;
    if (!remembered.empty()) {
      if (!set->fExtraMatches) set->fExtraMatches = std::make_unique<TLongIntArray>(8);
      for (int32_t p : remembered) set->fExtraMatches->Add(p);
    }
  }
  return matched;
}

// ---- TParseBuild -------------------------------------------------------------------

TParseBuild::TParseBuild(const TCharArray* entry, int16_t length, int16_t fieldNum, TProtoVersion* module,
                         TSearchDocument* document, bool inQuotes, TSearchRun* run)
    : fEntryLength(length), fFieldNum(fieldNum), fEntry(entry), fModule(module), fDocument(document),
      fRun(run), fInQuotes(inQuotes) {
  const TVersion* text = Text();
  fThirdListDefault = document != nullptr && document->GetSearchType() == kSearchFlex && text != nullptr &&
                      text->fHasPart6;
}

TParseBuild::~TParseBuild() = default;

uint8_t TParseBuild::At(int32_t position) const {
  if (fEntry == nullptr || position < 0 || position >= fEntryLength) return 0;
  return fEntry->GetByte(position);
}

std::string TParseBuild::ModuleName() const { return fModule != nullptr ? fModule->fModuleName : std::string(); }

std::string TParseBuild::DocumentName() const { return fDocument != nullptr ? fDocument->GetName() : std::string(); }

void TParseBuild::Report(int16_t error, int32_t start, int32_t end, const std::string& insert, int32_t value) const {
  PostSearchError(fDocument, error, start, end, insert, value);
}

TVersion* TParseBuild::Text() const { return dynamic_cast<TVersion*>(fModule); }

// ---- TWordHit operations that need the term ----------------------------------------

void TWordHit::SetSingleEntry(TWdSequence* term, int32_t position) {
  fNumHits += 1;
  THitEntry e;
  e.fromWdSequence = term;
  e.hitPos = e.absHitPos = position;
  e.numWdHits = term != nullptr ? term->fNumTagSets : 0;
  fHitIndex->PutEntry(e, 1);
}
