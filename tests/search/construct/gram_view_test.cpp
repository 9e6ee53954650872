// The construct view: its geometry, the connector-row divider, the clause
// edge, selection by clicks and the depth button.

#include <gtest/gtest.h>

#include "framework/documents/control.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

#include <memory>
#include <string>
#include <vector>

#include "search/construct/gram_columns.h"
#include "search/construct/gram_connectors.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_undo.h"
#include "search/construct/gram_view.h"
#include "framework/documents/undo.h"
#include "support/gram_test_doc.h"

namespace {

using gramtest::AddPlain;
using gramtest::TTestClause;
using gramtest::TTestGramDoc;

TEST(GramViewGeometryTest, ClauseEdgeStepsRoundAtHalfAColumn) {
  struct Case {
    int32_t distance;
    int16_t kind;
    int16_t want;
  };
  const Case cases[] = {{58, 2, 0},   {59, 2, 1},   {175, 2, 2},  {173, 2, 1},  {-58, 2, 0},
                        {-59, 2, -1}, {-175, 2, -2}, {59, 3, -1}, {-175, 3, 2}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " kind " << c.kind);
    EXPECT_EQ(ClauseEdgeSteps(c.distance, c.kind), c.want);
  }
}

TEST(GramViewGeometryTest, ScrollBarsAndStripMirrorInHebrewWindows) {
  EXPECT_EQ(HorzScrollControlValue(116, kGramGreek), 2);
  EXPECT_EQ(HorzScrollControlValue(116, kGramHebrew), 27);
  EXPECT_EQ(HorzScrollControlValue(0, kGramHebrew), 29);
  const Rect view{0, 0, 700, 1200};
  struct Case {
    int16_t kind;
    bool vertShown;
    int16_t left, right;
  };
  const Case bars[] = {{2, false, 137, 1200}, {2, true, 153, 1200}, {3, false, 1, 1064}, {3, true, 1, 1048}};
  for (const Case& c : bars) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.vertShown ? " with bar" : ""));
    const Rect r = HorzScrollBarRect(view, c.kind, c.vertShown);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.right, c.right);
    EXPECT_EQ(r.bottom, 665);
    EXPECT_EQ(r.top, 649);
  }
  const Rect strip = PaletteStripRect(view, 40, kGramHebrew, true);
  EXPECT_EQ(strip.right, 1184);
  EXPECT_EQ(strip.left, 1184 - 137);
  EXPECT_EQ(strip.top, 45);
  EXPECT_EQ(strip.bottom, 664);
  EXPECT_EQ(PaletteStripRect(view, 40, kGramSimple, true).left, 0);
}

TEST(GramViewGeometryTest, ConnectorBoxesCentreOnTheirSpan) {
  const Rect view{0, 0, 700, 1200};
  // Columns 1-2 (odd difference): the boundary after screen column 1.
  EXPECT_EQ(ConnectorBoxRight(view, kGramGreek, 1, 2, 80, 0, false), 136 + 116 + 40);
  // Columns 1-3 (even): the middle of screen column 2.
  EXPECT_EQ(ConnectorBoxRight(view, kGramGreek, 1, 3, 80, 0, false), 136 + 232 + 40 - 58);
  EXPECT_EQ(ConnectorBoxRight(view, kGramGreek, 1, 2, 80, 58, true), 136 + 116 + 16 - 58 + 40);
  EXPECT_EQ(ConnectorBoxRight(view, kGramHebrew, 1, 2, 80, 0, false), 1200 - 136 - 116 + 40);
  EXPECT_EQ(HandleStretch(4, true, false), 5);
  EXPECT_EQ(HandleStretch(3, true, true), -3);
  EXPECT_EQ(HandleStretch(4, false, true), -8);
}

class GramViewTest : public ::testing::Test {
 protected:
  void Make(int16_t kind) {
    InstallConstructView();
    fDoc = std::make_unique<TTestGramDoc>(kind, nullptr, nullptr, true);
    fView = std::make_unique<TGramDocView>(nullptr, fDoc.get(), Rect{0, 0, 700, 1200});
    fDoc->fViewBounds = Rect{0, 0, 700, 1200};
  }
  void TearDown() override {
    fView.reset();
    fDoc.reset();
    gGramViewHooks.setClauseColumnCount = fSavedCount;
  }
  int16_t Down(Point p, const QuorvaEvent& event = QuorvaEvent{}) {
    int16_t kind = 0;
    bool autoScrollOff = false;
    fView->MouseDown(PointF{static_cast<float>(p.h), static_cast<float>(p.v)}, event, kind, autoScrollOff);
    return kind;
  }
  void Track(int16_t kind, Point from, Point to) {
    PointF a{static_cast<float>(from.h), static_cast<float>(from.v)};
    PointF b{static_cast<float>(to.h), static_cast<float>(to.v)};
    bool handled = false;
    fView->MouseTrack(kind, a, b, handled);
  }
  // A clause of two columns in top-level column 2.
  TTestClause* AddClause(int16_t columns) {
    fSavedCount = gGramViewHooks.setClauseColumnCount;
    gGramViewHooks.setClauseColumnCount = [](TGramObject* clause, int16_t count) {
      auto* c = static_cast<TTestClause*>(clause);
      c->fColumnCount = count;
      c->fElements.EnsureColumns(c->fDoc, count);
    };
    fDoc->fElements->EnsureColumns(fDoc.get(), 2);
    Rect frame;
    GetNewItemFrame(fDoc.get(), nullptr, nullptr, 2, 1, frame);
    auto* clause = new TTestClause(fDoc.get(), 501, columns, 60, frame);
    fDoc->fElements->GetColumnList(2)->InsertItem(clause, nullptr, 2, 1);
    return clause;
  }

  std::unique_ptr<TTestGramDoc> fDoc;
  std::unique_ptr<TGramDocView> fView;
  decltype(gGramViewHooks.setClauseColumnCount) fSavedCount = nullptr;
};

// A window whose controls stay where a test puts them.
class TPlacedControlsGramDoc : public TTestGramDoc {
 public:
  using TTestGramDoc::TTestGramDoc;
  TControlItemInfo* GetItemInfo(int16_t) override { return nullptr; }
};

TEST(GramViewControlsTest, ArrangingShowsTheSyntaxCaptionOnlyWithDatabasesAndKeepsTheLabelClearOfHelp) {
  InstallConstructView();
  TPlacedControlsGramDoc doc(kGramHebrew, nullptr, nullptr, true);
  TGramDocView view(nullptr, &doc, Rect{0, 0, 700, 1200});
  doc.fViewBounds = Rect{0, 0, 700, 1200};
  auto* caption = new TControl(&view, kGramCaptionLastItem, 0, Rect{600, 20, 620, 120});
  auto* label = new TControl(&view, kGramSyntaxLabelItem, 0, Rect{670, 60, 690, 160});
  new TControl(&view, kGramHelpItem, 0, Rect{670, 10, 690, 40});
  caption->Show(true);
  label->Show(true);
  doc.fSyntaxAvailable = false;
  view.ArrangeItems();
  EXPECT_TRUE(caption->IsHidden());
  EXPECT_FALSE(label->IsHidden()) << "the label starts right of the help button";

  doc.fSyntaxAvailable = true;
  label->MoveTo(Point{670, 30});
  view.ArrangeItems();
  EXPECT_FALSE(caption->IsHidden());
  EXPECT_TRUE(label->IsHidden());
}

TEST_F(GramViewTest, APrintoutCarriesTheDescriptionAtItsPlace) {
  Make(kGramGreek);
  TUserText* description = fDoc->fEntryText.get();
  ASSERT_NE(description, nullptr);
  const std::string words = "Subject and verb";
  description->SetChars(reinterpret_cast<const uint8_t*>(words.data()), static_cast<int32_t>(words.size()));
  description->ApplyBounds(BWRect{40, 600, 10, 40});
  const auto drawnDescription = [this] {
    for (const auto& drawn : fDoc->fTestRender.fDrawn)
      if (drawn.text.find(u"Subject") != std::u16string::npos) return true;
    return false;
  };
  fView->DrawContent(PointF{0, 0}, false, 0);
  EXPECT_FALSE(drawnDescription()) << "on screen the entry draws itself";
  fView->DrawContent(PointF{0, 0}, true, 0);
  EXPECT_TRUE(drawnDescription());
  EXPECT_FLOAT_EQ(description->fText->fViewRect.left, 40) << "the entry keeps its place";
}

TEST_F(GramViewTest, TheRowDividerStopsSeventyBelowTheRowAndFiftyAboveTheBottom) {
  Make(kGramGreek);
  TGramObject* item = AddPlain(fDoc.get(), 1);
  const int16_t rowTop = fDoc->GetElementsTop(false);
  const int16_t columnsTop = fDoc->GetElementsTop(true);
  const int16_t itemTop = item->fFrame.top;
  const Point start{static_cast<int16_t>(columnsTop - 1), 600};
  ASSERT_EQ(Down(start), kGramRowDividerTracking);
  Track(kGramRowDividerTracking, start, Point{0, 600});
  EXPECT_EQ(fDoc->fAreaHeight, kRowDividerMinHeight);
  EXPECT_EQ(fDoc->GetElementsTop(true), rowTop + 70);
  EXPECT_EQ(item->fFrame.top, itemTop - (columnsTop - (rowTop + 70))) << "the columns follow the divider";
  Track(kGramRowDividerTracking, Point{static_cast<int16_t>(rowTop + 70), 600}, Point{699, 600});
  EXPECT_EQ(fDoc->GetElementsTop(true), 700 - 50);
  fView->MouseUp(PointF{600, 650}, kGramRowDividerTracking);
}

TEST_F(GramViewTest, APressInTheEmptyColumnAreaStartsAMarquee) {
  Make(kGramGreek);
  EXPECT_EQ(Down(Point{static_cast<int16_t>(fDoc->GetElementsTop(true) + 20), 900}), kGramMarqueeTracking);
  fView->MouseUp(PointF{900, 500}, kGramMarqueeTracking);
}

TEST_F(GramViewTest, DraggingAClauseEdgeAddsColumnsAtHalfAColumn) {
  for (int16_t kind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    Make(kind);
    TTestClause* clause = AddClause(2);
    Rect column;
    GetColumnRect(fDoc.get(), clause, 2, fDoc->ContainerColumnsTop(clause), column);
    const bool rtl = kind == kGramHebrew;
    const int16_t edge = rtl ? column.left : static_cast<int16_t>(column.right);
    const int16_t out = rtl ? -1 : 1;
    const Point start{static_cast<int16_t>(column.top + 40), edge};
    ASSERT_EQ(Down(start), kGramClauseEdgeTracking);
    Track(kGramClauseEdgeTracking, start, Point{start.v, static_cast<int16_t>(edge + out * 58)});
    EXPECT_EQ(clause->fColumnCount, 2);
    Track(kGramClauseEdgeTracking, start, Point{start.v, static_cast<int16_t>(edge + out * 59)});
    EXPECT_EQ(clause->fColumnCount, 3);
    // The edge now lies one column further out.
    Track(kGramClauseEdgeTracking, start, Point{start.v, static_cast<int16_t>(edge + out * (116 + 175))});
    EXPECT_EQ(clause->fColumnCount, 5);
    fView->MouseUp(PointF{}, kGramClauseEdgeTracking);

    // Inward over a column that holds an item removes nothing.
    AddPlain(fDoc.get(), 4, 401, clause);
    GetColumnRect(fDoc.get(), clause, 5, fDoc->ContainerColumnsTop(clause), column);
    const int16_t edge5 = rtl ? column.left : column.right;
    const Point again{static_cast<int16_t>(column.top + 40), edge5};
    ASSERT_EQ(Down(again), kGramClauseEdgeTracking);
    Track(kGramClauseEdgeTracking, again, Point{again.v, static_cast<int16_t>(edge5 - out * 175)});
    EXPECT_EQ(clause->fColumnCount, 5);
    Track(kGramClauseEdgeTracking, again, Point{again.v, static_cast<int16_t>(edge5 - out * 59)});
    EXPECT_EQ(clause->fColumnCount, 4) << "the empty last column goes";
    fView->MouseUp(PointF{}, kGramClauseEdgeTracking);
  }
}

TEST_F(GramViewTest, ClicksSelectAndShiftClicksToggleOneItem) {
  Make(kGramGreek);
  TGramObject* a = AddPlain(fDoc.get(), 1);
  TGramObject* b = AddPlain(fDoc.get(), 2);
  auto centre = [](TGramObject* item) { return item->Centre(); };
  QuorvaEvent plain;
  QuorvaEvent shift;
  shift.shift = true;
  bool handled = false;
  fView->Click(plain, handled, centre(a));
  EXPECT_TRUE(handled);
  EXPECT_TRUE(a->fSelected);
  fView->Click(shift, handled, centre(b));
  EXPECT_TRUE(a->fSelected);
  EXPECT_TRUE(b->fSelected);
  fView->Click(shift, handled, centre(a));
  EXPECT_FALSE(a->fSelected) << "a shift-click deselects only that item";
  EXPECT_TRUE(b->fSelected);
  fView->Click(plain, handled, centre(a));
  EXPECT_TRUE(a->fSelected);
  EXPECT_FALSE(b->fSelected) << "a plain click leaves only the clicked item selected";
  // A click on nothing clears the selection.
  fView->Click(plain, handled, Point{static_cast<int16_t>(fDoc->GetElementsTop(true) + 300), 900});
  EXPECT_FALSE(a->fSelected);
}

TEST_F(GramViewTest, ADragStartsOnAnItemsHeadNotInItsText) {
  Make(kGramGreek);
  static int16_t sKind = 0;
  sKind = 0;
  auto saved = gGramViewHooks.startDrag;
  gGramViewHooks.startDrag = [](TGramDocView*, int16_t kind) {
    sKind = kind;
    return true;
  };
  // A character list, as the palette makes it.
  fDoc->fElements->EnsureColumns(fDoc.get(), 3);
  TGramInfoRec rec;
  rec.fKind = kProtoGramKind;
  rec.fHasText = true;
  rec.fItemID = 7;
  TGramObject* item = nullptr;
  CreateItemFromRecord(fDoc.get(), nullptr, nullptr, 3, 1, fDoc->fElements->GetColumnList(3), true, rec, item);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->fText, nullptr);
  Rect text;
  TGramObject* hit = nullptr;
  item->HitTestText(text, hit, item->Centre());
  const Point inText{static_cast<int16_t>((text.top + text.bottom) / 2), static_cast<int16_t>((text.left + text.right) / 2)};
  bool dragging = false;
  QuorvaEvent event;
  fView->BeginDrag(PointF{static_cast<float>(inText.h), static_cast<float>(inText.v)}, event, dragging);
  EXPECT_EQ(sKind, 0) << "a drag from the text field selects text instead";
  EXPECT_EQ(fDoc->fDragSourceItem, nullptr);

  Rect head;
  item->HitTest(head, hit, item->Centre());
  ASSERT_LT(head.left, head.right) << "the item has a head to grab";
  const Point onHead{static_cast<int16_t>((head.top + head.bottom) / 2), static_cast<int16_t>((head.left + head.right) / 2)};
  fView->BeginDrag(PointF{static_cast<float>(onHead.h), static_cast<float>(onHead.v)}, event, dragging);
  EXPECT_TRUE(dragging);
  EXPECT_EQ(sKind, kGramDragKind);
  EXPECT_EQ(fDoc->fDragSourceItem, item);
  gGramViewHooks.startDrag = saved;
}

TEST_F(GramViewTest, DraggingAConnectorsEndWidensItsSpanAsAnUndoableStep) {
  InstallConstructUndo();
  Make(kGramGreek);
  fDoc->fElements->EnsureColumns(fDoc.get(), 4);
  TGramInfoRec rec;
  rec.fKind = kWithinGramKind;
  rec.fHasText = true;
  rec.fItemID = 3;
  GetNewItemFrame(fDoc.get(), nullptr, nullptr, 1, 1, rec.fFrame);
  rec.fFrame.top = static_cast<int16_t>(fDoc->GetElementsTop(false) + 40);
  rec.fFrame.bottom = static_cast<int16_t>(rec.fFrame.top + 30);
  TGramObject* made = nullptr;
  CreateItemFromRecord(fDoc.get(), nullptr, nullptr, 0, 1, fDoc->fConnectors.get(), false, rec, made);
  auto* connector = dynamic_cast<TConnectGram*>(made);
  ASSERT_NE(connector, nullptr);
  connector->fFirstColumn = 1;
  connector->fLastColumn = 2;
  // The box where its span puts it.
  connector->fFrame.right = ConnectorBoxRight(fDoc->fViewBounds, kGramGreek, 1, 2, connector->fBoxWidth, 0, false);
  connector->fFrame.left = static_cast<int16_t>(connector->fFrame.right - connector->fBoxWidth);
  connector->ComputeLegs();
  connector->AfterMove(false, false, 0, 0);
  const Rect handle = connector->fRightHandle;
  ASSERT_LT(handle.left, handle.right);
  Point at{static_cast<int16_t>((handle.top + handle.bottom) / 2), static_cast<int16_t>((handle.left + handle.right) / 2)};
  ASSERT_EQ(Down(at), kGramHandleTracking);
  ASSERT_NE(fDoc->fUndoManager, nullptr);
  EXPECT_EQ(fDoc->fUndoManager->GetCurrent()->fCommandCode, 'G');
  for (int step = 0; step < 40 && connector->fLastColumn < 3; ++step) {
    const Point next{at.v, static_cast<int16_t>(at.h + 4)};
    Track(kGramHandleTracking, at, next);
    at = next;
  }
  EXPECT_EQ(connector->fLastColumn, 3);
  EXPECT_EQ(connector->fFirstColumn, 1);
  fView->MouseUp(PointF{static_cast<float>(at.h), static_cast<float>(at.v)}, kGramHandleTracking);

  fDoc->fUndoManager->Undo();
  auto* back = dynamic_cast<TConnectGram*>(fDoc->fConnectors->GetGramObject(1));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->fLastColumn, 2);
}

TEST_F(GramViewTest, TheDepthButtonServesOnlyAColumnWhoseFirstItemIsUnderTheMouse) {
  Make(kGramGreek);
  TTestClause* clause = AddClause(3);
  TGramObject* first = AddPlain(fDoc.get(), 2, 401, clause);
  const int16_t top = fDoc->ContainerColumnsTop(clause);
  fView->UpdateDepthButton(Point{static_cast<int16_t>(top + 10), static_cast<int16_t>(first->fFrame.left + 5)});
  EXPECT_EQ(fDoc->fDepthClause, clause);
  EXPECT_EQ(fDoc->fDepthColumn, 2);
  Rect empty;
  GetColumnRect(fDoc.get(), clause, 3, top, empty);
  fView->UpdateDepthButton(Point{static_cast<int16_t>(top + 10), static_cast<int16_t>(empty.left + 50)});
  EXPECT_EQ(fDoc->fDepthClause, nullptr);
  EXPECT_EQ(fDoc->fDepthColumn, 0);
}

}  // namespace
