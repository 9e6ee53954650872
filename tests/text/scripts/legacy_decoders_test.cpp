// Decoding legacy bytes of each script: the positions where a font departs
// from its plain table (look-ahead, marks before capitals, mirrored
// brackets, stored numbers, holam before vav).

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "../text_test_utils.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/latin_chars.h"
#include "text/scripts/script_codes.h"
#include "text/scripts/syriac_chars.h"
#include "text/scripts/uncial_chars.h"

using namespace textest;

TEST(ScriptCodesTest, RightToLeftScriptsAndExportFontNames) {
  for (int16_t code : {3, 6, 7, 8}) EXPECT_TRUE(IsRightToLeftScript(code)) << code;
  for (int16_t code : {0, 1, 2, 4, 5, 9, 10, -1, 300}) EXPECT_FALSE(IsRightToLeftScript(code)) << code;
  std::string name = "old";
  GetGreekExportFontName(3, name);
  EXPECT_EQ(name, "TekniaGreek");
  GetGreekExportFontName(9, name);
  EXPECT_EQ(name, "Corvessa");
  GetHebrewExportFontName(4, name);
  EXPECT_EQ(name, "SuperHebrew");
  GetHebrewExportFontName(1, name);
  EXPECT_EQ(name, "Tamberin");
}

TEST(LegacyDecodersTest, SingleBytesAndLookAheads) {
  struct Case {
    int16_t script;
    std::string legacy;
    std::u16string want;
  };
  const Case cases[] = {
      // Whole Latin texts are MacRoman.
      {kScriptLatin, Bytes({0xBA, 0xC6, 0xDB, 0xF0}), u"\u222B\u2206\u20AC\uF8FF"},
      {kScriptTranslit, Bytes({'A', 0xCA, 0x7B, 0xCE, 0xF6}), u"A\u00A0\u02BF\u0304\u0131"},
      // Manuscript signs: two-byte forms, and 0x7E alone gives nothing.
      {kScriptManuscript, Bytes({0xFC}), u"\U0001D504\u0308"},
      {kScriptManuscript, Bytes({0xA2, 0x60, 0xA2}), u"\u2E08\u2E09"},
      {kScriptManuscript, Bytes({0x7E, 0xDA, 0x7E, 0xDD, 0x7E, 'x', 0x7E}), u"\u2E05\u00B7\u2E0Ax"},
      // Greek: marks combine after a letter, stand alone elsewhere, and a mark
      // before a capital belongs to it.
      {kScriptGreek, Bytes({'a', 0x2F, ' ', 0x2F}), u"\u03B1\u0301 \u1FFD"},
      {kScriptGreek, Bytes({0xDA, 'A'}), u"\u0391\u0313\u0301"},
      {kScriptGreek, Bytes({0xDA, 'a'}), u"\u1FCE\u03B1"},
      {kScriptGreek, Bytes({'h', 0xAF, 0x2F}), u"\u03B7\u0345\u0301"},
      {kScriptGreek, Bytes({0xC9, 0xA7, 0x56, 'J'}), u"\u00C9\u03C2\u2E14\u1FFE"},
      {kScriptGreek, Bytes({0x2F}), u"\u1FFD"},
      // Hebrew: shin dots, paseq, mirrored brackets, 0xCA dropped.
      {kScriptHebrew, Bytes({'c', 'v', 0xD1}), u"\u05E9\u05C2\u05E9\u05C1 \u05C0"},
      {kScriptHebrew, Bytes({'(', 0xD2, 0xCA, 'a'}), u")\u201C\u05D0"},
      // Syriac and Arabic brackets are stored mirrored alike.
      {kScriptSyriac, Bytes({'(', 'b', 0xBA, 0x23}), u")\u0712\u0712\u0308"},
      {kScriptArabic, Bytes({'(', ')', '[', '{', '<'}), u")(]}>"},
      // Arabic: alef and waw with a following mark, digits, unlisted high bytes.
      {kScriptArabic, Bytes({'a', 0xDD, 'w', '$', '1', 0x83}), u"\u0623\u0624\u0661"},
      {kScriptArabic, Bytes({'b', 'a'}), u"\u0628\u0627"},
      {kScriptArabic, Bytes({0xDC}), u"\u0670\u0651"},
      // Uncial: Coptic letters and the two-letter glyphs.
      {kScriptUncial, Bytes({'A', 'w', 0xEA, 0xA7, 0xFB, 0xD7}), u"\u2C80\u2CB1\u03E2\u03E3\u03B1\u03B9\u03E6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(ByteList(c.legacy)));
    EXPECT_EQ(Decode(c.script, c.legacy), U8(c.want));
  }
}

TEST(LegacyDecodersTest, LatinCharactersUseTheProgramsOwnPositions) {
  TCharArray chars(Bytes({0xBA, 0xC6, 0xF3, 0xF9, 0xFA, 0xAF, 'q'}));
  std::u16string got;
  for (int32_t position = 0; position < chars.GetSize(); ++position) {
    char16_t unit = 0;
    LatinCharToUnicode(position, chars, unit);
    got.push_back(unit);
  }
  EXPECT_EQ(got, u"\u0283\u0394\u00D8\u00D8\u00D9\u00D8q");
  std::string piece;
  int32_t position = 0;
  DecodeLegacyChar(kScriptLatin, chars, 7, piece, position);
  EXPECT_EQ(piece, U8(u"\u0283"));
  DecodeLegacyChar(300, chars, 7, piece, position);  // unlisted codes are Latin
  EXPECT_EQ(piece, U8(u"\u0283"));
}

TEST(LegacyDecodersTest, LookAheadStopsAtTheEndOfTheRun) {
  // The converters see only the run they are given: an Arabic alef or a Greek
  // mark at the end of its run does not reach into the bytes after it.
  TCharArray chars(Bytes({'a', 0xDD}));
  int32_t position = 0;
  char16_t first = 0, second = 0, third = 0;
  ArabicCharToUnicode(position, chars, 1, first, second);
  EXPECT_EQ(first, 0x0627);
  EXPECT_EQ(position, 0);
  TCharArray greek(Bytes({0xDA, 'A'}));
  GreekCharToUnicode(position, greek, 1, first, second, third);
  EXPECT_EQ(first, 0x1FCE);
  EXPECT_EQ(position, 0);
}

TEST(HebrewDecodeTest, NumbersReadInOrderAndTheSourceStaysUntouched) {
  struct Case {
    std::string legacy;
    std::string want;
  };
  const Case cases[] = {
      {" 12 ", " 21 "},
      {" 123 ", " 321 "},
      {" 7 ", " 7 "},
      // Longer numbers keep their order too, not only the first and last digit.
      {" 1234 ", " 4321 "},
      {"12345", "54321"},
      {"1a21", "1\u05D012"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(kScriptHebrew, c.legacy), c.want) << c.legacy;

  // The character converter reads the same order without rewriting the text,
  // so converting twice gives the same answer.
  TCharArray chars(std::string("1234"));
  for (int pass = 0; pass < 2; ++pass) {
    std::u16string got;
    for (int32_t position = 0; position < 4; ++position) {
      char16_t first = 0, second = 0;
      HebrewCharToUnicode(position, chars, 4, first, second);
      got.push_back(first);
    }
    EXPECT_EQ(got, u"4321");
    EXPECT_EQ(chars.GetStr(0, 4), "1234");
  }
}

TEST(HebrewDecodeTest, HolamBeforeVavFollowsTheVav) {
  struct Case {
    std::string legacy;
    std::u16string want;
  };
  const Case cases[] = {
      {"dOwd", u"\u05D3\u05D5\u05B9\u05D3"},
      {Bytes({'d', 'O', 0x60, 'w', 'd'}), u"\u05D3\u05BD\u05D5\u05B9\u05D3"},  // a meteg between
      {"dOd", u"\u05D3\u05B9\u05D3"},
      {"dO", u"\u05D3\u05B9"},                  // last in the run: never moved
      {"dOw", u"\u05D3\u05D5\u05B9"},            // a vav that ends the run
      {Bytes({'d', 0xBF, 'w'}), u"\u05D3\u05D5\u05B9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.legacy);
    EXPECT_EQ(Decode(kScriptHebrew, c.legacy), U8(c.want));
  }
  TCharArray chars(std::string("dOwd"));
  std::string unchanged = chars.GetStr(0, 4);
  Decode(kScriptHebrew, "dOwd");
  std::string piece;
  for (int32_t position = 0; position < 4; ++position) DecodeLegacyChar(kScriptHebrew, chars, 4, piece, position);
  EXPECT_EQ(chars.GetStr(0, 4), unchanged);
}

TEST(HebrewDecodeTest, UpperDotFollowsTheExportSetting) {
  EXPECT_EQ(Decode(kScriptHebrew, Bytes({0xAF})), U8(u"\u05C4"));
  SetBoolSetting(kSettingConvertHebDamagedLetterToSbl, true, true);
  EXPECT_EQ(Decode(kScriptHebrew, Bytes({0xC7})), U8(u"\u0307"));
  SetBoolSetting(kSettingConvertHebDamagedLetterToSbl, false, true);
  EXPECT_EQ(Decode(kScriptPaleoHebrew, Bytes({0xC7})), U8(u"\u05C4"));
}

TEST(LegacyWordFormsTest, CanonicalFormsAndFoldings) {
  std::string w = Bytes({'h', 0xA1});
  GreekSplitMarks(w);
  EXPECT_EQ(ByteList(w), ByteList(Bytes({'h', 0xC6, 0xC3})));
  w = Bytes({0xA2, 'A', 0xCE, 0x87});
  GreekSplitMarks(w);
  EXPECT_EQ(ByteList(w), ByteList(Bytes({0xEF, 0xD6, 'A', 0xD6, 0xCF, 0x87})));

  w = Bytes({'b', 0x8C, 0xCA, 'd', 0xF2, 0x60});
  HebrewCanonicalPoints(w);
  EXPECT_EQ(ByteList(w), ByteList(Bytes({'b', 'A', 'd', ';', 0x60})));

  w = Bytes({'S', 0xBA, 0x8B, 0xC9, 0x23});
  SyriacCanonicalForm(w);
  EXPECT_EQ(ByteList(w), ByteList(Bytes({'s', 'b', 0x87, ';', '$'})));
  w = Bytes({'#', 0xBD, 0x88, 0xDD, 0xD0});
  ArabicCanonicalForm(w);
  EXPECT_EQ(ByteList(w), ByteList(Bytes({'a', 0xA8, 0x89, '$', 0xD0})));
  EXPECT_EQ(UncialToLower(0xEF), 0xC6);
  EXPECT_EQ(UncialToLower('Q'), 'q');
  EXPECT_EQ(UncialToLower(0xC6), 0xC6);
}

TEST(LegacyWordFormsTest, DivineName) {
  struct Case {
    std::string word;
    bool found;
  };
  const Case cases[] = {
      {"yDhwh", true}, {Bytes({'y', 'V', 'h', 'O', 'w', 'D', 'h', 0x97}), true}, {"yhwhm", false},
      {"yhw", false},  {"y", false}, {"bhwh", false}, {"yhDw", false},
  };
  for (const Case& c : cases) {
    std::string w = c.word;
    bool found = !c.found;
    IsDivineName(w, found);
    EXPECT_EQ(found, c.found) << c.word;
    if (c.found) EXPECT_EQ(w, "yhwh");
    else EXPECT_EQ(w, c.word);
  }
}

TEST(LegacyWordFormsTest, SyriacMarkRemovalLevels) {
  EXPECT_FALSE(SyriacRemovedAtLevel(0x87, 2));
  EXPECT_TRUE(SyriacRemovedAtLevel(0x87, 3));
  EXPECT_TRUE(SyriacRemovedAtLevel(';', 2));
  EXPECT_FALSE(SyriacRemovedAtLevel(0x23, 3));
  EXPECT_TRUE(SyriacRemovedAtLevel(0x23, 5));
  EXPECT_FALSE(SyriacRemovedAtLevel(';', 1));
  EXPECT_FALSE(SyriacRemovedAtLevel('b', 4));
}

TEST(LegacyTransliterationTest, SyriacArabicAndUncialWords) {
  // Each word transliterated byte by byte with its next (and previous) byte.
  auto run = [](auto convert, const std::string& word) {
    std::string out;
    for (size_t k = 0; k < word.size(); ++k) {
      uint8_t c = static_cast<uint8_t>(word[k]);
      uint8_t second = 0;
      uint8_t next = k + 1 < word.size() ? static_cast<uint8_t>(word[k + 1]) : ' ';
      uint8_t previous = k > 0 ? static_cast<uint8_t>(word[k - 1]) : ' ';
      convert(c, second, previous, next);
      if (c != 0) out.push_back(static_cast<char>(c));
      if (second != 0) out.push_back(static_cast<char>(second));
    }
    return out;
  };
  auto syriac = [](bool plain) {
    return [plain](uint8_t& c, uint8_t& s, uint8_t, uint8_t n) { SyriacTransliterateChar(c, s, n, plain); };
  };
  auto arabic = [](bool plain) {
    return [plain](uint8_t& c, uint8_t& s, uint8_t, uint8_t n) { ArabicTransliterateChar(c, s, n, plain); };
  };
  auto uncial = [](bool plain) {
    return [plain](uint8_t& c, uint8_t& s, uint8_t p, uint8_t n) { UncialTransliterateChar(c, s, p, n, plain); };
  };
  EXPECT_EQ(run(syriac(false), "k;"), "k");
  EXPECT_EQ(run(syriac(false), "kb"), "khb");
  EXPECT_EQ(run(syriac(false), Bytes({'a', 0x87, 'j', 0x23})), Bytes({'}', 'a', 'h', 0xBD}));
  EXPECT_EQ(run(syriac(true), Bytes({'a', 'j', 0xA0})), Bytes({0xD5, 'c', 'h', 'y', 'h'}));
  EXPECT_EQ(run(arabic(false), Bytes({'b', 0x9C})), "bb");
  EXPECT_EQ(run(arabic(true), Bytes({'q', 'w', 0x7C})), "quway");
  EXPECT_EQ(run(arabic(false), Bytes({'(', 0xCC, 0x9C})), ")aa");
  EXPECT_EQ(run(uncial(false), "hua"), Bytes({'e', 0xCF, 'u', 'a'}));
  EXPECT_EQ(run(uncial(false), "kuW"), Bytes({'k', 'y', 'O', 0xCE}));
  EXPECT_EQ(run(uncial(true), Bytes({'Q', 0xC3, 0xAA})), "Thkhh");
}

TEST(GreekMarkGlyphsTest, PlainTextNotationPicksGlyphsByWidth) {
  EXPECT_EQ(GreekVowelWidth('w'), 3);
  EXPECT_EQ(GreekVowelWidth('i'), 1);
  EXPECT_EQ(GreekVowelWidth('o'), 2);
  EXPECT_EQ(GreekIotaSubscriptGlyph('w'), 0xF6);
  EXPECT_EQ(GreekIotaSubscriptGlyph('h'), 0xAF);
  EXPECT_EQ(GreekIotaSubscriptGlyph('o'), 0xBF);
  EXPECT_EQ(GreekSmoothBreathingGlyph('a', ' '), 0xEE);
  EXPECT_EQ(GreekSmoothBreathingGlyph('e', '/'), 0xA6);
  EXPECT_EQ(GreekSmoothBreathingGlyph('A', '='), 0xDB);
  EXPECT_EQ(GreekRoughBreathingGlyph('o', '\\'), 0xA4);
  EXPECT_EQ(GreekRoughBreathingGlyph('*', ' '), 0xEF);
  EXPECT_EQ(GreekAccentGlyph('a', '='), 0xD7);
  EXPECT_EQ(GreekAccentGlyph('i', '\\'), 0xC7);
  bool append = false;
  EXPECT_EQ(GreekDiaeresisGlyph('/', append), 0xCE);
  EXPECT_FALSE(append);
  EXPECT_EQ(GreekDiaeresisGlyph('I', append), 0xCF);
  EXPECT_TRUE(append);
  EXPECT_EQ(GreekDiaeresisGlyph('u', append), 0xAC);
  EXPECT_TRUE(append);
}
