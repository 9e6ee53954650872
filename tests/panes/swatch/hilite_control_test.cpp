#include "panes/swatch/hilite_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"
#include "settings/records/highlight_records.h"

namespace {

// Counts what a swatch paints: filled paths (the white circle), band
// rectangles, framed ovals and icons.
class TSwatchRender : public TRender {
 public:
  void DrawPath(bool fill, bool frame) override {
    if (fill) ++fFilledPaths;
    DisposePath();
  }
  void DoPaintRect(const Rect& r) override { fBands.push_back(r); }
  void DoFrameOval(const Rect& r) override { fOvals.push_back(r); }
  int fFilledPaths = 0;
  std::vector<Rect> fBands;
  std::vector<Rect> fOvals;
};

class TIconSwatch : public THiliteControl {
 public:
  using THiliteControl::THiliteControl;
  std::vector<int16_t> fIcons;
  std::vector<Rect> fIconRects;

 protected:
  void DrawIcon(TRender& render, int16_t number, const Rect& r) override {
    fIcons.push_back(number);
    fIconRects.push_back(r);
  }
};

bool SameBounds(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class HiliteControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gColorHilite;
    fHilite = std::make_unique<TColorHilite>(u"");
    fHilite->fTheStyles->ClearDataAndFree();  // the default style
    fHilite->fTheStyles = std::make_unique<THiliteStyleArray>();
    auto* band = new THiliteStyle();
    band->vPattern = 1;
    band->hPattern = 1;
    fHilite->fTheStyles->Add(band);
    fHilite->fNumStyles = 1;
    gColorHilite = fHilite.get();
  }
  void TearDown() override {
    gColorHilite = fSaved;
    fHilite.reset();
  }
  std::unique_ptr<TIconSwatch> Swatch(int32_t style, int32_t size = 20) {
    THiliteItemInfo info;
    info.fWidth = info.fHeight = size;
    info.fValue = style;
    return std::make_unique<TIconSwatch>(nullptr, info, 525);
  }
  TColorHilite* fSaved = nullptr;
  std::unique_ptr<TColorHilite> fHilite;
};

TEST_F(HiliteControlTest, BoundsComeFromTheItemOrDefaultToTen) {
  THiliteItemInfo info;
  TIconSwatch plain(nullptr, info, 525);
  Rect r;
  plain.GetLocalBounds(r);
  EXPECT_TRUE(SameBounds(r, Rect{0, 0, 10, 10}));
  info.fWidth = 24;
  info.fHeight = 20;
  TIconSwatch sized(nullptr, info, 525);
  sized.GetLocalBounds(r);
  EXPECT_TRUE(SameBounds(r, Rect{0, 0, 20, 24}));
  std::u16string title;
  uint32_t exStyle = 0, style = 0;
  std::string className;
  sized.GetCreateParams(title, exStyle, style, className);
  EXPECT_EQ(className, "QuorvaOwnerControl");
}

TEST_F(HiliteControlTest, WhatEachStyleNumberPaints) {
  const Rect inset{2, 2, 18, 18};
  struct Case {
    int32_t style;
    int filledPaths;
    bool band;
    int16_t icon;  // 0: none
    bool oval;
  };
  const Case cases[] = {
      {0, 0, false, 0, false},  // nothing at all
      {-7, 1, false, 7, true},  // icon 7 in the white circle
      {1, 1, true, 0, true},    // the style's sample
      {9, 1, false, 0, true},   // past the style count: an empty white circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    auto swatch = Swatch(c.style);
    TSwatchRender render;
    swatch->DrawSwatch(render, Rect{0, 0, 20, 20});
    EXPECT_EQ(render.fFilledPaths, c.filledPaths);
    EXPECT_EQ(!render.fBands.empty(), c.band);
    ASSERT_EQ(swatch->fIcons.size(), c.icon != 0 ? 1u : 0u);
    if (c.icon != 0) {
      EXPECT_EQ(swatch->fIcons[0], c.icon);
      EXPECT_TRUE(SameBounds(swatch->fIconRects[0], inset));
    }
    ASSERT_EQ(render.fOvals.size(), c.oval ? 1u : 0u);
    if (c.oval) EXPECT_TRUE(SameBounds(render.fOvals[0], inset));
    EXPECT_EQ(render.StateDepth(), 0u);
  }
}

TEST_F(HiliteControlTest, SampleGeometryFollowsTheBandKind) {
  const Rect inset{2, 2, 18, 18};
  struct Case {
    int16_t kind;
    Rect rect;
    int32_t height;
  };
  const Case cases[] = {
      {1, inset, 13},
      {2, Rect{5, 5, 15, 15}, 8},
      {3, Rect{5, 5, 15, 15}, 8},
      {10, inset, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TSwatchSampleGeometry g = GetSwatchSampleGeometry(inset, c.kind);
    EXPECT_TRUE(SameBounds(g.rect, c.rect));
    EXPECT_EQ(g.textHeight, c.height);
  }
}

}  // namespace
