// TText verse references: the reference written around a position, read
// from the text itself (book name, chapter and verse).

#include <algorithm>
#include <string_view>

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/utf8_chars.h"
#include "text/layout/text_object.h"

namespace {

constexpr uint8_t kMacRomanEnDash = 0xD0;
constexpr std::string_view kEnDash = "\xE2\x80\x93";

bool IsRefDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
// In a UTF-8 run byte 0xD0 leads a letter; alone it is the MacRoman en dash.
bool IsRefDash(std::string_view c) {
  return c == "-" || c == kEnDash || (c.size() == 1 && static_cast<uint8_t>(c[0]) == kMacRomanEnDash);
}
bool IsChapterVerseSeparator(std::string_view c, bool european) {
  return c == ":" || c == (european ? "," : ".");
}
bool IsNumberPunctuation(std::string_view c) {
  return c == " " || c == "," || c == "." || c == ":" || c == ";" || IsRefDash(c);
}
bool IsRefWordStop(std::string_view c, bool european) {
  if (c.empty()) return true;
  if (c.size() == 1) {
    if (c[0] == ' ' || c[0] == '\t' || c[0] == '\r') return true;
    return IsUTF8PunctuationChar(c) && !IsRefDash(c) && !IsChapterVerseSeparator(c, european);
  }
  return IsUTF8PunctuationChar(c) && !IsRefDash(c);
}

// The characters of one run's bytes, whole UTF-8 sequences where the run is
// UTF-8.
class TRefChars {
 public:
  TRefChars(const TCharArray& chars, int32_t start, int32_t end, bool utf8)
      : fChars(chars), fStart(start), fEnd(end), fUTF8(utf8) {}
  int32_t Length(int32_t q) const {
    if (!fUTF8 || fChars.GetByte(q) < 0x80) return 1;
    int32_t n = 1;
    while (q + n < fEnd && n < 4 && (fChars.GetByte(q + n) & 0xC0) == 0x80) ++n;
    const std::string bytes = fChars.GetStr(q, n);
    return static_cast<int32_t>(std::max<size_t>(ValidUTF8SequenceLength(bytes, 0), 1));
  }
  int32_t Before(int32_t q) const {
    int32_t b = q - 1;
    if (fUTF8)
      while (b > fStart && (fChars.GetByte(b) & 0xC0) == 0x80 && q - b < 4) --b;
    return b + Length(b) == q ? b : q - 1;
  }
  std::string At(int32_t q) const { return q >= fStart && q < fEnd ? fChars.GetStr(q, Length(q)) : std::string(); }

 private:
  const TCharArray& fChars;
  int32_t fStart, fEnd;
  bool fUTF8;
};

// The text after the book name's blank read as chapter and verse lists: the
// last chapter and the verse of the number last stored.
std::string Normalise(const std::string& ref, bool european) {
  const size_t blank = ref.find(' ');
  if (blank == std::string::npos) return ref;
  const std::string rest = ref.substr(blank + 1);
  std::string chapter, verse, number;
  bool dashOpen = false, chapterKnown = false;
  auto store = [&] {
    if (number.empty()) return;
    if (!chapterKnown) {
      chapter = number;
      chapterKnown = true;
      verse.clear();
    } else {
      verse = number;
    }
    number.clear();
  };
  for (size_t k = 0; k < rest.size();) {
    const size_t length = std::max<size_t>(ValidUTF8SequenceLength(rest, k), 1);
    const std::string_view c = std::string_view(rest).substr(k, length);
    k += length;
    const bool nextDigit = k < rest.size() && rest[k] >= '0' && rest[k] <= '9';
    if (IsRefDigit(c)) {
      number += c;
      dashOpen = false;
    } else if (IsRefDash(c)) {
      number += c;
      dashOpen = true;
    } else if (IsChapterVerseSeparator(c, european) && nextDigit) {
      chapter = number;
      chapterKnown = true;
      verse.clear();
      number.clear();
      dashOpen = false;
    } else if (IsChapterVerseSeparator(c, european) || c == ";") {
      store();
      if (c == ";") chapterKnown = false;
      dashOpen = false;
    } else {
      if (!dashOpen) number.clear();
      dashOpen = false;
    }
  }
  store();
  std::string out = ref.substr(0, blank + 1) + chapter;
  if (!verse.empty()) out += ":" + verse;
  return out;
}

}  // namespace

std::string TText::ReferenceAt(int32_t p, bool european) const {
  if (fLength == 0 || p < 0 || p >= fLength) return std::string();
  const uint8_t atP = fChars->GetByte(p);
  if (atP == 0 || atP == '\t' || atP == '\r') return std::string();
  // The user's notation holds; a caller may ask for the European one itself.
  european = european || GetBoolSetting(kSettingUseEuropeanVerseNotation);
  const int32_t run = std::min(RunOfChar(p + 1), fRunCount);
  const int32_t s = RunStart(run), e = fRuns[static_cast<size_t>(run - 1)].fEnd;
  const TRefChars chars(*fChars, s, e, RunIsUTF8(run));
  auto stop = [&](int32_t q) { return IsRefWordStop(chars.At(q), european); };

  // Back over the numbers and their punctuation, then over the book name to
  // the word stop before it.
  int32_t q = p;
  while (q > s) {
    const std::string c = chars.At(chars.Before(q));
    if (!IsRefDigit(c) && !IsNumberPunctuation(c)) break;
    q = chars.Before(q);
  }
  while (q > s && !stop(chars.Before(q))) q = chars.Before(q);
  int32_t start = q;
  int32_t r = start;
  while (r > s && fChars->GetByte(r - 1) == ' ') --r;
  if (r < start && r > s && IsRefDigit(chars.At(r - 1))) start = r - 1;

  // The book name, a leading book number joined to it.
  int32_t i = start;
  std::string name;
  if (i < e && IsRefDigit(chars.At(i))) name += chars.At(i++);
  while (i < e && fChars->GetByte(i) == ' ') ++i;
  while (i < e && !(stop(i) && fChars->GetByte(i) != '.')) {
    name += chars.At(i);
    i += chars.Length(i);
  }
  if (name.empty()) return std::string();

  // Chapter and verse, up to the next word stop.
  while (i < e && fChars->GetByte(i) == ' ') ++i;
  std::string part;
  while (i < e && !stop(i)) {
    part += chars.At(i);
    i += chars.Length(i);
  }
  if (part.empty()) return std::string();
  std::string result = name + " " + part;
  if (i < p) {
    // A list or range that goes on to the number at p: that number counts.
    result += fChars->GetStr(i, p - i);
    int32_t k = p;
    while (k < e) {
      const std::string c = chars.At(k);
      if (!IsRefDigit(c) && !IsRefDash(c) && !IsChapterVerseSeparator(c, european)) break;
      result += c;
      k += chars.Length(k);
    }
    result = Normalise(result, european);
  }
  if (!result.empty() && !(result.back() >= '0' && result.back() <= '9') && result.back() != 'f') {
    // The whole last character goes, not just its last byte.
    size_t last = result.size() - 1;
    while (last > 0 && (static_cast<uint8_t>(result[last]) & 0xC0) == 0x80) --last;
    result.erase(last);
  }
  const size_t digit = result.find_first_of("0123456789");
  if (digit == std::string::npos) return std::string();
  if (digit == 0 && result.find_first_of("0123456789", 1) == std::string::npos && result.size() != 1)
    return std::string();
  return result;
}
