#include "foundation/enciphered_values.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <limits>

#include "foundation/debug_log.h"
#include "foundation/string_edit.h"
#include "foundation/utf8_chars.h"

namespace {

// Fixed for the life of the stored data: changing any of them makes every
// stored value unreadable.
constexpr std::string_view kKeyStreamSalt = "Qv7mR2xK9pL4sT8w";
constexpr std::string_view kKeySuffix = "Hn3bZ6qe";
constexpr std::string_view kKeySalt = "Jd5Wc1Yf";
constexpr uint32_t kLengthMask = 0x5A3C96E1u;
// Byte i of the length field holds byte kLengthOrder[i] of the masked length
// (byte 0 the least significant).
constexpr std::array<int, 4> kLengthOrder = {2, 0, 3, 1};

constexpr char kHexDigits[] = "0123456789abcdef";

std::array<uint8_t, 16> MD5Of(std::string_view text) {
  std::array<uint8_t, 16> digest{};
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
  return digest;
}

std::string HexOf(const uint8_t* bytes, size_t count) {
  std::string hex;
  hex.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    hex.push_back(kHexDigits[bytes[i] >> 4]);
    hex.push_back(kHexDigits[bytes[i] & 15]);
  }
  return hex;
}

std::string CipherKeyText(const std::string& name, const std::string& keyText) {
  std::string key = name + keyText;
  key.append(kKeySuffix);
  key.append(kKeySalt);
  return key;
}

struct TBase64Table {
  std::array<uint8_t, 256> value{};
  TBase64Table() {
    for (int i = 0; i < 64; ++i) value[static_cast<uint8_t>(kBase64URLAlphabet[i])] = static_cast<uint8_t>(i);
    value['+'] = 62;
    value['/'] = 63;
  }
};

}  // namespace

const char kBase64URLAlphabet[65] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string TextAsUSASCII(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const bool utf8 = IsValidUTF8(text);
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
    } else {
      out.push_back('?');
      i += utf8 ? static_cast<size_t>(UTF8CharLength(b)) : 1;
    }
  }
  return out;
}

TBytes BuildKeyStream(const std::string& keyText, int32_t n) {
  const size_t blocks = static_cast<size_t>(std::max(n, 0)) / 16 + 1;
  TBytes stream;
  stream.reserve(blocks * 16);
  std::string text = TextAsUSASCII(keyText);
  for (size_t k = 0; k < blocks; ++k) {
    text.append(kKeyStreamSalt);
    const std::array<uint8_t, 16> digest = MD5Of(text);
    stream.insert(stream.end(), digest.begin(), digest.end());
    text = HexOf(digest.data(), digest.size());
  }
  return stream;
}

TBytes EncipherBytes(const TBytes& data, const std::string& keyText) {
  const size_t n = data.size();
  const size_t total = 16 * ((n + 4) / 16 + 1);
  const TBytes stream = BuildKeyStream(keyText, static_cast<int32_t>(total - 4));
  TBytes block(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(total - 4));
  for (size_t i = 0; i < n; ++i) block[i] ^= data[i];
  const uint32_t masked = static_cast<uint32_t>(n) ^ kLengthMask;
  for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(masked >> (8 * kLengthOrder[i])));
  return block;
}

bool DecipherBytes(const TBytes& block, const std::string& keyText, TBytes& data) {
  data.clear();
  if (block.size() < 4) return false;
  const size_t at = block.size() - 4;
  uint32_t masked = 0;
  for (int i = 0; i < 4; ++i) masked |= static_cast<uint32_t>(block[at + i]) << (8 * kLengthOrder[i]);
  const uint32_t n = masked ^ kLengthMask;
  if (n > at) return false;
  const TBytes stream = BuildKeyStream(keyText, static_cast<int32_t>(n));
  data.resize(n);
  for (size_t i = 0; i < n; ++i) data[i] = block[i] ^ stream[i];
  return true;
}

void StoreEncipheredSetting(ESettingsLocation loc, const std::string& name,
                            const std::string& keyText, bool noSave, const TJsonValue* value) {
  if (value == nullptr) return;
  TSettingsCache* cache = GetSettingsCache(loc);
  if (cache == nullptr) return;
  std::string json;
  try {
    json = value->dump();
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("StoreEncipheredSetting: ") + name + ": " + e.what());
    return;
  }
  const TBytes block = EncipherBytes(TBytes(json.begin(), json.end()), CipherKeyText(name, keyText));
  cache->SetStr(name, Base64URLEncode(block));
  if (!noSave) cache->Save();
}

bool LoadEncipheredSetting(ESettingsLocation loc, const std::string& name,
                           const std::string& keyText, EJsonType expected, TJsonValue& value) {
  TSettingsCache* cache = GetSettingsCache(loc);
  if (cache == nullptr) return false;
  TJsonValue stored;
  if (!cache->FindValue(name, stored, jtString)) return false;
  TBytes plain;
  if (!DecipherBytes(Base64URLDecode(stored.get<std::string>()), CipherKeyText(name, keyText), plain)) {
    WriteDebugLog("LoadEncipheredSetting: " + name + ": length does not fit the stored block");
    return false;
  }
  TJsonValue parsed;
  if (!GetJSONDataFromTextOK(parsed, std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()),
                             expected)) {
    return false;
  }
  value = std::move(parsed);
  return true;
}

std::string Base64Encode(const TBytes& bytes, std::string_view alphabet) {
  if (alphabet.size() < 64) return std::string();
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t b : bytes) {
    bits = (bits << 8) | b;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(alphabet[(bits >> count) & 63]);
    }
  }
  if (count > 0) out.push_back(alphabet[(bits << (6 - count)) & 63]);
  while (out.size() % 4 != 0) out.push_back('=');
  return out;
}

std::string Base64URLEncode(const TBytes& bytes) { return Base64Encode(bytes, kBase64URLAlphabet); }

TBytes Base64URLDecode(std::string_view text) {
  static const TBase64Table table;
  TBytes out;
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    bits = (bits << 6) | table.value[static_cast<uint8_t>(c)];
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

TBytes HexTextToBytes(std::string_view text) {
  TBytes bytes;
  HexPairsToBytes(text, bytes, static_cast<int32_t>((text.size() + 1) / 2));
  return bytes;
}

std::string BytesToText(const TBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ReadStreamToText(std::istream* stream, int64_t maximum) {
  if (stream == nullptr) return std::string();
  stream->clear();
  const std::istream::pos_type saved = stream->tellg();
  std::string text;
  stream->seekg(0, std::ios::end);
  const std::istream::pos_type end = stream->tellg();
  stream->seekg(0, std::ios::beg);
  if (end < 0 || !*stream) {
    stream->clear();
    if (saved >= 0) stream->seekg(saved);
    return std::string();
  }
  int64_t size = static_cast<int64_t>(end);
  if (maximum > 0) size = std::min(size, maximum);
  text.resize(static_cast<size_t>(size));
  stream->read(text.data(), size);
  if (stream->gcount() != size) text.clear();
  stream->clear();
  if (saved >= 0) stream->seekg(saved);
  return text;
}

int32_t DecimalDigitCount(int64_t value) {
  // The magnitude as unsigned, so the most negative value has one too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int32_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits + (value < 0 ? 1 : 0);
}
