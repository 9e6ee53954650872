#include "library/library_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

class LibraryNames : public ShippedStringLists<> {
 protected:
  void SetUp() override {
    ShippedStringLists<>::SetUp();
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    ShippedStringLists<>::TearDown();
  }
  // The alert texts shown since the last call, ASCII letters only.
  std::vector<std::string> TakeAlerts() { return fAlerts.TakeAsciiTexts(); }
  TRecordingAlertSink fAlerts;
};

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

}  // namespace

TEST_F(LibraryNames, LengthLimitIsThirtyOneBytesOrTwoHundredFiftyFiveForLongNames) {
  struct Case {
    size_t length;
    bool longName;
    bool accepted;
    bool alert;
  };
  // A user tool takes short names, a paper long ones.
  const Case cases[] = {{31, false, true, false},  {32, false, false, true}, {32, true, true, false},
                        {255, true, true, false},  {256, true, false, true}, {0, false, false, false},
                        {0, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.longName ? " long" : " short"));
    EXPECT_EQ(CheckNameLength(std::string(c.length, 'a'), c.longName), c.accepted);
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
    if (c.alert) {
      EXPECT_NE(alerts[0].find("too long"), std::string::npos) << alerts[0];
    }
  }
}

TEST_F(LibraryNames, EightCharactersAreRefusedAndQuotesPass) {
  // ".", ".." and control characters name no file either.
  for (const char* name : {"a*b", "a/b", "Notes: Romans", "<x", "x>", "Why?", "a\\b", "a|b", ".", "..", "a\tb",
                           "line\nbreak", "\x7F"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(CheckNameCharacters(name));
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("cannot contain"), std::string::npos) << alerts[0];
  }
  for (const char* name : {"The \"Other\" Notes", "Paul's letters", "1-2 Kings; notes", "Caf\x8E", "...", ".notes"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(CheckNameCharacters(name));
  }
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(LibraryNames, AFolderCannotTakeTheNameOfAModuleOfItsList) {
  TFolderNameCheck texts;
  texts.moduleNames = {"KJV", "NASB", "Caf\x8E"};
  struct Case {
    const char* name;
    bool accepted;
  };
  // Case and accents do not make a name different.
  const Case cases[] = {{"KJV", false}, {"kjv", false}, {"Cafe", false}, {"My Bibles", true}, {"KJV2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckFolderName(c.name, texts), c.accepted);
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_NE(alerts[0].find("a module in this part"), std::string::npos) << alerts[0];
    }
  }
}

TEST_F(LibraryNames, AUserGroupFolderNeedsANameNoOtherGroupHasExactly) {
  TFolderNameCheck groups;
  groups.inUserGroups = true;
  groups.groupFolderNames = {"Greek", "Hebrew"};
  groups.moduleNames = {"Greek"};  // module lists do not count for groups
  EXPECT_FALSE(CheckFolderName("Greek", groups));
  EXPECT_EQ(TakeAlerts().size(), 1u);
  EXPECT_TRUE(CheckFolderName("greek", groups));
  EXPECT_TRUE(CheckFolderName("Latin", groups));
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(LibraryNames, PaperAndStackFoldersAreCheckedAgainstTheDisk) {
  TTempFolder folder;
  fs::create_directories(folder.Path() + "Sermons/Advent");
  Touch(folder.Path() + "Sermons/Easter.apaper");
  TFolderNameCheck papers;
  papers.diskFolder = folder.Path();
  papers.papers = true;
  papers.ownSubfolder = "Quorvandel Papers";
  struct Case {
    const char* name;
    bool accepted;
    const char* alert;
  };
  const Case cases[] = {{"Advent", false, "exists already"},
                        {"Sermons", false, "exists already"},
                        {"quorvandel papers", false, "keeps for itself"},
                        {"Easter.apaper", true, ""},
                        {"Lent", true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckFolderName(c.name, papers), c.accepted);
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_NE(alerts[0].find(c.alert), std::string::npos) << alerts[0];
    }
  }
}

TEST_F(LibraryNames, ACaseOnlyRenameRenamesTheFileAndAnAccentOnlyClashIsRefused) {
  TTempFolder folder;
  const std::string notes = folder.Path() + "Romans.zazorovo";
  Touch(notes);
  Touch(folder.Path() + "Cafe.zazorovo");
  // The other rows of the user-notes folder: the renamed row is not among them.
  const std::vector<std::string> others = {"Cafe", "Sermons"};

  ASSERT_TRUE(CheckUserFileName("romans", others));
  std::string renamed;
  ASSERT_TRUE(RenameUserFileOnDisk(notes, UserNotesFileName(notes, "romans"), renamed));
  EXPECT_EQ(renamed, folder.Path() + "romans.zazorovo");
  EXPECT_TRUE(fs::exists(renamed));
  EXPECT_FALSE(fs::exists(notes));
  EXPECT_TRUE(TakeAlerts().empty());

  // "Café" differs from "Cafe" by its accent only: refused, nothing renamed.
  EXPECT_FALSE(CheckUserFileName("Caf\x8E", others));
  const std::vector<std::string> alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("already an item"), std::string::npos) << alerts[0];
  EXPECT_FALSE(CheckUserFileName("SERMONS", others));
  TakeAlerts();
}

TEST(UserFileRename, TheNewFileNameKeepsTheKindsExtension) {
  struct Case {
    const char* what;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"notes keep the current extension", UserNotesFileName("/u/Old.zazorovo", "New"), "New.zazorovo"},
      {"notes keep the legacy extension", UserNotesFileName("/u/Old.qvn4", "New"), "New.qvn4"},
      {"a name ending in the extension gets none", UserNotesFileName("/u/Old.qvn4", "Newqvn4"), "Newqvn4"},
      {"a user tool keeps its own extension", UserToolFileName("/u/Lex.amytool", "Lexicon"), "Lexicon.amytool"},
      {"an older user tool keeps the legacy one", UserToolFileName("/u/Lex.qvn7", "Lexicon"), "Lexicon.qvn7"},
      {"workspaces", WorkspaceFileName("Study"), "Study.quorva"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(UserFileRename, AMissingFileOrATakenNameLeavesEverythingAsItWas) {
  TTempFolder folder;
  const std::string a = folder.Path() + "A.qvn7";
  const std::string b = folder.Path() + "B.qvn7";
  Touch(a);
  Touch(b);
  std::string renamed;
  EXPECT_FALSE(RenameUserFileOnDisk(folder.Path() + "Gone.qvn7", "New.qvn7", renamed));
  EXPECT_FALSE(RenameUserFileOnDisk(a, "B.qvn7", renamed));
  EXPECT_TRUE(fs::exists(a));
  EXPECT_EQ(ReadWholeFile(b), "x");
  EXPECT_TRUE(RenameUserFileOnDisk(a, "A.qvn7", renamed));
  EXPECT_TRUE(fs::exists(a));
}
