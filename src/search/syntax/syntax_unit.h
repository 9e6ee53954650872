#pragma once
// The syntax records of the unit being scanned, and the test of a word
// slot's syntax condition against them.

#include <cstdint>

class TFinalParse;
class TTagSet;
struct ScanDataRec;
struct TTagCondition;

class TVersion;

// The syntax module a unit's records come from, for the run's Hebrew
// database choice (-1: the text's own).
int16_t UnitSyntaxIndex(const TVersion& text, int16_t choice);
// Reads the syntax records of the unit's verses when the search has syntax
// conditions (sentence units have none, so nothing matches there).
void LoadUnitSyntax(ScanDataRec& rec, TFinalParse& finalParse);
void ReleaseUnitSyntax(ScanDataRec& rec);
// The condition at the word of a code position; the slot's syntax level,
// element and hits take what the match found.
bool MatchUnitSyntax(ScanDataRec& rec, TTagSet& slot, const TTagCondition& condition, int32_t codePos,
                     bool& special);
