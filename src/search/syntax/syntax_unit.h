#pragma once
// The syntax records of the unit being scanned, and the test of a word
// slot's syntax condition against them.

#include <cstdint>

class TFinalParse;
class TTagSet;
struct ScanDataRec;
struct TTagCondition;

// Reads the syntax records of the unit's verse when the search has syntax
// conditions (verse units only; other units have none, so nothing matches).
void LoadUnitSyntax(ScanDataRec& rec, TFinalParse& finalParse);
void ReleaseUnitSyntax(ScanDataRec& rec);
// The condition at the word of a code position; the slot's syntax level,
// element and hits take what the match found.
bool MatchUnitSyntax(ScanDataRec& rec, TTagSet& slot, const TTagCondition& condition, int32_t codePos,
                     bool& special);
