// The picture-document base without a window: marquee selection, hand
// scrolling, page keys and the kinds of the family, which stand in as small
// test subclasses until their own windows exist.

#include <gtest/gtest.h>

#include "windows/picture/proto_pict_doc.h"

namespace {

// A picture-like document of any kind with a fixed drawing size.
class TTestPictDoc : public TProtoPictDoc {
 public:
  TTestPictDoc(int16_t kind, int32_t width, int32_t height)
      : TProtoPictDoc(nullptr, kind), fWidth(width), fHeight(height) {
    UpdateScrollRanges();
  }
  void UpdateScrollRanges() override {
    Rect c;
    GetContentRect(c);
    SetBarMaximum(true, std::max(0, fWidth - (c.right - c.left)) / 16);
    SetBarMaximum(false, std::max(0, fHeight - (c.bottom - c.top)) / 16);
  }
  int32_t fWidth, fHeight;
};

}  // namespace

TEST(ProtoPictDoc, MarqueeOfFivePixelsOrLessSelectsNothing) {
  TTestPictDoc doc(kPictureDocKind, 2000, 2000);
  Rect c;
  doc.GetContentRect(c);  // 0,0 .. 384,584
  struct Case {
    Rect r;
    bool shown;
  };
  const Case cases[] = {
      {{10, 10, 15, 15}, false},           // 5 x 5
      {{10, 10, 16, 16}, true},            // 6 x 6
      {{10, 10, 16, 15}, false},           // 6 high, 5 wide
      {{-20, -20, 4, 40}, false},          // clamped to 4 high
      {{380, 100, 500, 200}, false},       // clamped at the content's bottom to 4 high
      {{100, 100, 200, 300}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.r.top << "," << k.r.left << "," << k.r.bottom << "," << k.r.right);
    doc.SelectInRect(k.r);
    EXPECT_EQ(doc.HasSelection(), k.shown);
    if (k.shown) {
      EXPECT_GE(doc.fMarqueeRect.top, 0);
      EXPECT_LE(doc.fMarqueeRect.bottom, c.bottom);
    }
  }
}

TEST(ProtoPictDoc, HandScrollingStopsAtZeroAndAtTheMaximumRememberedAtMouseDown) {
  TTestPictDoc doc(kAtlasDocKind, 4000, 3000);
  const int32_t hMax = doc.GetBarMaximum(true);
  const int32_t vMax = doc.GetBarMaximum(false);
  ASSERT_GT(hMax, 0);
  doc.BeginHandScroll();
  // The range shrinks during the drag; the drag keeps what it remembered.
  doc.SetBarMaximum(true, 1);
  doc.SetBarMaximum(false, 1);
  EXPECT_FALSE(doc.TrackHandScroll(Point{0, 0}, Point{50, 50}));  // past the top-left corner
  EXPECT_EQ(doc.fHOffset, 0);
  EXPECT_EQ(doc.fVOffset, 0);
  EXPECT_TRUE(doc.TrackHandScroll(Point{0, 0}, Point{-30000, -30000}));
  EXPECT_EQ(doc.fHOffset, 16 * hMax);
  EXPECT_EQ(doc.fVOffset, 16 * vMax);
  EXPECT_TRUE(doc.TrackHandScroll(Point{0, 0}, Point{20, 7}));
  EXPECT_EQ(doc.fHOffset, 16 * hMax - 7);
  EXPECT_EQ(doc.fVOffset, 16 * vMax - 20);
  EXPECT_TRUE(doc.fMoved);
}

TEST(ProtoPictDoc, KindsWithoutAHorizontalBarKeepTheFullHeightAndOffsetZero) {
  for (int16_t kind : {kStackDocKind, kPaperDocKind, kOrganizeDocKind}) {
    SCOPED_TRACE(kind);
    TTestPictDoc doc(kind, 5000, 5000);
    Rect c;
    doc.GetContentRect(c);
    EXPECT_EQ(c.bottom, doc.fModelBounds.bottom);
    doc.BeginHandScroll();
    doc.TrackHandScroll(Point{0, 0}, Point{-100, -100});
    EXPECT_EQ(doc.fHOffset, 0);
    EXPECT_EQ(doc.fVOffset, 100);
  }
}

TEST(ProtoPictDoc, HomeAndEndKeysStayInsideTheRange) {
  TTestPictDoc doc(kTimeDocKind, 1000, 1000);  // vertical maximum below 32
  const QuorvaEvent event;
  doc.DoPageKey(kEndKey, event);
  EXPECT_EQ(doc.fVOffset, 16 * doc.GetBarMaximum(false));
  EXPECT_GE(doc.fVOffset, 0);
  doc.fHOffset = 50;
  doc.DoPageKey(kHomeKey, event);
  EXPECT_EQ(doc.fHOffset, 0);
  EXPECT_EQ(doc.fVOffset, 0);
  TTestPictDoc threeD(k3DDocKind, 1000, 1000);  // no bars at all
  threeD.fVOffset = 5;
  threeD.DoPageKey(kHomeKey, event);
  EXPECT_EQ(threeD.fVOffset, 5);
}

TEST(ProtoPictDoc, BarStepsAndCommands) {
  TTestPictDoc doc(kDiagramDocKind, 3000, 3000);
  Rect c;
  doc.GetContentRect(c);
  EXPECT_EQ(doc.GetScrollDelta(false, 0, 0, 0), -16);
  EXPECT_EQ(doc.GetScrollDelta(false, 3, 0, 0), (c.bottom - c.top) - 16);
  EXPECT_EQ(doc.GetScrollDelta(true, 5, 2, 7), 80);
  EXPECT_EQ(doc.GetScrollDelta(true, 6, 2, 7), 0);
  EXPECT_TRUE(doc.DoMenuCommand(38));
  EXPECT_EQ(doc.fVOffset, 16);
  EXPECT_TRUE(doc.DoMenuCommand(37));
  EXPECT_TRUE(doc.DoMenuCommand(37));
  EXPECT_EQ(doc.fVOffset, 0);
  EXPECT_TRUE(doc.DoMenuCommand(12));  // view mode 0: handled, nothing
}

TEST(ProtoPictDoc, KeepViewCenterKeepsAnOffsetWhoseRangeWasEmpty) {
  TTestPictDoc doc(kAtlasDocKind, 4000, 100);  // no vertical range
  doc.fHOffset = 160;
  doc.fVOffset = 0;
  doc.fWidth = 8000;
  doc.fHeight = 8000;
  doc.KeepViewCenter();
  EXPECT_GT(doc.fHOffset, 160);
  EXPECT_EQ(doc.fVOffset, 0);
}

TEST(ProtoPictDoc, OnlyTheLibraryAndTheThreeDViewCannotBeSaved) {
  for (int16_t kind : {10, 11, 12, 14, 18, 20, 21}) {
    TTestPictDoc doc(kind, 10, 10);
    EXPECT_TRUE(doc.CanSave()) << kind;
  }
  for (int16_t kind : {51, 80}) {
    TTestPictDoc doc(kind, 10, 10);
    EXPECT_FALSE(doc.CanSave()) << kind;
  }
}

TEST(ProtoPictDocView, ControlDragScrollsTheDocumentByHand) {
  TTestPictDoc doc(kAtlasDocKind, 4000, 3000);
  TProtoPictDocView view(nullptr, &doc, Rect{0, 0, 400, 600});
  QuorvaEvent event;
  event.control = true;
  int16_t tracking = 0;
  bool autoScrollOff = false;
  view.MouseDown(PointF{300, 200}, event, tracking, autoScrollOff);
  ASSERT_EQ(tracking, kTrackHand);
  PointF previous{300, 200}, current{260, 180};
  bool handled = false;
  view.MouseTrack(tracking, previous, current, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(doc.fHOffset, 40);
  EXPECT_EQ(doc.fVOffset, 20);
  view.MouseUp(current, tracking);
}

TEST(ProtoPictDocView, TheMeasuringLineFollowsTheMouseOnlyWhileActive) {
  TTestPictDoc doc(kAtlasDocKind, 4000, 3000);
  TProtoPictDocView view(nullptr, &doc, Rect{0, 0, 400, 600});
  QuorvaEvent event;
  view.MouseMoved(event, Point{50, 60});
  EXPECT_EQ(doc.fMeasurePoints->Count(), 0);  // no line yet

  doc.StartMeasuringLine(Point{10, 20});
  doc.AddMeasuringCorner(Point{30, 40});
  view.MouseMoved(event, Point{50, 60});
  PointF previous{60, 50}, current{90.6f, 70.4f};
  bool handled = false;
  view.MouseTrack(kTrackMeasure, previous, current, handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(doc.fMeasurePoints->Count(), 3);
  const Point start = doc.fMeasurePoints->GetItem(1);
  const Point first = doc.fMeasurePoints->GetItem(2);
  const Point last = doc.fMeasurePoints->GetItem(3);
  EXPECT_EQ(start.v, 10);
  EXPECT_EQ(first.h, 20);  // the start's copy stays where the corner fixed it
  EXPECT_EQ(last.v, 70);
  EXPECT_EQ(last.h, 91);
  // The wheel moves the last corner by its amount, vertical in the high half.
  doc.DoMouseWheel(event, static_cast<int32_t>((5u << 16) | uint16_t(-3)));
  EXPECT_EQ(doc.fMeasurePoints->GetItem(3).v, 75);
  EXPECT_EQ(doc.fMeasurePoints->GetItem(3).h, 88);

  doc.SetMarqueeVisible(true);
  doc.EndMeasuringLine();
  EXPECT_FALSE(doc.fMeasureActive);
  EXPECT_FALSE(doc.MarqueeVisible());
  EXPECT_EQ(doc.fMeasurePoints->Count(), 0);
  EXPECT_FALSE(doc.ExtendMeasuringLine(Point{1, 1}));
  doc.DoMouseWheel(event, 5 << 16);
  EXPECT_EQ(doc.fMeasurePoints->Count(), 0);
}

TEST(ProtoPictDocView, TheFooterBoxIsErasedOnlyWithABoxAndAHorizontalBar) {
  struct Case {
    int16_t kind, footer;
    bool want;
  };
  for (const Case& c : {Case{kAtlasDocKind, 175, true}, Case{kAtlasDocKind, 0, false}, Case{kStackDocKind, 175, false}}) {
    SCOPED_TRACE(c.kind);
    TTestPictDoc doc(c.kind, 4000, 3000);
    doc.fFooterBoxWidth = c.footer;
    TProtoPictDocView view(nullptr, &doc, Rect{0, 0, 400, 600});
    Rect erased{};
    ASSERT_EQ(view.EraseFooterBox(erased), c.want);
    if (!c.want) continue;
    EXPECT_EQ(erased.top, 386);
    EXPECT_EQ(erased.left, 0);
    EXPECT_EQ(erased.bottom, 400);
    EXPECT_EQ(erased.right, 174);
  }
}
