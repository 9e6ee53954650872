// Enlarging documents for the slide show and putting them back.

#include "app/commands/full_screen.h"

#include <map>

#include "app/menus/menu_fixture.h"
#include "platform/drawing/geometry.h"

namespace {

bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FullScreenFrameTest, TheFrameGrowsByWhatLiesAroundTheContent) {
  // A frame 10 wider than its content on each side and 40 taller at the top.
  const Rect frame = MakeRect(90, 60, 510, 410);
  const Rect content = MakeRect(100, 100, 500, 400);
  const Rect work = MakeRect(0, 0, 1000, 800);
  EXPECT_TRUE(FrameFillingWorkArea(frame, content, work) == MakeRect(-10, -40, 1010, 810));
}

class FullScreenTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    sToolbars.clear();
    gFullScreenHooks.toolbarShown = [](TWindow* w) { return sToolbars[w]; };
    gFullScreenHooks.showToolbar = [](TWindow* w, bool shown) { sToolbars[w] = shown; };
  }
  void TearDown() override {
    gFullScreenHooks = {};
    MenuTest::TearDown();
  }
  static inline std::map<TWindow*, bool> sToolbars;
};

TEST_F(FullScreenTest, ContentTopsFollowTheDocumentKind) {
  gFullScreenHooks.pictureContentTop = [](TDocument*) -> int16_t { return 100; };
  gFullScreenHooks.entryContentTop = [](TDocument*) -> int16_t { return 70; };
  struct Case {
    int16_t kind;
    int16_t top;
  };
  for (const Case& c : {Case{10, 70}, Case{18, 54}, Case{11, 100}, Case{9, 70}}) {
    SCOPED_TRACE(c.kind);
    TKindDoc* doc = nullptr;
    NewWindow(u"Doc", c.kind, &doc);
    EXPECT_EQ(FullScreenContentRect(doc, false).top, c.top);
  }
  TKindDoc* timelineLike = nullptr;
  NewWindow(u"Other", 14, &timelineLike);
  Rect bounds;
  GetModelBounds(timelineLike, bounds);
  EXPECT_EQ(FullScreenContentRect(timelineLike, false).top, bounds.top + 29);
}

TEST_F(FullScreenTest, StoppingRestoresFramesAndOnlyTheToolbarsThatWereShown) {
  TKindDoc* first = nullptr;
  TKindDoc* second = nullptr;
  TRecordingWindow* withBar = NewWindow(u"One", 2, &first);
  TRecordingWindow* without = NewWindow(u"Two", 2, &second);
  sToolbars[withBar] = true;
  Rect before1, before2;
  withBar->GetFrame(before1);
  without->GetFrame(before2);

  SetFullScreen(first, true, true, false);
  SetFullScreen(second, true, true, false);
  SetFullScreen(first, true, true, false);  // already listed: kept once
  EXPECT_EQ(EnlargedWindowCount(), 2);
  EXPECT_FALSE(sToolbars[withBar]);
  Rect enlarged;
  withBar->GetFrame(enlarged);
  EXPECT_FALSE(enlarged == before1);

  SetFullScreen(first, false, false, false);
  EXPECT_EQ(EnlargedWindowCount(), 0);
  EXPECT_TRUE(sToolbars[withBar]);
  EXPECT_FALSE(sToolbars[without]);
  Rect after1, after2;
  withBar->GetFrame(after1);
  without->GetFrame(after2);
  EXPECT_TRUE(after1 == before1);
  EXPECT_TRUE(after2 == before2);
}

TEST_F(FullScreenTest, AWindowClosedDuringTheShowIsLeftAlone) {
  TKindDoc* kept = nullptr;
  TKindDoc* closed = nullptr;
  TRecordingWindow* keptWindow = NewWindow(u"Kept", 2, &kept);
  TRecordingWindow* closedWindow = NewWindow(u"Closed", 2, &closed);
  sToolbars[keptWindow] = sToolbars[closedWindow] = true;
  SetFullScreen(kept, true, true, false);
  SetFullScreen(closed, true, true, false);
  sToolbars.erase(closedWindow);
  delete closedWindow;
  SetFullScreen(kept, false, false, false);
  EXPECT_EQ(EnlargedWindowCount(), 0);
  EXPECT_TRUE(sToolbars[keptWindow]);
  EXPECT_EQ(sToolbars.count(closedWindow), 0u);  // nothing was asked of it
}

}  // namespace
