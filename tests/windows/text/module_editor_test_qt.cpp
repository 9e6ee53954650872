// The module editor in an offscreen workspace: its length limit, the beep of
// a margin click beside title 1, and the checks that stop a save with the
// offending title selected, before anything is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/core/registries.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "modules/usertools/edited_text_rebuild.h"
#include "modules/usertools/user_tool_writer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "modules/usertools/user_version.h"
#include "platform/services/alerts.h"
#include "platform/text/text_services.h"
#include "support/recording_alert_sink.h"
#include "text/layout/text_object.h"
#include "windows/program_windows_fixture.h"
#include "windows/text/module_editor.h"

namespace {

int gModuleEditorBeeps = 0;

class TModuleEditorProg : public TDialogProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c = ViewClassFor(kind);
    return c.create != nullptr ? c : TDialogProg::GetViewClass(kind);
  }
};

class ModuleEditorQtTest : public ProgramWindowsFixture<TModuleEditorProg> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallModuleEditor();
    SetAlertSink(&fAlerts);
    gModuleEditorBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { ++gModuleEditorBeeps; };
  }
  void ClearHooks() override {
    gErrorBeepHook = fSavedBeep;
    SetAlertSink(nullptr);
  }
  void AfterQtWindows() override { ClearClassRegistries(); }

  // An editor whose text is given, with title 1 at 0 and the changes unsaved.
  TEditModuleDoc* EditorWithText(const std::string& chars) {
    TEditModuleDoc* doc = OpenModuleEditor(&fTool, 1);
    if (doc == nullptr || doc->EditText() == nullptr) return nullptr;
    doc->EditText()->SetTextString(chars, true);
    doc->ContentChanged();
    return doc;
  }

  TRecordingAlertSink fAlerts;
  // A tool without a file: a save must stop before it writes anything.
  TUserVersionError fTool{"Lexicon"};
  TErrorBeepHook fSavedBeep = nullptr;
};

bool ModuleEditorVerseTable(std::vector<uint8_t>& bytes) {
  std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/Default Versification.vtbl", std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !bytes.empty();
}

std::string ModuleEditorFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save's progress window, which may damage the tool's new file once it
// is written (the window closes after the write).
std::string gModuleEditorDamagedPath;
class TDamagingProgress : public TProgressDlg {
 public:
  TDamagingProgress() : TProgressDlg(0, false) {}
  void CloseDialog(bool) override {
    if (!gModuleEditorDamagedPath.empty()) std::ofstream(gModuleEditorDamagedPath, std::ios::binary) << "not a tool";
    delete this;
  }
};

// A blank user tool on disk, opened as the program opens one.
class ModuleEditorSaveQtTest : public ModuleEditorQtTest {
 protected:
  void SetUp() override {
    ModuleEditorQtTest::SetUp();
    SetDefaultVerseTableProc(&ModuleEditorVerseTable);
    SetEditSaveProgressMaker([](const std::string&) -> TProgressDlg* { return new TDamagingProgress(); });
    gModuleEditorDamagedPath.clear();
    fPath = fFolder.Path() + "Lexicon.qvn7";
    { std::ofstream touch(fPath, std::ios::binary); }
    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(fPath));
    bool err = false;
    OpenTFile(file, err);
    ASSERT_FALSE(err);
    fUserTool = TUserVersion::Create(file, err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fUserTool, nullptr);
  }
  void ClearHooks() override {
    SetEditSaveProgressMaker(nullptr);
    SetDefaultVerseTableProc(nullptr);
    gModuleEditorDamagedPath.clear();
    ModuleEditorQtTest::ClearHooks();
  }

  TTempFolder fFolder;
  std::string fPath;
  std::unique_ptr<TUserVersion> fUserTool;
};

}  // namespace

TEST_F(ModuleEditorQtTest, TheTextMayHoldFiveMillionCharacters) {
  TEditModuleDoc* doc = OpenModuleEditor(&fTool, 1);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetDocKind(), kModuleEditDocKind);
  EXPECT_TRUE(doc->UsesModule(&fTool, false));
  // An empty tool: one title at 0, level 0, and nothing to save.
  EXPECT_EQ(doc->Titles().GetTitleCount(), 1);
  EXPECT_FALSE(doc->NeedsSaving());
  EXPECT_TRUE(doc->AllowTextLength(5000000, 9));
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_FALSE(doc->AllowTextLength(5000001, 9));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, kTextLengthAlertList);
}

TEST_F(ModuleEditorQtTest, AMarginClickBesideTitleOneBeepsAndKeepsIt) {
  TEditModuleDoc* doc = EditorWithText("Title\rtext\r");
  ASSERT_NE(doc, nullptr);
  doc->MarginClickAtPosition(3, false, false);
  EXPECT_EQ(gModuleEditorBeeps, 1);
  EXPECT_EQ(doc->Titles().GetTitleCount(), 1);
  // Beside the body line a title is added, and another click takes it away.
  doc->MarginClickAtPosition(8, false, false);
  ASSERT_EQ(doc->Titles().GetTitleCount(), 2);
  EXPECT_EQ(doc->Titles().GetTitlePos(2), 6);
  doc->MarginClickAtPosition(6, false, false);
  EXPECT_EQ(doc->Titles().GetTitleCount(), 1);
  EXPECT_EQ(gModuleEditorBeeps, 1);
}

TEST_F(ModuleEditorQtTest, ASaveStopsAtATooLongTitleOrALevelJump) {
  struct Case {
    const char* what;
    std::string chars;
    int32_t secondTitle;   // 0: none
    int32_t altClicks;     // on the second title after adding it at level 1
    int32_t thirdTitle;    // 0: none
    const char* alertPart;
    int32_t selStart, selEnd;
  };
  const Case cases[] = {
      {"129 characters", std::string(129, 'a') + "\rtext", 0, 0, 0, "at most 128 characters", 0, 128},
      {"a later title of 129", "One\r" + std::string(129, 'b'), 4, 0, 0, "at most 128 characters", 4, 132},
      {"levels 0, 1, 3", "A\rB\rC\r", 2, 0, 4, "one level deeper", 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TEditModuleDoc* doc = EditorWithText(c.chars);
    ASSERT_NE(doc, nullptr);
    if (c.secondTitle > 0) doc->MarginClickAtPosition(c.secondTitle, true, false);
    if (c.thirdTitle > 0) {
      // Inserted at the second's level, then raised twice: 1, 3.
      doc->MarginClickAtPosition(c.thirdTitle, true, false);
      doc->MarginClickAtPosition(c.thirdTitle, true, false);
      doc->MarginClickAtPosition(c.thirdTitle, true, false);
      ASSERT_EQ(doc->Titles().GetTitleLevel(3), 3);
    }
    fAlerts.fShown.clear();
    doc->SaveEdits(false);
    ASSERT_EQ(fAlerts.fShown.size(), 1u);
    const std::u16string& text = fAlerts.fShown[0].fText;
    EXPECT_NE(std::string(text.begin(), text.end()).find(c.alertPart), std::string::npos);
    EXPECT_TRUE(doc->NeedsSaving());
    EXPECT_EQ(doc->EditText()->GetText(), c.chars);
    EXPECT_EQ(doc->EditText()->fSelStart, c.selStart);
    EXPECT_EQ(doc->EditText()->fSelEnd, c.selEnd);
    doc->ClearWindowChanged();
  }
  // Levels 3, 0, 1 pass these checks.
  TEditModuleDoc* doc = EditorWithText("A\rB\rC\r");
  ASSERT_NE(doc, nullptr);
  doc->MarginClickAtPosition(2, false, false);
  doc->MarginClickAtPosition(4, true, false);
  for (int n = 0; n < 3; ++n) doc->MarginClickAtPosition(0, true, false);
  EXPECT_EQ(doc->Titles().GetTitleLevel(1), 3);
  EXPECT_EQ(doc->Titles().FindLevelJump(), 0);
}

TEST_F(ModuleEditorSaveQtTest, ASaveRewritesTheToolAndABlankTitleBecomesANoBreakSpace) {
  TEditModuleDoc* doc = OpenModuleEditor(fUserTool.get(), 1);
  ASSERT_NE(doc, nullptr);
  doc->EditText()->SetTextString("First\rone\r   \rtwo", true);
  doc->ContentChanged();
  doc->MarginClickAtPosition(10, true, false);
  ASSERT_EQ(doc->Titles().GetTitleCount(), 2);
  doc->SaveEdits(false);
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_FALSE(doc->NeedsSaving());
  // The editor holds the reopened tool, with both entries, and shows them again.
  ASSERT_NE(doc->Tool(), nullptr);
  EXPECT_NE(doc->Tool(), fUserTool.get());
  EXPECT_EQ(doc->Tool()->fArticleCount, 2);
  EXPECT_EQ(doc->LoadedEntries(), 2);
  EXPECT_EQ(doc->EditText()->GetText(), "First\rone\r\xC2\xA0\rtwo\r");
  EXPECT_EQ(doc->Titles().GetTitlePos(2), 10);
  EXPECT_NE(ModuleEditorFileBytes(fPath).find("two"), std::string::npos);
}

TEST_F(ModuleEditorSaveQtTest, AToolThatWillNotOpenAfterItsSaveIsPutBackAndTheTextKept) {
  const std::string before = ModuleEditorFileBytes(fPath);
  TEditModuleDoc* doc = OpenModuleEditor(fUserTool.get(), 1);
  ASSERT_NE(doc, nullptr);
  doc->EditText()->SetTextString("Kept\rwords", true);
  doc->ContentChanged();
  gModuleEditorDamagedPath = fPath;
  doc->SaveEdits(false);
  // The alert names the tool; the text and its changes stay for another save.
  // (The damaged file's own read error may come first.)
  ASSERT_FALSE(fAlerts.fShown.empty());
  EXPECT_EQ(fAlerts.fShown.back().fAlertList, kModuleEditAlertList);
  const std::u16string& text = fAlerts.fShown.back().fText;
  EXPECT_NE(std::string(text.begin(), text.end()).find("Lexicon"), std::string::npos);
  EXPECT_TRUE(doc->NeedsSaving());
  EXPECT_EQ(doc->EditText()->GetText(), "Kept\rwords");
  // The old tool is back on disk and in the editor, nothing left beside it.
  EXPECT_EQ(ModuleEditorFileBytes(fPath), before);
  ASSERT_NE(doc->Tool(), nullptr);
  EXPECT_EQ(doc->Tool()->fArticleCount, 0);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fFolder.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  // Saved again once the file is sound, the text goes in.
  gModuleEditorDamagedPath.clear();
  doc->SaveEdits(false);
  EXPECT_FALSE(doc->NeedsSaving());
  EXPECT_EQ(doc->Tool()->fArticleCount, 1);
}
