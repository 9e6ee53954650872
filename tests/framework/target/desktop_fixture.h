#pragma once
// A fresh path override (key store, caches, desktop entries and the shared
// focus file all land inside it), settings in that folder and in-memory
// string lists for the desktop services' tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/settings_cache.h"
#include "platform/data/registry.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRegistryFilePath(fOverride.Path() + "registry.json");
    SetSettingsPathResolver([this](ESettingsLocation loc) {
      return fOverride.Path() + "settings-" + SettingsFileName(loc);
    });
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
  }
  void TearDown() override {
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    SetRegistryFilePath("");
  }
  // The override folder, ending with "/".
  const std::string& Root() const { return fOverride.Path(); }
  static void MakeFolder(const std::string& path) { std::filesystem::create_directories(path); }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  TTempPathOverride fOverride;
  TMapStrResource fLists;
};
