// Page setup margins, event pumping and videos on the desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPrinter>
#include <QTest>

#include "framework/jobs/thread_jobs.h"
#include "framework/target/message_pump_progress_qt.h"
#include "framework/target/message_pump_qt.h"
#include "framework/target/print_setup_qt.h"
#include "framework/target/video_qt.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"
#include "scoped_qt_windows.h"

namespace {

// Counts the paints its widget gets.
class TPaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++fPaints;
    return false;
  }
  int fPaints = 0;
};

}  // namespace

TEST(PrintSetupQt, MarginsGoIntoThePrinterAndBack) {
  QPrinter printer;
  const TPageMargins margins{500, 750, 1250, 1000};
  SetPrinterMargins(printer, margins);
  const TPageMargins back = PrinterMargins(printer);
  EXPECT_EQ(std::make_tuple(back.left, back.top, back.right, back.bottom),
            std::make_tuple(500, 750, 1250, 1000));
}

TEST(MessagePumpQt, PaintOnlyDeliversThePendingRepaint) {
  ScopedQtWindows qt;
  TNativeWindowSpec spec;
  spec.className = "QuorvaDialog";
  spec.style = kWsPopup;
  spec.rect = TNativeRect{0, 0, 60, 60};
  auto* window = static_cast<TQtNativeWindow*>(NativeWindowSystem()->CreateWindow(spec));
  ASSERT_NE(window, nullptr);
  window->Widget()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
  QApplication::processEvents();
  TPaintCounter counter;
  window->Widget()->installEventFilter(&counter);

  TQtMessagePumpHost pump;
  window->Widget()->update();
  pump.Dispatch(window, false);
  EXPECT_EQ(counter.fPaints, 1);
  pump.Dispatch(window, false);  // nothing pending: nothing painted
  EXPECT_EQ(counter.fPaints, 1);
  EXPECT_EQ(pump.CaptureWindow(), nullptr);
  window->Widget()->removeEventFilter(&counter);
  window->Destroy();
}

namespace {
class TStoppingManager : public TProtoThreadManager {
 public:
  void CheckProgress() override {
    if (++fChecks == 2) StopProgressTimer(kProgressTimerKind, this);
  }
  int fChecks = 0;
};
}  // namespace

TEST(ProgressTimerQt, TicksUntilTheManagerStopsIt) {
  TQtProgressTimerHost host;
  SetProgressTimerHost(&host);
  TStoppingManager manager;
  StartProgressTimer(kProgressTimerKind, 1, &manager);
  EXPECT_EQ(host.RunningCount(), 1u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return manager.fChecks >= 2; }, 5000));
  EXPECT_EQ(host.RunningCount(), 0u);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(manager.fChecks, 2);
  SetProgressTimerHost(nullptr);
}

TEST(VideoQt, AMissingFileIsNotHandedOn) {
  TDesktopVideoPlayer player;
  EXPECT_FALSE(player.Play(u"/nonexistent/clip.mpg"));
}
