#include "panes/graphic/info_worker_qt.h"

#include <QObject>
#include <QTimer>

#include "panes/graphic/info_worker.h"

namespace {

// One poll at a time program-wide: a pane taking its results may run a
// nested event loop (an alert), and no other poll may hand over meanwhile.
bool gPolling = false;

void* StartPoll(TInfoPaneWorker* worker) {
  auto* timer = new QTimer();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [worker] {
    if (gPolling) return;
    gPolling = true;
    worker->CheckProgress();
    gPolling = false;
  });
  timer->start();
  return timer;
}

void StopPoll(void* handle) {
  auto* timer = static_cast<QTimer*>(handle);
  timer->stop();
  // The poll that took the results may be running inside this timer's signal.
  timer->deleteLater();
}

}  // namespace

void InstallInfoPollTimerQt() { SetInfoPollTimer(TInfoPollTimer{&StartPoll, &StopPoll}); }
