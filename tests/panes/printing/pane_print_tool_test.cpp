// Printing the selection of a horizontal tool pane: the selected articles
// are turned into the verses they comment on, and the print runs over those
// places of the document's reference list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/printing/pane_print_fixture.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace panetest {
namespace {

// A commentary of three articles, one display entry each, on Gen 1:3, 1:5
// and 1:7; the document lists Gen 1:1 to 1:8, so list place p is verse p.
// The pane shows article n for places 2n + 1 and 2n + 2.
class ToolSelectionPrinting : public PanePrintTest {
 protected:
  void SetUp() override {
    PanePrintTest::SetUp();
    TToolFileSpec spec;
    spec.docName = "COMM";
    spec.language = 3;
    spec.fields = {{"Scripture", -1, {}, {{1, 3}, {1, 5}, {1, 7}}, {}}};
    spec.articleTitle = {1, 2, 3};
    spec.articleStart = {1, 2, 3};
    spec.entryWordTotals = {1, 2, 3};
    const std::string path = fTemp.Path() + "comm.qvh";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fTool->fVsTable.reset(TVsTable::CreateEmpty());
    fTool->fVsTable->fBookCount = 1;

    fList = std::make_unique<TRefList>(fTool.get());
    std::vector<int64_t> refs;
    for (int v = 1; v <= 8; ++v) refs.push_back(v + kVerseBase);
    fList->SetItems(refs);

    fDoc = std::make_unique<TPrintDoc>();
    fPane = fDoc->AddPrintPane(
        "COMM", 3, [](int32_t n) { return TPrintUnit{"article " + std::to_string(n) + "\r"}; }, 1.0, 300,
        kHorizToolPane);
    fPane->fModule = fTool.get();
    fPane->fRefList = fList.get();
    fPane->fEntryMap = [](int32_t place, int32_t& first, int32_t& last) {
      first = last = place >= 3 && place <= 8 ? (place - 1) / 2 : 0;
    };
  }
  void TearDown() override {
    fDoc.reset();
    fList.reset();
    fTool.reset();
    PanePrintTest::TearDown();
  }
  void Select(int32_t first, int32_t last) {
    fPane->GetPaneText()->fSelStartVerse = first;
    fPane->GetPaneText()->fSelEndVerse = last;
  }

  TTempFolder fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TRefList> fList;
  std::unique_ptr<TPrintDoc> fDoc;
  TNamedPane* fPane = nullptr;
};

TEST_F(ToolSelectionPrinting, SelectedArticlesPrintOverThePlacesOfTheirVerses) {
  Select(2, 3);
  bool ok = false;
  auto print = MakePrint(*fDoc, true, ok);
  ASSERT_TRUE(ok);
  // Articles 2 and 3 comment on Gen 1:5 and 1:7: places 5 to 7.
  EXPECT_EQ(print->fPosition, 4);
  EXPECT_EQ(print->fLastUnit, 7);
  PrintAll(*print);
  std::vector<std::string> printed;
  for (const auto& d : fRender.fDrawn) printed.push_back(d.text);
  // Each place is shown by its article, once.
  EXPECT_EQ(printed, (std::vector<std::string>{"article 2", "article 3"}));
}

TEST_F(ToolSelectionPrinting, AnArticleWithoutAVersePrintsNothing) {
  // Outside reference tools an article maps to no verse.
  fTool->fLang = 2;
  Select(1, 2);
  bool ok = false;
  auto print = MakePrint(*fDoc, true, ok);
  ASSERT_TRUE(ok);
  EXPECT_GE(print->fPosition, print->fLastUnit);
  PrintAll(*print);
  EXPECT_TRUE(fRender.fDrawn.empty());
}

}  // namespace
}  // namespace panetest
