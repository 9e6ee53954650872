// Other windows showing verses in a text browser: a range opens at most
// nine verses, a following browser is reused by following requests, other
// requests open their own browser.

#include "windows/browser/text_browser_opening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/text/references/reference_fixture.h"
#include "../../panes/core/pane_test_support.h"
#include "app/commands/amplify_runs.h"
#include "app/commands/new_windows.h"
#include "framework/documents/document.h"
#include "modules/text/ref_list.h"
#include "support/temp_path_override.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/browser/text_browser_links.h"
#include "../../modules/tools/tool_file_writer.h"
#include "modules/tools/helps_version.h"
#include "panes/textwindow/pane_doc.h"
#include "support/module_writer.h"

using namespace panetest;

namespace {

std::vector<std::unique_ptr<TTextBrowserDoc>>* gOpened = nullptr;

bool KeepBrowser(TTextBrowserDoc* browser) {
  gOpened->emplace_back(browser);
  return true;
}

int gRefused = 0;
bool RefuseBrowser(TTextBrowserDoc* browser) {
  ++gRefused;
  delete browser;
  return false;
}

void OpenBrowsers(TDocumentList*& list) {
  list = new TDocumentList();
  for (auto& browser : *gOpened) list->Add(browser.get());
}

class BrowserOpeningTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(kBrowserNameList, kFollowingBrowserName, "Following Browser");
    SetText(kBrowserNameList, kBrowserName, "Browser");
    fText = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "MAIN");
    ASSERT_TRUE(fText->fLoadedOK);
    gOpened = &fOpened;
    gTextBrowserOpened = &KeepBrowser;
    gBrowserOpenDocumentsProc = &OpenBrowsers;
  }
  void TearDown() override {
    gTextBrowserOpened = nullptr;
    gBrowserOpenDocumentsProc = nullptr;
    gNewWindowHooks.textBrowserAtPane = nullptr;
    fOpened.clear();
    gOpened = nullptr;
    PaneTest::TearDown();
  }
  static std::vector<int64_t> Passage(TTextBrowserDoc* doc) {
    std::vector<int64_t> verses;
    auto* list = dynamic_cast<TRefList*>(doc->GetRefList());
    for (int32_t i = 1; list != nullptr && i <= list->GetCount(); ++i) verses.push_back(list->Item(i));
    return verses;
  }
  int16_t V(int32_t book, int32_t chapter, int32_t verse) { return fText->V(book, chapter, verse); }

  TTempPathOverride fTemp;
  std::unique_ptr<TReferenceTestText> fText;
  std::vector<std::unique_ptr<TTextBrowserDoc>> fOpened;
};

TEST_F(BrowserOpeningTest, ARangeOfFifteenVersesOpensNine) {
  ShowRangeInTextBrowser(nullptr, fText.get(), V(1, 1, 1), 15);
  ASSERT_EQ(fOpened.size(), 1u);
  TTextBrowserDoc* browser = fOpened[0].get();
  EXPECT_EQ(browser->GetDocKind(), 23);
  EXPECT_TRUE(browser->IsRecycling());
  EXPECT_EQ(browser->GetName(), u"Browser");
  EXPECT_EQ(browser->fState.fNumVerses, 9);
  EXPECT_EQ(Passage(browser).size(), 9u);
  EXPECT_EQ(Passage(browser).front(), V(1, 1, 1));

  // The next range request of the same corpus and group reuses it.
  ShowRangeInTextBrowser(nullptr, fText.get(), V(2, 1, 1), 2);
  ASSERT_EQ(fOpened.size(), 1u);
  EXPECT_EQ(Passage(browser), (std::vector<int64_t>{V(2, 1, 1), V(2, 1, 2)}));
}

TEST_F(BrowserOpeningTest, AFollowingBrowserIsReusedOnlyByFollowingRequests) {
  ShowInTextBrowser(nullptr, fText.get(), V(1, 1, 1), "", nullptr, true);
  ASSERT_EQ(fOpened.size(), 1u);
  TTextBrowserDoc* following = fOpened[0].get();
  EXPECT_EQ(following->GetName(), u"Following Browser");

  // Another group does not matter to a following request.
  following->fState.fGroupChoice = 3;
  following->fState.fGroupName = "Greek";
  ShowInTextBrowser(nullptr, fText.get(), V(1, 2, 3), "", nullptr, true);
  ASSERT_EQ(fOpened.size(), 1u);
  EXPECT_EQ(Passage(following), (std::vector<int64_t>{V(1, 2, 3)}));

  // A request that does not follow never takes the following browser.
  ShowInTextBrowser(nullptr, fText.get(), V(1, 3, 1), "", nullptr, false);
  ASSERT_EQ(fOpened.size(), 2u);
  EXPECT_EQ(fOpened[1]->GetName(), u"Browser");
  EXPECT_EQ(Passage(following), (std::vector<int64_t>{V(1, 2, 3)}));

  // Renamed, it is no longer a following browser.
  following->SetName(u"Mine");
  ShowInTextBrowser(nullptr, fText.get(), V(1, 4, 1), "", nullptr, true);
  EXPECT_EQ(fOpened.size(), 3u);
}

TEST_F(BrowserOpeningTest, ABrowserNoWindowTookIsNeitherAnsweredNorListed) {
  TDocumentList list;
  gTextBrowserOpened = &RefuseBrowser;
  EXPECT_EQ(OpenNewBrowser(nullptr, fText.get(), V(1, 1, 1), 1, "", &list, false), nullptr);
  EXPECT_EQ(gRefused, 1);
  EXPECT_EQ(list.Count(), 0);
  // Without a taker nothing is made at all.
  gTextBrowserOpened = nullptr;
  EXPECT_EQ(OpenNewBrowser(nullptr, fText.get(), V(1, 1, 1), 1, "", &list, false), nullptr);
  EXPECT_EQ(gRefused, 1);
  EXPECT_EQ(list.Count(), 0);
  gRefused = 0;
}

// A tool's link to a text reference opens that passage; links to another
// tool, or to more than one range, are not browser links.
TProtoVersion* gLinkText = nullptr;
TEST_F(BrowserOpeningTest, AToolsVerseLinkOpensItsPassage) {
  TToolFileSpec spec;
  spec.linkTargets = {"[MAIN, V, Gen 1:2-4]", "[MAIN, V, Gen 1:1; Exod 1:1]", "[Lexicon, Greek, logos]",
                      "[NONE, V, Gen 1:1]"};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryWordTotals = {1};
  const std::string path = fTemp.Path() + "Links.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_NE(tool, nullptr);
  gLinkText = fText.get();
  const TPaneDocHooks saved = gPaneDocHooks;
  gPaneDocHooks.openText = [](const std::string& name) { return name == "MAIN" ? gLinkText : nullptr; };

  EXPECT_TRUE(OpenVerseLinkInTextBrowser(1, nullptr, tool.get()));
  ASSERT_EQ(fOpened.size(), 1u);
  EXPECT_EQ(Passage(fOpened[0].get()), (std::vector<int64_t>{V(1, 1, 2), V(1, 1, 3), V(1, 1, 4)}));
  for (int32_t link : {2, 3, 4, 9}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(OpenVerseLinkInTextBrowser(link, nullptr, tool.get()));
  }
  EXPECT_EQ(fOpened.size(), 1u);
  gPaneDocHooks = saved;
}

TEST_F(BrowserOpeningTest, TheApplicationMovesOnlyTextBrowsers) {
  ShowRangeInTextBrowser(nullptr, fText.get(), V(1, 1, 1), 1);
  ASSERT_EQ(fOpened.size(), 1u);
  InstallTextBrowsers();
  ScrollTextBrowser(fOpened[0].get(), V(2, 1, 3), true);
  gAmplifyWindowHooks.moveTextBrowser = nullptr;
  EXPECT_EQ(Passage(fOpened[0].get()), (std::vector<int64_t>{V(2, 1, 3)}));
}

}  // namespace
