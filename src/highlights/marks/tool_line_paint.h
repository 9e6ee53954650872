#pragma once
// Painting the highlights of one tool paragraph on one laid-out line: bands
// first, then symbols on top. The pane's text row is reached through
// TToolLineText so this code needs no pane.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"
#include "highlights/hilite_drawing.h"

class TColorHilite;
class THiliteToolInfoRec;
class TRender;
class TText;

// What the painting needs of the pane's laid-out text row.
class TToolLineText {
 public:
  virtual ~TToolLineText() = default;
  // The extent of the unit's text on the line (start and stop are its first
  // and last stored character there, bottom the contents bottom); false when
  // the unit has none there.
  virtual bool GetToolLineExtent(int32_t line, int32_t unit, THiliteLine& extent) = 0;
  // Left edge of the laid-out character, relative to the text's frame.
  virtual float CharToPixel(int32_t line, int32_t position) = 0;
  virtual float FrameLeft() = 0;
  virtual float ContentWidth() = 0;
  virtual bool RightToLeft() = 0;
};

// The line look-ups answered from the text engine's laid-out text of the row;
// the pane says where each unit's text lies in it.
class TTextToolLines : public TToolLineText {
 public:
  explicit TTextToolLines(TText* text) : fText(text) {}
  // The unit's first character in the row and the end of its text (one past
  // its last character); false when the row does not show the unit.
  virtual bool UnitRange(int32_t unit, int32_t& start, int32_t& end) = 0;

  bool GetToolLineExtent(int32_t line, int32_t unit, THiliteLine& extent) override;
  float CharToPixel(int32_t line, int32_t position) override;
  float FrameLeft() override;
  float ContentWidth() override;
  bool RightToLeft() override;

 protected:
  TText* fText;
};

struct TToolLineBand {
  BWRect band;
  int32_t style = 0;  // above 0 a style's absolute number, below 0 a symbol
};

// The bands of entry `entry` on the line, in painting order. offset is the
// position of the unit's stored text in the records' numbering, base the
// laid-out position of the unit's first character.
void LayoutToolLineHilites(const THiliteToolInfoRec& rec, int32_t entry, int32_t unit, int32_t offset,
                           TToolLineText& text, int32_t line, int32_t base, std::vector<TToolLineBand>& bands,
                           THiliteLine& extent);
void DrawToolLineHilites(TRender& render, const TColorHilite& hilite, const THiliteToolInfoRec& rec, int32_t entry,
                         int32_t unit, int32_t offset, TToolLineText& text, int32_t line, int32_t base);
