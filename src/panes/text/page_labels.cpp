#include "panes/text/page_labels.h"

#include <algorithm>

namespace {

// The en dash of the legacy character set.
constexpr char kLegacyEnDash = static_cast<char>(0xD0);

bool IsRomanLetter(char c) {
  switch (c) {
    case 'C': case 'I': case 'L': case 'V': case 'X':
    case 'c': case 'i': case 'l': case 'v': case 'x':
      return true;
    default:
      return false;
  }
}

int32_t RomanValue(char c) {
  switch (c) {
    case 'C': return 100;
    case 'L': return 50;
    case 'X': return 10;
    case 'V': return 5;
    case 'I': return 1;
    default: return 0;
  }
}

}  // namespace

void PageLabelValue(const std::string& text, int32_t& value) {
  value = 0;
  if (text.empty()) return;
  if (!IsRomanLetter(text[0])) {
    int64_t number = 0;
    for (char c : text) {
      if (c == '-' || c == kLegacyEnDash) continue;
      if (c < '0' || c > '9') break;
      number = number * 10 + (c - '0');
      if (number > INT32_MAX) return;
    }
    value = static_cast<int32_t>(number);
    return;
  }
  char previous = 0;
  for (char c : text) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const int32_t v = RomanValue(upper);
    if (v == 0) {
      previous = upper;
      continue;
    }
    value += v;
    // The smaller letter before was added but counts negative.
    if ((upper == 'C' || upper == 'L') && previous == 'X') value -= 20;
    if ((upper == 'V' || upper == 'X') && previous == 'I') value -= 2;
    previous = upper;
  }
}

void ExtractBracketedLabel(const std::string& text, int32_t position, std::string& label, int32_t& start) {
  label.clear();
  start = -1;
  const int32_t length = static_cast<int32_t>(text.size());
  if (length == 0) return;
  position = std::clamp(position, 0, length - 1);
  for (int32_t p = position; p >= 0; --p) {
    if (text[static_cast<size_t>(p)] == '[' || text[static_cast<size_t>(p)] == '{') {
      start = p;
      break;
    }
  }
  if (start < 0) return;
  int32_t stop = length - 1;
  for (int32_t p = position; p < length; ++p) {
    if (text[static_cast<size_t>(p)] == ']' || text[static_cast<size_t>(p)] == '}') {
      stop = p;
      break;
    }
  }
  const int32_t count = std::min(stop - start + 1, kMaxBracketedLabel);
  if (count <= 2) return;
  label = text.substr(static_cast<size_t>(start + 1), static_cast<size_t>(count - 2));
}
