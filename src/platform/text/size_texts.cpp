#include "platform/text/size_texts.h"

#include <cmath>

#include "foundation/number_format.h"
#include "platform/text/text_services.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasZeroDigit(const std::string& text) { return text.find('0') != std::string::npos; }

// The digits of a checked number part as one value, however many there are.
long double DigitsValue(const std::string& text) {
  long double value = 0;
  for (char c : text) {
    if (IsDigit(c)) value = value * 10 + (c - '0');
  }
  return value;
}

size_t CountSigns(const std::string& text) {
  size_t signs = 0;
  for (char c : text) {
    if (c == '+' || c == '-') ++signs;
  }
  return signs;
}

}  // namespace

void ParseWholeNumber(const std::string& text, int32_t& value, bool& error, bool digitsOnly) {
  error = false;
  value = 0;
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ') s += c;
  }
  bool digitSeen = false;
  for (char c : s) {
    if (IsDigit(c)) {
      digitSeen = true;
    } else if (digitsOnly || digitSeen || (c != '+' && c != '-')) {
      error = true;
      return;
    }
  }
  if (s.empty()) return;
  int32_t n = 0;
  if (TryStrToInt(s, n)) value = n;
}

void ParseDecimalNumber(const std::string& text, double& value, bool& error) {
  value = 0;
  error = false;
  if (text.empty()) return;

  const size_t point = text.find('.');
  size_t exponentAt = text.find('E');
  if (exponentAt == std::string::npos) exponentAt = text.find('e');

  std::string integerText;
  if (point != std::string::npos) {
    integerText = text.substr(0, point);
  } else if (exponentAt != std::string::npos) {
    integerText = text.substr(0, exponentAt);
  } else {
    integerText = text;
  }
  int32_t integerValue = 0;
  ParseWholeNumber(integerText, integerValue, error, false);
  if (error) return;

  std::string fractionText;
  int32_t fractionValue = 0;  // only the character check matters here
  if (point != std::string::npos) {
    const size_t end = exponentAt != std::string::npos && exponentAt > point ? exponentAt : text.size();
    fractionText = text.substr(point + 1, end - point - 1);
    ParseWholeNumber(fractionText, fractionValue, error, true);
    if (error) return;
  }

  // Parts too long for 32 bits keep their digits instead of reading as 0; a
  // part with more than one sign still reads as 0, as the whole-number
  // reading has it.
  const long double magnitude = CountSigns(integerText) <= 1
                                    ? DigitsValue(integerText)
                                    : std::fabs(static_cast<long double>(integerValue));
  long double fraction = DigitsValue(fractionText);
  if (magnitude == 0 && !HasZeroDigit(integerText) && fraction == 0 &&
      !HasZeroDigit(fractionText)) {
    error = true;
    return;
  }
  const bool negative = integerValue < 0 || integerText.find('-') != std::string::npos;

  int32_t exponent = 0;
  if (exponentAt != std::string::npos) {
    ParseWholeNumber(text.substr(exponentAt + 1), exponent, error, false);
    if (error) return;
  }

  for (char c : fractionText) {
    if (IsDigit(c)) fraction /= 10;
  }
  long double result = magnitude + fraction;
  // Once the value is 0 or infinite further steps change nothing; stopping
  // there keeps an exponent of two billion from running for seconds.
  if (exponent < 0) {
    for (int64_t i = 0; i < -static_cast<int64_t>(exponent) && result != 0; ++i) result /= 10;
  } else {
    for (int32_t i = 0; i < exponent && result != 0 && !std::isinf(result); ++i) result *= 10;
  }
  if (negative) result = -result;
  value = static_cast<double>(result);
}

void ParseSimpleDecimal(const std::string& text, double& value) {
  const size_t point = text.find('.');
  if (point == std::string::npos) {
    int32_t n = 0;
    StringToNum(text, n);
    value = n;
    return;
  }
  std::string s = text;
  bool negative = false;
  if (!s.empty() && s[0] == '-') {
    negative = true;
    s.erase(0, 1);
  }
  const size_t at = s.find('.');
  int32_t whole = 0;
  int32_t decimals = 0;
  StringToNum(s.substr(0, at), whole);
  const std::string after = s.substr(at + 1);
  StringToNum(after, decimals);
  double fraction = decimals;
  for (size_t i = 0; i < after.size(); ++i) fraction *= 0.1;
  value = whole + fraction;
  if (negative) value = -value;
}

void FormatKilobytes(bool unitsOf1024, std::string& text, uint64_t kilobytes) {
  const uint64_t unit = unitsOf1024 ? 1024 : 1000;
  const double size = static_cast<double>(kilobytes);
  if (kilobytes == 0) {
    text = "-";
  } else if (kilobytes < 400) {
    text = std::to_string(kilobytes) + " KB";
  } else if (kilobytes < 100 * unit) {
    FloatToFixedStr(1, false, text, size / static_cast<double>(unit));
    text += " MB";
  } else if (kilobytes < 800 * unit) {
    const auto whole = static_cast<uint64_t>(std::floor(size / static_cast<double>(unit) + 0.5));
    text = std::to_string(whole) + " MB";
  } else {
    FloatToFixedStr(1, false, text, size / static_cast<double>(unit * unit));
    text += " GB";
  }
}

void FormatKilobytesBinary(std::string& text, uint64_t kilobytes) { FormatKilobytes(true, text, kilobytes); }

void FormatKilobytesDecimal(std::string& text, uint64_t kilobytes) { FormatKilobytes(false, text, kilobytes); }

void BitsToText(int16_t count, std::u16string& text, uint32_t low, uint32_t high) {
  text.clear();
  if (count <= 0) return;
  const uint64_t mask = (static_cast<uint64_t>(high) << 32) | low;
  text.reserve(static_cast<size_t>(count));
  for (int32_t i = count; i >= 1; --i) {
    const int32_t bit = i - 1;
    text += bit < 64 && ((mask >> bit) & 1) != 0 ? u'1' : u'0';
  }
}

int64_t HexToInt64(const std::string& text) {
  uint64_t result = 0;
  uint64_t power = 1;
  for (size_t i = text.size(); i > 0; --i) {
    const char c = text[i - 1];
    uint64_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint64_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint64_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint64_t>(c - 'a' + 10);
    }
    result += digit * power;
    power *= 16;
  }
  return static_cast<int64_t>(result);
}
