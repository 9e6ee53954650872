#include "panes/tools/tool_blanks.h"

#include "panes/tools/blank_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/modules/proto_module.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_answers.h"
#include "modules/tools/tool_file_writer.h"
#include "settings/files/settings_files_fixture.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace fs = std::filesystem;

namespace {

std::string* gFolder = nullptr;
std::string ToolAnswersFolder() { return *gFolder; }

// Units 40, 41 and 42 in one row, starting at 0, 10 and 25.
const TRowUnits kThreeUnits{40, {0, 10, 25}};

class ToolBlanksTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    fFolder = Folder() + "Answers";
    gFolder = &fFolder;
    SetAnswersFolderProc(&ToolAnswersFolder);
    fSavedSetting = GetBoolSetting(kSettingExportAsQuorva);
  }
  void TearDown() override {
    SetBoolSetting(kSettingExportAsQuorva, fSavedSetting, true);
    SetAnswersFolderProc(nullptr);
    gFolder = nullptr;
    SettingsFilesTest::TearDown();
  }
  // The answers file a workbook's store reads, written as given.
  void WriteAnswers(const std::string& tool, const std::string& json) {
    fs::create_directories(fs::path(fFolder) / tool);
    WriteBytes((fs::path(fFolder) / tool / "default.answers").string(), json);
  }
  // Articles: units below 5 are in article 1, the rest in article 2.
  static TBlankExportSource Workbook() {
    TBlankExportSource source;
    source.moduleName = "My Workbook";
    source.firstUnit = 1;
    source.lastUnit = 8;
    source.articleOf = [](int32_t unit) { return unit < 5 ? 1 : 2; };
    source.articleTitle = [](int32_t article) { return article == 1 ? std::string("Lesson One") : "Lesson Two"; };
    return source;
  }

  std::string fFolder;
  bool fSavedSetting = false;
};

TEST(BlankKeys, ABlankIsKeyedByItsOwnUnitAndOffset) {
  struct Case {
    const TRowUnits* row;
    int32_t position;
    TBlankKey key;
    TBlankKey earlier;
  };
  const TRowUnits single{7, {0}};
  const Case cases[] = {
      {&kThreeUnits, 3, {40, 3}, {41, 3}},    // the earlier key named the next unit
      {&kThreeUnits, 12, {41, 2}, {42, 2}},
      {&kThreeUnits, 10, {41, 0}, {42, 0}},
      {&kThreeUnits, 30, {42, 5}, {42, 20}},  // and in the last unit counted from the one before
      {&single, 5, {7, 5}, {7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(BlankKeyInRow(*c.row, c.position), c.key);
    EXPECT_EQ(EarlierBlankKeyInRow(*c.row, c.position), c.earlier);
  }
  // The same blank (unit 41, offset 2) in a row of its own keeps its key.
  EXPECT_EQ(BlankKeyInRow(TRowUnits{41, {0}}, 2), BlankKeyInRow(kThreeUnits, 12));
  EXPECT_EQ(BlankKeyInRow(TRowUnits{41, {0, 30}}, 2), BlankKeyInRow(kThreeUnits, 12));
}

TEST_F(ToolBlanksTest, AnAnswerComesBackAfterTheStoreWasClosedWhateverTheRows) {
  {
    TToolBlanks store("Workbook", "default", "");
    StoreBlankAnswer(store, BlankKeyInRow(kThreeUnits, 12), "in the beginning");
  }
  TToolBlanks reopened("Workbook", "default", "");
  std::string answer;
  EXPECT_TRUE(ReadBlankAnswer(reopened, kThreeUnits, 12, answer));
  EXPECT_EQ(answer, "in the beginning");
  EXPECT_TRUE(ReadBlankAnswer(reopened, TRowUnits{41, {0}}, 2, answer));
  EXPECT_EQ(answer, "in the beginning");
  // A neighbouring blank has none.
  EXPECT_FALSE(ReadBlankAnswer(reopened, kThreeUnits, 3, answer));
}

TEST_F(ToolBlanksTest, AnAnswerTypedClosedAndReopenedComesBack) {
  TUserText field;
  field.Init(nullptr, nullptr, BWRect{0, 200, 0, 20}, "Test", 12, RGBColor{}, false);
  field.fText->fUTF8 = true;
  {
    TToolBlanks store("Workbook", "default", "");
    TOpenBlank open;
    OpenBlankAnswer(open, store, kThreeUnits, 12, 11.6f, &field);
    EXPECT_EQ(open.key, (TBlankKey{41, 2}));
    EXPECT_EQ(open.fontSize, 12);
    EXPECT_EQ(field.fText->fLength, 0);
    field.fText->InsertString("the light of men");
    ASSERT_TRUE(CloseBlankAnswer(open, &store, &field));
    EXPECT_EQ(open.key.unit, 0);
    EXPECT_EQ(field.fText->fLength, 0);
    EXPECT_FALSE(CloseBlankAnswer(open, &store, &field));  // nothing open any more
  }
  TToolBlanks reopened("Workbook", "default", "");
  TOpenBlank open;
  OpenBlankAnswer(open, reopened, TRowUnits{41, {0}}, 2, 12, &field);  // another grouping of the rows
  EXPECT_EQ(field.fText->GetText(), "the light of men");

  // A field typing legacy bytes stores them as UTF-8.
  field.fText->fUTF8 = false;
  ResetBlankText(&field);
  field.fText->InsertString("caf\x8E");
  ASSERT_TRUE(CloseBlankAnswer(open, &reopened, &field));
  std::string answer;
  EXPECT_TRUE(reopened.GetAnswer(41, 2, answer));
  EXPECT_EQ(answer, "caf\xC3\xA9");
}

TEST_F(ToolBlanksTest, AnAnswerUnderTheEarlierKeyMovesToTheBlanksOwnKey) {
  // Stored while unit 41 was the middle of a row: under unit 42.
  WriteAnswers("Workbook", R"({"42": {"2": "light"}})");
  TToolBlanks store("Workbook", "default", "");
  std::string answer;
  ASSERT_TRUE(ReadBlankAnswer(store, kThreeUnits, 12, answer));
  EXPECT_EQ(answer, "light");
  EXPECT_TRUE(store.GetAnswer(41, 2, answer));
  EXPECT_FALSE(store.GetAnswer(42, 2, answer));
  EXPECT_EQ(store.GetGroups(), std::vector<int32_t>{41});
  // Now found from any grouping, and saved that way.
  TToolBlanks reopened("Workbook", "default", "");
  EXPECT_TRUE(ReadBlankAnswer(reopened, TRowUnits{41, {0}}, 2, answer));
  EXPECT_EQ(answer, "light");
}

// A search window's reference list: index n stands for the absolute reference 1000 + n.
class TShiftedModule : public TProtoModule {};
class TShiftedRefs : public TProtoRefList {
 public:
  explicit TShiftedRefs(TProtoModule* module) : TProtoRefList(module, false) {}
  int64_t GetRef(int32_t index, bool absolute) const override { return absolute ? 1000 + index : index; }
};

TEST_F(ToolBlanksTest, ASearchWindowKeysBlanksByTheAbsoluteReference) {
  WriteAnswers("Workbook", R"({"1042": {"2": "old"}})");
  TShiftedModule module;
  TShiftedRefs refs(&module);
  TToolBlanks store("Workbook", "default", "");
  std::string answer;
  ASSERT_TRUE(ReadBlankAnswer(store, kThreeUnits, 12, answer, &refs));
  EXPECT_EQ(answer, "old");
  EXPECT_EQ(store.GetGroups(), std::vector<int32_t>{1041});
  EXPECT_EQ(KeyThroughRefList(BlankKeyInRow(kThreeUnits, 30), &refs), (TBlankKey{1042, 5}));
}

TEST_F(ToolBlanksTest, TheExportListsEachUnitsAnswersUnderItsArticleWithALink) {
  // Unit 3's second member is no text: it is skipped but still counted.
  WriteAnswers("Workbook", R"({"3": {"12": "gamma", "0": "alpha", "7": 5}, "6": {"2": "beta"}, "9": {"1": "late"}})");
  TToolBlanks store("Workbook", "default", "");
  struct Case {
    bool programLinks;
    std::string prefix;
  };
  const Case cases[] = {{true, "quorva://"}, {false, "https://brackwyn.com/link/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    TSingleVerse out;
    ASSERT_TRUE(BuildBlankAnswersExport(store, Workbook(), c.programLinks, out));
    const std::string golden = "Lesson One\r"
                               "\t [" + c.prefix + "read/My_Workbook#3]\r"
                               "\t\t1: alpha\r"
                               "\t\t3: gamma\r"
                               "Lesson Two\r"
                               "\t [" + c.prefix + "read/My_Workbook#6]\r"
                               "\t\t1: beta\r";
    EXPECT_EQ(out.Text(), golden);
  }

  SetBoolSetting(kSettingExportAsQuorva, true, true);
  const std::string path = Folder() + "Answers.rtf";
  bool error = true;
  ASSERT_TRUE(ExportBlankAnswers(store, Workbook(), "My Workbook", path, error));
  EXPECT_FALSE(error);
  const std::string rtf = ReadWholeFile(path);
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  EXPECT_NE(rtf.find("quorva://read/My_Workbook#6"), std::string::npos);
  EXPECT_EQ(rtf.find("late"), std::string::npos);  // unit 9 lies outside the pane
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(ToolBlanksTest, AWorkbookToolGivesTheExportItsArticlesAndTitles) {
  TToolFileSpec spec;
  spec.docName = "Work Book";
  spec.fields = {{"English", 1, {"word"}, {}}};
  spec.titles = {"Lesson One", "Lesson Two"};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 3};
  spec.entryWordTotals = {0, 0, 0, 0};
  const std::string path = Folder() + "Work Book.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  WriteAnswers("Work Book", R"({"2": {"1": "one"}, "4": {"1": "four"}})");
  TToolBlanks store("Work Book", "default", "");
  TSingleVerse out;
  ASSERT_TRUE(BuildBlankAnswersExport(store, ToolBlankExportSource(tool.get()), true, out));
  EXPECT_EQ(out.Text(), "Lesson One\r\t [quorva://read/Work_Book#2]\r\t\t1: one\r"
                        "Lesson Two\r\t [quorva://read/Work_Book#4]\r\t\t1: four\r");
}

TEST_F(ToolBlanksTest, OddStoresExportWhatTheyHoldOrNothing) {
  struct Case {
    const char* json;
    const char* exported;  // nullptr: nothing to export
  };
  const Case cases[] = {
      {"{}", nullptr},
      {"[1, 2]", nullptr},
      {"not json at all", nullptr},
      {R"({"3": 5, "x": {"1": "a"}, "99999999999": {"1": "b"}, "4": {}})", nullptr},
      {R"({"3": {"a": "skipped", "1": null, "2": "kept"}})", "Lesson One\r\t [quorva://read/My_Workbook#3]\r\t\t2: kept\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    WriteAnswers("Odd", c.json);
    TToolBlanks store("Odd", "default", "");
    TSingleVerse out;
    const bool built = BuildBlankAnswersExport(store, Workbook(), true, out);
    EXPECT_EQ(built, c.exported != nullptr);
    if (c.exported != nullptr) EXPECT_EQ(out.Text(), c.exported);
    std::string answer;
    EXPECT_FALSE(ReadBlankAnswer(store, TRowUnits{3, {0}}, 1, answer) && answer == "a");
  }
}

TEST_F(ToolBlanksTest, WithoutAnswersTheExportAlertsAndWritesNothing) {
  fLocal.fTexts[{kBlankAlertList, kNoAnswersAlert}] = "“%@” holds no answers to export.";
  TToolBlanks store("Empty", "default", "");
  const std::string path = Folder() + "None.rtf";
  bool error = false;
  EXPECT_FALSE(ExportBlankAnswers(store, Workbook(), "Empty", path, error));
  EXPECT_FALSE(error);
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, kBlankAlertList);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"“Empty” holds no answers"), std::u16string::npos);
}

TEST(BlankDrawing, FramesAndAnswerPlacesByType) {
  struct Case {
    int32_t type;
    float width;
    bool framed;
    BWRect frame;
    float pen;
  };
  // Pen at (100, 50), blank 40 wide and 20 high, drawing bounds ending at 130.
  const Case cases[] = {
      {1, 40, true, {100 - 3 - 4, 100 + 40 - 3 + 4, 50 + 6 - 20 - 4, 50 + 3 + 4}, 1.2f},
      {3, 40, true, {100 - 4, 124 + 4, 30 - 4, 50 + 4}, 0},  // cut at the bounds less 6
      {2, 40, false, {}, 0},
      {1, 0, false, {}, 0},
      {3, -5, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.width);
    BWRect frame{};
    float pen = -1;
    ASSERT_EQ(BlankFrameRect(c.type, 100, 50, c.width, 20, 130, frame, pen), c.framed);
    if (!c.framed) continue;
    EXPECT_FLOAT_EQ(frame.left, c.frame.left);
    EXPECT_FLOAT_EQ(frame.right, c.frame.right);
    EXPECT_FLOAT_EQ(frame.top, c.frame.top);
    EXPECT_FLOAT_EQ(frame.bottom, c.frame.bottom);
    EXPECT_FLOAT_EQ(pen, c.pen);
  }
  BWRect answer{};
  ASSERT_TRUE(BlankAnswerRect(1, 100, 50, 40, 20, 500, 5, 12, 4, answer));
  EXPECT_FLOAT_EQ(answer.left, 95);
  EXPECT_FLOAT_EQ(answer.right, 135);
  EXPECT_FLOAT_EQ(answer.top, 38);
  EXPECT_FLOAT_EQ(answer.bottom, 54);
  for (int32_t type : {2, 3}) {
    ASSERT_TRUE(BlankAnswerRect(type, 100, 50, 40, 20, 500, 5, 12, 4, answer));
    EXPECT_FLOAT_EQ(answer.left, 100);  // back on the blank's own left and top
    EXPECT_FLOAT_EQ(answer.top, 30);
    EXPECT_FLOAT_EQ(answer.right, 144);
  }
  EXPECT_FALSE(BlankAnswerRect(3, 100, 50, 0, 20, 500, 5, 12, 4, answer));
  EXPECT_EQ(KeyboardLanguageIcon(2), 351);
  EXPECT_EQ(KeyboardLanguageIcon(3), 352);
  EXPECT_EQ(KeyboardLanguageIcon(1), 350);
}

}  // namespace
