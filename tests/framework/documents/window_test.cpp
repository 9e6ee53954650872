#include "framework/documents/window.h"

#include <gtest/gtest.h>

#include "framework/application/window_list.h"
#include "framework_fixture.h"

namespace {

using WindowTest = FrameworkTest;

TEST_F(WindowTest, WindowsEnterTheirListAndAddedDocumentsBecomeCurrent) {
  TKindDoc* first = nullptr;
  TRecordingWindow* window = NewWindow(u"Genesis", 1, &first);
  EXPECT_EQ(fApp.fWindows.GetWindow(1), window);
  EXPECT_EQ(GetWindowDocument(window), first);
  EXPECT_EQ(first->GetWindow(), window);
  EXPECT_FALSE(window->IsChanged());  // one document

  TKindDoc* second = AddDoc(window, u"Exodus", 2);
  EXPECT_EQ(GetWindowDocument(window), second);
  EXPECT_EQ(window->GetDocumentCount(), 2);
  EXPECT_TRUE(window->IsChanged());  // more than one document
  // The root's union of kind flags follows its documents.
  first->ResetMenuFlags(false);
  second->ResetMenuFlags(true);
  EXPECT_EQ(window->GetRootModel()->fSubMenuKindMask, 4u);

  auto* floating = new TRecordingWindow(true);
  EXPECT_EQ(fApp.fFloatingWindows.GetWindow(1), floating);
  EXPECT_EQ(fApp.fWindows.IndexOf(floating), 0);
}

TEST_F(WindowTest, ClosingQueuesPlainWindowsAndFreesSomeKindsAtOnce) {
  int deaths = 0;
  auto* queued = new TRecordingWindow(false, &deaths);
  AddDoc(queued, u"Notes", 1);
  queued->CloseDocument(GetWindowDocument(queued), false, false);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(fApp.fClosingWindows.IndexOf(queued), 1);
  // A queued window no longer counts as usable.
  queued->ShowWindow(true);
  EXPECT_EQ(fApp.fWindows.GetFrontWindow(), nullptr);
  fApp.fClosingWindows.FreeFirst();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(fApp.fWindows.Count(), 0);

  // Analysis windows (kinds 3 and 4) and documents that ask for it go now.
  for (int16_t kind : {3, 4}) {
    auto* now = new TRecordingWindow(false, &deaths);
    AddDoc(now, u"Analysis", kind);
    now->CloseDocument(nullptr, false, false);
  }
  auto* atOnce = new TRecordingWindow(false, &deaths);
  AddDoc(atOnce, u"Styles", 63)->fCloseAtOnce = true;
  GetWindowDocument(atOnce)->Close();
  EXPECT_EQ(deaths, 4);
  EXPECT_EQ(fApp.fClosingWindows.Count(), 0);

  // A floating window is freed now unless its own code asked for queueing.
  auto* palette = new TRecordingWindow(true, &deaths);
  AddDoc(palette, u"Palette", 103);
  gQueueFloatingClose = true;
  palette->CloseDocument(nullptr, false, false);
  EXPECT_FALSE(gQueueFloatingClose);
  EXPECT_EQ(fApp.fClosingWindows.IndexOf(palette), 1);
  gQueueFloatingClose = true;
  palette->CloseDocument(nullptr, false, false);  // queued once only
  EXPECT_EQ(fApp.fClosingWindows.Count(), 1);
  EXPECT_EQ(deaths, 4);
}

TEST_F(WindowTest, FreeingAWindowFreesItsDocumentsAndSelectsTheNextFrontWindow) {
  int docDeaths = 0;
  TRecordingWindow* back = NewWindow(u"Back");
  auto* front = new TRecordingWindow();
  front->ShowWindow(true);
  front->fModal = true;
  front->AddDocument(new TKindDoc(front->GetRootModel(), 1, &docDeaths));
  front->AddDocument(new TKindDoc(front->GetRootModel(), 2, &docDeaths));
  fApp.fWindows.MoveToFront(front);
  delete front;
  EXPECT_EQ(docDeaths, 2);
  EXPECT_EQ(back->fSelectCount, 1);
  // A modal window leaving a non-modal front window shows the palettes again.
  EXPECT_EQ(fApp.fFloatingShown, 1);
}

TEST_F(WindowTest, UniqueTitlesCountUpFromTheTakenOne) {
  TRecordingWindow* window = NewWindow(u"Notes");
  TKindDoc* second = AddDoc(window, u"Notes");
  window->MakeUniqueTitle(second, false, window);
  EXPECT_EQ(second->GetName(), u"Notes 2");
  TKindDoc* third = AddDoc(window, u"Notes");
  window->MakeUniqueTitle(third, false, window);
  EXPECT_EQ(third->GetName(), u"Notes 3");

  // Digits without a blank before them are part of the name.
  TKindDoc* plain = AddDoc(window, u"Notes2");
  TKindDoc* copy = AddDoc(window, u"Notes2");
  window->MakeUniqueTitle(copy, false, window);
  EXPECT_EQ(copy->GetName(), u"Notes2 2");
  window->MakeUniqueTitle(plain, false, window);
  EXPECT_EQ(plain->GetName(), u"Notes2");  // not taken: unchanged

  // Across windows, by document name.
  TKindDoc* other = nullptr;
  NewWindow(u"notes 2", 1, &other);
  window->MakeUniqueTitle(other, false, nullptr);
  EXPECT_EQ(other->GetName(), u"notes 4");
}

TEST_F(WindowTest, UniqueWindowTitlesCountWindowsThatShareTheTitle) {
  for (int i = 0; i < 2; ++i) {
    auto* w = new TRecordingWindow();
    w->ShowWindow(true);
    w->SetTitle(u"Workspace", false);
  }
  auto* fresh = new TRecordingWindow();
  fresh->SetTitle(u"Workspace", false);
  fresh->MakeUniqueTitle(nullptr, true, nullptr);
  std::u16string title;
  fresh->GetPlainTitle(title);
  EXPECT_EQ(title, u"Workspace 2");
}

TEST(TitleNumbers, NumbersFollowABlankOrMakeTheWholeTitle) {
  struct Case {
    const char16_t* title;
    const char16_t* next;
  };
  const Case cases[] = {{u"Notes", u"Notes 2"},       {u"Notes 2", u"Notes 3"},
                        {u"Notes 9", u"Notes 10"},    {u"Notes2", u"Notes2 2"},
                        {u"7", u"8"},                 {u"Psalm 0", u"Psalm 1"},
                        {u"Big 12345678901", u"Big 12345678901 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title, c.title + std::char_traits<char16_t>::length(c.title)));
    EXPECT_EQ(NextNumberedTitle(c.title), c.next);
  }
}

TEST(WindowPlacement, CascadeCentreAndShrinkFollowTheWorkArea) {
  const Rect area{0, 0, 1040, 1920};
  struct Case {
    int32_t k;
    bool centreV, centreH, cascade;
    int32_t h, v, width, height;
  };
  const Case cases[] = {
      {-1, false, false, true, -16, -16, 800, 600},  // empty list: k = -1
      {0, false, false, true, 0, 0, 800, 600},
      {7, false, false, true, 112, 112, 800, 600},
      {8, false, false, true, 50, 0, 800, 600},  // ninth: new column, no vertical offset
      {9, false, false, true, 66, 16, 800, 600},
      {0, true, true, false, 560, 158, 800, 600},  // centred, 62 higher on a tall area
      {3, false, false, true, 48, 48, 800, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    const TWindowPlacement p = ComputeWindowPlacement(area, 800, 600, c.centreV, c.centreH, c.cascade, c.k);
    EXPECT_EQ(p.h, c.h);
    EXPECT_EQ(p.v, c.v);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
  }
  // A cascaded window that would pass the area's right edge shrinks.
  const TWindowPlacement wide = ComputeWindowPlacement(area, 1900, 600, false, false, true, 2);
  EXPECT_TRUE(wide.shrunk);
  EXPECT_EQ(wide.h + wide.width + 1, 1920);
}

TEST(WindowPlacement, DefaultSizeOnAFullHdWorkArea) {
  const Rect area{0, 0, 1040, 1920};
  int32_t width = 0;
  int32_t height = 0;
  ComputeDefaultWindowSize(area, 1, 0, 0, width, height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 831);
  ComputeDefaultWindowSize(area, 1, 300, 300, width, height);
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 400);
  // A small screen: never below 500 wide before the right-edge limit.
  ComputeDefaultWindowSize(Rect{0, 0, 400, 560}, 0, 0, 0, width, height);
  EXPECT_EQ(width, 485);
  EXPECT_EQ(height, 400);
}

TEST_F(WindowTest, PlaceWindowCascadesFromTheFrontWindowsArea) {
  TRecordingWindow* first = NewWindow(u"One");
  first->PlaceWindow(false, false, true, false, false, true);
  Rect frame;
  first->GetFrame(frame);
  EXPECT_EQ(frame.left, 0);  // k = 0: the first window sits at the corner
  EXPECT_EQ(frame.top, 0);
  TRecordingWindow* second = NewWindow(u"Two");
  second->PlaceWindow(false, false, true, false, false, true);
  second->GetFrame(frame);
  EXPECT_EQ(frame.left, 16);
  EXPECT_EQ(frame.top, 16);
}

TEST_F(WindowTest, SelectNextDocumentWrapsAndStaysPutInReadingMode) {
  TKindDoc* first = nullptr;
  TRecordingWindow* window = NewWindow(u"A", 1, &first);
  AddDoc(window, u"B");
  TKindDoc* last = AddDoc(window, u"C");
  window->SetTarget(first);
  window->SelectNextDocument(true, false, false);
  EXPECT_EQ(window->fSelected, last);
  window->SetTarget(last);
  window->SelectNextDocument(false, false, false);
  EXPECT_EQ(window->fSelected, first);
  window->fSelected = nullptr;
  window->fReadingMode = true;
  window->SelectNextDocument(false, true, false);
  EXPECT_EQ(window->fSelected, nullptr);
}

TEST_F(WindowTest, CommandTargetsByTheSourcesKind) {
  TRecordingWindow* window = NewWindow(u"Source", 6);
  TKindDoc* source = static_cast<TKindDoc*>(GetWindowDocument(window));
  struct Case {
    int16_t sourceKind, candidateKind, command;
    bool flag, want;
  };
  const Case cases[] = {
      {6, 1, 9, false, true},   {6, 5, 10, false, false}, {6, 5, 10, true, true},
      {6, 1, 14, false, false}, {6, 1, 14, true, true},   {6, 17, 12, false, false},
      {7, 7, 3, false, true},   {7, 1, 3, false, false},  {15, 2, 3, false, true},
      {15, 9, 3, false, false}, {1, 1, 3, false, true},   {1, 2, 9, false, true},
      {1, 8, 12, false, true},  {1, 2, 10, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sourceKind << " " << c.candidateKind << " " << c.command);
    source->fKind = c.sourceKind;
    TKindDoc candidate(window->GetRootModel(), c.candidateKind);
    candidate.SetModelName(u"Target");
    EXPECT_EQ(window->IsCommandTarget(&candidate, source, c.command, c.flag), c.want);
    candidate.SetModelName(u"");
    EXPECT_FALSE(window->IsCommandTarget(&candidate, source, c.command, c.flag));
  }
  EXPECT_FALSE(window->IsCommandTarget(source, source, 9, true));
  // Command 11 also needs a candidate that uses its module's language.
  source->fKind = 1;
  TKindDoc candidate(window->GetRootModel(), 1);
  candidate.SetModelName(u"Target");
  EXPECT_FALSE(window->IsCommandTarget(&candidate, source, 11, false));
  candidate.fUsesModuleLanguage = true;
  EXPECT_TRUE(window->IsCommandTarget(&candidate, source, 11, false));
}

TEST_F(WindowTest, ForwardingAnswersNeutrallyWithoutAFrontDocument) {
  auto* window = new TRecordingWindow();
  EXPECT_EQ(window->GetMinWindowExtent(true), 130);
  EXPECT_EQ(window->GetMinWindowExtent(false), 160);
  EXPECT_EQ(window->GetPaneCount(), 1);
  EXPECT_TRUE(window->CanClose());
  EXPECT_FALSE(window->NeedsSaving());
  EXPECT_FALSE(window->IsModeless());
  int16_t topic = 9;
  window->GetHelpTopic(topic);
  EXPECT_EQ(topic, 0);
  EXPECT_EQ(TWindow::GetSaveVersion(), 5);
  EXPECT_TRUE(TWindow::CheckSaveVersionOK(5, "Study"));
}

}  // namespace
