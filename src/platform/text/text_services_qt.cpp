#include "platform/text/text_services_qt.h"

#include <QApplication>

#include "platform/text/text_services.h"

namespace {

void ToolkitBeep() {
  // No application object (early start-up, tools): nothing to sound through.
  if (QApplication::instance() != nullptr) QApplication::beep();
}

}  // namespace

void InstallErrorBeepHook() { gErrorBeepHook = &ToolkitBeep; }
