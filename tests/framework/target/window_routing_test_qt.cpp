#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "framework/documents/control.h"
#include "framework/target/key_translation.h"
#include "foundation/single_instance.h"
#include "platform/windows/window_registry.h"
#include "window_routing_test_fixture.h"

using namespace routing_test;

namespace {

using WindowRouting = RoutingTest;

int32_t gShortcut = 0;
int32_t FindRoutedShortcut(const QuorvaEvent&) { return gShortcut; }

bool gItemEnabled = true;
bool ItemEnabled(int32_t, int32_t) { return gItemEnabled; }

std::vector<std::string> Characters(const std::vector<QuorvaEvent>& keys) {
  std::vector<std::string> out;
  for (const QuorvaEvent& e : keys) out.push_back(e.textFlag ? "text " + e.text : std::to_string(e.character));
  return out;
}

}  // namespace

TEST_F(WindowRouting, APressOnTheWindowGoesToItsContentViewAndAPlainReleaseIsAContentClick) {
  QTest::mousePress(fWidget, Qt::LeftButton, {}, QPoint(30, 40));
  EXPECT_TRUE(gMouseTracking.captured);
  QTest::mouseRelease(fWidget, Qt::LeftButton, {}, QPoint(30, 40));
  const std::vector<std::string> want{"down 30,40 count 1", "content click 30,40 count 1"};
  EXPECT_EQ(fLog, want);
  EXPECT_FALSE(gMouseTracking.captured);
}

TEST_F(WindowRouting, TrackingOnTheWindowEndsWithMouseUpInsteadOfAClick) {
  fContent->fTrackingKind = 3;
  QTest::mousePress(fWidget, Qt::LeftButton, {}, QPoint(30, 40));
  QTest::mouseMove(fWidget, QPoint(50, 60));
  QTest::mouseRelease(fWidget, Qt::LeftButton, {}, QPoint(50, 60));
  const std::vector<std::string> want{"down 30,40 count 1", "track 3 30,40 -> 50,60", "up 50,60 kind 3"};
  EXPECT_EQ(fLog, want);
}

TEST_F(WindowRouting, ArrowKeysReachTheWindowInTheProgramsCoding) {
  const std::pair<Qt::Key, uint8_t> cases[] = {
      {Qt::Key_Left, 28}, {Qt::Key_Right, 29}, {Qt::Key_Up, 30}, {Qt::Key_Down, 31}};
  for (const auto& [key, code] : cases) {
    SCOPED_TRACE(code);
    fWindow->fKeys.clear();
    QTest::keyClick(fWidget, key);
    ASSERT_EQ(fWindow->fKeys.size(), 1u);
    EXPECT_EQ(fWindow->fKeys[0].character, code);
    EXPECT_FALSE(gKeyboardState.keyDownPending) << "the key-up clears the state";
  }
}

TEST_F(WindowRouting, TypedCharactersReachTheWindowAsMacRomanBytesOrAsText) {
  QTest::keyClicks(fWidget, "Ab");
  // Greek alpha has no MacRoman byte: it comes as text.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u03B1"));
  QApplication::sendEvent(fWidget, &press);
  QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QStringLiteral("\u03B1"));
  QApplication::sendEvent(fWidget, &up);
  QTest::keyClick(fWidget, Qt::Key_E, Qt::NoModifier);
  const std::vector<std::string> want{"65", "98", "text \xCE\xB1", "101"};
  EXPECT_EQ(Characters(fWindow->fKeys), want) << "Shift keeps the capital";
  EXPECT_TRUE(fWindow->fKeys[2].textFlag);
}

TEST_F(WindowRouting, ACharacterWithoutAPendingKeyDownIsDroppedUnlessItIsReturn) {
  TModifierKeys none;
  EXPECT_EQ(HandleCharMessage(fWindow, 'x', none, 0), 0);
  EXPECT_EQ(HandleCharMessage(fWindow, 13, none, 0), 1);
  ASSERT_EQ(fWindow->fKeys.size(), 1u);
  EXPECT_EQ(fWindow->fKeys[0].character, 13);
}

TEST_F(WindowRouting, HebrewLayoutsMakeTheShinLetters) {
  TModifierKeys shift;
  shift.shift = true;
  gKeyboardState.keyDownPending = true;
  EXPECT_EQ(HandleCharMessage(fWindow, 'a', shift, kHebrewLanguage), 1);
  TModifierKeys altGr;
  altGr.rightAlt = true;
  gKeyboardState.keyDownPending = true;
  EXPECT_EQ(HandleCharMessage(fWindow, 'A', altGr, kHebrewLanguage), 1);
  const std::vector<std::string> want{"text \xEF\xAC\xAA", "text \xEF\xAC\xAB"};  // U+FB2A, U+FB2B
  EXPECT_EQ(Characters(fWindow->fKeys), want);
}

TEST_F(WindowRouting, AltAndADigitWithAShortcutIsTypedNotRun) {
  gKeyTranslationHooks.findMenuShortcut = &FindRoutedShortcut;
  gShortcut = (129 << 16) | 4;
  TModifierKeys alt;
  alt.alt = true;
  gKeyboardState.keyDownPending = true;
  EXPECT_EQ(HandleSysChar(fWindow, '5', alt, 0), 0);
  EXPECT_TRUE(fApp.fMenuCommands.empty());
  // Alt and a letter runs its command.
  EXPECT_EQ(HandleSysChar(fWindow, 'f', alt, 0), 0);
  ASSERT_EQ(fApp.fMenuCommands.size(), 1u);
  EXPECT_EQ(fApp.fMenuCommands[0], std::make_pair(129, 4));
  gShortcut = 0;
}

TEST_F(WindowRouting, AnInputMethodCommitReachesTheWindowAsOneTextEvent) {
  QInputMethodEvent composing(QStringLiteral("\u03B1"), {});
  QApplication::sendEvent(fWidget, &composing);
  EXPECT_TRUE(gComposition.composing);
  EXPECT_TRUE(fWindow->fKeys.empty());
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("\u03B1\u03B2\u03B3"));
  QApplication::sendEvent(fWidget, &commit);
  ASSERT_EQ(fWindow->fKeys.size(), 1u);
  EXPECT_TRUE(fWindow->fKeys[0].textFlag);
  EXPECT_EQ(fWindow->fKeys[0].character, 0);
  EXPECT_EQ(fWindow->fKeys[0].text, "\xCE\xB1\xCE\xB2\xCE\xB3");
  EXPECT_TRUE(gComposition.composed.empty());
  EXPECT_FALSE(gComposition.composing);
}

TEST_F(WindowRouting, EventsNumberedAsPrivateCallsAreNeverActedOn) {
  // The deferred menu command's and the drop messages' numbers, from outside.
  for (int type : {0xB9B4, 0xB9B0, 0xB9BF, 0xB9B3, 0xBA02}) {
    SCOPED_TRACE(type);
    QEvent outside(static_cast<QEvent::Type>(type));
    QApplication::sendEvent(fWidget, &outside);
    QApplication::sendEvent(fViewWidget, &outside);
  }
  EXPECT_TRUE(fApp.fMenuCommands.empty());
  EXPECT_TRUE(fApp.fOpened.empty());
  EXPECT_TRUE(fLog.empty());
}

TEST_F(WindowRouting, TheDeferredMenuCommandRunsAtTheNextTurnWithACopyOfTheEvent) {
  gWindowRoutingHooks.menuItemEnabled = &ItemEnabled;
  gItemEnabled = true;
  {
    QuorvaEvent event;
    InitEventRecord(event);
    event.character = 'p';
    PostDeferredMenuCommand(event, 130, 7);
  }  // the sender's record is gone before the call runs
  EXPECT_TRUE(fApp.fMenuCommands.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(fApp.fMenuCommands.size(), 1u);
  EXPECT_EQ(fApp.fMenuCommands[0], std::make_pair(130, 7));

  // A greyed item is not run as a command.
  gItemEnabled = false;
  QuorvaEvent event;
  InitEventRecord(event);
  RunDeferredMenuCommand(event, 130, 8);
  EXPECT_EQ(fApp.fMenuCommands.size(), 1u);
}

TEST_F(WindowRouting, ClosingAsksTheWindowAndActivationPutsItInFront) {
  fApp.fWindows.AddUnique(fWindow);
  WindowActivated(fWindow, true);
  EXPECT_EQ(fApp.fWindows.GetWindow(1), fWindow);
  gKeyboardState.keyDownPending = true;
  WindowActivated(fWindow, false);
  EXPECT_FALSE(gKeyboardState.keyDownPending) << "activation resets the keyboard state";

  fWindow->fClosing = true;
  QCloseEvent close;
  QApplication::sendEvent(fWidget, &close);
  EXPECT_FALSE(close.isAccepted()) << "the program closes its windows itself";
  fWindow->fClosing = false;
}

// A second start's hand-over raises the front workspace, restoring it from
// the task bar.
TEST_F(WindowRouting, AHandOverRaisesTheMinimisedFrontWorkspace) {
  THandOverHook raise = gBringToFrontHook.load();
  ASSERT_NE(raise, nullptr);
  TNativeWindow* native = fWindow->GetNativeWindow();
  TNativeWindow* savedFront = gFrontWorkspaceWindow;
  gFrontWorkspaceWindow = native;
  native->ShowMinimized();
  raise();
  EXPECT_FALSE(native->IsMinimized());
  gFrontWorkspaceWindow = nullptr;
  raise();  // no workspace yet: nothing to raise
  gFrontWorkspaceWindow = savedFront;
  InstallWindowRoutingProcedures(false);
  EXPECT_EQ(gBringToFrontHook.load(), nullptr);
  InstallWindowRoutingProcedures();
}

TEST_F(WindowRouting, DropsAreAcceptedOnlyByWindowsThatCanTakeThem) {
  EXPECT_FALSE(WindowAcceptsDrop(fWindow)) << "no front document";
  EXPECT_FALSE(WindowAcceptsDrop(nullptr));
}

TEST_F(WindowRouting, MainWindowActivationFollowsTheApplication) {
  fApp.fInactive = false;
  EXPECT_EQ(MainWindowActivateApp(false), 0);
  EXPECT_TRUE(fApp.fInactive);
  MainWindowActivateApp(true);
  EXPECT_FALSE(fApp.fInactive);
  MainWindowHandOver(u"");
  EXPECT_TRUE(fApp.fOpened.empty());
}

namespace {

class TTypingControl : public TControl {
 public:
  explicit TTypingControl(TQuorvaView* parent) : TControl(parent, -107, 0, MakeRect(0, 0, 50, 20)) {}
  void DoTyping(char16_t key, const std::u16string& text, int32_t& handled, int32_t& count) override {
    fTyped.push_back(key != 0 ? std::u16string(1, key) : u"text " + text);
    handled = count = 1;
  }
  std::vector<std::u16string> fTyped;
};

}  // namespace

TEST_F(WindowRouting, ControlsTypeMacRomanKeysOrTextAndDropARepeatWithoutAKeyDown) {
  TTypingControl control(fContent);
  TModifierKeys none;
  int32_t handled = 0, count = 0;
  gKeyboardState.keyDownPending = true;
  EXPECT_EQ(HandleControlCharMessage(&control, u'\u00E9', none, 0, handled, count), 1);
  EXPECT_EQ(handled, 1);
  // The same character again without a key-down is the echo of the last one.
  EXPECT_EQ(HandleControlCharMessage(&control, u'\u00E9', none, 0, handled, count), 0);
  EXPECT_EQ(HandleControlCharMessage(&control, u'x', none, 0, handled, count), 1);
  gKeyboardState.keyDownPending = true;
  EXPECT_EQ(HandleControlCharMessage(&control, u'\u05D0', none, 0, handled, count), 1);
  TModifierKeys altGr;
  altGr.rightAlt = true;
  gKeyboardState.keyDownPending = true;
  EXPECT_EQ(HandleControlCharMessage(&control, 225, altGr, kHebrewLanguage, handled, count), 1);
  const std::vector<std::u16string> want{u"\x8E", u"x", u"text \u05D0", u"text \uFB2B"};
  EXPECT_EQ(control.fTyped, want);
}

TEST_F(WindowRouting, AControlCommandShortcutIsRunAtTheNextTurnNotTyped) {
  TTypingControl control(fContent);
  gKeyTranslationHooks.findMenuShortcut = &FindRoutedShortcut;
  gShortcut = (129 << 16) | 2;
  TModifierKeys controlKey;
  controlKey.control = true;
  int32_t handled = 0, count = 0;
  gKeyboardState.keyDownPending = true;
  EXPECT_EQ(HandleControlCharMessage(&control, u's', controlKey, 0, handled, count), 1);
  EXPECT_TRUE(control.fTyped.empty());
  EXPECT_TRUE(fApp.fMenuCommands.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(fApp.fMenuCommands.size(), 1u);
  EXPECT_EQ(fApp.fMenuCommands[0], std::make_pair(129, 2));
  gShortcut = 0;
}

TEST_F(WindowRouting, F1AsksForHelp) {
  QTest::keyClick(fWidget, Qt::Key_F1);
  ASSERT_EQ(fApp.fMenuCommands.size(), 1u);
  EXPECT_EQ(fApp.fMenuCommands[0], std::make_pair(135, 18));
  EXPECT_TRUE(fWindow->fKeys.empty());
}

TEST_F(WindowRouting, AModalWindowKeepsTheApplicationsActivationAndTheScrollsAway) {
  TNativeWindow* dialog = fView->GetWindowHandle();
  gHiddenMainWindow = fWindow->GetNativeWindow();
  gModalWindowStacks.input.push_back(dialog);
  fApp.fInactive = false;
  EXPECT_EQ(MainWindowActivateApp(false), 0);
  EXPECT_FALSE(fApp.fInactive) << "blocked: nothing changes";
  int asked = 0;
  EXPECT_EQ(RouteScrollMessage(fWindow->GetNativeWindow(), [&] { return ++asked; }, [] {}), 0);
  EXPECT_EQ(asked, 0);
  gModalWindowStacks.Clear();
  gHiddenMainWindow = nullptr;
}
