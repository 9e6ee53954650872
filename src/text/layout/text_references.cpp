// TText verse references: the reference written around a position, read
// from the text itself (book name, chapter and verse).

#include <algorithm>
#include <cctype>

#include "foundation/char_array.h"
#include "text/layout/text_object.h"

namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(uint8_t c) {
  return IsDigit(c) || c == '-' || c == ':' || c == ',' || c == '.' || c == ';';
}
// What ends a word: blanks, control bytes and punctuation (not letters,
// digits, or bytes of other scripts).
bool IsWordStop(uint8_t c) { return c <= 32 || (c < 128 && !std::isalnum(c)); }

std::string Normalise(const std::string& ref, bool european) {
  size_t blank = ref.find(' ');
  if (blank == std::string::npos) return ref;
  std::string rest = ref.substr(blank + 1);
  auto isSeparator = [&](char c) { return c == ':' || (european ? c == ',' : c == '.'); };
  std::string chapter, verse, number;
  bool dashOpen = false, newContext = false;
  auto store = [&] {
    if (number.empty()) return;
    if (chapter.empty() || newContext) {
      chapter = number;
      verse.clear();
      newContext = false;
    } else {
      verse = number;
    }
    number.clear();
  };
  for (size_t k = 0; k < rest.size(); ++k) {
    char c = rest[k];
    bool nextDigit = k + 1 < rest.size() && IsDigit(static_cast<uint8_t>(rest[k + 1]));
    if (IsDigit(static_cast<uint8_t>(c))) {
      number += c;
      dashOpen = false;
    } else if (c == '-') {
      number += c;
      dashOpen = true;
    } else if (isSeparator(c) && nextDigit) {
      chapter = number;
      verse.clear();
      number.clear();
      newContext = false;
      dashOpen = false;
    } else if (isSeparator(c) || c == ';') {
      store();
      if (c == ';') newContext = true;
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
  uint8_t atP = fChars->GetByte(p);
  if (atP == 0 || atP == 9 || atP == 13) return std::string();
  int32_t run = std::min(RunOfChar(p + 1), fRunCount);
  int32_t s = RunStart(run), e = fRuns[static_cast<size_t>(run - 1)].fEnd;
  auto at = [&](int32_t q) { return fChars->GetByte(q); };
  // Back over the numbers, the blanks and the book name.
  int32_t q = p;
  while (q > s && IsNumberChar(at(q - 1))) --q;
  while (q > s && at(q - 1) == ' ') --q;
  while (q > s && (!IsWordStop(at(q - 1)) || at(q - 1) == '.')) --q;
  int32_t start = q;
  int32_t r = start;
  while (r > s && at(r - 1) == ' ') --r;
  if (r < start && r > s && IsDigit(at(r - 1))) start = r - 1;
  // The book name, a leading book number joined to it.
  int32_t i = start;
  std::string name;
  if (i < e && IsDigit(at(i))) name += static_cast<char>(at(i++));
  while (i < e && at(i) == ' ') ++i;
  bool letters = false;
  while (i < e && !(IsWordStop(at(i)) && at(i) != '.')) {
    letters = letters || !IsDigit(at(i));
    name += static_cast<char>(at(i++));
  }
  if (!letters) return std::string();
  // Chapter and verse.
  while (i < e && at(i) == ' ') ++i;
  std::string part;
  // The part ends at a blank or a list mark: "," and ";" (with european, "."
  // and ";"); a period not followed by a digit ends it too.
  auto endsPart = [&](int32_t k) {
    uint8_t c = at(k);
    if (c <= 32 || c == ';' || c == (european ? '.' : ',')) return true;
    if (c == '.' && !(k + 1 < e && IsDigit(at(k + 1)))) return true;
    return IsWordStop(c) && !IsNumberChar(c);
  };
  while (i < e && !endsPart(i)) part += static_cast<char>(at(i++));
  if (part.empty()) return std::string();
  std::string result = name + " " + part;
  if (i < p) {
    result += fChars->GetStr(i, p - i);
    int32_t k = p;
    while (k < e && (IsDigit(at(k)) || at(k) == '-')) result += static_cast<char>(at(k++));
    result = Normalise(result, european);
  }
  if (!result.empty()) {
    char last = result.back();
    if (!IsDigit(static_cast<uint8_t>(last)) && last != 'f') result.pop_back();
  }
  std::string numbers = result.substr(result.find(' ') + 1);
  bool digit = std::any_of(numbers.begin(), numbers.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digit) return std::string();
  return result;
}
