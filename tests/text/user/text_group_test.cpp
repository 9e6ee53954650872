// Grouped texts: rows of synthetic verses loaded on demand and trimmed, the
// selection across rows, copies and arrow keys across rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "text/user/user_text_utils.h"
#include "../layout/fixed_metrics_render.h"

using namespace textlay;

namespace {

constexpr int32_t kVersesPerRow = 10;

// "v<n> lorem ipsum", one line each, the rows' verses parted by returns.
std::string VerseText(int32_t n) { return "v" + std::to_string(n) + " lorem ipsum"; }

class TSyntheticGroup : public TUserTextGrp {
 public:
  void MakeTextElements(int32_t, int32_t element, bool& failed, bool atFront, bool) override {
    failed = false;
    const int32_t first = (element - 1) / kVersesPerRow * kVersesPerRow + 1;
    const int32_t count = std::min(kVersesPerRow, fVerseCount - first + 1);
    auto* row = new TMultiText(RowSetup());
    row->Text(1)->fRender = fRender;
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
      if (k > 0) text += '\r';
      row->fIndex->AddPair(static_cast<int32_t>(text.size()), 0);
      text += VerseText(first + k);
    }
    row->Text(1)->SetTextString(text, false);
    row->Text(1)->fInterlinearRows = fInterlinearRows;
    row->fFirstVerse = first;
    row->fVerseCount = count;
    if (atFront)
      fRows->Insert(row, 1);
    else
      fRows->Add(row);
    ++fMade;
  }
  void DoInterlinearAction(int16_t kind, TDictionary* params) override {
    int32_t start = 0, end = 0;
    bool reset = true;
    GetDictionaryLongIntOK(params, u"interlinear.startIndex LONGINT", start);
    GetDictionaryLongIntOK(params, u"interlinear.endIndex LONGINT", end);
    GetDictionaryBooleanOK(params, u"interlinear.doResetData BOOLEAN", reset);
    fActions.push_back({kind, start, end, reset});
  }
  struct Action {
    int16_t kind;
    int32_t start, end;
    bool reset;
  };
  TRender* fRender = nullptr;
  int32_t fMade = 0;
  int16_t fInterlinearRows = 0;
  std::vector<Action> fActions;
};

class TCopyingDoc : public TUserDocument {
 public:
  TCopyingDoc() : TUserDocument(nullptr) {}
  void CopyGroupSelection(TUserTextGrp* group, int32_t) override {
    fCopied.clear();
    for (int32_t n = 1; n <= group->RowCount(); ++n) {
      TText* t = group->Row(n)->Text(1);
      if (t->fSelEnd > t->fSelStart) fCopied += t->GetTextRange(t->fSelStart, t->fSelEnd - t->fSelStart);
    }
    ++fCopies;
  }
  std::string fCopied;
  int fCopies = 0;
};

// 10,000 verses in a group 200 wide; characters 5 wide, lines 10 high.
struct GroupFixture {
  explicit GroupFixture(float height) {
    group.fRender = &render;
    group.Init(&document, nullptr, BWRect{0, 200, 0, height}, "Test", 10, RGBColor{}, false);
    group.fVerseCount = 10000;
    group.ScrollToElement(1, false, false, false, true);
  }
  int32_t RowsAbove() {
    int32_t above = 0;
    for (int32_t n = 1; n <= group.RowCount(); ++n)
      if (group.RowTop(n) + static_cast<float>(group.Row(n)->fHeight) <= group.fBounds.top) ++above;
    return above;
  }
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TCopyingDoc document;
  TSyntheticGroup group;
};

}  // namespace

TEST(TextGroup, RowsLoadOnDemandAndFarRowsAreDropped) {
  GroupFixture f(100);
  ASSERT_EQ(f.group.RowCount(), 2);
  EXPECT_EQ(f.group.Row(1)->fHeight, 100);
  EXPECT_EQ(f.group.GetTopVerse(), 1);
  EXPECT_EQ(f.group.GetLineCount(), 10000);
  EXPECT_EQ(f.group.GetScrollLineCount(), 32767);

  // Scrolling down 60 lines, a line at a time: never more than four rows
  // above the view and one below the row at its bottom.
  for (int k = 0; k < 60; ++k) {
    f.group.ScrollBy(10, false);
    EXPECT_LE(f.RowsAbove(), 4);
  }
  EXPECT_EQ(f.group.GetTopVerse(), 61);
  EXPECT_LE(f.group.RowCount(), 7);
  const int32_t made = f.group.fMade;
  EXPECT_LT(made, 12);  // rows are made as needed, not all at once

  // Rows stay in element order and adjacent.
  for (int32_t n = 2; n <= f.group.RowCount(); ++n)
    EXPECT_EQ(f.group.Row(n)->fFirstVerse, f.group.Row(n - 1)->fFirstVerse + kVersesPerRow);

  // A jump far away reloads at the element; the line of the element is at the top.
  EXPECT_TRUE(f.group.ScrollToElement(5005, false, false, false, false));
  EXPECT_EQ(f.group.GetTopVerse(), 5005);
  EXPECT_EQ(f.group.ElementBelowTop(0), 5005);
  EXPECT_EQ(f.group.ElementBelowTop(3), 5008);

  // Scrolling up loads rows above and stops at the first line.
  f.group.ScrollToElement(15, false, false, false, false);
  f.group.ScrollBy(-10000, false);
  EXPECT_EQ(f.group.GetTopVerse(), 1);
  EXPECT_FLOAT_EQ(f.group.RowTop(1), 0);

  // At the end the scroll bar counts real lines.
  f.group.ScrollToElement(9999, false, false, false, false);
  f.group.ScrollBy(100000, false);
  EXPECT_NE(f.group.GetScrollLineCount(), 32767);
  EXPECT_EQ(f.group.Row(f.group.RowCount())->fFirstVerse + f.group.Row(f.group.RowCount())->fVerseCount - 1,
            10000);
}

TEST(TextGroup, DragSelectsAcrossRowsAndCopies) {
  GroupFixture f(300);
  ASSERT_GE(f.group.RowCount(), 3);
  TTextClickRec click;
  f.group.DoMouseDown(PointF{2, 5}, 1, false, false, false, click);
  EXPECT_EQ(f.group.fSelStartVerse, 1);
  EXPECT_EQ(f.group.fSelStartOffset, 0);
  EXPECT_FALSE(f.group.fMayTrimRows);
  bool outside = false;
  // Row 2, its sixth line (verse 16), third character.
  f.group.DoMouseTrack(PointF{11, 155}, click, outside);
  f.group.DoMouseUp(click);
  EXPECT_TRUE(f.group.fMayTrimRows);
  EXPECT_EQ(f.group.fSelEndVerse, 16);
  EXPECT_EQ(f.group.fSelEndOffset, 2);
  ASSERT_TRUE(f.group.HasSelection());
  f.group.CopySelection(0);
  EXPECT_EQ(f.document.fCopies, 1);
  std::string want;
  for (int32_t v = 1; v <= 10; ++v) want += (v > 1 ? "\r" : "") + VerseText(v);
  for (int32_t v = 11; v <= 15; ++v) want += VerseText(v) + "\r";
  want += "v1";
  EXPECT_EQ(f.document.fCopied, want);

  // Dragging back above the fixed end selects the other way.
  f.group.DoMouseDown(PointF{2, 125}, 1, false, false, false, click);  // verse 13
  f.group.DoMouseTrack(PointF{2, 45}, click, outside);                 // verse 5
  f.group.DoMouseUp(click);
  EXPECT_EQ(f.group.fSelStartVerse, 5);
  EXPECT_EQ(f.group.fSelEndVerse, 13);
  EXPECT_EQ(f.group.fFixedVerse, 13);

  // Copies span at most 501 elements.
  TRecordingAlertSink sink;
  TMapStrResource lists;
  lists.fTexts[{kRefusedActionAlertList, 8}] = "Copy at most %@ verses.";
  gLocalizableStrResource = &lists;
  SetAlertSink(&sink);
  f.group.fSelStartVerse = 10;
  f.group.fSelStartOffset = 0;
  f.group.fSelEndVerse = 510;
  EXPECT_TRUE(f.group.HasSelection());
  f.group.fSelEndVerse = 511;
  EXPECT_FALSE(f.group.HasSelection());
  SetAlertSink(nullptr);
  gLocalizableStrResource = nullptr;
  ASSERT_EQ(sink.fShown.size(), 1u);
  EXPECT_NE(sink.fShown[0].fText.find(u"500"), std::u16string::npos);
}

TEST(TextGroup, DoubleAndTripleClickSelectAWordInItsRow) {
  // A third click must not widen the word to its paragraph: the pane's
  // triple click looks the selected word up.
  for (int16_t clicks : {2, 3}) {
    SCOPED_TRACE(clicks);
    GroupFixture f(300);
    TTextClickRec click;
    // "v12 lorem ipsum": x 27 is inside "lorem".
    f.group.DoMouseDown(PointF{27, 115}, clicks, false, false, false, click);
    EXPECT_EQ(f.group.fSelStartVerse, 12);
    EXPECT_EQ(f.group.fSelStartOffset, 4);
    EXPECT_EQ(f.group.fSelEndVerse, 12);
    EXPECT_EQ(f.group.fSelEndOffset, 9);
    std::u16string selected;
    f.group.GetSelectedText(selected);
    EXPECT_EQ(selected, u"lorem");
    f.group.DoMouseUp(click);
    EXPECT_FALSE(f.group.fWordTracking);
  }
}

TEST(TextGroup, ArrowKeysCrossRows) {
  GroupFixture f(300);
  const int32_t verse10 = static_cast<int32_t>(VerseText(10).size());
  // The caret at the last character of row 1 (verse 10).
  f.group.ClickAt(PointF{static_cast<float>(5 * (verse10 - 1)) + 1, 95}, false, false);
  EXPECT_EQ(f.group.fSelStartVerse, 10);
  EXPECT_EQ(f.group.fSelStartOffset, verse10 - 1);
  f.group.DoArrowKey(kRightArrowKey, false, false);
  EXPECT_EQ(f.group.fSelStartVerse, 11);
  EXPECT_EQ(f.group.fSelStartOffset, 0);
  EXPECT_EQ(f.group.fCurrentRow, 2);
  f.group.DoArrowKey(kLeftArrowKey, false, false);
  EXPECT_EQ(f.group.fSelStartVerse, 10);
  EXPECT_EQ(f.group.fSelStartOffset, verse10 - 1);
  // Down from the last line keeps the column.
  f.group.ClickAt(PointF{11, 95}, false, false);
  f.group.DoArrowKey(kDownArrowKey, false, false);
  EXPECT_EQ(f.group.fSelStartVerse, 11);
  EXPECT_EQ(f.group.fSelStartOffset, 2);
  f.group.DoArrowKey(kUpArrowKey, false, false);
  EXPECT_EQ(f.group.fSelStartVerse, 10);
  EXPECT_EQ(f.group.fSelStartOffset, 2);
  // Shift extends over the row boundary.
  f.group.DoArrowKey(kDownArrowKey, true, false);
  EXPECT_EQ(f.group.fSelStartVerse, 10);
  EXPECT_EQ(f.group.fSelEndVerse, 11);
}

TEST(TextGroup, SelectAllPutsTheCaretAtTheEndOnlyWhenTheLastElementIsLoaded) {
  GroupFixture f(300);
  f.group.SelectAll(true);
  EXPECT_EQ(f.group.fSelStartVerse, 10000);
  for (int32_t n = 1; n <= f.group.RowCount(); ++n) EXPECT_FALSE(f.group.Row(n)->fSelected[1]);
  f.group.SelectAll(false);
  EXPECT_EQ(f.group.fSelStartVerse, 1);
  EXPECT_TRUE(f.group.Row(1)->fSelected[1]);
  f.group.fVerseCount = 25;  // the loaded rows now reach the last element
  f.group.ScrollToElement(21, false, false, false, true);
  f.group.SelectAll(true);
  TMultiText* last = f.group.Row(f.group.RowCount());
  EXPECT_TRUE(last->fSelected[1]);
  EXPECT_EQ(last->Text(1)->fSelStart, last->Text(1)->fLength);
}

TEST(TextGroup, HomeAndEndWorkInTheRowOfTheSelection) {
  GroupFixture f(300);
  TTextClickRec click;
  // Verse 13 ("v13 lorem ipsum"), inside "lorem"; row 2.
  f.group.DoMouseDown(PointF{32, 125}, 1, false, false, false, click);
  f.group.DoMouseUp(click);
  ASSERT_EQ(f.group.fSelStartVerse, 13);
  MoveByWordOrToLineEdge(&f.group, true, false, true);  // End
  EXPECT_EQ(f.group.fCurrentRow, 2);
  EXPECT_EQ(f.group.fSelStartVerse, 13);
  EXPECT_EQ(f.group.fSelEndVerse, 13);
  EXPECT_EQ(f.group.fSelStartOffset, 15);
  EXPECT_EQ(f.group.fSelEndOffset, 15);
  EXPECT_EQ(f.group.fFixedOffset, 15);
  // Shift-Home from there takes the whole verse, the far end kept.
  MoveByWordOrToLineEdge(&f.group, false, true, true);
  EXPECT_EQ(f.group.fSelStartVerse, 13);
  EXPECT_EQ(f.group.fSelStartOffset, 0);
  EXPECT_EQ(f.group.fSelEndOffset, 15);
  std::u16string selected;
  f.group.GetSelectedText(selected);
  EXPECT_EQ(selected, u"v13 lorem ipsum");
}

TEST(TextGroup, SelectionRectanglesAndLinesAcrossRows) {
  GroupFixture f(300);
  TTextClickRec click;
  bool outside = false;
  f.group.DoMouseDown(PointF{0, 45}, 1, false, false, false, click);   // verse 5, offset 0
  f.group.DoMouseTrack(PointF{11, 125}, click, outside);               // verse 13, offset 2
  f.group.DoMouseUp(click);
  ASSERT_EQ(f.group.fSelEndVerse, 13);
  TBWRectArray* rects = f.group.GetSelectionRects();
  ASSERT_EQ(rects->GetCount(), 9);  // lines 5-10 of row 1, 1-3 of row 2
  EXPECT_FLOAT_EQ(rects->Get(1).top, 40);
  EXPECT_FLOAT_EQ(rects->Get(9).top, 120);
  EXPECT_FLOAT_EQ(rects->Get(9).right, 10);
  delete rects;
  BWRect bounds;
  f.group.GetSelectionBounds(bounds);
  EXPECT_FLOAT_EQ(bounds.top, 40);
  EXPECT_FLOAT_EQ(bounds.bottom, 100);

  int32_t line = 0;
  TText* text = nullptr;
  f.group.LineAtOffset(150, line, text);
  EXPECT_EQ(line, 16);
  EXPECT_EQ(text, f.group.Row(2)->Text(1));

  // Interlinear records move with the rows and go when the rows are reloaded.
  auto* info = new TInterlinearInfo(3);
  info->fColumns = new TColumnArray();
  auto* column = new TInterlinearColumn();
  column->fRect = BWRect{0, 10, 200, 210};
  info->fColumns->Add(column);
  f.group.fInterlinearInfos->Add(info);
  f.group.fInterlinearCount = 1;
  f.group.ScrollBy(125, false);
  EXPECT_FLOAT_EQ(column->fRect.top, 75);
  int32_t row = 0;
  float above = 0;
  f.group.TopPosition(row, line, above);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(line, 3);
  EXPECT_FLOAT_EQ(above, 100);
  f.group.ScrollToElement(2, false, false, false, false);
  EXPECT_TRUE(info->fFlag);  // marked for redrawing
  f.group.ScrollToElement(5000, false, false, false, false);
  EXPECT_EQ(f.group.fInterlinearInfos->Count(), 0);
  EXPECT_EQ(f.group.fInterlinearCount, 0);
}

TEST(TextGroup, RowsReportTheirComingAndGoingToTheSubclass) {
  GroupFixture f(100);
  for (const auto& a : f.group.fActions) EXPECT_NE(a.kind, 2);  // plain rows are not reported made
  f.group.fActions.clear();
  f.group.fInterlinearRows = 1;
  f.group.ScrollToElement(5005, false, false, false, false);
  // The old rows went (kind 4 with their elements), the new ones came (kind 2).
  auto find = [&](int16_t kind, int32_t start) {
    return std::find_if(f.group.fActions.begin(), f.group.fActions.end(),
                        [&](const auto& a) { return a.kind == kind && a.start == start; });
  };
  const auto gone = find(4, 1);
  ASSERT_NE(gone, f.group.fActions.end());
  EXPECT_EQ(gone->end, 10);
  const auto made = find(2, 5001);
  ASSERT_NE(made, f.group.fActions.end());
  EXPECT_EQ(made->end, 5010);
  EXPECT_FALSE(made->reset);
}
