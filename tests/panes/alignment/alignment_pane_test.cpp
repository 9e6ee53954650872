// The alignment pane over real texts and a word map written to disk: a verse
// built from the map, the versions button, filling and scrolling the view.

#include "panes/alignment/alignment_pane.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/documents/control.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "alignment_fixture.h"
#include "panes/core/pane_test_support.h"
#include "panes/alignment/alignment_select.h"
#include "panes/core/pane_text_elements.h"
#include "panes/alignment/alignment_view.h"
#include "foundation/typed_arrays.h"
#include "panes/document/pane_header_controls.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/pane_view_classes.h"
#include "platform/drawing/render.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"

namespace {

using panetest::PaneDocTest;

using aligntest::kFirstVerse;

TTextModuleSpec TextSpec(const std::string& name, const std::vector<std::string>& firstVerse) {
  return aligntest::TextSpec(name, {firstVerse});
}

TWordMapVerseSpec FirstVerse(const std::vector<int32_t>& columns) { return {kFirstVerse, columns, columns}; }

// A pane whose view is 800 x 300 and whose verses are counted when made.
class TCountingAlignmentPane : public TAlignmentPane {
 public:
  using TAlignmentPane::TAlignmentPane;
  Rect LayoutBounds() override { return Rect{0, 0, 300, 800}; }
  TAlignmentVerseData* MakeVerse(int32_t entry) override {
    fMade.push_back(entry);
    auto* data = new TAlignmentVerseData(entry, entry);
    data->fHeight = fHeight;
    data->fNeedsLayout = false;
    return data;
  }
  std::vector<int32_t> Entries() const {
    std::vector<int32_t> entries;
    for (int32_t n = 1; n <= fVerses.Count(); ++n) entries.push_back(fVerses.Verse(n)->fRefIndex);
    return entries;
  }
  std::vector<int32_t> fMade;
  int32_t fHeight = 100;
};

class TListText : public TProtoVersion {
 public:
  TListText() : TProtoVersion(nullptr) {}
};

class TRefListDoc : public panetest::TTestPaneDoc {
 public:
  TObj* GetRefList() override { return static_cast<TProtoModuleDependant*>(fList.get()); }
  std::unique_ptr<TProtoRefList> fList;
};

class AlignmentPaneTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fTexts = std::make_unique<aligntest::TInstalledTexts>(fTemp.Path());
    fA = fTexts->Install(TextSpec("ATX", {"be", "reshit ", "bara ", "elohim "}));
    fB = fTexts->Install(TextSpec("BTX", {"in ", "the ", "beginning ", "God ", "created "}));
    fC = fTexts->Install(TextSpec("CTX", {"en ", "arche ", "epoiesen "}));
    fD = fTexts->Install(TextSpec("DTX", {"im ", "anfang "}));
  }
  void TearDown() override {
    fPane.reset();
    fMap.reset();
    fTexts.reset();
    PaneDocTest::TearDown();
  }
  // "be" of ATX runs on into "reshit" two columns further on.
  TWordMapSpec MapSpec() {
    TWordMapSpec spec;
    spec.texts = {{"ATX", {FirstVerse({1, 3, 5, 4})}, {{1, "Gen"}}},
                  {"BTX", {FirstVerse({1, 2, 3, 4, 5})}, {{1, "Ge"}}},
                  {"CTX", {FirstVerse({1, 3, 5})}, {}}};
    return spec;
  }
  void OpenMap(const TWordMapSpec& spec) {
    fMap = fTexts->OpenMap(spec);
    ASSERT_NE(fMap, nullptr);
  }
  TAlignmentPane* MakePane(std::vector<TVersion*> texts) {
    fPane = std::make_unique<TAlignmentPane>(fDoc.get());
    fPane->fWordMaps = {fMap};
    fPane->fMainText = fA;
    fPane->fTexts = std::move(texts);
    return fPane.get();
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (TVersion* text : fPane->fTexts) names.push_back(text->GetModuleName());
    return names;
  }
  // A pane of the three mapped texts holding the first verse, laid out 800
  // wide without leading.
  TAlignmentPane* PaneWithFirstVerse(TAlignmentMeasure& measure) {
    OpenMap(MapSpec());
    TAlignmentPane* pane = MakePane({fA, fB, fC});
    auto* data = new TAlignmentVerseData(kFirstVerse, true, pane, fMap.get(), 1);
    pane->fVerses.Add(data);
    TPaneDisplayRec display;
    display.size = display.refsize = 9;
    display.leading = 0;
    data->Layout(800, display, measure);
    return pane;
  }
  static std::vector<std::string> Row(const TAlignmentVerseData& data, int32_t row) {
    std::vector<std::string> cells;
    for (int32_t c = 1; c <= data.ColumnCount(); ++c) cells.push_back(data.Column(c)->fCells.Get(row));
    return cells;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<aligntest::TInstalledTexts> fTexts;
  TVersion *fA = nullptr, *fB = nullptr, *fC = nullptr, *fD = nullptr;
  std::shared_ptr<TWordMap> fMap;
  std::unique_ptr<TAlignmentPane> fPane;
};

TEST_F(AlignmentPaneTest, AVerseIsBuiltFromTheMapWithTheSplitWordJoined) {
  OpenMap(MapSpec());
  TAlignmentPane* pane = MakePane({fA, fB, fC});
  TAlignmentVerseData data(kFirstVerse, true, pane, fMap.get(), 1);
  ASSERT_EQ(data.RowCount(), 3);
  EXPECT_EQ(data.fRowLabels.Get(1), "Gen");
  EXPECT_EQ(data.fRowLabels.Get(3), "");
  ASSERT_EQ(data.ColumnCount(), 3);
  EXPECT_EQ(Row(data, 1), (std::vector<std::string>{"bereshit ", "elohim ", "bara "}));
  EXPECT_EQ(Row(data, 2), (std::vector<std::string>{"in the beginning ", "God ", "created "}));
  EXPECT_EQ(Row(data, 3), (std::vector<std::string>{"en arche ", "", "epoiesen "}));
  EXPECT_FALSE(data.fRightToLeft);

  // The version labels instead of the book labels.
  pane->fDisplayRec->useversionforalign = true;
  BuildAlignmentVerse(&data);
  EXPECT_EQ(data.fRowLabels.Get(1), "ATX");

  // A text the map does not cover adds no rows.
  pane->fTexts = {fA, fD};
  BuildAlignmentVerse(&data);
  EXPECT_EQ(data.RowCount(), 1);
}

TEST_F(AlignmentPaneTest, EachEntryTakesTheFirstMapHoldingItsVerseAndTextChangesRebuildTheVerses) {
  OpenMap(MapSpec());
  TRefListDoc doc;
  doc.fList = std::make_unique<TProtoRefList>(fA, true);
  doc.fList->SetItems({kFirstVerse, kFirstVerse + 1});
  TRender render;
  TAlignmentPane pane(&doc);
  pane.fRender = &render;
  pane.fWordMaps = {fMap};
  pane.fMainText = fA;
  pane.fTexts = {fA, fB, fC};
  pane.fVerses.Add(pane.MakeVerse(1));
  pane.fVerses.Add(pane.MakeVerse(2));
  TAlignmentVerseData* held = pane.fVerses.Verse(1);
  TAlignmentVerseData* missing = pane.fVerses.Verse(2);
  EXPECT_FALSE(held->fMissing);
  EXPECT_EQ(held->RowCount(), 3);
  EXPECT_FALSE(held->fNeedsLayout);
  EXPECT_GT(held->fHeight, held->fLabelHeight);
  // No map holds the second verse: labelled as missing, the first map kept,
  // and only its label line laid out.
  EXPECT_TRUE(missing->fMissing);
  EXPECT_EQ(missing->fWordMap, fMap.get());
  EXPECT_EQ(missing->ColumnCount(), 0);
  EXPECT_EQ(missing->fHeight, missing->fLabelHeight);

  pane.ToggleText("CTX");
  EXPECT_EQ(held->RowCount(), 2);
  EXPECT_EQ(held->ColumnCount(), 3);
  // Scrolling to a unit with the rebuild flag drops the alignments.
  pane.ScrollToUnit(1, false, false, true, false);
  EXPECT_EQ(pane.fVerses.Count(), 0);
}

TEST_F(AlignmentPaneTest, ADamagedColumnLeavesItsTextOutAndTheOthersStand) {
  TWordMapSpec spec = MapSpec();
  spec.texts[1].verses[0].columns[2] = 65000;
  OpenMap(spec);
  TAlignmentVerseData data(kFirstVerse, true, MakePane({fA, fB, fC}), fMap.get(), 1);
  ASSERT_EQ(data.RowCount(), 2);
  EXPECT_EQ(data.fRowTexts.Get(2), 3);
  EXPECT_LE(data.ColumnCount(), 5);
  EXPECT_LE(data.fColumns.GetCapacity(), 64);
}

TEST_F(AlignmentPaneTest, OneOfThreeTextsCanBeHiddenAndReturnsInLibraryOrder) {
  OpenMap(MapSpec());
  MakePane({fA, fB, fC});
  fPane->ToggleText("BTX");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ATX", "CTX"}));
  // The last two stay.
  fPane->ToggleText("CTX");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ATX", "CTX"}));
  fPane->ToggleText("BTX");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ATX", "BTX", "CTX"}));

  // The versions menu: the map's texts, shown ones checked; with two shown
  // they cannot be unchecked.
  for (bool three : {true, false}) {
    SCOPED_TRACE(three);
    if (!three) fPane->ToggleText("ATX");
    TMenu* menu = NewPopupMenu(565, std::string());
    fPane->FillItemMenu(kAlignmentVersionsItem, menu);
    for (int16_t n = 1; n <= 3; ++n) {
      EXPECT_EQ(IsMenuItemChecked(menu, n), three || n > 1) << n;
      EXPECT_EQ(IsMenuItemEnabled(menu, n), three || n == 1) << n;
    }
    FreeMenu(menu);
  }
}

TEST_F(AlignmentPaneTest, InitialisingChoosesTheMainTextAndTheFlaggedTextsInLibraryOrder) {
  TWordMapSpec spec = MapSpec();
  std::swap(spec.texts[0], spec.texts[2]);  // CTX first: the main text
  OpenMap(spec);
  fPane = std::make_unique<TAlignmentPane>(fDoc.get());
  const std::vector<bool> flags = {true, false, true};  // CTX, BTX, ATX
  InitAlignmentPane(fPane.get(), &flags, fMap, false, false, 0, 1, 1);
  EXPECT_EQ(fPane->fMainText, fC);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ATX", "CTX"}));
  EXPECT_EQ(fPane->GetPaneKind(), kAlignmentPane);
  EXPECT_TRUE(fPane->UsesModule("ctx"));
  EXPECT_FALSE(fPane->UsesModule("BTX"));
}

TEST_F(AlignmentPaneTest, SizeStepsMoveBothSizesWithinTheLadderAndMarkEveryVerseForLayout) {
  std::unique_ptr<TProtoPane> made(MakeGraphicPaneOfKind(fDoc.get(), kAlignmentPane));
  ASSERT_NE(dynamic_cast<TAlignmentPane*>(made.get()), nullptr);
  made.reset();

  SetAlignmentDisplayReader([](const std::string& name, TPaneDisplayRec& display) {
    display.size = name == "ALN" ? 18 : 3;
    display.refsize = 2;
  });
  OpenMap(MapSpec());
  TAlignmentPane* pane = MakePane({fA, fB});
  pane->LoadDisplaySettings(true);
  SetAlignmentDisplayReader(nullptr);
  TPaneDisplayRec& display = *pane->GetDisplayRec();
  EXPECT_EQ(display.versedisplay, 4);
  ASSERT_EQ(display.size, 18);
  pane->fVerses.Add(new TAlignmentVerseData(1, 1));
  pane->fVerses.Verse(1)->fNeedsLayout = false;
  pane->StepSize(false);
  EXPECT_EQ(display.size, 19);
  EXPECT_EQ(display.refsize, 3);
  EXPECT_TRUE(pane->fVerses.Verse(1)->fNeedsLayout);
  pane->StepSize(false);  // at the top of the ladder: nothing moves
  EXPECT_EQ(display.size, 19);
  EXPECT_EQ(display.refsize, 3);
  display.refsize = 1;
  pane->StepSize(true);  // one of them at the bottom
  EXPECT_EQ(display.size, 19);
}

TEST_F(AlignmentPaneTest, TheRelatedWordsOfAWordComeFromTheFirstMapThatPairsIt) {
  // ATX's first two words share a column; DTX is in no map of the pane.
  TWordMapSpec spec;
  spec.texts = {{"ATX", {FirstVerse({1, 1, 5, 4})}, {}}, {"BTX", {FirstVerse({1, 2, 3, 4, 5})}, {}}};
  OpenMap(spec);
  TAlignmentPane* pane = MakePane({fA, fB});
  struct Case {
    TVersion* text;
    int32_t word;
    std::vector<int32_t> want;
  } cases[] = {{fA, 1, {1, 2}}, {fA, 3, {3}}, {fB, 2, {2}}, {fD, 2, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text->GetModuleName() << " " << c.word);
    TLongIntArray related;
    GetAlignmentRelatedWords(pane, c.text, kFirstVerse, c.word, related);
    std::vector<int32_t> got;
    for (int32_t n = 1; n <= related.Count(); ++n) got.push_back(related.Get(n));
    EXPECT_EQ(got, c.want);
  }
}

// A search document showing the hit "the " in BTX's first verse.
class THitsDoc : public panetest::TTestPaneDoc {
 public:
  bool ShowsHitsInPane(TProtoPane*) override { return fShows; }
  void GetVerseHits(TProtoPane* pane, int32_t verse, TUserTextGrp*, TBoldHit* hits, bool) override {
    if (pane->fModule != nullptr && pane->fModule->GetModuleName() == "BTX" && verse == kFirstVerse) hits->AddHit(3, 7);
  }
  bool fShows = true;
};

TEST_F(AlignmentPaneTest, TheDocumentsSearchHitsMarkTheirPieces) {
  InstallAlignmentPaneHooks();
  OpenMap(MapSpec());
  THitsDoc doc;
  TAlignmentPane pane(&doc);
  pane.fWordMaps = {fMap};
  pane.fMainText = fA;
  pane.fTexts = {fA, fB};
  for (bool shows : {true, false}) {
    SCOPED_TRACE(shows ? "hits shown" : "no hits shown");
    doc.fShows = shows;
    TAlignmentVerseData data(kFirstVerse, true, &pane, fMap.get(), 1);
    ASSERT_EQ(data.RowCount(), 2);
    const TAlignmentColumn& first = *data.Column(1);  // "in the beginning "
    ASSERT_EQ(first.PieceCount(2), 3);
    EXPECT_FALSE(first.PieceHit(2, 1));
    EXPECT_EQ(first.PieceHit(2, 2), shows);
    EXPECT_FALSE(first.PieceHit(2, 3));
    EXPECT_FALSE(first.RowHasHit(1)) << "ATX has no hit";
  }
  SetAlignmentDisplayReader(nullptr);
  SetAlignmentHitsHook(nullptr);
  gGraphicPaneScrollBarHook = nullptr;
}

// Makes a plain control for every item asked, counting them by number.
class TControlMakingApp : public panetest::TRecordingPaneApp {
 public:
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo*) override {
    ++fMade[item];
    new TControl(view, item, item, Rect{});
  }
  std::map<int16_t, int> fMade;
};

TEST_F(AlignmentPaneTest, PlacingAPaneAgainMakesNoHeaderItemTwice) {
  TControlMakingApp app;
  gApplication = &app;
  OpenMap(MapSpec());
  TAlignmentPane* pane = MakePane({fA, fB});
  pane->InitGraphicPane(fA, false, false, 0, 1.0, 1.0);
  ASSERT_NE(pane->GetView(), nullptr);
  EXPECT_EQ(app.fMade[kAlignmentVersionsItem], 1);
  EXPECT_EQ(app.fMade[kPaneActionItem], 1);
  SetupPaneHeaderControls(pane);
  pane->InitGraphicPane(fA, false, false, 0, 1.0, 1.0);
  for (const auto& [item, made] : app.fMade) EXPECT_EQ(made, 1) << item;
  fPane.reset();
  gApplication = &fApp;
}

class AlignmentFillTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fRefDoc = std::make_unique<TRefListDoc>();
    fRefDoc->fList = std::make_unique<TProtoRefList>(&fListText, true);
    std::vector<int64_t> refs;
    for (int32_t v = 1; v <= 40; ++v) refs.push_back(v);
    fRefDoc->fList->SetItems(refs);
    fPane = std::make_unique<TCountingAlignmentPane>(fRefDoc.get());
  }
  void TearDown() override {
    fPane.reset();
    fRefDoc.reset();
    PaneDocTest::TearDown();
  }
  TListText fListText;
  std::unique_ptr<TRefListDoc> fRefDoc;
  std::unique_ptr<TCountingAlignmentPane> fPane;
};

TEST_F(AlignmentFillTest, TheViewIsCoveredAndScrollingOneVerseReusesTheRest) {
  fPane->fCurrentIndex = 5;
  FillAlignmentVerses(fPane.get());
  EXPECT_EQ(fPane->Entries(), (std::vector<int32_t>{5, 6, 7}));  // 300 high, verses of 100
  fPane->fMade.clear();
  fPane->fCurrentIndex = 6;
  FillAlignmentVerses(fPane.get());
  EXPECT_EQ(fPane->Entries(), (std::vector<int32_t>{6, 7, 8}));
  EXPECT_EQ(fPane->fMade, std::vector<int32_t>{8});
  fPane->fMade.clear();
  fPane->fCurrentIndex = 5;
  FillAlignmentVerses(fPane.get());
  EXPECT_EQ(fPane->fMade, std::vector<int32_t>{5});
  EXPECT_EQ(fPane->Entries(), (std::vector<int32_t>{5, 6, 7}));

  // The end of the list ends the fill.
  fPane->fCurrentIndex = 39;
  FillAlignmentVerses(fPane.get());
  EXPECT_EQ(fPane->Entries(), (std::vector<int32_t>{39, 40}));
}

// The document's scroll bar without a window.
class TDocScrollBar : public TControl {
 public:
  explicit TDocScrollBar(TQuorvaView* parent) : TControl(parent, 1002, 1002, Rect{}) {}
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override { return fMaximum; }
  void SetValue(int32_t value) override { fValue = value; }
  void SetMaximum(int32_t maximum) override { fMaximum = maximum; }
  int32_t fValue = 0;
  int32_t fMaximum = 0;
};

TEST_F(AlignmentFillTest, TheDocumentsScrollBarMovesThePaneFromEntryToEntry) {
  auto* bar = new TDocScrollBar(fRefDoc->GetView());
  InstallAlignmentPaneHooks();
  fRefDoc->fCurrentPane = fPane.get();
  fPane->fCurrentIndex = 5;
  FillAlignmentVerses(fPane.get());
  auto lines = [&](int16_t count) {
    QuorvaEvent event{};
    event.request = count < 0 ? 0 : 1;
    event.reserved1 = count;
    fRefDoc->DoItemTrack(1002, event);
  };
  for (int n = 0; n < 4; ++n) lines(1);
  EXPECT_EQ(fPane->fCurrentIndex, 5) << "84 pixels into a verse of 100";
  EXPECT_EQ(fPane->fVertOffset, 84);
  lines(1);
  EXPECT_EQ(fPane->fCurrentIndex, 6) << "past the first verse shown";
  EXPECT_EQ(bar->fValue, 6);
  EXPECT_EQ(fRefDoc->GetCurrentVerse(), 6) << "the document follows the pane";
  FillAlignmentVerses(fPane.get());
  EXPECT_EQ(fPane->fVertOffset, 0);
  EXPECT_EQ(fPane->Entries(), (std::vector<int32_t>{6, 7, 8}));

  // Up from the top: the end of the verse before comes into view, not its top.
  lines(-1);
  EXPECT_EQ(fPane->fCurrentIndex, 5);
  FillAlignmentVerses(fPane.get());
  EXPECT_EQ(fPane->fVertOffset, 100 - 21);
  EXPECT_EQ(fPane->Entries(), (std::vector<int32_t>{5, 6, 7, 8}));

  // At the list's first entry a scroll up stops at its top.
  fPane->fCurrentIndex = 1;
  fPane->fVertOffset = 0;
  FillAlignmentVerses(fPane.get());
  lines(-1);
  EXPECT_EQ(fPane->fCurrentIndex, 1);
  EXPECT_EQ(fPane->fVertOffset, 0);

  SetAlignmentDisplayReader(nullptr);
  SetAlignmentHitsHook(nullptr);
  gGraphicPaneScrollBarHook = nullptr;
}

TEST_F(AlignmentFillTest, ScrollRequestsMoveTheOffsetAndBringInEarlierVerses) {
  struct Case {
    int32_t current, offset, request;
    int32_t wantCurrent, wantOffset;
    std::vector<int32_t> entries;
  } cases[] = {
      // The scroll has made the entry before current; the offset counts
      // back from its end.
      {1, -140, -1, 1, 0, {1, 2, 3}},         // nothing before entry 1
      {4, -40, -1, 4, 60, {4, 5, 6, 7}},      // 40 above the end of entry 4
      {4, -250, -1, 2, 50, {2, 3, 4, 5}},
      {5, 70, 1, 5, 0, {5, 6, 7}},            // back to the top
      {5, 70, 0, 5, 70, {5, 6, 7, 8}},        // kept: the first verse is partly hidden
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.offset << " " << c.request);
    fPane->fVerses.FreeAll();
    fPane->fCurrentIndex = c.current;
    fPane->fVertOffset = c.offset;
    fPane->fScrollRequest = c.request;
    FillAlignmentVerses(fPane.get());
    EXPECT_EQ(fPane->fCurrentIndex, c.wantCurrent);
    EXPECT_EQ(fPane->fVertOffset, c.wantOffset);
    EXPECT_EQ(fPane->fScrollRequest, 0);
    EXPECT_EQ(fPane->Entries(), c.entries);
  }
}

}  // namespace

namespace {

// The map puts ATX's fourth word before its third: the word under the point
// is the one drawn there, not the one its column's place would suggest.
TEST_F(AlignmentPaneTest, TheWordUnderAPointIsTheOneItsPieceCameFrom) {
  aligntest::TFixedMeasure measure;
  TAlignmentPane* pane = PaneWithFirstVerse(measure);
  TAlignmentVerseData* data = pane->fVerses.Verse(1);
  ASSERT_EQ(data->fRowLabelWidth, 36);  // "Gen"
  // Columns: 170 ("in the beginning "), 70 ("elohim "), 90 ("epoiesen ").
  struct Case {
    float h, v;
    int32_t word;
    TVersion* text;
  } cases[] = {
      {36 + 5, 30, 1, fA},              // "be"
      {36 + 50, 30, 2, fA},             // "reshit", the second piece of the cell
      {36 + 170 + 10, 30, 4, fA},       // "elohim": element 4 in column 2
      {36 + 170 + 70 + 10, 30, 3, fA},  // "bara"
      {36 + 170 + 10, 50, 4, fB},       // "God"
      {36 + 100, 50, 3, fB},            // "beginning"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    int32_t word = 0, verse = 0;
    TVersion* text = nullptr;
    ASSERT_TRUE(FindAlignmentWordAtPoint(pane, 0, 0, 800, PointF{c.h, c.v}, measure, word, verse, text));
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(verse, kFirstVerse);
  }
  // Over an empty cell, the row labels or the label band: nothing.
  int32_t word = 0, verse = 0;
  TVersion* text = nullptr;
  for (PointF p : {PointF{36 + 170 + 10, 70}, PointF{10, 30}, PointF{100, 5}})
    EXPECT_FALSE(FindAlignmentWordAtPoint(pane, 0, 0, 800, p, measure, word, verse, text));
}

// The words paired with a word of BTX are marked in every row, each piece
// without its trailing blank, after the pieces before it in its cell.
TEST_F(AlignmentPaneTest, RelatedWordsAreMarkedInEveryRowThatPairsThem) {
  aligntest::TFixedMeasure measure;
  TAlignmentPane* pane = PaneWithFirstVerse(measure);
  auto spans = [&](int32_t word) {
    std::vector<std::vector<float>> out;
    std::vector<BWRect> rects;
    GetAlignmentRelatedRects(pane, 0, 0, 800, word, fB, kFirstVerse, measure, rects);
    for (const BWRect& r : rects) out.push_back({r.left, r.right, r.top});
    return out;
  };
  using Spans = std::vector<std::vector<float>>;
  // "beginning": "reshit" after "be", itself after "in the ", "arche" after "en ".
  EXPECT_EQ(spans(3), (Spans{{36 + 20, 36 + 80, 20}, {36 + 70, 36 + 160, 40}, {36 + 30, 36 + 80, 60}}));
  // "God": "elohim" in the second column; CTX has no partner.
  EXPECT_EQ(spans(4), (Spans{{36 + 170, 36 + 170 + 60, 20}, {36 + 170, 36 + 170 + 30, 40}}));
  std::vector<BWRect> rects;
  EXPECT_FALSE(GetAlignmentRelatedRects(pane, 0, 0, 800, 3, fB, kFirstVerse + 1, measure, rects));
}

// Verses stack from the top; a row label names its row's text, on either
// side for either direction.
TEST_F(AlignmentPaneTest, RowLabelsNameTheirTextsAndVersesStackFromTheTop) {
  aligntest::TFixedMeasure measure;
  TAlignmentPane* pane = PaneWithFirstVerse(measure);
  auto* second = new TAlignmentVerseData(kFirstVerse + 1, 2);
  second->fHeight = 40;
  pane->fVerses.Add(second);
  const float height = static_cast<float>(pane->fVerses.Verse(1)->fHeight);  // 20 + 4 rows of 20
  ASSERT_EQ(height, 100);
  float bandTop = 0, bandBottom = 0;
  EXPECT_EQ(FindAlignmentVerseAt(pane, 10, 5, bandTop, bandBottom), 0);
  EXPECT_EQ(FindAlignmentVerseAt(pane, 10, 10 + height + 5, bandTop, bandBottom), 2);
  EXPECT_EQ(bandTop, 10 + height);
  EXPECT_EQ(bandBottom, 10 + height + 40);
  EXPECT_EQ(FindAlignmentVerseAt(pane, 10, 10 + height + 40, bandTop, bandBottom), 0);

  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl);
    pane->fVerses.Verse(1)->fRightToLeft = rtl;
    auto at = [&](float fromEdge, float v) {
      int32_t verse = 0;
      TVersion* text = nullptr;
      const float h = rtl ? 800 - fromEdge : fromEdge;
      return FindAlignmentRowLabelAt(pane, 0, 0, 800, PointF{h, v}, verse, text) && verse == kFirstVerse
                 ? text
                 : nullptr;
    };
    EXPECT_EQ(at(10, 50), fB);
    EXPECT_EQ(at(30, 70), fC);
    EXPECT_EQ(at(50, 50), nullptr);  // past the labels (36)
    EXPECT_EQ(at(10, 90), nullptr);  // the blank row
  }
}

}  // namespace
