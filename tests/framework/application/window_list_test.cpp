#include "framework/application/window_list.h"

#include <gtest/gtest.h>

#include "../documents/framework_fixture.h"

namespace {

using WindowListTest = FrameworkTest;

TEST_F(WindowListTest, AddMoveAndFreeKeepTheFrontFirst) {
  TWindowList list;
  auto* a = new TRecordingWindow();
  auto* b = new TRecordingWindow();
  list.AddUnique(a);
  list.AddUnique(b);
  list.AddUnique(a);  // already there: nothing
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetWindow(1), b);
  list.MoveToFront(b);  // already first
  list.MoveToFront(nullptr);
  EXPECT_EQ(list.GetWindow(1), b);
  list.MoveToFront(a);
  EXPECT_EQ(list.GetWindow(1), a);
  EXPECT_EQ(list.IndexOf(b), 2);

  // A window that is already closing is taken out without being freed again.
  int deaths = 0;
  auto* closing = new TRecordingWindow(false, &deaths);
  list.AddUnique(closing);
  closing->fClosing = true;
  list.FreeFirst();
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(list.IndexOf(closing), 0);
  closing->fClosing = false;
  list.AddUnique(closing);
  list.FreeFirst();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(list.GetCount(), 2);
  TWindowList empty;
  empty.FreeFirst();
}

TEST_F(WindowListTest, VisibilityDecidesFrontAndBackmostWindows) {
  auto* hidden = new TRecordingWindow();
  EXPECT_EQ(fApp.fWindows.GetBackmostVisibleWindow(), nullptr);
  EXPECT_EQ(fApp.fWindows.GetFrontWindow(), nullptr);
  EXPECT_EQ(fApp.fWindows.GetFrontDocument(), nullptr);
  EXPECT_TRUE(TWindowList::IsUsableWindow(hidden, &fApp.fWindows, true));

  TKindDoc* doc = nullptr;
  TRecordingWindow* shown = NewWindow(u"Shown", 1, &doc);
  EXPECT_EQ(fApp.fWindows.GetFrontWindow(), shown);
  EXPECT_EQ(fApp.fWindows.GetFrontDocument(), doc);
  EXPECT_EQ(fApp.fWindows.GetBackmostVisibleWindow(), shown);
  EXPECT_EQ(fApp.fWindows.GetNextVisibleWindow(), nullptr);  // shown is first
  fApp.fWindows.MoveToFront(hidden);
  EXPECT_EQ(fApp.fWindows.GetNextVisibleWindow(), shown);
  shown->GetNativeWindow()->ShowMinimized();
  EXPECT_EQ(fApp.fWindows.GetFrontWindow(), nullptr);
  EXPECT_EQ(fApp.fWindows.GetNextUsableWindow(), nullptr);
}

TEST_F(WindowListTest, NameSearchesAreLooseAndAmbiguityFindsNothing) {
  TKindDoc* notes = nullptr;
  NewWindow(u"Genesis Notes", 9, &notes);
  TKindDoc* study = nullptr;
  NewWindow(u"Genesis Study", 24, &study);
  EXPECT_EQ(fApp.fWindows.FindDocumentByName(u"Genesis", nullptr, false), nullptr);
  EXPECT_EQ(fApp.fWindows.FindDocumentByName(u"Genesis Notes", nullptr, true), notes);
  EXPECT_EQ(fApp.fWindows.FindDocumentByName(u"genesis st", nullptr, false), study);
  EXPECT_EQ(fApp.fWindows.FindDocumentByName(u"Génesis Study", nullptr, true), study);
  EXPECT_EQ(fApp.fWindows.FindDocumentByName(u"Genesis", notes, false), study);
  EXPECT_EQ(fApp.fWindows.FindDocumentByName(u"", nullptr, false), nullptr);
  EXPECT_EQ(fApp.FindDocumentByName(u"Genesis Notes", nullptr, true), notes);
  EXPECT_EQ(fApp.fWindows.FindDocumentByExactName(u"GENESIS NOTES", nullptr), notes);
  EXPECT_EQ(fApp.fWindows.FindDocumentByExactName(u"Genesis", nullptr), nullptr);

  notes->GetWindow()->SetTitle(u"Genesis Notes", false);
  study->GetWindow()->SetTitle(u"Genesis Study", false);
  EXPECT_EQ(fApp.fWindows.FindWindowByTitle(u"Genesis", nullptr, false), nullptr);
  EXPECT_EQ(fApp.fWindows.FindWindowByTitle(u"Genesis S", nullptr, false), study->GetWindow());
  EXPECT_EQ(fApp.fWindows.FindWindowByTitle(u"Genesis", study->GetWindow(), false), notes->GetWindow());

  // Modules shown: a document of a window's root counts.
  EXPECT_TRUE(fApp.fWindows.IsModelShown(notes));
  EXPECT_FALSE(fApp.fWindows.IsModelShown(notes->GetWindow()->GetRootModel()));

  int32_t count = 0;
  fApp.fWindows.CountLinkableDocuments(notes, false, count, 9);
  EXPECT_EQ(count, 0);  // kinds 9 and 24 take no content of a kind-9 source
}

}  // namespace
