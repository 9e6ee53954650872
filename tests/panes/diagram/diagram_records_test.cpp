// Stored diagram records against golden bytes in both byte orders, and the
// object list stream: nested groups, night-mode colours, damaged streams.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"
#include "panes/graphic/graphic_pane.h"
#include "platform/data/byte_buffer.h"

namespace {

std::vector<uint8_t> Bytes(const TByteBuffer& b) { return b.data; }

template <class R>
std::vector<uint8_t> Write(const R& rec, bool swap) {
  int32_t size = 0;
  rec.WriteToBuffer(nullptr, size, swap);
  TByteBuffer buffer(size);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, swap);
  EXPECT_EQ(pos, size);
  return Bytes(buffer);
}

// Little-endian (no swap) and big-endian (swap) forms of 16/32-bit numbers.
void Put16(std::vector<uint8_t>& g, size_t at, int16_t v, bool big) {
  const auto u = static_cast<uint16_t>(v);
  g[at + (big ? 1 : 0)] = static_cast<uint8_t>(u & 0xff);
  g[at + (big ? 0 : 1)] = static_cast<uint8_t>(u >> 8);
}
void Put32(std::vector<uint8_t>& g, size_t at, int32_t v, bool big) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) g[at + (big ? 3 - i : i)] = static_cast<uint8_t>(u >> (8 * i));
}
void PutP(std::vector<uint8_t>& g, size_t at, const std::string& s) {
  g[at] = static_cast<uint8_t>(s.size());
  for (size_t i = 0; i < s.size(); ++i) g[at + 1 + i] = static_cast<uint8_t>(s[i]);
}

void FillSample(TObjectInfoRec& r) {
  r.fTypeCode = kBaselineObject;
  r.fDividerPos = 40;
  r.fRect = Rect{20, 10, 30, 110};
  r.fStyle = 3;
  r.fColorCode = 5;
  r.fSlanted = true;
  r.fArrowhead = true;
  r.fDashed = true;
  r.fBold = true;
}

TEST(DiagramRecordsTest, ObjectInfoMatchesGoldenBytesInBothOrders) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    std::vector<uint8_t> golden(32, 0);
    Put16(golden, 0, 2, big);
    Put16(golden, 2, 40, big);
    Put16(golden, 4, 20, big);
    Put16(golden, 6, 10, big);
    Put16(golden, 8, 30, big);
    Put16(golden, 10, 110, big);
    Put16(golden, 12, 3, big);
    Put16(golden, 14, 5, big);
    golden[16] = 1;  // slanted
    golden[18] = 1;  // arrowhead
    golden[20] = 1;  // dashed
    golden[22] = 1;  // bold
    TObjectInfoRec sample;
    FillSample(sample);
    EXPECT_EQ(Write(sample, big), golden);

    TByteBuffer buffer;
    buffer.data = golden;
    TObjectInfoRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(&buffer, pos, big);
    EXPECT_EQ(pos, 32);
    EXPECT_EQ(Write(back, big), golden);
    std::unique_ptr<TObjectInfoRec> clone(back.Clone());
    EXPECT_EQ(Write(*clone, big), golden);
  }
  TObjectInfoRec fresh;
  EXPECT_EQ(fresh.fColorCode, 1);
  EXPECT_EQ(fresh.fTypeCode, 0);
}

TEST(DiagramRecordsTest, TextInfoMatchesGoldenBytesAndCutsLongTexts) {
  TTextObjectInfoRec r;
  r.fLanguageCode = 3;
  r.fColorCode = 12;
  r.fFontSize = 18;
  r.fFontStyle = 200;  // high style bits survive as a plain byte
  r.fCategory = -7;
  r.fUnicode = true;
  r.fLinkNumber = 70000;
  r.fFontName = std::string(40, 'F');
  r.fLemma = "lemma";
  r.fParsing = "V-PAI-3S";
  r.fText = std::string(300, 'x');
  r.fGloss = "gloss";
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    std::vector<uint8_t> golden(696, 0);
    Put16(golden, 0, 3, big);
    Put16(golden, 2, 12, big);
    Put16(golden, 4, 18, big);
    golden[6] = 200;
    Put16(golden, 8, -7, big);
    golden[10] = 1;
    Put32(golden, 12, 70000, big);
    PutP(golden, 24, std::string(31, 'F'));
    PutP(golden, 56, "lemma");
    PutP(golden, 120, "V-PAI-3S");
    PutP(golden, 184, std::string(255, 'x'));
    PutP(golden, 440, "gloss");
    EXPECT_EQ(Write(r, big), golden);

    TByteBuffer buffer;
    buffer.data = golden;
    TTextObjectInfoRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(&buffer, pos, big);
    EXPECT_EQ(pos, 696);
    EXPECT_EQ(back.fFontStyle, 200);
    EXPECT_EQ(back.fLinkNumber, 70000);
    EXPECT_EQ(back.fText.size(), 255u);
    EXPECT_EQ(Write(back, big), golden);
  }
}

TEST(DiagramRecordsTest, DiagramDocRecMatchesGoldenBytesAndClonesTables) {
  TDiagramDocRec r;
  r.languageCode = 2;
  r.colorLanguage = 1;
  r.option2 = true;
  r.option4 = true;
  r.windowRect = Rect{40, 50, 600, 800};
  r.name = std::string(300, 'n');
  for (int i = 1; i <= 12; ++i) r.firstColors->Add(i);
  for (int i = 1; i <= 12; ++i) r.secondColors->Add(100 + i);
  r.metric1 = 11;
  r.metric2 = 12;
  r.metric3 = 13;
  r.metric4 = 14;
  r.displayMode = 3;
  r.saveVersion = 7;
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    std::vector<uint8_t> golden(472, 0);
    Put16(golden, 0, 2, big);
    Put16(golden, 2, 1, big);
    golden[5] = 1;
    golden[7] = 1;
    Put16(golden, 8, 40, big);
    Put16(golden, 10, 50, big);
    Put16(golden, 12, 600, big);
    Put16(golden, 14, 800, big);
    PutP(golden, 16, std::string(255, 'n'));
    for (int i = 0; i < 12; ++i) {
      Put16(golden, 392 + 2 * i, static_cast<int16_t>(i + 1), big);
      Put16(golden, 416 + 2 * i, static_cast<int16_t>(101 + i), big);
    }
    Put16(golden, 440, 11, big);
    Put16(golden, 442, 12, big);
    Put16(golden, 444, 13, big);
    Put16(golden, 446, 14, big);
    Put16(golden, 448, 3, big);
    Put16(golden, 450, 7, big);
    EXPECT_EQ(Write(r, big), golden);

    TByteBuffer buffer;
    buffer.data = golden;
    TDiagramDocRec back;
    back.firstColors->Add(99);  // emptied before reading
    int32_t pos = 0;
    back.ReadFromBuffer(&buffer, pos, big);
    EXPECT_EQ(back.firstColors->Count(), 12);
    EXPECT_EQ(back.name.size(), 255u);
    std::unique_ptr<TDiagramDocRec> clone(back.Clone());
    EXPECT_EQ(Write(*clone, big), golden);
  }
}

TEST(DiagramRecordsTest, ShortBufferKeepsUnreadFields) {
  TByteBuffer buffer;
  buffer.data = {0, 0, 0, 0, 0, 0};  // type 0, divider 0, then cut off
  TDiagramDocRec doc;
  doc.metric1 = 5;
  doc.name = "kept";
  int32_t pos = 0;
  doc.ReadFromBuffer(&buffer, pos, false);
  EXPECT_EQ(doc.metric1, 5);
  EXPECT_EQ(doc.name, "kept");
  EXPECT_EQ(doc.firstColors->Count(), 0);
}

// ---- object streams -------------------------------------------------------------------

// Builds a stream in the stored layout, record by record.
class StreamBuilder {
 public:
  explicit StreamBuilder(bool swap) : fSwap(swap) {}
  StreamBuilder& Count(int32_t n) {
    const size_t at = fBytes.size();
    fBytes.resize(at + 4);
    Put32(fBytes, at, n, fSwap);
    return *this;
  }
  StreamBuilder& Object(int16_t type, Rect r, int16_t color = 1, int16_t divider = 0, int16_t style = 0) {
    TObjectInfoRec info;
    info.fTypeCode = type;
    info.fRect = r;
    info.fColorCode = color;
    info.fDividerPos = divider;
    info.fStyle = style;
    return Append(info);
  }
  StreamBuilder& Text(Rect r, const std::string& text, int16_t color, int32_t link = 0) {
    TObjectInfoRec info;
    info.fTypeCode = kTextObject;
    info.fRect = r;
    info.fDividerPos = static_cast<int16_t>((r.right - r.left) / 2);
    info.fColorCode = color;  // a text keeps its colour in both records
    Append(info);
    TTextObjectInfoRec t;
    t.fLanguageCode = 2;
    t.fColorCode = color;
    t.fFontSize = 14;
    t.fFontStyle = 129;
    t.fText = text;
    t.fLinkNumber = link;
    return Append(t);
  }
  template <class R>
  StreamBuilder& Append(const R& rec) {
    const std::vector<uint8_t> bytes = Write(rec, fSwap);
    fBytes.insert(fBytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  TByteBuffer* Buffer() {
    fBuffer.data = fBytes;
    return &fBuffer;
  }
  std::vector<uint8_t> fBytes;
  TByteBuffer fBuffer;
  bool fSwap;
};

// A list whose objects are freed with it.
struct OwnedList {
  TObjectList list{nullptr, nullptr, nullptr, 0};
  ~OwnedList() { list.FreeObjects(); }
  TDiagramObject* At(int32_t i) { return GetDiagramObject(list.fObjects, i); }
};

struct ReadResult {
  bool error = false;
  int32_t cursor = 0;
  int32_t least = 32767;
  int32_t greatest = 0;
};

ReadResult Read(OwnedList& into, TByteBuffer* buffer, bool swap, TGraphicPane* pane = nullptr,
                int32_t offset = 0) {
  ReadResult r;
  ReadDiagramObjects(into.list, pane, nullptr, buffer, r.cursor, swap, offset, r.least, r.greatest, r.error);
  return r;
}

// A line, a group holding (a text, a group holding a base line | a box), a modifier.
void BuildNested(StreamBuilder& s) {
  s.Count(3).Object(kLineObject, Rect{20, 10, 30, 110}, 2, 50);
  s.Object(kGroupObject, Rect{40, 5, 200, 300}, 1, 147);
  s.Count(2).Text(Rect{50, 20, 70, 90}, "logos", 3, 4);
  s.Object(kGroupObject, Rect{80, 5, 150, 250}, 1, 122);
  s.Count(1).Object(kBaselineObject, Rect{90, 30, 110, 240}, 1, 60);
  s.Count(0);
  s.Count(1).Object(kBoxObject, Rect{160, 8, 190, 299}, 4, 145);
  s.Object(kModifierObject, Rect{210, 100, 240, 180}, 1, -5, 6);
}

TEST(DiagramStreamTest, NestedGroupsReadBackAndWriteTheSameBytes) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    StreamBuilder s(swap);
    BuildNested(s);
    OwnedList list;
    ReadResult r = Read(list, s.Buffer(), swap, nullptr, 1000);
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.cursor, static_cast<int32_t>(s.fBytes.size()));
    ASSERT_EQ(list.list.Count(), 3);
    EXPECT_EQ(r.least, 5);
    EXPECT_EQ(r.greatest, 300);
    EXPECT_EQ(list.At(1)->fRect.top, 1020);  // moved down by the offset
    auto* group = dynamic_cast<TGroupObject*>(list.At(2));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->fFirstList->Count(), 2);
    auto* text = dynamic_cast<TTextObject*>(GetDiagramObject(group->fFirstList->fObjects, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fText, "logos");
    EXPECT_EQ(text->fColorCode, 3);
    EXPECT_EQ(text->fFontStyle, 129);
    auto* inner = dynamic_cast<TGroupObject*>(GetDiagramObject(group->fFirstList->fObjects, 2));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(GetDiagramObject(inner->fFirstList->fObjects, 1)->fTypeCode, kBaselineObject);
    EXPECT_EQ(GetDiagramObject(group->fSecondList->fObjects, 1)->fTypeCode, kBoxObject);
    EXPECT_EQ(GetDiagramObject(list.list.fObjects, 4), nullptr);
    EXPECT_EQ(GetDiagramObject(list.list.fObjects, 0), nullptr);

    // Read without an offset, the list writes back byte for byte.
    OwnedList plain;
    ASSERT_FALSE(Read(plain, s.Buffer(), swap).error);
    int32_t size = 0;
    WriteDiagramObjects(plain.list, nullptr, size, swap);
    ASSERT_EQ(size, static_cast<int32_t>(s.fBytes.size()));
    TByteBuffer out(size);
    int32_t pos = 0;
    WriteDiagramObjects(plain.list, &out, pos, swap);
    EXPECT_EQ(out.data, s.fBytes);
  }
}

TEST(DiagramStreamTest, DividerRulesOnInitialisation) {
  StreamBuilder s(false);
  s.Count(2).Object(kBaselineObject, Rect{0, 100, 20, 301}, 1, -1);
  s.Object(kModifierObject, Rect{0, 100, 20, 301}, 1, -1, 5);
  OwnedList list;
  ASSERT_FALSE(Read(list, s.Buffer(), false).error);
  EXPECT_EQ(list.At(1)->fDividerPos, 100);
  EXPECT_EQ(list.At(2)->fDividerPos, -1);
}

TEST(DiagramStreamTest, NightModeTurnsBlackWhiteOnlyInPanes) {
  SetBoolSetting(kSettingIsNightMode, true, true);
  StreamBuilder s(false);
  s.Count(4).Object(kLineObject, Rect{0, 0, 10, 50}, 1);
  s.Object(kBoxObject, Rect{0, 0, 10, 50}, 0);
  s.Object(kBoxObject, Rect{0, 0, 10, 50}, 5);
  s.Text(Rect{0, 0, 10, 50}, "w", 5);
  TGraphicPane pane(nullptr, 9);
  OwnedList inPane, inViewer;
  ASSERT_FALSE(Read(inPane, s.Buffer(), false, &pane).error);
  ASSERT_FALSE(Read(inViewer, s.Buffer(), false).error);
  SetBoolSetting(kSettingIsNightMode, false, true);
  const int16_t paneWant[] = {13, 13, 5, 22};
  const int16_t viewerWant[] = {1, 0, 5, 5};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inPane.At(i)->fColorCode, paneWant[i - 1]);
    EXPECT_EQ(inViewer.At(i)->fColorCode, viewerWant[i - 1]);
  }
}

TEST(DiagramStreamTest, UnknownTypeStopsTheReadKeepingEarlierObjects) {
  for (int16_t bad : {int16_t{0}, int16_t{12}, int16_t{99}}) {
    SCOPED_TRACE(bad);
    StreamBuilder s(false);
    s.Count(2).Object(kLineObject, Rect{0, 0, 10, 50});
    s.Object(kGroupObject, Rect{0, 0, 100, 100});
    s.Count(3).Object(kBoxObject, Rect{0, 0, 10, 10}).Object(bad, Rect{}).Object(kBoxObject, Rect{});
    s.Count(0);
    OwnedList list;
    ReadResult r = Read(list, s.Buffer(), false);
    EXPECT_TRUE(r.error);
    ASSERT_EQ(list.list.Count(), 2);
    auto* group = dynamic_cast<TGroupObject*>(list.At(2));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->fFirstList->Count(), 1);
  }
}

TEST(DiagramStreamTest, DamagedStreamsGiveTheErrorAndWhatWasRead) {
  StreamBuilder nested(false);
  BuildNested(nested);
  const std::vector<uint8_t> whole = nested.fBytes;
  // Every cut of the stream: under 4 bytes nothing and no error, otherwise
  // the error (the stream is only complete at its full length).
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    TByteBuffer buffer;
    buffer.data.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    OwnedList list;
    ReadResult r = Read(list, &buffer, false);
    if (cut < 4) {
      EXPECT_FALSE(r.error) << cut;
      EXPECT_EQ(list.list.Count(), 0) << cut;
    } else {
      EXPECT_TRUE(r.error) << cut;
    }
    EXPECT_LE(r.cursor, static_cast<int32_t>(cut)) << cut;
  }

  // Counts beyond the bytes left, or negative.
  for (int32_t count : {2147483647, 3, -1}) {
    SCOPED_TRACE(count);
    StreamBuilder s(false);
    s.Count(count).Object(kLineObject, Rect{}).Object(kLineObject, Rect{});
    OwnedList list;
    EXPECT_TRUE(Read(list, s.Buffer(), false).error);
    EXPECT_EQ(list.list.Count(), 0);
  }

  // Complete streams of groups nested n deep: 10 reads, 10,000 stops at the
  // depth limit with the error.
  for (int depth : {10, 10000}) {
    SCOPED_TRACE(depth);
    StreamBuilder deep(false);
    for (int i = 0; i < depth; ++i) deep.Count(1).Object(kGroupObject, Rect{});
    deep.Count(0);
    for (int i = 0; i < depth; ++i) deep.Count(0);
    OwnedList list;
    ReadResult r = Read(list, deep.Buffer(), false);
    EXPECT_EQ(r.error, depth > kMaxDiagramGroupDepth);
    EXPECT_EQ(list.list.Count(), 1);
  }
}

TEST(DiagramObjectsTest, FactoryMapsEveryTypeCode) {
  struct Case {
    int16_t code;
    const char* name;
  };
  const Case cases[] = {{1, "TLineObject"},     {2, "TBaselineObject"}, {3, "TBaseModifierObject"},
                        {4, "TModifierObject"}, {5, "TBranchObject"},   {6, "TStandardObject"},
                        {7, "TBracketObject"},  {8, "TArcObject"},      {9, "TEqualsObject"},
                        {10, "TTextObject"},    {11, "TBoxObject"},     {100, "TGroupObject"},
                        {0, nullptr},           {12, nullptr},          {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::unique_ptr<TDiagramObject> o(CreateDiagramObject(c.code));
    if (c.name == nullptr) {
      EXPECT_EQ(o, nullptr);
    } else {
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->ClassName(), c.name);
    }
  }
}

}  // namespace
