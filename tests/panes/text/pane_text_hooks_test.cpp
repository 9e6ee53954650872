// The pane view's word and link questions answered through the installed hooks.

#include "panes/text/pane_text_hooks.h"

#include <gtest/gtest.h>

#include "../core/pane_test_support.h"
#include "panes/core/proto_pane_view.h"
#include "panes/text/text_hit_test.h"
#include "platform/data/style_records.h"
#include "unit_group_fixture.h"

using panetest::PaneDocTest;

TEST_F(PaneDocTest, TheInstalledHooksFindTheMarkedWordOfAPaneText) {
  const TPaneWordAtHook savedWord = gPaneWordAtHook;
  const TPaneLinkAtHook savedLink = gPaneLinkAtHook;
  InstallPaneTextHooks();
  EXPECT_EQ(gPaneWordAtHook, &PaneWordAt);
  EXPECT_EQ(gPaneLinkAtHook, &PaneLinkAt);

  panetexttest::UnitTextFixture f(100, 100, 50);
  f.texts[51] = "plain abc tail";
  f.Reload();
  TText* text = f.group.Row(2)->Text(1);
  TStyleElem raised;
  text->MakeStyle("Test", 0, 10, 0, false, RGBColor{}, 1, 0, false, false, raised);
  text->SetStyleForRange(6, 9, raised);
  text->UpdateLayout();
  ForgetTextPosCache();

  TProtoPane* pane = fDoc->Add();
  pane->fPaneText = &f.group;
  std::string word;
  EXPECT_TRUE(gPaneWordAtHook(pane, Point{15, 7 * 5 + 1}, word));
  EXPECT_EQ(word, "abc");
  EXPECT_FALSE(gPaneWordAtHook(pane, Point{15, 1}, word));  // plain text
  int16_t kind = 0;
  EXPECT_FALSE(gPaneLinkAtHook(pane, Point{15, 1}, kind));  // rows without links
  EXPECT_FALSE(gPaneLinkAtHook(nullptr, Point{15, 1}, kind));
  pane->fPaneText = nullptr;

  gPaneWordAtHook = savedWord;
  gPaneLinkAtHook = savedLink;
}
