#include "foundation/string_edit.h"

#include <algorithm>
#include <array>
#include <random>

#include "foundation/utf8_chars.h"

namespace {

// MacRoman capital -> small letter pairs besides A-Z.
constexpr uint8_t kCasePairs[][2] = {
    {0x80, 0x8A}, {0x81, 0x8C}, {0x82, 0x8D}, {0x83, 0x8E}, {0x84, 0x96}, {0x85, 0x9A},
    {0x86, 0x9F}, {0xAE, 0xBE}, {0xAF, 0xBF}, {0xCB, 0x88}, {0xCC, 0x8B}, {0xCD, 0x9B},
    {0xCE, 0xCF}, {0xD9, 0xD8}, {0xE5, 0x89}, {0xE6, 0x90}, {0xE7, 0x87}, {0xE8, 0x91},
    {0xE9, 0x8F}, {0xEA, 0x92}, {0xEB, 0x94}, {0xEC, 0x95}, {0xED, 0x93}, {0xEE, 0x97},
    {0xEF, 0x99}, {0xF1, 0x98}, {0xF2, 0x9C}, {0xF3, 0x9E}, {0xF4, 0x9D},
};

struct TCaseTables {
  std::array<uint8_t, 256> lower{};
  std::array<uint8_t, 256> upper{};
  std::array<uint8_t, 256> loose{};
  TCaseTables() {
    for (int i = 0; i < 256; ++i) {
      lower[i] = upper[i] = loose[i] = static_cast<uint8_t>(i);
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
      lower[c] = static_cast<uint8_t>(c + 32);
      upper[c + 32] = static_cast<uint8_t>(c);
      loose[c + 32] = static_cast<uint8_t>(c);
    }
    loose['_'] = ' ';
    for (const auto& pair : kCasePairs) {
      lower[pair[0]] = pair[1];
      upper[pair[1]] = pair[0];
    }
  }
};

const TCaseTables& CaseTables() {
  static const TCaseTables tables;
  return tables;
}

// Base letter of a MacRoman accented letter for identifiers, 0 for none.
uint8_t IdentifierBaseLetter(uint8_t b) {
  if (b == 0x80 || b == 0x81 || (b >= 0x87 && b <= 0x8C) || b == 0xCB || b == 0xCC) return 'a';
  if (b == 0x83 || (b >= 0x8E && b <= 0x91)) return 'e';
  if (b == 0x84 || b == 0x96) return 'n';
  if (b == 0x85 || (b >= 0x97 && b <= 0x9B) || b == 0xCD) return 'o';
  if (b == 0x86 || (b >= 0x9C && b <= 0x9F)) return 'u';
  if (b >= 0x92 && b <= 0x95) return 'i';
  return 0;
}

template <typename S>
int32_t LastPosOf(const S& sub, const S& s) {
  // rfind of an empty text answers the length, so the result is length + 1.
  const size_t at = s.rfind(sub);
  return at == S::npos ? 0 : static_cast<int32_t>(at + 1);
}

template <typename S>
bool MatchAtOf(const S& sub, const S& s, int32_t index) {
  if (sub.empty() || index < 1) return false;
  if (static_cast<int64_t>(s.size()) < static_cast<int64_t>(index) + static_cast<int64_t>(sub.size()) - 1) {
    return false;
  }
  return s.compare(static_cast<size_t>(index - 1), sub.size(), sub) == 0;
}

}  // namespace

TCharSet MakeCharSet(std::string_view chars) {
  TCharSet set;
  for (char c : chars) set.set(static_cast<uint8_t>(c));
  return set;
}

void LowerCaseMacRoman(std::string& s) {
  const auto& lower = CaseTables().lower;
  for (char& c : s) c = static_cast<char>(lower[static_cast<uint8_t>(c)]);
}

void UpperCaseMacRomanChar(uint8_t& ch, bool& changed) {
  const uint8_t mapped = CaseTables().upper[ch];
  changed = mapped != ch;
  ch = mapped;
}

void LowerCaseASCII(std::string& s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
}

void ReplaceChar(uint8_t oldCh, uint8_t newCh, const std::string& src, std::string& dst) {
  std::string out = src;
  std::replace(out.begin(), out.end(), static_cast<char>(oldCh), static_cast<char>(newCh));
  dst = std::move(out);
}

void MakeIdentifier(const std::string& src, std::string& dst) {
  std::string out;
  out.reserve(src.size());
  for (size_t i = 0; i < src.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(src[i]);
    if (b == ' ') {
      out.push_back('_');
    } else if (b == '-' || b == '_' || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z')) {
      out.push_back(static_cast<char>(b));
    } else if (b >= 'A' && b <= 'Z') {
      out.push_back(static_cast<char>(b + 32));
    } else if (uint8_t base = IdentifierBaseLetter(b); base != 0) {
      out.push_back(static_cast<char>(base));
    } else if (i > 0 && i + 1 < src.size() && src[i - 1] == ' ' && src[i + 1] == ' ' &&
               !out.empty() && out.back() == '_') {
      // " & " becomes a single "_".
      out.pop_back();
    }
  }
  dst = std::move(out);
}

int32_t TrimSpaces(std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    s.clear();
    return 0;
  }
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, first);
  return static_cast<int32_t>(s.size());
}

int32_t TrimSpacesU(std::u16string& s) {
  const size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string::npos) {
    s.clear();
    return 0;
  }
  s.erase(s.find_last_not_of(u' ') + 1);
  s.erase(0, first);
  return static_cast<int32_t>(s.size());
}

void TrimLeftSet(std::string& s, const TCharSet& set) {
  size_t n = 0;
  while (n < s.size() && set.test(static_cast<uint8_t>(s[n]))) ++n;
  s.erase(0, n);
}

void TrimRightSet(std::string& s, const TCharSet& set) {
  size_t n = s.size();
  while (n > 0 && set.test(static_cast<uint8_t>(s[n - 1]))) --n;
  s.erase(n);
}

void TrimSet(std::string& s, const TCharSet& set) {
  TrimRightSet(s, set);
  TrimLeftSet(s, set);
}

void RemoveAllChar(uint8_t ch, std::string& s) {
  s.erase(std::remove(s.begin(), s.end(), static_cast<char>(ch)), s.end());
}

void TruncateAtChar(uint8_t ch, std::string& s) {
  const size_t at = s.find(static_cast<char>(ch));
  if (at != std::string::npos) s.erase(at);
}

void SplitAtChar(uint8_t ch, const std::string& s, std::string& before, std::string& after) {
  const size_t at = s.find(static_cast<char>(ch));
  if (at == std::string::npos) {
    before = s;
    after.clear();
    return;
  }
  std::string first = s.substr(0, at);
  std::string rest = s.substr(at + 1);
  before = std::move(first);
  after = std::move(rest);
}

void KeepBetweenMarkers(std::string& s, const std::string& startMarker,
                        const std::string& endMarker) {
  if (startMarker.empty() || endMarker.empty()) return;
  const size_t end = s.rfind(endMarker);
  if (end == std::string::npos) return;
  const size_t start = s.find(startMarker);
  // A start marker that does not come before the end marker leaves the text alone.
  if (start == std::string::npos || start + startMarker.size() > end) return;
  s = s.substr(start + startMarker.size(), end - start - startMarker.size());
}

int32_t LastPos(const std::string& sub, const std::string& s) { return LastPosOf(sub, s); }

int32_t LastPosU(const std::u16string& sub, const std::u16string& s) { return LastPosOf(sub, s); }

bool MatchAt(const std::string& sub, const std::string& s, int32_t index) {
  return MatchAtOf(sub, s, index);
}

bool MatchAtMapped(const std::string& sub, const std::string& s, int32_t index,
                   const uint8_t (&map)[256]) {
  if (sub.empty() || index < 1) return false;
  if (static_cast<int64_t>(s.size()) < static_cast<int64_t>(index) + static_cast<int64_t>(sub.size()) - 1) {
    return false;
  }
  for (size_t i = 0; i < sub.size(); ++i) {
    if (map[static_cast<uint8_t>(s[index - 1 + i])] != map[static_cast<uint8_t>(sub[i])]) return false;
  }
  return true;
}

bool MatchAtU(const std::u16string& sub, const std::u16string& s, int32_t index) {
  return MatchAtOf(sub, s, index);
}

const uint8_t (&LooseMatchMap())[256] {
  static uint8_t map[256];
  static const bool filled = [] {
    const auto& loose = CaseTables().loose;
    std::copy(loose.begin(), loose.end(), map);
    return true;
  }();
  (void)filled;
  return map;
}

bool EndsWithStr(const std::string& s, const std::string& suffix, bool ignoreCase) {
  if (suffix.empty() || suffix.size() > s.size()) return false;
  const int32_t at = static_cast<int32_t>(s.size() - suffix.size() + 1);
  return ignoreCase ? MatchAtMapped(suffix, s, at, LooseMatchMap()) : MatchAt(suffix, s, at);
}

bool ContainsAnyChar(const std::string& chars, const std::string& text, bool utf8) {
  if (!utf8) return text.find_first_of(chars) != std::string::npos;
  for (size_t i = 0; i < chars.size();) {
    const size_t len = std::min<size_t>(UTF8CharLength(static_cast<uint8_t>(chars[i])),
                                        chars.size() - i);
    if (text.find(chars.data() + i, 0, len) != std::string::npos) return true;
    i += len;
  }
  return false;
}

int32_t CountCharsInSet(const std::string& s, const TCharSet& set, int32_t start) {
  if (start < 1) return 0;
  int32_t n = 0;
  for (size_t i = static_cast<size_t>(start) - 1; i < s.size() && set.test(static_cast<uint8_t>(s[i])); ++i) ++n;
  return n;
}

int32_t CountCharsNotInSet(const std::string& s, const TCharSet& set, int32_t start) {
  if (start < 1) return 0;
  int32_t n = 0;
  for (size_t i = static_cast<size_t>(start) - 1; i < s.size() && !set.test(static_cast<uint8_t>(s[i])); ++i) ++n;
  return n;
}

void ReplaceFirstU(const std::u16string& search, const std::u16string& replacement,
                   std::u16string& s) {
  if (search.empty()) return;
  const size_t at = s.find(search);
  if (at != std::u16string::npos) s.replace(at, search.size(), replacement);
}

void AppendQueryPairU(const std::u16string& query, const std::u16string& name,
                      const std::u16string& value, std::u16string& result) {
  result = query + u"&" + name + u"=" + value;
}

void RandomString(int32_t length, const char* alphabet, std::string& s) {
  s.clear();
  const std::string_view letters = alphabet == nullptr ? std::string_view() : std::string_view(alphabet);
  if (length <= 0 || letters.empty()) return;
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
  s.reserve(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) s.push_back(letters[pick(generator)]);
}

uint8_t HexDigitValue(uint8_t ch) {
  if (ch >= '0' && ch <= '9') return static_cast<uint8_t>(ch - '0');
  if (ch >= 'A' && ch <= 'F') return static_cast<uint8_t>(ch - 'A' + 10);
  if (ch >= 'a' && ch <= 'f') return static_cast<uint8_t>(ch - 'a' + 10);
  return 0;
}

void HexPairsToBytes(std::string_view hex, std::vector<uint8_t>& bytes, int32_t count) {
  bytes.assign(static_cast<size_t>(std::max(count, 0)), 0);
  const auto digit = [&](size_t i) {
    return i < hex.size() ? HexDigitValue(static_cast<uint8_t>(hex[i])) : uint8_t{0};
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<uint8_t>(16 * digit(2 * i) + digit(2 * i + 1));
  }
}
