#pragma once
// Typed references into verse ranges of one text (TProtoVersion::ParseReferences
// and ParseReference): the parts shared with their callers.

#include <cstdint>

class TVsGroupArray;

// Sorts the ranges by first verse and joins those that overlap or touch.
void SortAndMergeRanges(TVsGroupArray& list);
