// The alignment pane's view over a real verse of three texts: what lies under
// the mouse, a row label opening its text, marquee selection from the label
// band, and the words aligned with a word of another pane.

#include "panes/alignment/alignment_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alignment_fixture.h"
#include "alignment_word_fixture.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "panes/tagparse/cross_highlight.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "documents/export/single_verse.h"
#include "platform/data/dictionary.h"
#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/pane_test_support.h"
#include "platform/drawing/render.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"

namespace {

using aligntest::kFirstVerse;

// Records what a row-label click asks of the document.
class TViewDoc : public panetest::TTestPaneDoc {
 public:
  void AddPaneByIndex(int32_t moduleIndex, int32_t kind, TProtoPane*& pane, bool, bool, bool& ok) override {
    fAdded.push_back({moduleIndex, kind});
    pane = nullptr;
    ok = false;
  }
  void StopTimer(int16_t timerKind) override { fStopped.push_back(timerKind); }
  void ScrollToPosition(int32_t position, bool, bool, bool, bool) override { fScrolled.push_back(position); }
  void GetRefCount(int32_t& count) override { count = fRefCount; }
  TObj* GetRefList() override { return static_cast<TProtoModuleDependant*>(fList.get()); }
  void LookUpSourceClick(TQuorvaModel* source, bool flag, int32_t a, int32_t b) override {
    fLookups.push_back(source);
  }
  int32_t fRefCount = 1;
  std::unique_ptr<TProtoRefList> fList;
  std::vector<TQuorvaModel*> fLookups;
  std::vector<std::pair<int32_t, int32_t>> fAdded;
  std::vector<int16_t> fStopped;
  std::vector<int32_t> fScrolled;
};

// The view; tests give it a render of their own.
class TTestAlignmentView : public TAlignmentPaneView {
 public:
  using TAlignmentPaneView::TAlignmentPaneView;
  using TAlignmentPaneView::SetOwnRender;
};

class AlignmentViewTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fTexts = std::make_unique<aligntest::TInstalledTexts>(fTemp.Path());
    fA = fTexts->Install(aligntest::TextSpec("ATX", {{"be", "reshit ", "bara ", "elohim "}}));
    fB = fTexts->Install(aligntest::TextSpec("BTX", {{"in ", "the ", "beginning ", "God ", "created "}}));
    fC = fTexts->Install(aligntest::TextSpec("CTX", {{"en ", "arche ", "epoiesen "}}));
    TWordMapSpec spec;
    spec.texts = {{"ATX", {{kFirstVerse, {1, 3, 5, 4}, {1, 3, 5, 4}}}, {{1, "Gen"}}},
                  {"BTX", {{kFirstVerse, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}}, {{1, "Ge"}}},
                  {"CTX", {{kFirstVerse, {1, 3, 5}, {1, 3, 5}}}, {}}};
    fMap = fTexts->OpenMap(spec);
    ASSERT_NE(fMap, nullptr);
    fDoc = std::make_unique<TViewDoc>();
    fPane = std::make_unique<TAlignmentPane>(fDoc.get());
    fPane->fWordMaps = {fMap};
    fPane->fMainText = fA;
    fPane->fTexts = {fA, fB, fC};
    // One verse laid out 800 wide: label band 0-20, rows 20-40, 40-60 and
    // 60-80, row labels 36 wide, every character 10 wide.
    auto* data = new TAlignmentVerseData(kFirstVerse, true, fPane.get(), fMap.get(), 1);
    fPane->fVerses.Add(data);
    TPaneDisplayRec display;
    display.size = display.refsize = 9;
    display.leading = 0;
    aligntest::TFixedMeasure measure;
    data->Layout(800, display, measure);
    fView = std::make_unique<TTestAlignmentView>(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 800},
                                                 fPane.get());
  }
  void TearDown() override {
    fView.reset();
    fPane.reset();
    fDoc.reset();
    fMap.reset();
    fTexts.reset();
    PaneTest::TearDown();
  }
  TAlignmentVerseData& Verse() { return *fPane->fVerses.Verse(1); }
  std::pair<int32_t, int32_t> Selection(int32_t column, int32_t row) {
    const TLongPairArray& sel = Verse().Column(column)->fSelection;
    if (row > sel.GetPairCount()) return {0, 0};
    return {sel.GetFirst(row), sel.GetSecond(row)};
  }

  TTempPathOverride fTemp;
  std::unique_ptr<aligntest::TInstalledTexts> fTexts;
  TVersion *fA = nullptr, *fB = nullptr, *fC = nullptr;
  std::shared_ptr<TWordMap> fMap;
  std::unique_ptr<TViewDoc> fDoc;
  std::unique_ptr<TAlignmentPane> fPane;
  std::unique_ptr<TTestAlignmentView> fView;
};

TEST_F(AlignmentViewTest, TheVerseLaysOutAsTheViewReadsIt) {
  ASSERT_EQ(Verse().fRowHeight, 20);
  ASSERT_EQ(Verse().fLabelHeight, 20);
  ASSERT_EQ(Verse().fRowLabelWidth, 36);
  ASSERT_EQ(Verse().fLines.GetPairCount(), 1);
}

TEST_F(AlignmentViewTest, HoverUnderlinesTheRowUnderThePointAndMarksRowLabelsAsLinks) {
  struct Case {
    int16_t h, v;
    int32_t verse, line, row;
    bool link;
  };
  const Case cases[] = {
      {5, 25, 1, 1, 1, true},                   // ATX's label
      {5, 45, 1, 1, 2, true},                   // BTX's label
      {400, 65, 1, 1, 3, false},                // a cell: the row by height alone
      {5, 10, kAlignmentNoHover, 0, 0, false},  // the verse label band
      {5, 250, kAlignmentNoHover, 0, 0, false}, // below every verse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    HoverHitRec hit;
    hit.point = Point{c.v, c.h};
    EXPECT_EQ(fView->TrackHover(hit), c.link);
    EXPECT_EQ(hit.headerOrLink, c.link);
    EXPECT_EQ(fView->fHoverVerse, c.verse);
    EXPECT_EQ(fView->fHoverLine, c.line);
    EXPECT_EQ(fView->fHoverRow, c.row);
  }
}

TEST_F(AlignmentViewTest, ARowLabelClickWithHoverPickOffOpensThatRowsText) {
  QuorvaEvent event{};
  struct Case {
    int16_t h, v;
    int32_t index;  // in the installed text list; 0: nothing opened
  };
  const Case cases[] = {{5, 45, 2}, {30, 65, 3}, {5, 10, 0}, {100, 45, 0}, {5, 250, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
    fDoc->fAdded.clear();
    fDoc->fStopped.clear();
    fDoc->fScrolled.clear();
    bool handled = false;
    fView->Click(event, handled, Point{c.v, c.h});
    if (c.index == 0) {
      EXPECT_TRUE(fDoc->fAdded.empty());
      continue;
    }
    EXPECT_TRUE(handled);
    ASSERT_EQ(fDoc->fAdded.size(), 1u);
    EXPECT_EQ(fDoc->fAdded[0], std::make_pair(c.index, static_cast<int32_t>(kTextPane)));
    EXPECT_EQ(fDoc->fScrolled, std::vector<int32_t>{1});
    EXPECT_EQ(fDoc->fStopped, std::vector<int16_t>{18});
  }
}

TEST_F(AlignmentViewTest, AMarqueeFromTheLabelBandSelectsFromTheFirstRow) {
  fView->SetOwnRender(new TRender());
  QuorvaEvent event{};
  int16_t tracking = 0;
  bool autoScrollOff = false;
  // A press on a row label starts no marquee.
  fView->MouseDown(PointF{5, 25}, event, tracking, autoScrollOff);
  EXPECT_EQ(tracking, 0);

  fView->MouseDown(PointF{40, 10}, event, tracking, autoScrollOff);
  ASSERT_EQ(tracking, kAlignmentMarqueeTracking);
  EXPECT_EQ(fDoc->fActivated.back(), fPane.get());
  fView->MouseUp(PointF{799, 45}, tracking);
  EXPECT_TRUE(HasAlignmentSelection(fPane.get()));
  EXPECT_GT(Selection(1, 1).first, 0) << "row 1 from the label band";
  EXPECT_GT(Selection(3, 2).second, 0) << "down to the row under the end";
  EXPECT_EQ(Selection(1, 3).first, 0) << "rows below the end stay clear";

  // The next press clears every selection.
  fView->MouseDown(PointF{5, 25}, event, tracking, autoScrollOff);
  EXPECT_FALSE(HasAlignmentSelection(fPane.get()));
  fView->SetOwnRender(nullptr);
}

TEST_F(AlignmentViewTest, TheWordsAlignedWithAWordOfAnotherPaneGetRectangles) {
  fView->SetOwnRender(new TRender());
  TBWRectArray* rects = nullptr;
  // "God" (word 4 of BTX) pairs with "elohim" of ATX, in the second column.
  ASSERT_TRUE(fView->GetRelatedWords(4, fB, kFirstVerse, 1, nullptr, rects));
  ASSERT_NE(rects, nullptr);
  bool inFirstRow = false;
  for (int32_t n = 1; n <= static_cast<int32_t>(rects->Count()); ++n) {
    const BWRect r = rects->Get(n);
    EXPECT_GE(r.left, 36.0f);
    if (r.top == 20.0f) inFirstRow = true;
  }
  EXPECT_TRUE(inFirstRow);
  delete rects;
  rects = nullptr;
  EXPECT_FALSE(fView->GetRelatedWords(4, nullptr, kFirstVerse, 1, nullptr, rects));
  EXPECT_EQ(rects, nullptr);
  fView->SetOwnRender(nullptr);
}

TEST_F(AlignmentViewTest, TheRightClickMenuHoldsItsItemsAndGreysThemWithoutReferences) {
  fView->SetOwnRender(new TRender());
  for (int32_t refs : {1, 0}) {
    SCOPED_TRACE(refs);
    fDoc->fRefCount = refs;
    TMenu* menu = nullptr;
    TMenuRefArray* menus = nullptr;
    NewContextMenu(kPaneContextMenu, menu, menus);
    Verse().fHasSelection = true;
    ASSERT_TRUE(fView->BuildContextMenu(0, menu, Point{45, 100}, menus, nullptr));
    EXPECT_FALSE(HasAlignmentSelection(fPane.get())) << "a right click clears every selection";
    EXPECT_EQ(fView->fMenuText, fB) << "the text of the word under the point";
    EXPECT_EQ(menu->CountItems(), 13);
    for (int16_t item : {1, 2, 3, 4, 5, 6, 7, 9}) EXPECT_EQ(IsMenuItemEnabled(menu, item), refs > 0) << item;
    for (int16_t item : {11, 12, 13}) EXPECT_TRUE(IsMenuItemEnabled(menu, item)) << item;
    // The search kinds of an untagged text leave out the fourth.
    TMenu* searches = menus->GetMenu(3);
    ASSERT_NE(searches, nullptr);
    EXPECT_EQ(searches->CountItems(), 11);
    EXPECT_FALSE(IsMenuItemEnabled(searches, 4));
    FreeContextMenu(kPaneContextMenu, menu, menus);
  }
  fView->SetOwnRender(nullptr);
}

TEST_F(AlignmentViewTest, AChoiceBecomesItsPendingCommand) {
  TAlignmentMenuText tagged{u"ATX", true, false, true, false, 6};
  TAlignmentMenuText english{u"KJV", false, true, false, false, 5};
  TAlignmentMenuText rootsOpen = tagged;
  rootsOpen.rootsLoaded = true;
  struct Case {
    int16_t menu, item;
    const TAlignmentMenuText* text;
    int16_t command, commandItem;
    std::u16string commandText;
    bool restoreZoom;
  };
  const Case cases[] = {
      {2400, 4, &tagged, 134, 2, u"", true},
      {2400, 9, &tagged, 130, 5, u"", false},
      {2400, 11, &tagged, 140, 1, u"", true},
      {2400, 12, &tagged, -30, 1, u"", false},
      {2400, 13, &tagged, -33, 103, u"", true},
      {501, 3, &tagged, -32, 3, u"ATX", true},     // roots third while their database is closed
      {501, 4, &rootsOpen, -32, 4, u"ATX", true},  // and fourth once it is open
      {501, 3, &rootsOpen, -3, 3, u"ATX", true},
      {501, 6, &tagged, -34, 6, u"ATX", true},     // all forms of a tagged Hebrew text
      {501, 5, &english, -34, 5, u"KJV", true},    // and of an untagged English one
      {501, 1, &english, -1, 1, u"KJV", true},
      {502, 2, &tagged, -1, 2, u"item", true},
      {503, 7, &tagged, -4, 7, u"", true},
      {504, 3, &tagged, 217, 3, u"", true},
      {505, 2, &tagged, -26, 2, u"item", true},
      {20005, 1, &tagged, -1, 0, u"item", true},
      {5003, 1, &tagged, -31, 0, u"item", true},   // a user-file folder of this menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menu << "/" << c.item);
    const TPaneMenuChoice choice = DecodeAlignmentMenuChoice(c.menu, c.item, u"item", *c.text, 2, 4);
    ASSERT_TRUE(choice.command.set);
    EXPECT_EQ(choice.command.menu, c.command);
    EXPECT_EQ(choice.command.item, c.commandItem);
    EXPECT_EQ(choice.command.text, c.commandText);
    EXPECT_EQ(choice.restoreZoom, c.restoreZoom);
  }
  // Items without a command, and user-file folders of other menus.
  EXPECT_FALSE(DecodeAlignmentMenuChoice(2400, 1, u"", tagged, 2, 4).command.set);
  EXPECT_FALSE(DecodeAlignmentMenuChoice(5001, 1, u"", tagged, 2, 4).command.set);
}

TEST(AlignmentDetailsTest, TheDetailsFollowTheTextsNameInBrackets) {
  TSingleVerse details;
  details.AppendString("logos: word");
  PutAlignmentDetailsHeader(details, "ATX");
  EXPECT_EQ(details.Text(), "[ATX]\r\rlogos: word");
  ASSERT_GE(details.RunCount(), 1);
  EXPECT_EQ(details.Run(1)->stFontName, "System");
}

TEST_F(AlignmentViewTest, AChoiceBringsAZoomedPaneBackUnlessItKeepsTheZoom) {
  fDoc->fZoomed = fPane.get();
  struct Case {
    int16_t item;
    size_t toggles;
  } cases[] = {{4, 1}, {9, 0}, {12, 0}, {13, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    fApp.fZoomToggles.clear();
    fView->DoContextMenuCommand(2400, c.item, Point{}, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(fApp.fZoomToggles.size(), c.toggles);
  }
  fDoc->fZoomed = nullptr;
  fApp.fZoomToggles.clear();
  fView->DoContextMenuCommand(2400, 4, Point{}, 0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(fApp.fZoomToggles.empty()) << "nothing zoomed, nothing to bring back";
}

}  // namespace

namespace {

// The document's HoverPick button.
class THoverPickSwitch : public TControl {
 public:
  using TControl::TControl;
  int32_t GetValue() override { return fOn; }
  int32_t fOn = 1;
};

class AlignmentClickTest : public AlignmentViewTest {
 protected:
  void SetUp() override {
    AlignmentViewTest::SetUp();
    fDoc->fList = std::make_unique<TProtoRefList>(fA, true);
    fDoc->fList->SetItems({kFirstVerse});
    fView->SetOwnRender(new TRender());
    fSwitch = new THoverPickSwitch(fDoc->GetView(), 93, 93, Rect{0, 0, 20, 20});
    fWords = std::make_unique<aligntest::TWordTextsInstalled>(&fRender);
    for (TVersion* text : {fA, fB}) {
      int32_t width = 0;
      std::string label;
      text->MakeVerseLabel(static_cast<int16_t>(kFirstVerse), false, true, *fPane->GetDisplayRec(), width, label);
      fLabels.push_back(label);
    }
    aligntest::WordTexts().entries[{fA, 1}] = fLabels[0] + "be reshit bara elohim";
    aligntest::WordTexts().entries[{fB, 1}] = fLabels[1] + "in the beginning God created";
    // Drawing gives the verse label its width.
    Verse().fLabelWidth = 30;
  }
  void TearDown() override {
    fView->SetOwnRender(nullptr);
    fWords.reset();
    AlignmentViewTest::TearDown();
  }
  std::string ClickedSelection() {
    if (fPane->GetPaneText() == nullptr) return "<none>";
    std::u16string text;
    fPane->GetPaneText()->GetSelectedText(text);
    return UStrToMacRoman(text);
  }

  TRender fRender;
  THoverPickSwitch* fSwitch = nullptr;  // owned by the document's view
  std::unique_ptr<aligntest::TWordTextsInstalled> fWords;
  std::vector<std::string> fLabels;
};

TEST_F(AlignmentClickTest, WithHoverPickAWordOrTheVerseLabelIsLookedUpAndRowLabelsStillOpenTheirText) {
  struct Case {
    const char* what;
    int16_t h, v;
    bool hoverPick;
    std::string selected;  // the clicked text's selection; "<none>": no pane text
    bool lookedUp;
    int32_t opened;  // installed-list index of a text opened; 0: none
  };
  const Case cases[] = {
      {"a word of the second row", 216, 45, true, "God", true, 0},
      {"the verse label takes the whole main-text verse", 5, 10, true, "", true, 0},
      {"the label band past the label", 200, 10, true, "<none>", false, 0},
      {"a row label", 5, 45, true, "<none>", false, 2},
      {"a word with HoverPick off", 216, 45, false, "<none>", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectAlignmentWord(fPane.get(), 0, 0, nullptr, 0);  // drops the last clicked text
    fDoc->fLookups.clear();
    fDoc->fAdded.clear();
    fSwitch->fOn = c.hoverPick ? 1 : 0;
    QuorvaEvent event{};
    bool handled = false;
    fView->Click(event, handled, Point{c.v, c.h});
    const std::string want = c.selected.empty() ? fLabels[0] + "be reshit bara elohim" : c.selected;
    EXPECT_EQ(ClickedSelection(), want);
    EXPECT_EQ(fDoc->fLookups.size(), c.lookedUp ? 1u : 0u);
    if (c.lookedUp) EXPECT_EQ(fDoc->fLookups[0], fPane.get());
    if (c.lookedUp || c.opened != 0) EXPECT_TRUE(handled);
    if (c.opened != 0) {
      ASSERT_EQ(fDoc->fAdded.size(), 1u);
      EXPECT_EQ(fDoc->fAdded[0].first, c.opened);
    } else {
      EXPECT_TRUE(fDoc->fAdded.empty());
    }
  }
}

TEST_F(AlignmentClickTest, WithEveryHoverPickLookupOffAWordIsNotLookedUp) {
  TTempFolder temp;
  SetSettingsPathResolver([&temp](ESettingsLocation loc) { return temp.Path() + SettingsFileName(loc); });
  SetBoolSetting(kSettingHoverPickUsageLookup, false, true);
  SetBoolSetting(kSettingHoverPickNoLexiconLookup, true, true);
  SetBoolSetting(kSettingHoverPickNoVerseLookup, true, true);
  QuorvaEvent event{};
  bool handled = false;
  fView->Click(event, handled, Point{45, 216});
  EXPECT_TRUE(fDoc->fLookups.empty());
  EXPECT_EQ(fPane->GetPaneText(), nullptr);
  SetBoolSetting(kSettingHoverPickNoVerseLookup, false, true);
  fView->Click(event, handled, Point{45, 216});
  EXPECT_EQ(fDoc->fLookups.size(), 1u);
  SetSettingsPathResolver(nullptr);
}

TEST_F(AlignmentClickTest, ATripleClickSelectsTheWordUnderThePointOrDropsThePaneText) {
  QuorvaEvent event{};
  // Columns: 170 wide from 36, then "elohim"/"God" alone in the second.
  fView->TripleClick(event, 0, Point{45, 216});
  EXPECT_EQ(ClickedSelection(), "God");
  EXPECT_EQ(fPane->fModule, fB);
  fView->TripleClick(event, 0, Point{25, 216});
  EXPECT_EQ(ClickedSelection(), "elohim");
  EXPECT_EQ(fPane->fModule, fA);
  // Neither a word nor one whose verse the text can show: no pane text left.
  fView->TripleClick(event, 0, Point{10, 200});
  EXPECT_EQ(ClickedSelection(), "<none>");
  fView->TripleClick(event, 0, Point{45, 216});
  fView->TripleClick(event, 0, Point{65, 316});  // CTX has no verse to load
  EXPECT_EQ(ClickedSelection(), "<none>");
  EXPECT_TRUE(fDoc->fLookups.empty());
}

TEST_F(AlignmentClickTest, ARightClickMakesTheWordThePaneTextOrDropsIt) {
  struct Case {
    int16_t h, v;
    std::string selected;
  };
  // "God" of BTX, then the label band past the label.
  const Case cases[] = {{216, 45, "God"}, {200, 10, "<none>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    TMenu* menu = nullptr;
    TMenuRefArray* menus = nullptr;
    NewContextMenu(kPaneContextMenu, menu, menus);
    ASSERT_TRUE(fView->BuildContextMenu(0, menu, Point{c.v, c.h}, menus, nullptr));
    EXPECT_EQ(ClickedSelection(), c.selected);
    FreeContextMenu(kPaneContextMenu, menu, menus);
  }
}

TEST_F(AlignmentClickTest, TheWordUnderTheMouseIsAnsweredForCrossHighlightingInItsOwnText) {
  ASSERT_EQ(gTagParseManager, nullptr);  // the answer stands without one
  struct Case {
    const char* what;
    int16_t h, v;
    int64_t listedVerse;
    int32_t word;  // 0: the results stay untouched
  };
  const Case cases[] = {
      {"God of the second row", 216, 45, kFirstVerse, 4},
      {"elohim of the first row", 216, 25, kFirstVerse, 4},
      {"the row labels", 5, 45, kFirstVerse, 0},
      {"a verse outside the reference list", 216, 45, kFirstVerse + 1, 0},
  };
  TVersion* const texts[] = {fB, fA, nullptr, nullptr};  // the text each word is of
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    fDoc->fList->SetItems({c.listedVerse});
    TDictionary* results = nullptr;
    NewDictionary(results);
    fView->UpdateInstantDetails(nullptr, nullptr, PackDetailsPoint(Point{c.v, c.h}), results);
    EXPECT_EQ(fPane->fModule, fA) << "the pane's module returns to the main text";
    if (c.word == 0) {
      EXPECT_EQ(results->Count(), 0);
    } else {
      int32_t word = 0, verse = 0, count = 0;
      TObj* text = nullptr;
      EXPECT_TRUE(GetDictionaryLongIntOK(results, kCrossWordNumKey, word));
      EXPECT_EQ(word, c.word);
      EXPECT_TRUE(GetDictionaryLongIntOK(results, kCrossVerseNumKey, verse));
      EXPECT_EQ(verse, kFirstVerse);
      EXPECT_TRUE(GetDictionaryLongIntOK(results, kCrossWordCountKey, count));
      EXPECT_EQ(count, 1);
      EXPECT_TRUE(GetDictionaryObjectOK(results, kCrossVersionKey, text));
      EXPECT_EQ(text, texts[n]);
    }
    FreeDictionary(results);  // the text it names is not its own
  }
}

}  // namespace
