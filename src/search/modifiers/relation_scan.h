#pragma once
// The word-level scan of a term whose words are related (within, agree,
// inter, a negated word) or that holds inner constructs: each word slot may
// lie as far after the first as its relations allow, the relations are
// tested as the slots match, and the inner constructs' terms are scanned
// first so their hits are there when the outer slots test them.

#include <cstdint>
#include <vector>

class TWdSequence;
class TWordHit;
struct ScanDataRec;
struct TVerseWordIndex;

// Whether the term needs this scan rather than the plain adjacent-word one.
bool TermNeedsRelationScan(const TWdSequence& term);

// How many words after the first slot's word each slot may lie (index 0 is
// slot 1). Relations of inner constructs ignore the distance.
std::vector<int32_t> SlotAllowances(const TWdSequence& term);

// Appends the term's matches in the unit to hits. topLevel: the term of a
// tree leaf (place items and the term's own negated words apply).
void ScanRelatedTerm(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index, TWordHit& hits,
                     bool topLevel);

// The further matches tried from one first word after the first match.
inline constexpr int32_t kMaxFurtherCombinations = 20;
