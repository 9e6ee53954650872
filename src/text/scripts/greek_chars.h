#pragma once
// The Greek legacy font (Corvessa, script 2): letters at the Latin letters,
// every accent, breathing, diaeresis and iota subscript a zero-width glyph
// after its letter in three widths (and a form before a capital).

#include <cstdint>
#include <string>

class TCharArray;

// The marks the font draws, each in several glyphs.
enum EGreekMark : int8_t {
  gmNone = -1,
  gmAcute = 0,
  gmGrave,
  gmCircumflex,
  gmSmooth,
  gmRough,
  gmSmoothAcute,
  gmSmoothGrave,
  gmSmoothCircumflex,
  gmRoughAcute,
  gmRoughGrave,
  gmRoughCircumflex,
  gmIotaSubscript,
  gmDiaeresis,
  gmDiaeresisAcute,
  gmDiaeresisGrave,
  gmDiaeresisCircumflex,
  gmBreve,
};

// Width classes of a letter for its mark glyph.
constexpr int kGreekNarrow = 1;
constexpr int kGreekMedium = 2;
constexpr int kGreekWide = 3;

// The mark's glyph for a width (kGreekNarrow..kGreekWide) or, with width 0, the
// form before a capital; 0 when the font has none.
uint8_t GreekMarkGlyph(EGreekMark mark, int width);
// The mark a glyph draws (any width or further glyph); gmNone for other bytes.
EGreekMark GreekMarkOfGlyph(uint8_t glyph);
// The combined mark of a breathing or diaeresis with an accent; gmNone when the
// two do not combine.
EGreekMark CombineGreekMarks(EGreekMark first, EGreekMark second);

// Greek letter byte to its code point (capital or small); 0 for other bytes.
char16_t GreekLetterUnit(uint8_t b);

void GreekCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                        char16_t& second, char16_t& third);
bool IsGreekMark(uint8_t b);
// A character after which a mark combines.
bool IsGreekMarkCarrier(uint8_t b);
// The canonical mark form of a word for word lists.
void GreekSplitMarks(std::string& word);

// Glyph choice for the plain-text mark notation of tagged imports.
int GreekVowelWidth(uint8_t letter);
uint8_t GreekIotaSubscriptGlyph(uint8_t letter);
// followingMark: '/', '=', '\\' or anything else for the breathing alone.
uint8_t GreekSmoothBreathingGlyph(uint8_t letter, uint8_t followingMark);
uint8_t GreekRoughBreathingGlyph(uint8_t letter, uint8_t followingMark);
uint8_t GreekAccentGlyph(uint8_t letter, uint8_t mark);
uint8_t GreekDiaeresisGlyph(uint8_t previous, bool& append);
