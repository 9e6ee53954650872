#include "foundation/data_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/debug_log.h"
#include "foundation/system_info.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

void ResetCommandLine() {
  gCheckSingleInstance = true;
  gCommandLineArgument.clear();
  gDebugLogRequested = false;
  gPathOverride.clear();
  gPathOverrideGiven = false;
}

// A home folder of our own, so that nothing is written into the real one.
class DataFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Save("HOME", fSavedHome, fHadHome);
    Save("XDG_DATA_HOME", fSavedXdg, fHadXdg);
    setenv("HOME", fHome.Path().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    ResetCommandLine();
    SetPathOverride("");
  }
  void TearDown() override {
    if (IsDebugLogOn()) FinishDebugLog();
    SetPathOverride("");
    ResetCommandLine();
    gUserFilesFolderSettingHook = nullptr;
    gReadSupportFilesLocationHook = nullptr;
    gDeleteSupportFilesLocationHook = nullptr;
    Restore("HOME", fSavedHome, fHadHome);
    Restore("XDG_DATA_HOME", fSavedXdg, fHadXdg);
  }
  static void Save(const char* name, std::string& value, bool& had) {
    const char* v = std::getenv(name);
    had = v != nullptr;
    value = had ? v : "";
  }
  static void Restore(const char* name, const std::string& value, bool had) {
    if (had) {
      setenv(name, value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  TTempFolder fHome;
  std::string fSavedHome, fSavedXdg;
  bool fHadHome = false, fHadXdg = false;
};

std::string gSettingValue;
std::string SettingHook() { return gSettingValue; }
std::string gStoredLocation;
bool gLocationErased = false;
bool ReadLocation(std::string& value) {
  value = gStoredLocation;
  return !gStoredLocation.empty();
}
void EraseLocation() {
  gLocationErased = true;
  gStoredLocation.clear();
}

}  // namespace

TEST_F(DataFoldersTest, ParseCommandLineCases) {
  struct Case {
    std::vector<std::string> args;
    bool check;
    std::string argument;
    bool log;
    std::string over;
  };
  const Case cases[] = {
      {{"prog"}, true, "", false, ""},
      {{"prog", "-n", "doc.quorva"}, false, "doc.quorva", false, ""},
      {{"prog", "a.txt", "b.txt"}, true, "b.txt", false, ""},  // the last one wins
      {{"prog", "-p", "/data/q", "-log"}, true, "", true, "/data/q/"},
      {{"prog", "-p", "/data/q/"}, true, "", false, "/data/q/"},
      {{"prog", "-p", "-log"}, true, "", false, "-log/"},  // "-log" is the folder
      {{"prog", "-log", "-p"}, true, "", true, "/"},       // empty folder
      {{"prog", "-N", "-LOG"}, true, "-LOG", false, ""},   // case-sensitive
      {{"prog", "quorva://open?x", "-n"}, false, "quorva://open?x", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ResetCommandLine();
    ParseCommandLine(c.args);
    EXPECT_EQ(gCheckSingleInstance, c.check);
    EXPECT_EQ(gCommandLineArgument, c.argument);
    EXPECT_EQ(gDebugLogRequested, c.log);
    EXPECT_EQ(gPathOverride, c.over);
  }
}

TEST_F(DataFoldersTest, TildeOverrideMovesEveryFolderUnderIt) {
  SetPathOverride("~/Portable");
  const std::string over = fHome.Path() + "Portable/";
  ASSERT_EQ(gPathOverride, over);
  for (const char* sub :
       {"Temp", "Caches", "Quorvandel", "Quorvandel Preferences", "Quorvandel Files"}) {
    EXPECT_TRUE(fs::is_directory(over + sub)) << sub;
  }
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {GetUserPreferencesFolderPath(), over + "Quorvandel Preferences/"},
      {GetCachesFolderPath(), over + "Caches/"},
      {GetAutosavedPreferencesFolderPath(), over + "Caches/Autosaved Preferences/"},
      {GetQuorvandelAppSupportFolderPath(), over + "Quorvandel/"},
      {GetTextModulesFolderPath(), over + "Quorvandel/Modules/Texts/"},
      {GetToolModulesFolderPath(), over + "Quorvandel/Modules/Tools/"},
      {GetSharedPreferencesFolderPath(), over + "Quorvandel/Quorvandel Preferences/"},
      {GetDocumentsFolderPath(), over},
      {GetQuorvandelFilesFolderPath(), over + "Quorvandel Files/"},
      {GetTempDir(false), over + "Temp/"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // The system's temporary folder stays reachable for the hand-over file.
  EXPECT_EQ(GetTempDir(true).find(over), std::string::npos);

  struct Domain {
    int type;
    bool ok;
    std::string path;
  };
  const Domain domains[] = {{0, true, over},          {1, true, over},
                            {2, true, over},          {3, true, over + "Temp"},
                            {4, true, over + "Caches"}, {5, true, over},
                            {6, false, ""},           {7, false, ""}};
  for (const Domain& d : domains) {
    SCOPED_TRACE(d.type);
    std::string path;
    EXPECT_EQ(GetOverrideDomainFolder(d.type, path), d.ok);
    if (d.ok) {
      EXPECT_EQ(path, d.path);
    }
  }

  // The debug log follows the override too.
  TurnOnOptionalDebugInfo();
  EXPECT_EQ(GetDebugLogPath().rfind(over + "Quorvandel Logs/Debug-Log-", 0), 0u);
  FinishDebugLog();

  SetPathOverride("");
  std::string path;
  EXPECT_FALSE(GetOverrideDomainFolder(0, path));
}

TEST_F(DataFoldersTest, OverrideFileInTheWorkingDirectory) {
  const fs::path savedCwd = fs::current_path();
  TTempFolder work;
  std::ofstream(work.Path() + "path-override") << "~/FromFile\r\nignored\r\n";
  fs::current_path(work.Path());
  SetUpPathOverride();
  fs::current_path(savedCwd);
  EXPECT_EQ(gPathOverride, fHome.Path() + "FromFile/");
  EXPECT_TRUE(fs::is_directory(fHome.Path() + "FromFile/Quorvandel Files"));

  // "-p" wins over the file.
  SetPathOverride("");
  ParseCommandLine({"prog", "-p", work.Path() + "given"});
  fs::current_path(work.Path());
  SetUpPathOverride();
  fs::current_path(savedCwd);
  EXPECT_EQ(gPathOverride, work.Path() + "given/");
}

TEST_F(DataFoldersTest, FoldersWithoutOverride) {
  EXPECT_EQ(GetDocumentsFolderPath(), fHome.Path() + "Documents/");
  EXPECT_EQ(GetUserPreferencesFolderPath(),
            fHome.Path() + ".local/share/Quorvandel/Quorvandel Preferences/");
  EXPECT_TRUE(fs::is_directory(GetUserPreferencesFolderPath()));
  EXPECT_EQ(GetResourcesFolderPath(), GetProgramFolderPath() + "Resources/");

  // Default user-files folder, not created.
  EXPECT_EQ(GetQuorvandelFilesFolderPath(), fHome.Path() + "Documents/Quorvandel Files/");
  EXPECT_FALSE(fs::exists(fHome.Path() + "Documents/Quorvandel Files/"));

  // A setting that names a missing folder is returned but not cached...
  gUserFilesFolderSettingHook = &SettingHook;
  gSettingValue = fHome.Path() + "Missing";
  EXPECT_EQ(GetQuorvandelFilesFolderPath(), fHome.Path() + "Missing/");
  gSettingValue = fHome.Path() + "Mine";
  fs::create_directories(gSettingValue);
  EXPECT_EQ(GetQuorvandelFilesFolderPath(), fHome.Path() + "Mine/");
  // ...while one that exists is kept.
  gSettingValue = fHome.Path() + "Other";
  EXPECT_EQ(GetQuorvandelFilesFolderPath(), fHome.Path() + "Mine/");
}

TEST_F(DataFoldersTest, SupportFilesLocationDropsAMissingFolder) {
  gReadSupportFilesLocationHook = &ReadLocation;
  gDeleteSupportFilesLocationHook = &EraseLocation;
  gLocationErased = false;
  gStoredLocation = fHome.Path() + "Support";
  fs::create_directories(gStoredLocation);
  EXPECT_EQ(GetSupportFilesLocation(), fHome.Path() + "Support/");
  EXPECT_FALSE(gLocationErased);

  gStoredLocation = fHome.Path() + "Gone";
  EXPECT_EQ(GetSupportFilesLocation(), GetCommonConfigFolderPath());
  EXPECT_TRUE(gLocationErased);
  EXPECT_TRUE(gStoredLocation.empty());

  gReadSupportFilesLocationHook = nullptr;
  EXPECT_EQ(GetSupportFilesLocation(), "/usr/local/share/Quorvandel/");
}

TEST(ProgramLinkTest, SchemeAndWebForms) {
  struct Case {
    const char* text;
    bool want;
  };
  const Case cases[] = {
      {"quorva://open?ref=John3.16", true},
      {"QUORVA://x", true},
      {"quorva://", false},  // not longer than 9
      {"https://www.brackwyn.com/link/abc", true},
      {"https://wwww.brackwyn.com/link/abc", false},
      {"HTTP://Quorvandel.COM/link/x", true},
      {"https://brackwyn.com/link/", false},  // nothing after the form
      {"brackwyn.com/link/x", false},         // no scheme
      {"https://notbrackwyn.com/link/x", false},
      {"http://a.quorvandel.com/link/x", false},
      {"https://evil.example/brackwyn.com/link/x", false},
      {"https://www.brackwyn.com/forums/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsProgramLink(c.text), c.want);
  }
}

// Start-up and shut-down as the program entry runs them, in a child process
// (the standard output is redirected for good).
namespace {
[[noreturn]] void RunStartUpAndShutDown(const std::string& over) {
  std::vector<std::string> args = {"prog", "-p", over, "-log", "file.quorva"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  FoundationStartUp(static_cast<int>(argv.size()), argv.data());
  std::printf("to the output file\n");
  FoundationShutDown();
  std::_Exit(gCommandLineArgument == "file.quorva" ? 0 : 3);
}
}  // namespace

TEST(FoundationStartUpTest, StartUpWithOverrideAndLogThenOrderlyShutDown) {
  TTempFolder dir;
  const std::string over = dir.Path() + "data";
  EXPECT_EXIT(RunStartUpAndShutDown(over), ::testing::ExitedWithCode(0), "");

  const std::string logs = over + "/Quorvandel Logs/";
  ASSERT_TRUE(fs::is_directory(logs));
  std::string logText;
  for (const auto& e : fs::directory_iterator(logs)) logText = ReadWholeFile(e.path().string());
  EXPECT_EQ(logText.rfind("Quorvandel Zelka for " + GetSystemAndProcessorText() + "\r\nDebug Log File\r\n", 0), 0u);
  EXPECT_NE(logText.find(", p002 INITIALIZATION\r\n"), std::string::npos);
  const std::string end =
      "End of Debug Log: If this line is present, Quorvandel was probably not forciably closed by "
      "the operating system.\r\n";
  ASSERT_GE(logText.size(), end.size());
  EXPECT_EQ(logText.substr(logText.size() - end.size()), end);
  EXPECT_EQ(ReadWholeFile(over + "/Temp/quorva-00000.tmp"), "to the output file\n");
  EXPECT_TRUE(fs::is_directory(over + "/Quorvandel Preferences"));
}
