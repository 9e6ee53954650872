#include "platform/fonts/script_fonts.h"

#include <algorithm>
#include <limits>

#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "platform/text/text_services.h"

namespace {

struct TScriptFamily {
  int16_t language;
  int16_t script;
  const char* family;
  bool rightToLeft;
};

const TScriptFamily kScriptFamilies[] = {
    {kModuleLanguageGreek, kFontScriptGreek, "Corvessa", false},
    {kModuleLanguageHebrew, kFontScriptHebrew, "Tamberin", true},
    {kModuleLanguageTransliteration, kFontScriptTransliteration, "Olvanis", false},
    {kModuleLanguageManuscripts, kFontScriptManuscripts, "Scrivel", false},
    {kModuleLanguageSecondGreek, kFontScriptSecondGreek, "Orthane", false},
    {kModuleLanguageSyriac, kFontScriptSyriac, "Qubrith", true},
    {kModuleLanguageArabic, kFontScriptArabic, "Fennari", true},
    {kModuleLanguagePaleoHebrew, kFontScriptPaleoHebrew, "Tobrenn", true},
};

const TScriptFamily* FamilyEntry(const std::string& family) {
  for (const TScriptFamily& entry : kScriptFamilies) {
    if (family == entry.family) return &entry;
  }
  return nullptr;
}

// size + extra without leaving the 16-bit range.
int16_t Enlarged(int16_t size, int32_t extra) {
  const int32_t n = static_cast<int32_t>(size) + extra;
  return static_cast<int16_t>(std::min<int32_t>(n, std::numeric_limits<int16_t>::max()));
}

std::string SystemFont() {
  std::string name;
  GetSystemFontName(name);
  return name;
}

}  // namespace

void GetLanguageFontAndSize(int16_t language, int16_t size, bool useSystemFont,
                            int16_t& displaySize, std::string& fontName, bool& rightToLeft) {
  rightToLeft = false;
  displaySize = size;
  switch (language) {
    case kModuleLanguageHebrew:
      fontName = "Tamberin";
      displaySize = Enlarged(size, 4);
      rightToLeft = true;
      break;
    case kModuleLanguageSyriac:
      fontName = "Qubrith";
      displaySize = Enlarged(size, 4);
      rightToLeft = true;
      break;
    case kModuleLanguageArabic:
      fontName = "Fennari";
      displaySize = Enlarged(size, 5);
      rightToLeft = true;
      break;
    case kModuleLanguagePaleoHebrew:
      fontName = "Tobrenn";
      displaySize = Enlarged(size, 3);
      rightToLeft = true;
      break;
    case kModuleLanguageTransliteration:
      fontName = useSystemFont ? SystemFont() : "Olvanis";
      break;
    case kModuleLanguageManuscripts:
      fontName = useSystemFont ? SystemFont() : "Scrivel";
      break;
    case kModuleLanguageSecondGreek:
      fontName = useSystemFont ? "Corvessa" : "Orthane";
      break;
    case kModuleLanguageGreek:
      fontName = "Corvessa";
      break;
    default:
      fontName = SystemFont();
      break;
  }
}

void GetDefaultLanguageFont(int16_t language, std::string& fontName, int16_t& size, bool& fallback,
                            bool& rightToLeft, bool unicode, bool large) {
  rightToLeft = false;
  fallback = false;
  const int16_t big = large ? 24 : 18;
  switch (language) {
    case kModuleLanguageGreek:
    case kModuleLanguageSecondGreek:
      fontName = language == kModuleLanguageGreek ? "Corvessa" : "Orthane";
      size = !unicode ? 12 : (large ? 18 : 14);
      break;
    case kModuleLanguageHebrew:
      fontName = "Tamberin";
      size = big;
      rightToLeft = true;
      break;
    case kModuleLanguageSyriac:
      fontName = "Qubrith";
      size = big;
      rightToLeft = true;
      break;
    case kModuleLanguagePaleoHebrew:
      fontName = "Tobrenn";
      size = big;
      rightToLeft = true;
      break;
    case kModuleLanguageArabic:
      fontName = "Fennari";
      size = large ? 30 : 21;
      rightToLeft = true;
      break;
    case kModuleLanguageTransliteration:
      fontName = "Olvanis";
      size = unicode ? 14 : 12;
      break;
    case kModuleLanguageManuscripts:
      fontName = "Scrivel";
      size = unicode ? 14 : 12;
      break;
    default:
      if (unicode) {
        DefaultFontName(fontName);
        size = 12;
        fallback = true;
      } else {
        fontName = SystemFont();
        size = 9;
      }
      break;
  }
}

void GetFontFamily(const std::string& spec, std::string& family) {
  std::string face;
  ParseFontSpec(spec, family, face);
}

bool IsRightToLeftFont(const std::string& spec) {
  std::string family;
  GetFontFamily(spec, family);
  const TScriptFamily* entry = FamilyEntry(family);
  return entry != nullptr && entry->rightToLeft;
}

uint8_t GetFontStyleFlags(const std::string& spec, uint8_t flags) {
  std::string family;
  std::string style;
  ParseFontSpec(spec, family, style);
  if (style.empty() || style == "Regular") return flags;
  // Folds accented letters and upper-cases, so the words match in any case.
  NormalizeMacText(style, false);
  const auto holds = [&](const char* word) { return style.find(word) != std::string::npos; };
  if (holds("BOLD") || holds("HEAVY") || holds("BLACK")) {
    flags = static_cast<uint8_t>(flags | 1);
  } else {
    flags = static_cast<uint8_t>(flags & ~1);
  }
  if (holds("ITALIC") || holds("OBLIQUE")) {
    flags = static_cast<uint8_t>(flags | 2);
  } else {
    flags = static_cast<uint8_t>(flags & ~2);
  }
  return flags;
}

int16_t GetFontScript(const std::string& spec) {
  std::string family;
  GetFontFamily(spec, family);
  const TScriptFamily* entry = FamilyEntry(family);
  return entry != nullptr ? entry->script : static_cast<int16_t>(kFontScriptNone);
}

int16_t ScriptToLanguage(int16_t script, int16_t defaultLanguage) {
  for (const TScriptFamily& entry : kScriptFamilies) {
    if (entry.script == script) return entry.language;
  }
  return defaultLanguage;
}
