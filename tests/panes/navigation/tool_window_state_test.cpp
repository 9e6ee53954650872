// The tool window's own part of its session record: both layouts of its
// window record, its extra entry rows and article ranges, in both byte
// orders, and cut or newer records refused.

#include "panes/navigation/tool_window_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"

namespace {

// Writes through one scratch file and returns the bytes.
void Written(TByteBuffer& bytes, bool swap, const std::function<void(TFile*, bool&)>& write) {
  TScratchFile scratch("tool-state-test", swap);
  EXPECT_NE(scratch.fFile, nullptr);
  bool error = false;
  write(scratch.fFile, error);
  EXPECT_FALSE(error);
  int32_t pos = 0;
  EXPECT_TRUE(scratch.CopyTo(bytes, pos));
}

TToolWindowRecord FullRecord() {
  TToolWindowRecord r;
  r.fPaneCount = 3;
  r.fField = 2;
  r.fDisplayMode = 4;
  r.fHistoryCount = 7;
  r.fScope = 3;
  r.fExtraRowCount = 2;
  r.fBrowserWidth = 210;
  r.fHitIndex = 123456;
  r.fRangeCount = 2;
  r.fSplit = 0.375f;
  r.fLinkID = 0x0123456789ABCDEFLL;
  r.fEntryLinkID = -5;
  r.fStateFlag = true;
  r.fHasLinks = true;
  r.fRecycling = true;
  r.fVisible = true;
  r.fEntryModified = true;
  r.fFlex = true;
  r.fTextClickOff = true;
  return r;
}

TEST(ToolWindowState, RecordRowsAndRangesComeBackInBothByteOrders) {
  const std::vector<TToolExtraRow> rows = {{2, 1, "logos"}, {99, 3, ""}, {1, 2, "agape love"}};
  const std::vector<int32_t> ranges = {10, 20, 300, 4000};
  for (bool swap : {false, true}) {
    TByteBuffer bytes;
    Written(bytes, swap, [&](TFile* file, bool& error) {
      WriteToolWindowState(file, FullRecord(), error);
      WriteToolExtraRows(file, rows, error);
      WriteToolRanges(file, ranges, error);
    });
    EXPECT_EQ(bytes.GetSize(), 4 + kToolWindowRecordSize + 3 * kToolExtraRowRecordSize + 15 + 4 + 16) << swap;
    EXPECT_EQ(bytes.GetInt32(0, swap), kToolWindowStateVersion);

    TScratchFile scratch("tool-state-test", swap);
    ASSERT_TRUE(scratch.Fill(bytes, 0));
    int32_t version = 0;
    TToolWindowRecord record;
    std::vector<TToolExtraRow> readRows;
    std::vector<int32_t> readRanges;
    bool ok = false;
    bool error = false;
    ReadToolWindowState(scratch.fFile, version, record, ok, error);
    ReadToolExtraRows(scratch.fFile, record.fExtraRowCount + 1, readRows, error);
    ReadToolRanges(scratch.fFile, record.fRangeCount, readRanges, error);
    ASSERT_FALSE(error) << swap;
    EXPECT_TRUE(ok);
    EXPECT_EQ(version, kToolWindowStateVersion);
    EXPECT_EQ(record, FullRecord()) << swap;
    EXPECT_EQ(readRows, rows);
    EXPECT_EQ(readRanges, ranges);
    EXPECT_EQ(scratch.fFile->GetThreadPosition(), bytes.GetSize());
  }
}

TEST(ToolWindowState, TheStateFlagIsAlwaysWrittenAndAWindowWithoutRangesWritesNoMarker) {
  TToolWindowRecord plain;
  TByteBuffer bytes;
  Written(bytes, true, [&](TFile* file, bool& error) {
    WriteToolWindowState(file, plain, error);
    WriteToolRanges(file, {}, error);
  });
  ASSERT_EQ(bytes.GetSize(), 4 + kToolWindowRecordSize);
  EXPECT_EQ(bytes.GetByte(4 + 44), 1);
  // The reserved tail stays zero.
  for (int32_t i = 4 + 51; i < bytes.GetSize(); ++i) EXPECT_EQ(bytes.GetByte(i), 0) << i;
}

TEST(ToolWindowState, AnOldRecordIsReadInItsShortLayoutWithoutTheClickFlag) {
  for (bool swap : {false, true}) {
    TByteBuffer bytes(4 + kOldToolWindowRecordSize);
    for (int32_t i = 0; i < bytes.GetSize(); ++i) bytes.PutByte(i, 0);
    bytes.PutInt32(0, 3, swap);
    const int32_t p = 4;
    bytes.PutInt16(p + 0, 2, swap);
    bytes.PutInt16(p + 2, 5, swap);
    bytes.PutInt16(p + 4, 3, swap);
    bytes.PutByte(p + 6, 1);
    bytes.PutInt32(p + 8, 77, swap);
    bytes.PutInt32(p + 12, 1, swap);
    bytes.PutInt32(p + 16, -9, swap);  // sign-extended into 64 bits
    bytes.PutInt16(p + 20, 4, swap);
    bytes.PutInt16(p + 24, 1, swap);
    bytes.PutByte(p + 27, 1);
    bytes.PutInt16(p + 28, 150, swap);
    bytes.PutByte(p + 31, 1);
    bytes.PutInt32(p + 32, 42, swap);
    bytes.PutSingle(p + 36, 0.5f, swap);

    TScratchFile scratch("tool-state-test", swap);
    ASSERT_TRUE(scratch.Fill(bytes, 0));
    int32_t version = 0;
    TToolWindowRecord r;
    bool ok = false;
    bool error = false;
    ReadToolWindowState(scratch.fFile, version, r, ok, error);
    ASSERT_FALSE(error);
    EXPECT_TRUE(ok);
    EXPECT_EQ(version, 3);
    EXPECT_EQ(r.fPaneCount, 2);
    EXPECT_EQ(r.fField, 5);
    EXPECT_EQ(r.fDisplayMode, 3);
    EXPECT_TRUE(r.fRecycling);
    EXPECT_FALSE(r.fVisible);
    EXPECT_EQ(r.fHitIndex, 77);
    EXPECT_EQ(r.fRangeCount, 1);
    EXPECT_EQ(r.fEntryLinkID, -9);
    EXPECT_EQ(r.fHistoryCount, 4);
    EXPECT_EQ(r.fExtraRowCount, 1);
    EXPECT_TRUE(r.fHasLinks);
    EXPECT_EQ(r.fBrowserWidth, 150);
    EXPECT_TRUE(r.fFlex);
    EXPECT_EQ(r.fLinkID, 42);
    EXPECT_FLOAT_EQ(r.fSplit, 0.5f);
    EXPECT_FALSE(r.fTextClickOff);
    EXPECT_EQ(scratch.fFile->GetThreadPosition(), bytes.GetSize());
  }
}

TEST(ToolWindowState, ANewerVersionIsRefusedWithoutAnError) {
  TByteBuffer bytes(4 + kToolWindowRecordSize);
  bytes.PutInt32(0, kToolWindowStateVersion + 1, true);
  TScratchFile scratch("tool-state-test", true);
  ASSERT_TRUE(scratch.Fill(bytes, 0));
  int32_t version = 0;
  TToolWindowRecord r;
  bool ok = true;
  bool error = false;
  ReadToolWindowState(scratch.fFile, version, r, ok, error);
  EXPECT_FALSE(error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(version, kToolWindowStateVersion + 1);
  EXPECT_EQ(scratch.fFile->GetThreadPosition(), 4);
}

// Each read of a record cut at any byte fails and leaves the file where the
// record began.
TEST(ToolWindowState, ACutRecordIsRefusedWithoutMovingTheReadPosition) {
  const std::vector<TToolExtraRow> rows = {{1, 1, "word"}};
  TByteBuffer bytes;
  Written(bytes, false, [&](TFile* file, bool& error) {
    WriteToolWindowState(file, FullRecord(), error);
    WriteToolExtraRows(file, rows, error);
    WriteToolRanges(file, {1, 2, 3, 4}, error);
  });
  const int32_t stateEnd = 4 + kToolWindowRecordSize;
  const int32_t rowsEnd = stateEnd + kToolExtraRowRecordSize + 4;
  for (int32_t cut = 0; cut < bytes.GetSize(); ++cut) {
    TByteBuffer prefix(cut);
    bytes.CopyBytesTo(0, 0, cut, prefix);
    TScratchFile scratch("tool-state-test", false);
    ASSERT_TRUE(scratch.Fill(prefix, 0));
    TFile* file = scratch.fFile;
    bool ok = true;
    bool error = false;
    int32_t version = 0;
    TToolWindowRecord r;
    std::vector<TToolExtraRow> readRows;
    std::vector<int32_t> ranges;
    if (cut < stateEnd) {
      ReadToolWindowState(file, version, r, ok, error);
      EXPECT_EQ(file->GetThreadPosition(), 0) << cut;
    } else if (cut < rowsEnd) {
      file->SetThreadPosition(stateEnd);
      ReadToolExtraRows(file, 1, readRows, error);
      EXPECT_EQ(file->GetThreadPosition(), stateEnd) << cut;
      EXPECT_TRUE(readRows.empty());
    } else {
      file->SetThreadPosition(rowsEnd);
      ReadToolRanges(file, 2, ranges, error);
      EXPECT_EQ(file->GetThreadPosition(), rowsEnd) << cut;
    }
    EXPECT_TRUE(error) << cut;
  }
}

TEST(ToolWindowState, ImpossibleCountsAndAMissingMarkerAreErrors) {
  // A row claiming more text than the file holds, a negative length.
  for (int32_t length : {1000000, -1}) {
    TByteBuffer bytes(kToolExtraRowRecordSize + 2);
    for (int32_t i = 0; i < bytes.GetSize(); ++i) bytes.PutByte(i, 0);
    bytes.PutInt32(4, length, true);
    TScratchFile scratch("tool-state-test", true);
    ASSERT_TRUE(scratch.Fill(bytes, 0));
    std::vector<TToolExtraRow> rows;
    bool error = false;
    ReadToolExtraRows(scratch.fFile, 1, rows, error);
    EXPECT_TRUE(error) << length;
    EXPECT_EQ(scratch.fFile->GetThreadPosition(), 0);
  }
  // Ranges without their marker, and a huge or negative range count.
  TByteBuffer bytes(12);
  bytes.PutInt32(0, 5, true);
  for (int32_t count : {1, 0x40000000, -1}) {
    TScratchFile scratch("tool-state-test", true);
    ASSERT_TRUE(scratch.Fill(bytes, 0));
    std::vector<int32_t> values;
    bool error = false;
    ReadToolRanges(scratch.fFile, count, values, error);
    EXPECT_TRUE(error) << count;
    EXPECT_EQ(scratch.fFile->GetThreadPosition(), 0);
  }
}

TEST(ToolWindowState, RestoredFieldAndDisplayMode) {
  struct Case {
    int16_t field, count, expected;
  };
  for (const Case& c : {Case{2, 5, 2}, Case{5, 5, 5}, Case{6, 5, 1}, Case{0, 5, 1}, Case{-3, 5, 1}})
    EXPECT_EQ(RestoredToolField(c.field, c.count), c.expected) << c.field;
  EXPECT_EQ(RestoredDisplayMode(0), 2);
  EXPECT_EQ(RestoredDisplayMode(3), 3);
}

}  // namespace
