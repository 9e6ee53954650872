#pragma once
// A small base versification for import tests: Genesis (3 chapters of 5, 4,
// 3 verses), Exodus (2 of 3) and two books whose abbreviations share "Jo".

#include <initializer_list>
#include <string>

#include "study/import/user_bible_import.h"

inline TImportBase SmallBase() {
  TImportBase base;
  base.abbreviations = {"GEN", "EXOD", "PHIL", "PHILEM", "JOH", "JOS"};
  base.names = {"Genesis", "Exodus", "Philippians", "Philemon", "John", "Joshua"};
  base.chapterVerses = {{5, 4, 3}, {3, 3}, {2}, {2}, {2}, {2}};
  return base;
}

inline TImportContext MakeContext(const TImportBase& base, bool unicode = false) {
  TImportContext ctx;
  ctx.base = &base;
  ctx.unicode = unicode;
  return ctx;
}

// Expected bytes, spelled out big-endian.
struct Golden {
  std::string b;
  Golden& I16(int v) {
    b += static_cast<char>((v >> 8) & 0xFF);
    b += static_cast<char>(v & 0xFF);
    return *this;
  }
  Golden& I32(int64_t v) {
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xFF);
    return *this;
  }
  Golden& I16s(std::initializer_list<int> values) {
    for (int v : values) I16(v);
    return *this;
  }
  Golden& I32s(std::initializer_list<int64_t> values) {
    for (int64_t v : values) I32(v);
    return *this;
  }
  Golden& Str(const std::string& s) {
    b += s;
    return *this;
  }
  Golden& Counted(const std::string& s, size_t size) {
    b += static_cast<char>(s.size());
    b += s;
    b.append(size - 1 - s.size(), '\0');
    return *this;
  }
  Golden& Zeros(size_t n) {
    b.append(n, '\0');
    return *this;
  }
};
