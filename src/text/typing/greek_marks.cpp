#include "text/typing/greek_marks.h"

#include "platform/text/text_services.h"
#include "text/scripts/byte_tables.h"
#include "text/scripts/greek_chars.h"

namespace {

constexpr TByteSet kSimpleMarks = MakeByteSet({0x2F, 0x4A, 0x5C, 0x6A, 0x76, 0xAC, 0xC0, 0xC3, 0xC7,
                                               0xC8, 0xCF, 0xD6, 0xD7, 0xEE, 0xF0, 0xFA, 0xFB});
constexpr TByteSet kCombinedMarks =
    MakeByteSet({{0xA1, 0xA6}, 0xAA, 0xAD, 0xB0, 0xB1, 0xBB, 0xBC, 0xC1, 0xD0, 0xD1, {0xE0, 0xE2}});

bool IsDiaeresis(uint8_t b) { return b == 0xCF || b == 0xAC; }

int WidthOfLetter(uint8_t letter) {
  switch (letter) {
    case 'a': case 'w': return kGreekWide;
    case 'e': case 'i': return kGreekNarrow;
    default: return kGreekMedium;
  }
}

bool Permitted(uint8_t b, bool diaeresis) {
  if (diaeresis) return b == 'u' || b == 'i';
  switch (b) {
    case 'e': case 'i': case 'h': case 'o': case 'u': case 'a': case 'w': case 0xC6: case 0xEF:
      return true;
    default:
      return false;
  }
}

void Refuse(bool beep) {
  if (beep) ErrorBeep();
}

}  // namespace

bool IsGreekSimpleMark(uint8_t b) { return kSimpleMarks[b]; }
bool IsGreekCapitalBreathing(uint8_t b) { return b == 0xC6 || b == 0xEF; }
bool IsGreekCombinedMark(uint8_t b) { return kCombinedMarks[b]; }
bool IsGreekIotaSubscript(uint8_t b) { return b == 0xAF || b == 0xBF || b == 0xF6; }

void GreekMergeCapitalBreathing(uint8_t accent, uint8_t& glyph, bool& merged) {
  merged = false;
  EGreekMark a = GreekMarkOfGlyph(accent);
  if (a != gmAcute && a != gmGrave && a != gmCircumflex) return;
  EGreekMark breathing = glyph == 0xC6 ? gmSmooth : glyph == 0xEF ? gmRough : gmNone;
  if (breathing == gmNone) return;
  glyph = GreekMarkGlyph(CombineGreekMarks(breathing, a), 0);
  merged = true;
}

void GreekPlaceMark(uint8_t previous2, uint8_t previous1, bool beep, bool& merged, uint8_t& typed) {
  merged = false;
  bool typedDiaeresis = IsDiaeresis(typed);
  if (IsGreekIotaSubscript(previous1)) {
    previous1 = previous2;
    previous2 = ' ';
  }
  uint8_t target = 0;
  uint8_t mergeWith = 0;
  if (Permitted(previous1, typedDiaeresis)) {
    target = previous1;
  } else if (IsGreekSimpleMark(previous1) && Permitted(previous2, typedDiaeresis) &&
             (!(typedDiaeresis || IsDiaeresis(previous1)) || previous2 == 'i')) {
    target = previous2;
    mergeWith = previous1;
  } else {
    Refuse(beep);
    return;
  }
  if (IsGreekCapitalBreathing(target)) {
    // An accent after a capital breathing joins it; a breathing stays as typed.
    if (mergeWith == 0) {
      uint8_t glyph = target;
      GreekMergeCapitalBreathing(typed, glyph, merged);
      if (merged) typed = glyph;
    }
    return;
  }
  int width = WidthOfLetter(target);
  EGreekMark mark = GreekMarkOfGlyph(typed);
  if (mergeWith == 0) {
    uint8_t glyph = GreekMarkGlyph(mark, width);
    if (glyph != 0) typed = glyph;
    return;
  }
  EGreekMark combined = CombineGreekMarks(GreekMarkOfGlyph(mergeWith), mark);
  uint8_t glyph = GreekMarkGlyph(combined, width);
  if (combined == gmNone || glyph == 0) {
    Refuse(beep);
    return;
  }
  typed = glyph;
  merged = true;
}

void GreekFitCombinedMark(uint8_t previous1, uint8_t& typed) {
  switch (previous1) {
    case 'a': case 'w': case 'e': case 'i': case 'h': case 'o': case 'u': break;
    default: return;
  }
  uint8_t glyph = GreekMarkGlyph(GreekMarkOfGlyph(typed), WidthOfLetter(previous1));
  if (glyph != 0) typed = glyph;
}

void GreekPlaceIotaSubscript(uint8_t previous2, uint8_t previous1, bool beep, uint8_t& typed) {
  uint8_t letter = IsGreekSimpleMark(previous1) ? previous2 : previous1;
  switch (letter) {
    case 'e': case 'o': case 'u': typed = 0xBF; break;
    case 'a': case 'w': typed = 0xF6; break;
    case 'h': typed = 0xAF; break;
    default: Refuse(beep); break;
  }
}
