// The diagram viewer of the pane documents: marking search hits, forgetting
// itself in tool panes, drawing clipped with its border, redrawing its frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "../tagparse/verse_group_fixture.h"
#include "panes/core/pane_test_support.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"
#include "panes/diagram/diagram_test_support.h"
#include "panes/diagram/pane_diagram_viewer.h"
#include "platform/data/byte_buffer.h"
#include "text/records/text_records.h"
#include "text/user/user_document.h"

namespace {

template <class R>
void AppendUnswapped(std::vector<uint8_t>& out, const R& rec) {
  int32_t size = 0;
  rec.WriteToBuffer(nullptr, size, false);
  TByteBuffer buffer(size);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, false);
  out.insert(out.end(), buffer.data.begin(), buffer.data.end());
}

void AppendUnswappedInt32(std::vector<uint8_t>& out, int32_t value) {
  TByteBuffer buffer(4);
  buffer.PutInt32(0, value, false);
  out.insert(out.end(), buffer.data.begin(), buffer.data.end());
}

// Version 7, the head record, a first list with one line and a second list
// of `words` words side by side, the first linked.
std::vector<uint8_t> Embedded(int32_t words) {
  std::vector<uint8_t> out;
  AppendUnswappedInt32(out, 7);
  AppendUnswapped(out, TDiagramDocRec{});
  AppendUnswappedInt32(out, 1);
  TObjectInfoRec line;
  line.fTypeCode = kLineObject;
  line.fRect = Rect{30, 20, 30, 200};
  AppendUnswapped(out, line);
  AppendUnswappedInt32(out, words);
  for (int32_t i = 0; i < words; ++i) {
    TObjectInfoRec info;
    info.fTypeCode = kTextObject;
    info.fRect = Rect{10, static_cast<int16_t>(20 + 60 * i), 26, static_cast<int16_t>(70 + 60 * i)};
    AppendUnswapped(out, info);
    TTextObjectInfoRec text;
    text.fText = "w";
    text.fColorCode = 1;
    text.fLinkNumber = i == 0 ? 5 : 0;
    AppendUnswapped(out, text);
  }
  return out;
}

const RGBColor kHitsColor{0xEEEE, 0x1111, 0x2222};
bool SameRGB(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
const RGBColor kRefColor{0x1111, 0x2222, 0xEEEE};

class TStyledPane : public panetest::TTestPane {
 public:
  using TTestPane::TTestPane;
  void GetHitsColor(uint8_t& flag, RGBColor& color) override {
    flag = 1;
    color = kHitsColor;
  }
  void GetRefColor(uint8_t& style, RGBColor& color) override {
    style = 4;
    color = kRefColor;
  }
};

std::vector<int64_t> gPositions;
std::vector<std::pair<TProtoPane*, TDiagramViewer*>> gForgotten;

class PaneDiagramViewerTest : public panetest::PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    gPositions.clear();
    gForgotten.clear();
    gDiagramHitPositions = [](TProtoPaneDoc*, int32_t unit, std::vector<int64_t>& positions) {
      if (unit != 12) return false;
      positions = gPositions;
      return true;
    };
    gForgetPaneDiagram = [](TProtoPane* pane, TDiagramViewer* viewer) { gForgotten.emplace_back(pane, viewer); };
  }
  void TearDown() override {
    gDiagramHitPositions = nullptr;
    gForgetPaneDiagram = nullptr;
    PaneDocTest::TearDown();
  }
  std::unique_ptr<TStyledPane> MakePane(int32_t kind = kToolPane) {
    return std::make_unique<TStyledPane>(fDoc.get(), kind);
  }
};

TEST_F(PaneDiagramViewerTest, HitsMarkOnlyNumbersAboveOneWithinTheSecondList) {
  auto pane = MakePane();
  TByteBuffer data;
  data.data = Embedded(3);
  // 0 and 1 stand for no object; 99 lies past the list.
  gPositions = {0, 1, 2, 4, 99, -3};
  TDiagramViewer viewer(&data, false, 12, 0, pane.get(), nullptr, 40);
  ASSERT_EQ(viewer.fSecondList->Count(), 3);
  EXPECT_TRUE(SameRGB(GetDiagramObject(viewer.fSecondList->fObjects, 1)->fColor, kHitsColor));
  EXPECT_FALSE(SameRGB(GetDiagramObject(viewer.fSecondList->fObjects, 2)->fColor, kHitsColor));
  EXPECT_TRUE(SameRGB(GetDiagramObject(viewer.fSecondList->fObjects, 3)->fColor, kHitsColor));
  EXPECT_FALSE(SameRGB(GetDiagramObject(viewer.fFirstList->fObjects, 1)->fColor, kHitsColor));

  // Another unit has no hits.
  TDiagramViewer other(&data, false, 13, 0, pane.get(), nullptr, 40);
  EXPECT_FALSE(SameRGB(GetDiagramObject(other.fSecondList->fObjects, 1)->fColor, kHitsColor));
}

TEST_F(PaneDiagramViewerTest, EmptyOrDamagedDataGivesWhatCouldBeRead) {
  auto pane = MakePane();
  TDiagramViewer none(nullptr, false, 12, 0, pane.get(), nullptr, 40);
  EXPECT_EQ(none.fFirstList->Count() + none.fSecondList->Count(), 0);
  EXPECT_FALSE(none.fDamaged);

  TByteBuffer data;
  data.data = Embedded(3);
  data.data.resize(data.data.size() - 100);  // the third word is cut off
  gPositions = {2, 3, 4};
  TDiagramViewer cut(&data, false, 12, 0, pane.get(), nullptr, 40);
  EXPECT_TRUE(cut.fDamaged);
  EXPECT_EQ(cut.fFirstList->Count(), 1);
  EXPECT_EQ(cut.fSecondList->Count(), 2);
  EXPECT_TRUE(SameRGB(GetDiagramObject(cut.fSecondList->fObjects, 2)->fColor, kHitsColor));
}

TEST_F(PaneDiagramViewerTest, OnlyToolPanesForgetTheViewer) {
  const struct {
    int32_t kind;
    bool forgets;
  } cases[] = {{kToolPane, true}, {kHorizToolPane, true}, {kTextPane, false}, {kDiagramPane, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    gForgotten.clear();
    auto pane = MakePane(c.kind);
    auto viewer = std::make_unique<TDiagramViewer>(nullptr, false, 12, 0, pane.get(), nullptr, 40);
    TDiagramViewer* raw = viewer.get();
    viewer.reset();
    ASSERT_EQ(gForgotten.size(), c.forgets ? 1u : 0u);
    if (c.forgets) {
      EXPECT_EQ(gForgotten[0].first, pane.get());
      EXPECT_EQ(gForgotten[0].second, raw);
    }
  }
  // Without an owner pane nothing is asked.
  gForgotten.clear();
  { TDiagramViewer lone(nullptr, false, 12, 0, nullptr, nullptr, 40); }
  EXPECT_TRUE(gForgotten.empty());
}

class TClipRecordingRender : public diagramtest::TRecordingDiagramRender {
 public:
  void ClipRectF(const BWRect& r) override {
    fClips.push_back(r);
    TRecordingDiagramRender::ClipRectF(r);
  }
  std::vector<BWRect> fClips;
};

TEST_F(PaneDiagramViewerTest, DrawClipsToTheContentAboveTheOriginAndFramesIt) {
  auto pane = MakePane();
  TByteBuffer data;
  data.data = Embedded(1);
  TDiagramViewer viewer(&data, false, 12, 0, pane.get(), nullptr, 40);
  // The frame is where the viewer sits on the surface: above the origin.
  viewer.fOwnerFrame = BWRect{.left = 0, .right = 220, .top = -50, .bottom = 0};
  TClipRecordingRender render;
  viewer.Draw(&render, 50);

  Rect content;
  viewer.GetContentRect(content);
  EXPECT_EQ(content.top, -50);
  EXPECT_EQ(content.bottom, -10);
  ASSERT_FALSE(render.fClips.empty());
  EXPECT_FLOAT_EQ(render.fClips[0].top, content.top);
  EXPECT_FLOAT_EQ(render.fClips[0].bottom, content.bottom);
  EXPECT_FLOAT_EQ(render.fClips[0].left, content.left);
  EXPECT_FLOAT_EQ(render.fClips[0].right, content.right);

  // The line of the first list is stroked, then the border along the
  // content's edges, unfilled.
  ASSERT_EQ(render.fRects.size(), 1u);
  EXPECT_EQ(render.fRects[0].top, 30 - 50 - 1);  // the line's middle, raised by the surface height
  EXPECT_EQ(render.fRects[0].left, 20);
  ASSERT_FALSE(render.fFigures.empty());
  const auto& border = render.fFigures.back();
  EXPECT_FALSE(border.filled);
  EXPECT_FLOAT_EQ(border.bounds.left, content.left);
  EXPECT_FLOAT_EQ(border.bounds.top, content.top);
  EXPECT_FLOAT_EQ(border.bounds.right, content.right);
  EXPECT_FLOAT_EQ(border.bounds.bottom, content.bottom);
  EXPECT_EQ(render.StateDepth(), 0u);
}

TEST_F(PaneDiagramViewerTest, FrameChangesAndZoomRedrawTheOwnerFrame) {
  auto pane = MakePane();
  TDiagramViewer viewer(nullptr, false, 12, 0, pane.get(), nullptr, 40);
  const int before = fDoc->fInvalidations;
  viewer.SetOwnerFrame(BWRect{.left = 10, .right = 200, .top = 10, .bottom = 60});
  EXPECT_EQ(fDoc->fInvalidations, before + 1);
  viewer.SetOwnerFrame(BWRect{.left = 10, .right = 200, .top = 10, .bottom = 60});
  EXPECT_EQ(fDoc->fInvalidations, before + 1);
  ASSERT_TRUE(viewer.StepZoom(5));
  EXPECT_EQ(fDoc->fInvalidations, before + 2);

  RGBColor color{};
  uint8_t style = 0;
  EXPECT_TRUE(viewer.GetLinkStyle(color, style));
  EXPECT_TRUE(SameRGB(color, kRefColor));
  EXPECT_EQ(style, 4);
  TDiagramViewer lone(nullptr, false, 12, 0, nullptr, nullptr, 40);
  EXPECT_FALSE(lone.GetLinkStyle(color, style));
  lone.SetOwnerFrame(BWRect{0, 0, 10, 10});  // no owner: nothing to redraw
}

// A pane text of one row, "1 first" and "second" as two paragraphs (lines
// 60..70 and 70..80, characters 5 wide); the second paragraph carries the
// diagram, whose viewer sits from 65 down with its linked word at 75..91,
// 20..70.
TEST(FindDiagramViewerAtPointTest, FindsTheViewerOfTheParagraphUnderThePointInsideItsContent) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  tagparsetest::TVerseGroup group(&render, {"first\rsecond"});
  group.Init(nullptr, nullptr, BWRect{.left = 0, .right = 300, .top = 60, .bottom = 160}, "Test", 10, RGBColor{},
             false);
  group.fVerseCount = 1;
  group.ScrollToElement(1, false, false, false, true);
  ASSERT_EQ(group.RowCount(), 1);
  TText* text = group.Row(1)->Text(1);
  text->SetParagraphs(nullptr, 2, 0, nullptr);
  TDiagramDataArray records;
  auto* rec = new TDiagramDataRec;
  rec->fDiagramNumber = 4;
  records.AddItem(rec);
  const int32_t paraDiagrams[] = {0, 1};
  text->SetDiagrams(paraDiagrams, &records);
  delete rec;
  text->MarkNeedsLayout();
  text->UpdateLayout();

  TByteBuffer data;
  data.data = Embedded(1);
  auto* viewer = new TDiagramViewer(&data, false, 1, 0, nullptr, &group, 40);
  viewer->fOwnerFrame = BWRect{.left = 0, .right = 220, .top = 65, .bottom = 105};
  viewer->fVOffset = -65;
  text->fDiagrams->GetRec(1)->fDiagramObject = viewer;  // the text frees it

  const struct {
    PointF p;
    bool found;
    bool viewerSet;
    bool overLink;
  } cases[] = {
      {{30, 77}, true, true, true},     // on the linked word
      {{100, 77}, true, true, false},   // in the content, no word
      {{210, 77}, false, true, false},  // right of the content (206)
      {{30, 62}, false, false, false},  // the first paragraph has no diagram
      {{30, 300}, false, false, false}, // below every row
      {{400, 77}, false, false, false}, // beside the text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.h << "," << c.p.v);
    TProtoDiagramViewer* found = reinterpret_cast<TProtoDiagramViewer*>(1);
    bool overLink = true;
    EXPECT_EQ(FindDiagramViewerAtPoint(c.p, &group, found, overLink), c.found);
    EXPECT_EQ(found, c.viewerSet ? viewer : nullptr);
    EXPECT_EQ(overLink, c.overLink);
  }
  TProtoDiagramViewer* found = nullptr;
  bool overLink = false;
  EXPECT_FALSE(FindDiagramViewerAtPoint(PointF{30, 77}, nullptr, found, overLink));
}

}  // namespace

namespace {

// Fixed text metrics, with the diagram's strokes recorded.
class TTextAndStrokesRender : public textlay::TFixedMetricsRender {
 public:
  void DoPaintRect(const Rect& r) override { fRects.push_back(r); }
  std::vector<Rect> fRects;
};

int gDiagramReads = 0;

// A document whose paragraph diagrams are 40 high at zoom 1, their viewers
// made on first need from one embedded diagram.
class TDiagramTextDoc : public TUserDocument {
 public:
  TDiagramTextDoc() : TUserDocument(nullptr) {}
  int32_t GetObjectHeight(TObj* object) override {
    auto* record = dynamic_cast<TDiagramDataRec*>(object);
    return record != nullptr && ParagraphDiagramViewer(this, nullptr, *record) != nullptr
               ? ParagraphDiagramHeight(*record)
               : 0;
  }
};

bool ReadTestDiagram(TUserDocument*, TText*, const TDiagramDataRec& record, TParagraphDiagramData& out) {
  ++gDiagramReads;
  if (record.fDiagramNumber != 4) return false;
  out.data->data = Embedded(1);
  out.contentHeight = 40;
  return true;
}

TEST(ParagraphDiagramTest, ViewerIsMadeOnceAndDrawnInTheRoomUnderItsParagraph) {
  textlay::FixedMetricsScope metrics;
  TTextAndStrokesRender render;
  TDiagramTextDoc document;
  struct Hooks {
    Hooks() : saved(gTextDrawHooks) {
      InstallParagraphDiagramDrawing();
      gReadParagraphDiagram = ReadTestDiagram;
    }
    ~Hooks() {
      gReadParagraphDiagram = nullptr;
      gTextDrawHooks = saved;
    }
    TTextDrawHooks saved;
  } hooks;
  gDiagramReads = 0;

  // "first" and "second": 10-point lines; the second paragraph has diagram 4.
  auto text = textlay::MakeText(&render, 300, "first\rsecond");
  text->fDocument = &document;
  text->SetParagraphs(nullptr, 2, 0, nullptr);
  TDiagramDataArray records;
  auto* rec = new TDiagramDataRec;
  rec->fDiagramNumber = 4;
  records.AddItem(rec);
  const int32_t paraDiagrams[] = {0, 1};
  text->SetDiagrams(paraDiagrams, &records);
  delete rec;
  text->MarkNeedsLayout();
  text->UpdateLayout();
  ASSERT_EQ(text->fLineCount, 2);
  EXPECT_EQ(text->fLines->Get(1)->total, 10);
  EXPECT_EQ(text->fLines->Get(2)->total, 60);  // the line and 40 of diagram

  text->Draw(BWRect{0, 300, 0, 1000});
  text->Draw(BWRect{0, 300, 0, 1000});
  EXPECT_EQ(gDiagramReads, 1);
  auto* viewer = dynamic_cast<TDiagramViewer*>(text->fDiagrams->GetRec(1)->fDiagramObject);
  ASSERT_NE(viewer, nullptr);
  EXPECT_FLOAT_EQ(viewer->fOwnerFrame.top, 20);
  EXPECT_FLOAT_EQ(viewer->fOwnerFrame.bottom, 60);
  // The diagram's line (row 30 of the diagram) sits 20 down, once per draw;
  // its columns 20..200 are centred in the 300-wide text.
  ASSERT_EQ(render.fRects.size(), 2u);
  EXPECT_EQ(render.fRects[0].top, 30 + 20 - 1);
  EXPECT_EQ(render.fRects[0].left, 60);
}

}  // namespace
