#include "highlights/pen/pen_tracker.h"

#include <gtest/gtest.h>

#include "highlights/pen/pen_overlay_control.h"
#include "highlights/pen/pen_stroke.h"
#include "highlights/undo/hilite_undo.h"

namespace {

class TFakeHost : public TPenOverlayHost {
 public:
  TPenHiliteOverlayControl* ShowOverlay(bool, bool convert) override {
    fOverlay = std::make_unique<TPenHiliteOverlayControl>(nullptr, kPenOverlayItem);
    fOverlay->SetNotificationView(fOverlay.get(), convert);
    ++fShown;
    return fOverlay.get();
  }
  void RemoveOverlay() override {
    fOverlay.reset();
    ++fRemoved;
  }
  std::unique_ptr<TPenHiliteOverlayControl> fOverlay;
  int fShown = 0, fRemoved = 0;
};

class TShapeTarget : public TPenStrokeTarget {
 public:
  bool CharAtPoint(const Point&, int32_t&, int32_t&) override { return false; }
  void LineOfChar(int32_t, int32_t, int32_t&, int16_t&) override {}
  Rect CharBox(int32_t, int32_t) override { return {}; }
  int16_t MakePenShape(int16_t type, int32_t& unit, double, const Point&, const Point&) override {
    fTypes.push_back(type);
    unit = 1;
    return 0;
  }
  bool AttachPenArrow(const TPenStroke&, const TPenCornerList&, bool, int16_t&, int32_t&) override { return false; }
  void WithdrawPenShape() override {
    if (!fTypes.empty()) fTypes.pop_back();
  }
  void ReportPenError(int16_t error) override { fErrors.push_back(error); }
  std::vector<int16_t> fTypes, fErrors;
};

class TCaptureUndo : public TProtoHiliteUndo {
 public:
  TCaptureUndo() : TProtoHiliteUndo(nullptr, '!') {}
  void CaptureState(bool after) override { fAfter += after ? 1 : 0; }
  int fAfter = 0;
};

struct PenTracker : ::testing::Test {
  // A stroke from (10, 50) through the given points; answers EndStroke.
  bool Draw(bool sideOffset, const std::vector<PointF>& points) {
    TPenHilite pen(&host, &target, sideOffset);
    pen.BeginStroke({10, 50}, false);
    for (const PointF& p : points) pen.TrackStroke(p);
    pen.SetPenUndo(&undo);
    return pen.EndStroke();
  }
  TFakeHost host;
  TShapeTarget target;
  TCaptureUndo undo;
};

TEST_F(PenTracker, AStrokeBecomesARecordAndTheOverlayGoes) {
  std::vector<PointF> line;
  for (float h = 14; h <= 200; h += 4) line.push_back({h, 50});
  EXPECT_TRUE(Draw(false, line));
  EXPECT_EQ(target.fTypes, (std::vector<int16_t>{kPenShapeLine}));
  EXPECT_EQ(undo.fAfter, 1);
  EXPECT_EQ(host.fShown, 1);
  EXPECT_EQ(host.fRemoved, 1);
}

TEST_F(PenTracker, AnUnrecognisedStrokeStillRemovesTheOverlay) {
  EXPECT_FALSE(Draw(true, std::vector<PointF>(20, PointF{10, 50})));  // a dot
  EXPECT_TRUE(target.fTypes.empty());
  EXPECT_EQ(target.fErrors, (std::vector<int16_t>{kPenShapeNotRecognised}));
  EXPECT_EQ(undo.fAfter, 0);
  EXPECT_EQ(host.fRemoved, 1);
}

}  // namespace
