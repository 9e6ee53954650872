#include <QKeyEvent>

#include "../documents/fake_native_windows.h"
#include "framework/documents/window.h"
#include "framework/target/key_translation.h"
#include "framework/target/key_translation_qt.h"
#include "framework/target/modal_gate.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"
#include "target_fixture.h"

namespace {

// A window that records the keys it is given and may capture them.
class TKeyWindow : public TWindow {
 public:
  TKeyWindow() : TWindow(kDocumentWindowKind, nullptr, false, false, false, false) {}
  void DoKeyDown(const QuorvaEvent& event) override { fKeys.push_back(event); }
  bool CapturesKeys() override { return fCaptures; }
  void DoCapturedKey(const QuorvaEvent& event, bool& handled) override {
    fCaptured.push_back(event.character);
    handled = fHandleCaptured;
  }
  std::vector<QuorvaEvent> fKeys;
  std::vector<uint8_t> fCaptured;
  bool fCaptures = false;
  bool fHandleCaptured = false;
};

int32_t gShortcutFound = 0;
std::vector<QuorvaEvent> gShortcutAsked;
int32_t FindShortcut(const QuorvaEvent& event) {
  gShortcutAsked.push_back(event);
  return gShortcutFound;
}
std::vector<uint16_t> gPosted;
void PostCharacter(TNativeWindow*, uint16_t key) { gPosted.push_back(key); }

class KeyTranslation : public TargetAppTest {
 protected:
  void SetUp() override {
    TargetAppTest::SetUp();
    ResetKeyboardState();
    gModifierState = 0;
    gShortcutFound = 0;
    gShortcutAsked.clear();
    gPosted.clear();
    gKeyTranslationHooks.findMenuShortcut = &FindShortcut;
    gKeyTranslationHooks.postCharacter = &PostCharacter;
    fWindow = new TKeyWindow();
  }
  void TearDown() override {
    delete fWindow;
    gKeyTranslationHooks = TKeyTranslationHooks();
    gModifierState = 0;
    TargetAppTest::TearDown();
  }
  int32_t Press(uint16_t key, uint8_t modifiers = 0) {
    gModifierState = modifiers;
    return TranslateKeyDown(fWindow, nullptr, key, false);
  }
  TFakeNativeSystem fSystem;
  TKeyWindow* fWindow = nullptr;
};

}  // namespace

TEST_F(KeyTranslation, MovingKeysReachTheWindowInTheProgramsCoding) {
  struct Case {
    uint16_t key;
    uint8_t character;
  };
  const Case cases[] = {{kVkLeft, 28}, {kVkRight, 29}, {kVkUp, 30},      {kVkDown, 31},
                        {kVkHome, 1},  {kVkEnd, 4},    {kVkPageUp, 11},  {kVkPageDown, 12},
                        {kVkTab, 9},   {kVkDelete, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    fWindow->fKeys.clear();
    EXPECT_EQ(Press(c.key), 1);
    ASSERT_EQ(fWindow->fKeys.size(), 1u);
    EXPECT_EQ(fWindow->fKeys[0].character, c.character);
  }
  // A capturing window that handles the key keeps it from the window's keys.
  fWindow->fKeys.clear();
  fWindow->fCaptures = fWindow->fHandleCaptured = true;
  EXPECT_EQ(Press(kVkLeft), 1);
  EXPECT_EQ(fWindow->fCaptured, std::vector<uint8_t>{28});
  EXPECT_TRUE(fWindow->fKeys.empty());
}

TEST_F(KeyTranslation, ControlArrowGoesToMenuShortcutOrTheApplication) {
  gShortcutFound = (130 << 16) | 7;
  EXPECT_EQ(Press(kVkRight, kModControl), 0);
  EXPECT_EQ(fApp.fMenuCommands, (std::vector<std::pair<int32_t, int32_t>>{{130, 7}}));
  ASSERT_EQ(gShortcutAsked.size(), 1u);
  EXPECT_EQ(gShortcutAsked[0].character, 29);
  EXPECT_TRUE(gShortcutAsked[0].command);

  gShortcutFound = 0;
  EXPECT_EQ(Press(kVkRight, kModControl), 1);
  EXPECT_EQ(fApp.fMenuCommands.size(), 1u);
  EXPECT_TRUE(fWindow->fKeys.empty()) << "Control arrows are the application's";
}

TEST_F(KeyTranslation, ShiftDeleteCutsShiftInsertPastesInsertAloneDoesNothing) {
  gShortcutFound = (129 << 16) | 4;
  EXPECT_EQ(Press(kVkDelete, kModShift), 1);
  ASSERT_EQ(gShortcutAsked.size(), 1u);
  EXPECT_EQ(gShortcutAsked[0].character, 'x');
  EXPECT_TRUE(gShortcutAsked[0].command);
  EXPECT_EQ(Press(kVkInsert, kModShift), 1);
  ASSERT_EQ(gShortcutAsked.size(), 2u);
  EXPECT_EQ(gShortcutAsked[1].character, 'v');
  EXPECT_EQ(fApp.fMenuCommands.size(), 2u);

  EXPECT_EQ(Press(kVkInsert), 1);
  EXPECT_EQ(gShortcutAsked.size(), 2u);
  EXPECT_EQ(fApp.fMenuCommands.size(), 2u);
  EXPECT_TRUE(fWindow->fKeys.empty());
}

TEST_F(KeyTranslation, HeldModifierCountsOnlyOnce) {
  EXPECT_EQ(Press(kVkControl, kModControl), 1);
  EXPECT_EQ(Press(kVkControl, kModControl), 0);
  NoteKeyUp(kVkControl);
  EXPECT_EQ(Press(kVkControl, kModControl), 1);
  EXPECT_EQ(Press(kVkShift, kModShift), 1);
  EXPECT_EQ(Press(kVkShift, kModShift), 0);
  ResetKeyboardState();
  EXPECT_EQ(Press(kVkShift, kModShift), 1);
  EXPECT_EQ(Press(kVkAlt, kModAlt), 1);
}

TEST_F(KeyTranslation, FunctionKeysRunTheirMenuCommands) {
  Press(kVkF3);
  Press(kVkF3, kModShift);
  Press(kVkF4, kModControl);
  Press(kVkF4, kModAlt);
  Press(kVkF4);
  EXPECT_EQ(fApp.fMenuCommands,
            (std::vector<std::pair<int32_t, int32_t>>{{131, 13}, {131, 14}, {129, 12}, {129, 27}}));
  Press(kVkF11);
  EXPECT_EQ(fApp.fAppKeys, std::vector<uint8_t>{18});
}

TEST_F(KeyTranslation, ShortcutCharactersArePostedOnlyWithARealModifier) {
  struct Case {
    uint8_t modifiers;
    bool rightAlt;
    bool posted;
  };
  const Case cases[] = {{0, false, false},           {kModShift, false, false},
                        {kModControl, false, true},  {kModAlt, false, false},
                        {kModAlt, true, true},       {kModControl | kModShift, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.modifiers));
    gPosted.clear();
    gModifierState = c.modifiers;
    gKeyboardState.rightAltDown = c.rightAlt;
    EXPECT_EQ(TranslateKeyDown(fWindow, nullptr, 'C', false), -1);
    EXPECT_EQ(gPosted.size(), c.posted ? 1u : 0u);
    EXPECT_TRUE(gKeyboardState.characterExpected);
    EXPECT_EQ(gKeyboardState.lastKey, 'C');
  }
  // From a system key the character message does the work without a post.
  gPosted.clear();
  gModifierState = kModAlt;
  EXPECT_EQ(TranslateKeyDown(fWindow, nullptr, 'C', true), -1);
  EXPECT_TRUE(gPosted.empty());
}

TEST_F(KeyTranslation, CapturingWindowSeesPunctuationAsCharacters) {
  struct Case {
    uint8_t in;
    uint8_t out;
  };
  const Case cases[] = {{186, ';'}, {191, '/'}, {192, '`'}, {219, '['}, {220, '\\'},
                        {221, ']'}, {222, '\''}, {187, 187}, {65, 65}};
  for (const Case& c : cases) {
    QuorvaEvent e;
    e.character = c.in;
    MapOemKey(e);
    EXPECT_EQ(e.character, c.out) << int(c.in);
  }
  fWindow->fCaptures = true;
  fWindow->fHandleCaptured = true;
  EXPECT_EQ(Press(219), 1);
  EXPECT_EQ(fWindow->fCaptured, std::vector<uint8_t>{'['});
}

TEST_F(KeyTranslation, PresentationModeLetsOnlySlideKeysThrough) {
  fApp.fPresentationMode = true;
  struct Case {
    uint8_t character;
    bool option;
    bool pass;
  };
  const Case cases[] = {{28, false, true},  {61, false, true},  {167, false, false},
                        {167, true, true},  {'a', false, false}, {208, false, true}};
  for (const Case& c : cases) {
    QuorvaEvent e;
    e.character = c.character;
    e.alt = c.option;
    EXPECT_EQ(PresentationKeyAllowed(e), c.pass) << int(c.character);
  }
  // "." stops a running slide show, else goes to the slide.
  QuorvaEvent dot;
  dot.character = '.';
  StartApplicationTimer(kSlideShowTimer);
  EXPECT_FALSE(PresentationKeyAllowed(dot));
  EXPECT_FALSE(gSlideShowRunning);
  EXPECT_FALSE(fHost.Running(kSlideShowTimer));
  EXPECT_FALSE(PresentationKeyAllowed(dot));
  EXPECT_EQ(fApp.fSlideGotos, 1);
  EXPECT_FALSE(DispatchKeyEvent(&fApp, QuorvaEvent{}));
}

TEST_F(KeyTranslation, ToolkitKeysBecomeVirtualKeys) {
  struct Case {
    int key;
    bool keypad;
    uint16_t vk;
  };
  const Case cases[] = {{Qt::Key_Left, false, 37},   {Qt::Key_Down, false, 40},
                        {Qt::Key_A, false, 'A'},     {Qt::Key_5, false, '5'},
                        {Qt::Key_5, true, 101},      {Qt::Key_F3, false, 114},
                        {Qt::Key_F11, false, 122},   {Qt::Key_Semicolon, false, 186},
                        {Qt::Key_Apostrophe, false, 222}, {Qt::Key_Insert, false, 45},
                        {Qt::Key_Eacute, false, 0}};
  for (const Case& c : cases) EXPECT_EQ(QtVirtualKey(c.key, c.keypad), c.vk) << c.key;

  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(TranslateQtKeyPress(fWindow, nullptr, &up), 1);
  ASSERT_EQ(fWindow->fKeys.size(), 1u);
  EXPECT_EQ(fWindow->fKeys[0].character, 30);
  QKeyEvent cut(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier);
  gShortcutFound = (129 << 16) | 4;
  TranslateQtKeyPress(fWindow, nullptr, &cut);
  EXPECT_EQ(fApp.fMenuCommands.size(), 1u);
}

TEST_F(KeyTranslation, ModalGateLetsOnlyTheInputStackThrough) {
  TNativeWindowSpec spec;
  spec.className = "QuorvaChild";
  TNativeWindow* a = fSystem.CreateWindow(spec);
  TNativeWindow* b = fSystem.CreateWindow(spec);
  TNativeWindow* c = fSystem.CreateWindow(spec);
  EXPECT_FALSE(IsWindowBlockedByModal(c)) << "no modal window";
  gModalWindowStacks.input = {a, b};
  EXPECT_EQ(gModalWindowStacks.InputTop(), 1);
  EXPECT_TRUE(IsWindowBlockedByModal(c));
  EXPECT_FALSE(IsWindowBlockedByModal(a));
  fApp.fTimedDocument = true;
  EXPECT_FALSE(IsWindowBlockedByModal(c));
  fApp.fTimedDocument = false;
  gModalWindowStacks.input.clear();
  gModalWindowStacks.disabled = {a};
  EXPECT_TRUE(IsWindowBlockedByModal(a));
  EXPECT_FALSE(IsWindowBlockedByModal(c));
  gModalWindowStacks.Clear();
  EXPECT_EQ(gModalWindowStacks.DisabledTop(), -1);
}
