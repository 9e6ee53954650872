#include "modules/tools/link_detection.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/files/file_types.h"

namespace {

constexpr uint8_t kNoBreakLead = 194;
constexpr uint8_t kNoBreakTrail = 160;

uint8_t LinkByteAt(const std::string& text, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < text.size() ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : 0;
}

bool AnyDelimiter(uint8_t ch) { return IsLinkDelimiter(ch, true, true, true); }

bool NoBreakSpaceAt(const std::string& text, int32_t i) {
  return LinkByteAt(text, i) == kNoBreakLead && LinkByteAt(text, i + 1) == kNoBreakTrail;
}

// One character back: in UTF-8 over continuation bytes.
int32_t StepBack(const std::string& text, int32_t p, bool utf8) {
  --p;
  while (utf8 && p > 0 && (LinkByteAt(text, p) & 0xC0) == 0x80) --p;
  return p;
}

bool IsInstalledModuleName(const std::string& name) {
  for (int32_t kind : {2, 1, 4}) {
    int32_t index = 0;
    const TSortedStringArray* names = GetModuleNameList(kind);
    if (names == nullptr) names = GetModuleNameListOfKind(kind);
    if (names == nullptr) continue;
    FindModuleIndex(names, name, false, index);
    if (index > 0) return true;
  }
  return false;
}

std::string TrimLinkBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool IsLinkDelimiter(uint8_t ch, bool plain, bool opening, bool closing) {
  if (plain && (ch == 9 || ch == 13 || ch == 32 || ch == 34)) return true;
  if (opening && (ch == 210 || ch == 212)) return true;
  return closing && (ch == 211 || ch == 213);
}

bool IsURLColonAt(const std::string& text, int32_t p) {
  const int32_t size = static_cast<int32_t>(text.size());
  if (LinkByteAt(text, p) != ':' || p + 3 > size) return false;
  if (LinkByteAt(text, p + 1) == '\\') return true;
  if (LinkByteAt(text, p + 1) == '/' && LinkByteAt(text, p + 2) == '/') return true;
  if (p <= 5) return false;
  if (!TStrArray::EqualItems(text.substr(static_cast<size_t>(p - 6), 6), "mailto", kStrIgnoreCase)) return false;
  if (p != 6 && !IsLinkDelimiter(LinkByteAt(text, p - 7), true, true, false)) return false;
  const uint8_t next = LinkByteAt(text, p + 1);
  if (AnyDelimiter(next) || next == ':' || next == '@') return false;
  for (int32_t i = p + 1; i < size; ++i) {
    const uint8_t ch = LinkByteAt(text, i);
    if (AnyDelimiter(ch)) return false;
    if (ch == '@') return true;
  }
  return true;
}

bool ExtractLinkAround(bool utf8, const std::string& text, std::string& link, int32_t& p, int32_t end,
                       int32_t start) {
  int32_t q = p;
  int32_t open = 0;
  int32_t closing = -1;
  for (; q < end; ++q) {
    const uint8_t ch = LinkByteAt(text, q);
    if (IsLinkDelimiter(ch, true, false, true) || (utf8 && NoBreakSpaceAt(text, q))) break;
    if (ch == '(') ++open;
    if (ch == ')' && open > 0 && --open == 0) closing = q;
  }
  // q is one past the link's last byte.
  while (q > p) {
    const uint8_t last = LinkByteAt(text, q - 1);
    if (last == ',' || last == '.' || (last == ')' && q - 1 != closing)) {
      --q;
    } else {
      break;
    }
  }
  int32_t b = p;
  while (b > start) {
    const uint8_t before = LinkByteAt(text, b - 1);
    if (IsLinkDelimiter(before, true, true, false) || before == '(') break;
    if (utf8 && b >= 2 && NoBreakSpaceAt(text, b - 2)) break;
    --b;
  }
  if (q <= b) {
    link.clear();
    return false;
  }
  link = text.substr(static_cast<size_t>(b), static_cast<size_t>(q - b));
  p = b;
  return true;
}

bool ExtractBracketRef(const std::string& text, int32_t end, int32_t& p, std::string& link) {
  link.clear();
  int32_t depth = 0;
  int32_t close = -1;
  for (int32_t i = p; i < end; ++i) {
    const uint8_t ch = LinkByteAt(text, i);
    if (ch == 9 || ch == 13) break;
    if (ch == '[') ++depth;
    if (ch == ']' && --depth == 0) {
      close = i;
      break;
    }
  }
  if (close < 0) return false;
  const std::string candidate = text.substr(static_cast<size_t>(p), static_cast<size_t>(close - p + 1));
  const size_t firstComma = candidate.find(',');
  if (std::count(candidate.begin(), candidate.end(), ',') != 2) return false;
  std::string name = TrimLinkBlanks(candidate.substr(1, firstComma - 1));
  if (IsValidUTF8(name)) name = AnsiToMacRoman(name);
  if (name.empty() || !IsInstalledModuleName(name)) return false;
  link = candidate;
  return true;
}

bool FindLinkAt(const std::string& text, int32_t start, int32_t end, std::string& link, int32_t& p,
                bool atPosition, bool utf8) {
  end = std::min<int32_t>(end, static_cast<int32_t>(text.size()));
  if (atPosition) {
    for (int32_t q = p; q < end; ++q) {
      const uint8_t ch = LinkByteAt(text, q);
      if (ch == ':' && IsURLColonAt(text, q)) {
        int32_t at = q;
        if (ExtractLinkAround(utf8, text, link, at, end, start)) {
          p = at;
          return true;
        }
        break;
      }
      if (AnyDelimiter(ch)) break;
    }
  }
  // A position on a delimiter lies between words: a link before it is not at it.
  bool passedDelimiter = atPosition && p < end && AnyDelimiter(LinkByteAt(text, p));
  while (p > start) {
    p = StepBack(text, p, utf8);
    const uint8_t ch = LinkByteAt(text, p);
    if (ch == ':' && IsURLColonAt(text, p) && !(atPosition && passedDelimiter)) {
      int32_t at = p;
      if (ExtractLinkAround(utf8, text, link, at, end, start)) {
        p = at;
        return true;
      }
    } else if (ch == '[') {
      int32_t at = p;
      if (ExtractBracketRef(text, end, at, link)) return true;
      if (atPosition) return false;
    } else if (ch == ']') {
      if (atPosition) return false;
    } else if (atPosition && AnyDelimiter(ch)) {
      passedDelimiter = true;
    }
  }
  return false;
}
