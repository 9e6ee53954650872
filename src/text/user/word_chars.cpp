#include "text/user/word_chars.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/utf8_chars.h"
#include "text/layout/text_object.h"

namespace {

bool IsHebrewOrSyriac(int16_t language) { return language == 3 || language == 8 || language == 6; }

bool IsLegacyWordChar(uint8_t b, int16_t language, bool wildcards) {
  bool greek = language == 2;
  bool hebrew = language == 3 || language == 8;
  bool hebrewOrSyriac = IsHebrewOrSyriac(language);
  bool rightScripts = greek || hebrewOrSyriac || language == 7;
  if (b == 213) return true;
  if (b < 47) return (b >= 35 && b <= 38) || (b == 42 && wildcards);
  switch (b) {
    case 59:
    case 202:
      return hebrewOrSyriac;
    case 63:
      return wildcards;
    case 95:
      return !hebrewOrSyriac;
    case 166:
    case 208:
      return rightScripts;
    case 177:
    case 209:
      return greek;
    case 185:
      return !greek && !hebrew;
    case 58:
    case 61:
    case 64:
    case 91:
    case 93:
    case 210:
    case 211:
    case 212:
      return false;
    default:
      break;
  }
  if (hebrewOrSyriac && (b == 178 || b == 179 || b == 190 || b == 214)) return false;
  if (!rightScripts && (b == 92 || b == 192 || b == 193 || b == 199 || b == 200 || b == 227)) return false;
  return true;
}

bool IsUTF8WordChar(uint8_t b, int32_t position, const std::string* text, const TCharArray* buffer) {
  if (b == 13 || b == 32) return false;
  int32_t size = text != nullptr ? static_cast<int32_t>(text->size()) : buffer != nullptr ? buffer->GetSize() : 0;
  std::string ch;
  if (position >= 0 && position < size) {
    int32_t length = std::min(UTF8CharLength(b), size - position);
    ch = text != nullptr ? text->substr(static_cast<size_t>(position), static_cast<size_t>(length))
                         : buffer->GetStr(position, length);
  } else {
    ch.assign(1, static_cast<char>(b));
  }
  return !IsUTF8PunctuationChar(ch);
}

}  // namespace

bool IsWordChar(uint8_t byte, int32_t position, int16_t language, bool wildcards, const std::string* text,
                const TCharArray* buffer) {
  if (language >= 0) return IsLegacyWordChar(byte, language, wildcards);
  return IsUTF8WordChar(byte, position, text, buffer);
}

bool IsTextWordChar(const TText& text, uint8_t byte, int32_t position, bool wildcards, int16_t language) {
  int32_t run = text.RunOfChar(position + 1);
  if (!text.RunIsUTF8(run)) {
    const TStyleElem* style = text.Style(text.fRuns[static_cast<size_t>(std::clamp(run, 1, text.fRunCount) - 1)].fStyle);
    bool rtl = style != nullptr && style->stRev;
    bool hebrewByte = byte == 59 || byte == 95 || byte == 178 || byte == 179 || byte == 190 || byte == 214;
    return IsWordChar(byte, position, rtl && hebrewByte ? int16_t{3} : language, wildcards, nullptr,
                      text.fChars.get());
  }
  return IsWordChar(byte, position, -1, wildcards, nullptr, text.fChars.get());
}

bool IsBufferWordChar(uint8_t byte, int32_t position, int16_t language, const TCharArray& buffer) {
  return IsWordChar(byte, position, language, false, nullptr, &buffer);
}

bool IsStringWordChar(uint8_t byte, int32_t position, int16_t language, const std::string& text) {
  return IsWordChar(byte, position - 1, language, false, &text, nullptr);
}

TStrArray* SplitIntoWords(const std::string& phrase) {
  std::string s = phrase;
  for (char& c : s)
    if (!IsLegacyWordChar(static_cast<uint8_t>(c), 1, false)) c = ' ';
  size_t first = s.find_first_not_of(' ');
  s = first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
  auto* words = new TStrArray();
  size_t blank = 0;
  while ((blank = s.find(' ')) != std::string::npos) {
    if (blank > 0) words->Add(s.substr(0, blank));
    s.erase(0, blank + 1);
  }
  words->Add(s);
  return words;
}
