// The highlight styles dialog on the real item list: its fields and list
// over the style copy, the refusals, the colour chooser, OK and switching
// files.

#include "highlights/dialogs/hilite_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "documents/dialogs/ditl.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/framework_fixture.h"
#include "framework/documents/item_operations.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_fixture.h"
#include "highlights/new_hilite_file_dialog.h"
#include "platform/data/list_columns.h"
#include "platform/drawing/render.h"
#include "settings/records/highlight_records.h"

namespace {

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// The new-file dialog with its name field in memory.
class TNamedHiliteFileDlg : public TNewHiliteFileDlg {
 public:
  using TNewHiliteFileDlg::TNewHiliteFileDlg;
  std::u16string GetName() override { return fName; }
  void SetName(const std::u16string& name) override { fName = name; }
  std::u16string fName;
};

struct TAlert {
  int16_t index, detail;
  std::u16string insert;
  bool operator==(const TAlert&) const = default;
};

class TTestHiliteDialog : public THiliteDialog {
 public:
  using THiliteDialog::THiliteDialog;
  void StyleAlert(int16_t index, int16_t detail, const std::u16string& insert) override {
    fShown.push_back({index, detail, insert});
  }
  bool StyleMayGo(int32_t, const std::u16string& name) override {
    fAsked.push_back(name);
    return fMayGo;
  }
  int16_t AskSaveBeforeSwitch(const std::u16string& fileName) override {
    fSwitchAsked.push_back(fileName);
    return fSwitchAnswer;
  }
  bool ChooseColor(RGBColor& colour) override {
    if (!fChooserPick) return false;
    colour = *fChooserPick;
    return true;
  }
  void OpenNewFileDialog() override { ++fNewFileDialogs; }
  void Close() override { ++fCloses; }

  std::vector<TAlert> fShown;
  std::vector<std::u16string> fAsked, fSwitchAsked;
  bool fMayGo = true;
  int16_t fSwitchAnswer = 1;
  std::optional<RGBColor> fChooserPick;
  int fNewFileDialogs = 0;
  int fCloses = 0;
};

class TRedrawingApplication : public TTestApplication {
 public:
  void RedrawHighlights(int32_t verse) override { fRedraws.push_back(verse); }
  std::vector<int32_t> fRedraws;
};

class HiliteDialogTest : public ColorHiliteTest {
 protected:
  void SetUp() override {
    ColorHiliteTest::SetUp();
    fSavedApplication = gApplication;
    gApplication = &fApp;
    fLocal.fTexts[{400, 35}] = "Untitled style";
    fLocal.fTexts[{300, 71}] = "Sample";
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    ASSERT_TRUE(LoadDitlResources());
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    SetStrSetting(kSettingCurrentHiliteFile, "Mine.hlt", true);
    OpenHighlightFile(false);
    ASSERT_NE(gColorHilite, nullptr);
  }
  void TearDown() override {
    while (fApp.fWindows.Count() > 0) delete fApp.fWindows.GetWindow(1);
    CloseHighlightFile();
    SetStrSetting(kSettingCurrentHiliteFile, "", true);
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
    gApplication = fSavedApplication;
    ColorHiliteTest::TearDown();
  }
  // A second style "Blue" (absolute number 2) in the open file, written.
  static void AddBlueStyle() {
    auto* blue = static_cast<THiliteStyle*>(gColorHilite->fTheStyles->GetStyle(1)->Clone());
    blue->name = u"Blue";
    blue->absStyleNum = 2;
    blue->color = 5;
    gColorHilite->fTheStyles->AddItem(blue);
    gColorHilite->fNumStyles = 2;
    gColorHilite->fMaxAbsoluteStyleNum = 2;
    bool error = false;
    gColorHilite->WriteFile(error);
    ASSERT_FALSE(error);
  }
  TTestHiliteDialog* Open() {
    auto* d = new TTestHiliteDialog(fWindow->GetRootModel());
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->BuildDialog(false);
    d->Setup();
    return d;
  }
  static TQuorvaView* View(TTestHiliteDialog* d) { return d->ItemView(); }
  static std::vector<std::u16string> Rows(TTestHiliteDialog* d) {
    std::vector<std::u16string> rows;
    int32_t count = 0;
    TPropertyIDGroup* cells = GetItemListData(View(d), kHiliteStyleListItem, count);
    for (int32_t row = 1; cells && row <= count; ++row) {
      std::u16string text;
      cells->GetUStr(1, row, text);
      rows.push_back(text);
    }
    return rows;
  }
  static std::u16string Name(TTestHiliteDialog* d) {
    std::u16string name;
    GetItemTextW(View(d), kHiliteNameItem, name);
    return name;
  }
  static void Type(TTestHiliteDialog* d, const std::u16string& name) {
    SetItemTextW(View(d), kHiliteNameItem, name);
    d->ContentChanged();
  }
  // The user picks a row of the list.
  static void Pick(TTestHiliteDialog* d, int16_t row) {
    if (!d->AllowListSelectionChange(kHiliteStyleListItem)) return;
    SelectItemRow(View(d), kHiliteStyleListItem, row);
    d->DoItemHit(kHiliteStyleListItem, QuorvaEvent{});
  }
  static void Hit(TTestHiliteDialog* d, int16_t item) { d->DoItemHit(item, QuorvaEvent{}); }
  static void Choose(TTestHiliteDialog* d, int16_t item, int32_t entry) {
    SetItemValue(View(d), item, entry);
    Hit(d, item);
  }

  TFakeNativeSystem fSystem;
  TRedrawingApplication fApp;
  TEntryApplication* fSavedApplication = nullptr;
  TRecordingWindow* fWindow = nullptr;
};

TEST_F(HiliteDialogTest, OpensOnTheRememberedRowWithItsFieldsAndOkDisabled) {
  AddBlueStyle();
  gColorHilite->fLastDialogItem = 2;
  TTestHiliteDialog* d = Open();
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Yellow", u"Blue"}));
  EXPECT_EQ(d->Editor()->SelectedRow(), 2);
  EXPECT_EQ(Name(d), u"Blue");
  EXPECT_EQ(GetItemValue(View(d), kHiliteColorItem), ColorCodeToMenuItem(5));
  EXPECT_EQ(GetItemMaximum(View(d), kHiliteColorItem), 24);
  EXPECT_EQ(GetItemMaximum(View(d), kHiliteBandItem), 28);
  EXPECT_EQ(GetItemMaximum(View(d), kHilitePatternItem), 10);
  EXPECT_FALSE(d->fContentChanged) << "nothing edited yet: OK is off";
  EXPECT_FALSE(d->Editor()->CanMoveDown()) << "the last row";
  EXPECT_TRUE(d->Editor()->CanMoveUp());
  EXPECT_TRUE(IsItemHidden(View(d), kHiliteSampleItem));

  // The row last shown is remembered in the file for the next opening.
  Pick(d, 1);
  fWindow->RemoveDocument(d);  // frees the dialog and its window
  fWindow = nullptr;
  EXPECT_EQ(gColorHilite->fLastDialogItem, 1);
  EXPECT_EQ(gHiliteDialog, nullptr);
}

TEST_F(HiliteDialogTest, OnlyOneDialogOpensAndOnlyOnAnOpenFile) {
  CloseHighlightFile();
  EXPECT_EQ(THiliteDialog::Open(), nullptr);
  OpenHighlightFile(false);

  fLocal.fTexts[{9180, 4}] = "Highlight &Styles\u2026";
  THiliteDialog* first = THiliteDialog::Open();
  ASSERT_NE(first, nullptr);
  std::u16string title;
  TQuorvaWindow::GetTitle(first->GetWindow(), false, title);
  EXPECT_EQ(title, u"Highlight Styles");
  EXPECT_EQ(gHiliteDialog, first);
  EXPECT_EQ(THiliteDialog::Open(), first);
  EXPECT_EQ(first->Editor()->Count(), 1);
  EXPECT_EQ(first->fSampleText, u"Sample");
  EXPECT_EQ(first->GetDocKind(), kHiliteDialogDocKind);
}

TEST_F(HiliteDialogTest, AFileReplacedBehindTheDialogIsFollowedNotTouched) {
  TTestHiliteDialog* d = Open();
  Type(d, u"Edited");
  // A sync or a switch from the palette reopens the file under the dialog.
  OpenHighlightFile(false);
  AddBlueStyle();

  Hit(d, kHiliteAddItem);  // not carried out: the dialog first shows the open file
  EXPECT_EQ(&d->Editor()->File(), gColorHilite);
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Yellow", u"Blue"}));
  EXPECT_FALSE(d->fContentChanged);
  Hit(d, kHiliteAddItem);
  EXPECT_EQ(Rows(d).size(), 3u);
}

TEST_F(HiliteDialogTest, ANameThatIsEmptyOrTakenKeepsTheSelection) {
  AddBlueStyle();
  TTestHiliteDialog* d = Open();
  ASSERT_EQ(d->Editor()->SelectedRow(), 1);
  struct Case {
    const char16_t* typed;
    std::vector<TAlert> alerts;
  };
  const Case cases[] = {{u"  ", {{96, 97, u""}}}, {u" Blue ", {{9, 10, u"Blue"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alerts.front().index);
    d->fShown.clear();
    Type(d, c.typed);
    Pick(d, 2);
    EXPECT_EQ(d->fShown, c.alerts);
    EXPECT_EQ(d->Editor()->SelectedRow(), 1);
    int32_t row = 0, rows = 0;
    ASSERT_TRUE(GetNextSelectedItemRow(View(d), kHiliteStyleListItem, row, rows));
    EXPECT_EQ(row, 1);
  }
  Type(d, u" Gold ");
  Pick(d, 2);
  EXPECT_TRUE(d->fShown.size() == 1) << "no new alert";
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Gold", u"Blue"}));
  EXPECT_EQ(Name(d), u"Blue");
  EXPECT_EQ(gColorHilite->fTheStyles->GetStyle(1)->name, u"Yellow") << "the file waits for OK";
}

TEST_F(HiliteDialogTest, AddDeleteAndMoveKeepListAndCopyInStep) {
  AddBlueStyle();
  TTestHiliteDialog* d = Open();
  Hit(d, kHiliteAddItem);
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Yellow", u"Untitled style", u"Blue"}));
  EXPECT_EQ(d->Editor()->Style(2)->absStyleNum, 3);
  EXPECT_EQ(Name(d), u"Untitled style");
  EXPECT_TRUE(d->fContentChanged);

  Type(d, u"Green");
  Hit(d, kHiliteMoveDownItem);
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Yellow", u"Blue", u"Green"}));
  EXPECT_EQ(d->Editor()->Style(3)->name, u"Green");
  EXPECT_EQ(d->Editor()->SelectedRow(), 3);
  EXPECT_FALSE(d->Editor()->CanMoveDown());

  // A style in use is asked about; keeping it changes nothing.
  Pick(d, 1);
  d->fMayGo = false;
  Hit(d, kHiliteDeleteItem);
  EXPECT_EQ(d->fAsked, (std::vector<std::u16string>{u"Yellow"}));
  EXPECT_EQ(Rows(d).size(), 3u);
  d->fMayGo = true;
  Hit(d, kHiliteDeleteItem);
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Blue", u"Green"}));
  ASSERT_EQ(d->Editor()->Count(), 2);
  EXPECT_EQ(d->Editor()->Style(1)->name, u"Blue");
  EXPECT_EQ(d->Editor()->SelectedRow(), 1) << "the next row is shown";
  EXPECT_EQ(Name(d), u"Blue");
}

TEST_F(HiliteDialogTest, DeleteWithoutASelectionAndAHundredAndFirstStyleAreRefused) {
  TTestHiliteDialog* d = Open();
  d->Editor()->SetSelectedRow(0);
  Hit(d, kHiliteDeleteItem);
  EXPECT_EQ(d->fShown, (std::vector<TAlert>{{11, 0, u""}}));
  EXPECT_EQ(d->Editor()->Count(), 1);

  d->Editor()->SetSelectedRow(1);
  for (int32_t n = 2; n <= kMaxHiliteStyles; ++n) {
    Type(d, u"Style " + AnsiToUStr(std::to_string(n)));
    Hit(d, kHiliteAddItem);
  }
  ASSERT_EQ(Rows(d).size(), 100u);
  d->fShown.clear();
  Hit(d, kHiliteAddItem);
  EXPECT_EQ(d->fShown, (std::vector<TAlert>{{98, 0, u"100"}}));
  EXPECT_EQ(Rows(d).size(), 100u);
}

TEST_F(HiliteDialogTest, OtherColourEntryOpensTheChooser) {
  TTestHiliteDialog* d = Open();
  Choose(d, kHiliteIntensityItem, 3);
  const int32_t before = GetItemValue(View(d), kHiliteColorItem);
  const RGBColor custom = d->fCustomColor;

  // Cancelled: the colour stays, the intensity still goes to 1.
  Choose(d, kHiliteColorItem, kOtherColorEntry);
  EXPECT_EQ(GetItemValue(View(d), kHiliteColorItem), before);
  EXPECT_TRUE(Same(d->fCustomColor, custom));
  EXPECT_EQ(GetItemValue(View(d), kHiliteIntensityItem), 1);

  const RGBColor teal{0x1000, 0x8000, 0x8000};
  d->fChooserPick = teal;
  Choose(d, kHiliteColorItem, kOtherColorEntry);
  EXPECT_EQ(GetItemValue(View(d), kHiliteColorItem), kCustomColorEntry);
  EXPECT_TRUE(Same(d->fCustomColor, teal));

  ASSERT_TRUE(d->AcceptDialog());
  const THiliteStyle* stored = gColorHilite->fTheStyles->GetStyle(1);
  EXPECT_EQ(stored->color, THiliteStyle::kCustomColorCode);
  EXPECT_TRUE(Same(stored->customColor, teal));
  EXPECT_EQ(fApp.fRedraws, (std::vector<int32_t>{0}));

  // A plain colour drops the custom one.
  Choose(d, kHiliteColorItem, ColorCodeToMenuItem(4));
  ASSERT_TRUE(d->AcceptDialog());
  EXPECT_TRUE(Same(gColorHilite->fTheStyles->GetStyle(1)->customColor, RGBColor{}));
}

TEST_F(HiliteDialogTest, OkWritesTheCopyDropsDeletedStylesHighlightsAndAFailedWriteKeepsItOpen) {
  AddBlueStyle();
  AddCorpus(*gColorHilite, {{1, 5}});  // drawn in style 1
  TTestHiliteDialog* d = Open();
  Hit(d, kHiliteDeleteItem);
  ASSERT_EQ(d->Editor()->Count(), 1);

  const std::string blocker = gColorHilite->GetPath() + ".saving";
  std::filesystem::create_directories(blocker);
  std::ofstream(blocker + "/keep") << "x";
  Hit(d, 1);
  EXPECT_EQ(d->fCloses, 0);
  EXPECT_TRUE(d->fContentChanged);
  EXPECT_TRUE(fApp.fRedraws.empty());
  std::filesystem::remove_all(blocker);

  Hit(d, 1);
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(fApp.fRedraws, (std::vector<int32_t>{0}));
  TColorHilite reread(u"Mine.hlt");
  ASSERT_EQ(reread.fNumStyles, 1);
  EXPECT_EQ(reread.fTheStyles->GetStyle(1)->name, u"Blue");
  EXPECT_EQ(gColorHilite->GetCorpusInfo(1)->fVerseHiliteInfo.GetHiliteCount(), 0);
}

TEST_F(HiliteDialogTest, SwitchingFilesSettlesUnsavedChangesFirst) {
  PutBytes(Path("Highlights/Other.hlt"), FileBytes(gColorHilite->GetPath()));
  TTestHiliteDialog* d = Open();
  Type(d, u"Renamed");

  d->fSwitchAnswer = 2;  // cancel
  EXPECT_FALSE(d->SwitchToFile(u"Other"));
  EXPECT_EQ(d->fSwitchAsked, (std::vector<std::u16string>{u"Mine"}));
  EXPECT_EQ(GetStrSetting(kSettingCurrentHiliteFile), "Mine.hlt");
  EXPECT_EQ(Name(d), u"Renamed");

  d->fSwitchAnswer = 1;  // save, then switch
  EXPECT_TRUE(d->SwitchToFile(u"Other"));
  EXPECT_EQ(GetStrSetting(kSettingCurrentHiliteFile), "Other.hlt");
  EXPECT_EQ(&d->Editor()->File(), gColorHilite) << "the dialog follows the new file";
  EXPECT_EQ(Rows(d), (std::vector<std::u16string>{u"Yellow"}));
  EXPECT_FALSE(d->fContentChanged);
  TColorHilite mine(u"Mine.hlt");
  EXPECT_EQ(mine.fTheStyles->GetStyle(1)->name, u"Renamed");

  // The popup's last entry is the new-file entry.
  Choose(d, kHiliteFilePopupItem, GetItemMaximum(View(d), kHiliteFilePopupItem));
  EXPECT_EQ(d->fNewFileDialogs, 1);
}

TEST_F(HiliteDialogTest, AcceptedNewFileNamesGoThroughTheOpenDialog) {
  InstallHiliteDialog();
  TTestHiliteDialog* d = Open();
  gHiliteDialog = d;
  Type(d, u"Kept");
  d->fSwitchAnswer = 3;  // switch without saving
  TNamedHiliteFileDlg named(nullptr, nullptr, kHiliteFilePopupItem);
  named.fName = u"Fresh";
  EXPECT_TRUE(named.AcceptDialog());
  SetNewHiliteFileAcceptedHook(nullptr);
  EXPECT_EQ(GetStrSetting(kSettingCurrentHiliteFile), "Fresh.hlt");
  EXPECT_TRUE(std::filesystem::exists(Path("Highlights/Fresh.hlt")));
  TColorHilite mine(u"Mine.hlt");
  EXPECT_EQ(mine.fTheStyles->GetStyle(1)->name, u"Yellow") << "changes were discarded";
}

// Records painted rectangles with their colours and drawn texts.
class TSampleRender : public TRender {
 public:
  void DoPaintRect(const Rect& r) override {
    RGBColor c;
    GetForeColor(c);
    fPainted.push_back({r, c});
  }
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    if (draw) fTexts.push_back(text);
    width = height = 0;
  }
  std::vector<std::pair<Rect, RGBColor>> fPainted;
  std::vector<std::u16string> fTexts;
};

TEST(HiliteDialogSampleTest, SampleIsErasedInWhiteThenBandedThenLabelled) {
  THiliteStyle style;
  style.InitDefaultStyle(1, "en");
  style.vPattern = 1;
  style.hPattern = 1;
  TSampleRender render;
  DrawHiliteDialogSample(render, style, Rect{250, 296, 290, 400}, u"Sample");
  ASSERT_GE(render.fPainted.size(), 2u);
  RGBColor white;
  GetColorCodeRGB(13, white);
  const Rect erased = render.fPainted[0].first;
  EXPECT_EQ(erased.top, 250);
  EXPECT_EQ(erased.left, 296);
  EXPECT_EQ(erased.bottom, 290);
  EXPECT_EQ(erased.right, 378) << "82 units wide";
  EXPECT_TRUE(Same(render.fPainted[0].second, white));
  const Rect band = render.fPainted[1].first;
  EXPECT_GE(band.top, 251);
  EXPECT_LE(band.bottom, 287);
  EXPECT_LE(band.right, 378);
  EXPECT_EQ(render.fTexts, (std::vector<std::u16string>{u"Sample"}));
}

}  // namespace
