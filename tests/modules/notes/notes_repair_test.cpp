#include "modules/notes/notes_repair.h"

#include <gtest/gtest.h>

#include "modules/notes/user_notes.h"
#include "notes_test_support.h"
#include "support/temp_path_override.h"

namespace {

TNewNotesStyleRec NoteStyle(int32_t start, bool link) {
  TNewNotesStyleRec s;
  s.startChar = start;
  s.size = 12;
  if (link) {
    s.face = 4;
    s.color = kNoteLinkColor;
  }
  return s;
}

// "see one and two": a plain style, a link style at 4, and one URL "u1".
TNoteTextInfoRec LinkedNote() {
  TNoteTextInfoRec n = MakeNote("see one and two");
  n.styles = {NoteStyle(0, false), NoteStyle(4, true), NoteStyle(7, false)};
  n.hyperlinks = {{4, 7, 1, 998}};
  n.urlOffsets = {0};
  n.urlChars = {'u', '1'};
  return n;
}

TEST(NotesRepairTest, BrokenTiesAreFoundAndRemoved) {
  struct Case {
    const char* what;
    void (*damage)(TNoteTextInfoRec&);
    std::vector<int32_t> problems;  // bad links, unused styles, unused pictures, unused URLs
    void (*check)(const TNoteTextInfoRec&);
    std::vector<int32_t> after = {0, 0, 0, 0};
  };
  const Case cases[] = {
      {"sound note", [](TNoteTextInfoRec&) {}, {0, 0, 0, 0},
       [](const TNoteTextInfoRec& n) { EXPECT_EQ(n.hyperlinks.size(), 1u); }},
      {"link past the text", [](TNoteTextInfoRec& n) { n.hyperlinks.push_back({10, 40, 0, 0}); }, {1, 0, 0, 0},
       [](const TNoteTextInfoRec& n) { EXPECT_EQ(n.hyperlinks.size(), 1u); }},
      {"empty link range", [](TNoteTextInfoRec& n) { n.hyperlinks.push_back({9, 9, 0, 0}); }, {1, 0, 0, 0},
       nullptr},
      // The broken link still claims its style, so the style goes only with a second repair.
      {"URL number past the URLs", [](TNoteTextInfoRec& n) { n.hyperlinks[0].numRange = 3; }, {1, 0, 0, 1},
       [](const TNoteTextInfoRec& n) {
         EXPECT_TRUE(n.hyperlinks.empty());
         EXPECT_TRUE(n.urlOffsets.empty());
         EXPECT_TRUE(n.urlChars.empty());
       },
       {0, 1, 0, 0}},
      {"unused URL before the used one",
       [](TNoteTextInfoRec& n) {
         n.urlOffsets = {0, 3};
         n.urlChars = {'o', 'l', 'd', 'u', '1'};
         n.hyperlinks[0].numRange = 2;
       },
       {0, 0, 0, 1},
       [](const TNoteTextInfoRec& n) {
         EXPECT_EQ(n.urlOffsets, std::vector<int32_t>{0});
         EXPECT_EQ(std::string(n.urlChars.begin(), n.urlChars.end()), "u1");
         EXPECT_EQ(n.hyperlinks[0].numRange, 1);
       }},
      {"link style without its link", [](TNoteTextInfoRec& n) { n.styles.push_back(NoteStyle(12, true)); },
       {0, 1, 0, 0}, [](const TNoteTextInfoRec& n) { EXPECT_EQ(n.styles.size(), 3u); }},
      {"unused picture beside a used one",
       [](TNoteTextInfoRec& n) {
         n.pictOffsets = {0, 2, 4, 5};
         n.pictBytes = {1, 1, 2, 2, 3, 3, 3};
         n.hyperlinks.push_back({8, 11, 3, 2000});
       },
       {0, 0, 2, 0},
       [](const TNoteTextInfoRec& n) {
         EXPECT_EQ(n.pictOffsets, (std::vector<int32_t>{0, 1}));
         EXPECT_EQ(n.pictBytes, (std::vector<uint8_t>{3, 3, 3}));
         EXPECT_EQ(n.hyperlinks[1].numRange, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TNoteTextInfoRec note = LinkedNote();
    c.damage(note);
    THyperInfoValidateRepair checker;
    checker.LoadFromNote(&note, TNewNotesHeaderRec());
    checker.ValidateNote();
    std::vector<int32_t> problems(4);
    checker.CountNoteProblems(problems[0], problems[1], problems[2], problems[3]);
    EXPECT_EQ(problems, c.problems);
    checker.RepairNote();
    if (c.check != nullptr) c.check(note);
    checker.LoadFromNote(&note, TNewNotesHeaderRec());
    checker.ValidateNote();
    checker.CountNoteProblems(problems[0], problems[1], problems[2], problems[3]);
    EXPECT_EQ(problems, c.after);
  }
}

TEST(NotesRepairTest, RepairArchivesTheFileAndRewritesIt) {
  TTempPathOverride temp;
  TNotesHooks hooks;
  TNoteTextInfoRec broken = LinkedNote();
  broken.bkNum = 1;
  broken.vsNum = 2;
  broken.hyperlinks.push_back({3, 99, 0, 0});
  NotesFileImage image;
  image.fTextGroups.push_back(MakeTextGroup(0, {broken}));
  image.fToolGroups.push_back(MakeToolGroup("Lex", {LinkedNote()}));
  const std::string path = temp.Path() + "Mine.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(path, image));
  const std::vector<uint8_t> before = FileBytes(path);
  bool error = false;
  TNewUserNotes notes(path, error);
  bool valid = true;
  RepairNotesFile(notes, temp.Path() + "Archive", valid, error);
  ASSERT_FALSE(error);
  EXPECT_FALSE(valid);
  EXPECT_EQ(FileBytes(temp.Path() + "Archive/Mine.zazorovo"), before);
  TNewUserNotes back(path, error);
  TNoteTextInfoRec read;
  ASSERT_TRUE(back.ReadNote(1, 1, false, read));
  EXPECT_EQ(read.hyperlinks.size(), 1u);
  ASSERT_TRUE(back.ReadNote(1, 1, true, read));
  EXPECT_EQ(read.hyperlinks.size(), 1u);

  RepairNotesFile(back, temp.Path() + "Archive", valid, error);
  EXPECT_TRUE(valid);
  // Without an archive nothing is touched.
  const std::vector<uint8_t> repaired = FileBytes(path);
  RepairNotesFile(back, "", valid, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(path), repaired);
}

}  // namespace
