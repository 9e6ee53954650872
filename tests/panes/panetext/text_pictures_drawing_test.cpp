// The frames of inline pictures, drawn onto a recording surface.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "panes/panetext/text_pictures.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"

namespace {

struct TCall {
  std::string what;
  BWRect rect;
  bool shadow = false;
};

class TRecordingDevice : public TRenderDevice {
 public:
  std::vector<TCall> calls;
  TRender* render = nullptr;
  bool active = false;
  int32_t depth = 0;

  void Note(const std::string& what, const BWRect& r = {}) {
    calls.push_back({what, r, render != nullptr && render->ShadowOn()});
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
  void ClipRect(const BWRect& r, bool) override { Note("cliprect", r); }
  void ClipPath(TPath&) override { Note("clippath"); }
  void SetRotation(const PointF&, double) override {}
  void FillRect(const BWRect& r, const TBrushSpec&) override { Note("fillrect", r); }
  void StrokeRect(const BWRect& r, const TPenSpec&) override { Note("strokerect", r); }
  void FillEllipse(const BWRect&, const TBrushSpec&) override {}
  void StrokeEllipse(const BWRect&, const TPenSpec&) override {}
  void DrawLine(const PointF&, const PointF&, const TPenSpec&) override {}
  void FillPath(TPath&, const TBrushSpec&) override { Note("fillpath"); }
  void StrokePath(TPath&, const TPenSpec&) override { Note("strokepath"); }
  void FillGradient(const BWRect&, const PointF&, const PointF&, const std::vector<TGradientStop>&, bool) override {}
  void DrawBitmap(const BWRect& r, const TBitmapSource&, int32_t, int32_t, float) override { Note("bitmap", r); }
  void DrawText(TFontFace&, const std::u16string&, const PointF&, float, TColorRef, float) override {}
  void StrokeTextOutline(TFontFace&, const std::u16string&, const PointF&, bool, const TPenSpec&) override {}
  TColorRef PenColor() const override { return 0; }
};

class TextPictureFrameTest : public ::testing::Test {
 protected:
  TextPictureFrameTest() {
    auto owned = std::make_unique<TRecordingDevice>();
    fDevice = owned.get();
    fDevice->render = &fRender;
    fRender.SetDevice(std::move(owned));
    fSimple = GetBoolSetting(kSettingUseSimplePictureFrame);
  }
  ~TextPictureFrameTest() override { SetBoolSetting(kSettingUseSimplePictureFrame, fSimple, true); }
  std::vector<std::string> Draw(const Rect& box, bool framed, bool simple) {
    SetBoolSetting(kSettingUseSimplePictureFrame, simple, true);
    fRender.BeginPaint(Rect{0, 0, 300, 400});
    const size_t depth = fRender.StateDepth();
    fDevice->calls.clear();
    DrawPictureInText(fRender, 4, nullptr, false, false, framed, box);
    EXPECT_EQ(fRender.StateDepth(), depth);
    EXPECT_FALSE(fRender.ShadowOn());
    fRender.EndPaint();
    std::vector<std::string> what;
    for (const TCall& c : fDevice->calls) {
      if (c.what != "cliprect") what.push_back(c.what + (c.shadow ? "+shadow" : ""));
    }
    return what;
  }
  const TCall* Find(const std::string& what) const {
    for (const TCall& c : fDevice->calls)
      if (c.what == what) return &c;
    return nullptr;
  }

  TRender fRender;
  TRecordingDevice* fDevice = nullptr;
  bool fSimple = false;
};

TEST_F(TextPictureFrameTest, AMatWithShadowsOrAThinFrame) {
  // The mat: two soft shadows, then the mat filled and framed around the box.
  EXPECT_EQ(Draw(Rect{0, 0, 100, 100}, true, false),
            (std::vector<std::string>{"fillpath+shadow", "fillpath+shadow", "fillrect", "strokerect"}));
  const TCall* mat = Find("fillrect");
  ASSERT_NE(mat, nullptr);
  EXPECT_FLOAT_EQ(mat->rect.left, 0);
  EXPECT_FLOAT_EQ(mat->rect.bottom, 100);

  // The thin frame: around the fitted picture (inside the 6-pixel mat),
  // moved out by one pixel at its top and left.
  EXPECT_EQ(Draw(Rect{0, 0, 100, 100}, true, true), (std::vector<std::string>{"strokerect"}));
  const TCall* frame = Find("strokerect");
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->rect.left, 5);
  EXPECT_FLOAT_EQ(frame->rect.top, 5);
  EXPECT_FLOAT_EQ(frame->rect.right, 94);
  EXPECT_FLOAT_EQ(frame->rect.bottom, 94);
}

TEST_F(TextPictureFrameTest, BoxesTooSmallForTheMatOrEmptyDrawNoFrame) {
  struct Case {
    const char* name;
    Rect box;
    bool framed;
  };
  const Case cases[] = {{"lower than the mat", Rect{0, 0, 4, 40}, true},
                        {"empty", Rect{10, 10, 10, 10}, true},
                        {"upside down", Rect{50, 50, 10, 10}, true},
                        {"not framed", Rect{0, 0, 100, 100}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Draw(c.box, c.framed, false).empty());
  }
}

}  // namespace
