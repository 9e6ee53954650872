#pragma once
// Syntax matching: whether a word stands in the wanted place of its syntax
// tree, for the three syntax-database kinds. Each matching level is recorded
// as a syntax hit (level less one, span in words) of the match state.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "search/word_hit.h"

class TOperatorRec;
class TSyntaxArray;
class TSyntaxModifierRec;
class TSyntaxWdInfo;
class TWdGroup;

inline constexpr int16_t kMaxSyntaxHits = 32;

// What the matchers read and write for one word of one unit.
struct TSyntaxMatchState {
  const TSyntaxArray* fSyntaxNodes = nullptr;  // the unit's records, borrowed
  int32_t fSyntaxWordCount = 0;
  int16_t fSyntaxMatchCount = 0;
  std::array<int16_t, kMaxSyntaxHits> fSyntaxMatchPos{};
  std::array<int32_t, kMaxSyntaxHits> fSyntaxMatchNode{};
  bool fCoarseWithoutClause = false;
  // Set by a word-level element of kind 0: the tag set's syntax level.
  int16_t fSyntaxLevel = 0;
  // The word positions of a word written over several places, in order:
  // a node begins at such a word unless the entry before it shares the node.
  std::vector<int32_t> fAlternatives;
  // With an inner construct: its hits (word positions), the matchers start
  // from those that begin at the word; nil tests the word alone.
  const std::vector<THitEntry>* fReferenceHits = nullptr;
  // The accepted inner hits, levels raised to the matched element.
  std::vector<THitEntry> fClauseHits;
  bool fCoarseWithClause = false;
  // Words past this many hits keep their first 32.
  void AddHit(int16_t levelLessOne, int32_t span);
  void Clear();
};

// Pairs (first, last) of word positions.
using TScanLimits = std::vector<std::pair<int32_t, int32_t>>;

// The runs of words in word w's node at a level (fine or coarse) up to the
// next unit start; searchBack starts from the unit's first word.
void CollectNodeRanges(int32_t level, int32_t position, TScanLimits& ranges, bool searchBack, bool fine,
                       const TSyntaxMatchState& state);
// The index (1-based) of the last range whose first word is not after the
// position; inside is whether the position lies in it.
int32_t FindRangeOfWord(int32_t position, const TScanLimits& ranges, bool& inside);

// The group partner of the word at a position (kind 0): the nearest other
// word of the same group mark ('1'..'9'), first backward to the start of the
// word's unit, then forward up to the next unit start; 0 when none.
// fromRelated: the partner's mark came from its first related record.
int32_t FindGroupPartner(const TSyntaxMatchState& state, int32_t position, bool& fromRelated);

// Whether fine node n of the word's record begins at the word (an
// alternatives list in the state names the word before it).
bool NodeBeginsAtWord(const TSyntaxMatchState& state, int32_t position, int32_t n);

// A word's syntax value: the letter of its own (innermost) constituent plus
// 1000 times that constituent's function letter when it has one; 0 for a
// record without levels. Two words of the same kind of constituent share it.
int32_t WordSyntaxValue(const TSyntaxWdInfo& word);

// The test of one item at one word.
bool MatchGenericSyntax(TSyntaxMatchState& state, int32_t position, const TSyntaxWdInfo& word, bool& special,
                        char& element, int16_t& level, const TSyntaxModifierRec& condition);
bool MatchPhraseSyntax(TSyntaxMatchState& state, int32_t position, const TSyntaxWdInfo& word,
                       const TSyntaxModifierRec& condition);
bool MatchElementSyntax(TSyntaxMatchState& state, int32_t position, const TSyntaxWdInfo& word,
                        const TSyntaxModifierRec& condition);

// One syntax condition (its group's items, any one sufficing; all are tried)
// at a word position of the unit; kind is the text's syntax-database kind.
// Records that are missing, or positions past them, do not match.
bool MatchSyntaxCondition(TSyntaxMatchState& state, int16_t kind, const TWdGroup& group, bool negated,
                          int32_t position, bool& special, char& element, int16_t& level);
