// A tool search run end to end on the headless tool search window: a tree of
// terms and operators over a real tool file, its word index and its stored
// entry texts.

#include "search/tools/tool_search_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/modules/proto_module.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "support/temp_path_override.h"

namespace {

using ModelPositions = std::vector<int64_t>;
using TTree = std::unique_ptr<THelpsParseUnit>;

constexpr int32_t kBeginning = 1, kIn = 2, kThe = 3, kWord = 4, kAny = 0, kDot = -1;

// A term of one slot per word: kAny the all-words pattern, kDot a scan for ".".
TTree Term(const std::vector<int32_t>& words) {
  auto unit = std::make_unique<THelpsParseUnit>(nullptr, nullptr);
  for (int32_t w : words) {
    auto* slot = new TTagSet;
    auto* group = new TWdGroup;
    int16_t code = kCondInflected;
    if (w == kAny) {
      group->SetMatchesAll();
    } else if (w == kDot) {
      group->fText = ".";
      code = kCondPunctuation;
    } else {
      group->AddHit(w);
    }
    int16_t error = 0;
    slot->AddGroup(code, group, error, false, false);
    unit->fTerm->AddTagSet(slot);
  }
  return unit;
}

TTree Join(TTree left, TTree right, std::unique_ptr<TFunction> function) {
  auto node = std::make_unique<THelpsParseUnit>(nullptr, nullptr);
  node->fFunction = std::move(function);
  node->fLeft = std::move(left);
  node->fRight = std::move(right);
  return node;
}

TTree Or(TTree left, TTree right) { return Join(std::move(left), std::move(right), std::make_unique<TORFunction>(0, nullptr, 2)); }
TTree And(TTree left, TTree right) {
  return Join(std::move(left), std::move(right), std::make_unique<TANDFunction>(0, nullptr, 1));
}

class ToolSearchModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    // Article 1 (units 1-2): "in the beginning word."; article 2 (unit 3):
    // "the in word."; article 3 (units 4-5).
    spec.fields = {{"Title", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                   {"Greek", 1, {"beginning", "in", "the", "word"}, {}, {{1003}, {1001, 2002}, {1002, 2001}, {1004, 2003}}}};
    spec.articleTitle = {1, 2, 3};
    spec.articleStart = {1, 3, 4};
    spec.entryWordTotals = {2, 4, 7, 8, 9};
    spec.entryTexts = {"in the", "beginning word.", "the in word.", "x", "y"};
    spec.entryWordEnds = {{2, 6}, {9, 15}, {3, 6, 12}, {1}, {1}};
    const std::string path = fTemp.Path() + "Model.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolSearchModelTest, TermsAndOperatorsRunOverTheToolsWordIndex) {
  struct Case {
    const char* name;
    std::function<TTree()> tree;
    ModelPositions hits;
  };
  const Case cases[] = {
      {"consecutive words", [] { return Term({kIn, kThe}); }, {1001, 1002}},
      {"found only reversed", [] { return Term({kBeginning, kThe}); }, {}},
      {"any word between", [] { return Term({kIn, kAny, kBeginning}); }, {1001, 1002, 1003}},
      {"any word before", [] { return Term({kAny, kBeginning}); }, {1002, 1003}},
      // The first word of an entry has no word before it.
      {"any word before an entry's first word", [] { return Term({kAny, kThe}); }, {1001, 1002}},
      {"either term", [] { return Or(Term({kBeginning}), Term({kWord})); }, {1003, 1004, 2003}},
      {"both in one entry", [] { return And(Term({kWord}), Term({kBeginning})); }, {1003, 1004}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TToolSearchModel window(fTool.get(), 2);
    TTree tree = c.tree();
    TToolSlotList result;
    ASSERT_TRUE(window.Run(tree.get(), result));
    EXPECT_EQ(result.fPositions, c.hits);
  }
}

TEST_F(ToolSearchModelTest, TheDotScanReadsTheStoredEntriesOfTheRange) {
  TToolSearchModel window(fTool.get(), 2);
  TTree dot = Term({kDot});
  TToolSlotList result;
  ASSERT_TRUE(window.Run(dot.get(), result));
  // The "." closes word 2 of unit 2 (word 4 of article 1) and word 3 of article 2.
  EXPECT_EQ(result.fPositions, (ModelPositions{1004, 2003}));
  EXPECT_FALSE(result.fEntire);

  window.fRange.AddRange(2, 3);
  ASSERT_TRUE(window.Run(dot.get(), result));
  EXPECT_EQ(result.fPositions, (ModelPositions{2003}));

  // A word followed by the scan.
  TToolSearchModel whole(fTool.get(), 2);
  TTree wordDot = Term({kWord, kDot});
  ASSERT_TRUE(whole.Run(wordDot.get(), result));
  EXPECT_EQ(result.fPositions, ModelPositions{}) << "the dot stands in its own word's place";
}

TEST_F(ToolSearchModelTest, HighlightsComeFromTheToolsHighlightsAndAMarkedFailureIsReported) {
  TToolSearchModel window(fTool.get(), 2);
  TTree marked = Term({kAny, kWord});
  marked->fTerm->GetTagSet(1)->Condition(1)->special = true;
  marked->fMarked = true;
  TToolSlotList result;
  // Without a highlight of the style the marked unit fails and the failure is the tool's.
  EXPECT_FALSE(window.Run(marked.get(), result));
  EXPECT_EQ(window.fFailureIndex, 39);
  EXPECT_EQ(window.fFailureInsert, fTool->fModuleName);

  window.fHighlights = [](const TToolSlotItem&, TToolSlotList& list) {
    list.fPositions = {2002, 1003};
    return true;
  };
  ASSERT_TRUE(window.Run(marked.get(), result));
  EXPECT_EQ(result.fPositions, (ModelPositions{1003, 1004, 2002, 2003}));
  EXPECT_EQ(window.fFailureIndex, 0);
}

TEST_F(ToolSearchModelTest, HighlightSlotsReadTheToolsParagraphRecords) {
  // Paragraph 2 (article 1, "beginning word."): records of styles 5, 6, 5;
  // paragraph 3 (article 2, "the in word."): "in word." in style 5.
  THiliteToolInfoRec hilites;
  hilites.InsertParagraph(1, 2);
  hilites.AddHilite(5, 1, 2, 0, 9, 1, 2, false);
  hilites.AddHilite(6, 1, 2, 10, 15, 1, 2, false);
  hilites.AddHilite(5, 1, 2, 10, 15, 1, 2, false);
  hilites.InsertParagraph(2, 3);
  hilites.AddHilite(5, 2, 3, 4, 12, 2, 1, false);
  struct Case {
    const char* name;
    int16_t style;
    bool articlesTwoOn;
    bool found;
    ModelPositions hits;
  };
  const Case cases[] = {
      // The style-6 record ends paragraph 2's run before its last record.
      {"one style", 5, false, true, {1003, 2002, 2003}},
      {"a run starting later", 6, false, true, {1004}},
      {"any style", 32767, false, true, {1003, 1004, 2002, 2003}},
      {"inside the range", 5, true, true, {2002, 2003}},
      {"a style never used", 7, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TToolSearchModel window(fTool.get(), 2);
    window.fToolHilites = &hilites;
    if (c.articlesTwoOn) window.fRange.AddRange(2, 3);
    TTree term = Term({kAny});
    TTagCondition* criterion = term->fTerm->GetTagSet(1)->Condition(1);
    criterion->special = true;
    criterion->group->fValue1 = c.style;
    criterion->group->fValue2 = -3;
    TToolSlotList result;
    EXPECT_EQ(window.Run(term.get(), result), c.found);
    if (c.found) EXPECT_EQ(result.fPositions, c.hits);
  }
}

TEST_F(ToolSearchModelTest, AWindowTakesTheToolsHighlightsFromTheProgramsFile) {
  TColorHilite file(u"");
  THiliteToolInfoRec* hilites = GetToolHiliteInfo(file, fTool->fModuleName);
  ASSERT_NE(hilites, nullptr);
  hilites->InsertParagraph(1, 2);
  hilites->AddHilite(5, 1, 2, 0, 9, 1, 2, false);
  TColorHilite* saved = gColorHilite;
  auto run = [this](ModelPositions& hits) {
    TToolSearchModel window(fTool.get(), 2);
    window.TakeProgramHighlights();
    TTree term = Term({kAny});
    TTagCondition* criterion = term->fTerm->GetTagSet(1)->Condition(1);
    criterion->special = true;
    criterion->group->fValue1 = 5;
    criterion->group->fValue2 = -3;
    TToolSlotList result;
    const bool found = window.Run(term.get(), result);
    hits = result.fPositions;
    return found;
  };
  ModelPositions hits;
  gColorHilite = &file;
  EXPECT_TRUE(run(hits));
  EXPECT_EQ(hits, (ModelPositions{1003}));
  // Without an open highlight file a highlight slot finds nothing.
  gColorHilite = nullptr;
  EXPECT_FALSE(run(hits));
  gColorHilite = saved;
}

}  // namespace
