#pragma once
// Big-endian bytes of generated module files for the benchmarks.

#include <cstdint>
#include <string>
#include <vector>

struct TBenchModuleBytes {
  std::string data;
  void Int16(int32_t v) {
    data.push_back(static_cast<char>((v >> 8) & 0xFF));
    data.push_back(static_cast<char>(v & 0xFF));
  }
  void Int32(int32_t v) {
    for (int s = 24; s >= 0; s -= 8) data.push_back(static_cast<char>((v >> s) & 0xFF));
  }
  // A counted text in a field of the given size.
  void Counted(const std::string& text, size_t field) {
    std::string f(field, '\0');
    f[0] = static_cast<char>(text.size());
    f.replace(1, text.size(), text);
    data += f;
  }
  // A counted block of 32-bit values.
  void Ints(const std::vector<int32_t>& values) {
    Int32(static_cast<int32_t>(values.size()));
    for (int32_t v : values) Int32(v);
  }
};
