#include "platform/drawing/bitmap_render.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>

#include "platform/windows/cursors_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render_qt.h"
#include "platform/drawing/view_units.h"

namespace {

const RGBColor kRed{0xFFFF, 0, 0};
const RGBColor kBlue{0, 0, 0xFFFF};

class BitmapRenderTest : public testing::Test {
 protected:
  void SetUp() override {
    fSavedScale = gLastScaleFactor;
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void TearDown() override {
    FreeDragCursors();
    gLastScaleFactor = fSavedScale;
  }
  // Premultiplied BGRA pixel of a locked picture.
  static uint32_t PixelAt(TBitMapRender& r, int x, int y) {
    const uint8_t* p = r.LockPixels() + y * r.GetStride() + x * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  static QImage CursorImage(int16_t number) {
    const QCursor* cursor = QtCursorOf(GetDragCursor(number));
    return cursor != nullptr ? cursor->pixmap().toImage() : QImage();
  }
  int32_t fSavedScale = 96;
};

TEST_F(BitmapRenderTest, PictureIsSizedInPixelsOfTheScaleFactor) {
  gLastScaleFactor = 192;
  TBitMapRender render;
  EXPECT_EQ(render.LockPixels(), nullptr);  // no picture yet
  EXPECT_EQ(render.CopyBitmap(), nullptr);
  bool failed = true;
  render.Setup(nullptr, MakeRect(10, 20, 110, 70), failed);
  EXPECT_FALSE(failed);
  Rect bounds;
  render.GetDrawingBounds(bounds);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, 200);
  EXPECT_EQ(bounds.bottom, 100);
  EXPECT_EQ(render.GetStride(), 800);
  EXPECT_EQ(render.GetScaleFactor(), 192);
  EXPECT_EQ(render.BitmapRect().left, 20);
  EXPECT_EQ(render.BitmapRect().bottom, 140);
  EXPECT_TRUE(render.DrawingBegun());
  EXPECT_TRUE(render.HasDC());
}

TEST_F(BitmapRenderTest, DrawsInViewUnitsAndLocksPixelsOnce) {
  gLastScaleFactor = 192;
  TBitMapRender render;
  bool failed = false;
  render.Setup(nullptr, MakeRect(0, 0, 40, 30), failed);
  render.SetForeColor(kRed);
  render.DoPaintRect(MakeRect(10, 10, 20, 20));
  uint8_t* first = render.LockPixels();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(render.DrawingBegun());
  EXPECT_EQ(render.LockPixels(), first);
  // View (10,10)-(20,20) is pixels (20,20)-(40,40) at twice the resolution.
  EXPECT_EQ(PixelAt(render, 30, 30), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(render, 20, 20), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(render, 19, 30), 0u);  // cleared to transparent
  EXPECT_EQ(PixelAt(render, 40, 30), 0u);

  auto copy = render.CopyBitmap();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Width(), 80);
  EXPECT_EQ(copy->Height(), 60);
}

TEST_F(BitmapRenderTest, DragCursorSizeFollowsTheScale) {
  const int32_t cases[][2] = {{96, 20}, {120, 20}, {144, 30}, {192, 40}, {72, 10}};
  for (const auto& c : cases) {
    gLastScaleFactor = c[0];
    EXPECT_EQ(DragCursorSize(), c[1]) << c[0];
  }
}

TEST_F(BitmapRenderTest, SmallDragAreaStillGivesSixtyFourPixelCursors) {
  gLastScaleFactor = 96;
  TRender source;
  TBitMapRender render;
  bool failed = false;
  render.Setup(&source, MakeRect(0, 0, 10, 10), failed);
  render.SetForeColor(kRed);
  render.DoPaintRect(MakeRect(0, 0, 10, 10));
  // The pointer at 3,4 inside the area at 50,60.
  EXPECT_TRUE(render.BuildDragCursors(&source, Pt(53, 64), BWRect{.left = 50, .right = 60, .top = 60, .bottom = 70}, false));
  for (int16_t number : kDragCursorNumbers) {
    SCOPED_TRACE(number);
    QImage image = CursorImage(number);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(QtCursorOf(GetDragCursor(number))->hotSpot(), QPoint(32, 32));
  }
  // Without the copy flag the cursor shows what was drawn, placed so that
  // the pointer's spot in it sits on the hot spot.
  QImage image = CursorImage(132);
  EXPECT_EQ(image.pixelColor(32 - 3, 32 - 4), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(32 + 6, 32 + 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(32 + 7, 32 + 6).alpha(), 0);
  EXPECT_EQ(image.pixelColor(32 - 4, 32 - 4).alpha(), 0);
  EXPECT_EQ(GetDragCursor(100), 0);

  // Building again replaces (and frees) the cursors.
  render.BuildDragCursors(&source, Pt(53, 64), BWRect{.left = 50, .right = 60, .top = 60, .bottom = 70}, false);
  EXPECT_EQ(CursorImage(134).size(), QSize(64, 64));
}

TEST_F(BitmapRenderTest, CopyFlagTakesTheWindowsPixels) {
  gLastScaleFactor = 96;
  TImageRenderTarget window(QSize(100, 80), 1.0, QColor(Qt::blue));
  TRender source;
  source.SetTarget(&window);
  source.BeginDrawing();
  source.SetForeColor(kRed);
  source.DoPaintRect(MakeRect(40, 40, 100, 80));
  source.EndDrawing();

  TBitMapRender render;
  bool failed = false;
  render.Setup(&source, MakeRect(0, 0, 60, 50), failed);
  render.SetForeColor(kBlue);
  render.DoPaintRect(MakeRect(0, 0, 60, 50));  // overwritten by the copy
  render.BuildDragCursors(&source, Pt(35, 35), BWRect{.left = 30, .right = 70, .top = 30, .bottom = 60}, true);
  EXPECT_EQ(render.PixelWidth(), 40);
  EXPECT_EQ(render.PixelHeight(), 30);
  QImage image = CursorImage(209);
  ASSERT_FALSE(image.isNull());
  // Canvas: 40 wide and 32 high (at least 32), doubled.
  EXPECT_EQ(image.size(), QSize(80, 64));
  // Pointer at 5,5 of the area: window pixel 30,30 (blue) is at 40-5, 32-5;
  // window pixel 45,45 (red) at 40+10, 32+10.
  EXPECT_EQ(image.pixelColor(35, 27), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(50, 42), QColor(Qt::red));
  source.SetTarget(nullptr);
}

TEST_F(BitmapRenderTest, HotSpotIsInPixelsOfTheSourceScale) {
  Point hot = DragHotSpot(Pt(30, 25), BWRect{.left = 10.4f, .right = 20, .top = 15.6f, .bottom = 50}, 192);
  EXPECT_EQ(hot.h, 40);
  EXPECT_EQ(hot.v, 18);
}

}  // namespace
