#pragma once
// A highlight style drawn as a band, underline, strike-through or box over a
// stretch of text, solid or dashed; a symbol highlight as a small picture.
// Text panes, the styles dialog and the highlight palettes all draw through
// here, so a sample looks exactly like a highlight in the text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

class TColorHilite;
class THiliteStyle;
class THiliteVerseInfoRec;
class TRender;

// The band of a style's kind over the text rectangle r, with the line's
// leading offset and baseline; count 2 draws it again 2 units lower.
void GetHiliteBand(int16_t vPattern, const BWRect& r, int32_t leading, int32_t baseline, BWRect& band,
                   int32_t& count);
// Fills a band with pattern 1..10 (1 solid).
void FillHiliteBand(TRender& render, const BWRect& band, int16_t hPattern);
// Draws the style's band or box; the render's state is left as found.
void DrawHiliteStyle(TRender& render, const THiliteStyle& style, const BWRect& r, int32_t leading, int32_t baseline);

// Where a symbol's picture goes for a text rectangle and baseline.
Rect GetHiliteSymbolBox(int32_t baseline, const BWRect& r);
// Draws picture `picture` into box; installed by the picture cache's owner.
using TDrawHiliteSymbolHook = void (*)(TRender& render, int16_t picture, const Rect& box);
void SetDrawHiliteSymbolHook(TDrawHiliteSymbolHook hook);
// Nothing is drawn when the picture is missing.
void DrawHiliteSymbol(TRender& render, int16_t picture, int32_t baseline, const BWRect& r);

// One laid-out line of a verse as the highlights see it; positions are in the
// verse's stored text. The text pane measures it.
struct THiliteLine {
  int32_t start = 0;
  int32_t stop = 0;
  // Kind of the inserted run that holds the stop (0: none); lines ending in
  // other kinds than 0, 1 and 4 draw nothing.
  int16_t runKind = 0;
  // The verse's marker run (its number), where symbols of whole verses sit.
  int32_t markerPos = 0;
  int32_t markerLen = 0;
  float top = 0;
  float bottom = 0;
  int32_t baseline = 0;
  int32_t leading = 0;
};

// One record to draw on a line: pass 1 whole verses, 2 words, 3 symbols.
struct TLineHilite {
  int32_t pass = 0;
  int32_t record = 0;
  int32_t style = 0;
  int32_t start = 0;
  int32_t stop = 0;
  bool wholeVerse = false;
};

// The records of verse entry `entry` that show on the line, in drawing order.
void CollectVerseLineHilites(THiliteVerseInfoRec& rec, const std::string& textName, int32_t entry,
                             const THiliteLine& line, bool suppressWord, bool suppressVerse,
                             std::vector<TLineHilite>& items);
// The horizontal extent of an item's range on the line (the pane's layout
// turns stored positions back into laid-out ones and pixels).
using THiliteRangeExtent = std::function<void(const TLineHilite& item, float& left, float& right)>;
void DrawVerseLineHilites(TRender& render, const TColorHilite& hilite, THiliteVerseInfoRec& rec,
                          const std::string& textName, int32_t entry, const THiliteLine& line, bool suppressWord,
                          bool suppressVerse, const THiliteRangeExtent& extent);
