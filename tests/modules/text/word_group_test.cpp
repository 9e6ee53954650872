#include "modules/text/word_group.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/proto_module.h"
#include "foundation/debug_log.h"
#include "modules/text/proto_version.h"
#include "platform/text/search_operators.h"
#include "support/temp_path_override.h"

namespace {

std::vector<int32_t> GroupValues(const TLongIntArray& a) { return {a.begin(), a.end()}; }

void FillGroupArray(TLongIntArray& a, const std::vector<int32_t>& values) {
  a.Clear();
  for (int32_t v : values) a.Add(v);
}

TEST(WordGroupTest, MadeEmptyWithSixteenOperators) {
  TWdGroup group;
  EXPECT_EQ(group.GetHitCount(), 0);
  EXPECT_EQ(group.fOperators->Count(), 16);
  EXPECT_NE(group.fInterTextInfo, nullptr);
  EXPECT_FALSE(group.fMatchesAll);
  group.AddHit(4);
  group.AddSecondHit(9);
  group.SetMatchesAll();
  EXPECT_TRUE(group.fMatchesAll);
  EXPECT_EQ(group.GetHitCount(), 0);
  EXPECT_EQ(group.fSecondHits.Count(), 0);
}

TEST(WordGroupTest, CompressesRunsOfThreeOrMore) {
  struct Case {
    std::vector<int32_t> in, want;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 7}, {-1, 4, 7}},
      {{1, 2, 3, 5, 6, 7}, {-1, 3, -5, 7}},
      {{5, 6, 9}, {5, 6, 9}},
      {{1, 2, 3}, {-1, 3}},
      {{5, 6}, {5, 6}},
      {{}, {}},
      {{2, 4, 5, 6, 7, 8, 10, 11, 12}, {2, -4, 8, -10, 12}},
      // A run from 0 cannot be told from a plain 0 once negated.
      {{0, 1, 2, 5}, {0, 1, 2, 5}},
  };
  for (const Case& c : cases) {
    TWdGroup group;
    FillGroupArray(group.fHits, c.in);
    group.CompressHits();
    EXPECT_TRUE(group.fCompressed);
    EXPECT_EQ(GroupValues(group.fHits), c.want);
  }
  TWdGroup all;
  all.SetMatchesAll();
  all.CompressHits();
  EXPECT_TRUE(all.fCompressed);
}

TEST(WordGroupTest, MergeTakesTheUnionAndFreesTheOther) {
  TWdGroup group;
  FillGroupArray(group.fHits, {1, 4, 9});
  auto* other = new TWdGroup();
  FillGroupArray(other->fHits, {2, 4, 10});
  FillGroupArray(other->fSecondHits, {7});
  group.MergeWith(other);  // the sanitizer run checks the free
  EXPECT_EQ(GroupValues(group.fHits), (std::vector<int32_t>{1, 2, 4, 9, 10}));
  EXPECT_EQ(GroupValues(group.fSecondHits), (std::vector<int32_t>{7}));

  auto* all = new TWdGroup();
  all->SetMatchesAll();
  group.MergeWith(all);
  EXPECT_TRUE(group.fMatchesAll);
  EXPECT_EQ(group.GetHitCount(), 0);

  // Merging a group with itself leaves it whole.
  TWdGroup* self = new TWdGroup();
  FillGroupArray(self->fHits, {3, 5});
  self->MergeWith(self);
  EXPECT_EQ(GroupValues(self->fHits), (std::vector<int32_t>{3, 5}));
  delete self;
}

TEST(WordGroupTest, VerseRangesAndHitPointers) {
  TVsGroupArray ranges;
  EXPECT_FALSE(ranges.ContainsVerse(0));
  ranges.AddRange(10, 20);
  ranges.AddRange(-5, -1);
  EXPECT_EQ(ranges.GetRangeCount(), 2);
  for (int16_t v : {10, 20, 15, -5, -1}) EXPECT_TRUE(ranges.ContainsVerse(v)) << v;
  for (int16_t v : {9, 21, 0}) EXPECT_FALSE(ranges.ContainsVerse(v)) << v;
  std::unique_ptr<TIntArray> copy(ranges.Clone());
  ASSERT_NE(dynamic_cast<TVsGroupArray*>(copy.get()), nullptr);
  EXPECT_EQ(copy->Count(), 4);
  std::unique_ptr<TUStrArray> names(ranges.GetFieldNames());
  EXPECT_EQ(names->Get(2), u"lastVs");

  THitPtrArray hits;
  hits.AddHit(1, 2, 3, 4, 5);
  hits.AddHit(6, 7, 8, 9, 10);
  int32_t a, b, c, d, e;
  hits.GetHit(2, a, b, c, d, e);
  EXPECT_EQ(std::vector<int32_t>({a, b, c, d, e}), std::vector<int32_t>({6, 7, 8, 9, 10}));
  EXPECT_EQ(hits.GetHitCount(), 2);
  EXPECT_EQ(hits.GetHitVerse(1), 1);
  hits.GetHit(3, a, b, c, d, e);
  EXPECT_EQ(a, 0);
}

TEST(WordGroupTest, RecordClonesCopyWhatTheyOwn) {
  TInterTextInfoRec rec;
  rec.fValue1 = 5;
  rec.fText1 = "one";
  rec.fHits = std::make_unique<THitPtrArray>();
  rec.fHits->AddHit(1, 1, 1, 1, 1);
  rec.fObject1 = std::make_unique<TObj>();
  std::unique_ptr<TRecord> copy(rec.Clone());
  auto* info = static_cast<TInterTextInfoRec*>(copy.get());
  EXPECT_EQ(info->fValue1, 0);
  EXPECT_EQ(info->fText1, "one");
  ASSERT_NE(info->fHits, nullptr);
  EXPECT_NE(info->fHits.get(), rec.fHits.get());
  EXPECT_EQ(info->fHits->GetHitCount(), 1);
  EXPECT_EQ(info->fObject1, nullptr);

  TPericopeInfoRec pericope;
  pericope.fLists[2] = std::make_unique<TLongIntArray>();
  pericope.fLists[2]->Add(42);
  std::unique_ptr<TRecord> pcopy(pericope.Clone());
  auto* p = static_cast<TPericopeInfoRec*>(pcopy.get());
  EXPECT_EQ(p->fLists[0], nullptr);
  ASSERT_NE(p->fLists[2], nullptr);
  EXPECT_EQ(p->fLists[2]->Get(1), 42);
}

}  // namespace

namespace {

class TPlainVersion : public TProtoVersion {
 public:
  TPlainVersion() : TProtoVersion(nullptr) {}
};

std::string ReadLog() {
  std::ifstream in(GetDebugLogPath());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Occurrences(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(ProtoVersionAccessTest, FreedAndFilelessModulesAreLogged) {
  TTempPathOverride temp;
  TurnOnOptionalDebugInfo();
  ResetProtoVersionLog();
  auto* version = new TPlainVersion();
  version->fModuleName = "NOFILE";
  TProtoModuleDependant dependant(version);
  EXPECT_EQ(GetProtoVersion(&dependant), version);
  EXPECT_EQ(GetProtoVersion(&dependant), version);
  EXPECT_EQ(Occurrences(ReadLog(), "NOFILE does not have a file assigned."), 1u);

  TProtoModule other;
  dependant.fModule = &other;
  EXPECT_EQ(GetProtoVersion(&dependant), nullptr);
  EXPECT_NE(ReadLog().find("TProtoModule is not a TProtoVersion"), std::string::npos);

  // The unit's shut-down forgets the name, so it is logged again.
  TextModulesUnitStartUp();
  TextModulesUnitShutDown();
  GetProtoVersion(&dependant);
  dependant.fModule = version;
  GetProtoVersion(&dependant);
  const std::string log = ReadLog();
  EXPECT_EQ(Occurrences(log, "NOFILE does not have a file assigned."), 2u);
  EXPECT_NE(log.find("p200 INITIALIZATION"), std::string::npos);
  EXPECT_NE(log.find("p200 FINALIZATION"), std::string::npos);

  delete version;
  dependant.fModule = version;  // just freed
  EXPECT_EQ(GetProtoVersion(&dependant), nullptr);
  EXPECT_NE(ReadLog().find("Attempt to access a recently freed module"), std::string::npos);
  dependant.fModule = nullptr;
}

}  // namespace
