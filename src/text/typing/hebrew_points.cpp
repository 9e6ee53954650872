#include "text/typing/hebrew_points.h"

#include <cstring>

#include "text/scripts/hebrew_chars.h"

namespace {

enum EPoint { ptPatah, ptQamats, ptTsere, ptHatafQamats, ptHiriq, ptSegol, ptHatafPatah, ptHatafSegol,
              ptQubuts, ptSheva, ptMasora, ptUpperDot, ptCount };

// Glyph of each point per consonant group; 0 where the group has none.
constexpr uint8_t kNarrow[ptCount] = {0x81, 0xEB, 0xAB, 0xEC, 0xF6, 0xE4, 0xEA, 0xFF, 0xAC, 0xD7, 0xC8, 0xAF};
constexpr uint8_t kWide[ptCount] = {'A', 'D', 'E', 'F', 'I', 'R', 'S', 'T', 'U', 'V', 0x7C, 0xAF};
constexpr uint8_t kFinalKaf[ptCount] = {0xC6, 0xEF, 0xFB, 'F', 'I', 0xF0, 'S', 'T', 'U', 0x4A, 0x7C, 0xAF};
constexpr uint8_t kRightStem[ptCount] = {0x8C, 0xB6, 0x8E, 0xC4, 0x94, 0xA8, 0xA7, 0xA0, 0x9F, 0xC3, 0x7C, 0xC7};

enum EGroup { grNarrow, grWide, grFinalKaf, grRightStem, grNone };

EGroup GroupOf(uint8_t c) {
  if (std::strchr("nNyzwg", c) != nullptr && c != 0) return grNarrow;
  if (c == 'K') return grFinalKaf;
  if (c == 'r' || c == 'd' || c == 'q') return grRightStem;
  if (c != 0 && std::strchr("topPasfhjklxXcvbmMC", c) != nullptr) return grWide;
  return grNone;
}

int PointOf(uint8_t glyph, bool finalKafGlyphsToo) {
  for (int p = 0; p < ptCount; ++p) {
    if (kNarrow[p] == glyph || kWide[p] == glyph || kRightStem[p] == glyph) return p;
    if (finalKafGlyphsToo && kFinalKaf[p] == glyph) return p;
  }
  return -1;
}

}  // namespace

bool HebrewPointCarrier(uint8_t& previous2, uint8_t& previous1) {
  if (IsHebrewDagesh(previous1)) previous1 = previous2;
  uint8_t c = previous1;
  return c != 0 && std::strchr("nNyzwgtopPasfhjkKlxXcvbmMCrdq", c) != nullptr;
}

void HebrewFitPoint(uint8_t consonant, uint8_t& typed) {
  EGroup group = GroupOf(consonant);
  if (group == grNone) return;
  int point = PointOf(typed, group == grWide || group == grFinalKaf);
  if (point < 0) return;
  switch (group) {
    case grNarrow: typed = kNarrow[point]; break;
    case grWide: typed = kWide[point]; break;
    case grFinalKaf: typed = kFinalKaf[point]; break;
    case grRightStem:
      typed = kRightStem[point];
      if (consonant == 'q' && point == ptHiriq) typed = 'I';
      if (consonant == 'q' && point == ptSheva) typed = 'V';
      break;
    default: break;
  }
}

bool HebrewDageshCarrier(uint8_t& previous2, uint8_t& previous1) {
  if (IsHebrewVowel(previous1)) previous1 = previous2;
  return !IsHebrewDagesh(previous1);
}

void HebrewDageshGlyph(uint8_t consonant, uint8_t& typed) {
  switch (consonant) {
    case 'x': case 'n': case 'w': case 'g': typed = 0xC9; break;
    case 'c': case 'v': case 'p': case 'f': typed = 0xF2; break;
    case 'a': typed = 0xAE; break;
    case 'y': typed = 0xB4; break;
    case 'z': typed = 0xBD; break;
    default: typed = ';'; break;
  }
}
