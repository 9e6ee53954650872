#include "text/scripts/greek_encoder.h"

#include "foundation/char_array.h"
#include "text/scripts/byte_tables.h"

namespace {

// Marks of a precomposed letter, as rows of the glyph table below.
enum EMarks : int8_t {
  mkNone = -1,
  mkPsili = 0,
  mkDasia,
  mkPsiliVaria,
  mkDasiaVaria,
  mkPsiliOxia,
  mkDasiaOxia,
  mkPsiliPerispomeni,
  mkDasiaPerispomeni,
  mkVaria,
  mkOxia,
  mkPerispomeni,
  mkVrachy,
  mkMacron,
  mkDialytika,
  mkDialytikaVaria,
  mkDialytikaOxia,
  mkDialytikaPerispomeni,
};

enum EWidth : int8_t { wWide = 0, wNarrow = 1, wMedium = 2, wCapital = 3 };

constexpr uint8_t kMarkGlyphBytes[][4] = {
    // wide, narrow, medium, capital
    {238, 250, 106, 198},  // psili
    {240, 251, 74, 239},   // dasia
    {225, 187, 163, 220},  // psili and varia
    {177, 173, 164, 223},  // dasia and varia
    {224, 166, 193, 218},  // psili and oxia
    {226, 188, 162, 221},  // dasia and oxia
    {161, 165, 170, 219},  // psili and perispomeni
    {209, 208, 176, 222},  // dasia and perispomeni
    {200, 199, 92, 142},   // varia
    {192, 214, 47, 135},   // oxia (also tonos)
    {215, 195, 118, 0},    // perispomeni
    {180, 168, 160, 159},  // vrachy
    {231, 228, 255, 156},  // macron
    {0, 207, 172, 172},    // dialytika
    {0, 183, 183, 0},      // dialytika and varia
    {0, 206, 206, 0},      // dialytika and oxia
    {0, 227, 227, 0},      // dialytika and perispomeni
};

EWidth WidthOf(uint8_t letter) {
  switch (letter) {
    case 'a': case 'w': return wWide;
    case 'e': case 'i': return wNarrow;
    default: return letter >= 'A' && letter <= 'Z' ? wCapital : wMedium;
  }
}

uint8_t IotaGlyphAfter(uint8_t letter) {
  switch (letter) {
    case 'a': case 'w': case 'A': case 'W': return 246;
    case 'h': case 'H': return 175;
    default: return 0;
  }
}

// Small Greek letters U+03B1..U+03C9 as bytes.
constexpr char kSmallLetters[] = "abgdezhqiklmnxoprVstufcyw";  // V: final sigma (167)

uint8_t SmallLetterByte(char16_t unit) {
  if (unit < 0x03B1 || unit > 0x03C9) return 0;
  char c = kSmallLetters[unit - 0x03B1];
  return c == 'V' ? 167 : static_cast<uint8_t>(c);
}

// Writes letter, iota subscript and marks in the font's order; answers the
// last byte and stores the others at position.
uint8_t PutLetterWithMarks(uint8_t letter, EMarks marks, bool iota, TCharArray& out, int32_t& position) {
  uint8_t bytes[3];
  int n = 0;
  EWidth width = WidthOf(letter);
  uint8_t glyph = marks == mkNone ? 0 : kMarkGlyphBytes[marks][width];
  bool capital = width == wCapital;
  if (capital && glyph != 0 && marks != mkDialytika) bytes[n++] = glyph;
  bytes[n++] = letter;
  if (iota && IotaGlyphAfter(letter) != 0) bytes[n++] = IotaGlyphAfter(letter);
  if (glyph != 0 && (!capital || marks == mkDialytika)) bytes[n++] = glyph;
  for (int k = 0; k + 1 < n; ++k) out.PutByte(bytes[k], position++);
  return bytes[n - 1];
}

struct TExtEntry {
  char letter;  // 0: not a letter entry
  EMarks marks;
  bool iota;
};

// The letter groups U+1F00..U+1F6F and U+1F80..U+1FAF: eight slots of marks.
constexpr EMarks kSlotMarks[8] = {mkPsili, mkDasia, mkPsiliVaria, mkDasiaVaria,
                                  mkPsiliOxia, mkDasiaOxia, mkPsiliPerispomeni, mkDasiaPerispomeni};

bool ExtEntry(char16_t unit, TExtEntry& e) {
  e = {0, mkNone, false};
  if (unit >= 0x1F00 && unit <= 0x1F6F) {
    static constexpr char kGroups[] = "aehiouw";
    int group = (unit - 0x1F00) / 16;
    int slot = (unit - 0x1F00) % 16;
    char letter = kGroups[group];
    if (slot >= 8) letter = static_cast<char>(letter - 0x20);
    e = {letter, kSlotMarks[slot % 8], false};
    return true;
  }
  if (unit >= 0x1F70 && unit <= 0x1F7D) {
    static constexpr char kPairs[] = "aaeehhiioouuww";
    int k = unit - 0x1F70;
    e = {kPairs[k], (k % 2 == 0) ? mkVaria : mkOxia, false};
    return true;
  }
  if (unit >= 0x1F80 && unit <= 0x1FAF) {
    static constexpr char kGroups[] = "ahw";
    int group = (unit - 0x1F80) / 16;
    int slot = (unit - 0x1F80) % 16;
    char letter = kGroups[group];
    if (slot >= 8) letter = static_cast<char>(letter - 0x20);
    e = {letter, kSlotMarks[slot % 8], true};
    return true;
  }
  switch (unit) {
    case 0x1FB0: e = {'a', mkVrachy, false}; return true;
    case 0x1FB1: e = {'a', mkMacron, false}; return true;
    case 0x1FB2: e = {'a', mkVaria, true}; return true;
    case 0x1FB3: e = {'a', mkNone, true}; return true;
    case 0x1FB4: e = {'a', mkOxia, true}; return true;
    case 0x1FB5: e = {'a', mkNone, false}; return true;
    case 0x1FB6: e = {'a', mkPerispomeni, false}; return true;
    case 0x1FB7: e = {'a', mkPerispomeni, true}; return true;
    case 0x1FB8: e = {'A', mkVrachy, false}; return true;
    case 0x1FB9: e = {'A', mkMacron, false}; return true;
    case 0x1FBA: e = {'A', mkVaria, false}; return true;
    case 0x1FBB: e = {'A', mkOxia, false}; return true;
    case 0x1FC2: e = {'h', mkVaria, true}; return true;
    case 0x1FC3: e = {'h', mkNone, true}; return true;
    case 0x1FC4: e = {'h', mkOxia, true}; return true;
    case 0x1FC5: e = {'h', mkNone, false}; return true;
    case 0x1FC6: e = {'h', mkPerispomeni, false}; return true;
    case 0x1FC7: e = {'h', mkPerispomeni, true}; return true;
    case 0x1FC8: e = {'E', mkVaria, false}; return true;
    case 0x1FC9: e = {'E', mkOxia, false}; return true;
    case 0x1FCA: e = {'H', mkVaria, false}; return true;
    case 0x1FCB: e = {'H', mkOxia, false}; return true;
    case 0x1FD0: e = {'i', mkVrachy, false}; return true;
    case 0x1FD1: e = {'i', mkMacron, false}; return true;
    case 0x1FD2: e = {'i', mkDialytikaVaria, false}; return true;
    case 0x1FD3: e = {'i', mkDialytikaOxia, false}; return true;
    case 0x1FD4: case 0x1FD5: e = {'i', mkNone, false}; return true;
    case 0x1FD6: e = {'i', mkPerispomeni, false}; return true;
    case 0x1FD7: e = {'i', mkDialytikaPerispomeni, false}; return true;
    case 0x1FD8: e = {'I', mkVrachy, false}; return true;
    case 0x1FD9: e = {'I', mkMacron, false}; return true;
    case 0x1FDA: e = {'I', mkVaria, false}; return true;
    case 0x1FDB: e = {'I', mkOxia, false}; return true;
    case 0x1FE0: e = {'u', mkVrachy, false}; return true;
    case 0x1FE1: e = {'u', mkMacron, false}; return true;
    case 0x1FE2: e = {'u', mkDialytikaVaria, false}; return true;
    case 0x1FE3: e = {'u', mkDialytikaOxia, false}; return true;
    case 0x1FE4: e = {'r', mkPsili, false}; return true;
    case 0x1FE5: e = {'r', mkDasia, false}; return true;
    case 0x1FE6: e = {'u', mkPerispomeni, false}; return true;
    case 0x1FE7: e = {'u', mkDialytikaPerispomeni, false}; return true;
    case 0x1FE8: e = {'U', mkVrachy, false}; return true;
    case 0x1FE9: e = {'U', mkMacron, false}; return true;
    case 0x1FEA: e = {'U', mkVaria, false}; return true;
    case 0x1FEB: e = {'U', mkOxia, false}; return true;
    case 0x1FEC: e = {'R', mkDasia, false}; return true;
    case 0x1FF0: case 0x1FF1: case 0x1FF5: e = {'w', mkNone, false}; return true;
    case 0x1FF2: e = {'w', mkVaria, true}; return true;
    case 0x1FF3: e = {'w', mkNone, true}; return true;
    case 0x1FF4: e = {'w', mkOxia, true}; return true;
    case 0x1FF6: e = {'w', mkPerispomeni, false}; return true;
    case 0x1FF7: e = {'w', mkPerispomeni, true}; return true;
    case 0x1FF8: e = {'O', mkVaria, false}; return true;
    case 0x1FF9: e = {'O', mkOxia, false}; return true;
    case 0x1FFA: e = {'W', mkVaria, false}; return true;
    case 0x1FFB: e = {'W', mkOxia, false}; return true;
    default: return false;
  }
}

}  // namespace

bool IsUncialInGreekBlock(char16_t unit) { return unit == 0x03D7 || (unit >= 0x03E2 && unit <= 0x03EF); }

bool GreekCapitalToLegacy(char16_t unit, uint8_t& byte) {
  byte = 0;
  if (unit >= 0x0391 && unit <= 0x03A9 && unit != 0x03A2) {
    byte = static_cast<uint8_t>(SmallLetterByte(static_cast<char16_t>(unit + 0x20)) - 0x20);
    return true;
  }
  switch (unit) {
    case 0x03D2: byte = 85; return true;
    case 0x03F4: byte = 81; return true;
    case 0x03F9: byte = 83; return true;
    case 0x2E14: byte = 86; return true;
    default: return false;
  }
}

bool UnicodeToGreekChar(char16_t unit, uint8_t& byte, TCharArray& out, bool& uncial, int32_t& position) {
  byte = 0;
  uncial = false;
  if (GreekCapitalToLegacy(unit, byte)) return true;
  if ((byte = SmallLetterByte(unit)) != 0) return true;
  auto put = [&](uint8_t letter, EMarks marks) {
    byte = PutLetterWithMarks(letter, marks, false, out, position);
    return true;
  };
  switch (unit) {
    case 0x0386: return put('A', mkOxia);
    case 0x0388: return put('E', mkOxia);
    case 0x0389: return put('H', mkOxia);
    case 0x038A: return put('I', mkOxia);
    case 0x038C: return put('O', mkOxia);
    case 0x038E: return put('U', mkOxia);
    case 0x038F: return put('W', mkOxia);
    case 0x03AC: return put('a', mkOxia);
    case 0x03AD: return put('e', mkOxia);
    case 0x03AE: return put('h', mkOxia);
    case 0x03AF: return put('i', mkOxia);
    case 0x03CC: return put('o', mkOxia);
    case 0x03CD: return put('u', mkOxia);
    case 0x03CE: return put('w', mkOxia);
    case 0x0390: return put('i', mkDialytikaOxia);
    case 0x03B0: return put('u', mkDialytikaOxia);
    case 0x03AA: return put('I', mkDialytika);
    case 0x03AB: return put('U', mkDialytika);
    case 0x03CA: return put('i', mkDialytika);
    case 0x03CB: return put('u', mkDialytika);
    case 0x03D3: return put('U', mkOxia);
    case 0x03D4: out.PutByte('U', position++); byte = 151; return true;
    case 0x0374: case 0x0384: byte = 47; return true;
    case 0x0375: byte = 178; return true;
    case 0x037A: byte = 246; return true;
    case 0x037E: byte = 59; return true;
    case 0x0385: byte = 206; return true;
    case 0x0387: byte = 58; return true;
    case 0x03D0: byte = 'b'; return true;
    case 0x03D1: byte = 'q'; return true;
    case 0x03D5: byte = 'f'; return true;
    case 0x03D6: byte = 'p'; return true;
    case 0x03F0: byte = 'k'; return true;
    case 0x03F1: byte = 'r'; return true;
    case 0x03F2: byte = 167; return true;
    case 0x03F5: byte = 'e'; return true;
    case 0x03D8: case 0x03D9: case 0x03DE: case 0x03DF: byte = 252; return true;
    case 0x03DA: byte = 130; return true;
    case 0x03DB: byte = 141; return true;
    case 0x03DC: case 0x03DD: byte = 189; return true;
    case 0x03E0: case 0x03E1: byte = 197; return true;
    default: break;
  }
  uncial = true;
  switch (unit) {
    case 0x03D7: byte = 241; return true;
    // Shei: the capital is the uncial font's 234, the small letter 167, as the
    // font's own decoding and lower-casing have them.
    case 0x03E2: byte = 234; return true;
    case 0x03E3: byte = 167; return true;
    case 0x03E4: byte = 236; return true;
    case 0x03E5: byte = 196; return true;
    case 0x03E6: byte = 86; return true;
    case 0x03E7: byte = 118; return true;
    case 0x03E8: byte = 238; return true;
    case 0x03E9: byte = 250; return true;
    case 0x03EA: byte = 74; return true;
    case 0x03EB: byte = 106; return true;
    case 0x03EC: byte = 239; return true;
    case 0x03ED: byte = 198; return true;
    case 0x03EE: byte = 255; return true;
    case 0x03EF: byte = 160; return true;
    default: break;
  }
  uncial = false;
  return false;
}

bool UnicodeToGreekExtChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position) {
  byte = 0;
  switch (unit) {
    case 0x1FBD: byte = 198; return true;
    case 0x1FBE: byte = 246; return true;
    case 0x1FBF: byte = 106; return true;
    case 0x1FC0: byte = 118; return true;
    case 0x1FC1: byte = 227; return true;
    case 0x1FCD: byte = 220; return true;
    case 0x1FCE: byte = 218; return true;
    case 0x1FCF: byte = 219; return true;
    case 0x1FDD: byte = 223; return true;
    case 0x1FDE: byte = 221; return true;
    case 0x1FDF: byte = 222; return true;
    case 0x1FED: byte = 145; return true;
    case 0x1FEE: byte = 138; return true;
    case 0x1FEF: byte = 142; return true;
    case 0x1FFD: byte = 135; return true;
    case 0x1FFE: byte = 74; return true;
    default: break;
  }
  TExtEntry e;
  if (!ExtEntry(unit, e)) return false;
  // Capitals with prosgegrammeni and a breathing (U+1F88..U+1F8F and the like)
  // are written as mark, capital and iota subscript rather than dropped.
  byte = PutLetterWithMarks(static_cast<uint8_t>(e.letter), e.marks, e.iota, out, position);
  return true;
}

bool UnicodeToUncialChar(char16_t unit, uint8_t& byte) {
  byte = 0;
  static constexpr char kOrder[] = "ABGDE?ZHQIKLMNXOPRSTUFCYW";
  if (unit >= 0x2C80 && unit <= 0x2CB1) {
    int k = (unit - 0x2C80) / 2;
    char c = kOrder[k];
    if (c == '?') return false;
    byte = static_cast<uint8_t>((unit % 2 == 0) ? c : c + 0x20);
    return true;
  }
  switch (unit) {
    case 0x2CE4: byte = 241; return true;
    case 0x2CE8: byte = 245; return true;
    case 0x2CE9: byte = 130; return true;
    default: return false;
  }
}

void GreekGlyphVariants(uint8_t byte, std::string& pattern) {
  GlyphGroupPattern(
      byte,
      {
          {{47, 135, 192, 214}, {214, 47, 192, 218, 221, 166, 193, 224, 188, 162, 226, 135}},
          {{74, 239, 240, 251}, {239, 221, 223, 222, 251, 74, 240, 188, 162, 226, 173, 164, 177, 208, 176, 209}},
          {{92, 142, 199, 200}, {199, 92, 200, 220, 223, 187, 163, 225, 173, 164, 177, 142}},
          {{106, 198, 238, 250}, {198, 218, 220, 219, 250, 106, 238, 166, 193, 224, 187, 163, 225, 165, 170, 161}},
          {{118, 146, 195, 215}, {195, 118, 215, 219, 222, 165, 170, 161, 208, 176, 209, 146}},
          {{138, 206}, {206, 138}},
          {{145, 183}, {183, 145}},
          {{151, 172, 207}, {207, 172, 151}},
          {{154, 227}, {227, 154}},
          {{156, 171, 228, 231, 255}, {228, 255, 231, 156, 171}},
          {{159, 160, 168, 180}, {168, 160, 180, 159}},
          {{161, 165, 170, 219}, {219, 165, 170, 161}},
          {{162, 188, 221, 226}, {221, 188, 162, 226}},
          {{163, 187, 220, 225}, {220, 187, 163, 225}},
          {{164, 173, 177, 223}, {223, 173, 164, 177}},
          {{166, 193, 218, 224}, {218, 166, 193, 224}},
          {{169, 182, 196}, {182, 196, 169}},
          {{175, 191, 246}, {191, 246, 175}},
          {{176, 208, 209, 222}, {222, 208, 176, 209}},
          {{181, 235, 236, 253}, {235, 236, 253, 181}},
      },
      pattern);
}
