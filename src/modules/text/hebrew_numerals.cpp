#include "modules/text/hebrew_numerals.h"

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/text/text_services.h"

namespace {

constexpr char kTens[] = " yklmnsopx";
constexpr char kUnits[] = " abgdhwzjf";

// The first ":", else the first ".", else the first ","; npos without one.
size_t FindReferenceSeparator(const std::string& label) {
  for (char c : {':', '.', ','}) {
    const size_t at = label.find(c);
    if (at != std::string::npos) return at;
  }
  return std::string::npos;
}

}  // namespace

void HebrewNumeral(int32_t n, std::string& text) {
  text.clear();
  if (n <= 0) return;
  if (n > 99) {
    text += 'q';
    n %= 100;
  }
  if (n > 9) {
    text += kTens[n / 10];
    n %= 10;
  }
  if (n == 0) return;
  // 15 and 16 are never written with the letters of the divine name.
  if ((n == 5 || n == 6) && !text.empty() && text.back() == 'y') {
    text.back() = 'f';
    text += n == 5 ? 'w' : 'z';
    return;
  }
  text += kUnits[n];
}

void ReverseText(std::string& text) { std::reverse(text.begin(), text.end()); }

void HebrewReferenceLabel(std::string& label, bool withSeparator) {
  const size_t at = FindReferenceSeparator(label);
  if (at == std::string::npos) {
    ReverseText(label);
    return;
  }
  int32_t chapter = 0;
  StringToNum(label.substr(0, at), chapter);
  std::string verse = label.substr(at + 1);
  ReverseText(verse);
  HebrewNumeral(chapter, label);
  if (withSeparator && !GetBoolSetting(kSettingUseEuropeanVerseNotation)) label += '.';
  label += verse;
}

void ReverseReferenceParts(std::string& label) {
  const size_t at = FindReferenceSeparator(label);
  if (at == std::string::npos) {
    ReverseText(label);
    return;
  }
  std::reverse(label.begin(), label.begin() + static_cast<std::ptrdiff_t>(at));
  std::reverse(label.begin() + static_cast<std::ptrdiff_t>(at) + 1, label.end());
}
