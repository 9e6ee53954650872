#include "modules/tools/scripture_tagging.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/char_array.h"
#include "modules/text/proto_version.h"
#include "modules/text/word_group.h"
#include "text/user/error_record.h"

namespace {

// Longest book word read; longer words are no book names.
constexpr size_t kMaxBookLetters = 24;
constexpr size_t kMaxNumberDigits = 3;

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsScriptureDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsWordByte(uint8_t c) { return IsLetter(c) || IsScriptureDigit(c) || c >= 0x80; }

size_t Digits(const std::string& s, size_t p) {
  size_t n = 0;
  while (p + n < s.size() && IsScriptureDigit(static_cast<uint8_t>(s[p + n]))) ++n;
  return n;
}

// The end of a reference starting at p ("1 Sam 3:4-6", "John 3"), or p when
// none starts there. hasVerse tells whether a verse follows the chapter.
size_t ScanReference(const std::string& s, size_t p, bool& hasVerse) {
  hasVerse = false;
  size_t q = p;
  if (q < s.size() && s[q] >= '1' && s[q] <= '3') {
    ++q;
    if (q < s.size() && s[q] == ' ') ++q;
  }
  size_t letters = 0;
  while (q + letters < s.size() && IsLetter(static_cast<uint8_t>(s[q + letters]))) ++letters;
  if (letters < 2 || letters > kMaxBookLetters) return p;
  q += letters;
  if (q < s.size() && s[q] == '.') ++q;
  if (q < s.size() && s[q] == ' ') ++q;
  size_t n = Digits(s, q);
  if (n == 0 || n > kMaxNumberDigits) return p;
  q += n;
  if (q + 1 < s.size() && (s[q] == ':' || s[q] == '.') && (n = Digits(s, q + 1)) > 0 && n <= kMaxNumberDigits) {
    q += 1 + n;
    hasVerse = true;
  }
  if (q + 1 < s.size() && s[q] == '-' && (n = Digits(s, q + 1)) > 0 && n <= kMaxNumberDigits) {
    size_t r = q + 1 + n;
    if (r + 1 < s.size() && s[r] == ':' && (n = Digits(s, r + 1)) > 0 && n <= kMaxNumberDigits) r += 1 + n;
    q = r;
  }
  if (q < s.size() && IsWordByte(static_cast<uint8_t>(s[q]))) return p;
  return q;
}

// One range in the text, or false.
bool ParseOneRange(TProtoVersion* text, const std::string& reference, int16_t& first, int16_t& last) {
  if (text == nullptr || text->fNumBooks <= 0) return false;
  TVsGroupArray ranges;
  TError record(nullptr, 0, false);
  record.fContinue = true;
  std::string prepared = reference;
  bool error = false;
  text->ParseReferences(prepared, ranges, error, false, false, record);
  if (error || ranges.GetRangeCount() != 1) return false;
  ranges.GetRange(1, first, last);
  return true;
}

bool StartsTag(const std::string& s, size_t p, const char* name) {
  const size_t n = std::strlen(name);
  if (p + n >= s.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[p + i])) != name[i]) return false;
  const char after = s[p + n];
  return after == ' ' || after == '>' || after == '\t' || after == '\n' || after == '\r';
}

}  // namespace

void TagScriptureReferences(TProtoVersion* first, TProtoVersion* second, TProtoVersion* third, bool& changed,
                            bool html, bool chapters, int32_t& length, TCharArray& chars) {
  changed = false;
  const int32_t size = std::clamp(length, 0, chars.GetSize());
  if (size == 0 || (first == nullptr && second == nullptr && third == nullptr)) return;
  const std::string in = chars.GetStr(0, size);
  TProtoVersion* texts[3] = {first, second, third};
  std::string out;
  out.reserve(in.size() + in.size() / 8);
  bool inLink = false;
  size_t p = 0;
  while (p < in.size()) {
    const uint8_t c = static_cast<uint8_t>(in[p]);
    if (html && c == '<') {
      // Tags pass as they are; an existing link's text is not tagged again.
      const size_t close = in.find('>', p);
      const size_t end = close == std::string::npos ? in.size() : close + 1;
      if (StartsTag(in, p + 1, "a")) inLink = true;
      if (StartsTag(in, p + 1, "/a")) inLink = false;
      out.append(in, p, end - p);
      p = end;
      continue;
    }
    const bool wordStart = p == 0 || !IsWordByte(static_cast<uint8_t>(in[p - 1]));
    if (inLink || !wordStart || !(IsLetter(c) || (c >= '1' && c <= '3'))) {
      out.push_back(static_cast<char>(c));
      ++p;
      continue;
    }
    bool hasVerse = false;
    const size_t end = ScanReference(in, p, hasVerse);
    if (end > p && (hasVerse || chapters)) {
      const std::string reference = in.substr(p, end - p);
      bool tagged = false;
      for (int n = 0; n < 3 && !tagged; ++n) {
        int16_t from = 0, to = 0;
        if (!ParseOneRange(texts[n], reference, from, to)) continue;
        out += "<a id=\"Quorva," + std::to_string(n + 1) + "," + std::to_string(from) + "," + std::to_string(to) +
               "\" class=\"quorvaverse\">" + reference + "</a>";
        changed = tagged = true;
      }
      if (tagged) {
        p = end;
        continue;
      }
    }
    // Not a reference: the rest of the word passes as it is.
    do {
      out.push_back(in[p]);
      ++p;
    } while (p < in.size() && IsWordByte(static_cast<uint8_t>(in[p])));
  }
  if (!changed) return;
  const int32_t newLength = static_cast<int32_t>(out.size());
  if (newLength > chars.GetSize() && !chars.SetSize(newLength)) {
    changed = false;
    return;
  }
  std::memcpy(chars.BytePtr(0), out.data(), out.size());
  length = newLength;
}
