#include <gtest/gtest.h>

#include <filesystem>

#include "modules/notes/notes_sync.h"
#include "modules/notes/old_notes.h"
#include "notes_test_support.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPriorSyncTime = 100;

class OldNotesSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fTemp.Path() + "local");
    fs::create_directories(fTemp.Path() + "remote");
    fHooks.gNow = 500;
  }
  std::string To() const { return fTemp.Path() + "local/Mine.notes"; }
  std::string From() const { return fTemp.Path() + "remote/Mine.notes"; }
  std::string Archive() const { return fTemp.Path() + "Archive"; }
  static TOldFileSpec Spec(std::vector<TOldNoteSpec> notes) {
    TOldFileSpec spec;
    spec.notes = std::move(notes);
    return spec;
  }
  // "book:verse=text" of every note of a file.
  static std::vector<std::string> Texts(const std::string& path) {
    bool error = false;
    TUserNotes notes(path, error);
    EXPECT_FALSE(error);
    std::vector<std::string> out;
    for (int32_t n = 1; n <= notes.GetNoteCount(nullptr); ++n) {
      TNoteTextInfoRec note;
      EXPECT_TRUE(notes.ReadNote(0, n, false, note));
      out.push_back(std::to_string(note.bkNum) + ":" + std::to_string(note.vsNum) + "=" + NoteText(note));
    }
    return out;
  }
  TTempPathOverride fTemp;
  TNotesHooks fHooks;
};

TEST_F(OldNotesSyncTest, OneSidedChangesAndDeletionsGoAcross) {
  using Texts_t = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<TOldNoteSpec> to, from;
    Texts_t want;
  };
  const Case cases[] = {
      {"identical files", {{1, 1, "a", 50}}, {{1, 1, "a", 50}}, {"1:1=a"}},
      {"added over there", {{1, 1, "a", 50}}, {{1, 1, "a", 50}, {1, 2, "b", 200}}, {"1:1=a", "1:2=b"}},
      {"deleted here before", {{1, 1, "a", 50}}, {{1, 1, "a", 50}, {1, 2, "b", 60}}, {"1:1=a"}},
      {"added here", {{1, 1, "a", 50}, {1, 3, "c", 300}}, {{1, 1, "a", 50}}, {"1:1=a", "1:3=c"}},
      {"deleted over there before", {{1, 1, "a", 50}, {1, 3, "c", 70}}, {{1, 1, "a", 50}}, {"1:1=a"}},
      {"changed over there", {{1, 1, "a", 50}}, {{1, 1, "new", 250}}, {"1:1=new"}},
      {"changed here", {{1, 1, "mine", 250}}, {{1, 1, "a", 50}}, {"1:1=mine"}},
      {"the same change on both sides", {{1, 1, "x", 250}}, {{1, 1, "x", 260}}, {"1:1=x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBytesFile(To(), OldNotesBytes(Spec(c.to))));
    ASSERT_TRUE(WriteBytesFile(From(), OldNotesBytes(Spec(c.from))));
    bool error = false, conflict = true;
    TUserNotesSync sync(To(), error, kPriorSyncTime, From(), Archive());
    ASSERT_FALSE(error);
    sync.Step(false, conflict, error);
    ASSERT_FALSE(error);
    EXPECT_FALSE(conflict);
    EXPECT_EQ(Texts(To()), c.want);
    EXPECT_EQ(Texts(From()), c.want);
  }
}

TEST_F(OldNotesSyncTest, AConflictStopsTheRunUntilASideIsChosen) {
  for (bool keepTo : {true, false}) {
    SCOPED_TRACE(keepTo);
    ASSERT_TRUE(WriteBytesFile(To(), OldNotesBytes(Spec({{1, 1, "a", 50}, {1, 2, "mine", 300}, {1, 3, "c", 320}}))));
    ASSERT_TRUE(WriteBytesFile(From(), OldNotesBytes(Spec({{1, 1, "a", 50}, {1, 2, "theirs", 310}, {1, 4, "d", 330}}))));
    bool error = false, conflict = false;
    TUserNotesSync sync(To(), error, kPriorSyncTime, From(), Archive());
    ASSERT_FALSE(error);
    sync.Step(false, conflict, error);
    ASSERT_FALSE(error);
    ASSERT_TRUE(conflict);
    TNoteTextInfoRec mine, theirs;
    double mineTime = 0, theirTime = 0;
    ASSERT_TRUE(sync.GetConflict(&mine, &theirs, mineTime, theirTime));
    EXPECT_EQ(NoteText(mine), "mine");
    EXPECT_EQ(NoteText(theirs), "theirs");
    EXPECT_EQ(mineTime, 300);
    EXPECT_EQ(theirTime, 310);
    sync.Step(keepTo, conflict, error);
    ASSERT_FALSE(error);
    EXPECT_FALSE(conflict);
    const std::vector<std::string> want{"1:1=a", keepTo ? "1:2=mine" : "1:2=theirs", "1:3=c", "1:4=d"};
    EXPECT_EQ(Texts(To()), want);
    EXPECT_EQ(Texts(From()), want);
  }
}

TEST_F(OldNotesSyncTest, FilesOfDifferentFormatsAreNotSyncedAndBothStayAsTheyWere) {
  ASSERT_TRUE(WriteBytesFile(To(), OldNotesBytes(Spec({{1, 1, "a", 50}}))));
  const std::string newFrom = fTemp.Path() + "remote/Mine.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(newFrom, NotesFileImage()));
  const std::vector<uint8_t> before = FileBytes(To());
  bool error = false;
  TUserNotesSync sync(To(), error, kPriorSyncTime, newFrom, Archive());
  EXPECT_TRUE(error);
  bool conflict = false;
  sync.Step(false, conflict, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(To()), before);
}

}  // namespace
