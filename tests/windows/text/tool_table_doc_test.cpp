// The tool table's rectangles, its horizontal shift and its size steps.

#include "windows/text/tool_table_doc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int16_t> Sides(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

TEST(ToolTableDoc, RectanglesOfTheTableWindow) {
  const Rect view{0, 0, 400, 300};
  EXPECT_EQ(Sides(ToolTableHScrollBarRect(view)), (std::vector<int16_t>{385, 0, 401, 286}));
  EXPECT_EQ(Sides(ToolTableVScrollBarRect(view)), (std::vector<int16_t>{22, 285, 385, 301}));
  EXPECT_EQ(Sides(ToolTableTextRect(view)), (std::vector<int16_t>{38, 16, 385, 279}));
  EXPECT_EQ(ToolTableTextLeft(16, 3), 16 - 48);
}

TEST(ToolTableDoc, ZoomKeepsTheScrollShare) {
  struct Case {
    int32_t value, oldMax, newMax, want;
  };
  const Case cases[] = {{0, 0, 50, 0}, {7, 0, 50, 7}, {10, 40, 60, 15}, {1, 4, 6, 2}, {40, 40, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ZoomedScrollValue(c.value, c.oldMax, c.newMax), c.want);
  }
}

TEST(ToolTableDoc, SizeStepsStopAtTheEndsWithABeep) {
  TToolTableDoc doc(nullptr);
  EXPECT_EQ(doc.GetDocKind(), 13);
  EXPECT_EQ(doc.GetSubKind(), 0);
  EXPECT_TRUE(doc.HasRecycleButton());
  EXPECT_FLOAT_EQ(doc.GetTextScale(), 1.0f);
  for (int i = 0; i < 3; ++i) doc.DoZoom(true, false);
  EXPECT_EQ(doc.fSizeStep, 1);
  EXPECT_EQ(doc.fBeeps, 0);
  doc.DoZoom(true, false);
  EXPECT_EQ(doc.fSizeStep, 1);
  EXPECT_EQ(doc.fBeeps, 1);
  for (int i = 0; i < 18; ++i) doc.DoZoom(false, false);
  EXPECT_EQ(doc.fSizeStep, 19);
  doc.DoZoom(false, false);
  EXPECT_EQ(doc.fSizeStep, 19);
  EXPECT_EQ(doc.fBeeps, 2);
  // With no scroll range the value stays where it was.
  doc.fScrollValue = 5;
  doc.fScrollMax = 0;
  doc.DoZoom(true, false);
  EXPECT_EQ(doc.fScrollValue, 5);
}

}  // namespace

#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

TEST(ToolTableDoc, ACopyKeepsToolStepAndTextWithRecyclingOff) {
  TToolTableDoc doc(nullptr);
  EXPECT_TRUE(doc.IsRecycling());
  EXPECT_EQ(doc.fTabTableCount, 0);
  doc.fToolName = "Lexicon";
  doc.GetMainUserText()->fText->SetTextString("a\tb\rc\td", true);
  doc.DoZoom(false, false);
  TToolTableDoc copy(nullptr);
  copy.CopyTableFrom(doc);
  EXPECT_FALSE(copy.IsRecycling());
  EXPECT_EQ(copy.fToolName, "Lexicon");
  EXPECT_EQ(copy.fSizeStep, 5);
  EXPECT_EQ(copy.GetMainUserText()->fText->GetText(), "a\tb\rc\td");
  EXPECT_EQ(copy.GetMainUserText()->fText->fSelStart, copy.GetMainUserText()->fText->fLength);
}

}  // namespace
