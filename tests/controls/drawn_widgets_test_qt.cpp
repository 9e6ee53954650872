// Toolkit widgets that show the program's own drawing, and the joystick
// slider's widget reporting its moves.
#include <QSlider>
#include <gtest/gtest.h>

#include "controls/control_factory.h"
#include "controls/popup_menu.h"
#include "controls/scroll_control.h"
#include "controls_fixture.h"

namespace {

using DrawnWidgetTest = ControlsTest;

TEST_F(DrawnWidgetTest, LabelledAndTallSlidersShowTheirOwnDrawingButScrollBarsDoNot) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  TScrollControlItemInfo info;
  info.fFlags = 0x12;
  info.fMax = 5;
  auto* slider = new TScrollControl(View(), info, Rect{0, 0, 30, 120}, 64);
  ASSERT_EQ(slider->Kind(), kKindLabelledSlider);
  QWidget* w = ShownWidget(slider);
  ASSERT_NE(w, nullptr);
  const QImage shown = w->grab().toImage();
  EXPECT_TRUE(HasThemeColor(shown, 60, 15, 8, false));  // the track as the control draws it

  TScrollControlItemInfo bar;
  bar.fMax = 10;
  auto* scroll = new TScrollControl(View(), bar, Rect{40, 0, 56, 120}, 65);
  const QImage toolkit = ShownWidget(scroll)->grab().toImage();
  EXPECT_FALSE(HasThemeColor(toolkit, 60, 8, 8, false));
  gLastScaleFactor = savedScale;
}

TEST_F(DrawnWidgetTest, PopupButtonsShowTheirOwnArrow) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  TPopupMenuItemInfo info(kCompactPopup21ItemKind);
  auto* popup = new TPopupMenu(View(), info, Rect{0, 0, 21, 120}, 66);
  ASSERT_TRUE(popup->IsButtonForm());
  QWidget* w = ShownWidget(popup);
  ASSERT_NE(w, nullptr);
  const QImage shown = w->grab().toImage();
  // The arrow inside its widest row, as the control draws it.
  EXPECT_TRUE(HasThemeColor(shown, 109, 9, 12, popup->IsActive()));
  gLastScaleFactor = savedScale;
}

TEST_F(DrawnWidgetTest, JoystickItemMovesReportHowFarFromTheLastSetPosition) {
  TJoystickSliderInfo info;
  info.fMin = -10;
  info.fMax = 10;
  TControl* control = nullptr;
  CreateControlOfKind(12, Rect{0, 0, 100, 20}, &info, control, View());
  auto* joystick = dynamic_cast<TJoystickSlider*>(control);
  ASSERT_NE(joystick, nullptr);
  joystick->SetValue(0);
  auto* slider = qobject_cast<QSlider*>(ShownWidget(joystick));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->orientation(), Qt::Vertical);
  EXPECT_EQ(slider->minimum(), -10);
  EXPECT_EQ(slider->maximum(), 10);
  slider->setValue(4);  // pulled down
  EXPECT_EQ(joystick->fBarPosition, 4);
  EXPECT_EQ(joystick->GetValue(), -4);
  ASSERT_EQ(fDoc->fTracks, std::vector<int16_t>{12});
  EXPECT_EQ(fDoc->fTrackEvents.back().reserved1, -4);
  // Back where it was set: nothing to report.
  slider->setValue(0);
  EXPECT_EQ(fDoc->fTracks.size(), 1u);
}

}  // namespace
