#pragma once
// The numbers of the word statistics report: the words a count is measured
// against (the scope) and the count text of a line in each count mode.

#include <cstdint>
#include <string>
#include <vector>

class TLongIntArray;
class TVsGroupArray;

// Count modes of "stat.countmode".
inline constexpr int16_t kCountHits = 1;
inline constexpr int16_t kCountPerThousand = 2;
inline constexpr int16_t kCountRelative = 3;
inline constexpr int16_t kCountRelativeTimesHits = 4;
inline constexpr int16_t kCountNone = 5;

// Words of the searched text inside the ranges, from the text's verse start
// table (0-based word position of each verse, indexed by verse + 32767): a
// range f..l counts the words from the start of f to the start of the verse
// after l; a last verse past the table counts to the text's end.
int64_t RangeScopeWords(const TLongIntArray& verseStarts, int32_t tableCount, int64_t textWords,
                        const TVsGroupArray& ranges);

struct TStatScope {
  double words = 1;  // what one thousand words are counted against
  double ratio = 1;  // the text's words over the scope's
};

// The scope of a report. Counts are measured against the searched words:
// the whole text, or the words of its search ranges when it has some. A tool
// search measures against the tool's words the same way (its ranges' words
// when it has ranges); modes 1 and 5 need no scope.
TStatScope StatScopeFor(int16_t countMode, int64_t totalWords, bool hasRanges, int64_t rangeWords);

// Decimals shown for a value: 0 from 1000 up, 1 from 100, 2 from 10, 3 from
// 1, 4 from 0.1, else 5.
int32_t CountDecimals(double value);

// The number of a line counted n times whose item occurs moduleCount times in
// the whole text; empty in mode 5. marker is set when the line earns the "*"
// (modes 2-4: found once, and once in the whole text). A scope of no words
// gives 0 rather than a division by zero.
std::string StatCountNumber(int16_t countMode, int32_t n, int32_t moduleCount, const TStatScope& scope,
                            bool& marker);
