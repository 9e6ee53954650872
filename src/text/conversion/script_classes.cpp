#include "text/conversion/script_classes.h"

#include "foundation/char_array.h"
#include "platform/text/string_utils.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/greek_encoder.h"
#include "text/scripts/latin_chars.h"
#include "text/scripts/script_codes.h"
#include "text/scripts/translit_encoder.h"
#include "text/typing/greek_marks.h"

void ScriptOfChar(char16_t c, int16_t& script) {
  if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF))
    script = IsUncialInGreekBlock(c) ? kScriptUncial : kScriptGreek;
  else if (c >= 0x0590 && c <= 0x05FF)
    script = kScriptHebrew;
  else if (c >= 0x0600 && c <= 0x06FF)
    script = kScriptArabic;
  else if (c >= 0x0700 && c <= 0x074F)
    script = kScriptSyriac;
  else if (c == 0x25E6 || (c >= 0xFB20 && c <= 0xFB4F))
    script = kScriptHebrew;
  else if (c >= 0x2C80 && c <= 0x2CFF)
    script = kScriptUncial;
  else if (c >= 0xFB50 && c <= 0xFDFF)
    script = kScriptArabic;
  else if (IsTranslitChar(c))
    script = kScriptTranslit;
  else {
    uint8_t b;
    script = UnicodeToManuscriptChar(c, b) ? kScriptManuscript : kScriptLatin;
  }
}

void NonLatinScriptOfChar(char16_t c, int16_t& script) {
  if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)) script = kScriptGreek;
  else if ((c >= 0x0590 && c <= 0x05FF) || c == 0x25E6 || (c >= 0xFB20 && c <= 0xFB4F)) script = kScriptHebrew;
  else if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF)) script = kScriptArabic;
  else if (c >= 0x0700 && c <= 0x074F) script = kScriptSyriac;
  else if (c >= 0x2C80 && c <= 0x2CFF) script = kScriptUncial;
  else script = -1;
}

bool IsRightToLeftChar(char16_t c) {
  return (c >= 0x0590 && c <= 0x074F) || c == 0x25E6 || (c >= 0xFB20 && c <= 0xFDFF);
}

bool IsCombiningMark(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1ACE) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20F0) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool UStrHasRightToLeftChar(std::u16string_view text) {
  for (size_t k = text.size(); k-- > 0;)
    if (IsRightToLeftChar(text[k])) return true;
  return false;
}

void MirrorBracket(uint8_t& byte) {
  switch (byte) {
    case '(': byte = ')'; break;
    case ')': byte = '('; break;
    case '[': byte = ']'; break;
    case ']': byte = '['; break;
    default: break;
  }
}

bool IsScriptNeutralByte(uint8_t byte) {
  return byte == 9 || byte == 13 || byte == 32 || byte == 34 || byte == 39 || (byte >= 44 && byte <= 46) ||
         (byte >= 48 && byte <= 58) || byte == 202;
}

void MacRomanFoldAccent(uint8_t& byte, bool& folded) {
  uint8_t base = 0;
  switch (byte) {
    case 128: case 129: case 135: case 136: case 137: case 138: case 139: case 140: case 174: case 190:
    case 203: case 204: case 229: case 231:
      base = 'a';
      break;
    case 130: case 141: base = 'c'; break;
    case 131: case 142: case 143: case 144: case 145: case 230: case 232: case 233: base = 'e'; break;
    case 146: case 147: case 148: case 149: case 234: case 235: case 236: case 237: base = 'i'; break;
    case 132: case 150: base = 'n'; break;
    case 133: case 151: case 152: case 153: case 154: case 155: case 175: case 191: case 205: case 206:
    case 207: case 238: case 239: case 241:
      base = 'o';
      break;
    case 167: base = 's'; break;
    case 134: case 156: case 157: case 158: case 159: case 242: case 243: case 244: base = 'u'; break;
    case 216: case 217: base = 'y'; break;
    default: break;
  }
  folded = base != 0;
  if (folded) byte = base;
}

void NormalizeAlefWasla(std::string& text) {
  static const std::string kAlef = "\xD8\xA7";  // U+0627
  ReplaceAllStr("\xD9\xB1", kAlef, text);      // U+0671
  ReplaceAllStr("\xEF\xAD\x90", kAlef, text);  // U+FB50
  ReplaceAllStr("\xEF\xAD\x91", kAlef, text);  // U+FB51
}

bool UnicodeToScriptMark(char16_t c, int16_t currentScript, uint8_t& byte, int32_t& position,
                         TCharArray& out) {
  byte = 0;
  switch (currentScript) {
    case kScriptGreek:
      switch (c) {
        case 0x00AB: byte = 60; return true;
        case 0x00B6: byte = 185; return true;
        case 0x00B7: byte = 179; return true;
        case 0x00BB: byte = 62; return true;
        case 0x0300: byte = 199; break;
        case 0x0301: byte = 214; break;
        case 0x0306: byte = 168; break;
        case 0x0308: byte = 207; break;
        case 0x0313: byte = 250; break;
        case 0x0314: byte = 251; break;
        case 0x0342: byte = 195; break;
        case 0x0345: byte = 191; break;
        default: return false;
      }
      {
        // Fit the mark to its letter, as typing does, and merge it with the
        // mark already written there.
        uint8_t previous1 = position >= 1 ? out.GetByte(position - 1) : ' ';
        uint8_t previous2 = position >= 2 ? out.GetByte(position - 2) : ' ';
        // Text decoded from the font has the iota subscript before the other
        // marks of its letter; look past it to the letter.
        if (IsGreekMark(previous1) && IsGreekIotaSubscript(previous2))
          previous2 = position >= 3 ? out.GetByte(position - 3) : ' ';
        if (IsGreekIotaSubscript(byte)) {
          if (IsGreekMark(previous1) && !IsGreekIotaSubscript(previous1)) previous1 = previous2;
          GreekPlaceIotaSubscript(' ', previous1, false, byte);
        } else if (IsGreekSimpleMark(byte)) {
          bool merged = false;
          GreekPlaceMark(previous2, previous1, false, merged, byte);
          if (merged) --position;
        }
      }
      return true;
    case kScriptHebrew:
      if (c == 0x00B7) {
        byte = 177;
        return true;
      }
      return false;
    case kScriptSyriac:
      if (c == 0x0308) {
        byte = 36;
        return true;
      }
      return false;
    case kScriptUncial:
      switch (c) {
        case 0x00AB: byte = 60; return true;
        case 0x00B6: byte = 185; return true;
        case 0x00B7: byte = 58; return true;
        case 0x00BB: byte = 62; return true;
        default: return false;
      }
    default:
      return false;
  }
}
