#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "pane_test_support.h"
#include "panes/core/pane_procedures.h"

using namespace panetest;

namespace {

class PaneProceduresTest : public PaneTest {
 protected:
  void TearDown() override {
    gScreenResolutionHook = nullptr;
    PaneTest::TearDown();
  }
  TTestPaneDoc fDoc;
};

}  // namespace

TEST_F(PaneProceduresTest, KindPredicates) {
  struct Case {
    int32_t kind;
    bool graphic, horiz, info;
  };
  const Case cases[] = {{kTextPane, false, false, false},     {kHorizToolPane, false, true, false},
                        {kHorizNotesPane, false, true, false}, {kHorizParallelPane, false, true, false},
                        {kSyntaxTreePane, true, false, false}, {kInfoPane, true, false, true},
                        {kTextBrowserPane, false, false, false}, {kAlignmentPane, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TProtoPane* pane = fDoc.Add(c.kind);
    EXPECT_EQ(IsGraphicPane(pane), c.graphic);
    EXPECT_EQ(IsHorizPane(pane), c.horiz);
    EXPECT_EQ(IsInfoPane(pane), c.info);
  }
  EXPECT_FALSE(IsGraphicPane(nullptr));
  EXPECT_FALSE(IsHorizPane(nullptr));
  TProtoVersion* module = reinterpret_cast<TProtoVersion*>(1);
  EXPECT_FALSE(GetPaneTextModule(nullptr, module));
  EXPECT_EQ(module, nullptr);
}

TEST_F(PaneProceduresTest, TextWidthLimitCentresAWideRectangle) {
  SetBoolSetting(kSettingUseMaxPaneTextWidth, true, true);
  SetDoubleSetting(kSettingPaneTextWidthInches, 8.0, true);
  gScreenResolutionHook = [] { return 96; };
  TProtoPane* pane = fDoc.Add();
  Rect wide{0, 100, 50, 1100};
  LimitPaneTextWidth(pane, wide);
  EXPECT_EQ(wide.right - wide.left, 768);
  EXPECT_EQ(wide.left, 216);
  EXPECT_EQ(pane->fResolution, 96);
  Rect narrow{0, 0, 50, 700};
  LimitPaneTextWidth(pane, narrow);
  EXPECT_EQ(narrow.left, 0);
  EXPECT_EQ(narrow.right, 700);
  gScreenResolutionHook = [] { return 30; };  // too few to believe
  Rect r{0, 0, 50, 1000};
  LimitPaneTextWidth(pane, r);
  EXPECT_EQ(r.right - r.left, 720);
  SetBoolSetting(kSettingUseMaxPaneTextWidth, false, true);
  Rect off{0, 0, 50, 1000};
  LimitPaneTextWidth(pane, off);
  EXPECT_EQ(off.right, 1000);
}

TEST_F(PaneProceduresTest, FontValuesWithAndWithoutAPane) {
  std::string font;
  int16_t size = 0;
  RGBColor color{1, 1, 1};
  GetPaneFontInfo(nullptr, font, size, color);
  EXPECT_EQ(font, "ZuvevEV-400/UZE");
  EXPECT_EQ(size, 12);
  EXPECT_EQ(GetPaneLinkDisplay(nullptr), 1);
  TProtoPane* pane = fDoc.Add();
  EXPECT_EQ(GetPaneLinkDisplay(pane), 5);
  EXPECT_FALSE(IsPaneRightToLeft(pane));
}

TEST_F(PaneProceduresTest, ClosingIsOfferedOnlyWhereAPaneWouldRemain) {
  TProtoPane* a = fDoc.Add();
  EXPECT_FALSE(PaneCanClose(a));
  TProtoPane* b = fDoc.Add();
  EXPECT_TRUE(PaneCanClose(a));
  fDoc.fSplitIndex = 2;
  b->fInSecondGroup = true;
  EXPECT_FALSE(PaneCanClose(a));  // the only pane of the first group
  EXPECT_TRUE(PaneCanClose(b));
}
