#include "modules/notes/notes_file.h"

#include <gtest/gtest.h>

#include "support/notes_bytes.h"

namespace {

// One text group (corpus 0, notes at 1:2 and 3:4) and one tool group ("Lexicon",
// one note with a style run, a web link and its URL), in the given order.
std::vector<uint8_t> SampleFile(bool big) {
  TNotesBytes b(big);
  b.FileHead(0, 1, 1);
  // Text group: key and verse list.
  b.I32(0).I32(2).I32(2).I16(1).I16(2).I16(3).I16(4);
  b.Info({2, 5, 0, 0, 0, 0, 0, 0, 0});
  b.Header({1, 2, 0, 0, 0, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, 100.5);
  b.Header({3, 4, 0, 0, 2, 3, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, 200.25);
  b.Text("hiyes");
  // Tool group.
  b.Counted("Lexicon", 32);
  b.Info({1, 4, 1, 1, 0, 1, 9, 0, 0});
  b.Header({7, 2, 10, 0, 0, 4, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0}, 300.0);
  b.I32(0);  // URL offsets
  b.Text("see!");
  b.Style(0, "Corvessa", 12, 4, 0xffff);
  b.Hyper(0, 3, 1, 998);
  b.Text("a.example");
  return b.Get();
}

TEST(NotesFileTest, ReadsEitherByteOrderAndWritesLittleEndianByteForByte) {
  const std::vector<uint8_t> little = SampleFile(false);
  for (bool big : {false, true}) {
    SCOPED_TRACE(big);
    NotesFileImage image;
    ASSERT_EQ(ReadNotesImage(SampleFile(big), image), NotesReadResult::ok);
    ASSERT_EQ(image.fTextGroups.size(), 1u);
    ASSERT_EQ(image.fToolGroups.size(), 1u);
    const TNewUserNoteInfo& text = image.fTextGroups[0];
    EXPECT_EQ(text.fVerseList, (std::vector<NoteBookVerse>{{1, 2}, {3, 4}}));
    EXPECT_EQ(text.fHeaders[1].modTime, 200.25);
    const TNewUserNoteInfo& tool = image.fToolGroups[0];
    EXPECT_EQ(tool.fToolName, "Lexicon");
    EXPECT_EQ(tool.fStyles[0].fontName, "Corvessa");
    EXPECT_EQ(tool.fStyles[0].color.red, 0xffff);
    EXPECT_EQ(tool.fHypers[0], (NoteHyperRec{0, 3, 1, 998}));
    // Whatever order it came in, the file is written back little-endian.
    EXPECT_EQ(WriteNotesImage(image), little);
  }
}

TEST(NotesFileTest, MarkerDecidesOrder) {
  // 0 means the order of the program's data files (big-endian).
  std::vector<uint8_t> zero = SampleFile(true);
  zero[3] = 0;
  NotesFileImage image;
  ASSERT_EQ(ReadNotesImage(zero, image), NotesReadResult::ok);
  EXPECT_EQ(image.fTextGroups[0].fVerseList[1], (NoteBookVerse{3, 4}));
}

TEST(NotesFileTest, ReadsNotesWithTheirSlices) {
  NotesFileImage image;
  ASSERT_EQ(ReadNotesImage(SampleFile(false), image), NotesReadResult::ok);
  TNoteTextInfoRec note;
  ASSERT_TRUE(ReadGroupNote(image.fTextGroups[0], 2, note));
  EXPECT_EQ(std::string(note.chars.begin(), note.chars.end()), "yes");
  EXPECT_EQ(note.bkNum, 3);
  ASSERT_TRUE(ReadGroupNote(image.fToolGroups[0], 1, note));
  EXPECT_EQ(std::string(note.chars.begin(), note.chars.end()), "see!");
  EXPECT_EQ(note.charNum, 10);
  EXPECT_EQ(note.urlOffsets, std::vector<int32_t>{0});
  EXPECT_EQ(std::string(note.urlChars.begin(), note.urlChars.end()), "a.example");
  EXPECT_FALSE(ReadGroupNote(image.fToolGroups[0], 2, note));
  EXPECT_FALSE(ReadGroupNote(image.fToolGroups[0], 0, note));
}

TEST(NotesFileTest, EmptyFileAndNewerVersion) {
  NotesFileImage image;
  EXPECT_EQ(ReadNotesImage(TNotesBytes(false).FileHead(0, 0, 0).Get(), image), NotesReadResult::ok);
  EXPECT_TRUE(image.fTextGroups.empty());
  // A newer version is refused whatever follows.
  EXPECT_EQ(ReadNotesImage(TNotesBytes(false).FileHead(1, 5, 5).Get(), image), NotesReadResult::newerVersion);
}

TEST(NotesFileTest, DamagedFilesAreRefusedWithoutHugeAllocations) {
  const std::vector<uint8_t> good = SampleFile(false);
  struct Case {
    const char* what;
    size_t offset;  // where an int32 is overwritten; SIZE_MAX truncates instead
    int32_t value;
  };
  const size_t textInfo = 4 + 140 + 4 + 8 + 8;
  const Case cases[] = {
      {"truncated in the last group", SIZE_MAX, 0},
      {"huge text group count", 8, 0x7fffffff},
      {"negative tool group count", 12, -1},
      {"verse counts differ", 4 + 140 + 8, 3},
      {"huge note count", textInfo, 0x40000000},
      {"huge character count", textInfo + 4, 0x7fffff00},
      {"negative style count", textInfo + 8, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    if (c.offset == SIZE_MAX) {
      bytes.resize(bytes.size() - 3);
    } else {
      for (int i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
    }
    NotesFileImage image;
    EXPECT_EQ(ReadNotesImage(bytes, image), NotesReadResult::damaged);
    EXPECT_TRUE(image.fTextGroups.empty());
  }
}

TEST(NotesFileTest, NoteSlicesOutsideTheirBlocksAreNotReadAndDamageTheFile) {
  NotesFileImage image;
  ASSERT_EQ(ReadNotesImage(SampleFile(false), image), NotesReadResult::ok);
  TNewUserNoteInfo tool = image.fToolGroups[0];
  TNoteTextInfoRec note;
  struct Case {
    const char* what;
    void (*damage)(TNewNotesHeaderRec&, TNewUserNoteInfo&);
  };
  const Case cases[] = {
      {"characters past the block", [](TNewNotesHeaderRec& h, TNewUserNoteInfo&) { h.charCount = 5; }},
      {"negative character start", [](TNewNotesHeaderRec& h, TNewUserNoteInfo&) { h.charStart = -1; }},
      {"style run past the block", [](TNewNotesHeaderRec& h, TNewUserNoteInfo&) { h.styleStart = 2; }},
      {"URL offset past its block", [](TNewNotesHeaderRec&, TNewUserNoteInfo& g) { g.fUrlPointers[0] = 40; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TNewUserNoteInfo g = tool;
    c.damage(g.fHeaders[0], g);
    EXPECT_FALSE(ReadGroupNote(g, 1, note));
    // Such a note could be neither changed nor repaired: the file is damaged.
    NotesFileImage damaged = image;
    damaged.fToolGroups[0] = g;
    NotesFileImage back;
    EXPECT_EQ(ReadNotesImage(WriteNotesImage(damaged), back), NotesReadResult::damaged);
    EXPECT_TRUE(back.fToolGroups.empty());
  }
}

TEST(NotesFileTest, OlderStyleValuesAreMendedOnRead) {
  TNewUserNoteInfo g;
  g.fIsTool = true;
  g.fToolName = "T";
  TNoteTextInfoRec n;
  n.chars = {'a', 'b', 'c'};
  TNewNotesStyleRec s;
  s.startChar = -65535;  // 1 stored as a 16-bit value with the sign bit set
  s.size = 1;
  n.styles = {s};
  BuildNotesGroup(g, {n});
  TNoteTextInfoRec read;
  ASSERT_TRUE(ReadGroupNote(g, 1, read));
  ASSERT_EQ(read.styles.size(), 2u);
  EXPECT_EQ(read.styles[0].startChar, 1);
  // A last run of size 1 gains a readable run at the note's end.
  EXPECT_EQ(read.styles[1].startChar, 3);
  EXPECT_EQ(read.styles[1].size, 12);
}

TEST(NotesFileTest, BuiltGroupsGiveStartsSizesAndOffsets) {
  TNewUserNoteInfo g;
  g.fIsTool = true;
  g.fToolName = "Tool";
  std::vector<TNoteTextInfoRec> notes(3);
  notes[0].chars = {'x', 'y'};
  notes[0].styles.resize(1);
  notes[1].urlOffsets = {0, 3};
  notes[1].urlChars = {'a', 'b', 'c', 'd', 'e'};
  notes[2].chars = {'z'};
  notes[2].styles.resize(2);
  notes[2].pictOffsets = {0, 2};
  notes[2].pictBytes = {1, 2, 3, 4};
  notes[2].urlOffsets = {0};
  notes[2].urlChars = {'q'};
  BuildNotesGroup(g, notes);
  EXPECT_EQ(g.fInfo, (TNewNotesInfoRec{3, 3, 3, 0, 0, 3, 6, 2, 4}));
  EXPECT_EQ(g.fUrlPointers, (std::vector<int32_t>{0, 3, 5}));
  EXPECT_EQ(g.fPicturePointers, (std::vector<int32_t>{0, 2}));
  const TNewNotesHeaderRec& h = g.fHeaders[2];
  EXPECT_EQ(h.charStart, 2);
  EXPECT_EQ(h.styleStart, 2);
  EXPECT_EQ(h.urlStart, 3);
  EXPECT_EQ(h.pictStart, 1);
  // A note without items still starts at 1 or later.
  EXPECT_EQ(g.fHeaders[0].urlStart, 1);
  EXPECT_EQ(g.fHeaders[1].styleStart, 2);
  for (int32_t n = 1; n <= 3; ++n) {
    TNoteTextInfoRec back;
    ASSERT_TRUE(ReadGroupNote(g, n, back));
    EXPECT_TRUE(NotesEqual(back, notes[static_cast<size_t>(n - 1)])) << n;
  }
  // 32 + 164 + 3 × 104 + 4 × 5 offsets + 3 chars + 3 × 156 styles + 6 + 4 bytes.
  EXPECT_EQ(g.FileSize(), 32 + 164 + 312 + 20 + 3 + 468 + 10);
  NotesFileImage image;
  image.fToolGroups.push_back(g);
  EXPECT_EQ(static_cast<int64_t>(WriteNotesImage(image).size()), 144 + g.FileSize());
}

TEST(NotesFileTest, ToolNamesAreClippedToTheirField) {
  NotesFileImage image;
  TNewUserNoteInfo g;
  g.fIsTool = true;
  g.fToolName = std::string(40, 'n');
  BuildNotesGroup(g, {TNoteTextInfoRec()});
  image.fToolGroups.push_back(g);
  NotesFileImage back;
  ASSERT_EQ(ReadNotesImage(WriteNotesImage(image), back), NotesReadResult::ok);
  EXPECT_EQ(back.fToolGroups[0].fToolName, std::string(31, 'n'));
}

TEST(NotesFileTest, FindNoteByPosition) {
  TNewUserNoteInfo g;
  EXPECT_FALSE([&] {
    int32_t pos = -1;
    bool found = FindNoteByPosition(g, 1, 1, pos, false, 0);
    EXPECT_EQ(pos, 1);
    return found;
  }());
  std::vector<TNoteTextInfoRec> notes(3);
  const int32_t places[3][3] = {{2, 1, 10}, {2, 1, 40}, {5, 0, 0}};
  for (size_t i = 0; i < 3; ++i) {
    notes[i].bkNum = places[i][0];
    notes[i].vsNum = places[i][1];
    notes[i].charNum = places[i][2];
  }
  BuildNotesGroup(g, notes);
  struct Case {
    int32_t bk, vs, ch;
    bool anyChar;
    bool found;
    int32_t pos;  // 0: either of two
  };
  const Case cases[] = {
      {2, 1, 40, false, true, 2}, {2, 1, 10, false, true, 1}, {2, 1, 20, false, false, 2},
      {2, 1, 99, true, true, 0},  {9, 0, 0, false, false, 4}, {1, 0, 0, false, false, 1},
  };
  for (const Case& c : cases) {
    int32_t pos = 0;
    EXPECT_EQ(FindNoteByPosition(g, c.bk, c.vs, pos, c.anyChar, c.ch), c.found) << c.bk << ":" << c.ch;
    if (c.pos != 0) EXPECT_EQ(pos, c.pos);
    else EXPECT_TRUE(pos == 1 || pos == 2);
    if (!c.anyChar) {
      int32_t scanned = 0;
      EXPECT_EQ(FindNoteInHeaders(g, c.bk, c.vs, c.ch, scanned), c.found);
      EXPECT_EQ(scanned, c.pos);
    }
  }
  int32_t first = 0, last = 0;
  GetVerseNoteRange(g, 2, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  GetVerseNoteRange(g, 3, first, last);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 3);
  GetVerseNoteRange(g, 4, first, last);
  EXPECT_EQ(first, 0);
}

}  // namespace
