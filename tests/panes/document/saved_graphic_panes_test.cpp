// The graphic panes' part of a saved window: what the info and alignment
// panes keep of themselves and how a pane made from the description takes it
// back.

#include "panes/document/saved_graphic_panes.h"

#include <gtest/gtest.h>

#include <memory>

#include "../alignment/alignment_fixture.h"
#include "../graphic/info_table_double.h"
#include "modules/text/version.h"
#include "panes/alignment/alignment_pane.h"
#include "foundation/settings_cache.h"
#include "panes/core/pane_test_support.h"
#include "panes/document/saved_panes.h"
#include "panes/graphic/info_pane.h"
#include "settings/texts/syntax_records.h"
#include "support/temp_path_override.h"

namespace {

class TSavedInfoDoc : public panetest::TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TInfoPane(this); }
};

class SavedInfoPaneTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    infotest::OrderStore::Install();
    fSavedStarter = gInfoJobStarter;
    gInfoJobStarter = infotest::FillFromTable;
    fDoc = std::make_unique<TSavedInfoDoc>();
    fDoc->SetViewSize(600, 816);
  }
  void TearDown() override {
    fDoc.reset();
    gInfoJobStarter = fSavedStarter;
    ResetInfoSettingsStore();
    FreeAllSettingsCaches();
    SetSettingsPathResolver({});
    PaneTest::TearDown();
  }
  TTempPathOverride fTemp;
  std::unique_ptr<TSavedInfoDoc> fDoc;
  TInfoJobStarter fSavedStarter = nullptr;
};

TEST_F(SavedInfoPaneTest, SectionsLimitsAndWordListComeBack) {
  auto* saved = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
  saved->InitInfoSections(2, 3, 40, 15, (1u << 0) | (1u << 6));
  saved->fZoomStep = 5;
  saved->fVertOffset = 77;
  TPaneInfoRec rec;
  CaptureGraphicPaneState(saved, rec);
  EXPECT_EQ(rec.zoomStep, 5);
  EXPECT_EQ(rec.scrollOffset, 0) << "an info pane keeps no offset";
  EXPECT_EQ(rec.item512Value, 2);
  EXPECT_EQ(rec.item511Value, 3);

  auto* made = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
  ASSERT_TRUE(RestoreGraphicPane(made, rec, nullptr, 0.0));
  EXPECT_EQ(made->fWordListType, 2);
  EXPECT_EQ(made->fWordListSort, 3);
  EXPECT_EQ(made->SectionStates()[0].limit, 15);
  EXPECT_EQ(made->SectionStates()[1].limit, 40);
  EXPECT_TRUE(made->IsInfoSectionExpanded(1));
  EXPECT_TRUE(made->IsInfoSectionExpanded(7));
  EXPECT_FALSE(made->IsInfoSectionExpanded(3));
  EXPECT_EQ(made->fZoomStep, 5);
  // Panes of other kinds are not the graphic restore's.
  panetest::TTestPane text(fDoc.get(), kTextPane);
  EXPECT_FALSE(RestoreGraphicPane(&text, rec, nullptr, 0.0));
}

}  // namespace

// ---- the alignment pane's shown columns ----


namespace {

class SavedAlignmentPaneTest : public panetest::PaneDocTest {
 protected:
  void TearDown() override {
    fPane.reset();
    fTexts.reset();
    PaneDocTest::TearDown();
  }
  TTempPathOverride fTemp;
  std::unique_ptr<aligntest::TInstalledTexts> fTexts;
  std::unique_ptr<TAlignmentPane> fPane;
};

TEST_F(SavedAlignmentPaneTest, ShownColumnsAreFlaggedByTheirPlaceInTheMap) {
  fTexts = std::make_unique<aligntest::TInstalledTexts>(fTemp.Path());
  fTexts->Install(aligntest::TextSpec("ATX", {{"be ", "reshit "}}));
  fTexts->Install(aligntest::TextSpec("BTX", {{"in ", "the "}}));
  fTexts->Install(aligntest::TextSpec("CTX", {{"en ", "arche "}}));
  TWordMapSpec spec;
  const TWordMapVerseSpec verse{aligntest::kFirstVerse, {1, 2}, {1, 2}};
  spec.texts = {{"CTX", {verse}, {}}, {"BTX", {verse}, {}}, {"ATX", {verse}, {}}};
  std::shared_ptr<TWordMap> map = fTexts->OpenMap(spec);
  ASSERT_NE(map, nullptr);
  fPane = std::make_unique<TAlignmentPane>(fDoc.get());
  const std::vector<bool> shown = {true, false, true};  // CTX, BTX, ATX
  InitAlignmentPane(fPane.get(), &shown, map, false, false, 0, 1, 1);
  TPaneInfoRec rec;
  CaptureGraphicPaneState(fPane.get(), rec);
  EXPECT_EQ(std::vector<uint8_t>(rec.columnFlags, rec.columnFlags + 4), (std::vector<uint8_t>{1, 0, 1, 0}));
}

}  // namespace
