#pragma once
// The search tab's range index against the user's saved search ranges: index
// 1 is the whole text, index n + 1 the n-th saved range.

#include <cstdint>
#include <string>

// The definition of range index (UTF-8); false when there is no such range.
bool SavedRangeDefinition(int16_t index, std::string& definition);
// The name of range index as saved tabs store it (MacRoman); false when there is none.
bool SavedRangeName(int16_t index, std::string& name);
// The tab's range look-ups answer from the saved ranges.
void InstallSavedRangeHooks();
