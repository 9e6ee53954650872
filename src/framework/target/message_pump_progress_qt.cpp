#include "framework/target/message_pump_progress_qt.h"

#include <QCoreApplication>
#include <QTimer>

TQtProgressTimerHost::~TQtProgressTimerHost() {
  for (auto& [id, timer] : fTimers) delete timer;
}

intptr_t TQtProgressTimerHost::StartTimer(int32_t intervalMs, TProtoThreadManager* manager) {
  if (QCoreApplication::instance() == nullptr) return 0;
  auto* timer = new QTimer();
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, timer, [manager] { ProgressTimerProc(manager); });
  const intptr_t id = fNextId++;
  fTimers[id] = timer;
  timer->start();
  return id;
}

void TQtProgressTimerHost::StopTimer(intptr_t id) {
  auto it = fTimers.find(id);
  if (it == fTimers.end()) return;
  // The timer may be the one whose tick is running: freed once it returns.
  it->second->stop();
  it->second->deleteLater();
  fTimers.erase(it);
}

void InstallQtProgressTimerHost() {
  static TQtProgressTimerHost host;
  SetProgressTimerHost(&host);
}
