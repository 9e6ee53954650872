// The fast list: scrolling, the selection by keys and clicks, and how its rows
// are painted.
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "controls/control_factory.h"
#include "controls/fast_list.h"
#include "controls_fixture.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/drawing/view_units.h"

namespace {

// Rows "Row n"; the rectangle holds `visible` whole rows of the measured height.
class TNumberList : public TFastList {
 public:
  TNumberList(int32_t rows, int32_t visible) : fWanted(visible) {
    fLastRow = rows;
    fRowHeight = 10;
    CalcListRect();
  }
  void CalcListRect() override {
    fListRect = Rect{0, 0, static_cast<int16_t>((fWanted - 1) * fRowHeight), 100};
  }
  void GetRowText(int32_t row, std::u16string& text) override {
    text = u"Row " + std::u16string(1, static_cast<char16_t>(u'0' + row % 10));
  }
  bool SelectsOnClick() override { return fSelectsOnClick; }
  int32_t fWanted;
  bool fSelectsOnClick = true;
};

using FastListTest = ControlsTest;

std::vector<int> Sides(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

TEST_F(FastListTest, ScrollingStaysInsideTheRowsAndNeverBelowZero) {
  struct Case {
    int32_t rows, asked, want;
  };
  const Case cases[] = {
      {3, 5, 1}, {3, -4, 0}, {100, 40, 40}, {1, 0, 0}, {1, 3, 0}, {0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, top " << c.asked);
    TNumberList list(c.rows, 20);
    list.SetScrollRange();
    list.ScrollTo(c.asked, true);
    EXPECT_EQ(list.fTop, c.want);
  }
  TNumberList three(3, 20);
  three.SetScrollRange();
  EXPECT_EQ(three.fScrollMax, 2);
}

TEST_F(FastListTest, InitialRowIsCentredAndArrowsAndClicksStayOnTheRows) {
  TNumberList list(100, 20);
  list.InitList(fDoc, View(), 50);
  EXPECT_GT(list.fRowHeight, 0);
  EXPECT_EQ(list.fVisibleRows, 20);
  EXPECT_EQ(list.fSelectedRow, 50);
  EXPECT_EQ(list.fTop, 40);  // row 41 first
  TNumberList small(5, 20);
  small.InitList(fDoc, nullptr, 1);
  const int16_t h = static_cast<int16_t>(small.fRowHeight);
  EXPECT_FALSE(small.ArrowKey(30));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(small.ArrowKey(31));
  EXPECT_FALSE(small.ArrowKey(31));
  EXPECT_EQ(small.fSelectedRow, 5);
  EXPECT_EQ(small.fDrawnSelection, 5);

  // A click below the last row is refused even inside the list rectangle.
  QuorvaEvent click = BlankEvent();
  click.where = Point{static_cast<int16_t>(5 * h + h / 2), 10};
  int32_t offset = 0;
  bool twice = false;
  EXPECT_FALSE(small.Click(click, offset, twice));
  click.where = Point{static_cast<int16_t>(2 * h + h / 2), 10};
  EXPECT_TRUE(small.Click(click, offset, twice));
  EXPECT_EQ(small.fSelectedRow, 3);
  // A list that does not select on a click still takes a double click.
  small.fSelectsOnClick = false;
  click.where = Point{static_cast<int16_t>(h / 2), 10};
  EXPECT_FALSE(small.Click(click, offset, twice));
  click.clickCount = 2;
  EXPECT_TRUE(small.Click(click, offset, twice));
  EXPECT_TRUE(twice);
  EXPECT_EQ(small.fSelectedRow, 1);

  // Moving onto the row below the last whole row brings it to the top.
  TNumberList tall(30, 5);
  tall.InitList(fDoc, nullptr, 4);
  tall.ScrollTo(0, true);
  EXPECT_TRUE(tall.ArrowKey(31));
  EXPECT_EQ(tall.fSelectedRow, 5);
  EXPECT_EQ(tall.fTop, 4);
}

TEST_F(FastListTest, TheFactoryLeavesRoomForTheScrollBar) {
  TNumberList list(10, 5);
  TFastListControlItemInfo info;
  info.fFastList = &list;
  TControl* control = nullptr;
  CreateControlOfKind(9, Rect{20, 30, 120, 230}, &info, control, View());
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->ClassName(), "TFastListControl");
  Rect b;
  control->GetBounds(b);
  EXPECT_EQ(b.right, 214);
  EXPECT_EQ(b.left, 30);
  EXPECT_EQ(list.fControl, control);
  control->SetValue(4);
  EXPECT_EQ(control->GetValue(), 4);
  EXPECT_EQ(list.fTop, 3);
}

// The focus ring lies just outside the list: one unit above and left, two
// below; a new frame takes the widget along.
TEST_F(FastListTest, TheFocusRingBandAndANewFrame) {
  const auto band = TFastListControl::FocusBand(Rect{20, 30, 120, 214});
  EXPECT_EQ(Sides(band[0]), (std::vector<int>{19, 29, 21, 214}));    // top
  EXPECT_EQ(Sides(band[1]), (std::vector<int>{120, 29, 122, 214}));  // bottom
  EXPECT_EQ(Sides(band[2]), (std::vector<int>{19, 29, 122, 31}));    // left
  EXPECT_EQ(Sides(band[3]), (std::vector<int>{19, 212, 122, 214}));  // right

  TNumberList list(10, 5);
  auto* control = new TFastListControl(View(), &list, Rect{20, 30, 120, 214}, 9);
  QWidget* w = ShownWidget(control);
  ASSERT_NE(w, nullptr);
  control->SetFrame(Rect{40, 50, 100, 150});
  Rect b;
  control->GetBounds(b);
  EXPECT_EQ(Sides(b), (std::vector<int>{40, 50, 100, 150}));
  EXPECT_EQ(w->width(), ViewToDevice(100, gLastScaleFactor));
  EXPECT_EQ(w->height(), ViewToDevice(60, gLastScaleFactor));
}

TEST_F(FastListTest, RightToLeftRowsStartFromTheRightAndTheFrameHoldsTheScrollBar) {
  TNumberList list(3, 3);
  const struct {
    bool rightToLeft;
    bool systemCodePage;
    int32_t start;
    bool reversed;
  } cases[] = {{false, false, 2, false}, {true, false, 100 - 18 - 30, true}, {true, true, 100 - 18 - 30, false}};
  for (const auto& c : cases) {
    list.fRightToLeft = c.rightToLeft;
    list.fSystemCodePage = c.systemCodePage;
    bool reversed = !c.reversed;
    EXPECT_EQ(list.TextStart(30, reversed), c.start);
    EXPECT_EQ(reversed, c.reversed);
  }
  // The frame encloses the scroll bar, except in a kind-7 document.
  list.fListRect = Rect{10, 10, 40, 100};
  EXPECT_EQ(Sides(list.FrameRect()), (std::vector<int>{8, 8, 43, 116}));
  TKindDoc seven(nullptr, 7);
  list.fOwner = &seven;
  EXPECT_EQ(Sides(list.FrameRect()), (std::vector<int>{9, 9, 42, 101}));
}

TEST_F(FastListTest, RowsArePaintedInStripesWithTheSelectionHighlighted) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  TBitMapRender render;
  bool failed = true;
  render.Setup(nullptr, MakeRect(0, 0, 140, 80), failed);
  ASSERT_FALSE(failed);

  TNumberList list(3, 4);
  list.fRender = &render;
  list.fRowHeight = 16;
  list.fBaselineOffset = 12;
  list.fListRect = Rect{4, 4, 68, 104};
  list.fVisibleRows = 4;
  list.fSelectedRow = 1;
  list.Draw(nullptr);
  EXPECT_EQ(list.fDrawnSelection, 1);

  const uint8_t* pixels = render.LockPixels();
  const QImage drawn(pixels, render.PixelWidth(), render.PixelHeight(), render.GetStride(),
                     QImage::Format_ARGB32_Premultiplied);
  auto colourAt = [&](int row) {
    // Right of the text, in the middle of the row.
    const QRgb p = drawn.pixel(95, 4 + (row - 1) * 16 + 8);
    return RGBColor{static_cast<uint16_t>(qRed(p) * 257), static_cast<uint16_t>(qGreen(p) * 257),
                    static_cast<uint16_t>(qBlue(p) * 257)};
  };
  RGBColor odd{}, even{}, selected{};
  GetThemeBkgrColor(1, false, odd);
  GetThemeBkgrColor(3, false, even);
  GetSelectionColor(false, selected);
  const struct {
    int row;
    RGBColor want;
  } cases[] = {{1, selected}, {2, even}, {3, odd}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const RGBColor got = colourAt(c.row);
    EXPECT_NEAR(got.red >> 8, c.want.red >> 8, 2);
    EXPECT_NEAR(got.green >> 8, c.want.green >> 8, 2);
    EXPECT_NEAR(got.blue >> 8, c.want.blue >> 8, 2);
  }
  // Nothing is painted below the last row.
  EXPECT_EQ(qAlpha(drawn.pixel(95, 4 + 3 * 16 + 8)), 0);
  gLastScaleFactor = savedScale;
}

// In a dialog the list has its own widget: presses, arrows, "#" and "$" and
// the wheel reach the list, each new selection reports once, and the widget
// shows the rows the list paints.
TEST_F(FastListTest, TheWidgetDrivesTheListAndReportsEachNewSelectionOnce) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  TNumberList list(40, 6);
  list.CalcVisibleRows();
  auto* control = new TFastListControl(View(), &list, Rect{0, 0, 60, 110}, 30);
  QWidget* w = ShownWidget(control);
  ASSERT_NE(w, nullptr);
  w->setFocus();
  const int h = list.fRowHeight;
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, h + h / 2));
  EXPECT_EQ(list.fSelectedRow, 2);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, h + h / 2), 1000);
  EXPECT_EQ(fDoc->fHits, std::vector<int16_t>{30});  // the same row again: no report
  QTest::keyClick(w, Qt::Key_Down);
  EXPECT_EQ(list.fSelectedRow, 3);
  QTest::keyClick(w, Qt::Key_NumberSign);
  EXPECT_EQ(list.fSelectedRow, 40);
  EXPECT_EQ(list.fTop, 39 - 1);  // no further than the last row but one
  QTest::keyClick(w, Qt::Key_Dollar);
  EXPECT_EQ(list.fSelectedRow, 1);
  EXPECT_EQ(list.fTop, 0);
  EXPECT_EQ(fDoc->fHits.size(), 4u);

  // Wheel turns scroll three rows a notch and never above the first row.
  const struct {
    int delta;
    int32_t top;
  } turns[] = {{-120, 3}, {-240, 9}, {120, 6}, {600, 0}};
  for (const auto& t : turns) {
    SCOPED_TRACE(t.delta);
    QWheelEvent wheel(QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, t.delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &wheel);
    EXPECT_EQ(list.fTop, t.top);
  }

  // The rows show; after the paint the list draws with the control's render.
  list.fSelectedRow = 1;
  const QImage shown = w->grab().toImage();
  RGBColor selected{};
  GetSelectionColor(false, selected);
  const QRgb p = shown.pixel(90, list.fRowHeight / 2);
  EXPECT_NEAR(qRed(p), selected.red >> 8, 2);
  EXPECT_NEAR(qGreen(p), selected.green >> 8, 2);
  EXPECT_NEAR(qBlue(p), selected.blue >> 8, 2);
  EXPECT_EQ(list.fRender, control->GetRender());
}

}  // namespace
