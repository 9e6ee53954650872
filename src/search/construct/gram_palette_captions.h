#pragma once
// The captions over the palette's groups (items 11-14: connectors, tags,
// other items, syntax). They are controls of the window, not part of the
// palette's drawing, so they are placed from the palette's button rectangles
// and move with the palette when the columns scroll.

#include <cstdint>

#include "platform/drawing/geometry.h"

class TGramPalette;

inline constexpr int16_t kGramFirstCaptionItem = 11;
inline constexpr int16_t kGramLastCaptionItem = 14;
// A caption's text: list 400, entry 145 + its item number.
inline constexpr int16_t kGramCaptionList = 400;
inline constexpr int16_t kGramCaptionBase = 145;
inline constexpr int16_t kGramCaptionHeight = 16;

// The palette button a caption stands over (unscrolled view coordinates); an
// empty rectangle when the palette has none for it.
Rect GramCaptionAnchor(const TGramPalette& palette, int16_t item, int16_t constructKind);

// Where the caption goes: just above its group's panel, as wide as the
// palette's column and moved up by the scroll; with no anchor at the top-left
// of the view.
Rect GramCaptionRect(const TGramPalette* palette, int16_t item, int16_t constructKind, int32_t vertScroll);

// A caption shows only inside the palette's strip (the labels cannot be
// clipped as the palette's drawing is), and the syntax caption only with
// syntax databases.
bool GramCaptionShown(int16_t item, const Rect& caption, int16_t stripTop, int16_t stripBottom, bool syntaxAvailable);
