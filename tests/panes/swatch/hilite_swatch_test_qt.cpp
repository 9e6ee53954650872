// A highlight swatch in a shown window: its own widget shows the style's
// colour inside the circle and reports a click to its document.

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "../../controls/controls_fixture.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "panes/swatch/hilite_control.h"
#include "panes/swatch/hilite_swatch_qt.h"
#include "settings/records/highlight_records.h"

namespace {

class HiliteSwatchQtTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    InstallHiliteSwatchWidgets();
    fSaved = gColorHilite;
    fHilite = std::make_unique<TColorHilite>(u"");
    fHilite->fTheStyles->ClearDataAndFree();  // the default style
    fHilite->fTheStyles = std::make_unique<THiliteStyleArray>();
    auto* band = new THiliteStyle();
    band->color = 3;
    band->intensity = 1;
    band->vPattern = 1;
    band->hPattern = 1;
    fHilite->fTheStyles->Add(band);
    fHilite->fNumStyles = 1;
    gColorHilite = fHilite.get();
  }
  void TearDown() override {
    gColorHilite = fSaved;
    fHilite.reset();
    ControlsTest::TearDown();
  }
  TColorHilite* fSaved = nullptr;
  std::unique_ptr<TColorHilite> fHilite;
};

TEST_F(HiliteSwatchQtTest, SwatchShowsItsStyleAndTakesClicks) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  THiliteItemInfo info;
  info.fWidth = info.fHeight = 20;
  info.fValue = 1;
  auto* swatch = new THiliteControl(View(), info, 525);
  swatch->MoveTo(Point{10, 10});
  QWidget* w = ShownWidget(swatch);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "QuorvaOwnerControl");
  EXPECT_EQ(w->size(), QSize(20, 20));
  const QImage shown = w->grab().toImage();
  RGBColor want{};
  fHilite->fTheStyles->GetStyle(1)->GetStyleRGB(want);
  const QRgb centre = shown.pixel(10, 10);
  EXPECT_NEAR(qRed(centre), want.red >> 8, 2);
  EXPECT_NEAR(qGreen(centre), want.green >> 8, 2);
  EXPECT_NEAR(qBlue(centre), want.blue >> 8, 2);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(fDoc->fHits, std::vector<int16_t>{525});
  gLastScaleFactor = savedScale;
}

}  // namespace
