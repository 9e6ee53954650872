// The search field around its styled text field, and the quick-entry box.
#include <QTest>
#include <gtest/gtest.h>

#include "../text/layout/fixed_metrics_render.h"
#include "controls/control_factory.h"
#include "controls/quick_entry.h"
#include "controls/search_field.h"
#include "controls/user_text_controls.h"
#include "controls_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/records/quick_entry.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

class SearchFieldTest : public ControlsTest {
 protected:
  TSearchFieldControl* NewField(int16_t clearItem) {
    TSearchFieldItemInfo info;
    info.fRelatedItem = 21;
    info.fFurtherItem = clearItem;
    TControl* made = nullptr;
    CreateControlOfKind(20, Rect{10, 10, 34, 210}, &info, made, View());
    auto* field = dynamic_cast<TSearchFieldControl*>(made);
    if (field != nullptr && field->TextObject()->fText != nullptr) {
      field->TextObject()->fText->fRender = &fRender;
    }
    return field;
  }
  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
};

TEST_F(SearchFieldTest, TheClearButtonShowsOnlyWhileThereIsText) {
  TSearchFieldControl* field = NewField(22);
  ASSERT_NE(field, nullptr);
  auto* inner = dynamic_cast<TEditUserTextControl*>(field->TextControl());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->fSearchField, field);
  EXPECT_EQ(inner->GetTextObject(), field->TextObject());
  ASSERT_NE(field->ClearButton(), nullptr);
  EXPECT_EQ(field->TextObject()->fRightMargin, 20);
  EXPECT_EQ(field->TextObject()->fLeftMargin, 4);
  EXPECT_TRUE(field->ClearButton()->IsHidden());

  field->SetTextW(u"Jerusalem");
  EXPECT_FALSE(field->ClearButton()->IsHidden());
  std::u16string text;
  field->GetTextW(text);
  EXPECT_EQ(text, u"Jerusalem");
  field->SetTextW(u"");
  EXPECT_TRUE(field->ClearButton()->IsHidden());

  // A typed character reaches the field's text and brings the button back.
  QWidget* w = ShownWidget(inner);
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w->window());
  w->setFocus();
  QTest::keyClick(w, Qt::Key_K);
  field->GetTextW(text);
  EXPECT_EQ(text, u"k");
  EXPECT_FALSE(field->ClearButton()->IsHidden());

  // A text outside MacRoman is kept as Unicode.
  field->SetTextW(u"\u05d0\u05de\u05df");
  field->GetTextW(text);
  EXPECT_EQ(text, u"\u05d0\u05de\u05df");
}

TEST_F(SearchFieldTest, PartsFollowTheFieldsFrameAndMoves) {
  TSearchFieldControl* field = NewField(22);
  ASSERT_NE(field, nullptr);
  field->SetFrame(Rect{100, 50, 124, 250});
  const Rect t = field->TextControl()->Bounds();
  EXPECT_EQ(t.top, 101);
  EXPECT_EQ(t.left, 50);
  const Rect clear = field->ClearButton()->Bounds();
  EXPECT_EQ(clear.left, t.right - 18);
  EXPECT_EQ(clear.top, (t.top + t.bottom - 16) / 2);
  field->MoveTo(Point{110, 60});
  EXPECT_EQ(field->TextControl()->Bounds().left, 60);
  EXPECT_EQ(field->ClearButton()->Bounds().left, clear.left + 10);
  // Without a clear button the field still forwards to its text.
  TSearchFieldControl* plain = NewField(0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->ClearButton(), nullptr);
  plain->SetTextW(u"Ruth");
  plain->SelectAll();
  TControlTextState state;
  plain->GetTextState(state);
  EXPECT_EQ(state.selEnd, 4);
}

class QuickEntryTest : public ControlsTest {
 protected:
  TQuickEntryControl* NewBox(int16_t height) {
    auto* box = new TQuickEntryControl(View(), 40, 30);
    box->SetFrame(Rect{0, 0, height, 200});
    return box;
  }
};

TEST_F(QuickEntryTest, RowMetricsBySize) {
  struct Case {
    int32_t size;
    int16_t row, heading, text, hover;
  };
  const Case cases[] = {{1, 12, 7, 8, -1}, {4, 17, 10, 12, 6}, {7, 34, 20, 24, 36}, {0, 17, 10, 12, 6}, {9, 17, 10, 12, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const TQuickEntryMetrics m = QuickEntryRowHeight(c.size);
    EXPECT_EQ(m.rowHeight, c.row);
    EXPECT_EQ(m.headingSize, c.heading);
    EXPECT_EQ(m.textSize, c.text);
    EXPECT_EQ(m.hoverCorrection, c.hover);
  }
}

TEST_F(QuickEntryTest, TheScrollRangeFollowsTheOverflow) {
  struct Case {
    int32_t entries;
    int16_t height;
    int32_t maximum;
    bool barShown;
  };
  // Rows are 17 high: 4 rows fill 68 exactly (overflow 0 still scrolls);
  // 2 rows leave 34 and 3 rows 17 to spare.
  const Case cases[] = {{4, 68, 1, true}, {2, 68, 0, false}, {3, 68, 0, false}, {10, 68, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries * 1000 + c.height);
    TQuickEntryControl* box = NewBox(c.height);
    for (int32_t i = 1; i <= c.entries; ++i) box->Entries()->Add(1, 0, static_cast<int16_t>(i), 0, "e", "");
    box->ResetList(0);
    EXPECT_EQ(box->ScrollMaximum(), c.maximum);
    ASSERT_NE(box->ScrollBar(), nullptr);
    EXPECT_EQ(box->ScrollBar()->IsHidden(), !c.barShown);
    EXPECT_EQ(box->SelectedRow(), 0);
  }
}

TEST_F(QuickEntryTest, KeysSkipHeadingsAndStopAtTheEnds) {
  TQuickEntryControl* box = NewBox(68);
  TQuickEntryArray* e = box->Entries();
  e->Add(0, 0, 3, 0, "", "");  // a heading
  e->Add(5, 0, 11, 0, "Gen", "Genesis");
  e->Add(0, 0, 4, 0, "", "");
  e->Add(5, 0, 12, 0, "Exod", "Exodus");
  e->Add(6, 0, 13, 0, "Lev", "");
  box->ResetList(2);
  EXPECT_EQ(box->SelectedRow(), 4);
  std::string text;
  box->GetText(text);
  EXPECT_EQ(text, "Exod");
  EXPECT_EQ(box->GetValue(), 12);
  EXPECT_EQ(box->GetMaximum(), 5);
  EXPECT_TRUE(box->KeySelected());
  box->DoKeyDown(31, 0, false);
  box->DoKeyDown(31, 0, false);
  EXPECT_EQ(box->SelectedRow(), 5);
  // Row 5 ends at 102: the box of 68 scrolls it into view.
  EXPECT_EQ(box->Offset(), 6 * 17 - 68);
  box->DoKeyDown(30, 0, false);
  box->DoKeyDown(30, 0, false);
  box->DoKeyDown(30, 0, false);
  EXPECT_EQ(box->SelectedRow(), 2);
  EXPECT_EQ(box->Offset(), 17);
}

TEST_F(QuickEntryTest, WheelTurnsStayInRangeAndAClickOnAnEntryReports) {
  TQuickEntryControl* box = NewBox(68);
  for (int32_t i = 1; i <= 10; ++i) box->Entries()->Add(1, 0, static_cast<int16_t>(i), 0, "w", "");
  box->ResetList(0);
  QuorvaEvent wheel = BlankEvent();
  box->DoMouseWheel(wheel, 0, 40);
  EXPECT_EQ(box->Offset(), 0);
  box->DoMouseWheel(wheel, 0, -50);
  EXPECT_EQ(box->Offset(), 50);
  EXPECT_EQ(box->ScrollBar()->GetValue(), 3);
  box->DoMouseWheel(wheel, 0, -5000);
  EXPECT_EQ(box->Offset(), 7 * 16);

  box->DoMouseWheel(wheel, 0, 5000);
  // With the hover correction of 6, points 11 to 27 lie over row 1.
  EXPECT_TRUE(box->MouseMoved(wheel, Point{20, 30}));
  EXPECT_EQ(box->SelectedRow(), 1);
  EXPECT_FALSE(box->KeySelected());
  // Over the scroll bar the point is outside.
  EXPECT_FALSE(box->MouseMoved(wheel, Point{20, 195}));
  EXPECT_EQ(box->SelectedRow(), 0);

  QWidget* w = ShownWidget(box);
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{30}));
}

}  // namespace
