// The parsing window's record: TParseDocRec's 432 bytes in both byte
// orders, the older kind 18 (its value at 314 ignored, the shorter
// settings), the report tables round trip, and records that are cut, carry
// counts past their bytes or come from a newer version are refused before
// anything is made from them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "platform/data/byte_buffer.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/parse_doc_rec.h"
#include "settings/records/analysis_display_rec.h"

namespace {

void FillSampleParseRec(TParseDocRec& rec) {
  rec.fWindowRect = Rect{10, 20, 400, 300};
  rec.fName = "Parsing: GNT";
  rec.fModuleName = "GNT";
  rec.fTitleIndex = 9;
  rec.fSubKind = 2;
  rec.fTextSize = 14;
  rec.fLanguage = 2;
  rec.fFirstWord = 3;
  rec.fLastWord = 7;
  rec.fScrollValue = 5;
  rec.fScrollMax = 40;
  rec.fNameFixed = true;
  rec.fParagraphFlags = false;
  rec.fVerseCount = 0x01020304;
  rec.fHitCount = 6;
  rec.fParseSettings->size = 5;
  rec.fParseSettings->parseall = false;
  rec.fParseSettings->parsehits = true;
  rec.fFromSearch = true;
  rec.fRecycling = true;
  rec.fNameFollowsSearch = false;
  rec.fHasTabTable = true;
  rec.fParagraphCount = 11;
  rec.fCharCount = 0x0a0b0c0d;
  rec.fStyleCount = 13;
  rec.fSaveVersion = 1;
}

// The golden layout written out field by field.
std::vector<uint8_t> GoldenBytes(bool littleEndian) {
  std::vector<uint8_t> b(432, 0);
  auto put16 = [&](size_t at, uint16_t v) {
    b[at + (littleEndian ? 0 : 1)] = static_cast<uint8_t>(v & 0xff);
    b[at + (littleEndian ? 1 : 0)] = static_cast<uint8_t>(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + (littleEndian ? i : 3 - i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  put16(0, 10), put16(2, 20), put16(4, 400), put16(6, 300);
  const std::string name = "Parsing: GNT";
  b[8] = static_cast<uint8_t>(name.size());
  for (size_t i = 0; i < name.size(); ++i) b[9 + i] = static_cast<uint8_t>(name[i]);
  b[264] = 3, b[265] = 'G', b[266] = 'N', b[267] = 'T';
  put16(296, 9), put16(298, 2), put16(302, 14), put16(304, 2), put16(306, 3), put16(308, 7);
  put16(310, 5), put16(312, 40);
  b[314] = 1, b[315] = 0;
  put32(316, 0x01020304), put32(320, 6);
  // The parse settings' own form: size, tag display, parse-all, pad, 14
  // items, then parse-hits and the six flags.
  put16(324, 5), put16(326, 1);
  b[328] = 0;
  b[344] = 1;  // parse-hits
  b[384] = 1, b[385] = 1, b[386] = 0, b[387] = 1;
  put32(388, 11), put32(392, 0x0a0b0c0d), put32(396, 13), put32(400, 1);
  return b;
}

void FillBuffer(TByteBuffer& buffer, const std::vector<uint8_t>& bytes) {
  buffer.SetSize(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) buffer.PutByte(static_cast<int32_t>(i), bytes[i]);
}

std::vector<uint8_t> BytesOf(const TByteBuffer& buffer, int32_t count) {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < count; ++i) bytes.push_back(buffer.GetByte(i));
  return bytes;
}

// This machine's byte order decides what "swap" means.
bool SwapFor(bool littleEndian) {
  TByteBuffer probe(2);
  probe.PutInt16(0, 1, false);
  const bool nativeLittle = probe.GetByte(0) == 1;
  return nativeLittle != littleEndian;
}

TParseWindowBody SampleBody() {
  TParseWindowBody body;
  body.columnWidths = {20, 20, 30, 30};
  body.verses = {-32766, -32760};
  body.hits = {4, 9, 12};
  body.textStarts = {1, 8};
  body.styleStarts = {1, 2};
  body.chars = "Matt 1\r word\tlemma\r";
  body.runs = {0, 0, 14, 0, 1, 1, 0, 1, 2, 18, 0, 1, 0, 0};
  return body;
}

void FillRecFor(const TParseWindowBody& body, TParseDocRec& rec) {
  FillSampleParseRec(rec);
  rec.fHasTabTable = !body.columnWidths.empty();
  rec.fVerseCount = static_cast<int32_t>(body.verses.size());
  rec.fHitCount = static_cast<int32_t>(body.hits.size());
  rec.fParagraphCount = static_cast<int32_t>(body.textStarts.size());
  rec.fCharCount = static_cast<int32_t>(body.chars.size());
  rec.fStyleCount = static_cast<int32_t>(body.runs.size()) / 7;
}

TEST(ParseDocRec, StoredFormMatchesTheGoldenBytesInBothByteOrders) {
  for (bool little : {false, true}) {
    SCOPED_TRACE(little ? "little-endian" : "big-endian");
    const bool swap = SwapFor(little);
    TParseDocRec rec;
    FillSampleParseRec(rec);
    TByteBuffer buffer(TParseDocRec::kStoredSize);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, swap);
    EXPECT_EQ(pos, 432);
    EXPECT_EQ(BytesOf(buffer, 432), GoldenBytes(little));

    TByteBuffer golden;
    FillBuffer(golden, GoldenBytes(little));
    TParseDocRec back;
    pos = 0;
    back.ReadFromBuffer(&golden, pos, swap);
    EXPECT_EQ(pos, 432);
    EXPECT_EQ(back.fName, "Parsing: GNT");
    EXPECT_EQ(back.fModuleName, "GNT");
    EXPECT_EQ(back.fWindowRect.bottom, 400);
    EXPECT_EQ(back.fLastWord, 7);
    EXPECT_EQ(back.fScrollMax, 40);
    EXPECT_TRUE(back.fNameFixed);
    EXPECT_EQ(back.fVerseCount, 0x01020304);
    EXPECT_EQ(back.fCharCount, 0x0a0b0c0d);
    EXPECT_EQ(back.fParseSettings->size, 5);
    EXPECT_TRUE(back.fParseSettings->parsehits);
    EXPECT_FALSE(back.fParseSettings->parseall);
    EXPECT_TRUE(back.fFromSearch);
    EXPECT_TRUE(back.fHasTabTable);
    EXPECT_FALSE(back.fNameFollowsSearch);
    EXPECT_EQ(back.fSaveVersion, 1);

    std::unique_ptr<TRecord> clone(back.Clone());
    auto* copy = dynamic_cast<TParseDocRec*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->fParseSettings.get(), back.fParseSettings.get());
    EXPECT_TRUE(copy->fParseSettings->parsehits);
    EXPECT_EQ(copy->fStyleCount, 13);
  }
}

TEST(ParseDocRec, OlderKindIgnoresTheValueAt314AndReadsTheShorterSettings) {
  for (bool little : {false, true}) {
    SCOPED_TRACE(little);
    const bool swap = SwapFor(little);
    // The current form with its settings cut to the older 58 bytes: what
    // follows moves two bytes up.
    std::vector<uint8_t> current = GoldenBytes(little);
    std::vector<uint8_t> old(current.begin(), current.begin() + 324 + 58);
    old.insert(old.end(), current.begin() + 384, current.end());
    ASSERT_EQ(old.size(), 430u);
    old[314] = 0x7f, old[315] = 0x7f;  // whatever stood there is not read
    TByteBuffer record;
    FillBuffer(record, old);
    TParseDocRec back;
    int32_t pos = 0;
    back.ReadOldLayout(&record, pos, swap);
    EXPECT_EQ(pos, 430);
    EXPECT_FALSE(back.fNameFixed);
    EXPECT_FALSE(back.fParagraphFlags);
    EXPECT_EQ(back.fVerseCount, 0x01020304);
    EXPECT_EQ(back.fParseSettings->size, 5);
    EXPECT_TRUE(back.fFromSearch);
    EXPECT_TRUE(back.fHasTabTable);
    EXPECT_EQ(back.fParagraphCount, 11);
    EXPECT_EQ(back.fSaveVersion, 1);
  }
}

TEST(ParseWindowRecord, WholeRecordReadsBackInBothOrdersAndKinds) {
  const TParseWindowBody body = SampleBody();
  TParseDocRec rec;
  FillRecFor(body, rec);
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    TByteBuffer buffer;
    int32_t end = 0;
    WriteParseWindowRecord(buffer, end, swap, rec, body);
    EXPECT_EQ(buffer.GetInt32(0, swap), kParseRecordKind);
    int32_t pos = 4;
    TParseDocRec back;
    TParseWindowBody read;
    ASSERT_EQ(ReadParseWindowRecord(buffer, pos, swap, kParseRecordKind, back, read), EParseRecordFault::kNone);
    EXPECT_EQ(pos, end);
    EXPECT_EQ(read.columnWidths, body.columnWidths);
    EXPECT_EQ(read.verses, body.verses);
    EXPECT_EQ(read.hits, body.hits);
    EXPECT_EQ(read.textStarts, body.textStarts);
    EXPECT_EQ(read.styleStarts, body.styleStarts);
    EXPECT_EQ(read.chars, body.chars);
    EXPECT_EQ(read.runs, body.runs);
  }
}

TEST(ParseWindowRecord, CutRecordsAndCountsPastTheBytesAreRefused) {
  const TParseWindowBody body = SampleBody();
  TParseDocRec rec;
  FillRecFor(body, rec);
  TByteBuffer whole;
  int32_t end = 0;
  WriteParseWindowRecord(whole, end, false, rec, body);
  // Cut at every length: never read as a whole record.
  for (int32_t length = 4; length < end; ++length) {
    SCOPED_TRACE(length);
    TByteBuffer cut;
    cut.AppendBytes(whole, length, 0);
    int32_t pos = 4;
    TParseDocRec back;
    TParseWindowBody read;
    const EParseRecordFault fault = ReadParseWindowRecord(cut, pos, false, kParseRecordKind, back, read);
    EXPECT_NE(fault, EParseRecordFault::kNone);
    EXPECT_EQ(pos, 4);
  }
  // Each count made huge or negative in turn: refused before anything is
  // allocated for it (a reserve of that size would abort under the sanitizer).
  const int32_t countOffsets[] = {316, 320, 388, 392, 396};
  for (int32_t offset : countOffsets) {
    for (int32_t value : {0x7fffffff, 0x10000000, -1}) {
      SCOPED_TRACE(offset);
      TByteBuffer damaged;
      damaged.AppendBytes(whole, end, 0);
      damaged.PutInt32(4 + offset, value, false);
      int32_t pos = 4;
      TParseDocRec back;
      TParseWindowBody read;
      EXPECT_EQ(ReadParseWindowRecord(damaged, pos, false, kParseRecordKind, back, read),
                EParseRecordFault::kCounts);
      EXPECT_TRUE(read.verses.empty() && read.hits.empty() && read.chars.empty() && read.runs.empty());
    }
  }
  // A column table claiming more stops than it can hold.
  TByteBuffer damaged;
  damaged.AppendBytes(whole, end, 0);
  damaged.PutInt32(4 + TParseDocRec::kStoredSize, 33, false);
  int32_t pos = 4;
  TParseDocRec back;
  TParseWindowBody read;
  EXPECT_EQ(ReadParseWindowRecord(damaged, pos, false, kParseRecordKind, back, read), EParseRecordFault::kDamaged);
}

TEST(ParseWindowRecord, NewerVersionIsRefusedWithoutTrustingItsCounts) {
  TParseWindowBody body = SampleBody();
  TParseDocRec rec;
  FillRecFor(body, rec);
  rec.fSaveVersion = 2;
  // The counts of a newer record may mean anything: huge ones must not be
  // read as lengths.
  rec.fCharCount = 0x7ffffff0;
  TByteBuffer buffer;
  int32_t end = 0;
  WriteParseWindowRecord(buffer, end, false, rec, TParseWindowBody{});
  int32_t pos = 4;
  TParseDocRec back;
  TParseWindowBody read;
  EXPECT_EQ(ReadParseWindowRecord(buffer, pos, false, kParseRecordKind, back, read),
            EParseRecordFault::kNewerVersion);
  EXPECT_EQ(pos, 4);
  EXPECT_TRUE(read.chars.empty() && read.verses.empty());
}

// A report with paragraphs, one of which is longer than 16-bit positions.
void AddParagraph(TLongTextDisplayList& list, const std::string& text, const std::vector<int32_t>& runStarts) {
  const int32_t textStart = list.fTextTotal;
  list.fText->SetSize(std::max(list.fTextTotal + static_cast<int32_t>(text.size()), 1));
  for (size_t i = 0; i < text.size(); ++i) *list.fText->BytePtr(textStart + static_cast<int32_t>(i)) = text[i];
  list.fTextUsed = list.fTextTotal + static_cast<int32_t>(text.size());
  list.fTextStarts->Add(textStart + 1);
  list.fStyleStarts->Add(list.fRunTotal + 1);
  list.fEntryFlags->Add(true);
  for (int32_t start : runStarts) list.fStyles->Add(start, 1, 14 + start % 3, 0, 1, 1, 0);
  ++list.fEntryCount;
  list.fTextTotal += static_cast<int32_t>(text.size());
  list.fRunTotal += static_cast<int32_t>(runStarts.size());
}

TEST(ParseWindowRecord, ReportTablesRoundTripAndRunsPast32767AreJoinedNotWrapped) {
  TLongTextDisplayList list(false, true);
  AddParagraph(list, "Matt 1:1\r ", {0});
  AddParagraph(list, std::string(40000, 'a') + "\r", {0, 100, 32767, 32768, 39000});
  AddParagraph(list, " logos\tlogos\r", {0, 1});
  TParseWindowBody body;
  bool flags = false;
  TakeReportFromDisplayList(list, body, flags);
  EXPECT_TRUE(flags);
  EXPECT_EQ(body.textStarts, (std::vector<int32_t>{1, 11, 40012}));
  // The runs at 32768 and 39000 are joined to the run at 32767.
  EXPECT_EQ(body.styleStarts, (std::vector<int32_t>{1, 2, 5}));
  ASSERT_EQ(body.runs.size(), 7u * 6);
  for (size_t r = 0; r < body.runs.size() / 7; ++r) EXPECT_LE(body.runs[r * 7], 32767);

  TParseDocRec rec;
  FillRecFor(body, rec);
  rec.fParagraphFlags = flags;
  TByteBuffer buffer;
  int32_t end = 0;
  WriteParseWindowRecord(buffer, end, true, rec, body);
  int32_t pos = 4;
  TParseDocRec back;
  TParseWindowBody read;
  ASSERT_EQ(ReadParseWindowRecord(buffer, pos, true, kParseRecordKind, back, read), EParseRecordFault::kNone);
  TLongTextDisplayList restored(false, true);
  ASSERT_TRUE(PutReportIntoDisplayList(read, back.fParagraphFlags, restored));
  EXPECT_EQ(restored.EntryCount(), 3);
  TCharArray text;
  bool err = false;
  int32_t length = 0;
  restored.ReadEntryText(3, text, err, length);
  EXPECT_FALSE(err);
  EXPECT_EQ(text.GetStr(0, length),
            " logos\tlogos\r");
  EXPECT_TRUE(restored.GetEntryFlag(2));
  int32_t first = 0, count = 0;
  restored.EntryRunRange(2, first, count);
  EXPECT_EQ(count, 3);
}

TEST(ParseWindowRecord, ContradictoryReportTablesAreRefused) {
  struct Case {
    const char* what;
    std::vector<int32_t> textStarts, styleStarts;
  };
  const Case cases[] = {
      {"starts not at 1", {2, 5}, {1, 2}},
      {"text starts going back", {1, 8, 5}, {1, 2, 2}},
      {"past the characters", {1, 200}, {1, 2}},
      {"runs past the runs", {1, 8}, {1, 9}},
      {"tables of different lengths", {1, 8}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TParseWindowBody body = SampleBody();
    body.textStarts = c.textStarts;
    body.styleStarts = c.styleStarts;
    TLongTextDisplayList list(false, true);
    EXPECT_FALSE(PutReportIntoDisplayList(body, false, list));
  }
}

}  // namespace
