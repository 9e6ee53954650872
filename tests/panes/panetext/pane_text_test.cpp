// The pane text group: rows made per text kind and dropped as the pane
// scrolls, rows that fail to build, links of a selection, the width of a
// text size and the extra drawing by pane kind.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/rgb_color.h"
#include "framework/documents/undo.h"
#include "framework/documents/window.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "platform/drawing/render.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "highlights/undo/hilite_undo.h"
#include "modules/text/references/error_version.h"
#include "panes/core/proto_pane_view.h"
#include "pane_text_fixture.h"

using namespace panetexttest;

namespace {

class PaneTextGroupTest : public PaneTextTest {
 protected:
  void TearDown() override {
    fGroup.reset();
    SetPaneElemMaker(kPaneToolElem, nullptr);
    gPaneTextHiliteHooks = TPaneTextHiliteHooks{};
    gPaneClickModeHook = nullptr;
    PaneTextTest::TearDown();
  }
  // A pane text over the pane's list, height high, shown from unit 1.
  TPaneText& MakeGroup(int16_t textKind, float height, TPaneText* group = nullptr) {
    fGroup.reset(group != nullptr ? group : new TPaneText());
    fGroup->Init(nullptr, &fView, BWRect{0, 400, 0, height}, "Test", 10, RGBColor{}, false);
    fGroup->RemoveRows(fGroup->RowCount(), true);
    fGroup->AttachToPane(fPane, textKind);
    fGroup->fVerseCount = fList->GetCount();
    fGroup->ScrollToElement(1, false, false, false, true);
    return *fGroup;
  }
  TRenderView fView;
  std::unique_ptr<TPaneText> fGroup;
};

}  // namespace

TEST_F(PaneTextGroupTest, RowsAreMadeAndDroppedAsThePaneScrolls) {
  OpenText(MakeLongTextSpec(300, 100, "Some words of a verse."));
  ListVerses(1, 300);
  // Verses on lines: a row a verse; run on: a row a chapter, which rows
  // made above the top start at its first verse.
  for (int16_t mode : {3, 1}) {
    SCOPED_TRACE(mode);
    fPane->GetDisplayRec()->versedisplay = mode;
    TPaneText& group = MakeGroup(1, 60);
    ASSERT_GT(group.RowCount(), 0);
    int32_t most = 0;
    bool contiguous = true;
    auto step = [&](float pixels) {
      group.ScrollBy(pixels, false);
      most = std::max(most, group.RowCount());
      for (int32_t n = 1; n < group.RowCount(); ++n)
        contiguous = contiguous &&
                     group.Row(n + 1)->fFirstVerse == group.Row(n)->fFirstVerse + group.Row(n)->fVerseCount;
    };
    for (int i = 0; i < 3000 && group.fTopVerse < 290; ++i) step(40);
    EXPECT_GE(group.fTopVerse, 290);
    const int32_t builtDown = group.fRowsBuilt;
    auto atTop = [&] { return group.Row(1)->fFirstVerse == 1 && group.RowTop(1) >= 0; };
    for (int i = 0; i < 3000 && !atTop(); ++i) step(-40);
    EXPECT_TRUE(atTop());
    EXPECT_TRUE(contiguous);
    EXPECT_EQ(group.fRowsFailed, 0);
    if (mode == 3) {
      // Only the rows near the view are kept: a few above, one below.
      EXPECT_LE(most, 12);
      EXPECT_GE(builtDown, 290);
      auto* row = dynamic_cast<TPaneTextElem*>(group.Row(1));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(Chars(*row).substr(0, 12), "Genesis 1:" + std::to_string(row->fFirstVerse) + " ");
    } else {
      EXPECT_LE(most, 4);
      EXPECT_EQ(group.Row(1)->fFirstVerse, 1);
      EXPECT_EQ(group.Row(1)->fVerseCount, 100);
    }
  }
}

// A row keeps the hits it was built with; rebuilding the rows reads the
// document's hits again and leaves the top unit where it stood on screen.
TEST_F(PaneTextGroupTest, RebuiltRowsMarkTheHitsNowOnDisplayAndKeepTheirPlace) {
  class THitsDoc : public TVersePaneDoc {
   public:
    bool ShowsHitsInPane(TProtoPane*) override { return true; }
    void GetVerseHits(TProtoPane*, int32_t verse, TUserTextGrp*, TBoldHit* hits, bool) override {
      if (fHitVerses.count(verse) != 0) hits->AddHit(5, 10);  // "words"
    }
    std::set<int32_t> fHitVerses;
  };
  OpenText(MakeLongTextSpec(300, 100, "Some words of a verse."));
  auto* doc = new THitsDoc();
  fDoc.reset(doc);
  fDoc->SetViewSize(600, 816);
  fPane = dynamic_cast<TVersePane*>(fDoc->Add(kTextPane));
  ASSERT_NE(fPane, nullptr);
  fPane->fModule = fText.get();
  fPane->fRefList = fList.get();
  fPane->GetDisplayRec()->versedisplay = 3;  // a row a verse
  ListVerses(1, 300);
  TPaneText& group = MakeGroup(1, 60);
  // Part of the way into a verse, so that its line is partly scrolled away.
  for (int i = 0; i < 200 && group.fTopVerse < 3; ++i) group.ScrollBy(7, false);
  group.ScrollBy(3, false);
  auto topLineAt = [&] {
    int32_t line = 0;
    EXPECT_TRUE(group.LineOfElement(group.fTopVerse, line));
    return group.RowTop(1) + static_cast<float>(group.LineTop(line)) - group.fBounds.top;
  };
  auto markedRows = [&] {
    int32_t marked = 0;
    for (int32_t n = 1; n <= group.RowCount(); ++n) {
      auto* row = dynamic_cast<TPaneTextElem*>(group.Row(n));
      if (row != nullptr && row->fMarkedHits != nullptr && row->fMarkedHits->GetCount() > 0) ++marked;
    }
    return marked;
  };
  const int32_t top = group.fTopVerse;
  const float at = topLineAt();
  ASSERT_GT(top, 1);
  ASSERT_LT(at, 0.0f);
  ASSERT_GT(group.RowCount(), 0);

  // A result is installed: the rows already built know nothing of it.
  for (int32_t n = 1; n <= 300; ++n) doc->fHitVerses.insert(Verse(n));
  EXPECT_EQ(markedRows(), 0);
  group.RebuildRows();
  EXPECT_EQ(markedRows(), group.RowCount());
  EXPECT_EQ(group.fTopVerse, top);
  EXPECT_FLOAT_EQ(topLineAt(), at);

  // The result is cleared: the bars go with it.
  doc->fHitVerses.clear();
  group.RebuildRows();
  EXPECT_EQ(markedRows(), 0);
  EXPECT_EQ(group.fTopVerse, top);
}

TEST_F(PaneTextGroupTest, ARowThatFailsToBuildIsTakenOutAgain) {
  ListVerses(1, 9);
  TPaneText& group = MakeGroup(1, 200);
  ASSERT_GT(group.RowCount(), 0);
  // The module went away: no row can be built any more.
  fPane->fModule = nullptr;
  group.ScrollToElement(3, false, false, false, true);
  EXPECT_EQ(group.RowCount(), 0);
  EXPECT_EQ(group.fRowsFailed, 1);
  group.ScrollBy(20, false);
  EXPECT_EQ(group.RowCount(), 0);
  // Tool kinds without an element maker make no rows either.
  fPane->fModule = fText.get();
  TPaneText& tool = MakeGroup(kToolTextKind, 200);
  EXPECT_EQ(tool.RowCount(), 0);
  SetPaneElemMaker(kPaneToolElem, MakeFakeToolElem);
  gToolEntries = {{1, {"First entry.", {}}}, {2, {"Second entry.", {}}}};
  fList->Clear(false);
  fList->AddRef(Verse(1));
  fList->AddRef(Verse(2));
  TPaneText& made = MakeGroup(kToolTextKind, 200);
  ASSERT_EQ(made.RowCount(), 2);
  EXPECT_NE(dynamic_cast<TFakeToolElem*>(made.Row(1)), nullptr);
}

TEST_F(PaneTextGroupTest, SentenceSelectionInAToolPaneSkipsPeriodsInsideLinks) {
  fPane = dynamic_cast<TVersePane*>(fDoc->Add(kToolPane));
  fPane->fModule = fText.get();
  fPane->fRefList = fList.get();
  SetPaneElemMaker(kPaneToolElem, MakeFakeToolElem);
  //                    0         1         2         3         4
  //                    01234567890123456789012345678901234567890123456
  gToolEntries = {{1, {"First one. See Gen. 1:2 for it! Last one", {{14, 23}}}},
                  {2, {"  lead. x", {}}}};
  ListVerses(1, 2);
  TPaneText& group = MakeGroup(kToolTextKind, 200);
  ASSERT_EQ(group.RowCount(), 2);
  struct Case {
    int32_t unit, caret;
    const char* want;
  };
  const Case cases[] = {
      {1, 16, "See Gen. 1:2 for it!"},  // the period of "Gen." lies in a link
      {1, 3, "First one."},
      {1, 35, "Last one"},
      // The first sentence starts at the item's start, moved on while the
      // character after the start is a blank.
      {2, 3, " lead."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caret);
    group.fCurrentRow = c.unit;
    group.fCurrentColumn = 1;
    group.fSelStartVerse = group.fSelEndVerse = c.unit;
    TText* text = group.Row(c.unit)->Text(1);
    text->SetSelection(c.caret, c.caret);
    group.SelectSentence();
    const std::string chars = text->fChars->GetStr(0, text->fLength);
    EXPECT_EQ(chars.substr(static_cast<size_t>(text->fSelStart), static_cast<size_t>(text->fSelEnd - text->fSelStart)),
              c.want);
    EXPECT_EQ(group.fSelStartOffset, text->fSelStart);
    EXPECT_EQ(group.fSelEndOffset, text->fSelEnd);
  }
}

// A selection copied from a text pane is exactly the characters it covers,
// whether the verses stand on lines of their own or run on behind numbers.
TEST_F(PaneTextGroupTest, ACopiedSelectionIsExactlyTheSelectedCharacters) {
  ListVerses(1, 11);
  struct Case {
    const char* from;  // the first selected characters
    const char* to;    // the last ones
  };
  const Case cases[] = {
      {"Earth", "void."}, {"2 Earth", "came."}, {"th was", "Heav"}, {"Joseph", "grew."}, {"died.", "Lord"},
  };
  for (int16_t mode : {3, 1}) {
    fPane->GetDisplayRec()->versedisplay = mode;
    TPaneText& group = MakeGroup(1, 400);
    ASSERT_GT(group.RowCount(), 0);
    // The drawn characters of every row, and where each row starts in them.
    std::string shown;
    std::vector<int32_t> rowStarts;
    for (int32_t r = 1; r <= group.RowCount(); ++r) {
      rowStarts.push_back(static_cast<int32_t>(shown.size()));
      shown += Chars(*group.Row(r));
    }
    auto place = [&](size_t at, int32_t& verse, int32_t& offset) {
      int32_t row = 1;
      while (row < group.RowCount() && rowStarts[static_cast<size_t>(row)] <= static_cast<int32_t>(at)) ++row;
      group.CharToVerse(row, static_cast<int32_t>(at) - rowStarts[static_cast<size_t>(row - 1)], verse, offset);
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ": " << c.from << " .. " << c.to);
      const size_t start = shown.find(c.from);
      const size_t toAt = shown.find(c.to, start);
      if (start == std::string::npos || toAt == std::string::npos) continue;  // not drawn this way
      const size_t end = toAt + std::string(c.to).size();
      group.fHasSelection = true;
      place(start, group.fSelStartVerse, group.fSelStartOffset);
      place(end, group.fSelEndVerse, group.fSelEndOffset);
      std::unique_ptr<TSingleVerse> copied;
      bool stop = false;
      BuildVerseFromSelection(&group, copied, stop, kBuildWithCopyAdjustments);
      ASSERT_NE(copied, nullptr);
      EXPECT_EQ(copied->fChars.substr(0, static_cast<size_t>(copied->fNumChars)), shown.substr(start, end - start));
    }
  }
}

TEST_F(PaneTextGroupTest, LinksOfASelectionStopAtItsEnd) {
  fPane = dynamic_cast<TVersePane*>(fDoc->Add(kToolPane));
  fPane->fModule = fText.get();
  fPane->fRefList = fList.get();
  SetPaneElemMaker(kPaneToolElem, MakeFakeToolElem);
  gToolEntries = {{1, {"aaaa bbbb cccc dddd", {{0, 4}, {5, 9}, {10, 14}}}}, {2, {"eeee ffff", {{0, 4}, {5, 9}}}}};
  ListVerses(1, 2);
  TPaneText& group = MakeGroup(kToolTextKind, 200);
  struct Case {
    int32_t startUnit, startOffset, endUnit, endOffset;
    int32_t index;
    int32_t wantCount;
    int32_t wantIndex;
  };
  const Case cases[] = {
      {1, 6, 1, 12, 0, 1, 0},  // only "cccc" starts inside
      {1, 5, 1, 12, 0, 2, 0},
      {1, 0, 2, 6, 4, 5, 2},   // link 4 ("eeee") lies in unit 2
      {1, 15, 1, 18, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startOffset << ".." << c.endOffset);
    group.fSelStartVerse = c.startUnit;
    group.fSelStartOffset = c.startOffset;
    group.fSelEndVerse = c.endUnit;
    group.fSelEndOffset = c.endOffset;
    THyperArray* links = nullptr;
    int32_t index = c.index;
    group.GetSelectedHyperlinks(links, index);
    EXPECT_EQ(links != nullptr ? links->GetCount() : 0, c.wantCount);
    EXPECT_EQ(index, c.wantIndex);
    delete links;
  }
}

TEST_F(PaneTextGroupTest, WidthOfATextSizeFollowsTheModulesScript) {
  fDoc->fTextPanes = true;
  TPaneText group;
  EXPECT_FLOAT_EQ(group.WidthForFontSize(10), 20);  // no pane
  group.AttachToPane(fPane, 1);
  struct Case {
    int16_t language;
    float want;
  };
  for (const Case& c : {Case{3, 8}, Case{2, 15}, Case{1, 15}}) {
    fText->fLang = c.language;
    EXPECT_FLOAT_EQ(group.WidthForFontSize(10), c.want) << c.language;
  }
  fDoc->fTextPanes = false;
  EXPECT_FLOAT_EQ(group.WidthForFontSize(10), 20);
  EXPECT_EQ(group.GetDisplayRecord(), fText.get());
}

TEST_F(PaneTextGroupTest, ExtrasAreDrawnByPaneKind) {
  static std::vector<std::string> drawn;
  gPaneTextHiliteHooks.drawVerseExtras = [](TPaneText*, TMultiText*, TRender*, int16_t, int32_t, const BWRect&) {
    drawn.push_back("verse");
  };
  gPaneTextHiliteHooks.drawToolExtras = [](TPaneText*, TMultiText*, TRender*, int16_t, int32_t, const BWRect&) {
    drawn.push_back("tool");
  };
  struct Case {
    int32_t paneKind;
    bool horizTool;
    const char* want;
  };
  const Case cases[] = {{kTextPane, false, "verse"},       {kParallelPane, false, "verse"},
                        {kHorizParallelPane, false, "verse"}, {kTextBrowserPane, false, "verse"},
                        {kToolPane, false, "tool"},        {kHorizToolPane, false, "tool"},
                        {kHorizNotesPane, false, ""},      {kAlignmentPane, false, ""},
                        {kTextPane, true, "tool"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paneKind);
    drawn.clear();
    TProtoPane* pane = fDoc->Add(c.paneKind);
    std::unique_ptr<TPaneText> text(c.horizTool ? new THorizHelpsText() : new TPaneText());
    text->AttachToPane(pane, 1);
    text->DrawPaneExtras(nullptr, nullptr, 1, 1, BWRect{});
    EXPECT_EQ(drawn.empty() ? "" : drawn.front(), std::string(c.want));
  }
}

TEST_F(PaneTextGroupTest, CommandCharactersRecordHighlightChangesOnlyWhenTheyCan) {
  ListVerses(1, 3);
  TPaneText& group = MakeGroup(1, 200);
  TColorHilite* saved = gColorHilite;
  auto hilite = std::make_unique<TColorHilite>(u"");
  gColorHilite = hilite.get();
  // "+" and "&" act only on the runs of a live highlighter drag: none here.
  group.HandleCommandChar('+');
  group.HandleCommandChar('&');
  group.HandleCommandChar('!');
  EXPECT_TRUE(fDoc->fUndoManager == nullptr || fDoc->fUndoManager->GetCurrent() == nullptr);
  // "-" starts the entry an eraser drag adds its units to.
  group.HandleCommandCharAt('-', 2);
  ASSERT_NE(fDoc->fUndoManager, nullptr);
  EXPECT_NE(dynamic_cast<TEraseHiliteUndo*>(fDoc->fUndoManager->GetCurrent()), nullptr);
  EXPECT_EQ(group.fEraseEntry, fDoc->fUndoManager->GetCurrent());
  group.HandleCommandCharAt('*', 2);
  EXPECT_NE(dynamic_cast<THiliteTextUndo*>(fDoc->fUndoManager->GetCurrent()), nullptr);
  fDoc->ClearUndo();
  gColorHilite = saved;
}

TEST_F(PaneTextGroupTest, PanesBesideATextFindTheirUnitForTheLeadingVerse) {
  struct TBesidePane : public TVersePane {
    using TVersePane::TVersePane;
    int32_t GetCurrentIndex() override { return 40; }
    int32_t GetTextIndex() override { return 30; }
    void FindEntryForVerse(int32_t verse, int32_t& entry, int32_t& second, bool) override {
      entry = verse * 2;
      second = 0;
    }
  };
  TBesidePane pane(fDoc.get(), kHorizToolPane);
  THorizHelpsText tool;
  tool.AttachToPane(&pane, kHorizToolTextKind);
  int32_t unit = 5;
  tool.ConvertElementNumber(unit);
  EXPECT_EQ(unit, 15);
  THorizNotesText notes;
  notes.AttachToPane(&pane, kHorizNotesTextKind);
  unit = 5;
  notes.ConvertElementNumber(unit);
  EXPECT_EQ(unit, 10);
}

namespace {
// A render that keeps the rectangles painted and the colour they got.
class TPaintRecordingRender : public textlay::TFixedMetricsRender {
 public:
  void DoPaintRect(const Rect& r) override {
    fPainted.push_back(r);
    fColors.push_back(CurrentState().fFillColor);
  }
  std::vector<Rect> fPainted;
  std::vector<TColorRef> fColors;
};
class TPaintRecordingView : public TQuorvaView {
 public:
  explicit TPaintRecordingView(TRender* render)
      : TQuorvaView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 600, 400}, nullptr) {
    SetOwnRender(render);  // the view frees it
  }
};
class TCurrentDocWindow : public TWindow {
 public:
  TCurrentDocWindow() : TWindow(kDocumentWindowKind, nullptr, false, false, false, false) {}
  TQuorvaModel* GetCurrentModel() override { return fCurrent; }
  TQuorvaModel* fCurrent = nullptr;
};
int gMarkerDraws = 0;
void CountMarkerDraw(TProtoPane*, TRender*) { ++gMarkerDraws; }
}  // namespace

TEST_F(PaneTextGroupTest, ActivationRepaintsOnlyTheCurrentPaneOfTheCurrentDocumentWithMarks) {
  ListVerses(1, 3);
  TPaneText& group = MakeGroup(1, 200);
  auto* render = new TPaintRecordingRender();
  fDoc->GiveView(new TPaintRecordingView(render));
  TCurrentDocWindow window;
  fDoc->fWindow = &window;
  fPane->fFrame = Rect{10, 20, 110, 220};
  RGBColor text{0x1111, 0x2222, 0x3333};
  fPane->GetDisplayRec()->SetTextColor(text);
  gDrawPaneMarkersHook = CountMarkerDraw;
  struct Case {
    bool currentPane;
    bool currentDoc;
    int32_t hits;
    bool changes;
  };
  for (const Case& c : {Case{true, true, 3, true}, Case{true, true, 0, false}, Case{false, true, 3, false},
                        Case{true, false, 3, false}}) {
    SCOPED_TRACE(testing::Message() << c.currentPane << c.currentDoc << c.hits);
    fDoc->fHitCount = c.hits;
    fDoc->fCurrentPane = c.currentPane ? fPane : nullptr;
    window.fCurrent = c.currentDoc ? fDoc.get() : nullptr;
    fDoc->fInvalidations = 0;
    render->fPainted.clear();
    render->fColors.clear();
    gMarkerDraws = 0;
    // Becoming active paints the pane in its text colour and its marks over it.
    group.SetActive(true);
    EXPECT_EQ(fDoc->fInvalidations, 0);
    if (c.changes) {
      ASSERT_EQ(render->fPainted.size(), 1u);
      EXPECT_EQ(render->fPainted[0].top, 10);
      EXPECT_EQ(render->fPainted[0].right, 220);
      EXPECT_EQ(render->fColors[0], RGBToColorRef(text));
      EXPECT_EQ(gMarkerDraws, 1);
    } else {
      EXPECT_TRUE(render->fPainted.empty());
      EXPECT_EQ(gMarkerDraws, 0);
    }
    // Becoming inactive only asks for the pane to be drawn again.
    group.SetActive(false);
    EXPECT_EQ(fDoc->fInvalidations, c.changes ? 1 : 0);
    EXPECT_EQ(render->fPainted.size(), c.changes ? 1u : 0u);
  }
  gDrawPaneMarkersHook = nullptr;
  fDoc->fWindow = nullptr;
}

TEST_F(PaneTextGroupTest, APenStrokeShowsHiddenWordHighlightsAgain) {
  ListVerses(1, 3);
  TPaneText& group = MakeGroup(1, 200);
  static int strokes = 0;
  TPaneMakePenHook savedPen = gPaneMakePenHook;
  gPaneMakePenHook = [](TProtoPaneView*, PointF) -> TPenHilite* {
    ++strokes;
    return nullptr;
  };
  TPaneDisplayRec& display = *fPane->GetDisplayRec();
  display.hidewordhilite = display.hideversehilite = true;
  SetHiliteToolMode(kHiliteToolPen);
  TTextClickRec click;
  group.DoMouseDown(PointF{20, 5}, 1, false, false, false, click);
  EXPECT_EQ(group.fTrackingKind, kHiliteToolTracking);
  bool outside = false;
  group.DoMouseTrack(PointF{40, 5}, click, outside);
  group.DoMouseUp(click);
  SetHiliteToolMode(kHiliteToolNone);
  gPaneMakePenHook = savedPen;
  EXPECT_EQ(strokes, 1);
  EXPECT_EQ(group.fTrackingKind, 0);
  EXPECT_FALSE(display.hidewordhilite);
  EXPECT_FALSE(display.hideversehilite);
}

TEST_F(PaneTextGroupTest, AHighlighterInAParallelDocumentSkipsVersesThePaneLacks) {
  struct TParallelDoc : public TVersePaneDoc {
    int16_t GetDocKind() override { return kEntryParallel; }
  };
  fDoc = std::make_unique<TParallelDoc>();
  fPane = dynamic_cast<TVersePane*>(fDoc->Add(kTextPane));
  fPane->fModule = fText.get();
  fPane->fRefList = fList.get();
  fPane->GetDisplayRec()->versedisplay = 3;
  fPane->GetDisplayRec()->showbookdividers = false;
  fPane->fMissing = {Verse(2)};
  ListVerses(1, 3);
  TPaneText& group = MakeGroup(1, 400);
  ASSERT_EQ(group.RowCount(), 3);
  SetHiliteToolMode(kHiliteToolHighlighter);
  TTextClickRec click;
  bool outside = false;
  TText* first = group.Row(1)->Text(1);
  TText* last = group.Row(3)->Text(1);
  group.DoMouseDown(PointF{first->fDestRect.left + first->XOfChar(12), first->fDestRect.top + 2}, 1, false, false,
                    false, click);
  group.DoMouseTrack(PointF{last->fDestRect.left + last->XOfChar(14), last->fDestRect.top + 2}, click, outside);
  group.DoMouseUp(click);
  SetHiliteToolMode(kHiliteToolNone);
  ASSERT_EQ(fPane->fApplied.size(), 2u);
  EXPECT_EQ(fPane->fApplied[0].firstUnit, 1);
  EXPECT_EQ(fPane->fApplied[0].start, 12);
  EXPECT_EQ(fPane->fApplied[1].firstUnit, 3);
  EXPECT_EQ(fPane->fApplied[1].end, 14);
}

TEST_F(PaneTextGroupTest, AModuleThatFailedToLoadLeavesASingleUnit) {
  TVersionError broken("BROKEN", emFileError);
  fPane->fModule = &broken;
  TPaneText group;
  group.fVerseCount = 9;
  group.AttachToPane(fPane, 1);
  EXPECT_EQ(group.fVerseCount, 1);
  fPane->fModule = fText.get();
  TPaneText usable;
  usable.fVerseCount = 9;
  usable.AttachToPane(fPane, 1);
  EXPECT_EQ(usable.fVerseCount, 9);
  EXPECT_EQ(usable.fTextKind, 1);
  EXPECT_EQ(usable.fPane, fPane);
}
