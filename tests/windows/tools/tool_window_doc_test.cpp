// The tool window's document: its field, scope, display modes, zoom limits,
// the room it finds for the contents browser, its extra entry rows and the
// run of its entry; and the three forms of a tool search's hits.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../modules/text/references/reference_fixture.h"
#include "../../panes/core/pane_test_support.h"
#include "tool_file_pane_test.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "platform/data/dictionary.h"
#include "platform/images/pictures.h"
#include "platform/services/alerts.h"
#include "platform/text/text_services.h"
#include "support/temp_path_override.h"
#include "support/test_tool_window_doc.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/user_text.h"
#include "windows/tools/contents_browser.h"
#include "windows/tools/tool_hit_forms.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/tool_window_services.h"

using namespace panetest;

namespace {

int gToolWindowBeeps = 0;

// Three fields; articles with titles so the tool has contents.
TToolFileSpec ThreeFieldTool(bool levels) {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"alpha"}, {}, {}}, {"English", 1, {"beta"}, {}, {}}, {"Greek", 2, {"gamma"}, {}, {}}};
  spec.articleTitle = {1, 2};
  spec.titles = {"one", "two"};
  spec.articleStart = {1, 2};
  spec.entryWordTotals = std::vector<int32_t>(3, 1);
  if (levels) spec.flags |= 1 << 1;
  return spec;
}

class ToolWindowDocTest : public ToolFilePaneTest {
 protected:
  void SetUp() override {
    ToolFilePaneTest::SetUp();
    fSavedBeep = gErrorBeepHook;
    gToolWindowBeeps = 0;
    gErrorBeepHook = [] { ++gToolWindowBeeps; };
    fTool = OpenTool(ThreeFieldTool(false), "Lex.tool");
  }
  void TearDown() override {
    gErrorBeepHook = fSavedBeep;
    ToolFilePaneTest::TearDown();
  }

  THelpsVersion* fTool = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(ToolWindowDocTest, FieldsOutsideTheToolBecomeTheFirst) {
  SetText(403, 2, "Type verse references");
  SetText(403, 3, "Type words");
  TTestToolWindowDoc doc(fTool, 9);
  EXPECT_EQ(doc.fField, 1);
  EXPECT_EQ(doc.fEntryText->fPlaceholder, u"Type words");
  const int16_t fields = doc.GetNumFields();
  for (int16_t field : {int16_t{3}, static_cast<int16_t>(fields + 1), int16_t{0}, int16_t{-2}}) {
    SCOPED_TRACE(field);
    doc.SetSearchField(field, true);
    EXPECT_EQ(doc.fField, field == 3 ? 3 : 1);
  }
}

TEST_F(ToolWindowDocTest, ScopeStartsAndStepsByTheToolsArticleLevel) {
  TTestToolWindowDoc flat(fTool);
  EXPECT_EQ(flat.fScope, 1);
  std::vector<int16_t> seen;
  for (int i = 0; i < 3; ++i) {
    flat.NextScope();
    seen.push_back(flat.fScope);
  }
  EXPECT_EQ(seen, (std::vector<int16_t>{2, 1, 2}));
  EXPECT_EQ(GetToolScope(&flat), 2);
  EXPECT_EQ(GetToolScope(nullptr), 1);

  // A tool whose articles have outline levels starts with sections.
  fTool->fHasArticleLevels = true;
  fTool->fArticleLevel = std::make_unique<TIntArray>();
  fTool->fArticleLevel->Add(0);
  fTool->fArticleLevel->Add(1);
  TTestToolWindowDoc levelled(fTool);
  EXPECT_EQ(levelled.fScope, 3);
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    levelled.NextScope();
    seen.push_back(levelled.fScope);
  }
  EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 3}));
}

TEST_F(ToolWindowDocTest, CommandFiftyThreeCyclesTheDisplayModes) {
  TTestToolWindowDoc doc(fTool);
  std::vector<int16_t> modes;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(doc.DoMenuCommand(kToolNextDisplayModeCommand));
    modes.push_back(doc.fDisplayMode);
  }
  EXPECT_EQ(modes, (std::vector<int16_t>{2, 3, 4, 1, 2}));
  EXPECT_EQ(doc.fRedisplays, 5);
  EXPECT_FALSE(doc.ShowsVerseReference());
}

TEST_F(ToolWindowDocTest, BrowserRoomTakesTheSurplusOrRefusesWithAnAlert) {
  SetText(7500, 73, "No room for the contents of %@.");
  struct Case {
    int surplus;
    bool shown;
    int16_t width;
  };
  const Case cases[] = {{30, false, 170}, {59, false, 170}, {60, true, 60}, {169, true, 169}, {170, true, 170},
                        {400, true, 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surplus);
    TTestToolWindowDoc doc(fTool);
    doc.fWidth = static_cast<int16_t>(doc.GetMinWindowExtent(false) + c.surplus);
    doc.fShowBrowser = true;
    fAlerts.fShown.clear();
    EXPECT_EQ(doc.CheckBrowserRoom(false), c.shown);
    EXPECT_EQ(doc.fShowBrowser, c.shown);
    EXPECT_EQ(doc.fBrowserWidth, c.width);
    EXPECT_EQ(fAlerts.fShown.size(), c.shown ? 0u : 1u);
  }
  // Without a browser feature the button goes back off, and no alert.
  TTestToolWindowDoc doc(fTool);
  fAlerts.fShown.clear();
  doc.ToggleContentsBrowser(true);
  EXPECT_FALSE(doc.fShowBrowser);
  EXPECT_EQ(doc.fBrowser, nullptr);
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(ToolWindowDocTest, AFailedOrRefusedSearchIsNeverTakenAsCurrent) {
  TTestToolWindowDoc doc(fTool);
  doc.fFound = {1001, 2001};
  EXPECT_TRUE(doc.RunEntry(false));
  EXPECT_EQ(doc.fRefList->GetCount(), 2);
  doc.fSearchSucceeds = false;
  doc.fContentChanged = false;
  EXPECT_FALSE(doc.RunEntry(false));
  doc.fContentChanged = true;
  EXPECT_FALSE(doc.RunEntry(false));
}

TEST_F(ToolWindowDocTest, RowsTakeFreeFieldsStopAtFourAndMoveUpWhenOneGoes) {
  TTestToolWindowDoc doc(fTool);
  doc.fEntryHeight = 40;
  doc.SetSearchField(2, true);
  TToolMultiField& rows = *doc.fExtraEntries;
  for (int i = 0; i < 5; ++i) doc.AddOrRemoveCondition(0, true, true, true);
  EXPECT_EQ(rows.fCount, 4);
  EXPECT_EQ(doc.fConditionCount, 4);
  // The tool's three fields and its combined field: 1, 3 and 4 are free,
  // then every field is used and the last row takes field 1.
  ASSERT_EQ(doc.GetNumFields(), 4);
  EXPECT_EQ((std::vector<int16_t>{rows.Field(1), rows.Field(2), rows.Field(3), rows.Field(4)}),
            (std::vector<int16_t>{1, 3, 4, 1}));
  EXPECT_EQ(doc.fEntryHeight, 40 + 37 + 3 * 28);
  EXPECT_EQ(doc.GetEntryExtraHeight() - doc.THelpsPaneDoc::GetEntryExtraHeight(), 4 * 28 + 9);

  rows.fConnectives[2] = 3;
  rows.fFields[3] = 2;
  TUserText* third = rows.Text(3);
  TUserText* fourth = rows.Text(4);
  doc.fMainText = rows.Text(2);
  doc.AddOrRemoveCondition(2, false, true, true);
  EXPECT_EQ(rows.fCount, 3);
  EXPECT_EQ(rows.Text(2), third);
  EXPECT_EQ(rows.Text(3), fourth);
  EXPECT_EQ(rows.Connective(2), 3);
  EXPECT_EQ(rows.Field(3), 2);
  // The removed row had the focus: the main entry takes it.
  EXPECT_EQ(doc.fMainText, doc.fEntryText.get());
  EXPECT_EQ(doc.fFocusItem, kEntryFieldItem);
  EXPECT_EQ(doc.fEntryHeight, 40 + 37 + 2 * 28);
}

TEST_F(ToolWindowDocTest, RowBoxesStandTwentyEightApartAboveTheAreasBottom) {
  TTestToolWindowDoc doc(fTool);
  doc.fEntryHeight = 60;
  for (int i = 0; i < 3; ++i) doc.AddOrRemoveCondition(0, true, true, true);
  Rect bounds;
  GetModelBounds(&doc, bounds);
  for (int16_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    Rect r;
    doc.GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n), r);
    EXPECT_EQ(r.left, bounds.left + 87);
    EXPECT_EQ(r.right, bounds.right - 54);
    EXPECT_EQ(r.bottom, bounds.top + doc.fEntryHeight - 12 - 28 * (3 - n));
    EXPECT_EQ(r.bottom - r.top, 21);
  }
}

TEST_F(ToolWindowDocTest, TabRunsThroughTheRowsToTheGoToFieldAndBack) {
  TTestToolWindowDoc doc(fTool);
  for (int i = 0; i < 2; ++i) doc.AddOrRemoveCondition(0, true, true, true);
  doc.fFocusItem = kEntryFieldItem;
  std::vector<int16_t> forward;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(doc.DoTabKey(true));
    forward.push_back(doc.fFocusItem);
  }
  EXPECT_EQ(forward, (std::vector<int16_t>{281, 282, kToolGoToFieldItem, kEntryFieldItem}));
  EXPECT_TRUE(doc.DoTabKey(false));
  EXPECT_EQ(doc.fFocusItem, kToolGoToFieldItem);
  EXPECT_TRUE(doc.DoTabKey(false));
  EXPECT_EQ(doc.fFocusItem, 282);
  EXPECT_EQ(doc.fMainText, doc.fExtraEntries->Text(2));
}

TEST_F(ToolWindowDocTest, ANewToolDropsExactlyTheRowsWhoseFieldsItLacks) {
  TToolFileSpec other = ThreeFieldTool(false);
  other.docName = "LEY";
  other.fields = {{"Greek", 2, {"gamma"}, {}, {}}, {"Titles", 1, {"alpha"}, {}, {}}};
  THelpsVersion* second = OpenTool(other, "Ley.tool");
  TTestToolWindowDoc doc(fTool);
  for (int i = 0; i < 4; ++i) doc.AddOrRemoveCondition(0, true, true, true);
  TToolMultiField& rows = *doc.fExtraEntries;
  // Titles, English, Greek, English.
  rows.fFields[0] = 1;
  rows.fFields[1] = 2;
  rows.fFields[2] = 3;
  rows.fFields[3] = 2;
  TUserText* greek = rows.Text(3);
  doc.fRanges->AddRange(1, 2);
  doc.SetMainModule(second, fTool);
  ASSERT_EQ(rows.fCount, 2);
  EXPECT_EQ(rows.Field(1), 2);  // Titles
  EXPECT_EQ(rows.Field(2), 1);  // Greek
  EXPECT_EQ(rows.Text(2), greek);
  EXPECT_FALSE(doc.fRanges->HasRanges());
  EXPECT_EQ(doc.fField, 2);
}

TEST_F(ToolWindowDocTest, ATakenToolRunsAnEntryItKnowsAgain) {
  TToolFileSpec other = ThreeFieldTool(false);
  other.docName = "LEY";
  THelpsVersion* second = OpenTool(other, "Ley.tool");
  struct Case {
    const char* entry;
    int runs;
  };
  // The new tool's first field knows "alpha" only.
  const Case cases[] = {{"", 1}, {" * ", 1}, {"alpha", 1}, {"alpha zeta", 0}, {"word", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TTestToolWindowDoc doc(fTool);
    doc.fOtherTool = second;
    doc.SetEntryBytes(c.entry, false);
    doc.SetModuleByName("LEY");
    EXPECT_EQ(doc.fTool, second);
    EXPECT_EQ(doc.fRuns, c.runs);
    // The same name again changes nothing and runs nothing.
    doc.SetModuleByName("LEY");
    EXPECT_EQ(doc.fRuns, c.runs);
  }
}

TEST_F(ToolWindowDocTest, ZoomBeepsAtItsLimitsAndChangesNothing) {
  TTestToolWindowDoc doc(fTool);
  TProtoPane* pane = nullptr;
  doc.MakePane(kToolPane, pane);
  ASSERT_NE(pane, nullptr);
  AppendSubModel(&doc, pane);
  doc.fCurrentPane = pane;
  ASSERT_NE(pane->fDisplayRec, nullptr);
  TPaneDisplayRec& rec = *pane->fDisplayRec;
  struct Case {
    int16_t size;
    bool smaller;
    int16_t want;
    int beeps;
  };
  const Case cases[] = {{1, true, 1, 1}, {19, false, 19, 1}, {2, true, 1, 0}, {18, false, 19, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    rec.size = c.size;
    gToolWindowBeeps = 0;
    doc.DoZoom(c.smaller, false);
    EXPECT_EQ(rec.size, c.want);
    EXPECT_EQ(gToolWindowBeeps, c.beeps);
  }
}

// ---- the hit forms ----------------------------------------------------------------

// Four articles of units 1-2, 3, 4-6 and 7; every unit has 10 words. Articles
// 1 and 3 start sections; 2 and 4 lie below them.
TToolHitTables FourArticles() {
  TToolHitTables t;
  t.stride = 1000;
  t.articleCount = 4;
  t.unitCount = 7;
  t.articleLevel = 0;
  static const int32_t starts[] = {0, 1, 3, 4, 7};
  static const int32_t levels[] = {0, 0, 1, 0, 2};
  t.articleStart = [](int32_t a) { return starts[a]; };
  t.unitEnd = [](int32_t j) { return 10 * j; };
  t.level = [](int32_t a) { return levels[a]; };
  return t;
}

TEST(ToolHitForms, ConvertsBetweenArticleUnitAndSectionForms) {
  const TToolHitTables t = FourArticles();
  struct Case {
    const char* what;
    int64_t article;
    int64_t unit;
    int64_t section;
  };
  const Case cases[] = {
      {"first word", 1001, 1001, 100000001},
      {"second unit of article 1", 1015, 2005, 100000015},
      {"article 2 in section 1", 2003, 3003, 100000023},
      {"third unit of article 3", 3025, 6005, 300000025},
      {"article 4 in section 3", 4002, 7002, 300000032},
      {"past the last article: its word 1", 9007, 7001, 300000031},
  };
  std::vector<int64_t> hits;
  for (const Case& c : cases) hits.push_back(c.article);
  std::vector<int64_t> units, sections;
  ConvertArticleHitsToUnits(t, hits, units);
  ConvertArticleHitsToSections(t, hits, sections);
  std::vector<int64_t> back = sections;
  ConvertSectionHitsToUnitForm(t, back);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(units[i], cases[i].unit);
    EXPECT_EQ(sections[i], cases[i].section);
    EXPECT_EQ(back[i], cases[i].unit);
  }
  std::vector<int64_t> none;
  ConvertArticleHitsToUnits(t, {}, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(ToolWindowDocTest, HitTablesOfAToolFileReadItsRunningWordTotalsAndLevels) {
  // Unit j ends after the running total stored for it; a tool with a level
  // table has sections at level 0, one without has none.
  for (bool levels : {false, true}) {
    SCOPED_TRACE(levels);
    TToolFileSpec spec = ThreeFieldTool(levels);
    spec.entryWordTotals = {3, 7, 12};
    spec.entryTexts = {"a b c", "d e f g", "h i j k l"};
    spec.entryWordEnds = {{1, 3, 5}, {1, 3, 5, 7}, {1, 3, 5, 7, 9}};
    spec.entryStyles = {{}, {}, {}};
    spec.articleStart = {1, 3};
    if (levels) spec.articleLevels = {0, 1};
    THelpsVersion* tool = OpenTool(spec, levels ? "Levels.tool" : "Flat.tool");
    const TToolHitTables t = ToolHitTables(tool);
    EXPECT_EQ(t.articleLevel, levels ? 0 : -1);
    EXPECT_EQ(t.unitCount, 3);
    EXPECT_EQ((std::vector<int32_t>{t.unitEnd(1), t.unitEnd(2), t.unitEnd(3)}), (std::vector<int32_t>{3, 7, 12}));
    EXPECT_EQ(t.articleStart(2), 3);
    EXPECT_EQ(t.level(2), levels ? 1 : 0);
    // Word 5 of article 1 is word 2 of its second unit.
    std::vector<int64_t> units;
    ConvertArticleHitsToUnits(t, {1005}, units);
    EXPECT_EQ(units, std::vector<int64_t>{2002});
  }
}

TEST(ToolHitForms, AWordPastItsSectionsLastUnitStaysInThatUnit) {
  const TToolHitTables t = FourArticles();
  // Section 1 has 30 words (units 1-3); word 45 lies beyond it.
  std::vector<int64_t> hits{100000045, 300000005};
  ConvertSectionHitsToUnitForm(t, hits);
  EXPECT_EQ(hits[0], 3 * 1000 + 45 - 20);
  EXPECT_EQ(hits[1], 4005);
  for (int64_t h : hits) EXPECT_LT(h, kSectionFactor);
}

TEST(ToolBlankTabbing, TabFindsTheNearestBlankWithinFiveUnits) {
  // Blank starts of units 1..9.
  const std::map<int32_t, std::vector<int32_t>> blanks = {{1, {5, 20}}, {3, {7}}, {9, {3}}};
  auto blanksOf = [&](int32_t unit) {
    const auto it = blanks.find(unit);
    return it != blanks.end() ? it->second : std::vector<int32_t>{};
  };
  struct Case {
    const char* what;
    int32_t start, position;
    bool forward;
    bool found;
    int32_t unit, at;
  };
  const Case cases[] = {
      {"the next blank of the unit", 1, 5, true, true, 1, 20},
      {"over an empty unit", 1, 20, true, true, 3, 7},
      {"five units on", 4, 0, true, true, 9, 3},
      {"six units on is too far", 3, 7, true, false, 0, 0},
      {"past the last unit", 9, 3, true, false, 0, 0},
      {"backwards within the unit", 1, 20, false, true, 1, 5},
      {"backwards over units", 3, 7, false, true, 1, 20},
      {"backwards before unit 1", 1, 5, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t unit = -1, at = -1;
    EXPECT_EQ(FindNextToolBlank(blanksOf, 9, c.start, c.position, c.forward, unit, at), c.found);
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(at, c.at);
  }
}

TEST(ToolWindowServices, SearchCommandsMapToTheirMenuEntries) {
  const std::pair<int16_t, int16_t> cases[] = {{1, 2}, {7, 8}, {8, 0}, {9, 9}, {21, 21}, {22, 0}, {0, 0}};
  for (auto [code, entry] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(SearchCommandMenuEntry(code), entry);
  }
  // Positions past the verses are ignored (nothing happens, nothing fails).
  ScrollToolWindowTo(32767, nullptr, nullptr);
}

// A window that notes where it is scrolled to.
class TScrollNotingDoc : public TTestToolWindowDoc {
 public:
  using TTestToolWindowDoc::TTestToolWindowDoc;
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override {
    fScrolls.push_back(position);
    fCurrentVerse = position;
  }
  void SetCurrent(int32_t index) { fCurrentVerse = index; }
  std::vector<int32_t> fScrolls;
};

TEST_F(ToolWindowDocTest, AVerseOfAnotherModuleScrollsToItsArticle) {
  // Three one-paragraph articles keyed to Gen 1:3, Gen 2:4 and Exod 1:2.
  TReferenceTestText text;
  TReferenceTestText toolBooks;
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Scripture", -1, {}, {{1, 3}, {1, 14}, {2, 2}}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {1, 2, 3};
  THelpsVersion* tool = OpenTool(spec, "Verses.tool");
  ASSERT_NE(tool, nullptr);
  tool->fVsTable = std::move(toolBooks.fVsTable);
  tool->fVsMatch = std::move(toolBooks.fVsMatch);
  tool->fTitleFirstArticle = std::make_unique<TLongIntArray>();
  for (int article : {1, 2, 3}) tool->fTitleFirstArticle->Add(article);

  TScrollNotingDoc doc(tool);
  doc.FinishGoToDocCreation(tool);
  ASSERT_NE(doc.fRefList, nullptr);
  doc.fRefList->Clear(true);
  doc.SetCurrent(1);
  struct Case {
    const char* what;
    int32_t verse;
    TProtoVersion* module;
    std::vector<int32_t> scrolls;
  };
  const Case cases[] = {
      {"forward to the third article", text.V(2, 1, 2), &text, {3}},
      {"back to the second", text.V(1, 2, 4), &text, {3, 2}},
      {"already there", text.V(1, 2, 4), &text, {3, 2}},
      {"no verse", 32767, &text, {3, 2}},
      {"no module to place it", text.V(1, 1, 3), nullptr, {3, 2}},
      {"back to the first", text.V(1, 1, 3), &text, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollToolWindowTo(c.verse, c.module, &doc);
    EXPECT_EQ(doc.fScrolls, c.scrolls);
  }

  // A second window on a Scripture-keyed tool, linked to the first, brings
  // it to the verse of its own article; a tool not keyed to verses does not.
  TScrollNotingDoc leader(tool);
  leader.FinishGoToDocCreation(tool);
  leader.fRefList->Clear(true);
  leader.SetCurrent(3);
  doc.fScrolls.clear();
  leader.LinkTo(&doc);
  EXPECT_TRUE(doc.fScrolls.empty());
  leader.UnlinkAll();
  tool->fLang = 3;
  leader.LinkTo(&doc);
  EXPECT_EQ(doc.fScrolls, std::vector<int32_t>{3});
  leader.SetCurrent(2);
  doc.FollowLinkedDoc(&leader, 2);
  EXPECT_EQ(doc.fScrolls, (std::vector<int32_t>{3, 2}));
}

TEST_F(ToolWindowDocTest, TheBrowserClosesForRoomOnlyWhenTheUserAgrees) {
  SetText(151, 37, "Close the contents of %@?");
  struct Case {
    const char* what;
    bool wanted;
    EAlertButton press;
    bool asked;
    bool closed;
  };
  const Case cases[] = {
      {"agreed", true, kAlertYes, true, true},
      {"refused", true, kAlertNo, true, false},
      {"no browser wanted", false, kAlertYes, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestToolWindowDoc doc(fTool);
    doc.fShowBrowser = c.wanted;
    if (c.wanted) doc.fBrowser = std::make_unique<TObj>();
    fAlerts.fShown.clear();
    fAlerts.fPress = c.press;
    std::unique_ptr<TObj> answer(reinterpret_cast<TObj*>(doc.HandleActionResponse(knCloseToolBrowser, {})));
    ASSERT_EQ(fAlerts.fShown.size(), c.asked ? 1u : 0u);
    if (c.asked) EXPECT_NE(fAlerts.fShown[0].fText.find(doc.GetName()), std::u16string::npos);
    bool exists = false;
    auto* dictionary = dynamic_cast<TDictionary*>(answer.get());
    EXPECT_EQ(dictionary != nullptr && GetDictionaryBooleanOK(dictionary, u"generic.exists BOOLEAN", exists) && exists,
              c.closed);
    EXPECT_EQ(doc.fShowBrowser, c.wanted && !c.closed);
    EXPECT_EQ(doc.fBrowser != nullptr, c.wanted && !c.closed);
  }
}

TEST_F(ToolWindowDocTest, APictureThatCannotBeReadGivesNoDragData) {
  TTestToolWindowDoc doc(fTool);
  doc.fDragPictureNumber = 3;
  EXPECT_EQ(doc.AddDragData(1, kToolPictureDragKind), -1);
  EXPECT_EQ(doc.fDragPicture, nullptr);
  std::unique_ptr<TQuorvaPic> held;
  EXPECT_EQ(MakePictureDragData(1, 1, nullptr, held, &doc), -1);
}

TEST_F(ToolWindowDocTest, LanguagesAndTheGoToBoxFollowTheTool) {
  // The tool has a Greek field and no Hebrew one.
  TTestToolWindowDoc doc(fTool);
  const std::pair<int16_t, bool> cases[] = {{1, true}, {2, true}, {3, false}, {4, true}};
  for (auto [language, accepted] : cases) {
    SCOPED_TRACE(language);
    EXPECT_EQ(doc.AcceptsLanguage(language), accepted);
  }
  EXPECT_TRUE(doc.CanEnterGoToText());
  fTool->fLang = 3;
  EXPECT_FALSE(doc.CanEnterGoToText());
}

TEST_F(ToolWindowDocTest, TheWindowUsesItsToolAndNoOther) {
  THelpsVersion* other = OpenTool(ThreeFieldTool(true), "Other.tool");
  TTestToolWindowDoc doc(fTool);
  EXPECT_TRUE(doc.UsesModule(fTool, false));
  EXPECT_FALSE(doc.UsesModule(other, false));
  EXPECT_FALSE(doc.UsesModule(nullptr, false));
}

}  // namespace

namespace {

// Labels always too wide, so hovering widens the browser.
class TWideLabels : public TBrowserSurface {
 public:
  int32_t ListHeight() override { return 300; }
  int32_t LabelWidth(const std::string&, int16_t, bool) override { return 1000; }
};

}  // namespace

TEST_F(ToolWindowDocTest, AWidenedBrowserClosedWithItsWindowStoresItsNormalWidth) {
  TWideLabels surface;
  auto doc = std::make_unique<TTestToolWindowDoc>(fTool);
  doc->fWidth = 2000;
  auto* browser = new TBrowser(doc.get(), 170, std::make_unique<TBrowserData>(fTool), &surface);
  doc->fBrowser.reset(browser);
  ASSERT_GT(browser->GetRowCount(), 0);
  browser->AutoWiden(false, Point{100, 60});
  ASSERT_TRUE(browser->fWide);
  EXPECT_EQ(doc->fBrowserWidth, 270);
  EXPECT_EQ(doc->GetPaneAreaLeft(), 270) << "the panes make room for the wider strip";
  doc.reset();  // the window closes with the strip widened

  // The next window takes the width the browser handed back.
  auto again = std::make_unique<TTestToolWindowDoc>(fTool);
  auto* second = new TBrowser(again.get(), 170, std::make_unique<TBrowserData>(fTool), &surface);
  again->fBrowser.reset(second);
  second->AutoWiden(false, Point{100, 60});
  again->fBrowser.reset();
  EXPECT_EQ(again->fBrowserWidth, 170);
  EXPECT_EQ(again->GetPaneAreaLeft(), 0);
}
