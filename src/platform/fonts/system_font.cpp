#include "platform/fonts/system_font.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "foundation/text_convert.h"
#include "platform/fonts/font_cache.h"

namespace {
std::mutex gSystemFontLock;
std::string gSystemFontSpec;
int32_t gSystemFontLookups = 0;

std::mutex gFontNumberLock;
std::map<int16_t, std::string>* gFontNumbers = nullptr;

struct FixedFontNumber {
  const char* family;
  int16_t number;
};
const FixedFontNumber kFixedFontNumbers[] = {
    {"Qubrith", kFontNumberQubrith},   {"Scrivel", kFontNumberScrivel},
    {"Orthane", kFontNumberOrthane},   {"Olvanis", kFontNumberOlvanis},
    {"Corvessa", kFontNumberCorvessa}, {"Tamberin", kFontNumberTamberin},
    {"Fennari", kFontNumberFennari}};
}  // namespace

TTranslateHook gInterfaceTextTranslator = nullptr;

void GetSystemFontName(std::string& spec) {
  std::lock_guard<std::mutex> guard(gSystemFontLock);
  if (gSystemFontSpec.empty()) {
    TFontBackend* backend = GetFontBackend();
    gSystemFontLookups++;
    std::string family = backend != nullptr ? backend->SystemFontFamily() : std::string();
    if (family.empty()) family = kDefaultFontFamily;
    std::string face;
    GetFontFaceName(family, kFontWeightRegular, false, face);
    MakeFontSpec(family, face, gSystemFontSpec);
  }
  spec = gSystemFontSpec;
}

void DefaultFontName(std::string& spec) { GetSystemFontName(spec); }

void ResetSystemFontName() {
  std::lock_guard<std::mutex> guard(gSystemFontLock);
  gSystemFontSpec.clear();
  gSystemFontLookups = 0;
}

int32_t SystemFontLookups() {
  std::lock_guard<std::mutex> guard(gSystemFontLock);
  return gSystemFontLookups;
}

void GetArialFontSpec(std::string& spec) { spec = "ZuvevEV-400/UZE"; }
void GetLatoFontSpec(std::string& spec) { spec = "LatoPS-400/FMT"; }
void GetGeorgiaFontName(std::string& name) { name = "Georgia"; }

bool IsOwnScriptFamily(const std::string& family) {
  std::string lower = family;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  static const char* const kOwn[] = {"qubrith", "scrivel", "orthane", "olvanis",
                                     "corvessa", "tamberin", "fennari", "tobrenn"};
  for (const char* own : kOwn) {
    if (lower == own) return true;
  }
  return false;
}

void GetFontFaceName(const std::string& family, int16_t weight, bool italic, std::string& faceName) {
  faceName.clear();
  if (family.empty()) return;
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr) return;
  std::string face = backend->FaceName(MacRomanToUTF8(family), weight, italic,
                                       IsOwnScriptFamily(family));
  faceName = AnsiToMacRoman(face);
}

void GetFontNumberFromName(const std::string& family, int16_t& number) {
  for (const FixedFontNumber& fixed : kFixedFontNumbers) {
    if (family == fixed.family) {
      number = fixed.number;
      return;
    }
  }
  std::lock_guard<std::mutex> guard(gFontNumberLock);
  if (gFontNumbers == nullptr) gFontNumbers = new std::map<int16_t, std::string>();
  int16_t n = 1;
  for (;; n++) {
    auto it = gFontNumbers->find(n);
    if (it == gFontNumbers->end() || it->second == family) break;
    if (n == INT16_MAX) break;
  }
  (*gFontNumbers)[n] = family;
  number = n;
}

void GetFontNameFromNumber(int16_t number, std::u16string& family) {
  family.clear();
  {
    std::lock_guard<std::mutex> guard(gFontNumberLock);
    if (gFontNumbers != nullptr) {
      auto it = gFontNumbers->find(number);
      if (it != gFontNumbers->end()) family = MacRomanToUStr(it->second);
    }
  }
  if (!family.empty()) return;
  for (const FixedFontNumber& fixed : kFixedFontNumbers) {
    if (number == fixed.number) family = MacRomanToUStr(fixed.family);
  }
}

void ResetFontNumbers() {
  std::lock_guard<std::mutex> guard(gFontNumberLock);
  delete gFontNumbers;
  gFontNumbers = nullptr;
}

void GetFontMetrics(const std::string& spec, uint8_t style, float& ascent, float& descent,
                    float& leading, float size) {
  TCachedFont* font = GetFontCache().GetFont(spec, style, size);
  font->GetMetrics(ascent, descent, leading);
}
