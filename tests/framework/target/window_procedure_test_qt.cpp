#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTest>

#include "framework/target/window_procedure_qt.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"
#include "scoped_qt_windows.h"

namespace {

// Takes mouse presses and counts what it sees.
class TCountingProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    ++fPresses;
    return true;
  }
  int fPresses = 0;
};

TNativeWindow* MakeWindow(const char* className) {
  TNativeWindowSpec spec;
  spec.className = className;
  spec.style = kWsPopup;
  spec.rect = TNativeRect{0, 0, 60, 60};
  return NativeWindowSystem()->CreateWindow(spec);
}

}  // namespace

TEST(WindowProcedures, EventsGoToTheProcedureOfTheWindowsClassOnly) {
  ScopedQtWindows qt;
  TCountingProcedure procedure;
  SetWindowProcedure("QuorvaChild", &procedure);
  auto* mine = static_cast<TQtNativeWindow*>(MakeWindow("QuorvaChild"));
  auto* other = static_cast<TQtNativeWindow*>(MakeWindow("QuorvaDialog"));
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(other, nullptr);
  QTest::mousePress(mine->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(other->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(procedure.fPresses, 1);
  EXPECT_EQ(WindowProcedureFor("QuorvaChild"), &procedure);

  SetWindowProcedure("QuorvaChild", nullptr);
  EXPECT_EQ(QtWindowEventHook(), nullptr) << "no procedures, no hook";
  QTest::mousePress(mine->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(procedure.fPresses, 1);
  mine->Destroy();
  other->Destroy();
}
