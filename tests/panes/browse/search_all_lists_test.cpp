#include "panes/browse/search_all_lists.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "panes/browse/word_stat_arrays.h"

namespace {

// A module of a few books and word lists; codes are word numbers, negative
// codes are special and -1 ends.
class TFakeSource : public TSearchAllModuleSource {
 public:
  std::vector<std::pair<int32_t, int64_t>> books;  // standard number, end
  std::vector<std::string> words, keys, lemmas, second;
  bool keyNumbered = false, alternative = false, unicode = true;
  int16_t script = 1;

  int32_t BookCount() const override { return static_cast<int32_t>(books.size()); }
  int32_t StandardBookOf(int32_t b) const override { return books[static_cast<size_t>(b) - 1].first; }
  int64_t BookEnd(int32_t b) const override { return books[static_cast<size_t>(b) - 1].second; }
  const std::vector<std::string>& List(int32_t kind, bool sec) const {
    return kind == 1 ? keys : kind == 2 ? lemmas : sec ? second : words;
  }
  int32_t WordListSize(int32_t kind, bool sec) const override { return static_cast<int32_t>(List(kind, sec).size()); }
  int32_t ClassifyWordCode(int32_t, bool, int32_t code, bool& isEnd, bool& isSpecial) const override {
    isEnd = code == -1;
    isSpecial = code < -1;
    return code;
  }
  std::string WordText(int32_t kind, bool sec, int32_t n) const override { return List(kind, sec)[static_cast<size_t>(n) - 1]; }
  bool IsUnicode() const override { return unicode; }
  bool IsKeyNumbered() const override { return keyNumbered; }
  bool UsesAlternativeKeyScheme() const override { return alternative; }
  int16_t ScriptCode() const override { return script; }
  std::string LegacyToUnicode(const std::string& text) const override { return "u:" + text; }
  std::string KeyEntryText(const std::string& key) const override { return "entry " + key; }
  std::string KeyForm(const std::string& key, bool hebrew) const override {
    return (hebrew ? " heb-" : " grk-") + key + " ";
  }
};

TSearchAllObj* NewRow(int32_t kind, int32_t group, int32_t arrival, const std::string& name, int32_t hits = 1,
                      int32_t words = 100) {
  auto* row = new TSearchAllObj();
  row->fModuleKind = static_cast<int16_t>(kind);
  row->fGroup = group;
  row->fArrivalNum = arrival;
  row->fModuleName = name;
  row->fHits = hits;
  row->fModuleWords = words;
  return row;
}

std::string Names(const TSearchAllIndex& index) {
  std::string s;
  for (int32_t n = 1; n <= index.fResults.Count(); ++n) s += index.fResults.GetObj(n)->fModuleName + " ";
  return s;
}

TEST(SearchAllLists, ResortKeepsGroupsInFirstSeenOrder) {
  TSearchAllIndex index(nullptr);
  // Groups 2, 1, 2, 3, 1 in arrival order; names chosen against arrival.
  index.Insert(2, NewRow(1, 2, 1, "e"));
  index.Insert(2, NewRow(1, 1, 2, "d"));
  index.Insert(2, NewRow(1, 2, 3, "c"));
  index.Insert(2, NewRow(1, 3, 4, "b"));
  index.Insert(2, NewRow(1, 1, 5, "a"));
  EXPECT_EQ(Names(index), "e c d a b ");

  // Re-sort by name: empty the results and insert every row in its old order.
  std::vector<TSearchAllObj*> old;
  for (int32_t n = 1; n <= index.fResults.Count(); ++n) old.push_back(index.fResults.GetObj(n));
  index.fResults.Clear();
  for (TSearchAllObj* row : old) index.Insert(3, row);
  EXPECT_EQ(Names(index), "c e a d b ");

  // A row of a new negative group goes on top, a new positive one at the end.
  index.Insert(3, NewRow(1, -4, 6, "z"));
  index.Insert(3, NewRow(1, 7, 7, "y"));
  EXPECT_EQ(Names(index), "z c e a d b y ");

  // The window may drop rows itself; the next insertion still finds the group.
  TObj::Free(index.fResults.GetObj(3));
  index.fResults.Delete(3);
  index.Insert(3, NewRow(1, 1, 8, "f"));
  index.Insert(3, NewRow(1, 2, 9, "d"));
  EXPECT_EQ(Names(index), "z c d a d f b y ");
  EXPECT_EQ(index.fResults.GetObj(0), nullptr);
  EXPECT_EQ(index.fResults.GetObj(index.fResults.Count() + 1), nullptr);
}

TEST(SearchAllLists, RankOrderPutsTextsFirstAndScoresOrCountsThem) {
  // Raw hits against the relevance score: b has fewer hits in a much smaller text.
  TSearchAllObj a, b, tool, user, empty;
  a.fHits = 100;
  a.fModuleWords = 1000000;
  b.fHits = 50;
  b.fModuleWords = 10000;
  tool.fModuleKind = 1;
  user.fModuleKind = 4;
  user.fHits = 3;
  empty.fHits = 9;  // no words: score 0, not a division by zero
  struct Case { const TSearchAllObj* x; const TSearchAllObj* r; bool countOnly; bool want; };
  const Case cases[] = {
      {&a, &b, true, true},   {&a, &b, false, false}, {&b, &a, false, true},
      {&a, &tool, false, true}, {&tool, &a, false, false}, {&tool, &user, false, true},
      {&user, &tool, false, false}, {&empty, &a, false, false}, {&a, &empty, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(CompareByRank(*c.x, *c.r, c.countOnly), c.want);
  }

  // Tool rows: field 1, then flag A, then the measures.
  TSearchAllObj t1, t2;
  t1.fModuleKind = t2.fModuleKind = 1;
  t1.fField = 1;
  t2.fField = 3;
  EXPECT_TRUE(CompareByRank(t1, t2, false));
  EXPECT_FALSE(CompareByRank(t2, t1, false));
  t1.fField = 3;
  t1.fFlagB = t2.fFlagB = true;
  t1.fMeasureA = 10;
  t1.fMeasureB = 4;
  t2.fMeasureA = 11;
  t2.fMeasureB = 2;
  EXPECT_TRUE(CompareByRank(t1, t2, false));  // close measures: the larger B wins
  t2.fMeasureA = 50;
  EXPECT_TRUE(CompareByRank(t1, t2, false));  // 10/4 < 0.5 * 50/2
}

TEST(SearchAllLists, SortMenuPositions) {
  const int32_t modes[][2] = {{1, 1}, {2, 3}, {3, 4}, {4, 2}, {7, 7}};
  for (const auto& m : modes) {
    EXPECT_EQ(SortModeToMenuPosition(m[0]), m[1]);
    EXPECT_EQ(MenuPositionToSortMode(m[1]), m[0]);
  }
}

TEST(SearchAllLists, StandardCanonStartsFollowTheStandardOrder) {
  int32_t ot = 0, extra = 0;
  for (int32_t b = 1; b <= 39; ++b) ot += StandardBookLength(b);
  for (int32_t b = 67; b <= 84; ++b) extra += StandardBookLength(b);
  EXPECT_EQ(StandardBookStart(1), 0);
  EXPECT_EQ(StandardBookStart(2), 45311);
  EXPECT_EQ(StandardBookStart(67), ot);
  EXPECT_EQ(StandardBookStart(40), ot + extra);
  EXPECT_EQ(StandardBookStart(41), ot + extra + 28379);
  for (int32_t b : {0, 78, 80, 81, 85}) EXPECT_EQ(StandardBookLength(b), 0) << b;
}

TEST(SearchAllLists, ScalingLeavesBooksWithoutALengthAlone) {
  struct Case { int32_t book; int64_t moduleLength; int64_t in; int64_t want; };
  const Case cases[] = {
      {2, 37925 * 2, 11, StandardBookStart(2) + 6},  // 5.5 rounds away from zero
      {2, 37925, 100, StandardBookStart(2) + 100},
      {78, 500, 7, 7},
      {2, 0, 7, 7},  // a module book of no words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    TInt64Array p;
    p.Add(c.in);
    ScaleBookPositions(p, c.book, c.moduleLength);
    EXPECT_EQ(p.Get(1), c.want);
  }
}

// Books in module order: standard 2, 78, 1; one hit per word statistic.
TSearchAllObj* RowWithHits(TFakeSource& module) {
  module.books = {{2, 100}, {78, 150}, {1, 300}};
  auto* row = NewRow(0, 1, 1, "T");
  const int64_t hits[] = {5, 100, 120, 160, 300};
  for (int64_t h : hits) {
    row->fHitPositions->Add(h);
    TWdStatInfo info;
    info.Word = static_cast<int32_t>(h);
    row->fWordStats->Add(info);
  }
  row->fPositions = 5;
  row->fGraphDataWanted = true;
  return row;
}

TEST(SearchAllLists, BookPositionsAndStatisticsInStandardOrder) {
  TFakeSource module;
  std::unique_ptr<TSearchAllObj> row(RowWithHits(module));
  BuildBookPositions(*row, module);

  auto* book2 = static_cast<TInt64Array*>(row->fBookPositions->Get(2));
  auto* book78 = static_cast<TInt64Array*>(row->fBookPositions->Get(78));
  auto* book1 = static_cast<TInt64Array*>(row->fBookPositions->Get(1));
  ASSERT_TRUE(book2 && book78 && book1);
  EXPECT_EQ(book2->Count(), 2);
  EXPECT_EQ(book78->Get(1), 20);  // relative to the book, unscaled
  EXPECT_EQ(book1->Count(), 2);
  EXPECT_EQ(book1->Get(1), StandardBookStart(1) + std::lround(10 * static_cast<double>(static_cast<float>(45311.0 / 150))));
  EXPECT_EQ(row->fBookPositions->Get(3), nullptr);

  // Book 1's records first, then book 2's; book 78's hit has none.
  ASSERT_EQ(row->fStandardStatsCount, 4);
  const int32_t want[] = {160, 300, 5, 100};
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(row->fWordStats->GetWord(n), want[n - 1]);
}

TEST(SearchAllLists, ClonesCopyBookPositionsDeeplyButNotTheSecondCount) {
  TFakeSource module;
  std::unique_ptr<TSearchAllObj> row(RowWithHits(module));
  row->fSecondCount = 3;
  row->fTitle = "Title (Field)";
  BuildBookPositions(*row, module);
  std::unique_ptr<TSearchAllObj> copy(static_cast<TSearchAllObj*>(row->Clone()));
  EXPECT_EQ(copy->fSecondCount, 0);
  EXPECT_EQ(copy->fTitle, "Title (Field)");
  EXPECT_EQ(copy->fStandardStatsCount, 4);
  auto* mine = static_cast<TInt64Array*>(row->fBookPositions->Get(1));
  auto* theirs = static_cast<TInt64Array*>(copy->fBookPositions->Get(1));
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
  EXPECT_TRUE(theirs->SameItems(mine));
  EXPECT_EQ(copy->fWordStats->GetWord(1), 160);
}

TEST(SearchAllLists, DamagedCountsReadOnlyWhatIsStored) {
  TFakeSource module;
  std::unique_ptr<TSearchAllObj> row(RowWithHits(module));
  row->fPositions = 1000;  // more than the row holds
  std::unique_ptr<TSearchAllObj> copy(static_cast<TSearchAllObj*>(row->Clone()));
  EXPECT_EQ(copy->fHitPositions->Count(), 5);
  BuildBookPositions(*row, module);
  EXPECT_EQ(row->fStandardStatsCount, 4);
}

TEST(SearchAllLists, StandardWordStatsShareIdsAcrossModules) {
  TFakeSource first, second;
  first.words = {"logos", "theos"};
  first.lemmas = {"legw"};
  second.words = {"theos", "agape", "logos"};
  second.lemmas = {"legw"};
  std::unique_ptr<TSearchAllStandardLists> lists;

  auto prepare = [&](TFakeSource& module, std::vector<int32_t> codes) {
    auto row = std::make_unique<TSearchAllObj>();
    module.books = {{1, 1000}};
    for (size_t i = 0; i < codes.size(); ++i) {
      row->fHitPositions->Add(static_cast<int64_t>(i) + 1);
      TWdStatInfo info;
      info.Word = codes[i];
      info.Lex = codes[i] > 0 ? 1 : 0;
      row->fWordStats->Add(info);
    }
    row->fPositions = static_cast<int32_t>(codes.size());
    row->fGraphDataWanted = true;
    row->PrepareGraphData(module, lists);
    return row;
  };
  auto a = prepare(first, {1, 2, -5, 9});
  auto b = prepare(second, {3, 1, 2});

  EXPECT_EQ(a->fStandardWordStats->GetWord(1), b->fStandardWordStats->GetWord(1));  // logos
  EXPECT_EQ(a->fStandardWordStats->GetWord(2), b->fStandardWordStats->GetWord(2));  // theos
  EXPECT_EQ(a->fStandardWordStats->GetWord(3), -5);  // special codes stay
  EXPECT_EQ(a->fStandardWordStats->GetWord(4), 0);   // past the module's list
  EXPECT_EQ(lists->Count(TSearchAllStandardLists::kWords), 3);
  EXPECT_EQ(lists->Text(TSearchAllStandardLists::kWords, b->fStandardWordStats->GetWord(3)), "agape");
  EXPECT_EQ(a->fStandardWordStats->GetLex(1), b->fStandardWordStats->GetLex(2));
  // The module's own numbers are untouched.
  EXPECT_EQ(b->fWordStats->GetWord(1), 3);
}

TEST(SearchAllLists, KeyNumbersOfTheAlternativeSchemeAreKeptApart) {
  TFakeSource module;
  module.keyNumbered = true;
  module.alternative = true;
  module.script = 2;
  module.words = {"lgos"};
  module.keys = {"G3056", "H430"};
  std::unique_ptr<TSearchAllStandardLists> lists;
  auto row = std::make_unique<TSearchAllObj>();
  module.books = {{1, 10}};
  row->fHitPositions->Add(1);
  TWdStatInfo info;
  info.Word = 1;
  info.Tag = 1;
  info.Tag2 = 2;
  row->fWordStats->Add(info);
  row->fPositions = 1;
  row->fGraphDataWanted = true;
  row->PrepareGraphData(module, lists);

  EXPECT_EQ(row->fKeyScheme, -1);
  int32_t g = row->fStandardWordStats->GetTag(1);
  EXPECT_EQ(lists->Text(TSearchAllStandardLists::kKeyNumbers, g), "G3056gk");
  EXPECT_EQ(lists->KeyGreekForm(g), " grk-G3056gk ");
  EXPECT_EQ(lists->KeyEntry(g), "entry G3056gk");
  EXPECT_EQ(lists->KeyIdOfForm("grk-G3056gk", false), 0);  // not indexed in this scheme
  EXPECT_EQ(lists->Text(TSearchAllStandardLists::kWords, row->fStandardWordStats->GetWord(1)), "u:lgos");
  EXPECT_TRUE(lists->WordIsUnicode(row->fStandardWordStats->GetWord(1)));

  // The usual scheme indexes the trimmed form.
  TSearchAllStandardLists plain(true);
  int32_t h = plain.IdFor(TSearchAllStandardLists::kKeyNumbers, "H430", false, &module, false);
  EXPECT_EQ(plain.KeyHebrewForm(h), " heb-H430 ");
  EXPECT_EQ(plain.KeyIdOfForm("heb-H430", true), h);
}

TEST(SearchAllLists, ThreadsMeetingNewWordsAgreeOnOneId) {
  TSearchAllStandardLists lists(true);
  std::vector<std::vector<int32_t>> seen(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int w = 0; w < 500; ++w) {
        seen[static_cast<size_t>(t)].push_back(
            lists.IdFor(TSearchAllStandardLists::kWords, "w" + std::to_string(w), true, nullptr, false));
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(lists.Count(TSearchAllStandardLists::kWords), 500);
  for (int t = 1; t < 8; ++t) EXPECT_EQ(seen[static_cast<size_t>(t)], seen[0]);
}

TEST(SearchAllLists, RowsOfUnknownKindOpenNothing) {
  TSearchAllObj row;
  row.fModuleKind = 7;
  bool failed = false;
  EXPECT_EQ(OpenResultModule(row, failed), nullptr);
  EXPECT_TRUE(failed);
  TSearchAllIndex index(nullptr);
  failed = false;
  EXPECT_EQ(GetResultModule(index, 1, failed), nullptr);
  EXPECT_TRUE(failed);
}

}  // namespace
