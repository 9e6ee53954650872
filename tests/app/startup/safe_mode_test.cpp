#include "app/startup/safe_mode_dialog.h"

#include <gtest/gtest.h>

#include "platform/data/dialog_items.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "app/core/app_core.h"
#include "app/startup/safe_mode_dialog_doc.h"
#include "app/startup/startup_steps.h"
#include "foundation/data_folders.h"
#include "foundation/settings_cache.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "framework/target/interface_language.h"
#include "framework/target/registry_values.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

class SafeModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    LoadStringTables();
  }
  void TearDown() override {
    gSafeModeOptions = TSafeModeOptions();
    ClearCrashCheck();
    ClearLastSessionOpening();
    FreeAllSettingsCaches();
    StopStringResources();
    SetStringsResourcesFolder("");
  }
  TTempPathOverride fOverride;
};

TEST_F(SafeModeTest, SessionOnlyChoicesAreRecordedAndTheNotesLibraryComesBack) {
  const fs::path prefs = GetUserPreferencesFolderPath();
  const fs::path library = prefs / "User Notes Library.apref";
  std::ofstream(library) << "{\"mine\":1}";
  ApplySafeModeChoices({5, 6, 14, 15});
  EXPECT_TRUE(gSafeModeOptions.emptyHighlightsFolder);
  EXPECT_TRUE(gSafeModeOptions.withoutNotesLibrary);
  EXPECT_TRUE(gSafeModeOptions.regularSyncOff);
  EXPECT_TRUE(gSafeModeOptions.updateCheckOff);
  EXPECT_FALSE(fs::exists(library));

  // The session makes its own empty library file; shut-down puts the user's back.
  std::ofstream(library) << "{}";
  PutBackSetAsideFiles();
  std::ifstream in(library);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "{\"mine\":1}");
  PutBackSetAsideFiles();  // nothing set aside any more: nothing changes
  EXPECT_TRUE(fs::exists(library));
}

TEST_F(SafeModeTest, ResettingTheCrashStateForgetsTheStartUpSession) {
  SetCrashCheck();
  SetLastSessionOpening();
  std::ofstream(StartupSessionPath()) << "windows";
  ApplySafeModeChoices({4});
  EXPECT_EQ(GetCrashCheck(), 0);
  EXPECT_TRUE(IsLastSessionOpenClear());
  EXPECT_FALSE(fs::exists(StartupSessionPath()));
}

TEST_F(SafeModeTest, DisplaySettingsMoveIntoTheBackupFolderWithoutOverwriting) {
  const fs::path prefs = GetUserPreferencesFolderPath();
  const fs::path backups = prefs / "Settings Backups";
  fs::create_directories(backups);
  std::ofstream(backups / "Text Settings.apref.qvn1") << "older";
  std::ofstream(prefs / "Text Settings.apref") << "text";
  std::ofstream(prefs / "Text Library.apref") << "library";
  ApplySafeModeChoices({10});
  EXPECT_FALSE(fs::exists(prefs / "Text Settings.apref"));
  EXPECT_FALSE(fs::exists(prefs / "Text Library.apref"));
  EXPECT_TRUE(fs::exists(backups / "Text Library.apref.qvn1"));
  int copies = 0;
  for (const auto& e : fs::directory_iterator(backups)) copies += e.path().filename().string().rfind("Text Settings", 0) == 0;
  EXPECT_EQ(copies, 2);  // the older backup is still there
}

}  // namespace

TEST_F(SafeModeTest, LegacyCleanUpRemovesOldCopiesAndGivesBinaryFilesTodaysNames) {
  const fs::path prefs = GetUserPreferencesFolderPath();
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(prefs / name) << text; };
  write("Text Library.apref", "{}");
  write("Text Prefs.qvn1", "old");
  write("Text Prefs", "older");
  write("Tool Prefs", "kept: no library file of today");
  write("Map Settings", "maps");
  write("User Layers", "same");
  write("User Layers.qvn1", "same");
  write("Timeline Settings", "newer");
  write("Timeline Settings.qvn1", "older");
  ApplySafeModeChoices({22});
  EXPECT_TRUE(fs::exists(prefs / "Text Library.apref"));
  EXPECT_FALSE(fs::exists(prefs / "Text Prefs.qvn1"));
  EXPECT_FALSE(fs::exists(prefs / "Text Prefs"));
  EXPECT_TRUE(fs::exists(prefs / "Tool Prefs"));
  EXPECT_FALSE(fs::exists(prefs / "Map Settings"));
  EXPECT_TRUE(fs::exists(prefs / "Map Settings.qvn1"));
  EXPECT_FALSE(fs::exists(prefs / "User Layers"));
  EXPECT_TRUE(fs::exists(prefs / "User Layers.qvn1"));
  // The timelines keep the plain file; the other copy is kept in the backups.
  std::ifstream timeline(prefs / "Timeline Settings.qvn1");
  std::string text;
  timeline >> text;
  EXPECT_EQ(text, "newer");
  EXPECT_TRUE(fs::exists(prefs / "Settings Backups" / "Timeline Settings.qvn1"));
}

// The shipped layout: an OK button, five headings and the check boxes the
// dialog carries out, each at its own number.
TEST_F(SafeModeTest, TheShippedLayoutHoldsEveryChoice) {
  ASSERT_TRUE(LoadDitlResources());
  int32_t count = 0;
  int16_t width = 0, height = 0;
  TDitlResource* list = nullptr;
  ASSERT_TRUE(GetDitlInfo(kSafeModeDitl, count, width, height, list));
  ASSERT_EQ(count, 27);
  std::set<int32_t> boxes, texts;
  for (int32_t n = 1; n <= count; ++n) {
    int32_t number = 0, kind = 0;
    Rect bounds;
    std::string content;
    ASSERT_TRUE(GetDitlItem(list, n, number, kind, bounds, content));
    EXPECT_EQ(number, n);
    EXPECT_LE(bounds.bottom, height);
    if (kind == 5) boxes.insert(number);
    if (kind == 8) texts.insert(number);
    if (number == 1) EXPECT_EQ(kind, 4);
  }
  EXPECT_EQ(boxes, (std::set<int32_t>{4, 5, 6, 9, 10, 11, 14, 15, 16, 19, 20, 21, 22, 23, 26, 27}));
  EXPECT_EQ(texts, (std::set<int32_t>{3, 8, 13, 18, 25}));
  ReleaseDitlResources();
}

namespace {

// The dialog with its check boxes and the user's answer to a question.
class TTestSafeModeDialog : public TSafeModeDialog {
 public:
  bool IsItemTicked(int16_t item) override { return fTicked.count(item) != 0; }
  void Untick(int16_t item) override { fTicked.erase(item); }
  bool ConfirmReset(int16_t question, int16_t) override {
    fAsked.push_back(question);
    return fAnswer;
  }
  std::set<int16_t> fTicked;
  std::vector<int16_t> fAsked;
  bool fAnswer = false;
};

TEST_F(SafeModeTest, AResetThatIsDeclinedIsUntickedAndNothingIsReset) {
  TTestSafeModeDialog dialog;
  const QuorvaEvent event{};
  dialog.fTicked = {9, 14};
  dialog.DoItemHit(9, event);
  EXPECT_EQ(dialog.fAsked, std::vector<int16_t>{28});
  EXPECT_EQ(dialog.TickedItems(), (std::set<int16_t>{14}));

  // Agreeing keeps the tick; unticking asks nothing.
  dialog.fAnswer = true;
  dialog.fTicked.insert(11);
  dialog.DoItemHit(11, event);
  dialog.fTicked.erase(10);
  dialog.DoItemHit(10, event);
  EXPECT_EQ(dialog.fAsked, (std::vector<int16_t>{28, 32}));
  // The item that is never offered is never carried out.
  dialog.fTicked.insert(TSafeModeDialog::kHiddenItem);
  EXPECT_EQ(dialog.TickedItems(), (std::set<int16_t>{11, 14}));

  dialog.fTicked = {14};
  EXPECT_TRUE(dialog.AcceptDialog());
  EXPECT_TRUE(gSafeModeOptions.regularSyncOff);
  EXPECT_FALSE(gSafeModeOptions.updateCheckOff);
}


TEST_F(SafeModeTest, HeadingsAndResetBoxesTakeTheSmallSize) {
  TTestSafeModeDialog dialog;
  for (int16_t item : {3, 25}) {
    TStaticTextItemInfo text;
    dialog.AdjustItemInfo(item, &text);
    EXPECT_TRUE(text.fSmall) << item;
  }
  for (int16_t item : {4, 23, 27}) {
    TCheckBoxItemInfo box;
    dialog.AdjustItemInfo(item, &box);
    EXPECT_TRUE(box.fSmall) << item;
  }
  TCheckBoxItemInfo other;
  dialog.AdjustItemInfo(7, &other);
  EXPECT_FALSE(other.fSmall);
}

}  // namespace
