#include "framework/target/registry_values.h"

#include "framework/strings_file.h"
#include "platform/data/registry.h"
#include "platform/menus/menus.h"

int32_t RegistryTextToInt(const std::string& text) {
  bool overflow = false;
  const int32_t value = DecimalPrefix(text, &overflow);
  return overflow ? 0 : value;  // not a value this program wrote
}

namespace {

int32_t ReadProgramInt(const char* name, int32_t bufferSize) {
  std::string text;
  if (!GetRegistryStr(name, text)) return 0;
  // The stored text is read through a buffer of fixed size.
  if (text.size() >= static_cast<size_t>(bufferSize)) text.resize(static_cast<size_t>(bufferSize) - 1);
  return RegistryTextToInt(text);
}

}  // namespace

bool IsLastSessionOpenClear() { return ReadProgramInt(kRegOpeningLastSession, 10) == 0; }
void SetLastSessionOpening() { SetRegistryStr(kRegOpeningLastSession, "1"); }
void ClearLastSessionOpening() { SetRegistryStr(kRegOpeningLastSession, "0"); }

uint8_t GetCrashCheck() { return static_cast<uint8_t>(ReadProgramInt(kRegCrashCheck, 10)); }
void SetCrashCheck() { SetRegistryStr(kRegCrashCheck, "1"); }
void ClearCrashCheck() { SetRegistryStr(kRegCrashCheck, "0"); }

void ApplyFontRevision() {
  if (ReadProgramInt(kRegFontRevInstalled, 260) < kFontRevisionWithoutInstall) return;
  if (TMenu* menu = GetMenuByNumber(kFontInstallMenu)) DeleteMenuItem(menu, kFontInstallItem);
}

void EnableOfficeHebrew() {
  for (int version = 9; version <= 15; ++version) {
    const std::string key =
        "Software\\Microsoft\\Office\\" + std::to_string(version) + ".0\\Common\\LanguageResources";
    std::string installed;
    if (!ReadRegistryStringA(kRegCurrentUser, key, "InstallLanguage", installed)) continue;
    const std::string enabledKey = key + "\\EnabledLanguages";
    std::string hebrew;
    const bool present = ReadRegistryStringA(kRegCurrentUser, enabledKey, "1037", hebrew);
    if (!present || hebrew.compare(0, 10, "ExplicitOn") != 0) {
      WriteRegistryStringA(kRegCurrentUser, enabledKey, "1037", "ExplicitOn");
    }
  }
}
