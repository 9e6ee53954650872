#include "framework/target/target_application_qt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "framework/target/desktop_appearance_qt.h"
#include "framework/target/dialog_procedures_qt.h"
#include "framework/target/frame_procedures_qt.h"
#include "framework/target/menu_bar.h"
#include "framework/target/menu_bar_qt.h"
#include "framework/target/overlay_procedures_qt.h"
#include "framework/target/owner_control_qt.h"
#include "framework/target/target_application.h"
#include "framework/target/window_routing_qt.h"

namespace {

std::unique_ptr<TQtApplicationTimerHost> gQtTimerHost;

int32_t QtAppWheelScrollLines() { return QApplication::wheelScrollLines(); }

void QtQuitMessageLoop(int exitCode) { QCoreApplication::exit(exitCode); }

}  // namespace

TQtApplicationTimerHost::TQtApplicationTimerHost(TClock clock) : fClock(std::move(clock)) {}

TQtApplicationTimerHost::~TQtApplicationTimerHost() {
  for (auto& [id, entry] : fTimers) delete entry.timer;
}

std::chrono::milliseconds TQtApplicationTimerHost::Now() const {
  if (fClock) return fClock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void TQtApplicationTimerHost::Arm(TEntry& entry) {
  int64_t wait = entry.period;
  if (entry.period > kLongestWaitMs) {
    wait = std::clamp<int64_t>((entry.deadline - Now()).count(), 1, kLongestWaitMs);
  }
  entry.timer->start(static_cast<int>(wait));
}

uint32_t TQtApplicationTimerHost::SetTimer(uint32_t id, int64_t intervalMs) {
  if (intervalMs <= 0) return 0;
  TEntry& entry = fTimers[id];
  if (entry.timer == nullptr) {
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    QObject::connect(entry.timer, &QTimer::timeout, this, [this, id] { Wake(id); });
  }
  entry.period = intervalMs;
  entry.deadline = Now() + std::chrono::milliseconds(intervalMs);
  Arm(entry);
  return id;
}

bool TQtApplicationTimerHost::KillTimer(uint32_t id) {
  auto it = fTimers.find(id);
  if (it == fTimers.end()) return false;
  // The procedure that kills its own timer may run inside the timer's signal.
  it->second.timer->stop();
  it->second.timer->deleteLater();
  fTimers.erase(it);
  return true;
}

int TQtApplicationTimerHost::WaitInterval(uint32_t id) const {
  auto it = fTimers.find(id);
  return it == fTimers.end() ? 0 : it->second.timer->interval();
}

void TQtApplicationTimerHost::Wake(uint32_t id) {
  auto it = fTimers.find(id);
  if (it == fTimers.end()) return;
  TEntry& entry = it->second;
  if (entry.period > kLongestWaitMs && Now() < entry.deadline) {
    Arm(entry);  // not due yet: wait on for the rest
    return;
  }
  // Re-armed first: the procedure may kill or restart its own timer.
  entry.deadline = Now() + std::chrono::milliseconds(entry.period);
  Arm(entry);
  ApplicationTimerFired(id);
}

void InstallTargetQtHooks() {
  if (gQtTimerHost == nullptr) gQtTimerHost = std::make_unique<TQtApplicationTimerHost>();
  SetApplicationTimerHost(gQtTimerHost.get());
  gTargetHooks.wheelScrollLines = &QtAppWheelScrollLines;
  gTargetHooks.quitMessageLoop = &QtQuitMessageLoop;
  gTargetHooks.systemDarkMode = &QtSystemDarkMode;
  InstallQtMenuBarHooks();
  InstallOwnerControlProcedures();
  InstallWindowRoutingProcedures();
  InstallFrameProcedures();
  InstallDialogProcedures();
  InstallOverlayProcedures();
}

void RemoveTargetQtHooks() {
  SetApplicationTimerHost(nullptr);
  gQtTimerHost.reset();
  gTargetHooks.wheelScrollLines = nullptr;
  gTargetHooks.quitMessageLoop = nullptr;
  gTargetHooks.systemDarkMode = nullptr;
  gMenuBarHooks.drawMenuBar = nullptr;
  RemoveOwnerControlProcedures();
  InstallWindowRoutingProcedures(false);
  InstallFrameProcedures(false);
  InstallDialogProcedures(false);
  InstallOverlayProcedures(false);
}
