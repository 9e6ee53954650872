// Commands of native controls reach the control objects by item number;
// owner-drawn items are laid out and measured.
#include "framework/target/command_messages.h"

#include <gtest/gtest.h>

#include "control_notifications_fixture.h"
#include "framework/target/modal_gate.h"
#include "target_fixture.h"

namespace {

class CommandMessageTest : public ControlLayerTest {
 protected:
  void TearDown() override {
    gCommandMessageHooks = TCommandMessageHooks{};
    gModalWindowStacks.Clear();
    ControlLayerTest::TearDown();
  }
  TCommandMessage Message(TControl* control, int32_t code, int16_t clicks = 1) {
    TCommandMessage m;
    m.fControl = control;
    m.fCode = code;
    m.fCursor = Point{40, 50};
    m.fClickCount = clicks;
    return m;
  }
};

TEST_F(CommandMessageTest, ClickItemsGoToTheWindowOrTheControl) {
  TRecordingControl* content = NewControl(-102, 0);
  TRecordingControl* button = NewControl(-115, 0);
  TRecordingControl* refusing = NewControl(-100, 0);
  refusing->fAccepts = false;

  TCommandMessage m = Message(content, kCommandClicked, 1);
  EXPECT_EQ(HandleCommandMessage(fWindow, m), 0);
  m = Message(content, kCommandDoubleClicked);
  HandleCommandMessage(fWindow, m);
  EXPECT_EQ(fWindow->fContentClicks, (std::vector<int16_t>{1, 2}));

  m = Message(button, kCommandClicked, 3);
  HandleCommandMessage(fWindow, m);
  ASSERT_EQ(button->fClicks.size(), 1u);
  EXPECT_EQ(button->fClicks[0].clickCount, 3);
  m = Message(button, kCommandDoubleClicked);
  HandleCommandMessage(fWindow, m);  // a double click on -115 does nothing
  EXPECT_EQ(button->fClicks.size(), 1u);
  EXPECT_EQ(fWindow->fContentClicks.size(), 2u);

  m = Message(refusing, kCommandClicked);
  EXPECT_EQ(HandleCommandMessage(fWindow, m), 1);
  EXPECT_TRUE(refusing->fClicks.empty());

  m = Message(nullptr, kCommandClicked);
  EXPECT_EQ(HandleCommandMessage(fWindow, m), 0);
}

TEST_F(CommandMessageTest, ToolbarButtonsDispatchTheirCommand) {
  TRecordingTargetApp app;
  gApplication = &app;
  TCommandMessage m;
  m.fFromToolbar = true;
  m.fCommandId = 4515;
  HandleCommandMessage(fWindow, m);
  m.fCode = 5;  // not a click
  HandleCommandMessage(fWindow, m);
  gApplication = &fApp;
  EXPECT_EQ(app.fMenuCommands, (std::vector<std::pair<int32_t, int32_t>>{{129, 24}}));
}

TEST_F(CommandMessageTest, ActivatingItemsClickAndGiveTheFocusBack) {
  int focused = 0;
  static int* focusCount;
  focusCount = &focused;
  gCommandMessageHooks.focusWindow = [](TWindow*) { ++*focusCount; };
  TRecordingControl* popup = NewControl(203, 203);
  TCommandMessage m = Message(popup, kCommandClicked);
  HandleCommandMessage(fWindow, m);
  EXPECT_EQ(popup->fClicks.size(), 1u);
  EXPECT_EQ(focused, 1);
  m = Message(popup, kCommandDoubleClicked);
  HandleCommandMessage(fWindow, m);
  EXPECT_EQ(popup->fClicks.size(), 1u);

  gCommandMessageHooks.keepsFocus = [](TControl*) { return true; };
  m = Message(popup, kCommandClicked);
  HandleCommandMessage(fWindow, m);
  gCommandMessageHooks.keepsFocus = nullptr;
  gModalWindowStacks.input.push_back(nullptr);
  HandleCommandMessage(fWindow, m);
  EXPECT_EQ(popup->fClicks.size(), 3u);
  EXPECT_EQ(focused, 1);
}

TEST_F(CommandMessageTest, ListSelectionsOutsideTheRowsArePutBack) {
  TRecordingControl* list = NewControl(-73, 0);
  list->SetRows(3);
  list->fValueSeen = 1;
  TCommandMessage m = Message(list, kListSelectionChanged);
  m.fCurrentRow = 3;  // one past the last row
  HandleCommandMessage(fWindow, m);
  EXPECT_TRUE(m.fRestoreSelection);
  EXPECT_EQ(m.fRestoreRow, 1);
  EXPECT_TRUE(fDoc->fHits.empty());

  m = Message(list, kListSelectionChanged);
  m.fCurrentRow = 2;
  HandleCommandMessage(fWindow, m);
  EXPECT_FALSE(m.fRestoreSelection);
  EXPECT_EQ(list->fValuesSet, std::vector<int32_t>{2});
  EXPECT_EQ(fDoc->fHits, std::vector<int16_t>{-73});

  list->fMayChange = false;
  HandleCommandMessage(fWindow, m);
  EXPECT_EQ(fDoc->fHits.size(), 1u);

  m = Message(list, kListDoubleClicked);
  m.fCurrentRow = 0;
  HandleCommandMessage(fWindow, m);
  EXPECT_EQ(fDoc->fFocused, std::vector<int16_t>{0});
  ASSERT_EQ(fDoc->fHits.size(), 2u);
  EXPECT_EQ(fDoc->fHitEvents[1].clickCount, 2);
}

TEST_F(CommandMessageTest, ComboBoxesRebuildClickAndActivate) {
  TRecordingControl* combo = NewControl(-46, -46);
  TCommandMessage m = Message(combo, kComboDroppedDown);
  EXPECT_EQ(HandleCommandMessage(fWindow, m), 1);
  EXPECT_EQ(combo->fRebuilds, 1);
  EXPECT_TRUE(m.fInvalidateWindow);
  m = Message(combo, kComboSelectionEnded);
  m.fShift = true;
  EXPECT_EQ(HandleCommandMessage(fWindow, m), 0);
  ASSERT_EQ(combo->fClicks.size(), 1u);
  EXPECT_EQ(combo->fClicks[0].where.v, 0);
  EXPECT_EQ(combo->fClicks[0].where.h, 0);
  EXPECT_TRUE(combo->fClicks[0].shift);
  m = Message(combo, kComboSelectionCancelled);
  EXPECT_EQ(HandleCommandMessage(fWindow, m), 0);
  m = Message(combo, 42);
  EXPECT_EQ(HandleCommandMessage(fWindow, m), 0);
  EXPECT_EQ(combo->fClicks.size(), 1u);
}

TEST_F(CommandMessageTest, EditChangesTypeThePostedKey) {
  TRecordingControl* field = NewControl(-2, 0);
  QuorvaEvent posted;
  InitEventRecord(posted);
  posted.character = '"';
  HandleEditNotification(kEditChanged, field, posted);
  EXPECT_EQ(field->fTyped, std::vector<char16_t>{u'"'});
  EXPECT_EQ(fDoc->fSmartQuoteQuestions, 1);
  EXPECT_EQ(fDoc->fFieldTypings, 1);
  EXPECT_EQ(fDoc->fTextChanges, 1);
  EXPECT_EQ(posted.character, 0);  // the posted key is used up

  posted.textFlag = true;
  posted.text = "\xCE\xB1\xCE\xB2";  // composed text
  HandleEditNotification(kEditChanged, field, posted);
  EXPECT_EQ(field->fTyped.back(), 0);
  EXPECT_EQ(field->fTypedTexts.back(), u"\u03B1\u03B2");
  EXPECT_FALSE(posted.textFlag);

  HandleEditNotification(0x400, field, posted);  // not a change
  TRecordingControl* searchText = NewControl(-72, 0);
  HandleEditNotification(kEditChanged, searchText, posted);
  EXPECT_EQ(field->fTyped.size(), 2u);
  EXPECT_TRUE(searchText->fTyped.empty());
  EXPECT_EQ(fDoc->fTextChanges, 3);
}

TEST(OwnerDrawnItems, MenuItemsAreMeasuredAndLaidOut) {
  struct Case {
    bool menu;
    int32_t width, height, wantWidth, wantHeight;
  };
  const Case cases[] = {{true, 120, 10, 270, 17}, {true, 300, 30, 300, 30}, {false, 120, 10, 120, 17}};
  for (const Case& c : cases) {
    int32_t w = c.width, h = c.height;
    MeasureOwnerItem(c.menu, 15, w, h);
    EXPECT_EQ(w, c.wantWidth);
    EXPECT_EQ(h, c.wantHeight);
  }
  Rect item{100, 0, 122, 270};
  TOwnerMenuItemLayout plain = LayoutOwnerMenuItem(item, true, true, 16, 16, 15);
  EXPECT_EQ(plain.fCheck.left, 2);
  EXPECT_EQ(plain.fCheck.right, 17);
  EXPECT_EQ(plain.fCheck.top, 102);
  EXPECT_EQ(plain.fCheck.bottom, 120);
  EXPECT_EQ(plain.fIcon.left, 19);
  EXPECT_EQ(plain.fIcon.bottom - plain.fIcon.top, 20);  // taller than the check: item height - 2
  TOwnerMenuItemLayout small = LayoutOwnerMenuItem(item, false, true, 12, 12, 15);
  EXPECT_EQ(small.fCheck.right, 0);
  EXPECT_EQ(small.fIcon.right - small.fIcon.left, 12);
  EXPECT_EQ(small.fTextLeft, 15 + 12 + 10);
}

TEST_F(CommandMessageTest, OwnerDrawnControlsDrawWithTheirRecord) {
  class TDrawnControl : public TRecordingControl {
   public:
    using TRecordingControl::TRecordingControl;
    void Draw(bool& goOn) override {
      fSeen = CurrentOwnerDrawRecord(this);
      SetBounds(Rect{0, 0, 5, 5});
      goOn = fGoOn;
    }
    const TOwnerDrawRecord* fSeen = nullptr;
    bool fGoOn = true;
  };
  auto* control = new TDrawnControl(fDoc->GetView(), -40, 0, Rect{10, 20, 30, 80});
  TOwnerDrawRecord record;
  record.fState = kDrawStateSelected;
  record.fAction = kDrawActionEntire;
  EXPECT_TRUE(DrawOwnerControl(control, record));
  EXPECT_EQ(control->fSeen, &record);
  EXPECT_TRUE(record.fSelected);
  EXPECT_TRUE(record.fDrawEntire);
  EXPECT_FALSE(record.fFocusAction);
  EXPECT_EQ(control->Bounds().right, 80);  // the bounds come back
  EXPECT_EQ(CurrentOwnerDrawRecord(control), nullptr);
  control->fGoOn = false;
  EXPECT_FALSE(DrawOwnerControl(control, record));
}

}  // namespace
