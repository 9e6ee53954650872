#pragma once
// Obscured setting values and the byte-text encodings that go with them:
// URL-safe Base64, hexadecimal text, streams as byte text, digit counts.
//
// The obscuring is an XOR with a keystream derived from built-in texts and the
// member name, so anyone with the program can read the value back: it only keeps
// a value from being read at a glance in a preferences file. Use it for values
// that are not secrets, and to read files written by earlier versions (the
// built-in texts stay as they are only so those files still read). Secrets --
// passwords, access and refresh tokens, keys -- never go through it: they are
// kept in the desktop keyring.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"

using TBytes = std::vector<uint8_t>;

// Each character of a UTF-8 text (or, when the text is not valid UTF-8, each
// byte) as US-ASCII; characters outside ASCII become "?". Digests of texts are
// taken over this form.
std::string TextAsUSASCII(std::string_view text);

// ---- Keystream and blocks -----------------------------------------------------------
// 16 * (n div 16 + 1) bytes: block k is the MD5 digest of (block k-1 as 32
// lower-case hexadecimal digits, or the key text for the first) + a fixed salt.
TBytes BuildKeyStream(const std::string& keyText, int32_t n);
// A block of 16 * ((n + 4) div 16 + 1) bytes: the data XOR the keystream, the
// rest of the keystream, and the obscured length in the last 4 bytes.
TBytes EncipherBytes(const TBytes& data, const std::string& keyText);
// False when the block is shorter than 4 bytes or its length field does not fit
// the block; data is then empty.
bool DecipherBytes(const TBytes& block, const std::string& keyText, TBytes& data);

// ---- Settings -----------------------------------------------------------------------
// Stores the value's JSON text obscured and Base64-encoded as the string member
// name of the location's cache, keyed by the member name and keyText; saves
// unless noSave. A nil value does nothing.
void StoreEncipheredSetting(ESettingsLocation loc, const std::string& name,
                            const std::string& keyText, bool noSave, const TJsonValue* value);
// False when there is no string member of that name, when it does not decode to
// JSON, or when the JSON is not of the expected type (jtAny accepts all).
bool LoadEncipheredSetting(ESettingsLocation loc, const std::string& name,
                           const std::string& keyText, EJsonType expected, TJsonValue& value);

// ---- Byte-text encodings ---------------------------------------------------------
// "A"-"Z", "a"-"z", "0"-"9", "-", "_".
extern const char kBase64URLAlphabet[65];
// 6 bits per character, most significant first, a final partial group padded
// with zero bits, then "=" up to a multiple of 4 characters.
std::string Base64Encode(const TBytes& bytes, std::string_view alphabet);
std::string Base64URLEncode(const TBytes& bytes);
// Reads up to the end or the first "="; "-" and "+" both give 62, "_" and "/"
// both 63, characters outside the alphabets give 0; leftover bits are dropped.
TBytes Base64URLDecode(std::string_view text);
// (length + 1) div 2 bytes, two hexadecimal digits each.
TBytes HexTextToBytes(std::string_view text);
std::string BytesToText(const TBytes& bytes);
// The stream's bytes from its start (at most maximum when it is above 0); the
// stream's position is put back. A nil stream or a read error gives "".
std::string ReadStreamToText(std::istream* stream, int64_t maximum);
// Digits of the magnitude, plus 1 for a minus sign.
int32_t DecimalDigitCount(int64_t value);
