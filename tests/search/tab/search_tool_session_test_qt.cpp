// A session of a workspace holding a search tab and a tool window, saved to a
// file and read back in the same process: the save no longer fails on the
// tool window, and both windows come back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "app/sessions/session_reopen.h"
#include "app/sessions/session_save.h"
#include "modules/tools/helps_version.h"
#include "panes/navigation/helps_pane_doc.h"
#include "search_session_fixture.h"
#include "support/session_test_modules.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/tool_window_session.h"

namespace {

class SearchToolSessionTest : public searchsession::SearchSessionFixture {
 protected:
  void SetUp() override {
    SearchSessionFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallToolWindowSessionRecords();
    bool failed = false;
    fSavedTools = GetLoadedModulesList(kLoadedTools);
    fTools = std::make_unique<TLoadedModulesList>(kLoadedTools);
    SetLoadedModulesList(kLoadedTools, fTools.get());
    const TToolFileSpec spec = SessionTestTool();
    const std::string toolPath = fFolder.Path() + "Lex.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(toolPath));
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(toolPath), failed, false, 0);
    ASSERT_FALSE(failed);
    ASSERT_NE(tool, nullptr);
    fTool = tool.get();
    fTools->AddModule(tool.release());
  }
  void TearDown() override {
    // The tool window goes before the tool it shows.
    CloseWindows();
    SetLoadedModulesList(kLoadedTools, fSavedTools);
    fTools.reset();
    SearchSessionFixture::TearDown();
  }

  THelpsVersion* fTool = nullptr;
  std::unique_ptr<TLoadedModulesList> fTools;
  TLoadedModulesList* fSavedTools = nullptr;
};

TEST_F(SearchToolSessionTest, AToolWindowAndASearchTabSaveAndReopen) {
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* tab = new TSearchDoc(fText, false, false, true, workspace->GetRootModel());
  ASSERT_TRUE(workspace->AddDocument(tab));
  tab->SetEntryBytes("love", false);
  // The tool window in a workspace of its own.
  TWorkspace* second = NewWorkspaceForDocument();
  ASSERT_NE(second, nullptr);
  THelpsSearchDoc* toolWindow = THelpsSearchDoc::Open(fTool, second, kEntryTool, false);
  ASSERT_NE(toolWindow, nullptr);
  toolWindow->fDisplayMode = 3;

  bool error = false;
  TFile* file = WriteSessionFileSafely(u"Startup session", fSessionFolder, &WriteSessionWindows, error);
  ASSERT_FALSE(error);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(DocumentWithoutSessionRecord().empty());
  CloseWindows();
  ASSERT_TRUE(Open<THelpsSearchDoc>().empty());

  TSessionReopenResult result;
  ReopenSessionFile(file, false, true, error, result);
  DisposeTFile(file);
  EXPECT_FALSE(error) << result.fProblem;
  const std::vector<TSearchDoc*> tabs = Open<TSearchDoc>();
  const std::vector<THelpsSearchDoc*> tools = Open<THelpsSearchDoc>();
  ASSERT_EQ(tabs.size(), 1u);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tabs[0]->EntryBytes(), "love");
  EXPECT_EQ(tools[0]->fTool, fTool);
  EXPECT_EQ(tools[0]->fDisplayMode, 3);
}

}  // namespace
