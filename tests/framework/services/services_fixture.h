#pragma once
// The world of the framework-service tests: in-memory string lists, the
// module-name, menu and general translation tables, and a recording alert sink.

#include <gtest/gtest.h>

#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    gCurrentStrings[kStringsModuleNames] = &fModuleNames;
    gCurrentStrings[kStringsMenus] = &fMenus;
    gCurrentStrings[kStringsGeneral] = &fGeneral;
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gCurrentStrings[kStringsModuleNames] = nullptr;
    gCurrentStrings[kStringsMenus] = nullptr;
    gCurrentStrings[kStringsGeneral] = nullptr;
  }
  void Text(int16_t list, int16_t index, const std::string& text) { fLists.fTexts[{list, index}] = text; }

  TMapStrResource fLists;
  TMapStrings fModuleNames;
  TMapStrings fMenus;
  TMapStrings fGeneral;
  TRecordingAlertSink fAlerts;
};
