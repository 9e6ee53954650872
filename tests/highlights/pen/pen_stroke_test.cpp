#include "highlights/pen/pen_stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

Point StrokePt(int h, int v) { return Point{static_cast<int16_t>(v), static_cast<int16_t>(h)}; }

// Points every `step` units along the segments through the given corners.
TPenStroke Polyline(const std::vector<Point>& corners, double step = 2) {
  TPenStroke stroke{corners.front()};
  for (size_t i = 1; i < corners.size(); ++i) {
    const Point a = corners[i - 1], b = corners[i];
    const double length = PointDistance(a, b);
    const int parts = std::max(1, static_cast<int>(length / step));
    for (int k = 1; k <= parts; ++k) {
      const double t = static_cast<double>(k) / parts;
      stroke.push_back(StrokePt(static_cast<int>(std::lround(a.h + (b.h - a.h) * t)),
                         static_cast<int>(std::lround(a.v + (b.v - a.v) * t))));
    }
  }
  return stroke;
}

// Text of 10-unit characters on 20-unit lines, ten characters a line, one
// element; characters are numbered from 1.
class FakeTarget : public TPenStrokeTarget {
 public:
  bool CharAtPoint(const Point& p, int32_t& element, int32_t& charIndex) override {
    if (!fHasText || p.h < 0 || p.h >= 100 || p.v < 0 || p.v >= 100) return false;
    element = 1;
    charIndex = (p.v / 20) * 10 + p.h / 10 + 1;
    return true;
  }
  void LineOfChar(int32_t, int32_t charIndex, int32_t& line, int16_t& ascent) override {
    line = (charIndex - 1) / 10;
    ascent = 15;
  }
  Rect CharBox(int32_t, int32_t charIndex) override {
    const int line = (charIndex - 1) / 10, column = (charIndex - 1) % 10;
    Rect box;
    box.top = static_cast<int16_t>(line * 20);
    box.bottom = static_cast<int16_t>(line * 20 + 20);
    box.left = static_cast<int16_t>(column * 10);
    box.right = static_cast<int16_t>(column * 10 + 10);
    return box;
  }
  int16_t MakePenShape(int16_t type, int32_t& unit, double param, const Point& first,
                       const Point& second) override {
    fShapes.push_back({type, param, first, second});
    unit = 7;
    return 0;
  }
  bool AttachPenArrow(const TPenStroke&, const TPenCornerList&, bool makeUndo, int16_t&, int32_t&) override {
    fArrowAttempts.push_back(makeUndo);
    return fArrowAttaches;
  }
  void WithdrawPenShape() override {
    if (!fShapes.empty()) fShapes.pop_back();
    ++fWithdrawn;
  }
  void ReportPenError(int16_t error) override { fReported.push_back(error); }

  bool fHasText = false;
  bool fArrowAttaches = false;
  int fWithdrawn = 0;
  std::vector<TPenShape> fShapes;
  std::vector<bool> fArrowAttempts;
  std::vector<int16_t> fReported;
};

bool Recognize(const TPenStroke& stroke, FakeTarget& target, int16_t& error) {
  int32_t unit = 0;
  return RecognizePenStroke(stroke, target, unit, error);
}

TEST(PenGeometry, AnglesAndDifferences) {
  struct Case {
    Point to;
    double degrees;
  } cases[] = {{StrokePt(10, -10), 45}, {StrokePt(10, 10), -45}, {StrokePt(-10, 0), -180}, {StrokePt(0, 0), -90}, {StrokePt(0, -5), 90}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PointAngleDegrees(StrokePt(0, 0), c.to), c.degrees);
  EXPECT_DOUBLE_EQ(AngleDifference(170, -170), 20);
  EXPECT_DOUBLE_EQ(AngleDifference(-170, 170), 20);
  EXPECT_DOUBLE_EQ(AngleDifference(0, 180), 180);
}

TEST(PenGeometry, ParabolaVertexAndItsDegenerateCases) {
  // (x - 2)^2 sampled at 1, 2.5, 4.
  EXPECT_NEAR(ParabolaVertex(1, 2.5, 4, 1, 0.25, 4), 2, 1e-12);
  EXPECT_DOUBLE_EQ(ParabolaVertex(1, 1, 3, 5, 5, 7), 2);
  // Collinear values have no vertex; the search stays where it is.
  EXPECT_DOUBLE_EQ(ParabolaVertex(1, 2, 3, 1, 2, 3), 2);
  EXPECT_DOUBLE_EQ(ParabolaVertex(1, 3, 3, 1, 2, 2), 3);
}

TEST(PenGeometry, TurnAtTheLastPointHasNothingAhead) {
  const TPenStroke stroke = Polyline({StrokePt(0, 0), StrokePt(100, 0)});
  const TPenTurn middle = PenTurnAngles(stroke, 20);
  EXPECT_TRUE(middle.hasAhead);
  EXPECT_DOUBLE_EQ(middle.turn, 180);
  const TPenTurn last = PenTurnAngles(stroke, static_cast<int32_t>(stroke.size()));
  EXPECT_FALSE(last.hasAhead);
  EXPECT_EQ(last.next, static_cast<int32_t>(stroke.size()));
}

TEST(PenGeometry, DegenerateStrokesStayFinite) {
  const TPenStroke dot(12, StrokePt(40, 40));
  const TPenLine line = FitPenLine(dot);
  EXPECT_TRUE(std::isfinite(line.slope));
  EXPECT_TRUE(std::isfinite(line.intercept));
  EXPECT_FALSE(IsPenStraight(dot));
  EXPECT_EQ(PenStrokeCentre({}).h, 0);

  const TPenStroke flat = Polyline({StrokePt(0, 50), StrokePt(100, 50)});
  // A line through two points of one abscissa cannot be formed.
  EXPECT_GT(PenLineDeviation(flat, StrokePt(10, 0), StrokePt(10, 90)), 1e6);
  TPenShape shape;
  EXPECT_EQ(MeasurePenEllipse(flat, shape), kPenShapeNotRecognised);
  EXPECT_EQ(MeasurePenEllipse(Polyline({StrokePt(50, 0), StrokePt(50, 100)}), shape), kPenShapeNotRecognised);
  EXPECT_EQ(MeasurePenCurve(dot, shape), kPenShapeNotRecognised);

  FakeTarget target;
  int16_t error = 0;
  EXPECT_FALSE(Recognize(dot, target, error));
  EXPECT_EQ(error, kPenShapeNotRecognised);
  EXPECT_TRUE(target.fShapes.empty());
}

TEST(PenStroke, CornerListKeepsEightOfNine) {
  std::vector<Point> zigzag;
  for (int i = 0; i <= 10; ++i) zigzag.push_back(StrokePt(i * 20, i % 2 == 0 ? 0 : 60));
  TPenStroke stroke = Polyline(zigzag);
  TPenCornerList corners;
  bool closed = true;
  EXPECT_TRUE(FindPenCorners(stroke, corners, closed));
  EXPECT_EQ(corners.count, kMaxPenCorners);
  EXPECT_FALSE(closed);
  EXPECT_EQ(corners.corners[0].point.h, 20);
  EXPECT_EQ(corners.corners[0].point.v, 60);
}

TEST(PenStroke, StraightStrokesBecomeLinesFromTheirUpperEnd) {
  struct Case {
    const char* name;
    std::vector<Point> ends;
    Point start;
    Point end;
  } cases[] = {
      {"horizontal keeps the drawing order", {StrokePt(0, 50), StrokePt(200, 50)}, StrokePt(0, 50), StrokePt(200, 50)},
      {"drawn upwards", {StrokePt(0, 200), StrokePt(150, 100)}, StrokePt(150, 100), StrokePt(0, 200)},
      {"steep", {StrokePt(50, 300), StrokePt(60, 100)}, StrokePt(60, 100), StrokePt(50, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTarget target;
    int16_t error = -1;
    EXPECT_TRUE(Recognize(Polyline(c.ends), target, error));
    EXPECT_EQ(error, 0);
    ASSERT_EQ(target.fShapes.size(), 1u);
    const TPenShape& shape = target.fShapes[0];
    EXPECT_EQ(shape.type, kPenShapeLine);
    EXPECT_NEAR(shape.second.h, c.start.h, 1);
    EXPECT_NEAR(shape.second.v, c.start.v, 1);
    EXPECT_NEAR(shape.first.h, c.end.h, 1);
    EXPECT_NEAR(shape.first.v, c.end.v, 1);
  }
}

TEST(PenStroke, UnderlineOnlyWithinOneTextLine) {
  FakeTarget target;
  target.fHasText = true;
  int16_t error = 0;
  EXPECT_TRUE(Recognize(Polyline({StrokePt(5, 35), StrokePt(95, 35)}), target, error));
  ASSERT_EQ(target.fShapes.size(), 1u);
  EXPECT_EQ(target.fShapes[0].type, kPenShapeUnderline);
  EXPECT_EQ(target.fShapes[0].second.h, 5);
  EXPECT_EQ(target.fShapes[0].second.v, 35);
  EXPECT_EQ(target.fShapes[0].first.h, 95);

  target.fShapes.clear();
  EXPECT_TRUE(Recognize(Polyline({StrokePt(5, 38), StrokePt(95, 12)}), target, error));
  ASSERT_EQ(target.fShapes.size(), 1u);
  EXPECT_EQ(target.fShapes[0].type, kPenShapeLine);
  EXPECT_NEAR(target.fShapes[0].second.v, 12, 1);
}

TEST(PenStroke, RectangleStartedMidSideIsABox) {
  FakeTarget target;
  int16_t error = 0;
  const TPenStroke stroke =
      Polyline({StrokePt(100, 100), StrokePt(200, 100), StrokePt(200, 200), StrokePt(0, 200), StrokePt(0, 100), StrokePt(90, 100)});
  EXPECT_TRUE(Recognize(stroke, target, error));
  ASSERT_EQ(target.fShapes.size(), 1u);
  const TPenShape& box = target.fShapes[0];
  EXPECT_EQ(box.type, kPenShapeBox);
  EXPECT_NEAR(box.param, 0.5, 0.05);
  EXPECT_NEAR(box.first.h, 200, 3);
  EXPECT_NEAR(box.second.h, 0, 3);
  EXPECT_NEAR(box.first.v, 150, 3);
  EXPECT_EQ(box.first.v, box.second.v);
}

TEST(PenStroke, CircleIsAnEllipse) {
  TPenStroke circle;
  for (int degrees = 0; degrees < 360; degrees += 5) {
    const double a = degrees * M_PI / 180;
    circle.push_back(StrokePt(static_cast<int>(std::lround(100 + 50 * std::cos(a))),
                       static_cast<int>(std::lround(100 + 50 * std::sin(a)))));
  }
  FakeTarget target;
  int16_t error = 0;
  EXPECT_TRUE(Recognize(circle, target, error));
  ASSERT_EQ(target.fShapes.size(), 1u);
  const TPenShape& ellipse = target.fShapes[0];
  EXPECT_EQ(ellipse.type, kPenShapeEllipse);
  EXPECT_NEAR(ellipse.param, 1.0, 0.1);
  EXPECT_NEAR(ellipse.first.h, 150, 3);
  EXPECT_NEAR(ellipse.second.h, 50, 3);
}

TPenStroke Arc(int h1, int h2, int vBase, int bulge, int v1 = -1, int v2 = -1, int steps = 60) {
  TPenStroke arc;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double h = h1 + (h2 - h1) * t;
    const double v = (v1 < 0 ? vBase : v1 + (v2 - v1) * t) - bulge * std::sin(M_PI * t);
    arc.push_back(StrokePt(static_cast<int>(std::lround(h)), static_cast<int>(std::lround(v))));
  }
  return arc;
}

TEST(PenStroke, ShallowArcIsACurve) {
  FakeTarget target;
  int16_t error = 0;
  EXPECT_TRUE(Recognize(Arc(0, 200, 300, 25), target, error));
  ASSERT_EQ(target.fShapes.size(), 1u);
  EXPECT_EQ(target.fShapes[0].type, kPenShapeCurve);
  EXPECT_GT(std::fabs(target.fShapes[0].param), 15);
  EXPECT_LT(std::fabs(target.fShapes[0].param), 45);
}

TEST(PenStroke, ShortStrokeBesideALetterIsABracket) {
  FakeTarget target;
  target.fHasText = true;
  TPenStroke stroke;
  for (int v = 21; v <= 39; ++v)
    stroke.push_back(StrokePt(22 + static_cast<int>(std::lround(2 * std::sin(M_PI * (v - 21) / 18.0))), v));
  int16_t error = 0;
  EXPECT_TRUE(Recognize(stroke, target, error));
  ASSERT_EQ(target.fShapes.size(), 1u);
  const TPenShape& bracket = target.fShapes[0];
  EXPECT_EQ(bracket.type, kPenShapeBracket);
  EXPECT_EQ(bracket.first.v, 30);  // the middle of the character box
}

TEST(PenStroke, FailuresAreShownOnlyForLongStrokes) {
  for (size_t count : {size_t{8}, size_t{40}}) {
    SCOPED_TRACE(count);
    TPenStroke stroke(count, StrokePt(40, 40));
    FakeTarget target;
    int16_t error = 0;
    EXPECT_FALSE(Recognize(stroke, target, error));
    EXPECT_EQ(target.fReported.size(), count > 10 ? 1u : 0u);
  }
}

TEST(PenStroke, OneCornerOpenStrokeTriesAnArrowThenACurve) {
  FakeTarget target;
  int16_t error = 0;
  Recognize(Polyline({StrokePt(0, 0), StrokePt(60, 60), StrokePt(120, 0)}), target, error);
  ASSERT_EQ(target.fArrowAttempts.size(), 1u);
  EXPECT_TRUE(target.fArrowAttempts[0]);

  target.fArrowAttempts.clear();
  target.fShapes.clear();
  target.fArrowAttaches = true;
  EXPECT_TRUE(Recognize(Polyline({StrokePt(0, 0), StrokePt(60, 60), StrokePt(120, 0)}), target, error));
  EXPECT_TRUE(target.fShapes.empty());
}

TEST(PenStroke, ALineWithAnArrowheadIsOneMark) {
  // A line to its tip, then the head drawn round back to the tip.
  const TPenStroke stroke =
      Polyline({StrokePt(0, 50), StrokePt(100, 50), StrokePt(80, 30), StrokePt(80, 70), StrokePt(100, 50)});
  FakeTarget target;
  target.fArrowAttaches = true;
  int16_t error = 0;
  EXPECT_TRUE(Recognize(stroke, target, error));
  EXPECT_EQ(target.fArrowAttempts, std::vector<bool>{false}) << "the head joins the line's undo step";
  ASSERT_EQ(target.fShapes.size(), 1u);
  EXPECT_EQ(target.fShapes[0].type, kPenShapeLine);
  EXPECT_EQ(target.fWithdrawn, 0);

  // A head that finds no line end takes the new line back with it.
  FakeTarget headless;
  EXPECT_FALSE(Recognize(stroke, headless, error));
  EXPECT_EQ(error, kPenShapeNotRecognised);
  EXPECT_EQ(headless.fArrowAttempts, std::vector<bool>{false});
  EXPECT_EQ(headless.fWithdrawn, 1);
  EXPECT_TRUE(headless.fShapes.empty());
}

TEST(PenStroke, ArrowheadOpeningAndBarbTips) {
  TPenStroke head = Polyline({StrokePt(0, 0), StrokePt(20, 20), StrokePt(0, 40)});
  TPenCornerList corners;
  bool closed = false;
  ASSERT_TRUE(FindPenCorners(head, corners, closed));
  ASSERT_EQ(corners.count, 1);
  const TPenArrowMeasures one = PenArrowOpening(head, corners, 1);
  EXPECT_NEAR(one.opening, 90, 1);
  EXPECT_EQ(one.tip1.v, 0);
  EXPECT_EQ(one.tip2.v, 40);

  // Corners past the list, or a stroke reduced to a dot, give no measures.
  EXPECT_EQ(PenArrowOpening(head, corners, 2).opening, 0);
  TPenCornerList dotCorners;
  dotCorners.count = 1;
  dotCorners.corners[0] = {1, 0, StrokePt(5, 5)};
  EXPECT_TRUE(std::isfinite(PenArrowOpening(TPenStroke(4, StrokePt(5, 5)), dotCorners, 1).opening));
}

}  // namespace
