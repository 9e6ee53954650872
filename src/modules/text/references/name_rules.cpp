#include "modules/text/references/name_rules.h"

#include <bit>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/modules/proto_module.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"

namespace {

constexpr const char* kTaggedHebrewName = "QBHS";
constexpr const char* kHebrewCodes[] = {"QHM", "QHW"};
constexpr const char* kLemmaSuffix = "-LEM";
constexpr const char* kLatinEditionCode = "QVUL";
constexpr const char* kGreekEditions[] = {"QLX", "QGNT", "QNA28", "QTR", "QSBLGNT", "QBYZ", "QWH"};
constexpr const char* kHebrewEditions[] = {"QHM", "QHW", "QBHS", "QSAM", "QDSS", "QTARG", "QPESH", "QARAMAIC"};
constexpr const char* kSyriacEdition = "QSYRIA";  // compared over its six characters
constexpr const char* kLinkScheme = "quorva://";
constexpr const char* kWebLinkBase = "https://www.quorvandel.com/link/";
constexpr int16_t kLinkList = 10620;
constexpr int16_t kLinkKindIndex = 2;
constexpr int32_t kToolTaggedBit = 1 << 0;
constexpr int32_t kToolKeyNumbersBit = 1 << 10;

bool BeginsLoose(const std::string& name, const std::string& code) {
  return name.size() >= code.size() && EqualStrLoose(name.substr(0, code.size()), code);
}

bool IsKeyedLanguage(int16_t language) {
  return language == 3 || (language >= 6 && language <= 8);
}

}  // namespace

bool IsGreekOldTestamentName(const std::string& name) {
  return name.starts_with(kGreekOldTestamentCode);
}

bool IsHebrewOldTestamentName(const std::string& name) {
  if (name.size() < 4) return false;
  if (name == kTaggedHebrewName) return true;
  for (const char* code : kHebrewCodes)
    if (name.starts_with(code)) return true;
  return false;
}

bool IsOldTestamentSourceName(const std::string& name) {
  return IsGreekOldTestamentName(name) || IsHebrewOldTestamentName(name);
}

bool IsKnownEditionName(int16_t language, const std::string& name, bool checkEditionList) {
  if (language == 1) {
    if (name.ends_with(kLemmaSuffix)) return false;
    return !(checkEditionList && BeginsLoose(name, kLatinEditionCode));
  }
  if (!checkEditionList) return true;
  if (language == 2) {
    for (const char* code : kGreekEditions)
      if (BeginsLoose(name, code)) return true;
    return false;
  }
  if (IsKeyedLanguage(language)) {
    for (const char* code : kHebrewEditions)
      if (BeginsLoose(name, code)) return true;
    return BeginsLoose(name, kSyriacEdition);
  }
  return true;
}

void StripEditionSuffix(std::string& name) {
  if (name.ends_with('S')) {
    name.pop_back();
  } else if (name.size() > 4 && name.ends_with(kKeyNumberSuffix)) {
    name.erase(name.size() - 4);
  }
}

bool TVersion::CanServeLanguage(int16_t language, int32_t toolFlags, const std::string& toolName) const {
  const bool toolGreekOT = IsGreekOldTestamentName(toolName);
  switch (fLang) {
    case 1:
      return !toolGreekOT;
    case 2:
      if (!IsGreekOldTestamentName(GetModuleName())) {
        if (language == 1 || language == 2) return !toolGreekOT;
        return (toolFlags & kToolKeyNumbersBit) != 0 && IsKeyedLanguage(language);
      }
      return toolGreekOT;
    case 3:
    case 6:
    case 7:
    case 8: {
      if (language == 1) return true;
      bool can = false;
      if (fTagged)
        can = (toolFlags & kToolTaggedBit) != 0 ? language == fLang : (toolFlags & kToolKeyNumbersBit) != 0;
      if (!can && fKeyNumbers) {
        if ((toolFlags & kToolKeyNumbersBit) != 0)
          can = true;
        else if ((toolFlags & kToolTaggedBit) != 0)
          can = !toolGreekOT;
      }
      return can;
    }
    default:
      return false;
  }
}

void MakeVerseLink(const TProtoVersion* text, int32_t verse, std::string& link) {
  link.clear();
  if (text == nullptr) return;
  std::string reference;
  if (text->IsToolModule())
    reference = std::to_string(verse);
  else
    text->GetVerseRefText(static_cast<int16_t>(verse), reference);
  std::string kind;
  bool found = false;
  GetListStringUTF8(kLinkList, kLinkKindIndex, found, kind);
  // Module names are MacRoman; a link carries UTF-8, its other bytes escaped,
  // which the link reader decodes ("KJV°" stays "KJV°", not "KJV¡").
  std::string name;
  for (const char c : UStrToAnsi(MacRomanToUStr(text->GetModuleName()))) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      name += c;
    } else {
      static const char kHex[] = "0123456789abcdef";
      name += {'%', kHex[b >> 4], kHex[b & 0x0F]};
    }
  }
  link = (GetBoolSetting(kSettingExportAsQuorva) ? kLinkScheme : kWebLinkBase) + kind + "/" + name + "#" +
         reference;
  for (char& c : link)
    if (c == ' ') c = '_';
}

void SetSwapFromOrderMark(uint32_t mark, TFile* file) {
  if (file == nullptr) return;
  // The program stores numbers big-endian.
  constexpr bool kDefaultSwap = std::endian::native == std::endian::little;
  if (mark == 1)
    SetTFileSwap(file, false);
  else if (mark == 0x1000000)
    SetTFileSwap(file, true);
  else if (mark == 0)
    SetTFileSwap(file, kDefaultSwap);
}

void GetModuleFileNameUTF8(const TProtoModule* module, std::string& name) {
  name.clear();
  if (module != nullptr && module->fFromFile != nullptr) name = GetTFileNameUTF8(module->fFromFile);
}
