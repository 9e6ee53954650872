// Object lists: the stacking order that drawing and hit testing share,
// groups within groups, and the zoom steps of graphic panes.

#include <gtest/gtest.h>

#include "diagram_test_support.h"
#include "panes/graphic/graphic_services.h"

using namespace diagramtest;

namespace {

// Three boxes shifted by 20 units, so their top bands overlap at 140..160.
void AddThreeBoxes(OwnedList& boxes) {
  for (int i = 0; i < 3; ++i) {
    const auto shift = static_cast<int16_t>(20 * i);
    boxes.list.Add(MakeObject({.type = kBoxObject, .r = Rect{100, int16_t(100 + shift), 200, int16_t(200 + shift)}}));
  }
}

TEST(ObjectListTest, ObjectOneIsDrawnLastAndHitFirstUnlessAnotherIsSelected) {
  OwnedList boxes;
  AddThreeBoxes(boxes);
  TRecordingDiagramRender render;
  boxes.list.Draw(&render, true, Point{}, false, false);
  ASSERT_EQ(render.fRects.size(), 12u);  // four strokes a box
  EXPECT_EQ(render.fRects[0].left, 140);
  EXPECT_EQ(render.fRects[4].left, 120);
  EXPECT_EQ(render.fRects[8].left, 100);

  bool handle = false;
  TDiagramObject* innermost = nullptr;
  TDiagramObject* top = nullptr;
  const Point shared{98, 150};  // in the top band of all three
  ASSERT_TRUE(boxes.list.HitTest(0, nullptr, handle, false, innermost, top, shared));
  EXPECT_EQ(top, boxes.At(1));
  boxes.At(2)->fSelected = true;
  ASSERT_TRUE(boxes.list.HitTest(0, nullptr, handle, false, innermost, top, shared));
  EXPECT_EQ(top, boxes.At(2));
  EXPECT_FALSE(handle);
  // A selected object answers its handles.
  ASSERT_TRUE(boxes.list.HitTest(0, nullptr, handle, false, innermost, top, Point{100, 120}));
  EXPECT_EQ(top, boxes.At(2));
  EXPECT_TRUE(handle);

  // Drawing only the selected ones.
  TRecordingDiagramRender selected;
  boxes.list.Draw(&selected, true, Point{}, true, false);
  EXPECT_EQ(selected.fRects.size(), 4u);
  // The dragged object is skipped.
  ASSERT_TRUE(boxes.list.HitTest(0, boxes.At(2), handle, false, innermost, top, shared));
  EXPECT_NE(top, boxes.At(2));
}

TEST(ObjectListTest, LineInANestedGroupIsTheInnermostObject) {
  OwnedList list;
  TDiagramObject* outer = MakeObject({.type = kGroupObject});
  TDiagramObject* inner = MakeObject({.type = kGroupObject});
  TDiagramObject* line = MakeObject({.type = kLineObject, .r = Rect{50, 50, 60, 250}});
  static_cast<TGroupObject*>(inner)->fSecondList->Add(line);
  static_cast<TGroupObject*>(inner)->FitToChildren();
  static_cast<TGroupObject*>(outer)->fFirstList->Add(inner);
  static_cast<TGroupObject*>(outer)->fFirstList->Add(MakeObject({.type = kBoxObject, .r = Rect{0, 0, 300, 300}}));
  static_cast<TGroupObject*>(outer)->FitToChildren();
  list.list.Add(outer);

  bool handle = false;
  TDiagramObject* innermost = nullptr;
  TDiagramObject* top = nullptr;
  ASSERT_TRUE(list.list.HitTest(0, nullptr, handle, false, innermost, top, Point{54, 150}));
  EXPECT_EQ(top, outer);
  EXPECT_EQ(innermost, line);
  // The outer group's own band answers the group itself.
  ASSERT_TRUE(list.list.HitTest(0, nullptr, handle, false, innermost, top, Point{150, -4}));
  EXPECT_EQ(innermost, outer);
  EXPECT_FALSE(list.list.HitTest(0, nullptr, handle, false, innermost, top, Point{150, 150}));
  EXPECT_EQ(innermost, nullptr);
  EXPECT_EQ(top, nullptr);

  // Both lists are drawn, inner objects included.
  TRecordingDiagramRender render;
  list.list.Draw(&render, true, Point{}, false, false);
  EXPECT_EQ(render.fRects.size(), 5u);  // the line and the box's four strokes
}

TEST(ObjectListTest, ZoomStepsOfGraphicPanes) {
  struct Case {
    int16_t step;
    float zoom;
  };
  const Case cases[] = {{0, 1.0f}, {9, 1.0f}, {16, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_FLOAT_EQ(GraphicZoomForStep(c.step), c.zoom);
  }
}

}  // namespace
