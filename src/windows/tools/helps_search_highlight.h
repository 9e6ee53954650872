#pragma once
// Asking a tool search window to paint or erase all its hits: the style waits
// on the window's current pane while the question is open; the answer
// arrives in THelpsSearchDoc::AlertResult.

#include <cstdint>

class THelpsSearchDoc;

// The question for painting (list 151, 19) and for erasing (20).
inline constexpr int16_t kToolHighlightHitsIndex = 19;
inline constexpr int16_t kToolEraseHitsIndex = 20;
// Yes and No.
inline constexpr int16_t kToolHighlightButtonSet = 7;

// styleIndex: the style's place in the current highlight file (1-based), 0
// erases. False, with nothing asked, when the window has no current pane
// with a module or the file has no such style.
bool AskToHighlightToolHits(THelpsSearchDoc& doc, int32_t styleIndex);
