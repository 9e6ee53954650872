// Typing aids: keyboard maps, mark glyphs fitted to their letter, and the
// joining forms of Syriac and Arabic letters and their neighbours.

#include <gtest/gtest.h>

#include "../text_test_utils.h"
#include "text/typing/greek_marks.h"
#include "text/typing/hebrew_points.h"
#include "text/typing/joining_forms.h"
#include "text/typing/keyboards.h"
#include "text/typing/mark_fitting.h"

using namespace textest;

TEST(KeyboardsTest, GreekAndHebrewKeys) {
  struct Case {
    uint8_t key;
    bool control, shift;
    uint8_t want;
  };
  const Case greek[] = {
      {'w', false, false, 0xA7}, {'"', false, false, 'j'}, {'\'', false, false, 'j'}, {'"', true, false, '"'},
      {'\'', true, false, '\''}, {'\'', true, true, '"'},  {'a', false, false, 'a'}, {'c', false, false, 'y'},
      {0xCE, false, false, 0xFC}, {'_', false, false, 0xB0},
  };
  for (const Case& c : greek) {
    uint8_t b = c.key;
    GreekKeyboardChar(b, c.control, c.shift);
    EXPECT_EQ(b, c.want) << static_cast<int>(c.key);
  }
  uint8_t b = '7';
  HebrewKeyboardChar(b, false);
  EXPECT_EQ(b, '7');
  b = '7';
  HebrewKeyboardChar(b, true);
  EXPECT_EQ(b, 'A');
  b = 't';
  HebrewKeyboardChar(b, true);
  EXPECT_EQ(b, 'a');
  b = 0xBE;
  HebrewKeyboardChar(b, false);
  EXPECT_EQ(b, 'S');
  EXPECT_TRUE(IsLegacyWordBreak(false, ';'));
  EXPECT_FALSE(IsLegacyWordBreak(true, ';'));
  EXPECT_TRUE(IsLegacyWordBreak(true, '_'));
  EXPECT_FALSE(IsLegacyWordBreak(false, '_'));
}

TEST(GreekMarksTest, PlaceAndMerge) {
  struct Case {
    uint8_t previous2, previous1, typed;
    uint8_t want;
    bool merged;
  };
  const Case cases[] = {
      {' ', 'a', '/', 0xC0, false},
      {' ', 'e', '/', 0xD6, false},
      {'a', 0xEE, '/', 0xE0, true},   // smooth breathing + acute on a wide letter
      {'a', 0xC8, '/', '/', false},   // two accents do not combine: unchanged
      {' ', 'u', 0xCF, 0xAC, false},  // diaeresis over u
      {' ', 'a', 0xCF, 0xCF, false},  // not over a
      {'h', 0xAF, '\\', '\\', false}, // past the iota subscript onto the vowel
      {'a', 0xF6, 'v', 0xD7, false},
      {' ', 0xC6, '/', 0xDA, true},   // accent after a capital breathing
      {' ', 0xEF, 'j', 'j', false},   // a breathing after it stays
      {'i', 0xCF, '/', 0xCE, true},
      {'u', 0xCF, '/', '/', false},   // the diaeresis with accent only over i
      {' ', 'k', '/', '/', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>{c.previous2, c.previous1, c.typed}));
    uint8_t typed = c.typed;
    bool merged = !c.merged;
    GreekPlaceMark(c.previous2, c.previous1, false, merged, typed);
    EXPECT_EQ(typed, c.want);
    EXPECT_EQ(merged, c.merged);
  }
  uint8_t glyph = 0xEF;
  bool merged = false;
  GreekMergeCapitalBreathing(0xC8, glyph, merged);
  EXPECT_TRUE(merged);
  EXPECT_EQ(glyph, 0xDF);
  glyph = 0xEF;
  GreekMergeCapitalBreathing(0xCF, glyph, merged);
  EXPECT_FALSE(merged);
  EXPECT_EQ(glyph, 0xEF);

  uint8_t typed = 0xC1;
  GreekFitCombinedMark('w', typed);
  EXPECT_EQ(typed, 0xE0);
  typed = 0xC1;
  GreekFitCombinedMark('k', typed);
  EXPECT_EQ(typed, 0xC1);
  for (auto [letter, want] : std::vector<std::pair<uint8_t, uint8_t>>{{'o', 0xBF}, {'w', 0xF6}, {'h', 0xAF}, {'k', 0x7C}}) {
    typed = 0x7C;
    GreekPlaceIotaSubscript(' ', letter, false, typed);
    EXPECT_EQ(typed, want) << letter;
  }
  typed = 0xAF;
  GreekPlaceIotaSubscript('a', 0xC0, false, typed);
  EXPECT_EQ(typed, 0xF6);
}

TEST(HebrewPointsTest, PointAndDageshGlyphs) {
  struct Case {
    uint8_t consonant, typed, want;
  };
  const Case cases[] = {
      {'g', 'A', 0x81}, {'K', 'A', 0xC6}, {'b', 'A', 'A'},   {'b', 0x81, 'A'},   {'r', 'V', 0xC3},
      {'q', 'V', 'V'},  {'q', 'I', 'I'},  {'q', 'D', 0xB6},  {'n', 0xC6, 0xC6},  {'b', 0xC6, 'A'},
      {'K', 0xD7, 0x4A}, {'y', 0x7C, 0xC8}, {'d', 0xAF, 0xC7}, {'b', 'O', 'O'},
  };
  for (const Case& c : cases) {
    uint8_t typed = c.typed;
    HebrewFitPoint(c.consonant, typed);
    EXPECT_EQ(typed, c.want) << c.consonant << " " << static_cast<int>(c.typed);
  }
  uint8_t p2 = 'b', p1 = ';';
  EXPECT_TRUE(HebrewPointCarrier(p2, p1));
  EXPECT_EQ(p1, 'b');
  p2 = ' ';
  p1 = 'A';
  EXPECT_FALSE(HebrewPointCarrier(p2, p1));
  uint8_t typed = ';';
  HebrewDageshGlyph('y', typed);
  EXPECT_EQ(typed, 0xB4);
  HebrewDageshGlyph('k', typed);
  EXPECT_EQ(typed, ';');
  p2 = 'b';
  p1 = ';';
  EXPECT_FALSE(HebrewDageshCarrier(p2, p1));
  p2 = 'b';
  p1 = 'A';
  EXPECT_TRUE(HebrewDageshCarrier(p2, p1));
}

TEST(MarkFittingTest, TransliterationAndUncialMarks) {
  struct Case {
    uint8_t base, typed, want;
  };
  const Case translit[] = {
      {'A', 0x8E, 0x83}, {'a', 0x83, 0x8E}, {'i', 0xCF, 0x8A}, {'I', 0xCF, 0x80}, {'g', 0xBD, 0xBD},
      {'g', 0xFC, 0xFC}, {'m', 0xBD, 0xFC}, {'j', 0xFB, 0xFB}, {'1', 0x83, 0x83}, {'a', 0xBA, 0xBA},
  };
  for (const Case& c : translit) {
    uint8_t typed = c.typed;
    TranslitFitMark(c.base, typed);
    EXPECT_EQ(typed, c.want) << c.base << " " << static_cast<int>(c.typed);
  }
  EXPECT_TRUE(IsTranslitMark(0x83));
  EXPECT_FALSE(IsTranslitMark('a'));
  const Case uncial[] = {
      {'A', '\\', 0xAD}, {'a', 0xAD, 0xC7}, {'I', 0x24, 0x23}, {'w', 0xA1, 0xA1}, {'b', 0xAD, 0xAD},
      {0xEA, 0xAA, 0xC1},
  };
  for (const Case& c : uncial) {
    uint8_t typed = c.typed;
    UncialFitMark(c.base, typed);
    EXPECT_EQ(typed, c.want) << static_cast<int>(c.base) << " " << static_cast<int>(c.typed);
  }
}

namespace {

struct TTyped {
  uint8_t typed, newPrev, newNext;
};

TTyped TypeSyriac(uint8_t p2, uint8_t p1, uint8_t n1, uint8_t n2, uint8_t typed) {
  TTyped t{typed, 0, 0};
  int32_t state = 0;
  SyriacTypeChar(p2, p1, n1, n2, t.typed, t.newPrev, t.newNext, state);
  return t;
}

TTyped TypeArabic(uint8_t p2, uint8_t p1, uint8_t n1, uint8_t n2, uint8_t typed) {
  TTyped t{typed, 0, 0};
  int32_t state = 0;
  ArabicTypeChar(p2, p1, n1, n2, t.typed, t.newPrev, t.newNext, state);
  return t;
}

}  // namespace

TEST(JoiningFormsTest, TypingSyriacAndArabic) {
  struct Case {
    const char* what;
    TTyped got;
    TTyped want;
  };
  const Case cases[] = {
      {"Syriac b after l", TypeSyriac(' ', 'l', ' ', ' ', 'b'), {'B', 0xC2, ' '}},
      {"Syriac b after L", TypeSyriac('b', 'L', ' ', ' ', 'b'), {'B', 0xF1, ' '}},
      {"space after initial beth", TypeSyriac(' ', 0xBA, ' ', ' ', ' '), {' ', 'b', ' '}},
      {"Syriac d after a joining letter", TypeSyriac(' ', 'l', ' ', ' ', 'd'), {'D', 0xC2, ' '}},
      {"Syriac b after d", TypeSyriac(' ', 'd', ' ', ' ', 'b'), {'b', ' ', ' '}},
      {"Syriac b before k", TypeSyriac(' ', ' ', 'k', ' ', 'b'), {0xBA, ' ', 'K'}},
      {"Syriac pthaha after b", TypeSyriac(' ', 'b', ' ', ' ', 0x80), {0x87, ' ', ' '}},
      {"Syriac qushshaya after d", TypeSyriac(' ', 'd', ' ', ' ', ';'), {0xC9, ' ', ' '}},
      {"Arabic alef after L", TypeArabic('b', 'L', ' ', ' ', 'a'), {0xA2, 0xA3, ' '}},
      {"Arabic space inside lam-alef", TypeArabic(' ', 0xA3, 0xA2, ' ', ' '), {' ', 'L', 'A'}},
      {"Arabic hamza after a joining letter", TypeArabic(' ', 'b', ' ', ' ', '#'), {0x7C, 0xBA, ' '}},
      {"Arabic kasra after b", TypeArabic(' ', 'b', ' ', ' ', 0x84), {0x84, ' ', ' '}},
      {"Arabic kasra after b and shadda", TypeArabic('b', 0x9C, ' ', ' ', 0x84), {0x92, ' ', ' '}},
      {"Arabic lam before alef", TypeArabic(' ', ' ', 'a', ' ', 'l'), {0xC1, ' ', 0xAA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got.typed, c.want.typed);
    EXPECT_EQ(c.got.newPrev, c.want.newPrev);
    EXPECT_EQ(c.got.newNext, c.want.newNext);
  }
  EXPECT_TRUE(ArabicNoJoinAfter('a'));
  EXPECT_FALSE(ArabicNoJoinAfter(0xD0));
  EXPECT_TRUE(SyriacNoJoinAfter(0x8C));
  EXPECT_FALSE(SyriacNoJoinAfter(0xF1));
}
