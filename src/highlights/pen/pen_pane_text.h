#pragma once
// What the pen record maker reads of a pane's laid-out text: the element (a
// column of a text row) under a point, characters and lines in it, the units
// (verses or paragraphs) the row shows and the display material the pane
// inserts into a unit's text. The pane layer implements it.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"
#include "text/layout/text_object.h"

// Display material of a unit that is not stored text (a verse number and the
// like), in display positions relative to the unit's first character.
struct TPenInsertedRun {
  int32_t start = 0;
  int32_t length = 0;
  int16_t kind = 1;
};

// Where a unit's stored text sits in its row; no runs for a tool.
struct TPenUnitPosition {
  std::vector<TPenInsertedRun> runs;  // in ascending order of start
};

class TPenPaneText {
 public:
  virtual ~TPenPaneText() = default;
  // The text element under a pane point; false outside text.
  virtual bool ElementAt(const PointF& point, int32_t& element) = 0;
  virtual int32_t PointToChar(int32_t element, const PointF& point) = 0;
  virtual int32_t LineOfChar(int32_t element, int32_t charIndex) = 0;
  virtual int32_t LineCount(int32_t element) = 0;
  virtual TLinePos GetLine(int32_t element, int32_t line) = 0;
  // The point of a character as TText.CharToPoint answers it: v the bottom of
  // its line from the element's top, h in mirrored space in right-to-left
  // elements.
  virtual PointF CharToPoint(int32_t element, int32_t charIndex) = 0;
  virtual BWRect ElementBounds(int32_t element) = 0;
  virtual bool IsRightToLeft(int32_t element) = 0;
  virtual Rect CharBox(int32_t element, int32_t charIndex) = 0;
  // The pane unit that holds a character of the element.
  virtual int32_t CharToUnit(int32_t element, int32_t charIndex) = 0;
  // The first and the last character (itself, not one past it) of the unit's
  // text among the element's characters.
  virtual void UnitTextRange(int32_t element, int32_t unit, int32_t& start, int32_t& end) = 0;
  // The unit's absolute position, and back (0 when the pane does not show
  // it); the same numbering as the reference list the undo entries are given.
  virtual int32_t UnitPosition(int32_t unit) = 0;
  virtual int32_t PositionUnit(int32_t position) = 0;
  virtual void GetUnitRuns(int32_t unit, std::vector<TPenInsertedRun>& runs) = 0;
  // The text-size step of the pane's display record.
  virtual int32_t TextSizeStep() = 0;
};

// The element look-ups answered from the text engine's laid-out text of each
// element; the pane supplies the elements, units and runs.
class TTextPenElements : public TPenPaneText {
 public:
  // The laid-out text of an element; never nil for an element ElementAt answered.
  virtual TText* ElementText(int32_t element) = 0;

  int32_t PointToChar(int32_t element, const PointF& point) override;
  int32_t LineOfChar(int32_t element, int32_t charIndex) override;
  int32_t LineCount(int32_t element) override;
  TLinePos GetLine(int32_t element, int32_t line) override;
  PointF CharToPoint(int32_t element, int32_t charIndex) override;
  BWRect ElementBounds(int32_t element) override;
  bool IsRightToLeft(int32_t element) override;
  Rect CharBox(int32_t element, int32_t charIndex) override;
};

// Display position (relative to the unit) less the inserted runs before it;
// a position inside a run goes to the run's start.
int32_t PenDisplayToStored(int32_t position, const TPenUnitPosition& pos);
// Stored position plus the inserted runs at or before it.
int32_t PenStoredToDisplay(int32_t position, const TPenUnitPosition& pos);
// The kind of the inserted run holding a display position, 0 when none.
int16_t PenRunKindAt(int32_t position, const TPenUnitPosition& pos);
