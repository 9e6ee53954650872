// A session of a workspace holding a search tab and a verse list, saved to a
// file and read back in the same process: both windows come back with what
// they held.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sessions/session_reopen.h"
#include "app/sessions/session_save.h"
#include "search_session_fixture.h"
#include "windows/lists/verses_doc.h"
#include "windows/lists/verses_doc_session.h"

namespace {

class SearchSessionWindowsTest : public searchsession::SearchSessionFixture {
 protected:
  void SetUp() override {
    SearchSessionFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallVerseListSessionRecords();
  }
};

TEST_F(SearchSessionWindowsTest, AVerseListAndASearchTabSaveAndReopen) {
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* tab = new TSearchDoc(fText, false, false, true, workspace->GetRootModel());
  ASSERT_TRUE(workspace->AddDocument(tab));
  tab->SetEntryBytes("love", false);
  auto* list = new TVersesDoc(fText, nullptr, 0, "", "", false, false, true, true, workspace->GetRootModel());
  ASSERT_TRUE(workspace->AddDocument(list));
  for (int32_t verse : {9, 2, 5}) {
    bool added = false;
    list->fCollection->AddVerse(verse, fText, added);
    ASSERT_TRUE(added);
  }
  list->SetShowAll(true);

  bool error = false;
  TFile* file = WriteSessionFileSafely(u"Startup session", fSessionFolder, &WriteSessionWindows, error);
  ASSERT_FALSE(error);
  ASSERT_NE(file, nullptr);
  CloseWindows();
  ASSERT_TRUE(Open<TSearchDoc>().empty());

  TSessionReopenResult result;
  ReopenSessionFile(file, false, true, error, result);
  DisposeTFile(file);
  EXPECT_FALSE(error) << result.fProblem;
  const std::vector<TSearchDoc*> tabs = Open<TSearchDoc>();
  const std::vector<TVersesDoc*> lists = Open<TVersesDoc>();
  ASSERT_EQ(tabs.size(), 1u);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(tabs[0]->EntryBytes(), "love");
  EXPECT_EQ(lists[0]->fCollection->fCount, 3);
  EXPECT_TRUE(lists[0]->fShowAll);
  EXPECT_EQ(lists[0]->MainText(), fText);
}

}  // namespace
