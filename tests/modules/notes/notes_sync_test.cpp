#include "modules/notes/notes_sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "modules/notes/user_notes.h"
#include "notes_test_support.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPrior = 100;

class NotesSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fTemp.Path() + "local");
    fs::create_directories(fTemp.Path() + "remote");
    fHooks.gNow = 500;
  }
  std::string To() const { return fTemp.Path() + "local/Mine.zazorovo"; }
  std::string From() const { return fTemp.Path() + "remote/Mine.zazorovo"; }
  std::string Archive() const { return fTemp.Path() + "Archive"; }
  void Write(const NotesFileImage& to, const NotesFileImage& from) {
    ASSERT_TRUE(WriteNotesFixture(To(), to));
    ASSERT_TRUE(WriteNotesFixture(From(), from));
  }
  // The texts of a file's notes, group by group: "c<corpus>:<book>:<verse>=text" or "<tool>:<bk>.<vs>.<ch>=text".
  static std::vector<std::string> Texts(const std::string& path) {
    bool error = false;
    TNewUserNotes notes(path, error);
    EXPECT_FALSE(error);
    std::vector<std::string> out;
    for (bool isTool : {false, true})
      for (int32_t g = 1; g <= notes.GroupCount(isTool); ++g) {
        const TNewUserNoteInfo* group = notes.GetGroup(g, isTool);
        for (int32_t n = 1; n <= group->NoteCount(); ++n) {
          TNoteTextInfoRec note;
          EXPECT_TRUE(notes.ReadNote(g, n, isTool, note));
          out.push_back((isTool ? group->fToolName + ":" : "c" + std::to_string(group->fCorpus) + ":") +
                        std::to_string(note.bkNum) + "." + std::to_string(note.vsNum) + "." +
                        std::to_string(note.charNum) + "=" + NoteText(note));
        }
      }
    return out;
  }
  void Run(bool& conflict, bool& error) {
    error = false;
    fSync = std::make_unique<TUserNotesSync>(To(), error, kPrior, From(), Archive());
    ASSERT_FALSE(error);
    fSync->Step(false, conflict, error);
  }

  TTempPathOverride fTemp;
  TNotesHooks fHooks;
  std::unique_ptr<TUserNotesSync> fSync;
};

using Notes = std::vector<TNoteTextInfoRec>;

TEST_F(NotesSyncTest, ChangesOnOneSideWinAndDeletionsCarryOver) {
  NotesFileImage to, from;
  to.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("same", 1, 1, 0, 50), MakeNote("local new", 1, 3, 0, 150),
                                                  MakeNote("deleted remotely", 1, 4, 0, 50),
                                                  MakeNote("local edit", 1, 6, 0, 160)}));
  from.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("same", 1, 1, 0, 50), MakeNote("remote new", 1, 2, 0, 150),
                                                    MakeNote("deleted locally", 1, 5, 0, 50),
                                                    MakeNote("before edit", 1, 6, 0, 60)}));
  // A corpus the local file lacks: only what is newer than the prior sync arrives.
  from.fTextGroups.push_back(MakeTextGroup(3, Notes{MakeNote("old", 2, 1, 0, 20), MakeNote("new", 2, 2, 0, 120)}));
  to.fToolGroups.push_back(MakeToolGroup("Lex", Notes{MakeNote("tool old", 1, 0, 5, 50)}));
  from.fToolGroups.push_back(MakeToolGroup("Lex", Notes{MakeNote("tool newer", 1, 0, 5, 150)}));
  Write(to, from);
  bool conflict = true, error = true;
  Run(conflict, error);
  ASSERT_FALSE(error);
  EXPECT_FALSE(conflict);
  const std::vector<std::string> both = {"c0:1.1.0=same", "c0:1.2.0=remote new", "c0:1.3.0=local new",
                                         "c0:1.6.0=local edit"};
  std::vector<std::string> local = both;
  local.push_back("c3:2.2.0=new");
  local.push_back("Lex:1.0.5=tool newer");
  EXPECT_EQ(Texts(To()), local);
  std::vector<std::string> remote = both;
  remote.push_back("c3:2.1.0=old");
  remote.push_back("c3:2.2.0=new");
  remote.push_back("Lex:1.0.5=tool newer");
  EXPECT_EQ(Texts(From()), remote);
}

TEST_F(NotesSyncTest, BothFilesAreArchivedBeforeAnythingChanges) {
  NotesFileImage to, from;
  to.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("kept", 1, 1, 0, 50), MakeNote("deleted remotely", 1, 4, 0, 50)}));
  from.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("kept", 1, 1, 0, 50)}));
  Write(to, from);
  const std::vector<uint8_t> localBefore = FileBytes(To());
  const std::vector<uint8_t> remoteBefore = FileBytes(From());
  bool conflict = false, error = false;
  Run(conflict, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(Texts(To()), std::vector<std::string>{"c0:1.1.0=kept"});
  // The deleted note can still be had from the archive.
  EXPECT_EQ(FileBytes(Archive() + "/Mine1.zazorovo"), localBefore);
  EXPECT_EQ(FileBytes(Archive() + "/Mine.zazorovo"), remoteBefore);
}

TEST_F(NotesSyncTest, SyncIsRefusedWhenItCouldLoseNotes) {
  NotesFileImage to, from;
  to.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("only local", 1, 4, 0, 50)}));
  Write(to, from);
  const std::vector<uint8_t> before = FileBytes(To());
  struct Case {
    const char* what;
    double prior;
    std::string archive;
  };
  const Case cases[] = {
      {"prior sync time not a number", std::numeric_limits<double>::quiet_NaN(), Archive()},
      {"prior sync time infinite", std::numeric_limits<double>::infinity(), Archive()},
      {"no archive folder", kPrior, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool error = false;
    TUserNotesSync sync(To(), error, c.prior, From(), c.archive);
    EXPECT_TRUE(error);
    bool conflict = false;
    sync.Step(false, conflict, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(FileBytes(To()), before);
  }
}

TEST_F(NotesSyncTest, NoteTimesThatAreNoNumberAreNeverTakenAsDeleted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  NotesFileImage to, from;
  to.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("odd time", 1, 4, 0, nan)}));
  from.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("odd remote", 1, 2, 0, nan)}));
  Write(to, from);
  bool conflict = false, error = false;
  Run(conflict, error);
  ASSERT_FALSE(error);
  const std::vector<std::string> want = {"c0:1.2.0=odd remote", "c0:1.4.0=odd time"};
  EXPECT_EQ(Texts(To()), want);
  EXPECT_EQ(Texts(From()), want);
}

TEST_F(NotesSyncTest, ConflictStopsTheRunAndResumesWithTheChosenSide) {
  for (bool keepTo : {true, false}) {
    SCOPED_TRACE(keepTo);
    NotesFileImage to, from;
    to.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("base", 1, 1, 0, 50), MakeNote("same edit", 1, 2, 0, 150),
                                                    MakeNote("local side", 1, 3, 0, 150)}));
    from.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("remote edit", 1, 1, 0, 150),
                                                      MakeNote("same edit", 1, 2, 0, 140),
                                                      MakeNote("remote side", 1, 3, 0, 160)}));
    Write(to, from);
    bool conflict = false, error = false;
    Run(conflict, error);
    ASSERT_FALSE(error);
    ASSERT_TRUE(conflict);
    TNoteTextInfoRec mine, theirs;
    double mineTime = 0, theirTime = 0;
    ASSERT_TRUE(fSync->GetConflict(&mine, &theirs, mineTime, theirTime));
    EXPECT_EQ(NoteText(mine), "local side");
    EXPECT_EQ(NoteText(theirs), "remote side");
    EXPECT_EQ(theirTime, 160);
    fSync->Step(keepTo, conflict, error);
    ASSERT_FALSE(error);
    EXPECT_FALSE(conflict);
    // The equal edit is no conflict; the note below the conflict was still synced.
    const std::vector<std::string> want = {"c0:1.1.0=remote edit", "c0:1.2.0=same edit",
                                           std::string("c0:1.3.0=") + (keepTo ? "local side" : "remote side")};
    EXPECT_EQ(Texts(To()), want);
    EXPECT_EQ(Texts(From()), want);
  }
}

TEST_F(NotesSyncTest, AutomaticChoiceTakesTheNewerNoteAndTheRemoteOneOnEqualTimes) {
  struct Case {
    double local, remote;
    const char* winner;
  };
  const Case cases[] = {{200, 150, "mine"}, {150, 200, "theirs"}, {150, 150, "theirs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner);
    NotesFileImage to, from;
    to.fToolGroups.push_back(MakeToolGroup("Lex", Notes{MakeNote("mine", 3, 1, 7, c.local)}));
    from.fToolGroups.push_back(MakeToolGroup("Lex", Notes{MakeNote("theirs", 3, 1, 7, c.remote)}));
    Write(to, from);
    bool conflict = false, error = false;
    Run(conflict, error);
    ASSERT_TRUE(conflict);
    fSync->ResolveAutomatically(conflict, error);
    ASSERT_FALSE(error);
    EXPECT_FALSE(conflict);
    EXPECT_EQ(Texts(To()), std::vector<std::string>{std::string("Lex:3.1.7=") + c.winner});
    EXPECT_EQ(Texts(From()), Texts(To()));
  }
}

TEST_F(NotesSyncTest, ManyGroupsOfTheRemoteFileAreCopied) {
  NotesFileImage to, from;
  std::vector<std::string> want;
  for (int32_t corpus = 0; corpus < 25; ++corpus) {
    Notes notes;
    for (int16_t v = 1; v <= 3; ++v) notes.push_back(MakeNote("n" + std::to_string(v), 1, v, 0, 150));
    from.fTextGroups.push_back(MakeTextGroup(corpus, notes));
  }
  Write(to, from);
  bool conflict = false, error = false;
  Run(conflict, error);
  ASSERT_FALSE(error);
  EXPECT_FALSE(conflict);
  std::vector<std::string> local = Texts(To());
  std::vector<std::string> remote = Texts(From());
  EXPECT_EQ(local.size(), 75u);
  std::sort(local.begin(), local.end());
  std::sort(remote.begin(), remote.end());
  EXPECT_EQ(local, remote);
}

TEST_F(NotesSyncTest, IdenticalFilesStayAsTheyAre) {
  NotesFileImage image;
  image.fTextGroups.push_back(MakeTextGroup(0, Notes{MakeNote("a", 1, 1, 0, 150), MakeNote("b", 1, 2, 0, 50)}));
  image.fToolGroups.push_back(MakeToolGroup("Lex", Notes{MakeNote("t", 1, 0, 0, 150)}));
  Write(image, image);
  const std::vector<uint8_t> before = FileBytes(To());
  bool conflict = false, error = false;
  Run(conflict, error);
  ASSERT_FALSE(error);
  EXPECT_FALSE(conflict);
  EXPECT_EQ(FileBytes(To()), before);
  EXPECT_EQ(FileBytes(From()), before);
}

}  // namespace
