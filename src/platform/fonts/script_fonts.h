#pragma once
// The program's own font family of each script it shows: between module
// language codes, script codes and families; the default font and size of a
// language; right-to-left families; and family and bold/italic flags read out
// of a font specification ("QuorvandelPS-400/FMT").

#include <cstdint>
#include <string>

// Module language codes with a script family of their own.
enum : int16_t {
  kModuleLanguageGreek = 2,
  kModuleLanguageHebrew = 3,
  kModuleLanguageTransliteration = 4,
  kModuleLanguageManuscripts = 5,
  kModuleLanguageSyriac = 6,
  kModuleLanguageArabic = 7,
  kModuleLanguagePaleoHebrew = 8,
  kModuleLanguageSecondGreek = 10,
};

// Script codes; 0 is none of the own families.
enum : int16_t {
  kFontScriptNone = 0,
  kFontScriptGreek = 1,
  kFontScriptHebrew = 2,
  kFontScriptTransliteration = 3,
  kFontScriptManuscripts = 4,
  kFontScriptSecondGreek = 5,
  kFontScriptSyriac = 6,
  kFontScriptArabic = 7,
  kFontScriptPaleoHebrew = 8,
};

// The font and display size for text of a language shown at size.
void GetLanguageFontAndSize(int16_t language, int16_t size, bool useSystemFont,
                            int16_t& displaySize, std::string& fontName, bool& rightToLeft);
// The default font and size of a language; fallback is set for languages
// without a family of their own shown as Unicode.
void GetDefaultLanguageFont(int16_t language, std::string& fontName, int16_t& size, bool& fallback,
                            bool& rightToLeft, bool unicode, bool large);
// The font specification's family is one of the right-to-left script families.
bool IsRightToLeftFont(const std::string& spec);
void GetFontFamily(const std::string& spec, std::string& family);
// flags with bit 0 (bold) and bit 1 (italic) set from the font specification's face
// name; unchanged without a face name or for "Regular".
uint8_t GetFontStyleFlags(const std::string& spec, uint8_t flags);
// Script code of the font specification's family; 0 for other families.
int16_t GetFontScript(const std::string& spec);
// Language of a script code; defaultLanguage for any other code.
int16_t ScriptToLanguage(int16_t script, int16_t defaultLanguage);
