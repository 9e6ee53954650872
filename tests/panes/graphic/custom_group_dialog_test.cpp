// The custom module group dialog: picking modules without duplicates,
// removing the selected ones (a beep when none is), and what OK and Cancel
// leave in the caller's list, the stored tool set and the info pane.

#include "panes/graphic/custom_group_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/dialogs/ditl_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/strings_file.h"
#include "platform/text/string_lists.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_sections.h"
#include "platform/text/text_services.h"
#include "settings/appearance/appearance_settings_file.h"
#include "settings/records/folder_rec.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

std::vector<int16_t> gRefills;
int gBeeps = 0;

void RecordJob(TInfoPane*, int16_t firstSection) { gRefills.push_back(firstSection); }
void CountBeep() { ++gBeeps; }

class TTestGroupDlg : public TCustomGroupDlg {
 public:
  using TCustomGroupDlg::TCustomGroupDlg;
  void Close() override { ++fCloses; }
  int fCloses = 0;
};

// Both layouts hold every item; the tool-set variant hides what research
// alone uses.
const std::vector<Entry> kGroupItems = {{1, 4, 260, 260, 282, 344, "OK"},
                                        {2, 4, 260, 164, 282, 248, "Cancel"},
                                        {3, 10010, 16, 16, 34, 116, ""},
                                        {4, 8, 18, 124, 34, 344, "Add a text"},
                                        {5, 10010, 38, 16, 56, 116, ""},
                                        {6, 8, 40, 124, 56, 344, "Add a tool"},
                                        {7, 10010, 60, 16, 78, 116, ""},
                                        {8, 8, 62, 124, 78, 344, "Add a user tool"},
                                        {9, 10003, 90, 16, 240, 344, ""},
                                        {10, 4, 260, 16, 282, 110, "Remove"},
                                        {11, 10010, 60, 200, 78, 300, ""}};

class CustomGroupDialogTest : public DitlFixture {
 protected:
  void SetUp() override {
    DitlFixture::SetUp();
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    LoadLists(ListXml(kCustomGroupDitl, 360, 300, kGroupItems) + ListXml(kCustomToolSetDitl, 360, 300, kGroupItems));
    gRefills.clear();
    gBeeps = 0;
    fSavedStarter = gInfoJobStarter;
    gInfoJobStarter = RecordJob;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = CountBeep;
    for (const char* name : {"BDAG", "LSJ", "TSK"}) fNames.Add(name);
  }
  void TearDown() override {
    fPane.reset();
    gInfoJobStarter = fSavedStarter;
    gErrorBeepHook = fSavedBeep;
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    DitlFixture::TearDown();
  }
  TTestGroupDlg* Open(bool forInfoPane) {
    if (forInfoPane) fPane = std::make_unique<TInfoPane>(nullptr);
    auto* d = new TTestGroupDlg(&fNames, forInfoPane ? fPane.get() : nullptr, forInfoPane);
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->BuildDialog(false);
    d->Setup();
    ReloadItemList(d->ItemView(), kGroupModuleListItem, false);
    return d;
  }
  static std::vector<std::string> Rows(TCustomGroupDlg* d) {
    int32_t rows = 0;
    GetItemListData(d->ItemView(), kGroupModuleListItem, rows);
    std::vector<std::string> texts;
    for (int32_t row = 1; row <= rows; ++row) {
      std::string text;
      GetItemListCellText(d->ItemView(), kGroupModuleListItem, row, text);
      texts.push_back(text);
    }
    return texts;
  }
  static void Pick(TCustomGroupDlg* d, int16_t popup, const std::u16string& module) {
    SetItemTextW(d->ItemView(), popup, module);
    d->DoItemHit(popup, QuorvaEvent{});
  }
  static std::vector<std::string> Names(const TStrArray& names) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= names.Count(); ++i) out.push_back(names.Get(i));
    return out;
  }
  std::unique_ptr<TStrArray> StoredToolSet(bool& error) {
    TAppearanceSettingsFile file;
    return file.GetStrArray(kInfoPaneMyToolsetKey, error);
  }

  TTempPathOverride fPrefs;  // the appearance file lives in the preferences folder
  TStrArray fNames;
  std::unique_ptr<TInfoPane> fPane;
  TInfoJobStarter fSavedStarter = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(CustomGroupDialogTest, PickingAddsEachModuleOnceComparingExactText) {
  auto* d = Open(false);
  ASSERT_EQ(Rows(d), (std::vector<std::string>{"BDAG", "LSJ", "TSK"}));
  Pick(d, kGroupToolPopupItem, u"LSJ");
  Pick(d, kGroupTextPopupItem, u"KJV");
  Pick(d, kGroupUserToolPopupItem, u"KJV");
  Pick(d, kGroupToolPopupItem, u"lsj");  // another case is another module name
  EXPECT_EQ(Rows(d), (std::vector<std::string>{"BDAG", "LSJ", "TSK", "KJV", "lsj"}));
  std::u16string caption;
  GetItemTextW(d->ItemView(), kGroupToolPopupItem, caption);
  EXPECT_NE(caption, u"lsj") << "the popup shows its caption again";
  EXPECT_EQ(gBeeps, 0);
}

TEST_F(CustomGroupDialogTest, RemoveDeletesTheSelectedRowsAndBeepsWhenNoneIs) {
  auto* d = Open(false);
  SelectItemRow(d->ItemView(), kGroupModuleListItem, 2);
  d->DoItemHit(kGroupRemoveItem, QuorvaEvent{});
  EXPECT_EQ(Rows(d), (std::vector<std::string>{"BDAG", "TSK"}));
  // The row before a removed one is selected next; the first row has none.
  d->DoItemHit(kGroupRemoveItem, QuorvaEvent{});
  EXPECT_EQ(Rows(d), std::vector<std::string>{"TSK"});
  EXPECT_EQ(gBeeps, 0);
  d->DoItemHit(kGroupRemoveItem, QuorvaEvent{});
  EXPECT_EQ(gBeeps, 1);
  EXPECT_EQ(Rows(d), std::vector<std::string>{"TSK"}) << "nothing selected, nothing removed";
}

TEST_F(CustomGroupDialogTest, ResearchGroupTakesTheRowsOnlyWhenAccepted) {
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    auto* d = Open(false);
    Pick(d, kGroupTextPopupItem, u"ESV");
    SelectItemRow(d->ItemView(), kGroupModuleListItem, 1);
    d->DoItemHit(kGroupRemoveItem, QuorvaEvent{});
    d->DoItemHit(accept ? 1 : 2, QuorvaEvent{});
    EXPECT_EQ(d->fCloses, 1);
  }
  EXPECT_EQ(Names(fNames), (std::vector<std::string>{"LSJ", "TSK", "ESV"}));
  bool error = false;
  EXPECT_EQ(StoredToolSet(error), nullptr) << "research leaves the tool set alone";
  EXPECT_TRUE(gRefills.empty());
}

TEST_F(CustomGroupDialogTest, ToolSetVariantShowsOnlyTheToolPopupListAndRemove) {
  for (bool forInfoPane : {false, true}) {
    SCOPED_TRACE(forInfoPane);
    auto* d = Open(forInfoPane);
    for (int16_t item : {kGroupTextPopupItem, kGroupTextLabelItem, kGroupUserToolPopupItem,
                         kGroupUserToolLabelItem, kGroupSecondPopupItem})
      EXPECT_EQ(IsItemHidden(d->ItemView(), item), forInfoPane) << item;
    for (int16_t item : {kGroupToolPopupItem, kGroupToolLabelItem, kGroupModuleListItem, kGroupRemoveItem})
      EXPECT_FALSE(IsItemHidden(d->ItemView(), item)) << item;
  }
}

TEST_F(CustomGroupDialogTest, OkStoresTheToolSetAndRefillsOnlyTheOwnToolsSection) {
  auto* d = Open(true);
  Pick(d, kGroupToolPopupItem, u"TSK");
  Pick(d, kGroupToolPopupItem, u"Thayer");
  d->DoItemHit(2, QuorvaEvent{});
  bool error = false;
  EXPECT_EQ(StoredToolSet(error), nullptr) << "Cancel stores nothing";
  EXPECT_TRUE(gRefills.empty());

  d = Open(true);
  Pick(d, kGroupToolPopupItem, u"Thayer");
  SelectItemRow(d->ItemView(), kGroupModuleListItem, 1);
  d->DoItemHit(kGroupRemoveItem, QuorvaEvent{});
  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(Names(fNames), (std::vector<std::string>{"LSJ", "TSK", "Thayer"}));
  std::unique_ptr<TStrArray> stored = StoredToolSet(error);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(Names(*stored), (std::vector<std::string>{"LSJ", "TSK", "Thayer"}));
  EXPECT_EQ(gRefills, std::vector<int16_t>{kOwnToolsSection});
}

TEST_F(CustomGroupDialogTest, AcceptingAnEmptyListStoresAnEmptyToolSet) {
  auto* d = Open(true);
  for (int row = 0; row < 3; ++row) {
    SelectItemRow(d->ItemView(), kGroupModuleListItem, 1);
    d->DoItemHit(kGroupRemoveItem, QuorvaEvent{});
  }
  ASSERT_TRUE(Rows(d).empty());
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(fNames.Count(), 0);
  bool error = false;
  std::unique_ptr<TStrArray> stored = StoredToolSet(error);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Count(), 0);
  EXPECT_EQ(gRefills, std::vector<int16_t>{kOwnToolsSection});
}

// The tool-set list shows a tool's title where one is known and stores
// its module name again.
TEST_F(CustomGroupDialogTest, ToolSetShowsTitlesAndStoresModuleNames) {
  TMapStrings titles;
  titles.fMap[u"LSJ"] = u"Liddell Scott Jones";
  TProtoStrings* savedTitles = gCurrentStrings[kStringsModuleNames];
  gCurrentStrings[kStringsModuleNames] = &titles;
  TSortedStringArray tools;
  TFolderArray library;
  for (const char* name : {"BDAG", "LSJ", "TSK"}) {
    tools.Add(name);
    library.Add(new TFolderRec());
  }
  SetModuleNameList(kToolModuleKind, &tools);
  SetLibraryFolderList(kToolModuleKind, &library);
  StartModuleTitles();
  RebuildToolTitles(nullptr);
  struct Restore {
    TFolderArray& library;
    TProtoStrings* titles;
    ~Restore() {
      StopModuleTitles();
      SetModuleNameList(kToolModuleKind, nullptr);
      SetLibraryFolderList(kToolModuleKind, nullptr);
      library.FreeAll();
      gCurrentStrings[kStringsModuleNames] = titles;
    }
  } restore{library, savedTitles};

  auto* d = Open(true);
  EXPECT_EQ(Rows(d), (std::vector<std::string>{"BDAG", "Liddell Scott Jones", "TSK"}));
  Pick(d, kGroupToolPopupItem, u"Liddell Scott Jones");
  EXPECT_EQ(Rows(d).size(), 3u);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(Names(fNames), (std::vector<std::string>{"BDAG", "LSJ", "TSK"}));
  bool error = false;
  std::unique_ptr<TStrArray> stored = StoredToolSet(error);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(Names(*stored), (std::vector<std::string>{"BDAG", "LSJ", "TSK"}));
}

TEST_F(CustomGroupDialogTest, TheInfoPaneOpensItsOwnToolsAndRereadsThemWhenAccepted) {
  TSortedStringArray* saved = GetModuleNameList(kToolModuleKind);
  TSortedStringArray installed;
  for (const char* name : {"BDAG", "LSJ", "TSK", "Th\x8Eol"}) installed.Add(name);
  SetModuleNameList(kToolModuleKind, &installed);
  fPane = std::make_unique<TInfoPane>(nullptr);
  fPane->fOwnTools = {"TSK", "BDAG"};
  const int32_t windows = fApp.fWindows.Count();
  fPane->DoItemHit(kInfoCustomiseToolsItem, QuorvaEvent{});
  ASSERT_EQ(fApp.fWindows.Count(), windows + 1) << "the own-tools link opens the dialog";

  TCustomGroupDlg* d = TCustomGroupDlg::OpenOwnTools(fPane.get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Rows(d), (std::vector<std::string>{"TSK", "BDAG"}));
  Pick(d, kGroupToolPopupItem, u"LSJ");
  Pick(d, kGroupToolPopupItem, u"Th\u00E9ol");
  EXPECT_TRUE(d->AcceptDialog());
  bool error = false;
  std::unique_ptr<TStrArray> stored = StoredToolSet(error);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Get(4), "Th\xC3\xA9ol") << "the setting holds UTF-8";
  EXPECT_EQ(fPane->fOwnTools, (std::vector<std::string>{"TSK", "BDAG", "LSJ", "Th\x8Eol"}));
  EXPECT_EQ(gRefills, std::vector<int16_t>{kOwnToolsSection});

  // A pane closed while the dialog was up hears nothing.
  d = TCustomGroupDlg::OpenOwnTools(fPane.get());
  fPane.reset();
  gRefills.clear();
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_TRUE(gRefills.empty());
  SetModuleNameList(kToolModuleKind, saved);
}

}  // namespace

namespace {

// The shipped layouts and texts: both variants build every item the dialog
// reaches, and the popups carry their captions.
class ShippedCustomGroupTest : public CustomGroupDialogTest {
 protected:
  void SetUp() override {
    DitlFixture::SetUp();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    ASSERT_TRUE(LoadDitlResources());
    fTexts = std::make_unique<TStrResource>("MyLocalizable.strings");
    ASSERT_TRUE(fTexts->fLoadError.empty()) << fTexts->fLoadError;
    fSavedTexts = gLocalizableStrResource;
    gLocalizableStrResource = fTexts.get();
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    fSavedStarter = gInfoJobStarter;
    gInfoJobStarter = RecordJob;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = CountBeep;
  }
  void TearDown() override {
    gLocalizableStrResource = fSavedTexts;
    CustomGroupDialogTest::TearDown();
  }
  std::unique_ptr<TStrResource> fTexts;
  TProtoStrResource* fSavedTexts = nullptr;
};

TEST_F(ShippedCustomGroupTest, BothLayoutsBuildTheItemsWithTheirCaptions) {
  for (bool forInfoPane : {false, true}) {
    SCOPED_TRACE(forInfoPane);
    auto* d = Open(forInfoPane);
    EXPECT_EQ(d->fDitlId, forInfoPane ? kCustomToolSetDitl : kCustomGroupDitl);
    for (int16_t item = 1; item <= kGroupSecondPopupItem; ++item)
      EXPECT_NE(FindItemControl(d->ItemView(), item), nullptr) << item;
    const std::vector<std::pair<int16_t, std::u16string>> captions = {
        {kGroupTextPopupItem, u"Add Text"}, {kGroupToolPopupItem, u"Add Tool"}, {kGroupUserToolPopupItem, u"Add User Tool"}};
    for (const auto& [item, caption] : captions) {
      std::u16string text;
      GetItemTextW(d->ItemView(), item, text);
      EXPECT_EQ(text, caption) << item;
    }
    Pick(d, kGroupToolPopupItem, u"Thayer");
    std::u16string text;
    GetItemTextW(d->ItemView(), kGroupToolPopupItem, text);
    EXPECT_EQ(text, u"Add Tool");
    EXPECT_EQ(Rows(d).back(), "Thayer");
  }
}

}  // namespace
