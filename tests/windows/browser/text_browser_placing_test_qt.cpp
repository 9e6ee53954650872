// Browsers asked for by other windows live in the front workspace: the
// request that opened one finds it there again and reuses it.

#include <gtest/gtest.h>

#include <memory>

#include "../../modules/text/references/reference_fixture.h"
#include "app/commands/new_windows.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "documents/workspace/workspace.h"
#include "foundation/threads.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "modules/text/ref_list.h"
#include "documents/entry/entry_doc.h"
#include "panes/textwindow/pane_doc.h"
#include "modules/tools/loaded_modules.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/browser/text_browser_opening.h"
#include "windows/program_windows_fixture.h"

namespace {

class BrowserPlacingQtTest : public ProgramWindowsFixture<TDialogProg> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallTextBrowsers();
    fText = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "MAIN");
    ASSERT_TRUE(fText->fLoadedOK);
  }
  void ClearHooks() override {
    gTextBrowserOpened = nullptr;
    gNewWindowHooks.textBrowserAtPane = nullptr;
  }
  void AfterApplication() override { fText.reset(); }
  std::vector<TTextBrowserDoc*> OpenBrowsers() {
    std::vector<TTextBrowserDoc*> browsers;
    TDocumentList* open = nullptr;
    CollectAllDocuments(open);
    std::unique_ptr<TDocumentList> owned(open);
    for (int32_t n = 1; open != nullptr && n <= open->Count(); ++n)
      if (auto* browser = dynamic_cast<TTextBrowserDoc*>(open->GetDoc(n))) browsers.push_back(browser);
    return browsers;
  }

  std::unique_ptr<TReferenceTestText> fText;
};

TEST_F(BrowserPlacingQtTest, AnOpenedBrowserStaysInTheWorkspaceAndIsReused) {
  TTextBrowserDoc* opened = OpenNewBrowser(nullptr, fText.get(), fText->V(1, 1, 1), 2, "", nullptr, false);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(OpenBrowsers(), std::vector<TTextBrowserDoc*>{opened});

  ShowRangeInTextBrowser(nullptr, fText.get(), fText->V(2, 1, 1), 3);
  ASSERT_EQ(OpenBrowsers(), std::vector<TTextBrowserDoc*>{opened});
  auto* list = dynamic_cast<TRefList*>(opened->GetRefList());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->Item(1), fText->V(2, 1, 1));
}

TEST_F(BrowserPlacingQtTest, TheBrowserCommandShowsThePaneVerseInTheNamedGroup) {
  TPaneDoc window(nullptr, kEntryReference, fText.get());
  window.fCurrentList->Clear(false);
  window.fCurrentList->SetItems({fText->V(1, 2, 3), fText->V(1, 2, 5)});
  ASSERT_NE(gNewWindowHooks.textBrowserAtPane, nullptr);
  gNewWindowHooks.textBrowserAtPane(&window, "Greek");
  const std::vector<TTextBrowserDoc*> browsers = OpenBrowsers();
  ASSERT_EQ(browsers.size(), 1u);
  EXPECT_EQ(browsers[0]->fState.fGroupName, "Greek");
  auto* list = dynamic_cast<TRefList*>(browsers[0]->GetRefList());
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->GetCount(), 1);
  EXPECT_EQ(list->Item(1), fText->V(1, 2, 3));
}

}  // namespace
