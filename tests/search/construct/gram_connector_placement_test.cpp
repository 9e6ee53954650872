// Connectors placed in a construct window: the box over its columns, the legs
// down to the column centres, the box held inside the connector row, and the
// span a drag snaps to.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/drawing/path.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_connectors.h"
#include "search/construct/gram_item_editors.h"
#include "support/gram_test_doc.h"
#include "support/held_keys.h"

namespace {

using gramtest::TTestClause;
using gramtest::TTestGramDoc;

class GramConnectorPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallConstructItemMakers();
    fSavedEditors = gGramItemEditors;
    gGramItemEditors = TGramItemEditors{};
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
  }
  void TearDown() override {
    SetInputSystem(fSavedInput);
    gGramItemEditors = fSavedEditors;
  }
  static int16_t Centre(TGramDoc* doc, int16_t screenColumn) {
    int16_t left = 0, right = 0;
    doc->GetScreenColumnEdges(screenColumn, left, right);
    return static_cast<int16_t>((left + right) / 2);
  }

  TGramItemEditors fSavedEditors;
  TInputSystem* fSavedInput = nullptr;
  THeldKeys fKeys;
};

TEST_F(GramConnectorPlacementTest, LegsReachTheColumnCentresAndTheBoxSitsBetween) {
  for (int16_t kind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    TTestGramDoc doc(kind, nullptr, nullptr, true);
    const int16_t top = doc.GetElementsTop(false);
    TWithinGram pair(&doc, Point{static_cast<int16_t>(top + 60), 400}, 2, 3, nullptr, true, true);
    const bool hebrew = kind == kGramHebrew;
    const int16_t outerLeft = static_cast<int16_t>(pair.fLeftLeg.left + 29);
    const int16_t outerRight = static_cast<int16_t>(pair.fRightLeg.right - 29);
    // Screen column 2 lies left of column 3, or right of it in Hebrew windows.
    EXPECT_NEAR(outerLeft, Centre(&doc, hebrew ? 3 : 2), 1);
    EXPECT_NEAR(outerRight, Centre(&doc, hebrew ? 2 : 3), 1);
    EXPECT_NEAR((pair.fFrame.left + pair.fFrame.right) / 2, (outerLeft + outerRight) / 2, 1);

    TWithinGram three(&doc, Point{static_cast<int16_t>(top + 60), 400}, 2, 4, nullptr, true, true);
    EXPECT_NEAR((three.fFrame.left + three.fFrame.right) / 2, Centre(&doc, 3), 1);
    EXPECT_NEAR(three.fLeftLeg.left, Centre(&doc, hebrew ? 4 : 2), 1) << "no widening when not adjacent";
  }
}

TEST_F(GramConnectorPlacementTest, TheBoxStaysInsideTheConnectorRow) {
  TTestGramDoc doc(kGramGreek, nullptr, nullptr, true);
  const int16_t rowTop = doc.GetElementsTop(false);
  const int16_t columnsTop = doc.GetItemOrigin(nullptr, nullptr, 1, 1).v;
  TInterGram high(&doc, Point{static_cast<int16_t>(rowTop - 40), 400}, nullptr, 1, true);
  EXPECT_EQ(high.fFrame.top, rowTop + 6);
  EXPECT_EQ(high.fFrame.bottom - high.fFrame.top, kNewConnectorHeight);
  TInterGram low(&doc, Point{static_cast<int16_t>(columnsTop + 200), 400}, nullptr, 1, true);
  EXPECT_EQ(low.fFrame.bottom, columnsTop - 6);
  // Moving keeps it there too, and reports the move that happened.
  int16_t dh = 0, dv = -500;
  low.MoveBy(dh, dv, false, false, false);
  EXPECT_EQ(low.fFrame.top, rowTop + 6);
  EXPECT_EQ(dv, rowTop + 6 - (columnsTop - 6 - kNewConnectorHeight));
}

TEST_F(GramConnectorPlacementTest, AContainersConnectorKeepsToItsColumns) {
  TTestGramDoc doc(kGramGreek, nullptr, nullptr, true);
  const int16_t top = doc.GetElementsTop(true);
  auto* clause = new TTestClause(&doc, 501, 3, 150, Rect{top, 200, static_cast<int16_t>(top + 300), 548});
  doc.fElements->AddItem(clause, 1, 1);
  auto* within = new TWithinGram(&doc, Point{static_cast<int16_t>(top + 40), 300}, 1, 2, clause, true, true);
  clause->fRow.AppendItem(within);
  // Snapping to a column past the clause's last cuts the span to its columns.
  int16_t dh = 3 * kConnectorColumnStep, dv = 0;
  within->MoveBy(dh, dv, false, true, false);
  EXPECT_LE(within->fLastColumn, 3);
  EXPECT_LT(within->fFirstColumn, within->fLastColumn);
}

TEST_F(GramConnectorPlacementTest, ShiftMakesAWithinOfOneWordWithoutItsDialog) {
  TTestGramDoc doc(kGramGreek, nullptr, nullptr, true);
  int opened = 0;
  static int* counter = nullptr;
  counter = &opened;
  gGramItemEditors.rangeDialog = [](TGramObject*, int16_t, int16_t, const std::string&, bool, bool, bool) {
    ++*counter;
  };
  fKeys.fShift = true;
  auto* within = new TWithinGram(&doc, Point{200, 400}, 1, 2, nullptr, true, false);
  doc.fConnectors->AppendItem(within);
  EXPECT_EQ(within->Text(), "1");
  EXPECT_EQ(opened, 0);
  EXPECT_GT(doc.fContentChanges, 0);
  fKeys.fShift = false;
  within->Edit(true);
  EXPECT_EQ(opened, 1);
}

}  // namespace

namespace {

TEST(GramConnectorDrawingTest, DrawingReusesTheConnectorsGradients) {
  InstallConstructItemMakers();
  TTestGramDoc doc(kGramGreek, nullptr, nullptr, true);
  TWithinGram within(&doc, Point{static_cast<int16_t>(doc.GetElementsTop(false) + 60), 400}, 1, 3, nullptr, true,
                     true);
  within.fSelected = true;
  for (int pass = 0; pass < 2; ++pass) {
    within.Draw(doc.GetRender(), 0, nullptr, false);
    within.DrawConnector(doc.GetRender(), nullptr, false);
  }
  EXPECT_EQ(within.SlotCount(), 6) << "label, two handles, band and gloss keep their slots";
  // Outside the area asked for, the legs are not drawn.
  const Rect far{-500, -500, -400, -400};
  within.DrawConnector(doc.GetRender(), &far, false);
  EXPECT_EQ(within.SlotCount(), 6);
}

TEST(GramConnectorDrawingTest, TheLabelOutlineIsARoundedBoxWithANotchBelowItsMiddle) {
  TPath path;
  AddCalloutToPath(path, Rect{0, 0, 30, 60}, 5, 13, 6);
  const struct {
    PointF p;
    bool inside;
  } cases[] = {
      {{30, 12}, true},   // the box
      {{30, 27}, true},   // the notch, near its tip
      {{10, 27}, false},  // beside the notch, below the box
      {{0.5f, 0.5f}, false},  // a rounded corner
      {{59.5f, 23.5f}, false},
      {{2, 12}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(path.ContainsPoint(c.p), c.inside) << c.p.h << "," << c.p.v;
  BWRect bounds;
  path.GetBounds(bounds);
  EXPECT_FLOAT_EQ(bounds.bottom, 30) << "the notch's tip stays inside the frame";
}

}  // namespace
