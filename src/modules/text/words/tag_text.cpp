#include "modules/text/words/tag_text.h"

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/language_rules.h"
#include "modules/text/words/tag_order.h"
#include "platform/text/string_lists.h"

namespace {

struct TCode {
  uint8_t ch;
  uint8_t value;
};
// Each table ends with a {0, 0} entry.
using TDecoder = const TCode*;

int16_t Decode(TDecoder table, uint8_t ch) {
  if (table == nullptr) return 0;
  for (; table->ch != 0; ++table)
    if (table->ch == ch) return table->value;
  return 0;
}

// Shared decoders.
constexpr TCode kMfn[] = {{'m', 1}, {'f', 2}, {'n', 3}, {0, 0}};
constexpr TCode kMfbc[] = {{'m', 1}, {'f', 2}, {'b', 3}, {'c', 4}, {0, 0}};
constexpr TCode kMfbc3[] = {{'m', 1}, {'f', 2}, {'b', 3}, {'c', 3}, {0, 0}};
constexpr TCode kSpd[] = {{'s', 1}, {'p', 2}, {'d', 3}, {0, 0}};
constexpr TCode kNgdavbl[] = {{'n', 1}, {'g', 2}, {'d', 3}, {'a', 4}, {'v', 5}, {'b', 6}, {'l', 7}, {0, 0}};
constexpr TCode k123[] = {{'1', 1}, {'2', 2}, {'3', 3}, {0, 0}};
constexpr TCode kNag[] = {{'n', 1}, {'a', 2}, {'g', 3}, {0, 0}};
constexpr TCode kS[] = {{'s', 1}, {0, 0}};

// Part-of-speech letters.
constexpr TCode kGreekPos[] = {{'J', 1}, {'B', 2}, {'A', 3}, {'C', 4},  {'M', 5},  {'I', 6},
                               {'N', 7}, {'T', 8}, {'P', 9}, {'O', 10}, {'V', 11}, {'R', 12}, {0, 0}};
constexpr TCode kHebrewPos[] = {{'A', 1}, {'N', 2}, {'X', 3}, {'P', 4}, {'O', 5}, {'S', 6}, {'V', 7}, {0, 0}};
constexpr TCode kSyntaxPos[] = {{'N', 1}, {'O', 2}, {'P', 3}, {'C', 4}, {'A', 5}, {'V', 6}, {'R', 7}, {0, 0}};

// Greek tables.
constexpr TCode kGkA[] = {{'x', 1}, {'c', 2}, {'s', 3}, {'n', 4},  {'p', 5},  {'t', 6},
                          {'l', 7}, {'f', 8}, {'q', 9}, {'d', 10}, {'i', 11}, {'m', 12}, {0, 0}};
constexpr TCode kGkB[] = {{'p', 1}, {'s', 2}, {'d', 3}, {'g', 4},  {'f', 5},  {'i', 6},
                          {'c', 7}, {'o', 8}, {'n', 9}, {'r', 10}, {'v', 11}, {0, 0}};
constexpr TCode kGkC1[] = {{'c', 1}, {'s', 2}, {0, 0}};
constexpr TCode kGkC2[] = {{'b', 1},  {'c', 2},  {'d', 3},  {'g', 4},  {'k', 5},  {'q', 6},  {'x', 7},
                           {'v', 8},  {'i', 9},  {'a', 11}, {'e', 12}, {'l', 14}, {'n', 15}, {'p', 16},
                           {'r', 17}, {'s', 18}, {'t', 19}, {'j', 20}, {'u', 21}, {0, 0}};
constexpr TCode kGkD[] = {{'g', 1}, {'d', 2}, {'a', 3}, {'n', 4}, {'b', 5}, {0, 0}};
constexpr TCode kGkE[] = {{'a', 1}, {'f', 2}, {'g', 3}, {'m', 4}, {'n', 5},
                          {'p', 6}, {'s', 7}, {'u', 8}, {'r', 9}, {'h', 10}, {0, 0}};
constexpr TCode kGkF1[] = {{'c', 1}, {'d', 2}, {'f', 3}, {'g', 4}, {'p', 5},
                           {'s', 6}, {'l', 7}, {'x', 8}, {'r', 9}, {0, 0}};
constexpr TCode kGkF2[] = {{'1', 1}, {'2', 2}, {'3', 3}, {'a', 5}, {'s', 6}, {'d', 7}, {'f', 8}, {'i', 9}, {0, 0}};
constexpr TCode kGkV3[] = {{'p', 1}, {'i', 2}, {'f', 3}, {'a', 4}, {'r', 5}, {'l', 6}, {'z', 7}, {0, 0}};
constexpr TCode kGkV4[] = {{'a', 1}, {'m', 2}, {'p', 3}, {'d', 4}, {0, 0}};
constexpr TCode kGkV5[] = {{'i', 1}, {'s', 2}, {'o', 3}, {'m', 4}, {'n', 5},
                           {'p', 6}, {'g', 7}, {'d', 8}, {'u', 9}, {0, 0}};
constexpr TCode kGkNounCase[] = {{'c', 1}, {'p', 2}, {0, 0}};

// Hebrew tables.
constexpr TCode kHbAdjType[] = {{'a', 1}, {'c', 2}, {'d', 3}, {'u', 4}, {'i', 5}, {0, 0}};
constexpr TCode kHbAdjKind[] = {{'c', 1}, {'o', 2}, {'d', 3}, {'g', 4}, {'a', 5},
                                {'p', 6}, {'v', 7}, {'t', 8}, {'l', 9}, {0, 0}};
constexpr TCode kHbNounType[] = {{'c', 1},  {'p', 2},  {'g', 3},  {'t', 4},  {'d', 6},
                                 {'l', 7},  {'a', 8},  {'s', 9},  {'m', 10}, {'r', 11},
                                 {'1', 12}, {'2', 13}, {'n', 14}, {'i', 15}, {0, 0}};
constexpr TCode kHbState[] = {{'a', 1}, {'c', 2}, {'d', 3}, {'i', 4}, {0, 0}};
constexpr TCode kHbP1[] = {{'a', 1},   {'c', 2},   {'d', 3},   {'g', 4},   {'i', 5},   {'n', 6},
                           {'o', 7},   {'p', 8},   {'r', 9},   {'x', 10},  {'e', 11},  {'u', 12},
                           {'m', 13},  {'s', 14},  {'v', 15},  {'b', 16},  {'t', 17},  {'j', 18},
                           {'k', 19},  {'l', 20},  {'h', 21},  {'q', 22},  {0xA4, 23}, {'w', 24},
                           {'y', 25},  {'f', 26},  {'z', 27},  {'1', 28},  {'2', 29},  {'3', 30},
                           {'4', 31},  {'5', 32},  {'6', 33},  {'7', 34},  {'8', 35},  {'9', 36},
                           {0xC1, 37}, {0xAA, 38}, {0xA3, 39}, {0xA2, 40}, {0xB0, 41}, {0, 0}};
constexpr TCode kHbP2[] = {{'a', 1}, {'c', 2}, {'f', 3}, {'d', 4}, {'o', 5}, {'s', 6}, {'p', 7}, {0, 0}};
constexpr TCode kHbO1[] = {{'i', 1}, {'r', 2}, {'d', 3}, {'v', 4}, {'l', 5}, {0, 0}};
constexpr TCode kHbS1[] = {{'p', 1}, {'h', 3}, {'d', 4}, {'n', 5}, {'e', 6}, {'v', 7}, {0, 0}};
constexpr TCode kHbS4[] = {{'e', 1}, {'m', 2}, {'w', 3}, {'y', 4}, {0, 0}};
constexpr TCode kHbV2[] = {{'p', 1}, {'i', 2}, {'w', 3}, {'v', 4}, {'c', 5},
                           {'a', 6}, {'t', 7}, {'s', 8}, {'m', 9}, {0, 0}};
constexpr TCode kHbV6a[] = {{'a', 1}, {'c', 2}, {'d', 3}, {'i', 4}, {0, 0}};
constexpr TCode kHbV6b[] = {{'j', 1}, {'h', 2}, {0, 0}};
constexpr TCode kHbV7[] = {{'s', 1}, {'e', 2}, {'f', 3}, {'g', 4},  {'x', 5}, {'y', 6},
                           {'z', 7}, {'p', 8}, {'q', 9}, {'u', 10}, {'v', 11}, {0, 0}};
constexpr TCode kHbV8[] = {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4},  {'5', 5},  {'6', 6},
                           {'7', 7}, {'8', 8}, {'9', 9}, {'a', 10}, {'b', 11}, {'c', 12}, {0, 0}};
constexpr TCode kHbV1[] = {{'q', 1},   {'n', 2},   {'p', 3},   {'u', 4},   {'t', 5},   {'h', 6},
                           {'o', 7},   {'s', 8},   {'a', 9},   {'b', 10},  {'c', 11},  {'d', 12},
                           {'e', 13},  {'k', 14},  {'m', 15},  {'f', 16},  {'g', 17},  {'i', 18},
                           {'l', 19},  {'y', 20},  {'v', 21},  {'w', 22},  {'z', 23},  {'x', 24},
                           {'7', 25},  {'8', 26},  {'9', 27},  {0xA9, 28}, {0xBA, 29}, {0x8C, 30},
                           {0xA0, 31}, {0xB8, 32}, {0xB9, 33}, {0xC3, 34}, {'2', 56},  {'3', 57},
                           {'4', 58},  {'5', 59},  {'6', 60},  {0xA7, 61}, {0, 0}};
// High letters 0xC1..0xD6 of the stem table, by their letter after 0x80.
constexpr TCode kHbV1High[] = {{'A', 1},  {'B', 2},  {'H', 3},  {'E', 4},  {'S', 5},  {'T', 6},  {'F', 7},
                               {'G', 8},  {'D', 9},  {'I', 10}, {'K', 11}, {'L', 12}, {'V', 13}, {'M', 14},
                               {'N', 15}, {'O', 16}, {'P', 17}, {'Q', 18}, {'R', 19}, {'J', 20}, {0, 0}};

int16_t DecodeHebrewStem(uint8_t ch) {
  int16_t value = Decode(kHbV1, ch);
  if (value == 0 && ch >= 0xC1 && ch <= 0xD6 && ch != 0xC3 && ch != 0xD5) {
    int16_t letter = Decode(kHbV1High, static_cast<uint8_t>(ch - 0x80));
    if (letter != 0) value = static_cast<int16_t>(letter + 35);
  }
  return value;
}

// One category: its list (before the style shift), decoder and how it is shown.
struct TCategory {
  int16_t list = 0;
  TDecoder decoder = nullptr;
  bool paren = false;     // "(" ... ")"
  bool plusParen = false; // "(+" ... ")"
  bool hebrewStem = false;
};

TCategory GreekCategory(int16_t pos, int16_t p) {
  TCategory c;
  switch (pos) {
    case 1:
    case 3: {
      c.list = p == 5 ? 5215 : p == 6 ? 5218 : static_cast<int16_t>(5200 + p);
      c.paren = pos == 1 && p == 5;
      static constexpr TDecoder kByPos[] = {kMfn, kSpd, kNgdavbl, kGkA, kGkB, kS};
      if (p >= 1 && p <= 6) c.decoder = kByPos[p - 1];
      break;
    }
    case 2:
      c.list = p == 2 ? 5218 : 5217;
      c.paren = p == 1;
      c.decoder = p == 1 ? kGkA : p == 2 ? kS : nullptr;
      break;
    case 4:
      c.list = static_cast<int16_t>(5209 + p);
      c.paren = p == 2;
      c.decoder = p == 1 ? kGkC1 : p == 2 ? kGkC2 : nullptr;
      break;
    case 5:
    case 9:
      c.list = 5214;
      c.plusParen = true;
      c.decoder = kGkD;
      break;
    case 7: {
      c.list = p == 3 ? 5219 : p == 4 ? 5216 : p == 5 ? 5218 : static_cast<int16_t>(5200 + p);
      c.paren = p == 4;
      static constexpr TDecoder kByPos[] = {kMfn, kSpd, kNgdavbl, kGkNounCase, kS};
      if (p >= 1 && p <= 5) c.decoder = kByPos[p - 1];
      break;
    }
    case 8:
      c.list = 5209;
      c.paren = p == 1;
      c.decoder = kGkE;
      break;
    case 10: {
      c.list = static_cast<int16_t>(p <= 2 ? 5211 + p : 5198 + p);
      c.paren = p <= 1;
      static constexpr TDecoder kByPos[] = {kGkF1, kGkF2, kMfn, kSpd, kNgdavbl};
      if (p >= 1 && p <= 5) c.decoder = kByPos[p - 1];
      break;
    }
    case 11: {
      if (p == 1) c.list = 5205;
      else if (p == 2 || p == 7) c.list = 5202;
      else if (p >= 3 && p <= 5) c.list = static_cast<int16_t>(5203 + p);
      else if (p == 6) c.list = 5201;
      else if (p == 9) c.list = 5218;
      else c.list = static_cast<int16_t>(5195 + p);
      static constexpr TDecoder kByPos[] = {k123, kSpd, kGkV3, kGkV4, kGkV5, kMfn, kSpd, kNgdavbl, kS};
      if (p >= 1 && p <= 9) c.decoder = kByPos[p - 1];
      break;
    }
    default:  // 6, 12 and unknown: no categories
      break;
  }
  return c;
}

TCategory HebrewCategory(int16_t pos, int16_t p, uint8_t stemChar, bool syntaxDatabaseRule,
                         bool language4) {
  TCategory c;
  auto set = [&c](int16_t list, TDecoder decoder) {
    c.list = list;
    c.decoder = decoder;
  };
  switch (pos) {
    case 1:
      if (p == 1) set(6201, kMfbc);
      else if (p == 2) set(6202, kSpd);
      else if (p == 3) set(6225, kHbAdjType);
      else if (p == 4) set(6217, kHbAdjKind);
      else if (p == 5) set(6220, kNag);
      break;
    case 2:
      if (p == 1) set(6205, kHbNounType);
      else if (p == 2) set(6210, kMfbc3);
      else if (p == 3) set(6202, kSpd);
      else if (p == 4) set(6204, kHbState);
      else if (p == 5) set(6220, kNag);
      break;
    case 4:
      if (p == 1) set(6212, kHbP1);
      else if (p == 2) set(6223, kHbP2);
      else if (p == 3) set(6210, kMfbc3);
      else if (p == 4) set(6202, kSpd);
      else if (p == 5) set(6220, kNag);
      break;
    case 5:
      if (p == 1) set(6211, kHbO1);
      else if (p == 2) set(6203, k123);
      else if (p == 3) set(6201, kMfbc);
      else if (p == 4) set(6216, kSpd);
      else if (p == 5) set(6220, kNag);
      break;
    case 6:
      // Position 1 is settled by the caller (a digit reads another list).
      if (p == 1) set(6213, kHbS1);
      else if (p == 2) set(6215, kMfbc3);
      else if (p == 3) set(6202, kSpd);
      else if (p == 4) set(6218, kHbS4);
      else if (p == 5) set(6220, kNag);
      break;
    case 7:
      if (p == 1) {
        c.list = language4 ? 6221 : 6206;
        c.hebrewStem = true;
      } else if (p == 2) {
        set(GetBoolSetting(kSettingUseModernVerbAspectLabels) ? 6219 : 6207, kHbV2);
      } else if (p == 3) {
        set(6203, k123);
      } else if (p == 4) {
        set(6215, kMfbc3);
      } else if (p == 5) {
        set(6202, kSpd);
      } else if (p == 6) {
        if (syntaxDatabaseRule || stemChar == 's' || stemChar == 't') set(6204, kHbV6a);
        else set(6208, kHbV6b);
      } else if (p == 7) {
        if (language4) set(6220, kNag);
        else set(6209, kHbV7);
      } else if (p == 8) {
        set(6224, kHbV8);
      }
      break;
    default:
      break;
  }
  return c;
}

int16_t DecodeCategory(const TCategory& c, uint8_t ch) {
  return c.hebrewStem ? DecodeHebrewStem(ch) : Decode(c.decoder, ch);
}

int16_t Shifted(int16_t list, int16_t style, int16_t abbreviated, int16_t alternative) {
  if (style == kTagStyleAbbreviated) return static_cast<int16_t>(list + abbreviated);
  if (style == kTagStyleAlternative) return static_cast<int16_t>(list + alternative);
  return list;
}

std::string TagListString(int16_t list, int16_t index) {
  std::string text;
  GetListStringMac(list, index, text);
  return text;
}

void AppendDescription(std::string& out, const std::string& description) {
  if (description.empty()) return;
  out += ' ';
  out += description;
}

}  // namespace

int16_t GreekPartOfSpeech(uint8_t letter) { return Decode(kGreekPos, letter); }
int16_t HebrewPartOfSpeech(uint8_t letter) { return Decode(kHebrewPos, letter); }

void TagToText(std::string& tag, int16_t style, bool hebrew, bool syntaxDatabaseRule,
               bool language4) {
  if (syntaxDatabaseRule) FixSyntaxDatabaseWord(tag);
  hebrew = hebrew || language4;
  int16_t pos = tag.empty() ? 0
                            : hebrew ? HebrewPartOfSpeech(static_cast<uint8_t>(tag[0]))
                                     : GreekPartOfSpeech(static_cast<uint8_t>(tag[0]));
  if (pos == 0) {
    tag.clear();
    return;
  }
  int16_t posList = hebrew ? (style == kTagStyleAlternative ? 6502 : 6000)
                           : (style == kTagStyleAlternative ? 5502 : 5000);
  std::string text = TagListString(posList, pos);

  std::string work = tag;
  uint8_t stemChar = ' ';
  if (!hebrew) {
    if ((pos == 1 || pos == 7 || pos == 10) && work.size() < 6) work.resize(6, '0');
    if (pos == 4 && work.size() < 3) work.resize(3, '0');
  } else if (work[0] == 'V' && work.size() >= 3) {
    stemChar = static_cast<uint8_t>(work[2]);
  }

  for (int16_t k = 1; k <= 19; ++k) {
    int16_t p = hebrew ? HebrewTagPosition(k, pos) : GreekTagPosition(k, pos);
    if (p < 1 || static_cast<size_t>(p) >= work.size()) continue;
    uint8_t ch = static_cast<uint8_t>(work[static_cast<size_t>(p)]);
    std::string description;
    if (hebrew && pos == 6 && p == 1 && ch >= '1' && ch <= '3') {
      description = TagListString(Shifted(6213, style, 500, 700), 1) + " " +
                    TagListString(Shifted(6214, style, 500, 700), Decode(k123, ch));
    } else {
      TCategory c = hebrew ? HebrewCategory(pos, p, stemChar, syntaxDatabaseRule, language4)
                           : GreekCategory(pos, p);
      int16_t value = DecodeCategory(c, ch);
      if (c.list == 0 || value == 0) continue;
      description = TagListString(Shifted(c.list, style, 500, 700), value);
      if (description.empty()) continue;
      if (c.paren) description = "(" + description + ")";
      if (c.plusParen) description = "(+" + description + ")";
    }
    AppendDescription(text, description);
  }
  tag = text;
}

namespace {

constexpr TCode kSxN1[] = {{'c', 1}, {'a', 2}, {'n', 3},  {'e', 4},  {'o', 5},  {'j', 6},  {'p', 7},
                           {'w', 9}, {'h', 10}, {'q', 11}, {'i', 12}, {'m', 13}, {'r', 14}, {'g', 15}, {0, 0}};
constexpr TCode kSxN2[] = {{'m', 1}, {'f', 2}, {'c', 3}, {'n', 4}, {0, 0}};
constexpr TCode kSxN3[] = {{'s', 1}, {'d', 2}, {'p', 3}, {'c', 4}, {'n', 5}, {0, 0}};
constexpr TCode kSxN4[] = {{'n', 1},  {'h', 2},  {'a', 3},  {'p', 4},  {'f', 5},
                           {'g', 6},  {'m', 7},  {'v', 8},  {'o', 9},  {'c', 10},
                           {'d', 11}, {'e', 12}, {'x', 13}, {'s', 14}, {'t', 15}, {0, 0}};
constexpr TCode kSxN6[] = {{'h', 1}, {0, 0}};
constexpr TCode kSxO1[] = {{'b', 1}, {'f', 2}, {'d', 3}, {'t', 4}, {0, 0}};
constexpr TCode kSxO2[] = {{'1', 1}, {'2', 2}, {'3', 3}, {'n', 5}, {'a', 6}, {0, 0}};
constexpr TCode kSxGender[] = {{'m', 1}, {'f', 2}, {'c', 3}, {0, 0}};
constexpr TCode kSxNumber[] = {{'s', 1}, {'d', 2}, {'p', 3}, {0, 0}};
constexpr TCode kSxP1[] = {{'e', 1}, {'f', 2},  {'j', 3},  {'k', 4},  {'l', 5},  {'p', 6},  {'q', 7},
                           {'t', 8}, {'u', 9},  {'v', 10}, {'y', 11}, {'z', 12}, {'o', 13}, {0, 0}};
constexpr TCode kSxP2[] = {{'k', 1},  {'a', 2},  {'b', 3},  {'c', 4},  {'d', 5},  {'f', 6},
                           {'n', 7},  {'o', 8},  {'p', 9},  {'q', 10}, {'r', 11}, {'s', 12},
                           {'t', 13}, {'w', 14}, {'x', 15}, {'y', 16}, {'z', 17}, {0, 0}};
constexpr TCode kSxP3[] = {{'r', 1}, {'s', 2}, {0, 0}};
constexpr TCode kSxC1[] = {{'t', 1}, {'a', 2}, {'w', 3},  {'c', 4},  {'o', 5},  {'b', 6},
                           {'i', 7}, {'s', 8}, {'u', 9}, {'l', 10}, {'e', 11}, {'r', 12}, {0, 0}};
constexpr TCode kSxA1[] = {{'m', 1}, {'a', 2}, {'d', 3}, {'g', 4}, {'n', 5},
                           {'u', 6}, {'x', 7}, {'y', 8}, {'z', 9}, {'q', 10}, {0, 0}};
constexpr TCode kSxA3[] = {{'4', 1}, {'r', 2}, {'s', 3}, {'t', 4}, {0, 0}};
constexpr TCode kSxV1[] = {{'q', 1}, {'s', 2}, {'n', 3}, {'p', 4},  {'u', 5},  {'h', 6},
                           {'o', 7}, {'t', 8}, {'l', 9}, {'a', 11}, {'i', 12}, {'f', 13}, {0, 0}};
constexpr TCode kSxV2[] = {{'t', 1},  {'o', 2},  {'n', 3},  {'p', 4},  {'j', 6},  {'r', 7},
                           {'f', 8},  {'c', 9},  {'i', 10}, {'v', 11}, {'s', 12}, {'m', 13},
                           {'q', 14}, {'h', 15}, {'b', 16}, {0, 0}};
constexpr TCode kSxV3[] = {{'a', 1}, {'m', 2}, {'p', 3}, {'t', 4}, {0, 0}};
constexpr TCode kSxV7[] = {{'h', 1}, {'g', 2}, {0, 0}};
constexpr TCode kSxV8[] = {{'e', 1}, {'a', 2},  {'d', 3},  {'j', 4},  {'k', 5},  {'l', 6},  {'m', 7},
                           {'o', 8}, {'p', 9},  {'r', 10}, {'s', 11}, {'u', 12}, {'y', 13}, {'z', 14}, {0, 0}};
constexpr TCode kSxR1[] = {{'k', 1}, {'x', 2}, {'h', 3}, {'r', 4}, {0, 0}};
constexpr TCode kSxR2[] = {{'r', 1}, {'i', 2}, {0, 0}};

// Noun position 5: r, a..h, j..q, s..z, digits 1..6.
int16_t SyntaxNounFifth(uint8_t ch) {
  if (ch == 'r') return 1;
  if (ch >= 'a' && ch <= 'h') return static_cast<int16_t>(ch - 'a' + 2);
  if (ch >= 'j' && ch <= 'q') return static_cast<int16_t>(ch - 'j' + 10);
  if (ch >= 's' && ch <= 'z') return static_cast<int16_t>(ch - 's' + 18);
  if (ch >= '1' && ch <= '6') return static_cast<int16_t>(ch - '1' + 26);
  return 0;
}

// Adjective position 2: digits, letters, and four high bytes.
int16_t SyntaxAdjectiveSecond(uint8_t ch) {
  if (ch >= '1' && ch <= '9') return static_cast<int16_t>(ch - '0');
  if (ch >= 'a' && ch <= 'z') return static_cast<int16_t>(ch - 'a' + 11);
  switch (ch) {
    case 0xBF: return 37;
    case 0xA0: return 38;
    case 0xB9: return 39;
    case 0xA8: return 40;
    default: return 0;
  }
}

// List and value of a character of the third scheme (list 0: none).
void SyntaxCategory(int16_t pos, size_t p, uint8_t ch, int16_t& list, int16_t& value) {
  struct TEntry {
    int16_t list;
    TDecoder decoder;
  };
  static constexpr TEntry kNoun[] = {{4610, kSxN1}, {4611, kSxN2}, {4612, kSxN3},
                                     {4613, kSxN4}, {4614, nullptr}, {4615, kSxN6}};
  static constexpr TEntry kPronoun[] = {{4620, kSxO1}, {4671, kSxO2}, {4601, kSxGender}, {4602, kSxNumber}};
  static constexpr TEntry kParticle[] = {{4630, kSxP1}, {4631, kSxP2}, {4632, kSxP3}};
  static constexpr TEntry kConj[] = {{4640, kSxC1}};
  static constexpr TEntry kAdj[] = {{4650, kSxA1}, {4651, nullptr}, {4652, kSxA3}};
  static constexpr TEntry kVerb[] = {{4660, kSxV1}, {4661, kSxV2},     {4662, kSxV3},     {4663, k123},
                                     {4601, kSxGender}, {4602, kSxNumber}, {4664, kSxV7}, {4665, kSxV8}};
  static constexpr TEntry kRel[] = {{4670, kSxR1}, {4671, kSxR2}};
  const TEntry* entries = nullptr;
  size_t count = 0;
  switch (pos) {
    case 1: entries = kNoun; count = std::size(kNoun); break;
    case 2: entries = kPronoun; count = std::size(kPronoun); break;
    case 3: entries = kParticle; count = std::size(kParticle); break;
    case 4: entries = kConj; count = std::size(kConj); break;
    case 5: entries = kAdj; count = std::size(kAdj); break;
    case 6: entries = kVerb; count = std::size(kVerb); break;
    case 7: entries = kRel; count = std::size(kRel); break;
    default: break;
  }
  list = 0;
  value = 0;
  if (entries == nullptr || p < 1 || p > count) return;
  list = entries[p - 1].list;
  if (pos == 1 && p == 5) value = SyntaxNounFifth(ch);
  else if (pos == 5 && p == 2) value = SyntaxAdjectiveSecond(ch);
  else value = Decode(entries[p - 1].decoder, ch);
}

}  // namespace

void SyntaxTagToText(std::string& tag, int16_t style) {
  int16_t pos = tag.empty() ? 0 : Decode(kSyntaxPos, static_cast<uint8_t>(tag[0]));
  if (pos == 0) {
    tag.clear();
    return;
  }
  std::string text = TagListString(4500, pos);
  for (size_t p = 1; p < tag.size(); ++p) {
    int16_t list = 0;
    int16_t value = 0;
    SyntaxCategory(pos, p, static_cast<uint8_t>(tag[p]), list, value);
    if (list == 0 || value == 0) continue;
    AppendDescription(text, TagListString(Shifted(list, style, 100, 200), value));
  }
  tag = text;
}

int16_t GreekTagValue(uint8_t partOfSpeechLetter, uint8_t ch, int16_t position) {
  int16_t pos = GreekPartOfSpeech(partOfSpeechLetter);
  if (pos == 3) pos = 7;
  if (pos == 11 && (position == 9 || (position == 6 && (ch == 'S' || ch == 's'))))
    return Decode(kS, ch == 'S' ? static_cast<uint8_t>('s') : ch);
  return Decode(GreekCategory(pos, position).decoder, ch);
}

int16_t HebrewTagValue(uint8_t partOfSpeechLetter, uint8_t ch, uint8_t stemChar,
                       bool syntaxDatabaseRule, bool language4, int16_t position) {
  int16_t pos = HebrewPartOfSpeech(partOfSpeechLetter);
  if (pos == 4 && position > 2) return 0;
  if (pos == 6 && position == 1 && ch >= '1' && ch <= '3') return Decode(k123, ch);
  return DecodeCategory(HebrewCategory(pos, position, stemChar, syntaxDatabaseRule, language4), ch);
}

std::string GreekTagCharName(uint8_t partOfSpeechLetter, uint8_t ch, int16_t p) {
  const int16_t pos = GreekPartOfSpeech(partOfSpeechLetter);
  if (pos == 0 || p < 1) return {};
  const TCategory c = GreekCategory(pos, p);
  const int16_t value = DecodeCategory(c, ch);
  if (c.list == 0 || value == 0) return {};
  return TagListString(c.list, value);
}

std::string HebrewTagCharName(uint8_t partOfSpeechLetter, uint8_t ch, uint8_t stemChar, bool syntaxDatabaseRule,
                              bool language4, int16_t p) {
  const int16_t pos = HebrewPartOfSpeech(partOfSpeechLetter);
  if (pos == 0 || p < 1) return {};
  if (pos == 6 && p == 1 && ch >= '1' && ch <= '3') return TagListString(6214, Decode(k123, ch));
  const TCategory c = HebrewCategory(pos, p, stemChar, syntaxDatabaseRule, language4);
  const int16_t value = DecodeCategory(c, ch);
  if (c.list == 0 || value == 0) return {};
  return TagListString(c.list, value);
}

void UpperCaseTag(std::string& tag) {
  for (char& c : tag)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void RemoveTagZeros(std::string& tag) { tag.erase(std::remove(tag.begin(), tag.end(), '0'), tag.end()); }

void DescribeTextTag(std::string& tag, int16_t style, const std::string& moduleName,
                     int16_t language, bool hebrew) {
  if (IsSecondSyntaxDatabaseText(moduleName, language)) {
    SyntaxTagToText(tag, style);
    return;
  }
  TagToText(tag, style, hebrew, IsSyntaxDatabaseText(moduleName, language), language == kLangTranslit);
}
