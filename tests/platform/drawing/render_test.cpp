// The render's own logic against a surface that records what it is asked.

#include "platform/drawing/render.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/fonts/font_cache.h"
#include "platform/drawing/path.h"

namespace {

class RenderRecordingDevice : public TRenderDevice {
 public:
  std::vector<std::string> calls;
  bool active = false;
  int32_t depth = 0;
  double ratio = 1;
  TBrushSpec lastBrush;
  TPenSpec lastPen;
  PointF gradientFrom, gradientTo;
  int32_t bitmapWidth = 0, bitmapHeight = 0;

  void Note(const std::string& s) { calls.push_back(s); }
  bool Begin() override {
    active = true;
    Note("begin");
    return true;
  }
  void End(const TRect&) override {
    active = false;
    depth = 0;
    Note("end");
  }
  bool IsActive() const override { return active; }
  int32_t Save() override {
    Note("save");
    return ++depth;
  }
  void RestoreTo(int32_t d) override {
    std::ostringstream s;
    s << "restore" << d;
    Note(s.str());
    depth = d - 1;
  }
  void LogicalSize(int32_t& w, int32_t& h) const override {
    w = 300;
    h = 150;
  }
  double DevicePixelRatio() const override { return ratio; }
  void ClipRect(const BWRect&, bool replace) override { Note(replace ? "clip=" : "clip"); }
  void ClipPath(TPath&) override { Note("clippath"); }
  void SetRotation(const PointF&, double angle) override {
    std::ostringstream s;
    s << "rotate" << angle;
    Note(s.str());
  }
  void FillRect(const BWRect&, const TBrushSpec& b) override {
    lastBrush = b;
    Note("fillrect");
  }
  void StrokeRect(const BWRect&, const TPenSpec& p) override {
    lastPen = p;
    Note("strokerect");
  }
  void FillEllipse(const BWRect&, const TBrushSpec& b) override {
    lastBrush = b;
    Note("fillellipse");
  }
  void StrokeEllipse(const BWRect&, const TPenSpec& p) override {
    lastPen = p;
    Note("strokeellipse");
  }
  void DrawLine(const PointF&, const PointF&, const TPenSpec& p) override {
    lastPen = p;
    Note("line");
  }
  void FillPath(TPath&, const TBrushSpec& b) override {
    lastBrush = b;
    Note("fillpath");
  }
  void StrokePath(TPath&, const TPenSpec& p) override {
    lastPen = p;
    Note("strokepath");
  }
  void FillGradient(const BWRect&, const PointF& from, const PointF& to,
                    const std::vector<TGradientStop>&, bool) override {
    gradientFrom = from;
    gradientTo = to;
    Note("gradient");
  }
  void DrawBitmap(const BWRect&, const TBitmapSource&, int32_t w, int32_t h, float) override {
    bitmapWidth = w;
    bitmapHeight = h;
    Note("bitmap");
  }
  void DrawText(TFontFace&, const std::u16string&, const PointF&, float, TColorRef, float) override {
    Note("text");
  }
  void StrokeTextOutline(TFontFace&, const std::u16string&, const PointF&, bool,
                         const TPenSpec&) override {
    Note("outline");
  }
  TColorRef PenColor() const override { return 0x0000FF; }
};

class Picture : public TBitmapSource {
 public:
  int32_t Width() const override { return 32; }
  int32_t Height() const override { return 32; }
};

struct RenderLogicTest : testing::Test {
  RenderLogicTest() {
    auto owned = std::make_unique<RenderRecordingDevice>();
    device = owned.get();
    render.SetDevice(std::move(owned));
  }
  TRender render;
  RenderRecordingDevice* device;
};

}  // namespace

TEST_F(RenderLogicTest, SavedClipsAreUndoneWithTheirState) {
  render.BeginPaint(MakeRect(0, 0, 100, 100));
  render.SaveState();
  render.ClipRect(MakeRect(10, 10, 50, 50));
  render.ClipRect(MakeRect(20, 0, 80, 40));
  EXPECT_EQ(render.CurrentState().fClipKinds->size(), 2u);
  render.RestoreState();
  render.EndPaint();
  std::vector<std::string> want = {"begin", "clip=", "save", "clip", "clip", "restore1", "end"};
  EXPECT_EQ(device->calls, want);
  EXPECT_EQ(render.StateDepth(), 0u);
}

TEST_F(RenderLogicTest, BrushesFollowPenModes) {
  render.BeginDrawing();
  render.SetForeColor(RGBColor{0xFFFF, 0, 0});
  render.SetAlpha(false, 0.5f);
  struct Case { int16_t mode; float alpha; int32_t hatch; EStrokeDash dash; };
  const Case cases[] = {{kPenModeNormal, 0.5f, -1, EStrokeDash::kSolid},
                        {kPenModeInvisible, 0, -1, EStrokeDash::kSolid},
                        {kPenModeAlpha30, 0.3f, -1, EStrokeDash::kSolid},
                        {kPenModeHatchVertical, 1, 5, EStrokeDash::kSolid},
                        {kPenModeHatchFalling, 1, 2, EStrokeDash::kSolid},
                        {kPenModeDashed, 0.5f, -1, EStrokeDash::kDashed},
                        {kPenModeDotted, 0.5f, -1, EStrokeDash::kDotted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    render.SetPenMode(c.mode);
    render.DoFrameRect(MakeRect(0, 0, 10, 10));
    EXPECT_FLOAT_EQ(device->lastPen.brush.alpha, c.alpha);
    EXPECT_EQ(device->lastPen.brush.hatch, c.hatch);
    EXPECT_EQ(device->lastPen.dash, c.dash);
    EXPECT_EQ(device->lastPen.brush.color, 0x0000FFu);
  }
  render.ForeColorFromDC();
  RGBColor c;
  render.GetForeColor(c);
  EXPECT_EQ(c.red, 0xFFFF);
  render.EndDrawing();
}

TEST_F(RenderLogicTest, GradientAxisAndPictureSize) {
  TGradientInfo g;
  g.fRect = MakeRect(0, 0, 200, 100);
  struct Case { int16_t angle; float fromH, fromV, toH, toV; };
  const Case cases[] = {{0, 0, 50, 200, 50}, {180, 0, 50, 200, 50}, {90, 100, 0, 100, 100},
                        {-90, 100, 0, 100, 100}};
  render.BeginDrawing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    g.fAngle = c.angle;
    render.PaintGradient(g);
    EXPECT_NEAR(device->gradientFrom.h, c.fromH, 1e-3);
    EXPECT_NEAR(device->gradientFrom.v, c.fromV, 1e-3);
    EXPECT_NEAR(device->gradientTo.h, c.toH, 1e-3);
    EXPECT_NEAR(device->gradientTo.v, c.toV, 1e-3);
  }
  g.fClip = true;
  render.PaintGradient(g);
  EXPECT_EQ(g.fRect.left, -1);  // the description itself is widened
  EXPECT_EQ(g.fRect.right, 201);

  Picture picture;
  device->ratio = 2;
  render.DrawPicture(MakeRect(0, 0, 16, 16), &picture, 1);
  EXPECT_EQ(device->bitmapWidth, 32);
  device->ratio = 1;
  render.DrawPicture(MakeRect(0, 0, 16, 16), &picture, 1);
  EXPECT_EQ(device->bitmapWidth, 16);
  render.EndDrawing();
}

TEST_F(RenderLogicTest, PathsDrawFillThenFrameAndGoAway) {
  render.BeginDrawing();
  render.MoveTo(0, 0);
  render.LineTo(10, 0);
  render.LineTo(10, 10);
  device->calls.clear();
  render.DrawPath(true, true);
  EXPECT_EQ(device->calls, (std::vector<std::string>{"fillpath", "strokepath"}));
  EXPECT_FALSE(render.HasPath());

  render.SetPathAutoDispose(false);
  render.AddRectToPath(MakeRect(0, 0, 5, 5));
  render.FillPath();
  EXPECT_TRUE(render.HasPath());  // kept while auto-dispose is off
  render.SavePath();
  render.OffsetSavedPath(100, 0);
  render.ResetPathAutoDispose();
  EXPECT_FALSE(render.HasPath());
  render.RestorePath();
  ASSERT_TRUE(render.HasPath());
  EXPECT_TRUE(render.GetPath()->ContainsPoint(PointF{102, 2}));
  render.DisposePath();

  // Clipping to a path takes the path.
  render.AddRectToPath(MakeRect(0, 0, 5, 5));
  render.ClipToPath();
  EXPECT_FALSE(render.HasPath());
  BWRect clip;
  render.GetClipRectF(clip);
  EXPECT_FLOAT_EQ(clip.right, 5);
  render.EndDrawing();
}

TEST_F(RenderLogicTest, WithoutAFontSystemTextMeasuresNothing) {
  SetFontBackend(nullptr);
  EXPECT_EQ(render.TextWidth(u"anything"), 0);
  render.SetFont("", 0, 12);
  EXPECT_EQ(render.GetFontName(), "LatoPS-400/FMT");
  float ascent, descent, leading;
  render.GetFontInfo(ascent, descent, leading);
  EXPECT_EQ(ascent, 12);  // no face: the defaults
  render.SetFontStyle(kFontStyleUnderline | kFontStyleShadow);
  render.RealizeFont();
  EXPECT_TRUE(render.UnderlineOn());
  EXPECT_TRUE(render.TextShadowOn());
  EXPECT_FALSE(render.OutlineOn());
  EXPECT_EQ(MapFontName("Palatino"), "LatoPS-400/FMT");
  EXPECT_EQ(MapFontName("Corvessa"), "Corvessa");
}

TEST(RenderBytesTest, OneDecodingForByteTexts) {
  struct Case { std::string bytes; bool nonMacRoman; std::u16string want; };
  const Case cases[] = {{"\xC3\xA9", true, u"\u00E9"},
                        {"\xC3\xA9", false, u"\u221A\u00A9"},
                        {"\x8E", true, u"\u00E9"},     // not UTF-8: MacRoman
                        {"\xE2\x82", true, u"\u201A\u00C7"},  // cut-off sequence
                        {"plain", true, u"plain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::u16string text = DecodeRenderBytes(c.bytes, c.nonMacRoman);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(EncodeRenderBytes(text, c.bytes, c.nonMacRoman), c.bytes);
  }
}
