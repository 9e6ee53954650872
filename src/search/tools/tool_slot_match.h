#pragma once
// The parts of a tool search that work on positions alone: the slots of a
// term that must follow one another word by word, and the spellings tried for
// a Hebrew word whose consonant class "C" a tool field does not hold.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The positions one slot of a term found (sorted, ascending); entire: the
// slot accepts any position (the all-words pattern "*").
struct TToolSlotList {
  std::vector<int64_t> fPositions;
  bool fEntire = false;
};

// Keeps in every slot the positions of the sequences where slot k holds the
// position of slot 1 + k - 1, walking each list once. An entire slot ("*")
// stands for any one word, also before the first word slot, where it needs a
// word before it in the same entry (perEntry: positions per entry; 0 when
// unknown). When every slot is entire nothing changes; otherwise no list
// stays entire.
void MatchConsecutiveSlots(std::vector<TToolSlotList>& slots, int64_t perEntry = 0);

// The positions of every word of every matched sequence, sorted once.
std::vector<int64_t> UniteSlotPositions(const std::vector<TToolSlotList>& slots);

// Tries the spellings of word with each "C" as "v", then "c", depth-first from
// the left (for two: v…C, v…v, v…c, c…c); the first that found answers true
// and is left in word. The word as written is not tried here.
bool TryHebrewConsonantVariants(std::string& word, const std::function<bool(const std::string&)>& found);

// One verse of the other search's list in the verse index map of an
// inter-text item: the verse in the searched module, in the other module, its
// first word there, and the 1-based indexes of its first and last hit in the
// hit cache (last below first: none).
struct TVerseIndexEntry {
  int32_t fSearchedVerse = 0;
  int32_t fOtherVerse = 0;
  int32_t fFirstWord = 0;
  int32_t fFirstHit = 0;
  int32_t fLastHit = 0;
};

// Maps the other search's verses (ascending) into the searched module and
// indexes its hits (ascending word positions) by verse, carrying one cursor
// through the hits. mapVerse answers false for a verse without counterpart;
// wordStart gives a verse's word start in the other module.
void BuildVerseIndexMap(const std::vector<int32_t>& otherVerses, const std::vector<int64_t>& hits,
                        const std::function<bool(int32_t other, int32_t& searched)>& mapVerse,
                        const std::function<int32_t(int32_t verse)>& wordStart, std::vector<int32_t>& resultVerses,
                        std::vector<TVerseIndexEntry>& map);

// One unit of a tool's text for the "." scan: its bytes, its word boundaries
// (byte offsets, ascending), its entry and the words of the entry's earlier units.
struct TToolScanUnit {
  std::string fText;
  std::vector<int32_t> fBoundaries;
  int32_t fEntry = 0;
  int32_t fWordsBefore = 0;
};

// Adds a position for every character of the unit that occurs in the pattern
// (for a Unicode tool whole UTF-8 characters): the 1-based number of the
// first word boundary beyond it (the boundary count when none), plus the
// entry times perEntry, plus the entry's earlier words.
void ScanToolUnit(const TToolScanUnit& unit, const std::string& pattern, bool unicode, int64_t perEntry,
                  std::vector<int64_t>& positions);
