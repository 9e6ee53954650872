// Pane models get pane views: graphic kinds their own, the rest the text pane
// view, and nothing the plain custom view other models fall back to.

#include "panes/graphic/pane_view_classes.h"

#include <gtest/gtest.h>

#include "app/core/registries.h"
#include "panes/core/proto_pane.h"

TEST(PaneViewClasses, EveryPaneKindMakesAPaneView) {
  const auto fallback = ViewClassFor(kPaneViewKindBase + 1).create;
  InstallPaneViewClasses();
  const auto text = ViewClassFor(kPaneViewKindBase + 1).create;
  const auto graphic = ViewClassFor(kPaneViewKindBase + 8).create;
  EXPECT_NE(text, fallback);
  EXPECT_NE(graphic, text);
  for (int kind : {2, 3, 4, 5, 6, 11}) EXPECT_EQ(ViewClassFor(static_cast<int16_t>(kPaneViewKindBase + kind)).create, text) << kind;
  EXPECT_NE(ViewClassFor(kPaneViewKindBase + 9).create, graphic);  // the diagram view
  const auto info = ViewClassFor(kPaneViewKindBase + 10).create;  // the info pane's view
  EXPECT_NE(info, graphic);
  EXPECT_NE(info, ViewClassFor(kPaneViewKindBase + 9).create);
  for (int kind : {8, 12}) EXPECT_EQ(ViewClassFor(static_cast<int16_t>(kPaneViewKindBase + kind)).create, graphic) << kind;
  ClearClassRegistries();
}
