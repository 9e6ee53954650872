// Pane models get pane views: graphic kinds their own, the rest the text pane
// view, and nothing the plain custom view other models fall back to.

#include "panes/graphic/pane_view_classes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/registries.h"
#include "panes/core/pane_test_support.h"
#include "panes/core/proto_pane.h"
#include "panes/graphic/info_pane.h"
#include "panes/tagparse/cross_highlight.h"

TEST(PaneViewClasses, EveryPaneKindMakesAPaneView) {
  const auto fallback = ViewClassFor(kPaneViewKindBase + 1).create;
  InstallPaneViewClasses();
  const auto text = ViewClassFor(kPaneViewKindBase + 1).create;
  EXPECT_NE(text, fallback);
  for (int kind : {2, 3, 4, 5, 6, 11}) EXPECT_EQ(ViewClassFor(static_cast<int16_t>(kPaneViewKindBase + kind)).create, text) << kind;
  // The syntax-tree, diagram, info and alignment panes each draw their own.
  const int graphicKinds[] = {8, 9, 10, 12};
  for (int a : graphicKinds) {
    const auto view = ViewClassFor(static_cast<int16_t>(kPaneViewKindBase + a)).create;
    EXPECT_NE(view, text) << a;
    EXPECT_NE(view, fallback) << a;
    for (int b : graphicKinds)
      if (b != a) EXPECT_NE(view, ViewClassFor(static_cast<int16_t>(kPaneViewKindBase + b)).create) << a << " " << b;
  }
  ClearClassRegistries();
}

namespace {

TProtoPane* gAskedPane = nullptr;
bool OtherKindRects(TProtoPane* pane, int32_t, const std::string&, int32_t, int32_t, std::vector<BWRect>& rects) {
  gAskedPane = pane;
  rects.push_back(BWRect{1, 2, 3, 4});
  return true;
}

class GraphicPaneFactoryTest : public panetest::PaneDocTest {};

TEST_F(GraphicPaneFactoryTest, MakesGraphicPanesAndLeavesOtherKindsToTheDocument) {
  const struct {
    int32_t kind;
    const char* made;
  } cases[] = {{kDiagramPane, "TDiagramPane"}, {kInfoPane, "TInfoPane"}, {kTextPane, "TPane"}, {kToolPane, ""}, {kSyntaxTreePane, "TSyntaxTreePane"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<TProtoPane> pane(MakeGraphicPaneOfKind(fDoc.get(), c.kind));
    EXPECT_EQ(pane != nullptr ? pane->ClassName() : std::string(), c.made);
    if (pane != nullptr) {
      EXPECT_EQ(pane->GetPaneKind(), c.kind);
    }
  }
}

TEST_F(GraphicPaneFactoryTest, WordRectanglesComeFromDiagramPanesAndOtherKindsKeepTheirHook) {
  const TCrossGraphicHooks savedHooks = gCrossGraphicHooks;
  const TInfoJobStarter savedStarter = gInfoJobStarter;
  const TInfoJobCanceller savedCanceller = gInfoJobCanceller;
  gCrossGraphicHooks.findWordRects = &OtherKindRects;
  InstallGraphicPaneHooks();
  InstallGraphicPaneHooks();  // a second call must not chain to itself
  EXPECT_NE(gInfoJobStarter, nullptr);
  EXPECT_NE(gInfoJobCanceller, nullptr);
  std::unique_ptr<TProtoPane> diagram(MakeGraphicPaneOfKind(fDoc.get(), kDiagramPane));
  std::vector<BWRect> rects;
  // An empty diagram has no word; the other kinds' hook is not asked.
  EXPECT_FALSE(gCrossGraphicHooks.findWordRects(diagram.get(), 1, "logos", 1, 5, rects));
  EXPECT_EQ(gAskedPane, nullptr);
  TProtoPane* other = fDoc->Add(kAlignmentPane);
  EXPECT_TRUE(gCrossGraphicHooks.findWordRects(other, 1, "logos", 1, 5, rects));
  EXPECT_EQ(gAskedPane, other);
  EXPECT_EQ(rects.size(), 1u);
  gCrossGraphicHooks = savedHooks;
  gInfoJobStarter = savedStarter;
  gInfoJobCanceller = savedCanceller;
}

}  // namespace
