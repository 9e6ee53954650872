#include "platform/services/device_id.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>

#include "foundation/enciphered_values.h"
#include "foundation/string_edit.h"
#include "platform/data/registry.h"

namespace {

const EVP_MD* DigestOfKind(int32_t kind) {
  switch (kind) {
    case kDigestMD5: return EVP_md5();
    case kDigestSHA256: return EVP_sha256();
    case kDigestSHA512: return EVP_sha512();
    default: return nullptr;
  }
}

struct TMDContextFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using TMDContext = std::unique_ptr<EVP_MD_CTX, TMDContextFree>;

std::string DigestHex(const unsigned char* bytes, unsigned int count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(count * 2u);
  for (unsigned int i = 0; i < count; ++i) {
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 15]);
  }
  return hex;
}

std::string ReadRegistryValue(const std::string& name) {
  std::string text;
  ReadRegistryBinaryText(name, text);
  return text;
}
void WriteRegistryValue(const std::string& name, const std::string& text) {
  WriteRegistryBinaryText(name, text);
}

std::atomic<std::string (*)(const std::string&)> gStoreRead{&ReadRegistryValue};
std::atomic<void (*)(const std::string&, const std::string&)> gStoreWrite{&WriteRegistryValue};

std::string TrimmedFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::string();
  TrimSet(line, MakeCharSet(" \t\r\n"));
  return line;
}

std::string MachineIdText() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id = TrimmedFirstLine(path);
    if (!id.empty()) return id;
  }
  return std::string();
}

std::atomic<std::string (*)()> gVolumeSerialSource{&MachineIdText};

void MD5Hex(const std::string& source, std::string& hex) {
  GetTextDigestHex(source, kDigestMD5, hex);
}

std::atomic<void (*)(const std::string&, std::string&)> gDeviceIdDigest{&MD5Hex};

// Read-or-create is one step: two first callers must not store two identifiers.
std::mutex gDeviceIdLock;

// The 16 bytes the identifier is made of. A digest that cannot be made (an
// OpenSSL without MD5) is not reported: SHA-256 of the same source stands in,
// so the identifier stays the same from run to run, and random bytes only
// when no digest at all can be had.
TBytes DeviceIdBytes(const std::string& source) {
  std::string hex;
  gDeviceIdDigest.load()(source, hex);
  TBytes bytes = HexTextToBytes(hex);
  if (bytes.size() < 16) {
    GetTextDigestHex(source, kDigestSHA256, hex);
    bytes = HexTextToBytes(hex);
  }
  if (bytes.size() < 16) {
    std::string guid;
    NewGuidText(guid);
    GetTextDigestHex(guid, kDigestSHA256, hex);
    bytes = HexTextToBytes(hex);
    if (bytes.size() < 16) {
      std::random_device device;
      bytes.clear();
      for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<uint8_t>(device()));
    }
  }
  bytes.resize(16);
  return bytes;
}

}  // namespace

void GetTextDigestHex(const std::string& text, int32_t kind, std::string& hex) {
  hex.clear();
  const EVP_MD* md = DigestOfKind(kind);
  if (md == nullptr) return;
  const std::string ascii = TextAsUSASCII(text);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(ascii.data(), ascii.size(), digest, &size, md, nullptr) != 1) return;
  hex = DigestHex(digest, size);
}

void GetFileDigestHex(const std::string& path, int32_t kind, std::string& hex) {
  hex.clear();
  const EVP_MD* md = DigestOfKind(kind);
  if (md == nullptr) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  TMDContext ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return;
  std::array<char, 65536> buffer;
  while (in) {
    in.read(buffer.data(), buffer.size());
    const std::streamsize got = in.gcount();
    if (got > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(got)) != 1) return;
  }
  if (in.bad()) return;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) return;
  hex = DigestHex(digest, size);
}

void SetDeviceIdStore(const TDeviceIdStore& store) {
  gStoreRead = store.read != nullptr ? store.read : &ReadRegistryValue;
  gStoreWrite = store.write != nullptr ? store.write : &WriteRegistryValue;
}

void SetDeviceIdDigest(void (*digest)(const std::string& source, std::string& hex)) {
  gDeviceIdDigest = digest != nullptr ? digest : &MD5Hex;
}

void GetDeviceIdentifier(std::string& identifier) {
  std::lock_guard<std::mutex> guard(gDeviceIdLock);
  std::string stored = gStoreRead.load()(kRegDeviceID);
  if (!stored.empty()) {
    identifier = stored;
    return;
  }
  std::string source;
  GetVolumeSerialText(source);
  if (source.empty()) {
    source = gStoreRead.load()(kRegDeviceIDOld);
    if (source.size() < 10) NewGuidText(source);
  }
  // 16 bytes make 24 Base64 characters; the first 16 are kept.
  std::string text = Base64URLEncode(DeviceIdBytes(source));
  text.resize(16);
  text[0] = 'w';
  gStoreWrite.load()(kRegDeviceID, text);
  identifier = text;
}

void GetVolumeSerialText(std::string& text) { text = gVolumeSerialSource.load()(); }

void SetVolumeSerialSource(std::string (*source)()) {
  gVolumeSerialSource = source != nullptr ? source : &MachineIdText;
}

void NewGuidText(std::string& text) {
  std::array<unsigned char, 16> b{};
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) {
    std::random_device device;
    for (unsigned char& c : b) c = static_cast<unsigned char>(device());
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  char buffer[39];
  std::snprintf(buffer, sizeof buffer,
                "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                b[14], b[15]);
  text = buffer;
}
