#pragma once
// The highlight command of a search entry: the verses of the highlight file
// that carry an accepted style, and per unit the word positions they cover.

#include <cstdint>
#include <vector>

class TProtoParseUnit;
class TRefList;
class TSearchHighlights;
class TTagSet;
class TVersion;
class TWdGroup;
struct ScanDataRec;
struct TTagCondition;

// The highlight file the search reads: the installed one, else the program's
// current file; nil when no file is open.
TSearchHighlights* SearchHighlights();

// A highlight condition's group: the record (0: the text has none, nothing
// matches), the style (32767 any), the standard style and the highlight flag.
TWdGroup* MakeHighlightGroup(int32_t record, int32_t style, int32_t symbol);
bool IsHighlightCondition(const TTagCondition& condition);

// The text's verses that hold a highlight the condition accepts, ascending.
void HighlightVerses(const TTagCondition& condition, const TVersion* text, TRefList& list);

// The tag sets of the tree (leaves and their children) with a highlight condition.
void CollectHighlightSlots(TProtoParseUnit* root, std::vector<TTagSet*>& slots);

// For the unit loaded in the scan record: each slot's highlighted code
// positions (of the unit's part-0 stream), ascending.
void PrepareUnitHighlights(ScanDataRec& rec, const std::vector<TTagSet*>& slots, bool& error);

// Where each scanned verse of the unit starts in the unit's code stream
// (0-based) and how many codes it holds; verses firstBefore + 1 .. last.
bool ReadUnitVerseLayout(ScanDataRec& rec, int32_t& firstBefore, int32_t& last, std::vector<int32_t>& starts,
                         std::vector<int32_t>& counts, bool& error);
