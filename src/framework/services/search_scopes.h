#pragma once
// Scope names offered where a search of the whole library can be limited, a
// test whether a typed text holds a verse reference, and the conversion of a
// text saved under one interface language into the current one.

#include <cstdint>
#include <string>

class TSearchAllSettingsArray;
class TStrArray;

// The search-all sets (the first five are the fixed scopes); borrowed.
extern TSearchAllSettingsArray* gSearchAllSettings;

inline constexpr int16_t kToolCategoriesList = 660;
inline constexpr int32_t kToolCategoryCount = 22;

// A new array of the names in display order (the caller frees it): the fixed
// scopes, the text folders (with "-" for dividers) and the tool folders in
// brackets, each group after a "-".
TStrArray* GetSearchAllScopeNames();
// The stored name (MacRoman) of a shown scope name.
void FindSearchAllScopeName(const std::u16string& shownName, std::string& storedName);

// A book name, a blank, chapter, separator and verse somewhere in the text.
bool IsVerseReferenceText(const std::string& text);
// The same test with the separator setting given.
bool IsVerseReferenceTextWith(const std::string& text, bool europeanNotation);

// Converts a text stored under the language into the interface language;
// unchanged when no step knows it. list and count name an optional string
// list whose translations are tried.
void ConvertTextFromLanguage(const std::string& language, int16_t kind, int16_t list, int16_t count,
                             std::u16string& text);
// False, result = text, when the converted text has no MacRoman form.
bool ConvertTextFromLanguageMac(const std::string& language, int16_t kind, int16_t list, int16_t count,
                                const std::string& text, std::string& result);
