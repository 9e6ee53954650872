#pragma once
// Helpers shared by the text engine tests: legacy bytes written as lists of
// numbers, conversions through the program's own routines, and script runs as
// plain pairs.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/text_convert.h"
#include "text/conversion/legacy_convert.h"

namespace textest {

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

inline std::vector<int> ByteList(const std::string& s) {
  std::vector<int> v;
  for (char c : s) v.push_back(static_cast<uint8_t>(c));
  return v;
}

inline std::string U8(const std::u16string& s) { return UStrToAnsi(s); }

inline std::string Decode(int16_t script, const std::string& legacy) {
  std::string out;
  LegacyTextToUnicode(legacy, script, out);
  return out;
}

struct TEncoded {
  bool ok = false;
  std::string bytes;
  std::vector<std::pair<int, int>> runs;
};

// UTF-16 to legacy with its runs.
inline TEncoded EncodeRuns(const std::u16string& text, bool mirror = false, bool keepGoing = false) {
  TEncoded e;
  TCharArray* chars = CharArrayFromUStr(text);
  int32_t length = static_cast<int32_t>(text.size()) * 2;
  TLongPairArray* runs = nullptr;
  UTF16CharsToLegacy(chars, nullptr, keepGoing, e.ok, runs, length, mirror);
  if (e.ok) e.bytes = chars->GetStr(0, length);
  for (int32_t i = 1; i <= runs->GetPairCount(); ++i) e.runs.emplace_back(runs->GetFirst(i), runs->GetSecond(i));
  delete runs;
  delete chars;
  return e;
}

// Legacy bytes with their runs back to UTF-8, run by run.
inline std::string DecodeRuns(const TEncoded& e) {
  std::string out;
  int start = 0;
  int script = 1;
  auto flush = [&](int end) {
    if (end > start) out += Decode(static_cast<int16_t>(script), e.bytes.substr(start, end - start));
  };
  for (const auto& run : e.runs) {
    flush(run.first);
    start = run.first;
    script = run.second;
  }
  flush(static_cast<int>(e.bytes.size()));
  return out;
}

}  // namespace textest
