#pragma once
// The verses of a data unit: every entry of the data collection it names adds
// its verses. The commands that build such units are read by the parser.

class TParseUnit;

// Fills the unit's verse list from the data collection (nothing without one).
void FillDataUnitVerses(TParseUnit* unit);
