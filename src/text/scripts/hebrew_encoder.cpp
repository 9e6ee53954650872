#include "text/scripts/hebrew_encoder.h"

#include <initializer_list>

#include "foundation/char_array.h"
#include "text/scripts/byte_tables.h"
#include "text/scripts/hebrew_chars.h"

namespace {

constexpr char kHebrewLetters[] = "abgdhwzjfyKklMmNnsoPpXxqrCt";  // U+05D0..U+05EA

bool IsLetterByte(uint8_t b) {
  if (b >= 'a' && b <= 'z') return b != 'i';
  return b == 'C' || b == 'K' || b == 'M' || b == 'N' || b == 'P' || b == 'X';
}

bool IsRightStem(uint8_t b) { return b == 'd' || b == 'q' || b == 'r'; }

struct TBase {
  uint8_t letter;   // L
  int32_t at;       // L's position
  bool vowelSeen;   // V
};

TBase FindBase(const TCharArray& out, int32_t position) {
  TBase base{' ', 0, false};
  for (int32_t k = position - 1; k >= 0; --k) {
    uint8_t b = out.GetByte(k);
    if (IsLetterByte(b)) {
      base.letter = b;
      base.at = k;
      return base;
    }
    if (IsHebrewVowel(b)) base.vowelSeen = true;
  }
  if (position > 0) base.letter = out.GetByte(0);
  return base;
}

enum EClass { kClassA, kClassB, kClassC };

EClass ClassOf(const TBase& base) {
  if (IsHebrewNarrowLetter(base.letter) || (base.vowelSeen && !IsRightStem(base.letter))) return kClassA;
  if (IsRightStem(base.letter) && !base.vowelSeen) return kClassB;
  return kClassC;
}

struct TMarkRow {
  char16_t unit;
  uint8_t a, b, c;
  bool narrowOnly;  // two glyphs: narrow L gives a, any other gives b
};

// Merkha kefula takes its own low glyph 139 in class C; 150 is the merkha's.
constexpr TMarkRow kRows[] = {
    {0x0591, 193, 156, 151, false}, {0x0592, 126, 126, 126, false}, {0x0593, 252, 218, 218, true},
    {0x0594, 89, 36, 36, true},     {0x0595, 231, 221, 221, true},  {0x0596, 170, 145, 138, false},
    {0x0597, 71, 35, 35, true},     {0x0598, 130, 227, 227, true},  {0x0599, 220, 220, 220, false},
    {0x059A, 149, 163, 163, false}, {0x059B, 162, 216, 154, false}, {0x059C, 253, 37, 37, true},
    {0x059D, 206, 206, 206, false}, {0x059E, 72, 222, 222, true},   {0x059F, 241, 224, 224, true},
    {0x05A0, 223, 223, 223, false}, {0x05A1, 238, 38, 38, true},    {0x05A2, 188, 250, 169, false},
    {0x05AA, 188, 250, 169, false}, {0x05A3, 176, 144, 137, false}, {0x05A4, 164, 158, 153, false},
    {0x05A5, 166, 155, 150, false}, {0x05A6, 165, 204, 139, false}, {0x05A7, 187, 181, 194, false},
    {0x05A8, 184, 161, 161, true},  {0x05A9, 225, 225, 225, false}, {0x05AB, 90, 81, 81, true},
    {0x05AC, 254, 87, 87, true},    {0x05AD, 183, 207, 207, false}, {0x05AE, 219, 219, 219, false},
    {0x05AF, 200, 124, 124, false}, {0x05B0, 215, 195, 86, false},  {0x05B1, 255, 160, 84, false},
    {0x05B2, 234, 167, 83, false},  {0x05B3, 236, 196, 70, false},  {0x05B4, 246, 148, 73, false},
    {0x05B5, 171, 142, 69, false},  {0x05B6, 228, 168, 82, false},  {0x05B7, 129, 140, 65, false},
    {0x05B8, 235, 182, 68, false},  {0x05C7, 235, 182, 68, false},  {0x05B9, 79, 79, 79, false},
    {0x05BA, 79, 79, 79, false},    {0x05BB, 172, 159, 85, false},  {0x05BD, 0, 146, 136, false},
    {0x05BE, 95, 95, 95, false},    {0x05BF, 208, 208, 208, false}, {0x05C0, 209, 209, 209, false},
    {0x05C3, 58, 58, 58, false},    {0x05C4, 175, 199, 199, false}, {0x05C5, 245, 66, 66, true},
};

const TMarkRow* FindRow(char16_t unit) {
  for (const TMarkRow& r : kRows)
    if (r.unit == unit) return &r;
  return nullptr;
}

uint8_t DageshFor(uint8_t letter) {
  switch (letter) {
    case 'C': case 'c': case 'f': case 'p': case 'v': return 242;
    case 'a': return 174;
    case 'g': case 'n': case 'w': case 'x': return 201;
    case 'y': return 180;
    case 'z': return 189;
    default: return 59;
  }
}

uint8_t HatafWithMeteg(uint8_t b) {
  switch (b) {
    case 70: case 196: case 236: return 141;
    case 83: case 167: case 234: return 197;
    case 84: case 160: case 255: return 186;
    default: return 0;
  }
}

bool PointOrAccent(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position) {
  TBase base = FindBase(out, position);
  uint8_t L = base.letter;
  EClass cls = ClassOf(base);
  switch (unit) {
    case 0x05BC: byte = DageshFor(L); return true;
    case 0x05C1:
    case 0x05C2:
      byte = 0;
      if (L == 'C' && position > 0) out.PutByte(unit == 0x05C1 ? 'v' : 'c', base.at);
      return true;
    default: break;
  }
  const TMarkRow* row = FindRow(unit);
  if (row == nullptr) return false;
  if (row->narrowOnly) {
    byte = IsHebrewNarrowLetter(L) ? row->a : row->b;
    return true;
  }
  byte = cls == kClassA ? row->a : cls == kClassB ? row->b : row->c;
  switch (unit) {
    case 0x05A3:
      if (cls == kClassA && L == 'y') byte = 137;
      break;
    case 0x05B0:
      if (cls == kClassC && L == 'K') byte = 74;
      break;
    case 0x05B4:
      if (cls == kClassA && L == 'n') byte = 73;
      else if (cls == kClassC && IsHebrewVowel(L)) byte = 230;
      break;
    case 0x05B5:
      if (cls == kClassC && L == 'K') byte = 251;
      break;
    case 0x05B6:
      if (cls == kClassC && L == 'K') byte = 240;
      break;
    case 0x05B7:
      if (cls == kClassC && L == 'K') byte = 198;
      break;
    case 0x05B8:
    case 0x05C7:
      if (cls == kClassC && L == 'K') byte = 239;
      break;
    case 0x05B9:
    case 0x05BA:
      if (L == 'l') {
        byte = 191;
      } else if ((L == 'a' || L == 'w') && position > 0 && IsLetterByte(out.GetByte(base.at))) {
        // The holam glyph of alef and vav stands before the letter.
        if (base.at >= 1 && IsHebrewAccent(out.GetByte(base.at - 1))) {
          uint8_t accent = out.GetByte(base.at - 1);
          out.PutByte(191, base.at - 1);
          out.PutByte(accent, base.at);
        } else {
          out.PutByte(191, base.at);
        }
        byte = L;
      }
      break;
    case 0x0599:
      if (position >= 2 && out.GetByte(position - 1) == 79) out.PutByte(191, position - 1);
      break;
    case 0x05BD:
      if (cls == kClassA) {
        byte = L == 't' ? 143 : L == 'w' ? 135 : 96;
      } else if (cls == kClassC) {
        if (base.at >= 2) {
          uint8_t withMeteg = HatafWithMeteg(out.GetByte(base.at - 1));
          if (withMeteg != 0) out.PutByte(withMeteg, base.at - 1);
        }
        if (out.GetByte(position - 1) == 148) byte = 135;
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

bool UnicodeToHebrewChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position) {
  byte = 0;
  if (unit >= 0x05D0) {
    if (unit <= 0x05EA) {
      byte = static_cast<uint8_t>(kHebrewLetters[unit - 0x05D0]);
      return true;
    }
    if (unit == 0x05F3) {
      byte = 'i';
      return true;
    }
    return false;
  }
  if (unit < 0x0591) return false;
  return PointOrAccent(unit, byte, out, position);
}

bool UnicodeToHebrewPresentationChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position) {
  byte = 0;
  struct TForm {
    char16_t unit;
    char letter;
    uint8_t point;  // 0: the letter alone
  };
  static constexpr TForm kForms[] = {
      {0xFB20, 'o', 0},   {0xFB21, 'a', 0},   {0xFB22, 'd', 0},   {0xFB23, 'h', 0},   {0xFB24, 'k', 0},
      {0xFB25, 'l', 0},   {0xFB26, 'M', 0},   {0xFB27, 'r', 0},   {0xFB28, 't', 0},   {0xFB2A, 'v', 0},
      {0xFB2B, 'c', 0},   {0xFB2C, 'v', 242}, {0xFB2D, 'c', 242}, {0xFB2E, 'a', 65},  {0xFB2F, 'a', 68},
      {0xFB30, 'a', 174}, {0xFB31, 'b', 59},  {0xFB32, 'g', 201}, {0xFB33, 'd', 59},  {0xFB34, 'h', 59},
      {0xFB35, 'w', 201}, {0xFB36, 'z', 189}, {0xFB38, 'f', 59},  {0xFB39, 'y', 180}, {0xFB3A, 'K', 59},
      {0xFB3B, 'k', 59},  {0xFB3C, 'l', 59},  {0xFB3E, 'm', 59},  {0xFB40, 'n', 201}, {0xFB41, 's', 59},
      {0xFB43, 'P', 242}, {0xFB44, 'p', 242}, {0xFB46, 'x', 201}, {0xFB47, 'q', 59},  {0xFB48, 'r', 59},
      {0xFB49, 'C', 242}, {0xFB4A, 't', 59},  {0xFB4C, 'b', 208}, {0xFB4D, 'k', 208}, {0xFB4E, 'p', 208},
  };
  if (unit == 0xFB4B) {  // vav with holam: the holam glyph before the letter
    out.PutByte(191, position++);
    byte = 'w';
    return true;
  }
  if (unit == 0xFB4F) {  // alef lamed
    out.PutByte('a', position++);
    byte = 'l';
    return true;
  }
  for (const TForm& f : kForms) {
    if (f.unit != unit) continue;
    if (f.point == 0) {
      byte = static_cast<uint8_t>(f.letter);
    } else {
      out.PutByte(static_cast<uint8_t>(f.letter), position++);
      byte = f.point;
    }
    return true;
  }
  return false;
}

void HebrewGlyphVariants(uint8_t byte, std::string& pattern) {
  // Each group's members are its pattern, in the pattern's order.
  GlyphGroupPattern(
      byte,
      {
          {{35, 71}, {35, 71}},
          {{36, 89}, {36, 89}},
          {{37, 253}, {37, 253}},
          {{38, 238}, {38, 238}},
          {{59, 201, 242, 174, 180, 189}, {59, 201, 242, 174, 180, 189}},
          {{65, 129, 140, 198}, {65, 129, 140, 198}},
          {{66, 245}, {66, 245}},
          {{68, 235, 182, 239}, {68, 235, 182, 239}},
          {{69, 171, 142, 251}, {69, 171, 142, 251}},
          {{70, 236, 196, 141}, {70, 236, 196, 141}},
          {{222, 72}, {222, 72}},
          {{73, 230, 246, 148}, {73, 230, 246, 148}},
          {{86, 215, 195, 74}, {86, 215, 195, 74}},
          {{79, 191}, {79, 191}},
          {{81, 90}, {81, 90}},
          {{82, 228, 168, 240}, {82, 228, 168, 240}},
          {{83, 234, 167, 197}, {83, 234, 167, 197}},
          {{84, 160, 255, 186}, {84, 160, 255, 186}},
          {{85, 172, 159}, {85, 172, 159}},
          {{170, 138, 145}, {170, 138, 145}},
          {{165, 139, 204}, {165, 139, 204}},
          {{163, 149}, {163, 149}},
          {{166, 150, 155}, {166, 150, 155}},
          {{193, 151, 156}, {193, 151, 156}},
          {{164, 153, 158}, {164, 153, 158}},
          {{162, 154, 216}, {162, 154, 216}},
          {{161, 184}, {161, 184}},
          {{188, 169, 250}, {188, 169, 250}},
          {{187, 194, 181}, {187, 194, 181}},
          {{207, 183}, {207, 183}},
          {{218, 252}, {218, 252}},
          {{221, 231}, {221, 231}},
          {{224, 241}, {224, 241}},
          {{96, 135, 146}, {96, 135, 146}},
          {{136, 143, 147}, {136, 143, 147}},
          {{176, 137, 144}, {176, 137, 144}},
          {{227, 130}, {227, 130}},
          {{87, 254}, {87, 254}},
      },
      pattern);
}
