// Transliteration of Greek and Hebrew legacy text, the byte layouts of other
// parties' Greek and Hebrew fonts, and text typed in their import layouts.

#include <gtest/gtest.h>

#include "../text_test_utils.h"
#include "text/scripts/greek_export.h"
#include "text/scripts/hebrew_export.h"
#include "text/scripts/hebrew_translit.h"

using namespace textest;

namespace {

// A Greek word transliterated byte by byte, as the exporter walks it.
std::string GreekTranslit(const std::string& word, bool plain, bool longMarks) {
  std::string out;
  for (size_t k = 0; k < word.size(); ++k) {
    uint8_t c = static_cast<uint8_t>(word[k]);
    uint8_t second = 0;
    uint8_t previous = k > 0 ? static_cast<uint8_t>(word[k - 1]) : ' ';
    uint8_t next = k + 1 < word.size() ? static_cast<uint8_t>(word[k + 1]) : ' ';
    GreekTransliterateChar(c, second, previous, next, plain, longMarks);
    if (c != 0) out.push_back(static_cast<char>(c));
    if (second != 0) out.push_back(static_cast<char>(second));
  }
  return out;
}

// A Hebrew text transliterated as its callers walk it: previous2 skips the
// consonant of a dagesh.
std::string HebrewTranslit(const std::string& text, bool plain, bool wordMode = false) {
  std::string out;
  uint8_t previous1 = ' ', previous2 = ' ';
  for (size_t k = 0; k < text.size(); ++k) {
    uint8_t c = static_cast<uint8_t>(text[k]);
    uint8_t next1 = k + 1 < text.size() ? static_cast<uint8_t>(text[k + 1]) : ' ';
    uint8_t next2 = k + 2 < text.size() ? static_cast<uint8_t>(text[k + 2]) : ' ';
    uint8_t x = c, second = 0;
    HebrewTransliterateChar(x, second, previous2, previous1, next1, next2, plain, wordMode);
    if (x != 0) out.push_back(static_cast<char>(x));
    if (second != 0) out.push_back(static_cast<char>(second));
    if (c != ';' && c != 0xAE && c != 0xB4 && c != 0xBD && c != 0xC9 && c != 0xF2) previous2 = previous1;
    previous1 = c;
  }
  return out;
}

}  // namespace

TEST(GreekExportTest, Transliteration) {
  struct Case {
    std::string word;
    bool plain, longMarks;
    std::string want;
  };
  const Case cases[] = {
      {"au", false, false, "au"},
      {"ku", false, false, "ky"},
      {"ui", false, false, "ui"},
      {"h", true, false, "e"},
      {"h", false, false, Bytes({'e', 0xCF})},
      {"W", true, true, Bytes({'O', 0xCE})},
      {Bytes({'l', 'o', 0x2F, 'g', 'o', 0xA7}), false, false, "logos"},
      {Bytes({'a', 0xF0, 'g', 'i', 'o', 's'}), false, false, "ahgios"},  // the caller moves the h
      {Bytes({'q', 'e', 'o', 's', ':'}), true, false, "theos;"},
      {Bytes({'a', 'l', 'l', 0xC6, ' '}), true, false, Bytes({'a', 'l', 'l', 0xD5, ' '})},
      {Bytes({0xC6, 'A'}), true, false, "A"},
      {"_", true, false, "_"},
      {"_", false, false, Bytes({0xD1})},
      {"!*+=|", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(ByteList(c.word)));
    EXPECT_EQ(ByteList(GreekTranslit(c.word, c.plain, c.longMarks)), ByteList(c.want));
  }
}

TEST(GreekExportTest, OutsideFontsAndImport) {
  struct Case {
    void (*convert)(uint8_t&);
    uint8_t in, want;
  };
  const Case cases[] = {
      {GreekToSPIonic, 'c', 'x'}, {GreekToSPIonic, 'x', 'c'}, {GreekToSPIonic, 0xA7, 'j'},
      {GreekToSPIonic, 'a', 0},   {GreekToSPIonic, 0xFE, ' '}, {GreekToTekniaGreek, 'a', 0},
      {GreekToTekniaGreek, 0x4A, 0x4A}, {GreekToTekniaGreek, 0xC8, 0xFD}, {GreekToGraecaII, 0xFB, 'J'},
      {GreekToGraecaII, 0x8D, 0xF5},
  };
  for (const Case& c : cases) {
    uint8_t b = c.in;
    c.convert(b);
    EXPECT_EQ(b, c.want) << static_cast<int>(c.in);
  }
  struct Import {
    std::string typed;
    std::string want;
  };
  const Import imports[] = {
      {"e[", Bytes({'e', 0xBC})}, {"a]", Bytes({'a', 0xB1})}, {"a=", Bytes({'a', 0xA1})},
      {"h=", Bytes({'h', 0xAA})}, {"h/|", Bytes({'h', 'v', 0xAF})}, {"a|", Bytes({'a', 0xF6})},
      {"i?", Bytes({'i', 0xCF})}, {"o,|", Bytes({'o', '/', 0xBF})}, {"j", Bytes({0xA7})},
  };
  for (const Import& c : imports) {
    std::string result;
    GreekImportToLegacy(c.typed, result);
    EXPECT_EQ(ByteList(result), ByteList(c.want)) << c.typed;
  }
}

TEST(HebrewTranslitTest, Words) {
  struct Case {
    std::string text;
    bool plain;
    std::string want;
  };
  const Case cases[] = {
      {"b;A", false, "ba"},                                          // dagesh at a word start
      {"Ab;A", false, "abba"},                                       // after a vowel: doubled
      {"AbA", false, Bytes({'a', 'b', 0xC5, 'a'})},                  // spirant
      {"AbA", true, "ava"},
      {"bA", true, "ba"},
      {"AbVd", false, Bytes({'a', 'b', 0xC5, 'd', 0xC5})},          // silent sheva dropped
      {"bVd", false, Bytes({'b', 0xC5, 0xA4, 'd', 0xC5})},          // spoken at a word start
      {"mDlVk", false, Bytes({'m', 'o', 'l', 'k', 0xC5})},           // qamats before a sheva: short o
      {"mDah", false, Bytes({'m', 'a', 0xCF, '}', 'h'})},
      {"dOw", false, Bytes({'d', 0xC5, 'o', 0xA8})},                 // holam male
      {"dw;", false, Bytes({'d', 0xC5, 'u', 0xA8})},                 // shureq
      {"mDh", false, Bytes({'m', 'a', 0xA8})},
      {"mDh", true, "ma"},
      {"aA", true, Bytes({0xD5, 'a'})},
      {"AP;:", false, "app:"},
      {"AP;:", true, "aff:"},
      {"AP; ", false, "ap "},                                        // no doubling before a blank
      {"(_)", false, ")-("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(ByteList(c.text)));
    EXPECT_EQ(ByteList(HebrewTranslit(c.text, c.plain)), ByteList(c.want));
  }
  EXPECT_EQ(HebrewTranslit("aA", true, true), "}a");
}

TEST(HebrewExportTest, OutsideFontClusters) {
  struct Case {
    bool spTiberian;
    bool hebraica;
    std::string cluster;
    std::string want;
    bool swap;
  };
  const Case cases[] = {
      {true, false, "b;A", "a@b", false},
      {true, false, Bytes({'b', 'A', 0x97}), "3ab", false},
      {true, false, Bytes({'c', 0, 'A'}), "a&#", false},
      {true, false, "KD", "1K", false},
      {true, false, "A", "a", true},
      {false, true, "b;", Bytes({'B', 0}), false},
      {false, true, "N", Bytes({0xF7}), false},
      {false, false, "N", Bytes({0xF6}), false},
      {false, true, Bytes({'d', 0x8C}), "\"d", false},
      {false, true, Bytes({'K', 0x4A}), Bytes({'J', 0}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(ByteList(c.cluster)));
    std::string cluster = c.cluster;
    bool swap = !c.swap;
    if (c.spTiberian) HebrewClusterToSPTiberian(cluster, swap);
    else HebrewClusterToHebraica(cluster, c.hebraica, swap);
    EXPECT_EQ(ByteList(cluster), ByteList(c.want));
    EXPECT_EQ(swap, c.swap);
  }
}

TEST(HebrewExportTest, ImportFromVisualLayout) {
  struct Case {
    std::string typed;
    std::string want;
  };
  const Case cases[] = {
      {"B", "b;"},
      {"b.", "bV"},
      {"d;.", Bytes({'d', 'A', 0xC3})},
      {"g.;", Bytes({'g', 'V', 0x81})},
      {"a.{", Bytes({0xBF, 'a', 'V'})},
      {"l.{", Bytes({'l', 'V', 0xBF})},
      {"rb", "br"},                 // visual order becomes reading order
      {"rb\nmt", "br\ntm"},         // line by line
      {"n.", Bytes({'n', 0xD7})},   // a lone sheva fits its own consonant
  };
  for (const Case& c : cases) {
    std::string result;
    HebrewImportToLegacy(c.typed, result);
    EXPECT_EQ(ByteList(result), ByteList(c.want)) << c.typed;
  }
}
