// The construct's saved record and the construct around it in a workspace.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/entry/entry_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file_fields.h"
#include "platform/services/alerts.h"
#include "search/construct/gram_connectors.h"
#include "search/construct/gram_file.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_test_construct.h"
#include "support/recording_alert_sink.h"

namespace {

std::vector<uint8_t> BufferBytes(const TByteBuffer& buffer, int32_t count) {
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
    EXPECT_EQ(BufferBytes(buffer, kGramDocRecSize), swap ? big : little);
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

// ---- the construct in a workspace ----

class GramFileTest : public GramConstructTest {
 protected:
  void SetUp() override {
    GramConstructTest::SetUp();
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    GramConstructTest::TearDown();
  }

  // Saves the window into a new file; constructAt is where its record lies.
  std::string Save(const std::string& name, bool swap, int64_t* constructAt = nullptr) {
    TFile* file = OpenFile(name, swap);
    bool error = false;
    WriteTFileInt32(file, 0, -1, true, swap, error);
    WriteEntryRecords(fDoc.get(), 1, file, error);
    if (constructAt != nullptr) *constructAt = file->GetThreadPosition();
    WriteGramConstruct(*fDoc, file, error);
    EXPECT_FALSE(error);
    CloseFile(file);
    return ReadWhole(name);
  }

  // Reads a saved window (after its record kind) into a new restoring window.
  std::unique_ptr<TGramDoc> Load(const std::string& bytes, bool swap, bool& accepted, bool& error) {
    std::ofstream(fFolder.Path() + "in.bin", std::ios::binary) << bytes;
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(fFolder.Path());
    file->fName = UStrFromNativePath("in.bin");
    bool openError = false;
    OpenTFile(file, openError);
    SetTFileSwap(file, swap);
    file->SetThreadPosition(4);
    auto doc = std::make_unique<TGramDoc>(0, nullptr, nullptr, false, false, true);
    error = false;
    ReadGramDocFromWorkspace(*doc, file, accepted, error);
    CloseFile(file);
    return doc;
  }

  // A Hebrew window with three columns (the second empty) and a connector
  // row item.
  void FillSample() {
    MakeDoc(kGramHebrew);
    fDoc->fSyntaxKind = kSyntaxEtcbc;
    fDoc->fAreaHeight = 120;
    fDoc->fHorzScroll = 116;
    fDoc->fBothDirections = true;
    Add(1, 11);
    Add(1, 12)->fNegated = true;
    Add(3, 31);
    fDoc->fElements->EnsureColumns(fDoc.get(), 3);
    // The plain items take their frames from their place, as the factory
    // makes them.
    Rect frame;
    GetNewItemFrame(fDoc.get(), nullptr, nullptr, 0, 1, frame);
    auto* row = new TPlainTestItem(fDoc.get(), 401, frame.top, frame.left);
    row->fExtra = 99;
    fDoc->fConnectors->AppendItem(row);
  }

  TRecordingAlertSink fAlerts;
};

TEST_F(GramFileTest, AnEmptyConstructIsItsRecordAndAnEmptyConnectorRow) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    MakeDoc(kGramGreek);
    fDoc->fAreaHeight = 150;
    int64_t at = 0;
    const std::string bytes = Save("empty.bin", swap, &at);
    std::vector<uint8_t> want = swap ? std::vector<uint8_t>{0, 0, 0, 0, 0, 150, 0, 2}
                                     : std::vector<uint8_t>{0, 0, 0, 0, 150, 0, 2, 0};
    want.resize(kGramDocRecSize + 2, 0);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(at) + want.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + at, bytes.end()), want);

    // Each stored column without items adds its zero count.
    fDoc->fElements->EnsureColumns(fDoc.get(), 2);
    const std::string two = Save("two.bin", swap, &at);
    EXPECT_EQ(two.size(), static_cast<size_t>(at) + kGramDocRecSize + 6);
    EXPECT_EQ(two[at + 9 - (swap ? 0 : 1)], 2) << "the column count";
  }
}

TEST_F(GramFileTest, AConstructReadsBackAndSavesAgainByteForByte) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    FillSample();
    const std::string first = Save("first.bin", swap);
    bool accepted = false, error = false;
    std::unique_ptr<TGramDoc> back = Load(first, swap, accepted, error);
    ASSERT_TRUE(accepted);
    ASSERT_FALSE(error);
    EXPECT_TRUE(fAlerts.fShown.empty());
    EXPECT_EQ(back->fGramKind, kGramHebrew);
    EXPECT_EQ(back->fSyntaxKind, kSyntaxEtcbc);
    EXPECT_EQ(back->fAreaHeight, 120);
    EXPECT_EQ(back->fHorzScroll, 116);
    EXPECT_TRUE(back->fBothDirections);
    ASSERT_EQ(back->fElements->fCount, 3);
    EXPECT_EQ(back->fElements->GetColumnList(1)->fCount, 2);
    EXPECT_EQ(back->fElements->GetColumnList(2)->fCount, 0);
    ASSERT_EQ(back->fElements->GetColumnList(3)->fCount, 1);
    auto* second = dynamic_cast<TPlainTestItem*>(back->fElements->GetColumnList(1)->GetGramObject(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fExtra, 12);
    EXPECT_TRUE(second->fNegated);
    EXPECT_EQ(second->fItemID, fDoc->fElements->GetColumnList(1)->GetGramObject(2)->fItemID);
    ASSERT_EQ(back->fConnectors->fCount, 1);
    EXPECT_EQ(dynamic_cast<TPlainTestItem*>(back->fConnectors->GetGramObject(1))->fExtra, 99);

    fDoc = std::move(back);
    const std::string again = Save("again.bin", swap);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
      ASSERT_EQ(static_cast<int>(static_cast<uint8_t>(again[i])), static_cast<int>(static_cast<uint8_t>(first[i])))
          << "byte " << i << " of " << first.size();
  }
}

TEST_F(GramFileTest, TheVersionIsTheHighestAnyItemNeeds) {
  MakeDoc(kGramGreek);
  EXPECT_EQ(GetConstructVersion(*fDoc), 0);
  Add(2, 0)->fVersion = 1;
  EXPECT_EQ(GetConstructVersion(*fDoc), 1);
  auto* connector = new TPlainTestItem(fDoc.get(), 401, 60, 300);
  connector->fVersion = 2;
  fDoc->fConnectors->AppendItem(connector);
  EXPECT_EQ(GetConstructVersion(*fDoc), 2);
}

TEST_F(GramFileTest, ANewerFormatIsRefusedWithItsAlert) {
  MakeDoc(kGramGreek);
  Add(1, 5);
  int64_t at = 0;
  std::string bytes = Save("v.bin", true, &at);
  for (int32_t version : {2, 3}) {
    SCOPED_TRACE(version);
    fAlerts.fShown.clear();
    bytes[at + 3] = static_cast<char>(version);
    bool accepted = false, error = false;
    std::unique_ptr<TGramDoc> back = Load(bytes, true, accepted, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(accepted, version == 2);
    ASSERT_EQ(fAlerts.fShown.size(), version == 2 ? 0u : 1u);
    if (version == 3) EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7500);
    EXPECT_EQ(back->fElements->fCount, version == 2 ? 1 : 0);
  }
}

TEST_F(GramFileTest, ADamagedConstructAlertsAndKeepsNothingItRead) {
  struct Case {
    const char* what;
    int32_t offset;  // into the construct's record, or past it when negative
    std::vector<uint8_t> bytes;
  };
  // Offsets past the record count from the start of the item data: column
  // 1's count at 0, its first item's kind at 2.
  const Case cases[] = {
      {"connector-row height 0", 4, {0, 0}},
      {"negative connector-row height", 4, {0xFF, 0xF0}},
      {"syntax database 5", 16, {0, 5}},
      {"syntax database 1", 16, {0, 1}},
      {"window kind 7", 6, {0, 7}},
      {"more columns than bytes", 8, {0x7F, 0xFF}},
      {"more items than bytes", -1, {0x7F, 0xFF}},
      {"negative item count", -1, {0xFF, 0xFF}},
      {"unknown item kind", -3, {0x03, 0xE7}},
  };
  MakeDoc(kGramGreek);
  Add(1, 5);
  Add(2, 6);
  int64_t at = 0;
  const std::string good = Save("good.bin", true, &at);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    // The second column's first item for the item cases: the first column
    // reads whole before the damage.
    const int64_t items = at + kGramDocRecSize;
    const int64_t secondColumn = items + 2 + kGramInfoRecSize + 2;
    int64_t where = at + c.offset;
    if (c.offset == -1) where = secondColumn;
    if (c.offset == -3) where = secondColumn + 2;
    for (size_t i = 0; i < c.bytes.size(); ++i) bytes[static_cast<size_t>(where) + i] = static_cast<char>(c.bytes[i]);
    fAlerts.fShown.clear();
    bool accepted = false, error = false;
    std::unique_ptr<TGramDoc> back = Load(bytes, true, accepted, error);
    EXPECT_TRUE(error);
    ASSERT_EQ(fAlerts.fShown.size(), 1u);
    EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7008) << "the damaged-window alert";
    EXPECT_EQ(back->fElements->fCount, 0);
    EXPECT_EQ(back->fConnectors->fCount, 0);
  }
}

TEST_F(GramFileTest, EveryCutOfASavedConstructFailsCleanly) {
  FillSample();
  int64_t at = 0;
  const std::string whole = Save("whole.bin", true, &at);
  for (size_t length = static_cast<size_t>(at); length < whole.size(); length += 3) {
    SCOPED_TRACE(length);
    bool accepted = false, error = false;
    std::unique_ptr<TGramDoc> back = Load(whole.substr(0, length), true, accepted, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(back->fElements->fCount, 0);
    EXPECT_EQ(back->fConnectors->fCount, 0);
  }
}

// Every kind the factory makes, real classes this time, in each syntax
// database: saved, read back and saved again gives the same bytes.
TEST_F(GramFileTest, EveryItemKindOfEachDatabaseSavesReadsAndSavesAgainUnchanged) {
  gGramItemMakers = fSavedMakers;
  struct Case {
    int16_t kind, syntax;
  };
  for (const Case& c : {Case{kGramGreek, kSyntaxTellwick}, Case{kGramHebrew, kSyntaxEtcbc},
                        Case{kGramHebrew, kSyntaxAF}, Case{kGramSimple, kSyntaxTellwick}}) {
    for (bool swap : {true, false}) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " syntax " << c.syntax << (swap ? " swapped" : ""));
      MakeDoc(c.kind);
      fDoc->fSyntaxKind = c.syntax;
      std::vector<int16_t> kinds = {301, 302, 303, 304, 401, 402, 403, 404, 405};
      // Simple windows have no tags or syntax items; their words read
      // without their text installed.
      if (c.kind != kGramSimple) kinds.insert(kinds.begin(), {201, 205, 211});
      for (int16_t k = 501; k <= 545 && c.kind != kGramSimple; ++k) kinds.push_back(k);
      int16_t column = 1;
      std::vector<int16_t> made;
      for (int16_t kind : kinds) {
        fDoc->fElements->EnsureColumns(fDoc.get(), column);
        TColumnList* list = fDoc->fElements->GetColumnList(column);
        TGramInfoRec rec;
        rec.fKind = kind;
        rec.fScript = c.kind;
        rec.fItemID = fDoc->NextItemID();
        TGramObject* item = nullptr;
        CreateItemFromRecord(fDoc.get(), nullptr, nullptr, column, 1, list, false, rec, item);
        if (item == nullptr) continue;
        made.push_back(kind);
        ++column;
      }
      EXPECT_GT(made.size(), c.kind == kGramSimple ? 8u : 14u);
      // Connectors over columns 1-2 in the window's row.
      for (int16_t kind : {kWithinGramKind, kInterGramKind, kAgreeGramKind}) {
        TGramInfoRec rec;
        rec.fKind = kind;
        rec.fItemID = fDoc->NextItemID();
        GetNewItemFrame(fDoc.get(), nullptr, nullptr, 1, 1, rec.fFrame);
        rec.fFrame.top = 60;
        rec.fFrame.bottom = 90;
        rec.fHasText = kind != kInterGramKind;
        TGramObject* item = nullptr;
        CreateItemFromRecord(fDoc.get(), nullptr, nullptr, 0, static_cast<int16_t>(fDoc->fConnectors->fCount + 1),
                             fDoc->fConnectors.get(), false, rec, item);
        auto* connector = dynamic_cast<TConnectGram*>(item);
        ASSERT_NE(connector, nullptr) << kind;
        connector->fFirstColumn = 1;
        connector->fLastColumn = 2;
        connector->ComputeLegs();
      }
      // The connectors above were framed by hand; reading snaps each box to
      // its span, so the construct is read once before the comparison.
      bool accepted = false, error = false;
      fDoc = Load(Save("made.bin", swap), swap, accepted, error);
      ASSERT_FALSE(error);
      const std::string first = Save("all.bin", swap);
      std::unique_ptr<TGramDoc> back = Load(first, swap, accepted, error);
      ASSERT_TRUE(accepted);
      ASSERT_FALSE(error);
      ASSERT_EQ(back->fElements->fCount, static_cast<int16_t>(made.size()));
      EXPECT_EQ(back->fConnectors->fCount, 3);
      fDoc = std::move(back);
      const std::string again = Save("again.bin", swap);
      ASSERT_EQ(again.size(), first.size());
      for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(static_cast<uint8_t>(again[i]), static_cast<uint8_t>(first[i])) << "byte " << i << " of " << first.size();
    }
  }
}

}  // namespace
