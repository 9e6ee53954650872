// The tool search window's stored state: its two records against golden
// bytes in both byte orders, the old short layout, and states that are cut
// or carry counts the file cannot hold refused whole.

#include "windows/tools/helps_search_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "settings/texts/tool_display_rec.h"
#include "windows/tools/tool_pane_records.h"

namespace {

// Bytes are kept as strings here; buffers are made where a routine needs one.
std::string StateHex(const std::string& bytes, size_t from, size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = from; i < from + count && i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string StateBytes(const std::string& hex) {
  std::string digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  std::string bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  return bytes;
}

std::string StateZeros(int count) { return std::string(static_cast<size_t>(count) * 2, '0'); }

std::string BufferBytes(const TByteBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(buffer.GetSize()));
}

void FillBuffer(TByteBuffer& buffer, const std::string& bytes) {
  buffer.SetSize(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) buffer.PutByte(static_cast<int32_t>(i), static_cast<uint8_t>(bytes[i]));
}

void PutStateInt(std::string& bytes, size_t at, int32_t width, int32_t value, bool swap) {
  TByteBuffer buffer;
  FillBuffer(buffer, bytes);
  if (width == 2)
    buffer.PutInt16(static_cast<int32_t>(at), static_cast<int16_t>(value), swap);
  else
    buffer.PutInt32(static_cast<int32_t>(at), value, swap);
  bytes = BufferBytes(buffer);
}

void FillSampleRec(THelpsDocRec& r) {
  r.fPaneCount = 2;
  r.fField = 3;
  r.fDisplayMode = 4;
  r.fHistoryCount = 1;
  r.fScope = 2;
  r.fExtraRowCount = 1;
  r.fBrowserWidth = 170;
  r.fHitIndex = 0x01020304;
  r.fRangeCount = 1;
  r.fSplit = 0.5f;
  r.fLinkID = 0x1122334455667788LL;
  r.fEntryLinkID = -2;
  r.fStateFlag = true;
  r.fHasLinks = true;
  r.fVisible = true;
  r.fEntryModified = true;
  r.fTextClickOff = true;
}

std::string RecBytes(const THelpsDocRec& rec, bool swap) {
  TByteBuffer buffer(kHelpsDocRecSize);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, swap);
  EXPECT_EQ(pos, kHelpsDocRecSize);
  return BufferBytes(buffer);
}

// The sample record as written, big-endian and machine order.
const std::string kRecBig = "0002 0003 0004 0001 0002 0001 00AA 0000 01020304 00000001 3F000000 "
                            "1122334455667788 FFFFFFFFFFFFFFFE 01010001010001 00" + StateZeros(40);
const std::string kRecLittle = "0200 0300 0400 0100 0200 0100 AA00 0000 04030201 01000000 0000003F "
                               "8877665544332211 FEFFFFFFFFFFFFFF 01010001010001 00" + StateZeros(40);

// Writes through one scratch file and returns the bytes.
std::string Written(bool swap, const std::function<void(TFile*, bool&)>& write) {
  TScratchFile scratch("helps-state-test", swap);
  EXPECT_NE(scratch.fFile, nullptr);
  bool error = false;
  write(scratch.fFile, error);
  EXPECT_FALSE(error);
  TByteBuffer bytes;
  int32_t pos = 0;
  EXPECT_TRUE(scratch.CopyTo(bytes, pos));
  return BufferBytes(bytes);
}

struct TReadResult {
  bool ok = false;
  bool error = false;
  int64_t end = -1;
};

TReadResult ReadState(const std::string& bytes, bool swap, THelpsSavedState& state) {
  TScratchFile scratch("helps-state-test", swap);
  TReadResult result;
  TByteBuffer buffer;
  FillBuffer(buffer, bytes);
  if (!scratch.Fill(buffer, 0)) return result;
  ReadHelpsSearchState(scratch.fFile, state, result.ok, result.error);
  result.end = scratch.fFile->GetThreadPosition();
  return result;
}

const std::vector<THelpsSavedRow> kRows = {{9, 2, "logos"}, {1, 3, ""}};

std::string SampleState(bool swap) {
  THelpsDocRec rec;
  FillSampleRec(rec);
  rec.fHistoryCount = 0;
  THelpsDisplayRec display;
  display.SetDefaults();
  return Written(swap, [&](TFile* file, bool& error) {
    WriteHelpsSearchState(file, rec, &display, nullptr, kRows, error);
  });
}

// Where the first row's record stands in a state without history.
constexpr int32_t kFirstRowAt = 4 + kHelpsDocRecSize + THelpsDisplayRec::StoredSize();

TEST(HelpsSearchState, RecordsMatchTheirGoldenBytesInBothByteOrders) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "machine order");
    THelpsDocRec sample;
    FillSampleRec(sample);
    const std::string golden = StateBytes(swap ? kRecBig : kRecLittle);
    ASSERT_EQ(golden.size(), static_cast<size_t>(kHelpsDocRecSize));
    EXPECT_EQ(StateHex(RecBytes(sample, swap), 0, kHelpsDocRecSize), StateHex(golden, 0, kHelpsDocRecSize));

    TByteBuffer buffer;
    FillBuffer(buffer, golden);
    THelpsDocRec back;
    int32_t pos = 0;
    back.ReadFromBufferVersion(&buffer, 4, pos, swap);
    EXPECT_EQ(pos, kHelpsDocRecSize);
    EXPECT_EQ(RecBytes(back, swap), golden);
    std::unique_ptr<TRecord> clone(back.Clone());
    EXPECT_EQ(RecBytes(*static_cast<THelpsDocRec*>(clone.get()), swap), golden);

    // The whole state: version, record, display record, then each row's
    // record and its text.
    const std::string state = SampleState(swap);
    ASSERT_EQ(state.size(), static_cast<size_t>(kFirstRowAt + 2 * kExtraEntryRecSize + 5));
    EXPECT_EQ(StateHex(state, 0, 4), swap ? "00000004" : "04000000");
    EXPECT_EQ(StateHex(state, 4 + 44, 1), "01") << "state flag";
    EXPECT_EQ(StateHex(state, 4 + 10, 2), swap ? "0002" : "0200") << "row count follows the rows";
    EXPECT_EQ(StateHex(state, 4 + 6, 2), "0000") << "no history without a list";
    const std::string row1 =
        (swap ? "0009 0002 00000005" : "0900 0200 05000000") + StateZeros(16) + "6C6F676F73";
    const std::string row2 = (swap ? "0001 0003 00000000" : "0100 0300 00000000") + StateZeros(16);
    EXPECT_EQ(StateHex(state, kFirstRowAt, 53), StateHex(StateBytes(row1 + row2), 0, 53));
  }
}

TEST(HelpsSearchState, AStateComesBackWithItsRowsAndEndsWhereItWasWritten) {
  for (bool swap : {true, false}) {
    const std::string bytes = SampleState(swap);
    THelpsSavedState state;
    const TReadResult read = ReadState(bytes, swap, state);
    ASSERT_FALSE(read.error);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.end, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(state.fVersion, 4);
    EXPECT_EQ(state.fRec.fField, 3);
    EXPECT_TRUE(state.fRec.fTextClickOff);
    EXPECT_EQ(state.fHistory, nullptr);
    ASSERT_EQ(state.fRows.size(), 2u);
    EXPECT_EQ(state.fRows[0].fField, 9);
    EXPECT_EQ(state.fRows[0].fCondition, 2);
    EXPECT_EQ(state.fRows[0].fText, "logos");
    EXPECT_EQ(state.fRows[1].fText, "");
  }
}

// Version 3 kept the record in 48 bytes, in another order, with 32-bit link
// identifiers and no click flag.
TEST(HelpsSearchState, AVersionThreeStateReadsTheShortRecord) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "machine order");
    const std::string big = "00000003 0002 0005 0003 01 00 0000004D 00000000 FFFFFFF7 0000 0001 0000 01 01 "
                            "0096 01 00 0000002A 3F000000" + StateZeros(8);
    const std::string little = "03000000 0200 0500 0300 01 00 4D000000 00000000 F7FFFFFF 0000 0100 0000 01 01 "
                               "9600 01 00 2A000000 0000003F" + StateZeros(8);
    const std::string head = StateBytes(swap ? big : little);
    ASSERT_EQ(head.size(), static_cast<size_t>(4 + kOldHelpsDocRecSize));
    // Then the display record in its current form.
    THelpsDisplayRec display;
    display.SetDefaults();
    TByteBuffer shown(THelpsDisplayRec::StoredSize());
    int32_t pos = 0;
    display.WriteToBuffer(&shown, pos, swap);
    const std::string bytes = head + BufferBytes(shown);

    THelpsSavedState state;
    const TReadResult read = ReadState(bytes, swap, state);
    ASSERT_FALSE(read.error);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.end, static_cast<int64_t>(bytes.size()));
    const THelpsDocRec& r = state.fRec;
    EXPECT_EQ(state.fVersion, 3);
    EXPECT_EQ(r.fPaneCount, 2);
    EXPECT_EQ(r.fField, 5);
    EXPECT_EQ(r.fDisplayMode, 3);
    EXPECT_TRUE(r.fRecycling);
    EXPECT_FALSE(r.fVisible);
    EXPECT_EQ(r.fHitIndex, 77);
    EXPECT_EQ(r.fEntryLinkID, -9);
    EXPECT_EQ(r.fScope, 1);
    EXPECT_TRUE(r.fStateFlag);
    EXPECT_TRUE(r.fHasLinks);
    EXPECT_EQ(r.fBrowserWidth, 150);
    EXPECT_TRUE(r.fEntryModified);
    EXPECT_FALSE(r.fFlex);
    EXPECT_EQ(r.fLinkID, 42);
    EXPECT_FLOAT_EQ(r.fSplit, 0.5f);
    EXPECT_FALSE(r.fTextClickOff);
  }
}

// A damaged state is refused whole: the error is set and the file stands
// where the state began, so nothing after it is read as if it were a pane.
TEST(HelpsSearchState, CutOrOverlongStatesAreRefusedWithoutMoving) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "machine order");
    const std::string whole = SampleState(swap);
    for (size_t keep = 0; keep < whole.size(); ++keep) {
      THelpsSavedState state;
      const TReadResult read = ReadState(whole.substr(0, keep), swap, state);
      ASSERT_TRUE(read.error) << keep;
      EXPECT_EQ(read.end, 0) << keep;
    }

    struct Case {
      const char* what;
      int32_t at;
      int32_t width;
      int32_t value;
    };
    const Case cases[] = {
        {"five extra rows", 4 + 10, 2, 5},
        {"a negative row count", 4 + 10, 2, -1},
        {"history the file cannot hold", 4 + 6, 2, 30000},
        {"a negative history count", 4 + 6, 2, -3},
        {"a negative pane count", 4 + 0, 2, -1},
        {"a negative range count", 4 + 20, 4, -1},
        {"a text longer than the file", kFirstRowAt + 4, 4, 0x7FFFFFFF},
        {"a negative text length", kFirstRowAt + 4, 4, -5},
        {"a negative version", 0, 4, -1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      std::string bad = whole;
      PutStateInt(bad, static_cast<size_t>(c.at), c.width, c.value, swap);
      THelpsSavedState state;
      const TReadResult read = ReadState(bad, swap, state);
      EXPECT_TRUE(read.error);
      EXPECT_EQ(read.end, 0);
    }
  }
}

// A fifth whole row is still refused: the entry area has four.
TEST(HelpsSearchState, AFifthRowIsRefusedEvenWhenItIsWhole) {
  for (bool swap : {true, false}) {
    THelpsDocRec rec;
    THelpsDisplayRec display;
    display.SetDefaults();
    const std::vector<THelpsSavedRow> four(4, THelpsSavedRow{1, 1, "word"});
    std::string bytes = Written(swap, [&](TFile* file, bool& error) {
      WriteHelpsSearchState(file, rec, &display, nullptr, four, error);
    });
    const std::string fifth = bytes.substr(static_cast<size_t>(kFirstRowAt), kExtraEntryRecSize + 4);
    bytes += fifth;
    PutStateInt(bytes, 4 + 10, 2, 5, swap);
    THelpsSavedState state;
    const TReadResult read = ReadState(bytes, swap, state);
    EXPECT_TRUE(read.error);
    EXPECT_EQ(read.end, 0);
    EXPECT_TRUE(state.fRows.empty());
  }
}

TEST(HelpsSearchState, ANewerVersionIsRefusedWithoutAnError) {
  std::string bytes = SampleState(true);
  PutStateInt(bytes, 0, 4, 5, true);
  THelpsSavedState state;
  const TReadResult read = ReadState(bytes, true, state);
  EXPECT_FALSE(read.error);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.end, 4);
}

// What follows the state: the pane records, then the marker and two values
// per range. Counts past the file's end or a missing marker refuse it.
TEST(HelpsSearchState, TheTailNeedsItsPanesAndTheRangeMarker) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "machine order");
    THelpsPaneInfoRec pane;
    pane.fSizeOneGroup = pane.fSizeSplit = 1;
    THelpsDisplayRec display;
    display.SetDefaults();
    TByteBuffer bytes(kHelpsPaneInfoSize + THelpsDisplayRec::StoredSize() + 4 + 16);
    int32_t pos = 0;
    pane.WriteToBuffer(&bytes, pos, swap);
    display.WriteToBuffer(&bytes, pos, swap);
    for (int32_t value : {kHelpsRangesMarker, 2, 4, 10, 12}) {
      bytes.PutInt32(pos, value, swap);
      pos += 4;
    }
    ASSERT_EQ(pos, bytes.GetSize());

    struct Case {
      const char* what;
      int32_t panes;
      int32_t ranges;
      int32_t marker;
      bool good;
    };
    const Case cases[] = {
        {"as written", 1, 2, kHelpsRangesMarker, true},
        {"more panes than bytes", 30000, 2, kHelpsRangesMarker, false},
        {"more ranges than bytes", 1, 0x10000000, kHelpsRangesMarker, false},
        {"a range count past the end", 1, 3, kHelpsRangesMarker, false},
        {"no marker", 1, 2, 0, false},
        {"a negative range count", 1, -1, kHelpsRangesMarker, false},
    };
    const int32_t markerAt = kHelpsPaneInfoSize + THelpsDisplayRec::StoredSize();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      TByteBuffer tail;
      FillBuffer(tail, BufferBytes(bytes));
      tail.PutInt32(markerAt, c.marker, swap);
      TScratchFile scratch("helps-state-test", swap);
      ASSERT_TRUE(scratch.Fill(tail, 0));
      bool error = false;
      EXPECT_EQ(CheckHelpsStateTail(scratch.fFile, c.panes, c.ranges, error), c.good);
      EXPECT_EQ(error, !c.good);
      EXPECT_EQ(scratch.fFile->GetThreadPosition(), 0);
      if (!c.good) continue;
      scratch.fFile->SetThreadPosition(markerAt);
      std::vector<int32_t> values;
      ReadHelpsStateRanges(scratch.fFile, c.ranges, values, error);
      EXPECT_FALSE(error);
      EXPECT_EQ(values, (std::vector<int32_t>{2, 4, 10, 12}));
      EXPECT_EQ(scratch.fFile->GetThreadPosition(), tail.GetSize());
    }
  }
}

}  // namespace
