#pragma once
// A small base versification for import tests: Genesis (3 chapters of 5, 4,
// 3 verses), Exodus (2 of 3) and two books whose abbreviations share "Jo".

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
