#include "app/commands/slide_show.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/hybrid.h"
#include "framework/target/application_timers.h"
#include "support/recording_alert_sink.h"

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
    gSlideShowRunning = false;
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

TEST_F(SlideShowTest, StartingHidesTheOtherWindowsAndEndingBringsThemBack) {
  static int palettes = 0;
  static int shownAgain = 0;
  palettes = shownAgain = 0;
  gSlideShowHooks.makePalette = [] { ++palettes; };
  gSlideShowHooks.closePalette = [] { --palettes; };
  gMenuCommandHooks.showHiddenWindows = [] { ++shownAgain; };
  auto* other = NewWindow(u"Other");
  auto* shown = NewWindow(u"Shown");
  Choose(135, 15);
  EXPECT_TRUE(gSlideShowRunning);
  EXPECT_FALSE(other->IsVisible());
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_EQ(palettes, 1);
  Choose(135, 15);
  EXPECT_FALSE(gSlideShowRunning);
  EXPECT_EQ(palettes, 0);
  EXPECT_EQ(shownAgain, 1);
}

TEST_F(SlideShowTest, AWorkspaceShowingTwoZonesCannotStartOne) {
  TRecordingAlertSink sink;
  TAlertSink* saved = GetAlertSink();
  SetAlertSink(&sink);
  std::vector<TKindDoc*> docs;
  auto* workspace = Workspace({u"A"}, docs);
  // Two zones of documents in the window's layout.
  auto* zone1 = new TKindDoc(workspace->GetRootModel(), 1000);
  auto* zone2 = new TKindDoc(workspace->GetRootModel(), 1000);
  AppendSubModel(workspace->GetRootModel(), zone1);
  AppendSubModel(workspace->GetRootModel(), zone2);
  EXPECT_FALSE(SetSlideShow(true, workspace));
  EXPECT_EQ(sink.fShown.size(), 1u);
  EXPECT_FALSE(gSlideShowRunning);
  RemoveSubModel(workspace->GetRootModel(), zone1);
  RemoveSubModel(workspace->GetRootModel(), zone2);
  delete zone1;
  delete zone2;
  SetAlertSink(saved);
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

namespace {

TEST_F(SlideShowTest, APartnerIsTheSearchOfALinkZoneAndNothingWithoutOne) {
  std::vector<TKindDoc*> docs;
  TSlideWorkspace* searches = Workspace({u"Search", u"Other"}, docs);
  TKindDoc* analysis = nullptr;
  NewWindow(u"Analysis", 3, &analysis);
  static TDocument* source = nullptr;
  source = docs[0];
  static TDocument* titled = nullptr;
  titled = nullptr;
  gSlideShowHooks.zoneKindOf = [](TDocument* d) { return d == source ? int32_t{1000} : int32_t{1003}; };
  gSlideShowHooks.linkZoneSource = [](TDocument*) { return source; };
  gSlideShowHooks.showSlideTitle = [](TDocument* d) { titled = d; };

  // A search whose link zone cannot be found stays where it is.
  ShowSlideShowPartner(docs[0]);
  EXPECT_TRUE(sFullScreen.empty());

  ShowSlideShowPartner(analysis);
  EXPECT_EQ(sFullScreen, (std::vector<TDocument*>{source}));
  EXPECT_EQ(titled, source);
  EXPECT_TRUE(searches->IsVisible());
}

}  // namespace
