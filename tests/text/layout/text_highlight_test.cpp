// Highlight geometry: a range's rectangles line by line, the selection's
// outline, highlight invalidation through the document, and columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/layout/text_object.h"
#include "text/user/user_document.h"
#include "fixed_metrics_render.h"

using namespace textlay;

namespace {

// Records the rectangles handed to it for repainting.
class TInvalDoc : public TUserDocument {
 public:
  TInvalDoc() : TUserDocument(nullptr) {}
  void InvalRect(const Rect& r) override { fInvalid.push_back(r); }
  std::vector<Rect> fInvalid;
};

void ExpectRect(const BWRect& r, float left, float right, float top, float bottom) {
  EXPECT_FLOAT_EQ(r.left, left);
  EXPECT_FLOAT_EQ(r.right, right);
  EXPECT_FLOAT_EQ(r.top, top);
  EXPECT_FLOAT_EQ(r.bottom, bottom);
}

}  // namespace

TEST(TextHighlight, RangeRectsFollowTheLines) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // Lines of 60: "aaaa bbbb " and "cccc dddd"; characters 5 wide, lines 10 high.
  auto text = MakeText(&render, 60, "aaaa bbbb cccc dddd");
  std::vector<BWRect> rects = text->GetRangeRects(12, 3);  // either order
  ASSERT_EQ(rects.size(), 2u);
  ExpectRect(rects[0], 15, 50, 0, 10);
  ExpectRect(rects[1], 0, 10, 10, 20);
  // A range ending at a line's start stays on its own line; an empty range has none.
  EXPECT_EQ(text->GetRangeRects(3, 10).size(), 1u);
  EXPECT_TRUE(text->GetRangeRects(4, 4).empty());
  // Moved with the text's frame.
  text->SetBounds(BWRect{100, 160, 50, 1050});
  BWRect r;
  text->GetLineTextRect(1, 3, r);
  ExpectRect(r, 105, 115, 50, 60);
}

TEST(TextHighlight, PointInSelectionFollowsTheOutline) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 60, "aaaa bbbb cccc dddd");
  text->SetSelection(3, 12);
  struct Case {
    float h, v;
    bool in;
  };
  const Case cases[] = {
      {20, 5, true},    // on the first line after the start
      {5, 5, false},    // before the start
      {57, 5, true},    // past the first line's text, to the far edge
      {5, 15, true},    // the last line before the end
      {30, 15, false},  // after the end
      {20, 500, false}, // below the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    EXPECT_EQ(text->PointInSelection(PointF{c.h, c.v}), c.in);
  }
  text->SetSelection(4, 4);
  EXPECT_FALSE(text->PointInSelection(PointF{20, 5}));
}

TEST(TextHighlight, ErasingInvalidatesThroughTheDocumentWithoutFinalReturns) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TInvalDoc document;
  auto text = MakeText(&render, 400, "abcdef\r\rxy");
  text->fDocument = &document;
  text->HiliteRange(1, 3, true, false);
  ASSERT_EQ(document.fInvalid.size(), 1u);
  const Rect& r = document.fInvalid[0];
  // x 5..15 on the first line (contents 10 high), grown by one all round.
  EXPECT_EQ(r.left, 4);
  EXPECT_EQ(r.right, 16);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.bottom, 11);
  // The returns at the end of a range are left out: "ef" only.
  document.fInvalid.clear();
  text->HiliteRange(4, 8, true, false);
  ASSERT_EQ(document.fInvalid.size(), 1u);
  EXPECT_EQ(document.fInvalid[0].right, 31);
  EXPECT_EQ(document.fInvalid[0].bottom, 11);
  // Painting needs a render that draws through a device: nothing here.
  document.fInvalid.clear();
  text->HiliteRange(1, 3, false, false);
  EXPECT_TRUE(document.fInvalid.empty());
}

TEST(TextHighlight, LaterColumnsStartAtTheTopMovedAcross) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 200, "a\rb\rc\rd\re");
  text->fViewRect = BWRect{0, 200, 0, 20};
  text->fColumnCount = 2;
  text->InvalidateAll();
  text->UpdateLayout();
  ASSERT_EQ(text->fColumnEnds[1], 2);
  // "c" is the first line of the second column: at the top, 100 across.
  std::vector<BWRect> rects = text->GetRangeRects(4, 5);
  ASSERT_EQ(rects.size(), 1u);
  ExpectRect(rects[0], 100, 105, 0, 10);
  // Drawing reaches every column's lines, not only those above the bottom.
  render.fDrawn.clear();
  text->Draw(BWRect{0, 200, 0, 20});
  std::vector<std::u16string> drawn;
  for (const auto& d : render.fDrawn) drawn.push_back(d.text);
  EXPECT_EQ(drawn, (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
}

TEST(TextDrawing, RaisedRunsRiseByThirdsOfTheTextBesideThem) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "ab12cd");  // 10 points: ascent 8
  struct Case {
    int16_t superScript;
    float raise;
  };
  // The raised run is 30 points (ascent 24): a raise counts thirds of the
  // ascent beside it, a lowering its own, and 8..15 strike through.
  const Case cases[] = {{3, 8}, {1, 2}, {-1, -8}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.superScript);
    TStyleElem style;
    text->MakeStyle("Test", 0, 30, 0, false, RGBColor{}, c.superScript, 0, false, false, style);
    text->SetStyleForRange(2, 4, style);
    EXPECT_FLOAT_EQ(text->RaiseOfRun(2), c.raise);
  }
}

TEST(TextDrawing, AnAreaDrawsOnlyTheLinesItMeets) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  std::string lines;
  for (char c = 'a'; c <= 'z'; ++c) lines += std::string(1, c) + "\r";
  auto text = MakeText(&render, 200, lines);  // 10-point lines
  const struct {
    float top, bottom;
    std::vector<std::u16string> want;
  } cases[] = {{0, 15, {u"a", u"b"}}, {101, 125, {u"k", u"l", u"m"}}, {100, 105, {u"j", u"k"}}, {255, 400, {u"z"}}, {400, 500, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    render.fDrawn.clear();
    text->Draw(BWRect{0, 200, c.top, c.bottom});
    std::vector<std::u16string> drawn;
    for (const auto& d : render.fDrawn) drawn.push_back(d.text);
    EXPECT_EQ(drawn, c.want);
  }
}

TEST(TextHighlight, FocusChangesRepaintTheSelectionOnce) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TInvalDoc document;
  auto text = MakeText(&render, 400, "abcdef");
  text->fDocument = &document;
  text->SetSelection(1, 3);
  text->Activate();
  text->Activate();  // already active: nothing more to repaint
  EXPECT_EQ(document.fInvalid.size(), 1u);
  text->Deactivate();
  EXPECT_EQ(document.fInvalid.size(), 2u);
  // A caret has no highlight to repaint.
  text->SetSelection(2, 2);
  text->Activate();
  EXPECT_EQ(document.fInvalid.size(), 2u);
}

namespace {

struct DrawnDiagram {
  int32_t position;
  float baseline;
};
std::vector<DrawnDiagram> gDrawnDiagrams;

void RecordParagraphDiagram(TUserDocument*, TText*, int32_t position, const PointF& pen) {
  gDrawnDiagrams.push_back({position, pen.v});
}

}  // namespace

TEST(TextDrawing, EachParagraphDiagramIsDrawnOnceUnderItsOwnLastLine) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TInvalDoc document;
  struct Hook {
    Hook() : saved(gTextDrawHooks) { gTextDrawHooks.drawParagraphDiagram = RecordParagraphDiagram; }
    ~Hook() { gTextDrawHooks = saved; }
    TTextDrawHooks saved;
  } hook;
  const struct {
    const char* text;
    float width;
    std::vector<int32_t> paragraphs;
    std::vector<float> baselines;  // 10-point lines: baseline 8 on the first
  } cases[] = {
      {"ab\rcd\ref", 200, {1, 2, 3}, {8, 18, 28}},  // the last paragraph has no return
      {"ab\rcd\r", 200, {1, 2}, {8, 18}},           // a final return draws nothing more
      {"aaaa bbbb cccc\rd", 30, {1, 2}, {28, 38}},  // wrapped: under the paragraph's last line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto text = MakeText(&render, c.width, c.text);
    text->fDocument = &document;
    gDrawnDiagrams.clear();
    text->Draw(BWRect{0, c.width, 0, 1000});
    std::vector<int32_t> paragraphs;
    std::vector<float> baselines;
    // A position's paragraph: one more than the returns before it.
    const std::string chars = c.text;
    for (const DrawnDiagram& d : gDrawnDiagrams) {
      paragraphs.push_back(1 + static_cast<int32_t>(std::count(chars.begin(), chars.begin() + d.position, '\r')));
      baselines.push_back(d.baseline);
    }
    EXPECT_EQ(paragraphs, c.paragraphs);
    EXPECT_EQ(baselines, c.baselines);
  }
}
