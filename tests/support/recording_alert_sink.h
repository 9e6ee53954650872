#pragma once
// An alert sink for tests: records every box and answers with a chosen button,
// optionally running a step while the box is up.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/alerts.h"

class TRecordingAlertSink : public TAlertSink {
 public:
  EAlertButton ShowAlertBox(const TAlertBoxSpec& spec) override {
    fShown.push_back(spec);
    if (fWhileShown) fWhileShown();
    return fPress;
  }
  // The texts of the boxes shown since the last call, only their ASCII
  // characters kept; forgets the boxes.
  std::vector<std::string> TakeAsciiTexts() {
    std::vector<std::string> texts;
    for (const TAlertBoxSpec& spec : fShown) {
      std::string text;
      for (char16_t c : spec.fText) {
        if (c < 0x80) text += static_cast<char>(c);
      }
      texts.push_back(text);
    }
    fShown.clear();
    return texts;
  }
  std::vector<TAlertBoxSpec> fShown;
  EAlertButton fPress = kAlertOK;
  std::function<void()> fWhileShown;
};
