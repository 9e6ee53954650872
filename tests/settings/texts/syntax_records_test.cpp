#include <gtest/gtest.h>

#include <memory>

#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "settings/lists/legacy_bytes.h"
#include "settings/texts/syntax_records.h"

namespace {

template <class R>
std::vector<uint8_t> WrittenBytes(const R& rec, bool swap) {
  TByteBuffer b(R::StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&b, pos, swap);
  EXPECT_EQ(pos, R::StoredSize());
  return b.data;
}

}  // namespace

TEST(SyntaxStyleRec, CurrentLayoutGoldenBytesAndRoundTrip) {
  TSyntaxStyleRec rec;
  rec.graphsize = 14;
  rec.backgroundcolor = 5;
  rec.textcolor = 6;
  rec.custombackgroundcolor = {0x1111, 0x2222, 0x3333};
  rec.customtextcolor = {0xAAAA, 0xBBBB, 0xCCCC};
  rec.usestraightlines = true;
  rec.usecenterednodes = false;
  rec.hidecolors = true;
  rec.hidesentenceitems = false;
  rec.shownodedetail = 0x0203;
  rec.showwdgloss = true;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    TLegacyBytes want(big);
    want.I16(14).I16(0).I16(5).I16(6).Rgb(0x1111, 0x2222, 0x3333).Rgb(0xAAAA, 0xBBBB, 0xCCCC);
    want.Byte(1).Byte(0).Byte(1).Byte(0).I16(0x0203).Byte(1).Byte(0);
    EXPECT_EQ(WrittenBytes(rec, big), want.Bytes());
    TByteBuffer b;
  b.data = want.Bytes();
    TSyntaxStyleRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(&b, pos, big);
    TDictionary* diff = nullptr;
    EXPECT_FALSE(back.DiffersFrom(&rec, diff));
    EXPECT_EQ(diff, nullptr);
  }
}

TEST(SyntaxStyleRec, VersionZeroLayoutKeepsGraphSizeAndFixesNodeDetailOrder) {
  // The 24-byte layout: the current one without its first four bytes. Its
  // writers stored the node-detail number in their own (little-endian) order.
  TLegacyBytes old;
  old.I16(3).I16(4).Rgb(1, 2, 3).Rgb(4, 5, 6).Byte(1).Byte(1).Byte(0).Byte(1);
  old.Byte(0x02).Byte(0x01).Byte(1).Byte(0);
  ASSERT_EQ(old.Size(), 24u);
  TByteBuffer b;
  b.data = old.Bytes();
  TSyntaxStyleRec rec;
  rec.graphsize = 12;
  int32_t pos = 0;
  rec.ReadFromBufferVersion(&b, 0, pos, true);
  EXPECT_EQ(pos, 24);
  EXPECT_EQ(rec.graphsize, 12);
  EXPECT_EQ(rec.backgroundcolor, 3);
  EXPECT_EQ(rec.textcolor, 4);
  EXPECT_EQ(rec.customtextcolor.blue, 6);
  EXPECT_TRUE(rec.hidesentenceitems);
  EXPECT_EQ(rec.shownodedetail, 0x0102);
  EXPECT_TRUE(rec.showwdgloss);
}

TEST(SyntaxStyleRec, DefaultsDictionaryAndDifferences) {
  TSyntaxStyleRec rec;
  TDictionary* dict = rec.ToDictionary();
  EXPECT_EQ(dict->Count(), 11);
  int32_t n = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(dict, u"syntaxdisplay.graphsize", n));
  EXPECT_EQ(n, 9);
  std::u16string colour;
  bool centered = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(dict, u"syntaxdisplay.usecenterednodes", centered));
  EXPECT_TRUE(centered);
  FreeDictionary(dict);

  TSyntaxStyleRec changed;
  changed.custombackgroundcolor = {0xFFFF, 0x0000, 0x8080};
  TDictionary* diff = nullptr;
  ASSERT_TRUE(changed.DiffersFrom(&rec, diff));
  EXPECT_EQ(diff->Count(), 1);
  RGBColor c;
  ASSERT_TRUE(GetDictionaryColorOK(diff, u"syntaxdisplay.custombackgroundcolor", c));
  EXPECT_EQ(c.red, 0xFFFF);
  FreeDictionary(diff);

  TSyntaxInfoRec info;
  EXPECT_FALSE(info.DiffersFrom(&rec, diff));
  EXPECT_EQ(diff, nullptr);
}

TEST(SyntaxInfoRec, StoredLayoutConvertsMacRomanAndDictionaryRoundTrips) {
  TLegacyBytes bytes;
  bytes.PStr("Caf\x8E Syntax", 32).PStr("BHS", 32).Zeros(256).PStr("Clause data", 256).Zeros(256);
  bytes.I16(150).I16(3);
  ASSERT_EQ(bytes.Size(), 836u);
  TByteBuffer b;
  b.data = bytes.Bytes();
  TSyntaxInfoRec rec;
  int32_t pos = 0;
  rec.ReadFromBuffer(&b, pos, true);
  EXPECT_EQ(rec.docname, u"Caf\u00e9 Syntax");
  EXPECT_EQ(rec.morphtextname, u"BHS");
  EXPECT_EQ(rec.syntaxdescription, u"Clause data");
  EXPECT_EQ(rec.minimumversion, 150);
  EXPECT_EQ(rec.hebrewdatabase, 3);
  EXPECT_EQ(WrittenBytes(rec, true), bytes.Bytes());

  TDictionary* dict = rec.ToDictionary();
  TSyntaxInfoRec back;
  back.FromDictionary(dict);
  FreeDictionary(dict);
  TDictionary* diff = nullptr;
  EXPECT_FALSE(back.DiffersFrom(&rec, diff));
}

TEST(SyntaxDefaultRec, IsTheInfoTheStyleAndFiftyTwoReservedBytes) {
  TSyntaxDefaultRec rec;
  rec.info->docname = u"X";
  rec.style->graphsize = 11;
  std::vector<uint8_t> bytes = WrittenBytes(rec, true);
  ASSERT_EQ(bytes.size(), 916u);
  EXPECT_EQ(bytes[836], 0);
  EXPECT_EQ(bytes[837], 11);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 864, bytes.end()), std::vector<uint8_t>(52, 0));
  std::unique_ptr<TRecord> copy(rec.Clone());
  EXPECT_EQ(dynamic_cast<TSyntaxDefaultRec*>(copy.get())->info->docname, u"X");
}

TEST(TextHeader, GoldenBytesInBothOrders) {
  TTextHeader h;
  h.headerNumber = 0x01020304;
  h.morphTextName = "BHS";
  h.versionText = "2.1";
  h.minimumVersion = 120;
  h.hebrewDatabase = 4;
  h.extraNumber1 = -1;
  h.extraNumber2 = 7;
  for (int i = 1; i <= 16; ++i) h.extraValues->Put(static_cast<int16_t>(i * 3), i);
  h.description = "Clauses";
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    TLegacyBytes want(big);
    want.I32(0x01020304).PStr("BHS", 32).PStr("2.1", 32).I16(120).I16(4).I32(-1).I32(7);
    for (int i = 1; i <= 16; ++i) want.I16(i * 3);
    want.PStr("Clauses", 256);
    EXPECT_EQ(WrittenBytes(h, big), want.Bytes());
    TByteBuffer b;
  b.data = want.Bytes();
    TTextHeader back;
    int32_t pos = 0;
    back.ReadFromBuffer(&b, pos, big);
    EXPECT_EQ(back.headerNumber, 0x01020304);
    EXPECT_EQ(back.extraValues->Get(16), 48);
    EXPECT_EQ(back.description, "Clauses");
  }
}

TEST(SyntaxNames, FormedFromMorphTextKindAndDatabase) {
  struct Case {
    bool diagram;
    int32_t db;
    const char* want;
  };
  const Case cases[] = {{false, 3, "ABC_3"}, {false, 0, "ABC"}, {true, 4, "ABC_diagram"}, {true, 0, "ABC_diagram"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(MakeSyntaxName("ABC", c.diagram, c.db), c.want);
  }
  EXPECT_EQ(HebrewDatabaseOfModule(0, "HebSyntax"), 3);
  EXPECT_EQ(HebrewDatabaseOfModule(0, "HebSyntax2"), 4);
  EXPECT_EQ(HebrewDatabaseOfModule(9, "hebsyntax"), 9);
  EXPECT_EQ(GetHebrewSyntaxDatabase(true), 0);
  EXPECT_EQ(GetOtherHebrewDatabase(true), 0);
}
