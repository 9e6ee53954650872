#include <gtest/gtest.h>

#include "foundation/rgb_color.h"
#include "framework/services/help_records.h"
#include "platform/data/byte_buffer.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> Ranges(const THyperArray& links) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t n = 1; n <= links.GetCount(); ++n) out.emplace_back(links.GetStartChar(n), links.GetStopChar(n));
  return out;
}

std::vector<uint8_t> Bytes(const TByteBuffer& buffer) {
  std::vector<uint8_t> out;
  for (int32_t i = 0; i < buffer.GetSize(); ++i) out.push_back(buffer.GetByte(i));
  return out;
}

TEST(HyperArrayTest, RangesFoundAndCharactersDeleted) {
  THyperArray links;
  links.Add(5, 9, 1, 0, 0);
  links.Add(12, 20, 2, 0, 0);
  struct Case {
    int32_t start, stop;
    bool want;
    int32_t first, last;
  };
  const Case cases[] = {{10, 5, false, -1, -1}, {6, 13, true, 1, 2}, {10, 11, false, -1, -1},
                        {12, 12, true, 2, 2},   {5, 10, true, 1, 1}, {1, 4, false, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.stop));
    int32_t first = -1, last = -1;
    EXPECT_EQ(links.FindRecordsInRange(c.start, c.stop, first, last), c.want);
    if (c.want) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
    }
  }

  THyperArray text;
  text.Add(2, 4, 1, 0, 0);
  text.Add(9, 12, 1, 0, 0);
  text.Add(20, 25, 1, 0, 0);
  text.DeleteChars(10, 14);
  EXPECT_EQ(Ranges(text), (std::vector<std::pair<int32_t, int32_t>>{{2, 4}, {15, 20}}));
  text.DeleteChars(5, 4);  // nothing lost
  EXPECT_EQ(text.GetCount(), 2);

  THyperArray more;
  more.Add(1, 2, 7, 0, 0);
  text.AppendOffset(more, 30);
  text.ReplaceHyperType(7, 8);
  text.InsertRecord(0, 1, 3, 4, 5, 1);
  EXPECT_EQ(Ranges(text), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 4}, {15, 20}, {31, 32}}));
  EXPECT_EQ(text.GetHyperType(4), 8);
  EXPECT_EQ(text.GetTypeIndex(1), 5);
}

TEST(HyperArrayTest, StoredRecordsInBothLayoutsAndByteOrders) {
  THyperArray links;
  links.Add(-1, 300, 2, 7, 0x01020304);
  links.Add(1, 2, 3, 4, 5);
  TByteBuffer buffer;
  EXPECT_EQ(links.EncodeShortRecords(3, buffer, true), 24);  // 3 asked, 2 held
  std::vector<uint8_t> bytes = Bytes(buffer);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x2C, 0, 2, 0, 7, 1, 2, 3, 4}));
  THyperArray back;
  back.DecodeShortRecords(buffer, 2, true);
  EXPECT_EQ(back.GetStartChar(1), -1);
  EXPECT_EQ(back.GetTypeIndex(1), 0x01020304);
  back.DecodeShortRecords(buffer, 0, true);  // count 0 leaves it alone
  EXPECT_EQ(back.GetCount(), 2);

  EXPECT_EQ(links.EncodeLongRecords(0, buffer, false), 40);
  bytes = Bytes(buffer);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
  back.DecodeLongRecords(buffer, 2, false);
  EXPECT_EQ(back.GetNumRange(1), 7);
  EXPECT_EQ(back.GetHyperType(1), 2);
  EXPECT_EQ(back.GetTypeIndex(1), 0);  // the long layout has none
  back.DecodeLongRecords(buffer, 9, false);  // never past the stored bytes
  EXPECT_EQ(back.GetCount(), 2);
}

TEST(HelpStyleArrayTest, RecordsSizesFacesAndStoredForm) {
  THelpStyleArray styles;
  styles.Add(0, 3, 11, 0, 3, 5, 1);
  styles.Add(10, 3, -3, 1, 0, 1, 0);
  styles.ScaleSize(1, 1.5f);
  styles.ScaleSize(2, 1.5f);
  EXPECT_EQ(styles.GetField(1, 3), 17);
  EXPECT_EQ(styles.GetField(2, 3), -5);
  styles.ClearFaceBit(4, 1);
  styles.ClearFaceBit(4, 2);
  EXPECT_EQ(styles.GetField(1, 6), 1);
  EXPECT_EQ(styles.GetField(2, 6), 1);

  THelpStyleRec rec;
  rec.startChar = 7;
  rec.face = -2;
  rec.useSmallCaps = true;
  styles.InsertRecord(rec, 1);
  THelpStyleRec back;
  EXPECT_TRUE(styles.GetRecord(1, back));
  EXPECT_EQ(back.face, -2);
  EXPECT_EQ(styles.GetCount(), 3);

  TByteBuffer buffer;
  EXPECT_EQ(styles.EncodeRecords(1, buffer, true), 12);
  EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 1}));
  THelpStyleArray read;
  read.DecodeRecords(buffer, 1, true);
  EXPECT_TRUE(read.GetRecord(1, back));
  EXPECT_EQ(back.startChar, 7);
  EXPECT_EQ(back.face, -2);
  styles.DeleteRecords(2, 1);
  EXPECT_EQ(styles.GetCount(), 1);
}

TEST(HelpStyleArrayTest, StyleCodeText) {
  struct Case {
    THelpStyleRec rec;
    const char* want;
  };
  THelpStyleRec boldUnder;
  boldUnder.face = 5;
  boldUnder.size = 18;
  boldUnder.colorCode = 3;
  THelpStyleRec super;
  super.superScript = 1;
  super.size = 12;
  THelpStyleRec plain;
  plain.size = 12;
  plain.colorCode = 1;
  THelpStyleRec big;
  big.size = 24;
  big.useSmallCaps = true;
  const Case cases[] = {{boldUnder, "fbu m1.5 #FF2500"}, {super, "fs"}, {plain, ""}, {big, "fc m2.0"}};
  for (const Case& c : cases) {
    std::string text;
    FormatStyleCode(c.rec, text, 12);
    EXPECT_EQ(text, c.want);
  }
}

TEST(RGBColorArrayTest, FindsTheFirstEqualColour) {
  TRGBColorArray colors;
  colors.AddColor({65535, 0, 0});
  colors.AddColor({0, 65535, 0});
  int32_t at = 0;
  EXPECT_TRUE(colors.FindColor({0, 65535, 0}, at));
  EXPECT_EQ(at, 2);
  EXPECT_FALSE(colors.ContainsColor({0, 0, 65535}));
  EXPECT_FALSE(colors.FindColor({0, 0, 1}, at));
  EXPECT_EQ(at, 2);
  RGBColor c;
  colors.GetColor(1, c);
  EXPECT_EQ(c.red, 65535);
}

}  // namespace
