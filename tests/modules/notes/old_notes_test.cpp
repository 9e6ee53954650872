#include "modules/notes/old_notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/notes_bytes.h"
#include "notes_test_support.h"
#include "support/temp_path_override.h"

namespace {

// Version 2, corpus 5, notes at 1:1 "abc" (script font 1) and 1:2
// "Ge 1:2\r\rxy" (table font 3 "Palatino"), a font table and dates.
std::vector<uint8_t> OldFile(bool withTail = true) {
  TNotesBytes b(true);
  b.I32(2).I32(2).I32(2).I16(1).I16(1).I16(1).I16(2);
  b.I32(2).I32(1).I32(4).I32(1).I32(2).I32(1).I32(1);
  b.I32(13).Text("abc").Text("Ge 1:2\r\rxy");
  b.I32(2);
  b.I16(0).I16(-1).I16(12).I16(0).I16(1).Byte(0).Byte(0);
  b.I16(0).I16(3).I16(10).I16(0).I16(1).Byte(2).Byte(0);
  if (!withTail) return b.Get();
  b.I32(0);
  b.I16(5).Byte(1).Byte(1).Zeros(28);
  b.I32(1).I32(3).Counted("Palatino", 32);
  b.F64(10).F64(20);
  return b.Get();
}

class OldNotesTest : public ::testing::Test {
 protected:
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "Old.notes") {
    const std::string path = fTemp.Path() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  TTempPathOverride fTemp;
  TNotesHooks fHooks;
};

TEST_F(OldNotesTest, ReadsNotesFontsAndDatesWithoutWritingTheFile) {
  const std::string path = Write(OldFile());
  bool error = false;
  TUserNotes notes(path, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(notes.fCorpus, 5);
  EXPECT_EQ(notes.GetNoteCount(nullptr), 2);
  EXPECT_EQ(notes.GetNoteDate(0, 2, false), 20);
  int32_t group = -1;
  EXPECT_TRUE(notes.FindGroup(5, "", group, false));
  EXPECT_FALSE(notes.FindGroup(5, "", group, true));
  TNoteTextInfoRec note;
  ASSERT_TRUE(notes.ReadNote(0, 1, false, note));
  EXPECT_EQ(NoteText(note), "abc");
  EXPECT_EQ(note.styles[0].fontName, "Corvessa");
  ASSERT_TRUE(notes.ReadNote(0, 2, false, note));
  EXPECT_EQ(NoteText(note), "Ge 1:2\r\rxy");
  EXPECT_EQ(note.styles[0].fontName, "Palatino");
  EXPECT_EQ(note.vsNum, 2);
  EXPECT_EQ(FileBytes(path), OldFile());
}

TEST_F(OldNotesTest, ShortOlderAndDamagedFiles) {
  bool error = false;
  TUserNotes tiny(Write(std::vector<uint8_t>(40, 0)), error);
  EXPECT_FALSE(error);
  EXPECT_EQ(tiny.GetNoteCount(nullptr), 0);

  // Ending after the style block: no links, no corpus record, the file's time as dates.
  error = false;
  TUserNotes cut(Write(OldFile(false)), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(cut.fCorpus, 0);
  EXPECT_GT(cut.GetNoteDate(0, 1, false), 0);

  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
  };
  const Case cases[] = {{"verse counts differ", 8, 3},
                        {"huge verse count", 4, 0x7fffffff},
                        {"text pointer past the block", 4 + 8 + 8 + 4 + 4, 40},
                        {"huge style count", 4 + 8 + 8 + 4 + 24 + 4 + 13, 0x10000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = OldFile();
    for (int i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (24 - 8 * i));
    error = false;
    TUserNotes damaged(Write(bytes), error);
    EXPECT_TRUE(error);
  }
}

TEST_F(OldNotesTest, ConversionFillsOneTextGroupAndArchivesTheOldFile) {
  const std::string oldPath = Write(OldFile());
  bool error = false;
  TUserNotes old(oldPath, error);
  const std::string newPath = fTemp.Path() + "Old.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(newPath, NotesFileImage()));
  TNewUserNotes notes(newPath, error);
  ASSERT_FALSE(error);

  gNotesFileWriter = [](const std::string&, const std::vector<uint8_t>&) { return false; };
  const std::vector<uint8_t> emptyNew = FileBytes(newPath);
  ConvertOldNotes(old, notes, fTemp.Path() + "Archive", error);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(newPath), emptyNew);
  EXPECT_TRUE(std::filesystem::exists(oldPath));

  gNotesFileWriter = WriteNotesFileBytes;
  error = false;
  ConvertOldNotes(old, notes, fTemp.Path() + "Archive", error);
  ASSERT_FALSE(error);
  EXPECT_FALSE(std::filesystem::exists(oldPath));
  EXPECT_EQ(FileBytes(fTemp.Path() + "Archive/Old.notes"), OldFile());
  TNewUserNotes back(newPath, error);
  ASSERT_EQ(back.GroupCount(false), 1);
  EXPECT_EQ(back.GetGroup(1, false)->fCorpus, 5);
  EXPECT_EQ(back.GetNoteDate(1, 1, false), 10);
  TNoteTextInfoRec note;
  ASSERT_TRUE(back.ReadNote(1, 2, false, note));
  EXPECT_EQ(NoteText(note), "xy");  // the reference line went
  EXPECT_EQ(note.styles[0].startChar, 0);
}

TEST(OldNotesFontsTest, FontsTakeWishedCodesOrTheFirstGap) {
  TUserNotesFonts fonts;
  int32_t code = 3;
  fonts.AddNotesFont(code, "C");
  code = 0;
  fonts.AddNotesFont(code, "A");
  EXPECT_EQ(code, 1);
  code = 0;
  fonts.AddNotesFont(code, "B");
  EXPECT_EQ(code, 2);
  code = 0;
  fonts.AddNotesFont(code, "D");
  EXPECT_EQ(code, 4);
  code = 9;
  fonts.AddNotesFont(code, "B");
  EXPECT_EQ(code, 2);  // known names keep their code
  EXPECT_EQ(fonts.codes, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(fonts.GetNotesFontName(3), "C");
  EXPECT_EQ(fonts.FindNotesFontCode("Z"), 0);
}

TEST(OldNotesFontsTest, LeadingReferenceLines) {
  struct Case {
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"Gen 1:2\r\rbody", "body"}, {"1 Jn 3.16\rbody", "body"}, {"2Ki 4:1", ""},
      {"Gen 1:2-4\rbody", "Gen 1:2-4\rbody"}, {"Genesis 12:10\rbody", "Genesis 12:10\rbody"},
      {"Gen1:2\rbody", "Gen1:2\rbody"}, {"plain text", "plain text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TNoteTextInfoRec note = MakeNote(c.text);
    note.hyperlinks = {{0, 3, 0, 0}, {static_cast<int32_t>(note.chars.size()) - 1, static_cast<int32_t>(note.chars.size()), 0, 0}};
    RemoveLeadingReferenceLine(note);
    EXPECT_EQ(NoteText(note), c.want);
    const bool removed = std::string(c.want) != c.text;
    EXPECT_EQ(note.hyperlinks.size(), !removed ? 2u : std::string(c.want).empty() ? 0u : 1u);
  }
}

}  // namespace
