#pragma once
// What a text pane compares when it marks the differences between its verse
// and the same verse in a comparable pane beside it; the marks themselves are
// drawn over the unit's lines by the pane text.

#include <cstdint>

class TDiffHiliteArray;
class TProtoPane;

// The window item whose value switches the marking on.
inline constexpr int16_t kTextCompareSwitchItem = 90;

// Text, parallel, horizontal parallel and text-browser panes mark differences.
bool PaneKindMarksDifferences(int32_t kind);

// The pane the pane's text is compared with, or nil: the pane must be of a
// marking kind in a document with text panes whose compare switch is on, and
// a partner must be named.
TProtoPane* TextDifferencesPartner(TProtoPane* pane);

// The differences of one unit: the verse of the pane's reference list is
// converted into each pane's own text, and the two verses are compared with
// the user's compare settings (the pane's own verse first). False, and
// nothing added, when a conversion fails or a verse cannot be read.
bool GetPaneUnitDifferences(TProtoPane* pane, TProtoPane* partner, int32_t unit, TDiffHiliteArray& marks);
