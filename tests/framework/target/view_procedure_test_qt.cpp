#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include "window_routing_test_fixture.h"

using namespace routing_test;

namespace {

class ViewProcedure : public RoutingTest {
 protected:
  // A press and release at a view point at the clock's time.
  void ClickAt(QPoint p, uint32_t time) {
    gClock = time;
    QTest::mousePress(fViewWidget, Qt::LeftButton, {}, p);
    QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, p);
  }
};

}  // namespace

TEST_F(ViewProcedure, ClicksCountOneTwoThreeAndRestartAfterTheDoubleClickTime) {
  ClickAt(QPoint(10, 10), 1000);
  ClickAt(QPoint(12, 11), 1100);
  ClickAt(QPoint(11, 10), 1200);
  ClickAt(QPoint(11, 10), 5000);
  const std::vector<std::string> want{
      "down 10,10 count 1", "click 10,10",    "down 12,11 count 2", "double 12,11",
      "down 11,10 count 3", "triple 0 11,10", "down 11,10 count 1", "click 11,10"};
  EXPECT_EQ(fLog, want);
  EXPECT_FALSE(gMouseCaptured) << "the release ends the capture";
}

TEST_F(ViewProcedure, ATrackingPressSendsTrackStepsAndEndsWithMouseUpNotAClick) {
  fView->fTrackingKind = 7;
  QTest::mousePress(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(fViewWidget, QPoint(20, 15));
  QTest::mouseMove(fViewWidget, QPoint(30, 20));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, QPoint(30, 20));
  const std::vector<std::string> want{"down 10,10 count 1", "track 7 10,10 -> 20,15",
                                      "track 7 20,15 -> 30,20", "up 30,20 kind 7"};
  EXPECT_EQ(fLog, want);
  EXPECT_EQ(gViewTracking.trackingKind, 0);
}

TEST_F(ViewProcedure, AMoveBeyondTheDragDistanceBeginsOneDragAndAShortOneStaysAClick) {
  const int distance = QGuiApplication::styleHints()->startDragDistance();
  QTest::mousePress(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(fViewWidget, QPoint(10 + distance, 10));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, QPoint(10 + distance, 10));
  std::vector<std::string> want{"down 10,10 count 1", "click " + std::to_string(10 + distance) + ",10"};
  EXPECT_EQ(fLog, want) << "exactly the drag distance is no drag";

  fLog.clear();
  gClock = 9000;
  QTest::mousePress(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(fViewWidget, QPoint(11 + distance, 10));
  QTest::mouseMove(fViewWidget, QPoint(40, 40));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, QPoint(40, 40));
  want = {"down 10,10 count 1", "drag from 10,10"};
  EXPECT_EQ(fLog, want);

  // A view that begins no drag keeps the press a click however far it drifts.
  fLog.clear();
  gClock = 18000;
  fView->fBeginsDrags = false;
  QTest::mousePress(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(fViewWidget, QPoint(40, 40));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, QPoint(40, 40));
  want = {"down 10,10 count 1", "drag from 10,10", "click 40,40"};
  EXPECT_EQ(fLog, want);
}

TEST_F(ViewProcedure, MovesWithoutAButtonAreHoverFeedbackOfTheContentView) {
  QTest::mouseMove(fViewWidget, QPoint(5, 6));
  ASSERT_EQ(fLog.size(), 1u);
  // The content view fills the window: the view's point plus the view's place.
  EXPECT_EQ(fLog[0], "moved 205,106");
  EXPECT_EQ(fApp.fMousePosition.h, fViewWidget->mapToGlobal(QPoint(5, 6)).x());
}

TEST_F(ViewProcedure, ControlClickCarriesTheCommandFlag) {
  QTest::mousePress(fViewWidget, Qt::LeftButton, Qt::ControlModifier, QPoint(3, 4));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, Qt::ControlModifier, QPoint(3, 4));
  ASSERT_FALSE(fLog.empty());
  EXPECT_EQ(fLog[0], "down 3,4 count 1 command");
}

TEST_F(ViewProcedure, RightReleaseShowsTheContextMenuOnlyWhenTheApplicationHasWindows) {
  QTest::mouseClick(fViewWidget, Qt::RightButton, {}, QPoint(8, 9));
  ASSERT_EQ(fLog.size(), 1u);
  EXPECT_EQ(fLog[0], "context 8,9 command");

  fLog.clear();
  fApp.fWindows.Remove(fWindow);
  QTest::mouseClick(fViewWidget, Qt::RightButton, {}, QPoint(8, 9));
  EXPECT_TRUE(fLog.empty());
  fApp.fWindows.AddUnique(fWindow);
}

TEST_F(ViewProcedure, WheelNotchesBecomeFifteenUnitsPerLine) {
  struct Case {
    QPoint angle;
    int16_t deltaPerLine;
    const char* want;
  };
  const Case cases[] = {{QPoint(0, -120), 40, "wheel 0 -45"},
                        {QPoint(0, 120), 1, "wheel 0 1800"},
                        // The toolkit's left tilt is negative to the program: a
                        // right tilt scrolls back.
                        {QPoint(-120, 0), 40, "wheel -45 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    fLog.clear();
    fApp.fWheelDeltaPerLine = c.deltaPerLine;
    const QPointF at(5, 5);
    QWheelEvent wheel(at, fViewWidget->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(fViewWidget, &wheel);
    std::vector<std::string> wheels;
    for (const std::string& line : fLog) {
      if (line.rfind("wheel", 0) == 0) wheels.push_back(line);
    }
    EXPECT_EQ(wheels, std::vector<std::string>{c.want});
    EXPECT_FALSE(fApp.fScrollPassOn);
  }
}

TEST_F(ViewProcedure, EventModifiersFollowTheirSource) {
  TModifierKeys keys;
  keys.control = keys.shift = keys.alt = true;
  QuorvaEvent e;
  InitEventRecord(e);
  EXPECT_EQ(SetEventModifiers(EModifierSource::kCharacter, keys, 'q', e), 11);
  EXPECT_TRUE(e.control && e.shift && e.alt);
  EXPECT_EQ(e.character, 'q');

  keys.rightAlt = true;  // AltGr is neither Control nor Alt
  InitEventRecord(e);
  EXPECT_EQ(SetEventModifiers(EModifierSource::kCharacter, keys, 0x20AC, e), 1);
  EXPECT_FALSE(e.control || e.alt);
  EXPECT_EQ(e.character, 0) << "no character byte above 254";

  InitEventRecord(e);
  SetEventModifiers(EModifierSource::kKeyUp, keys, 17, e);
  EXPECT_TRUE(e.control);
  EXPECT_FALSE(e.shift || e.alt);

  InitEventRecord(e);
  SetEventModifiers(EModifierSource::kWheel, keys, 0, e);
  EXPECT_TRUE(e.control && e.command && e.shift);
  EXPECT_FALSE(e.alt) << "the wheel carries no Alt";
}

TEST_F(ViewProcedure, DialogOkAndCancelReachTheWindowAsReturnAndEscape) {
  EXPECT_TRUE(ViewDialogCommand(fWindow, 1));
  EXPECT_TRUE(ViewDialogCommand(fWindow, 2));
  EXPECT_FALSE(ViewDialogCommand(fWindow, 3));
  ASSERT_EQ(fWindow->fKeys.size(), 2u);
  EXPECT_EQ(fWindow->fKeys[0].character, 13);
  EXPECT_EQ(fWindow->fKeys[1].character, 27);
}

TEST(ListCells, CellTextPassesThroughUnchangedExceptForTextlessColumns) {
  // Greek, Hebrew with points and a character outside the basic plane: none
  // survives a single-byte code page.
  const std::u16string text = u"\u03B1\u03B2 \u05E9\u05C1 \U0001D11E \u00E9";
  EXPECT_EQ(ListCellText(1, text), text);
  EXPECT_EQ(ListCellText(4, text), text);
  for (int32_t column : {2, 3, 5}) EXPECT_EQ(ListCellText(column, text), u"");
}

namespace {

std::vector<std::string> gAutoScroll;
void RecordAutoScroll(TQuorvaWindow*, bool on) { gAutoScroll.push_back(on ? "on" : "off"); }

class TPresentationDoc : public TDocument {
 public:
  explicit TPresentationDoc(TQuorvaModel* owner) : TDocument(owner, 1) {}
};

class TTitleApp : public TRoutingApp {
 public:
  void GetTitleAreaHeights(TDocument*, int16_t& top, int16_t& bottom) override {
    top = 30;
    bottom = 10;
  }
};

}  // namespace

TEST_F(ViewProcedure, AViewThatWantsAutoScrollGetsItWhileItTracks) {
  gMouseInputHooks.autoScroll = &RecordAutoScroll;
  gAutoScroll.clear();
  fView->fTrackingKind = 2;
  fView->fWantsAutoScroll = true;
  QTest::mousePress(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(gAutoScroll, std::vector<std::string>{"on"});
  QTest::mouseMove(fViewWidget, QPoint(12, 30));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, QPoint(12, 30));
  const std::vector<std::string> want{"on", "on", "off"};
  EXPECT_EQ(gAutoScroll, want);
  // A step at the cursor tracks from the last point.
  fLog.clear();
  gViewTracking.view = fView;
  gViewTracking.trackingKind = 2;
  const QPoint global = fViewWidget->mapToGlobal(QPoint(40, 50));
  ViewAutoScrollStep(fView, Point{static_cast<int16_t>(global.y()), static_cast<int16_t>(global.x())});
  EXPECT_EQ(fLog, std::vector<std::string>{"track 2 12,30 -> 40,50"});
}

TEST_F(ViewProcedure, TitleAreaClicksCountOnlyInPresentationModeInTheTitleBand) {
  TTitleApp app;
  gApplication = &app;
  auto* document = new TPresentationDoc(fWindow->GetRootModel());
  ASSERT_TRUE(fWindow->AddDocument(document));
  fWindow->SetTarget(document);
  SetModelBounds(document, MakeRect(0, 0, 400, 300));
  auto at = [&](int h, int v, bool windowsKey) {
    QuorvaEvent e;
    InitEventRecord(e);
    const QPoint g = fWidget->mapToGlobal(QPoint(h, v));
    e.where = Point{static_cast<int16_t>(g.y()), static_cast<int16_t>(g.x())};
    e.windowsKey = windowsKey;
    return IsClickInTitleArea(fWindow, e);
  };
  EXPECT_FALSE(at(10, 5, false)) << "not in presentation mode";
  app.fPresentationMode = true;
  EXPECT_TRUE(at(10, 5, false));
  EXPECT_TRUE(at(10, 35, false)) << "the second band below the first";
  EXPECT_FALSE(at(10, 45, false));
  EXPECT_FALSE(at(10, 5, true)) << "the Windows key";
  gTitleAreaClickSuppressed = true;
  EXPECT_FALSE(at(10, 5, false));
  EXPECT_FALSE(gTitleAreaClickSuppressed) << "the mark is read once";
  fWindow->SetTarget(nullptr);
  gApplication = &fApp;
}

namespace {

class TTimedDoc : public TDocument {
 public:
  explicit TTimedDoc(TQuorvaModel* owner) : TDocument(owner, 1) {}
  void StartTimer(int16_t kind) override { routing_test::Log("start timer " + std::to_string(kind)); }
  void StopTimer(int16_t kind) override { routing_test::Log("stop timer " + std::to_string(kind)); }
};

}  // namespace

TEST_F(ViewProcedure, PressAndHoldShowsInstantDetailsAndAnEarlyReleaseStopsTheTimer) {
  auto* document = new TTimedDoc(fWindow->GetRootModel());
  ASSERT_TRUE(fWindow->AddDocument(document));
  fWindow->SetTarget(document);
  fView->fClickedDocument = document;
  fView->fTrackingKind = 4;
  QTest::mousePress(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  std::vector<std::string> want{"start timer 18", "down 10,10 count 1", "stop timer 18", "click 10,10"};
  EXPECT_EQ(fLog, want) << "a release before the timer: a plain click";

  fLog.clear();
  gClock = 9000;
  QTest::mousePress(fViewWidget, Qt::LeftButton, {}, QPoint(10, 10));
  PressHeld(document, Pt(10, 10));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, {}, QPoint(12, 12));
  want = {"start timer 18", "down 10,10 count 1", "instant details 10,10", "stop timer 18", "up 10,10 kind 4"};
  EXPECT_EQ(fLog, want) << "held: details, and the release only ends the tracking";
  fWindow->SetTarget(nullptr);
}

TEST_F(ViewProcedure, AltPressOnADocumentShowsInstantDetailsAtOnceWithoutTracking) {
  auto* document = new TTimedDoc(fWindow->GetRootModel());
  ASSERT_TRUE(fWindow->AddDocument(document));
  fView->fClickedDocument = document;
  QTest::mousePress(fViewWidget, Qt::LeftButton, Qt::AltModifier, QPoint(7, 8));
  QTest::mouseRelease(fViewWidget, Qt::LeftButton, Qt::AltModifier, QPoint(7, 8));
  ASSERT_FALSE(fLog.empty());
  EXPECT_EQ(fLog[0], "instant details 7,8");
  for (const std::string& line : fLog) EXPECT_EQ(line.rfind("down", 0), std::string::npos) << line;
}

TEST_F(ViewProcedure, KeysOnAViewWindowReachItsWindow) {
  QTest::keyClick(fViewWidget, Qt::Key_Down);
  QTest::keyClick(fViewWidget, Qt::Key_Q);
  ASSERT_EQ(fWindow->fKeys.size(), 2u);
  EXPECT_EQ(fWindow->fKeys[0].character, 31);
  EXPECT_EQ(fWindow->fKeys[1].character, 'q');
}
