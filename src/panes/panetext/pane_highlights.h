#pragma once
// The highlights and pen marks of a pane's text: verse highlights (shared by
// every text of a corpus), the paragraph highlights of tools, the pen marks
// over both and the differences from a compared text, drawn under the
// letters of each row; the hit test of pen marks under the mouse, and the
// eraser that trims highlights and deletes pen marks.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/rect_record.h"

class THilitePenInfoRec;
class TPenPaneText;
class TMultiText;
class TPaneText;
class TProtoPane;
class TRender;
struct TPenHiliteData;
struct TPenIntersectInfo;

// ---- drawing over a row ----

// Verse highlights, pen marks and differences of text-like panes.
void DrawTextPaneExtras(TPaneText* text, TMultiText* row, TRender* render, int16_t item, int32_t rowIndex,
                        const BWRect& r);
// Paragraph highlights and pen marks of tool panes.
void DrawToolPaneExtras(TPaneText* text, TMultiText* row, TRender* render, int16_t item, int32_t rowIndex,
                        const BWRect& r);

// ---- pen marks ----

// What one part of a pen mark draws, in pane coordinates; the hit test reads
// the same lists, so a mark is hit exactly where it is seen.
struct TPenMarkShape {
  struct Segment {
    PointF a, b;
  };
  struct Ellipse {
    BWRect box;
    float factor = 0;  // height / width
    bool oval = false;
  };
  struct Head {
    PointF tip, left, right;
    bool closed = false;
  };
  std::vector<Segment> lines;     // straight lines and the segments of curves
  std::vector<Segment> strokes;   // strokes along the text (hit between their ends)
  std::vector<Ellipse> shapes;    // boxes and ovals
  std::vector<Head> heads;
  std::vector<PointF> handles;    // filled circles of radius 4
};

// One end of a part placed on the text: its point, the bottom of its line,
// the line's top and height, and the position of the last character of its
// line (for shapes that run on into the next line).
struct TPenEndPlace {
  PointF point;
  float lineTop = 0;
  float lineHeight = 0;
  float lineEndH = 0;
  int32_t line = 0;
  int32_t element = 0;
};

// The shape of a part from its two placed ends (end nil: only handles).
// scale is the text size factor.
void LayoutPenPart(const TPenHiliteData& part, const TPenEndPlace& start, const TPenEndPlace* end, double scale,
                   bool rightToLeft, TPenMarkShape& shape);
// Whether the shape is hit at the probe point within the tolerance.
bool PenShapeHit(const TPenMarkShape& shape, const PointF& p, float tolerance);

// Draws all parts of pen mark `mark` of the set (its start unit is `unit`,
// shown in row rowIndex) or, with a hit record, tests them; true when a part
// was hit (the hit record then names the mark and the part).
bool DrawPenMark(TPaneText* text, TRender* render, int32_t mark, TPenIntersectInfo* hit, int16_t item,
                 int32_t rowIndex, THilitePenInfoRec& set, int32_t unit);
// The pen mark under a point of the pane text.
bool FindPenMarkAt(const PointF& p, TPaneText* text, int32_t& mark, int32_t& part, THilitePenInfoRec*& set);
// The pen mark whose part covers a character of a unit (with secondChar >= 0:
// a character of the range ch..secondChar).
bool FindPenMarkAtChar(TProtoPane* pane, int32_t unit, int32_t ch, int32_t& part, int32_t& mark,
                       THilitePenInfoRec*& set, int32_t secondChar);
// Removes one part and the mark with its last part.
void DeletePenMark(THilitePenInfoRec& set, int32_t mark, int32_t part);
// Deletes the parts of the units' marks whose start or end character lies in
// the range (startChar in the first unit, endChar in the last); true when any went.
bool ErasePenMarksInRange(TPaneText* text, int32_t firstUnit, int32_t lastUnit, int32_t endChar,
                          int32_t startChar);

// The look-ups through which a pen stroke over the pane text becomes a
// record (the same ones the drawing places records by).
std::unique_ptr<TPenPaneText> MakePaneTextPenLookups(TPaneText* text);

// ---- the eraser ----

// One eraser step: trims the highlight next to the selection's moving end
// (a first step inside a highlight splits it) or deletes the pen mark under
// the point.
void EraseAtPoint(const PointF& p, TPaneText* text, bool forward, bool firstStep);

// ---- start-up ----

// Hands the drawing, the eraser, the live highlighter and the pen-mark look-up
// to the pane texts.
void InstallPaneHighlightHooks();
