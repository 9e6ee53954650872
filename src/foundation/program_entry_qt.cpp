#include "foundation/program_entry_qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

#include "foundation/action_queue.h"
#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/single_instance.h"
#include "foundation/single_instance_qt.h"
#include "foundation/threads.h"

namespace {

// Records run from the queue per idle turn; the rest wait for the next turn.
constexpr int kQueuedRecordsPerTurn = 4;
constexpr int kIdleTurnMs = 50;

int32_t ModifierBits(Qt::KeyboardModifiers mods) {
  int32_t bits = 0;
  if (mods & Qt::ShiftModifier) bits |= kModifierShift;
  if (mods & Qt::AltModifier) bits |= kModifierAlt;
  if (mods & Qt::ControlModifier) bits |= kModifierControl;
  return bits;
}

// A quit that comes while a modal box runs its own loop waits for that loop:
// the code that opened the box goes on with its document once the box is
// closed, so the document must still be there. The box is answered with its
// cancel, and the quit is handled when no modal box is left.
void HandleQuitSignalOutsideModalBoxes(QSocketNotifier* notifier) {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    notifier->setEnabled(false);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    QTimer::singleShot(50, notifier, [notifier] { HandleQuitSignalOutsideModalBoxes(notifier); });
    return;
  }
  notifier->setEnabled(true);
  HandleQuitSignal();
}

// Every event passes the last-chance guard: an exception escaping a handler is
// written to the crash log and ends the current turn of the loop.
class TQvnApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    bool result = false;
    if (event->type() == QEvent::KeyRelease && gApplication != nullptr) {
      TModifierStateReader reader = gModifierStateReader.load();
      if (reader != nullptr && (reader() & kModifierControl) != 0) {
        RunGuarded([] { gApplication->AdjustCursor(); });
      }
    }
    if (!RunGuarded([&] { result = QApplication::notify(receiver, event); })) {
      QCoreApplication::quit();
    }
    return result;
  }
};

ECrashBoxAnswer ShowCrashBox(const std::string& crashLogPath) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kCrashBoxCaption),
                  QString::fromUtf8(kCrashBoxText), QMessageBox::Ok | QMessageBox::Ignore);
  box.setDefaultButton(QMessageBox::Ok);
  const int answer = box.exec();
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(crashLogPath)));
  return answer == QMessageBox::Ignore ? kCrashBoxIgnore : kCrashBoxOK;
}

// Without a display the program still runs (and can be quit by signal), it only
// shows no windows.
void ChooseHeadlessPlatformWhenNoDisplay() {
  const bool hasDisplay = std::getenv("DISPLAY") != nullptr ||
                          std::getenv("WAYLAND_DISPLAY") != nullptr ||
                          std::getenv("QT_QPA_PLATFORM") != nullptr;
  if (!hasDisplay) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// An exception nobody caught (outside the loop's guard) still leaves a crash log.
[[noreturn]] void OnTerminate() {
  if (std::exception_ptr e = std::current_exception()) ReportUnhandledException(e);
  std::fflush(stdout);
  std::abort();
}

std::unique_ptr<QFileSystemWatcher> gSettingsWatcher;

}  // namespace

bool HasDisplay() {
  const QString platform = QGuiApplication::platformName();
  return !platform.isEmpty() && platform != QLatin1String("offscreen") &&
         platform != QLatin1String("minimal");
}

void RunMessageLoop() {
  QTimer idle;
  idle.setInterval(kIdleTurnMs);
  QObject::connect(&idle, &QTimer::timeout, [] {
    if (gStopMessageLoop) {
      QCoreApplication::quit();
      return;
    }
    if (gActionQueue != nullptr) gActionQueue->RunQueued(kQueuedRecordsPerTurn);
  });
  idle.start();
  while (!gStopMessageLoop) {
    InstallCrashLogHook();
    SetCrashLogPath("");
    // A quit request while the stop flag is clear ends only this turn.
    QCoreApplication::exec();
    FinishLoopTurn();
  }
}

void WatchSettingsFiles() {
  gSettingsWatcher = std::make_unique<QFileSystemWatcher>();
  for (const std::string& folder :
       {GetUserPreferencesFolderPath(), GetQuorvandelFilesFolderPath() + "Preferences/"}) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    gSettingsWatcher->addPath(QString::fromStdString(folder));
  }
  // Another instance replaces a file by renaming over it: the folder changes.
  QObject::connect(gSettingsWatcher.get(), &QFileSystemWatcher::directoryChanged,
                   [](const QString&) { ReloadChangedSettingsCaches(); });
}

int RunProgram(int argc, char** argv, const TProgramParts& parts) {
  InstallSettingsCacheHooks();
  FoundationStartUp(argc, argv);
  if (parts.fUnitsStartUp != nullptr) parts.fUnitsStartUp();
  std::set_terminate(&OnTerminate);
  SetCrashLogPath("");

  THandOverServer server;
  const std::string socketPath = HandOverSocketPath();
  if (FindRunningInstance(server, socketPath)) {
    HandOverToRunningInstance(socketPath, gCommandLineArgument);
    std::fflush(stdout);
    if (parts.fUnitsShutDown != nullptr) parts.fUnitsShutDown();
    FoundationShutDown();
    return 0;
  }

  ChooseHeadlessPlatformWhenNoDisplay();
  TQvnApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (HasDisplay()) gCrashBoxHook = &ShowCrashBox;
  InstallCrashLogHook();
  AttachHandOverServer(server);
  WatchSettingsFiles();
  std::unique_ptr<QSocketNotifier> quitSignals;
  if (const int fd = InstallQuitSignalHandlers(); fd >= 0) {
    quitSignals = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QSocketNotifier* notifier = quitSignals.get();
    QObject::connect(notifier, &QSocketNotifier::activated,
                     [notifier] { HandleQuitSignalOutsideModalBoxes(notifier); });
  }
  gLaunchModifierState = ModifierBits(QGuiApplication::queryKeyboardModifiers());

  if (!RunGuarded([&] { StartApplication(parts.fCreateApplication); })) FinishLoopTurn();
  RunMessageLoop();

  FreeApplication();
  if (parts.fAfterApplicationFreed != nullptr) parts.fAfterApplicationFreed();
  quitSignals.reset();
  RemoveQuitSignalHandlers();
  gSettingsWatcher.reset();
  DetachHandOverServer();
  server.Close();
  std::fflush(stdout);
  if (parts.fUnitsShutDown != nullptr) parts.fUnitsShutDown();
  FoundationShutDown();
  return 0;
}
