// Tool tables and pictures opened from a search reuse the recycling windows
// that show the same tool; a new window comes only when none does.

#include "search/tab/search_tab_tool_windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/sessions/app_workspace_fixture.h"
#include "modules/text/proto_version.h"
#include "windows/picture/picture_doc.h"
#include "windows/text/tool_table_doc.h"

namespace {

class TToolStub : public TProtoVersion {
 public:
  explicit TToolStub(const std::string& name) : TProtoVersion(nullptr) { SetModuleName(name); }
};

std::vector<TToolTableDoc*> gFilled;
int32_t gFirst = 0;
int32_t gLast = 0;

class ToolWindowsTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    gFilled.clear();
    gToolTableFillHook = [](TToolTableDoc* table, TProtoVersion* tool, TDocument*, int32_t first, int32_t last) {
      gFilled.push_back(table);
      table->fToolName = tool->GetModuleName();
      gFirst = first;
      gLast = last;
    };
  }
  void TearDown() override {
    gToolTableFillHook = nullptr;
    fProg.FreeAllWindows();
    gApplication = &fApp;
    WorkspaceTest::TearDown();
  }
  TToolTableDoc* Table(TWorkspace* w, const std::string& tool, bool recycling) {
    auto* doc = new TToolTableDoc(w->GetRootModel());
    EXPECT_TRUE(w->AddDocument(doc));
    doc->fToolName = tool;
    doc->SetRecycling(recycling);
    return doc;
  }
  TPictureDoc* Picture(TWorkspace* w, const std::string& tool, bool recycling) {
    auto* doc = new TPictureDoc(w->GetRootModel());
    EXPECT_TRUE(w->AddDocument(doc));
    doc->fModuleName = tool;
    doc->SetRecycling(recycling);
    return doc;
  }
  static int32_t CountOfKind(int16_t kind) {
    TDocumentList* all = nullptr;
    GetAllDocuments(all);
    int32_t count = 0;
    for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) count += all->GetDoc(n)->GetDocKind() == kind;
    delete all;
    return count;
  }
  TAppWorkspaceProg fProg;
  TToolStub fLexicon{"Lexicon"};
};

TEST_F(ToolWindowsTest, ToolTablesOfTheToolThatRecycleAreReloadedElseANewOneIsMade) {
  TWorkspace* w = NewWorkspace();
  TToolTableDoc* kept = Table(w, "Lexicon", false);
  TToolTableDoc* other = Table(w, "Atlas", true);
  TToolTableDoc* recycling = Table(w, "Lexicon", true);
  TToolTableDoc* second = Table(w, "Lexicon", true);
  ASSERT_TRUE(recycling->IsRecycling());

  EXPECT_EQ(OpenToolTable(&fLexicon, nullptr, 3, 7), recycling);
  EXPECT_EQ(gFilled, (std::vector<TToolTableDoc*>{recycling, second})) << "every recycling table of the tool";
  EXPECT_EQ(gFirst, 3);
  EXPECT_EQ(gLast, 7);
  EXPECT_EQ(CountOfKind(kToolTableWindowKind), 4);

  // Tables that keep their contents, or show another tool, are left alone.
  recycling->SetRecycling(false);
  second->SetRecycling(false);
  gFilled.clear();
  TDocument* made = OpenToolTable(&fLexicon, nullptr, 1, 2);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, kept);
  EXPECT_NE(made, other);
  EXPECT_EQ(CountOfKind(kToolTableWindowKind), 5);
  ASSERT_EQ(gFilled.size(), 1u);
  EXPECT_EQ(gFilled[0], made);
  EXPECT_EQ(OpenToolTable(nullptr, nullptr, 1, 2), nullptr);
}

TEST_F(ToolWindowsTest, APictureReusesARecyclingWindowUnlessCtrlAsksForANewOne) {
  TWorkspace* w = NewWorkspace();
  TPictureDoc* recycling = Picture(w, "Lexicon", true);
  Picture(w, "Atlas", true);
  std::vector<TPictureDoc*> shown;
  auto show = [&](TPictureDoc& doc) { shown.push_back(&doc); };

  EXPECT_EQ(OpenPictureWindow(nullptr, &fLexicon, w, false, show), recycling);
  EXPECT_EQ(shown, (std::vector<TPictureDoc*>{recycling}));
  EXPECT_EQ(CountOfKind(kPictureWindowKind), 2);

  // Ctrl held: always a new window, one the next picture leaves alone.
  shown.clear();
  TDocument* made = OpenPictureWindow(nullptr, &fLexicon, w, true, show);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, recycling);
  EXPECT_FALSE(made->IsRecycling());
  EXPECT_EQ(made->GetWindow(), w);
  EXPECT_EQ(shown, (std::vector<TPictureDoc*>{static_cast<TPictureDoc*>(made)}));
  EXPECT_EQ(CountOfKind(kPictureWindowKind), 3);

  // No recycling window of the tool: a new one.
  recycling->SetRecycling(false);
  shown.clear();
  TDocument* fresh = OpenPictureWindow(nullptr, &fLexicon, w, false, show);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(CountOfKind(kPictureWindowKind), 4);
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
