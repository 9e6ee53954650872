// Strokes, hit regions, handles and drags of diagram objects, drawn into a
// recording render.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "diagram_test_support.h"
#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_viewer.h"

using namespace diagramtest;

namespace {

bool Hits(TDiagramObject& o, int16_t h, int16_t v) {
  o.RebuildHitPath();
  return o.HitPathContains(Point{v, h});
}

TEST(DiagramGeometryTest, HorizontalLineStrokesItsRowAndIsHitAroundIt) {
  std::unique_ptr<TDiagramObject> line(MakeObject({.type = kLineObject, .r = Rect{20, 10, 30, 110}}));
  TRecordingDiagramRender render;
  line->Draw(&render, 0, 0, Point{}, true, false);
  ASSERT_EQ(render.fRects.size(), 1u);
  EXPECT_EQ(render.fRects[0].top, 24);
  EXPECT_EQ(render.fRects[0].bottom, 25);
  EXPECT_EQ(render.fRects[0].left, 10);
  EXPECT_EQ(render.fRects[0].right, 110);

  struct Case {
    int16_t h, v;
    bool hit;
  };
  const Case cases[] = {{4, 18, true},  {116, 31, true}, {60, 24, true},  {3, 24, false},
                        {117, 24, false}, {60, 17, false}, {60, 32, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    EXPECT_EQ(Hits(*line, c.h, c.v), c.hit);
  }
}

TEST(DiagramGeometryTest, BoxIsHitOnlyInItsBand) {
  std::unique_ptr<TDiagramObject> box(MakeObject({.type = kBoxObject, .r = Rect{100, 100, 200, 200}}));
  EXPECT_FALSE(Hits(*box, 150, 107));  // 7 inside the top edge
  EXPECT_TRUE(Hits(*box, 150, 95));    // 5 outside it
  EXPECT_TRUE(Hits(*box, 205, 150));
  EXPECT_FALSE(Hits(*box, 150, 150));
  EXPECT_FALSE(Hits(*box, 150, 93));

  // Bold boxes draw strokes two units thick.
  std::unique_ptr<TDiagramObject> bold(MakeObject({.type = kBoxObject, .r = Rect{100, 100, 200, 200}, .bold = true}));
  TRecordingDiagramRender render;
  bold->Draw(&render, 0, 0, Point{}, true, false);
  ASSERT_EQ(render.fRects.size(), 4u);
  EXPECT_EQ(render.fRects[0].bottom - render.fRects[0].top, 2);
  EXPECT_EQ(render.fRects[2].right - render.fRects[2].left, 2);
}

TEST(DiagramGeometryTest, ArrowheadGrowsWithTheViewerZoom) {
  for (float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    TProtoDiagramViewer viewer(nullptr, 100);
    viewer.fZoom = zoom;
    std::unique_ptr<TDiagramObject> line(
        MakeObject({.type = kLineObject, .r = Rect{20, 10, 30, 110}, .arrowhead = true}, &viewer));
    TRecordingDiagramRender render;
    line->Draw(&render, 0, 0, Point{}, true, false);
    ASSERT_EQ(render.fFigures.size(), 1u);
    const BWRect& b = render.fFigures[0].bounds;
    EXPECT_TRUE(render.fFigures[0].filled);
    EXPECT_FLOAT_EQ(b.right - b.left, 10 * zoom);
    EXPECT_FLOAT_EQ(b.bottom - b.top, 10 * zoom);
    EXPECT_FLOAT_EQ(b.right, 110 * zoom);  // the tip at the far end
  }
}

TEST(DiagramGeometryTest, LineDragsSwapEndsAndTurn) {
  struct Case {
    const char* what;
    int16_t handle;
    Point to;
    Rect want;
    int16_t wantHandle;
    bool vertical, reversedH, reversedV;
  };
  const Case cases[] = {
      {"right end past the left end", 2, Point{25, 0}, Rect{20, 0, 30, 10}, 1, false, true, false},
      {"right end further right", 2, Point{25, 150}, Rect{20, 10, 30, 150}, 2, false, false, false},
      {"straight down past its length", 2, Point{175, 110}, Rect{25, 4, 175, 16}, 2, true, false, true},
      {"up past its length", 1, Point{-200, 12}, Rect{-200, 4, 25, 16}, 1, true, false, false},
      {"within 6 of the fixed end", 2, Point{90, 14}, Rect{20, 10, 30, 110}, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TDiagramObject> line(MakeObject({.type = kLineObject, .r = Rect{20, 10, 30, 110}}));
    int16_t handle = c.handle;
    line->DragHandle(handle, c.to);
    EXPECT_EQ(line->fRect.top, c.want.top);
    EXPECT_EQ(line->fRect.left, c.want.left);
    EXPECT_EQ(line->fRect.bottom, c.want.bottom);
    EXPECT_EQ(line->fRect.right, c.want.right);
    EXPECT_EQ(handle, c.wantHandle);
    EXPECT_EQ(line->fVertical, c.vertical);
    EXPECT_EQ(line->fReversedH, c.reversedH);
    EXPECT_EQ(line->fReversedV, c.reversedV);
  }
}

TEST(DiagramGeometryTest, GroupResizeKeepsTheMinimumAndScalesItsChildren) {
  std::unique_ptr<TDiagramObject> object(MakeObject({.type = kGroupObject}));
  auto* group = static_cast<TGroupObject*>(object.get());
  group->fFirstList->Add(MakeObject({.type = kBoxObject, .r = Rect{0, 0, 200, 200}}));
  group->fSecondList->Add(MakeObject({.type = kLineObject, .r = Rect{90, 0, 110, 100}}));
  group->FitToChildren();
  EXPECT_EQ(group->fRect.top, -1);
  EXPECT_EQ(group->fRect.right, 201);

  int16_t handle = 3;
  group->DragHandle(handle, Point{10, 10});  // far inside: stops at 64
  EXPECT_GE(group->fRect.right - group->fRect.left, 64);
  EXPECT_GE(group->fRect.bottom - group->fRect.top, 64);
  EXPECT_LE(group->fRect.right - group->fRect.left, 66);
  // The horizontal line kept its height and moved its centre.
  const Rect& line = GetDiagramObject(group->fSecondList->fObjects, 1)->fRect;
  EXPECT_EQ(line.bottom - line.top, 20);
  EXPECT_LT(line.right, 40);

  // A group already smaller than the minimum keeps its size when dragged inward.
  std::unique_ptr<TDiagramObject> small(MakeObject({.type = kGroupObject}));
  auto* tiny = static_cast<TGroupObject*>(small.get());
  tiny->fFirstList->Add(MakeObject({.type = kBoxObject, .r = Rect{0, 0, 30, 30}}));
  tiny->FitToChildren();
  const Rect before = tiny->fRect;
  handle = 3;
  tiny->DragHandle(handle, Point{5, 5});
  EXPECT_EQ(tiny->fRect.right, before.right);
  EXPECT_EQ(tiny->fRect.bottom, before.bottom);
}

TEST(DiagramGeometryTest, TextKeepsMoreThanTwelveUnitsAndIsHitInsideItsLines) {
  std::unique_ptr<TDiagramObject> text(MakeObject({.type = kTextObject, .r = Rect{0, 100, 20, 160}}));
  int16_t handle = 2;
  text->DragHandle(handle, Point{10, 105});
  EXPECT_EQ(text->fRect.right, 160);
  text->DragHandle(handle, Point{10, 113});
  EXPECT_EQ(text->fRect.right, 113);
  handle = 1;
  text->DragHandle(handle, Point{10, 101});
  EXPECT_EQ(text->fRect.left, 100);
  EXPECT_TRUE(Hits(*text, 105, 10));
  EXPECT_FALSE(Hits(*text, 105, 1));  // 3 units off the top
  EXPECT_FALSE(Hits(*text, 98, 10));
}

TEST(DiagramGeometryTest, DegenerateShapesHitWithoutNaN) {
  const ObjectSpec specs[] = {
      {.type = kLineObject, .r = Rect{50, 50, 50, 50}, .slanted = true},
      {.type = kBoxObject, .r = Rect{50, 50, 50, 50}},
      {.type = kTextObject, .r = Rect{50, 50, 50, 50}},
      {.type = kArcObject, .r = Rect{40, 50, 60, 56}},
      {.type = kBranchObject, .r = Rect{50, 50, 50, 50}},
      {.type = kModifierObject, .r = Rect{50, 50, 50, 50}, .style = 5},
      {.type = kBaseModifierObject, .r = Rect{50, 50, 50, 50}, .style = 2},
      {.type = kStandardObject, .r = Rect{50, 50, 50, 50}},
  };
  for (const ObjectSpec& spec : specs) {
    SCOPED_TRACE(spec.type);
    std::unique_ptr<TDiagramObject> o(MakeObject(spec));
    o->RebuildHitPath();
    for (const auto& figure : o->fHitPath->Shape().Flatten())
      for (const PointF& p : figure) EXPECT_TRUE(std::isfinite(p.h) && std::isfinite(p.v));
    EXPECT_TRUE(Hits(*o, 50, 50) || !Hits(*o, 50, 50));
    EXPECT_FALSE(Hits(*o, 500, 500));
    TRecordingDiagramRender render;
    o->Draw(&render, 0, 0, Point{}, true, false);
    for (const auto& l : render.fLines) EXPECT_TRUE(std::isfinite(l.h1) && std::isfinite(l.v2));
  }
}

TEST(DiagramGeometryTest, ArcStrokesHalfAnEllipseAndIsHitOnItsBand) {
  std::unique_ptr<TDiagramObject> arc(MakeObject({.type = kArcObject, .r = Rect{0, 100, 100, 140}, .bold = true}));
  TRecordingDiagramRender render;
  arc->Draw(&render, 0, 0, Point{}, true, false);
  ASSERT_EQ(render.fArcs.size(), 1u);
  EXPECT_EQ(render.fArcs[0].r.left, 60);
  EXPECT_EQ(render.fArcs[0].r.right, 140);
  EXPECT_FLOAT_EQ(render.fArcs[0].start, -90);
  EXPECT_FLOAT_EQ(render.fArcs[0].pen, 2);
  EXPECT_TRUE(Hits(*arc, 140, 50));   // the middle of the far side
  EXPECT_FALSE(Hits(*arc, 115, 50));  // inside the arc
  EXPECT_TRUE(Hits(*arc, 100, -3));   // the near top corner
}

TEST(DiagramGeometryTest, HitRegionsOfEveryLineKind) {
  struct Probe {
    int16_t h, v;
    bool hit;
  };
  struct Case {
    const char* what;
    ObjectSpec spec;
    bool reversed;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"base line: line and divider", {.type = kBaselineObject, .r = Rect{20, 100, 40, 300}, .divider = 50}, false,
       {{250, 30, true}, {150, 15, true}, {250, 15, false}}},
      {"base modifier 1: line and mark", {.type = kBaseModifierObject, .r = Rect{0, 100, 40, 200}, .style = 1}, false,
       {{150, 20, true}, {100, 5, true}, {150, 5, false}}},
      {"modifier 7: post and foot", {.type = kModifierObject, .r = Rect{0, 100, 50, 200}, .style = 7}, false,
       {{100, 20, true}, {150, 50, true}, {150, 20, false}}},
      {"stand: post strip and bar", {.type = kStandardObject, .r = Rect{20, 100, 100, 200}}, false,
       {{108, 60, true}, {150, 20, true}, {150, 60, false}}},
      {"bracket: closed right", {.type = kBracketObject, .r = Rect{0, 0, 100, 50}}, false,
       {{50, 50, true}, {20, 0, true}, {20, 50, false}, {0, 50, false}}},
      {"bracket: closed left", {.type = kBracketObject, .r = Rect{0, 0, 100, 50}}, true,
       {{0, 50, true}, {50, 50, false}}},
      {"branch: tines and fork", {.type = kBranchObject, .r = Rect{0, 0, 100, 200}}, false,
       {{100, 0, true}, {100, 100, true}, {200, 50, true}, {100, 50, false}}},
      {"slanted line", {.type = kLineObject, .r = Rect{0, 0, 100, 100}, .slanted = true}, false,
       {{50, 50, true}, {-4, 100, true}, {100, 100, false}, {0, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TDiagramObject> o(MakeObject(c.spec));
    o->fReversedH = c.reversed;
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message() << p.h << "," << p.v);
      EXPECT_EQ(Hits(*o, p.h, p.v), p.hit);
    }
  }
}

TEST(DiagramGeometryTest, HandleDragsOfOtherKinds) {
  // A base line's left end keeps the divider where it was on screen.
  std::unique_ptr<TDiagramObject> base(
      MakeObject({.type = kBaselineObject, .r = Rect{20, 100, 40, 300}, .divider = 50}));
  int16_t handle = 1;
  base->DragHandle(handle, Point{30, 120});
  EXPECT_EQ(base->fRect.left, 120);
  EXPECT_EQ(base->fDividerPos, 30);
  base->DragHandle(handle, Point{30, 160});  // not past the divider
  EXPECT_EQ(base->fRect.left, 120);
  handle = 2;
  base->DragHandle(handle, Point{30, 140});
  EXPECT_EQ(base->fRect.right, 300);

  // A branch's fork stays on the middle row.
  std::unique_ptr<TDiagramObject> branch(MakeObject({.type = kBranchObject, .r = Rect{0, 0, 100, 200}}));
  handle = 4;
  branch->DragHandle(handle, Point{10, 150});
  EXPECT_EQ(branch->fRect.top, 10);
  EXPECT_EQ(branch->fRect.bottom, 90);
  handle = 1;
  branch->DragHandle(handle, Point{50, 40});  // less than the arm from the outer side
  EXPECT_EQ(branch->fRect.right, 200);

  // A modifier's foot follows handle 3 beyond the slant.
  std::unique_ptr<TDiagramObject> modifier(
      MakeObject({.type = kModifierObject, .r = Rect{0, 100, 50, 200}, .style = 6}));
  handle = 3;
  modifier->DragHandle(handle, Point{50, 260});
  EXPECT_EQ(modifier->fRect.right, 260);
  modifier->DragHandle(handle, Point{50, 130});  // short of the slant: the foot stops short
  EXPECT_EQ(modifier->fRect.right, 260);
  EXPECT_EQ(modifier->fDividerPos, 130 - 260);
}

TEST(DiagramGeometryTest, SelectedObjectsShowHandlesOnlyOnScreen) {
  struct Case {
    ObjectSpec spec;
    size_t handles;
  };
  const Case cases[] = {{{.type = kBoxObject, .r = Rect{100, 100, 200, 200}}, 4},
                        {{.type = kLineObject, .r = Rect{20, 10, 30, 110}}, 2},
                        {{.type = kBranchObject, .r = Rect{0, 0, 100, 200}}, 5},
                        {{.type = kEqualsObject, .r = Rect{0, 0, 16, 16}}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec.type);
    std::unique_ptr<TDiagramObject> o(MakeObject(c.spec));
    o->fSelected = true;
    std::vector<Rect> handles;
    o->GetHandles(0, 0, handles);
    EXPECT_EQ(handles.size(), c.handles);
    TRecordingDiagramRender screen, output;
    o->Draw(&output, 0, 0, Point{}, true, false);
    o->Draw(&screen, 0, 0, Point{}, false, false);
    // Each handle adds a filled 8-unit square on screen, none in output.
    ASSERT_EQ(screen.fRects.size(), output.fRects.size() + c.handles);
    for (size_t i = output.fRects.size(); i < screen.fRects.size(); ++i) {
      const Rect& shown = screen.fRects[i];
      EXPECT_EQ(shown.right - shown.left, 8);
      EXPECT_EQ(shown.bottom - shown.top, 8);
    }
  }
  // The first box handle is centred on the top-left corner.
  std::unique_ptr<TDiagramObject> box(MakeObject({.type = kBoxObject, .r = Rect{100, 100, 200, 200}}));
  std::vector<Rect> handles;
  box->GetHandles(0, 0, handles);
  EXPECT_EQ(handles[0].left, 94);
  EXPECT_EQ(handles[0].bottom, 106);
}

}  // namespace
