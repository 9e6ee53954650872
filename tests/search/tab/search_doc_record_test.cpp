// The saved state of a search tab: the current layout against bytes written
// out here in both byte orders, the older layouts read from hand-made
// records, and damaged records read without harm and brought into range.

#include "search/tab/search_doc_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "settings/records/pane_display_rec.h"

namespace {

// Bytes in either order.
struct TOrderedBytes {
  bool big;
  std::vector<uint8_t> b;
  void Int(int64_t v, int n) {
    for (int i = 0; i < n; ++i) {
      const int shift = big ? (n - 1 - i) * 8 : i * 8;
      b.push_back(static_cast<uint8_t>((static_cast<uint64_t>(v) >> shift) & 0xFF));
    }
  }
  void I16(int16_t v) { Int(v, 2); }
  void I32(int32_t v) { Int(v, 4); }
  void I64(int64_t v) { Int(v, 8); }
  void F32(float v) {
    uint32_t u = 0;
    static_assert(sizeof(u) == sizeof(v));
    std::memcpy(&u, &v, 4);
    Int(u, 4);
  }
  void Zeros(int n) { b.insert(b.end(), static_cast<size_t>(n), 0); }
  void Byte(uint8_t v) { b.push_back(v); }
  void Name(const std::string& s) {
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    Zeros(31 - static_cast<int>(s.size()));
  }
  void Display(int version) {
    TVerseDisplayRec display;
    const int32_t size = TVerseDisplayRec::StoredSizeForVersion(version);
    TByteBuffer buffer(size);
    int32_t pos = 0;
    display.WriteToBufferVersion(&buffer, version, pos, big);
    b.insert(b.end(), buffer.GetData(), buffer.GetData() + size);
  }
};

void FillSample(TSearchDocRec& rec) {
  rec.fPaneCount = 3;
  rec.fOptionMode = 2;
  rec.fContext = 8;
  rec.fHistoryCount = 4;
  rec.fSplitValue = 2;
  rec.fThirdOption = 3;
  rec.fConditionRows = 1;
  rec.fSearchType = 3;
  rec.fRefIndex = 70000;
  rec.fSplitProportion = 0.25F;
  rec.fLinkZoneData = 0x0102030405060708LL;
  rec.fLinkId = -2;
  rec.fRangeName = "Gospels";
  rec.fRecycle = true;
  rec.fNamedByUser = true;
  rec.fFlexType = true;
  rec.fHoverPick = true;
}

std::vector<uint8_t> Golden(bool big) {
  TOrderedBytes g{big, {}};
  for (int16_t v : {3, 2, 8, 4, 2, 3, 1}) g.I16(v);
  g.I16(3);
  g.I32(70000);
  g.F32(0.25F);
  g.I64(0x0102030405060708LL);
  g.I64(-2);
  g.Name("Gospels");
  g.I16(2);
  g.Display(2);
  g.Zeros(5);
  // hover pick, recycle, analysis, named, compare, concordance, reserved,
  // group mode, modified, flex, verses
  for (uint8_t f : {1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0}) g.Byte(f);
  g.Zeros(80);
  return g.b;
}

std::vector<uint8_t> SearchDocBytes(const TSearchDocRec& rec, bool swap) {
  TByteBuffer buffer(rec.StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, swap);
  EXPECT_EQ(pos, rec.StoredSize());
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

std::unique_ptr<TSearchDocRec> Read(const std::vector<uint8_t>& bytes, int32_t version, bool swap,
                                    int32_t* end = nullptr) {
  TByteBuffer buffer(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
  auto rec = std::make_unique<TSearchDocRec>();
  int32_t pos = 0;
  rec->ReadFromBufferVersion(&buffer, version, pos, swap);
  if (end != nullptr) *end = pos;
  return rec;
}

TEST(SearchDocRecord, TheCurrentLayoutMatchesGoldenBytesAndReadsBackInBothByteOrders) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const std::vector<uint8_t> golden = Golden(big);
    TSearchDocRec sample;
    FillSample(sample);
    EXPECT_EQ(SearchDocBytes(sample, big), golden);
    int32_t end = 0;
    auto back = Read(golden, 6, big, &end);
    EXPECT_EQ(end, static_cast<int32_t>(golden.size()));
    EXPECT_EQ(SearchDocBytes(*back, big), golden) << "every field comes back";
    EXPECT_EQ(back->fSearchType, 3);
    EXPECT_EQ(back->fRangeName, "Gospels");
    EXPECT_FLOAT_EQ(back->fSplitProportion, 0.25F);
    EXPECT_EQ(back->fLinkId, -2);
  }
}

TEST(SearchDocRecord, ARangeNameIsStoredCutTo31Bytes) {
  TSearchDocRec rec;
  FillSample(rec);
  rec.fRangeName = std::string(40, 'R');
  EXPECT_EQ(Read(SearchDocBytes(rec, false), 6, false)->fRangeName, std::string(31, 'R'));
}

TEST(SearchDocRecord, OlderLayoutsReadTheirFieldsAndDeriveTheSearchType) {
  const bool big = true;
  // Version 5: the current layout without the display version, the search
  // type ignored and derived from the flags; the display in its layout 1.
  TOrderedBytes v5{big, {}};
  for (int16_t v : {2, 5, 3, 0, 0, 1, 2}) v5.I16(v);
  v5.I16(4);  // ignored
  v5.I32(12);
  v5.F32(0.5F);
  v5.I64(9);
  v5.I64(10);
  v5.Name("Law");
  v5.Display(1);
  v5.Zeros(5);
  for (uint8_t f : {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}) v5.Byte(f);
  v5.Zeros(80);
  int32_t end = 0;
  auto r5 = Read(v5.b, 5, big, &end);
  EXPECT_EQ(end, static_cast<int32_t>(v5.b.size()));
  EXPECT_EQ(r5->fOptionMode, 5);
  EXPECT_EQ(r5->fConditionRows, 2);
  EXPECT_EQ(r5->fSearchType, 3) << "the flex flag, not the stored type";
  EXPECT_EQ(r5->fRangeName, "Law");
  EXPECT_EQ(r5->fLinkId, 10);

  // Versions 1-4: the old order, 32-bit link values widened.
  TOrderedBytes v2{big, {}};
  v2.I16(1);
  v2.I16(2);
  v2.Byte(1);  // recycle
  v2.Byte(1);  // analysis
  v2.I16(3);
  v2.I32(40);
  v2.I32(-5);  // link id
  v2.I16(0);
  v2.I16(0);
  v2.F32(0.75F);
  for (uint8_t f : {1, 0, 1, 0}) v2.Byte(f);
  v2.I16(2);
  v2.Byte(0);
  v2.Byte(1);
  v2.I32(77);  // link zone data
  v2.Byte(0);
  v2.Byte(1);  // verses
  v2.I16(1);
  v2.Zeros(8);
  v2.Name("Prophets");
  v2.Display(1);
  auto r2 = Read(v2.b, 2, big, &end);
  EXPECT_EQ(end, static_cast<int32_t>(v2.b.size()));
  EXPECT_TRUE(r2->fRecycle);
  EXPECT_TRUE(r2->fHasAnalysis);
  EXPECT_TRUE(r2->fHasConcordance);
  EXPECT_EQ(r2->fContext, 3);
  EXPECT_EQ(r2->fRefIndex, 40);
  EXPECT_EQ(r2->fLinkId, -5);
  EXPECT_EQ(r2->fLinkZoneData, 77);
  EXPECT_EQ(r2->fThirdOption, 2);
  EXPECT_TRUE(r2->fEntryModified);
  EXPECT_EQ(r2->fSearchType, 1);
  EXPECT_EQ(r2->fConditionRows, 1);
  EXPECT_EQ(r2->fRangeName, "Prophets");
  // Version 4 reads the same layout.
  auto r4 = Read(v2.b, 4, big, &end);
  EXPECT_EQ(end, static_cast<int32_t>(v2.b.size()));
  EXPECT_EQ(r4->fRangeName, "Prophets");

  // Version 0: counts, recycle, reserved room, the range name and the display in layout 0.
  TOrderedBytes v0{big, {}};
  v0.I16(1);
  v0.I16(4);
  v0.Byte(1);
  v0.Zeros(1 + 2 + 36);
  v0.Name("Psalms");
  v0.Display(0);
  auto r0 = Read(v0.b, 0, big, &end);
  // The display record's oldest layout decides where it ends.
  EXPECT_GT(end, 2 + 2 + 1 + 39 + 32);
  EXPECT_EQ(r0->fOptionMode, 4);
  EXPECT_TRUE(r0->fRecycle);
  EXPECT_EQ(r0->fRangeName, "Psalms");
  EXPECT_EQ(r0->fSearchType, 2);
}

TEST(SearchDocRecord, PanesOfEachSaveVersionAreReadInTheirLayout) {
  const struct {
    int32_t version;
    int32_t layout;
  } cases[] = {{-1, -1}, {0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, -1}, {6, -1}};
  for (const auto& c : cases) EXPECT_EQ(PaneLayoutVersionOf(c.version), c.layout) << c.version;
}

TEST(SearchDocRecord, LoadedValuesAreBroughtIntoRange) {
  struct Case {
    int16_t mode, context, rows;
    float split;
    int16_t wantMode, wantContext, wantRows, wantType;
    float wantSplit;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {2, 3, 1, 0.4F, 2, 3, 1, 3, 0.4F},     // in range: kept
      {8, 8, 0, 0.5F, 8, 8, 0, 1, 0.5F},     // a verse list
      {7, 9, 10, nan, 1, 8, 9, 1, 0.0F},     // mode 7, context 9, row 10, NaN split
      {-32768, 0, -1, 1.0F, 1, 1, 0, 1, 0.0F},
      {-3, 2, 2, -0.5F, 3, 2, 2, 1, 0.0F},   // a negative mode forces verses, its magnitude stays
      {9, 1, 3, 0.99F, 1, 1, 3, 1, 0.99F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TSearchDocRec rec;
    rec.fSearchType = 3;
    rec.fOptionMode = c.mode;
    rec.fContext = c.context;
    rec.fConditionRows = c.rows;
    rec.fSplitProportion = c.split;
    rec.ClampLoadedValues();
    EXPECT_EQ(rec.fOptionMode, c.wantMode);
    EXPECT_EQ(rec.fContext, c.wantContext);
    EXPECT_EQ(rec.fConditionRows, c.wantRows);
    EXPECT_EQ(rec.fSearchType, c.wantType);
    EXPECT_FLOAT_EQ(rec.fSplitProportion, c.wantSplit);
  }
}

TEST(SearchDocRecord, ARecordCutAtAnyLengthOrWithFlippedBytesIsReadWithoutHarm) {
  const std::vector<uint8_t> golden = Golden(false);
  for (size_t cut = 0; cut < golden.size(); cut += 7) {
    std::vector<uint8_t> part(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(cut));
    for (int32_t version : {0, 2, 5, 6}) {
      auto rec = Read(part, version, false);
      rec->ClampLoadedValues();
      EXPECT_GE(rec->fContext, 1);
      EXPECT_LE(rec->fConditionRows, 9);
    }
  }
  for (size_t at = 0; at < golden.size(); at += 3) {
    std::vector<uint8_t> flipped = golden;
    flipped[at] ^= 0xFF;
    auto rec = Read(flipped, 6, false);
    rec->ClampLoadedValues();
    EXPECT_TRUE((rec->fOptionMode >= 1 && rec->fOptionMode <= 6) || rec->fOptionMode == 8);
    EXPECT_LE(rec->fRangeName.size(), 31u);
  }
}

}  // namespace
