// A tool search's statistics count per thousand words of the tool's searched
// field (or of its ranges), not per thousand of a single word.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../panes/core/pane_test_support.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "search/analytics/stat_doc_counts.h"
#include "search/analytics/stat_doc_report.h"
#include "support/temp_path_override.h"
#include "windows/tools/helps_search_doc.h"

using namespace panetest;

namespace {

// Three articles; the English field holds 7 words, 4 of them in article 1.
TToolFileSpec ScopeTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"English", 1, {"beginning", "in", "the", "word"}, {}, {{1003}, {1001, 2002}, {1002, 2001}, {1004, 3003}}}};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {4, 7, 8};
  return spec;
}

class StatDocToolScope : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const std::string path = fTemp.Path() + "Scope.tool";
    ASSERT_TRUE(WriteToolFile(ScopeTool()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fWindow = std::make_unique<THelpsSearchDoc>(nullptr, kEntryTool, fTool.get(), true, false, false, false, 1,
                                                nullptr, nullptr);
    fWindow->fRowsWithControls = false;
  }
  void TearDown() override {
    fWindow.reset();
    fTool.reset();
    PaneTest::TearDown();
  }
  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<THelpsSearchDoc> fWindow;
};

TEST_F(StatDocToolScope, PerThousandWordsOfTheToolOrItsRanges) {
  // Without ranges: the field's 7 words, so 2 hits are 285.7 per thousand
  // (not 2000 per thousand of one word).
  TStatScope scope = ToolSearchScope(fWindow.get(), kCountPerThousand);
  EXPECT_DOUBLE_EQ(scope.words, 7);
  bool marker = false;
  EXPECT_EQ(StatCountNumber(kCountPerThousand, 2, 3, scope, marker), "285.7");

  // Within article 1: its 4 words; the ratio relates the tool to the ranges.
  fWindow->fRanges = std::make_unique<TToolsRange>();
  fWindow->fRanges->AddRange(1, 1);
  scope = ToolSearchScope(fWindow.get(), kCountRelative);
  EXPECT_DOUBLE_EQ(scope.words, 4);
  EXPECT_DOUBLE_EQ(scope.ratio, 7.0 / 4.0);

  // Counts need no scope.
  scope = ToolSearchScope(fWindow.get(), kCountHits);
  EXPECT_DOUBLE_EQ(scope.words, 1);
}

}  // namespace
