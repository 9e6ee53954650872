#pragma once
// The text of verses asked for by reference: at most 500 verses are built.

#include <cstdint>

class TVsGroupArray;

inline constexpr int32_t kMaxVersesAsText = 500;

// Cuts the ranges to the first limit verses: the range that passes the limit
// ends at the limit's verse and every later range is dropped.
void CutVerseRanges(TVsGroupArray& ranges, int32_t limit);
