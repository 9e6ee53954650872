// Unicode to legacy bytes with script runs, the UTF-8 fallback, and the
// per-script encoders reached through the one entry point.

#include <gtest/gtest.h>

#include "foundation/string_arrays.h"
#include "platform/data/style_records.h"
#include "platform/text/search_operators.h"
#include "../text_test_utils.h"
#include "text/conversion/script_classes.h"
#include "text/scripts/arabic_syriac_encoder.h"
#include "text/scripts/greek_encoder.h"
#include "text/scripts/hebrew_encoder.h"
#include "text/scripts/script_codes.h"

using namespace textest;
using RunPairs = std::vector<std::pair<int, int>>;

TEST(UnicodeToLegacyTest, ScriptRunsOfMixedText) {
  struct Case {
    std::u16string text;
    std::string bytes;
    RunPairs runs;
  };
  const Case cases[] = {
      {u"Hello, world", "Hello, world", {}},
      // The comma, blanks and digits after a Greek word join the Latin run.
      {u"\u03BB\u03BF\u03B3\u03BF\u03C2, 12 word", Bytes({'l', 'o', 'g', 'o', 167}) + ", 12 word", {{0, 2}, {5, 1}}},
      {u"\u03BB\u03CC\u03B3\u03BF\u03C2", Bytes({'l', 'o', 47, 'g', 'o', 167}), {{0, 2}}},
      // A transliteration letter pulls its whole word into script 4, up to the
      // next blank.
      {u"say \u1E25asan now", Bytes({'s', 'a', 'y', ' ', 'h', 189, 'a', 's', 'a', 'n', ' ', 'n', 'o', 'w'}),
       {{4, 4}, {10, 1}}},
      {u"Mu\u1E25ammad", Bytes({'M', 'u', 'h', 189, 'a', 'm', 'm', 'a', 'd'}), {{0, 4}}},
      // Zero-width characters vanish; line feeds become carriage returns.
      {u"a\u200Db\nc", "ab\rc", {}},
      // Hebrew, then a Coptic letter inside Greek text starts an uncial run.
      {u"\u05D1\u05B7", Bytes({'b', 65}), {{0, 3}}},
      {u"\u03B1\u03E3", Bytes({'a', 167}), {{0, 2}, {1, 10}}},
      // A Greek run starts at the first byte of its character, here the mark
      // glyph written before the capital.
      {u"x\u1F0C", Bytes({'x', 218, 'A'}), {{1, 2}}},
      // A mark only the transliteration font has stays with its Greek letter
      // in the word: the Greek run is not turned into transliteration.
      {u"\u03B1\u0302\u03B2", Bytes({'a', 168, 'b'}), {{0, 2}, {1, 4}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TEncoded e = EncodeRuns(c.text);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(ByteList(e.bytes), ByteList(c.bytes));
    EXPECT_EQ(e.runs, c.runs);
  }
}

TEST(UnicodeToLegacyTest, MirrorSwapsBracketsAndTagsPassThrough) {
  TEncoded e = EncodeRuns(u"(abc)", true);
  EXPECT_EQ(e.bytes, ")abc(");
  EXPECT_TRUE(e.runs.empty());
  // Characters that no font has, inside a listed bracketed marker, pass
  // through as UTF-8; outside one they make the conversion fail.
  EXPECT_FALSE(EncodeRuns(u"x \u4E00").ok);
  TEncoded kept = EncodeRuns(u"x \u4E00 y", false, true);
  EXPECT_TRUE(kept.ok);
  EXPECT_EQ(kept.bytes, "x  y");
}

TEST(UnicodeToLegacyTest, ListedBracketedMarkersPassThroughAsUTF8) {
  TStrArray* saved = gOperatorNames;
  TStrArray names;
  for (int i = 1; i <= 23; ++i) names.Add("[W" + std::to_string(i) + "]");
  names.Put("[VERSE]", 9);
  gOperatorNames = &names;
  TEncoded e = EncodeRuns(u"[VERSE \u4E00] \u03BB [OTHER \u4E00]");
  EXPECT_FALSE(e.ok);  // the unlisted marker does not pass
  e = EncodeRuns(u"[VERSE \u4E00\U0001D504] \u03BB");
  gOperatorNames = saved;
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.bytes, "[VERSE \xE4\xB8\x80\xF0\x9D\x94\x84] l");
  EXPECT_EQ(e.runs, (RunPairs{{16, 2}}));
}

TEST(UnicodeToLegacyTest, FallbackIsReportedAsUTF8) {
  // Whatever run came before the failing character, the bytes are UTF-8 and
  // are labelled so, never with a legacy font's code.
  for (const std::string text : {"\u4E00", "\u03BB\u03CC\u03B3\u03BF\u03C2 \u4E00", "abc \u05D0 \u4E00",
                                 "\u1FBC", "\u05C6"}) {
    SCOPED_TRACE(text);
    int16_t script = 77;
    std::string result;
    UnicodeToLegacyText(text, script, result);
    EXPECT_EQ(script, kScriptUTF8);
    EXPECT_EQ(result, text);
    std::string back;
    LegacyTextToUnicode(result, script, back);
    EXPECT_EQ(back, text);
  }
  int16_t script = 77;
  std::string result = "old";
  UnicodeToLegacyText("", script, result);
  EXPECT_EQ(script, 77);
  EXPECT_EQ(result, "");
  UnicodeToLegacyText("\u03B1 b", script, result);
  EXPECT_EQ(script, kScriptGreek);
  UnicodeToLegacyText("b \u03B1", script, result);
  EXPECT_EQ(script, kScriptGreek);
  UnicodeToLegacyText("plain", script, result);
  EXPECT_EQ(script, kScriptLatin);
}

TEST(UnicodeToLegacyTest, StylesMoveWithTheirCharacters) {
  TStyleInfoArray styles;
  for (int start : {0, 2, 6}) {
    auto* rec = new TStyleInfoRec();
    rec->stStartChar = start;
    styles.Add(rec);
  }
  // U+1F84 becomes three bytes, so the later runs start further on.
  std::u16string text = u"\u1F84ab\u4E00";
  TCharArray* chars = CharArrayFromUStr(text);
  int32_t length = static_cast<int32_t>(text.size()) * 2;
  TLongPairArray* runs = nullptr;
  bool ok = false;
  UTF16CharsToLegacy(chars, &styles, true, ok, runs, length, false);
  EXPECT_TRUE(ok);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(styles.GetRec(1)->stStartChar, 0);
  EXPECT_EQ(styles.GetRec(2)->stStartChar, 3);
  EXPECT_EQ(styles.GetRec(3)->stStartChar, 5);
  delete runs;
  delete chars;

  for (int i = 1; i <= 3; ++i) styles.GetRec(i)->stStartChar = (i - 1) * 2;
  TCharArray utf16(0);
  utf16.SetUStr(u"\u05D0b\U0001D504");
  length = 8;
  bool empty = true;
  UTF16CharsToUTF8(utf16, &styles, length, empty);
  EXPECT_FALSE(empty);
  EXPECT_EQ(length, 7);
  EXPECT_EQ(styles.GetRec(2)->stStartChar, 2);
  EXPECT_EQ(styles.GetRec(3)->stStartChar, 3);
  styles.FreeAll();
}

TEST(UnicodeToLegacyTest, GreekEncoder) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\u1F00\u1F10\u1F40\u1F60", Bytes({'a', 238, 'e', 250, 'o', 106, 'w', 238})},
      {u"\u1FA0\u1F80\u1F84\u1F94", Bytes({'w', 246, 238, 'a', 246, 238, 'a', 246, 224, 'h', 175, 193})},
      {u"\u1F0C\u1FEC\u1FB8\u1FC8\u1FC9\u1FCA\u1FCB", Bytes({218, 'A', 239, 'R', 159, 'A', 142, 'E', 135, 'E', 142, 'H', 135, 'H'})},
      {u"\u038E\u1FEB\u03AA\u03C2\u03C3", Bytes({135, 'U', 135, 'U', 'I', 172, 167, 's'})},
      // Capitals with prosgegrammeni and a breathing are written, not dropped.
      {u"\u1F88\u1F9D\u1FAF", Bytes({198, 'A', 246, 221, 'H', 175, 222, 'W', 246})},
      // Decomposed marks fit their letter and merge with the mark before.
      {u"\u03B1\u0313\u0301", Bytes({'a', 224})},
      {u"\u03B5\u0301 \u0301", Bytes({'e', 214, ' ', 214})},
      {u"\u2C80\u2C81\u2CB1", Bytes({'A', 'a', 'w'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TEncoded e = EncodeRuns(c.text);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(ByteList(e.bytes), ByteList(c.bytes));
  }
  EXPECT_EQ(Decode(kScriptGreek, Bytes({198, 'A', 246})), U8(u"\u0391\u0313\u0345"));
  for (char16_t refused : {u'\u1FBC', u'\u1FCC', u'\u1FFC', u'\u0378', u'\u2C8A'})
    EXPECT_FALSE(EncodeRuns(std::u16string(1, refused)).ok) << static_cast<int>(refused);
}

TEST(UnicodeToLegacyTest, HebrewEncoder) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\u05D1\u05B7 \u05D2\u05B7 \u05D3\u05B7 \u05DA\u05B7", Bytes({'b', 65, ' ', 'g', 129, ' ', 'd', 140, ' ', 'K', 198})},
      {u"\u05D1\u05B7\u05BD", Bytes({'b', 65, 96})},
      {u"\u05E9\u05C2 \u05E9\u05C1 \u05D1\u05C2", Bytes({'c', ' ', 'v', ' ', 'b'})},
      {u"\u05D5\u05B9 \u05DC\u05B9 \u05D1\u05B9", Bytes({191, 'w', ' ', 'l', 191, ' ', 'b', 79})},
      {u"\u05D3\u05D5\u05B9", Bytes({'d', 191, 'w'})},
      {u"\u05D1\u05B3\u05D1\u05BD", Bytes({'b', 141, 'b', 136})},
      {u"\u05D9\u05BC \u05D0\u05BC \u05E4\u05BC", Bytes({'y', 180, ' ', 'a', 174, ' ', 'p', 242})},
      {u"\uFB2C\uFB4B\uFB4F", Bytes({'v', 242, 191, 'w', 'a', 'l'})},
      {u"\u05BE\u2038\u25E6", Bytes({95, 94, 92})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TEncoded e = EncodeRuns(c.text);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(ByteList(e.bytes), ByteList(c.bytes));
  }
  EXPECT_EQ(Decode(kScriptHebrew, Bytes({'d', 191, 'w'})), U8(u"\u05D3\u05D5\u05B9"));
  EXPECT_FALSE(EncodeRuns(u"\u05C6").ok);
}

TEST(UnicodeToLegacyTest, TransliterationEncoder) {
  struct Case {
    std::u16string text;
    std::string bytes;
    int16_t script;
  };
  const Case cases[] = {
      {u"\u1E25", Bytes({'h', 189}), kScriptTranslit},
      {u"\u0161\u0101\u012B", Bytes({'s', 180, 'a', 207, 246, 138}), kScriptTranslit},
      {u"\u00E1", Bytes({135}), kScriptLatin},
      {u"a\u0331m\u0331i\u0304", Bytes({'a', 197, 'm', 254, 'i', 138}), kScriptTranslit},
      {u"\u1E5B\u1E5A\u01F9\u1E81", Bytes({'r', 189, 'R', 252, 'n', 143, 'w', 143}), kScriptTranslit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TEncoded e = EncodeRuns(c.text);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(ByteList(e.bytes), ByteList(c.bytes));
    EXPECT_EQ(e.runs.empty() ? kScriptLatin : e.runs[0].second, c.script);
  }
  EXPECT_FALSE(EncodeRuns(u"\u1E5C").ok);
}

TEST(UnicodeToLegacyTest, ArabicAndSyriacShaping) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\u0628\u0633\u0645", Bytes({186, 130, 'M'})},
      {u"\u0628\u0633\u0645 \u0627\u0644\u0644\u0647", Bytes({186, 130, 'M', ' ', 'a', 194, 241, 'H'})},
      {u"\u0644\u0627", Bytes({193, 170})},
      {u"\u0633\u0644\u0627\u0645", Bytes({141, 163, 162, 'm'})},
      {u"\u0628", Bytes({'b'})},
      {u"\u0628\u064C", Bytes({'b', 133})},
      {u"\u0622", Bytes({'a', 204})},
      {u"\u072B\u0720\u0721\u0710", Bytes({195, 241, 229, 'A'})},
      {u"\u0710\u0712\u0710", Bytes({'a', 186, 'A'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TEncoded e = EncodeRuns(c.text);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(ByteList(e.bytes), ByteList(c.bytes));
  }
  EXPECT_FALSE(EncodeRuns(u"\uFE91").ok);
  // A byte before the Arabic run is never reshaped, though the first Arabic
  // letter takes its form from the byte before it whatever its script.
  TEncoded mixed = EncodeRuns(u"\u05D1\u0628");
  EXPECT_EQ(ByteList(mixed.bytes), ByteList(Bytes({'b', 'B'})));
  EXPECT_EQ(mixed.runs, (RunPairs{{0, 3}, {1, 7}}));
}

TEST(ScriptClassesTest, CharacterClasses) {
  struct Case {
    char16_t c;
    int16_t script;
    int16_t nonLatin;
    bool rtl;
  };
  const Case cases[] = {
      {u'a', 1, -1, false},        {u'\u03B1', 2, 2, false},    {u'\u1F00', 2, 2, false},
      {u'\u03E2', 10, 2, false},   {u'\u2C80', 10, 10, false},  {u'\u05D0', 3, 3, true},
      {u'\u25E6', 3, 3, true},     {u'\uFB2A', 3, 3, true},     {u'\u0627', 7, 7, true},
      {u'\uFB50', 7, 7, true},     {u'\u0710', 6, 6, true},     {u'\u1E25', 4, -1, false},
      {u'\u0131', 4, -1, false},   {u'\u2032', 1, -1, false},   {u'\u2E00', 5, -1, false},
      {u'\u00B0', 5, -1, false},   {u'\u4E00', 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    int16_t s = 0;
    ScriptOfChar(c.c, s);
    EXPECT_EQ(s, c.script);
    NonLatinScriptOfChar(c.c, s);
    EXPECT_EQ(s, c.nonLatin);
    EXPECT_EQ(IsRightToLeftChar(c.c), c.rtl);
  }
  EXPECT_TRUE(UStrHasRightToLeftChar(u"abc \u05D0"));
  EXPECT_FALSE(UStrHasRightToLeftChar(u"abc"));
  EXPECT_TRUE(IsCombiningMark(u'\u0301'));
  EXPECT_TRUE(IsCombiningMark(u'\uFE2F'));
  EXPECT_FALSE(IsCombiningMark(u'\u0370'));
  uint8_t b = 0xE7;  // MacRoman Á
  bool folded = false;
  MacRomanFoldAccent(b, folded);
  EXPECT_TRUE(folded);
  EXPECT_EQ(b, 'a');
  b = 'q';
  MacRomanFoldAccent(b, folded);
  EXPECT_FALSE(folded);
  std::string wasla = "\xD9\xB1-\xEF\xAD\x90-\xEF\xAD\x91";
  NormalizeAlefWasla(wasla);
  EXPECT_EQ(wasla, "\xD8\xA7-\xD8\xA7-\xD8\xA7");
}

TEST(GlyphVariantsTest, SearchPatternsOfSameMarkGlyphs) {
  struct Case {
    void (*variants)(uint8_t, std::string&);
    uint8_t byte;
    std::string want;
  };
  const Case cases[] = {
      {GreekGlyphVariants, 192, Bytes({214, 47, 192, 218, 221, 166, 193, 224, 188, 162, 226, 135})},
      {GreekGlyphVariants, 'a', "a"},
      {HebrewGlyphVariants, 255, Bytes({84, 160, 255, 186})},
      {HebrewGlyphVariants, 'b', "b"},
      {ArabicGlyphVariants, 205, Bytes({36, 221, 37, 205})},
      {SyriacGlyphVariants, 200, Bytes({199, 92, 200})},
      {SyriacGlyphVariants, 201, Bytes({201, 59, 242})},
  };
  for (const Case& c : cases) {
    std::string pattern = "old";
    c.variants(c.byte, pattern);
    EXPECT_EQ(ByteList(pattern), ByteList(c.want)) << static_cast<int>(c.byte);
  }
}
