#pragma once
// Punctuation criteria of word slots (".," in an entry): the characters of a
// unit's display text that a criterion names, attributed to the words of the
// unit, and the test of a word against them.

#include <cstdint>
#include <vector>

class TProtoParseUnit;
class TTagSet;
struct ScanDataRec;
struct TVerseWordIndex;

// The tag sets of the tree with a punctuation criterion; each records the
// condition that carries it (its second counter).
void CollectCharSlots(TProtoParseUnit* root, std::vector<TTagSet*>& slots);

// For the unit loaded in the scan record: the code positions of the words
// each criterion's characters belong to (a character belongs to the word it
// stands before; one after the verse's last word to that word).
void PrepareUnitCharCriteria(ScanDataRec& rec, const std::vector<TTagSet*>& slots, bool& error);

// Whether word n of the index stands where one of the slot's characters is.
bool CharCriterionHolds(const TTagSet& slot, int32_t word, const ScanDataRec& rec, const TVerseWordIndex& index);
