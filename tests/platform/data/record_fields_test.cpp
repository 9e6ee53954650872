#include "platform/data/record_fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/record.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"

namespace {

using FieldBytes = std::vector<uint8_t>;

FieldBytes FieldContents(const TByteBuffer& b) { return b.data; }

FieldBytes Concat(FieldBytes a, const FieldBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A field case: put writes the value; get reads it back into a fresh variable
// that starts at a sentinel and says whether it now equals the value (equal)
// or still holds the sentinel (untouched).
struct FieldCase {
  const char* name;
  std::function<void(TByteBuffer*, bool, int32_t&)> put;
  std::function<bool(TByteBuffer*, bool, int32_t&, bool& equal, bool& untouched)> get;
  FieldBytes little;  // swap flag off
  FieldBytes big;     // swap flag on
};

template <class T, class Get>
auto Getter(T value, T sentinel, Get get) {
  return [=](TByteBuffer* b, bool swap, int32_t& cursor, bool& equal, bool& untouched) {
    T read = sentinel;
    bool ok = get(b, swap, read, cursor);
    equal = read == value;
    untouched = read == sentinel;
    return ok;
  };
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

std::vector<FieldCase> FieldCases() {
  const Rect rect{1, 2, 3, -4};
  const RGBColor color{0x1122, 0x3344, 0x5566};
  std::vector<FieldCase> cases;
  cases.push_back({"byte", [](TByteBuffer* b, bool, int32_t& c) { BufPutByte(b, 0xAB, c); },
                   Getter<uint8_t>(0xAB, 0x11, [](TByteBuffer* b, bool, uint8_t& v, int32_t& c) {
                     return BufGetByte(b, v, c);
                   }),
                   {0xAB}, {0xAB}});
  cases.push_back({"boolean", [](TByteBuffer* b, bool, int32_t& c) { BufPutBoolean(b, true, c); },
                   Getter<bool>(true, false, [](TByteBuffer* b, bool, bool& v, int32_t& c) {
                     return BufGetBoolean(b, v, c);
                   }),
                   {0x01}, {0x01}});
  cases.push_back({"int16", [](TByteBuffer* b, bool s, int32_t& c) { BufPutInt16(b, 0x1234, s, c); },
                   Getter<int16_t>(0x1234, 7, [](TByteBuffer* b, bool s, int16_t& v, int32_t& c) {
                     return BufGetInt16(b, s, v, c);
                   }),
                   {0x34, 0x12}, {0x12, 0x34}});
  cases.push_back({"negative int16", [](TByteBuffer* b, bool s, int32_t& c) { BufPutInt16(b, -2, s, c); },
                   Getter<int16_t>(-2, 7, [](TByteBuffer* b, bool s, int16_t& v, int32_t& c) {
                     return BufGetInt16(b, s, v, c);
                   }),
                   {0xFE, 0xFF}, {0xFF, 0xFE}});
  cases.push_back({"uint16", [](TByteBuffer* b, bool s, int32_t& c) { BufPutUInt16(b, 0xBEEF, s, c); },
                   Getter<uint16_t>(0xBEEF, 7, [](TByteBuffer* b, bool s, uint16_t& v, int32_t& c) {
                     return BufGetUInt16(b, s, v, c);
                   }),
                   {0xEF, 0xBE}, {0xBE, 0xEF}});
  cases.push_back({"int32", [](TByteBuffer* b, bool s, int32_t& c) { BufPutInt32(b, -0x12345678, s, c); },
                   Getter<int32_t>(-0x12345678, 7, [](TByteBuffer* b, bool s, int32_t& v, int32_t& c) {
                     return BufGetInt32(b, s, v, c);
                   }),
                   {0x88, 0xA9, 0xCB, 0xED}, {0xED, 0xCB, 0xA9, 0x88}});
  cases.push_back({"int64",
                   [](TByteBuffer* b, bool s, int32_t& c) { BufPutInt64(b, 0x0102030405060708LL, s, c); },
                   Getter<int64_t>(0x0102030405060708LL, 7, [](TByteBuffer* b, bool s, int64_t& v, int32_t& c) {
                     return BufGetInt64(b, s, v, c);
                   }),
                   {8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8}});
  cases.push_back({"single", [](TByteBuffer* b, bool s, int32_t& c) { BufPutSingle(b, -1.5f, s, c); },
                   Getter<float>(-1.5f, 7, [](TByteBuffer* b, bool s, float& v, int32_t& c) {
                     return BufGetSingle(b, s, v, c);
                   }),
                   {0x00, 0x00, 0xC0, 0xBF}, {0xBF, 0xC0, 0x00, 0x00}});
  cases.push_back({"double", [](TByteBuffer* b, bool s, int32_t& c) { BufPutDouble(b, 1.0, s, c); },
                   Getter<double>(1.0, 7, [](TByteBuffer* b, bool s, double& v, int32_t& c) {
                     return BufGetDouble(b, s, v, c);
                   }),
                   {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}});
  cases.push_back({"counted text", [](TByteBuffer* b, bool, int32_t& c) { BufPutPString(b, "ab\xA5", 8, c); },
                   Getter<std::string>("ab\xA5", "old", [](TByteBuffer* b, bool, std::string& v, int32_t& c) {
                     return BufGetPString(b, 8, v, c);
                   }),
                   {3, 'a', 'b', 0xA5, 0, 0, 0, 0}, {3, 'a', 'b', 0xA5, 0, 0, 0, 0}});
  cases.push_back({"counted UTF-16 text",
                   [](TByteBuffer* b, bool, int32_t& c) { BufPutUString(b, u"a\u05D0", 8, c); },
                   Getter<std::u16string>(u"a\u05D0", u"old",
                                          [](TByteBuffer* b, bool, std::u16string& v, int32_t& c) {
                                            return BufGetUString(b, 8, v, c);
                                          }),
                   // UTF-16 stays low byte first whatever the swap flag.
                   {4, 'a', 0, 0xD0, 0x05, 0, 0, 0}, {4, 'a', 0, 0xD0, 0x05, 0, 0, 0}});
  cases.push_back({"rectangle", [rect](TByteBuffer* b, bool s, int32_t& c) { BufPutRect(b, rect, s, c); },
                   [rect](TByteBuffer* b, bool s, int32_t& c, bool& equal, bool& untouched) {
                     Rect read{9, 9, 9, 9};
                     bool ok = BufGetRect(b, s, read, c);
                     equal = SameRect(read, rect);
                     untouched = SameRect(read, Rect{9, 9, 9, 9});
                     return ok;
                   },
                   {1, 0, 2, 0, 3, 0, 0xFC, 0xFF}, {0, 1, 0, 2, 0, 3, 0xFF, 0xFC}});
  cases.push_back({"colour", [color](TByteBuffer* b, bool s, int32_t& c) { BufPutRGBColor(b, color, s, c); },
                   [color](TByteBuffer* b, bool s, int32_t& c, bool& equal, bool& untouched) {
                     RGBColor read{9, 9, 9};
                     bool ok = BufGetRGBColor(b, s, read, c);
                     equal = read.red == color.red && read.green == color.green && read.blue == color.blue;
                     untouched = read.red == 9 && read.green == 9 && read.blue == 9;
                     return ok;
                   },
                   {0x22, 0x11, 0x44, 0x33, 0x66, 0x55}, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}});
  cases.push_back({"byte run",
                   [](TByteBuffer* b, bool, int32_t& c) {
                     TCharArray bytes(std::string("xyz!"));
                     BufPutCharArray(b, 3, &bytes, c);
                   },
                   [](TByteBuffer* b, bool, int32_t& c, bool& equal, bool& untouched) {
                     TCharArray read(std::string("old"));
                     read.SetSize(2);
                     bool ok = BufGetCharArray(b, 3, &read, c);
                     equal = read.GetStr(0, 100) == "xyz";
                     untouched = read.GetSize() == 2;
                     return ok;
                   },
                   {'x', 'y', 'z'}, {'x', 'y', 'z'}});
  return cases;
}

TEST(RecordFieldsTest, EveryFieldInBothByteOrders) {
  for (const FieldCase& c : FieldCases()) {
    for (bool swap : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (swap ? " swapped" : " machine order"));
      const FieldBytes& want = swap ? c.big : c.little;
      const int32_t width = static_cast<int32_t>(want.size());

      // Written after a leading byte, so the cursor is honoured.
      TByteBuffer buffer(1 + width);
      int32_t cursor = 1;
      c.put(&buffer, swap, cursor);
      EXPECT_EQ(cursor, 1 + width);
      EXPECT_EQ(FieldContents(buffer), Concat({0}, want));

      // Without a buffer the put only measures.
      int32_t measured = 5;
      c.put(nullptr, swap, measured);
      EXPECT_EQ(measured, 5 + width);

      // Read back.
      bool equal = false, untouched = false;
      cursor = 1;
      EXPECT_TRUE(c.get(&buffer, swap, cursor, equal, untouched));
      EXPECT_TRUE(equal);
      EXPECT_EQ(cursor, 1 + width);

      // One byte short: refused, value kept, cursor still moves.
      TByteBuffer shortBuffer(width - 1);
      cursor = 0;
      EXPECT_FALSE(c.get(&shortBuffer, swap, cursor, equal, untouched));
      EXPECT_TRUE(untouched);
      EXPECT_EQ(cursor, width);
      cursor = 0;
      EXPECT_FALSE(c.get(nullptr, swap, cursor, equal, untouched));
      EXPECT_TRUE(untouched);
      EXPECT_EQ(cursor, width);
    }
  }
}

TEST(RecordFieldsTest, ScalarPutIntoShortBufferWritesNothingButMoves) {
  TByteBuffer buffer(3);
  int32_t cursor = 0;
  BufPutInt32(&buffer, -1, true, cursor);
  EXPECT_EQ(cursor, 4);
  EXPECT_EQ(FieldContents(buffer), (FieldBytes{0, 0, 0}));

  int32_t value = 77;
  cursor = 0;
  EXPECT_FALSE(BufGetInt32(&buffer, false, value, cursor));
  EXPECT_EQ(value, 77);
  EXPECT_EQ(cursor, 4);

  // A negative cursor never touches memory.
  cursor = -2;
  BufPutInt16(&buffer, 1, false, cursor);
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(FieldContents(buffer), (FieldBytes{0, 0, 0}));
}

TEST(RecordFieldsTest, BooleanKeepsStoredByte) {
  TByteBuffer buffer(3);
  int32_t cursor = 0;
  BufPutBoolean(&buffer, static_cast<uint8_t>(2), cursor);
  BufPutByte(&buffer, 0x80, cursor);
  BufPutBoolean(&buffer, false, cursor);
  EXPECT_EQ(FieldContents(buffer), (FieldBytes{2, 0x80, 0}));

  cursor = 0;
  uint8_t value = 9;
  EXPECT_TRUE(BufGetBoolean(&buffer, value, cursor));
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(BufGetBoolean(&buffer, value, cursor));
  EXPECT_EQ(value, 0x80);  // refused as corrupt, but already stored
  EXPECT_TRUE(BufGetBoolean(&buffer, value, cursor));
  EXPECT_EQ(value, 0);

  cursor = 0;
  bool flag = false;
  EXPECT_TRUE(BufGetBoolean(&buffer, flag, cursor));
  EXPECT_TRUE(flag);
}

TEST(RecordFieldsTest, CountedTextCutsAndClips) {
  // "abc" in a 32-byte field of a new buffer.
  TByteBuffer buffer(32);
  int32_t cursor = 0;
  BufPutPString(&buffer, "abc", 32, cursor);
  EXPECT_EQ(cursor, 32);
  FieldBytes want(32, 0);
  want[0] = 3;
  want[1] = 'a';
  want[2] = 'b';
  want[3] = 'c';
  EXPECT_EQ(FieldContents(buffer), want);

  // A 40-byte text keeps its first 31 bytes.
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += static_cast<char>('A' + i % 26);
  cursor = 0;
  BufPutPString(&buffer, longText, 32, cursor);
  EXPECT_EQ(buffer.GetByte(0), 31);
  std::string read;
  cursor = 0;
  EXPECT_TRUE(BufGetPString(&buffer, 32, read, cursor));
  EXPECT_EQ(read, longText.substr(0, 31));

  // A damaged length byte of 200 yields the 31 bytes of the field.
  buffer.PutByte(0, 200);
  cursor = 0;
  EXPECT_TRUE(BufGetPString(&buffer, 32, read, cursor));
  EXPECT_EQ(read.size(), 31u);

  // A text that does not fit leaves the bytes and moves the cursor.
  TByteBuffer small(3);
  cursor = 0;
  BufPutPString(&small, "abc", 32, cursor);
  EXPECT_EQ(cursor, 32);
  EXPECT_EQ(FieldContents(small), (FieldBytes{0, 0, 0}));
}

TEST(RecordFieldsTest, CountedUnicodeTextCutsAndStaysInsideItsField) {
  TByteBuffer buffer(256);
  int32_t cursor = 0;
  BufPutUString(&buffer, u"ab", 256, cursor);
  EXPECT_EQ(cursor, 256);
  EXPECT_EQ(FieldBytes(buffer.data.begin(), buffer.data.begin() + 6), (FieldBytes{4, 'a', 0, 'b', 0, 0}));

  std::u16string longText(130, u'x');
  longText[126] = u'y';
  cursor = 0;
  BufPutUString(&buffer, longText, 256, cursor);
  EXPECT_EQ(buffer.GetByte(0), 254);
  std::u16string read;
  cursor = 0;
  EXPECT_TRUE(BufGetUString(&buffer, 256, read, cursor));
  EXPECT_EQ(read.size(), 127u);
  EXPECT_EQ(read.back(), u'y');

  // A count byte of 255 in an 8-byte field at the very end of the buffer:
  // only the field's own 7 bytes are read (3 code units, the odd byte dropped).
  TByteBuffer tail(8);
  tail.PutByte(0, 255);
  for (int i = 1; i < 8; ++i) tail.PutByte(i, static_cast<uint8_t>('0' + i));
  cursor = 0;
  EXPECT_TRUE(BufGetUString(&tail, 8, read, cursor));
  EXPECT_EQ(read, (std::u16string{char16_t(0x3231), char16_t(0x3433), char16_t(0x3635)}));
}

TEST(RecordFieldsTest, RectangleAndColourNeedTheWholeField) {
  TByteBuffer buffer(6);
  int32_t cursor = 0;
  BufPutRect(&buffer, Rect{1, 2, 3, 4}, false, cursor);
  EXPECT_EQ(cursor, 0);  // nothing written, cursor left
  EXPECT_EQ(FieldContents(buffer), FieldBytes(6, 0));

  Rect rect{5, 5, 5, 5};
  EXPECT_FALSE(BufGetRect(&buffer, false, rect, cursor));
  EXPECT_EQ(cursor, 8);
  EXPECT_EQ(rect.top, 5);

  TByteBuffer five(5);
  cursor = 0;
  BufPutRGBColor(&five, RGBColor{1, 2, 3}, true, cursor);
  EXPECT_EQ(cursor, 0);
  BufPutRGBColor(nullptr, RGBColor{1, 2, 3}, true, cursor);
  EXPECT_EQ(cursor, 6);
}

TEST(RecordFieldsTest, IntegerRunsInBothOrders) {
  TByteBuffer buffer(8);
  buffer.data = {0x00, 0x01, 0x00, 0x02, 0xFF, 0xFE, 0x00, 0x00};

  TIntArray shorts;
  for (int i = 0; i < 5; ++i) shorts.Add(static_cast<int16_t>(100 + i));
  int32_t cursor = 0;
  EXPECT_TRUE(BufGetIntArray(&buffer, 3, true, &shorts, cursor));
  EXPECT_EQ(cursor, 6);
  EXPECT_EQ(shorts.Count(), 5);  // the larger of the old count and 3
  EXPECT_EQ(shorts.Get(1), 1);
  EXPECT_EQ(shorts.Get(2), 2);
  EXPECT_EQ(shorts.Get(3), -2);
  EXPECT_EQ(shorts.Get(4), 103);

  TLongIntArray longs;
  cursor = 0;
  EXPECT_TRUE(BufGetLongIntArray(&buffer, 2, false, &longs, cursor));
  EXPECT_EQ(cursor, 8);
  EXPECT_EQ(longs.Count(), 2);
  EXPECT_EQ(longs.Get(1), 0x02000100);
  EXPECT_EQ(longs.Get(2), 0x0000FEFF);

  // Too many values: refused, array untouched, cursor moves.
  cursor = 4;
  EXPECT_FALSE(BufGetLongIntArray(&buffer, 2, false, &longs, cursor));
  EXPECT_EQ(cursor, 12);
  EXPECT_EQ(longs.Get(1), 0x02000100);
}

TEST(RecordFieldsTest, DamagedCountsNeitherAllocateNorWrapTheCursor) {
  TByteBuffer buffer(16);
  TLongIntArray longs;
  int32_t cursor = 8;
  EXPECT_FALSE(BufGetLongIntArray(&buffer, 1000000000, false, &longs, cursor));
  EXPECT_EQ(longs.Count(), 0);
  EXPECT_EQ(cursor, INT32_MAX);  // saturated, not wrapped to a negative offset

  TCharArray bytes;
  cursor = 0;
  EXPECT_FALSE(BufGetCharArray(&buffer, 2000000000, &bytes, cursor));
  EXPECT_EQ(bytes.GetSize(), 0);
  cursor = 0;
  EXPECT_FALSE(BufGetCharArray(&buffer, -5, &bytes, cursor));
  EXPECT_EQ(cursor, 0);

  TIntArray shorts;
  cursor = 0;
  EXPECT_FALSE(BufGetIntArray(&buffer, -1, false, &shorts, cursor));
  EXPECT_EQ(cursor, 0);
}

TEST(RecordFieldsTest, ByteRuns) {
  TCharArray bytes(std::string("hello"));
  TByteBuffer buffer(2);
  int32_t cursor = 1;
  BufPutCharArray(&buffer, 4, &bytes, cursor);  // grows the buffer
  EXPECT_EQ(cursor, 5);
  EXPECT_EQ(FieldContents(buffer), (FieldBytes{0, 'h', 'e', 'l', 'l'}));

  TCharArray read(std::string("zz"));
  cursor = 0;
  EXPECT_TRUE(BufGetCharArray(&buffer, 0, &read, cursor));
  EXPECT_EQ(read.GetSize(), 0);
  EXPECT_EQ(cursor, 0);
}

// A record of an Int16, a 32-byte counted text and a colour; version 0 holds
// the number only.
class TTestRecord : public TRecord {
 public:
  TTestRecord(int16_t number, std::string name) : fNumber(number), fName(std::move(name)) {}
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override {
    BufPutInt16(buffer, fNumber, swap, pos);
    BufPutPString(buffer, fName, 32, pos);
    BufPutRGBColor(buffer, fColor, swap, pos);
  }
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override {
    BufGetInt16(buffer, swap, fNumber, pos);
    BufGetPString(buffer, 32, fName, pos);
    BufGetRGBColor(buffer, swap, fColor, pos);
  }
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override {
    if (version != 0) return WriteToBuffer(buffer, pos, swap);
    BufPutInt16(buffer, fNumber, swap, pos);
  }
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override {
    if (version != 0) return ReadFromBuffer(buffer, pos, swap);
    BufGetInt16(buffer, swap, fNumber, pos);
  }
  int16_t fNumber;
  std::string fName;
  RGBColor fColor{1, 2, 3};
};

class TestRecords {
 public:
  TestRecords() {
    fArray.Add(new TTestRecord(1, "one"));
    fArray.Add(new TTestRecord(0x0203, "two"));
  }
  ~TestRecords() { fArray.FreeAll(); }
  TObjectArray fArray;
};

TEST(RecordFieldsTest, DryRunMeasuresTheRecord) {
  TTestRecord record(5, "name");
  EXPECT_EQ(record.GetFlattenedSize(), 40);
  EXPECT_EQ(record.GetFlattenedSizeForVersion(0), 2);
  EXPECT_EQ(record.GetFlattenedSizeForVersion(3), 40);
}

TEST(RecordFieldsTest, FlatteningRecords) {
  TestRecords records;

  std::unique_ptr<TByteBuffer> one(FlattenObjectToBuffer(static_cast<TRecord*>(records.fArray.Get(2)), true));
  ASSERT_EQ(one->GetSize(), 40);
  EXPECT_EQ(FieldBytes(one->data.begin(), one->data.begin() + 6), (FieldBytes{2, 3, 3, 't', 'w', 'o'}));
  TTestRecord back(0, "");
  int32_t cursor = 0;
  back.ReadFromBuffer(one.get(), cursor, true);
  EXPECT_EQ(back.fNumber, 0x0203);
  EXPECT_EQ(back.fName, "two");
  EXPECT_EQ(back.fColor.blue, 3);

  std::unique_ptr<TByteBuffer> both(FlattenObjectArrayToBuffer(&records.fArray, false));
  ASSERT_EQ(both->GetSize(), 80);
  EXPECT_EQ(both->GetByte(0), 1);
  EXPECT_EQ(both->GetByte(40), 3);
  EXPECT_EQ(both->GetByte(41), 2);

  std::unique_ptr<TByteBuffer> old(FlattenObjectsToBufferVersion(&records.fArray, 0, 2, true));
  EXPECT_EQ(FieldContents(*old), (FieldBytes{0, 1, 2, 3}));

  std::unique_ptr<TByteBuffer> none(FlattenObjectsToBuffer(&records.fArray, 0, false));
  EXPECT_EQ(none->GetSize(), 0);
  std::unique_ptr<TByteBuffer> missing(FlattenObjectArrayToBuffer(nullptr, false));
  EXPECT_EQ(missing->GetSize(), 0);
  // A count whose total size cannot be held gives an empty buffer.
  std::unique_ptr<TByteBuffer> huge(FlattenObjectsToBuffer(&records.fArray, INT32_MAX / 2, false));
  EXPECT_EQ(huge->GetSize(), 0);
}

TEST(RecordFieldsTest, ObjectRunsTakeNoPartInMeasuring) {
  TestRecords records;
  int32_t cursor = 3;
  BufPutObjects(nullptr, 2, &records.fArray, cursor, false);
  EXPECT_EQ(cursor, 3);
  BufPutObjectsVersion(nullptr, 0, 2, cursor, false, &records.fArray);
  EXPECT_EQ(cursor, 3);

  TByteBuffer buffer(4);
  cursor = 0;
  BufPutObjectsVersion(&buffer, 0, 2, cursor, false, &records.fArray);
  EXPECT_EQ(cursor, 4);
  EXPECT_EQ(FieldContents(buffer), (FieldBytes{1, 0, 3, 2}));
}

TEST(RecordFieldsTest, EnsureBufferRoomGrowsByWholeSteps) {
  TByteBuffer buffer(0);
  EnsureBufferRoom(&buffer, 0, 10, kBufferRoomStep);
  EXPECT_EQ(buffer.GetSize(), 2048);
  EnsureBufferRoom(&buffer, 2040, 8, kBufferRoomStep);
  EXPECT_EQ(buffer.GetSize(), 2048);
  EnsureBufferRoom(&buffer, 2040, 5000, kBufferRoomStep);
  EXPECT_EQ(buffer.GetSize(), 8192);
  EnsureBufferRoom(&buffer, 9000, 1, 0);  // a step below 1 does nothing
  EXPECT_EQ(buffer.GetSize(), 8192);
  EnsureBufferRoom(nullptr, 0, 10, 16);
}

}  // namespace
