#pragma once
// The desktop layer's toolkit side: the application timers as toolkit timers
// and the system settings the layer reads.

#include <QObject>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "framework/target/application_timers.h"

class QTimer;

// Application timers on toolkit timers. A period longer than a day becomes a
// deadline: the timer wakes at most once a day and fires when the deadline,
// measured on the host's clock, has passed.
class TQtApplicationTimerHost final : public QObject, public TApplicationTimerHost {
 public:
  using TClock = std::function<std::chrono::milliseconds()>;
  explicit TQtApplicationTimerHost(TClock clock = nullptr);
  ~TQtApplicationTimerHost() override;

  uint32_t SetTimer(uint32_t id, int64_t intervalMs) override;
  bool KillTimer(uint32_t id) override;

  bool IsRunning(uint32_t id) const { return fTimers.count(id) != 0; }
  // The toolkit interval the timer waits with now.
  int WaitInterval(uint32_t id) const;
  // Tests: wakes the timer as if its toolkit interval had passed.
  void Wake(uint32_t id);

  // The longest wait of one toolkit timer.
  static constexpr int64_t kLongestWaitMs = 86400000;

 private:
  struct TEntry {
    QTimer* timer = nullptr;
    int64_t period = 0;
    std::chrono::milliseconds deadline{0};
  };
  void Arm(TEntry& entry);
  std::chrono::milliseconds Now() const;
  TClock fClock;
  std::map<uint32_t, TEntry> fTimers;
};

// Installs the timer host and the system-setting hooks of the desktop layer;
// RemoveTargetQtHooks takes them back.
void InstallTargetQtHooks();
void RemoveTargetQtHooks();
