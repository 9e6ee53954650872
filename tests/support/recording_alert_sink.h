#pragma once
// An alert sink for tests: records every box and answers with a chosen button,
// optionally running a step while the box is up.

#include <functional>
#include <vector>

#include "platform/services/alerts.h"

class TRecordingAlertSink : public TAlertSink {
 public:
  EAlertButton ShowAlertBox(const TAlertBoxSpec& spec) override {
    fShown.push_back(spec);
    if (fWhileShown) fWhileShown();
    return fPress;
  }
  std::vector<TAlertBoxSpec> fShown;
  EAlertButton fPress = kAlertOK;
  std::function<void()> fWhileShown;
};
