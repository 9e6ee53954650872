#include <gtest/gtest.h>

#include <memory>

#include "framework/modules/proto_module.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_fixture.h"
#include "highlights/pen/pen_pane_text.h"
#include "highlights/pen/pen_record_maker.h"
#include "highlights/undo/hilite_undo.h"
#include "settings/records/highlight_records.h"
#include "text/layout/fixed_metrics_render.h"

namespace {

class TPenTextModule : public TProtoModule {
 public:
  bool IsToolModule() const override { return true; }
};

// A pane with one element: a laid-out text at (20, 100), 200 wide, in
// 10-point type (characters 5 wide, lines 10 high, ascent 8), that holds one
// paragraph, number 11.
class TOneParagraphPane : public TTextPenElements {
 public:
  explicit TOneParagraphPane(TText* text) : fText(text) {}
  TText* ElementText(int32_t) override { return fText; }
  bool ElementAt(const PointF& p, int32_t& element) override {
    element = 1;
    const BWRect& r = fText->fDestRect;
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.top + 10.0f * LineCount(1);
  }
  int32_t CharToUnit(int32_t, int32_t) override { return 1; }
  void UnitTextRange(int32_t, int32_t, int32_t& start, int32_t& end) override {
    start = 0;
    end = fText->fLength - 1;
  }
  int32_t UnitPosition(int32_t) override { return 11; }
  int32_t PositionUnit(int32_t) override { return 1; }
  void GetUnitRuns(int32_t, std::vector<TPenInsertedRun>&) override {}
  int32_t TextSizeStep() override { return 4; }
  TText* fText;
};

using PenTextElementsTest = ColorHiliteTest;

TEST_F(PenTextElementsTest, LaidOutTextGivesBasePointsAndAnUnderlineOnItsWords) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TText text;
  text.Init(nullptr, &render, BWRect{20, 220, 100, 1000}, "Test", 10, RGBColor{}, false);
  text.SetTextString("in the beginning god created the heaven and the earth", true);
  text.UpdateLayout();
  TOneParagraphPane pane(&text);
  ASSERT_EQ(pane.LineCount(1), 2);

  // "the" starts at character 3: 15 in, on line 1 whose baseline is 108.
  const PointF base = PenBasePoint(pane, 1, 3);
  EXPECT_EQ(std::make_pair(base.h, base.v), std::make_pair(35.0f, 108.0f));
  const Rect box = pane.CharBox(1, 3);
  EXPECT_EQ((std::array<int, 4>{box.left, box.top, box.right, box.bottom}), (std::array<int, 4>{35, 100, 40, 110}));
  EXPECT_EQ(pane.PointToChar(1, {36, 105}), 3);
  EXPECT_EQ(pane.LineOfChar(1, 45), 2);

  // A stroke under "the beginning" becomes an underline from character 3.
  auto hilite = std::make_unique<TColorHilite>(u"");
  TColorHilite* saved = gColorHilite;
  gColorHilite = hilite.get();
  SetHiliteUndoFile(&gColorHilite);
  TPenTextModule tool;
  tool.SetModuleName("Tool");
  TPenTextTarget target(pane, &tool, false, nullptr, nullptr, nullptr);
  TPenStroke stroke;
  for (int16_t h = 36; h <= 100; h += 2) stroke.push_back({109, h});
  int32_t unit = 0;
  int16_t error = 0;
  const bool made = RecognizePenStroke(stroke, target, unit, error);
  THilitePenInfoRec* rec = nullptr;
  const bool found = FindPenInfoForModule(*hilite, "Tool", true, rec);
  TPenHiliteData data;
  if (found && rec->fPenHiliteInfo.GetHiliteCount() == 1) rec->fPenHiliteInfo.GetPenHilite(1, data);
  SetHiliteUndoFile(nullptr);
  gColorHilite = saved;

  ASSERT_TRUE(made) << error;
  ASSERT_TRUE(found);
  EXPECT_EQ(data.hiliteType, kPenShapeUnderline);
  EXPECT_EQ(data.startChar, 3);
  EXPECT_FLOAT_EQ(data.startVOffset, 1);
  EXPECT_FLOAT_EQ(data.startHOffset, 1);
}

}  // namespace
