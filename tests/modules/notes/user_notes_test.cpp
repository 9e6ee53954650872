#include "modules/notes/user_notes.h"

#include <gtest/gtest.h>

#include <memory>

#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "notes_test_support.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

class UserNotesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAlertSink(&fAlerts); }
  void TearDown() override { SetAlertSink(nullptr); }

  std::string Path(const std::string& name = "Mine.zazorovo") const { return fTemp.Path() + name; }
  std::unique_ptr<TNewUserNotes> Open(const NotesFileImage& image, bool& error) {
    EXPECT_TRUE(WriteNotesFixture(Path(), image));
    error = false;
    return std::make_unique<TNewUserNotes>(Path(), error);
  }
  std::unique_ptr<TNewUserNotes> Reopen() {
    bool error = false;
    auto notes = std::make_unique<TNewUserNotes>(Path(), error);
    EXPECT_FALSE(error);
    return notes;
  }

  TTempPathOverride fTemp;
  TRecordingAlertSink fAlerts;
  TNotesHooks fHooks;
  TFakeNotesTool fTool{"Lexicon"};
};

TEST_F(UserNotesTest, ToolNotesAreStoredReplacedAndDeletedByPlaceAndCharacter) {
  bool error = false;
  auto notes = Open(NotesFileImage(), error);
  ASSERT_FALSE(error);
  bool isNew = false;
  // Place 205: article 2, paragraph 5.
  notes->StoreNote(205, 40, error, isNew, MakeNote("forty"), &fTool);
  EXPECT_TRUE(isNew);
  notes->StoreNote(205, 10, error, isNew, MakeNote("ten"), &fTool);
  EXPECT_TRUE(isNew);
  notes->StoreNote(150, 0, error, isNew, MakeNote("earlier"), &fTool);
  ASSERT_FALSE(error);
  EXPECT_EQ(TNotesHooks::gSyncRequests, 3);

  auto back = Reopen();
  ASSERT_EQ(back->GetNoteCount(&fTool), 3);
  int32_t note = 0;
  ASSERT_TRUE(back->FindNoteIndex(&fTool, 205, note, false, 40));
  TNoteTextInfoRec read;
  ASSERT_TRUE(back->ReadNote(1, note, true, read));
  EXPECT_EQ(NoteText(read), "forty");
  EXPECT_EQ(note, 3);  // kept in order of article, paragraph, character
  EXPECT_FALSE(back->FindNoteIndex(&fTool, 205, note, false, 20));
  EXPECT_TRUE(back->FindNoteIndex(&fTool, 205, note, true, 20));
  int32_t charNum = 0;
  int32_t place = 0;
  ASSERT_TRUE(back->GetNotePosition(&fTool, 2, charNum, place));
  EXPECT_EQ(place, 205);
  EXPECT_EQ(charNum, 10);

  fHooks.gNow = 2000;
  notes->StoreNote(205, 10, error, isNew, MakeNote("TEN"), &fTool);
  EXPECT_FALSE(isNew);
  back = Reopen();
  ASSERT_TRUE(back->ReadNote(1, 2, true, read));
  EXPECT_EQ(NoteText(read), "TEN");
  EXPECT_EQ(back->GetNoteDate(1, 2, true), 2000);
  EXPECT_EQ(back->GetNoteDate(1, 1, true), 1000);

  bool deleted = false;
  bool found = false;
  for (auto [p, c] : {std::pair{205, 10}, {205, 40}, {150, 0}}) {
    notes->DeleteNote(p, c, error, deleted, found, &fTool);
    EXPECT_TRUE(deleted);
  }
  ASSERT_FALSE(error);
  // The group went with its last note.
  EXPECT_EQ(Reopen()->GetNoteCount(nullptr), 0);
}

TEST_F(UserNotesTest, ReferenceToolNotesArePlacedByTheToolsArticles) {
  TToolFileSpec spec;
  spec.fields = {{"Greek", 2, {"agape", "logos"}, {}}};
  spec.articleTitle = {1, 2, 1};
  spec.titles = {"Alpha", "Beta", "Gamma"};
  spec.articleStart = {1, 3, 4};
  spec.entryWordTotals = {2, 5, 6, 9, 12};
  const std::string toolPath = fTemp.Path() + "lex.qvh";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(toolPath));
  bool error = false;
  std::unique_ptr<THelpsVersion> tool(THelpsVersion::Create(OpenModuleTestFile(toolPath), error, false, 0));
  ASSERT_TRUE(tool);
  gNoteToolArticleHook = HelpsToolArticle;
  gNoteToolFirstParagraphHook = HelpsToolFirstParagraph;
  auto notes = Open(NotesFileImage(), error);
  bool isNew = false;
  notes->StoreNote(5, 7, error, isNew, MakeNote("third article"), tool.get());
  ASSERT_FALSE(error);
  TNoteTextInfoRec read;
  ASSERT_TRUE(Reopen()->ReadNote(1, 1, true, read));
  // Entry 5 lies in article 3, which begins at entry 4.
  EXPECT_EQ(read.bkNum, 3);
  EXPECT_EQ(read.vsNum, 1);
  EXPECT_EQ(read.charNum, 7);
  int32_t charNum = 0, place = 0;
  ASSERT_TRUE(notes->GetNotePosition(tool.get(), 1, charNum, place));
  EXPECT_EQ(place, 5);
}

TEST_F(UserNotesTest, FailedWriteKeepsFileAndGroupsAsTheyWere) {
  NotesFileImage image;
  image.fToolGroups.push_back(MakeToolGroup("Lexicon", {MakeNote("kept", 1, 0, 0, 5)}));
  bool error = false;
  auto notes = Open(image, error);
  ASSERT_FALSE(error);
  const std::vector<uint8_t> before = FileBytes(Path());
  gNotesFileWriter = [](const std::string&, const std::vector<uint8_t>&) { return false; };
  TFakeNotesTool other("Atlas");
  bool isNew = false;
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  bool deleted = false, found = false;
  const Step steps[] = {
      {"new note in a new group", [&] { notes->StoreNote(300, 0, error, isNew, MakeNote("x"), &other); }},
      {"replacement", [&] { notes->StoreNote(100, 0, error, isNew, MakeNote("y"), &fTool); }},
      {"deletion", [&] { notes->DeleteNote(100, 0, error, deleted, found, &fTool); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    error = false;
    s.run();
    EXPECT_TRUE(error);
    EXPECT_EQ(FileBytes(Path()), before);
    EXPECT_EQ(notes->GetNoteCount(nullptr), 1);
    TNoteTextInfoRec read;
    ASSERT_TRUE(notes->ReadNote(1, 1, true, read));
    EXPECT_EQ(NoteText(read), "kept");
  }
  EXPECT_FALSE(deleted);
  // A failed write still asks for a sync.
  EXPECT_EQ(TNotesHooks::gSyncRequests, 3);
}

TEST_F(UserNotesTest, OpeningRefusesNewerAndDamagedFiles) {
  NotesFileImage image;
  image.fHeader.version = 1;
  // WriteNotesImage writes the program's own version; patch the field afterwards.
  std::vector<uint8_t> bytes = WriteNotesImage(image);
  bytes[4] = 1;
  {
    std::ofstream out(Path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool error = false;
  TNewUserNotes newer(Path(), error);
  EXPECT_TRUE(error);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  bytes.resize(20);
  bytes[4] = 0;
  {
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  error = false;
  TNewUserNotes damaged(Path(), error);
  EXPECT_TRUE(error);
  error = false;
  TNewUserNotes missing(Path("none.zazorovo"), error);
  EXPECT_TRUE(error);
}

TEST_F(UserNotesTest, OpeningDropsEmptyGroupsAndCountsGroups) {
  NotesFileImage image;
  image.fTextGroups.push_back(MakeTextGroup(0, {MakeNote("a", 1, 1)}));
  image.fTextGroups.push_back(MakeTextGroup(1, {MakeNote("b", 2, 3)}));
  image.fTextGroups.push_back(MakeTextGroup(2, {}));
  image.fToolGroups.push_back(MakeToolGroup("Lexicon", {MakeNote("c", 1)}));
  image.fToolGroups.push_back(MakeToolGroup("", {MakeNote("d", 1)}));
  bool error = false;
  auto notes = Open(image, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(notes->GetNoteCount(nullptr), 3);
  std::string name;
  int16_t corpus = -1;
  notes->GetGroupKey(2, false, name, corpus);
  EXPECT_EQ(corpus, 1);
  notes->GetGroupKey(3, false, name, corpus);
  EXPECT_EQ(corpus, 0);
  EXPECT_EQ(notes->GetNoteDate(9, 1, false), 0);
}

TEST_F(UserNotesTest, AcceptsNotesForTextsAndReferenceTools) {
  bool error = false;
  auto notes = Open(NotesFileImage(), error);
  TFakeNotesTool userTool("Mine", true);
  TFakeParallel parallel;
  EXPECT_TRUE(notes->AcceptsModule(&fTool));
  EXPECT_FALSE(notes->AcceptsModule(&userTool));
  EXPECT_FALSE(notes->AcceptsModule(&parallel));
  EXPECT_FALSE(notes->AcceptsModule(nullptr));
  TProtoUserNotes base;
  EXPECT_FALSE(base.AcceptsModule(&fTool));
  bool isNew = true;
  base.StoreNote(1, 0, error, isNew, MakeNote("x"), &fTool);
  EXPECT_TRUE(error);
  EXPECT_FALSE(isNew);
}

TEST_F(UserNotesTest, ReplacingANoteKeepsTheFormatRecordsOfTheOthers) {
  std::vector<TNoteTextInfoRec> stored = {MakeNote("one", 1), MakeNote("two", 2), MakeNote("three", 3)};
  stored[0].numFormats = 2;
  stored[1].numFormats = 1;
  stored[2].numFormats = 3;
  NotesFileImage image;
  image.fToolGroups.push_back(MakeToolGroup("Lexicon", stored));
  bool error = false;
  auto notes = Open(image, error);
  bool isNew = false;
  notes->StoreNote(200, 0, error, isNew, MakeNote("TWO"), &fTool);
  ASSERT_FALSE(error);
  auto reopened = Reopen();
  const TNewUserNoteInfo* g = reopened->GetGroup(1, true);
  EXPECT_EQ(g->fInfo.numFormats, 5);
  EXPECT_EQ(g->fHeaders[2].formatStart, 3);
  EXPECT_EQ(g->fHeaders[2].formatCount, 3);
}

TEST_F(UserNotesTest, TextNotesFollowTheVersesOfTheText) {
  std::unique_ptr<TVersion> text = OpenNotesTestText(fTemp.Path());
  ASSERT_TRUE(text);
  bool error = false;
  auto notes = Open(NotesFileImage(), error);
  ASSERT_FALSE(error);
  bool isNew = false;
  // Stored out of order; the verse list and notes stay in verse order.
  // Verse indexes of a text count from -32766.
  const int32_t first = -32766;
  for (int32_t verse : {first + 2, first, first + 1}) notes->StoreNote(verse, 0, error, isNew, MakeNote(std::to_string(verse)), text.get());
  ASSERT_FALSE(error);
  auto back = Reopen();
  const std::vector<NoteBookVerse>* verses = back->GetVerseList(text.get());
  ASSERT_NE(verses, nullptr);
  ASSERT_EQ(verses->size(), 3u);
  EXPECT_TRUE(std::is_sorted(verses->begin(), verses->end()));
  for (int32_t verse : {first, first + 1, first + 2}) {
    int32_t note = 0;
    ASSERT_TRUE(back->FindNoteIndex(text.get(), verse, note, false, 0));
    TNoteTextInfoRec read;
    ASSERT_TRUE(back->ReadNote(1, note, false, read));
    EXPECT_EQ(NoteText(read), std::to_string(verse));
    int32_t place = 0, charNum = -1;
    ASSERT_TRUE(back->GetNotePosition(text.get(), note, charNum, place));
    EXPECT_EQ(place, verse);
    EXPECT_EQ(charNum, 0);
  }
  notes->StoreNote(first + 1, 0, error, isNew, MakeNote("again"), text.get());
  EXPECT_FALSE(isNew);
  bool deleted = false, found = false;
  notes->DeleteNote(first, 0, error, deleted, found, text.get());
  EXPECT_TRUE(deleted);
  EXPECT_EQ(Reopen()->GetVerseList(text.get())->size(), 2u);
}

}  // namespace
