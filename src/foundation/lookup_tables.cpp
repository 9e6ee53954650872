#include "foundation/lookup_tables.h"

#include <cmath>
#include <cstdio>

std::string gWhiteLabelEditionName;

void GetAlertButtonIndexes(int32_t code, int16_t& first, int16_t& second, int16_t& third) {
  first = second = third = 0;
  if (code < 1 || code > 42) return;
  auto set = [&](int16_t a, int16_t b, int16_t c) {
    first = a;
    second = b;
    third = c;
  };
  switch (code) {
    case 4: set(5, 2, 0); break;
    case 8: set(10, 2, 0); break;
    case 11: case 12: case 15: set(33, 2, 34); break;
    case 13: set(7, 2, 0); break;
    case 16: set(21, 2, 0); break;
    case 17: set(23, 22, 2); break;
    case 19: set(1, 27, 0); break;
    case 20: set(26, 2, 0); break;
    case 21: set(26, 5, 0); break;
    case 24: set(31, 2, 0); break;
    case 25: case 26: set(39, 38, 2); break;
    case 27: set(40, 2, 0); break;
    case 29: set(41, 2, 0); break;
    case 31: set(1, 42, 0); break;
    case 33: case 40: set(0, 0, 0); break;
    case 34: set(46, 27, 0); break;
    case 35: set(2, 47, 0); break;
    case 36: set(1, 48, 0); break;
    case 37: set(1, 0, 0); break;
    case 38: set(31, 32, 0); break;
    case 39: set(35, 2, 0); break;
    case 41: set(50, 51, 0); break;
    case 42: set(52, 53, 0); break;
    default: set(33, 34, 0); break;
  }
}

void GetDataTypeCode(int32_t type, std::string& code) {
  static const char* const kCodes[28] = {
      "",     "TEXT", "PICT", "TIFF", "RTF ", "RTFf", "utxt", "HTML", "DIB5", "ASMR",
      "PAPR", "PAPB", "DIAG", "DGPA", "TABS", "PANE", "ZONE", "CONS", "CSPA", "SYNR",
      "TAGO", "ANAL", "ANPA", "    ", "STAC", "INFC", "ut16", "furl"};
  code = (type >= 0 && type < 28) ? kCodes[type] : "";
}

void GetSegmentIconRef(int32_t code, int16_t& group, int16_t& index) {
  group = 300;
  switch (code) {
    case 3: index = 96; break;
    case 4: index = 99; break;
    case 6: index = 107; break;
    case 7: index = 110; break;
    case 8: index = 114; break;
    case 9: index = 232; break;
    case 10: index = 234; break;
    case 11: index = 243; break;
    default: index = 27; break;
  }
}

int32_t GetSwapUnitSize(int32_t kind) {
  switch (kind) {
    case 1: return 2;
    case 2: case 3: return 4;
    case 4: case 5: return 8;
    default: return 0;
  }
}

int16_t CodeToMenuItemStd(int16_t code) {
  return ((code >= 1 && code <= 8) || code == 10) ? code : 1;
}
int16_t MenuItemToCodeStd(int16_t item) { return CodeToMenuItemStd(item); }

// Code -> position of the 13-entry pop-up; index = code.
static const int16_t kCode13ToItem[14] = {0, 2, 4, 6, 8, 10, 11, 12, 13, 5, 7, 1, 9, 3};

int16_t CodeToMenuItem13(int16_t code) {
  return (code >= 1 && code <= 13) ? kCode13ToItem[code] : 2;
}

int16_t MenuItemToCode13(int16_t item) {
  for (int16_t code = 1; code <= 13; code++) {
    if (kCode13ToItem[code] == item) return code;
  }
  return 1;
}

int16_t CodeToMenuItem6(int16_t code) { return (code >= 1 && code <= 6) ? code : 1; }
int16_t MenuItemToCode6(int16_t item) { return CodeToMenuItem6(item); }
int16_t CodeToMenuItem7(int16_t code) { return (code >= 1 && code <= 7) ? code : 1; }
int16_t MenuItemToCode7(int16_t item) { return CodeToMenuItem7(item); }

int16_t LanguageCodeToSearchChoice(int16_t code) {
  switch (code) {
    case 2: case 10: return 2;
    case 3: case 7: case 8: return 3;
    case 6: return 4;
    case 100: return 5;
    case 101: return 6;
    case 102: return 7;
    default: return 1;
  }
}

int16_t SearchChoiceToLanguageCode(int16_t choice) {
  switch (choice) {
    case 2: return 2;
    case 3: return 3;
    case 4: return 6;
    case 5: return 100;
    case 6: return 101;
    case 7: return 102;
    default: return 1;
  }
}

int16_t SearchChoiceToMenuItem(int16_t choice) {
  switch (choice) {
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 6;
    case 6: return 7;
    case 7: return 9;
    default: return 1;
  }
}

int16_t MenuItemToSearchChoice(int16_t item) {
  switch (item) {
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 6: return 5;
    case 7: return 6;
    case 9: return 7;
    default: return 1;
  }
}

void EasterDate(int16_t year, int16_t& month, int16_t& day) {
  int16_t a = int16_t(year % 19);
  int16_t b = int16_t(year / 100);
  int16_t c = int16_t(year % 100);
  int16_t d = int16_t(b / 4);
  int16_t e = int16_t(b % 4);
  int16_t f = int16_t((b + 8) / 25);
  int16_t g = int16_t((b - f + 1) / 3);
  int16_t h = int16_t((19 * a + b - d - g + 15) % 30);
  int16_t i = int16_t(c / 4);
  int16_t k = int16_t(c % 4);
  int16_t l = int16_t((32 + 2 * e + 2 * i - h - k) % 7);
  int16_t m = int16_t((a + 11 * h + 22 * l) / 451);
  int16_t n = int16_t(h + l - 7 * m + 114);
  month = int16_t(n / 31);
  day = int16_t(n % 31 + 1);
}

float DistanceToSegment(float px, float py, float sx, float sy, float ex, float ey) {
  float dx = ex - sx;
  float dy = ey - sy;
  float len2 = dx * dx + dy * dy;
  if (len2 > 0 || std::isnan(len2)) {
    float t = ((px - sx) * dx + (py - sy) * dy) / len2;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    sx += t * dx;
    sy += t * dy;
  }
  return std::hypot(px - sx, py - sy);
}

void RectToText(const Rect& r, std::string& s) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "T: %6d, L: %6d, B: %6d, R: %6d", r.top, r.left, r.bottom,
                r.right);
  s = buffer;
}

void ZeroRect(Rect& r) { r = Rect{}; }

void GetDefaultSessionFileName(std::string& name) {
  name.clear();
  if (!gWhiteLabelEditionName.empty()) name = gWhiteLabelEditionName + ".quorva";
}
