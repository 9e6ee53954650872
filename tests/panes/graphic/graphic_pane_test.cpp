// The graphic pane base: zoom limits and factors, the size buttons with Alt,
// the pane's own unit, the action menu's group and follow entries, the
// background colour by kind and the info pane's scroll bar.

#include "panes/graphic/graphic_pane.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "framework/documents/control.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "framework/modules/proto_module.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_test_support.h"
#include "panes/graphic/graphic_services.h"
#include "platform/text/text_services.h"
#include "settings/records/pane_display_rec.h"
#include "support/held_keys.h"
#include "support/temp_path_override.h"

namespace {

using panetest::PaneTest;
using panetest::TTestPaneDoc;

int gGraphicBeeps = 0;
void CountGraphicBeep() { ++gGraphicBeeps; }

// A graphic pane whose text lacks the verses in fMissing, and whose info
// sections end at a fixed height.
class TTestGraphicPane : public TGraphicPane {
 public:
  TTestGraphicPane(TProtoPaneDoc* doc, int32_t kind) : TGraphicPane(doc, kind) {}
  void GetRefList(TProtoRefList*& list) override { list = fRefs; }
  void ConvertReference(int32_t& verse, bool& converted) override {
    converted = fMissing.count(verse) == 0;
    if (!converted) verse = 0;
  }
  int32_t InfoContentHeight() override { return fContentHeight; }
  void LayOutInfoSections() override { ++fLayouts; }
  void StartInfoJob(int16_t firstSection) override { fJobs.push_back(firstSection); }
  using TGraphicPane::DoActionChoice;

  // Info sections: section n's header is the band 20n..20n+10 from the
  // top; its link rows (when open) follow at 20n+10..20n+20. The second
  // title is above them all.
  bool IsInfoSectionExpanded(int16_t section) override { return fOpen.count(section) != 0; }
  void SetInfoSectionExpanded(int16_t section, bool expanded) override {
    if (expanded)
      fOpen.insert(section);
    else
      fOpen.erase(section);
  }
  bool InfoSecondTitleAt(Point p) override { return p.v < 20; }
  int16_t InfoHeaderAt(Point p) override {
    return p.v >= 20 && p.v % 20 < 10 ? static_cast<int16_t>(p.v / 20) : 0;
  }
  bool InfoLinkRowAt(Point p, int16_t& section, int32_t& row) override {
    auto n = static_cast<int16_t>(p.v / 20);
    if (p.v < 20 || p.v % 20 < 10 || fOpen.count(n) == 0) return false;
    section = n;
    row = 1;
    return true;
  }
  std::set<int16_t> fOpen;

  // Cross references of section 7.
  struct TRef {
    std::string module;
    std::string reference;
    bool marked = false;
  };
  int32_t InfoCrossRefCount() override { return static_cast<int32_t>(fRefsShown.size()); }
  // Row n lies at 200 + 10n .. 200 + 10n + 8.
  void GetInfoCrossRef(int32_t row, Rect& bounds, std::string& module, std::string& reference) override {
    auto top = static_cast<int16_t>(200 + 10 * row);
    bounds = Rect{top, 0, static_cast<int16_t>(top + 8), 200};
    module = fRefsShown[static_cast<size_t>(row - 1)].module;
    reference = fRefsShown[static_cast<size_t>(row - 1)].reference;
  }
  void MarkInfoCrossRef(int32_t row, bool selected) override { fRefsShown[static_cast<size_t>(row - 1)].marked = selected; }
  bool IsInfoCrossRefMarked(int32_t row) override { return fRefsShown[static_cast<size_t>(row - 1)].marked; }
  std::vector<TRef> fRefsShown;

  int32_t GetUnitCount() override { return fUnits; }
  int32_t CurrentUnitHeight() override { return 100; }
  int32_t fUnits = 1;

  TProtoRefList* fRefs = nullptr;
  std::set<int32_t> fMissing;
  int32_t fContentHeight = 0;
  int fLayouts = 0;
  std::vector<int16_t> fJobs;
};

// The document's scroll bar without a window.
class TTestBar : public TControl {
 public:
  explicit TTestBar(TQuorvaView* parent) : TControl(parent, 1002, 1002, Rect{}) {}
  int32_t GetValue() override { return fValueSet; }
  int32_t GetMaximum() override { return fMaximumSet; }
  void SetValue(int32_t value) override { fValueSet = value; }
  void SetMaximum(int32_t maximum) override { fMaximumSet = maximum; }
  int32_t fValueSet = 0;
  int32_t fMaximumSet = 0;
};

class TGraphicTestDoc : public TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TTestGraphicPane(this, kind); }
  TTestGraphicPane* AddGraphic(int32_t kind) { return static_cast<TTestGraphicPane*>(Add(kind)); }
};

class GraphicPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = CountGraphicBeep;
    gGraphicBeeps = 0;
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
    fDoc = std::make_unique<TGraphicTestDoc>();
    fDoc->SetViewSize(600, 816);
  }
  void TearDown() override {
    fDoc.reset();
    SetInputSystem(fSavedInput);
    gErrorBeepHook = fSavedBeep;
    PaneTest::TearDown();
  }

  std::unique_ptr<TGraphicTestDoc> fDoc;
  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(GraphicPaneTest, ZoomStepsKeepToEachKindsLimitsAndShiftMovesFive) {
  struct Case {
    int32_t kind;
    int16_t from;
    bool smaller;
    bool shift;
    int16_t to;
    bool beep;
  } cases[] = {
      {kInfoPane, 2, true, false, 2, true},     {kInfoPane, 7, false, false, 7, true},
      {kInfoPane, 5, false, true, 6, false},    {kDiagramPane, 16, false, true, 16, true},
      {kDiagramPane, 14, false, true, 16, false}, {kDiagramPane, 3, true, true, 1, false},
      {kSyntaxTreePane, 1, true, false, 1, true}, {kAlignmentPane, 9, false, false, 10, false},
  };
  for (const Case& c : cases) {
    TTestGraphicPane* pane = fDoc->AddGraphic(c.kind);
    pane->fZoomStep = c.from;
    fKeys.fShift = c.shift;
    gGraphicBeeps = 0;
    pane->StepSize(c.smaller);
    EXPECT_EQ(pane->fZoomStep, c.to) << "kind " << c.kind << " from " << c.from;
    EXPECT_EQ(gGraphicBeeps, c.beep ? 1 : 0) << "kind " << c.kind << " from " << c.from;
    if (c.kind == kInfoPane) EXPECT_EQ(pane->fLayouts, 1) << "the info pane lays out after every step";
  }
}

TEST_F(GraphicPaneTest, ADiagramPaneTakesTheFactorOfItsNewStep) {
  TTestGraphicPane* pane = fDoc->AddGraphic(kDiagramPane);
  EXPECT_EQ(pane->fZoomStep, 9);
  EXPECT_FLOAT_EQ(pane->fZoomFactor, 1.0f);
  pane->StepSize(false);
  EXPECT_FLOAT_EQ(pane->fZoomFactor, 1.15f);
  pane->StepSize(true);
  pane->StepSize(true);
  EXPECT_FLOAT_EQ(pane->fZoomFactor, 0.9f);
  EXPECT_EQ(fDoc->AddGraphic(kInfoPane)->fZoomStep, 5) << "an info pane starts at 5";
}

TEST_F(GraphicPaneTest, AltOnTheSizeButtonSizesEveryPaneWithinItsOwnLimits) {
  TTestGraphicPane* info = fDoc->AddGraphic(kInfoPane);
  TTestGraphicPane* diagram = fDoc->AddGraphic(kDiagramPane);
  TTestGraphicPane* tree = fDoc->AddGraphic(kSyntaxTreePane);
  info->fZoomStep = 7;
  diagram->fZoomStep = 15;
  QuorvaEvent event{};
  event.alt = true;
  diagram->DoItemHit(kPaneLargerItem, event);
  EXPECT_EQ(info->fZoomStep, 7);
  EXPECT_EQ(diagram->fZoomStep, 16);
  EXPECT_EQ(tree->fZoomStep, 10);
  EXPECT_EQ(gGraphicBeeps, 1) << "only the info pane was at its limit";

  event.alt = false;
  diagram->DoItemHit(kPaneSmallerItem, event);
  EXPECT_EQ(diagram->fZoomStep, 15);
  EXPECT_EQ(tree->fZoomStep, 10) << "without Alt only the pane itself";
}

TEST_F(GraphicPaneTest, ScrollToUnitTriesTheNextVerseOnceAndElseGivesIndexZero) {
  TProtoModule module;
  TProtoRefList refs(&module, false);
  for (int64_t verse : {100, 101, 102}) refs.AddRef(verse);
  TTestGraphicPane* tree = fDoc->AddGraphic(kSyntaxTreePane);
  tree->fRefs = &refs;
  tree->fVertOffset = 40;

  EXPECT_TRUE(tree->ScrollToUnit(1, false, false, false, false));
  EXPECT_EQ(tree->fCurrentIndex, 100 + 32767);
  EXPECT_EQ(tree->fVertOffset, 0);
  EXPECT_TRUE(tree->fNeedsLayout);

  tree->fMissing = {100};
  tree->ScrollToUnit(1, false, false, false, false);
  EXPECT_EQ(tree->fCurrentIndex, 101 + 32767) << "the next verse converts";

  tree->fMissing = {100, 101};
  tree->fVertOffset = 40;
  tree->fKeepOffset = true;
  tree->ScrollToUnit(1, false, false, false, false);
  EXPECT_EQ(tree->fCurrentIndex, 0) << "only one retry";
  EXPECT_EQ(tree->fVertOffset, 40) << "kept once";
  EXPECT_FALSE(tree->fKeepOffset);

  TProtoRefList empty(&module, false);
  tree->fRefs = &empty;
  tree->ScrollToUnit(3, false, false, false, false);
  EXPECT_EQ(tree->fCurrentIndex, 1);
  EXPECT_EQ(tree->fVertOffset, 0);

  TTestGraphicPane* info = fDoc->AddGraphic(kInfoPane);
  info->ScrollToUnit(7, false, false, false, false);
  EXPECT_EQ(info->fCurrentIndex, 7) << "info panes keep the unit as given";
  EXPECT_EQ(info->fJobs, std::vector<int16_t>{0}) << "and refresh every section";
}

TEST_F(GraphicPaneTest, ActionEntryOneMovesThePaneUnlessThereIsNoRoom) {
  TTestGraphicPane* first = fDoc->AddGraphic(kDiagramPane);
  TTestGraphicPane* second = fDoc->AddGraphic(kDiagramPane);
  (void)first;
  fDoc->SetViewSize(300, 816);  // half the height less 16 is below 170
  second->DoActionChoice(1, QuorvaEvent{});
  EXPECT_FALSE(second->fInSecondGroup) << "refused";

  fDoc->SetViewSize(600, 816);
  second->DoActionChoice(1, QuorvaEvent{});
  EXPECT_TRUE(second->fInSecondGroup);
}

TEST_F(GraphicPaneTest, ActionEntryEightTogglesFollowingAndShiftCarriesItToOtherNonInfoPanes) {
  TTestGraphicPane* diagram = fDoc->AddGraphic(kDiagramPane);
  TTestGraphicPane* tree = fDoc->AddGraphic(kSyntaxTreePane);
  TTestGraphicPane* info = fDoc->AddGraphic(kInfoPane);
  for (TTestGraphicPane* pane : {diagram, tree, info}) pane->fFollowsPosition = true;

  diagram->DoActionChoice(8, QuorvaEvent{});
  EXPECT_FALSE(diagram->fFollowsPosition);
  EXPECT_TRUE(tree->fFollowsPosition);

  QuorvaEvent shift{};
  shift.shift = true;
  diagram->DoActionChoice(8, shift);
  diagram->DoActionChoice(8, shift);
  EXPECT_FALSE(diagram->fFollowsPosition);
  EXPECT_FALSE(tree->fFollowsPosition);
  EXPECT_TRUE(info->fFollowsPosition) << "info panes keep their own";
}

TEST_F(GraphicPaneTest, TheAlignmentPanePaintsWithThePaneColourNotItsWordsColour) {
  TTestGraphicPane* pane = fDoc->AddGraphic(kAlignmentPane);
  ASSERT_NE(pane->fDisplayRec, nullptr);
  const RGBColor words{0x1111, 0x2222, 0x3333};
  const RGBColor paper{0xEEEE, 0xDDDD, 0xCCCC};
  pane->fDisplayRec->SetTextColor(words);
  pane->fDisplayRec->SetPaneColor(paper);
  RGBColor color{};
  pane->GetBackgroundColor(color);
  EXPECT_EQ(color.red, paper.red);
  EXPECT_EQ(color.green, paper.green);
  EXPECT_EQ(color.blue, paper.blue);
}

TEST_F(GraphicPaneTest, TheInfoPanesScrollMaximumIsZeroWhileItsSectionsFitWithEightToSpare) {
  auto* bar = new TTestBar(fDoc->GetView());
  TTestGraphicPane* info = fDoc->AddGraphic(kInfoPane);
  info->fContentRect = Rect{22, 0, 422, 300};  // 400 high
  struct Case {
    int32_t height;
    int32_t maximum;
  } cases[] = {{392, 0}, {380, 0}, {393, 1}, {500, 108}};
  for (const Case& c : cases) {
    info->fContentHeight = c.height;
    info->fVertOffset = 50;
    info->AdjustScrollBar(false);
    EXPECT_EQ(GetItemMaximum(fDoc->GetView(), 1002), c.maximum) << c.height;
    EXPECT_EQ(info->fVertOffset, std::min(50, c.maximum)) << "an offset past the end is cut";
    EXPECT_EQ(bar->fValueSet, info->fVertOffset);
  }
}

TEST_F(GraphicPaneTest, AClickOnAHeaderTogglesItsSectionAndKeepsTheOpenSections) {
  TTempPathOverride temp;
  SetSettingsPathResolver([&temp](ESettingsLocation loc) { return temp.Path() + SettingsFileName(loc); });
  TTestGraphicPane* info = fDoc->AddGraphic(kInfoPane);
  info->fOpen = {1, 3};
  EXPECT_EQ(GetOpenSectionMask(info), 5);
  int16_t section = 9;
  int32_t row = 9;

  EXPECT_FALSE(HitInfoPane(info, false, section, row, Point{45, 5}));
  EXPECT_EQ(info->fOpen, (std::set<int16_t>{1, 3})) << "not asked to toggle (Alt)";

  EXPECT_FALSE(HitInfoPane(info, true, section, row, Point{45, 5}));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 7);
  EXPECT_EQ(info->fJobs, std::vector<int16_t>{2}) << "an opened section is refreshed";

  int layouts = info->fLayouts;
  EXPECT_FALSE(HitInfoPane(info, true, section, row, Point{25, 5}));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 6);
  EXPECT_EQ(info->fLayouts, layouts + 1) << "a closed one is only laid out";

  EXPECT_TRUE(HitInfoPane(info, true, section, row, Point{5, 5}));
  EXPECT_EQ(section, -1);
  EXPECT_TRUE(HitInfoPane(info, true, section, row, Point{75, 5}));
  EXPECT_EQ(section, 3);
  EXPECT_EQ(row, 1);
  EXPECT_FALSE(HitInfoPane(info, true, section, row, Point{35, 5})) << "rows of a closed section are no links";

  info->fOpen.insert(6);
  bool link = false, second = false;
  HitInfoRow(info, link, second, Point{135, 5});
  EXPECT_TRUE(link);
  EXPECT_TRUE(second);
  HitInfoRow(info, link, second, Point{75, 5});
  EXPECT_TRUE(link);
  EXPECT_FALSE(second);
  HitInfoRow(info, link, second, Point{120, 5});
  EXPECT_FALSE(link) << "a header is no link";
  FreeAllSettingsCaches();
  SetSettingsPathResolver(nullptr);
}

TEST_F(GraphicPaneTest, ScrollingAnInfoPaneKeepsItsOffsetWithinTheBar) {
  auto* bar = new TTestBar(fDoc->GetView());
  bar->fMaximumSet = 100;
  TTestGraphicPane* info = fDoc->AddGraphic(kInfoPane);
  int32_t verse = -1;
  struct Case {
    int32_t delta;
    bool absolute;
    int32_t barValue;
    int32_t offset;
  } cases[] = {{30, false, 0, 30}, {-50, false, 0, 0}, {500, false, 0, 100}, {0, true, 40, 40}, {0, true, 150, 100}};
  for (const Case& c : cases) {
    if (c.absolute) bar->fValueSet = c.barValue;
    ScrollGraphicPane(info, c.delta, 0, verse, c.absolute);
    EXPECT_EQ(info->fVertOffset, c.offset) << c.delta << " " << c.barValue;
    EXPECT_EQ(bar->fValueSet, c.offset);
    EXPECT_EQ(verse, 0);
  }
}

TEST_F(GraphicPaneTest, ScrollingPastAUnitMovesTheCurrentUnitAndLeavesTheRestAsARequest) {
  auto* bar = new TTestBar(fDoc->GetView());
  TTestGraphicPane* diagram = fDoc->AddGraphic(kDiagramPane);
  diagram->fUnits = 3;
  diagram->fCurrentIndex = 2;
  int32_t verse = -1;

  ScrollGraphicPane(diagram, 60, 0, verse, false);
  EXPECT_EQ(diagram->fVertOffset, 60);
  EXPECT_EQ(verse, 0);

  ScrollGraphicPane(diagram, 60, 0, verse, false);
  EXPECT_EQ(diagram->fCurrentIndex, 3);
  EXPECT_EQ(diagram->fScrollRequest, 120);
  EXPECT_TRUE(diagram->fNeedsLayout);
  EXPECT_EQ(verse, 0) << "without a verse list there is nothing to follow";
  EXPECT_EQ(bar->fValueSet, 3);

  ScrollGraphicPane(diagram, 150, 0, verse, false);
  EXPECT_EQ(diagram->fCurrentIndex, 3) << "not beyond the last unit";
  diagram->fCurrentIndex = 1;
  diagram->fVertOffset = 0;
  ScrollGraphicPane(diagram, -30, 0, verse, false);
  EXPECT_EQ(diagram->fCurrentIndex, 1);
  EXPECT_EQ(diagram->fVertOffset, 0) << "a negative offset that cannot move is dropped";

  diagram->fContentRect = Rect{0, 0, 400, 300};
  diagram->fHighExtent = 1000;
  ScrollGraphicPane(diagram, 0, 900, verse, false);
  EXPECT_EQ(diagram->fHorizOffset, 700);
  ScrollGraphicPane(diagram, 0, -900, verse, false);
  EXPECT_EQ(diagram->fHorizOffset, 0);

  bar->fValueSet = 1;
  ScrollGraphicPane(diagram, 0, 0, verse, true);
  EXPECT_EQ(diagram->fCurrentIndex, 2);
  EXPECT_EQ(verse, 0);
}

TEST_F(GraphicPaneTest, TheDocumentFollowsTheUnitToItsPlaceInTheVerseList) {
  TProtoModule module;
  TProtoRefList refs(&module, false);
  for (int64_t v : {100, 102, 104}) refs.AddRef(v);
  fDoc->fCurrentVerse = 2;
  TTestGraphicPane* diagram = fDoc->AddGraphic(kDiagramPane);
  TTestGraphicPane* alignment = fDoc->AddGraphic(kAlignmentPane);
  diagram->fRefs = alignment->fRefs = &refs;
  struct {
    TTestGraphicPane* pane;
    int32_t unit;
    int32_t delta;
    int32_t index;
  } cases[] = {
      {diagram, 102 + 32767, 1, 2},   // held by the list
      {diagram, 102 + 32767, -1, 2},
      {diagram, 103 + 32767, 1, 3},   // missing: its insertion place lies below the position
      {diagram, 103 + 32767, -1, 0},  // ... but the scroll went up
      {diagram, 101 + 32767, 1, 0},   // insertion place 2 is the position itself
      {diagram, 99 + 32767, -1, 1},
      {diagram, 200 + 32767, 1, 3},   // past the end: at most the count
      {alignment, 3, 1, 3},           // an alignment unit is a list place
      {alignment, 1, -1, 1},
  };
  for (const auto& c : cases) {
    c.pane->fCurrentIndex = c.unit;
    int32_t index = -1;
    GetFollowIndex(c.pane, c.delta, index);
    EXPECT_EQ(index, c.index) << c.unit << " " << c.delta;
  }

  // Scrolling past a unit hands the document the next unit's place.
  new TTestBar(fDoc->GetView());
  diagram->fUnits = 40000;
  diagram->fCurrentIndex = 103 + 32767;
  diagram->fVertOffset = 0;
  int32_t verse = -1;
  ScrollGraphicPane(diagram, 500, 0, verse, false);
  EXPECT_EQ(diagram->fCurrentIndex, 104 + 32767);
  EXPECT_EQ(verse, 3);
}

class TVersesApp : public panetest::TRecordingPaneApp {
 public:
  void ShowVerses(const std::string& moduleName, const std::string& reference, TObj* object) override {
    fShown.emplace_back(moduleName, reference);
  }
  std::vector<std::pair<std::string, std::string>> fShown;
};

TEST_F(GraphicPaneTest, AMarqueeOverCrossReferencesShowsTheirTextsJoined) {
  TVersesApp app;
  gApplication = &app;
  TTestGraphicPane* info = fDoc->AddGraphic(kInfoPane);
  info->fRefsShown = {{"KJVT", "Gen 1:1;"}, {"", "(no text)"}, {"NASB", "Ps 23:1"}, {"KJVT", "Jn 1:1"}};
  int16_t kind = 0;

  // From above the first row down over it to the third.
  BeginCrossRefSelection(info, Point{205, 5}, kind);
  EXPECT_EQ(kind, 90);
  TrackCrossRefSelection(info, Point{212, 5});
  TrackCrossRefSelection(info, Point{232, 5});
  EXPECT_TRUE(info->fRefsShown[0].marked);
  EXPECT_FALSE(info->fRefsShown[1].marked) << "a row without a module stays unmarked";
  EXPECT_TRUE(info->fRefsShown[2].marked);
  EXPECT_FALSE(info->fRefsShown[3].marked);
  TrackCrossRefSelection(info, Point{150, 5});
  EXPECT_FALSE(info->fRefsShown[0].marked) << "back above where it started: nothing";
  TrackCrossRefSelection(info, Point{212, 5});
  TrackCrossRefSelection(info, Point{219, 5});
  EXPECT_TRUE(info->fRefsShown[0].marked) << "between rows the selection stays";
  TrackCrossRefSelection(info, Point{232, 5});
  EndCrossRefSelection(info);
  ASSERT_EQ(app.fShown.size(), 1u);
  EXPECT_EQ(app.fShown[0], (std::pair<std::string, std::string>{"KJVT", "Gen 1:1; Ps 23:1"}));
  for (const auto& ref : info->fRefsShown) EXPECT_FALSE(ref.marked);

  // From below the last row up to the fourth only.
  BeginCrossRefSelection(info, Point{300, 5}, kind);
  TrackCrossRefSelection(info, Point{242, 5});
  EndCrossRefSelection(info);
  ASSERT_EQ(app.fShown.size(), 2u);
  EXPECT_EQ(app.fShown[1].second, "Jn 1:1");

  // A press on a link row is the click's, and a marquee over nothing shows nothing.
  info->fOpen.insert(1);
  BeginCrossRefSelection(info, Point{35, 5}, kind);
  EXPECT_EQ(kind, 0);
  BeginCrossRefSelection(info, Point{300, 5}, kind);
  EndCrossRefSelection(info);
  EXPECT_EQ(app.fShown.size(), 2u);
  gApplication = &fApp;
}

TEST(GraphicSizeTables, ZoomFactorsRowHeightsAndInfoScales) {
  struct {
    int16_t step;
    float factor;
  } zooms[] = {{0, 1.0f}, {1, 0.3f}, {8, 0.9f}, {9, 1.0f}, {10, 1.15f}, {14, 2.0f}, {16, 2.5f}, {17, 1.0f}};
  for (const auto& z : zooms) EXPECT_FLOAT_EQ(GraphicZoomForStep(z.step), z.factor) << z.step;
  float scale = 0;
  GetInfoTileScale(4, scale);
  EXPECT_FLOAT_EQ(scale, 0.71f);
  GetInfoTileScale(9, scale);
  EXPECT_FLOAT_EQ(scale, 1.0f);

  // Info steps climb the text-size ladder 1, 2, 3, 5, 7, 9, 11; smaller is
  // two ladder steps down, never below the first.
  struct {
    int16_t step;
    bool smaller;
    int32_t ladder;
  } fonts[] = {{1, false, 1}, {1, true, 1}, {4, false, 5}, {5, true, 5}, {7, true, 9}, {0, false, 7}};
  for (const auto& f : fonts) {
    int32_t size = 0, expected = 0;
    GetInfoFontSize(f.step, f.smaller, size);
    GetFontSizeForStep(f.ladder, expected);
    EXPECT_EQ(size, expected) << f.step << " " << f.smaller;
  }
}

TEST_F(GraphicPaneTest, ASyntaxTreesRowHeightFollowsItsStepAndDoublesWhenStacked) {
  TTestGraphicPane* tree = fDoc->AddGraphic(kSyntaxTreePane);
  TTestGraphicPane* diagram = fDoc->AddGraphic(kDiagramPane);
  int16_t size = 0;
  tree->fZoomStep = 13;
  GetGraphRowHeight(tree, size);
  EXPECT_EQ(size, 36);
  GetGraphRowHeight(diagram, size);
  EXPECT_EQ(size, 21);
  fDoc->fStackedPanes = true;
  EXPECT_TRUE(IsHorizontalGraphPane(tree));
  GetGraphRowHeight(tree, size);
  EXPECT_EQ(size, 72);
  // Other kinds keep 21 rows but double them too when stacked.
  GetGraphRowHeight(diagram, size);
  EXPECT_EQ(size, 42);
  tree->fZoomStep = 16;
  GetGraphRowHeight(tree, size);
  EXPECT_EQ(size, 120);
}

}  // namespace
