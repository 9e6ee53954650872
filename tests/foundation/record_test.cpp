#include "foundation/record.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/counted_obj.h"

namespace {

class TOtherObj : public TObj {};

class TEmptyRec : public TRecord {};

// Writes a 16-bit and a 32-bit field; with no buffer only the position moves.
class TPairRec : public TRecord {
 public:
  void WriteToBuffer(TByteBuffer*, int32_t& pos, bool) const override { pos += 6; }
};

// Only the reader knows the size.
class TReadOnlyRec : public TRecord {
 public:
  void ReadFromBuffer(TByteBuffer*, int32_t& pos, bool) override { pos += 10; }
  void ReadFromBufferVersion(TByteBuffer* b, int32_t version, int32_t& pos, bool swap) override {
    pos += version == 2 ? 12 : 10;
  }
};

TEST(RecordTest, FlattenedSize) {
  TEmptyRec empty;
  EXPECT_EQ(empty.fFlattenedSize, -1);
  EXPECT_EQ(empty.GetFlattenedSize(), 0);
  EXPECT_EQ(empty.Clone(), nullptr);
  TPairRec pair;
  EXPECT_EQ(pair.GetFlattenedSize(), 6);
  EXPECT_EQ(pair.fFlattenedSize, 6);
  EXPECT_EQ(pair.GetFlattenedSizeForVersion(3), 6);
  TReadOnlyRec reader;
  EXPECT_EQ(reader.GetFlattenedSize(), 10);
  EXPECT_EQ(reader.GetFlattenedSizeForVersion(2), 12);
  EXPECT_EQ(reader.fFlattenedSize, 10);  // the version size is never stored
}

// A cache that records the knClearData it is sent.
class TFakeCache : public TObj {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knClearData && args.size() == 1) fDropped = std::get<TObj*>(args[0]);
    return 0;
  }
  TObj* fDropped = nullptr;
};

TEST(RecordTest, CachedObjectTellsItsCache) {
  TFakeCache cache;
  auto* obj = new TCachedObj();
  obj->fOwningCache = &cache;
  obj->FreeIfNotCached();  // owned: stays
  TObj* address = obj;
  delete obj;
  EXPECT_EQ(cache.fDropped, address);

  auto* loose = new TCachedObj();
  loose->FreeIfNotCached();  // not owned: released (the sanitizer run sees a leak otherwise)
}

TEST(RecordTest, DataArrayBoxesArguments) {
  int deaths = 0;
  auto* owned = new TCounted(&deaths);
  TCounted kept(&deaths);
  TActionArgs args{int32_t{7},       true,       2.5,        int64_t{1} << 40, std::string("abc"),
                   std::u16string(u"\u00E9"), char16_t{'x'}, static_cast<void*>(&deaths),
                   static_cast<TObj*>(owned), static_cast<TObj*>(WrapObject(&kept)),
                   &typeid(TObj)};
  {
    TDataArray data(args);
    ASSERT_EQ(data.Count(), 11);
    EXPECT_EQ(data.GetInt(1), 7);
    EXPECT_EQ(data.GetInt(2), 0);
    EXPECT_EQ(data.GetInt(12), 0);
    EXPECT_NE(dynamic_cast<TWrapBool*>(data.fItems[1]), nullptr);
    EXPECT_EQ(dynamic_cast<TWrapStr*>(data.fItems[5])->GetVal(), "\xC3\xA9");  // UTF-8
    EXPECT_EQ(data.fItems[6], nullptr);
    EXPECT_EQ(data.fItems[7], nullptr);
    EXPECT_EQ(data.fItems[10], nullptr);
    EXPECT_EQ(data.GetObject(9), owned);
    EXPECT_EQ(data.GetObject(10), &kept);

    TActionArgs back = data.ToArgumentList();
    ASSERT_EQ(back.size(), 11u);
    EXPECT_EQ(std::get<int32_t>(back[0]), 7);
    EXPECT_EQ(std::get<bool>(back[1]), true);
    EXPECT_EQ(std::get<double>(back[2]), 2.5);
    EXPECT_EQ(std::get<int64_t>(back[3]), int64_t{1} << 40);
    EXPECT_EQ(std::get<std::string>(back[4]), "abc");
    EXPECT_EQ(std::get<void*>(back[6]), nullptr);
    EXPECT_EQ(std::get<TObj*>(back[8]), owned);
    EXPECT_EQ(std::get<TObj*>(back[9]), &kept);

    EXPECT_TRUE((data.MatchesClassesOf<TWrapInt, TWrapBool, TWrapFloat>()));
    EXPECT_FALSE((data.MatchesClassesOf<TWrapBool>()));
    EXPECT_TRUE(data.MatchesClasses({&IsInstanceOf<TObj>, &IsInstanceOf<TWrapBool>}));

    std::u16string d = data.ToUString(u"");
    EXPECT_NE(d.find(u" LENGTH: 11"), std::u16string::npos);
    EXPECT_NE(d.find(u"\t0: 7\r"), std::u16string::npos);
    EXPECT_NE(d.find(u"\t1: TRUE\r"), std::u16string::npos);
    EXPECT_NE(d.find(u"\t4: abc\r"), std::u16string::npos);
    EXPECT_NE(d.find(u"\t6: NIL\r"), std::u16string::npos);
  }
  // The passed object went with the array; the wrapped one did not.
  EXPECT_EQ(deaths, 1);
}

TEST(RecordTest, DataArrayReleasesEachObjectOnce) {
  int deaths = 0;
  auto* twice = new TCounted(&deaths);
  {
    TDataArray data({static_cast<TObj*>(twice), static_cast<TObj*>(twice), gObjectTrue,
                     static_cast<TObj*>(nullptr)});
    EXPECT_EQ(data.Count(), 4);
    EXPECT_FALSE((data.MatchesClassesOf<TCounted, TCounted, TOtherObj>()));
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_NE(gObjectTrue, nullptr);
}

TEST(RecordTest, WrapObjDescription) {
  TOtherObj inner;
  std::unique_ptr<TWrapObj> w(WrapObject(&inner));
  std::u16string d = w->ToUString(u">");
  EXPECT_NE(d.find(u"TWrapObj"), std::u16string::npos);
  EXPECT_NE(d.find(u">\tfVal: "), std::u16string::npos);
  EXPECT_NE(d.find(u"TOtherObj"), std::u16string::npos);
  TWrapStr s("a");
  s.SetVal("b");
  EXPECT_EQ(s.GetVal(), "b");
}

TEST(RecordTest, RawMemory) {
  bool failed = true;
  void* block = AllocNamedBlock(16, failed, "test");
  ASSERT_FALSE(failed);
  ASSERT_NE(block, nullptr);
  char* p = static_cast<char*>(block);
  for (int i = 0; i < 16; ++i) p[i] = static_cast<char>(i);
  BlockMove(p, p + 2, 8);  // overlapping
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(p[9], 7);
  FreeNamedBlock(block, "test");
  EXPECT_EQ(block, nullptr);
  FreeNamedBlock(block, "test");
}

}  // namespace
