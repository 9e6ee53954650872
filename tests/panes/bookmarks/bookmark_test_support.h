#pragma once
// Bookmark tests: a pane document over a reference list of a test module, a
// pane whose module name and reference conversion a test sets, and a fresh
// settings folder and legacy preferences folder for each test.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/core/pane_test_support.h"
#include "platform/data/dictionary.h"
#include "settings/files/settings_folders.h"
#include "support/temp_path_override.h"

namespace panetest {

// A module made in memory, without a file.
class TTestModule : public TProtoVersion {
 public:
  TTestModule() : TProtoVersion(nullptr) {}
};

class TBookmarkPane : public TTestPane {
 public:
  TBookmarkPane(TProtoPaneDoc* doc, int32_t kind) : TTestPane(doc, kind) {}
  void GetModuleName(std::string& name) override {
    if (fModule != nullptr)
      TTestPane::GetModuleName(name);
    else
      name = fName;
  }
  // Another versification: the pane's verse is the list's plus fShift.
  void ConvertReference(int32_t& verse, bool& converted) override {
    converted = !fConversionFails;
    verse = converted ? verse + fShift : 0;
  }
  std::string fName = "KJV";
  int32_t fShift = 0;
  bool fConversionFails = false;
};

class TBookmarkDoc : public TTestPaneDoc {
 public:
  explicit TBookmarkDoc(TQuorvaModel* owner = nullptr, int16_t kind = kEntryReference) : TTestPaneDoc(owner, kind) {}
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TBookmarkPane(this, kind); }
  void GetModuleName(std::string& name) override { name = fModuleName; }
  TObj* GetRefList() override { return fRefList; }
  bool UsesModuleLanguage() override { return fUsesModuleLanguage; }
  void UpdateNavigation() override { ++fNavigationUpdates; }

  std::string fModuleName = "KJV";
  TObj* fRefList = nullptr;
  bool fUsesModuleLanguage = false;
  int fNavigationUpdates = 0;
};

inline std::string ReadText(const std::string& path) { return ReadWholeFile(path); }

inline nlohmann::json ReadJSONFile(const std::string& path) {
  return nlohmann::json::parse(ReadWholeFile(path), nullptr, false);
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline int CountOccurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class BookmarkTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(10451, 1, "Preferences");
    SetText(10451, kBookmarksFileIndex, "Bookmarks");
    SetText(10451, kLastPositionsFileIndex, "Last Positions");
    SetPrefsRootFolder(AnsiToUStr(fTemp.Path() + "support/"));
    std::filesystem::create_directories(fTemp.Path() + "support/");
    fModule = std::make_unique<TTestModule>();
    fModule->SetModuleName("KJV");
    fDoc = std::make_unique<TBookmarkDoc>();
    fDoc->SetViewSize(600, 816);
    fList = std::make_unique<TRefList>(fModule.get());
    fDoc->fRefList = fList.get();
  }
  void TearDown() override {
    FreePrefDictArray(gBookmarks);
    FreePrefDictArray(gLastPositions);
    fDoc.reset();
    fList.reset();
    fModule.reset();
    SetPrefsRootFolder(u"");
    PaneTest::TearDown();
  }
  std::string SettingsFile(const std::string& name = "Bookmarks") const {
    return fTemp.Path() + "support/Preferences/" + name + ".apref";
  }
  std::string LegacyFile(const std::string& name = "Bookmarks") const {
    return GetUserPreferencesFolderPath() + name + ".apref";
  }
  TBookmarkPane* AddPane(int32_t kind = kTextPane) { return static_cast<TBookmarkPane*>(fDoc->Add(kind)); }
  std::string DebugLog() const { return IsDebugLogOn() ? ReadWholeFile(GetDebugLogPath()) : std::string(); }

  TTempPathOverride fTemp;
  std::unique_ptr<TTestModule> fModule;
  std::unique_ptr<TBookmarkDoc> fDoc;
  std::unique_ptr<TRefList> fList;
};

}  // namespace panetest
