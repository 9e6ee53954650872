// The widget that shows a view through an image: the band at the view's top
// that it leaves uncovered shifts both what it shows and the points the
// mouse reaches the view at; the release after a double click; a view that
// went first; and the placing of the widget over the view's bounds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/drawing/geometry.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/windows/image_view_widget_qt.h"
#include "platform/windows/view.h"

namespace {

const RGBColor kImageViewRed{0xFFFF, 0, 0};
const RGBColor kImageViewBlue{0, 0, 0xFFFF};

std::string ImageViewPointText(Point p) { return std::to_string(p.h) + "," + std::to_string(p.v); }

// A view 100 wide whose first ten rows are red and the next ten blue; it
// writes down what reaches it.
class TImageBandView : public TQuorvaView {
 public:
  TImageBandView() : TQuorvaView(static_cast<TQuorvaView*>(nullptr), MakeRect(10, 20, 110, 80), nullptr) {}

  void Draw(bool& drawn) override {
    drawn = false;
    if (fRender == nullptr) return;
    fRender->SaveState();
    fRender->SetForeColor(kImageViewRed);
    fRender->DoPaintRect(MakeRect(0, 0, 100, 10));
    fRender->SetForeColor(kImageViewBlue);
    fRender->DoPaintRect(MakeRect(0, 10, 100, 20));
    fRender->RestoreState();
    drawn = true;
    ++fDraws;
  }
  void MouseDown(PointF p, const QuorvaEvent& e, int16_t& kind, bool& autoScrollOff) override {
    fLog.push_back("down " + ImageViewPointText(e.where) + (e.shift ? " shift" : ""));
    kind = fTrackingKind;
  }
  void MouseUp(PointF p, int16_t kind) override { fLog.push_back("up k" + std::to_string(kind)); }
  void Click(const QuorvaEvent& e, bool& handled, Point p) override {
    fLog.push_back("click " + ImageViewPointText(p) + " n" + std::to_string(e.clickCount));
  }
  void DoubleClick(const QuorvaEvent& e, Point p) override { fLog.push_back("double " + ImageViewPointText(p)); }

  TRender* fRender = nullptr;
  int16_t fTrackingKind = 0;
  int fDraws = 0;
  std::vector<std::string> fLog;
};

class TImageBandWidget : public TImageViewWidget {
 public:
  TImageBandWidget(TImageBandView* view, QWidget* host)
      : TImageViewWidget(view, host, QStringLiteral("bandView")), fBandView(view) {
    fBandView->fRender = &Render();
  }
  ~TImageBandWidget() override {
    if (View() != nullptr) fBandView->fRender = nullptr;
  }
  using TImageViewWidget::SetClickAfterDoubleClick;

 protected:
  void MakeViewCurrent() override { fBandView->fLog.push_back("current"); }
  void ViewRightClick(const QuorvaEvent& event) override {
    fBandView->fLog.push_back("right " + ImageViewPointText(event.where));
  }

 private:
  TImageBandView* const fBandView;
};

class ImageViewWidgetTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override {
    fHost.resize(300, 200);
    fHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fHost));
    fWidget = new TImageBandWidget(&fView, &fHost);
  }

  TImageBandView fView;
  QWidget fHost;
  TImageBandWidget* fWidget = nullptr;  // the host's child
};

TEST_F(ImageViewWidgetTest, TheBandShiftsWhatShowsAndWhereTheMouseReachesTheView) {
  for (const int band : {0, 10}) {
    SCOPED_TRACE(band);
    fView.fLog.clear();
    fWidget->SetBand(band);
    fWidget->setGeometry(0, 0, 100, 40);
    fWidget->show();
    const QImage shown = fWidget->grab().toImage();
    // The widget's top row is the view's row at the band.
    EXPECT_EQ(QColor(shown.pixel(50, 2)), band == 0 ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_EQ(QColor(shown.pixel(50, 12)), band == 0 ? QColor(Qt::blue) : QColor(Qt::white));

    QTest::mouseClick(fWidget, Qt::LeftButton, {}, QPoint(5, 3));
    const std::string at = "5," + std::to_string(3 + band);
    EXPECT_EQ(fView.fLog, (std::vector<std::string>{"current", "down " + at, "click " + at + " n1"}));
    const Point viewPoint{static_cast<int16_t>(3 + band), 5};
    EXPECT_EQ(fWidget->ViewPointOnScreen(viewPoint), fWidget->mapToGlobal(QPoint(5, 3)));
  }
}

TEST_F(ImageViewWidgetTest, TrackingEndsBeforeTheClick) {
  fWidget->setGeometry(0, 0, 100, 40);
  fWidget->show();
  fView.fTrackingKind = 4;
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 8));
  EXPECT_EQ(fView.fLog, (std::vector<std::string>{"current", "down 7,8 shift", "up k4", "click 7,8 n1"}));
}

TEST_F(ImageViewWidgetTest, TheReleaseAfterADoubleClickIsAClickOfTwoOnlyWhenAsked) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    fView.fLog.clear();
    fWidget->SetClickAfterDoubleClick(asked);
    fWidget->setGeometry(0, 0, 100, 40);
    fWidget->show();
    // What the toolkit sends for a double click.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const QPointF at(4, 6);
      QMouseEvent event(type, at, fWidget->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(fWidget, &event);
    }
    const std::vector<std::string> want = {"current", "down 4,6", "click 4,6 n1",   "current",
                                           "down 4,6", "double 4,6", asked ? "click 4,6 n2" : "click 4,6 n1"};
    EXPECT_EQ(fView.fLog, want);
  }
}

TEST_F(ImageViewWidgetTest, AViewThatWentIsNeitherDrawnNorToldOfTheMouse) {
  fWidget->setGeometry(0, 0, 100, 40);
  fWidget->show();
  fWidget->grab();
  const int draws = fView.fDraws;
  EXPECT_GT(draws, 0);
  fWidget->Forget();
  fView.fRender = nullptr;
  EXPECT_FALSE(fWidget->isVisible());
  fWidget->grab();
  QTest::mouseClick(fWidget, Qt::LeftButton, {}, QPoint(5, 5));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), fWidget->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(fWidget, &menu);
  EXPECT_EQ(fView.fDraws, draws);
  EXPECT_TRUE(fView.fLog.empty());
}

TEST_F(ImageViewWidgetTest, ARightClickReachesTheViewBelowTheBand) {
  fWidget->SetBand(10);
  fWidget->setGeometry(0, 0, 100, 40);
  fWidget->show();
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(6, 2), fWidget->mapToGlobal(QPoint(6, 2)));
  QApplication::sendEvent(fWidget, &menu);
  EXPECT_TRUE(menu.isAccepted());
  EXPECT_EQ(fView.fLog, (std::vector<std::string>{"right 6,12"}));
}

TEST_F(ImageViewWidgetTest, PlacingCoversTheViewBelowTheBandAndHidesItWithTheView) {
  // The view lies at (10,20)-(110,80) of its window.
  struct Case {
    bool own;
    bool viewShown;
    int band;
    QRect want;
    bool visible;
  };
  const Case cases[] = {
      {false, true, 0, QRect(10, 20, 100, 60), true},
      {false, true, 15, QRect(10, 35, 100, 45), true},
      // A view with its own window fills it from the corner, hidden or not.
      {true, false, 15, QRect(0, 15, 100, 45), true},
      {false, false, 0, QRect(10, 20, 100, 60), false},
      // A band as high as the view leaves no room.
      {false, true, 60, QRect(10, 80, 100, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << c.viewShown << c.band);
    fView.Show(c.viewShown);
    fWidget->SetBand(c.band);
    EXPECT_EQ(PlaceImageViewWidget(*fWidget, &fView, c.own, false, "Test window"), c.visible);
    EXPECT_EQ(fWidget->geometry(), c.want);
    EXPECT_EQ(fWidget->isVisible(), c.visible);
  }
}

TEST_F(ImageViewWidgetTest, TheWidgetsOfAViewGoWithIt) {
  TImageViewWidgets widgets;
  QPointer<TImageViewWidget>& held = widgets.Held(&fView);
  EXPECT_TRUE(held.isNull());
  held = fWidget;
  EXPECT_EQ(widgets.Of(&fView), fWidget);
  QPointer<TImageViewWidget> watch = fWidget;
  widgets.Forget(&fView);
  fView.fRender = nullptr;
  EXPECT_EQ(widgets.Of(&fView), nullptr);
  EXPECT_FALSE(watch.isNull());  // deleted in a later turn
  EXPECT_FALSE(watch->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
  widgets.Forget(&fView);  // a second time: nothing
}

}  // namespace
