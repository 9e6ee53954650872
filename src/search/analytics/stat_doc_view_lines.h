#pragma once
// What the statistics view reads from a report line under the mouse: its
// level (the report indents two tabs, and three more per level) and the word
// position of its paragraph.

#include <array>
#include <cstdint>
#include <string_view>

#include "settings/records/analysis_display_rec.h"

// The level of a line from its leading tabs; 0 for a line without them.
int32_t StatLineLevel(std::u16string_view line);
// The word position (1..15) a paragraph of the report belongs to: the first
// position whose section has not started by then.
int32_t StatWordPositionOf(const std::array<int32_t, 15>& sectionStarts, int32_t paragraph);
// Intertext label types carry captions (columns of the intertext data).
bool IsCaptionedElement(ESortType type);
