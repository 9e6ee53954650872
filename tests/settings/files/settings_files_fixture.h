#pragma once
// A fresh folder (the program's path override, so the debug log lands in it),
// file-name and alert string lists, and a recording alert sink for the
// settings-file tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

class SettingsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedInternal = gInternalStrResource;
    fSavedLocal = gLocalizableStrResource;
    gInternalStrResource = &fInternal;
    gLocalizableStrResource = &fLocal;
    fLocal.fTexts[{7500, 119}] = "“%@” was made by a newer version of the program.";
    fLocal.fTexts[{7500, 120}] = "Update the program to use these settings.";
    SetAlertSink(&fAlerts);
    RegisterThreadName("Main Thread");  // the test thread is the main thread
    TurnOnOptionalDebugInfo();
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gInternalStrResource = fSavedInternal;
    gLocalizableStrResource = fSavedLocal;
  }
  // Item index of the file-name list.
  void NameFile(int16_t index, const std::string& name) { fInternal.fTexts[{10451, index}] = name; }
  std::string Path(const std::string& name) const { return fTemp.Path() + name; }
  const std::string& Folder() const { return fTemp.Path(); }
  std::string DebugLog() const { return ReadWholeFile(GetDebugLogPath()); }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  TTempPathOverride fTemp;
  TMapStrResource fInternal;
  TMapStrResource fLocal;
  TRecordingAlertSink fAlerts;

 private:
  TProtoStrResource* fSavedInternal = nullptr;
  TProtoStrResource* fSavedLocal = nullptr;
};
