#pragma once
// Turns a recognised pen shape into a pen record attached to characters of
// the pane's text, puts arrowheads on the ends of earlier lines and curves,
// and finds record ends near a point. The pane's text is read through
// TPenPaneText, so the maker needs no pane.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/rect_record.h"
#include "highlights/pen/pen_pane_text.h"
#include "highlights/pen/pen_stroke.h"

class TColorHilite;
class TDocument;
class THilitePenInfoRec;
class THiliteUndoPane;
class TPenHilite;
class TPenHiliteUndo;
class TProtoModule;
class TProtoRefList;
struct TPenHiliteData;

// Errors of the record maker (alerts of list 7500).
constexpr int16_t kPenSpansTooManyUnits = 250;
constexpr int16_t kPenOnOneCharFar = 252;
constexpr int16_t kPenOnOneCharNear = 253;
// An end in inserted display material: nothing is stored, nothing is shown.
constexpr int16_t kPenEndInInsertedText = -1;

// At most this many units from a record's start to its end.
constexpr int32_t kMaxPenUnitSpan = 50;

// Point size of the pane's text-size step / 12, and the element's top.
void GetPenTextScale(TPenPaneText& text, int32_t element, double& scale, float& top);
// The unit's inserted runs; empty for a tool.
void GetUnitTextPosition(int32_t unit, TPenPaneText& text, bool tool, TPenUnitPosition& pos);
// Where a character's record ends hang from: its point in the element, moved
// from the line's top to its baseline, mirrored in right-to-left elements.
PointF PenBasePoint(TPenPaneText& text, int32_t element, int32_t charIndex);
// The point of a record end. charIndex is the stored character made
// element-relative (unitStart added); it comes back as the display character.
PointF PenEndToPoint(TPenPaneText& text, int32_t element, int32_t unitStart, const TPenUnitPosition& pos,
                     int32_t& charIndex, double scale, float vOffset, float hOffset, PointF& base);

// The file's pen group of that name (the caller makes sure the file has a pen list).
bool FindPenHiliteFileEntry(TColorHilite& hilite, const std::string& moduleName, THilitePenInfoRec*& rec);
// The file's pen group of the module; false when the file has no pen
// highlighting or no group of that name and kind.
bool FindPenInfoForModule(TColorHilite& hilite, const std::string& moduleName, bool tool, THilitePenInfoRec*& rec);

// One end of a mark while it is made.
struct TPenEnd {
  PointF point;
  int32_t element = 0;
  int32_t charIndex = 0;
  int32_t unit = 0;
  int32_t position = 0;
};

// A record end found near a point.
struct TPenEndHit {
  THilitePenInfoRec* rec = nullptr;
  int32_t entry = 0;
  int32_t record = 0;
  bool atEnd = false;
  PointF point;
  double scale = 1;
};

// The pen side of a pane: the recogniser's look-ups and the record maker.
class TPenTextTarget : public TPenStrokeTarget {
 public:
  TPenTextTarget(TPenPaneText& text, const TProtoModule* module, bool offset, TDocument* document,
                 THiliteUndoPane* undoPane, const TProtoRefList* refList);
  ~TPenTextTarget() override;
  // The tracker that keeps the undo entry of the record being made.
  void SetTracker(TPenHilite* tracker) { fTracker = tracker; }

  bool CharAtPoint(const Point& point, int32_t& element, int32_t& charIndex) override;
  void LineOfChar(int32_t element, int32_t charIndex, int32_t& line, int16_t& ascent) override;
  Rect CharBox(int32_t element, int32_t charIndex) override;
  int16_t MakePenShape(int16_t type, int32_t& unit, double shapeParam, const Point& first,
                       const Point& second) override;
  bool AttachPenArrow(const TPenStroke& stroke, const TPenCornerList& corners, bool makeUndo, int16_t& error,
                      int32_t& unit) override;
  void WithdrawPenShape() override;

  // Types 1 to 5; the first point is the mark's end, the second its start.
  int16_t MakePenRecord(int16_t type, double x, const Point& first, const Point& second, int32_t& unit);
  // Type 6: both ends hang from the character under the first point.
  int16_t MakeBracketRecord(double x, const Point& first, const Point& second, int32_t& unit);
  // Fills the record and stores it in the open highlight file; false (and
  // nothing stored) when an end lies in inserted display material.
  bool FillPenRecord(int16_t type, double x, TPenEnd start, TPenEnd end, TPenHiliteData& data);
  // A line or curve record with an end within 8 × scale of the point.
  bool FindPenEndNear(const PointF& point, TPenEndHit& hit);

  // The undo entries made while no document owns them (tests, detached panes).
  std::vector<std::unique_ptr<TPenHiliteUndo>> fLooseUndos;

 private:
  bool Locate(TPenEnd& end);
  void Retake(TPenEnd& end);
  void MakePenUndo(int32_t unit);
  // The end's character lies in display material of kind 2 or more.
  bool InInsertedText(const TPenEnd& end);
  // The position of a pen entry's pair, in the numbering UnitPosition answers.
  int32_t EntryPosition(int32_t first, int32_t second) const;

  TPenPaneText& fText;
  const TProtoModule* fModule;
  bool fOffset;
  TDocument* fDocument;
  THiliteUndoPane* fUndoPane;
  const TProtoRefList* fRefList;
  TPenHilite* fTracker = nullptr;
  // The undo entry of the record the last MakePenShape made.
  TPenHiliteUndo* fLastUndo = nullptr;
};
