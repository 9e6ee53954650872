#include "platform/text/string_lists.h"

#include <cstdlib>
#include <cctype>
#include <cstring>

#include "foundation/text_convert.h"

TProtoStrResource* gLocalizableStrResource = nullptr;
TProtoStrResource* gInternalStrResource = nullptr;
TProtoStrings* gCurrentStrings[kLastStringsKind + 1] = {};
TProtoStrings* gOtherStrings[kLastOtherLanguageKind + 1] = {};
std::string gInterfaceLanguage = "en";

void GetListStringUTF8(int16_t listId, int16_t index, bool& found, std::string& text) {
  found = false;
  text.clear();
  TProtoStrResource* resource =
      listId < kFirstInternalList ? gLocalizableStrResource : gInternalStrResource;
  if (resource == nullptr) return;
  resource->FindListString(listId, index, text, found);
  if (!found) text.clear();
}

void GetListStringMac(int16_t listId, int16_t index, std::string& text) {
  bool found = false;
  std::string raw;
  GetListStringUTF8(listId, index, found, raw);
  text = AnsiToMacRoman(raw);
}

void GetListString(int16_t listId, int16_t index, std::u16string& text) {
  bool found = false;
  std::string raw;
  GetListStringUTF8(listId, index, found, raw);
  text = AnsiToUStr(raw);
}

TProtoStrings* GetStringsTable(int16_t kind, const std::string& language) {
  if (language == gInterfaceLanguage) {
    if (kind < 1 || kind > kLastStringsKind || kind == kStringsNoTable) return nullptr;
    return gCurrentStrings[kind];
  }
  if (kind < 1 || kind > kLastOtherLanguageKind) return nullptr;
  TProtoStrings* table = gOtherStrings[kind];
  if (table != nullptr) table->LoadLanguage(language, kind);
  return table;
}

void LocalizeStringFor(const std::string& language, const std::u16string& key, int16_t kind,
                       std::u16string& result) {
  std::u16string translation;
  bool found = false;
  if (TProtoStrings* table = GetStringsTable(kind, language)) {
    table->Localize(key, translation, found);
  }
  result = found ? std::move(translation) : key;
}

void DoLocalizeString(const std::u16string& key, int16_t kind, std::u16string& result) {
  LocalizeStringFor(gInterfaceLanguage, key, kind, result);
}

void LocalizeString(const std::u16string& key, int16_t kind, std::u16string& result) {
  std::u16string translated;
  DoLocalizeString(key, kind, translated);
  result = std::move(translated);
}

void LocalizeStringMac(const std::string& key, int16_t kind, std::string& result) {
  std::u16string translated;
  DoLocalizeString(MacRomanToUStr(key), kind, translated);
  result = UStrToMacRoman(translated);
}

void LocalizeStringFromMac(const std::string& key, int16_t kind, std::u16string& result) {
  std::u16string translated;
  DoLocalizeString(MacRomanToUStr(key), kind, translated);
  result = std::move(translated);
}

void LocalizeStringForLanguage(const std::u16string& key, const std::string& language,
                               int16_t kind, std::u16string& result) {
  std::u16string translated;
  LocalizeStringFor(language, key, kind, translated);
  result = std::move(translated);
}

void UnlocalizeString(const std::u16string& text, const std::string& language, int16_t kind,
                      std::u16string& key) {
  std::u16string english;
  bool found = false;
  if (TProtoStrings* table = GetStringsTable(kind, language)) {
    table->Unlocalize(text, english, found);
  }
  key = found ? std::move(english) : std::u16string();
}

void GetLocalizedListStringMac(int16_t kind, int16_t listId, int16_t index, std::string& text) {
  GetListStringMac(listId, index, text);
  if (!text.empty()) LocalizeStringMac(text, kind, text);
}

void GetLocalizedListString(int16_t kind, int16_t listId, int16_t index, std::u16string& text) {
  std::u16string english;
  GetListString(listId, index, english);
  LocalizeString(english, kind, text);
}

bool CanConvertToMacRoman(const std::u16string& text) {
  for (char16_t c : text) {
    if (c < 128) continue;
    bool inUpperHalf = false;
    for (int b = 128; b < 256; ++b) {
      if (kMacRomanToUnicode[b] == c) {
        inUpperHalf = true;
        break;
      }
    }
    if (!inUpperHalf) return false;
  }
  return true;
}

bool CanConvertAnsiToMacRoman(const std::string& text) {
  return CanConvertToMacRoman(AnsiToUStr(text));
}

namespace {

struct TLanguageID {
  const char* code;  // ISO 639-1 language of a POSIX locale name
  uint32_t lcid;     // its usual Windows locale identifier
};

// Languages whose interface the program may offer, plus common others so that
// their locales map to a distinct (untranslated) identifier.
constexpr TLanguageID kLanguageIDs[] = {
    {"zh", 0x0804}, {"cs", 0x0405}, {"de", 0x0407}, {"en", 0x0409}, {"es", 0x0C0A},
    {"fr", 0x040C}, {"it", 0x0410}, {"ja", 0x0411}, {"ko", 0x0412}, {"nl", 0x0413},
    {"pl", 0x0415}, {"pt", 0x0416}, {"ru", 0x0419}, {"sv", 0x041D}, {"el", 0x0408},
    {"he", 0x040D}, {"ar", 0x0401}, {"da", 0x0406}, {"fi", 0x040B}, {"hu", 0x040E},
    {"nb", 0x0414}, {"no", 0x0414}, {"ro", 0x0418}, {"tr", 0x041F}, {"uk", 0x0422},
};

std::string EnvLocaleName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

uint32_t LocaleIDForLocaleName(const std::string& localeName) {
  // "pt_BR.UTF-8@euro": the language is what comes before "_", "." or "@".
  std::string lang = localeName.substr(0, localeName.find_first_of("_.@-"));
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string region;
  const size_t underscore = localeName.find_first_of("_-");
  if (underscore != std::string::npos) {
    region = localeName.substr(underscore + 1, localeName.find_first_of(".@", underscore) -
                                                   underscore - 1);
  }
  if (lang == "pt" && region == "BR") return 0x0416;
  if (lang == "pt") return 0x0816;
  if (lang == "zh" && (region == "TW" || region == "HK" || region == "MO")) return 0x0404;
  for (const TLanguageID& id : kLanguageIDs) {
    if (lang == id.code) return id.lcid;
  }
  return 0x0409;
}

void GetLocaleIDs(uint32_t& threadLocale, uint32_t& systemDefaultLocale,
                  uint32_t& userDefaultLocale) {
  const uint32_t user = LocaleIDForLocaleName(EnvLocaleName());
  const char* lang = std::getenv("LANG");
  const uint32_t system = LocaleIDForLocaleName(lang != nullptr && *lang != '\0' ? lang : "C");
  threadLocale = user;
  systemDefaultLocale = system;
  userDefaultLocale = user;
}

void GetLanguageCodeForLocale(uint32_t locale, std::string& code) {
  const uint32_t primary = (locale & 0xFFFFu) & 0x3FFu;
  switch (primary) {
    case 4: code = "zh-Hans"; break;
    case 5: code = "cs"; break;
    case 7: code = "de"; break;
    case 10: code = "es"; break;
    case 12: code = "fr"; break;
    case 16: code = "it"; break;
    case 22: code = "pt"; break;
    default: code = "en"; break;
  }
}
