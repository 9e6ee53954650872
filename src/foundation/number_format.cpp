#include "foundation/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"

namespace {

std::u16string WidenDigits(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Int64Text(int64_t n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

std::u16string PadLeft(std::u16string text, int32_t width) {
  if (width > 0 && text.size() < static_cast<size_t>(width)) {
    text.insert(0, static_cast<size_t>(width) - text.size(), u' ');
  }
  return text;
}

}  // namespace

void NumToStr(int32_t n, std::string& s) { s = Int64Text(n); }
std::string NumToStr(int32_t n) { return Int64Text(n); }
void NumToUStr(int32_t n, std::u16string& s) { s = WidenDigits(Int64Text(n)); }
std::u16string NumToUStr(int32_t n) { return WidenDigits(Int64Text(n)); }
void Int64ToStr(int64_t n, std::string& s) { s = Int64Text(n); }
void Int64ToUStr(std::u16string& s, int64_t n) { s = WidenDigits(Int64Text(n)); }

void Int64ToUStrWidth(int32_t width, std::u16string& s, int64_t n) { s = PadLeft(WidenDigits(Int64Text(n)), width); }

void NumToUStrPadded(int32_t n, std::u16string& s) { s = PadLeft(WidenDigits(Int64Text(n)), 4); }

void NumToStrWithSeparator(int32_t n, uint8_t separator, std::string& s) {
  if (separator == 0) {
    s = Int64Text(n);
    return;
  }
  int64_t value = n;
  bool negative = value < 0;
  std::string digits = Int64Text(negative ? -value : value);
  // Insert before every third digit from the end (1-based position i).
  for (int64_t i = static_cast<int64_t>(digits.size()) - 2; i > 1; i -= 3) {
    digits.insert(static_cast<size_t>(i - 1), 1, static_cast<char>(separator));
  }
  s = negative ? "-" + digits : digits;
}

std::string NumToStrWithSeparator(int32_t n, uint8_t separator) {
  std::string s;
  NumToStrWithSeparator(n, separator, s);
  return s;
}

void BoolToStr(bool b, std::string& s) { s = b ? "TRUE" : "FALSE"; }
void BoolToUStr(bool b, std::u16string& s) { s = b ? u"TRUE" : u"FALSE"; }

std::string FloatToFixedStr(int32_t decimals, bool stripZeros, double x) {
  if (std::isnan(x)) return "NAN";
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  bool negative = x < 0;
  double ax = std::fabs(x);
  double r = 0.5;
  for (int32_t i = 0; i < decimals; ++i) r /= 10;
  double y = ax + r;
  // The whole part is kept in 64 bits; beyond that the text saturates.
  constexpr double kLimit = 9.0e18;
  if (!(y < kLimit)) y = kLimit;
  int64_t intPart = static_cast<int64_t>(std::trunc(y));
  std::string a = Int64Text(intPart);
  double f = y + 1 - static_cast<double>(intPart);
  for (int32_t i = 0; i < decimals; ++i) f *= 10;
  // The added 1 keeps the leading zeros of the fraction; drop it again.
  std::string b = Int64Text(static_cast<int64_t>(std::trunc(f))).substr(1);
  std::string s = a + "." + b;
  if (stripZeros) {
    size_t end = s.find_last_not_of('0');
    s.erase(end + 1);
    if (s.back() == '.' && !b.empty()) s += '0';
  }
  if (negative && (intPart != 0 || b.find_first_not_of('0') != std::string::npos)) s.insert(0, 1, '-');
  return s;
}

void FloatToFixedStr(int32_t decimals, bool stripZeros, std::string& s, double x) {
  s = FloatToFixedStr(decimals, stripZeros, x);
}

void FloatToFixedStrNew(int32_t decimals, bool stripZeros, std::string& s, double x) {
  std::string fresh = FloatToFixedStr(decimals, stripZeros, x);
  s = std::move(fresh);
}

void FloatToFixedUStr(int32_t decimals, bool stripZeros, std::u16string& s, double x) {
  s = MacRomanToUStr(FloatToFixedStr(decimals, stripZeros, x));
}

void BytesToUStrBE(const TCharArray& bytes, std::u16string& s) {
  int32_t n = bytes.GetSize();
  s.clear();
  if (n <= 0) return;
  s.reserve(static_cast<size_t>(n + 1) / 2);
  int32_t i = 0;
  if (n % 2 == 1) s.push_back(bytes.GetByte(i++));
  for (; i + 1 < n; i += 2) {
    s.push_back(static_cast<char16_t>((bytes.GetByte(i) << 8) | bytes.GetByte(i + 1)));
  }
}
