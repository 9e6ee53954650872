#include "highlights/pen/pen_overlay_strokes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A pane view 100 units right of the overlay's parent view.
class TRecordingStrokes : public TPenOverlayStrokes {
 public:
  std::vector<BWRect> fInvalid;

 protected:
  PointF ToNotificationView(PointF p) override { return {p.h - 100, p.v}; }
  PointF FromNotificationView(PointF p) override { return {p.h + 100, p.v}; }
  void InvalidateRect(const BWRect& r) override { fInvalid.push_back(r); }
};

std::vector<float> Hs(const TPenDrawInfo* stroke) {
  std::vector<float> hs;
  for (int32_t i = 1; i <= stroke->fPoints.GetPointCount(); ++i) hs.push_back(stroke->fPoints.GetH(i));
  return hs;
}

TEST(PenOverlayStrokes, GapsAreFilledEveryTwoUnits) {
  TRecordingStrokes strokes;
  strokes.AddStrokePoint({0, 10}, false);  // starts a stroke by itself
  ASSERT_EQ(strokes.fStrokes.Count(), 1);
  EXPECT_TRUE(strokes.fInvalid.empty());
  strokes.AddStrokePoint({9, 10}, false);
  EXPECT_EQ(Hs(strokes.fStrokes.GetStroke(1)), (std::vector<float>{0, 2, 4, 6, 8, 9}));
  EXPECT_EQ(strokes.fInvalid.size(), 1u);
  EXPECT_EQ(strokes.fRecognitionPoints.Count(), 2);  // as delivered, no filler
}

TEST(PenOverlayStrokes, PaneStrokesFeedTheRecogniserInPaneUnits) {
  TRecordingStrokes strokes;
  strokes.SetNotificationView(true, true);
  strokes.AddStrokePoint({150.5f, 40.4f}, false);
  ASSERT_EQ(strokes.fRecognitionPoints.Count(), 1);
  EXPECT_EQ(strokes.fRecognitionPoints.Get(1).h, 51);  // half away from zero
  EXPECT_EQ(strokes.fRecognitionPoints.Get(1).v, 40);
  // Drawn 27 units up, or 135 left for a side-placed overlay.
  EXPECT_FLOAT_EQ(strokes.fStrokes.GetStroke(1)->fPoints.GetV(1), 40.4f - 27);
  strokes.NewStroke();
  strokes.AddStrokePoint({150, 40}, true);
  EXPECT_FLOAT_EQ(strokes.fStrokes.GetStroke(2)->fPoints.GetH(1), 15);
}

TEST(PenOverlayStrokes, RubbingOutSplitsShortensOrRemoves) {
  struct Case {
    const char* name;
    float eraseH;
    std::vector<std::vector<float>> left;
  } cases[] = {
      {"middle", 50, {{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36},
                      {64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 88, 90, 92, 94, 96, 98, 100}}},
      {"start", 0, {{14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60,
                     62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 88, 90, 92, 94, 96, 98, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingStrokes strokes;
    strokes.AddStrokePoint({0, 10}, false);
    strokes.AddStrokePoint({100, 10}, false);
    strokes.EraseAt({c.eraseH, 10});
    ASSERT_EQ(strokes.fStrokes.Count(), static_cast<int32_t>(c.left.size()));
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(Hs(strokes.fStrokes.GetStroke(static_cast<int32_t>(i + 1))), c.left[i]);
  }
  TRecordingStrokes strokes;
  strokes.AddStrokePoint({0, 10}, false);
  strokes.AddStrokePoint({20, 10}, false);
  strokes.EraseAt({10, 10});
  EXPECT_EQ(strokes.fStrokes.Count(), 0);
}

TEST(PenOverlayStrokes, ClearingDropsStrokesAndRecognitionPoints) {
  TRecordingStrokes strokes;
  strokes.SetNotificationView(true, true);
  strokes.AddStrokePoint({120, 10}, false);
  strokes.NewStroke();
  strokes.AddStrokePoint({130, 10}, false);
  strokes.ClearStrokes();
  EXPECT_EQ(strokes.fStrokes.Count(), 0);
  EXPECT_EQ(strokes.fRecognitionPoints.Count(), 0);
}

}  // namespace
