#pragma once
// The desktop layer's own values in the program's key store: the crash and
// session-reopening markers and the installed font revision; and the office
// suite's Hebrew editing switch.

#include <cstdint>
#include <string>

// The menu that offers the font installation, and its item.
inline constexpr int32_t kFontInstallMenu = 232;
inline constexpr int16_t kFontInstallItem = 10;
// The installed font revision from which the installation item goes away.
inline constexpr int32_t kFontRevisionWithoutInstall = 5;

// The leading decimal number of a stored text ("12x" -> 12); 0 when there is none.
int32_t RegistryTextToInt(const std::string& text);

// "openinglastsession": true when absent or 0.
bool IsLastSessionOpenClear();
void SetLastSessionOpening();
void ClearLastSessionOpening();

// "crashcheck": its value (0 when absent); "1" while the program runs.
uint8_t GetCrashCheck();
void SetCrashCheck();
void ClearCrashCheck();

// Removes the font-installation item from its menu once revision 5 or later
// was installed.
void ApplyFontRevision();

// For each office version 9 to 15 that is installed for the user, switches
// Hebrew editing on ("1037" = "ExplicitOn").
void EnableOfficeHebrew();
