#pragma once
// The found words of a tool search. A tool search reads no words of its
// entries, so nothing tallies which words its terms hit while it runs; they
// are taken from the searched field's index once the hits are known: a word
// of a term's slot is found at each of its positions that is a hit. The
// analysis windows then read the terms' tallies as they read a text
// search's.

#include <cstdint>
#include <vector>

class THelpsVersion;
class THelpWdListInfo;
class TProtoParseUnit;

// Fills the tallies of every term of the tree from the search's hits, in
// unit form (display unit * stride + word). throughSections: the search's
// positions went through section form (scope 3 in a tool with sections).
// Terms without a word list to look up (everything, text scans,
// highlights) get no tally.
void RecordToolFoundWords(TProtoParseUnit* root, THelpsVersion& tool, THelpWdListInfo* field, bool throughSections,
                          const std::vector<int64_t>& unitHits);
