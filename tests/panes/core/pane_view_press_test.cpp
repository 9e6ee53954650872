#include <gtest/gtest.h>

#include "framework/documents/control.h"
#include "highlights/pen/pen_overlay_control.h"
#include "highlights/pen/pen_stroke.h"
#include "highlights/pen/pen_tracker.h"
#include "modules/text/proto_version.h"
#include "pane_test_support.h"
#include "settings/records/pane_display_rec.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"
#include "../text/unit_group_fixture.h"

using namespace panetest;

namespace {

// The overlay of a pen stroke, kept so that a test can read its points.
class TPenHost : public TPenOverlayHost {
 public:
  TPenHiliteOverlayControl* ShowOverlay(bool, bool convert) override {
    fOverlay = std::make_unique<TPenHiliteOverlayControl>(nullptr, kPenOverlayItem);
    fOverlay->SetNotificationView(fOverlay.get(), convert);
    ++fShown;
    return fOverlay.get();
  }
  void RemoveOverlay() override {
    fPointsAtEnd = fOverlay != nullptr ? static_cast<int>(fOverlay->fRecognitionPoints.Count()) : 0;
    fOverlay.reset();
    ++fRemoved;
  }
  std::unique_ptr<TPenHiliteOverlayControl> fOverlay;
  int fShown = 0, fRemoved = 0, fPointsAtEnd = 0;
};

// Records the shapes the pen recognised.
class TPenTarget : public TPenStrokeTarget {
 public:
  bool CharAtPoint(const Point&, int32_t&, int32_t&) override { return false; }
  void LineOfChar(int32_t, int32_t, int32_t&, int16_t&) override {}
  Rect CharBox(int32_t, int32_t) override { return {}; }
  int16_t MakePenShape(int16_t type, int32_t& unit, double, const Point&, const Point&) override {
    fTypes.push_back(type);
    unit = 1;
    return 0;
  }
  bool AttachPenArrow(const TPenStroke&, const TPenCornerList&, bool, int16_t&, int32_t&) override { return false; }
  void WithdrawPenShape() override {
    if (!fTypes.empty()) fTypes.pop_back();
  }
  void ReportPenError(int16_t) override {}
  std::vector<int16_t> fTypes;
};

class TPlainText : public TProtoVersion {
 public:
  TPlainText() : TProtoVersion(nullptr) {}
};

class PaneViewPressTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    sHost = &fHost;
    sTarget = &fTarget;
    sPens = 0;
    gPaneMakePenHook = [](TProtoPaneView*, PointF) -> TPenHilite* {
      ++sPens;
      return new TPenHilite(sHost, sTarget, false);
    };
    gPaneClickModeHook = [] { return sClickMode; };
    sClickMode = kClickModePen;
  }
  void TearDown() override {
    gPaneMakePenHook = nullptr;
    gPaneClickModeHook = nullptr;
    PaneDocTest::TearDown();
  }
  static TProtoPaneView* ViewOf(TProtoPane* pane) { return dynamic_cast<TProtoPaneView*>(pane->GetView()); }
  // Press, moves and release in the pane view's coordinates; answers the
  // tracking kind the press started.
  int16_t Stroke(TProtoPane* pane, const std::vector<PointF>& points) {
    TProtoPaneView* view = ViewOf(pane);
    QuorvaEvent event;
    int16_t kind = 0;
    bool autoScrollOff = true;
    view->MouseDown(points.front(), event, kind, autoScrollOff);
    if (kind != kTrackHighlightPen) return kind;
    PointF previous = points.front();
    for (size_t n = 1; n < points.size(); ++n) {
      PointF now = points[n];
      bool handled = false;
      view->MouseTrack(kind, previous, now, handled);
      previous = now;
    }
    view->MouseUp(points.back(), kind);
    return kind;
  }
  static std::vector<PointF> Line(float v) {
    std::vector<PointF> line;
    for (float h = 30; h <= 230; h += 4) line.push_back({h, v});
    return line;
  }

  TPenHost fHost;
  TPenTarget fTarget;
  TPlainText fModule;
  static inline TPenHost* sHost = nullptr;
  static inline TPenTarget* sTarget = nullptr;
  static inline int sPens = 0;
  static inline int16_t sClickMode = 0;
};

}  // namespace

TEST_F(PaneViewPressTest, ThePenRecordsAStrokeFromPressToRelease) {
  TProtoPane* pane = fDoc->Add(kTextPane);
  pane->fModule = &fModule;
  fDoc->ArrangePanes();
  pane->GetDisplayRec()->hidewordhilite = true;
  pane->GetDisplayRec()->hideversehilite = true;
  int before = fDoc->fInvalidations;
  ASSERT_EQ(Stroke(pane, Line(100)), kTrackHighlightPen);
  EXPECT_EQ(fTarget.fTypes, (std::vector<int16_t>{kPenShapeLine}));
  EXPECT_GT(fHost.fPointsAtEnd, 20);  // the moves reached the stroke
  EXPECT_EQ(fHost.fRemoved, 1);
  EXPECT_EQ(ViewOf(pane)->fPenHilite, nullptr);  // freed on release
  // The hidden highlights show again.
  EXPECT_FALSE(pane->GetDisplayRec()->hidewordhilite);
  EXPECT_FALSE(pane->GetDisplayRec()->hideversehilite);
  EXPECT_EQ(fDoc->fInvalidations, before + 1);
}

TEST_F(PaneViewPressTest, ThePenStartsOnlyInTheTextOfATextOrToolPaneWithAModule) {
  struct Case {
    const char* what;
    int32_t kind;
    bool module;
    int16_t clickMode;
    bool stacked;
    PointF press;
    bool pen;
  };
  const Case cases[] = {
      {"text pane", kTextPane, true, kClickModePen, false, {100, 100}, true},
      {"tool pane", kToolPane, true, kClickModePen, false, {100, 100}, true},
      {"horizontal tool pane", kHorizToolPane, true, kClickModePen, false, {100, 100}, true},
      {"in the header band", kTextPane, true, kClickModePen, false, {100, 20}, false},
      {"stacked, in the side band", kTextPane, true, kClickModePen, true, {100, 20}, false},
      {"stacked, right of the band", kTextPane, true, kClickModePen, true, {200, 20}, true},
      {"no click tool", kTextPane, true, 0, false, {100, 100}, false},
      {"no module", kTextPane, false, kClickModePen, false, {100, 100}, false},
      {"parallel pane", kParallelPane, true, kClickModePen, false, {100, 100}, false},
      {"info pane", kInfoPane, true, kClickModePen, false, {100, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestPaneDoc doc;
    doc.SetViewSize(600, 816);
    doc.fStackedPanes = c.stacked;
    TProtoPane* pane = doc.Add(c.kind);
    if (c.module) pane->fModule = &fModule;
    doc.ArrangePanes();
    sClickMode = c.clickMode;
    int before = sPens;
    std::vector<PointF> stroke{c.press, {c.press.h + 50, c.press.v}};
    EXPECT_EQ(Stroke(pane, stroke) == kTrackHighlightPen, c.pen);
    EXPECT_EQ(sPens - before, c.pen ? 1 : 0);
  }
}

TEST_F(PaneViewPressTest, APressInAControlStopsTheTimerHidesTheEntryListAndNotesTheWord) {
  struct TTimerDoc : TTestPaneDoc {
    void StopTimer(int16_t kind) override { fStopped.push_back(kind); }
    std::vector<int16_t> fStopped;
  } doc;
  doc.SetViewSize(600, 816);
  TProtoPane* pane = doc.Add(kTextPane);
  doc.ArrangePanes();
  auto* entryList = new TControl(doc.GetView(), kPanePressHidesItem, kPanePressHidesItem, Rect{0, 0, 20, 100});
  auto* text = new TControl(pane->GetView(), kPaneTextItem, kPaneTextItem, Rect{40, 16, 500, 380});
  gPaneWordAtHook = [](TProtoPane*, Point, std::string& word) {
    word = "logos";
    return true;
  };
  sClickMode = 0;
  QuorvaEvent event;
  int16_t kind = 1;
  bool cont = true;
  ViewOf(pane)->ChildMouseDown(Point{30, 40}, text, event, kind, cont);
  EXPECT_EQ(doc.fStopped, (std::vector<int16_t>{kPanePressStopsTimer}));
  EXPECT_TRUE(entryList->IsHidden());
  EXPECT_TRUE(ViewOf(pane)->fWordPressed);
  EXPECT_EQ(ViewOf(pane)->fPressedWord, "logos");
  EXPECT_EQ(ViewOf(pane)->fMouseDownPoint.v, 30);

  // While a click tool is active over a module, no word is taken.
  sClickMode = kClickModePen;
  pane->fModule = &fModule;
  ViewOf(pane)->ChildMouseDown(Point{30, 40}, text, event, kind, cont);
  EXPECT_FALSE(ViewOf(pane)->fWordPressed);
  EXPECT_TRUE(ViewOf(pane)->fPressedWord.empty());
  gPaneWordAtHook = nullptr;
}

TEST_F(PaneViewPressTest, WithHoverPickAClickOnAVerseLabelGoesToTheVerseLookup) {
  panetexttest::UnitTextFixture f(1, 300, 1);
  f.texts[1] = "1:1 In the beginning";
  f.Reload();
  f.group.Row(1)->fIndex->AddSkipRange(0, 4, 1, kSkipTypeRef);
  TProtoPane* pane = fDoc->Add(kTextPane);
  pane->fPaneText = &f.group;
  fDoc->ArrangePanes();
  struct TSwitch : TControl {
    using TControl::TControl;
    int32_t GetValue() override { return fOn; }
    int32_t fOn = 1;
  };
  auto* compare = new TSwitch(fDoc->GetView(), 93, 93, Rect{0, 0, 20, 20});
  const int16_t v = static_cast<int16_t>(f.group.RowTop(1) + 5);
  const Point onLabel{v, 5}, onText{v, 60};
  TQuorvaModel* document = nullptr;
  EXPECT_TRUE(ViewOf(pane)->GetClickedDocument(onLabel, document));  // the setting is off
  EXPECT_EQ(document, fDoc.get());
  SetIntSetting(kSettingHoverPickVsRefOpen, 2, true);
  SetStrSetting(kSettingHoverPickVersesGroup, "Cross references", true);
  EXPECT_FALSE(ViewOf(pane)->GetClickedDocument(onLabel, document));
  EXPECT_TRUE(ViewOf(pane)->GetClickedDocument(onText, document));
  compare->fOn = 0;
  EXPECT_TRUE(ViewOf(pane)->GetClickedDocument(onLabel, document));
  SetIntSetting(kSettingHoverPickVsRefOpen, 1, true);
  SetStrSetting(kSettingHoverPickVersesGroup, "", true);
  pane->fPaneText = nullptr;  // the fixture owns it
}
