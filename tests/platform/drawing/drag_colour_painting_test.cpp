// Colour record operations and the ready-made selection, highlight, panel,
// bracket and eared-outline painting, drawn onto a recording surface.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_sizes_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/drawing/selection_painting.h"

namespace {

struct Call {
  std::string what;
  BWRect rect;
  TBrushSpec brush;
  std::vector<std::vector<PointF>> figures;
  bool shadow = false;
  Call(std::string w = {}, BWRect r = {}, TBrushSpec b = {}, std::vector<std::vector<PointF>> f = {})
      : what(std::move(w)), rect(r), brush(b), figures(std::move(f)) {}
};

class RecordingDevice : public TRenderDevice {
 public:
  std::vector<Call> calls;
  TRender* render = nullptr;
  bool active = false;
  int32_t depth = 0;

  void Note(Call c) {
    c.shadow = render != nullptr && render->ShadowOn();
    calls.push_back(std::move(c));
  }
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
  void ClipRect(const BWRect& r, bool) override { Note(Call{"cliprect", r}); }
  void ClipPath(TPath& p) override { Note(Call{"clippath", {}, {}, p.Shape().Flatten()}); }
  void SetRotation(const PointF&, double) override {}
  void FillRect(const BWRect& r, const TBrushSpec& b) override { Note(Call{"fillrect", r, b}); }
  void StrokeRect(const BWRect& r, const TPenSpec& p) override { Note(Call{"strokerect", r, p.brush}); }
  void FillEllipse(const BWRect&, const TBrushSpec&) override {}
  void StrokeEllipse(const BWRect&, const TPenSpec&) override {}
  void DrawLine(const PointF&, const PointF&, const TPenSpec&) override {}
  void FillPath(TPath& p, const TBrushSpec& b) override {
    Note(Call{"fillpath", {}, b, p.Shape().Flatten()});
  }
  void StrokePath(TPath& p, const TPenSpec& pen) override {
    Note(Call{"strokepath", {}, pen.brush, p.Shape().Flatten()});
  }
  void FillGradient(const BWRect&, const PointF&, const PointF&, const std::vector<TGradientStop>&,
                    bool) override {}
  void DrawBitmap(const BWRect&, const TBitmapSource&, int32_t, int32_t, float) override {}
  void DrawText(TFontFace&, const std::u16string&, const PointF&, float, TColorRef, float) override {}
  void StrokeTextOutline(TFontFace&, const std::u16string&, const PointF&, bool,
                         const TPenSpec&) override {}
  TColorRef PenColor() const override { return 0; }
};

TColorRef gHighlight = 0x00332211;
TColorRef TestHighlight() { return gHighlight; }

class PaintingTest : public ::testing::Test {
 protected:
  PaintingTest() {
    auto owned = std::make_unique<RecordingDevice>();
    device = owned.get();
    device->render = &render;
    render.SetDevice(std::move(owned));
    saved = gSystemHighlightColorHook;
    gSystemHighlightColorHook = &TestHighlight;
  }
  ~PaintingTest() override { gSystemHighlightColorHook = saved; }
  void Begin() {
    render.BeginPaint(MakeRect(0, 0, 400, 300));
    depth = render.StateDepth();
    fill = render.CurrentState().fFillColor;
    device->calls.clear();
  }
  // Nothing of the drawing state leaks out of a painting routine.
  void ExpectStateKept() {
    EXPECT_EQ(render.StateDepth(), depth);
    EXPECT_EQ(render.CurrentState().fFillColor, fill);
    EXPECT_FLOAT_EQ(render.CurrentState().fFillOpacity, 1);
    EXPECT_FALSE(render.ShadowOn());
  }
  const Call* Find(const std::string& what, size_t nth = 0) const {
    for (const Call& c : device->calls) {
      if (c.what == what && nth-- == 0) return &c;
    }
    return nullptr;
  }

  TRender render;
  RecordingDevice* device;
  TColorRef (*saved)();
  size_t depth = 0;
  TColorRef fill = 0;
};

TEST(RGBColourTest, ChannelsAndPackedValues) {
  RGBColor c;
  SetRGBColor(c, 1, 2, 3);
  EXPECT_EQ(RGBRed(c), 1);
  EXPECT_EQ(RGBGreen(c), 2);
  EXPECT_EQ(RGBBlue(c), 3);
  EXPECT_EQ(SetRGBRed(c, 0xFFFF), 0xFFFF);
  EXPECT_EQ(SetRGBGreen(c, 0x1234), 0x1234);
  EXPECT_EQ(SetRGBBlue(c, 0), 0);
  EXPECT_TRUE(EqualRGBColor(c, RGBColor{0xFFFF, 0x1234, 0}));
  EXPECT_FALSE(EqualRGBColor(c, RGBColor{0xFFFF, 0x1234, 1}));

  struct Case {
    TColorRef in;
    uint32_t want;
  };
  const Case cases[] = {{0x00CC8811, 0x001188CC}, {0x000000FF, 0x00FF0000}, {0x00FF0000, 0x000000FF},
                        {0xFF123456, 0x00563412}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in);
    EXPECT_EQ(ColorRefToRGBValue(k.in, 1), k.want);
  }
  EXPECT_EQ(MakeARGB(0x80, 0x11, 0x22, 0x33), 0x80112233u);
  EXPECT_EQ(MakeARGB(0xFF, 0, 0, 0), 0xFF000000u);
}

TEST(RGBColourTest, SelectionColourFollowsTheSystemUnlessInactive) {
  TColorRef (*saved)() = gSystemHighlightColorHook;
  gSystemHighlightColorHook = &TestHighlight;
  RGBColor c;
  EXPECT_TRUE(GetSelectionColor(true, c));
  EXPECT_TRUE(EqualRGBColor(c, RGBColor{0x8080, 0x8080, 0x8080}));
  EXPECT_TRUE(GetSelectionColor(false, c));
  EXPECT_TRUE(EqualRGBColor(c, RGBColor{0x1111, 0x2222, 0x3333}));
  gSystemHighlightColorHook = nullptr;
  GetSelectionColor(false, c);
  EXPECT_TRUE(EqualRGBColor(c, RGBColor{0, 0x7878, 0xD7D7}));
  gSystemHighlightColorHook = saved;
}

TEST_F(PaintingTest, SelectionRectLeavesOutTheLastColumnAndRow) {
  Begin();
  PaintSelectionRect(&render, MakeRect(0, 0, 10, 10), false);
  PaintSelectionRect(&render, MakeRect(5, 5, 8, 9), true);
  ExpectStateKept();
  const Call* first = Find("fillrect");
  const Call* second = Find("fillrect", 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(first->rect.right - first->rect.left, 9);
  EXPECT_FLOAT_EQ(first->rect.bottom - first->rect.top, 9);
  EXPECT_EQ(first->brush.color, gHighlight);
  EXPECT_FLOAT_EQ(second->rect.right, 7);
  EXPECT_FLOAT_EQ(second->rect.bottom, 8);
  EXPECT_EQ(second->brush.color, 0x808080u);
}

TEST_F(PaintingTest, RoundSelectionAndShadowedHighlight) {
  Begin();
  PaintSelectionRoundRect(&render, MakeRect(10, 10, 50, 30), 6, 6, true);
  PaintShadowedHighlight(&render, BWRect{0.4f, 20.6f, 1.4f, 9.5f});
  ExpectStateKept();
  const Call* round = Find("fillpath");
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->brush.color, 0x808080u);
  EXPECT_FALSE(round->figures.empty());
  const Call* box = Find("fillrect");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->brush.color, 0x0077F9FEu);  // FEF977
  EXPECT_TRUE(box->shadow);
  EXPECT_FLOAT_EQ(box->rect.left, 0);
  EXPECT_FLOAT_EQ(box->rect.right, 21);
  EXPECT_FLOAT_EQ(box->rect.top, 1);
  EXPECT_FLOAT_EQ(box->rect.bottom, 10);
}

TEST_F(PaintingTest, InsetPanelClipsDarkensAndFramesTheRoundedOutline) {
  Begin();
  PaintInsetPanel(&render, MakeRect(10, 20, 110, 80));
  ExpectStateKept();
  std::vector<std::string> kinds;
  for (const Call& c : device->calls) kinds.push_back(c.what);
  std::vector<std::string> want = {"clippath", "fillrect", "strokepath"};
  EXPECT_EQ(kinds, want);
  const Call* dark = Find("fillrect");
  ASSERT_NE(dark, nullptr);
  RGBColor black;
  GetColorCodeRGB(1, black);
  EXPECT_EQ(dark->brush.color, RGBToColorRef(black));
  EXPECT_FLOAT_EQ(dark->brush.alpha, 0.04f);
  EXPECT_FALSE(dark->shadow);
  const Call* frame = Find("strokepath");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->shadow);
  EXPECT_FLOAT_EQ(frame->brush.alpha, 1);
  // The same outline that clipped is framed.
  EXPECT_EQ(frame->figures.size(), Find("clippath")->figures.size());
  RGBColor palette;
  GetColorCodeRGB(2, palette);
  auto lighten = [](uint16_t c) { return uint8_t((65535 - int(std::nearbyint((65535.0 - c) / 3))) * 255 / 65535.0 + 0.5); };
  EXPECT_EQ(ColorRefRed(frame->brush.color), lighten(palette.red));
}

TEST_F(PaintingTest, BracketMarksAreTwoJoinedLShapes) {
  Begin();
  DrawBracketMarks(&render, 5, Pt(10, 20));
  ExpectStateKept();
  const Call* stroke = Find("strokepath");
  ASSERT_NE(stroke, nullptr);
  ASSERT_EQ(stroke->figures.size(), 2u);
  auto pts = [](const std::vector<PointF>& f) {
    std::string s;
    for (const PointF& p : f) s += std::to_string(int(p.h)) + "," + std::to_string(int(p.v)) + " ";
    return s;
  };
  EXPECT_EQ(pts(stroke->figures[0]), "10,20 10,17 14,17 14,21 ");
  EXPECT_EQ(pts(stroke->figures[1]), "14,13 14,16 10,16 10,12 ");
}

TEST_F(PaintingTest, EaredOutlineHasRoundCornersEarsAndHoles) {
  Begin();
  const Rect r = MakeRect(20, 40, 120, 80);  // middle at v 60
  SetEaredRectPath(4, 10, 4, r, &render);
  ASSERT_TRUE(render.HasPath());
  TPath* path = render.GetPath();
  struct Case {
    float h, v;
    bool inside;
    const char* what;
  };
  const Case cases[] = {
      {70, 60, true, "centre"},        {21, 41, false, "outside a rounded corner"},
      {24, 41, true, "top edge"},      {17, 60, true, "left ear beside the hole"},
      {19, 60, false, "left hole"},    {121, 60, false, "right hole"},
      {123, 60, true, "right ear"},    {17, 45, false, "left of the edge above the ear"},
      {70, 81, false, "below"},        {116, 79, true, "near the bottom-right corner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(path->ContainsPoint(PointF{c.h, c.v}), c.inside);
  }
  render.EndPaint();
}

TEST_F(PaintingTest, EaredOutlineOutsideTheUpdateRectLeavesThePathAlone) {
  render.BeginPaint(MakeRect(0, 0, 50, 50));
  render.SetDrawingRect(TRect{0, 0, 50, 50});
  render.GetPath()->AddRect(BWRect{1, 5, 1, 5});
  std::vector<std::vector<PointF>> before = render.GetPath()->Shape().Flatten();
  SetEaredRectPath(4, 10, 4, MakeRect(100, 100, 200, 140), &render);
  std::vector<std::vector<PointF>> after = render.GetPath()->Shape().Flatten();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(render.GetPath()->ContainsPoint(PointF{3, 3}));
  EXPECT_FALSE(render.GetPath()->ContainsPoint(PointF{150, 120}));
  // Inside the update rectangle it is replaced.
  SetEaredRectPath(4, 10, 4, MakeRect(10, 10, 60, 40), &render);
  EXPECT_FALSE(render.GetPath()->ContainsPoint(PointF{3, 3}));
  EXPECT_TRUE(render.GetPath()->ContainsPoint(PointF{35, 25}));
  render.EndPaint();
}

}  // namespace
