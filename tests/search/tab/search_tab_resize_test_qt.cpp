// A search tab whose view changes size without its window (a zone opened or
// closed beside it) arranges its entry, panes and row controls again.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "modules/text/version.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_print.h"
#include "documents/workspace/workspace.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

using namespace panetest;

namespace {

class SearchTabResizeTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const std::string path = fFolder.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(MakeLongTextSpec(12, 10, "love one another")).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    fSavedHooks = gConditionRowHooks;
    sWidths.clear();
    gConditionRowHooks.rowsChanged = [](TSearchDoc*) {
      Rect r;
      sView->GetBounds(r);
      sWidths.push_back(r.right - r.left);
    };
    fDoc = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fView = std::make_unique<TSearchDocView>(nullptr, Rect{0, 0, 400, 900}, fDoc.get());
    sView = fView.get();
  }
  void TearDown() override {
    gConditionRowHooks = fSavedHooks;
    sView = nullptr;
    fView.reset();
    fDoc.reset();
    fText.reset();
    PaneTest::TearDown();
  }

  static inline std::vector<int> sWidths;
  static inline TSearchDocView* sView = nullptr;
  TConditionRowHooks fSavedHooks;
  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TSearchDoc> fDoc;
  std::unique_ptr<TSearchDocView> fView;
};

TEST_F(SearchTabResizeTest, ANewSizeArrangesTheTabAgainAMoveDoesNot) {
  fView->SetBounds(Rect{0, 0, 400, 800});
  EXPECT_TRUE(sWidths.empty()) << "not arranged before its first arrangement";
  fView->ArrangeItems();
  ASSERT_EQ(sWidths, std::vector<int>{800});
  // A construct zone opens beside the tab: its view narrows.
  fView->SetBounds(Rect{0, 0, 400, 500});
  EXPECT_EQ(sWidths, (std::vector<int>{800, 500})) << "the rows follow the narrower view";
  fView->SetBounds(Rect{30, 100, 430, 600});
  EXPECT_EQ(sWidths.size(), 2u) << "moved, not resized";
  fView->SetBounds(Rect{30, 100, 330, 600});
  EXPECT_EQ(sWidths.size(), 3u) << "a lower view too";
}

}  // namespace

namespace {

// A tab made inside a workspace gets its view while only the model base
// exists; the view must still know its entry document afterwards, or it
// never arranges the tab's entry.
class TTabViewApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    if (kind != 1) return TRecordingPaneApp::GetViewClass(kind);
    TQuorvaViewClass view;
    view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TSearchDocView(parent, bounds, model);
    };
    return view;
  }
};

TEST_F(SearchTabResizeTest, AViewMadeWithTheTabKnowsItsEntryDocument) {
  TTabViewApp app;
  TEntryApplication* saved = gApplication;
  gApplication = &app;
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* doc = new TSearchDoc(fText.get(), false, false, true, workspace->GetRootModel());
  auto* made = dynamic_cast<TSearchDocView*>(doc->GetView());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->fDocument, doc);
  ASSERT_TRUE(workspace->AddDocument(doc));
  delete workspace;
  gApplication = saved;
}

}  // namespace

namespace {

// Two tabs side by side, as in two zones of one workspace: bounds are window
// coordinates, so each tab's entry field must stay inside its own zone
// rather than start at the window's left edge.
TEST_F(SearchTabResizeTest, TabsInTwoZonesKeepTheirEntryInsideTheirZone) {
  TTabViewApp app;
  TEntryApplication* saved = gApplication;
  gApplication = &app;
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* left = new TSearchDoc(fText.get(), false, false, true, workspace->GetRootModel());
  ASSERT_TRUE(workspace->AddDocument(left));
  auto* right = new TSearchDoc(fText.get(), false, false, true, workspace->GetRootModel());
  ASSERT_TRUE(workspace->AddDocument(right));
  struct Case {
    const char* zone;
    TSearchDoc* doc;
    Rect bounds;
  };
  const Case cases[] = {{"left", left, Rect{87, 0, 700, 500}}, {"right", right, Rect{87, 502, 700, 1000}}};
  for (const Case& c : cases) SetModelBounds(c.doc, c.bounds);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    Rect entry;
    c.doc->GetEntryRect(entry);
    EXPECT_GE(entry.left, c.bounds.left + 8);
    EXPECT_LE(entry.right, c.bounds.right);
    EXPECT_LT(entry.left, entry.right);
  }
  delete workspace;
  gApplication = saved;
}

}  // namespace
