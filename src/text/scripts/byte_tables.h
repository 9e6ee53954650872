#pragma once
// Compile-time builders for the 256-entry tables of the legacy fonts: byte
// sets written as ranges, byte-to-unit maps written as the lists the font
// layouts give, and byte-to-byte maps.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

struct TByteRange {
  uint8_t lo;
  uint8_t hi;
  constexpr TByteRange(int single) : lo(static_cast<uint8_t>(single)), hi(static_cast<uint8_t>(single)) {}
  constexpr TByteRange(int from, int to) : lo(static_cast<uint8_t>(from)), hi(static_cast<uint8_t>(to)) {}
};

using TByteSet = std::array<bool, 256>;

constexpr TByteSet MakeByteSet(std::initializer_list<TByteRange> ranges) {
  TByteSet set{};
  for (const TByteRange& r : ranges)
    for (int b = r.lo; b <= r.hi; ++b) set[static_cast<size_t>(b)] = true;
  return set;
}

// Several bytes that give the same value.
struct TBytesTo {
  std::initializer_list<int> bytes;
  uint32_t value;
};

// Unlisted bytes give their own value when identity, else 0.
constexpr std::array<uint32_t, 256> MakeByteValueTable(std::initializer_list<TBytesTo> entries,
                                                       bool identity) {
  std::array<uint32_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = identity ? static_cast<uint32_t>(b) : 0;
  for (const TBytesTo& e : entries)
    for (int b : e.bytes) t[static_cast<size_t>(b)] = e.value;
  return t;
}

// Byte-to-byte map; unlisted bytes keep their value when identity, else 0.
constexpr std::array<uint8_t, 256> MakeByteMap(std::initializer_list<TBytesTo> entries, bool identity) {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = identity ? static_cast<uint8_t>(b) : 0;
  for (const TBytesTo& e : entries)
    for (int b : e.bytes) t[static_cast<size_t>(b)] = static_cast<uint8_t>(e.value);
  return t;
}

// A code point as up to two UTF-16 units.
inline void CodePointToUnits(uint32_t cp, char16_t& first, char16_t& second) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    first = static_cast<char16_t>(0xD800 + (cp >> 10));
    second = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    first = static_cast<char16_t>(cp);
    second = 0;
  }
}

// Two output bytes of a transliteration packed low byte first (0: none).
constexpr uint16_t BytePair(char first, char second = 0) {
  return static_cast<uint16_t>(static_cast<uint8_t>(first) | (static_cast<uint8_t>(second) << 8));
}

// Glyphs that count as the same mark for search patterns: the pattern of the
// group holding the byte, or the byte itself.
struct TGlyphGroup {
  std::initializer_list<int> members;
  std::initializer_list<int> pattern;
};

inline void GlyphGroupPattern(uint8_t byte, std::initializer_list<TGlyphGroup> groups, std::string& pattern) {
  for (const TGlyphGroup& g : groups) {
    for (int m : g.members) {
      if (m != byte) continue;
      pattern.clear();
      for (int p : g.pattern) pattern.push_back(static_cast<char>(p));
      return;
    }
  }
  pattern.assign(1, static_cast<char>(byte));
}
