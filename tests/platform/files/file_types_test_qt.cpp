#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/files/file_types.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "platform/windows/view.h"

namespace {

// A plain control that draws through a render of its own.
class TTestView : public TQuorvaView {
 public:
  using TQuorvaView::TQuorvaView;
  using TQuorvaView::SetOwnRender;
};

class UnitDrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override { fRender.SetTarget(&fTarget); }
  void TearDown() override { fRender.SetTarget(nullptr); }
  QColor Px(int x, int y) const { return fTarget.Image().pixelColor(x, y); }
  // A one-pixel line on a pixel edge covers two rows half each: black shows
  // as mid grey, the lighter spokes lighter still.
  bool Dark(int x, int y) const { return Px(x, y).red() < 140; }

  TImageRenderTarget fTarget{QSize(40, 40), 1.0};
  TRender fRender;
};

TEST_F(UnitDrawingTest, ThemedLineFillsOnePixelRow) {
  fRender.BeginDrawing();
  DrawThemedLine(&fRender, 5, 0, 5, 39, false);
  fRender.EndDrawing();
  RGBColor want;
  GetThemeBkgrColor(9, false, want);
  EXPECT_EQ(Px(20, 5), QColor(want.red >> 8, want.green >> 8, want.blue >> 8));
  EXPECT_EQ(Px(20, 4), QColor(Qt::white));
  EXPECT_EQ(Px(20, 6), QColor(Qt::white));
  EXPECT_EQ(fRender.StateDepth(), 0u);
}

TEST_F(UnitDrawingTest, BusyIndicatorTurnsItsBlackSpokeWithTheIdleCount) {
  // A control of 40 x 40 that draws through this render: centre (20, 20).
  auto* view = new TTestView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 40, 40}, nullptr);
  std::unique_ptr<TTestView> owner(view);
  auto* own = new TRender();
  own->SetTarget(&fTarget);
  view->SetOwnRender(own);

  const uint64_t saved = gIdleTicks;
  gIdleTicks = 0;  // black spoke to the right
  own->BeginDrawing();
  DrawBusyIndicator(view);
  own->EndDrawing();
  EXPECT_TRUE(Dark(27, 20));
  EXPECT_FALSE(Dark(20, 13));

  fTarget.Image().fill(Qt::white);
  gIdleTicks = 15;  // step 3: -90 degrees, straight up
  own->BeginDrawing();
  DrawBusyIndicator(view);
  own->EndDrawing();
  EXPECT_TRUE(Dark(20, 13));
  EXPECT_FALSE(Dark(27, 20));
  gIdleTicks = saved;
  own->SetTarget(nullptr);

  // Live indicators are redrawn on idle passes.
  FileTypesStartUp();
  gBusyIndicators->Add(view);
  InvalidateBusyIndicators();
  gBusyIndicators->Remove(view);
  FileTypesShutDown();
}

}  // namespace
