// The navigation document's answer field over a workbook tool pane: closing
// it stores the answer, its keyboard language, the export of the answers
// and the blanks-off switch.

#include "panes/navigation/goto_blanks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../../text/layout/fixed_metrics_render.h"
#include "../core/pane_test_support.h"
#include "foundation/obj.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/records/typed_lists.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_answers.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/navigation/goto_doc.h"
#include "panes/navigation/goto_info.h"
#include "panes/tools/tool_blanks.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"
#include "text/user/text_rows.h"
#include "text/user/user_text.h"

using namespace panetest;

namespace {

std::string* gAnswersFolder = nullptr;
std::string AnswersFolder() { return *gAnswersFolder; }

class TBlankGoToDoc : public TGoToDoc {
 public:
  TBlankGoToDoc() : TGoToDoc(nullptr, kEntryVerseList, "Test", 12, 0, true) {}
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TTestPane(this, kind); }
  // The row a drawn text stands in (the pane text's rows in a window).
  bool FindBlankPane(TText* text, TProtoPane*& pane, TMultiText*& row) override {
    if (fRow == nullptr || fRow->Text(1) != text) return TGoToDoc::FindBlankPane(text, pane, row);
    pane = fCurrentPane;
    row = fRow;
    return true;
  }
  TMultiText* fRow = nullptr;
  TProtoPane* AddToolPane(TProtoVersion* tool) {
    TProtoPane* pane = nullptr;
    MakePane(kToolPane, pane);
    pane->fModule = tool;
    AppendSubModel(this, pane);
    fCurrentPane = pane;
    return pane;
  }
};

class GoToBlanksTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fAnswers = fFolder.Path() + "Answers";
    gAnswersFolder = &fAnswers;
    SetAnswersFolderProc(&AnswersFolder);
    fSavedSetting = GetBoolSetting(kSettingExportAsQuorva);
    TToolFileSpec spec;
    spec.docName = "Work Book";
    spec.fields = {{"English", 1, {"word"}, {}}};
    spec.titles = {"Lesson One", "Lesson Two"};
    spec.articleTitle = {1, 2};
    spec.articleStart = {1, 3};
    spec.entryWordTotals = {0, 0, 0, 0};
    const std::string path = fFolder.Path() + "Work Book.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fDoc = std::make_unique<TBlankGoToDoc>();
    fDoc->AddToolPane(fTool.get());
  }
  void TearDown() override {
    fDoc.reset();
    fTool.reset();
    SetBoolSetting(kSettingExportAsQuorva, fSavedSetting, true);
    SetAnswersFolderProc(nullptr);
    gAnswersFolder = nullptr;
    PaneTest::TearDown();
  }
  // Opens the field over blank (unit, position) with a typed answer.
  void Type(int32_t unit, int32_t position, const std::string& answer) {
    fDoc->fOpenBlank = unit;
    fDoc->fOpenBlankPosition = position;
    fDoc->fBlankFontSize = 14;
    fDoc->GetBlankText()->fText->SetTextString(answer, false);
  }

  TTempFolder fFolder;
  std::string fAnswers;
  bool fSavedSetting = false;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TBlankGoToDoc> fDoc;
};

TEST_F(GoToBlanksTest, ClosingTheFieldStoresItsTextAndClosesIt) {
  Type(4, 7, "grace");
  fDoc->CloseBlankEditor();
  std::string answer;
  ASSERT_TRUE(fTool->GetAnswers()->GetAnswer(4, 7, answer));
  EXPECT_EQ(answer, "grace");
  EXPECT_EQ(fDoc->fOpenBlank, 0);
  EXPECT_EQ(fDoc->fOpenBlankPosition, 0);
  EXPECT_EQ(fDoc->fBlankFontSize, 0);
  EXPECT_EQ(fDoc->GetBlankText()->fText->fLength, 0);

  // Return closes it as well; an emptied field takes the answer away.
  Type(4, 7, "");
  fDoc->DoDefaultButton();
  EXPECT_FALSE(fTool->GetAnswers()->GetAnswer(4, 7, answer) && !answer.empty());
  EXPECT_EQ(fDoc->fOpenBlank, 0);

  // A click on another item closes it as well; its own items do not.
  Type(5, 2, "hope");
  QuorvaEvent event;
  fDoc->DoItemHit(kGoToBlankLanguageItem, event);
  EXPECT_EQ(fDoc->fOpenBlank, 5);
  fDoc->DoItemHit(kGoToBookmarkItem, event);
  EXPECT_EQ(fDoc->fOpenBlank, 0);
  ASSERT_TRUE(fTool->GetAnswers()->GetAnswer(5, 2, answer));
  EXPECT_EQ(answer, "hope");
  fTool->GetAnswers()->RemoveAnswer(5, 2, true);

  // With no field open nothing is stored.
  fDoc->GetBlankText()->fText->SetTextString("stray", false);
  fDoc->CloseBlankEditor();
  EXPECT_TRUE(fTool->GetAnswers()->GetGroups().empty());
}

TEST_F(GoToBlanksTest, AnAnswerBeingTypedIsKeptWhenTheWindowCloses) {
  Type(2, 3, "faith");
  fDoc.reset();
  TToolBlanks reread("Work Book", "default", "");
  std::string answer;
  ASSERT_TRUE(reread.GetAnswer(2, 3, answer));
  EXPECT_EQ(answer, "faith");
}

TEST_F(GoToBlanksTest, TheKeyboardLanguageIsCheckedAndShownByItsIcon) {
  struct Case {
    int32_t language;
    int16_t icon;
  };
  for (const Case& c : {Case{2, 351}, Case{3, 352}, Case{1, 350}}) {
    SCOPED_TRACE(c.language);
    fDoc->HandleActionResponse(knSetKeyboardLanguage, {TActionArg(c.language)});
    EXPECT_EQ(fDoc->fBlankKeyboardLanguage, c.language);
    EXPECT_EQ(fDoc->fBlankLanguageIcon, c.icon);
    TMenu* menu = NewUntitledPopupMenu();
    fDoc->FillItemMenu(kGoToBlankLanguageItem, menu);
    EXPECT_EQ(menu->CountItems(), 3);
    for (int16_t n = 1; n <= menu->CountItems(); ++n) EXPECT_EQ(IsMenuItemChecked(menu, n), n == c.language) << n;
    FreeMenu(menu);
  }
}

TEST_F(GoToBlanksTest, TheExportWritesTheCurrentToolsAnswers) {
  SetBoolSetting(kSettingExportAsQuorva, true, true);
  const std::string path = fFolder.Path() + "Answers.rtf";
  auto write = [&path, this]() {
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(path));
    bool error = false;
    OpenTFile(file, error);
    fDoc->WriteToFile(file, 3, error);
    CloseTFile(file, true);
    DisposeTFile(file);
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  };
  SetText(kBlankAlertList, kNoAnswersAlert, "“%@” holds no answers to export.");
  EXPECT_TRUE(write().empty());
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"“Work Book” holds no answers"), std::u16string::npos);

  Type(2, 5, "love");
  fDoc->CloseBlankEditor();
  const std::string rtf = write();
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  EXPECT_NE(rtf.find("quorva://read/Work_Book#2"), std::string::npos);
  EXPECT_NE(rtf.find("1: love"), std::string::npos);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

TEST_F(GoToBlanksTest, SwitchedOffBlanksTakeNoRoom) {
  InstallGoToBlankHooks();
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  auto text = textlay::MakeText(&render, 200, "Blank here");
  text->fBlanks = std::make_unique<TCurriculumBlankArray>();
  text->fBlanks->AddBlank(6, 1, 3);
  text->fDocument = fDoc.get();
  int16_t height = 0;
  EXPECT_GT(GetReservedExtent(*text, 6, 0, height), 0);
  fDoc->fBlanksOff = true;
  height = 0;
  EXPECT_EQ(GetReservedExtent(*text, 6, 0, height), 0);
  EXPECT_FALSE(fDoc->AllowsTextDrag());
  // A text that is no tool pane's draws nothing, and must not fail.
  fDoc->fBlanksOff = false;
  fDoc->DrawToolBlank(text.get(), 1, PointF{10, 20});
}

TEST_F(GoToBlanksTest, ABlanksFrameAndStoredAnswerAreDrawn) {
  InstallGoToBlankHooks();
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 400, 0, 100};
  setup.fontName = "Test";
  TMultiText row(setup);
  row.fFirstVerse = 7;
  row.fVerseCount = 1;
  row.fTexts[1] = textlay::MakeText(&render, 400, "Fill here: .");
  TText* text = row.Text(1);
  text->fBlanks = std::make_unique<TCurriculumBlankArray>();
  text->fBlanks->AddBlank(11, 1, 4);
  text->fDocument = fDoc.get();
  fDoc->fRow = &row;
  fTool->GetAnswers()->SetAnswer(7, 10, false, "grace");

  struct Case {
    bool blanksOff;
    bool answerDrawn;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.blanksOff);
    fDoc->fBlanksOff = c.blanksOff;
    render.fDrawn.clear();
    fDoc->DrawToolBlank(text, 1, PointF{50, 20});
    bool drawn = false;
    for (const auto& run : render.fDrawn) drawn = drawn || run.text == u"grace";
    EXPECT_EQ(drawn, c.answerDrawn);
  }
  fDoc->fRow = nullptr;
}

}  // namespace
