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

// A head of one digit of kind and a two-letter name; "!" marks it damaged.
void ReadTestHead(TFile* file, int32_t& kind, std::string& name, bool& error) {
  std::string head(3, '\0');
  if (!file->PosReadToBuffOK(head.data(), -1, 3, false) || head[0] == '!') {
    error = true;
    return;
  }
  kind = head[0] - '0';
  name = head.substr(1);
}

TEST(ScratchFile, OpensARecordOnlyOnAHeadOfItsKindAndStepsOverWhatWasRead) {
  struct Case {
    const char* bytes;
    int32_t pos;
    bool opens;
  };
  const Case cases[] = {
      {"xy1abBODY", 2, true},   // its kind, read from pos on
      {"xy2abBODY", 2, false},  // another window's kind
      {"xy!abBODY", 2, false},  // a damaged head
      {"xy1abBODY", 10, false}, // a start past the buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bytes) + " at " + std::to_string(c.pos));
    TByteBuffer buffer;
    Put(buffer, c.bytes);
    TScratchFile scratch("scratch-test", false);
    std::string name;
    EXPECT_EQ(OpenScratchRecord(scratch, buffer, c.pos, 1, &ReadTestHead, name), c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(name, "ab");
    std::string body(4, '\0');
    ASSERT_TRUE(scratch.fFile->PosReadToBuffOK(body.data(), -1, 4, false));
    int32_t pos = c.pos;
    scratch.StepOver(pos);
    EXPECT_EQ(pos, buffer.GetSize());
  }
}

TEST(ScratchFile, WritesARecordAfterTheBufferOrReportsTheWriterFailing) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing" : "written");
    TByteBuffer target;
    Put(target, "xy");
    int32_t pos = 2;
    bool error = false;
    WriteScratchRecord("scratch-test", true, target, pos, error, [fails](TFile* file, bool& failed) {
      EXPECT_TRUE(GetTFileSwap(file));
      failed = !file->PosWriteFromBuffOK("REC", -1, 3, false) || fails;
    });
    EXPECT_EQ(error, fails);
    EXPECT_EQ(pos, fails ? 2 : 5);
    EXPECT_EQ(BytesOf(target), fails ? "xy" : "xyREC");
  }
}

}  // namespace
