#include "search/tools/tool_term_eval.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/proto_module.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

using Positions = std::vector<int64_t>;

// A window over a real tool file; the "." scan reads scripted units.
class TFakeToolWindow : public TToolSearchWindow {
 public:
  THelpsVersion* Tool() override { return fTool; }
  int32_t CurrentSearchField() const override { return fField; }
  const TToolsRange* SearchRange() const override { return fRange.HasRanges() ? &fRange : nullptr; }
  bool FindToolHighlights(const TToolSlotItem&, TToolSlotList& list) override {
    ++fHighlightCalls;
    list.fPositions = fHighlights;
    return !fHighlights.empty();
  }
  int32_t EntryCount() const override { return static_cast<int32_t>(fEntryStarts.size()) - 1; }
  int32_t EntryFirstUnit(int32_t entry) const override { return fEntryStarts.at(static_cast<size_t>(entry - 1)); }
  bool ReadScanUnit(int32_t unit, TToolScanUnit& out) override {
    fUnitsRead.push_back(unit);
    auto it = fUnits.find(unit);
    if (it == fUnits.end()) return false;
    out = it->second;
    return true;
  }

  THelpsVersion* fTool = nullptr;
  int32_t fField = 2;
  TToolsRange fRange;
  Positions fHighlights;
  int32_t fHighlightCalls = 0;
  std::vector<int32_t> fEntryStarts;  // first unit of entries 1.., then one past the last unit
  std::map<int32_t, TToolScanUnit> fUnits;
  std::vector<int32_t> fUnitsRead;
};

class ToolTermTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    // Field 1 holds the articles' titles, field 2 their text. In article 2
    // "the in" stands reversed.
    spec.fields = {{"Title", 1, {"alpha", "beta"}, {}, {{1001}, {2001}}},
                   {"Greek", 1, {"beginning", "in", "the", "word"}, {}, {{1003}, {1001, 2005}, {1002, 2004}, {1004, 2006}}}};
    spec.articleTitle = {1, 2, 3};
    spec.articleStart = {1, 3, 4};
    spec.entryWordTotals = {2, 5, 6, 9, 12};
    const std::string path = fTemp.Path() + "Term.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fWindow.fTool = fTool.get();
  }

  // One group per word: "*" the all-words pattern, "." a scan of ".".
  std::vector<TToolSlotItem> Items(const std::vector<int32_t>& words) {
    fGroups.clear();
    fGroups.reserve(words.size());
    std::vector<TToolSlotItem> items;
    for (int32_t w : words) {
      fGroups.push_back(std::make_unique<TWdGroup>());
      TToolSlotItem item;
      if (w == 0) {
        item.fAllWords = true;
      } else {
        fGroups.back()->AddHit(w);
        item.fGroup = fGroups.back().get();
      }
      items.push_back(item);
    }
    return items;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::vector<std::unique_ptr<TWdGroup>> fGroups;
  TFakeToolWindow fWindow;
};

constexpr int32_t kCodeBeginning = 1, kCodeIn = 2, kCodeThe = 3, kCodeWord = 4, kCodeAny = 0;

TEST_F(ToolTermTest, SlotsMustFollowOneAnotherWordByWord) {
  struct Case {
    const char* name;
    std::vector<int32_t> words;
    Positions hits;
  };
  const Case cases[] = {
      {"one slot", {kCodeWord}, {1004, 2006}},
      {"in order only", {kCodeIn, kCodeThe}, {1001, 1002}},
      {"reversed order found where it stands so", {kCodeThe, kCodeIn}, {2004, 2005}},
      {"any word between", {kCodeIn, kCodeAny, kCodeBeginning}, {1001, 1002, 1003}},
      {"any word between, both articles", {kCodeThe, kCodeAny, kCodeWord}, {1002, 1003, 1004, 2004, 2005, 2006}},
      {"no sequence", {kCodeBeginning, kCodeIn}, {}},
      {"no slots", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TToolSlotList result;
    ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, Items(c.words), result));
    EXPECT_FALSE(result.fEntire);
    EXPECT_EQ(result.fPositions, c.hits);
  }
}

TEST_F(ToolTermTest, FieldRangeAndTheAllWordsTerm) {
  TToolSlotList result;
  // Field 0 is the window's current field; field 1 the titles.
  auto beta = Items({2});
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 1, beta, result));
  EXPECT_EQ(result.fPositions, (Positions{2001}));
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, beta, result));
  EXPECT_EQ(result.fPositions, (Positions{1001, 2005}));

  fWindow.fRange.AddRange(2, 3);
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, Items({kCodeThe, kCodeAny, kCodeWord}), result));
  EXPECT_EQ(result.fPositions, (Positions{2004, 2005, 2006}));

  // Only "*": the whole tool.
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, Items({kCodeAny, kCodeAny}), result));
  EXPECT_TRUE(result.fEntire);

  // A field the tool does not have fails the term.
  EXPECT_FALSE(EvaluateToolTerm(fWindow, 7, Items({kCodeIn}), result));
}

TEST_F(ToolTermTest, HighlightSlotsAreTheirHighlightsOnly) {
  auto items = Items({kCodeAny, kCodeWord});
  items[0].fHighlightCondition = 1;
  TToolSlotList result;
  fWindow.fHighlights = {2005, 1003};
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, items, result));
  EXPECT_EQ(result.fPositions, (Positions{1003, 1004, 2005, 2006}));
  EXPECT_EQ(fWindow.fHighlightCalls, 1);

  // A style without highlights fails rather than standing for everything.
  fWindow.fHighlights.clear();
  EXPECT_FALSE(EvaluateToolTerm(fWindow, 0, items, result));
}

uint32_t gScanTicks = 0;
// Each look at the clock moves it on by 50 ticks.
uint32_t SteppingTicks() { return gScanTicks += 50; }
std::vector<std::pair<int32_t, int32_t>>* gShownRanges = nullptr;
bool gCancelScan = false;

class TRecordingProgress : public TToolSearchProgress {
 public:
  bool ShowOK(int32_t done, int32_t total) override {
    gShownRanges->emplace_back(done, total);
    return !gCancelScan;
  }
};
std::unique_ptr<TToolSearchProgress> OpenRecordingProgress() { return std::make_unique<TRecordingProgress>(); }

class ToolTextScanTest : public ToolTermTest {
 protected:
  void SetUp() override {
    ToolTermTest::SetUp();
    fSavedFactory = gToolSearchProgressFactory;
    fSavedTicks = gToolSearchTicks;
    gToolSearchProgressFactory = OpenRecordingProgress;
    gToolSearchTicks = SteppingTicks;
    gScanTicks = 0;
    gShownRanges = &fShown;
    gCancelScan = false;
  }
  void TearDown() override {
    gToolSearchProgressFactory = fSavedFactory;
    gToolSearchTicks = fSavedTicks;
    gShownRanges = nullptr;
  }
  TToolSearchProgressFactory fSavedFactory = nullptr;
  TToolSearchTicks fSavedTicks = nullptr;
  std::vector<std::pair<int32_t, int32_t>> fShown;
};

TEST_F(ToolTextScanTest, DotScanCountsWordsAcrossAnEntrysUnits) {
  // Entry 1: units 1-2, entry 2: unit 3.
  fWindow.fEntryStarts = {1, 3, 4};
  fWindow.fUnits[1] = {"a.b", {1, 3}};
  fWindow.fUnits[2] = {"c.", {2}};
  fWindow.fUnits[3] = {". d", {1, 3}};
  TToolSlotItem dot;
  dot.fScan = true;
  dot.fScanText = ".";
  TToolSlotList result;
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, {dot}, result));
  EXPECT_FALSE(result.fEntire);
  EXPECT_EQ(result.fPositions, (Positions{1002, 1003, 2001}));
  EXPECT_TRUE(fShown.empty());  // a short scan shows no progress

  // The range keeps the scan to its entries.
  fWindow.fRange.AddRange(2, 2);
  fWindow.fUnitsRead.clear();
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, {dot}, result));
  EXPECT_EQ(result.fPositions, (Positions{2001}));
  EXPECT_EQ(fWindow.fUnitsRead, (std::vector<int32_t>{3}));

  // An unreadable unit fails the scan.
  fWindow.fUnits.erase(3);
  EXPECT_FALSE(EvaluateToolTerm(fWindow, 0, {dot}, result));
}

TEST_F(ToolTextScanTest, LongScanShowsProgressEveryTwentyUnitsAndStopsOnCancel) {
  fWindow.fEntryStarts = {1, 46};
  for (int32_t u = 1; u <= 45; ++u) fWindow.fUnits[u] = {".", {1}};
  TToolSlotItem dot;
  dot.fScan = true;
  dot.fScanText = ".";
  TToolSlotList result;
  ASSERT_TRUE(EvaluateToolTerm(fWindow, 0, {dot}, result));
  EXPECT_EQ(fShown, (std::vector<std::pair<int32_t, int32_t>>{{21, 45}, {41, 45}}));
  EXPECT_FALSE(fWindow.fCancelled);

  fShown.clear();
  gScanTicks = 0;
  gCancelScan = true;
  EXPECT_FALSE(EvaluateToolTerm(fWindow, 0, {dot}, result));
  EXPECT_TRUE(fWindow.fCancelled);
  EXPECT_EQ(fWindow.fUnitsRead.size(), 45u + 20u);
  EXPECT_EQ(result.fPositions.size(), 20u);  // the hits so far stay
}

class TFakeLanguageFields : public TToolLanguageFields {
 public:
  int32_t FieldForEntry(int32_t entry) const override {
    auto it = fFields.find(entry);
    return it == fFields.end() ? 0 : it->second;
  }
  bool FindFieldHits(int32_t field, TToolSlotList& found) override {
    fAsked.push_back(field);
    auto it = fFound.find(field);
    if (it == fFound.end()) return false;
    found = it->second;
    return true;
  }
  std::map<int32_t, int32_t> fFields;
  std::map<int32_t, TToolSlotList> fFound;
  std::vector<int32_t> fAsked;
};

TEST(ToolLanguageFields, ExpansionKeepsFoundWordsOfTheListsEntries) {
  struct Case {
    const char* name;
    std::map<int32_t, int32_t> fields;  // table entry -> field
    std::map<int32_t, TToolSlotList> found;
    TToolSlotList list;
    bool ok;
    std::vector<int32_t> asked;
    TToolSlotList expected;
  };
  const TToolSlotList entries12{{1005, 2001}, false};
  const Case cases[] = {
      {"plain entry", {{2, 4}}, {{4, {{1007, 3002, 2009}, false}}}, entries12, true, {4}, {{1007, 2009}, false}},
      {"both passes united",
       {{5, 3}, {2, 4}},
       {{3, {{1002}, false}}, {4, {{2003, 3001}, false}}},
       entries12,
       true,
       {3, 4},
       {{1002, 2003}, false}},
      {"entire list takes all found", {{2, 4}}, {{4, {{3002}, false}}}, {{}, true}, true, {4}, {{3002}, false}},
      {"entire found leaves the list", {{2, 4}}, {{4, {{}, true}}}, entries12, true, {4}, entries12},
      {"no usable field", {{2, 1}}, {}, entries12, false, {}, {}},
      {"failed look-up", {{2, 4}}, {}, entries12, false, {4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeLanguageFields fields;
    fields.fFields = c.fields;
    fields.fFound = c.found;
    TToolSlotList list = c.list;
    EXPECT_EQ(ExpandByLanguageFields(fields, 2, 1000, list), c.ok);
    EXPECT_EQ(fields.fAsked, c.asked);
    if (c.ok) {
      EXPECT_EQ(list.fPositions, c.expected.fPositions);
      EXPECT_EQ(list.fEntire, c.expected.fEntire);
    }
  }
}

}  // namespace
