#pragma once
// Progress-polling timers on toolkit timers.

#include <map>

#include "framework/target/message_pump_progress.h"

class QTimer;

class TQtProgressTimerHost : public TProgressTimerHost {
 public:
  ~TQtProgressTimerHost() override;
  intptr_t StartTimer(int32_t intervalMs, TProtoThreadManager* manager) override;
  void StopTimer(intptr_t id) override;
  size_t RunningCount() const { return fTimers.size(); }

 private:
  std::map<intptr_t, QTimer*> fTimers;
  intptr_t fNextId = 1;
};

// Installs one TQtProgressTimerHost for the program's life.
void InstallQtProgressTimerHost();
