// Dialog items as toolkit controls: what each kind becomes, and what the
// controls report to their model.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "controls/button_controls.h"
#include "controls/control_factory.h"
#include "controls/fast_list.h"
#include "controls/icon_controls.h"
#include "controls/icon_popup.h"
#include "controls/list_control.h"
#include "controls/popup_menu.h"
#include "controls/scroll_control.h"
#include "controls/segment_controls.h"
#include "controls/tab_strip.h"
#include "controls/text_controls.h"
#include "controls_fixture.h"
#include "framework/documents/item_operations.h"
#include "support/string_list_fakes.h"

namespace {

TEST(ControlCharRoutes, FieldsAndOtherControls) {
  struct Case {
    int16_t kind;
    char16_t c;
    bool ctrl, shift;
    int16_t windowKind;
    bool swallowReturn;
    EControlCharRoute want;
  };
  const Case cases[] = {
      {kKindEditText, kCharTab, false, false, 200, false, kControlCharFocusNext},
      {kKindEditText, kCharTab, false, true, 200, false, kControlCharFocusPrev},
      {kKindPasswordText, kCharTab, false, true, 128, false, kControlCharFocusPrev},
      {kKindEditText, kCharSelectAll, true, false, 200, false, kControlCharSelectAll},
      {kKindEditText, u'c', true, false, 200, false, kControlCharDefault},
      // Escape goes to the window (the dialog cancels); the text is kept.
      {kKindEditText, kCharEscape, false, false, 200, false, kControlCharToWindow},
      {kKindEditText, kCharReturn, false, false, 200, true, kControlCharSwallow},
      {kKindEditText, kCharEnter, false, false, 200, true, kControlCharSwallow},
      {kKindEditText, kCharReturn, false, false, 200, false, kControlCharToWindow},
      {kKindEditText, u'x', false, false, 200, false, kControlCharToWindow},
      {kKindStaticUserText, kCharEscape, false, false, 200, false, kControlCharToWindow},
      // A styled entry field (the go-to box) takes Control+A for itself.
      {kKindEditUserText, kCharSelectAll, true, false, 200, false, kControlCharSelectAll},
      {kKindEditUserText, u'c', true, false, 200, false, kControlCharDefault},
      {kKindEditUserText, u'x', false, false, 200, false, kControlCharDefault},
      {kKindButton, kCharTab, false, false, 200, false, kControlCharFocusNext},
      {kKindButton, kCharTab, false, true, 200, false, kControlCharFocusPrev},
      {kKindButton, kCharTab, false, false, 128, false, kControlCharDefault},
      {kKindListBox, kCharTab, false, false, 315, false, kControlCharDefault},
      {kKindButton, u'x', false, false, 200, false, kControlCharDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " char " << int(c.c) << " shift " << c.shift);
    EXPECT_EQ(ControlCharRoute(c.kind, c.c, c.ctrl, c.shift, c.windowKind, c.swallowReturn), c.want);
  }
}

using FactoryTest = ControlsTest;

TEST_F(FactoryTest, EachItemKindBecomesItsControl) {
  TButtonItemInfo button;
  button.fTitle = "OK";
  TCheckBoxItemInfo check;
  check.fTitle = "Check";
  TStaticTextItemInfo text;
  text.fStaticText = "Label";
  TEditTextItemInfo edit;
  TPopupMenuItemInfo popup;
  TScrollControlItemInfo scroll;
  scroll.fFlags = 0;
  scroll.fMax = 10;
  TScrollControlItemInfo slider;
  slider.fFlags = 3;
  slider.fMax = 5;
  TControlItemInfo progress;
  TThemeTextItemInfo theme;
  theme.fThemeText = "Theme";
  TListControlItemInfo list;
  TPictureItemInfo picture;
  struct Case {
    const TControlItemInfo* info;
    int16_t kindOverride;
    const char* className;
    const char* widgetClass;
  };
  // Kinds whose description class carries a fixed kind are given as is.
  const Case cases[] = {
      {&button, 0, "TButtonControl", "QPushButton"},
      {&check, 0, "TCheckBoxControl", "QCheckBox"},
      {&text, 0, "TStaticTextControl", "QLabel"},
      {&edit, 0, "TEditTextControl", "QLineEdit"},
      {&popup, 0, "TPopupMenu", "QComboBox"},
      {&scroll, 0, "TScrollControl", "QScrollBar"},
      {&slider, 0, "TScrollControl", "QSlider"},
      {&theme, 0, "TThemeTextControl", "QLabel"},
      {&list, 0, "TListControl", "QListWidget"},
      {&picture, 0, "TPictureControl", "QLabel"},
  };
  int16_t item = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    TControl* control = nullptr;
    CreateControlOfKind(item, Rect{10, 10, 30, 110}, c.info, control, View());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ClassName(), c.className);
    EXPECT_EQ(control->GetItemNumber(), item);
    EXPECT_EQ(GetItemControl(View(), item), control);
    QWidget* w = ControlWidget(dynamic_cast<TTargetControl*>(control));
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), c.widgetClass);
    EXPECT_FALSE(control->IsHidden());
    ++item;
  }
}

TEST_F(FactoryTest, KindsWithoutItemFormAndFixedItemNumbers) {
  TControlItemInfo plain;
  TControl* control = reinterpret_cast<TControl*>(1);
  // A bevel button has no dialog-item form.
  struct TBevel : TControlItemInfo {
    int16_t GetKind() const override { return kBevelButtonItemKind; }
  } bevel;
  CreateControlOfKind(3, Rect{0, 0, 20, 20}, &bevel, control, View());
  EXPECT_EQ(control, nullptr);

  TScrollControlItemInfo content;
  content.fKind = kContentScrollBarItemKind;
  CreateControlOfKind(7, Rect{0, 0, 200, 16}, &content, control, View());
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetItemNumber(), 1001);

  // The plain bar documents ask for keeps its own item number.
  TScrollControlItemInfo plainBar(kPlainScrollBarItemKind);
  CreateControlOfKind(1002, Rect{0, 0, 16, 200}, &plainBar, control, View());
  ASSERT_NE(dynamic_cast<TScrollControl*>(control), nullptr);
  EXPECT_EQ(control->GetItemNumber(), 1002);
}

TEST_F(FactoryTest, RadioGroupChecksItsFirstButtonAndHoldsItsMembers) {
  TControlItemInfo groupInfo;
  struct TGroup : TControlItemInfo {
    int16_t GetKind() const override { return kRadioGroupItemKind; }
  } group;
  TControl* made = nullptr;
  CreateControlOfKind(5, Rect{0, 0, 60, 100}, &group, made, View());
  auto* groupControl = dynamic_cast<TRadioGroupControl*>(made);
  ASSERT_NE(groupControl, nullptr);
  EXPECT_EQ(ControlWidget(groupControl), nullptr);  // no widget of its own

  TRadioButtonItemInfo first;
  first.fRadioGroupItem = 5;
  first.fTitle = "A";
  TRadioButtonItemInfo second;
  second.fRadioGroupItem = 5;
  second.fTitle = "B";
  TControl* a = nullptr;
  TControl* b = nullptr;
  CreateControlOfKind(6, Rect{0, 0, 20, 100}, &first, a, View());
  CreateControlOfKind(7, Rect{20, 0, 40, 100}, &second, b, View());
  EXPECT_EQ(a->GetValue(), 1);
  EXPECT_EQ(b->GetValue(), 0);
  // Grouped buttons are the group's, not the parent view's.
  EXPECT_EQ(View()->GetChildren()->IndexOf(a), 0);
  EXPECT_EQ(groupControl->GetChildren()->IndexOf(b), 2);

  // Clicking B leaves only B checked and reports the group's item.
  auto* bw = qobject_cast<QRadioButton*>(ShownWidget(dynamic_cast<TTargetControl*>(b)));
  ASSERT_NE(bw, nullptr);
  bw->click();
  EXPECT_EQ(a->GetValue(), 0);
  EXPECT_EQ(b->GetValue(), 1);
  EXPECT_EQ(groupControl->GetValue(), 2);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{5}));
  EXPECT_FALSE(qobject_cast<QRadioButton*>(ControlWidget(dynamic_cast<TTargetControl*>(a)))->isChecked());
}

TEST_F(FactoryTest, RadioButtonWithoutGroupReportsItsOwnItem) {
  TRadioButtonItemInfo lone;
  lone.fRadioGroupItem = 0;
  TRadioButtonItemInfo missing;
  missing.fRadioGroupItem = 44;  // names no control
  TControl* a = nullptr;
  TControl* b = nullptr;
  CreateControlOfKind(8, Rect{0, 0, 20, 100}, &lone, a, View());
  CreateControlOfKind(9, Rect{20, 0, 40, 100}, &missing, b, View());
  EXPECT_GT(View()->GetChildren()->IndexOf(a), 0);
  qobject_cast<QAbstractButton*>(ShownWidget(dynamic_cast<TTargetControl*>(a)))->click();
  qobject_cast<QAbstractButton*>(ShownWidget(dynamic_cast<TTargetControl*>(b)))->click();
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{8, 9}));
  EXPECT_EQ(a->GetValue(), 1);
}

TEST_F(FactoryTest, ItemControlsComeFromTheModelThroughTheApplication) {
  TDialogProg prog;
  TEntryApplication* saved = gApplication;
  gApplication = &prog;
  CreateItemControl(nullptr, 5);
  EXPECT_EQ(fDoc->fInfoAsked, 0);
  CreateItemControls(View(), 5, 4);
  EXPECT_EQ(fDoc->fInfoAsked, 0);
  CreateItemControls(View(), 5, 5);
  EXPECT_EQ(fDoc->fInfoAsked, 1);
  TControl* c = GetItemControl(View(), 5);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClassName(), "TStaticTextControl");
  EXPECT_EQ(GetItemControl(View(), 6), nullptr);

  // Rebuilt from a fresh description, a hidden control stays hidden.
  ShowItem(View(), 5, false);
  RecreateItemControl(View(), 5);
  TControl* again = GetItemControl(View(), 5);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsHidden());
  gApplication = saved;
}

// A bevel popup with a fixed caption that its model neither places nor
// sizes used to come out 8 wide and 0 high: nobody could see or click it.
// One given a width and height takes them; popups titled by their choice
// are laid out by their owners and keep the size the factory gives them.
TEST_F(FactoryTest, AnUnplacedBevelPopupWithAFixedCaptionTakesItsCaptionsSize) {
  TDialogProg prog;
  TEntryApplication* saved = gApplication;
  gApplication = &prog;
  struct Case {
    const char* what;
    bool placed;
    int16_t titleIndex;
    int16_t width;
    int16_t height;
    int wantWidth;
    int wantHeight;
  };
  // "Add Pane": 8 characters of 7, 33 for the arrow and its label line.
  const Case cases[] = {
      {"fixed caption", false, 128, 0, 20, 89, 20},
      {"no described height", false, 128, 0, 0, 89, 20},
      {"titled by its choice", false, 0, 0, 20, 8, 0},
      {"given a width", false, 128, 100, 20, 100, 20},
      {"given a width only", false, 128, 100, 0, 8, 0},
      {"placed by its model", true, 128, 0, 20, 80, 20},
  };
  int16_t item = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fDoc->fNoItemRects = !c.placed;
    TBevelPopupInfo info;
    info.fTitleIndex = c.titleIndex;
    info.fTitle = u"Add Pane";
    info.fWidth = c.width;
    info.fHeight = c.height;
    prog.MakeDialogControl(View(), ++item, &info);
    TControl* popup = GetItemControl(View(), item);
    ASSERT_NE(dynamic_cast<TBevelPopup*>(popup), nullptr);
    Rect r;
    popup->GetBounds(r);
    EXPECT_EQ(r.right - r.left, c.wantWidth);
    EXPECT_EQ(r.bottom - r.top, c.wantHeight);
  }
  gApplication = saved;
}

using ButtonTest = ControlsTest;

TEST_F(ButtonTest, ClickReportsTheItemOnceAndItemZeroNothing) {
  TButtonItemInfo info;
  info.fTitle = "Go";
  auto* button = new TButtonControl(View(), info, Rect{10, 10, 30, 80}, 12);
  auto* silent = new TButtonControl(View(), info, Rect{40, 10, 60, 80}, 0);
  QTest::mouseClick(ShownWidget(button), Qt::LeftButton);
  QTest::mouseClick(ShownWidget(silent), Qt::LeftButton);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{12}));
  EXPECT_EQ(qobject_cast<QPushButton*>(ControlWidget(button))->text(), "Go");
}

TEST_F(ButtonTest, AutoRepeatRunsWhileHeldAndStopsAtRelease) {
  TButtonItemInfo info;
  auto* button = new TButtonControl(View(), info, Rect{10, 10, 30, 80}, 14);
  button->fAutoRepeat = true;
  QWidget* w = ShownWidget(button);
  QTest::mousePress(w, Qt::LeftButton);
  EXPECT_TRUE(ControlRepeatTimerActive(button));
  // The timer's steps, driven by hand.
  for (int i = 0; i < 3; ++i) button->RepeatStep();
  EXPECT_EQ(fDoc->fStillDown, (std::vector<int16_t>{14, 14, 14}));
  QTest::mouseRelease(w, Qt::LeftButton);
  EXPECT_FALSE(ControlRepeatTimerActive(button));
  button->RepeatStep();
  EXPECT_EQ(fDoc->fStillDown.size(), 3u);

  // A plain button starts no timer.
  auto* plain = new TButtonControl(View(), info, Rect{40, 10, 60, 80}, 15);
  QTest::mousePress(ShownWidget(plain), Qt::LeftButton);
  EXPECT_FALSE(ControlRepeatTimerActive(plain));
  QTest::mouseRelease(ControlWidget(plain), Qt::LeftButton);
}

TEST_F(ButtonTest, CheckBoxAndDisclosureFlipAndReport) {
  TCheckBoxItemInfo info;
  info.fValue = 1;
  auto* box = new TCheckBoxControl(View(), info, Rect{10, 10, 30, 80}, 20);
  auto* w = qobject_cast<QCheckBox*>(ShownWidget(box));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isChecked());
  w->click();
  EXPECT_EQ(box->GetValue(), 0);
  auto* triangle = new TDiscloseTriangleControl(View(), Rect{40, 10, 52, 22}, 21, 100);
  EXPECT_EQ(triangle->fClosedPicture, 11003);
  qobject_cast<QAbstractButton*>(ShownWidget(triangle))->click();
  EXPECT_EQ(triangle->GetValue(), 1);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{20, 21}));
  triangle->SetValue(2);
  EXPECT_EQ(triangle->GetValue(), 0);
}

using FieldTest = ControlsTest;

TEST_F(FieldTest, TabAndShiftTabMoveBetweenFieldsAndEscapeKeepsTheText) {
  TEditTextItemInfo info;
  info.fInitialText = u"alpha";
  auto* a = new TEditTextControl(View(), info, Rect{10, 10, 30, 100}, 1);
  auto* b = new TEditTextControl(View(), info, Rect{40, 10, 60, 100}, 2);
  auto* c = new TEditTextControl(View(), info, Rect{70, 10, 90, 100}, 3);
  QWidget* wa = ShownWidget(a);
  QWidget* wb = ShownWidget(b);
  QWidget* wc = ShownWidget(c);
  QApplication::setActiveWindow(wa->window());
  wb->setFocus();
  ASSERT_TRUE(wb->hasFocus());
  QTest::keyClick(wb, Qt::Key_Tab);
  EXPECT_TRUE(wc->hasFocus());
  QTest::keyClick(wc, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(wb->hasFocus());
  QTest::keyClick(wb, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(wa->hasFocus());

  auto* line = qobject_cast<QLineEdit*>(wa);
  line->selectAll();
  QTest::keyClick(wa, Qt::Key_Escape);
  EXPECT_EQ(line->text(), "alpha");
  EXPECT_EQ(a->Text(), u"alpha");
  ASSERT_FALSE(fWindow->fKeys.empty());
  EXPECT_EQ(fWindow->fKeys.back(), kCharEscape);
  // Tab never reached the document's key handling.
  for (uint8_t k : fWindow->fKeys) EXPECT_NE(k, kCharTab);
}

TEST_F(FieldTest, TypingKeepsTheTextAndClearDeletesOnlyTheSelection) {
  TEditTextItemInfo info;
  auto* field = new TEditTextControl(View(), info, Rect{10, 10, 30, 100}, 4);
  QWidget* w = ShownWidget(field);
  QApplication::setActiveWindow(w->window());
  w->setFocus();
  QTest::keyClicks(w, "verse");
  EXPECT_EQ(field->Text(), u"verse");
  qobject_cast<QLineEdit*>(w)->setSelection(1, 2);
  field->Clear();
  EXPECT_EQ(field->Text(), u"vse");
  EXPECT_EQ(qobject_cast<QLineEdit*>(w)->text(), "vse");
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(qobject_cast<QLineEdit*>(w)->selectedText(), "vse");
}

using ScrollTest = ControlsTest;

TEST_F(ScrollTest, LineStepsTrackAndHitAndTheThumbFollows) {
  fDoc->fPage = 5;
  TScrollControlItemInfo info;
  info.fFlags = 0;
  info.fMax = 10;
  auto* bar = new TScrollControl(View(), info, Rect{0, 100, 200, 116}, 1000);
  bar->UpdatePageSize();
  auto* w = qobject_cast<QScrollBar*>(ShownWidget(bar));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->maximum(), 10);
  EXPECT_EQ(w->pageStep(), 5);
  w->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->GetValue(), 1);
  EXPECT_EQ(w->value(), 1);
  EXPECT_EQ(fDoc->fTracks, (std::vector<int16_t>{1000}));
  EXPECT_EQ(ScrollEventDelta(fDoc->fTrackEvents[0]), 1);
  // The step and the end of scrolling are reported.
  ASSERT_EQ(fDoc->fHitEvents.size(), 2u);
  EXPECT_EQ(fDoc->fHitEvents[0].request, kScrollLineDown);
  EXPECT_EQ(fDoc->fHitEvents[1].request, kScrollEnd);
  // At the top a line up moves nothing and tracks nothing.
  bar->SetValue(0);
  fDoc->fTracks.clear();
  w->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(bar->GetValue(), 0);
  EXPECT_TRUE(fDoc->fTracks.empty());
}

TEST_F(ScrollTest, AWheelTurnReachesTheScrollItemOnce) {
  TScrollControlItemInfo info;
  info.fFlags = 0;
  info.fMax = 50;
  auto* bar = new TScrollControl(View(), info, Rect{0, 100, 200, 116}, 1000);
  auto* w = qobject_cast<QScrollBar*>(ShownWidget(bar));
  ASSERT_NE(w, nullptr);
  QWheelEvent down(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &down);
  EXPECT_EQ(bar->GetValue(), 1);
  EXPECT_EQ(w->value(), 1);
  EXPECT_EQ(fDoc->fTracks.size(), 1u);
  ASSERT_EQ(fDoc->fHitEvents.size(), 1u);
  EXPECT_EQ(fDoc->fHitEvents[0].request, kScrollWheel);
}

TEST_F(ScrollTest, ArrowsOnADialogsScrollBarReachItsDocumentAndStillScroll) {
  auto* dialog = new TWindow(kModelessDialogKind, nullptr, false, false, false, false);
  dialog->ShowWindow(true);
  auto* doc = new TControlsDoc(dialog->GetRootModel(), 1);
  ASSERT_TRUE(dialog->AddDocument(doc));
  TScrollControlItemInfo info;
  info.fFlags = 0;
  info.fMax = 20;
  auto* bar = new TScrollControl(doc->GetView(), info, Rect{0, 100, 200, 116}, 1000);
  QWidget* w = ShownWidget(bar);
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, Qt::Key_Down);
  QTest::keyClick(w, Qt::Key_Up);
  QTest::keyClick(w, Qt::Key_Left);
  EXPECT_EQ(doc->fCursorKeys, (std::vector<int16_t>{31, 30, 28}));
  bar->SetValue(0);
  QTest::keyClick(w, Qt::Key_Down);
  EXPECT_EQ(bar->GetValue(), 1);

  // Outside dialogs the document is not asked.
  auto* plain = new TScrollControl(View(), info, Rect{0, 100, 200, 116}, 1000);
  QTest::keyClick(ShownWidget(plain), Qt::Key_Down);
  EXPECT_TRUE(fDoc->fCursorKeys.empty());
}

TEST_F(ScrollTest, SliderReportsOneBasedPositions) {
  TScrollControlItemInfo info;
  info.fFlags = 3;
  info.fValue = 2;
  info.fMax = 5;
  auto* slider = new TScrollControl(View(), info, Rect{0, 0, 20, 100}, 30);
  EXPECT_EQ(slider->Kind(), kKindSlider);
  auto* w = qobject_cast<QSlider*>(ShownWidget(slider));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->maximum(), 4);
  EXPECT_EQ(w->value(), 1);
  w->setValue(3);
  EXPECT_EQ(slider->GetValue(), 4);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{30}));
}

using ListTest = ControlsTest;

TEST_F(ListTest, OneSelectionChangeReportsOneHit) {
  TListControlItemInfo info;
  auto* list = new TListControl(View(), info, Rect{0, 0, 100, 100}, 40, false);
  int32_t row = 0;
  int32_t count = 0;
  for (const char16_t* t : {u"Genesis", u"Exodus", u"Leviticus"}) list->InsertRowW(t, false, row, count);
  auto* w = qobject_cast<QListWidget*>(ShownWidget(list));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->count(), 3);
  w->setCurrentRow(1);
  EXPECT_EQ(list->GetValue(), 2);
  ASSERT_EQ(fDoc->fHits, (std::vector<int16_t>{40}));
  EXPECT_EQ(fDoc->fHitEvents[0].where.v, 2);
  w->setCurrentRow(1);  // no change, no report
  EXPECT_EQ(fDoc->fHits.size(), 1u);
  w->setCurrentRow(2);
  EXPECT_EQ(fDoc->fHits.size(), 2u);
  list->SelectRow(1);  // the model's own choice is not reported back
  EXPECT_EQ(w->currentRow(), 0);
  EXPECT_EQ(fDoc->fHits.size(), 2u);
}

using PopupTest = ControlsTest;

TEST_F(PopupTest, EntriesComeFromTheModelAndAChoiceReports) {
  TPopupMenuItemInfo info;
  info.fInitialItem = 2;
  auto* popup = new TPopupMenu(View(), info, Rect{0, 0, 20, 120}, 50);
  auto* w = qobject_cast<QComboBox*>(ShownWidget(popup));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->count(), 3);
  EXPECT_EQ(w->currentIndex(), 1);
  emit w->activated(2);
  EXPECT_EQ(popup->GetValue(), 3);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{50}));
  popup->NativeChosen(-1);
  EXPECT_EQ(fDoc->fCancelled, (std::vector<int16_t>{50}));
  fDoc->fMenuEntries = {u"Only"};
  popup->RebuildMenu();
  EXPECT_EQ(popup->GetValue(), 1);
  EXPECT_EQ(w->count(), 1);
}

TEST_F(PopupTest, ProgressBarsKeepTheirValueInRange) {
  auto* bar = new TProgressBar(View(), Rect{0, 0, 16, 200}, 60, false);
  auto* w = qobject_cast<QProgressBar*>(ShownWidget(bar));
  ASSERT_NE(w, nullptr);
  bar->SetValue(40);
  EXPECT_EQ(w->value(), 40);
  bar->SetValue(400);
  EXPECT_EQ(bar->GetValue(), 100);
  auto* busy = new TProgressBar(View(), Rect{20, 0, 36, 200}, 61, true);
  EXPECT_EQ(qobject_cast<QProgressBar*>(ControlWidget(busy))->maximum(), 0);
}

TEST(TargetControlTables, SubmenuIndexes) {
  struct TBare : TTargetControl {
    TBare() : TTargetControl(nullptr, 1, 0, Rect{}) {}
  } control;
  control.fSubmenuIds = {3, 7, 12};
  EXPECT_EQ(control.FindSubmenuIndex(0), 0);
  EXPECT_EQ(control.FindSubmenuIndex(1), 1);
  EXPECT_EQ(control.FindSubmenuIndex(7), 2);
  EXPECT_EQ(control.FindSubmenuIndex(8), 3);
  EXPECT_EQ(control.FindSubmenuIndex(13), 0);
  EXPECT_EQ(control.GetSubmenu(2), 7);
  EXPECT_EQ(control.GetSubmenu(4), 0);
  EXPECT_EQ(control.GetSubmenu(0), 0);
}

TEST(TargetControlTables, SubmenusAreNumberedDepthFirst) {
  struct TBare : TTargetControl {
    TBare() : TTargetControl(nullptr, 1, 0, Rect{}) {}
  } control;
  // Top: A, Outer (X, Inner (p, q), Y), B, Last (Z).
  TMenu* inner = NewPopupMenu(7402, "Inner");
  AppendMenuItem(inner, u"p");
  AppendMenuItem(inner, u"q");
  TMenu* outer = NewPopupMenu(7401, "Outer");
  AppendMenuItem(outer, u"X");
  AppendMenuItem(outer, u"Inner");
  AppendMenuItem(outer, u"Y");
  SetItemSubmenu(outer, 2, 7402);
  TMenu* last = NewPopupMenu(7403, "Last");
  AppendMenuItem(last, u"Z");
  TMenu* top = NewUntitledPopupMenu();
  for (const char16_t* t : {u"A", u"Outer", u"B", u"Last"}) AppendMenuItem(top, t);
  SetItemSubmenu(top, 2, 7401);
  SetItemSubmenu(top, 4, 7403);

  NumberSubmenus(top, &control);
  EXPECT_EQ(control.fSubmenuIds, (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(control.fSubmenuHandles.size(), 4u);
  EXPECT_EQ(control.fSubmenuHandles[1], outer->fTheHMenu);
  EXPECT_EQ(control.fSubmenuHandles[2], inner->fTheHMenu);
  EXPECT_EQ(control.fSubmenuHandles[3], last->fTheHMenu);
  // Entries carry their submenu's number and their own position.
  EXPECT_EQ(outer->fTheHMenu->ItemAt(0)->fId, (1 << 16) | 1);
  EXPECT_EQ(outer->fTheHMenu->ItemAt(2)->fId, (1 << 16) | 3);
  EXPECT_EQ(inner->fTheHMenu->ItemAt(1)->fId, (2 << 16) | 2);
  EXPECT_EQ(last->fTheHMenu->ItemAt(0)->fId, (3 << 16) | 1);
  // Submenu numbers map back to their top-level entries.
  EXPECT_EQ(control.FindSubmenuIndex(2), 1);
  EXPECT_EQ(control.FindSubmenuIndex(3), 2);
  FreeMenu(top);
  FreeMenu(outer);
  FreeMenu(inner);
  FreeMenu(last);
}

}  // namespace

namespace {

// The tabs' items come through the dialog application layer.
class TabStripTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    fSaved = gApplication;
    gApplication = &fProg;
  }
  void TearDown() override {
    gApplication = fSaved;
    ControlsTest::TearDown();
  }
  TDialogProg fProg;
  TEntryApplication* fSaved = nullptr;
};

int32_t FixedTitle(const std::u16string&, int16_t) { return 52; }

TEST_F(TabStripTest, TheTabCountMatchesTheItemsMade) {
  auto* strip = new TTabsControl(View(), 900);
  strip->SetMaximum(3);  // three tabs at once
  EXPECT_EQ(strip->GetMaximum(), 3);
  for (int32_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    TControl* tab = GetItemControl(strip, kTabItemBase + n);
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(GetItemControl(tab, kTabCloseBase + n), nullptr);
    EXPECT_NE(GetItemControl(tab, kTabMenuBase + n), nullptr);
  }
  EXPECT_EQ(GetItemControl(strip, kTabItemBase + 4), nullptr);
  strip->SetMaximum(1);
  EXPECT_EQ(strip->GetMaximum(), 1);
  EXPECT_NE(GetItemControl(strip, kTabItemBase + 1), nullptr);
  EXPECT_EQ(GetItemControl(strip, kTabItemBase + 2), nullptr);
  EXPECT_EQ(GetItemControl(strip, kTabItemBase + 3), nullptr);
}

TEST_F(TabStripTest, LayoutScrollsNarrowTabsAndAClickReportsOnce) {
  gTabTitleWidth = FixedTitle;
  auto* strip = new TTabsControl(View(), 400);
  strip->SetMaximum(3);
  // 400 wide, title 52: available 256 gives 85 per tab, so the tabs scroll.
  EXPECT_TRUE(strip->fScrolling);
  EXPECT_EQ(strip->fFirstTabOffset, 130);
  EXPECT_EQ(strip->fVisible, 1);
  EXPECT_EQ(strip->fTabWidth, 196);

  auto* wide = new TTabsControl(View(), 1200);
  wide->SetMaximum(2);
  EXPECT_EQ(wide->fTabWidth, 220);
  Rect r = wide->GetTabRect(2);
  EXPECT_EQ(r.right - r.left, 217);
  EXPECT_EQ(wide->TabAtPoint(Point{10, static_cast<int16_t>(100 + 220 + 5)}), 2);
  EXPECT_EQ(wide->TabAtPoint(Point{10, static_cast<int16_t>(100 + 440 + 5)}), 3);
  EXPECT_EQ(wide->TabAtPoint(Point{10, static_cast<int16_t>(100 + 660 + 5)}), 0);

  QuorvaEvent click = BlankEvent();
  click.where = Point{10, static_cast<int16_t>(100 + 220 + 5)};
  fDoc->fHits.clear();
  wide->DoClick(click);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{kTabStripItem}));
  EXPECT_EQ(wide->GetValue(), 2);
  click.where = Point{10, 20};  // the title area
  wide->DoClick(click);
  EXPECT_EQ(fDoc->fHits.size(), 1u);

  // Horizontal turns scroll the scrolled strip within its ends.
  strip->SetValue(1);
  EXPECT_TRUE(strip->DoMouseWheel(BlankEvent(), -7, 0));
  EXPECT_EQ(strip->fScrolled, 1);
  EXPECT_TRUE(strip->DoMouseWheel(BlankEvent(), -45, 0));
  EXPECT_EQ(strip->fScrolled, 2);
  EXPECT_TRUE(strip->DoMouseWheel(BlankEvent(), 0, 30));
  EXPECT_EQ(strip->fScrolled, 2);
  gTabTitleWidth = nullptr;
}

using SegmentTest = ControlsTest;

TEST_F(SegmentTest, SegmentsTakeTheirTitlesAndWidthAndAChoiceReportsOnce) {
  TMapStrResource lists;
  lists.fTexts[{700, 1}] = "Day";
  lists.fTexts[{700, 2}] = "Week";  // the third is missing: an empty segment
  gLocalizableStrResource = &lists;
  TSegmentedViewItemInfo info;
  info.fSegmentCount = 3;
  info.fSegmentWidth = 60;
  info.fTextSource = 700;
  TControl* made = nullptr;
  CreateControlOfKind(30, Rect{10, 20, 30, 100}, &info, made, View());
  gLocalizableStrResource = nullptr;
  auto* segments = dynamic_cast<TSegmentViewControl*>(made);
  ASSERT_NE(segments, nullptr);
  EXPECT_EQ(segments->Kind(), kKindSegmentView);
  EXPECT_FALSE(segments->fCreateAnswer);
  // Three segments of 60 and 5 to spare; small: 18 high plus the edges.
  EXPECT_EQ(segments->Bounds().right - segments->Bounds().left, 185);
  EXPECT_EQ(segments->Bounds().bottom - segments->Bounds().top, 22);
  auto* bar = qobject_cast<QTabBar*>(ShownWidget(segments));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->count(), 3);
  EXPECT_EQ(bar->tabText(0), "Day");
  EXPECT_EQ(bar->tabText(1), "Week");
  EXPECT_EQ(bar->tabText(2), "");
  EXPECT_EQ(segments->GetValue(), 1);

  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(segments->GetValue(), 3);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{30}));
  segments->SetValue(2);  // from the model: no report
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(fDoc->fHits.size(), 1u);

  // A disabled view refuses the change and the bar stays on its segment.
  segments->SetDisabled(true);
  bar->setCurrentIndex(0);
  EXPECT_EQ(segments->GetValue(), 2);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(fDoc->fHits.size(), 1u);
}

TEST_F(SegmentTest, FramesSurroundTheirControlAndTakeNoClicks) {
  const Rect framed{50, 20, 80, 120};
  struct Case {
    int16_t kind;
    Rect expected;
  } cases[] = {
      {kKindStaticUserText, Rect{49, 19, 81, 121}},
      {-107, Rect{49, 19, 81, 121}},
      {kKindListBox, Rect{42, 19, 81, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_TRUE(EqualRect(TCustomFrameControl::GetFrameRect(c.kind, framed), c.expected));
  }
  auto* frame = new TCustomFrameControl(View(), false, framed, kKindListBox, 40);
  EXPECT_EQ(frame->Kind(), kKindFrame);
  EXPECT_TRUE(frame->fCreateAnswer);
  EXPECT_TRUE(frame->IsHidden());
  EXPECT_TRUE(EqualRect(frame->Bounds(), Rect{42, 19, 81, 120}));
  frame->SetFrame(Rect{60, 20, 90, 120});
  EXPECT_TRUE(EqualRect(frame->Bounds(), Rect{52, 19, 91, 120}));
  frame->Show(true);
  EXPECT_FALSE(frame->AcceptsClicks());
  EXPECT_TRUE(frame->SetKeyFocus(1, true));
  EXPECT_TRUE(frame->fFocusRing);
  frame->SetKeyFocus(1, false);
  EXPECT_FALSE(frame->fFocusRing);
  auto* bevel = new TCustomFrameControl(View(), true, framed, kKindListBox, 41);
  EXPECT_EQ(bevel->Kind(), kKindBevelFrame);
  EXPECT_TRUE(fDoc->fHits.empty());
}

using IconTest = ControlsTest;

TEST_F(IconTest, AlwaysClickableIconsTakeClicksWhileDisabledAndHidden) {
  TIconItemInfo info;
  info.fIconNum = 13;
  auto* plain = new TIconControl(View(), info, Rect{10, 10, 34, 34}, 50);
  info.fFlag1 = true;
  auto* always = new TIconControl(View(), info, Rect{10, 40, 34, 64}, 51);
  EXPECT_EQ(plain->fFirstPicture, 10013);
  EXPECT_TRUE(plain->IsHidden());
  EXPECT_FALSE(plain->AcceptsClicks());
  EXPECT_TRUE(always->AcceptsClicks());
  plain->Show(true);
  always->Show(true);
  EXPECT_TRUE(plain->AcceptsClicks());
  plain->SetDisabled(true);
  always->SetDisabled(true);
  EXPECT_FALSE(plain->AcceptsClicks());
  EXPECT_TRUE(always->AcceptsClicks());

  // A click on the widget flips the value and reports; a second flips it back.
  auto* w = qobject_cast<QToolButton*>(ShownWidget(always));
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton);
  EXPECT_EQ(always->GetValue(), 1);
  QTest::mouseClick(w, Qt::LeftButton);
  EXPECT_EQ(always->GetValue(), 0);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{51, 51}));
}

TEST_F(IconTest, AWindowlessIconCountsOnlyAReleaseInsideIt) {
  RemoveControlWindows();
  TIconItemInfo info;
  auto* icon = new TIconControl(View(), info, Rect{10, 10, 34, 34}, 52);
  InstallControlWindows();
  ASSERT_EQ(ControlWidget(icon), nullptr);
  icon->Show(true);
  QuorvaEvent up = BlankEvent();
  up.where = Point{40, 20};  // below it
  icon->DoClick(up);
  EXPECT_EQ(icon->GetValue(), 0);
  EXPECT_TRUE(fDoc->fHits.empty());
  up.where = Point{20, 20};
  icon->DoClick(up);
  EXPECT_EQ(icon->GetValue(), 1);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{52}));
}

TEST_F(IconTest, BevelButtonsComeThroughTheApplicationAndToggle) {
  TDialogProg prog;
  TEntryApplication* saved = gApplication;
  gApplication = &prog;
  TBevelButtonInfo bevelInfo;
  bevelInfo.fControlKind = -22;
  bevelInfo.fValue = 1200;
  TTextBevelInfo textInfo;
  textInfo.fSmall = true;
  prog.MakeDialogControl(View(), 3, &bevelInfo);
  prog.MakeDialogControl(View(), 4, &textInfo);
  gApplication = saved;
  auto* bevel = dynamic_cast<TBevelButtonControl*>(GetItemControl(View(), 3));
  ASSERT_NE(bevel, nullptr);
  EXPECT_NE(dynamic_cast<TTextBevelControl*>(GetItemControl(View(), 4)), nullptr);
  EXPECT_EQ(bevel->Kind(), -22);
  EXPECT_EQ(bevel->fPicture, 1200);
  EXPECT_TRUE(bevel->IsHidden());

  // The styles each bevel kind adds to the push button's.
  struct Case {
    int16_t kind;
    uint32_t bits;
    bool answer;
  } cases[] = {{-25, 0xBu, true}, {-24, 0xBu, true}, {-23, 0x1040u, false},
               {-22, 0x1043u, false}, {-10, 0u, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TBevelButtonControl b(View(), 0, Rect{0, 0, 20, 20}, c.kind, 0);
    std::u16string title;
    uint32_t ex = 0, style = 0;
    std::string cls;
    b.GetCreateParams(title, ex, style, cls);
    EXPECT_EQ(cls, "BUTTON");
    EXPECT_EQ(style & 0xFFFFu, c.bits);
    EXPECT_NE(style & 0x10000u, 0u);  // a tab stop like the push button
    EXPECT_EQ(b.fCreateAnswer, c.answer);
  }

  auto* w = qobject_cast<QToolButton*>(ShownWidget(bevel));
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton);
  EXPECT_EQ(bevel->GetValue(), 1);
  EXPECT_TRUE(w->isChecked());
  QTest::mouseClick(w, Qt::LeftButton);
  EXPECT_EQ(bevel->GetValue(), 0);
  EXPECT_FALSE(w->isChecked());
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{3, 3}));
  bevel->SetValue(2);  // only 1 checks it
  EXPECT_EQ(bevel->GetValue(), 0);
  bevel->SetValue(1);
  EXPECT_TRUE(w->isChecked());
}

TEST_F(IconTest, ChasingArrowsTurnOneSpokePerStepWhileTheyLive) {
  const size_t before = ChasingArrowsCount();
  auto* wheel = new TChasingArrowsControl(View(), Rect{0, 0, 20, 20}, 60);
  EXPECT_EQ(ChasingArrowsCount(), before + 1);
  const int32_t phase = ChasingArrowsPhase();
  for (int i = 0; i < 13; ++i) InvalidateChasingArrows();
  EXPECT_EQ(ChasingArrowsPhase(), (phase + 1) % 12);
  QuorvaEvent click = BlankEvent();
  wheel->DoClick(click);
  EXPECT_TRUE(fDoc->fHits.empty());
  delete wheel;
  EXPECT_EQ(ChasingArrowsCount(), before);
}

TEST_F(IconTest, LabelledSlidersPaintTheirTrackAndABadgeOnTheThumb) {
  TScrollControlItemInfo info;
  info.fFlags = 0x12;
  info.fMax = 5;
  auto* slider = new TPictureDrawn<TScrollControl>(View(), info, Rect{0, 0, 30, 120}, 64);
  ASSERT_EQ(slider->Kind(), kKindLabelledSlider);
  slider->Show();
  const bool active = slider->IsActive();
  const struct {
    int32_t value;
    int badgeX, emptyX;  // inside the thumb's badge, and where the other end's badge would be
  } cases[] = {{1, 7, 110}, {5, 110, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    slider->SetValue(c.value);
    const QImage drawn = slider->DrawToPicture();
    EXPECT_TRUE(HasThemeColor(drawn, c.badgeX, 7, 8, active));
    EXPECT_TRUE(HasThemeColor(drawn, c.emptyX, 7, 3, active));
    EXPECT_TRUE(HasThemeColor(drawn, 60, 15, 8, false));  // the track
    EXPECT_TRUE(HasThemeColor(drawn, 60, 25, 3, active));
  }
  // A scroll bar is the toolkit's: nothing painted.
  TScrollControlItemInfo bar;
  bar.fMax = 10;
  auto* scroll = new TPictureDrawn<TScrollControl>(View(), bar, Rect{0, 0, 16, 120}, 65);
  scroll->Show();
  EXPECT_EQ(qAlpha(scroll->DrawToPicture().pixel(60, 8)), 0);
}

TEST_F(IconTest, TriangleIconsPointRightWhenClosedAndDownWhenOpen) {
  TTriangleIcon small(true), regular(false);
  EXPECT_EQ(small.fClosedPicture, 11001);
  EXPECT_EQ(regular.fOpenPicture, 11004);
  std::unique_ptr<TTriangleIcon> copy(regular.CreateCopy());
  EXPECT_EQ(copy->fClosedPicture, 11003);
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  const struct {
    bool open;
    int dark[2][2];   // wide end of the triangle, and its tip
    int light[2][2];  // beside the tip
  } cases[] = {
      {true, {{6, 7}, {10, 11}}, {{6, 11}, {14, 11}}},
      {false, {{7, 6}, {11, 10}}, {{11, 6}, {11, 14}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    TBitMapRender render;
    bool failed = true;
    render.Setup(nullptr, Rect{0, 0, 20, 20}, failed);
    ASSERT_FALSE(failed);
    regular.Draw(c.open, Rect{0, 0, 20, 20}, &render);
    const QImage drawn(render.LockPixels(), render.PixelWidth(), render.PixelHeight(), render.GetStride(),
                       QImage::Format_ARGB32_Premultiplied);
    for (const auto& p : c.dark) EXPECT_TRUE(HasThemeColor(drawn, p[0], p[1], 8, true)) << p[0] << "," << p[1];
    for (const auto& p : c.light) EXPECT_EQ(qAlpha(drawn.pixel(p[0], p[1])), 0) << p[0] << "," << p[1];
  }
  gLastScaleFactor = savedScale;
}

TEST_F(IconTest, AJoystickSliderReportsHowFarItWasPushedFromTheLastSetPosition) {
  auto* stick = new TJoystickSlider(View(), Rect{0, 0, 80, 20}, 62);
  EXPECT_EQ(stick->Kind(), kKindJoystickSlider);
  stick->SetValue(5);
  EXPECT_EQ(stick->GetValue(), -5);  // up is positive
  EXPECT_EQ(gJoystickLastPosition, 5);
  stick->DoClick(BlankEvent());  // the bar did not move
  EXPECT_TRUE(fDoc->fTracks.empty());
  stick->NativeMoved(8);
  stick->DoClick(BlankEvent());
  ASSERT_EQ(fDoc->fTracks.size(), 1u);
  EXPECT_EQ(fDoc->fTracks[0], 62);
  EXPECT_EQ(fDoc->fTrackEvents[0].reserved1, -3);
  EXPECT_EQ(fDoc->fTrackEvents[0].message, 1);
  // The last position is shared: another slider's SetValue moves the reference.
  auto* other = new TJoystickSlider(View(), Rect{0, 30, 80, 50}, 63);
  other->SetValue(8);
  stick->DoClick(BlankEvent());
  EXPECT_EQ(fDoc->fTracks.size(), 1u);
}

TEST_F(IconTest, ChasingArrowsDrawTheSpokeOfThePhaseDarkestAndTurnWithIt) {
  auto* wheel = new TPictureDrawn<TChasingArrowsControl>(View(), Rect{0, 0, 21, 21}, 61);
  // A point on spoke 0 (up), spoke 3 (right), spoke 6 (down) and spoke 9 (left).
  const int points[4][2] = {{10, 3}, {17, 10}, {10, 17}, {3, 10}};
  auto darkest = [&]() {
    const QImage drawn = wheel->DrawToPicture();
    int best = -1, bestGrey = 256;
    for (int i = 0; i < 4; ++i) {
      const QRgb p = drawn.pixel(points[i][0], points[i][1]);
      EXPECT_EQ(qAlpha(p), 255) << "spoke " << i * 3 << " is not drawn";
      if (qGreen(p) < bestGrey) best = i * 3, bestGrey = qGreen(p);
    }
    EXPECT_EQ(qAlpha(drawn.pixel(10, 10)), 0);  // the hub stays empty
    return best;
  };
  while (ChasingArrowsPhase() != 3) InvalidateChasingArrows();
  EXPECT_EQ(darkest(), 3);
  for (int i = 0; i < 3; ++i) InvalidateChasingArrows();
  EXPECT_EQ(darkest(), 6);
  delete wheel;
}

int32_t sTrackAnswer = -1;
std::vector<std::u16string> sTrackedTops;
int32_t AnswerTrack(TMenu* menu, int32_t, int32_t) {
  std::u16string text;
  GetMenuItemTitle(menu, 1, text);
  sTrackedTops.push_back(text);
  return sTrackAnswer;
}

class IconPopupTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    fSaved = gIconPopupTrack;
    gIconPopupTrack = AnswerTrack;
    sTrackedTops.clear();
  }
  void TearDown() override {
    gIconPopupTrack = fSaved;
    ControlsTest::TearDown();
  }
  int32_t (*fSaved)(TMenu*, int32_t, int32_t) = nullptr;
};

TEST_F(IconPopupTest, AChoiceInTheTopMenuOrASubmenuBecomesTheChoiceText) {
  TMenu* sub = NewPopupMenu(7301, "More");
  AppendMenuItem(sub, u"Alpha");
  AppendMenuItem(sub, u"B&eta");
  fDoc->fFillMore = [](TMenu* menu) {
    AppendMenuItem(menu, u"More");
    SetItemSubmenu(menu, 4, 7301);
  };
  TIconPopupInfo info;
  TControl* made = nullptr;
  CreateControlOfKind(70, Rect{10, 10, 40, 40}, &info, made, View());
  auto* popup = dynamic_cast<TIconPopup*>(made);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Kind(), -11);
  EXPECT_EQ(popup->GetValue(), -1);
  EXPECT_EQ(popup->Bounds().right - popup->Bounds().left, 32);

  // A click on the button fills the menu from the model and takes entry 2.
  sTrackAnswer = 2;
  QTest::mouseClick(ShownWidget(popup), Qt::LeftButton);
  EXPECT_EQ(sTrackedTops, (std::vector<std::u16string>{u"One"}));
  EXPECT_EQ(popup->GetValue(), 2);
  std::u16string text;
  popup->GetTextW(text);
  EXPECT_EQ(text, u"Two");
  EXPECT_EQ(popup->fChoiceGroup, 0);
  EXPECT_EQ(popup->GetMaximum(), 4);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{70}));

  // The second entry of the first submenu: its text without the "&".
  sTrackAnswer = 1 * 65536 + 2;
  popup->DoClick(BlankEvent());
  EXPECT_EQ(popup->GetValue(), 2);
  EXPECT_EQ(popup->fChoice, u"Beta");
  EXPECT_EQ(popup->fPreviousChoice, u"Two");
  EXPECT_EQ(popup->fChoiceGroup, 1);
  EXPECT_EQ(popup->fChosenSubmenu, 1);
  EXPECT_EQ(popup->GetMaximum(), 2);
  popup->GetMenuItemTextW(1, text);
  EXPECT_EQ(text, u"Alpha");
  EXPECT_EQ(fDoc->fHits.size(), 2u);

  // A dismissed menu changes nothing and reports nothing, not even a cancel.
  sTrackAnswer = -1;
  popup->DoClick(BlankEvent());
  EXPECT_EQ(popup->fChoice, u"Beta");
  EXPECT_EQ(fDoc->fHits.size(), 2u);
  EXPECT_TRUE(fDoc->fCancelled.empty());

  popup->CheckMenuEntry(2, true);
  EXPECT_TRUE(popup->IsMenuEntryChecked(2));
  popup->UncheckMenuEntries();
  EXPECT_FALSE(popup->IsMenuEntryChecked(2));
  delete popup;
  FreeMenu(sub);
}

TEST_F(IconPopupTest, ArrowFormsAndSizesComeFromTheDescription) {
  TIconPopupInfo info;
  info.fFlag1 = true;
  info.fWidth = 40;
  info.fHeight = 20;
  TIconPopup arrow(View(), info, 71);
  EXPECT_EQ(arrow.Kind(), kKindIconPopupArrow);
  EXPECT_TRUE(EqualRect(arrow.Bounds(), Rect{0, 0, 20, 40}));
  info.fUseSize = false;
  info.fFlag1 = false;
  TIconPopup plain(View(), info, 72);
  EXPECT_EQ(plain.Kind(), -11);
  EXPECT_TRUE(EqualRect(plain.Bounds(), Rect{0, 0, 32, 32}));
  EXPECT_TRUE(plain.IsHidden());
  // A MacRoman choice text arrives as the same characters; the one before is kept.
  plain.SetChoiceTextW(u"Old");
  plain.SetChoiceText("Caf\x8E");
  EXPECT_EQ(plain.fChoice, u"Caf\u00E9");
  EXPECT_EQ(plain.fPreviousChoice, u"Old");
}

TEST_F(IconPopupTest, PopupsDrawTheirFaceAndArrow) {
  TIconPopupInfo info;
  info.fFlag1 = true;
  info.fWidth = 40;
  info.fHeight = 20;
  auto* icon = new TPictureDrawn<TIconPopup>(View(), info, 73);
  ASSERT_TRUE(icon->fArrow);
  icon->fPressedLook = true;
  icon->fPressedKind = 8;
  const bool active = icon->IsActive();
  // The arrow box is 10 square, 3 in from the right: its first row spans it.
  const struct {
    bool highlighted, disabled, pressed;
  } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.highlighted * 10 + c.disabled);
    icon->fHighlighted = c.highlighted;
    icon->fDisabled = c.disabled;
    const QImage drawn = icon->DrawToPicture();
    EXPECT_EQ(HasThemeColor(drawn, 10, 10, 8, active), c.pressed);
    EXPECT_TRUE(HasThemeColor(drawn, 32, 9, 12, active));
  }

  TBevelPopupInfo bevelInfo;
  bevelInfo.fTitle = u"Sort";
  auto* bevel = new TPictureDrawn<TBevelPopup>(View(), bevelInfo, Rect{0, 0, 20, 100}, 74);
  bevel->fBackgroundKind = 4;
  const QImage face = bevel->DrawToPicture();
  EXPECT_TRUE(HasThemeColor(face, 60, 3, 4, active));
  ASSERT_EQ(bevel->Bounds().right, 100);
  EXPECT_TRUE(HasThemeColor(face, 91, 8, 12, active));  // the arrow
  bevel->fDisabled = true;
  EXPECT_TRUE(HasThemeColor(bevel->DrawToPicture(), 91, 8, 11, active));
}

TEST_F(IconPopupTest, BevelPopupsShowTheirChoiceAndCheckItInTheMenu) {
  TMapStrResource lists;
  lists.fTexts[{300, 4}] = "Sort";
  gLocalizableStrResource = &lists;
  TBevelPopupInfo titled;
  titled.fTitleIndex = 4;
  auto* fixed = new TBevelPopup(View(), titled, Rect{10, 10, 30, 40}, 80);
  gLocalizableStrResource = nullptr;
  // Narrower than 50: 8 more at the right; shown at once with its title.
  EXPECT_EQ(fixed->Bounds().right, 48);
  EXPECT_FALSE(fixed->IsHidden());
  EXPECT_EQ(fixed->fChoice, u"Sort");
  EXPECT_FALSE(fixed->fTitledByChoice);
  auto* w = qobject_cast<QToolButton*>(ControlWidget(fixed));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->text(), "Sort");

  TBevelPopupInfo info;
  info.fTitle = u"Two";
  TControl* made = nullptr;
  CreateControlOfKind(81, Rect{40, 10, 60, 110}, &info, made, View());
  auto* popup = dynamic_cast<TBevelPopup*>(made);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->fTitledByChoice);
  EXPECT_TRUE(popup->ShowsLabel());
  EXPECT_EQ(popup->GetValue(), 0);  // no menu yet

  // A click checks the current choice's entry, then takes the chosen one.
  bool checkedBefore = false;
  sTrackAnswer = 3;
  gIconPopupTrack = [](TMenu* menu, int32_t, int32_t) {
    sTrackedTops.push_back((menu->fTheHMenu->ItemAt(1)->fState & kMenuItemChecked) != 0 ? u"checked" : u"");
    return sTrackAnswer;
  };
  popup->DoClick(BlankEvent());
  checkedBefore = sTrackedTops.back() == u"checked";
  EXPECT_TRUE(checkedBefore);
  EXPECT_EQ(popup->fChoice, u"Three");
  EXPECT_EQ(popup->GetValue(), 3);
  EXPECT_EQ(popup->GetCheckedItem(), 2);
  EXPECT_EQ(qobject_cast<QToolButton*>(ControlWidget(popup))->text(), "Three");
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{81}));
  sTrackAnswer = -1;
  popup->DoClick(BlankEvent());
  EXPECT_EQ(popup->fChoice, u"Three");
  EXPECT_EQ(fDoc->fHits.size(), 1u);

  // Ideal width: 7 a character, 33 with the label, 20 more with a picture.
  int32_t width = 0, height = 0;
  EXPECT_TRUE(popup->GetIdealSize(true, width, height));
  EXPECT_EQ(width, 5 * 7 + 33);
  EXPECT_FALSE(popup->GetIdealSize(false, width, height));  // 100 wide already
  popup->fPicture = 10005;
  EXPECT_TRUE(popup->GetIdealSize(true, width, height));
  EXPECT_EQ(width, 5 * 7 + 25 + 20);
}

TEST_F(IconPopupTest, ButtonPopupsReportSubmenuEntriesByTheirOwnPosition) {
  TMenu* sub = NewPopupMenu(7311, "More");
  AppendMenuItem(sub, u"Alpha");
  AppendMenuItem(sub, u"Beta");
  fDoc->fFillMore = [](TMenu* menu) {
    AppendMenuItem(menu, u"More");
    SetItemSubmenu(menu, 4, 7311);
  };
  TPopupMenuItemInfo info(kCompactPopup21ItemKind);
  TControl* made = nullptr;
  CreateControlOfKind(90, Rect{10, 10, 31, 110}, &info, made, View());
  auto* popup = dynamic_cast<TPopupMenu*>(made);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsButtonForm());
  popup->fOwnerDoc = fDoc;
  auto* w = qobject_cast<QPushButton*>(ShownWidget(popup));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(popup->GetCheckedItem(), 1);

  // Entry 3 of the top menu: reported with value 3, the checked entry stays.
  sTrackAnswer = 3;
  QTest::mouseClick(w, Qt::LeftButton);
  EXPECT_EQ(sTrackedTops, (std::vector<std::u16string>{u"One"}));
  EXPECT_EQ(popup->GetValue(), 3);
  EXPECT_EQ(popup->GetCheckedItem(), 1);
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{90}));
  // The second entry of the submenu is reported as 2.
  sTrackAnswer = (1 << 16) | 2;
  popup->DoClick(BlankEvent());
  EXPECT_EQ(popup->GetValue(), 2);
  EXPECT_EQ(fDoc->fHits.size(), 2u);
  // Dismissed: a cancellation, no hit.
  sTrackAnswer = -1;
  popup->DoClick(BlankEvent());
  EXPECT_EQ(fDoc->fCancelled, (std::vector<int16_t>{90}));
  EXPECT_EQ(fDoc->fHits.size(), 2u);
  delete popup;
  FreeMenu(sub);
}

}  // namespace
