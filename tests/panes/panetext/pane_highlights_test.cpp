// Highlights and pen marks over a pane's text: the shapes of pen marks and
// where they are hit, the eraser, erasing marks in a range, and what a row
// draws under its letters.

#include "panes/panetext/pane_highlights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/pen/pen_record_maker.h"
#include "highlights/pen/pen_records.h"
#include "highlights/pen/pen_stroke.h"
#include "modules/tools/helps_version.h"
#include "pane_text_fixture.h"
#include "panes/core/proto_pane_view.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/text/text_services.h"
#include "settings/records/highlight_records.h"

using namespace panetexttest;

namespace {

// ---- shapes and hits ----

TPenEndPlace Place(float h, float v, int32_t line, float lineTop, float lineEndH = 300) {
  TPenEndPlace p;
  p.point = {h, v};
  p.line = line;
  p.lineTop = lineTop;
  p.lineHeight = 20;
  p.lineEndH = lineEndH;
  p.element = 1;
  return p;
}

TPenHiliteData PenPart(int16_t kind, float factor) {
  TPenHiliteData d;
  d.hiliteType = kind;
  d.normalRatio = factor;
  d.penSizeIndex = 3;  // a tolerance of 2
  return d;
}

TEST(PenMarkShapes, EachShapeIsHitWhereItIsDrawnAndNowhereElse) {
  struct Case {
    const char* name;
    int16_t kind;
    float factor;
    TPenEndPlace start, end;
    PointF on;   // a point the shape draws through
    PointF off;  // a point near the shape that it does not draw through
  };
  const Case cases[] = {
      {"straight arrow", 1, 0, Place(10, 20, 1, 0), Place(110, 20, 1, 0), {60, 20}, {60, 26}},
      {"curved arrow bows to the left of its way", 2, 10, Place(10, 20, 1, 0), Place(110, 20, 1, 0), {60, 12.5f},
       {60, 20}},
      {"box on one line", 3, 0.5f, Place(10, 20, 1, 0), Place(110, 20, 1, 0), {60, 14 - 25}, {60, 14}},
      {"oval on one line", 4, 0.5f, Place(10, 20, 1, 0), Place(110, 20, 1, 0), {110, 14}, {60, 14}},
      {"flat oval (factor 0)", 4, 0, Place(10, 20, 1, 0), Place(110, 20, 1, 0), {60, 14}, {60, 20}},
      {"flat box (factor 0)", 3, 0, Place(10, 20, 1, 0), Place(110, 20, 1, 0), {60, 14}, {60, 20}},
      {"stroke along the text", 5, 0, Place(10, 20, 1, 0), Place(110, 20, 1, 0), {60, 20}, {120, 20}},
      {"stroke on to the next line", 5, 0, Place(250, 20, 1, 0, 300), Place(40, 40, 2, 20), {20, 40}, {60, 20}},
      {"box on to the next line", 3, 0.1f, Place(250, 20, 1, 0, 300), Place(40, 40, 2, 20), {-50, 34}, {250, 34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPenMarkShape shape;
    LayoutPenPart(PenPart(c.kind, c.factor), c.start, &c.end, 1.0, false, shape);
    EXPECT_TRUE(PenShapeHit(shape, c.on, 2));
    EXPECT_FALSE(PenShapeHit(shape, c.off, 2));
    EXPECT_FALSE(PenShapeHit(shape, PointF{500, 500}, 2));
    for (const auto& e : shape.shapes) {
      EXPECT_TRUE(std::isfinite(e.box.top) && std::isfinite(e.box.bottom));
    }
  }
}

TEST(PenMarkShapes, CurvesAreElevenSegmentsAndArcsHangFromOneCharacter) {
  TPenMarkShape curve;
  const TPenEndPlace curveEnd = Place(120, 20, 1, 0);
  LayoutPenPart(PenPart(2, 10), Place(10, 20, 1, 0), &curveEnd, 1.0, false, curve);
  ASSERT_EQ(curve.lines.size(), 11u);
  EXPECT_FLOAT_EQ(curve.lines.front().a.h, 10);
  EXPECT_FLOAT_EQ(curve.lines.back().b.h, 120);
  // The segments join.
  for (size_t i = 1; i < curve.lines.size(); ++i) {
    EXPECT_FLOAT_EQ(curve.lines[i].a.h, curve.lines[i - 1].b.h);
    EXPECT_FLOAT_EQ(curve.lines[i].a.v, curve.lines[i - 1].b.v);
  }
  // An arc (kind 6) is a curve between two points of the same character.
  TPenMarkShape arc;
  const TPenEndPlace arcEnd = Place(30, 60, 1, 0);
  LayoutPenPart(PenPart(6, 5), Place(30, 20, 1, 0), &arcEnd, 1.0, false, arc);
  EXPECT_EQ(arc.lines.size(), 11u);
  EXPECT_TRUE(PenShapeHit(arc, arc.lines[5].a, 2));
}

TEST(PenMarkShapes, ArrowheadsAndHandles) {
  TPenHiliteData arrow = PenPart(1, 0);
  arrow.endArrowType = 2;
  arrow.endArrow.angle = 60;
  arrow.endArrow.length = 10;
  arrow.startArrowType = 1;
  arrow.startArrow.angle = 90;
  arrow.startArrow.length = 8;
  TPenMarkShape shape;
  const TPenEndPlace arrowEnd = Place(110, 20, 1, 0);
  LayoutPenPart(arrow, Place(10, 20, 1, 0), &arrowEnd, 1.5, false, shape);
  ASSERT_EQ(shape.heads.size(), 2u);
  const auto& open = shape.heads[0];
  const auto& closed = shape.heads[1];
  EXPECT_FALSE(open.closed);
  EXPECT_TRUE(closed.closed);
  // The head's barbs lie head length × text size back along the line.
  EXPECT_NEAR(std::hypot(closed.left.h - 110, closed.left.v - 20), 15, 1e-3);
  EXPECT_LT(closed.left.h, 110);
  EXPECT_NEAR(closed.left.v - 20, -(closed.right.v - 20), 1e-3);
  EXPECT_TRUE(PenShapeHit(shape, {(closed.tip.h + closed.left.h) / 2, (closed.tip.v + closed.left.v) / 2}, 2));
  // An end that scrolled out of the list leaves one handle at the start.
  TPenMarkShape handle;
  LayoutPenPart(arrow, Place(10, 20, 1, 0), nullptr, 1, false, handle);
  ASSERT_EQ(handle.handles.size(), 1u);
  EXPECT_TRUE(handle.lines.empty());
  EXPECT_TRUE(PenShapeHit(handle, {13, 22}, 2));
  EXPECT_FALSE(PenShapeHit(handle, {15, 24}, 2));
}

// ---- the pane text with highlights ----

class THighlightRedrawApp : public panetest::TRecordingPaneApp {
 public:
  void RedrawHighlights(int32_t verse) override { ++fRedraws; }
  int fRedraws = 0;
};

class PaneHighlightsTest : public PaneTextTest {
 protected:
  void SetUp() override {
    PaneTextTest::SetUp();
    gApplication = &fRedrawApp;
    fSavedHilite = gColorHilite;
    fHilite = std::make_unique<TColorHilite>(u"");
    gColorHilite = fHilite.get();
    fSavedBeep = gErrorBeepHook;
    gBeeps = 0;
    gErrorBeepHook = [] { ++gBeeps; };
  }
  void TearDown() override {
    if (fPane != nullptr) fPane->fPaneText = nullptr;
    fGroup.reset();
    gErrorBeepHook = fSavedBeep;
    gColorHilite = fSavedHilite;
    fHilite.reset();
    gPaneTextHiliteHooks = TPaneTextHiliteHooks{};
    gPenMarkAtCharProc = nullptr;
    gPaneMakePenHook = nullptr;
    PaneTextTest::TearDown();
  }
  TPaneText& MakeGroup(float height) {
    fGroup = std::make_unique<TPaneText>();
    fGroup->Init(nullptr, &fView, BWRect{0, 400, 0, height}, "Test", 10, RGBColor{}, false);
    fGroup->RemoveRows(fGroup->RowCount(), true);
    fGroup->AttachToPane(fPane, 1);
    fPane->fPaneText = fGroup.get();
    fGroup->fVerseCount = fList->GetCount();
    fGroup->ScrollToElement(1, false, false, false, true);
    return *fGroup;
  }
  // A record for the pane's text over stored characters start..stop of verse n.
  THiliteVerseInfoRec& HighlightVerse(int32_t n, int32_t start, int32_t stop, int32_t style = 1) {
    THiliteVerseInfoRec* set = GetVerseHiliteInfo(*gColorHilite, fText.get());
    int32_t entry = 0;
    if (FindVerseHiliteEntry(*set, fText.get(), Verse(n), entry)) {
      bool nothing = false;
      ApplyVerseHilite(*set, fText->GetModuleName(), style, entry, Verse(n), start, stop, false, true, false,
                       nothing);
    } else {
      TRefListInfoRec place;
      TAbsRefList::VerseToPair(Verse(n), fText.get(), place);
      int32_t at = 0;
      set->fAbsRefList.FindPair(place, at);
      InsertHiliteVerse(*set, style, fText.get(), fText->GetModuleName(), at, Verse(n), start, stop, false, false);
    }
    return *set;
  }
  // The ranges of the pane's text recorded for verse n.
  std::vector<std::pair<int32_t, int32_t>> VerseRanges(int32_t n) {
    std::vector<std::pair<int32_t, int32_t>> out;
    THiliteVerseInfoRec* set = GetVerseHiliteInfo(*gColorHilite, fText.get());
    int32_t entry = 0;
    if (!FindVerseHiliteEntry(*set, fText.get(), Verse(n), entry)) return out;
    int32_t first = 0, last = 0;
    set->GetHiliteRange(entry, first, last);
    for (int32_t r = first; r <= last; ++r) {
      int32_t t = 0, s = 0, e = 0, style = 0;
      set->fVerseHiliteInfo.GetHilite(r, t, s, e, style);
      out.emplace_back(s, e);
    }
    return out;
  }
  // The display offset of a stored character of a unit (past its label).
  int32_t DisplayOffset(int32_t unit, int32_t stored) {
    TMultiText* row = nullptr;
    for (int32_t n = 1; n <= fGroup->RowCount(); ++n) {
      TMultiText* r = fGroup->Row(n);
      if (unit >= r->fFirstVerse && unit < r->fFirstVerse + r->fVerseCount) row = r;
    }
    if (row == nullptr) return stored;
    int32_t display = stored;
    while (display - CountInsertedBefore(display, unit, *row) < stored) ++display;
    return display;
  }
  // A pen mark of the pane's text starting in unit (verse n of the list).
  THilitePenInfoRec& AddPenPart(int32_t n, int16_t kind, int32_t startChar, int32_t endChar, int32_t delta = 0) {
    gColorHilite->fHasPenHiliting = true;
    THilitePenInfoRec* rec = GetPenHiliteInfo(*gColorHilite, fText.get());
    TPenHiliteData data;
    data.hiliteType = kind;
    data.startChar = startChar;
    data.endChar = endChar;
    data.deltaRef = delta;
    data.penSizeIndex = 3;
    data.normalRatio = 0.5f;
    StorePenRecord(*rec, fText.get(), false, Verse(n), data);
    return *rec;
  }
  void PlaceSelection(int32_t unit, int32_t offset) {
    fGroup->fFixedVerse = fGroup->fSelStartVerse = fGroup->fSelEndVerse = unit;
    fGroup->fFixedOffset = fGroup->fSelStartOffset = fGroup->fSelEndOffset = offset;
  }

  static inline int gBeeps = 0;
  THighlightRedrawApp fRedrawApp;
  TRenderView fView;
  std::unique_ptr<TPaneText> fGroup;
  std::unique_ptr<TColorHilite> fHilite;
  TColorHilite* fSavedHilite = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(PaneHighlightsTest, AnEraserClickInsideAVerseHighlightSplitsIt) {
  ListVerses(1, 5);
  MakeGroup(300);
  struct Case {
    int32_t at;
    std::vector<std::pair<int32_t, int32_t>> applied;
  };
  const Case cases[] = {{10, {{0, 10}, {11, 20}}}, {19, {{0, 19}}}, {1, {{0, 1}, {2, 20}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    HighlightVerse(2, 0, 20);
    fPane->fApplied.clear();
    PlaceSelection(2, DisplayOffset(2, c.at));
    EraseAtPoint(PointF{0, 0}, fGroup.get(), false, true);
    // The record goes; the pane applies what is left of it.
    EXPECT_TRUE(VerseRanges(2).empty());
    std::vector<std::pair<int32_t, int32_t>> applied;
    for (const auto& a : fPane->fApplied) {
      EXPECT_EQ(a.firstUnit, 2);
      EXPECT_EQ(a.style, 1);
      applied.emplace_back(a.start, a.end);
    }
    EXPECT_EQ(applied, c.applied);
    ASSERT_NE(fGroup->fEraseEntry, nullptr);
  }
  // A later step of the same drag does not split: only the part behind it stays.
  HighlightVerse(3, 0, 20);
  fPane->fApplied.clear();
  PlaceSelection(3, DisplayOffset(3, 10));
  EraseAtPoint(PointF{0, 0}, fGroup.get(), false, false);
  ASSERT_EQ(fPane->fApplied.size(), 1u);
  EXPECT_EQ(fPane->fApplied[0].end, 10);
  fDoc->ClearUndo();
}

TEST_F(PaneHighlightsTest, AnEraserClickInAToolPaneLeavesAWiderGap) {
  struct TNamedTool : public THelpsVersion {
    TNamedTool() : THelpsVersion(nullptr) { fModuleName = "Lexicon"; }
  } tool;
  TProtoPane* pane = fDoc->Add(kHorizToolPane);  // units are paragraphs
  pane->fModule = &tool;
  fDoc->fCurrentPane = pane;
  TPaneText text;
  text.AttachToPane(pane, kHorizToolTextKind);
  struct Case {
    int32_t at;
    std::vector<std::pair<int32_t, int32_t>> left;
  };
  for (const Case& c : {Case{10, {{0, 10}, {12, 20}}}, Case{19, {{0, 19}}}}) {
    SCOPED_TRACE(c.at);
    pane->ApplyToolHilite(2, pane, 5, 5, 0, 20, false);
    text.fFixedVerse = text.fSelStartVerse = text.fSelEndVerse = 5;
    text.fFixedOffset = text.fSelStartOffset = text.fSelEndOffset = c.at;
    EraseAtPoint(PointF{0, 0}, &text, false, true);
    THiliteToolInfoRec* set = GetToolHiliteInfo(*gColorHilite, "Lexicon");
    int32_t entry = 0;
    ASSERT_TRUE(set->FindParagraph(5, entry));
    int32_t first = 0, last = 0;
    set->GetHiliteRange(entry, first, last);
    std::vector<std::pair<int32_t, int32_t>> left;
    for (int32_t r = first; r <= last; ++r)
      left.emplace_back(set->fToolHiliteInfo.GetStartChar(r), set->fToolHiliteInfo.GetStopChar(r));
    EXPECT_EQ(left, c.left);
    set->DeleteParagraphHilites(entry);
    text.fEraseEntry = nullptr;
  }
  fDoc->ClearUndo();
  pane->fModule = nullptr;
}

TEST_F(PaneHighlightsTest, ErasingPenMarksInARangeKeepsPartsOutsideIt) {
  ListVerses(1, 6);
  TPaneText& group = MakeGroup(300);
  AddPenPart(3, 5, 2, 8);     // before the range in the first unit: stays
  AddPenPart(4, 5, 50, 60);   // a unit in between: goes, and its mark with it
  THilitePenInfoRec& set = AddPenPart(3, 1, 12, 14);  // inside the range
  ASSERT_EQ(set.GetNumRefs(), 2);
  EXPECT_TRUE(ErasePenMarksInRange(&group, 3, 5, 4, 10));
  ASSERT_EQ(set.GetNumRefs(), 1);
  EXPECT_EQ(set.fPenHiliteInfo.GetHiliteCount(), 1);
  TPenHiliteData kept;
  set.fPenHiliteInfo.GetPenHilite(1, kept);
  EXPECT_EQ(kept.startChar, 2);
  EXPECT_GT(fRedrawApp.fRedraws, 0);
  // Nothing left in the range: nothing erased.
  EXPECT_FALSE(ErasePenMarksInRange(&group, 3, 5, 4, 10));
}

TEST_F(PaneHighlightsTest, PenMarksCoverTheirCharactersAndEndsInLaterUnits) {
  ListVerses(1, 6);
  MakeGroup(300);
  AddPenPart(2, 3, 4, 9);       // a box over 4..9
  AddPenPart(2, 1, 1, 3, 2);    // an arrow to character 3 of unit 4
  struct Case {
    int32_t unit, ch, second;
    bool covered;
  };
  const Case cases[] = {{2, 6, -1, true}, {2, 10, -1, false}, {2, 0, 4, true},  {2, 1, -1, true},
                        {4, 3, -1, true}, {4, 1, -1, false},  {3, 3, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << ":" << c.ch);
    int32_t part = 0, mark = 0;
    THilitePenInfoRec* set = nullptr;
    EXPECT_EQ(FindPenMarkAtChar(fPane, c.unit, c.ch, part, mark, set, c.second), c.covered);
  }
  // The selection check reaches the marks through the installed look-up.
  InstallPaneHighlightHooks();
  EXPECT_TRUE(gPaneTextHiliteHooks.drawVerseExtras && gPaneTextHiliteHooks.drawToolExtras &&
              gPaneTextHiliteHooks.erasePenMarks && gPaneTextHiliteHooks.eraseAt &&
              gPaneTextHiliteHooks.applyWordHilite && gPaneTextHiliteHooks.trimHiliteEntries && gPaneMakePenHook);
  PlaceSelection(4, 0);
  fGroup->fSelEndOffset = 10;
  fDoc->fCurrentPane = fPane;
  EXPECT_TRUE(SelectionHasHilite(fDoc.get()));
  PlaceSelection(5, 0);
  fGroup->fSelEndOffset = 10;
  EXPECT_FALSE(SelectionHasHilite(fDoc.get()));
}

TEST_F(PaneHighlightsTest, APenMarkIsFoundWhereItsRowDrawsIt) {
  ListVerses(1, 5);
  TPaneText& group = MakeGroup(300);
  THilitePenInfoRec& set = AddPenPart(2, 5, 2, 8);  // a stroke along the text
  // The stroke runs at the bottom of the characters' line: look for it between
  // the two ends, measured on the laid-out row.
  TMultiText* row = group.Row(1);
  ASSERT_NE(row, nullptr);
  TText* text = row->Text(1);
  const int32_t unitStart = row->fIndex->VerseStartChar(2 - row->fFirstVerse + 1);
  const int32_t from = unitStart + DisplayOffset(2, 2), to = unitStart + DisplayOffset(2, 8);
  const PointF a = text->CharToPoint(from, false), b = text->CharToPoint(to, false);
  const TLinePos* line = text->fLines->Get(text->LineOfChar(from));
  const float v = text->fDestRect.top + std::round(a.v) + static_cast<float>(line->theAscent - line->height);
  int32_t mark = 0, part = 0;
  THilitePenInfoRec* found = nullptr;
  EXPECT_TRUE(FindPenMarkAt(PointF{text->fDestRect.left + (a.h + b.h) / 2, v}, &group, mark, part, found));
  EXPECT_EQ(found, &set);
  EXPECT_EQ(mark, 1);
  EXPECT_EQ(part, 1);
  EXPECT_FALSE(FindPenMarkAt(PointF{text->fDestRect.left + (a.h + b.h) / 2, v + 6}, &group, mark, part, found));
  // The eraser deletes the mark under it when no highlight is there.
  PlaceSelection(2, DisplayOffset(2, 5));
  EraseAtPoint(PointF{text->fDestRect.left + (a.h + b.h) / 2, v}, &group, false, true);
  EXPECT_EQ(set.GetNumRefs(), 0);
  fDoc->ClearUndo();
}

TEST_F(PaneHighlightsTest, APenStrokeBecomesAMarkWhereItWasDrawn) {
  ListVerses(1, 5);
  TPaneText& group = MakeGroup(300);
  gColorHilite->fHasPenHiliting = true;
  TMultiText* row = group.Row(1);
  ASSERT_NE(row, nullptr);
  TText* text = row->Text(1);
  // A straight line under characters 2..9 of unit 2's stored text.
  const int32_t unitStart = row->fIndex->VerseStartChar(2 - row->fFirstVerse + 1);
  auto pointOf = [&](int32_t stored) {
    const PointF p = text->CharToPoint(unitStart + DisplayOffset(2, stored), false);
    return Point{static_cast<int16_t>(std::lround(p.v + text->fDestRect.top - 2)),
                 static_cast<int16_t>(std::lround(p.h + text->fDestRect.left + 2))};
  };
  const Point from = pointOf(2), to = pointOf(9);
  std::unique_ptr<TPenPaneText> lookups = MakePaneTextPenLookups(&group);
  TPenTextTarget target(*lookups, fText.get(), false, nullptr, &group, fList.get());
  int32_t unit = 0;
  ASSERT_EQ(target.MakePenRecord(kPenShapeLine, 0, to, from, unit), 0);
  EXPECT_EQ(unit, 2);
  THilitePenInfoRec* set = GetPenHiliteInfo(*gColorHilite, fText.get());
  ASSERT_EQ(set->fPenHiliteInfo.GetHiliteCount(), 1);
  TPenHiliteData made;
  set->fPenHiliteInfo.GetPenHilite(1, made);
  EXPECT_EQ(made.startChar, 2);
  EXPECT_EQ(made.endChar, 9);
  // Drawn again, the line runs through the points of the stroke.
  int32_t mark = 0, part = 0;
  THilitePenInfoRec* found = nullptr;
  const PointF middle{(from.h + to.h) / 2.0f, (from.v + to.v) / 2.0f};
  EXPECT_TRUE(FindPenMarkAt(middle, &group, mark, part, found));
  EXPECT_FALSE(FindPenMarkAt(PointF{middle.h, middle.v + 8}, &group, mark, part, found));
}

// A surface that counts what is drawn on it.
class TCountingDevice : public TRenderDevice {
 public:
  int fills = 0, strokes = 0;
  bool active = false;
  int32_t depth = 0;
  bool Begin() override { return active = true; }
  void End(const TRect&) override { active = false; }
  bool IsActive() const override { return active; }
  int32_t Save() override { return ++depth; }
  void RestoreTo(int32_t d) override { depth = d - 1; }
  void LogicalSize(int32_t& w, int32_t& h) const override {
    w = 400;
    h = 300;
  }
  double DevicePixelRatio() const override { return 1; }
  void ClipRect(const BWRect&, bool) override {}
  void ClipPath(TPath&) override {}
  void SetRotation(const PointF&, double) override {}
  void FillRect(const BWRect&, const TBrushSpec&) override { ++fills; }
  void StrokeRect(const BWRect&, const TPenSpec&) override { ++strokes; }
  void FillEllipse(const BWRect&, const TBrushSpec&) override { ++fills; }
  void StrokeEllipse(const BWRect&, const TPenSpec&) override { ++strokes; }
  void DrawLine(const PointF&, const PointF&, const TPenSpec&) override { ++strokes; }
  void FillPath(TPath&, const TBrushSpec&) override { ++fills; }
  void StrokePath(TPath&, const TPenSpec&) override { ++strokes; }
  void FillGradient(const BWRect&, const PointF&, const PointF&, const std::vector<TGradientStop>&, bool) override {}
  void DrawBitmap(const BWRect&, const TBitmapSource&, int32_t, int32_t, float) override {}
  void DrawText(TFontFace&, const std::u16string&, const PointF&, float, TColorRef, float) override {}
  void StrokeTextOutline(TFontFace&, const std::u16string&, const PointF&, bool, const TPenSpec&) override {}
  TColorRef PenColor() const override { return 0; }
};

TEST_F(PaneHighlightsTest, RowsDrawTheirHighlightsAndPenMarksUnlessTheyAreHidden) {
  ListVerses(1, 5);
  TPaneText& group = MakeGroup(300);
  TRender render;
  auto owned = std::make_unique<TCountingDevice>();
  TCountingDevice* device = owned.get();
  render.SetDevice(std::move(owned));
  auto draw = [&] {
    device->fills = device->strokes = 0;
    render.BeginPaint(Rect{0, 0, 300, 400});
    const size_t depth = render.StateDepth();
    for (int32_t n = 1; n <= group.RowCount(); ++n)
      DrawTextPaneExtras(&group, group.Row(n), &render, 1, n, BWRect{0, 400, 0, 300});
    EXPECT_EQ(render.StateDepth(), depth);
    render.EndPaint();
  };
  draw();
  EXPECT_EQ(device->fills + device->strokes, 0);
  // A verse highlighted through the corpus's set is drawn in this text.
  HighlightVerse(2, 0, 6);
  draw();
  EXPECT_GT(device->fills + device->strokes, 0);
  const int bands = device->fills + device->strokes;
  AddPenPart(3, 1, 1, 6);
  draw();
  EXPECT_GT(device->strokes + device->fills, bands);
  // Hidden word highlights hide the pen marks too.
  fPane->GetDisplayRec()->hidewordhilite = true;
  draw();
  EXPECT_LE(device->strokes + device->fills, bands);
  fPane->GetDisplayRec()->hideversehilite = true;
  draw();
  EXPECT_EQ(device->strokes + device->fills, 0);
}

TEST_F(PaneHighlightsTest, AWholeVerseHighlightMadeInAnotherTextOfTheCorpusShowsHere) {
  ListVerses(1, 5);
  TPaneText& group = MakeGroup(300);
  TRender render;
  auto owned = std::make_unique<TCountingDevice>();
  TCountingDevice* device = owned.get();
  render.SetDevice(std::move(owned));
  auto drawn = [&] {
    device->fills = device->strokes = 0;
    render.BeginPaint(Rect{0, 0, 300, 400});
    for (int32_t n = 1; n <= group.RowCount(); ++n)
      DrawTextPaneExtras(&group, group.Row(n), &render, 1, n, BWRect{0, 400, 0, 300});
    render.EndPaint();
    return device->fills + device->strokes;
  };
  THiliteVerseInfoRec* set = GetVerseHiliteInfo(*gColorHilite, fText.get());
  // A word highlight of another text of the corpus stays in that text...
  TRefListInfoRec place;
  TAbsRefList::VerseToPair(Verse(2), fText.get(), place);
  int32_t at = 0;
  set->fAbsRefList.FindPair(place, at);
  InsertHiliteVerse(*set, 1, fText.get(), "OTHER", at, Verse(2), 0, 5, false, false);
  EXPECT_EQ(drawn(), 0);
  // ...while a verse highlight belongs to every text of the corpus.
  set->DeleteVerseHilites(at);
  set->fAbsRefList.FindPair(place, at);
  InsertHiliteVerse(*set, 1, fText.get(), "OTHER", at, Verse(2), 0, 0, true, false);
  EXPECT_GT(drawn(), 0);
}

TEST_F(PaneHighlightsTest, ToolRowsDrawTheirParagraphHighlights) {
  struct TNamedTool : public THelpsVersion {
    TNamedTool() : THelpsVersion(nullptr) { fModuleName = "Lexicon"; }
  } tool;
  fPane = dynamic_cast<TVersePane*>(fDoc->Add(kToolPane));
  fPane->fModule = &tool;
  fPane->fRefList = fList.get();
  SetPaneElemMaker(kPaneToolElem, MakeFakeToolElem);
  gToolEntries = {{1, {"First entry of the tool.", {}}}, {2, {"Second entry.", {}}}};
  ListVerses(1, 2);
  fGroup = std::make_unique<TPaneText>();
  fGroup->Init(nullptr, &fView, BWRect{0, 400, 0, 300}, "Test", 10, RGBColor{}, false);
  fGroup->RemoveRows(fGroup->RowCount(), true);
  fGroup->AttachToPane(fPane, kToolTextKind);
  fPane->fPaneText = fGroup.get();
  fGroup->fVerseCount = 2;
  fGroup->ScrollToElement(1, false, false, false, true);
  ASSERT_EQ(fGroup->RowCount(), 2);
  TRender render;
  auto owned = std::make_unique<TCountingDevice>();
  TCountingDevice* device = owned.get();
  render.SetDevice(std::move(owned));
  auto drawn = [&] {
    device->fills = device->strokes = 0;
    render.BeginPaint(Rect{0, 0, 300, 400});
    for (int32_t n = 1; n <= fGroup->RowCount(); ++n)
      DrawToolPaneExtras(fGroup.get(), fGroup->Row(n), &render, 1, n, BWRect{0, 400, 0, 300});
    render.EndPaint();
    return device->fills + device->strokes;
  };
  EXPECT_EQ(drawn(), 0);
  fPane->ApplyToolHilite(2, fPane, 2, 2, 0, 6, false);
  EXPECT_GT(drawn(), 0);
  fPane->GetDisplayRec()->hidewordhilite = true;
  EXPECT_EQ(drawn(), 0);
  fPane->fPaneText = nullptr;
  fGroup.reset();
  fPane->fModule = nullptr;
  SetPaneElemMaker(kPaneToolElem, nullptr);
}

TEST_F(PaneHighlightsTest, WordHighlightsOverThreeUnitsTakeTheOffsetsOnlyAtTheEnds) {
  ListVerses(1, 5);
  TPaneText& group = MakeGroup(300);
  group.fSelStartVerse = 2;
  group.fSelStartOffset = DisplayOffset(2, 3);
  group.fSelEndVerse = 4;
  group.fSelEndOffset = DisplayOffset(4, 5);
  int32_t endUnit = 0;
  ApplyWordHilite(2, fPane, nullptr, endUnit, true, false);
  EXPECT_EQ(endUnit, 4);
  ASSERT_EQ(fPane->fApplied.size(), 3u);
  EXPECT_EQ(fPane->fApplied[0].start, 3);
  EXPECT_EQ(fPane->fApplied[1].start, 0);
  // The middle unit whole: its stored text, perhaps with the blank after it.
  EXPECT_GE(fPane->fApplied[1].end, 13);
  EXPECT_LE(fPane->fApplied[1].end, 14);
  EXPECT_EQ(fPane->fApplied[2].start, 0);
  EXPECT_EQ(fPane->fApplied[2].end, 5);
  ApplyWordHilite(2, fPane, nullptr, endUnit, false, false);
  EXPECT_EQ(endUnit, 2);
  // A verse the pane's text lacks is skipped.
  fPane->fMissing.insert(Verse(3));
  fPane->fApplied.clear();
  ApplyWordHilite(2, fPane, nullptr, endUnit, true, false);
  ASSERT_EQ(fPane->fApplied.size(), 2u);
  EXPECT_EQ(fPane->fApplied[1].firstUnit, 4);
  fPane->fMissing.clear();
  // Straight into the file: the verses of the corpus's set.
  ApplyWordHilite(2, fPane, nullptr, endUnit, true, true);
  ASSERT_EQ(VerseRanges(2).size(), 1u);
  EXPECT_EQ(VerseRanges(2)[0].first, 3);
  EXPECT_EQ(VerseRanges(3).size(), 1u);
  EXPECT_EQ(VerseRanges(4), (std::vector<std::pair<int32_t, int32_t>>{{0, 5}}));
}

}  // namespace
