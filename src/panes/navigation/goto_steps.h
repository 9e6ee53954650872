#pragma once
// The arithmetic of the go-to bar, apart from any window: the record head a
// navigation window writes into a session, the reference a typed number is
// completed into, the walk over chapter or book changes and the step through
// a window's sorted hit list.

#include <cstdint>
#include <functional>
#include <string>

class TFile;

// The session record kind of a navigation window by document kind; 0 for a
// kind that has none of its own.
int32_t NavigationRecordKind(int16_t docKind);

// Size of the module-name field of a navigation record head.
inline constexpr int32_t kNavigationNameFieldSize = 32;
// The newest record kind a navigation window writes.
inline constexpr int32_t kLastNavigationRecordKind = 26;

// Writes the record kind (file's byte order) and the name as a 32-byte
// counted field (cut to 31 bytes) at the file's current position. Nothing
// once error is set.
void WriteNavigationRecordHead(TFile* file, int32_t kind, const std::string& moduleName, bool& error);
// Reads a head written above. A head cut short, a kind this program does not
// write or a length byte past the field sets error and leaves kind 0 and an
// empty name.
void ReadNavigationRecordHead(TFile* file, int32_t& kind, std::string& moduleName, bool& error);

// A typed go-to text of digits, blanks, "," "." and ":" completed from the
// current reference text ("Gen 1:1"): "5" gives "Gen 5", ":5" "Gen 1:5".
// A book name "1 Sam" loses its blank ("1Sam "). With european the verse
// separator is "," (else "."). False (the text as typed, prefix 0) when the
// text holds anything else or there is no reference text.
bool CompleteGoToText(const std::string& referenceText, const std::string& typed, bool european,
                      std::string& completed, int32_t& prefixLength);

// The chapter or book walk of the go-to arrows. unitAt answers the unit
// (chapter or book number) of list position n; count is the list's size.
// Going up from inside a unit lands on its first position, from its first
// position on the previous unit's first; byTen crosses ten units. The answer
// lies in 1..count.
int32_t StepOverUnits(int32_t position, int32_t count, bool up, bool byTen,
                      const std::function<int32_t(int32_t)>& unitAt);

// The 1-based index in the ascending hit list of the hit a step from place
// goes to (found by halving), or 0 when the step cannot move (no hits, or
// already at the first or last hit in that direction).
int32_t StepHitIndex(const int64_t* hits, int32_t count, int64_t place, bool previous, bool byTen);
