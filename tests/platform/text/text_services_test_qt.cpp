#include "platform/text/text_services_qt.h"

#include <gtest/gtest.h>

#include "platform/text/text_services.h"

namespace {

TEST(TextServicesQtTest, ErrorBeepGoesToTheToolkit) {
  InstallErrorBeepHook();
  EXPECT_NE(gErrorBeepHook, nullptr);
  ErrorBeep();  // offscreen: sounds nothing, must not fail
  gErrorBeepHook = nullptr;
}

}  // namespace
