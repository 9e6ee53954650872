// Reports of native controls reach the control objects and their models.
#include "framework/target/control_notifications.h"

#include <gtest/gtest.h>

#include "control_notifications_fixture.h"
#include "framework/records/tutorial_events.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "support/string_list_fakes.h"

TActionResult TRecordingControl::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knGetControlCellData || args.empty()) return 0;
  auto* request = dynamic_cast<TDictionary*>(std::get<TObj*>(args[0]));
  GetDictionaryLongIntOK(request, u"control.cell.row LONGINT", fAskedRow);
  GetDictionaryLongIntOK(request, u"control.cell.column LONGINT", fAskedColumn);
  if (fCellKind < 0) return 0;
  TDictionary* answer = nullptr;
  NewDictionary(answer);
  SetDictionaryLongInt(answer, u"control.cell.column LONGINT", fCellKind);
  SetDictionaryUnicodeString(answer, u"control.cell.string UStr", fCellText);
  return reinterpret_cast<TActionResult>(answer);
}

namespace {

class NotifyTest : public ControlLayerTest {
 protected:
  void TearDown() override {
    gControlNotifyHooks = TControlNotifyHooks{};
    gTutorialRecording = nullptr;
    ControlLayerTest::TearDown();
  }
};

TEST_F(NotifyTest, ListCellsTakeTheirTextUnlessTheKindDrawsItself) {
  TRecordingControl* list = NewControl(5, kControlListView);
  struct Case {
    int32_t kind;
    bool wantText;
  };
  const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, true}, {5, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    list->fCellKind = c.kind;
    list->fCellText = u"Genesis";
    TControlNotification n;
    n.fCode = kNotifyGetCellText;
    n.fControl = list;
    n.fRow = 3;
    n.fColumn = 1;
    n.fText = u"old";
    EXPECT_EQ(HandleNotify(fWindow, n), 0);
    EXPECT_EQ(list->fAskedRow, 3);
    EXPECT_EQ(list->fAskedColumn, 1);
    EXPECT_EQ(n.fTextSet, c.wantText);
    EXPECT_EQ(n.fText, c.wantText ? u"Genesis" : u"old");
  }
}

TEST_F(NotifyTest, ListSelectionsAndClicksReachTheModelUnlessATutorialRecords) {
  TRecordingControl* list = NewControl(5, kControlListView);
  int repaints = 0;
  static int* counter;
  counter = &repaints;
  gControlNotifyHooks.repaintNow = [](TControl*) { ++*counter; };

  TControlNotification changed;
  changed.fCode = kNotifyItemChanged;
  changed.fControl = list;
  changed.fRow = 2;
  changed.fColumn = 0;
  changed.fOldState = 0;
  changed.fNewState = kRowSelected;
  changed.fChangedMask = kRowStateChanged;
  EXPECT_EQ(HandleNotify(fWindow, changed), 0);
  ASSERT_EQ(fDoc->fHits.size(), 1u);
  EXPECT_EQ(fDoc->fHits[0], 5);
  EXPECT_EQ(fDoc->fHitEvents[0].where.v, 3);  // row and column counted from 1
  EXPECT_EQ(fDoc->fHitEvents[0].where.h, 1);
  EXPECT_EQ(repaints, 1);

  TControlNotification deselected = changed;
  deselected.fOldState = kRowSelected;
  deselected.fNewState = 0;
  HandleNotify(fWindow, deselected);
  TControlNotification notState = changed;
  notState.fChangedMask = 0;
  HandleNotify(fWindow, notState);
  EXPECT_EQ(fDoc->fHits.size(), 1u);

  TControlNotification click;
  click.fCode = kNotifyClick;
  click.fControl = list;
  click.fColumn = 1;
  click.fFocusedRow = 4;
  EXPECT_EQ(HandleNotify(fWindow, click), 1);
  ASSERT_EQ(fDoc->fHits.size(), 2u);
  EXPECT_EQ(fDoc->fHitEvents[1].where.v, 5);
  EXPECT_EQ(fDoc->fHitEvents[1].where.h, 2);

  TObj recording;
  gTutorialRecording = &recording;
  EXPECT_EQ(HandleNotify(fWindow, changed), 1);
  EXPECT_EQ(HandleNotify(fWindow, click), 1);
  EXPECT_EQ(fDoc->fHits.size(), 2u);
}

TEST_F(NotifyTest, ListDrawingAsksTheControlWindowPerRow) {
  TRecordingControl* list = NewControl(5, kControlListView);
  gControlNotifyHooks.rowDrawnSelected = [](TControl*, int32_t row) { return row != 2; };
  TControlNotification n;
  n.fCode = kNotifyCustomDraw;
  n.fControl = list;
  n.fDrawStage = kDrawPrePaint;
  EXPECT_EQ(HandleNotify(fWindow, n), kDrawNotifyPerItem);
  n.fDrawStage = kDrawItemPrePaint;
  n.fRow = 1;
  EXPECT_EQ(HandleNotify(fWindow, n), 0);
  EXPECT_FALSE(n.fDrawUnselected);
  n.fRow = 2;
  HandleNotify(fWindow, n);
  EXPECT_TRUE(n.fDrawUnselected);
}

TEST_F(NotifyTest, TabChangesAreRefusedWhileTheTabsTakeNoClicks) {
  TRecordingControl* tabs = NewControl(9, -61);
  TControlNotification n;
  n.fCode = kNotifyTabChanging;
  n.fControl = tabs;
  EXPECT_EQ(HandleNotify(fWindow, n), 0);
  tabs->fAccepts = false;
  EXPECT_EQ(HandleNotify(fWindow, n), 1);
  tabs->fAccepts = true;
  n.fCode = kNotifyTabChanged;
  tabs->fControlID = -62;  // a kind that activates as a click
  HandleNotify(fWindow, n);
  EXPECT_EQ(tabs->fClicks.size(), 1u);
}

TEST_F(NotifyTest, SlidersSkipTheDefaultDrawingAndFillTheirChannel) {
  TRecordingControl* slider = NewControl(3, -34);
  TRecordingControl* plain = NewControl(4, kControlPlainSlider);
  TControlNotification n;
  n.fCode = kNotifyCustomDraw;
  n.fControl = slider;
  n.fDrawStage = kDrawPrePaint;
  EXPECT_EQ(HandleNotify(fWindow, n), kDrawNotifyPerItem);
  n.fDrawStage = kDrawItemPrePaint;
  n.fDrawPart = kSliderChannel;
  n.fPartRect = Rect{10, 5, 16, 105};
  EXPECT_EQ(HandleNotify(fWindow, n), kDrawSkipDefault);
  EXPECT_TRUE(n.fFillChannel);
  EXPECT_EQ(n.fChannelRect.bottom, 15);
  EXPECT_EQ(n.fChannelColor.red, 46260);
  EXPECT_EQ(n.fChannelRadius, 2);
  n.fDrawPart = kSliderTics;
  EXPECT_EQ(HandleNotify(fWindow, n), kDrawSkipDefault);

  n.fControl = plain;
  n.fDrawStage = kDrawPrePaint;
  EXPECT_EQ(HandleNotify(fWindow, n), 0);
  n.fDrawStage = kDrawItemPrePaint;
  EXPECT_EQ(HandleNotify(fWindow, n), 0);
}

TEST_F(NotifyTest, TooltipsKeepTheWholeHelpText) {
  class THelpDoc : public TNotifyDoc {
   public:
    using TNotifyDoc::TNotifyDoc;
    TControlItemInfo* GetItemInfo(int16_t) override {
      auto* info = new TControlItemInfo();
      info->fHelpTag.fListID = fList;
      info->fHelpTag.fIndex = 1;
      return info;
    }
    int16_t fList = 0;
  };
  TControlNotification n;
  n.fCode = kNotifyTooltipText;
  EXPECT_EQ(HandleNotify(fWindow, n), 1);  // no control: no text
  EXPECT_FALSE(n.fTextSet);

  auto* doc = new THelpDoc(fWindow->GetRootModel(), 2);
  ASSERT_TRUE(fWindow->AddDocument(doc));
  auto* control = new TRecordingControl(doc->GetView(), 12, 0, Rect{});
  n.fControl = control;
  EXPECT_EQ(HandleNotify(fWindow, n), 1);
  EXPECT_TRUE(n.fTextSet);
  EXPECT_TRUE(n.fText.empty());  // no help list

  // A long help text reaches the tooltip whole, translated through the help table.
  TMapStrResource lists;
  TMapStrings help;
  lists.fTexts[{8323, 1}] = std::string(2000, 'a');
  help.fMap[std::u16string(2000, u'a')] = std::u16string(2000, u'b');
  gLocalizableStrResource = &lists;
  gCurrentStrings[kStringsHelp] = &help;
  doc->fList = 8323;
  n.fText.clear();
  HandleNotify(fWindow, n);
  gLocalizableStrResource = nullptr;
  gCurrentStrings[kStringsHelp] = nullptr;
  EXPECT_EQ(n.fText, std::u16string(2000, u'b'));
}

TEST_F(NotifyTest, ActivationClicksInsideTheLowerLeftCorner) {
  TRecordingControl* button = NewControl(7, -110, Rect{10, 20, 30, 80});
  std::vector<Point> zones;
  static std::vector<Point>* zoneLog;
  zoneLog = &zones;
  gControlNotifyHooks.activateZoneAt = [](TWindow*, Point p) { zoneLog->push_back(p); };
  QuorvaEvent event;
  InitEventRecord(event);
  ControlActivated(button, fWindow, event, kKeyFlagShift);
  ASSERT_EQ(button->fClicks.size(), 1u);
  const Point corner{29, 21};  // bounds {10, 20, 30, 80}
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].v, corner.v);
  EXPECT_EQ(zones[0].h, corner.h);
  EXPECT_EQ(button->fClicks[0].where.v, corner.v - 1);
  EXPECT_EQ(button->fClicks[0].where.h, corner.h + 1);
  EXPECT_TRUE(button->fClicks[0].shift);

  button->fBeforeClick = false;
  ControlActivated(button, fWindow, event, 0);
  button->fBeforeClick = true;
  button->fAccepts = false;
  ControlActivated(button, fWindow, event, 0);
  EXPECT_EQ(button->fClicks.size(), 1u);

  // A check box flips between 0 and 1 and is clicked once.
  TRecordingControl* box = NewControl(8, -7);
  int clicked = 0;
  static int* clickCount;
  clickCount = &clicked;
  gControlNotifyHooks.clickControlWindow = [](TControl*, int16_t count) { *clickCount += count; };
  const std::pair<int32_t, int32_t> flips[] = {{-3, 0}, {0, 0}, {1, 1}, {7, 1}};
  for (auto [before, after] : flips) {
    box->fValueSeen = before;
    ControlActivated(box, fWindow, event, 0);
    EXPECT_EQ(box->fValueSeen, after);
  }
  EXPECT_EQ(clicked, 4);
  EXPECT_TRUE(box->fClicks.empty());

  TRecordingControl* other = NewControl(9, 17);
  ControlActivated(other, fWindow, event, 0);
  EXPECT_TRUE(other->fClicks.empty());
}

TEST_F(NotifyTest, ReleasedCapturesStopTrackingAndReleaseSlidersReport) {
  std::vector<int16_t> stops;
  static std::vector<int16_t>* stopLog;
  stopLog = &stops;
  gControlNotifyHooks.stopControlTracking = [](TControl*, int16_t code) { stopLog->push_back(code); };
  gControlNotifyHooks.stopControlTimer = [](TControl*, int16_t timer) { stopLog->push_back(timer); };
  TRecordingControl* plain = NewControl(3, 12);
  TControlNotification n;
  n.fCode = kNotifyReleasedCapture;
  n.fControl = plain;
  HandleNotify(fWindow, n);
  n.fFromToolbar = true;
  HandleNotify(fWindow, n);
  TRecordingControl* slider = NewControl(4, kControlReleaseSlider);
  n.fControl = slider;
  n.fFromToolbar = false;
  HandleNotify(fWindow, n);
  EXPECT_EQ(stops, (std::vector<int16_t>{5, 106}));
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{4}));

  n.fControl = nullptr;
  EXPECT_EQ(HandleNotify(fWindow, n), 0);
}

}  // namespace
