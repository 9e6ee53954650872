#include "modules/utilities/import_references.h"

#include <algorithm>
#include <cctype>

#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "modules/text/proto_version.h"
#include "modules/usertools/scripture_markup.h"
#include "platform/text/string_lists.h"
#include "text/user/error_record.h"

namespace {

bool European() { return GetBoolSetting(kSettingUseEuropeanVerseNotation); }

bool IsDigitByte(uint8_t b) { return b >= '0' && b <= '9'; }

// Lead byte of the character before pos.
int32_t PrevPos(const std::string& s, int32_t pos, bool utf8) {
  --pos;
  if (utf8)
    while (pos > 0 && (static_cast<uint8_t>(s[static_cast<size_t>(pos)]) & 0xC0) == 0x80) --pos;
  return pos;
}

std::string CharAt(const std::string& s, int32_t pos, bool utf8) {
  if (pos < 0 || pos >= static_cast<int32_t>(s.size())) return {};
  const auto at = static_cast<size_t>(pos);
  if (!utf8) return s.substr(at, 1);
  return s.substr(at, static_cast<size_t>(UTF8CharLength(static_cast<uint8_t>(s[at]))));
}

bool IsRangeDash(const std::string& ch, bool utf8) {
  if (ch == "-") return true;
  if (utf8) return ch == "\xE2\x80\x93" || ch == "\xE2\x80\x94";
  return ch.size() == 1 && (static_cast<uint8_t>(ch[0]) == 208 || static_cast<uint8_t>(ch[0]) == 209);
}

bool IsPunct(const std::string& ch, bool utf8) {
  if (ch.empty()) return true;
  const auto b = static_cast<uint8_t>(ch[0]);
  if (b < 128) return std::ispunct(b) != 0;
  return utf8 && IsUTF8PunctuationChar(ch);
}

// MacRoman accented letters 128-159 to their base letters.
void StripMacAccents(std::string& text) {
  static const char kBase[] = "AACENOUaaaaaaceeeeiiiinooooouuuu";
  for (char& c : text) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 128 && b < 160) c = kBase[b - 128];
  }
}

// "1 John" -> "1John": a run of digits at the start or after a blank, then
// blanks, then a capital.
int32_t JoinBookNumbers(std::string& text) {
  int32_t removed = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsDigitByte(static_cast<uint8_t>(text[i])) || (i > 0 && text[i - 1] != ' ')) continue;
    size_t j = i;
    while (j < text.size() && IsDigitByte(static_cast<uint8_t>(text[j]))) ++j;
    size_t k = j;
    while (k < text.size() && text[k] == ' ') ++k;
    if (k > j && k < text.size() && std::isupper(static_cast<uint8_t>(text[k]))) {
      text.erase(j, k - j);
      removed += static_cast<int32_t>(k - j);
    }
    i = j;
  }
  return removed;
}

bool StartsWithBook(const std::string& text, int16_t language) {
  if (language == 1)
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<uint8_t>(c)) != 0; });
  for (size_t i = 0; i < 2 && i < text.size(); ++i)
    if (std::isupper(static_cast<uint8_t>(text[i]))) return true;
  return false;
}

bool HasChapterVerseSeparator(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsChapterVerseSeparator(c); });
}

bool CandidateProc(const std::string& buffer, int32_t stretchStart, int32_t& pos, bool utf8, int32_t& start,
                   std::string& text) {
  return FindScriptureReference(buffer, static_cast<int32_t>(buffer.size()), stretchStart, text, start, pos, false,
                                utf8);
}

bool ContinuationProc(const TProtoVersion* module, const std::string& buffer, int32_t end, int32_t pos,
                      int32_t& start, std::string& text) {
  (void)module;  // the caller parses the continuation itself
  const bool utf8 = !IsASCIIText(buffer) && IsValidUTF8(buffer);
  ScriptureInfoRec unused;
  int32_t at = pos;
  return FindFollowingReference(nullptr, buffer, end, text, unused, at, start, utf8);
}

}  // namespace

bool IsChapterVerseSeparator(char c) { return c == ':' || c == (European() ? ',' : '.'); }

bool IsReferenceListSeparator(char c) { return c == ';' || c == (European() ? '.' : ','); }

bool FindScriptureReference(const std::string& buffer, int32_t end, int32_t start, std::string& text,
                            int32_t& refStart, int32_t& position, bool allowLetters, bool utf8) {
  end = std::min(end, static_cast<int32_t>(buffer.size()));
  start = std::max(start, 0);
  position = std::min(position, end);
  text.clear();
  int32_t p = PrevPos(buffer, position, utf8);
  while (p > start) {
    if (!IsDigitByte(static_cast<uint8_t>(buffer[static_cast<size_t>(p)]))) {
      p = PrevPos(buffer, p, utf8);
      continue;
    }
    // The chapter and verse, read backwards to the blank before them.
    std::string numbers;
    int32_t q = p;
    bool afterDigit = false;
    bool sawSeparator = false;
    while (q > start && q < end) {
      const std::string ch = CharAt(buffer, q, utf8);
      const auto b = static_cast<uint8_t>(ch[0]);
      if (IsDigitByte(b)) {
        afterDigit = true;
      } else if (afterDigit && ch.size() == 1 && IsChapterVerseSeparator(ch[0])) {
        afterDigit = false;
        sawSeparator = true;
      } else if (afterDigit && IsRangeDash(ch, utf8)) {
        afterDigit = false;
      } else if (allowLetters && sawSeparator && ch.size() == 1 &&
                 (std::isalnum(b) || b == '.' || b == '+' || b == '_')) {
        afterDigit = IsDigitByte(b);
      } else {
        break;
      }
      numbers.insert(0, ch);
      q = PrevPos(buffer, q, utf8);
    }
    if (buffer[static_cast<size_t>(q)] != ' ' || !IsDigitByte(static_cast<uint8_t>(numbers[0]))) {
      p = q;
      continue;
    }
    // The book name before it, and a book number before that.
    std::string book;
    while (q >= start && buffer[static_cast<size_t>(q)] == ' ') {
      book.insert(0, " ");
      q = PrevPos(buffer, q, utf8);
    }
    std::string name;
    while (q >= start) {
      const std::string ch = CharAt(buffer, q, utf8);
      if (ch != "." && (ch == " " || IsPunct(ch, utf8))) break;
      name.insert(0, ch);
      q = PrevPos(buffer, q, utf8);
    }
    if (name.empty() || IsDigitByte(static_cast<uint8_t>(name[0]))) {
      p = q >= start ? q : start;
      continue;
    }
    text = name + book + numbers;
    int32_t r = q;
    std::string blanks;
    while (r >= start && buffer[static_cast<size_t>(r)] == ' ') {
      blanks += ' ';
      --r;
    }
    std::string digits;
    while (r >= start && IsDigitByte(static_cast<uint8_t>(buffer[static_cast<size_t>(r)]))) {
      digits.insert(0, 1, buffer[static_cast<size_t>(r)]);
      --r;
    }
    if (!blanks.empty() && !digits.empty() &&
        (r < start || IsPunct(CharAt(buffer, r, false), false) || buffer[static_cast<size_t>(r)] == ' ')) {
      text = digits + blanks + text;
      q = r;
    }
    refStart = q + 1;
    if (utf8)
      while (refStart < end && (static_cast<uint8_t>(buffer[static_cast<size_t>(refStart)]) & 0xC0) == 0x80)
        ++refStart;
    position = refStart;
    return true;
  }
  position = start;
  return false;
}

bool FindFollowingReference(const TProtoVersion* module, const std::string& buffer, int32_t end, std::string& text,
                            ScriptureInfoRec& info, int32_t& position, int32_t& refStart, bool utf8) {
  (void)utf8;  // separators, blanks and digits are ASCII in both encodings
  end = std::min(end, static_cast<int32_t>(buffer.size()));
  text.clear();
  int32_t p = std::max(position, 0);
  auto byteAt = [&](int32_t i) { return i >= 0 && i < end ? static_cast<uint8_t>(buffer[static_cast<size_t>(i)]) : 0; };
  while (byteAt(p) == ' ') ++p;
  if (p >= end || !IsReferenceListSeparator(static_cast<char>(byteAt(p)))) return false;
  ++p;
  while (byteAt(p) == ' ') ++p;
  if (!IsDigitByte(byteAt(p))) return false;
  refStart = p;
  while (p < end) {
    const uint8_t b = byteAt(p);
    const bool joins = (IsChapterVerseSeparator(static_cast<char>(b)) || b == '-') && IsDigitByte(byteAt(p - 1)) &&
                       IsDigitByte(byteAt(p + 1));
    if (!IsDigitByte(b) && !joins) break;
    text += static_cast<char>(b);
    ++p;
  }
  position = p;
  if (module == nullptr) return true;  // the text alone is asked for
  std::string work = text;
  bool err = false;
  return ParseScriptureReference(module, work, nullptr, err, false, false, info, refStart);
}

bool ParseScriptureReference(const TProtoVersion* module, std::string& text, TError* error, bool& err, bool report,
                             bool convert, ScriptureInfoRec& info, int32_t position) {
  err = true;
  if (module == nullptr) return false;
  if (convert) text = AnsiToMacRoman(text);
  const auto first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.empty()) return false;
  if (convert || !IsValidUTF8(text)) StripMacAccents(text);
  const int32_t originalLength = static_cast<int32_t>(text.size());
  int32_t added = -JoinBookNumbers(text);
  const bool hadSeparator = info.number == 0 && !info.text2.empty();
  if (!StartsWithBook(text, module->fLang) && !info.text1.empty()) {
    std::string prefix = info.text1 + " ";
    if (!HasChapterVerseSeparator(text) && hadSeparator) prefix += info.text2 + ":";
    text.insert(0, prefix);
    added += static_cast<int32_t>(prefix.size());
  }
  // The book runs to the first blank or digit after its first character.
  size_t bookEnd = 1;
  while (bookEnd < text.size() && text[bookEnd] != ' ' && !IsDigitByte(static_cast<uint8_t>(text[bookEnd])))
    ++bookEnd;
  info.text1 = text.substr(0, std::min(bookEnd, text.size()));
  size_t separator = text.rfind(':');
  if (separator == std::string::npos || separator < bookEnd) {
    separator = std::string::npos;
    for (size_t i = text.size(); i > bookEnd; --i)
      if (IsChapterVerseSeparator(text[i - 1])) {
        separator = i - 1;
        break;
      }
  }
  info.number = separator == std::string::npos ? 1 : 0;
  if (separator == std::string::npos) {
    info.text2 = info.text1.size() == 1 ? text.substr(bookEnd) : "1";
  } else {
    info.text2 = text.substr(bookEnd, separator - bookEnd);
  }
  const auto chapterStart = info.text2.find_first_not_of(' ');
  info.text2 = chapterStart == std::string::npos ? "1" : info.text2.substr(chapterStart);
  TError quiet(nullptr, 0, false);
  TError& record = error != nullptr && report ? *error : quiet;
  record.fScanPos = position - added;
  {
    // Only the ranges start again; the book and chapter stay for the next.
    const std::string book = info.text1, chapter = info.text2;
    const int32_t missing = info.number;
    info.Clear();
    info.text1 = book;
    info.text2 = chapter;
    info.number = missing;
  }
  module->ParseReferences(text, info.ranges, err, false, true, record);
  if (!err && report && info.ranges.GetRangeCount() > 1) {
    std::string insert;
    GetListStringMac(7001, 19, insert);
    record.Post(7001, 18, static_cast<int16_t>(position), static_cast<int16_t>(position + originalLength), 0,
                insert);
    err = true;
  }
  return !err && info.ranges.GetRangeCount() > 0;
}

void InstallReferenceFinders() {
  SetReferenceCandidateProc(CandidateProc);
  SetContinuationProc(ContinuationProc);
}
