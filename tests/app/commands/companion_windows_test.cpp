// The library window, the floating instant details and the palettes come
// and go with their commands.

#include "app/commands/companion_windows.h"

#include "app/menus/menu_fixture.h"

namespace {

class CompanionWindowsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    sMade = 0;
    gCompanionWindowHooks.makeLibraryDocument = [] { ++sMade; };
  }
  void TearDown() override {
    gCompanionWindowHooks = {};
    fApp.fMainWindow = nullptr;
    MenuTest::TearDown();
  }
  static inline int sMade = 0;
};

TEST_F(CompanionWindowsTest, ShowingTheLibraryAsksForOneNewZoneRequest) {
  ToggleLibraryWindow(&fApp, false);
  EXPECT_EQ(sMade, 1);
  EXPECT_TRUE(fApp.fOpenInNewWindow);
  EXPECT_TRUE(fApp.fRequestLibraryWindow[0]);
  EXPECT_TRUE(fApp.fRequestLibraryWindow[1]);

  // The turn repeats the show with force while the new-zone request waits:
  // no second request.
  fApp.fRequestLibraryWindow[0] = fApp.fRequestLibraryWindow[1] = false;
  ToggleLibraryWindow(&fApp, true);
  EXPECT_EQ(sMade, 2);
  EXPECT_FALSE(fApp.fRequestLibraryWindow[0]);
}

TEST_F(CompanionWindowsTest, ALibraryInTheMainWindowIsHidden) {
  TRecordingWindow* window = NewWindow(u"Library", kLibraryDocKind);
  fApp.fMainWindow = window;
  ASSERT_TRUE(window->IsVisible());
  ToggleLibraryWindow(&fApp, false);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(sMade, 0);
  // Forced, it is shown whatever is there.
  ToggleLibraryWindow(&fApp, true);
  EXPECT_EQ(sMade, 1);
}

TEST_F(CompanionWindowsTest, PinnedFloatingDetailsAreOnlyHidden) {
  static int shown = 0;
  shown = 0;
  gCompanionWindowHooks.showInstantDetails = [] { ++shown; };
  gCompanionWindowHooks.detailsPinned = [](TDocument*) { return true; };
  ToggleInstantDetailsWindow(&fApp, false);
  EXPECT_EQ(shown, 1);

  auto* floating = new TRecordingWindow(true);
  floating->ShowWindow(true);
  ASSERT_TRUE(floating->AddDocument(new TKindDoc(floating->GetRootModel(), kInstantDetailsDocKind)));
  ToggleInstantDetailsWindow(&fApp, false);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(floating->IsVisible());
  delete floating;
}

TEST_F(CompanionWindowsTest, PalettesCloseWhenOpenAndAreMadeWhenNot) {
  static TKindDoc* open = nullptr;
  static std::vector<std::string> calls;
  calls.clear();
  open = nullptr;
  gCompanionWindowHooks.keyCharPalette = []() -> TDocument* { return open; };
  gCompanionWindowHooks.makeKeyCharPalette = [](bool flag) { calls.push_back(flag ? "make on" : "make off"); };
  ToggleKeyCharPalette(true);
  EXPECT_EQ(calls, std::vector<std::string>{"make on"});
  TKindDoc* doc = nullptr;
  NewWindow(u"Keys", 95, &doc);
  open = doc;
  ToggleKeyCharPalette(true);
  EXPECT_EQ(calls.size(), 1u);  // closed, not made again
}

}  // namespace
