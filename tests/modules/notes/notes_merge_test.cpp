#include "modules/notes/notes_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/notes/user_notes.h"
#include "notes_test_support.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

using NoteList = std::vector<TNoteTextInfoRec>;

TEST(NotesMergeTest, JoinedNotesKeepTheirLinksPointingAtTheirOwnItems) {
  TNoteTextInfoRec dest = MakeNote("ab", 4, 5, 0, 77);
  dest.urlOffsets = {0};
  dest.urlChars = {'x', '.', 'y'};
  dest.hyperlinks = {{0, 2, 1, 998}};
  TNoteTextInfoRec source = MakeNote("cd", 9, 9, 0, 99);
  source.styles[0].startChar = 1;
  source.urlOffsets = {0};
  source.urlChars = {'z'};
  source.pictOffsets = {0, 3};
  source.pictBytes = {1, 2, 3, 4, 5};
  source.hyperlinks = {{0, 1, 1, 998}, {1, 2, 1, 2000}, {0, 2, 0, 0}};
  const TNoteTextInfoRec joined = JoinNotes(dest, source);
  EXPECT_EQ(NoteText(joined), "ab\r\rcd");
  EXPECT_EQ(joined.styles.size(), 2u);
  EXPECT_EQ(joined.styles[1].startChar, 5);
  const std::vector<NoteHyperRec> links = {{0, 2, 1, 998}, {4, 5, 2, 998}, {5, 6, 1, 2000}, {4, 6, 0, 0}};
  EXPECT_EQ(joined.hyperlinks, links);
  EXPECT_EQ(joined.urlOffsets, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(std::string(joined.urlChars.begin(), joined.urlChars.end()), "x.yz");
  EXPECT_EQ(joined.pictOffsets, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(joined.bkNum, 4);
  EXPECT_EQ(joined.modTime, 77);
}

class NotesMergeFilesTest : public ::testing::Test {
 protected:
  std::unique_ptr<TNewUserNotes> Open(const std::string& name, const NotesFileImage& image) {
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(WriteNotesFixture(path, image));
    bool error = false;
    auto notes = std::make_unique<TNewUserNotes>(path, error);
    EXPECT_FALSE(error);
    return notes;
  }
  static std::string Text(const TNewUserNotes& notes, int32_t g, int32_t n, bool isTool) {
    TNoteTextInfoRec note;
    EXPECT_TRUE(notes.ReadNote(g, n, isTool, note));
    return NoteText(note);
  }
  TTempPathOverride fTemp;
  TNotesHooks fHooks;
};

TEST_F(NotesMergeFilesTest, GroupsAreJoinedByKeyAndNotesByPlace) {
  NotesFileImage destImage, sourceImage;
  destImage.fTextGroups.push_back(MakeTextGroup(0, NoteList{MakeNote("d1", 1, 1), MakeNote("d3", 1, 3)}));
  destImage.fToolGroups.push_back(MakeToolGroup("Tool", NoteList{MakeNote("T", 1, 0, 4)}));
  TNoteTextInfoRec withUrl = MakeNote("s3", 1, 3);
  withUrl.urlOffsets = {0, 2};
  withUrl.urlChars = {'a', 'b', 'c'};
  withUrl.hyperlinks = {{0, 2, 2, 998}};
  sourceImage.fTextGroups.push_back(MakeTextGroup(0, NoteList{MakeNote("s2", 1, 2), withUrl}));
  sourceImage.fTextGroups.push_back(MakeTextGroup(7, NoteList{MakeNote("other corpus", 5, 5)}));
  sourceImage.fToolGroups.push_back(MakeToolGroup("tool", NoteList{MakeNote("t", 1, 0, 4)}));
  auto dest = Open("Dest.zazorovo", destImage);
  auto source = Open("Source.zazorovo", sourceImage);
  bool error = false;
  MergeNotesGroup(*dest, *source, 1, error, false);
  MergeNotesGroup(*dest, *source, 2, error, false);
  MergeNotesGroup(*dest, *source, 1, error, true);
  ASSERT_FALSE(error);
  bool openError = false;
  TNewUserNotes back(dest->GetPath(), openError);
  ASSERT_FALSE(openError);
  ASSERT_EQ(back.GroupCount(false), 2);
  const TNewUserNoteInfo* merged = back.GetGroup(1, false);
  EXPECT_EQ(merged->fVerseList, (std::vector<NoteBookVerse>{{1, 1}, {1, 2}, {1, 3}}));
  EXPECT_EQ(Text(back, 1, 2, false), "s2");
  EXPECT_EQ(Text(back, 1, 3, false), "d3\r\rs3");
  TNoteTextInfoRec joined;
  ASSERT_TRUE(back.ReadNote(1, 3, false, joined));
  EXPECT_EQ(joined.urlOffsets, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(joined.hyperlinks, (std::vector<NoteHyperRec>{{4, 6, 2, 998}}));
  EXPECT_EQ(back.GetGroup(2, false)->fCorpus, 7);
  EXPECT_EQ(Text(back, 2, 1, false), "other corpus");
  // Tool names are matched exactly.
  ASSERT_EQ(back.GroupCount(true), 2);
  EXPECT_EQ(back.GetGroup(2, true)->fToolName, "tool");
  EXPECT_EQ(Text(back, 1, 1, true), "T");
  // The offset tables take exactly the room their counts say: the groups fill the file.
  int64_t size = 144;
  for (bool isTool : {false, true})
    for (int32_t g = 1; g <= back.GroupCount(isTool); ++g) size += back.GetGroup(g, isTool)->FileSize();
  EXPECT_EQ(static_cast<int64_t>(FileBytes(back.GetPath()).size()), size);
}

TEST_F(NotesMergeFilesTest, FilesOfDifferentTextEncodingsAreNotMerged) {
  NotesFileImage legacy;
  legacy.fHeader.legacyText = 1;
  legacy.fTextGroups.push_back(MakeTextGroup(0, NoteList{MakeNote("x", 1, 1)}));
  auto dest = Open("Dest.zazorovo", NotesFileImage());
  auto source = Open("Source.zazorovo", legacy);
  const std::vector<uint8_t> before = FileBytes(dest->GetPath());
  bool error = false;
  MergeNotesGroup(*dest, *source, 1, error, false);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(dest->GetPath()), before);
}

TEST(NotesArchiveTest, OlderCopiesMoveToNumberedNames) {
  TTempFolder temp;
  const std::string file = temp.Path() + "Mine.zazorovo";
  const std::string archive = temp.Path() + "Archive";
  for (char c : std::string("abc")) {
    std::ofstream(file, std::ios::trunc) << c;
    ASSERT_TRUE(ArchiveNotesFile(file, archive, true));
  }
  auto content = [&](const std::string& name) {
    std::ifstream in(archive + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(content("Mine.zazorovo"), "c");
  EXPECT_EQ(content("Mine1.zazorovo"), "a");
  EXPECT_EQ(content("Mine2.zazorovo"), "b");
  // Moving takes the file away.
  ASSERT_TRUE(ArchiveNotesFile(file, archive, false));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(content("Mine3.zazorovo"), "c");
  EXPECT_FALSE(ArchiveNotesFile(file, archive, true));
  EXPECT_FALSE(ArchiveNotesFile(archive + "/Mine.zazorovo", "", true));
}

}  // namespace
