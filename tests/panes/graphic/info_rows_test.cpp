#include "panes/graphic/info_rows.h"

#include <gtest/gtest.h>

#include "panes/core/pane_test_support.h"
#include "panes/graphic/info_pane.h"
#include "platform/windows/view.h"

namespace {

TEST(InfoRowsTest, JoinedReferencesUseSemicolonAfterADigitAndABlankOtherwise) {
  EXPECT_EQ(JoinInfoReferences({}), "");
  EXPECT_EQ(JoinInfoReferences({"Gen 1:1"}), "Gen 1:1");
  EXPECT_EQ(JoinInfoReferences({"Gen 1:1", "Ex 2:3"}), "Gen 1:1; Ex 2:3");
  EXPECT_EQ(JoinInfoReferences({"Gen 1:1ff", "4"}), "Gen 1:1ff 4");
}

std::vector<std::u16string> Verses(int n) {
  std::vector<std::u16string> v;
  for (int i = 1; i <= n; ++i) v.push_back(u"x");
  return v;
}

TEST(InfoRowsTest, DetailsListAtMostFiftyOneVersesThenDots) {
  const struct {
    int32_t further;
    size_t shown;
    bool dots;
  } cases[] = {{0, 1, false}, {50, 51, false}, {51, 51, true}, {59, 51, true}};
  for (const auto& c : cases) {
    std::u16string text = FormatInfoVerseDetails(u"KJV", u"Gen 1:1", Verses(c.further + 1), c.further);
    size_t blanks_x = 0;
    for (size_t i = 0; (i = text.find(u" x", i)) != std::u16string::npos; ++i) ++blanks_x;
    EXPECT_EQ(blanks_x, c.shown) << c.further;
    EXPECT_EQ(text.ends_with(u" ..."), c.dots) << c.further;
    EXPECT_TRUE(text.starts_with(u"[KJV] Gen 1:1 x"));
  }
}

std::vector<int32_t> gReadCounts;

class TInfoRowsDoc : public panetest::TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    if (kind == kInfoPane)
      pane = new TInfoPane(this);
    else
      TTestPaneDoc::MakePane(kind, pane);
  }
};

// An info pane whose displayed sections the test fills with row records.
class InfoRowClickTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gInfoRowServices.readVerses = [](const std::string& module, int32_t first, int32_t count,
                                     std::vector<std::u16string>& verses) {
      if (module != "KJV") return false;
      gReadCounts.push_back(count);
      verses.assign(count, u"v");
      return true;
    };
    gReadCounts.clear();
    fDoc = std::make_unique<TInfoRowsDoc>();
    fDoc->SetViewSize(600, 816);
    fPane = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
  }
  void TearDown() override {
    fDoc.reset();
    gInfoRowServices = {};
    PaneTest::TearDown();
  }
  template <typename Row>
  Row* Add(int16_t section, Row* row) {
    TInfoRowBox box;
    box.rec.reset(row);
    fPane->Sections()[section - 1].rows.push_back(box);
    return row;
  }
  TCrossRefRec* Ref(int16_t level, const std::string& text) {
    auto* row = new TCrossRefRec(fPane);
    row->fLevel = level;
    row->fModuleName = level == 1 ? "KJV" : "";
    row->fRefText = text;
    return Add(kInfoCrossRefSection, row);
  }
  TInfoDataRec* RowAt(int16_t section, size_t i) { return fPane->Sections()[section - 1].rows[i].rec.get(); }

  std::unique_ptr<TInfoRowsDoc> fDoc;
  TInfoPane* fPane = nullptr;
};

TEST_F(InfoRowClickTest, CrossReferenceOpensItsTextOrWithCtrlShowsTheSection) {
  TCrossRefRec* first = Ref(1, "Gen 1:1");
  Ref(2, "Law");
  Ref(1, "Ex 2:3ff");
  Ref(1, "Lev 4:5");
  QuorvaEvent plain;
  first->Click(plain);
  EXPECT_EQ(fApp.fOpenedRefs, std::vector<std::string>{"KJV|Gen 1:1"});
  QuorvaEvent ctrl;
  ctrl.control = true;
  first->Click(ctrl);
  ASSERT_EQ(fApp.fShownVerses.size(), 1u);
  EXPECT_EQ(fApp.fShownVerses[0].first, "KJV");
  EXPECT_EQ(fApp.fShownVerses[0].second, "Gen 1:1; Ex 2:3ff Lev 4:5");
  // A label is no link.
  RowAt(kInfoCrossRefSection, 1)->Click(plain);
  EXPECT_EQ(fApp.fOpenedRefs.size(), 1u);
}

TEST_F(InfoRowClickTest, CrossReferenceDetailsReadNoMoreThanTheyShow) {
  TCrossRefRec* row = Ref(1, "Gen 1:1-2:10");
  row->fFurtherVerses = 59;
  std::u16string details;
  bool ok = false;
  row->FillRowDetails(details, ok, false, false);
  EXPECT_TRUE(ok);
  EXPECT_EQ(gReadCounts, std::vector<int32_t>{51});
  EXPECT_TRUE(details.ends_with(u" v ..."));
  row->fModuleName = "Missing";
  row->FillRowDetails(details, ok, false, false);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(details.empty());
}

TEST_F(InfoRowClickTest, WordListRowsGiveNoDetailsAndClearThem) {
  TWordListRec word(fPane);
  EXPECT_FALSE(word.ShowsDetails());
  std::u16string details = u"old";
  bool ok = true;
  word.FillRowDetails(details, ok, false, false);
  EXPECT_TRUE(details.empty());
  EXPECT_FALSE(ok);
  std::unique_ptr<TRecord> copy(word.Clone());
  EXPECT_NE(dynamic_cast<TWordListRec*>(copy.get()), nullptr);
}

}  // namespace
