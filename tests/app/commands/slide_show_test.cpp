#include "app/commands/slide_show.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"

namespace {

// A workspace stand-in: its documents are listed in its one zone.
class TSlideWorkspace : public TRecordingWindow {
 public:
  bool IsWorkspace() override { return true; }
};

class SlideShowTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ResetSlideShowState();
    sFullScreen.clear();
    gSlideShowHooks.setFullScreen = [](TDocument* d, bool, bool, bool) { sFullScreen.push_back(d); };
  }
  void TearDown() override {
    gSlideShowHooks = TSlideShowHooks();
    ResetSlideShowState();
    MenuTest::TearDown();
  }
  TSlideWorkspace* Workspace(std::initializer_list<const char16_t*> names, std::vector<TKindDoc*>& docs) {
    auto* w = new TSlideWorkspace();
    w->ShowWindow(true);
    for (const char16_t* name : names) {
      auto* d = new TKindDoc(w->GetRootModel(), 1);
      d->SetModelName(name);
      EXPECT_TRUE(w->AddDocument(d));
      docs.push_back(d);
    }
    return w;
  }
  TDocument* Shown() { return SlideShowState().document; }
  static inline std::vector<TDocument*> sFullScreen;
};

TEST_F(SlideShowTest, StepsThroughTheDocumentsThenTheNextWorkspace) {
  std::vector<TKindDoc*> first, second;
  auto* other = Workspace({u"Notes"}, second);
  auto* main = Workspace({u"One", u"Two", u"Three"}, first);
  NewWindow(u"Plain");  // not a workspace: never shown
  // The window list runs front to back: the last workspace in it comes first.
  fApp.fWindows.MoveToFront(other);
  fApp.fWindows.MoveToFront(main);
  fApp.fWindows.MoveToFront(main);

  std::vector<TDocument*> seen;
  for (int step = 0; step < 5; ++step) {
    fApp.AutoAdvanceSlideShow();
    seen.push_back(Shown());
  }
  // The slide show starts on the workspace furthest back, then moves on.
  const std::vector<TDocument*> want = {second[0], first[0], first[1], first[2], second[0]};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(sFullScreen.back(), second[0]);
}

TEST_F(SlideShowTest, ASingleWorkspaceCyclesAndNextStopsAtTheEnd) {
  std::vector<TKindDoc*> docs;
  Workspace({u"A", u"B"}, docs);
  std::vector<TDocument*> seen;
  for (int step = 0; step < 3; ++step) {
    fApp.AutoAdvanceSlideShow();
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<TDocument*>{docs[0], docs[1], docs[0]}));

  fApp.SlideShowGoto(1);
  EXPECT_EQ(Shown(), docs[1]);
  const size_t shownBefore = sFullScreen.size();
  fApp.SlideShowGoto(1);  // past the last: a beep, nothing else
  EXPECT_EQ(Shown(), docs[1]);
  EXPECT_EQ(sFullScreen.size(), shownBefore);
  fApp.SlideShowGotoDocument(docs[1], false, 0, false, false, true);
  EXPECT_EQ(Shown(), docs[0]);
}

TEST_F(SlideShowTest, GetVersesCanBeSwitchedOff) {
  static int shown = 0;
  shown = 0;
  gSlideShowHooks.showGetVersesDialog = [] { ++shown; };
  Choose(135, 14);
  SetBoolSetting(kSettingDisableGetVerses, true, true);
  Choose(135, 14);
  EXPECT_EQ(shown, 1);
}

}  // namespace
