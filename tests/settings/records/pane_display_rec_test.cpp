#include "settings/records/pane_display_rec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"
#include "settings/records/golden_bytes.h"
#include "settings/records/text_themes.h"

namespace {

struct DictDeleter {
  void operator()(TDictionary* d) const { FreeDictionary(d); }
};
using DictPtr = std::unique_ptr<TDictionary, DictDeleter>;

bool SamePaneColor(const RGBColor& a, const RGBColor& b) { return SameColor(a, b); }

class VerseDisplayRecTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBoolSetting(kSettingIsNightMode, false, true); }
  void TearDown() override { SetBoolSetting(kSettingIsNightMode, false, true); }

  // A record with every stored field away from its default.
  static void FillSample(TVerseDisplayRec& rec) {
    rec.size = 12;
    rec.refsize = 9;
    rec.versedisplay = 3;
    rec.refdisplay = 1;
    rec.refsuperscript = 1;
    rec.leading = 80;
    rec.columnwidth = 640;
    rec.refstyle = 4;
    rec.hitsstyle = 2;
    rec.font = "Gentium";
    rec.reffont = "Lato";
    rec.amplifyoverride = "NASB";
    rec.dayColors.text = RGBColor{0x1111, 0x2222, 0x3333};
    rec.dayColors.hits = RGBColor{0x4444, 0x5555, 0x6666};
    rec.dayColors.ref = RGBColor{0x7777, 0x8888, 0x9999};
    rec.dayColors.pane = RGBColor{0xAAAA, 0xBBBB, 0xCCCC};
    for (bool TPaneDisplayRec::*flag :
         {&TPaneDisplayRec::decimaldivider, &TPaneDisplayRec::nativebookname, &TPaneDisplayRec::suppresssuperscripts,
          &TPaneDisplayRec::removegkhebspaces, &TPaneDisplayRec::pageturning, &TPaneDisplayRec::useversionforalign,
          &TPaneDisplayRec::hideemptyalign, &TPaneDisplayRec::hideversehilite, &TPaneDisplayRec::hidewordhilite,
          &TPaneDisplayRec::hideredletter, &TPaneDisplayRec::disablepoetry, &TPaneDisplayRec::showbkabbrev,
          &TPaneDisplayRec::showtextinref}) {
      rec.*flag = true;
    }
    rec.showbookdividers = false;
    rec.showsectionheadings = false;
  }

  static void ExpectSameStored(const TVerseDisplayRec& a, const TVerseDisplayRec& b) {
    TDictionary* diff = nullptr;
    EXPECT_FALSE(a.DiffersFrom(&b, diff));
    DictPtr owned(diff);
  }

  // The dictionary keeps 8 bits per colour channel, so records are compared in
  // that form after a trip through it.
  static void ExpectSameDictionaryForm(const TVerseDisplayRec& a, const TVerseDisplayRec& b) {
    TVerseDisplayRec a8, b8;
    DictPtr da(a.ToDictionary()), db(b.ToDictionary());
    a8.FromDictionary(da.get());
    b8.FromDictionary(db.get());
    ExpectSameStored(a8, b8);
  }
};

TEST_F(VerseDisplayRecTest, CurrentLayoutInBothByteOrders) {
  TVerseDisplayRec rec;
  FillSample(rec);
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    TGolden g(312, big);
    g.U16(0, 12).U16(2, 9).U16(4, 3).U16(6, 1).U16(8, 1).U16(10, 80).U16(12, 640);
    g.U16(14, 21).U16(16, 21).U16(18, 21).U16(20, 10);
    g.Byte(22, 4).Byte(23, 2);
    g.Color(24, rec.dayColors.text).Color(30, rec.dayColors.hits).Color(36, rec.dayColors.ref);
    g.Color(42, rec.dayColors.pane);
    g.PStr(48, "Gentium").PStr(80, "Lato").PStr(112, "NASB");
    for (int i = 176; i <= 188; ++i) g.Byte(i, 1);  // the flags set; dividers and headings (189, 190) off
    EXPECT_EQ(WriteRecord(rec, big), g.Get());

    TVerseDisplayRec back;
    EXPECT_EQ(ReadRecord(back, g.Get(), big), TVerseDisplayRec::StoredSize());
    ExpectSameStored(back, rec);
    // Version 2 and negative versions read the same layout.
    for (int32_t version : {2, -1}) {
      TVerseDisplayRec viaVersion;
      EXPECT_EQ(ReadRecord(viaVersion, g.Get(), big, version), 312);
      ExpectSameStored(viaVersion, rec);
    }
  }
}

TEST_F(VerseDisplayRecTest, Version1LayoutRoundTripsEveryField) {
  TVerseDisplayRec rec;
  FillSample(rec);
  TGolden g(128, true);
  g.PStr(0, "Gentium").PStr(32, "Lato").U16(64, 12).U16(66, 9).U16(68, 3).U16(70, 1);
  g.U16(72, 21).U16(74, 21).U16(76, 21).U16(78, 10).U16(80, 1).Byte(82, 1).Byte(83, 1).U16(84, 80);
  g.Byte(86, 1).Byte(87, 1);
  g.Color(88, rec.dayColors.text).Color(94, rec.dayColors.hits).Color(100, rec.dayColors.ref);
  g.Color(106, rec.dayColors.pane);
  g.Byte(112, 1).Byte(113, 1).Byte(114, 1).Byte(116, 1).Byte(117, 1).Byte(118, 1).Byte(119, 1);
  g.Byte(120, 4).U16(122, 640).Byte(124, 2).Byte(125, 1).Byte(126, 1);
  EXPECT_EQ(WriteRecord(rec, true, 1), g.Get());
  EXPECT_EQ(TVerseDisplayRec::StoredSizeForVersion(1), 128);

  TVerseDisplayRec back;
  EXPECT_EQ(ReadRecord(back, g.Get(), true, 1), 128);
  EXPECT_EQ(back.columnwidth, 640);
  EXPECT_EQ(back.hitsstyle, 2);
  EXPECT_TRUE(back.showtextinref);
  EXPECT_TRUE(SamePaneColor(back.dayColors.pane, rec.dayColors.pane));
  // Fields the old layout lacks keep their values.
  EXPECT_TRUE(back.showbookdividers);
  EXPECT_EQ(back.amplifyoverride, "");
}

TEST_F(VerseDisplayRecTest, Version0SetsColoursFromTheirCodes) {
  TGolden g(124, false);
  g.PStr(0, "Times").PStr(32, "Arial").U16(64, 10).U16(66, 8).U16(68, 1).U16(70, 2);
  g.U16(72, 3).U16(74, 5).U16(76, 21).U16(78, 2).U16(80, 1).Byte(122, 1).Byte(123, 1);
  TVerseDisplayRec rec;
  EXPECT_EQ(ReadRecord(rec, g.Get(), false, 0), 124);
  EXPECT_EQ(rec.font, "Times");
  EXPECT_EQ(rec.refdisplay, 2);
  EXPECT_EQ(rec.refsuperscript, 1);
  EXPECT_TRUE(rec.showbkabbrev);
  EXPECT_TRUE(rec.showtextinref);
  RGBColor want;
  GetColorCodeRGB(3, want);
  EXPECT_TRUE(SamePaneColor(rec.dayColors.text, want));
  GetColorCodeRGB(5, want);
  EXPECT_TRUE(SamePaneColor(rec.dayColors.hits, want));
  GetColorCodeRGB(21, want);
  EXPECT_TRUE(SamePaneColor(rec.dayColors.ref, want));
  GetBkgrTintRGB(2, want);
  EXPECT_TRUE(SamePaneColor(rec.dayColors.pane, want));
}

TEST_F(VerseDisplayRecTest, StoredColourCodesReplaceTheColoursAfterReading) {
  TVerseDisplayRec rec;
  Bytes bytes = WriteRecord(rec, true);
  bytes[14] = 0, bytes[15] = 4;   // text colour code 4
  bytes[20] = 0, bytes[21] = 3;   // pane tint 3
  TVerseDisplayRec back;
  ReadRecord(back, bytes, true);
  RGBColor want;
  GetColorCodeRGB(4, want);
  EXPECT_TRUE(SamePaneColor(back.dayColors.text, want));
  GetBkgrTintRGB(3, want);
  EXPECT_TRUE(SamePaneColor(back.dayColors.pane, want));
  EXPECT_TRUE(SamePaneColor(back.dayColors.hits, rec.dayColors.hits));  // code 21: the stored colour stays
}

TEST_F(VerseDisplayRecTest, DamagedAndShortBuffersLeaveFieldsAlone) {
  TVerseDisplayRec rec;
  FillSample(rec);
  Bytes bytes = WriteRecord(rec, true);
  bytes[22] = 0x90;  // a style byte above 127 does not read
  TVerseDisplayRec back;
  back.refstyle = 6;
  ReadRecord(back, bytes, true);
  EXPECT_EQ(back.refstyle, 6);
  EXPECT_EQ(back.hitsstyle, 2);

  // Cut inside the font field: everything from there on keeps its value.
  Bytes cut(bytes.begin(), bytes.begin() + 60);
  TVerseDisplayRec shortRec;
  int32_t pos = ReadRecord(shortRec, cut, true);
  EXPECT_EQ(pos, 312);  // the position still passes the whole record
  EXPECT_EQ(shortRec.size, 12);
  EXPECT_TRUE(SamePaneColor(shortRec.dayColors.pane, rec.dayColors.pane));
  EXPECT_EQ(shortRec.font, "Segoe UI Light");
  EXPECT_TRUE(shortRec.showbookdividers);
}

TEST_F(VerseDisplayRecTest, NightModeAddressesOnlyTheNightSet) {
  TVerseDisplayRec rec;
  SetBoolSetting(kSettingIsNightMode, true, true);
  RGBColor red{0xFFFF, 0, 0};
  rec.SetTextColor(red);
  EXPECT_TRUE(SamePaneColor(rec.nightColors.text, red));
  EXPECT_TRUE(SamePaneColor(rec.dayColors.text, RGBColor{0, 0, 0}));
  Bytes bytes = WriteRecord(rec, false);
  TColorSet night;
  DefaultNightColors(night);
  Bytes want = TGolden(48, false).Color(24, red).Color(30, night.hits).Color(36, night.ref).Color(42, night.pane).Get();
  EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 48), Bytes(want.begin() + 24, want.end()));

  SetBoolSetting(kSettingIsNightMode, false, true);
  TVerseDisplayRec back;
  ReadRecord(back, bytes, false);
  EXPECT_TRUE(SamePaneColor(back.dayColors.text, red));
  EXPECT_TRUE(SamePaneColor(back.dayColors.pane, RGBColor{0x2560, 0x2560, 0x2560}));
  EXPECT_TRUE(SameColorSet(back.nightColors, night));
}

TEST_F(VerseDisplayRecTest, DictionaryOfADefaultRecord) {
  TVerseDisplayRec rec;
  DictPtr dict(rec.ToDictionary());
  EXPECT_EQ(dict->Count(), 35);
  struct Case {
    const char16_t* key;
    const char16_t* want;
  };
  const Case colours[] = {
      {u"textdisplay.customtextcolor", u"#000000"}, {u"textdisplay.customhitscolor", u"#FF2500"},
      {u"textdisplay.customrefcolor", u"#006699"},  {u"textdisplay.custompanecolor", u"#FFFFFF"},
      {u"textdisplay.nighttextcolor", u"#D9D9D9"},  {u"textdisplay.nighthitscolor", u"#ED2A48"},
      {u"textdisplay.nightrefcolor", u"#FFFFFF"},   {u"textdisplay.nightpanecolor", u"#252525"},
      {u"textdisplay.font", u"Segoe UI Light"},
  };
  for (const Case& c : colours) {
    std::u16string got;
    EXPECT_TRUE(GetDictionaryUnicodeStringOK(dict.get(), c.key, got));
    EXPECT_EQ(got, c.want);
  }
  bool dividers = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(dict.get(), u"textdisplay.showbookdividers", dividers));
  EXPECT_TRUE(dividers);
  int32_t leading = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(dict.get(), u"textdisplay.leading", leading));
  EXPECT_EQ(leading, 60);
  EXPECT_EQ(FindDictionaryValue(dict.get(), u"textdisplay.hyperstyle"), nullptr);
}

TEST_F(VerseDisplayRecTest, DictionaryRoundTripAndPartialDictionaries) {
  TVerseDisplayRec rec;
  FillSample(rec);
  rec.refstyle = -3;  // an 8-bit field keeps its sign through the number entry
  rec.font = "Caf\x8E";
  DictPtr dict(rec.ToDictionary());
  TVerseDisplayRec back;
  back.FromDictionary(dict.get());
  ExpectSameDictionaryForm(back, rec);
  EXPECT_TRUE(SamePaneColor(back.nightColors.text, RGBColor{0xD9D9, 0xD9D9, 0xD9D9}));  // DA9F kept to 8 bits
  EXPECT_EQ(back.refstyle, -3);
  EXPECT_EQ(back.font, "Caf\x8E");

  // Absent keys keep their values; a number key holding a Boolean reads as 0/1;
  // a Boolean key holding a number is true only for 1; a bad colour is ignored.
  DictPtr partial;
  {
    TDictionary* d = nullptr;
    NewDictionary(d);
    partial.reset(d);
  }
  SetDictionaryBoolean(partial.get(), u"textdisplay.size", true);
  SetDictionaryLongInt(partial.get(), u"textdisplay.pageturning", 2);
  SetDictionaryUnicodeString(partial.get(), u"textdisplay.customhitscolor", u"#12345");
  SetDictionaryLongInt(partial.get(), u"textdisplay.refsize", 0x10005);
  back.FromDictionary(partial.get());
  EXPECT_EQ(back.size, 1);
  EXPECT_FALSE(back.pageturning);
  EXPECT_EQ(back.refsize, 5);  // low 16 bits
  EXPECT_TRUE(SamePaneColor(back.dayColors.hits, rec.dayColors.hits));
  EXPECT_EQ(back.leading, 80);
}

TEST_F(VerseDisplayRecTest, ColourCodeKeysWinOverCustomColours) {
  struct Case {
    int32_t code;
    bool useCode;
  };
  for (Case c : {Case{3, true}, Case{21, false}}) {
    SCOPED_TRACE(c.code);
    TDictionary* d = nullptr;
    NewDictionary(d);
    DictPtr dict(d);
    SetDictionaryUnicodeString(d, u"textdisplay.customtextcolor", u"#112233");
    SetDictionaryLongInt(d, u"textdisplay.textcolor", c.code);
    SetDictionaryLongInt(d, u"textdisplay.panecolor", c.useCode ? 2 : 10);
    TVerseDisplayRec rec;
    rec.FromDictionary(d);
    RGBColor want{0x1111, 0x2222, 0x3333};
    if (c.useCode) GetColorCodeRGB(3, want);
    EXPECT_TRUE(SamePaneColor(rec.dayColors.text, want));
    RGBColor pane{0xFFFF, 0xFFFF, 0xFFFF};
    if (c.useCode) GetBkgrTintRGB(2, pane);
    EXPECT_TRUE(SamePaneColor(rec.dayColors.pane, pane));
  }
}

TEST_F(VerseDisplayRecTest, DiffersFromHoldsOnlyTheChangedFields) {
  TVerseDisplayRec defaults, rec;
  TDictionary* diff = nullptr;
  EXPECT_FALSE(rec.DiffersFrom(&defaults, diff));
  EXPECT_EQ(diff, nullptr);

  rec.nightColors.text = RGBColor{0x0101, 0x0202, 0x0303};
  rec.font = "segoe ui light";  // case counts
  ASSERT_TRUE(rec.DiffersFrom(&defaults, diff));
  DictPtr owned(diff);
  EXPECT_EQ(diff->Count(), 2);
  std::u16string text;
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(diff, u"textdisplay.nighttextcolor", text));
  EXPECT_EQ(text, u"#010203");
  EXPECT_TRUE(GetDictionaryUnicodeStringOK(diff, u"textdisplay.font", text));
  EXPECT_EQ(text, u"segoe ui light");

  // Fields the text record does not store never show up.
  TVerseDisplayRec unstored;
  unstored.hyperstyle = 9;
  unstored.dayColors.hyper = RGBColor{1, 2, 3};
  unstored.basefont = "X";
  EXPECT_FALSE(unstored.DiffersFrom(&defaults, diff));

  // Merging the difference over the defaults gives the record back.
  TDictionary* full = nullptr;
  rec.DiffersFrom(&defaults, full);
  DictPtr fullOwned(full);
  DictPtr base(defaults.ToDictionary());
  MergeDictionary(base.get(), full);
  TVerseDisplayRec rebuilt;
  rebuilt.FromDictionary(base.get());
  ExpectSameDictionaryForm(rebuilt, rec);
}

TEST_F(VerseDisplayRecTest, DiffersFromAnotherPaneClassIsFalse) {
  TVerseDisplayRec rec;
  rec.size = 30;
  TPaneDisplayRec other;  // a sibling class, as a tool pane record is
  TDictionary* diff = nullptr;
  EXPECT_FALSE(rec.DiffersFrom(&other, diff));
  EXPECT_EQ(diff, nullptr);
}

TEST_F(VerseDisplayRecTest, CloneAndColourCodes) {
  TVerseDisplayRec rec;
  FillSample(rec);
  rec.basefont = "Base";
  std::unique_ptr<TRecord> copy(rec.Clone());
  auto* verse = dynamic_cast<TVerseDisplayRec*>(copy.get());
  ASSERT_NE(verse, nullptr);
  ExpectSameStored(*verse, rec);
  EXPECT_EQ(verse->basefont, "Base");

  TVerseDisplayRec codes;
  RGBColor c;
  GetColorCodeRGB(5, c);
  codes.SetHitsColor(c);
  EXPECT_EQ(codes.GetHitsColorCode(), 5);
  codes.SetTextColor(RGBColor{1, 2, 3});
  EXPECT_EQ(codes.GetTextColorCode(), 21);
  GetBkgrTintRGB(4, c);
  codes.SetPaneColor(c);
  EXPECT_EQ(codes.GetPaneColorCode(), 4);
  codes.SetPaneColor(RGBColor{1, 2, 3});
  EXPECT_EQ(codes.GetPaneColorCode(), 10);
}

class TextThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = gTextThemes[4];
    TextThemeRec& theme = gTextThemes[4];  // theme 5
    theme.themeNumber = 5;
    theme.themeRefStyle = 2;
    theme.themeHitsStyle = 3;
    theme.themeHyperStyle = 4;
    theme.themeRefSuperscript = 1;
    DefaultDayColors(theme.dayColors);
    DefaultNightColors(theme.nightColors);
  }
  void TearDown() override { gTextThemes[4] = saved; }
  TextThemeRec saved;
};

TEST_F(TextThemeTest, FindsTheFirstThemeWithTheSameStylesAndColours) {
  TVerseDisplayRec rec;
  rec.refstyle = 2;
  rec.hitsstyle = 3;
  rec.hyperstyle = 4;
  rec.refsuperscript = 1;
  EXPECT_EQ(rec.FindTextTheme(), 5);

  rec.nightColors.pane.blue ^= 1;  // one channel of one colour
  EXPECT_EQ(rec.FindTextTheme(), kNoTextTheme);
  rec.nightColors.pane.blue ^= 1;

  // Without superscript and with other styles the superscript theme is no match.
  rec.refsuperscript = 0;
  rec.refstyle = 1;
  EXPECT_EQ(rec.FindTextTheme(), kNoTextTheme);
}

}  // namespace
