// Document timers on QTimer: one per document and kind, owned here and
// deleted when killed.

#include <QTimer>
#include <map>
#include <utility>

#include "documents/core/document_timers.h"
#include "documents/core/target_document.h"

namespace {

class TQtDocumentTimerHost : public TDocumentTimerHost {
 public:
  uint32_t SetTimer(TTargetDocument* document, int16_t kind, int32_t intervalMs) override {
    const auto key = std::make_pair(document, kind);
    if (fTimers.count(key) != 0) return static_cast<uint32_t>(kind);
    auto* timer = new QTimer();
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, [document, kind]() { document->TimerFired(kind); });
    timer->start();
    fTimers[key] = timer;
    return static_cast<uint32_t>(kind);
  }
  bool KillTimer(TTargetDocument* document, int16_t kind, uint32_t) override {
    const auto it = fTimers.find(std::make_pair(document, kind));
    if (it == fTimers.end()) return true;
    it->second->stop();
    // The tick that kills its own timer is still running inside it.
    it->second->deleteLater();
    fTimers.erase(it);
    return true;
  }

 private:
  std::map<std::pair<TTargetDocument*, int16_t>, QTimer*> fTimers;
};

}  // namespace

void InstallQtDocumentTimers() {
  static TQtDocumentTimerHost host;
  SetDocumentTimerHost(&host);
}
