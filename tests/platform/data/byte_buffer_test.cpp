#include "platform/data/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Contents(const TByteBuffer& b) { return b.data; }

TEST(ByteBufferTest, CreateAndResize) {
  TByteBuffer empty(0);
  EXPECT_EQ(empty.GetData(), nullptr);
  EXPECT_EQ(empty.GetSize(), 0);

  TByteBuffer b(4);
  EXPECT_EQ(Contents(b), (Bytes{0, 0, 0, 0}));
  for (int i = 0; i < 4; ++i) b.PutByte(i, static_cast<uint8_t>(i + 1));
  b.SetSize(8);
  EXPECT_EQ(Contents(b), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
  b.SetSize(-1);
  EXPECT_EQ(b.GetSize(), 8);
  b.SetSize(2);
  EXPECT_EQ(Contents(b), (Bytes{1, 2}));
  EXPECT_EQ(b.GetByte(2), 0);
  EXPECT_EQ(b.GetByte(-1), 0);
  b.Clear();
  EXPECT_EQ(b.GetSize(), 0);
  EXPECT_EQ(b.GetData(), nullptr);
}

TEST(ByteBufferTest, ValuesInBothByteOrders) {
  struct Case {
    const char* name;
    void (*put)(TByteBuffer&, bool swap);
    bool (*check)(const TByteBuffer&, bool swap);
    Bytes little;  // machine order
    Bytes big;     // swapped
  };
  const Case cases[] = {
      {"Int16", [](TByteBuffer& b, bool s) { b.PutInt16(0, -2, s); },
       [](const TByteBuffer& b, bool s) { return b.GetInt16(0, s) == -2; }, {0xFE, 0xFF}, {0xFF, 0xFE}},
      {"UInt16", [](TByteBuffer& b, bool s) { b.PutUInt16(0, 0x1234, s); },
       [](const TByteBuffer& b, bool s) { return b.GetUInt16(0, s) == 0x1234; }, {0x34, 0x12}, {0x12, 0x34}},
      {"Int32", [](TByteBuffer& b, bool s) { b.PutInt32(0, 16909060, s); },
       [](const TByteBuffer& b, bool s) { return b.GetInt32(0, s) == 16909060; },
       {0x04, 0x03, 0x02, 0x01}, {0x01, 0x02, 0x03, 0x04}},
      {"Single", [](TByteBuffer& b, bool s) { b.PutSingle(0, 1.5f, s); },
       [](const TByteBuffer& b, bool s) { return b.GetSingle(0, s) == 1.5f; },
       {0x00, 0x00, 0xC0, 0x3F}, {0x3F, 0xC0, 0x00, 0x00}},
      {"Double", [](TByteBuffer& b, bool s) { b.PutDouble(0, -2.0, s); },
       [](const TByteBuffer& b, bool s) { return b.GetDouble(0, s) == -2.0; },
       {0, 0, 0, 0, 0, 0, 0x00, 0xC0}, {0xC0, 0x00, 0, 0, 0, 0, 0, 0}},
      {"Int64", [](TByteBuffer& b, bool s) { b.PutInt64(0, 0x0102030405060708LL, s); },
       [](const TByteBuffer& b, bool s) { return b.GetInt64(0, s) == 0x0102030405060708LL; },
       {8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    for (bool swap : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (swap ? " swapped" : " machine order"));
      TByteBuffer b(static_cast<int32_t>(c.little.size()));
      c.put(b, swap);
      EXPECT_EQ(Contents(b), swap ? c.big : c.little);
      EXPECT_TRUE(c.check(b, swap));
    }
  }
}

TEST(ByteBufferTest, ValuesThatDoNotFitAreRefused) {
  TByteBuffer b(3);
  b.PutInt32(0, -1, false);
  b.PutInt16(2, -1, true);
  b.PutInt16(-1, -1, true);
  EXPECT_EQ(Contents(b), (Bytes{0, 0, 0}));
  b.PutByte(2, 7);
  EXPECT_EQ(b.GetInt32(0, false), 0);
  EXPECT_EQ(b.GetInt16(1, false), 0x0700);
  EXPECT_EQ(b.GetDouble(-4, true), 0.0);
}

TEST(ByteBufferTest, Strings) {
  TByteBuffer b(50);
  b.PutStrBytes(1, "abc");
  std::string s;
  b.GetStrBytes(1, 3, s);
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(b.GetByte(0), 0);
  EXPECT_EQ(b.GetByte(4), 0);
  b.GetStrBytes(1, 0, s);
  EXPECT_EQ(s, "");
  b.GetStrBytes(48, 5, s);  // past the end
  EXPECT_EQ(s, "");

  const std::string forty(40, 'x');
  b.PutPString(0, 32, forty);
  EXPECT_EQ(b.GetByte(0), 31);
  EXPECT_EQ(b.GetByte(31), 'x');
  EXPECT_EQ(b.GetByte(32), 0);
  b.GetPString(0, 32, s);
  EXPECT_EQ(s, std::string(31, 'x'));
  b.GetPString(0, 11, s);
  EXPECT_EQ(s, std::string(10, 'x'));

  TByteBuffer shortBuf(4);
  shortBuf.PutByte(0, 200);  // damaged length claims more than is there
  shortBuf.GetPString(0, 256, s);
  EXPECT_EQ(s, std::string(3, '\0'));
  shortBuf.PutPString(0, 256, "abcdef");  // does not fit: refused
  EXPECT_EQ(shortBuf.GetByte(0), 200);
}

TEST(ByteBufferTest, BlockCopies) {
  TByteBuffer src(4);
  for (int i = 0; i < 4; ++i) src.PutByte(i, static_cast<uint8_t>(10 + i));

  TByteBuffer target(1);
  src.CopyBytesTo(1, 2, 3, target);
  EXPECT_EQ(Contents(target), (Bytes{0, 0, 11, 12, 13}));

  TByteBuffer grown(0);
  src.CopyBytesTo(2, 1, 5, grown);  // the source is too short: grown, nothing copied
  EXPECT_EQ(Contents(grown), (Bytes{0, 0, 0, 0, 0, 0}));

  TByteBuffer big(8);
  big.CopyBytesFrom(0, 0, 2, src);  // never shrinks
  EXPECT_EQ(big.GetSize(), 8);
  EXPECT_EQ(big.GetByte(1), 11);

  TByteBuffer tail(1);
  tail.AppendBytes(src, 2, 2);
  EXPECT_EQ(Contents(tail), (Bytes{0, 12, 13}));
  tail.AppendBytes(tail, 2, 1);
  EXPECT_EQ(Contents(tail), (Bytes{0, 12, 13, 12, 13}));
}

TEST(ByteBufferTest, CharArrays) {
  TCharArray chars(std::string("hello"));
  TByteBuffer b(2);
  b.PutCharArray(1, 1, 3, chars);
  EXPECT_EQ(Contents(b), (Bytes{0, 'e', 'l', 'l'}));

  TCharArray out(1);
  b.GetCharArray(1, 2, 3, out);
  EXPECT_EQ(out.GetStr(0, 10), std::string("\0\0ell", 5));
}

TEST(ByteBufferTest, TypedArraysInBothByteOrders) {
  TIntArray ints;
  ints.Add(0x0102);
  ints.Add(-2);
  TByteBuffer b(0);
  b.PutIntArray(0, 1, 2, true, ints);
  EXPECT_EQ(Contents(b), (Bytes{0x01, 0x02, 0xFF, 0xFE}));
  EXPECT_EQ(ints.Get(1), 0x0102);  // the source is not swapped
  TIntArray back;
  b.GetIntArray(0, 2, 2, true, back);
  EXPECT_EQ(back.Count(), 3);
  EXPECT_EQ(back.Get(2), 0x0102);
  EXPECT_EQ(back.Get(3), -2);

  TLongIntArray longs;
  longs.Add(16909060);
  b.Clear();
  b.PutLongIntArray(2, 1, 1, false, longs);
  EXPECT_EQ(Contents(b), (Bytes{0, 0, 0x04, 0x03, 0x02, 0x01}));
  b.PutLongIntArray(0, 1, 1, true, longs);
  EXPECT_EQ(Contents(b), (Bytes{0x01, 0x02, 0x03, 0x04, 0x02, 0x01}));

  TSingleArray singles;
  singles.Add(1.5f);
  b.Clear();
  b.PutSingleArray(0, 1, 1, true, singles);
  EXPECT_EQ(Contents(b), (Bytes{0x3F, 0xC0, 0x00, 0x00}));
  TSingleArray singlesBack;
  b.GetSingleArray(0, 1, 1, true, singlesBack);
  EXPECT_EQ(singlesBack.Get(1), 1.5f);

  // A count from a damaged file that passes the buffer's end reads nothing.
  TLongIntArray none;
  b.GetLongIntArray(0, 1, 1000000, false, none);
  EXPECT_EQ(none.Count(), 0);
  // Items the source does not hold are not written.
  b.PutLongIntArray(0, 1, 5, false, longs);
  EXPECT_EQ(b.GetSize(), 4);
}

TEST(ByteBufferTest, SwapItemsByteOrderKinds) {
  uint8_t items[16];
  for (int i = 0; i < 16; ++i) items[i] = static_cast<uint8_t>(i);
  SwapItemsByteOrder(kSwapDouble, 2, items);
  EXPECT_EQ(Bytes(items, items + 16), (Bytes{7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8}));
  SwapItemsByteOrder(kSwapDouble, 2, items);
  SwapItemsByteOrder(kSwapInt16, 3, items);
  EXPECT_EQ(Bytes(items, items + 8), (Bytes{1, 0, 3, 2, 5, 4, 6, 7}));
  SwapItemsByteOrder(kSwapInt16, 3, items);
  SwapItemsByteOrder(99, 4, items);
  SwapItemsByteOrder(kSwapInt32, 0, items);
  SwapItemsByteOrder(kSwapInt32, -1, items);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(items[i], i);
}

}  // namespace
