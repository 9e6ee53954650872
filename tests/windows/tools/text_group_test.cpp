#include "windows/tools/text_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "platform/data/style_records.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"

namespace {

// Records what the group draws instead of painting it.
class TRecordingGroup : public TTextGroup {
 public:
  using TTextGroup::TTextGroup;
  std::vector<int32_t> fDrawn;
  std::vector<std::string> fLabels;

 protected:
  void DrawSlot(TText* text, TRender*) override {
    for (int32_t n = 1; n <= GetCount(); ++n)
      if (GetText(n) == text) fDrawn.push_back(n);
  }
  void PaintLabel(TRender*, const std::u16string& label, float h, float v, const std::string& font, float size,
                  const RGBColor&, uint8_t face) override {
    fLabels.push_back(std::string(label.begin(), label.end()) + " " + font + " " + std::to_string(size) + " at " +
                      std::to_string(static_cast<int>(h)) + "," + std::to_string(static_cast<int>(v)) + " face " +
                      std::to_string(face));
  }
};

TText* NewText(float top, float bottom, int32_t length, bool styled = true) {
  auto* text = new TText();
  text->fViewRect = BWRect{0, 100, top, bottom};
  text->fLength = length;
  if (styled) {
    auto style = std::make_unique<TStyleElem>();
    style->stFontName = "Body";
    style->stSize = 14;
    style->stFace = 2 | 4;
    text->fStyles.push_back(std::move(style));
    text->fRuns = {TRunPair{length, 1}};
  }
  text->fLines = std::make_unique<TLineInfoArray>();
  TLinePos line;
  line.theAscent = 11;
  text->fLines->fLines.push_back(line);
  return text;
}

TEST(TextGroupTest, DrawTakesTheSlotsAskedFor) {
  struct Case {
    int32_t first, skipped, last;
    std::vector<int32_t> drawn;
  };
  const Case cases[] = {{0, 0, 0, {1, 2, 3, 4}}, {2, 0, 0, {2, 3, 4}}, {1, 2, 4, {1, 3, 4}},
                        {0, 0, 2, {1, 2}},        {3, 0, 9, {3, 4}},    {-5, 4, -1, {1, 2, 3}}};
  TRender render;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.skipped) + "," + std::to_string(c.last));
    TRecordingGroup group(5, 1, nullptr);
    for (int32_t n = 1; n <= 4; ++n) group.PutText(n, NewText(10.0f * n, 10.0f * n + 8, 3));
    group.PutText(5, NewText(60, 70, 0));  // an empty text is never drawn
    group.Draw(&render, c.first, c.skipped, c.last);
    EXPECT_EQ(group.fDrawn, c.drawn);
  }
}

TEST(TextGroupTest, LabelsLeftOfTheFirstTextOrRightAboveTheThird) {
  TRender render;
  {
    TRecordingGroup group(2, 1, nullptr);
    group.fLabel = "1.";
    group.fIndent = 6;
    group.fLefts = {40, 50};
    group.PutText(1, NewText(20, 40, 3));
    group.Draw(&render, 1, 0, 0);
    group.Draw(&render, 2, 0, 0);  // only with the first slot
    // Slot 1's first style without the bit of 4, on its first baseline.
    EXPECT_EQ(group.fLabels, (std::vector<std::string>{"1. Body 14.000000 at 34,31 face 2"}));
  }
  {
    TRecordingGroup group(2, 1, nullptr);
    group.fLabel = "1.";
    group.PutText(1, NewText(20, 40, 3, false));  // no style run: no label
    group.Draw(&render, 0, 0, 0);
    EXPECT_TRUE(group.fLabels.empty());
  }
  for (int32_t slots : {2, 3}) {
    SCOPED_TRACE(slots);
    TRecordingGroup group(slots, 1, nullptr);
    group.fLabel = "v";
    group.fLabelAtRight = true;
    group.fScale = 1.5f;
    for (int32_t n = 1; n <= slots; ++n) group.PutText(n, NewText(20, 40, 3));
    if (slots == 3) group.fRights[2] = 300;
    group.Draw(&render, 0, 0, 0);
    // A right label needs a third slot; it is drawn at size round(10 x scale).
    ASSERT_EQ(group.fLabels.size(), slots == 3 ? 1u : 0u);
    if (slots == 3) EXPECT_EQ(group.fLabels[0].substr(0, 24), "v LatoPS-400/FMT 15.0000");
  }
}

TEST(TextGroupTest, SlotsBoundsAndPrimary) {
  TRecordingGroup group(3, 2, nullptr);
  std::unique_ptr<TText> outside(NewText(0, 1, 1));
  group.PutText(0, outside.get());
  group.PutText(4, outside.get());
  for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(group.GetText(n), nullptr);
  EXPECT_EQ(group.GetPrimary(), nullptr);
  group.fIndent = 5;
  group.fLefts = {50, 40, 0};
  group.fRights = {200, 250, 0};
  group.PutText(1, NewText(10, 30, 2));
  group.PutText(2, NewText(32, 60, 2));
  BWRect r;
  group.GetBounds(r);
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.right, 254);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.bottom, 64);
  group.Offset(3, 7);
  EXPECT_EQ(group.GetText(2)->fViewRect.top, 39);
  EXPECT_EQ(group.GetText(2)->fViewRect.left, 3);

  TObjectArray blocks;
  TObj first, second;
  blocks.Add(&first);
  blocks.Add(&second);
  TRecordingGroup listed(1, 2, &blocks);
  EXPECT_EQ(listed.GetPrimary(), &second);
  listed.fPrimary = &first;
  EXPECT_EQ(listed.GetPrimary(), &first);
  group.FreeTexts();
  EXPECT_EQ(group.GetText(1), nullptr);
}

}  // namespace
