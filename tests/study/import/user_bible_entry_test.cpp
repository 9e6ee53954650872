#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "import_fixture.h"
#include "settings/records/display_rec.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_bible_entry.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"

namespace {

namespace fs = std::filesystem;

class UserBibleImport : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = fs::temp_directory_path() /
           ("qvn_import_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(fDir);
    fs::create_directories(fDir / "bibles");
    fHooks.registerText = [this](const TVersionInfoRec& header, const std::string&) {
      fRegistered.push_back(header.fDocName);
      return true;
    };
    fHooks.unregisterText = [this](const std::string& name) { fUnregistered.push_back(name); };
    fHooks.showText = [this](const std::string& name) { fShown.push_back(name); };
    fHooks.askComments = [this](std::string& title, std::string& about) {
      title = "My Bible";
      about = "notes";
      return fAnswer;
    };
    ResetImportRec();
    gUserBibleTitle.clear();
    gUserBibleAbout.clear();
  }
  void TearDown() override { fs::remove_all(fDir); }

  TUserBibleImportResult Import(const std::string& name, const std::string& source) {
    std::ofstream(fDir / "source.txt", std::ios::binary) << source;
    SaveImportRec(name, "", "", false);
    gNewUserFileRequest.sourcePath = (fDir / "source.txt").string();
    return ImportUserBibleFile(gNewUserFileRequest, (fDir / "bibles").string(), fBase, fHooks);
  }
  std::string ModuleBytes(const std::string& name) const {
    std::ifstream in(fDir / "bibles" / (name + ".qvn2"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool ModuleExists(const std::string& name) const { return fs::exists(fDir / "bibles" / (name + ".qvn2")); }

  fs::path fDir;
  TImportBase fBase = SmallBase();
  TUserBibleHooks fHooks;
  EUserBibleAnswer fAnswer = EUserBibleAnswer::kOK;
  std::vector<std::string> fRegistered, fUnregistered, fShown;
};

TEST_F(UserBibleImport, NewTextIsWrittenAndRegistered) {
  const auto result = Import("Mine", "Gen 1:1 In the beginning.\r\nGen 1:2 And.\r\n");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(fRegistered, (std::vector<std::string>{"Mine"}));
  const std::string bytes = ModuleBytes("Mine");
  ASSERT_GT(bytes.size(), 300u);
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x08My Bible", 9));
  EXPECT_EQ(gUserBibleTitle, "My Bible");
  EXPECT_FALSE(fs::exists(fDir / "bibles" / "Mine.qvn2.tmp"));
  EXPECT_EQ(fShown, (std::vector<std::string>{"Mine"})) << "the written text opens for the user";
}

TEST_F(UserBibleImport, NewTextUndoneOnCancelOrFailure) {
  fAnswer = EUserBibleAnswer::kCancel;
  auto result = Import("Mine", "Gen 1:1 a\r");
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(ModuleExists("Mine"));
  EXPECT_EQ(fUnregistered, (std::vector<std::string>{"Mine"}));

  fAnswer = EUserBibleAnswer::kOK;
  result = Import("Other", "Gen 1:x a\r");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(ModuleExists("Other"));
  EXPECT_EQ(fUnregistered.size(), 2u);
  EXPECT_TRUE(fShown.empty()) << "nothing written, nothing shown";
}

TEST_F(UserBibleImport, ExistingTextKeptByteForByte) {
  ASSERT_TRUE(Import("Mine", "Gen 1:1 first\r").ok);
  const std::string before = ModuleBytes("Mine");
  struct Case {
    const char* name;
    std::string source;
    EUserBibleAnswer answer;
  } cases[] = {
      {"cancel", "Gen 1:1 second\r", EUserBibleAnswer::kCancel},
      {"first byte 0", std::string("\0Gen 1:1 a\r", 11), EUserBibleAnswer::kOK},
      {"first byte 255", "\xFFGen 1:1 a\r", EUserBibleAnswer::kOK},
      {"bad reference", "Gen one a\r", EUserBibleAnswer::kOK},
      {"empty line", "Gen 1:1 a\r\r", EUserBibleAnswer::kOK},
      {"unknown tag", "Gen 1:1 <G26>a\r", EUserBibleAnswer::kOK},
      {"style open at line end", "Gen 1:1 <I>a\r", EUserBibleAnswer::kOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fAnswer = c.answer;
    const auto result = Import("Mine", c.source);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ModuleBytes("Mine"), before);
  }
  EXPECT_TRUE(fUnregistered.empty());
}

// Cancelling the progress dialog stops the running pass; the old file stays.
TEST_F(UserBibleImport, CancelledProgressKeepsOldFile) {
  ASSERT_TRUE(Import("Mine", "Gen 1:1 first\r").ok);
  const std::string before = ModuleBytes("Mine");
  for (int32_t cancelAt : {7, 95}) {
    SCOPED_TRACE(cancelAt);
    std::vector<int32_t> shown;
    fHooks.progress = [&](int32_t percent) {
      shown.push_back(percent);
      return percent < cancelAt;
    };
    const auto result = Import("Mine", "Gen 1:1 second\rGen 1:2 third\r");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.alerts.empty());
    EXPECT_EQ(shown.back(), cancelAt);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(ModuleBytes("Mine"), before);
  }
  fHooks.progress = [](int32_t) { return true; };
  EXPECT_TRUE(Import("Mine", "Gen 1:1 second\r").ok);
}

// The comments dialog finishes the import when it goes: written after OK,
// undone otherwise.
TEST_F(UserBibleImport, CommentsDialogFinishesTheImport) {
  std::ofstream(fDir / "source.txt", std::ios::binary) << "Gen 1:1 In the beginning.\r";
  for (bool accepted : {false, true}) {
    SCOPED_TRACE(accepted);
    SaveImportRec("Dlg", "", "", false);
    gNewUserFileRequest.sourcePath = (fDir / "source.txt").string();
    TUserBibleImportResult result;
    auto pending = StartUserBibleImport(gNewUserFileRequest, (fDir / "bibles").string(), fBase, fHooks, result);
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(ModuleExists("Dlg"));
    auto* dialog = new TUserBibleCommentsDlg(std::move(pending));
    EXPECT_FALSE(dialog->ReturnIsDefault());
    EXPECT_TRUE(dialog->fRegistered);
    dialog->fAccepted = accepted;
    dialog->fTitle = "Dialog Title";
    delete dialog;
    EXPECT_EQ(ModuleExists("Dlg"), accepted);
    EXPECT_EQ(fShown.size(), accepted ? 1u : 0u);
    if (accepted) {
      EXPECT_EQ(ModuleBytes("Dlg").substr(0, 13), "\x0C" "Dialog Title");
    }
  }
  EXPECT_EQ(fUnregistered, (std::vector<std::string>{"Dlg"}));
  EXPECT_EQ(gUserBibleTitle, "Dialog Title");
}

TEST_F(UserBibleImport, RefusalReachesTheAlertSink) {
  TRecordingAlertSink sink;
  TMapStrResource lists;
  lists.fTexts[{7001, 34}] = "The tag ^0 is not known.";
  TProtoStrResource* const saved = gInternalStrResource;
  gInternalStrResource = &lists;
  SetAlertSink(&sink);
  fHooks.showAlert = ShowImportAlert;
  const auto result = Import("Mine", "Gen 1:1 <G26>a\r");
  SetAlertSink(nullptr);
  gInternalStrResource = saved;
  EXPECT_FALSE(result.ok);
  ASSERT_EQ(result.alerts.size(), 1u);
  EXPECT_EQ(result.alerts[0].entry, 34);
  ASSERT_EQ(sink.fShown.size(), 1u);
  EXPECT_EQ(sink.fShown[0].fAlertList, 7001);
}

// Each refusal stops the import with its alert and leaves the old module.
TEST_F(UserBibleImport, RefusalsShowTheirAlertAndKeepTheOldFile) {
  ASSERT_TRUE(Import("Mine", "Gen 1:1 first\r").ok);
  const std::string before = ModuleBytes("Mine");
  std::vector<std::pair<int16_t, int16_t>> shown;
  fHooks.showAlert = [&](const TImportAlert& alert) { shown.emplace_back(alert.list, alert.entry); };
  std::string sixteenVerses, sevenBooks;
  for (int v = 1; v <= 16; ++v) sixteenVerses += "Gen 1:" + std::to_string(v) + " a\r";
  for (int b = 0; b < 7; ++b) sevenBooks += (b % 2 == 0 ? "Gen 1:1 a\r" : "Exod 1:1 a\r");
  const struct {
    const char* what;
    std::string source;
    int16_t list, entry;
  } cases[] = {
      {"first byte 0", std::string("\0Gen 1:1 a\r", 11), 7500, 244},
      {"first byte 254", "\xFEGen 1:1 a\r", 7500, 244},
      {"first byte 255", "\xFFGen 1:1 a\r", 7500, 244},
      {"bad reference", "Gen one a\r", 7001, 23},
      {"empty line", "Gen 1:1 a\r\rGen 1:2 b\r", 7001, 42},
      {"chapter 2000", "Gen 2000:1 a\r", 7001, 23},
      {"third verse out of order", "Gen 1:5 a\rGen 1:1 b\rGen 1:1 c\rGen 1:1 d\r", 7001, 26},
      {"too many verses", sixteenVerses + "Gen 2:1 a\r", 7001, 37},
      {"too many chapters", "Exod 1:1 a\rExod 2:1 b\rExod 3:1 c\r", 7001, 43},
      {"too many books", sevenBooks, 7001, 50},
      {"tag already on", "Gen 1:1 <B><B>a</B></B>\r", 7001, 32},
      {"tag never on", "Gen 1:1 a</I>\r", 7001, 33},
      {"unknown tag", "Gen 1:1 <G26>a\r", 7001, 34},
      {"unknown colour", "Gen 1:1 <COLOR=Mauve>a</COLOR>\r", 7001, 35},
      {"style open at line end", "Gen 1:1 <I>a\r", 7001, 36},
      {"too many paragraphs", "Gen 1:1 \xA6 a \xA6 b\rExod 1:1 \xA6 c \xA6 d\r", 7001, 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    const auto result = Import("Mine", c.source);
    EXPECT_FALSE(result.ok);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(c.list, c.entry));
    EXPECT_EQ(ModuleBytes("Mine"), before);
  }
  EXPECT_TRUE(fUnregistered.empty());
}

TEST_F(UserBibleImport, UnsafeNamesRefusedBeforeAnyFile) {
  for (const std::string& name : std::vector<std::string>{"../escape", "a/b", "..", "", "tab\tname", std::string(40, 'n')}) {
    SCOPED_TRACE(name);
    const auto result = Import(name, "Gen 1:1 a\r");
    EXPECT_FALSE(result.ok);
    ASSERT_FALSE(result.alerts.empty());
    EXPECT_EQ(result.alerts[0].entry, kUnsafeNameEntry);
  }
  EXPECT_TRUE(fs::is_empty(fDir / "bibles"));
  EXPECT_FALSE(fs::exists(fDir / "escape.qvn2"));
  EXPECT_TRUE(fRegistered.empty());
}

}  // namespace

namespace {

class UserBibleBookNames : public UserBibleImport {
 protected:
  TUserBibleImportResult ImportWithNames(const std::string& names) {
    std::ofstream(fDir / "names.txt", std::ios::binary) << names;
    std::ofstream(fDir / "source.txt", std::ios::binary) << "Gen 1:1 a\rExod 1:1 b\r";
    SaveImportRec("Named", "", (fDir / "names.txt").string(), false);
    gNewUserFileRequest.sourcePath = (fDir / "source.txt").string();
    return ImportUserBibleFile(gNewUserFileRequest, (fDir / "bibles").string(), fBase, fHooks);
  }
};

TEST_F(UserBibleBookNames, SoundFileAddsTheNames) {
  const auto result = ImportWithNames("Gen\tAnfang\r\n\r\nExod\tAuszug\r\n");
  ASSERT_TRUE(result.ok);
  EXPECT_NE(ModuleBytes("Named").find(std::string("\x06" "Anfang", 7)), std::string::npos);
}

// Declining the book-names question over an installed Bible keeps its file.
TEST_F(UserBibleBookNames, DeclinedQuestionKeepsTheOldBible) {
  ASSERT_TRUE(ImportWithNames("Gen\tAnfang\nExod\tAuszug\n").ok);
  const std::string before = ModuleBytes("Named");
  fHooks.askBookNames = [](int16_t, const std::string&) { return false; };
  EXPECT_FALSE(ImportWithNames("Gen Anfang\nExod\tAuszug\n").ok);
  EXPECT_EQ(ModuleBytes("Named"), before);
}

TEST_F(UserBibleBookNames, ProblemsAskAndDeclineFails) {
  struct Case {
    const char* name;
    std::string file;
    int entry;
  } cases[] = {
      {"no tab", "Gen Anfang\nExod\tAuszug\n", 7},
      {"wrong book", "Exod\tAnfang\nGen\tAuszug\n", 9},
      {"bad name", "Gen\tAn fang\nExod\tAuszug\n", 11},
      {"too few", "Gen\tAnfang\n", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool goOn : {false, true}) {
      std::vector<int> asked;
      fHooks.askBookNames = [&](int16_t entry, const std::string&) {
        asked.push_back(entry);
        return goOn;
      };
      const auto result = ImportWithNames(c.file);
      EXPECT_EQ(asked, std::vector<int>{c.entry});
      EXPECT_EQ(result.ok, goOn);
      EXPECT_EQ(ModuleExists("Named"), goOn);
      if (goOn) {
        EXPECT_EQ(ModuleBytes("Named").find("Anfang"), std::string::npos);
      }
      std::filesystem::remove(fDir / "bibles" / "Named.qvn2");
    }
  }
}

}  // namespace
