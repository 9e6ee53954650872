#pragma once
// Turns a finished freehand stroke into one pen shape (line, curve, box,
// ellipse, underline, bracket) or an arrowhead on an existing pen record.
// Plain geometry on 16-bit pane points; the text and record look-ups go
// through TPenStrokeTarget so the pane and the record maker stay outside.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"
#include "highlights/pen/pen_geometry.h"

class TPointArray;

constexpr int16_t kPenShapeLine = 1;
constexpr int16_t kPenShapeCurve = 2;
constexpr int16_t kPenShapeBox = 3;
constexpr int16_t kPenShapeEllipse = 4;
constexpr int16_t kPenShapeUnderline = 5;
constexpr int16_t kPenShapeBracket = 6;

constexpr int16_t kPenShapeNotRecognised = 248;
constexpr int16_t kPenStrokeAlertList = 7500;
constexpr int16_t kPenStrokeAlertDetail = 249;

constexpr int kMaxPenCorners = 8;

using TPenStroke = std::vector<Point>;  // index 0 is the stroke's point 1

struct TPenCorner {
  int32_t index = 0;  // 1-based point index in the stroke
  float turn = 0;     // angle difference at detection, degrees
  Point point;
};

struct TPenCornerList {
  TPenCorner corners[kMaxPenCorners];
  int16_t count = 0;
};

// What the recogniser needs from the pane and the pen records.
class TPenStrokeTarget {
 public:
  virtual ~TPenStrokeTarget() = default;
  // The text element and character under a pane point; false outside text.
  virtual bool CharAtPoint(const Point& point, int32_t& element, int32_t& charIndex) = 0;
  // The text line of a character and that line's ascent.
  virtual void LineOfChar(int32_t element, int32_t charIndex, int32_t& line, int16_t& ascent) = 0;
  virtual Rect CharBox(int32_t element, int32_t charIndex) = 0;
  // Makes the record; the first point is its end, the second its start.
  // Answers the record maker's error code (0 on success).
  virtual int16_t MakePenShape(int16_t type, int32_t& unit, double shapeParam, const Point& first,
                               const Point& second) = 0;
  virtual bool AttachPenArrow(const TPenStroke& stroke, const TPenCornerList& corners, bool makeUndo,
                              int16_t& error, int32_t& unit) = 0;
  // Takes back the record the last MakePenShape made, with its undo step.
  virtual void WithdrawPenShape() = 0;
  // Shows the failure of a stroke of more than 10 points.
  virtual void ReportPenError(int16_t error);
};

// Root mean square of each coordinate; (0, 0) for an empty stroke.
Point PenStrokeCentre(const TPenStroke& stroke);

struct TPenTurn {
  double turn = 0;
  double ahead = 0;
  bool hasAhead = false;
  int32_t next = 0;
};
TPenTurn PenTurnAngles(const TPenStroke& stroke, int32_t index);

// May append a closing point to the stroke. Answers whether any corner was found.
bool FindPenCorners(TPenStroke& stroke, TPenCornerList& corners, bool& closed);

struct TPenLine {
  double slope = 0;
  double intercept = 0;
  bool transposed = false;  // h is a function of v
};
TPenLine FitPenLine(const TPenStroke& stroke);
// Deviation from the fitted line, or from the line through two points; a line
// that cannot be formed (both points on one abscissa) answers a huge value.
double PenLineDeviation(const TPenStroke& stroke);
double PenLineDeviation(const TPenStroke& stroke, const Point& a, const Point& b);
void PenFittedEnds(const TPenStroke& stroke, Point& first, Point& last);
bool IsPenStraight(const TPenStroke& stroke);

enum class TPenClass { kNone, kLine, kCurve, kEllipse };
TPenClass ClassifyPenStroke(const TPenStroke& stroke);

double ParabolaVertex(double a, double b, double c, double fa, double fb, double fc);

// The shape's points and parameter, before the record is made.
struct TPenShape {
  int16_t type = 0;
  double param = 0;
  Point first;   // the record's end
  Point second;  // the record's start
};
// Each answers 0 or kPenShapeNotRecognised.
int16_t MeasurePenBox(const TPenCornerList& corners, TPenShape& shape);
int16_t MeasurePenLine(const TPenStroke& stroke, TPenShape& shape);
int16_t MeasurePenCurve(const TPenStroke& stroke, TPenShape& shape);
int16_t MeasurePenEllipse(const TPenStroke& stroke, TPenShape& shape);
double PenStrokeBulge(const TPenStroke& stroke);

// The measures of an arrowhead drawn at corner k (1-based) of a stroke: the
// opening angle between the fitted incoming and outgoing legs, and the barb
// tips from which the record maker takes the arrow's length.
struct TPenArrowMeasures {
  double opening = 0;
  Point tip1;
  Point tip2;
};
TPenArrowMeasures PenArrowOpening(const TPenStroke& stroke, const TPenCornerList& corners, int k);

bool RecognizePenStroke(const TPointArray& points, TPenStrokeTarget& target, int32_t& unit);
bool RecognizePenStroke(TPenStroke stroke, TPenStrokeTarget& target, int32_t& unit, int16_t& error);
