#include "documents/zones/workspace_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "documents/zones/workspace_records.h"
#include "documents/zones/zone_layout.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_test_temp.h"
#include "zone_layout_fakes.h"

namespace {

// A zone whose documents are each a record kind and one 32-bit value.
class TSavingZone : public TFakeLayoutZone {
 public:
  explicit TSavingZone(std::vector<int32_t> docs) : TFakeLayoutZone(docs.empty() ? 0 : 1, 10, 10), docs(docs) {}
  int32_t CountDocuments() const override { return static_cast<int32_t>(docs.size()); }
  int32_t GetFrontTab() const override { return docs.empty() ? 0 : 2; }
  int64_t GetZoneLink() const override { return link; }
  int32_t GetZoneKind() const override { return link != 0 ? 1001 : kOrdinaryZoneKind; }
  void WriteDocument(int32_t index, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) const override {
    if (failAt == index) {
      error = true;
      return;
    }
    if (skipAt == index) return;
    buffer.SetSize(std::max(buffer.GetSize(), pos + 8));
    BufPutInt32(&buffer, 7, swap, pos);
    BufPutInt32(&buffer, docs[static_cast<size_t>(index - 1)], swap, pos);
  }
  std::vector<int32_t> docs;
  int64_t link = 0;
  int32_t failAt = 0;
  int32_t skipAt = 0;  // this document is not kept with the workspace
};

bool ReadFakeDocument(TByteBuffer& buffer, int32_t& pos, bool swap) {
  int32_t kind = 0;
  int32_t value = 0;
  if (buffer.GetSize() - pos < 8) return false;
  BufGetInt32(&buffer, swap, kind, pos);
  BufGetInt32(&buffer, swap, value, pos);
  return kind == 7;
}

std::vector<int32_t> Words(const TByteBuffer& buffer, int32_t from, int32_t to, bool swap) {
  std::vector<int32_t> words;
  for (int32_t p = from; p < to; p += 4) words.push_back(buffer.GetInt32(p, swap));
  return words;
}

TEST(WorkspaceRecords, ZoneRecordHasItsGoldenBytesInBothOrders) {
  TZoneSaveRec rec;
  rec.fShare = 0.5f;  // 0x3F000000
  rec.fVertical = true;
  rec.fVersion = 1;
  rec.fChildCount = 2;
  rec.fFrontTab = 3;
  rec.fZoneKind = 1000;
  rec.fLink = 0x0000000200000001LL;
  const uint8_t big[48] = {0x3F, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0,
                           0, 0, 0x03, 0xE8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1};
  const uint8_t little[48] = {0, 0, 0, 0x3F, 0, 0, 1, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,
                              0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap);
    const uint8_t* want = swap ? big : little;
    TByteBuffer buffer(48);
    int32_t pos = 0;
    rec.WriteToBuffer(&buffer, pos, swap);
    ASSERT_EQ(pos, 48);
    EXPECT_EQ(std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + 48), std::vector<uint8_t>(want, want + 48));
    TZoneSaveRec back;
    pos = 0;
    back.ReadFromBuffer(&buffer, pos, swap);
    EXPECT_EQ(back.fLink, rec.fLink);
    EXPECT_EQ(back.fZoneKind, 1000);
    EXPECT_TRUE(back.fVertical);
  }
}

TEST(WorkspaceRecords, FlattenedSizesAndDefaults) {
  TWorkspaceSaveRec window;
  TWorkspaceExtraSaveRec extra;
  TZoneSaveRec zone;
  EXPECT_EQ(window.GetFlattenedSize(), kWorkspaceSaveRecSize);
  EXPECT_EQ(extra.GetFlattenedSize(), kWorkspaceExtraSaveRecSize);
  EXPECT_EQ(zone.GetFlattenedSize(), kZoneSaveRecSize);
  EXPECT_TRUE(window.hasExtraWorkspaceInfo);
  EXPECT_EQ(window.tabWindowVersionNumber, 0);
}

TEST(WorkspaceRecords, WindowRecordCutAfterFrontIndexKeepsTheRestAtDefaults) {
  TWorkspaceSaveRec full;
  full.frontIndex = 3;
  full.tabWindowVersionNumber = 5;
  full.hasExtraWorkspaceInfo = false;
  full.isMaximized = true;
  TByteBuffer buffer(60);
  int32_t pos = 0;
  full.WriteToBuffer(&buffer, pos, true);
  buffer.SetSize(44);
  TWorkspaceSaveRec cut;
  pos = 0;
  cut.ReadFromBuffer(&buffer, pos, true);
  EXPECT_EQ(cut.frontIndex, 3);
  EXPECT_EQ(cut.tabWindowVersionNumber, 0);
  EXPECT_TRUE(cut.hasExtraWorkspaceInfo);
  EXPECT_FALSE(cut.isMaximized);

  std::unique_ptr<TRecord> clone(full.Clone());
  const std::u16string dump = clone->ToUString(u"");
  EXPECT_NE(dump.find(u"\tfrontIndex: 3\r"), std::u16string::npos);
  EXPECT_NE(dump.find(u"\tisMaximized: TRUE\r"), std::u16string::npos);
  EXPECT_NE(dump.find(u"\ttheSizeRect: T:      0, L:      0, B:      0, R:      0\r"), std::u16string::npos);
}

TEST(WorkspaceRecords, LongNamesAreCutTo256Units) {
  TWorkspaceExtraSaveRec extra;
  extra.fName = std::u16string(300, u'\u05D0');
  extra.fFavoriteIndex = 4;
  TByteBuffer buffer(556);
  int32_t pos = 0;
  extra.WriteToBuffer(&buffer, pos, false);
  EXPECT_EQ(buffer.GetInt16(512, false), 256);
  TWorkspaceExtraSaveRec back;
  pos = 0;
  back.ReadFromBuffer(&buffer, pos, false);
  EXPECT_EQ(back.fName, std::u16string(256, u'\u05D0'));
  EXPECT_EQ(back.fFavoriteIndex, 4);
  // A damaged length leaves the name alone.
  buffer.PutInt16(512, 300, false);
  TWorkspaceExtraSaveRec damaged;
  pos = 0;
  damaged.ReadFromBuffer(&buffer, pos, false);
  EXPECT_TRUE(damaged.fName.empty());
}

TEST(WorkspaceRecords, FavouriteIndexAlsoMatchesWithTheSessionExtension) {
  const std::vector<std::u16string> favorites = {u"/w/Greek", u"/w/Study.quorva"};
  struct Case { const char16_t* path; int16_t want; };
  const Case cases[] = {{u"/w/Greek", 1}, {u"/w/Study", 2}, {u"/w/Study.quorva", 2}, {u"/w/Other", 0}, {u"", 0}};
  for (const Case& k : cases) EXPECT_EQ(FindFavoriteWorkspaceIndex(k.path, favorites), k.want);
}

TEST(WorkspaceSection, OneEmptyZoneWritesTheDocumentedSequence) {
  TSavingZone empty({});
  std::unique_ptr<TZoneManager> root(Inner(false, 1.0f, {MakeZoneLeaf(&empty, 1.0f)}));
  TWorkspaceSaveRec window;
  TWorkspaceExtraSaveRec extra;
  TByteBuffer buffer;
  int32_t pos = 0;
  bool error = true;
  WriteWorkspaceSection(buffer, pos, window, extra, root.get(), true, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(pos, 736);
  EXPECT_EQ(buffer.GetInt32(0, true), -1);
  EXPECT_EQ(Words(buffer, 620, 632, true), (std::vector<int32_t>{1, 728, -4}));
  EXPECT_EQ(Words(buffer, 632, 680, true), (std::vector<int32_t>{0x3F800000, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Words(buffer, 680, 728, true), (std::vector<int32_t>{0x3F800000, 0, 1, 0, 0, 0, 1000, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Words(buffer, 728, 736, true), (std::vector<int32_t>{-5, -2}));
}

// A workspace window without any zone (the favourite workspace opened empty)
// reads back, also as written before its root was closed as a zone.
TEST(WorkspaceSection, AWorkspaceWithoutZonesReadsBack) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap);
    TZoneManager root;
    TWorkspaceSaveRec window;
    TWorkspaceExtraSaveRec extra;
    TByteBuffer buffer;
    int32_t end = 0;
    bool error = true;
    WriteWorkspaceSection(buffer, end, window, extra, &root, swap, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(Words(buffer, end - 8, end, swap), (std::vector<int32_t>{kZoneEndMarker, kWorkspaceEndMarker}));

    // The older form: no table entry and no zone end.
    constexpr int32_t kTable = 620;
    TByteBuffer older;
    older.SetSize(end - 8);
    int32_t at = 0;
    for (int32_t p = 0; p < kTable; ++p) older.PutByte(at++, buffer.GetByte(p));
    BufPutInt32(&older, 0, swap, at);
    for (int32_t p = kTable + 8; p < end - 8; ++p) older.PutByte(at++, buffer.GetByte(p));
    BufPutInt32(&older, kWorkspaceEndMarker, swap, at);
    ASSERT_EQ(at, end - 8);

    for (TByteBuffer* bytes : {&buffer, &older}) {
      TSavedWorkspace saved;
      std::string problem;
      int32_t pos = 0;
      ASSERT_TRUE(ReadWorkspaceSection(*bytes, pos, swap, ReadFakeDocument, saved, problem)) << problem;
      EXPECT_EQ(pos, bytes->GetSize());
      EXPECT_TRUE(saved.fRoot->fChildren.empty());
      EXPECT_TRUE(saved.fRoot->fDocumentOffsets.empty());
    }
  }
}

struct SavedWorkspace : ::testing::Test {
  TSavingZone a{{11, 12}}, b{{}}, c{{13}};
  std::unique_ptr<TZoneManager> root{
      Inner(false, 1.0f, {MakeZoneLeaf(&a, 0.25f),
                          Inner(true, 0.75f, {MakeZoneLeaf(&b, 0.5f), MakeZoneLeaf(&c, 0.5f)})})};
  TByteBuffer buffer;
  int32_t end = 0;

  void Write(bool swap) {
    c.link = 0x500000004LL;
    TWorkspaceSaveRec window;
    window.frontIndex = 2;
    TWorkspaceExtraSaveRec extra;
    extra.fName = u"Romans";
    bool error = false;
    buffer.SetSize(12);  // a session may hold other windows before this one
    end = 12;
    WriteWorkspaceSection(buffer, end, window, extra, root.get(), swap, error);
    ASSERT_FALSE(error);
  }
};

TEST_F(SavedWorkspace, ReadsBackTheTreeWithATableThatPointsAtEveryRecord) {
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap);
    Write(swap);
    TSavedWorkspace saved;
    std::string problem;
    int32_t pos = 12;
    ASSERT_TRUE(ReadWorkspaceSection(buffer, pos, swap, ReadFakeDocument, saved, problem)) << problem;
    EXPECT_EQ(pos, end);
    EXPECT_EQ(saved.fWindow.frontIndex, 2);
    EXPECT_EQ(saved.fExtra.fName, u"Romans");
    ASSERT_EQ(saved.fPositions.size(), 6u);  // a: 2 documents + end, b: end, c: 1 document + end
    for (int32_t offset : saved.fPositions) {
      const int32_t word = buffer.GetInt32(offset, swap);
      EXPECT_TRUE(word == 7 || word == kZoneEndMarker) << offset;
    }
    const TSavedLayoutNode& leafC = *saved.fRoot->fChildren[1]->fChildren[1];
    EXPECT_EQ(leafC.fRec.GetEffectiveLink(), 0x500000004LL);
    EXPECT_EQ(leafC.fRec.fZoneKind, 1001);
    EXPECT_EQ(leafC.fRec.fFrontTab, 2);
    EXPECT_EQ(buffer.GetInt32(leafC.fDocumentOffsets.at(0) + 4, swap), 13);

    std::vector<std::unique_ptr<TSavingZone>> made;
    std::unique_ptr<TZoneManager> rebuilt(BuildLayoutFromSaved(*saved.fRoot, [&](const TSavedLayoutNode& n) {
      made.push_back(std::make_unique<TSavingZone>(std::vector<int32_t>(n.fDocumentOffsets.size(), 0)));
      return made.back().get();
    }));
    ASSERT_EQ(rebuilt->CountChildren(), 2);
    EXPECT_FLOAT_EQ(rebuilt->At(1)->fShare, 0.25f);
    EXPECT_TRUE(rebuilt->At(2)->fVertical);
    EXPECT_EQ(rebuilt->At(2)->At(2)->fZone->CountDocuments(), 1);
  }
}

TEST_F(SavedWorkspace, WrittenAfterOtherWindowsInAFileTheTablePointsIntoTheFile) {
  TTempDir dir;
  dir.Write("Session.quorva", std::string(12, '\x7f'));
  TFile* file = MakeTestFile(dir, "Session.quorva");
  bool error = false;
  OpenTFile(file, error);
  ASSERT_FALSE(error);
  SetTFilePos(file, 2, error, 0);
  TWorkspaceSaveRec window;
  window.frontIndex = 2;
  TWorkspaceExtraSaveRec extra;
  extra.fName = u"Romans";
  c.link = 0x500000004LL;
  SaveWorkspaceSectionToFile(file, window, extra, root.get(), error);
  ASSERT_FALSE(error);
  const bool swap = GetTFileSwap(file);
  EXPECT_EQ(GetTFilePos(file, error), GetTFileSize(file, error));
  DisposeTFile(file);
  // The same bytes as a section built in memory after twelve bytes.
  Write(swap);
  const std::string onDisk = dir.Read("Session.quorva");
  ASSERT_EQ(static_cast<int32_t>(onDisk.size()), end);
  EXPECT_EQ(onDisk.substr(12), std::string(reinterpret_cast<const char*>(buffer.GetData()) + 12, end - 12));
}

TEST_F(SavedWorkspace, AFailingDocumentStopsTheSectionWithTheError) {
  c.failAt = 1;
  TWorkspaceSaveRec window;
  TWorkspaceExtraSaveRec extra;
  int32_t pos = 0;
  bool error = false;
  WriteWorkspaceSection(buffer, pos, window, extra, root.get(), true, error);
  EXPECT_TRUE(error);
}

TEST_F(SavedWorkspace, ADocumentThatWritesNothingIsLeftOutOfTheTable) {
  a.skipAt = 1;
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap);
    Write(swap);
    TSavedWorkspace saved;
    std::string problem;
    int32_t pos = 12;
    ASSERT_TRUE(ReadWorkspaceSection(buffer, pos, swap, ReadFakeDocument, saved, problem)) << problem;
    EXPECT_EQ(pos, end);
    ASSERT_EQ(saved.fPositions.size(), 5u);
    const TSavedLayoutNode& leafA = *saved.fRoot->fChildren[0];
    ASSERT_EQ(leafA.fDocumentOffsets.size(), 1u);
    EXPECT_EQ(buffer.GetInt32(leafA.fDocumentOffsets[0] + 4, swap), 12);
  }
}

TEST_F(SavedWorkspace, DamagedSectionsAreRefusedWithAReason) {
  Write(true);
  const int32_t table = 12 + 4 + 60 + 556;
  const int32_t rootRec = table + 4 + 6 * 4 + 4;
  struct Case { const char* name; int32_t at; int32_t value; bool word; };
  const Case cases[] = {
      {"start mark", 12, 9, true},
      {"table length beyond the file", table, 0x7FFFFFFF, true},
      {"negative table length", table, -3, true},
      {"table entry off", table + 4, 0, true},
      {"child count beyond the file", rootRec + 12, 1 << 28, true},
      {"negative child count", rootRec + 12, -1, true},
      {"share not a number", rootRec, 0x7FC00000, true},
      {"document kind", rootRec + 48 + 48, 99, true},
      {"cut short", -1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TByteBuffer damaged;
    damaged.SetSize(buffer.GetSize());
    for (int32_t i = 0; i < buffer.GetSize(); ++i) damaged.PutByte(i, buffer.GetByte(i));
    if (k.word)
      damaged.PutInt32(k.at, k.value, true);
    else
      damaged.SetSize(end - 6);
    TSavedWorkspace saved;
    std::string problem;
    int32_t pos = 12;
    EXPECT_FALSE(ReadWorkspaceSection(damaged, pos, true, ReadFakeDocument, saved, problem));
    EXPECT_FALSE(problem.empty());
  }
}

TEST(WorkspaceSection, TreesNestedBeyondTheLimitAreRefused) {
  for (int32_t depth : {kMaxSavedLayoutDepth, kMaxSavedLayoutDepth + 1}) {
    SCOPED_TRACE(depth);
    TSavingZone zone({});
    TZoneManager* node = MakeZoneLeaf(&zone, 1.0f);
    for (int32_t i = 1; i < depth; ++i) node = Inner(false, 1.0f, {node});
    std::unique_ptr<TZoneManager> root(node);
    TByteBuffer buffer;
    int32_t pos = 0;
    bool error = false;
    WriteWorkspaceSection(buffer, pos, TWorkspaceSaveRec(), TWorkspaceExtraSaveRec(), root.get(), false, error);
    TSavedWorkspace saved;
    std::string problem;
    pos = 0;
    EXPECT_EQ(ReadWorkspaceSection(buffer, pos, false, ReadFakeDocument, saved, problem),
              depth <= kMaxSavedLayoutDepth);
  }
}

struct WorkspaceFile : ::testing::Test {
  std::filesystem::path folder;
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("qvn_zones_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(WorkspaceFile, SavingReplacesTheFileThroughATemporaryOne) {
  const std::string path = (folder / "Study.quorva").string();
  TByteBuffer first(4);
  first.PutInt32(0, 1, true);
  std::string problem;
  ASSERT_TRUE(WriteWorkspaceFileOK(path, first, problem));
  TByteBuffer second(8);
  second.PutInt32(4, 2, true);
  ASSERT_TRUE(WriteWorkspaceFileOK(path, second, problem));
  TByteBuffer back;
  ASSERT_TRUE(ReadWorkspaceFileOK(path, back, problem));
  EXPECT_EQ(back.GetSize(), 8);
  EXPECT_EQ(back.GetInt32(4, true), 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(WorkspaceFile, AFailedSaveKeepsWhatWasThere) {
  // A folder in the file's place cannot be replaced by a file.
  const std::filesystem::path target = folder / "Study.quorva";
  std::filesystem::create_directories(target / "kept");
  TByteBuffer bytes(4);
  std::string problem;
  EXPECT_FALSE(WriteWorkspaceFileOK(target.string(), bytes, problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(std::filesystem::exists(target / "kept"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  TByteBuffer none;
  EXPECT_FALSE(ReadWorkspaceFileOK((folder / "missing").string(), none, problem));
}

}  // namespace
