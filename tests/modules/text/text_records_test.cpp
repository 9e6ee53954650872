#include "modules/text/text_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/data/byte_buffer.h"

namespace {

TEST(TextRecordsTest, FlagsAndAddressRecordsInBothByteOrders) {
  std::vector<uint8_t> stored(32, 0);
  for (int i = 0; i < 13; ++i) stored[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  for (int i = 13; i < 32; ++i) stored[static_cast<size_t>(i)] = 0xEE;  // reserved bytes are skipped
  TByteBuffer buffer(32);
  std::copy(stored.begin(), stored.end(), buffer.GetData());
  TTextFlagsRec flags;
  int32_t pos = 0;
  flags.ReadFromBuffer(&buffer, pos, false);
  EXPECT_EQ(pos, 32);
  EXPECT_EQ(flags.fFlags[0], 1);
  EXPECT_EQ(flags.fFlags[12], 13);
  TByteBuffer out(32);
  pos = 0;
  flags.WriteToBuffer(&out, pos, true);
  EXPECT_EQ(out.GetData()[12], 13);
  EXPECT_EQ(out.GetData()[13], 0);
  EXPECT_EQ(out.GetData()[31], 0);

  TTextAddressPtrsRec ptrs;
  ptrs.fPointers[0] = 0x01020304;
  ptrs.fPointers[10] = 524;
  for (bool swap : {true, false}) {
    TByteBuffer bytes(128);
    pos = 0;
    ptrs.WriteToBuffer(&bytes, pos, swap);
    EXPECT_EQ(pos, 128);
    // The byte order follows the buffer's swap flag (big-endian when swapping here).
    const uint8_t first = bytes.GetData()[0];
    EXPECT_EQ(first, swap ? 0x01 : 0x04);
    EXPECT_EQ(bytes.GetInt32(124, swap), 0);
    TTextAddressPtrsRec back;
    pos = 0;
    back.ReadFromBuffer(&bytes, pos, swap);
    EXPECT_EQ(back.fPointers[0], 0x01020304);
    EXPECT_EQ(back.fPointers[10], 524);
  }
}

TEST(TextRecordsTest, PericopesKeepOrderAndAnswerTitles) {
  TProtoPericopeList list(nullptr);
  EXPECT_FALSE(list.HasPericopes());
  TPericopeFormat plain;
  TPericopeFormat raised;
  raised.superscriptPos = 0;
  list.AddPericope("Later", 20, plain, 25);
  list.AddPericope("First", 10, plain, 14);
  list.AddPericope("*Second", 10, raised, 15);
  ASSERT_TRUE(list.HasPericopes());
  int32_t first = 0, last = 0;
  EXPECT_TRUE(list.FindPericopesAt(10, first, last));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  std::string title;
  list.GetTitle(1, title);
  EXPECT_EQ(title, "First");
  EXPECT_FALSE(list.FindPericopesAt(11, first, last));
  struct Case {
    int32_t verse;
    const char* want;
  };
  const Case cases[] = {{10, "Second"}, {12, "Second"}, {15, "Second"}, {16, ""}, {9, ""}, {20, "Later"}, {26, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verse);
    list.GetPericopeTitle(c.verse, title);
    EXPECT_EQ(title, c.want);
  }
  TPericopeFormat format;
  list.GetPericopeFormat(2, format);
  EXPECT_EQ(format.superscriptPos, 0);
  EXPECT_EQ(format.size, 12);
}

}  // namespace
