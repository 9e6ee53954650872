// The in-memory file that carries a record between a session's byte buffer
// and a document's file routines.

#include "platform/files/scratch_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"

namespace {

void Put(TByteBuffer& buffer, const std::string& bytes) {
  buffer.SetSize(static_cast<int32_t>(bytes.size()));
  buffer.PutStrBytes(0, bytes);
}

std::string BytesOf(const TByteBuffer& buffer) {
  std::string bytes;
  if (buffer.GetSize() > 0) buffer.GetStrBytes(0, buffer.GetSize(), bytes);
  return bytes;
}

TEST(ScratchFile, CarriesTheBufferTailToAnotherBufferAfterWhatItHolds) {
  TByteBuffer source;
  Put(source, "headRECORD");
  TScratchFile scratch("scratch-test", true);
  ASSERT_NE(scratch.fFile, nullptr);
  ASSERT_TRUE(scratch.Fill(source, 4));
  // The record's reader starts at the file's start.
  std::string read(6, '\0');
  ASSERT_TRUE(scratch.fFile->PosReadToBuffOK(read.data(), -1, 6, false));
  EXPECT_EQ(read, "RECORD");

  TByteBuffer target;
  Put(target, "xy");
  int32_t pos = 2;
  ASSERT_TRUE(scratch.CopyTo(target, pos));
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(BytesOf(target), "xyRECORD");
}

TEST(ScratchFile, RefusesAStartOutsideTheBufferAndCopiesNothingFromAnEmptyTail) {
  TByteBuffer source;
  Put(source, "abc");
  for (int32_t pos : {-1, 4}) {
    TScratchFile scratch("scratch-test", false);
    EXPECT_FALSE(scratch.Fill(source, pos)) << pos;
  }
  TScratchFile scratch("scratch-test", false);
  ASSERT_TRUE(scratch.Fill(source, 3));
  TByteBuffer target;
  Put(target, "xy");
  int32_t pos = 2;
  ASSERT_TRUE(scratch.CopyTo(target, pos));
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(BytesOf(target), "xy");
}

}  // namespace
