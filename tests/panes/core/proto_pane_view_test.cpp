#include <gtest/gtest.h>

#include "pane_test_support.h"
#include "framework/documents/control.h"
#include "documents/entry/entry_doc.h"
#include "panes/document/pane_doc_view.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "panes/lookup/lookup_tools.h"
#include "platform/drawing/render.h"
#include "settings/records/display_rec.h"
#include "text/user/text_chars.h"
#include "panes/core/pane_procedures.h"
#include "text/user/text_group.h"

using namespace panetest;

namespace {

// Records the rectangles painted and the lines drawn.
class TRecordingRender : public TRender {
 public:
  void DoPaintRect(const Rect& r) override { fRects.push_back(r); }
  void DoDrawLine(float h1, float v1, float h2, float v2) override { fLines.push_back({h1, v1, h2, v2}); }
  void DrawPath(bool fill, bool frame) override {
    if (fill) ++fRoundFills;
    DisposePath();
  }
  struct Line {
    float h1, v1, h2, v2;
  };
  bool HasLine(float h1, float v1, float h2, float v2) const {
    for (const Line& l : fLines)
      if (l.h1 == h1 && l.v1 == v1 && l.h2 == h2 && l.v2 == v2) return true;
    return false;
  }
  std::vector<Rect> fRects;
  std::vector<Line> fLines;
  int fRoundFills = 0;
};

class PaneViewTest : public PaneDocTest {
 protected:
  static TProtoPaneView* ViewOf(TProtoPane* pane) { return dynamic_cast<TProtoPaneView*>(pane->GetView()); }
  // Presses at a point of the document view inside the pane and drags to
  // another; answers the tracking kind the press started.
  int16_t Drag(TProtoPane* pane, Point from, Point to) {
    TProtoPaneView* view = ViewOf(pane);
    Rect frame = pane->fFrame;
    QuorvaEvent event;
    int16_t kind = 0;
    bool autoScrollOff = true;
    PointF down{static_cast<float>(from.h - frame.left), static_cast<float>(from.v - frame.top)};
    view->MouseDown(down, event, kind, autoScrollOff);
    if (kind == kTrackPaneDivider || kind == kTrackGroupDivider) {
      frame = pane->fFrame;
      PointF previous = down;
      PointF now{static_cast<float>(to.h - frame.left), static_cast<float>(to.v - frame.top)};
      bool handled = false;
      view->MouseTrack(kind, previous, now, handled);
      view->MouseUp(now, kind);
    }
    return kind;
  }
};

}  // namespace

TEST_F(PaneViewTest, PaneDividerStopsShortOfTheFarEdges) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  ASSERT_EQ(Drag(b, Point{300, 401}, Point{300, 5}), kTrackPaneDivider);
  EXPECT_NEAR(a->fFrame.right, 161, 1);
  EXPECT_EQ(fDoc->fGroupSyncs, 1);
  EXPECT_NEAR(a->fWidthShare + b->fWidthShare, 1.0, 1e-9);
  ASSERT_EQ(Drag(a, Point{300, static_cast<int16_t>(a->fFrame.right - 2)}, Point{300, 810}), kTrackPaneDivider);
  EXPECT_NEAR(b->fFrame.left, 816 - 15 - 161, 2);  // the share edge of the view less the bar
  EXPECT_EQ(Drag(a, Point{300, 200}, Point{300, 300}), 0);  // not near a divider
}

TEST_F(PaneViewTest, StackedDividerKeepsBothPanesThirtyTwoHigh) {
  fDoc->fStackedPanes = true;
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add();
  a->fHeightShare = b->fHeightShare = 0.5;
  fDoc->ArrangePanes();
  ASSERT_EQ(Drag(a, Point{static_cast<int16_t>(a->fFrame.bottom - 2), 300}, Point{0, 300}), kTrackPaneDivider);
  EXPECT_GE(a->fFrame.bottom - a->fFrame.top, 32);
  EXPECT_LE(a->fFrame.bottom - a->fFrame.top, 36);
  EXPECT_EQ(a->fFrame.bottom, b->fFrame.top);
  ASSERT_EQ(Drag(b, Point{static_cast<int16_t>(b->fFrame.top + 1), 300}, Point{599, 300}), kTrackPaneDivider);
  EXPECT_GE(b->fFrame.bottom - b->fFrame.top, 32);
  EXPECT_LE(b->fFrame.bottom - b->fFrame.top, 36);
}

TEST_F(PaneViewTest, APressOnAControlsBottomEdgeDragsTheStackedDividerThroughTheControl) {
  fDoc->fStackedPanes = true;
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add();
  a->fHeightShare = b->fHeightShare = 0.5;
  fDoc->ArrangePanes();
  const int16_t height = static_cast<int16_t>(a->fFrame.bottom - a->fFrame.top);
  // The text control reaches the pane's bottom edge.
  auto* text = new TControl(a->GetView(), kPaneTextItem, kPaneTextItem,
                            Rect{30, 140, height, static_cast<int16_t>(a->fFrame.right - a->fFrame.left)});
  QuorvaEvent event;
  int16_t kind = 1;
  bool cont = true;
  const Point press{static_cast<int16_t>(height - 30 - 1), 100};  // in the control
  ViewOf(a)->ChildMouseDown(press, text, event, kind, cont);
  ASSERT_EQ(kind, kTrackPaneDivider);
  const int16_t bottom = a->fFrame.bottom;
  ViewOf(a)->ChildMouseTrack(Point{static_cast<int16_t>(press.v - 60), 100}, press, text, event, kind);
  EXPECT_NEAR(a->fFrame.bottom, bottom - 60, 1);
  EXPECT_EQ(a->fFrame.bottom, b->fFrame.top);
  EXPECT_NEAR(a->fHeightShare + b->fHeightShare, 1.0, 1e-9);
}

TEST_F(PaneViewTest, GroupDividerStopsBelowTheTopAndAboveTheBottom) {
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add();
  fDoc->fSplitIndex = 2;
  b->fInSecondGroup = true;
  fDoc->UpdateSecondGroupTop();
  fDoc->ArrangePanes();
  int16_t top = fDoc->fSecondGroupTop;
  ASSERT_EQ(Drag(a, Point{static_cast<int16_t>(top - 1), 300}, Point{0, 300}), kTrackGroupDivider);
  EXPECT_NEAR(fDoc->fSecondGroupTop, 40 + 48, 1);
  EXPECT_EQ(b->fFrame.top, fDoc->fSecondGroupTop);
  top = fDoc->fSecondGroupTop;
  ASSERT_EQ(Drag(b, Point{static_cast<int16_t>(top + 1), 300}, Point{599, 300}), kTrackGroupDivider);
  EXPECT_NEAR(fDoc->fSecondGroupTop, 600 - 70, 1);  // no bottom bar without text panes
}

TEST_F(PaneViewTest, TheFirstPaneOfTheSecondGroupHasNoLeftDivider) {
  fDoc->Add(kTextPane, 1.0);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->Add(kTextPane, 0.5);
  fDoc->fSplitIndex = 2;
  fDoc->GetPane(2)->fInSecondGroup = fDoc->GetPane(3)->fInSecondGroup = true;
  fDoc->UpdateSecondGroupTop();
  fDoc->ArrangePanes();
  int32_t divider = -1;
  Point middle{static_cast<int16_t>((b->fFrame.bottom - b->fFrame.top) / 2), 1};
  EXPECT_EQ(ViewOf(b)->HitDivider(middle, divider), 0);
  Point right{middle.v, static_cast<int16_t>(b->fFrame.right - b->fFrame.left - 2)};
  EXPECT_EQ(ViewOf(b)->HitDivider(right, divider), kTrackPaneDivider);
  EXPECT_EQ(divider, 3);
}

TEST_F(PaneViewTest, AHeaderClickActivatesAnotherPane) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  ASSERT_EQ(fDoc->GetCurrentPane(), a);
  QuorvaEvent event;
  bool handled = false;
  ViewOf(b)->Click(event, handled, Point{50, 20});
  EXPECT_FALSE(handled);  // below the header band
  ViewOf(b)->Click(event, handled, Point{10, 20});
  EXPECT_TRUE(handled);
  EXPECT_EQ(fDoc->GetCurrentPane(), b);
}

TEST_F(PaneViewTest, AHeaderDragRecordsThePaneBeingDragged) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  QuorvaEvent event;
  event.control = true;  // the whole header band
  bool dragging = false;
  ViewOf(b)->BeginDrag(PointF{50, 100}, event, dragging);  // below the band
  EXPECT_FALSE(dragging);
  EXPECT_EQ(fDoc->fDragPaneIndex, 0);
  fDoc->fDropMarkPane = 3;
  b->fInSecondGroup = true;
  ViewOf(b)->BeginDrag(PointF{50, 10}, event, dragging);
  EXPECT_TRUE(dragging);
  EXPECT_EQ(fDoc->fDragPaneIndex, 2);
  EXPECT_EQ(fDoc->fDropIndex, 2);
  EXPECT_TRUE(fDoc->fDragPaneGroup);
  EXPECT_EQ(fDoc->fDropMarkPane, 0);
  TTestPaneDoc single;
  TProtoPane* only = single.Add();
  dragging = true;
  ViewOf(only)->BeginDrag(PointF{50, 10}, event, dragging);
  EXPECT_FALSE(dragging);  // nowhere to move a lone pane
  (void)a;
}

TEST_F(PaneViewTest, AClickInTheCurrentPanesMarginAsksForANewNote) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  Rect margin;
  a->GetNotesMarginRect(margin);
  QuorvaEvent event;
  bool handled = true;
  ViewOf(a)->Click(event, handled, Point{static_cast<int16_t>(margin.top + 5), static_cast<int16_t>(margin.left + 2)});
  EXPECT_FALSE(handled);  // no text yet: nothing to note
  EXPECT_TRUE(fApp.fActions.empty());
  a->fPaneText = new TUserTextGrp();
  ViewOf(a)->Click(event, handled, Point{static_cast<int16_t>(margin.top + 5), static_cast<int16_t>(margin.left + 2)});
  EXPECT_TRUE(handled);
  ASSERT_EQ(fApp.fActions.size(), 1u);
  EXPECT_EQ(fApp.fActions[0], knOpenEditUserNotes);
  ViewOf(a)->Click(event, handled, Point{60, 20});  // elsewhere in the current pane
  EXPECT_FALSE(handled);
}

TEST_F(PaneViewTest, HoverOverTheCurrentPanesMarginShowsAMarker) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  static int asked = 0;
  asked = 0;
  gFindTextPaneNotesHook = [](TProtoPaneView*, bool open, TObj*&, Point p, TLongIntArray&, Rect& r) {
    ++asked;
    r = Rect{p.v, 0, static_cast<int16_t>(p.v + 10), 15};
    return !open;
  };
  HoverHitRec hit;
  hit.point = Point{100, static_cast<int16_t>(a->fFrame.right - 10)};
  EXPECT_TRUE(ViewOf(a)->TrackHover(hit));
  EXPECT_TRUE(hit.linkOrWord);
  EXPECT_EQ(hit.rect.right - hit.rect.left, 15);
  HoverHitRec other;
  other.point = Point{100, static_cast<int16_t>(b->fFrame.right - 10)};
  EXPECT_FALSE(ViewOf(b)->TrackHover(other));  // not the current pane
  EXPECT_FALSE(other.linkOrWord);
  EXPECT_EQ(asked, 1);
  gFindTextPaneNotesHook = nullptr;
}

TEST_F(PaneViewTest, PanesDrawTheirHeaderBandAndTheDividersOfTheirGroup) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  TProtoPane* c = fDoc->Add(kTextPane, 1.0);
  fDoc->fSplitIndex = 3;
  c->fInSecondGroup = true;
  fDoc->UpdateSecondGroupTop();
  fDoc->ArrangePanes();
  TRecordingRender first, second, third;
  ViewOf(a)->DrawPaneFrame(&first);
  ViewOf(b)->DrawPaneFrame(&second);
  ViewOf(c)->DrawPaneFrame(&third);
  ASSERT_EQ(first.fRects.size(), 3u);  // window, pane colour, header band
  EXPECT_EQ(first.fRects[2].bottom, 27);
  EXPECT_FALSE(first.HasLine(0, 0, 0, a->fFrame.bottom - a->fFrame.top));  // no left neighbour
  EXPECT_TRUE(second.HasLine(0, 0, 0, b->fFrame.bottom - b->fFrame.top));
  EXPECT_FALSE(third.HasLine(0, 0, 0, c->fFrame.bottom - c->fFrame.top));  // first of its group
  EXPECT_TRUE(third.HasLine(0, 0, c->fFrame.right - c->fFrame.left, 0));   // the group's top line
  fDoc->fZoomed = b;
  TRecordingRender hidden;
  ViewOf(a)->DrawPaneFrame(&hidden);
  EXPECT_EQ(hidden.fRects.size(), 1u);  // only the window background
  EXPECT_TRUE(hidden.fLines.empty());
}

TEST_F(PaneViewTest, APaneWithTextDrawsItsMarginMarkersAndMarkedWordsUnlessHidden) {
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  static int markerDraws = 0;
  markerDraws = 0;
  const TDrawPaneMarkersHook savedHook = gDrawPaneMarkersHook;
  gDrawPaneMarkersHook = [](TProtoPane*, TRender*) { ++markerDraws; };
  TBWRectArray rects;
  rects.Add(BWRect{0, 20, 0, 10});
  TBWRectArray* ownRects = a->fCrossRects;
  a->fCrossRects = &rects;
  auto drawnWords = [&] {
    TRecordingRender render;
    ViewOf(a)->DrawPane(&render);
    return render.fRoundFills;
  };
  EXPECT_EQ(drawnWords(), 0);  // no pane text: nothing beyond the frame
  EXPECT_EQ(markerDraws, 0);
  a->fPaneText = new TUserTextGrp();
  EXPECT_EQ(drawnWords(), 1);
  EXPECT_EQ(markerDraws, 1);
  fDoc->fZoomed = b;  // another pane zoomed: this one is not shown
  EXPECT_EQ(drawnWords(), 0);
  EXPECT_EQ(markerDraws, 1);
  fDoc->fZoomed = nullptr;
  a->fCrossRects = ownRects;
  gDrawPaneMarkersHook = savedHook;
}

TEST(CleanLookupTextTest, KeepsTheWordThatMatters) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"word", "word"},
      {"ab cd", "cd"},                  // two short words: the second
      {"abcdefgh, x", "abcdefgh"},      // first blank past the middle: the first word, without the comma
      {"(lord)", "(lord)"},             // no blank: unchanged
      {"grace  of (God)", "God"},       // double blank reduced, the short second word dropped
      {"ab cdefgh [", "cdefgh"},         // a trailing bracket goes with its word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    CleanLookupText(text);
    EXPECT_EQ(text, c.want);
  }
}

namespace {

// Two installed dictionaries and an application that gathers the clicked
// word; the lookup fails in the tools a test names.
class TripleClickTest : public PaneDocTest {
 protected:
  class TGatheringApp : public TRecordingPaneApp {
   public:
    void SearchKeyNumber(TDocument*, TObj*, bool& found, std::string& named, int16_t&, int16_t& kind,
                         TTextChars* buffer, bool, bool) override {
      found = true;
      kind = fKind;
      named = fNamed;
      buffer->Append(fWord);
    }
    std::string fWord = "grace";
    std::string fNamed;  // the tool the application names with the text
    int16_t fKind = 0;
  };
  void SetUp() override {
    PaneDocTest::SetUp();
    gApplication = &fGathering;
    for (const char* name : {"DictA", "DictB"}) {
      fToolNames.Add(name);
      fToolInfo.Add(new TVersionTypeRec(0, kLookupDictionary, 0, 0, 0));
    }
    SetModuleNameList(2, &fToolNames);
    SetVersionInfoList(2, &fToolInfo);
    gPaneOpenToolHook = [](const std::string& tool) -> TObj* {
      Tried().opened.push_back(tool);
      return tool == "Renamed" ? &RenamedTool() : &OpenedTool();
    };
    gPaneToolLookupHook = [](TProtoPaneView* view, TObj* tool, const std::string& text, bool) {
      Tried().texts.push_back(text);
      Tried().tools.push_back(tool);
      Tried().usedDuring.push_back(view->GetPaneDoc()->UsesModule(tool, false));
      return Tried().texts.size() > Tried().failures;
    };
    Tried() = TTried();
    fSavedTutorial = gEntryDocHooks.notifyTutorial;
    gEntryDocHooks.notifyTutorial = [](const char* action) { Tried().told.push_back(action); };
  }
  void TearDown() override {
    gEntryDocHooks.notifyTutorial = fSavedTutorial;
    gPaneOpenToolHook = nullptr;
    gPaneToolLookupHook = nullptr;
    SetModuleNameList(2, nullptr);
    SetVersionInfoList(2, nullptr);
    fToolInfo.FreeAll();
    gApplication = &fApp;
    PaneDocTest::TearDown();
  }
  struct TTried {
    std::vector<std::string> texts;
    std::vector<std::string> opened;  // tool names, in order
    std::vector<TObj*> tools;         // the tool of each lookup
    std::vector<bool> usedDuring;     // whether the document used it then
    std::vector<std::string> told;    // tutorial notices
    size_t failures = 0;
  };
  static TTried& Tried() {
    static TTried tried;
    return tried;
  }
  static TObj& OpenedTool() {
    static TObj tool;
    return tool;
  }
  static TObj& RenamedTool() {
    static TObj tool;
    return tool;
  }
  void (*fSavedTutorial)(const char*) = nullptr;
  TGatheringApp fGathering;
  TSortedStringArray fToolNames;
  TVInfoArray fToolInfo;
};

}  // namespace

TEST_F(TripleClickTest, AFailedLookupTriesTheNextToolUntilOneAnswers) {
  TProtoPane* pane = fDoc->Add();
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  QuorvaEvent event;
  Tried().failures = 1;
  view->TripleClick(event, kPaneTextItem, Point{50, 50});
  EXPECT_EQ(Tried().texts, (std::vector<std::string>{"grace", "grace"}));
  Tried() = TTried();
  Tried().failures = 5;
  view->TripleClick(event, kPaneTextItem, Point{50, 50});
  EXPECT_EQ(Tried().texts.size(), 2u);  // every tool tried once, then none is left
  Tried() = TTried();
  fGathering.fWord = "ab cd";
  fGathering.fKind = 3;  // a text to clean
  view->TripleClick(event, kPaneTextItem, Point{50, 50});
  EXPECT_EQ(Tried().texts, (std::vector<std::string>{"cd"}));
  Tried() = TTried();
  view->TripleClick(event, kPaneSmallerItem, Point{50, 50});
  EXPECT_TRUE(Tried().texts.empty());
}

TEST_F(TripleClickTest, ThePaneKeepsTheToolInUseDuringTheLookupAndTellsTheTutorial) {
  TProtoPane* pane = fDoc->Add();
  auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView());
  QuorvaEvent event;
  fGathering.fNamed = "Renamed";  // the pane's own lookup keeps the chosen tool
  Tried().failures = 1;
  view->TripleClick(event, kPaneTextItem, Point{50, 50});
  EXPECT_EQ(Tried().opened, (std::vector<std::string>{"DictA", "DictB"}));
  EXPECT_EQ(Tried().usedDuring, (std::vector<bool>{true, true}));
  EXPECT_FALSE(fDoc->UsesModule(&OpenedTool(), false));
  EXPECT_EQ(Tried().told, (std::vector<std::string>{"tripleClick"}));

  // A registration the document had before the lookup stays.
  fDoc->AddUsedModule(&OpenedTool());
  Tried() = TTried();
  Tried().failures = 5;  // no tool answers: the tutorial hears nothing
  view->TripleClick(event, kPaneTextItem, Point{50, 50});
  EXPECT_TRUE(fDoc->UsesModule(&OpenedTool(), false));
  EXPECT_TRUE(Tried().told.empty());
  fDoc->RemoveUsedModule(&OpenedTool());
}

TEST_F(TripleClickTest, TheDocumentViewReopensTheToolTheApplicationNamesAndLeavesItUnregistered) {
  TProtoPane* pane = fDoc->Add();
  pane->fPaneText = new TUserTextGrp();
  fDoc->fMainText = pane->fPaneText;
  TProtoPaneDocView docView(nullptr, Rect{0, 0, 600, 816}, fDoc.get());
  QuorvaEvent event;
  event.control = true;
  fGathering.fNamed = "Renamed";
  docView.TripleClick(event, kPaneTextItem, Point{50, 50});
  EXPECT_EQ(Tried().opened, (std::vector<std::string>{"DictA", "Renamed"}));
  EXPECT_EQ(Tried().tools, (std::vector<TObj*>{&RenamedTool()}));
  EXPECT_EQ(Tried().usedDuring, (std::vector<bool>{false}));
  EXPECT_EQ(Tried().told, (std::vector<std::string>{"tripleClick"}));
  EXPECT_FALSE(fGathering.fOpenInNewWindow);  // Ctrl held only for the lookup

  // Without a name from the application the chosen tool is used.
  Tried() = TTried();
  fGathering.fNamed.clear();
  docView.TripleClick(event, kPaneTextItem, Point{50, 50});
  EXPECT_EQ(Tried().tools, (std::vector<TObj*>{&OpenedTool()}));
  fDoc->fMainText = nullptr;
}
