#pragma once
// The program's own key store: named keys ("Software\Brackwyn\Quorvandel" and
// the like) under a root, each holding typed values (text, bytes, 32-bit
// numbers). It lives in one JSON file in the user's preferences folder (inside
// the path override when one is set). Every routine reads the current file,
// works and, when it changed something, saves through a temporary file and a
// rename; all of it under one lock, so any thread may call.
//
// A damaged file is reported in the debug log and read as empty; it is left as
// it is until a value is written, and then kept aside as "<file>.corrupt"
// before the new file replaces it.

#include <cstdint>
#include <string>
#include <vector>

enum ERegistryRoot : int32_t {
  kRegCurrentUser = 1,
  kRegLocalMachine = 2,
  kRegClassesRoot = 3,
};

// Result codes of DeleteRegistryValueW and DeleteRegistryKey.
constexpr int32_t kRegSuccess = 0;
constexpr int32_t kRegNotFound = 2;
constexpr int32_t kRegWriteFailed = 29;

// The program's key under the current user.
inline constexpr char kProgramRegistryKey[] = "Software\\Brackwyn\\Quorvandel";
inline constexpr char16_t kProgramRegistryKeyU[] = u"Software\\Brackwyn\\Quorvandel";

// Value names of the program's key.
inline constexpr char kRegSupportFilesLoc[] = "supportfilesloc";
inline constexpr char kRegOldSupportFilesLoc[] = "oldSupportFilesloc";
inline constexpr char kRegFontRevInstalled[] = "FontRevInstalled";
inline constexpr char kRegOpeningLastSession[] = "openinglastsession";
inline constexpr char kRegCrashCheck[] = "crashcheck";
inline constexpr char kRegLocalizationLang[] = "localizationLang";
inline constexpr char kRegToolbarNew[] = "toolbarNew";
inline constexpr char kRegToolbar12[] = "toolbar12";
inline constexpr char kRegToolbarTextRows[] = "toolbartextRows";
inline constexpr char kRegEnableDevMode[] = "enabledevmode";
inline constexpr char kRegLogUserID[] = "LogUserID";
inline constexpr char kRegSuppressDisplayScale[] = "SuppressDisplayScale";
// The cached device identifier (binary) and its older source, read only.
inline constexpr char kRegDeviceID[] = "QvnNoMacID2";
inline constexpr char kRegDeviceIDOld[] = "QvnNoMacID";

// Name of the key-store file in the preferences folder.
inline constexpr char kRegistryFileName[] = "Quorvandel Registry.json";

// The file in use: the one set by SetRegistryFilePath, else the preferences
// folder's.
std::string GetRegistryFilePath();
// Empty goes back to the preferences folder's file.
void SetRegistryFilePath(const std::string& path);

// ---- The program's key, 8-bit names ------------------------------------------------

// Empties bytes; then the value's bytes when it exists and holds bytes. Nothing
// for an empty name.
void ReadRegistryBinary(const std::string& name, std::vector<uint8_t>& bytes);
// With data and a length above 0 stores the bytes, otherwise deletes the value.
// Nothing for an empty name. The program's key is made when missing (there is
// no installer that makes it).
void WriteRegistryBinary(const std::string& name, const void* data, int32_t length);
// The bytes as an 8-bit text; an empty text deletes the value.
void ReadRegistryBinaryText(const std::string& name, std::string& text);
void WriteRegistryBinaryText(const std::string& name, const std::string& text);

// "enabledevmode": "1" or "0".
void SetDevModeEnabled(bool enabled);
// On when the stored decimal number (its first 10 characters) has a low byte
// that is not 0. A missing value, or one that is not a decimal number, is off
// (the latter is written to the debug log).
bool IsDevModeEnabled();

// Text values of the program's key (UTF-8 text, trailing zero bytes dropped).
// False when missing.
bool GetRegistryStr(const std::string& name, std::string& value);
// Makes the key when needed; false when the store cannot be saved.
bool SetRegistryStr(const std::string& name, const std::string& value);
// kRegSuccess, or kRegNotFound when there was no such value.
int32_t DeleteRegistryStr(const std::string& name);

// ---- Any key, given root and path ---------------------------------------------------

// The text value whole (trailing zero bytes dropped). False when the key or
// value is missing or the value is a number.
bool ReadRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                         std::string& value);
// The same into a caller's buffer: length holds the buffer's size in bytes on
// entry and the text's length on return. At most size - 1 bytes are copied and
// the text is always zero-terminated; nothing is copied for a size below 1.
bool ReadRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                         char* buffer, int32_t& length);
bool ReadRegistryStringW(ERegistryRoot root, const std::u16string& path,
                         const std::u16string& name, std::u16string& value);
// Size and length in characters, as above.
bool ReadRegistryStringW(ERegistryRoot root, const std::u16string& path,
                         const std::u16string& name, char16_t* buffer, int32_t& length);
bool ReadRegistryDword(ERegistryRoot root, const std::string& path, const std::string& name,
                       uint32_t& value);

// Make the key when needed and store the value; false when the store cannot be
// saved. A negative length counts as 0.
bool WriteRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                          const char* text, int32_t length);
bool WriteRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                          const std::string& text);
bool WriteRegistryStringW(ERegistryRoot root, const std::u16string& path,
                          const std::u16string& name, const std::u16string& text);
bool WriteRegistryDwordW(ERegistryRoot root, const std::u16string& path,
                         const std::u16string& name, uint32_t data);
// Only into an existing key; nothing when it is missing.
void SetRegistryStringW(ERegistryRoot root, const std::u16string& path, const std::u16string& name,
                        const std::u16string& data);
// kRegSuccess, kRegNotFound (key or value missing) or kRegWriteFailed.
int32_t DeleteRegistryValueW(ERegistryRoot root, const std::u16string& path,
                             const std::u16string& name);

// Keys themselves.
bool RegistryKeyExists(ERegistryRoot root, const std::string& path);
bool CreateRegistryKey(ERegistryRoot root, const std::string& path);
// Deletes the key with its values, only when no key lies below it: kRegSuccess,
// kRegNotFound, or kRegWriteFailed (also when keys lie below it).
int32_t DeleteRegistryKey(ERegistryRoot root, const std::string& path);

// Installs the support-files location reader and eraser of the data folders
// ("supportfilesloc", at most 259 UTF-16 units).
void InstallRegistryHooks();
