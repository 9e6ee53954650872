// The info pane's tool-set dialog in an offscreen window, from the shipped
// layout and texts: it opens captioned, adds no duplicate, beeps on an empty
// remove, and OK stores the set and refills the pane's last section.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "documents/dialogs/dialog_doc.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "framework/target/scoped_qt_windows.h"
#include "panes/graphic/custom_group_dialog.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_sections.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/appearance/appearance_settings_file.h"
#include "support/temp_path_override.h"

namespace {

std::vector<int16_t> gRefills;
int gDialogBeeps = 0;

class CustomGroupDialogQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fProg.fStarted = true;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    fInternal = std::make_unique<TStrResource>("Internal.strings");
    fLocal = std::make_unique<TStrResource>("MyLocalizable.strings");
    gInternalStrResource = fInternal.get();
    gLocalizableStrResource = fLocal.get();
    ASSERT_TRUE(LoadDitlResources());
    gRefills.clear();
    gDialogBeeps = 0;
    fSavedStarter = gInfoJobStarter;
    gInfoJobStarter = [](TInfoPane*, int16_t section) { gRefills.push_back(section); };
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { ++gDialogBeeps; };
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    fPane.reset();
    gInfoJobStarter = fSavedStarter;
    gErrorBeepHook = fSavedBeep;
    ReleaseDitlResources();
    gInternalStrResource = nullptr;
    gLocalizableStrResource = nullptr;
    SetStringsResourcesFolder("");
    RemoveControlWindows();
    fQt.reset();
    gApplication = fSavedApplication;
  }

  TTempPathOverride fPrefs;
  TDialogProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  std::unique_ptr<TStrResource> fInternal;
  std::unique_ptr<TStrResource> fLocal;
  std::unique_ptr<TInfoPane> fPane;
  TInfoJobStarter fSavedStarter = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
};

int32_t RowCount(TCustomGroupDlg* d) {
  int32_t rows = 0;
  GetItemListData(d->ItemView(), kGroupModuleListItem, rows);
  return rows;
}

void Pick(TCustomGroupDlg* d, const std::u16string& tool) {
  SetItemTextW(d->ItemView(), kGroupToolPopupItem, tool);
  d->DoItemHit(kGroupToolPopupItem, QuorvaEvent{});
}

}  // namespace

TEST_F(CustomGroupDialogQtTest, ToolSetDialogAddsOnceBeepsOnEmptyRemoveAndStoresOnOk) {
  fPane = std::make_unique<TInfoPane>(nullptr);
  TCustomGroupDlg* d = TCustomGroupDlg::OpenOwnTools(fPane.get());
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetWindow(), nullptr);
  EXPECT_EQ(d->GetWindow()->GetKind(), kCaptionDialogWindow);
  EXPECT_NE(d->FindControlByName("toolListPopup", nullptr), nullptr);
  EXPECT_NE(d->FindControlByName("moduleList", nullptr), nullptr);
  EXPECT_TRUE(IsItemHidden(d->ItemView(), kGroupTextPopupItem));
  EXPECT_FALSE(IsItemHidden(d->ItemView(), kGroupToolPopupItem));

  EXPECT_EQ(RowCount(d), 0);
  d->DoItemHit(kGroupRemoveItem, QuorvaEvent{});
  EXPECT_EQ(gDialogBeeps, 1);
  Pick(d, u"TSK");
  Pick(d, u"TSK");
  Pick(d, u"BDAG");
  EXPECT_EQ(RowCount(d), 2);
  std::u16string caption;
  GetItemTextW(d->ItemView(), kGroupToolPopupItem, caption);
  EXPECT_EQ(caption, u"Add Tool");

  d->DoItemHit(1, QuorvaEvent{});
  EXPECT_EQ(gRefills, std::vector<int16_t>{kOwnToolsSection});
  TAppearanceSettingsFile file;
  bool error = false;
  std::unique_ptr<TStrArray> stored = file.GetStrArray(kInfoPaneMyToolsetKey, error);
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->Count(), 2);
  EXPECT_EQ(stored->Get(1), "TSK");
  EXPECT_EQ(stored->Get(2), "BDAG");
}
