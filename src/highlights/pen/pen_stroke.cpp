#include "highlights/pen/pen_stroke.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "foundation/typed_arrays.h"
#include "framework/services/alert_routing.h"

namespace {

constexpr double kFarSquared = 100.0;
constexpr double kDegToRad = 0.017453292519943334;
// Stands for a deviation from a line that cannot be formed.
constexpr double kHugeDeviation = 1e30;

int16_t Round16(double value) { return static_cast<int16_t>(std::lround(value)); }

bool Far(const Point& a, const Point& b) {
  const double dh = static_cast<double>(a.h) - b.h;
  const double dv = static_cast<double>(a.v) - b.v;
  return dh * dh + dv * dv > kFarSquared;
}

const Point& At(const TPenStroke& stroke, int32_t index) { return stroke[index - 1]; }

int32_t Count(const TPenStroke& stroke) { return static_cast<int32_t>(stroke.size()); }

// Point n div 2 of a stroke of n points.
const Point& Middle(const TPenStroke& stroke) { return stroke[std::max<size_t>(stroke.size() / 2, 1) - 1]; }

TPenStroke Stretch(const TPenStroke& stroke, int32_t from, int32_t to) {
  from = std::max(from, 1);
  to = std::min(to, Count(stroke));
  if (from > to) return {};
  return TPenStroke(stroke.begin() + (from - 1), stroke.begin() + to);
}

bool IsSteep(const TPenStroke& stroke) {
  if (stroke.empty()) return false;
  const Point& first = stroke.front();
  const Point& last = stroke.back();
  return 2 * std::abs(last.h - first.h) < std::abs(last.v - first.v);
}

// x and y of a point, h and v exchanged for a steep stroke.
double X(const Point& p, bool transposed) { return transposed ? p.v : p.h; }
double Y(const Point& p, bool transposed) { return transposed ? p.h : p.v; }

double LineDeviation(const TPenStroke& stroke, const TPenLine& line) {
  const int32_t n = Count(stroke);
  if (n < 2) return 0;
  double sum = 0;
  for (const Point& p : stroke) {
    const double r = line.slope * X(p, line.transposed) + line.intercept - Y(p, line.transposed);
    sum += r * r;
  }
  return std::sqrt(sum / (n - 1));
}

// Successive parabolic minimisation of an error over one parameter.
struct TSearchSettings {
  double step;
  double flatness;
  bool signedFlatStep;  // the flat step depends on the sign of the value
};

double MinimiseParameter(double start, const TSearchSettings& settings,
                         const std::function<double(double)>& error) {
  double y = start;
  const double startError = error(y);
  double best = y;
  double bestError = startError;
  double em = error(y - settings.step);
  double e = startError;
  double ep = error(y + settings.step);
  // A perfect fit needs no search, and the relative tests would divide by 0.
  if (!(e > 0)) return start;
  for (int round = 0; round < 10; ++round) {
    double next;
    if (std::fabs((ep - e) - (e - em)) / e < settings.flatness) {
      const double factor = 10 * (ep - em);
      next = (!settings.signedFlatStep || y >= 0) ? y * (1 - factor) : y * (1 + factor);
    } else {
      next = ParabolaVertex(y - settings.step, y, y + settings.step, em, e, ep);
    }
    if (!std::isfinite(next)) break;
    const double nextError = error(next);
    if (!std::isfinite(nextError) || nextError > 2 * startError) break;
    if (nextError < bestError) {
      best = next;
      bestError = nextError;
    }
    if (!(e > 0) || std::fabs(nextError - e) / e < 1e-4) break;
    y = next;
    em = error(y - settings.step);
    e = nextError;
    ep = error(y + settings.step);
  }
  return best;
}

// Chord coordinates of the stroke: x' along the chord, y' across it.
struct TChordFrame {
  double cosT;
  double sinT;
  Point origin;
  void Map(const Point& p, double& x, double& y) const {
    const double dh = static_cast<double>(p.h) - origin.h;
    const double dv = static_cast<double>(p.v) - origin.v;
    x = dh * cosT + dv * sinT;
    y = dh * sinT - dv * cosT;
  }
};

TChordFrame ChordFrame(const TPenStroke& stroke) {
  const double theta = -PointAngleDegrees(stroke.front(), stroke.back()) * kDegToRad;
  return {std::cos(theta), std::sin(theta), stroke.front()};
}

double PenCurveError(const TPenStroke& stroke, double height, const TBezierWeights& weights) {
  const int32_t n = Count(stroke);
  if (n == 0) return 0;
  const TChordFrame frame = ChordFrame(stroke);
  double x1, y1, xn, yn;
  frame.Map(stroke.front(), x1, y1);
  frame.Map(stroke.back(), xn, yn);
  const double length = xn - x1;
  const double cx[4] = {x1, x1 + 0.2 * length, xn - 0.2 * length, xn};
  const double cy[4] = {0, height, height, 0};
  double sx[12], sy[12];
  sx[0] = 0;
  sy[0] = 0;
  for (int i = 0; i < 10; ++i) {
    sx[i + 1] = sy[i + 1] = 0;
    for (int k = 0; k < 4; ++k) {
      sx[i + 1] += weights[i][k] * cx[k];
      sy[i + 1] += weights[i][k] * cy[k];
    }
  }
  sx[11] = xn;
  sy[11] = 0;
  int segment = 1;  // runs from sample segment - 1 to sample segment
  double sum = 0;
  for (const Point& p : stroke) {
    double x, y;
    frame.Map(p, x, y);
    if (x > sx[segment] && segment < 11) ++segment;
    const double x0 = sx[segment - 1];
    const double width = sx[segment] - x0;
    const double curve =
        width == 0 ? sy[segment] : sy[segment - 1] + (x - x0) * (sy[segment] - sy[segment - 1]) / width;
    sum += (curve - y) * (curve - y);
  }
  return std::sqrt(sum / n);
}

double PenEllipseError(const TPenStroke& stroke, double ch, double cv, double width, double height) {
  const int32_t n = Count(stroke);
  if (n == 0) return 0;
  const double halfW = width / 2;
  double sum = 0;
  for (const Point& p : stroke) {
    const double dh = std::fabs(p.h - ch);
    const double dv = p.v - cv;
    double half = 0;
    if (halfW > 0 && dh < halfW) {
      const double q = dh / halfW;
      half = height / 2 * std::sqrt(1 - q * q);
    }
    const double r = (dv < 0 ? -half : half) - dv;
    sum += r * r;
  }
  return std::sqrt(sum / n);
}

void RadiusStats(const TPenStroke& stroke, double ch, double cv, double& largest, double& smallest) {
  largest = 0;
  smallest = std::numeric_limits<double>::max();
  for (const Point& p : stroke) {
    const double d = std::hypot(p.h - ch, p.v - cv);
    largest = std::max(largest, d);
    smallest = std::min(smallest, d);
  }
  if (stroke.empty()) smallest = 0;
}

void RefinePenCorner(const TPenStroke& stroke, int32_t from, int32_t to, int32_t& index, int32_t& next) {
  double best = std::numeric_limits<double>::max();
  for (int32_t i = from; i <= to; ++i) {
    const TPenTurn turn = PenTurnAngles(stroke, i);
    if (!turn.hasAhead) continue;  // never moves a corner onto the last point
    if (turn.turn < best) {
      best = turn.turn;
      index = i;
      next = turn.next;
    }
  }
}

void AddCorner(TPenCornerList& corners, int32_t index, double turn, const Point& point) {
  if (corners.count >= kMaxPenCorners) return;
  corners.corners[corners.count++] = {index, static_cast<float>(turn), point};
}

void InsertMissingCorner(const TPenStroke& stroke, TPenCornerList& corners) {
  const Point c[3] = {corners.corners[0].point, corners.corners[1].point, corners.corners[2].point};
  auto pick = [](double a, double b, double c3) {
    const double s1 = std::fabs(a - b) + std::fabs(a - c3);
    const double s2 = std::fabs(b - a) + std::fabs(b - c3);
    const double s3 = std::fabs(c3 - a) + std::fabs(c3 - b);
    if (s1 > s2 && s1 > s3) return a;
    if (s2 > s1 && s2 > s3) return b;
    return c3;
  };
  Point candidate;
  candidate.h = static_cast<int16_t>(pick(c[0].h, c[1].h, c[2].h));
  candidate.v = static_cast<int16_t>(pick(c[0].v, c[1].v, c[2].v));
  const double d12 = PointDistance(c[0], c[1]);
  const double d23 = PointDistance(c[1], c[2]);
  const double d13 = PointDistance(c[0], c[2]);
  int32_t from, to, place;
  if (d12 > d23 && d12 > d13) {
    from = corners.corners[0].index;
    to = corners.corners[1].index;
    place = 1;
  } else if (d23 > d12 && d23 > d13) {
    from = corners.corners[1].index;
    to = corners.corners[2].index;
    place = 2;
  } else {
    from = 1;
    to = corners.corners[0].index;
    place = 0;
  }
  const TPenStroke all = Stretch(stroke, from, to);
  if (all.size() < 2) return;
  const int32_t middle = (from + to) / 2;
  const double e0 = PenLineDeviation(all, all.front(), all.back());
  const double e1 = PenLineDeviation(Stretch(stroke, from, middle), all.front(), candidate);
  const double e2 = PenLineDeviation(Stretch(stroke, middle, to), candidate, all.back());
  if (!(e0 > e1 + e2)) return;
  for (int i = corners.count; i > place; --i) corners.corners[i] = corners.corners[i - 1];
  corners.corners[place] = {middle, 0, candidate};
  corners.count = 4;
}

enum class TPenDecision { kBox, kArrow, kLineArrow, kClassify, kError };

void ReducePenHook(TPenStroke& stroke, TPenCornerList& corners) {
  const Point corner = corners.corners[0].point;
  const Point first = stroke.front();
  const Point last = stroke.back();
  stroke = {corner, first, last};
  corners.count = 1;
  corners.corners[0] = {2, 0, first};
}

TPenDecision DecidePenCorners(TPenStroke& stroke, TPenCornerList& corners, bool closed) {
  switch (corners.count) {
    case 1:
      return closed ? TPenDecision::kClassify : TPenDecision::kArrow;
    case 2:
      if (corners.corners[0].turn < 30) {
        ReducePenHook(stroke, corners);
        return TPenDecision::kArrow;
      }
      return TPenDecision::kClassify;
    case 3: {
      if (closed) return TPenDecision::kArrow;
      const double span = PointDistance(corners.corners[2].point, corners.corners[0].point);
      const double reach = PointDistance(stroke.back(), corners.corners[0].point);
      if (corners.corners[1].turn < 30 || (span > 0 && reach / span < 0.4)) return TPenDecision::kLineArrow;
      return TPenDecision::kError;
    }
    default:
      return TPenDecision::kError;
  }
}

struct TStrokeContext {
  TPenStroke& stroke;
  TPenStrokeTarget& target;
  int32_t& unit;
};

int16_t Make(TStrokeContext& ctx, const TPenShape& shape) {
  return ctx.target.MakePenShape(shape.type, ctx.unit, shape.param, shape.first, shape.second);
}

bool SameLine(TPenStrokeTarget& target, const Point& a, const Point& b, int16_t& ascent) {
  int32_t elementA, charA, elementB, charB;
  if (!target.CharAtPoint(a, elementA, charA) || !target.CharAtPoint(b, elementB, charB)) return false;
  if (elementA != elementB) return false;
  int32_t lineA, lineB;
  int16_t ascentB;
  target.LineOfChar(elementA, charA, lineA, ascent);
  target.LineOfChar(elementB, charB, lineB, ascentB);
  return lineA == lineB;
}

bool IsPenUnderline(TStrokeContext& ctx, bool curve, TPenShape& shape) {
  if (!IsPenStraight(ctx.stroke)) return false;
  Point first, last;
  PenFittedEnds(ctx.stroke, first, last);
  int16_t ascent = 0;
  if (!SameLine(ctx.target, first, last, ascent)) return false;
  if (!(std::abs(first.v - last.v) < 0.6 * ascent)) return false;
  if (curve && !(ascent > std::fabs(PenStrokeBulge(ctx.stroke)))) return false;
  shape.type = kPenShapeUnderline;
  shape.param = 0;
  shape.second = {static_cast<int16_t>((first.v + last.v) / 2), first.h};
  shape.first = last;
  return true;
}

bool IsPenBracket(TStrokeContext& ctx, TPenShape& shape) {
  const TPenStroke& stroke = ctx.stroke;
  int32_t elementFirst, charFirst, elementLast, charLast, elementMid, c;
  if (!ctx.target.CharAtPoint(stroke.front(), elementFirst, charFirst) ||
      !ctx.target.CharAtPoint(stroke.back(), elementLast, charLast) || elementFirst != elementLast)
    return false;
  const Point middle = Middle(stroke);
  if (!ctx.target.CharAtPoint(middle, elementMid, c)) c = 0;
  const Rect box = ctx.target.CharBox(elementFirst, (middle.h < stroke.front().h || c == 0) ? c : c - 1);
  const int32_t width = box.right - box.left;
  const int32_t height = box.bottom - box.top;
  Point upper = stroke.front(), lower = stroke.back();
  double bulge = PenStrokeBulge(stroke);
  if (lower.v < upper.v) {
    std::swap(upper, lower);
    bulge = -bulge;
  }
  const int32_t slack = static_cast<int32_t>(std::lround(0.5 * height));
  if (!(std::abs(upper.h - lower.h) < std::lround(0.8 * width))) return false;
  if (std::abs(upper.v - box.top) > slack || std::abs(lower.v - box.bottom) > slack) return false;
  const int32_t e = ((lower.v - upper.v) - height) / 2;
  shape.type = kPenShapeBracket;
  shape.param = bulge;
  shape.first = {static_cast<int16_t>((box.top + box.bottom) / 2), middle.h};
  shape.second = {static_cast<int16_t>(box.top - e), static_cast<int16_t>(upper.h - (upper.h - lower.h) / 2)};
  return true;
}

int16_t MakeMeasured(TStrokeContext& ctx, int16_t (*measure)(const TPenStroke&, TPenShape&)) {
  TPenShape shape;
  const int16_t error = measure(ctx.stroke, shape);
  return error != 0 ? error : Make(ctx, shape);
}

int16_t SplitPenArrowLine(TStrokeContext& ctx, TPenCornerList& corners) {
  TPenStroke& stroke = ctx.stroke;
  const int32_t cornerIndex = corners.corners[0].index;
  TPenShape line;
  int16_t error = MeasurePenLine(Stretch(stroke, 1, cornerIndex), line);
  if (error == 0) error = Make(ctx, line);
  if (error != 0) return error;
  const int32_t removed = cornerIndex - 1;
  stroke.erase(stroke.begin(), stroke.begin() + removed);
  for (int i = 1; i < corners.count; ++i) {
    corners.corners[i - 1] = corners.corners[i];
    corners.corners[i - 1].index -= removed;
  }
  --corners.count;
  if (corners.count > 0 && corners.corners[0].turn < 30) {
    ReducePenHook(stroke, corners);
  } else {
    stroke.push_back(stroke.front());
    AddCorner(corners, Count(stroke), 0, stroke.front());
  }
  int32_t arrowUnit = 0;
  if (ctx.target.AttachPenArrow(stroke, corners, false, error, arrowUnit)) return 0;
  // The line and its arrowhead are one mark: without the head the line goes too.
  ctx.target.WithdrawPenShape();
  return error != 0 ? error : kPenShapeNotRecognised;
}

}  // namespace

void TPenStrokeTarget::ReportPenError(int16_t error) {
  // Negative codes are refusals the user is not told about.
  if (error < 0) return;
  if (error == kPenShapeNotRecognised)
    ShowAlertDetailMac(kPenStrokeAlertList, error, kPenStrokeAlertDetail, "");
  else
    ShowAlertMac(kPenStrokeAlertList, error, "");
}

Point PenStrokeCentre(const TPenStroke& stroke) {
  if (stroke.empty()) return {};
  double sv = 0, sh = 0;
  for (const Point& p : stroke) {
    sv += static_cast<double>(p.v) * p.v;
    sh += static_cast<double>(p.h) * p.h;
  }
  const double n = static_cast<double>(stroke.size());
  return {Round16(std::sqrt(sv / n)), Round16(std::sqrt(sh / n))};
}

TPenTurn PenTurnAngles(const TPenStroke& stroke, int32_t index) {
  TPenTurn turn;
  const int32_t n = Count(stroke);
  const Point& here = At(stroke, index);
  double back = PointAngleDegrees(here, At(stroke, 1));
  for (int32_t j = index - 1; j >= 1; --j) {
    if (Far(At(stroke, j), here)) {
      back = PointAngleDegrees(here, At(stroke, j));
      break;
    }
  }
  turn.next = n;
  for (int32_t j = index + 1; j <= n; ++j) {
    if (Far(At(stroke, j), here)) {
      turn.ahead = PointAngleDegrees(here, At(stroke, j));
      turn.hasAhead = true;
      turn.next = j;
      break;
    }
  }
  if (turn.hasAhead) turn.turn = AngleDifference(back, turn.ahead);
  return turn;
}

bool FindPenCorners(TPenStroke& stroke, TPenCornerList& corners, bool& closed) {
  corners.count = 0;
  closed = false;
  const int32_t n = Count(stroke);
  if (n < 2) return false;
  int32_t index = n;
  for (int32_t i = 2; i <= n; ++i) {
    if (Far(At(stroke, i), At(stroke, 1))) {
      index = i;
      break;
    }
  }
  bool started = false;
  double initial = 0, lastAhead = 0;
  while (index < n) {
    const TPenTurn turn = PenTurnAngles(stroke, index);
    if (!turn.hasAhead) break;
    if (!started) {
      initial = turn.ahead;
      started = true;
    }
    lastAhead = turn.ahead;
    if (turn.turn < 120) {
      int32_t cornerIndex = index, next = turn.next;
      RefinePenCorner(stroke, index, turn.next, cornerIndex, next);
      AddCorner(corners, cornerIndex, turn.turn, At(stroke, cornerIndex));
      index = std::max(next, index + 1);
    } else {
      ++index;
    }
  }
  if (corners.count == 4) {
    closed = started && AngleDifference(lastAhead, initial) < 30;
  } else {
    const Point centre = PenStrokeCentre(stroke);
    const double d = PointDistance(stroke.front(), stroke.back());
    const double m = (PointDistance(stroke.front(), centre) + PointDistance(stroke.back(), centre)) / 2;
    closed = d < m;
    const double closing = AngleDifference(lastAhead + 180, initial);
    if (closed && started && corners.count > 0 && closing < 120 && corners.count < kMaxPenCorners) {
      const Point c1 = corners.corners[0].point;
      const Point p1 = stroke.front();
      const Point last = stroke.back();
      const Point added = std::abs(c1.v - p1.v) < std::abs(c1.h - p1.h) ? Point{p1.v, last.h} : Point{last.v, p1.h};
      stroke.push_back(added);
      AddCorner(corners, n + 1, closing, added);
    }
  }
  if (closed && corners.count == 3) InsertMissingCorner(stroke, corners);
  return corners.count > 0;
}

TPenLine FitPenLine(const TPenStroke& stroke) {
  TPenLine line;
  line.transposed = IsSteep(stroke);
  const double n = static_cast<double>(stroke.size());
  if (n == 0) return line;
  double mx = 0, my = 0;
  for (const Point& p : stroke) {
    mx += X(p, line.transposed);
    my += Y(p, line.transposed);
  }
  mx /= n;
  my /= n;
  double sxy = 0, sxx = 0;
  for (const Point& p : stroke) {
    const double dx = X(p, line.transposed) - mx;
    sxy += dx * (Y(p, line.transposed) - my);
    sxx += dx * dx;
  }
  // All points on one abscissa (a dot): a flat line through the mean.
  line.slope = sxx > 0 ? sxy / sxx : 0;
  line.intercept = my - line.slope * mx;
  return line;
}

double PenLineDeviation(const TPenStroke& stroke) { return LineDeviation(stroke, FitPenLine(stroke)); }

double PenLineDeviation(const TPenStroke& stroke, const Point& a, const Point& b) {
  if (stroke.size() < 2) return 0;
  TPenLine line;
  line.transposed = IsSteep(stroke);
  const double dx = X(b, line.transposed) - X(a, line.transposed);
  if (dx == 0) return kHugeDeviation;
  line.slope = (Y(b, line.transposed) - Y(a, line.transposed)) / dx;
  line.intercept = Y(a, line.transposed) - line.slope * X(a, line.transposed);
  return LineDeviation(stroke, line);
}

void PenFittedEnds(const TPenStroke& stroke, Point& first, Point& last) {
  if (stroke.empty()) {
    first = last = {};
    return;
  }
  const TPenLine line = FitPenLine(stroke);
  auto project = [&](const Point& p) {
    Point out = p;
    const double y = line.slope * X(p, line.transposed) + line.intercept;
    if (line.transposed)
      out.h = Round16(y);
    else
      out.v = Round16(y);
    return out;
  };
  first = project(stroke.front());
  last = project(stroke.back());
}

bool IsPenStraight(const TPenStroke& stroke) {
  Point first, last;
  PenFittedEnds(stroke, first, last);
  const double length = PointDistance(first, last);
  if (!(length > 0)) return false;
  return PenLineDeviation(stroke) / length < 0.1;
}

TPenClass ClassifyPenStroke(const TPenStroke& stroke) {
  if (stroke.size() < 2) return TPenClass::kNone;
  const Point& first = stroke.front();
  const Point& last = stroke.back();
  const double chord = PointDistance(first, last);
  double largest, smallest;
  RadiusStats(stroke, (first.h + last.h) / 2.0, (first.v + last.v) / 2.0, largest, smallest);
  if (chord > 1.2 * largest) return smallest > 0.1 * largest ? TPenClass::kCurve : TPenClass::kLine;
  const Point centre = PenStrokeCentre(stroke);
  RadiusStats(stroke, centre.h, centre.v, largest, smallest);
  if (largest > 0 && chord < 1.3 * largest && smallest / largest > 0.1) return TPenClass::kEllipse;
  return TPenClass::kNone;
}

double ParabolaVertex(double a, double b, double c, double fa, double fb, double fc) {
  if (a == b) return (a + c) / 2;
  if (a == c || b == c) return b;
  const double g = (fa - fc) / (a - c);
  const double k = (g - (fb - fc) / (b - c)) / (a - b);
  // Three points on a line have no vertex: stay where the search is.
  if (k == 0) return b;
  return -(g - (a + c) * k) / (2 * k);
}

int16_t MeasurePenBox(const TPenCornerList& corners, TPenShape& shape) {
  if (corners.count < 4) return kPenShapeNotRecognised;
  const Point p1 = corners.corners[0].point, p2 = corners.corners[1].point;
  const Point p3 = corners.corners[2].point, p4 = corners.corners[3].point;
  auto mid = [](const Point& a, const Point& b) {
    return Point{static_cast<int16_t>((a.v + b.v) / 2), static_cast<int16_t>((a.h + b.h) / 2)};
  };
  Point m, l;
  double r, o;
  if (std::abs(p1.h - p4.h) < std::abs(p3.h - p4.h)) {
    m = mid(p2, p3);
    l = mid(p1, p4);
    r = (std::abs(p2.h - p1.h) + std::abs(p3.h - p4.h)) / 2.0;
    o = (std::abs(p1.v - p4.v) + std::abs(p2.v - p3.v)) / 2.0;
  } else {
    m = mid(p1, p2);
    l = mid(p3, p4);
    r = (std::abs(p2.h - p3.h) + std::abs(p1.h - p4.h)) / 2.0;
    o = (std::abs(p3.v - p4.v) + std::abs(p2.v - p1.v)) / 2.0;
  }
  if (m.h < l.h) std::swap(m, l);
  if (r == 0) r = 1;
  const int16_t v = static_cast<int16_t>((l.v + m.v) / 2);
  m.v = l.v = v;
  shape = {kPenShapeBox, std::fabs(o / r), m, l};
  return 0;
}

int16_t MeasurePenLine(const TPenStroke& stroke, TPenShape& shape) {
  if (!IsPenStraight(stroke)) return kPenShapeNotRecognised;
  Point first, last;
  PenFittedEnds(stroke, first, last);
  Point start = first, end = last;
  if (last.v < first.v) std::swap(start, end);
  shape = {kPenShapeLine, 0, end, start};
  return 0;
}

double PenStrokeBulge(const TPenStroke& stroke) {
  if (stroke.empty()) return 0;
  const TChordFrame frame = ChordFrame(stroke);
  const Point& m = Middle(stroke);
  const double dh = static_cast<double>(m.h) - stroke.front().h;
  const double dv = static_cast<double>(m.v) - stroke.front().v;
  return (dh * frame.sinT - dv * frame.cosT) * 1.3;
}

int16_t MeasurePenCurve(const TPenStroke& stroke, TPenShape& shape) {
  if (stroke.size() < 2) return kPenShapeNotRecognised;
  TBezierWeights weights;
  InitBezierWeights(weights);
  auto error = [&](double y) { return PenCurveError(stroke, y, weights); };
  const double height = MinimiseParameter(PenStrokeBulge(stroke), {0.01, 1e-6, true}, error);
  const Point& first = stroke.front();
  const Point& last = stroke.back();
  const Point& middle = Middle(stroke);
  const double path = PointDistance(first, middle) + PointDistance(middle, last);
  if (!(path > 0) || error(height) / path > 0.1) return kPenShapeNotRecognised;
  if (last.v < first.v)
    shape = {kPenShapeCurve, -height, first, last};
  else
    shape = {kPenShapeCurve, height, last, first};
  return 0;
}

int16_t MeasurePenEllipse(const TPenStroke& stroke, TPenShape& shape) {
  if (stroke.empty()) return kPenShapeNotRecognised;
  int32_t left = stroke.front().h, right = left, top = stroke.front().v, bottom = top;
  for (const Point& p : stroke) {
    left = std::min<int32_t>(left, p.h);
    right = std::max<int32_t>(right, p.h);
    top = std::min<int32_t>(top, p.v);
    bottom = std::max<int32_t>(bottom, p.v);
  }
  const double hExtent = right - left;
  const double vExtent = bottom - top;
  // A flat or thin stroke has no aspect to fit: it is no ellipse.
  if (hExtent <= 0 || vExtent <= 0) return kPenShapeNotRecognised;
  const double ch = (left + right) / 2;
  const double cv = (top + bottom) / 2;
  const double aspect = hExtent / vExtent;
  const double width = hExtent * (1 + aspect / 100);
  auto error = [&](double height) { return PenEllipseError(stroke, ch, cv, width, height); };
  const double height = MinimiseParameter(width / aspect, {0.001, 1e-7, false}, error);
  const int16_t half = Round16(width / 2);
  const int16_t centreH = static_cast<int16_t>(ch);
  const int16_t centreV = static_cast<int16_t>(cv);
  shape = {kPenShapeEllipse, height / width, {centreV, static_cast<int16_t>(centreH + half)},
           {centreV, static_cast<int16_t>(centreH - half)}};
  return 0;
}

TPenArrowMeasures PenArrowOpening(const TPenStroke& stroke, const TPenCornerList& corners, int k) {
  TPenArrowMeasures measures;
  const int32_t n = Count(stroke);
  if (n == 0 || k < 1 || k > corners.count) return measures;
  const TPenCorner& corner = corners.corners[k - 1];
  const int32_t previous = k > 1 ? corners.corners[k - 2].index : 1;
  const bool lastCorner = k == corners.count;
  const bool atStrokeEnd = corner.index >= n;
  TPenStroke outgoing;
  if (atStrokeEnd)
    outgoing = Stretch(stroke, 1, corners.corners[0].index);
  else
    outgoing = Stretch(stroke, corner.index, lastCorner ? n : corners.corners[k].index);
  const TPenStroke incoming = Stretch(stroke, previous, corner.index);
  Point inStart, inEnd, outStart, outEnd;
  PenFittedEnds(incoming, inStart, inEnd);
  PenFittedEnds(outgoing, outStart, outEnd);
  measures.opening = AngleDifference(PointAngleDegrees(inEnd, inStart), PointAngleDegrees(outStart, outEnd));
  if (corners.count == 1) {
    measures.tip1 = stroke.front();
    measures.tip2 = stroke.back();
  } else {
    measures.tip1 = k > 1 ? corners.corners[k - 2].point : stroke.front();
    if (atStrokeEnd)
      measures.tip2 = corners.corners[0].point;
    else
      measures.tip2 = lastCorner ? stroke.back() : corners.corners[k].point;
  }
  return measures;
}

bool RecognizePenStroke(TPenStroke stroke, TPenStrokeTarget& target, int32_t& unit, int16_t& error) {
  const size_t pointCount = stroke.size();
  TStrokeContext ctx{stroke, target, unit};
  TPenCornerList corners;
  bool closed = false;
  const bool hasCorners = FindPenCorners(stroke, corners, closed);
  const bool box = corners.count == 4 && closed;
  TPenDecision decision = TPenDecision::kClassify;
  if (box)
    decision = TPenDecision::kBox;
  else if (hasCorners)
    decision = DecidePenCorners(stroke, corners, closed);
  TPenClass kind = TPenClass::kNone;
  if (decision == TPenDecision::kClassify) kind = ClassifyPenStroke(stroke);

  error = 0;
  TPenShape shape;
  switch (decision) {
    case TPenDecision::kBox:
      error = MeasurePenBox(corners, shape);
      if (error == 0) error = Make(ctx, shape);
      break;
    case TPenDecision::kArrow:
      if (!target.AttachPenArrow(stroke, corners, true, error, unit)) {
        if (closed)
          error = kPenShapeNotRecognised;
        else
          error = MakeMeasured(ctx, &MeasurePenCurve);
      }
      break;
    case TPenDecision::kLineArrow:
      error = SplitPenArrowLine(ctx, corners);
      break;
    case TPenDecision::kError:
      error = kPenShapeNotRecognised;
      break;
    case TPenDecision::kClassify:
      switch (kind) {
        case TPenClass::kLine:
          if (IsPenUnderline(ctx, false, shape))
            error = Make(ctx, shape);
          else
            error = MakeMeasured(ctx, &MeasurePenLine);
          break;
        case TPenClass::kCurve:
          if (IsPenUnderline(ctx, true, shape) || IsPenBracket(ctx, shape))
            error = Make(ctx, shape);
          else
            error = MakeMeasured(ctx, &MeasurePenCurve);
          break;
        case TPenClass::kEllipse:
          error = MakeMeasured(ctx, &MeasurePenEllipse);
          break;
        case TPenClass::kNone:
          error = kPenShapeNotRecognised;
          break;
      }
      break;
  }
  if (error != 0 && pointCount > 10) target.ReportPenError(error);
  return error == 0;
}

bool RecognizePenStroke(const TPointArray& points, TPenStrokeTarget& target, int32_t& unit) {
  TPenStroke stroke;
  for (int32_t i = 1; i <= points.Count(); ++i) stroke.push_back(points.Get(i));
  int16_t error = 0;
  return RecognizePenStroke(std::move(stroke), target, unit, error);
}
