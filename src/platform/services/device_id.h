#pragma once
// The computer's device identifier for the sync sign-in and the usage report,
// and the text and file digests (MD5, SHA-256, SHA-512 as lower-case
// hexadecimal) used by it, the web cache and the obscured settings.

#include <cstdint>
#include <string>

// Digest kinds.
constexpr int32_t kDigestMD5 = 1;
constexpr int32_t kDigestSHA256 = 2;
constexpr int32_t kDigestSHA512 = 3;

// The digest of the text's characters as US-ASCII (others become "?"), as 32,
// 64 or 128 lower-case hexadecimal digits; any other kind gives "".
void GetTextDigestHex(const std::string& text, int32_t kind, std::string& hex);
// The same over the whole file's bytes; "" when the file cannot be read.
void GetFileDigestHex(const std::string& path, int32_t kind, std::string& hex);

// Where the identifier is kept between runs: by default the binary values
// kRegDeviceID (written) and kRegDeviceIDOld (an older source, only read) of
// the program's registry key, a text stored as the value's bytes; writing ""
// deletes the value.
struct TDeviceIdStore {
  std::string (*read)(const std::string& valueName) = nullptr;
  void (*write)(const std::string& valueName, const std::string& text) = nullptr;
};
// Replaces the store (tests); nil entries restore the registry.
void SetDeviceIdStore(const TDeviceIdStore& store);

// 16 characters: "w" and 15 of the URL-safe Base64 alphabet. Read from the
// store when there; otherwise derived from GetVolumeSerialText (falling back to
// the old value, then to a new GUID), stored and answered. Never throws; safe
// to call from several threads (the first caller creates, the others read).
void GetDeviceIdentifier(std::string& identifier);
// Replaces the MD5 digest the identifier is derived from (tests); nil restores it.
void SetDeviceIdDigest(void (*digest)(const std::string& source, std::string& hex));
// The system's stable installation identifier ("/etc/machine-id", else the
// D-Bus machine id); "" when there is none. It is only ever used digested.
void GetVolumeSerialText(std::string& text);
// Replaces GetVolumeSerialText's source (tests); nil restores it.
void SetVolumeSerialSource(std::string (*source)());
// A new random GUID in its braced form: 38 characters, upper-case hexadecimal.
void NewGuidText(std::string& text);
