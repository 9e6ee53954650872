#include <gtest/gtest.h>

#include <memory>

#include "settings/lists/legacy_bytes.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "settings/lists/combined_texts.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/lists/recent_modules.h"

namespace {

template <class R>
std::vector<uint8_t> Written(const R& rec, bool swap) {
  TByteBuffer b(R::StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&b, pos, swap);
  EXPECT_EQ(pos, R::StoredSize());
  return b.data;
}

}  // namespace

TEST(InterlinearSaveRec, WritesTheStoredLayoutAndKeepsOnlyEightNames) {
  std::unique_ptr<TInterlinearSaveRec> rec(TInterlinearSaveRec::CreateWith(true, 7));
  for (int i = 1; i <= 10; ++i) rec->moduleNames->Add("M" + std::to_string(i));
  TLegacyBytes want;
  want.Zeros(38).Byte(0).Byte(7).Byte(1).Byte(1).Byte(0).Byte(0).Byte(0).Byte(1).Byte(0).Byte(0);
  for (int i = 1; i <= 8; ++i) want.PStr("M" + std::to_string(i), 32);
  EXPECT_EQ(Written(*rec, true), want.Bytes());
  EXPECT_EQ(want.Size(), 304u);
}

TEST(InterlinearSaveRec, ReadingSkipsEmptyNameFieldsAndKeepsUnreadFlags) {
  TLegacyBytes bytes;
  bytes.Zeros(38);
  for (int f = 1; f <= 10; ++f) bytes.Byte(static_cast<uint8_t>(f));
  bytes.PStr("KJV", 32).PStr("", 32).PStr("NA28", 32);
  for (int i = 4; i <= 8; ++i) bytes.PStr("", 32);
  TByteBuffer b;
  b.data = bytes.Bytes();
  TInterlinearSaveRec rec;
  rec.moduleNames->Add("stale");
  int32_t pos = 0;
  rec.ReadFromBuffer(&b, pos, true);
  EXPECT_EQ(pos, 304);
  ASSERT_EQ(rec.moduleNames->Count(), 2);
  EXPECT_EQ(rec.moduleNames->Get(1), "KJV");
  EXPECT_EQ(rec.moduleNames->Get(2), "NA28");
  for (int f = 1; f <= 10; ++f) EXPECT_EQ(rec.GetFlag(f), f);

  // A buffer cut inside the flags leaves the later flags as they were.
  TByteBuffer shortBuf;
  shortBuf.data = std::vector<uint8_t>(bytes.Bytes().begin(), bytes.Bytes().begin() + 41);
  TInterlinearSaveRec partial;
  partial.SetFlag(5, 9);
  pos = 0;
  partial.ReadFromBuffer(&shortBuf, pos, true);
  EXPECT_EQ(partial.GetFlag(3), 3);
  EXPECT_EQ(partial.GetFlag(5), 9);
}

TEST(InterlinearSaveRec, DefaultsCloneAndDefaultDictionary) {
  std::unique_ptr<TInterlinearSaveRec> on(TInterlinearSaveRec::CreateWith(true, 1));
  const uint8_t wantOn[10] = {0, 1, 1, 1, 0, 0, 0, 1, 0, 0};
  for (int f = 1; f <= 10; ++f) EXPECT_EQ(on->GetFlag(f), wantOn[f - 1]) << f;
  on->moduleNames->Add("A");
  std::unique_ptr<TRecord> copy(on->Clone());
  auto* c = dynamic_cast<TInterlinearSaveRec*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetFlag(8), 1);
  EXPECT_EQ(c->moduleNames->Get(1), "A");

  TDictionary* dict = MakeDefaultInterlinearDict();
  EXPECT_EQ(dict->Count(), 1);
  int32_t size = 0;
  ASSERT_TRUE(GetDictionaryDataSizeOK(dict, kInterlinearSetDataKey, size));
  EXPECT_EQ(size, 304);
  std::vector<uint8_t> data(304, 0xFF);
  ASSERT_TRUE(GetDictionaryDataOK(dict, kInterlinearSetDataKey, data.data()));
  EXPECT_EQ(data, std::vector<uint8_t>(304, 0));
  FreeDictionary(dict);
}

TEST(RecentModulesRec, GoldenBytesInBothOrders) {
  TRecentModulesRec rec;
  rec.moduleKind = 0x0102;
  rec.moduleName = "BHS";
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    TLegacyBytes want(big);
    want.I16(0x0102).Zeros(6).PStr("BHS", 32).Zeros(256 + 400);
    EXPECT_EQ(Written(rec, big), want.Bytes());
    TByteBuffer b;
  b.data = want.Bytes();
    TRecentModulesRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(&b, pos, big);
    EXPECT_EQ(pos, 696);
    EXPECT_EQ(back.moduleKind, 0x0102);
    EXPECT_EQ(back.moduleName, "BHS");
  }
}

TEST(OldCombinedTextRec, ReadsTheThreeNameFields) {
  TLegacyBytes bytes;
  bytes.PStr("Hebrew + English", 256).PStr("BHS", 256).PStr("", 256).Zeros(400);
  TByteBuffer b;
  b.data = bytes.Bytes();
  TOldCombinedTextRec rec;
  int32_t pos = 0;
  rec.ReadFromBuffer(&b, pos, true);
  EXPECT_EQ(pos, 1168);
  EXPECT_EQ(rec.combinedName, "Hebrew + English");
  EXPECT_EQ(rec.firstModule, "BHS");
  EXPECT_EQ(rec.secondModule, "");
  EXPECT_EQ(Written(rec, true), bytes.Bytes());
}
