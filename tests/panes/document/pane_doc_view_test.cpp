#include <gtest/gtest.h>

#include "panes/document/pane_doc_test_support.h"
#include "documents/entry/entry_menus.h"
#include "panes/document/pane_doc_view.h"
#include "panes/document/proto_tag_parse_manager.h"
#include "panes/printing/pane_print.h"
#include "platform/windows/cursors.h"
#include "modules/text/proto_version.h"
#include "platform/windows/dragging.h"

using namespace panetest;

namespace {

TPanePrint* MakeRecordingPrint(TProtoPaneDoc* doc, TProtoPane* pane, TUserText*, int32_t start, int32_t end,
                               bool selectionOnly, bool& ok);

// A view that prints through the recording print object.
class TRecordingPrintView : public TProtoPaneDocView {
 public:
  using TProtoPaneDocView::TProtoPaneDocView;
  TPanePrintClass GetPrintClass() override { return &MakeRecordingPrint; }
};

class PaneDocViewTest : public PaneSetTest {
 protected:
  void Make(int32_t count, int16_t split, bool stacked = false) {
    fDoc->fStackedPanes = stacked;
    for (int32_t n = 1; n <= count; ++n) {
      TProtoPane* pane = fDoc->Add(kTextPane, 1.0);
      pane->fHeightShare = 1.0;
      pane->fInSecondGroup = split > 0 && n >= split;
    }
    fDoc->fSplitIndex = split;
    int32_t first = split > 0 ? split - 1 : count;
    NormaliseStackedShares(fDoc.get());
    for (int32_t n = 1; n <= count; ++n) {
      TProtoPane* pane = fDoc->GetPane(n);
      int32_t inGroup = pane->fInSecondGroup ? count - first : first;
      pane->fWidthShare = 1.0 / inGroup;
    }
    fView = std::make_unique<TRecordingPrintView>(nullptr, Rect{0, 0, 600, 816}, fDoc.get());
    fView->ArrangePanes(true, true);
  }
  int16_t Divider(Point p) {
    int16_t kind = -1;
    return fView->HitTestPaneDividers(kind, p) ? kind : -1;
  }
  void TearDown() override {
    fView.reset();
    PaneSetTest::TearDown();
  }
  std::unique_ptr<TProtoPaneDocView> fView;
};

}  // namespace

TEST_F(PaneDocViewTest, PanesArePlacedByGroup) {
  Make(4, 3);
  // Two over two, the group edge at the split ratio's place.
  TProtoPane* a = fDoc->GetPane(1);
  TProtoPane* c = fDoc->GetPane(3);
  TProtoPane* d = fDoc->GetPane(4);
  EXPECT_EQ(a->fFrame.bottom, fDoc->fSecondGroupTop);
  EXPECT_EQ(c->fFrame.top, fDoc->fSecondGroupTop);
  EXPECT_EQ(a->fFrame.right - a->fFrame.left, 400);
  EXPECT_EQ(d->fFrame.left, 400);
  EXPECT_EQ(d->fFrame.right, 800);
}

TEST_F(PaneDocViewTest, DividersSideBySideAndBetweenGroups) {
  Make(4, 3);
  const int16_t top = fDoc->fSecondGroupTop;
  struct Case {
    Point p;
    int16_t kind;
  };
  const Case cases[] = {
      {{200, 400}, kSideBySideDivider},   // between A and B
      {{200, 396}, kSideBySideDivider},
      {{200, 395}, -1},
      {{200, 403}, kSideBySideDivider},
      {{200, 404}, -1},
      {{500, 400}, kSideBySideDivider},   // between C and D
      {{static_cast<int16_t>(top - 2), 100}, kGroupOrStackedDivider},
      {{static_cast<int16_t>(top + 5), 100}, kGroupOrStackedDivider},
      {{static_cast<int16_t>(top + 6), 100}, -1},
      {{static_cast<int16_t>(top), 805}, -1},  // the scroll bar's strip
  };
  for (const Case& c : cases) EXPECT_EQ(Divider(c.p), c.kind) << c.p.v << "," << c.p.h;

  // A zoomed pane hides every divider.
  fDoc->fZoomed = fDoc->GetPane(1);
  EXPECT_EQ(Divider(Point{200, 400}), -1);
}

TEST_F(PaneDocViewTest, StackedPanesHaveOnlyHorizontalDividers) {
  Make(3, 0, true);
  const Rect& first = fDoc->GetPane(1)->fFrame;
  const Rect& last = fDoc->GetPane(3)->fFrame;
  EXPECT_EQ(Divider(Point{first.bottom, 300}), kGroupOrStackedDivider);
  EXPECT_EQ(Divider(Point{static_cast<int16_t>(first.bottom - 5), 300}), -1);
  EXPECT_EQ(Divider(Point{static_cast<int16_t>(last.bottom - 1), 300}), -1);
  EXPECT_EQ(Divider(Point{200, static_cast<int16_t>(first.left)}), -1);
}

TEST_F(PaneDocViewTest, WheelMakesThePaneUnderTheMouseCurrent) {
  Make(2, 0);
  ASSERT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));
  QuorvaEvent event;
  event.where = Point{10, 600};  // the entry strip: no pane changes
  fView->MouseWheel(event, 0, -3);
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));
  event.where = Point{200, 600};
  fView->MouseWheel(event, -3, 0);  // sideways over a text pane
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));
  fView->MouseWheel(event, 0, -3);
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(2));
}

TEST_F(PaneDocViewTest, PaneDragThroughTheDocumentsDragProtocol) {
  Make(3, 0);
  TProtoPane* a = fDoc->GetPane(1);
  int16_t savedKind = gCurrentDragKind;
  gCurrentDragKind = 15;
  fDoc->fDragPaneIndex = 1;
  fDoc->fDropIndex = 1;
  fDoc->fDragPaneGroup = false;
  fDoc->DragOver(0, kDropItem, Point{200, 100});
  EXPECT_EQ(fDoc->fDropMarkPane, 0);
  fDoc->DragOver(0, kDropItem, Point{200, 700});
  EXPECT_EQ(fDoc->fDropMarkPane, 3);
  fDoc->Drop(0, kDropItem, Point{200, 700});
  gCurrentDragKind = savedKind;
  EXPECT_EQ(fDoc->GetPaneIndex(a), 3);
  EXPECT_EQ(fDoc->fDropMarkPane, 0);
}

namespace {

// A print object that records what the view asks of it.
class TRecordingPrint : public TPanePrint {
 public:
  TRecordingPrint(TProtoPaneDoc* doc, TProtoPane* pane, int* alive, bool& ok)
      : TPanePrint(doc, pane, nullptr, nullptr, 0, 0, false, ok), fAlive(alive) {
    ++*fAlive;
  }
  ~TRecordingPrint() override { --*fAlive; }
  void PrintPage(int16_t page, bool measuring, bool firstPage, int32_t& vertical, bool& done) override {
    fPages.push_back(page);
    fStartedAt = vertical;
    done = page >= 2;
  }
  int* fAlive;
  std::vector<int16_t> fPages;
  int32_t fStartedAt = -1;
};

struct TPrintRequest {
  TProtoPaneDoc* doc = nullptr;
  TProtoPane* pane = nullptr;
  int32_t start = 0, end = 0;
  bool selectionOnly = false;
};
int gPrintsAlive = 0;
bool gPrintFails = false;
TPrintRequest gLastPrintRequest;
TRecordingPrint* gLastPrint = nullptr;

TPanePrint* MakeRecordingPrint(TProtoPaneDoc* doc, TProtoPane* pane, TUserText*, int32_t start, int32_t end,
                               bool selectionOnly, bool& ok) {
  gLastPrintRequest = TPrintRequest{doc, pane, start, end, selectionOnly};
  gLastPrint = new TRecordingPrint(doc, pane, &gPrintsAlive, ok);
  ok = ok && !gPrintFails;
  return gLastPrint;
}

class TRecordingTagParseManager : public TProtoTagParseManager {
 public:
  void UpdateInstantDetails(TProtoPaneDoc* doc, TDictionary* params, intptr_t where, TObj* details,
                            TDictionary* results) override {
    fDoc = doc;
    fWhere = where;
  }
  TProtoPaneDoc* fDoc = nullptr;
  intptr_t fWhere = 0;
};

std::vector<TPendingCommand> gPendingCommands;
void RecordPendingCommand(const TPendingCommand& command) { gPendingCommands.push_back(command); }
std::vector<std::string> gTutorialSteps;
void RecordTutorialStep(const char* action) { gTutorialSteps.push_back(action); }
int gHeaderMenus = 0;
bool gHeaderMenuSinglePane = false;
void RecordHeaderMenu(TProtoPaneDoc*, TMenu*, TMenuRefArray*, bool singlePane, bool) {
  ++gHeaderMenus;
  gHeaderMenuSinglePane = singlePane;
}

}  // namespace

TEST_F(PaneDocViewTest, ActivationRunsTheTimerAndHidesTheHighlightButtonsWhenLeft) {
  Make(2, 0);
  fView->Activate(true);
  fView->Activate(false);
  EXPECT_EQ(fDoc->fTimers, (std::vector<int16_t>{15, -15}));
  EXPECT_EQ(fDoc->fButtonsDisabled, 1);

  fView->Show(false);
  for (int32_t n = 1; n <= 2; ++n) EXPECT_TRUE(fDoc->GetPane(n)->GetView()->IsHidden()) << n;
  fView->Show(true);
  for (int32_t n = 1; n <= 2; ++n) EXPECT_FALSE(fDoc->GetPane(n)->GetView()->IsHidden()) << n;
}

TEST_F(PaneDocViewTest, ContextMenusBelongToTheEntryStripAndBecomePendingCommands) {
  Make(2, 0);
  gPendingCommandHook = &RecordPendingCommand;
  gSearchTabHeaderMenuHook = &RecordHeaderMenu;
  auto savedTutorial = gEntryDocHooks.notifyTutorial;
  gEntryDocHooks.notifyTutorial = &RecordTutorialStep;
  gPendingCommands.clear();
  gTutorialSteps.clear();
  gHeaderMenus = 0;

  const Point strip{10, 300};  // above the content top (40)
  const Point panes{200, 300};
  EXPECT_TRUE(fView->BuildContextMenu(0, nullptr, strip, nullptr, nullptr));
  EXPECT_FALSE(fView->BuildContextMenu(0, nullptr, panes, nullptr, nullptr));
  EXPECT_EQ(gHeaderMenus, 0) << "only a search tab has a header menu";
  fDoc->fKind = kEntrySearchTab;
  EXPECT_TRUE(fView->BuildContextMenu(0, nullptr, strip, nullptr, nullptr));
  EXPECT_EQ(gHeaderMenus, 1);
  EXPECT_FALSE(gHeaderMenuSinglePane) << "two text panes";

  struct Case {
    int16_t docKind, menu;
    bool pending;
    size_t tutorial;
  };
  const Case cases[] = {{kEntrySearchTab, 2400, true, 1}, {kEntryTool, 2400, true, 1},
                        {kEntryUserModule, 2400, true, 1}, {kEntryReference, 2400, false, 1},
                        {kEntryTool, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docKind);
    gPendingCommands.clear();
    gTutorialSteps.clear();
    fDoc->fKind = c.docKind;
    fView->DoContextMenuCommand(c.menu, 7, strip, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(gPendingCommands.size(), c.pending ? 1u : 0u);
    if (c.pending) {
      EXPECT_EQ(gPendingCommands[0].menu, c.menu);
      EXPECT_EQ(gPendingCommands[0].item, 7);
    }
    EXPECT_EQ(gTutorialSteps.size(), c.tutorial);
  }
  gPendingCommandHook = nullptr;
  gSearchTabHeaderMenuHook = nullptr;
  gEntryDocHooks.notifyTutorial = savedTutorial;
}

TEST_F(PaneDocViewTest, InstantDetailsGoToTheTagParseManagerWithTheDocument) {
  Make(1, 0);
  fView->UpdateInstantDetails(nullptr, nullptr, 77, nullptr);  // no manager yet: nothing
  TRecordingTagParseManager manager;
  gProtoTagParseManager = &manager;
  fView->UpdateInstantDetails(nullptr, nullptr, 77, nullptr);
  gProtoTagParseManager = nullptr;
  EXPECT_EQ(manager.fDoc, fDoc.get());
  EXPECT_EQ(manager.fWhere, 77);
}

TEST_F(PaneDocViewTest, APrintObjectServesOnePrintWithTheDocumentsRange) {
  Make(2, 0);
  bool done = false;
  fView->FinishPrinting();  // nothing to finish
  fView->PrintPage(1, false, true, done);
  EXPECT_TRUE(done) << "no print object: nothing to print";

  gPrintFails = false;
  fDoc->fRangeStart = 5;
  fDoc->fRangeEnd = 9;
  bool ok = false;
  fView->SetupPrinting(true, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(gLastPrintRequest.doc, fDoc.get());
  EXPECT_EQ(gLastPrintRequest.pane, fDoc->GetCurrentPane());
  EXPECT_EQ(gLastPrintRequest.start, 5);
  EXPECT_EQ(gLastPrintRequest.end, 9);
  EXPECT_TRUE(gLastPrintRequest.selectionOnly);
  EXPECT_EQ(fDoc->fRangeStart, 0);
  EXPECT_EQ(fDoc->fRangeEnd, 0);
  fView->PrintPage(1, true, true, done);
  EXPECT_FALSE(done);
  fView->PrintPage(2, false, false, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(gLastPrint->fPages, (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(gLastPrint->fStartedAt, 0);
  fView->FinishPrinting();
  EXPECT_EQ(gPrintsAlive, 0);

  // A print object that could not be made is not kept; the range is spent.
  gPrintFails = true;
  fDoc->fRangeStart = 5;
  fView->SetupPrinting(false, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(gPrintsAlive, 0);
  EXPECT_EQ(fDoc->fRangeStart, 0);

  // A view that goes while printing frees its print object.
  gPrintFails = false;
  fView->SetupPrinting(false, ok);
  EXPECT_EQ(gPrintsAlive, 1);
  fView.reset();
  EXPECT_EQ(gPrintsAlive, 0);
}

namespace {

class TCursorModule : public TProtoVersion {
 public:
  explicit TCursorModule(bool user) : TProtoVersion(nullptr), fUser(user) {}
  bool IsUserModule() const override { return fUser; }
  bool fUser;
};

}  // namespace

TEST_F(PaneDocViewTest, TheHighlightPensPointerShowsOverTheCurrentPanesTextOnly) {
  Make(2, 0);
  TCursorModule module(false);
  TCursorModule userModule(true);
  TProtoPane* pane = fDoc->GetPane(1);
  pane->fModule = &module;
  fDoc->GetPane(2)->fModule = &module;
  const Rect f = pane->fFrame;
  const Point body{static_cast<int16_t>(f.top + 100), static_cast<int16_t>(f.left + 50)};
  const Point header{static_cast<int16_t>(f.top + 10), static_cast<int16_t>(f.left + 50)};
  const Point otherPane{static_cast<int16_t>(f.top + 100), static_cast<int16_t>(fDoc->GetPane(2)->fFrame.left + 50)};
  struct Case {
    int16_t tool;
    TProtoVersion* module;
    Point at;
    bool pen;
  };
  const Case cases[] = {{2, &module, body, true},         {2, &module, header, false},
                        {2, &module, otherPane, false},   {2, &userModule, body, false},
                        {0, &module, body, false},        {1, &module, body, false}};  // no text item there
  QuorvaEvent event;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tool) + " " + std::to_string(c.at.v) + "," + std::to_string(c.at.h));
    pane->fModule = c.module;
    gHilitePaletteTool = c.tool;
    SetCursorByID(kArrowCursor);
    fView->AdjustCursor(event, c.at);
    EXPECT_EQ(CurrentCursorID() == 210, c.pen);
  }
  gHilitePaletteTool = 0;
  pane->fModule = nullptr;
  fDoc->GetPane(2)->fModule = nullptr;
}
