// The stored form of a bookmark row: golden bytes in both byte orders, the
// snippet cut to 128 units, and a damaged length that cannot read past them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "library/library_bookmark.h"
#include "platform/data/byte_buffer.h"
#include "settings/records/folder_rec.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, const Bytes& part, int times = 1) {
  for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
}

// A bookmark of module "KJV", index 0x01020304, in a closed-open folder of
// level 2, whose snippet is "AB" 100 times (200 units).
std::unique_ptr<TBookmarkDefaultRec> LongBookmark() {
  auto rec = std::make_unique<TBookmarkDefaultRec>();
  rec->fIndex = 0x01020304;
  rec->fModuleName = "KJV";
  for (int i = 0; i < 100; ++i) rec->fTextSnippet += u"AB";
  rec->fFolderRec->isOpen = true;
  rec->fFolderRec->level = 2;
  return rec;
}

Bytes Written(const TBookmarkDefaultRec& rec, bool swap) {
  TByteBuffer buffer(TBookmarkDefaultRec::StoredHeadSize() + TFolderRec::StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, swap);
  EXPECT_EQ(pos, buffer.GetSize());
  return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

}  // namespace

TEST(LibraryBookmarkRecord, LongSnippetIsStoredAsItsFirst128UnitsInBothByteOrders) {
  const Bytes name = {3, 'K', 'J', 'V'};
  const Bytes nameRest(28, 0);
  struct Case {
    bool swap;
    Bytes length, index, unitPair, folder;
  };
  const Case cases[] = {
      {false, {0x80, 0x00}, {0x04, 0x03, 0x02, 0x01}, {0x41, 0x00, 0x42, 0x00},
       {0, 1, 0, 1, 0x02, 0x00, 0, 0, 0, 0, 0, 0}},
      {true, {0x00, 0x80}, {0x01, 0x02, 0x03, 0x04}, {0x00, 0x42, 0x00, 0x41},
       {0, 1, 0, 1, 0x00, 0x02, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swap ? "big-endian" : "little-endian");
    Bytes want;
    Append(want, c.length);
    Append(want, c.index);
    Append(want, name);
    Append(want, nameRest);
    Append(want, c.unitPair, 64);  // units 1..128: "AB" 64 times
    Append(want, Bytes(256, 0));   // the rest of the block stays zero
    Append(want, c.folder);
    auto rec = LongBookmark();
    const Bytes got = Written(*rec, c.swap);
    EXPECT_EQ(got, want);

    TByteBuffer buffer(static_cast<int32_t>(got.size()));
    std::copy(got.begin(), got.end(), buffer.GetData());
    TBookmarkDefaultRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(&buffer, pos, c.swap);
    EXPECT_EQ(pos, static_cast<int32_t>(got.size()));
    EXPECT_EQ(back.fIndex, 0x01020304);
    EXPECT_EQ(back.fModuleName, "KJV");
    EXPECT_EQ(back.fTextSnippet, rec->fTextSnippet.substr(0, 128));
    EXPECT_TRUE(back.fFolderRec->isOpen);
    EXPECT_EQ(back.fFolderRec->level, 2);
  }
}

TEST(LibraryBookmarkRecord, DamagedLengthReadsNoMoreThanTheStoredUnits) {
  struct Case {
    int16_t length;
    size_t want;
  };
  const Case cases[] = {{5, 5}, {500, 128}, {-3, 0}};
  auto rec = LongBookmark();
  const Bytes good = Written(*rec, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    TByteBuffer buffer(static_cast<int32_t>(good.size()));
    std::copy(good.begin(), good.end(), buffer.GetData());
    buffer.PutInt16(0, c.length, false);
    TBookmarkDefaultRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(&buffer, pos, false);
    EXPECT_EQ(back.fTextSnippet, rec->fTextSnippet.substr(0, c.want));
  }
}

TEST(LibraryBookmarkRecord, CloneIsAnIndependentCopy) {
  auto rec = LongBookmark();
  std::unique_ptr<TRecord> copy(rec->Clone());
  auto* clone = dynamic_cast<TBookmarkDefaultRec*>(copy.get());
  ASSERT_NE(clone, nullptr);
  rec->fFolderRec->level = 7;
  rec->fTextSnippet.clear();
  EXPECT_EQ(clone->fIndex, 0x01020304);
  EXPECT_EQ(clone->fModuleName, "KJV");
  EXPECT_EQ(clone->fTextSnippet.size(), 200u);
  EXPECT_EQ(clone->fFolderRec->level, 2);
  EXPECT_NE(clone->fFolderRec.get(), rec->fFolderRec.get());
}
