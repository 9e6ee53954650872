// Zooming a pane hides the other windows and puts a tool window's side panel
// aside; zooming out brings both back.

#include "app/commands/pane_zoom.h"

#include "app/menus/menu_fixture.h"

namespace {

std::vector<std::string> gZoomSteps;
bool gSidePanel = true;
bool gFullScreen = false;

class PaneZoomTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gZoomSteps.clear();
    gSidePanel = true;
    gFullScreen = false;
    gPaneZoom = TPaneZoom{};
    gPaneZoomHooks.fullScreenOn = [] { return gFullScreen; };
    gPaneZoomHooks.applyZoom = [](TDocument*, bool in) { gZoomSteps.push_back(in ? "in" : "out"); };
    gPaneZoomHooks.sidePanelOn = [](TDocument*) { return gSidePanel; };
    gPaneZoomHooks.setSidePanel = [](TDocument*, bool on) { gSidePanel = on; };
    gPaneZoomHooks.restorePalettes = [] { gZoomSteps.push_back("palettes back"); };
    gPaneZoomHooks.palettesFollowZoom = [](bool) { gZoomSteps.push_back("palettes follow"); };
  }
  void TearDown() override {
    gPaneZoomHooks = TPaneZoomHooks{};
    gPaneZoom = TPaneZoom{};
    MenuTest::TearDown();
  }
};

TEST_F(PaneZoomTest, ZoomInAndOutAgain) {
  TRecordingWindow* other = NewWindow(u"Other", 1);
  TKindDoc* tool = nullptr;
  TRecordingWindow* mine = NewWindow(u"Tool", 6, &tool);

  TogglePaneZoom(tool);
  EXPECT_TRUE(gPaneZoom.zoomed);
  EXPECT_FALSE(other->IsVisible());
  EXPECT_TRUE(mine->IsVisible());
  EXPECT_FALSE(gSidePanel);

  TogglePaneZoom(nullptr);
  EXPECT_FALSE(gPaneZoom.zoomed);
  EXPECT_EQ(gPaneZoom.document, nullptr);
  EXPECT_TRUE(gSidePanel);
  EXPECT_EQ(gZoomSteps, (std::vector<std::string>{"in", "palettes follow", "palettes back", "out"}));

  // A side panel that was off stays off after the zoom.
  gSidePanel = false;
  TogglePaneZoom(tool);
  TogglePaneZoom(tool);
  EXPECT_FALSE(gSidePanel);
}

TEST_F(PaneZoomTest, NothingZoomsInFullScreenOrWithoutAPane) {
  TKindDoc* doc = nullptr;
  TRecordingWindow* other = NewWindow(u"Other", 1);
  NewWindow(u"Search", 1, &doc);
  gFullScreen = true;
  TogglePaneZoom(doc);
  EXPECT_FALSE(gPaneZoom.zoomed);
  gFullScreen = false;
  TogglePaneZoom(nullptr);  // the front document is no pane document
  EXPECT_FALSE(gPaneZoom.zoomed);
  EXPECT_TRUE(other->IsVisible());
  EXPECT_TRUE(gZoomSteps.empty());
}

TEST_F(PaneZoomTest, AZoomedWindowThatClosedIsForgotten) {
  TRecordingWindow* other = NewWindow(u"Other", 1);
  TKindDoc* doc = nullptr;
  TRecordingWindow* zoomed = NewWindow(u"Search", 1, &doc);
  TogglePaneZoom(doc);
  ASSERT_FALSE(other->IsVisible());
  delete zoomed;
  TogglePaneZoom(nullptr);
  EXPECT_FALSE(gPaneZoom.zoomed);
  EXPECT_EQ(gPaneZoom.window, nullptr);
  EXPECT_EQ(gZoomSteps, (std::vector<std::string>{"in", "palettes follow"}));
}

}  // namespace
