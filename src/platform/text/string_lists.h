#pragma once
// Every text the program shows is a list string addressed by (list number,
// 1-based index), translated into the interface language through translation
// tables of numbered kinds. This is the only road to either.

#include <cstdint>
#include <string>

#include "platform/text/string_resource.h"

// Lists below this number are localizable, the others internal.
inline constexpr int16_t kFirstInternalList = 10000;

// Translation-table kinds.
enum : int16_t {
  kStringsGeneral = 1,
  kStringsControls = 2,
  kStringsMenus = 3,
  kStringsHelp = 4,
  kStringsAtlas = 5,
  kStringsTimeline = 6,
  kStringsTutorials = 7,
  kStringsOutlines = 8,
  kStringsParallels = 9,
  kStringsGreekWords = 10,
  kStringsHebrewWords = 11,
  kStringsTopics = 12,
  kStringsNoTable = 13,
  kStringsModuleNames = 14,
};
inline constexpr int16_t kLastStringsKind = 14;
// Kinds that also have a table for languages other than the current one.
inline constexpr int16_t kLastOtherLanguageKind = 7;

// The localizable ("MyLocalizable.strings") and internal ("Internal.strings")
// list resources; set by the application framework at start-up, borrowed here.
extern TProtoStrResource* gLocalizableStrResource;
extern TProtoStrResource* gInternalStrResource;

// Tables for the current interface language, indexed by kind (slot 0 and 13
// unused), and the tables that load other languages on demand (kinds 1-7).
extern TProtoStrings* gCurrentStrings[kLastStringsKind + 1];
extern TProtoStrings* gOtherStrings[kLastOtherLanguageKind + 1];

// Language code of the user interface, "en" until start-up sets it.
extern std::string gInterfaceLanguage;

// List strings. Texts are stored as UTF-8; a missing string gives an empty text.
void GetListStringUTF8(int16_t listId, int16_t index, bool& found, std::string& text);
void GetListStringMac(int16_t listId, int16_t index, std::string& text);
void GetListString(int16_t listId, int16_t index, std::u16string& text);

// Translation. A text without a translation comes back unchanged.
TProtoStrings* GetStringsTable(int16_t kind, const std::string& language);
void LocalizeStringFor(const std::string& language, const std::u16string& key, int16_t kind,
                       std::u16string& result);
void DoLocalizeString(const std::u16string& key, int16_t kind, std::u16string& result);
// Safe when key and result are the same variable.
void LocalizeString(const std::u16string& key, int16_t kind, std::u16string& result);
void LocalizeStringMac(const std::string& key, int16_t kind, std::string& result);
void LocalizeStringFromMac(const std::string& key, int16_t kind, std::u16string& result);
void LocalizeStringForLanguage(const std::u16string& key, const std::string& language,
                               int16_t kind, std::u16string& result);
// English key of a translation; empty when the text is no translation.
void UnlocalizeString(const std::u16string& text, const std::string& language, int16_t kind,
                      std::u16string& key);
void GetLocalizedListStringMac(int16_t kind, int16_t listId, int16_t index, std::string& text);
void GetLocalizedListString(int16_t kind, int16_t listId, int16_t index, std::u16string& text);

bool CanConvertToMacRoman(const std::u16string& text);
bool CanConvertAnsiToMacRoman(const std::string& text);

// Locale identifiers in the Windows numbering (language in the low 16 bits,
// primary language in the low 10 bits of that), derived from the process
// locale settings (LC_ALL, LC_MESSAGES, LANG).
void GetLocaleIDs(uint32_t& threadLocale, uint32_t& systemDefaultLocale,
                  uint32_t& userDefaultLocale);
// Locale identifier of a POSIX locale name such as "pt_BR.UTF-8"; 0x0409 for
// names it does not know.
uint32_t LocaleIDForLocaleName(const std::string& localeName);
void GetLanguageCodeForLocale(uint32_t locale, std::string& code);
