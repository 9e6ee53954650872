// What every control shares: its font, its title's measure, its place in the
// stacking order, menu items a tutorial may refuse, and the check box's keys.
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/button_controls.h"
#include "controls/text_controls.h"
#include "controls_fixture.h"
#include "framework/records/tutorial_events.h"
#include "platform/menus/menu_items.h"

namespace {

// Measures need the font backend.
class ControlBaseTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
};

TStaticTextControl* Label(TQuorvaView* view, const char* text, const Rect& r, int32_t item, bool small = false) {
  TStaticTextItemInfo info;
  info.fStaticText = text;
  info.fSmall = small;
  info.fStyle = 1;
  return new TStaticTextControl(view, info, r, item, false);
}

TEST_F(ControlBaseTest, ControlFontSizeAndWeightReachTheWidget) {
  for (const bool small : {false, true}) {
    auto* label = qobject_cast<QLabel*>(ShownWidget(Label(View(), "Psalms", Rect{0, 0, 20, 80}, small ? 2 : 1, small)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font().pixelSize(), small ? 11 : 13);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
  }
  auto* right = Label(View(), "Psalms", Rect{30, 0, 50, 80}, 3);
  right->SetControlFont(false, false, false, true);
  auto* label = qobject_cast<QLabel*>(ShownWidget(right));
  EXPECT_TRUE(label->alignment() & Qt::AlignRight);
  EXPECT_FALSE(label->font().bold());
}

TEST_F(ControlBaseTest, TitleMeasureIsExactOrTheGrowthNeeded) {
  TStaticTextControl* empty = Label(View(), "", Rect{0, 0, 20, 10}, 4);
  int32_t w = -1;
  int32_t h = -1;
  EXPECT_FALSE(empty->MeasureTitle(true, w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);

  TStaticTextControl* narrow = Label(View(), "Lamentations", Rect{0, 0, 20, 10}, 5);
  int32_t exactW = 0;
  int32_t exactH = 0;
  ASSERT_TRUE(narrow->MeasureTitle(true, exactW, exactH));
  EXPECT_GT(exactW, 12);
  EXPECT_GT(exactH, 0);
  ASSERT_TRUE(narrow->MeasureTitle(false, w, h));
  EXPECT_EQ(w, exactW - 10);
  EXPECT_EQ(h, 0);
  narrow->SetFrame(Rect{0, 0, 20, static_cast<int16_t>(exactW + 5)});
  EXPECT_FALSE(narrow->MeasureTitle(false, w, h));
}

TEST_F(ControlBaseTest, PlaceItemBehindStacksTheSecondUnderTheFirst) {
  QWidget* a = ShownWidget(Label(View(), "A", Rect{0, 0, 20, 80}, 6));
  QWidget* b = ShownWidget(Label(View(), "B", Rect{0, 0, 20, 80}, 7));
  QWidget* c = ShownWidget(Label(View(), "C", Rect{0, 0, 20, 80}, 8));
  ASSERT_EQ(a->parentWidget(), c->parentWidget());
  PlaceItemBehind(View(), 6, 8);  // C goes directly under A
  const QObjectList& order = a->parentWidget()->children();
  EXPECT_EQ(order.indexOf(c) + 1, order.indexOf(a));
  EXPECT_LT(order.indexOf(c), order.indexOf(b));
  PlaceItemBehind(View(), 6, 99);  // a missing item changes nothing
  EXPECT_EQ(a->parentWidget()->children().indexOf(c) + 1, a->parentWidget()->children().indexOf(a));
}

TEST_F(ControlBaseTest, MenuItemsARunningTutorialRefusesStayDisabled) {
  TMenu* menu = NewPopupMenu(3001, "");
  AppendMenuItem(menu, u"Open");
  AppendMenuItem(menu, u"Close");
  DisableMenuItemByNum(menu, 1);
  DisableMenuItemByNum(menu, 2);
  gTutorialAllowsMenuItem = [](TMenu*, int16_t item) { return item != 2; };
  // No tutorial running: the test is not asked.
  EnableMenuItemIfAllowed(menu, 2);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  TObj tutorial;
  gRunningTutorial = &tutorial;
  EnableMenuItemIfAllowed(menu, 1);
  EnableMenuItemIfAllowed(menu, 2);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  gRunningTutorial = nullptr;
  gTutorialAllowsMenuItem = nullptr;
  FreeMenu(menu);
}

TEST_F(ControlBaseTest, CheckBoxHandsKeysToTheWindowButKeepsSpace) {
  TCheckBoxItemInfo info;
  info.fTitle = "Strong's numbers";
  auto* box = new TCheckBoxControl(View(), info, Rect{10, 10, 30, 140}, 9);
  auto* w = qobject_cast<QCheckBox*>(ShownWidget(box));
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w->window());
  w->setFocus();
  fWindow->fKeys.clear();
  QTest::keyClick(w, Qt::Key_G);
  QTest::keyClick(w, Qt::Key_Down);
  EXPECT_EQ(fWindow->fKeys, (std::vector<uint8_t>{'g', 31}));
  EXPECT_TRUE(w->hasFocus());  // the arrow did not move the focus on
  QTest::keyClick(w, Qt::Key_Space);
  EXPECT_EQ(box->GetValue(), 1);
  EXPECT_EQ(fWindow->fKeys.size(), 2u);
}

}  // namespace
