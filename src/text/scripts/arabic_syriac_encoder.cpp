#include "text/scripts/arabic_syriac_encoder.h"

#include <initializer_list>

#include "foundation/char_array.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/byte_tables.h"
#include "text/scripts/syriac_chars.h"
#include "text/typing/joining_forms.h"

namespace {

constexpr uint8_t kTatweel = 208;

// Base byte of an Arabic unit; carrier 0 when none.
bool ArabicBase(char16_t unit, uint8_t& carrier, uint8_t& byte) {
  carrier = 0;
  byte = 0;
  if (unit >= 0x0660 && unit <= 0x0669) {
    byte = static_cast<uint8_t>('0' + (unit - 0x0660));
    return true;
  }
  switch (unit) {
    case 0x060C: byte = 44; return true;
    case 0x061B: byte = 59; return true;
    case 0x061F: byte = 63; return true;
    case 0x0621: byte = 35; return true;
    case 0x0622: carrier = 'a'; byte = 204; return true;
    case 0x0623: carrier = 'a'; byte = 221; return true;
    case 0x0624: carrier = 'w'; byte = 36; return true;
    case 0x0625: carrier = 'a'; byte = 37; return true;
    case 0x0626: byte = 92; return true;
    case 0x0627: byte = 'a'; return true;
    case 0x0628: byte = 'b'; return true;
    case 0x0629: byte = 183; return true;
    case 0x062A: byte = 't'; return true;
    case 0x062B: byte = 168; return true;
    case 0x062C: byte = 'g'; return true;
    case 0x062D: byte = 'j'; return true;
    case 0x062E: byte = 'x'; return true;
    case 0x062F: byte = 'd'; return true;
    case 0x0630: byte = 182; return true;
    case 0x0631: byte = 'r'; return true;
    case 0x0632: byte = 'z'; return true;
    case 0x0633: byte = 'c'; return true;
    case 0x0634: byte = 'v'; return true;
    case 0x0635: byte = 's'; return true;
    case 0x0636: byte = 'i'; return true;
    case 0x0637: byte = 'f'; return true;
    case 0x0638: byte = 'u'; return true;
    case 0x0639: byte = 'o'; return true;
    case 0x063A: byte = 'e'; return true;
    case 0x0640: byte = kTatweel; return true;
    case 0x0641: byte = 'p'; return true;
    case 0x0642: byte = 'q'; return true;
    case 0x0643: byte = 'k'; return true;
    case 0x0644: byte = 'l'; return true;
    case 0x0645: byte = 'm'; return true;
    case 0x0646: byte = 'n'; return true;
    case 0x0647: byte = 'h'; return true;
    case 0x0648: byte = 'w'; return true;
    case 0x0649: byte = 140; return true;
    case 0x064A: byte = 'y'; return true;
    case 0x064B: byte = 138; return true;
    case 0x064C: byte = 154; return true;
    case 0x064D: byte = 149; return true;
    case 0x064E: byte = 137; return true;
    case 0x064F: byte = 153; return true;
    case 0x0650: byte = 230; return true;
    case 0x0651: byte = 158; return true;
    case 0x0652: byte = 144; return true;
    case 0x0653: byte = 204; return true;
    case 0x0654: byte = 36; return true;
    case 0x0655: byte = 37; return true;
    case 0x0670: byte = 218; return true;
    case 0x0671: case 0xFB50: case 0xFB51: carrier = 'a'; byte = 205; return true;
    default: break;
  }
  if (unit >= 0xFB52 && unit <= 0xFDFF) {
    byte = 255;  // taken as a teh form
    return true;
  }
  return false;
}

uint8_t OutByteAt(const TCharArray& out, int32_t p) { return p >= 0 ? out.GetByte(p) : ' '; }

bool ArabicFollows(uint8_t next, uint8_t next2) {
  uint8_t b = IsArabicMark(next) ? next2 : next;
  return IsArabicLetter(b) || IsArabicMark(b);
}

// Shapes the byte at p given what follows it; may rewrite the alef after a lam.
uint8_t ShapeArabic(TCharArray& out, int32_t p, uint8_t ch, uint8_t next, uint8_t next2) {
  uint8_t prev = OutByteAt(out, p - 1);
  uint8_t prev2 = OutByteAt(out, p - 2);
  if (IsArabicMark(ch)) return ArabicMarkGlyph(prev2, prev, ch);
  if (!IsArabicLetter(ch)) return ch;
  uint8_t prevLetter = IsArabicMark(prev) ? prev2 : prev;
  uint8_t glyph = 0;
  if (ArabicLamAlefGlyph(ch, prevLetter, next, glyph)) return glyph;
  bool joinedBefore = prevLetter == kTatweel || !ArabicNoJoinAfter(prevLetter);
  return ArabicLetterForm(ch, joinedBefore, ArabicFollows(next, next2));
}

void Reshape(TCharArray& out, int32_t p, uint8_t next, uint8_t next2) {
  out.PutByte(ShapeArabic(out, p, out.GetByte(p), next, next2), p);
}

bool SyriacBase(char16_t unit, uint8_t& byte) {
  static constexpr char kLetters[] = "a?bgcd?hwzjfuy?klmnseopixqrvt";  // U+0710..U+072C
  byte = 0;
  if (unit >= 0x0710 && unit <= 0x072C) {
    char c = kLetters[unit - 0x0710];
    if (unit == 0x0711) byte = 140;
    else if (unit == 0x0716) byte = 182;
    else if (unit == 0x071E) byte = 160;
    else byte = static_cast<uint8_t>(c);
    return true;
  }
  switch (unit) {
    case 0x0700: byte = ':'; return true;
    case 0x0701: byte = 179; return true;
    case 0x0702: byte = 178; return true;
    case 0x0730: byte = 136; return true;
    case 0x0731: byte = 135; return true;
    case 0x0733: byte = 152; return true;
    case 0x0734: byte = 151; return true;
    case 0x0736: byte = 143; return true;
    case 0x0737: byte = 142; return true;
    case 0x073A: byte = 147; return true;
    case 0x073B: byte = 146; return true;
    case 0x073D: byte = 157; return true;
    case 0x073E: byte = 156; return true;
    case 0x0741: byte = ';'; return true;
    case 0x0742: byte = '\\'; return true;
    case 0x0747: byte = 193; return true;
    case 0x0748: byte = 170; return true;
    default: return false;
  }
}

bool SyriacFollows(uint8_t next, uint8_t next2) {
  uint8_t b = IsSyriacMark(next) ? next2 : next;
  return IsSyriacLetter(b) || IsSyriacMark(b);
}

uint8_t ShapeSyriac(const TCharArray& out, int32_t p, uint8_t ch, uint8_t next, uint8_t next2) {
  uint8_t prevLetter = ' ';
  for (int32_t k = p - 1; k >= 0; --k) {
    uint8_t b = out.GetByte(k);
    if (!IsSyriacMark(b)) {
      prevLetter = b;
      break;
    }
  }
  if (IsSyriacMark(ch)) return SyriacMarkGlyph(prevLetter, ch);
  if (!IsSyriacLetter(ch) || ch == 0x8C || ch == 0xA0) return ch;
  return SyriacLetterForm(ch, !SyriacNoJoinAfter(prevLetter), SyriacFollows(next, next2));
}

}  // namespace

bool UnicodeToArabicChar(char16_t unit, int32_t runStart, uint8_t& byte, int32_t& position, TCharArray& out) {
  uint8_t carrier = 0;
  if (!ArabicBase(unit, carrier, byte)) return false;
  const int32_t pos0 = position;
  if (carrier != 0) out.PutByte(carrier, position++);
  byte = ShapeArabic(out, position, byte, ' ', ' ');
  out.PutByte(byte, position);
  if (carrier != 0) Reshape(out, pos0, byte, ' ');
  if (runStart < pos0) Reshape(out, pos0 - 1, out.GetByte(pos0), carrier != 0 ? out.GetByte(position) : ' ');
  if (runStart + 1 < pos0) Reshape(out, pos0 - 2, out.GetByte(pos0 - 1), out.GetByte(pos0));
  byte = out.GetByte(position);
  return true;
}

bool UnicodeToSyriacChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position) {
  if (!SyriacBase(unit, byte)) return false;
  byte = ShapeSyriac(out, position, byte, ' ', ' ');
  out.PutByte(byte, position);
  if (position > 0) out.PutByte(ShapeSyriac(out, position - 1, out.GetByte(position - 1), byte, ' '), position - 1);
  if (position > 1)
    out.PutByte(ShapeSyriac(out, position - 2, out.GetByte(position - 2), out.GetByte(position - 1), byte),
                position - 2);
  return true;
}

void ArabicGlyphVariants(uint8_t byte, std::string& pattern) {
  GlyphGroupPattern(byte,
                    {{{36, 37, 205, 221}, {36, 221, 37, 205}},
                     {{128, 138, 232}, {138, 128, 232}},
                     {{132, 146, 147, 155, 230}, {230, 146, 147, 155, 132}},
                     {{133, 134, 154}, {154, 133, 134}},
                     {{135, 136, 137}, {137, 135, 136}},
                     {{139, 149, 216, 217}, {149, 217, 216, 139}},
                     {{143, 144, 145}, {144, 145, 143}},
                     {{151, 152, 153}, {153, 151, 152}},
                     {{156, 157, 158}, {158, 156, 157}}},
                    pattern);
}

void SyriacGlyphVariants(uint8_t byte, std::string& pattern) {
  GlyphGroupPattern(byte,
                    {{{35, 36}, {36, 35}},
                     {{59, 201, 242}, {201, 59, 242}},
                     {{92, 199, 200}, {199, 92, 200}},
                     {{128, 135, 136, 137, 138, 139}, {137, 135, 138, 139, 136, 128}},
                     {{132, 146, 147, 148, 149, 217}, {148, 146, 149, 132, 147, 217}},
                     {{133, 151, 152, 153, 154, 155}, {153, 151, 154, 155, 152, 133}},
                     {{134, 156, 157, 158, 159, 204}, {158, 156, 159, 204, 157, 134}},
                     {{142, 143, 144, 145, 150, 232}, {144, 142, 145, 150, 143, 232}},
                     {{170, 193}, {193, 170}}},
                    pattern);
}
