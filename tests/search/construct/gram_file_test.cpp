// The construct's saved record and the construct around it in a workspace.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "search/construct/gram_file.h"

namespace {

std::vector<uint8_t> Bytes(const TByteBuffer& buffer, int32_t count) {
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + count);
}

TEST(GramDocRecTest, FieldsLieAtTheirOffsetsInBothByteOrders) {
  TGramDocRec rec;
  rec.fVersion = 0x01020304;
  rec.fAreaHeight = 150;
  rec.fKind = 3;
  rec.fColumnCount = 0x0105;
  rec.fHorzScroll = 116;
  rec.fStyleRunCount = 2;
  rec.fSyntaxKind = 4;
  rec.fBothDirections = true;
  rec.fRecycling = false;
  // Big-endian first (the swap flag on), then low byte first.
  std::vector<uint8_t> big = {1, 2, 3, 4, 0, 150, 0, 3, 1, 5, 0, 116, 0, 0, 0, 2, 0, 4, 1, 0};
  std::vector<uint8_t> little = {4, 3, 2, 1, 150, 0, 3, 0, 5, 1, 116, 0, 0, 0, 2, 0, 4, 0, 1, 0};
  big.resize(kGramDocRecSize, 0);
  little.resize(kGramDocRecSize, 0);
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    TByteBuffer buffer(kGramDocRecSize);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, swap);
    EXPECT_EQ(pos, kGramDocRecSize);
    EXPECT_EQ(Bytes(buffer, kGramDocRecSize), swap ? big : little);
    EXPECT_EQ(rec.GetFlattenedSize(), kGramDocRecSize);

    // Reserved bytes are skipped, not read.
    for (int32_t i = 20; i < kGramDocRecSize; ++i) buffer.PutByte(i, 0xEE);
    buffer.PutByte(12, 0x7F);
    TGramDocRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, swap);
    EXPECT_EQ(pos, kGramDocRecSize);
    EXPECT_EQ(back.fVersion, rec.fVersion);
    EXPECT_EQ(back.fAreaHeight, 150);
    EXPECT_EQ(back.fKind, 3);
    EXPECT_EQ(back.fColumnCount, 0x0105);
    EXPECT_EQ(back.fHorzScroll, 116);
    EXPECT_EQ(back.fStyleRunCount, 2);
    EXPECT_EQ(back.fSyntaxKind, 4);
    EXPECT_TRUE(back.fBothDirections);
    EXPECT_FALSE(back.fRecycling);

    std::unique_ptr<TGramDocRec> clone(static_cast<TGramDocRec*>(rec.Clone()));
    EXPECT_EQ(clone->fColumnCount, rec.fColumnCount);
    EXPECT_EQ(clone->fSyntaxKind, rec.fSyntaxKind);
    EXPECT_TRUE(clone->fBothDirections);
  }
}

TEST(GramDocRecTest, AShortBufferLeavesTheLaterFieldsZero) {
  TGramDocRec rec;
  rec.fVersion = 2;
  rec.fAreaHeight = 150;
  rec.fKind = 2;
  rec.fColumnCount = 5;
  rec.fSyntaxKind = 3;
  TByteBuffer full(kGramDocRecSize);
  int32_t pos = 0;
  rec.WriteToBuffer(&full, pos, true);
  // The buffer ends right after the kind.
  TByteBuffer cut(8);
  for (int32_t i = 0; i < 8; ++i) cut.PutByte(i, full.GetByte(i));
  TGramDocRec back;
  pos = 0;
  back.ReadFromBuffer(&cut, pos, true);
  EXPECT_EQ(back.fVersion, 2);
  EXPECT_EQ(back.fAreaHeight, 150);
  EXPECT_EQ(back.fKind, 2);
  EXPECT_EQ(back.fColumnCount, 0);
  EXPECT_EQ(back.fSyntaxKind, 0);
  EXPECT_FALSE(back.fBothDirections);
}

TEST(GramDocRecTest, OnlyRecordsTheWindowCanTakeAreSound) {
  struct Case {
    int16_t kind, syntax, area, columns, runs;
    bool sound;
  };
  const Case cases[] = {
      {1, 0, 150, 30, 0, true},  {3, 3, 70, 0, 2, true},   {3, 4, 1, 1, 0, true},   {3, 1, 150, 30, 0, false},
      {3, 2, 150, 30, 0, false}, {3, 5, 150, 30, 0, false}, {2, -1, 150, 3, 0, false}, {2, 0, 0, 3, 0, false},
      {2, 0, -4, 3, 0, false},   {0, 0, 150, 3, 0, false}, {4, 0, 150, 3, 0, false}, {2, 0, 150, -1, 0, false},
      {2, 0, 150, 3, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.syntax << " " << c.area << " " << c.columns);
    TGramDocRec rec;
    rec.fKind = c.kind;
    rec.fSyntaxKind = c.syntax;
    rec.fAreaHeight = c.area;
    rec.fColumnCount = c.columns;
    rec.fStyleRunCount = c.runs;
    EXPECT_EQ(GramDocRecIsSound(rec), c.sound);
  }
}

}  // namespace
