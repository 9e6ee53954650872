#pragma once
// Mapping the hit positions of another text onto word positions of the
// current unit, for inter-text conditions.

#include <cstdint>
#include <functional>
#include <vector>

#include "search/intertext/inter_text_records.h"

class TLongIntArray;

// How a pair of texts is mapped.
inline constexpr int32_t kMapNone = 0;         // the general look-up by tagging
inline constexpr int32_t kMapProportional = 1; // same-language tagged texts, aligned by comparison
inline constexpr int32_t kMapInterlinear = 2;  // Hebrew and Greek through the interlinear data
inline constexpr int32_t kMapWordMap = 3;      // a word map links the texts
// A word-map answer never holds more positions than this.
inline constexpr int32_t kMaxWordMapPositions = 256;
// Verses whose lengths differ by more than this share are not aligned proportionally.
inline constexpr double kMaxLengthDifference = 0.3;

struct TMappingTexts {
  int16_t thisLanguage = 0;
  int16_t otherLanguage = 0;
  bool thisTagged = false;
  bool otherTagged = false;
  bool wordMapLinks = false;
  bool interlinearAvailable = false;
  bool interlinearCoversBoth = false;
};
int32_t ChooseMappingKind(const TMappingTexts& texts);

// Whether verses of these word counts are too different to align proportionally.
bool ProportionalAlignmentRefused(int32_t thisCount, int32_t otherCount);

// A hit on an end marker of a Greek or English text stands for the word
// before it. isEndMarker(pos) tells a code of the other verse (1-based).
int32_t StepBackOverEndMarkers(int32_t position, int16_t otherLanguage,
                               const std::function<bool(int32_t)>& isEndMarker);

// An active (minimum above 0) count range.
struct TCountRange {
  int16_t minimum = 0;
  int16_t maximum = 0;
  bool Holds(int32_t n) const { return minimum <= 0 || (n >= minimum && n <= maximum); }
};

// The results of one inter-text criterion for a unit.
struct TInterTextResults {
  TLongIntArray* mapped = nullptr;  // groups of positions, each closed by 0
  TLongIntArray* sources = nullptr; // one source position per group
};
// Adds the mapped positions of source p (shifted by the verse offset) when the
// count range holds; nothing (not even the closing 0) when none is added.
void AddMappedPositions(TInterTextResults& results, int32_t source, int32_t verseOffset,
                        const std::vector<int32_t>& positions, const TCountRange& countRange);

// A comparison segment between the other verse and this verse.
struct TCompareSegment {
  int32_t otherFirst = 0;  // byte range in the other verse
  int32_t otherLast = 0;
  int32_t thisFirst = 0;   // byte range in this verse (first > last: empty)
  int32_t thisLast = 0;
  bool difference = false;
};
// Word position (1-based) whose display start is the last at or before the byte offset.
int32_t WordAtByte(const std::vector<int32_t>& wordStarts, int32_t byte);
// Builds the proportional alignment table of a verse pair from the
// comparison's segments; isNonWord(pos) marks codes that stand for no word.
void BuildProportionalAlignment(std::vector<TAlignmentRow>& table, const std::vector<TCompareSegment>& segments,
                                const std::vector<int32_t>& otherWordStarts,
                                const std::function<bool(int32_t)>& isNonWord);
// The positions of this verse that the row of source p reaches: the words
// whose display start lies after first and before last. rows: how many rows
// share that range. False when the table has no row for p.
bool AlignedPositions(const std::vector<TAlignmentRow>& table, int32_t source,
                      const std::vector<int32_t>& thisWordStarts, std::vector<int32_t>& positions, int32_t& rows);

// The limits of an inter-text command: count ranges of mapped positions
// (first) and of their spread (second); 0 where absent.
struct TInterTextLimits {
  int32_t firstFrom = 0;
  int32_t firstTo = 0;
  int32_t secondFrom = 0;
  int32_t secondTo = 0;
};
// Takes a leading limits prefix ("#n[-m][=#n[-m]]" up to the first blank) off
// the argument of an inter-text command, leaving the search text. 0, or 197
// (a bad limit), 194 (nothing to search), 196 (the search holds another
// inter-text command; isInterTextName tells a command name that is one).
int16_t ReadInterTextArgument(std::string& argument, TInterTextLimits& limits,
                              const std::function<bool(const std::string&)>& isInterTextName);

// The two verses of one verse entry as the mapping reads them.
struct TVersePairWords {
  // Display word starts (byte offsets) of this verse and of the other verse.
  std::vector<int32_t> thisWordStarts;
  std::vector<int32_t> otherWordStarts;
  // The other verse's part-0 word count.
  int32_t otherWordCount = 0;
  // Whether the other verse's code at a position (1-based) is an end marker,
  // and whether its part-2 code there stands for no word.
  std::function<bool(int32_t)> isEndMarker;
  std::function<bool(int32_t)> isNonWord;
};

// The services the mapping kinds draw on; each answers the positions of this
// verse for a source position and the spread to test against the spread range.
struct TMappingServices {
  // Comparison segments of the verse pair (proportional kind).
  std::function<std::vector<TCompareSegment>()> compare;
  // Word map or interlinear data (kinds 3 and 2).
  std::function<std::vector<int32_t>(int32_t source, int32_t& spread)> mapped;
  // The look-up by tagging (kind 0, and kind 1 without a table row).
  std::function<std::vector<int32_t>(int32_t source, int32_t& spread)> general;
};

// Maps the hits of one verse entry (sources: positions within the other
// verse) onto this verse, shifted by its offset within the unit. kind may be
// lowered to 0 for the rest of the unit when the verses are too different to
// align; table is the alignment of the pair (rebuilt here for kind 1).
void MapVerseEntry(int32_t& kind, int16_t otherLanguage, const TCountRange& countRange,
                   const TCountRange& spreadRange, const TVersePairWords& pair, const std::vector<int32_t>& sources,
                   int32_t verseOffset, const TMappingServices& services, std::vector<TAlignmentRow>& table,
                   TInterTextResults& results);
