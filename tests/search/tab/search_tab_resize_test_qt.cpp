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
