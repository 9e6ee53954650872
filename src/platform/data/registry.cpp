#include "platform/data/registry.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "platform/text/text_services.h"

namespace fs = std::filesystem;

namespace {

// A key-store file is a few kilobytes; anything far larger is not ours.
constexpr int64_t kMaxRegistryFileBytes = 4 * 1024 * 1024;
// Of the developer-mode value only this many characters are read.
constexpr size_t kDevModeTextLength = 10;
// The support-files location is read into a path buffer of 260 units.
constexpr size_t kSupportFilesLocationUnits = 259;

enum class EValueKind { kText, kBytes, kNumber };

struct TRegValue {
  std::string fName;
  EValueKind fKind = EValueKind::kText;
  std::string fBytes;
  uint32_t fNumber = 0;
};

struct TRegKey {
  std::string fPath;                       // as first written, with its root
  std::map<std::string, TRegValue> fValues;  // by folded name
};

using TRegKeys = std::map<std::string, TRegKey>;  // by folded full path

struct TStore {
  std::mutex fLock;
  std::string fPathOverride;
  // What was read last, and from where.
  bool fLoaded = false;
  std::string fLoadedPath;
  TFileStamp fStamp;
  bool fDamaged = false;
  bool fUnreadable = false;
  TRegKeys fKeys;
};

TStore& Store() {
  static TStore store;
  return store;
}

// Names are compared as the system does: ASCII letters ignoring case.
std::string Fold(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

const char* RootName(ERegistryRoot root) {
  switch (root) {
    case kRegCurrentUser:
      return "HKEY_CURRENT_USER";
    case kRegLocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case kRegClassesRoot:
      return "HKEY_CLASSES_ROOT";
  }
  return "HKEY_UNKNOWN";
}

// Root + "\" + the path with "/" taken as "\", repeated and outer separators
// dropped.
std::string FullKeyPath(ERegistryRoot root, const std::string& path) {
  std::string out = RootName(root);
  bool pendingSeparator = true;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      pendingSeparator = true;
      continue;
    }
    if (pendingSeparator) out += '\\';
    pendingSeparator = false;
    out += c;
  }
  return out;
}

std::string ToHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

bool FromHex(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  bytes.clear();
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]);
    const int lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// ---- File form ----------------------------------------------------------------------
// { "<root>\<path>": { "<name>": {"text": "..."} | {"textBytes": "<hex>"} |
//                               {"bytes": "<hex>"} | {"number": n} } }

bool ValueFromJson(const std::string& name, const TJsonValue& json, TRegValue& value,
                   std::string& reason) {
  value.fName = name;
  if (!json.is_object() || json.size() != 1) {
    reason = "value \"" + name + "\" is not a one-member object";
    return false;
  }
  const auto first = json.begin();
  const std::string& kind = first.key();
  const TJsonValue& data = first.value();
  if (kind == "text" && data.is_string()) {
    value.fKind = EValueKind::kText;
    value.fBytes = data.get<std::string>();
    return true;
  }
  if ((kind == "textBytes" || kind == "bytes") && data.is_string() &&
      FromHex(data.get<std::string>(), value.fBytes)) {
    value.fKind = kind == "bytes" ? EValueKind::kBytes : EValueKind::kText;
    return true;
  }
  if (kind == "number" && data.is_number_unsigned() && data.get<uint64_t>() <= UINT32_MAX) {
    value.fKind = EValueKind::kNumber;
    value.fNumber = data.get<uint32_t>();
    return true;
  }
  reason = "value \"" + name + "\" has an unknown form";
  return false;
}

TJsonValue ValueToJson(const TRegValue& value) {
  TJsonValue out = TJsonValue::object();
  switch (value.fKind) {
    case EValueKind::kText:
      // JSON text must be UTF-8; any other bytes are kept as hex.
      if (IsValidUTF8(value.fBytes)) {
        out["text"] = value.fBytes;
      } else {
        out["textBytes"] = ToHex(value.fBytes);
      }
      break;
    case EValueKind::kBytes:
      out["bytes"] = ToHex(value.fBytes);
      break;
    case EValueKind::kNumber:
      out["number"] = value.fNumber;
      break;
  }
  return out;
}

bool KeysFromText(const std::string& text, TRegKeys& keys, std::string& reason) {
  const TJsonValue json = TJsonValue::parse(text, nullptr, false);
  if (json.is_discarded()) {
    reason = "not JSON text";
    return false;
  }
  if (!json.is_object()) {
    reason = "not a JSON object";
    return false;
  }
  for (const auto& [path, members] : json.items()) {
    if (!members.is_object()) {
      reason = "key \"" + path + "\" is not an object";
      return false;
    }
    TRegKey& key = keys[Fold(path)];
    key.fPath = path;
    for (const auto& [name, data] : members.items()) {
      TRegValue value;
      if (!ValueFromJson(name, data, value, reason)) return false;
      key.fValues[Fold(name)] = std::move(value);
    }
  }
  return true;
}

TJsonValue KeysToJson(const TRegKeys& keys) {
  TJsonValue out = TJsonValue::object();
  for (const auto& [folded, key] : keys) {
    TJsonValue members = TJsonValue::object();
    for (const auto& [name, value] : key.fValues) members[value.fName] = ValueToJson(value);
    out[key.fPath] = std::move(members);
  }
  return out;
}

std::string CurrentFilePath(const TStore& store) {
  return store.fPathOverride.empty() ? GetUserPreferencesFolderPath() + kRegistryFileName
                                     : store.fPathOverride;
}

// Reads the file again when it is another file or changed on disk (another
// instance may have written it).
void RefreshLocked(TStore& store) {
  const std::string path = CurrentFilePath(store);
  const TFileStamp stamp = GetFileStamp(path);
  if (store.fLoaded && store.fLoadedPath == path && store.fStamp == stamp) return;
  store.fLoaded = true;
  store.fLoadedPath = path;
  store.fStamp = stamp;
  store.fDamaged = false;
  store.fUnreadable = false;
  store.fKeys.clear();
  if (!stamp.fExists) return;

  std::string reason;
  TRegKeys keys;
  if (stamp.fSize > kMaxRegistryFileBytes) {
    reason = "larger than " + std::to_string(kMaxRegistryFileBytes) + " bytes";
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      // Not readable (permissions): read as empty, and never written over.
      store.fUnreadable = true;
      WriteDebugLog("Registry file cannot be opened; its values are read as empty: " + path);
      return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (KeysFromText(text, keys, reason)) {
      store.fKeys = std::move(keys);
      return;
    }
  }
  store.fDamaged = true;
  WriteDebugLog("Registry file is damaged (" + reason + "); its values are read as empty: " +
                path);
}

// The damaged file goes aside before a new one replaces it.
bool SetDamagedFileAsideLocked(const std::string& path) {
  std::string aside = path + ".corrupt";
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
    aside = path + ".corrupt." + std::to_string(n);
  }
  fs::rename(path, aside, ec);
  if (ec) {
    WriteDebugLog("Registry file is damaged and cannot be set aside (" + ec.message() +
                  "); nothing is written: " + path);
    return false;
  }
  WriteDebugLog("Damaged registry file kept as " + aside);
  return true;
}

bool SaveLocked(TStore& store) {
  const std::string path = CurrentFilePath(store);
  if (store.fUnreadable) {
    WriteDebugLog("Registry file cannot be read, so it is not written: " + path);
    store.fLoaded = false;
    return false;
  }
  if (store.fDamaged) {
    if (GetFileStamp(path).fExists && !SetDamagedFileAsideLocked(path)) return false;
    store.fDamaged = false;
  }
  TFileStamp stamp;
  if (!SaveJSONDataToFile(KeysToJson(store.fKeys), path, &stamp)) {
    // What is in memory no longer matches the disk: read again next time.
    store.fLoaded = false;
    return false;
  }
  store.fLoadedPath = path;
  store.fStamp = stamp;
  return true;
}

TRegKey* FindKeyLocked(TStore& store, const std::string& fullPath) {
  auto it = store.fKeys.find(Fold(fullPath));
  return it == store.fKeys.end() ? nullptr : &it->second;
}

// Makes the key and, as the system does, every missing key above it (below
// the root).
TRegKey& MakeKeyLocked(TStore& store, const std::string& fullPath) {
  const size_t rootEnd = fullPath.find('\\');
  size_t at = rootEnd == std::string::npos ? rootEnd : fullPath.find('\\', rootEnd + 1);
  for (; at != std::string::npos; at = fullPath.find('\\', at + 1)) {
    const std::string parent = fullPath.substr(0, at);
    TRegKey& key = store.fKeys[Fold(parent)];
    if (key.fPath.empty()) key.fPath = parent;
  }
  TRegKey& key = store.fKeys[Fold(fullPath)];
  if (key.fPath.empty()) key.fPath = fullPath;
  return key;
}

const TRegValue* FindValueLocked(TStore& store, const std::string& fullPath,
                                 const std::string& name) {
  TRegKey* key = FindKeyLocked(store, fullPath);
  if (key == nullptr) return nullptr;
  auto it = key->fValues.find(Fold(name));
  return it == key->fValues.end() ? nullptr : &it->second;
}

// Finds a value under the lock and copies it out.
bool ReadValue(ERegistryRoot root, const std::string& path, const std::string& name,
               TRegValue& out) {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  RefreshLocked(store);
  const TRegValue* value = FindValueLocked(store, FullKeyPath(root, path), name);
  if (value == nullptr) return false;
  out = *value;
  return true;
}

// Stores a value; with mustExist the key is not made.
bool WriteValue(ERegistryRoot root, const std::string& path, TRegValue value, bool mustExist) {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  RefreshLocked(store);
  const std::string fullPath = FullKeyPath(root, path);
  TRegKey* key = FindKeyLocked(store, fullPath);
  if (key == nullptr) {
    if (mustExist) return false;
    key = &MakeKeyLocked(store, fullPath);
  }
  const std::string folded = Fold(value.fName);
  auto it = key->fValues.find(folded);
  if (it != key->fValues.end()) value.fName = it->second.fName;  // keep the stored spelling
  key->fValues[folded] = std::move(value);
  return SaveLocked(store);
}

int32_t DeleteValue(ERegistryRoot root, const std::string& path, const std::string& name) {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  RefreshLocked(store);
  TRegKey* key = FindKeyLocked(store, FullKeyPath(root, path));
  if (key == nullptr || key->fValues.erase(Fold(name)) == 0) return kRegNotFound;
  return SaveLocked(store) ? kRegSuccess : kRegWriteFailed;
}

std::string TrimTrailingZeros(std::string bytes) {
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  return bytes;
}

// Text of a value that holds text or bytes.
bool ReadTextValue(ERegistryRoot root, const std::string& path, const std::string& name,
                   std::string& text) {
  TRegValue value;
  if (!ReadValue(root, path, name, value) || value.fKind == EValueKind::kNumber) return false;
  text = TrimTrailingZeros(std::move(value.fBytes));
  return true;
}

TRegValue TextValue(const std::string& name, std::string bytes) {
  TRegValue value;
  value.fName = name;
  value.fKind = EValueKind::kText;
  value.fBytes = std::move(bytes);
  return value;
}

bool ReadSupportFilesLocation(std::string& value) {
  std::u16string text;
  if (!ReadRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"supportfilesloc", text)) {
    return false;
  }
  if (text.size() > kSupportFilesLocationUnits) text.resize(kSupportFilesLocationUnits);
  value = UStrToAnsi(text);
  return true;
}

void DeleteSupportFilesLocation() {
  DeleteRegistryValueW(kRegCurrentUser, kProgramRegistryKeyU, u"supportfilesloc");
}

// The data folders may ask for the location before the application starts.
[[maybe_unused]] const bool kHooksInstalled = (InstallRegistryHooks(), true);

}  // namespace

std::string GetRegistryFilePath() {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  return CurrentFilePath(store);
}

void SetRegistryFilePath(const std::string& path) {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  store.fPathOverride = path;
  store.fLoaded = false;
}

// ---- The program's key ------------------------------------------------------------------

void ReadRegistryBinary(const std::string& name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (name.empty()) return;
  TRegValue value;
  if (!ReadValue(kRegCurrentUser, kProgramRegistryKey, name, value) ||
      value.fKind != EValueKind::kBytes) {
    return;
  }
  bytes.assign(value.fBytes.begin(), value.fBytes.end());
}

void WriteRegistryBinary(const std::string& name, const void* data, int32_t length) {
  if (name.empty()) return;
  if (data == nullptr || length <= 0) {
    DeleteValue(kRegCurrentUser, kProgramRegistryKey, name);
    return;
  }
  TRegValue value;
  value.fName = name;
  value.fKind = EValueKind::kBytes;
  value.fBytes.assign(static_cast<const char*>(data), static_cast<size_t>(length));
  WriteValue(kRegCurrentUser, kProgramRegistryKey, std::move(value), false);
}

void ReadRegistryBinaryText(const std::string& name, std::string& text) {
  std::vector<uint8_t> bytes;
  ReadRegistryBinary(name, bytes);
  text.assign(bytes.begin(), bytes.end());
}

void WriteRegistryBinaryText(const std::string& name, const std::string& text) {
  WriteRegistryBinary(name, text.data(), static_cast<int32_t>(text.size()));
}

void SetDevModeEnabled(bool enabled) {
  WriteRegistryStringA(kRegCurrentUser, kProgramRegistryKey, kRegEnableDevMode,
                       enabled ? "1" : "0");
}

bool IsDevModeEnabled() {
  std::string text;
  if (!ReadTextValue(kRegCurrentUser, kProgramRegistryKey, kRegEnableDevMode, text)) return false;
  if (text.size() > kDevModeTextLength) text.resize(kDevModeTextLength);
  int32_t number = 0;
  if (!TryStrToInt(text, number)) {
    // A hand-edited value must not break every caller that asks: it is off.
    WriteDebugLog("The developer-mode value \"" + text + "\" is not a number; developer mode is off.");
    return false;
  }
  return (number & 0xFF) != 0;
}

bool GetRegistryStr(const std::string& name, std::string& value) {
  return ReadTextValue(kRegCurrentUser, kProgramRegistryKey, name, value);
}

bool SetRegistryStr(const std::string& name, const std::string& value) {
  return WriteRegistryStringA(kRegCurrentUser, kProgramRegistryKey, name, value);
}

int32_t DeleteRegistryStr(const std::string& name) {
  return DeleteValue(kRegCurrentUser, kProgramRegistryKey, name);
}

// ---- Any key ---------------------------------------------------------------------------

bool ReadRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                         std::string& value) {
  return ReadTextValue(root, path, name, value);
}

bool ReadRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                         char* buffer, int32_t& length) {
  const int32_t room = length;
  std::string text;
  if (!ReadTextValue(root, path, name, text)) return false;
  length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  if (buffer != nullptr && room > 0) {
    const size_t count = std::min<size_t>(text.size(), static_cast<size_t>(room - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
  }
  return true;
}

bool ReadRegistryStringW(ERegistryRoot root, const std::u16string& path,
                         const std::u16string& name, std::u16string& value) {
  std::string text;
  if (!ReadTextValue(root, UStrToAnsi(path), UStrToAnsi(name), text)) return false;
  value = AnsiToUStr(text);
  return true;
}

bool ReadRegistryStringW(ERegistryRoot root, const std::u16string& path,
                         const std::u16string& name, char16_t* buffer, int32_t& length) {
  const int32_t room = length;
  std::u16string text;
  if (!ReadRegistryStringW(root, path, name, text)) return false;
  length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  if (buffer != nullptr && room > 0) {
    const size_t count = std::min<size_t>(text.size(), static_cast<size_t>(room - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = u'\0';
  }
  return true;
}

bool ReadRegistryDword(ERegistryRoot root, const std::string& path, const std::string& name,
                       uint32_t& value) {
  TRegValue stored;
  if (!ReadValue(root, path, name, stored) || stored.fKind != EValueKind::kNumber) return false;
  value = stored.fNumber;
  return true;
}

bool WriteRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                          const char* text, int32_t length) {
  std::string bytes;
  if (text != nullptr && length > 0) bytes.assign(text, static_cast<size_t>(length));
  return WriteValue(root, path, TextValue(name, std::move(bytes)), false);
}

bool WriteRegistryStringA(ERegistryRoot root, const std::string& path, const std::string& name,
                          const std::string& text) {
  return WriteValue(root, path, TextValue(name, text), false);
}

bool WriteRegistryStringW(ERegistryRoot root, const std::u16string& path,
                          const std::u16string& name, const std::u16string& text) {
  return WriteValue(root, UStrToAnsi(path), TextValue(UStrToAnsi(name), UStrToAnsi(text)), false);
}

bool WriteRegistryDwordW(ERegistryRoot root, const std::u16string& path,
                         const std::u16string& name, uint32_t data) {
  TRegValue value;
  value.fName = UStrToAnsi(name);
  value.fKind = EValueKind::kNumber;
  value.fNumber = data;
  return WriteValue(root, UStrToAnsi(path), std::move(value), false);
}

void SetRegistryStringW(ERegistryRoot root, const std::u16string& path, const std::u16string& name,
                        const std::u16string& data) {
  WriteValue(root, UStrToAnsi(path), TextValue(UStrToAnsi(name), UStrToAnsi(data)), true);
}

int32_t DeleteRegistryValueW(ERegistryRoot root, const std::u16string& path,
                             const std::u16string& name) {
  return DeleteValue(root, UStrToAnsi(path), UStrToAnsi(name));
}

bool RegistryKeyExists(ERegistryRoot root, const std::string& path) {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  RefreshLocked(store);
  return FindKeyLocked(store, FullKeyPath(root, path)) != nullptr;
}

bool CreateRegistryKey(ERegistryRoot root, const std::string& path) {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  RefreshLocked(store);
  const std::string fullPath = FullKeyPath(root, path);
  if (FindKeyLocked(store, fullPath) != nullptr) return true;
  MakeKeyLocked(store, fullPath);
  return SaveLocked(store);
}

int32_t DeleteRegistryKey(ERegistryRoot root, const std::string& path) {
  TStore& store = Store();
  std::lock_guard<std::mutex> guard(store.fLock);
  RefreshLocked(store);
  const std::string folded = Fold(FullKeyPath(root, path));
  auto it = store.fKeys.find(folded);
  if (it == store.fKeys.end()) return kRegNotFound;
  // A key with keys below it stays.
  const std::string prefix = folded + "\\";
  auto below = store.fKeys.lower_bound(prefix);
  if (below != store.fKeys.end() && below->first.compare(0, prefix.size(), prefix) == 0) {
    return kRegWriteFailed;
  }
  store.fKeys.erase(it);
  return SaveLocked(store) ? kRegSuccess : kRegWriteFailed;
}

void InstallRegistryHooks() {
  gReadSupportFilesLocationHook = &ReadSupportFilesLocation;
  gDeleteSupportFilesLocationHook = &DeleteSupportFilesLocation;
}
