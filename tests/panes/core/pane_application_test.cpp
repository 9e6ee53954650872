#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "app/commands/new_windows.h"
#include "controls/control_factory.h"
#include "framework/target/proto_pane_application.h"
#include "pane_test_support.h"
#include "panes/core/pane_application_hooks.h"

using namespace panetest;

static_assert(std::is_base_of_v<TProtoPaneApplication, TDialogProg>,
              "the dialog layer derives from the level that knows panes");
static_assert(std::is_base_of_v<TTargetApplication, TProtoPaneApplication>);

TEST_F(PaneTest, ApplicationLevelAnswersNeutrallyUntilOverridden) {
  TProtoPaneApplication* app = GetPaneApplication();
  ASSERT_EQ(app, &fApp);
  int16_t value = 0;
  bool flag = true;
  EXPECT_FALSE(app->GetSelectionEntry(nullptr, value, flag));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(flag);
  TObj* a = reinterpret_cast<TObj*>(1);
  TObj* b = a;
  int32_t count = 0, position = 0;
  bool none = false;
  app->GetSlideInfo(nullptr, false, a, b, count, position, none);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_TRUE(none);
  std::u16string paper = u"old";
  app->GetCurrentPaperName(paper);
  EXPECT_TRUE(paper.empty());
  app->SearchAllForText(u"grace");  // overridden by the double
  ASSERT_EQ(fApp.fSearches.size(), 1u);
  EXPECT_FALSE(app->fPaneFlag);
  app->ToggleAppPaneFlag();
  EXPECT_TRUE(app->fPaneFlag);
}

TEST_F(PaneTest, PrintSaveSheetGoesThroughTheInstalledHookAndAnswersLater) {
  static int calls = 0;
  static int32_t seenCount = 0;
  calls = 0;
  gPrintSaveSheetHook = [](TDocument*, int16_t, const std::string&, int32_t count, bool forPrinting, bool, bool) {
    ++calls;
    seenCount = forPrinting ? count : -count;
  };
  EXPECT_FALSE(fApp.ShowPrintSaveSheet(nullptr, 2, false, false, true, 250, "250"));
  gPrintSaveSheetHook = nullptr;
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenCount, 250);
  EXPECT_FALSE(fApp.ShowPrintSaveSheet(nullptr, 2, false, false, true, 250, "250"));
  EXPECT_EQ(calls, 1);
}

TEST_F(PaneDocTest, ShowSelectionInToolTakesTheFrontWindowsCurrentTextPane) {
  const TNewWindowHooks saved = gNewWindowHooks;
  const TPrintSaveSheetHook savedSheet = gPrintSaveSheetHook;
  const TNotesTextElementHook savedNotes = gNotesTextElementHook;
  InstallPaneApplicationHooks();
  ASSERT_NE(gNewWindowHooks.currentPaneKind, nullptr);
  EXPECT_EQ(gNewWindowHooks.currentPaneKind(fDoc.get()), 0);  // no pane yet
  EXPECT_EQ(gNewWindowHooks.currentPaneKind(nullptr), 0);
  TProtoPane* text = fDoc->Add(kTextPane);
  TProtoPane* tool = fDoc->Add(kHorizToolPane);
  fDoc->fTextPanes = true;

  struct Case {
    TProtoPane* current;
    bool textPanes;
    int16_t kind;
    size_t opened;  // tool selections after the command
  };
  const Case cases[] = {
      {text, true, kTextPane, 1},
      {tool, true, kHorizToolPane, 1},  // not a text pane: a beep only
      {text, false, kTextPane, 1},      // a window without text panes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fDoc->fCurrentPane = c.current;
    fDoc->fTextPanes = c.textPanes;
    EXPECT_EQ(gNewWindowHooks.currentPaneKind(fDoc.get()), c.kind);
    ShowSelectionInToolCommand(fDoc.get());
    EXPECT_EQ(fApp.fToolSelections.size(), c.opened);
  }
  ASSERT_EQ(fApp.fToolSelections.size(), 1u);
  EXPECT_EQ(fApp.fToolSelections[0].first, text);
  EXPECT_EQ(fApp.fToolSelections[0].second, 0);
  gNewWindowHooks = saved;
  gPrintSaveSheetHook = savedSheet;
  gNotesTextElementHook = savedNotes;
}

TEST(FavoriteInfoRecTest, CloneCopiesEveryField) {
  TFavoriteInfoRec rec;
  rec.fLanguage = 3;
  rec.fModuleValue = 9;
  rec.fIsReference = true;
  rec.fIsTagged = true;
  rec.fModuleByte = 4;
  std::unique_ptr<TRecord> copy(rec.Clone());
  auto* same = dynamic_cast<TFavoriteInfoRec*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->fLanguage, 3);
  EXPECT_EQ(same->fModuleValue, 9);
  EXPECT_TRUE(same->fIsReference && same->fIsTagged);
  EXPECT_EQ(same->fModuleByte, 4);
  EXPECT_EQ(TFavoriteInfoRec().fLanguage, 1);
}
