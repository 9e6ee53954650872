#include "text/typing/keyboards.h"

#include "platform/windows/cursors.h"
#include "text/scripts/byte_tables.h"

namespace {

constexpr auto kGreekKeys = MakeByteMap(
    {
        {{'C'}, 'Y'}, {{'J'}, 'X'}, {{'Q'}, 0xF2}, {{'U'}, 'Q'}, {{'V'}, 'W'}, {{'W'}, 0xCE},
        {{'X'}, 'C'}, {{'Y'}, 'U'}, {{'c'}, 'y'}, {{'j'}, 'x'}, {{'q'}, ';'}, {{'u'}, 'q'},
        {{'v'}, 'w'}, {{'w'}, 0xA7}, {{'x'}, 'c'}, {{'y'}, 'u'},
        {{';', 0xD6}, '/'}, {{'['}, 'v'}, {{']', '}'}, '\\'}, {{':'}, 0xCF}, {{'{'}, 0xF6},
        {{'/'}, 0xC1}, {{'?'}, 0xA2}, {{'='}, 0xA3}, {{'+'}, 0xA4}, {{'-'}, 0xAA}, {{'_'}, 0xB0},
        {{'"', '\''}, 'j'}, {{'<'}, 0xF8}, {{'>'}, 0xF9},
        {{0x82, 0x8D}, 0xC5}, {{0x8C}, 0xC9}, {{0x96}, 0xD5}, {{0xAD}, '='}, {{0xAE}, '"'},
        {{0xAF}, 0x82}, {{0xB1}, '+'}, {{0xB2}, '<'}, {{0xB3}, '>'}, {{0xB7}, 0xBD}, {{0xBE}, '\''},
        {{0xBF}, 0x8D}, {{0xC0}, '?'}, {{0xC2}, 0xA0}, {{0xC3}, 0xD4}, {{0xC9}, ';'},
        {{0xCE, 0xCF}, 0xFC}, {{0xD0}, '-'}, {{0xD1}, '_'}, {{0xD2}, '['}, {{0xD3}, '{'},
        {{0xD4}, ']'}, {{0xD5}, '}'}, {{0xD7}, 0xD2}, {{0xF1}, 0xFF}, {{0xF7}, 0xD3},
    },
    true);

constexpr auto kHebrewKeys = MakeByteMap(
    {
        {{'t'}, 'a'}, {{'c'}, 'b'}, {{'d'}, 'g'}, {{'s'}, 'd'}, {{'v'}, 'h'}, {{'u'}, 'w'},
        {{'y'}, 'f'}, {{'h'}, 'y'}, {{'f'}, 'k'}, {{'l'}, 'K'}, {{'k'}, 'l'}, {{'n'}, 'm'},
        {{'o'}, 'M'}, {{'b'}, 'n'}, {{'i'}, 'N'}, {{'x'}, 's'}, {{'g'}, 'o'}, {{';'}, 'P'},
        {{'m'}, 'x'}, {{'.'}, 'X'}, {{'e'}, 'q'}, {{'a'}, 'C'}, {{','}, 't'}, {{'A', 0xB5}, 'v'},
        {{0x8C}, 'c'}, {{'\''}, ','}, {{'/'}, '.'}, {{'q'}, '/'}, {{'w'}, '\''},
        {{0xA2}, 'I'}, {{0xA3}, 'T'}, {{0xA4}, 'A'}, {{0xA5}, 'U'}, {{0xA6, 0xB7}, 'D'},
        {{0xAA}, 'F'}, {{0xAD}, 'O'}, {{0xB0}, 'E'}, {{0xB2}, ';'}, {{0xBB}, 'R'}, {{0xBC}, 'V'},
        {{0xBE, 0xC1}, 'S'},
    },
    true);

constexpr auto kHebrewCapsKeys = MakeByteMap(
    {
        {{'-', '0', '9'}, 'O'}, {{'1'}, 'T'}, {{'2'}, 'S'}, {{'3'}, 'F'}, {{'4'}, 'I'},
        {{'5'}, 'E'}, {{'6'}, 'R'}, {{'7'}, 'A'}, {{'8'}, 'D'}, {{'='}, ';'}, {{'\\'}, 'U'},
        {{'`'}, 'V'},
    },
    false);

constexpr TByteSet kWordBreaks =
    MakeByteSet({13, ' ', '"', '\'', '(', ')', ',', '.', ':', ';', '<', '>', '?', '[', ']', '{', '}',
                 0xAE, 0xB8, 0xBE, 0xC2, {0xD2, 0xD5}, 0xE5, 0xF1, {0xF7, 0xF9}});
constexpr TByteSet kHebrewWordBreaks = MakeByteSet(
    {13, ' ', '"', '\'', '(', ')', ',', '.', ':', '<', '>', '?', '[', ']', '_', '{', '}', {0xD2, 0xD5}});

}  // namespace

void GreekKeyboardChar(uint8_t& byte, bool controlDown, bool shiftDown) {
  if (controlDown && (byte == '"' || byte == '\'')) {
    if (byte == '\'' && shiftDown) byte = '"';
    return;
  }
  byte = kGreekKeys[byte];
}

void GreekKeyboardChar(uint8_t& byte) { GreekKeyboardChar(byte, IsControlKeyDown(), IsShiftKeyDown()); }

void HebrewKeyboardChar(uint8_t& byte, bool capsLockOn) {
  if (capsLockOn && kHebrewCapsKeys[byte] != 0) {
    byte = kHebrewCapsKeys[byte];
    return;
  }
  byte = kHebrewKeys[byte];
}

void HebrewKeyboardChar(uint8_t& byte) { HebrewKeyboardChar(byte, IsCapsLockOn() != 0); }

bool IsLegacyWordBreak(bool hebrewRules, uint8_t byte) {
  return hebrewRules ? kHebrewWordBreaks[byte] : kWordBreaks[byte];
}
