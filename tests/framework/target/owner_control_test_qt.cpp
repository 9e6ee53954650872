// Keys, characters and presses of the self-drawn controls' own windows.
#include "framework/target/owner_control.h"

#include <QKeyEvent>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <optional>

#include "control_notifications_fixture.h"
#include "framework/target/key_translation.h"
#include "framework/target/owner_control_qt.h"
#include "platform/windows/window_qt.h"
#include "platform/data/dialog_items.h"
#include "scoped_qt_windows.h"
#include "support/string_list_fakes.h"
#include "target_fixture.h"

namespace {

TEST(OwnerControlRoutes, KeysByItemNumber) {
  struct Case {
    int16_t item;
    uint16_t key;
    bool shift, control;
    EOwnerKeyRoute want;
  };
  const Case cases[] = {
      {-107, 229, false, false, kOwnerKeyComposing},
      {-107, 13, false, false, kOwnerKeyIgnore},
      {-107, kVkDelete, true, false, kOwnerKeyCut},
      {-108, kVkDelete, false, false, kOwnerKeyDelete},
      {-107, kVkHome, false, false, kOwnerKeyTranslate},
      {-107, kVkEnd, true, false, kOwnerKeyTranslate},
      {-107, 'A', false, false, kOwnerKeyToParent},
      {-107, kVkRight, false, true, kOwnerKeyWordRight},
      {-107, kVkLeft, true, true, kOwnerKeyWordLeft},
      {-107, kVkHome, false, true, kOwnerKeyToParent},
      {-108, kVkRight, false, true, kOwnerKeyToParent},
      {-105, kVkDelete, true, false, kOwnerKeyToParent},
      {-104, 'A', false, false, kOwnerKeyToParent},
      {12, kVkRight, false, true, kOwnerKeyTranslate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " key " << c.key);
    EXPECT_EQ(OwnerControlKeyRoute(c.item, c.key, c.shift, c.control), c.want);
  }
}

TEST(OwnerControlRoutes, CharactersByItemNumber) {
  struct Case {
    int16_t item;
    char16_t c;
    bool controlFlag;
    uint16_t gesture;
    EOwnerCharRoute want;
  };
  const Case cases[] = {
      {-107, 27, false, 0, kOwnerCharToParent},   // Escape goes to the window
      {-107, 13, false, 0, kOwnerCharToParent},
      {-107, 9, false, 0, kOwnerCharToParent},
      {-107, 'a', false, 0, kOwnerCharType},
      {-108, 'a', false, 0, kOwnerCharToParent},
      {-107, 'a', true, 'A', kOwnerCharType},      // Control+Alt letters of the entry field type
      {-107, 'q', true, 'Q', kOwnerCharRefused},
      {12, 'a', true, 'A', kOwnerCharRefused},
      {12, u'\u05D0', true, 'A', kOwnerCharType},  // above 255 always types
      {12, 2, false, 0, kOwnerCharType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " char " << int(c.c));
    EXPECT_EQ(OwnerControlCharRoute(c.item, c.c, c.controlFlag, c.gesture), c.want);
  }
}

// Counts the keys that reach a widget.
class TKeyCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    // Modifier keys reach the window too; the tests look at the others.
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) fKeys.push_back(key);
    return false;
  }
  std::vector<int> fKeys;
};

std::vector<char16_t> gTyped;
std::vector<std::pair<bool, bool>> gWordMoves;
int gPressesTaken = 0;

class OwnerControlTest : public ControlLayerTest {
 protected:
  void SetUp() override {
    fQt.emplace();
    ControlLayerTest::SetUp();
    gApplication = &fRecorder;
    InstallOwnerControlProcedures();
    gTyped.clear();
    gWordMoves.clear();
    gPressesTaken = 0;
    gOwnerControlHooks.typeCharacter = [](TControl*, char16_t c) {
      gTyped.push_back(c);
      return int32_t{1};
    };
    gOwnerControlHooks.moveByWord = [](TControl*, bool forward, bool extend) {
      gWordMoves.emplace_back(forward, extend);
    };
    gOwnerControlHooks.windowMousePress = [](TWindow*, const QuorvaEvent&) {
      ++gPressesTaken;
      return true;
    };
    gKeyTranslationHooks.findMenuShortcut = [](const QuorvaEvent& e) {
      return e.character == 'x' && e.control ? int32_t{(130 << 16) | 4} : 0;
    };
  }
  void TearDown() override {
    RemoveOwnerControlProcedures();
    gOwnerControlHooks = TOwnerControlHooks{};
    gKeyTranslationHooks = TKeyTranslationHooks{};
    for (TRecordingControl* control : fControls) control->DestroyWindowTree();
    gApplication = &fApp;
    while (fRecorder.fWindows.Count() > 0) delete fRecorder.fWindows.GetWindow(1);
    ControlLayerTest::TearDown();
    fQt.reset();
  }
  // A control in its own window of the owner-control class.
  TRecordingControl* OwnControl(int32_t item, int16_t kind = 0) {
    TRecordingControl* control = NewControl(item, kind);
    EXPECT_TRUE(control->CreateViewWindow("QuorvaOwnerControl"));
    fControls.push_back(control);
    return control;
  }
  static QWidget* WidgetOf(TControl* control) {
    auto* native = dynamic_cast<TQtNativeWindow*>(control->GetWindowHandle());
    return native != nullptr ? native->Widget() : nullptr;
  }
  std::optional<ScopedQtWindows> fQt;
  TRecordingTargetApp fRecorder;
  std::vector<TRecordingControl*> fControls;
};

TEST_F(OwnerControlTest, TextFieldKeysTypeMoveCutOrGoToTheWindow) {
  // Text fields as dialogs make them: a positive item number, the field's
  // kind as the control's code.
  TRecordingControl* entry = OwnControl(3, -107);
  TRecordingControl* plain = OwnControl(4, -108);
  QWidget* entryWidget = WidgetOf(entry);
  ASSERT_NE(entryWidget, nullptr);
  ASSERT_NE(entryWidget->parentWidget(), nullptr);
  TKeyCounter parentKeys;
  entryWidget->parentWidget()->installEventFilter(&parentKeys);

  QTest::keyClick(entryWidget, Qt::Key_A);
  QTest::keyClick(entryWidget, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(entryWidget, Qt::Key_Delete, Qt::ShiftModifier);
  QTest::keyClick(entryWidget, Qt::Key_Escape);
  QTest::keyClick(entryWidget, Qt::Key_F, Qt::AltModifier);  // the window's menu key
  EXPECT_EQ(gTyped, std::vector<char16_t>{u'a'});
  EXPECT_EQ(gWordMoves, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(fRecorder.fMenuCommands, (std::vector<std::pair<int32_t, int32_t>>{{130, 4}}));
  EXPECT_EQ(parentKeys.fKeys, (std::vector<int>{Qt::Key_Escape, Qt::Key_F}));
  EXPECT_EQ(fDoc->fKeysTyped, std::vector<char16_t>{u'a'});

  parentKeys.fKeys.clear();
  QTest::keyClick(WidgetOf(plain), Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(WidgetOf(plain), Qt::Key_B);
  QTest::keyClick(WidgetOf(plain), Qt::Key_Delete);
  EXPECT_EQ(parentKeys.fKeys, (std::vector<int>{Qt::Key_Right, Qt::Key_B}));
  EXPECT_EQ(gWordMoves.size(), 1u);
  EXPECT_EQ(gTyped, (std::vector<char16_t>{u'a', 127}));
  EXPECT_EQ(fDoc->fFieldTypings, 2);
}

TEST_F(OwnerControlTest, APressTheWindowTakesIsNotTrackedByTheControl) {
  TRecordingControl* field = OwnControl(-105);
  QTest::mousePress(WidgetOf(field), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(gPressesTaken, 1);
  EXPECT_NE(ViewInputRouter()->fView, field);
  QTest::mouseRelease(WidgetOf(field), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(fWindow->fContentClicks.size(), 1u);
  EXPECT_EQ(field->fClicks.size(), 1u);  // not tracked: a click of its own

  TRecordingControl* content = OwnControl(-102);
  gOwnerControlHooks.windowMousePress = nullptr;
  QTest::mouseClick(WidgetOf(content), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(content->fClicks.empty());
  EXPECT_EQ(fWindow->fContentClicks.size(), 2u);
}

TEST_F(OwnerControlTest, TooltipsShowTheItemsHelpText) {
  class THelpDoc : public TNotifyDoc {
   public:
    using TNotifyDoc::TNotifyDoc;
    TControlItemInfo* GetItemInfo(int16_t) override {
      auto* info = new TControlItemInfo();
      info->fHelpTag.fListID = 8323;
      info->fHelpTag.fIndex = 2;
      return info;
    }
  };
  TMapStrResource lists;
  lists.fTexts[{8323, 2}] = "Type a reference or words to search for";
  gLocalizableStrResource = &lists;
  auto* doc = new THelpDoc(fWindow->GetRootModel(), 2);
  ASSERT_TRUE(fWindow->AddDocument(doc));
  auto* control = new TRecordingControl(doc->GetView(), -107, 0, Rect{0, 0, 20, 100});
  ASSERT_TRUE(control->CreateViewWindow("QuorvaOwnerControl"));
  fControls.push_back(control);
  QWidget* widget = WidgetOf(control);
  widget->show();
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(widget, &help);
  gLocalizableStrResource = nullptr;
  EXPECT_EQ(QToolTip::text(), QString("Type a reference or words to search for"));
  QToolTip::hideText();
}

}  // namespace
