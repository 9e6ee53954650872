#include "modules/utilities/import_words.h"

#include "foundation/char_array.h"
#include "foundation/utf8_chars.h"
#include "modules/text/words/word_forms.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/hebrew_chars.h"

namespace {

bool IsASCIILetterOrDigit(uint8_t b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
}

bool IsGreekFontLetter(uint8_t b) {
  if (b == 'V') return false;
  if (IsASCIILetterOrDigit(b)) return true;
  switch (b) {
    case 130: case 141: case 167: case 179: case 189: case 197: case 234: case 245: case 252: case 254:
      return true;
    default:
      return GreekLetterUnit(b) != 0 || IsGreekMark(b);
  }
}

bool IsHebrewFontLetter(uint8_t b) {
  if (b >= 'a' && b <= 'z') return b != 'e' && b != 'i' && b != 'u';
  if (b == 'C' || b == 'K' || b == 'M' || b == 'N' || b == 'P' || b == 'X') return true;
  return IsHebrewLetterMark(b) || IsHebrewConsonant(b) || IsHebrewPoint(b) || IsHebrewAccent(b);
}

bool IsFourthScriptLetter(uint8_t b) {
  if (IsASCIILetterOrDigit(b)) return true;
  if (b >= 128) return !(b >= 208 && b <= 213);
  return false;
}

bool IsFourthScriptExtra(uint8_t b) {
  switch (b) {
    case 123: case 125: case 169: case 177: case 178: case 179: case 224: case 248: case 249: case 253:
    case 214: case 218: case 241:
      return true;
    default:
      return false;
  }
}

bool IsMacRomanLetter(uint8_t b) {
  if (IsASCIILetterOrDigit(b)) return true;
  if (b >= 128 && b <= 159) return true;
  if (b >= 229 && b <= 244) return b != 240;
  if (b >= 203 && b <= 207) return true;
  switch (b) {
    case 167: case 174: case 175: case 190: case 191: case 216: case 217:
      return true;
    default:
      return false;
  }
}

// The UTF-8 character at pos, cut at end.
std::string_view BufferCharAt(const TCharArray& buffer, int32_t pos, int32_t end) {
  const uint8_t* p = buffer.BytePtr(pos);
  if (p == nullptr || pos >= end) return {};
  const int32_t length = std::min(UTF8CharLength(*p), end - pos);
  return {reinterpret_cast<const char*>(p), static_cast<size_t>(length)};
}

bool IsCJKChar(std::string_view ch) {
  return ch.size() == 3 && IsCJKLeadAt(reinterpret_cast<const uint8_t*>(ch.data()));
}

}  // namespace

bool IsWordLetter(uint8_t byte, int16_t language) {
  switch (language) {
    case 2:
      return IsGreekFontLetter(byte);
    case 3:
      return IsHebrewFontLetter(byte);
    case 4:
      return IsFourthScriptLetter(byte) || IsFourthScriptExtra(byte);
    default:
      return IsMacRomanLetter(byte);
  }
}

bool IsWordJoinChar(uint8_t byte, bool greekJoin) {
  if (greekJoin)
    return byte > ' ' && byte != ',' && byte != '_' && byte != ':' && byte != ';' && byte != 208 && byte != 209;
  return byte == '\'' || byte == 213 || byte == ',' || byte == '-';
}

bool IsUTF8WordChar(std::string_view ch) {
  if (ch.empty()) return false;
  const auto b = static_cast<uint8_t>(ch[0]);
  if (ch.size() == 1 && (b == 10 || b == 13 || b == 27 || b == ' ')) return false;
  return !IsUTF8PunctuationChar(ch);
}

bool IsWordJoinText(std::string_view ch) {
  return ch == "'" || ch == "," || ch == "-" || ch == "\xE2\x80\x99";
}

void ReadNextWord(int32_t& position, const TCharArray& buffer, int32_t end, bool& isWord, std::string& word,
                  bool utf8, bool markup, bool join, int16_t language) {
  end = std::min(end, buffer.GetSize());
  word.clear();
  isWord = false;
  auto skip = [&](uint8_t b) {
    while (position < end && buffer.GetByte(position) == b) ++position;
  };
  skip(' ');
  skip(13);
  skip(' ');
  const bool greekJoin = join && language == 2;
  bool inWord = false;
  while (position < end) {
    std::string_view ch;
    if (utf8) {
      ch = BufferCharAt(buffer, position, end);
    } else {
      ch = std::string_view(reinterpret_cast<const char*>(buffer.BytePtr(position)), 1);
    }
    const auto b = static_cast<uint8_t>(ch[0]);
    const auto next = static_cast<int32_t>(position + static_cast<int32_t>(ch.size()));
    bool wordChar = utf8 ? IsUTF8WordChar(ch) : IsWordLetter(b, language);
    if (!wordChar && inWord && next < end) {
      // A joiner stays inside the word only when a word character follows.
      const bool joiner = utf8 ? IsWordJoinText(ch) : IsWordJoinChar(b, greekJoin);
      if (joiner) wordChar = utf8 ? IsUTF8WordChar(BufferCharAt(buffer, next, end))
                                  : IsWordLetter(buffer.GetByte(next), language);
    }
    if (wordChar) {
      if (!word.empty() && !inWord) break;  // the word begins next time
      word.append(ch);
      inWord = true;
      position = next;
      if (utf8 && IsCJKChar(ch)) break;
      continue;
    }
    if (inWord) break;
    if (!word.empty()) {
      if (utf8) {
        if (b == 13 || b == ' ') break;
      } else if (static_cast<uint8_t>(word[0]) > 4) {
        if (b == 13 || b == ' ' || (markup && (b == '&' || b == '<' || b == '>'))) break;
      } else if (b >= 5 && b <= 32) {
        break;
      }
    }
    word.append(ch);
    position = next;
  }
  isWord = inWord;
}

void SplitTabbedFields(const std::string& line, std::string& field1, std::string& field2, bool& hasField3,
                       std::string& field6, std::string& field5, std::string& field4) {
  std::string fields[6];
  size_t from = 0;
  for (int n = 0; n < 6 && from <= line.size(); ++n) {
    const size_t tab = line.find('\t', from);
    const size_t stop = tab == std::string::npos ? line.size() : tab;
    fields[n] = line.substr(from, stop - from);
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  field1 = fields[0];
  field2 = fields[1];
  hasField3 = !fields[2].empty();
  field4 = fields[3];
  field5 = fields[4];
  field6 = fields[5];
}
