#include "framework/services/search_scopes.h"

#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/text/string_lists.h"
#include "settings/appearance/search_all_settings.h"
#include "settings/records/folder_rec.h"

TSearchAllSettingsArray* gSearchAllSettings = nullptr;

namespace {

constexpr int32_t kFixedScopeCount = 5;

// A folder's or divider's shown name: the name list's entry, else the record's.
std::string EntryName(const TSortedStringArray* names, const TFolderRec& entry, int32_t n) {
  if (names != nullptr && n <= names->Count()) return names->Get(n);
  return UStrToMacRoman(entry.name);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TStrArray* GetSearchAllScopeNames() {
  auto result = std::make_unique<TStrArray>();
  const TFolderArray* texts = GetLibraryFolderList(kTextModuleKind);
  if (gSearchAllSettings == nullptr || texts == nullptr) return result.release();
  for (int32_t i = 1; i <= kFixedScopeCount && i <= gSearchAllSettings->Count(); ++i) {
    if (const TSearchAllSettingsRec* rec = gSearchAllSettings->GetSet(i)) result->Add(rec->setName);
  }
  if (texts->Count() > 0) {
    const TSortedStringArray* names = GetModuleNameList(kTextModuleKind);
    result->Add("-");
    for (int32_t n = 1; n <= texts->Count(); ++n) {
      const TFolderRec* entry = texts->GetFolderRec(n);
      if (entry == nullptr) continue;
      if (entry->isFolder) {
        result->Add(EntryName(names, *entry, n));
      } else if (entry->isDivider && entry->level == 0) {
        result->Add("-");
      }
    }
  }
  const TFolderArray* tools = GetLibraryFolderList(kToolModuleKind);
  if (tools != nullptr && tools->Count() > 0) {
    const TSortedStringArray* names = GetModuleNameList(kToolModuleKind);
    result->Add("-");
    for (int32_t n = 1; n <= tools->Count(); ++n) {
      const TFolderRec* entry = tools->GetFolderRec(n);
      if (entry != nullptr && entry->isFolder && entry->level == 0) {
        result->Add("[" + EntryName(names, *entry, n) + "]");
      }
    }
  }
  return result.release();
}

void FindSearchAllScopeName(const std::u16string& shownName, std::string& storedName) {
  if (gSearchAllSettings != nullptr) {
    for (int32_t i = 1; i <= gSearchAllSettings->Count(); ++i) {
      const TSearchAllSettingsRec* rec = gSearchAllSettings->GetSet(i);
      if (rec == nullptr) continue;
      const std::u16string name = MacRomanToUStr(rec->setName);
      std::u16string translated;
      LocalizeString(name, kStringsMenus, translated);
      if (EqualUStrLoose(shownName, name) || EqualUStrLoose(shownName, translated)) {
        storedName = rec->setName;
        return;
      }
    }
  }
  std::u16string name = shownName;
  if (name.size() > 2 && name.front() == u'[' && name.back() == u']') {
    name = name.substr(1, name.size() - 2);
    for (int16_t i = 1; i <= kToolCategoryCount; ++i) {
      std::u16string category;
      GetListString(kToolCategoriesList, i, category);
      std::u16string translated;
      LocalizeString(category, kStringsGeneral, translated);
      if (!category.empty() && (EqualUStrLoose(name, category) || EqualUStrLoose(name, translated))) {
        storedName = "[" + UStrToMacRoman(category) + "]";
        return;
      }
    }
  }
  storedName = UStrToMacRoman(name);
}

bool IsVerseReferenceTextWith(const std::string& text, bool europeanNotation) {
  // 1-based positions as in the text; p == 0 means not found.
  size_t p = text.find(':') + 1;
  if (p <= 2) p = text.find(europeanNotation ? ',' : '.') + 1;
  if (p <= 2 || p >= text.size()) return false;
  if (!IsDigit(text[p - 2]) || !IsDigit(text[p])) return false;
  size_t q = p - 1;  // 1-based position of the digit before the separator
  while (q >= 1 && IsDigit(text[q - 1])) --q;
  return q >= 2 && text[q - 1] == ' ';
}

bool IsVerseReferenceText(const std::string& text) {
  return IsVerseReferenceTextWith(text, GetBoolSetting(kSettingUseEuropeanVerseNotation));
}

void ConvertTextFromLanguage(const std::string& language, int16_t kind, int16_t list, int16_t count,
                             std::u16string& text) {
  if (text.empty() || language.empty()) return;
  if (language == "en") {
    std::u16string translated;
    LocalizeString(text, kind, translated);
    if (!translated.empty()) {
      text = translated;
      return;
    }
  }
  if (list > 0 && count > 0) {
    for (int16_t i = 1; i <= count; ++i) {
      std::u16string english;
      GetListString(list, i, english);
      std::u16string inLanguage;
      LocalizeStringForLanguage(english, language, kind, inLanguage);
      if (EqualUStrLoose(inLanguage, text)) {
        GetLocalizedListString(kind, list, i, text);
        return;
      }
    }
  }
  std::u16string key;
  UnlocalizeString(text, language, kind, key);
  if (!key.empty()) LocalizeString(key, kind, text);
}

bool ConvertTextFromLanguageMac(const std::string& language, int16_t kind, int16_t list, int16_t count,
                                const std::string& text, std::string& result) {
  result = text;
  std::u16string converted = MacRomanToUStr(text);
  ConvertTextFromLanguage(language, kind, list, count, converted);
  if (!CanConvertToMacRoman(converted)) return false;
  result = UStrToMacRoman(converted);
  return true;
}
