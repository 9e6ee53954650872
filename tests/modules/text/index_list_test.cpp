#include "modules/text/index_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "modules/text/ref_list.h"
#include "modules/text/word_group.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

struct TIndexSpec {
  std::vector<int32_t> starts;
  std::vector<int32_t> refs;
};

// Five words: w2 has no stored references; w1's run up to w3's start.
TIndexSpec SmallIndex() {
  return {{1, 0, 3, 6, 7}, {-32766, -32760, -32766, -32765, -32700, -32000, -31000}};
}

std::vector<int64_t> IndexItems(const TProtoRefList& list) {
  std::vector<int64_t> v;
  for (int32_t n = 1; n <= list.fCount; ++n) v.push_back(list.Item(n));
  return v;
}

class IndexListTest : public ::testing::Test {
 protected:
  std::unique_ptr<TIndexList> Open(const TIndexSpec& spec, bool& err, size_t cut = SIZE_MAX,
                                   int32_t countPatch = 0) {
    TModuleWriter w;
    w.Int32(static_cast<int32_t>(spec.starts.size()));
    for (int32_t s : spec.starts) w.Int32(s);
    const size_t refCountAt = w.Size();
    w.Int32(static_cast<int32_t>(spec.refs.size()));
    for (int32_t r : spec.refs) w.Int16(r);
    if (countPatch != 0) w.Patch32(refCountAt, countPatch);
    const std::string path = fTemp.Path() + "index.bin";
    EXPECT_TRUE(w.WriteFile(path, cut));
    fModule = std::make_unique<TProtoModule>(OpenModuleTestFile(path));
    err = false;
    return std::make_unique<TIndexList>(fModule.get(), false, err);
  }
  TTempPathOverride fTemp;
  std::unique_ptr<TProtoModule> fModule;
};

TEST_F(IndexListTest, WordReferencesRunToTheNextWordWithReferences) {
  bool err = false;
  auto index = Open(SmallIndex(), err);
  ASSERT_FALSE(err);
  struct Case {
    int32_t word;
    std::vector<int64_t> want;
    bool tooCommon;
  };
  const Case cases[] = {{1, {-32766, -32760}, false},
                        {2, {}, true},
                        {3, {-32766, -32765, -32700}, false},
                        {5, {-31000}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TRefList list(fModule.get());
    EXPECT_TRUE(index->ReadWordRefs(c.word, list, true));
    EXPECT_EQ(IndexItems(list), c.want);
    EXPECT_EQ(list.fTooCommon, c.tooCommon);
  }
}

TEST_F(IndexListTest, TermReferencesAndCompressedGroups) {
  bool err = false;
  auto index = Open(SmallIndex(), err);
  ASSERT_FALSE(err);
  TWdGroup group;
  group.AddHit(1);
  group.AddHit(3);
  TRefList result(fModule.get());
  bool ok = false;
  index->GetTermRefs(group, result, ok, false, nullptr);
  EXPECT_TRUE(ok);
  EXPECT_EQ(IndexItems(result), (std::vector<int64_t>{-32766, -32765, -32760, -32700}));

  // A term whose first word is unlisted is too common and empty.
  TWdGroup common;
  common.AddHit(2);
  common.AddHit(1);
  index->GetTermRefs(common, result, ok, false, nullptr);
  EXPECT_TRUE(result.fTooCommon);
  EXPECT_EQ(result.fCount, 0);

  // Runs of a compressed group are words, not 16-bit numbers past 32767.
  TWdGroup run;
  for (int32_t w : {3, 4, 5}) run.AddHit(w);
  run.CompressHits();
  ASSERT_EQ(run.fHits.Get(1), -3);
  TRefList fromRun(fModule.get());
  index->GetTermRefs(run, fromRun, ok, false, nullptr);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(fromRun.fTooCommon);
  EXPECT_EQ(IndexItems(fromRun), (std::vector<int64_t>{-32766, -32765, -32700, -32000, -31000}));

  // Restricted to a verse range.
  TVsGroupArray groups;
  groups.AddRange(-32765, -32700);
  TIndexRestriction restriction{&groups, false};
  TRefList restricted(fModule.get());
  index->GetTermRefs(group, restricted, ok, false, &restriction);
  EXPECT_EQ(IndexItems(restricted), (std::vector<int64_t>{-32765, -32760, -32700}));
}

TEST_F(IndexListTest, FrequentWordsMakeATermTooCommon) {
  TIndexSpec spec;
  for (int32_t w = 0; w < 5; ++w) {
    spec.starts.push_back(w * 101 + 1);
    for (int32_t r = 0; r < 101; ++r) spec.refs.push_back(-32766 + w * 200 + r);
  }
  bool err = false;
  auto index = Open(spec, err);
  ASSERT_FALSE(err);
  for (int32_t words : {4, 5}) {
    SCOPED_TRACE(words);
    TWdGroup group;
    for (int32_t w = 1; w <= words; ++w) group.AddHit(w);
    TRefList result(fModule.get());
    bool ok = false;
    index->GetTermRefs(group, result, ok, true, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(result.fTooCommon, words == 5);
    EXPECT_EQ(result.fCount, words == 5 ? 0 : 404);
  }
}

TEST_F(IndexListTest, DamagedIndexesFailCleanly) {
  for (size_t cut : {size_t{0}, size_t{3}, size_t{10}, size_t{25}, size_t{30}}) {
    SCOPED_TRACE(cut);
    bool err = false;
    Open(SmallIndex(), err, cut);
    EXPECT_TRUE(err);
  }
  for (int32_t huge : {0x7FFFFFFF, -9}) {
    bool err = false;
    Open(SmallIndex(), err, SIZE_MAX, huge);
    EXPECT_TRUE(err);
  }
  // Start entries past the reference block are corrupt.
  TIndexSpec bad = SmallIndex();
  bad.starts = {1, 0, 90, 6, -4};
  bool err = false;
  auto index = Open(bad, err);
  ASSERT_FALSE(err);
  TRefList list(fModule.get());
  EXPECT_FALSE(index->ReadWordRefs(3, list, true));
  EXPECT_FALSE(index->ReadWordRefs(5, list, true));
  TWdGroup group;
  group.AddHit(3);
  bool ok = true;
  index->GetTermRefs(group, list, ok, false, nullptr);
  EXPECT_FALSE(ok);
  EXPECT_EQ(list.fCount, 0);
}

}  // namespace
