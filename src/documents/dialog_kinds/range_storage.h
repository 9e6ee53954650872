#pragma once
// Writing the named search ranges back to their settings file when the range
// dialog saves: the count, then one dictionary per range.

#include <cstdint>
#include <string>
#include <vector>

class TNewSettingsFile;

struct TNamedRange {
  std::u16string name;
  std::u16string definition;
};

// Replaces the whole stored list (no element of a longer earlier list stays)
// and writes the file; definitions are stored as Unicode text so that no
// character is lost. False when the file could not be written. A chosen
// range number past the new end falls back to the last range.
bool SaveRangesOK(TNewSettingsFile& file, const std::vector<TNamedRange>& ranges);
