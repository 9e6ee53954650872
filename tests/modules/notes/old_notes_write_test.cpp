#include <gtest/gtest.h>

#include <filesystem>

#include "modules/notes/notes_merge.h"
#include "modules/notes/notes_open.h"
#include "modules/notes/old_notes.h"
#include "modules/text/version.h"
#include "notes_test_support.h"
#include "platform/fonts/system_font.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

class OldNotesWriteTest : public ::testing::Test {
 protected:
  std::string Write(const TOldFileSpec& spec, const std::string& name = "Old.notes") {
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(WriteBytesFile(path, OldNotesBytes(spec)));
    return path;
  }
  std::unique_ptr<TUserNotes> Open(const std::string& path) {
    bool error = false;
    auto notes = std::make_unique<TUserNotes>(path, error);
    EXPECT_FALSE(error);
    return notes;
  }
  static TOldFileSpec ThreeNotes() {
    TOldFileSpec spec;
    spec.notes = {{1, 1, "one", 10}, {1, 2, "two", 20}, {1, 3, "three", 30}};
    return spec;
  }
  TTempPathOverride fTemp;
  TNotesHooks fHooks;
};

TEST_F(OldNotesWriteTest, WritingTheNotesInMemoryGivesTheFileBackByteForByte) {
  TOldFileSpec spec = ThreeNotes();
  spec.corpus = 5;
  spec.fonts = {{2, "Palatino"}, {7, "Optima"}};
  spec.notes[1].fontCode = 7;
  const std::string path = Write(spec);
  EXPECT_EQ(WriteOldNotesBytes(*Open(path)), OldNotesBytes(spec));
}

TEST_F(OldNotesWriteTest, OneChangeWritesTheWholeFileWithShiftedPointersAndDates) {
  struct Case {
    const char* what;
    int32_t index;
    bool isNew, isDelete;
    std::vector<TOldNoteSpec> want;
  };
  const double now = fHooks.gNow;
  const Case cases[] = {
      {"append", 4, true, false, {{1, 1, "one", 10}, {1, 2, "two", 20}, {1, 3, "three", 30}, {1, 4, "new", now}}},
      {"insert first", 1, true, false, {{1, 0, "new", now}, {1, 1, "one", 10}, {1, 2, "two", 20}, {1, 3, "three", 30}}},
      {"replace by a longer note", 2, false, false, {{1, 1, "one", 10}, {1, 2, "new", now}, {1, 3, "three", 30}}},
      {"delete the first", 1, false, true, {{1, 2, "two", 20}, {1, 3, "three", 30}}},
      {"delete the last", 3, false, true, {{1, 1, "one", 10}, {1, 2, "two", 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write(ThreeNotes());
    auto notes = Open(path);
    TOldNoteChange change;
    change.isNew = c.isNew;
    change.isDelete = c.isDelete;
    change.note.chars = {'n', 'e', 'w'};
    change.note.styles = {OldNoteStyleRec{0, -1, 12, 0, 1, 0, 0}};
    if (c.isNew) notes->fVerseList.insert(notes->fVerseList.begin() + (c.index - 1), NoteBookVerse{1, static_cast<int16_t>(c.index == 1 ? 0 : 4)});
    if (c.isDelete) notes->fVerseList.erase(notes->fVerseList.begin() + (c.index - 1));
    bool error = false;
    notes->WriteOldNoteChange(c.index, change, error);
    ASSERT_FALSE(error);
    TOldFileSpec want;
    want.notes = c.want;
    EXPECT_EQ(FileBytes(path), OldNotesBytes(want));
    // The notes in memory are those of the file.
    EXPECT_EQ(WriteOldNotesBytes(*notes), OldNotesBytes(want));
  }
}

TEST_F(OldNotesWriteTest, AFailedWriteLeavesTheFileAndTheNotesInMemory) {
  const std::string path = Write(ThreeNotes());
  auto notes = Open(path);
  gNotesFileWriter = [](const std::string&, const std::vector<uint8_t>&) { return false; };
  TOldNoteChange change;
  change.note.chars = {'x'};
  bool error = false;
  notes->WriteOldNoteChange(2, change, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(path), OldNotesBytes(ThreeNotes()));
  EXPECT_EQ(WriteOldNotesBytes(*notes), OldNotesBytes(ThreeNotes()));
  // A verse list that does not fit the change is refused before anything is written.
  gNotesFileWriter = WriteNotesFileBytes;
  error = false;
  change.isNew = true;
  notes->WriteOldNoteChange(4, change, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(path), OldNotesBytes(ThreeNotes()));
}

TEST_F(OldNotesWriteTest, OpeningAFileWithoutFontTableNamesItsFontsButNeverWritesIt) {
  int16_t palatino = 0;
  GetFontNumberFromName("Palatino", palatino);
  ASSERT_GT(palatino, 0);
  TOldFileSpec spec = ThreeNotes();
  spec.hasFonts = false;
  spec.notes[0].fontCode = palatino;
  spec.notes[1].fontCode = 30000;   // a number no font has: the replacement font
  spec.notes[2].fontCode = -30001;  // the same font again, under the code it got first
  spec.notes.push_back({1, 4, "four", 40, -6});  // script fonts keep their codes
  const std::string path = Write(spec);
  auto notes = Open(path);
  EXPECT_EQ(FileBytes(path), OldNotesBytes(spec));
  TNoteTextInfoRec note;
  ASSERT_TRUE(notes->ReadNote(0, 1, false, note));
  EXPECT_EQ(note.styles[0].fontName, "Palatino");
  ASSERT_TRUE(notes->ReadNote(0, 2, false, note));
  EXPECT_EQ(note.styles[0].fontName, kReplacementNotesFont);
  ASSERT_TRUE(notes->ReadNote(0, 3, false, note));
  EXPECT_EQ(note.styles[0].fontName, kReplacementNotesFont);
  EXPECT_EQ(notes->fNotes[2].styles[0].fontCode, 30000);
  ASSERT_TRUE(notes->ReadNote(0, 4, false, note));
  EXPECT_EQ(note.styles[0].fontName, "Qubrith");
  EXPECT_EQ(notes->fFonts.FindNotesFontCode("Palatino"), palatino);
  EXPECT_TRUE(notes->fFontsRenumbered);
}

TEST_F(OldNotesWriteTest, StoreAndDeleteThroughTheTextOfTheFilesCorpus) {
  std::unique_ptr<TVersion> text = OpenNotesTestText(fTemp.Path());
  ASSERT_TRUE(text);
  bool error = false;
  const int32_t first = -32766;  // verse 1:1
  TOldFileSpec spec;
  spec.corpus = text->fCorpus;
  spec.notes = {{1, 2, "two", 20}};
  const std::string path = Write(spec);
  auto notes = Open(path);

  TNoteTextInfoRec typed = MakeNote("new note");
  typed.styles[0].fontName = "Qubrith";
  TNewNotesStyleRec palatino = typed.styles[0];
  palatino.fontName = "Palatino";
  palatino.startChar = 4;
  typed.styles.push_back(palatino);
  bool isNew = false;
  notes->StoreNote(first, 0, error, isNew, typed, text.get());
  ASSERT_FALSE(error);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(fHooks.gSyncRequests, 1);
  auto back = Open(path);
  ASSERT_EQ(back->GetNoteCount(text.get()), 2);
  int32_t index = 0;
  ASSERT_TRUE(back->FindNoteIndex(text.get(), first, index, false, 0));
  EXPECT_EQ(index, 1);
  int32_t place = 0, charNum = -1;
  ASSERT_TRUE(back->GetNotePosition(text.get(), 2, charNum, place));
  EXPECT_EQ(place, first + 1);
  EXPECT_EQ(back->fNotes[0].styles[0].fontCode, -6);
  TNoteTextInfoRec read;
  ASSERT_TRUE(back->ReadNote(0, 1, false, read));
  EXPECT_EQ(NoteText(read), "new note");
  EXPECT_EQ(read.styles[0].fontName, "Qubrith");
  EXPECT_EQ(read.styles[1].fontName, "Palatino");
  EXPECT_EQ(back->GetNoteDate(0, 1, false), fHooks.gNow);
  EXPECT_EQ(back->GetNoteDate(0, 2, false), 20);

  notes->StoreNote(first, 0, error, isNew, MakeNote("again"), text.get());
  EXPECT_FALSE(isNew);
  bool deleted = false, found = false;
  notes->DeleteNote(first + 2, 0, error, deleted, found, text.get());
  EXPECT_TRUE(error);  // no note on that verse
  EXPECT_FALSE(found);
  error = false;
  notes->DeleteNote(first + 1, 0, error, deleted, found, text.get());
  EXPECT_FALSE(error);
  EXPECT_TRUE(deleted && found);
  TOldFileSpec want;
  want.corpus = text->fCorpus;
  want.notes = {{1, 1, "again", fHooks.gNow}};
  want.fonts = {{1, "Palatino"}};
  EXPECT_EQ(WriteOldNotesBytes(*Open(path)), OldNotesBytes(want));

  // A text of another corpus cannot put notes into this file.
  TOldFileSpec other;
  other.corpus = static_cast<int16_t>(text->fCorpus + 3);
  auto foreign = Open(Write(other, "Other.notes"));
  foreign->StoreNote(first, 0, error, isNew, MakeNote("x"), text.get());
  EXPECT_TRUE(error);
}

TEST_F(OldNotesWriteTest, MergeJoinsSharedVersesAndMapsTheSourceFonts) {
  TOldFileSpec dest;
  dest.fonts = {{7, "Palatino"}};
  dest.notes = {{1, 1, "a", 10, 7}, {1, 5, "e", 50}};
  TOldFileSpec source;
  source.fonts = {{3, "Palatino"}, {4, "Optima"}};
  source.notes = {{1, 1, "b", 11, 3}, {1, 2, "c", 12, 4}};
  auto to = Open(Write(dest, "Dest.notes"));
  auto from = Open(Write(source, "Source.notes"));
  bool error = false;
  MergeOldNotes(*to, *from, error);
  ASSERT_FALSE(error);
  auto merged = Open(fTemp.Path() + "Dest.notes");
  ASSERT_EQ(merged->fNotes.size(), 3u);
  const OldNote& joined = merged->fNotes[0];
  EXPECT_EQ(std::string(joined.chars.begin(), joined.chars.end()), "a\rb");
  ASSERT_EQ(joined.styles.size(), 2u);
  EXPECT_EQ(joined.styles[1].startChar, 2);
  EXPECT_EQ(joined.styles[1].fontCode, 7);  // Palatino is 7 here
  EXPECT_EQ(merged->fFonts.GetNotesFontName(merged->fNotes[1].styles[0].fontCode), "Optima");
  EXPECT_EQ(merged->GetNoteDate(0, 1, false), fHooks.gNow);
  EXPECT_EQ(merged->GetNoteDate(0, 2, false), fHooks.gNow);
  EXPECT_EQ(merged->GetNoteDate(0, 3, false), 50);

  TOldFileSpec other;
  other.corpus = 9;
  auto foreign = Open(Write(other, "Foreign.notes"));
  MergeOldNotes(*to, *foreign, error);
  EXPECT_TRUE(error);
}

TEST_F(OldNotesWriteTest, TheOpenerChoosesTheClassByExtensionAndTheProbeFindsTheCorpus) {
  TOldFileSpec old;
  old.corpus = 4;
  old.notes = {{2, 3, "x", 1}};
  const std::string oldPath = Write(old);
  NotesFileImage image;
  image.fTextGroups.push_back(MakeTextGroup(6, {MakeNote("y", 7, 8)}));
  const std::string newPath = fTemp.Path() + "New.ZAZOROVO";
  ASSERT_TRUE(WriteNotesFixture(newPath, image));
  struct Case {
    std::string path;
    bool isNew;
    int32_t corpus;
    NoteBookVerse verse;
  };
  const Case cases[] = {{oldPath, false, 4, {2, 3}}, {newPath, true, 6, {7, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    bool error = false;
    std::unique_ptr<TProtoUserNotes> notes = MakeUserNotesForFile(c.path, error);
    ASSERT_FALSE(error);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->fIsNewFormat, c.isNew);
    EXPECT_EQ(notes->ClassName(), c.isNew ? "TNewUserNotes" : "TUserNotes");
    int32_t corpus = -1;
    std::vector<NoteBookVerse> verses;
    ProbeNotesFileCorpus(c.path, corpus, verses);
    EXPECT_EQ(corpus, c.corpus);
    EXPECT_EQ(verses, std::vector<NoteBookVerse>{c.verse});
  }
  // A damaged current file gives no module; a missing one gives no corpus.
  const std::string damaged = fTemp.Path() + "Bad.zazorovo";
  ASSERT_TRUE(WriteBytesFile(damaged, {1, 0, 0, 0, 9}));
  bool error = false;
  EXPECT_FALSE(MakeUserNotesForFile(damaged, error));
  EXPECT_TRUE(error);
  int32_t corpus = -1;
  std::vector<NoteBookVerse> verses{{1, 1}};
  ProbeNotesFileCorpus(fTemp.Path() + "none.notes", corpus, verses);
  EXPECT_EQ(corpus, 0);
  EXPECT_TRUE(verses.empty());
}

TEST_F(OldNotesWriteTest, TheFirstRewriteKeepsACopyOfTheOldFileInTheArchive) {
  static std::string archive;
  archive = fTemp.Path() + "Archive";
  gNotesArchiveFolderHook = [] { return archive; };
  const std::string path = Write(ThreeNotes());
  auto notes = Open(path);
  TOldNoteChange change;
  change.note.chars = {'x'};
  bool error = false;
  notes->WriteOldNoteChange(1, change, error);
  notes->WriteOldNoteChange(2, change, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(FileBytes(archive + "/Old.notes"), OldNotesBytes(ThreeNotes()));
  EXPECT_FALSE(std::filesystem::exists(archive + "/Old1.notes"));  // one copy: the file as it came

  // Without a copy there is no rewrite.
  archive = path;  // a file, not a folder
  auto other = Open(Write(ThreeNotes(), "Other.notes"));
  other->WriteOldNoteChange(1, change, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(fTemp.Path() + "Other.notes"), OldNotesBytes(ThreeNotes()));
  gNotesArchiveFolderHook = nullptr;
}

TEST_F(OldNotesWriteTest, TheDisplayListReadsNotesWithTheirReturns) {
  TOldFileSpec spec;
  spec.notes = {{1, 1, "ten chars.", 1}};
  auto notes = Open(Write(spec));
  TUserDisplayList list(notes.get());
  std::vector<uint8_t> bytes;
  int32_t length = 0;
  ASSERT_TRUE(list.ReadEntryText(1, bytes, length));
  EXPECT_EQ(length, 12);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ten chars.\r\r");
  EXPECT_EQ(list.GetTextLength(1), 10);
  EXPECT_EQ(list.GetStyleCount(1), 1);
  EXPECT_FALSE(list.ReadNoteBytes(2, false, bytes));
  EXPECT_EQ(list.GetTextLength(0), 0);
  TFakeNotesTool tool("Dict");
  TUserDisplayList stray(&tool);
  EXPECT_EQ(stray.GetEntryCount(), 0);
  EXPECT_FALSE(stray.ReadEntryText(1, bytes, length));
}

TEST_F(OldNotesWriteTest, DigitsTypedInAGreekRunBecomeARunOfTheTextFont) {
  TOldFileSpec spec;
  spec.notes = {{1, 1, "ab 12 g", 1, -2}};
  const std::string oldPath = Write(spec);
  auto old = Open(oldPath);
  const std::string newPath = fTemp.Path() + "Old.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(newPath, NotesFileImage()));
  bool error = false;
  TNewUserNotes notes(newPath, error);
  ConvertOldNotes(*old, notes, fTemp.Path() + "Archive", error);
  ASSERT_FALSE(error);
  TNoteTextInfoRec note;
  ASSERT_TRUE(notes.ReadNote(1, 1, false, note));
  ASSERT_EQ(note.styles.size(), 3u);
  const std::string text = NoteText(note);
  EXPECT_EQ(note.styles[0].fontName, "QuorvandelPS-400/FMT");
  EXPECT_NE(note.styles[1].fontName, "QuorvandelPS-400/FMT");
  EXPECT_EQ(note.styles[1].fontCode, 0);
  EXPECT_EQ(note.styles[2].fontName, "QuorvandelPS-400/FMT");
  EXPECT_EQ(text.substr(static_cast<size_t>(note.styles[1].startChar),
                        static_cast<size_t>(note.styles[2].startChar - note.styles[1].startChar)),
            "12 ");
  EXPECT_NE(text.substr(0, 2), "ab");  // the letters became Greek
}

}  // namespace
