#include "modules/tools/tool_refs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/modules/proto_module.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

std::vector<int32_t> Pairs(const TToolsRange& r) {
  std::vector<int32_t> v;
  for (int32_t n = 1; n <= r.GetCount(); ++n) {
    v.push_back(r.GetFirst(n));
    v.push_back(r.GetSecond(n));
  }
  return v;
}

std::vector<int64_t> Refs(const THelpsRefList& list) {
  std::vector<int64_t> v;
  for (int32_t n = 1; n <= list.fCount; ++n) v.push_back(list.Item(n));
  return v;
}

TEST(ToolRanges, AddMergesNeighboursAndRemoveCutsOrSplits) {
  TToolsRange r;
  r.AddRange(6, 9);
  r.AddRange(3, 5);
  EXPECT_EQ(Pairs(r), (std::vector<int32_t>{3, 9}));
  r.AddRange(20, 22);
  r.AddRange(12, 14);
  r.AddRange(13, 21);
  EXPECT_EQ(Pairs(r), (std::vector<int32_t>{3, 9, 12, 22}));

  struct Case {
    int32_t first, last;
    std::vector<int32_t> want;
  };
  const Case cases[] = {{4, 4, {3, 3, 5, 9}}, {3, 5, {6, 9}}, {7, 9, {3, 6}}, {3, 9, {}}, {10, 11, {3, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    TToolsRange one;
    one.AddRange(3, 9);
    one.RemoveRange(c.first, c.last);
    EXPECT_EQ(Pairs(one), c.want);
  }

  int32_t n = 0;
  EXPECT_TRUE(r.FindRange(13, n));
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(r.FindRange(10, n));
  EXPECT_TRUE(r.SameRange(3, 9));
  EXPECT_FALSE(r.SameRange(9, 12));
  bool inside = false;
  EXPECT_TRUE(r.Overlaps(4, 5, inside));
  EXPECT_TRUE(inside);
  EXPECT_TRUE(r.Overlaps(8, 13, inside));
  EXPECT_FALSE(inside);
  EXPECT_FALSE(r.Overlaps(10, 11, inside));
}

TEST(ToolRefLists, ProximityAndExclusionInTheSameArticle) {
  TProtoModule module;  // not a tool: the lists carry their own multiplier
  // Multiplier 1000: article * 1000 + word offset.
  const std::vector<int64_t> words = {1010, 1030, 2005, 3050};
  const std::vector<int64_t> others = {1004, 1013, 1020, 2100, 4001};
  struct Case {
    const char* what;
    bool exclude;
    int32_t upper, lower;
    bool useDistance, otherFirst, listFirst;
    std::vector<int64_t> want;
  };
  const Case cases[] = {
      {"within 5", false, 0, 5, true, false, false, {1010, 1013}},
      {"3 to 10 apart", false, 10, 3, true, false, false, {1004, 1010, 1013, 1020, 1030}},
      {"same article, other first", false, 0, 0, false, true, false, {1004, 1010, 1013, 1020, 1030}},
      {"same article, list first", false, 0, 0, false, false, true, {1010, 1013, 1020, 2005, 2100}},
      {"not within 5", true, 0, 5, true, false, false, {1030, 2005, 3050}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    THelpsRefList list(&module), other(&module);
    list.fToolValue = other.fToolValue = 1000;
    list.SetItems(words);
    other.SetItems(others);
    CombineRefLists(list, other, c.exclude, c.upper, c.lower, c.useDistance, c.otherFirst, c.listFirst);
    EXPECT_EQ(Refs(list), c.want);
  }

  // Empty and entire lists.
  THelpsRefList list(&module), empty(&module), entire(&module);
  list.fToolValue = 1000;
  list.SetItems(words);
  CombineRefLists(list, empty, true, 0, 5, true, false, false);
  EXPECT_EQ(Refs(list), words);
  entire.Clear(true);
  CombineRefLists(list, entire, false, 0, 5, true, false, false);
  EXPECT_EQ(Refs(list), words);
  CombineRefLists(list, entire, true, 0, 5, true, false, false);
  EXPECT_TRUE(Refs(list).empty());
  list.SetItems(words);
  CombineRefLists(list, empty, false, 0, 5, true, false, false);
  EXPECT_TRUE(Refs(list).empty());
}

TEST(ToolRefLists, RemoveRestrictAndExpand) {
  TProtoModule module;
  THelpsRefList list(&module), other(&module);
  list.fToolValue = 100;
  list.SetItems({105, 210, 320, 450, 530});
  other.SetItems({210, 450, 999});
  RemoveRefs(list, other);
  EXPECT_EQ(Refs(list), (std::vector<int64_t>{105, 320, 530}));
  TToolsRange ranges;
  ranges.AddRange(3, 4);
  ranges.AddRange(6, 6);
  RestrictToRanges(list, ranges);
  EXPECT_EQ(Refs(list), (std::vector<int64_t>{320}));
  THelpsRefList entire(&module);
  entire.fToolValue = 100;
  entire.Clear(true);
  RestrictToRanges(entire, ranges);
  EXPECT_FALSE(entire.fEntireModule);
  EXPECT_EQ(Refs(entire), (std::vector<int64_t>{300, 400, 600}));
  AppendRef(entire, 5);
  AppendRefs(entire, list);
  EXPECT_EQ(Refs(entire), (std::vector<int64_t>{300, 400, 600, 5, 320}));
}

TEST(ToolPageWords, NumbersAndLabels) {
  struct Case {
    const char* word;
    EPageWord kind;
  };
  const Case cases[] = {{"12a", EPageWord::kNumber}, {"12B", EPageWord::kNumber}, {"0", EPageWord::kNone},
                        {"8000", EPageWord::kNone},  {"7999", EPageWord::kNumber}, {"12c", EPageWord::kNone},
                        {"xiii", EPageWord::kLabel}, {"xiiiiiii", EPageWord::kNone}, {"Lv", EPageWord::kLabel},
                        {"page", EPageWord::kNone},  {"", EPageWord::kNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ClassifyPageWord(c.word), c.kind);
  }
}

class ToolIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    // Three articles: entries 1-2 (5 words), 3 (1 word), 4-5 (6 words).
    spec.fields = {{"Greek", 1, {"agape", "logos", "zoe"}, {}, {{1003, 3001}, {}, {1001, 1004, 2001, 3007}}},
                   {"Page", 1, {"12a", "13", "xiv"}, {}, {{1003}, {3004}, {2001}}}};
    spec.articleTitle = {1, 2, 3};
    spec.articleStart = {1, 3, 4};
    spec.entryWordTotals = {2, 5, 6, 9, 12};
    const std::string path = fTemp.Path() + "Index.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
  }
  THelpsIndexList* Index(int32_t field) { return fTool->fFields->GetInfo(field)->wdGroupIndex; }
  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolIndexTest, WordPositionsRunToTheNextStartOrTheBlockEnd) {
  struct Case {
    int32_t word;
    std::vector<int64_t> refs;
  };
  const Case cases[] = {{1, {1003, 3001}}, {2, {}}, {3, {1001, 1004, 2001, 3007}}, {4, {}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    THelpsRefList list(fTool.get());
    list.SetItems({77});
    EXPECT_TRUE(Index(1)->ReadWordRefs(c.word, list));
    EXPECT_EQ(Refs(list), c.refs);
  }
}

TEST_F(ToolIndexTest, ArticleWordCountsAndOffsetFilters) {
  struct Case {
    int32_t article, count;
  };
  for (const Case& c : {Case{1, 6}, Case{2, 2}, Case{3, 7}}) {
    bool err = false;
    int32_t count = 0;
    ArticleWordCount(fTool.get(), c.article, err, count);
    EXPECT_FALSE(err);
    EXPECT_EQ(count, c.count) << c.article;
  }
  // From the article's start (mode 5) and from its end.
  THelpsRefList list(fTool.get());
  list.SetItems({1001, 1004, 2001, 3007});
  bool err = false;
  FilterByWordOffset(list, 5, false, err, 0, 1);
  EXPECT_EQ(Refs(list), (std::vector<int64_t>{1001, 2001}));
  list.SetItems({1001, 1004, 2001, 3007});
  FilterByWordOffset(list, 1, false, err, 2, 1);  // 1 or 2 words before the end
  EXPECT_EQ(Refs(list), (std::vector<int64_t>{1004, 2001}));
  list.SetItems({1001, 1004, 2001, 3007});
  FilterByWordOffset(list, 1, true, err, 2, 1);
  EXPECT_EQ(Refs(list), (std::vector<int64_t>{1001, 3007}));
  EXPECT_FALSE(err);
}

TEST_F(ToolIndexTest, PageLabelInEffectAtAnEntry) {
  TProtoWordList* pages = fTool->fFields->GetInfo(2)->wdGroupList;
  struct Case {
    int32_t entry;
    const char* label;
  };
  // Page entries: 2 ("12a"), 3 ("xiv"), 5 ("13").
  const Case cases[] = {{2, "12a"}, {3, "xiv"}, {4, "xiv"}, {5, "13"}, {9, "13"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    int32_t word = 0;
    std::string label;
    Index(2)->FindPageLabel(pages, c.entry, word, label);
    EXPECT_EQ(label, c.label);
  }
}

TEST_F(ToolIndexTest, StartsPointingOutsideThePositionsAreRefused) {
  THelpsIndexList* index = Index(1);
  index->fPositionCount = 1;  // as if the block were shorter than the starts claim
  THelpsRefList list(fTool.get());
  EXPECT_FALSE(index->ReadWordRefs(1, list));
  EXPECT_FALSE(index->ReadWordRefs(3, list));
  EXPECT_TRUE(index->ReadWordRefs(2, list));
}

}  // namespace

namespace {

struct TProgressLog {
  std::vector<std::pair<int32_t, int32_t>> shown;
  int32_t opened = 0;
  bool cancelAt = false;
};
TProgressLog* gProgressLog = nullptr;
uint32_t gFakeTicks = 0;

class TFakeSearchProgress : public TToolSearchProgress {
 public:
  bool ShowOK(int32_t done, int32_t total) override {
    gProgressLog->shown.emplace_back(done, total);
    return !gProgressLog->cancelAt;
  }
};

// Each look at the clock moves it on by 50 ticks.
uint32_t SteppingTicks() { return gFakeTicks += 50; }
std::unique_ptr<TToolSearchProgress> OpenFakeProgress() {
  ++gProgressLog->opened;
  return std::make_unique<TFakeSearchProgress>();
}

class ToolSearchTest : public ToolIndexTest {
 protected:
  void SetUp() override {
    ToolIndexTest::SetUp();
    fSavedFactory = gToolSearchProgressFactory;
    fSavedTicks = gToolSearchTicks;
    gToolSearchProgressFactory = OpenFakeProgress;
    gToolSearchTicks = SteppingTicks;
    gProgressLog = &fLog;
    gFakeTicks = 0;
  }
  void TearDown() override {
    gToolSearchProgressFactory = fSavedFactory;
    gToolSearchTicks = fSavedTicks;
    gProgressLog = nullptr;
  }
  TToolSearchProgressFactory fSavedFactory = nullptr;
  TToolSearchTicks fSavedTicks = nullptr;
  TProgressLog fLog;
};

TEST_F(ToolSearchTest, WordsAreJoinedExcludedAndRestricted) {
  TToolsRange firstTwo;
  firstTwo.AddRange(1, 2);
  struct Case {
    const char* name;
    std::vector<int32_t> hits, excluded;
    bool exact;
    const TToolsRange* ranges;
    std::vector<int64_t> refs;
  };
  const Case cases[] = {
      {"union", {1, 3}, {}, false, nullptr, {1001, 1003, 1004, 2001, 3001, 3007}},
      {"exact", {1, 3}, {1}, true, nullptr, {1001, 1004, 2001, 3007}},
      {"not exact keeps excluded words", {1, 3}, {1}, false, nullptr, {1001, 1003, 1004, 2001, 3001, 3007}},
      {"ranges", {1, 3}, {}, false, &firstTwo, {1001, 1003, 1004, 2001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWdGroup group;
    for (int32_t w : c.hits) group.AddHit(w);
    for (int32_t w : c.excluded) group.AddSecondHit(w);
    group.fFlag1 = c.exact;
    THelpsRefList result(fTool.get());
    bool cancelled = true, ok = false;
    Index(1)->SearchWords(group, result, cancelled, ok, c.ranges);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Refs(result), c.refs);
  }
}

TEST_F(ToolSearchTest, LongSearchesShowProgressEveryTenWordsAndCanBeCancelled) {
  TWdGroup group;
  group.AddHit(-1);  // words 1 to 25 as one compressed run
  group.AddHit(25);
  THelpsRefList result(fTool.get());
  bool cancelled = true, ok = false;
  Index(1)->SearchWords(group, result, cancelled, ok, nullptr);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(fLog.opened, 1);  // once 90 ticks have passed
  EXPECT_EQ(fLog.shown, (std::vector<std::pair<int32_t, int32_t>>{{10, 25}, {20, 25}}));
  EXPECT_EQ(Refs(result), (std::vector<int64_t>{1001, 1003, 1004, 2001, 3001, 3007}));

  fLog = TProgressLog{};
  fLog.cancelAt = true;
  gFakeTicks = 0;
  Index(1)->SearchWords(group, result, cancelled, ok, nullptr);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(ok);
  EXPECT_EQ(fLog.shown.size(), 1u);
}

}  // namespace
