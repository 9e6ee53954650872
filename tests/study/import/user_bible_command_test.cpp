// The import command against the shipped resources: the built-in base read
// from the Resources folder, a whole plain-text Bible whose book names are
// written without blanks, and the question before a user Bible is replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/strings_file.h"
#include "platform/services/alerts.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_bible_entry.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

class UserBibleCommand : public ShippedStringLists<> {
 protected:
  void SetUp() override {
    ShippedStringLists<>::SetUp();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    ResetImportRec();
  }
  void TearDown() override {
    SetStringsResourcesFolder("");
    ResetImportRec();
    ShippedStringLists<>::TearDown();
  }
  TImportBase BuiltIn() {
    TImportBase base;
    std::string problem;
    EXPECT_TRUE(LoadBuiltInImportBase(base, problem)) << problem;
    return base;
  }
  TTempPathOverride fTemp;
};

// The file ships in the Resources folder only: a fresh data folder has none.
TEST_F(UserBibleCommand, BuiltInBaseComesFromTheResourcesFolder) {
  const TImportBase base = BuiltIn();
  ASSERT_EQ(base.chapterVerses.size(), 66u);
  EXPECT_EQ(base.names[8], "1 Samuel");
  EXPECT_EQ(base.abbreviations[8], "1Sam");

  const std::string empty = fTemp.Path() + "NoResources";
  fs::create_directories(empty);
  SetStringsResourcesFolder(empty);
  TImportBase none;
  std::string problem;
  EXPECT_FALSE(LoadBuiltInImportBase(none, problem));
  EXPECT_EQ(problem, "Default Versification.vtbl");
}

TEST_F(UserBibleCommand, BookNamesWrittenWithoutBlanks) {
  const TImportBase base = BuiltIn();
  struct Case {
    const char* name;
    int book;
  };
  const Case cases[] = {
      {"1Samuel", 9},       {"2Kings", 12},     {"1Corinthians", 46}, {"Song", 22},
      {"SongofSongs", 22},  {"1samuel", 9},     {"1Sam", 9},          {"Revelation", 66},
      {"1 Samuel", 9},      {"Samuel", 0},      {"1Samuels", 0},      {"Kings", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindImportBook(base, c.name), c.book);
  }
}

// Every verse of the built-in versification, in the form of the common
// plain-text Bibles: "1Samuel 1:1 ...", full punctuation.
std::string WriteWholeBible(const TImportBase& base, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  int lines = 0;
  for (size_t b = 0; b < base.chapterVerses.size(); ++b) {
    std::string name = base.names[b];
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    if (b == 21) name = "Song";
    for (size_t c = 0; c < base.chapterVerses[b].size(); ++c) {
      for (int v = 1; v <= base.chapterVerses[b][c]; ++v) {
        out << name << ' ' << c + 1 << ':' << v << " And it came to pass, that (in verse " << v
            << ") the word said: \"Go; love one another!\" Is it so?\n";
        ++lines;
      }
    }
  }
  EXPECT_EQ(lines, 31102);
  return path;
}

TEST_F(UserBibleCommand, WholeBibleWithBlankFreeBookNamesImports) {
  const TImportBase base = BuiltIn();
  SaveImportRec("KJV", "", "", false);
  gNewUserFileRequest.sourcePath = WriteWholeBible(base, fTemp.Path() + "kjv.txt");
  TUserBibleHooks hooks;
  const TUserBibleImportResult result =
      ImportUserBibleFile(gNewUserFileRequest, fTemp.Path() + "Texts", base, hooks);
  std::string alerts;
  for (const TImportAlert& alert : result.alerts)
    alerts += std::to_string(alert.list) + "/" + std::to_string(alert.entry) + " " + alert.first + " " +
              alert.second + "\n";
  EXPECT_TRUE(result.ok) << alerts;
  EXPECT_TRUE(result.alerts.empty()) << alerts;
  EXPECT_TRUE(fs::exists(fTemp.Path() + "Texts/KJV.qvn2"));
  // The program opens the written text in a window of its own.
  EXPECT_TRUE(MakeUserBibleCommandHooks().showText);
}

// Importing over a user Bible of the same name asks first; "no" leaves the
// old file byte for byte.
TEST_F(UserBibleCommand, ReplacingAUserBibleAsksFirst) {
  const std::string source = fTemp.Path() + "mine.txt";
  std::ofstream(source, std::ios::binary) << "Gen 1:1 In the beginning.\n";
  const std::string folder = fTemp.Path() + "Texts";
  fs::create_directories(folder);
  const std::string old = "an older module";
  std::ofstream(folder + "/Mine.qvn2", std::ios::binary) << old;
  SaveImportRec("Mine", "", "", false);
  gNewUserFileRequest.sourcePath = source;
  const TImportBase base = BuiltIn();

  std::vector<std::pair<std::string, bool>> asked;
  TUserBibleHooks hooks;
  hooks.checkName = [&](const std::string& name, bool exists) {
    asked.emplace_back(name, exists);
    return false;
  };
  TUserBibleImportResult result = ImportUserBibleFile(gNewUserFileRequest, folder, base, hooks);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"Mine", true}}));
  EXPECT_EQ(ReadWholeFile(folder + "/Mine.qvn2"), old);

  hooks.checkName = [&](const std::string& name, bool exists) {
    asked.emplace_back(name, exists);
    return true;
  };
  result = ImportUserBibleFile(gNewUserFileRequest, folder, base, hooks);
  EXPECT_TRUE(result.ok);
  EXPECT_NE(ReadWholeFile(folder + "/Mine.qvn2"), old);
}

// The program's question: the user's answer decides, and the box names the text.
TEST_F(UserBibleCommand, ReplaceQuestionNamesTheText) {
  TRecordingAlertSink sink;
  TAlertSink* saved = GetAlertSink();
  SetAlertSink(&sink);
  sink.fPress = kAlertCancel;
  EXPECT_FALSE(UserBibleNameOK("Mine", true));
  sink.fPress = kAlertYes;
  EXPECT_TRUE(UserBibleNameOK("Mine", true));
  // A new name asks nothing.
  EXPECT_TRUE(UserBibleNameOK("Other", false));
  SetAlertSink(saved);
  ASSERT_EQ(sink.fShown.size(), 2u);
  EXPECT_NE(sink.fShown[0].fText.find(u"A user Bible named “Mine” already exists"), std::u16string::npos);
}

}  // namespace
