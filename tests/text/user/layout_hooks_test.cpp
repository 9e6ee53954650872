// The layout hooks: element, mark and reserved-block room, hidden marker
// runs, marked ranges against the selection, and the horizontal extent.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/typed_arrays.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"
#include "../layout/fixed_metrics_render.h"

using namespace textlay;

namespace {

TUserDocument* const kDocument = reinterpret_cast<TUserDocument*>(0x2000);

class LayoutHooksTest : public testing::Test {
 protected:
  void SetUp() override { fSaved = gTextDocumentHooks; }
  void TearDown() override { gTextDocumentHooks = fSaved; }
  // 20-point type: lines 20 high.
  std::unique_ptr<TText> Make(float width, const std::string& text) {
    auto t = std::make_unique<TText>();
    t->Init(nullptr, &fRender, BWRect{0, width, 0, 1000}, "Test", 20, RGBColor{}, false);
    t->SetTextString(text, true);
    t->UpdateLayout();
    return t;
  }
  FixedMetricsScope fMetrics;
  TFixedMetricsRender fRender;
  TTextDocumentHooks fSaved;
};

}  // namespace

TEST_F(LayoutHooksTest, ReservedBlocks) {
  gTextDocumentHooks.allowsReservedBlocks = [](TUserDocument*) { return true; };
  auto text = Make(50, "Initial");
  text->fBlanks = std::make_unique<TCurriculumBlankArray>();
  for (int32_t v : {0, 1, 3}) text->fBlanks->Add(v);  // position, kind, lines
  int16_t height = 0;
  EXPECT_EQ(GetReservedExtent(*text, 1, 0, height), 0);  // nothing reserved there
  EXPECT_EQ(GetReservedExtent(*text, 0, 0, height), 0);  // no document
  text->fDocument = kDocument;
  EXPECT_EQ(GetReservedExtent(*text, 0, 0, height), 40);  // 60, capped at 50 - 10
  EXPECT_EQ(height, 20);
  EXPECT_EQ(GetReservedExtent(*text, 0, 25, height), 25);
  height = 100;
  GetReservedExtent(*text, 0, 0, height);
  EXPECT_EQ(height, 100);  // never lowered

  text->fBlanks->Put(2, 2);  // another kind
  height = 0;
  EXPECT_EQ(GetReservedExtent(*text, 0, 0, height), 30);  // 50 - 20
  EXPECT_EQ(height, 20 * (20 * 3 / 30 + 1));
  // A frame narrower than a line is high must not divide by zero.
  for (float narrow : {20.0f, 10.0f, 0.0f}) {
    SCOPED_TRACE(narrow);
    text->fViewRect = BWRect{0, narrow, 0, 1000};
    height = 0;
    EXPECT_EQ(GetReservedExtent(*text, 0, 0, height), 0);
    EXPECT_EQ(height, 60);
  }
  gTextDocumentHooks.allowsReservedBlocks = [](TUserDocument*) { return false; };
  EXPECT_EQ(GetReservedExtent(*text, 0, 0, height), 0);
}

TEST_F(LayoutHooksTest, MarksElementsAndHiddenRuns) {
  auto text = Make(500, "ab cd");
  text->Style(1)->stHeight = 15;
  int16_t height = 0;
  EXPECT_EQ(GetMarkHeight(*text, 0, height), 18);
  EXPECT_EQ(height, 18);
  text->fHyperResources->AddResource(1, 7);
  text->fHyperResources->AddResource(4, 9);
  height = 5;
  EXPECT_EQ(GetMarkedPositionExtent(*text, 2, height), 0);
  EXPECT_EQ(GetMarkedPositionExtent(*text, 4, height), 18);
  EXPECT_EQ(height, 18);
  ClearMarkedPositions(*text);
  EXPECT_EQ(GetMarkedPositionExtent(*text, 4, height), 0);

  gTextDocumentHooks.getHyperlinkInfo = [](TUserDocument*, TUserText*, TText*, TObj* element, int16_t& w,
                                           int16_t& h, bool& flag) {
    w = 33;
    h = 44;
    flag = element != nullptr;
  };
  text->fDocument = kDocument;
  auto* picture = new THyperPictRec();
  picture->theCharPos = 3;
  text->fHyperPicts->Add(picture);  // the text frees it
  bool flag = false;
  EXPECT_EQ(GetElementExtent(*text, 2, height, flag), 0);
  EXPECT_EQ(GetElementExtent(*text, 3, height, flag), 33);
  EXPECT_EQ(height, 44);
  EXPECT_TRUE(flag);
  ClearTextElements(*text);
  EXPECT_EQ(GetElementExtent(*text, 3, height, flag), 0);

  TStyleElem tiny;
  tiny.CopyFrom(*text->Style(1));
  tiny.stSize = 1;
  text->SetStyleForRange(2, 3, tiny);  // "ab", the blank in size 1, "cd"
  ASSERT_EQ(text->fRunCount, 3);
  EXPECT_FALSE(IsHiddenMarkerRun(*text, 1));
  EXPECT_TRUE(IsHiddenMarkerRun(*text, 2));
  EXPECT_FALSE(IsHiddenMarkerRun(*text, 3));
  auto two = Make(500, "abcd");
  two->SetStyleForRange(1, 3, tiny);  // two characters in size 1
  EXPECT_FALSE(IsHiddenMarkerRun(*two, 2));
}

TEST_F(LayoutHooksTest, MarkedRangesAgainstTheSelection) {
  auto text = Make(500, "aaaa bbbb cccc");
  TStyleElem other;
  other.CopyFrom(*text->Style(1));
  other.stSize = 30;
  text->SetStyleForRange(5, 9, other);  // the marked range "bbbb" is its own run
  text->fMarkedRangeStarts = std::make_unique<TLongIntArray>();
  text->fMarkedRangeStarts->Add(5);
  struct Case {
    int32_t selStart, selEnd;
    bool want;
  };
  const Case cases[] = {{5, 6, true}, {0, 4, false}, {9, 12, true}, {10, 12, false}, {0, 14, true}, {6, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selStart << ".." << c.selEnd);
    text->SetSelection(c.selStart, c.selEnd);
    EXPECT_EQ(RangeTouchesSelection(1, *text), c.want);
  }
  EXPECT_FALSE(RangeTouchesSelection(2, *text));
}

TEST_F(LayoutHooksTest, HorizontalExtentUnderTheAlignments) {
  auto text = Make(100, "aaaaaaaa");  // one line, 8 characters of 10
  text->fDestRect = BWRect{10, 110, 0, 1000};
  ASSERT_EQ(text->fLines->fLines.size(), 1u);
  text->fLines->fLines[0].lineWidth = 80;
  int16_t left = 0, right = 0;
  GetTextHorizontalExtent(*text, left, right);
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 90);
  int32_t right1[] = {-1};
  text->SetParagraphs(right1, 1, 0, nullptr);
  GetTextHorizontalExtent(*text, left, right);
  EXPECT_EQ(left, 30);
  EXPECT_EQ(right, 110);
  int32_t centred[] = {1};
  text->SetParagraphs(centred, 1, 0, nullptr);
  GetTextHorizontalExtent(*text, left, right);
  EXPECT_EQ(left, 20);
  EXPECT_EQ(right, 100);
}
