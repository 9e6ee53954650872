#pragma once
// Inter-text items in a search: the verse-level list from a search of the
// other text on a worker, the per-unit mapping of that search's hits onto
// this text's words, and the word test against the mapped positions.

#include <cstdint>
#include <string>
#include <vector>

class TFinalParse;
class TParseUnit;
class TProtoParseUnit;
class TRefList;
class TTagSet;
class TVersion;
struct ScanDataRec;
struct TSearchRun;
struct TTagCondition;

// The other text of an inter-text item on the calling thread; nil: it cannot
// be opened. Unset: the module entry's GetTextModule. Tests set their texts.
using TInterTextOpenHook = TVersion* (*)(const std::string& name);
void SetInterTextOpenHook(TInterTextOpenHook hook);

// The verses whose counterparts in the other text hit its search (a negated
// item: every verse); the item keeps the run's hits for the word-level pass.
// False when the other search failed (reported) or was cancelled.
bool FillInterTextList(TParseUnit* unit, TTagCondition& item, TRefList& list, TSearchRun& run);

// The inter-text conditions of a tree: the word slots of its leaves, the
// slots that its terms' modifiers test the words between with, and the trees
// nested in its conditions (construct clauses).
void CollectInterTextItems(TProtoParseUnit* root, std::vector<TTagCondition*>& items);

// The tree a word slot holds (the inner construct of a construct's clause
// item); nil for any other. The construct search installs it when it builds
// a clause; unset, no slot holds a tree.
using TNestedUnitHook = TProtoParseUnit* (*)(const TTagSet& slot);
void SetNestedUnitHook(TNestedUnitHook hook);

// Searches the other texts of the items that the verse-level evaluation did
// not reach (those of modifiers and nested trees) before the word-level pass.
// False when a search failed (reported) or was cancelled.
bool FillUnreachedInterTextItems(TProtoParseUnit* root, const std::vector<TTagCondition*>& items, TSearchRun& run);

// Maps each item's hits of the unit just loaded onto its code positions.
void PrepareInterTextItems(ScanDataRec& rec, TFinalParse& finalParse, const std::vector<TTagCondition*>& items,
                           bool& error);

// Whether the word at the code position is a counterpart of a hit (negated
// items invert); a match notes the word and its source position.
bool TestInterTextCondition(TTagCondition& condition, int32_t codePosition);
