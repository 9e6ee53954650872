// The tool search window over a real tool file: rows, fields and
// connectives of a run, the display modes of its result, and the requests
// and sub-searches other windows send it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "tool_file_pane_test.h"
#include "documents/entry/entry_doc.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "platform/text/text_services.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/tool_hit_forms.h"
#include "windows/tools/tool_multi_field.h"

using namespace panetest;

namespace {

using Units = std::vector<int64_t>;

int gToolSearchBeeps = 0;
struct TShownAlert {
  int16_t list, index;
  std::string insert;
};
std::vector<TShownAlert> gToolSearchAlerts;

// One display unit per article: 1 "in the beginning word", 2 "the in
// word", 3 a note. Field 1 titles, 2 English, 3 Greek, 4 English again
// (language 4), 5 a Scripture field; the tool adds a combined field (6) for
// its fields of language 1.
TToolFileSpec SearchTool(int32_t kind) {
  TToolFileSpec spec;
  spec.language = kind;
  spec.fields = {{"Titles", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"English", 1, {"beginning", "in", "the", "word"}, {}, {{1003}, {1001, 2002}, {1002, 2001}, {1004, 2003}}},
                 {"Greek", 2, {"arche", "logos"}, {}, {{1003}, {3001}}},
                 {"Notes", 4, {"note"}, {}, {{3001}}},
                 {"Verses", -1, {}, {{1, 1}}, {{1001}}}};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {4, 7, 8};
  return spec;
}

class HelpsSearchDocTest : public ToolFilePaneTest {
 protected:
  void SetUp() override {
    ToolFilePaneTest::SetUp();
    gToolSearchBeeps = 0;
    gToolSearchAlerts.clear();
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { ++gToolSearchBeeps; };
    fSavedAlert = gEntryDocHooks.showAlert;
    gEntryDocHooks.showAlert = [](int16_t list, int16_t index, int16_t, const std::string& insert) {
      gToolSearchAlerts.push_back({list, index, insert});
    };
    fTool = OpenTool(SearchTool(2), "Lex.tool");
  }
  void TearDown() override {
    gEntryDocHooks.showAlert = fSavedAlert;
    gErrorBeepHook = fSavedBeep;
    ToolFilePaneTest::TearDown();
  }
  std::unique_ptr<THelpsSearchDoc> NewWindow(THelpsVersion* tool) {
    auto doc = std::make_unique<THelpsSearchDoc>(nullptr, kEntryTool, tool, true, false, false, false, 1, nullptr,
                                                 nullptr);
    doc->fRowsWithControls = false;
    return doc;
  }
  static void SetRow(THelpsSearchDoc& doc, int16_t row, const std::string& text, int16_t field, int16_t connective) {
    while (doc.fExtraEntries->fCount < row) doc.fExtraEntries->AddRow(false);
    TUserText* box = doc.fExtraEntries->Text(row);
    ASSERT_NE(box, nullptr);
    box->fText->SetTextChars(reinterpret_cast<const uint8_t*>(text.data()), 0, static_cast<int32_t>(text.size()),
                             false);
    doc.fExtraEntries->fFields[row - 1] = field;
    doc.fExtraEntries->fLanguages[row - 1] = doc.FieldLanguage(field);
    doc.fExtraEntries->fConnectives[row - 1] = connective;
  }
  // The display units the window lists (absolute).
  static Units Shown(THelpsSearchDoc& doc) {
    Units units;
    for (int32_t n = 1; n <= doc.GetHitRefCount(); ++n) units.push_back(doc.GetHitRef(n) + kToolRefOffset);
    return units;
  }

  THelpsVersion* fTool = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
  void (*fSavedAlert)(int16_t, int16_t, int16_t, const std::string&) = nullptr;
};

TEST_F(HelpsSearchDocTest, RowsJoinByTheirConnectivesFieldByField) {
  struct Row {
    const char* text;
    int16_t field;
    int16_t connective;
  };
  struct Case {
    const char* name;
    const char* main;
    int16_t field;
    std::vector<Row> rows;
    bool found;
    Units units;  // display units with hits (mode 3)
  };
  // One above the field count: every field.
  const int16_t all = static_cast<int16_t>(fTool->GetNumFields() + 1);
  const Case cases[] = {
      {"one word", "beginning", 2, {}, true, {1}},
      {"and: both in the article", "beginning", 2, {{"the", 2, 1}}, true, {1}},
      {"and: rows of other fields", "in", 2, {{"alpha", 1, 1}}, true, {1}},
      {"and: a row without hits empties the result", "beginning", 2, {{"in the word", 2, 1}}, false, {}},
      {"or: either word", "beginning", 2, {{"gamma", 1, 2}}, true, {1, 3}},
      {"or: a row without hits does not fail", "beginning", 2, {{"in beginning", 2, 2}}, true, {1}},
      {"or: the row before a soft row may find nothing", "in beginning", 2, {{"word", 2, 2}}, true, {1, 2}},
      {"not: articles without the row's word", "the", 2, {{"beginning", 2, 3}}, true, {2}},
      {"an empty row is skipped", "word", 2, {{"", 2, 1}}, true, {1, 2}},
      {"all fields of language 1: titles, English and language 4", "note", all, {}, true, {3}},
      {"all fields never take another language", "arche", all, {}, false, {}},
      {"a row of all fields", "beta", 1, {{"alpha", all, 2}}, true, {1, 2}},
      {"the combined field searches the fields of its language", "gamma", 6, {}, true, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewWindow(fTool);
    doc->fDisplayMode = 3;
    // The field popup offers the combined field; a stored window may name
    // the one above the count.
    doc->SetSearchField(c.field, true);
    doc->fField = c.field;
    for (size_t r = 0; r < c.rows.size(); ++r)
      SetRow(*doc, static_cast<int16_t>(r + 1), c.rows[r].text, c.rows[r].field, c.rows[r].connective);
    doc->SetEntryBytes(c.main, false);
    EXPECT_EQ(doc->RunToolSearch(false, false, nullptr), c.found);
    if (c.found) EXPECT_EQ(Shown(*doc), c.units);
    // The field searched is the window's again.
    EXPECT_EQ(doc->fField, c.field);
  }
}

TEST_F(HelpsSearchDocTest, AnEmptyEntryOnAllFieldsShowsTheWholeTool) {
  auto doc = NewWindow(fTool);
  doc->fField = static_cast<int16_t>(fTool->GetNumFields() + 1);
  doc->SetEntryBytes("", false);
  ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
  EXPECT_TRUE(doc->fRefList->fEntireModule);
  EXPECT_EQ(doc->GetHitRefCount(), 3);
  EXPECT_EQ(doc->GetHitRefCount(), fTool->GetNumUnits());
  EXPECT_EQ(doc->fHitCountText, "");
  // Nothing to mark in a whole-tool result.
  EXPECT_EQ(doc->GetHitPositions(1), nullptr);
}

TEST_F(HelpsSearchDocTest, DisplayModesWidenOrHeadTheHits) {
  struct Case {
    int16_t mode;
    Units units;
  };
  // "word" hits units 1 and 2.
  const Case cases[] = {{1, {1, 2, 3}}, {2, {1, 2}}, {3, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto doc = NewWindow(fTool);
    doc->fDisplayMode = c.mode;
    doc->SetSearchField(2, true);
    doc->SetEntryBytes("word", false);
    ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
    EXPECT_EQ(Shown(*doc), c.units);
    // Mode 1 steps through the hit units of the whole tool.
    if (c.mode == 1) EXPECT_EQ(doc->fHits, (std::vector<int64_t>{1, 2}));
  }
}

TEST_F(HelpsSearchDocTest, ModeFourHeadsHitsWithTheirOutlineAncestors) {
  // Articles 1..5 at levels 0, 1, 2, 1, 2; one unit each, hits in units 3 and 5.
  TToolHitTables t;
  t.articleCount = 5;
  t.unitCount = 5;
  t.articleStart = [](int32_t a) { return a; };
  const std::vector<int32_t> levels = {0, 1, 2, 1, 2};
  t.level = [&levels](int32_t a) { return levels[static_cast<size_t>(a - 1)]; };
  EXPECT_EQ(ToolDisplayUnits(t, {3, 5}, 4, 0), (Units{1, 2, 3, 4, 5}));
  // Ancestors already shown are not repeated: only the parent (4) of 5.
  EXPECT_EQ(ToolDisplayUnits(t, {3, 5}, 4, 1), (Units{2, 3, 4, 5}));
  // Without levels only each article's first unit heads its hits.
  TToolHitTables flat = t;
  flat.articleStart = [](int32_t a) { return 2 * a - 1; };
  flat.unitCount = 10;
  flat.level = [](int32_t) { return 0; };
  EXPECT_EQ(ToolDisplayUnits(flat, {2, 4, 6}, 4, 0), (Units{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ToolDisplayUnits(flat, {2, 4}, 2, 0), (Units{1, 2, 3, 4}));
}

TEST_F(HelpsSearchDocTest, HitPositionsOfAUnitAreItsWordNumbersOrNil) {
  auto doc = NewWindow(fTool);
  EXPECT_EQ(doc->GetHitPositions(1), nullptr);
  doc->SetSearchField(2, true);
  doc->SetEntryBytes("the", false);
  doc->fScope = 2;
  ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
  // "the": word 2 of unit 1 and word 1 of unit 2.
  std::unique_ptr<TInt64Array> first(doc->GetHitPositions(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Count(), 1);
  EXPECT_EQ(first->Get(1), 2);
  std::unique_ptr<TInt64Array> second(doc->GetHitPositions(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Get(1), 1);
  EXPECT_EQ(doc->GetHitPositions(3), nullptr);
  int32_t start = 0;
  doc->GetStartEntry(start);
  EXPECT_EQ(start, 1);
}

TEST_F(HelpsSearchDocTest, ARunForAnotherWindowLeavesTheResultsAlone) {
  auto doc = NewWindow(fTool);
  auto other = NewWindow(fTool);
  doc->fDisplayMode = 3;
  doc->SetSearchField(2, true);
  other->SetSearchField(2, true);
  doc->SetEntryBytes("beginning", false);
  ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
  const Units before = Shown(*doc);
  doc->SetEntryBytes("word", false);
  bool failed = true;
  std::unique_ptr<TObj> tree(doc->RunAsSubSearch(false, other.get(), failed));
  EXPECT_FALSE(failed);
  EXPECT_NE(tree, nullptr);
  EXPECT_EQ(doc->fSubSearchResult, nullptr);
  EXPECT_EQ(Shown(*doc), before);
}

TEST_F(HelpsSearchDocTest, SubSearchesRefuseThemselvesOtherLanguagesAndScriptureMismatches) {
  struct Case {
    const char* name;
    int16_t mine, theirs;
    bool self;
    int16_t error;
  };
  const Case cases[] = {
      {"itself", 2, 2, true, 77},
      {"another language", 2, 3, false, 78},
      {"language 4 counts as 1", 4, 2, false, 0},
      {"Scripture against words", 5, 2, false, 112},
      {"words against Scripture", 2, 5, false, 112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gToolSearchAlerts.clear();
    gToolSearchBeeps = 0;
    auto doc = NewWindow(fTool);
    auto other = NewWindow(fTool);
    doc->SetSearchField(c.mine, true);
    other->SetSearchField(c.theirs, true);
    doc->SetEntryBytes("word", false);
    gChainMayReport = true;
    bool failed = false;
    std::unique_ptr<TObj> tree(doc->RunAsSubSearch(false, c.self ? doc.get() : other.get(), failed));
    EXPECT_EQ(failed, c.error != 0);
    if (c.error == 0) continue;
    EXPECT_EQ(tree, nullptr);
    ASSERT_EQ(gToolSearchAlerts.size(), 1u);
    EXPECT_EQ(gToolSearchAlerts[0].list, 7000);
    EXPECT_EQ(gToolSearchAlerts[0].index, c.error);
    // Without the report flag the refusal only beeps.
    gToolSearchAlerts.clear();
    delete doc->RunAsSubSearch(false, c.self ? doc.get() : other.get(), failed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(gToolSearchAlerts.empty());
    EXPECT_EQ(gToolSearchBeeps, 1);
  }
}

TEST_F(HelpsSearchDocTest, RequestsRunOnceScrollWhenUnchangedAndTryTheAlternativeOnlyOnNothing) {
  struct Case {
    const char* name;
    const char* text;
    const char* alternative;
    Units units;
    bool modified;  // the entry still marked: nothing found
  };
  const Case cases[] = {
      {"found at once", "beginning", "word", {1}, false},
      {"the alternative after nothing", "in beginning", "word", {1, 2}, false},
      {"neither finds", "in beginning", "the in the", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewWindow(fTool);
    THelpsSearchRequest request;
    request.fText = c.text;
    request.fAlternative = c.alternative;
    request.fQuiet = true;
    doc->fDisplayMode = 3;
    doc->SetSearchField(2, true);
    doc->ApplyRequest(&request, nullptr, true, 0);
    EXPECT_EQ(doc->IsEntryModified(), c.modified);
    if (!c.modified) EXPECT_EQ(Shown(*doc), c.units);
    EXPECT_EQ(doc->EntryBytes(), c.modified || std::string(c.name) != "found at once" ? c.alternative : c.text);
    // A request without a field of language 1 or 4 runs without flex.
    EXPECT_FALSE(doc->fFlexSearch);
  }
  // The same request on an unchanged entry only scrolls: no run.
  auto doc = NewWindow(fTool);
  THelpsSearchRequest request;
  request.fText = "beginning";
  request.fField = 2;
  doc->SetSearchField(2, true);
  doc->ApplyRequest(&request, nullptr, true, 0);
  ASSERT_FALSE(doc->IsEntryModified());
  EXPECT_TRUE(doc->fFlexSearch);
  doc->fHitCountText = "unchanged";
  doc->ApplyRequest(&request, nullptr, true, 0);
  EXPECT_EQ(doc->fHitCountText, "unchanged");
  // A second request becomes one extra row with its field.
  THelpsSearchRequest second;
  second.fText = "arche";
  second.fExtraField = 3;
  doc->ApplyRequest(&request, &second, true, 0);
  ASSERT_EQ(doc->fExtraEntries->fCount, 1);
  EXPECT_EQ(doc->fExtraEntries->Field(1), 3);
  EXPECT_EQ(doc->fExtraEntries->Connective(1), 1);
}

TEST_F(HelpsSearchDocTest, OnlyScriptureKeyedToolsKeepLinkInfo) {
  auto lexicon = NewWindow(fTool);
  EXPECT_EQ(lexicon->fStatInfo, nullptr);
  EXPECT_TRUE(lexicon->OKToClose());
  EXPECT_EQ(lexicon->GetDocKind(), 6);
  EXPECT_EQ(lexicon->GetSaveVersion(), 4);
  EXPECT_FALSE(lexicon->ResetsAfterRun());
  THelpsVersion* keyed = OpenTool(SearchTool(kToolScriptureKeyedKind), "Keyed.tool");
  auto commentary = NewWindow(keyed);
  EXPECT_NE(commentary->fStatInfo, nullptr);
  EXPECT_TRUE(commentary->OKToClose());
}

}  // namespace

namespace {

TEST_F(HelpsSearchDocTest, AnEntryOrARowThatNamesAWindowRefersToIt) {
  struct Case {
    const char* main;
    const char* row;
    bool refers;
  };
  const Case cases[] = {
      {"word [W Notes]", "", true},
      {"word", "beta [W  Notes ]", true},
      {"word [W Notes two]", "", false},
      {"word [Notes]", "", false},
      {"word [W Notes", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main + std::string(" / ") + c.row);
    auto doc = NewWindow(fTool);
    doc->SetEntryBytes(c.main, false);
    SetRow(*doc, 1, c.row, 1, 1);
    bool found = !c.refers;
    EXPECT_EQ(doc->EntryRefersToDoc(u"Notes", nullptr, found, false), c.refers);
    EXPECT_EQ(found, c.refers);
  }
}

}  // namespace

namespace {

TEST_F(HelpsSearchDocTest, TheAnalyticsButtonNeedsAScriptureKeyedToolASearchAndKindSix) {
  THelpsVersion* keyed = OpenTool(SearchTool(kToolScriptureKeyedKind), "Keyed.tool");
  struct Case {
    const char* name;
    THelpsVersion* tool;
    int16_t kind;
    bool search;
    bool shown;
  };
  const Case cases[] = {
      {"a searched commentary", keyed, kEntryTool, true, true},
      {"before a search", keyed, kEntryTool, false, false},
      {"a lexicon", fTool, kEntryTool, true, false},
      {"a user-tool window", keyed, kEntryUserModule, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THelpsSearchDoc doc(nullptr, c.kind, c.tool, true, false, false, false, 1, nullptr, nullptr);
    doc.fRowsWithControls = false;
    if (c.search) {
      doc.SetSearchField(2, true);
      doc.SetEntryBytes("beginning", false);
      ASSERT_TRUE(doc.RunToolSearch(false, false, nullptr));
    }
    EXPECT_EQ(doc.ShowsAnalyticsNow(), c.shown);
  }
  // Its menu: heading, separator, the analysis window, separator, three kinds.
  const int16_t kinds[] = {-1, -1, 0, -1, 1, 12, 3, -1};
  for (int32_t entry = 1; entry <= 8; ++entry) EXPECT_EQ(AnalyticsMenuKind(entry), kinds[entry - 1]) << entry;
}

}  // namespace

namespace {

TEST_F(HelpsSearchDocTest, TheApparatusToolStartsAtTheHitWhoseTitleTheEntryNames) {
  TToolFileSpec spec;
  spec.language = 2;
  spec.fields = {{"Titles", 1, {"beta"}, {}, {{1001, 2001}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alphabet", "beta (b)", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {4, 7, 8};
  struct Case {
    const char* name;
    bool apparatus;
    int32_t start;  // entry of the hit list (mode 3: units 1 and 2)
  };
  const Case cases[] = {{"another tool starts at the first hit", false, 1},
                        {"the title that begins with the entry", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THelpsVersion* tool = OpenTool(spec, std::string(c.apparatus ? "App" : "Other") + ".tool");
    if (c.apparatus) tool->SetModuleName(gApparatusToolName);
    auto doc = NewWindow(tool);
    doc->fDisplayMode = 3;
    doc->SetEntryBytes("beta", false);
    ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
    int32_t start = 0;
    doc->GetStartEntry(start);
    EXPECT_EQ(start, c.start);
  }
  // Without an exact title the shortest one is chosen; brackets choose none.
  THelpsVersion* tool = OpenTool(spec, "App2.tool");
  tool->SetModuleName(gApparatusToolName);
  auto doc = NewWindow(tool);
  doc->SetEntryBytes("beta", false);
  ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
  EXPECT_EQ(doc->ChooseApparatusHit("zeta", 1), 2);
  EXPECT_EQ(doc->ChooseApparatusHit("[beta]", 1), 0);
}

}  // namespace

// Article 1 spans units 1 ("a b c") and 2 ("d e"); article 2 is unit 3
// ("f"). The units' texts give the display list its word positions: without
// them every running total reads as 0 and each article's hits fall into its
// last unit.
TToolFileSpec TwoUnitArticleTool() {
  TToolFileSpec spec;
  spec.language = 2;
  spec.fields = {{"English", 1, {"a", "b", "c", "d", "e", "f"}, {},
                  {{1001}, {1002}, {1003}, {1004}, {1005}, {2001}}}};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 3};
  spec.entryWordTotals = {3, 5, 6};
  spec.entryTexts = {"a b c", "d e", "f"};
  spec.entryWordEnds = {{1, 3, 5}, {1, 3}, {1}};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

TEST_F(HelpsSearchDocTest, HitsOfAnArticleOverTwoUnitsLandInTheUnitThatHoldsTheWord) {
  THelpsVersion* tool = OpenTool(TwoUnitArticleTool(), "Span.tool");
  struct Case {
    const char* word;
    int16_t scope;
    int32_t unit;
    int64_t wordInUnit;
  };
  // The unit end table holds each unit's running word total: word 3 of the
  // article is the last of unit 1, word 4 the first of unit 2.
  const Case cases[] = {{"c", 1, 1, 3}, {"d", 1, 2, 1}, {"e", 1, 2, 2}, {"f", 1, 3, 1},
                        {"c", 2, 1, 3}, {"d", 2, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " scope " + std::to_string(c.scope));
    auto doc = NewWindow(tool);
    doc->fDisplayMode = 3;
    doc->SetSearchField(1, true);
    doc->fScope = c.scope;
    doc->SetEntryBytes(c.word, false);
    ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
    EXPECT_EQ(Shown(*doc), Units{c.unit});
    std::unique_ptr<TInt64Array> words(doc->GetHitPositions(c.unit));
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->Count(), 1);
    EXPECT_EQ(words->Get(1), c.wordInUnit);
  }
}

TEST_F(HelpsSearchDocTest, EverythingWithinARangeShowsEveryUnitOfItsArticlesWithoutACount) {
  THelpsVersion* tool = OpenTool(TwoUnitArticleTool(), "Span.tool");
  struct Case {
    const char* name;
    int32_t first, last;
    Units units;
  };
  const Case cases[] = {{"the article over two units", 1, 1, {1, 2}},
                        {"the last article runs to the tool's last unit", 2, 2, {3}},
                        {"both", 1, 2, {1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewWindow(tool);
    doc->fDisplayMode = 3;
    doc->SetSearchField(1, true);
    doc->fRanges->AddRange(c.first, c.last);
    doc->SetEntryBytes("", false);
    ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
    EXPECT_FALSE(doc->fRefList->fEntireModule);
    EXPECT_EQ(Shown(*doc), c.units);
    EXPECT_EQ(doc->fHitCountText, "");
    // Whole articles have no words to mark.
    EXPECT_EQ(doc->GetHitPositions(c.units.front()), nullptr);
  }
}

TEST_F(HelpsSearchDocTest, TheHitCountCountsTheWordsFoundNotTheUnits) {
  // Every word found is a hit: two in one unit count two.
  struct Case {
    const char* text;
    int16_t row;  // 0: no extra row; else "word" in this connective
    const char* count;
  };
  const Case cases[] = {{"word", 0, "2"}, {"beginning", 0, "1"}, {"beginning", 1, "2"}, {"the", 1, "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto doc = NewWindow(fTool);
    doc->SetSearchField(2, true);
    if (c.row > 0) SetRow(*doc, 1, "word", 2, c.row);
    doc->SetEntryBytes(c.text, false);
    ASSERT_TRUE(doc->RunToolSearch(false, false, nullptr));
    EXPECT_EQ(doc->fHitCountText, c.count);
  }
}
