#include "foundation/settings_cache.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/threads.h"

namespace fs = std::filesystem;

std::atomic<TSettingsReloadedHook> gSettingsReloadedHook{&WarnUninitializedProcedure};

// ---- UTF-8 -------------------------------------------------------------------------

std::string RepairUTF8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size();) {
    const size_t len = ValidUTF8SequenceLength(text, i);
    if (len == 0) {
      out += MacRomanToUTF8(text.substr(i, 1));
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

namespace {

std::string CleanText(const std::string& text) {
  return IsValidUTF8(text) ? text : RepairUTF8(text);
}

// Strings inside nested values are repaired too, so a file is always valid UTF-8.
TJsonValue CleanValue(TJsonValue value) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (!IsValidUTF8(s)) value = RepairUTF8(s);
  } else if (value.is_object()) {
    TJsonValue out = TJsonValue::object();
    for (auto& [k, v] : value.items()) out[CleanText(k)] = CleanValue(v);
    return out;
  } else if (value.is_array()) {
    for (auto& v : value) v = CleanValue(std::move(v));
  }
  return value;
}

std::string DumpValue(const TJsonValue& value) {
  return value.dump(-1, ' ', false, TJsonValue::error_handler_t::replace);
}

}  // namespace

// ---- JSON files --------------------------------------------------------------------

bool JsonHasType(const TJsonValue& value, EJsonType type) {
  switch (type) {
    case jtAny: return true;
    case jtObject: return value.is_object();
    case jtArray: return value.is_array();
    case jtString: return value.is_string();
    case jtNumber: return value.is_number();
    case jtBool: return value.is_boolean();
    case jtNull: return value.is_null();
  }
  return false;
}

TFileStamp GetFileStamp(const std::string& path) {
  TFileStamp stamp;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return stamp;
  stamp.fExists = true;
  stamp.fDevice = static_cast<uint64_t>(st.st_dev);
  stamp.fInode = static_cast<uint64_t>(st.st_ino);
  stamp.fSize = static_cast<int64_t>(st.st_size);
  stamp.fModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

namespace {

// Far deeper than any file of ours: the walks over a value recurse, and a
// damaged or hostile file nested thousands deep would overflow the stack.
constexpr int kMaxJsonDepth = 256;

bool NestingWithinLimit(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxJsonDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

}  // namespace

bool GetJSONDataFromTextOK(TJsonValue& data, std::string_view text, EJsonType expected) {
  if (!NestingWithinLimit(text)) {
    WriteDebugLog("GetJSONDataFromStreamOK: nested deeper than " + std::to_string(kMaxJsonDepth));
    return false;
  }
  std::string repaired;
  if (!IsValidUTF8(text)) {
    // Old files may hold MacRoman bytes; read them as the texts they were meant to be.
    repaired = RepairUTF8(text);
    text = repaired;
  }
  TJsonValue parsed;
  try {
    parsed = TJsonValue::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("GetJSONDataFromStreamOK: ") + e.what());
    return false;
  }
  if (!JsonHasType(parsed, expected)) return false;
  data = std::move(parsed);
  return true;
}

bool GetJSONDataFromStreamOK(TJsonValue& data, std::istream& stream, EJsonType expected) {
  stream.clear();
  stream.seekg(0);
  std::ostringstream buffer;
  buffer << stream.rdbuf();
  if (stream.bad()) return false;
  return GetJSONDataFromTextOK(data, buffer.str(), expected);
}

namespace {

// The whole file; false when it is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = buffer.str();
  return true;
}

}  // namespace

bool ReadJSONFile(TJsonValue& data, const std::string& path, EJsonType expected) {
  if (path.empty()) return false;
  std::string text;
  if (!ReadWholeFile(path, text)) return false;
  return GetJSONDataFromTextOK(data, text, expected);
}

std::string FormatSettingsJSON(const TJsonValue& data) {
  if (!data.is_object() && !data.is_array()) return DumpValue(data);
  const bool isObject = data.is_object();
  std::string out(1, isObject ? '{' : '[');
  bool first = true;
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (!first) out += ',';
    first = false;
    out += '\n';
    if (isObject) {
      out += DumpValue(TJsonValue(it.key()));
      out += ':';
    }
    out += DumpValue(*it);
  }
  out += '\n';
  out += isObject ? '}' : ']';
  return out;
}

namespace {

std::atomic<uint32_t> gTempSerial{0};

// A temporary name in the file's own folder, unique per process and call, so two
// instances or threads never write the same temporary file.
std::string TempPathFor(const std::string& path) {
  return path + "." + std::to_string(::getpid()) + "-" + std::to_string(++gTempSerial) + ".temp";
}

bool WriteAndSync(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

bool WriteFileThroughTemp(const std::string& path, std::string_view text, TFileStamp* stamp) {
  const std::string temp = TempPathFor(path);
  try {
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    if (!WriteAndSync(temp, std::string(text))) {
      throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
    }
    if (stamp != nullptr) *stamp = GetFileStamp(temp);  // rename keeps inode and time
    // rename replaces the old file in one step: a reader sees the old or the new file.
    fs::rename(temp, path);
    return true;
  } catch (const std::exception& e) {
    std::error_code ec;
    fs::remove(temp, ec);
    WriteDebugLog(std::string("WriteFileThroughTemp exception: ") + e.what());
    return false;
  }
}

int32_t RemoveStaleTempFiles(const std::string& folder) {
  int32_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // "<file>.<pid>-<n>.temp", as TempPathFor names them.
    const std::string name = it->path().filename().string();
    if (name.size() < 8 || name.compare(name.size() - 5, 5, ".temp") != 0) continue;
    const std::string stem = name.substr(0, name.size() - 5);
    const size_t dash = stem.rfind('-');
    const size_t dot = stem.rfind('.', dash);
    if (dash == std::string::npos || dot == std::string::npos || dot + 1 >= dash || dash + 1 >= stem.size()) continue;
    const std::string pidText = stem.substr(dot + 1, dash - dot - 1);
    const std::string serial = stem.substr(dash + 1);
    auto digits = [](const std::string& t) {
      return !t.empty() && t.size() < 10 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pidText) || !digits(serial)) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    // A live process may still be writing it, ours included.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) {
      ++removed;
      WriteDebugLog("Removed a temporary file a stopped process left: " + it->path().string());
    }
  }
  return removed;
}

bool SaveJSONDataToFile(const TJsonValue& data, const std::string& path, TFileStamp* stamp) {
  return WriteFileThroughTemp(path, FormatSettingsJSON(data), stamp);
}

bool KeepCorruptCopy(const std::string& path, const std::string& why) {
  std::error_code ec;
  fs::copy_file(path, path + ".corrupt", fs::copy_options::overwrite_existing, ec);
  WriteDebugLog(why + ", kept as " + path + ".corrupt" +
                (ec ? " (copy failed: " + ec.message() + ")" : std::string()));
  return !ec;
}

// ---- TSettingsCache -----------------------------------------------------------------

TSettingsCache::TSettingsCache(std::string path) : fPath(std::move(path)) { Reload(); }

TSettingsCache::~TSettingsCache() { Save(); }

const TSettingsCache::Member* TSettingsCache::FindLocked(const std::string& name) const {
  auto it = fMembers.find(name);
  return it == fMembers.end() ? nullptr : &it->second;
}

void TSettingsCache::PutLocked(const std::string& name, TJsonValue value) {
  auto it = fMembers.find(name);
  if (it == fMembers.end()) {
    fMembers.emplace(name, Member{std::move(value), fNextOrder++});
  } else {
    it->second.fValue = std::move(value);
  }
  fCacheChanged = true;
  fDirtyKeys.insert(name);
}

void TSettingsCache::RemoveLocked(const std::string& name) {
  if (fMembers.erase(name) > 0) {
    fCacheChanged = true;
    fDirtyKeys.insert(name);
  }
}

bool TSettingsCache::ReadFileLocked(TMembers& members, uint64_t& nextOrder, TFileStamp& stamp) {
  stamp = GetFileStamp(fPath);
  members.clear();
  nextOrder = 0;
  if (!stamp.fExists) return true;  // a missing file is an empty cache
  std::string text;
  if (!ReadWholeFile(fPath, text)) {
    WriteDebugLog("Settings file could not be read: " + fPath);
    return false;
  }
  TJsonValue data;
  bool ok = GetJSONDataFromTextOK(data, text, jtAny);
  if (ok && data.is_array() && data.size() == 1 && data[0].is_object()) {
    TJsonValue inner = std::move(data[0]);
    data = std::move(inner);
  }
  if (!ok || !data.is_object()) {
    // Keep the damaged file aside before a later save writes over it.
    KeepCorruptCopy(fPath, "Settings file does not hold a JSON object");
    return false;
  }
  for (auto& [key, value] : data.items()) {
    members.insert_or_assign(CleanText(key), Member{CleanValue(value), nextOrder++});
  }
  return true;
}

void TSettingsCache::ReloadLocked() {
  if (fCacheChanged) {
    WriteDebugLog(fs::path(fPath).filename().string() +
                  " is being reloaded even though fCacheChanged is true, so changes to these "
                  "settings may be lost.");
  }
  fCacheChanged = false;
  fDirtyKeys.clear();
  TMembers members;
  uint64_t nextOrder = 0;
  TFileStamp stamp;
  const bool ok = ReadFileLocked(members, nextOrder, stamp);
  fDiskStamp = stamp;
  if (ok) {
    fMembers = std::move(members);
    fNextOrder = nextOrder;
  }
}

void TSettingsCache::Reload() {
  std::lock_guard<std::mutex> lock(fLock);
  if (fSuspended) return;
  ReloadLocked();
}

bool TSettingsCache::MergeFromDiskLocked() {
  const TFileStamp now = GetFileStamp(fPath);
  if (now == fDiskStamp) return false;
  TMembers members;
  uint64_t nextOrder = 0;
  TFileStamp stamp;
  const bool ok = ReadFileLocked(members, nextOrder, stamp);
  fDiskStamp = stamp;
  if (!ok) return false;
  // What this instance changed and has not written yet wins over the file.
  for (const std::string& name : fDirtyKeys) {
    auto mine = fMembers.find(name);
    if (mine == fMembers.end()) {
      members.erase(name);
    } else {
      auto theirs = members.find(name);
      if (theirs == members.end()) {
        members.emplace(name, Member{mine->second.fValue, nextOrder++});
      } else {
        theirs->second.fValue = mine->second.fValue;
      }
    }
  }
  fMembers = std::move(members);
  fNextOrder = nextOrder;
  return true;
}

bool TSettingsCache::ReloadIfChangedOnDisk() {
  std::lock_guard<std::mutex> lock(fLock);
  if (fSuspended) return false;
  return MergeFromDiskLocked();
}

bool TSettingsCache::SaveLocked() {
  if (fSuspended || !fCacheChanged) return true;
  // Another instance may have saved other settings of this file meanwhile.
  MergeFromDiskLocked();
  bool ok = true;
  if (fMembers.empty()) {
    std::error_code ec;
    fs::remove(fPath, ec);
    if (ec) {
      WriteDebugLog("Settings file could not be deleted: " + fPath + ": " + ec.message());
      ok = false;
    }
    fDiskStamp = GetFileStamp(fPath);
  } else {
    ok = SaveJSONDataToFile(ToJsonLocked(), fPath, &fDiskStamp);
  }
  if (ok) {
    fCacheChanged = false;
    fDirtyKeys.clear();
  } else {
    WriteDebugLog("Settings not saved, changes kept for the next save: " + fPath);
  }
  return ok;
}

bool TSettingsCache::Save() {
  std::lock_guard<std::mutex> lock(fLock);
  return SaveLocked();
}

void TSettingsCache::ClearAndSave() {
  std::lock_guard<std::mutex> lock(fLock);
  if (fSuspended) return;
  for (const auto& [name, member] : fMembers) fDirtyKeys.insert(name);
  fMembers.clear();
  fCacheChanged = true;
  SaveLocked();
}

bool TSettingsCache::HasKey(const std::string& name) const {
  std::lock_guard<std::mutex> lock(fLock);
  return FindLocked(name) != nullptr;
}

size_t TSettingsCache::Count() const {
  std::lock_guard<std::mutex> lock(fLock);
  return fMembers.size();
}

bool TSettingsCache::CacheChanged() const {
  std::lock_guard<std::mutex> lock(fLock);
  return fCacheChanged;
}

bool TSettingsCache::Suspended() const {
  std::lock_guard<std::mutex> lock(fLock);
  return fSuspended;
}

void TSettingsCache::SetSuspended(bool suspended) {
  std::lock_guard<std::mutex> lock(fLock);
  fSuspended = suspended;
}

namespace {

// A number member as a 64-bit integer; false when it does not fit.
bool NumberToInt64(const TJsonValue& v, int64_t& out) {
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    out = v.get<int64_t>();
    return true;
  }
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 2^63 itself does not fit; casting outside the range is undefined.
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

}  // namespace

bool TSettingsCache::GetBool(const std::string& name, bool def) const {
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m == nullptr) return def;
  const TJsonValue& v = m->fValue;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<int64_t>() != 0;  // unsigned too: bits stay non-zero
  if (v.is_number_float()) return v.get<double>() != 0.0;
  return def;
}

int64_t TSettingsCache::GetInt64(const std::string& name, int64_t def) const {
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  int64_t out = 0;
  if (m == nullptr || !NumberToInt64(m->fValue, out)) return def;
  return out;
}

double TSettingsCache::GetDouble(const std::string& name, double def) const {
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m == nullptr || !m->fValue.is_number()) return def;
  return m->fValue.get<double>();
}

std::string TSettingsCache::GetStr(const std::string& name, const std::string& def) const {
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m == nullptr || !m->fValue.is_string()) return def;
  return m->fValue.get<std::string>();
}

void TSettingsCache::SetBool(const std::string& name, bool value) {
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m != nullptr && m->fValue.is_boolean() && m->fValue.get<bool>() == value) return;
  PutLocked(name, TJsonValue(value));
}

void TSettingsCache::SetInt64(const std::string& name, int64_t value) {
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m != nullptr && m->fValue.is_number_integer()) {
    int64_t old = 0;
    if (NumberToInt64(m->fValue, old) && old == value) return;
  }
  PutLocked(name, TJsonValue(value));
}

void TSettingsCache::SetDouble(const std::string& name, double value) {
  if (!std::isfinite(value)) {
    WriteDebugLog("SetDouble: not a finite number for " + name);
    return;
  }
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m != nullptr && m->fValue.is_number_float() && m->fValue.get<double>() == value) return;
  PutLocked(name, TJsonValue(value));
}

void TSettingsCache::SetStr(const std::string& name, const std::string& value) {
  const std::string clean = CleanText(value);
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m != nullptr && m->fValue.is_string() && m->fValue.get_ref<const std::string&>() == clean) {
    return;
  }
  PutLocked(name, TJsonValue(clean));
}

void TSettingsCache::SetObject(const std::string& name, std::optional<TJsonValue> value) {
  std::lock_guard<std::mutex> lock(fLock);
  if (!value) {
    RemoveLocked(name);
  } else {
    PutLocked(name, CleanValue(std::move(*value)));
  }
}

void TSettingsCache::RemoveKey(const std::string& name) {
  std::lock_guard<std::mutex> lock(fLock);
  RemoveLocked(name);
}

bool TSettingsCache::FindValue(const std::string& name, TJsonValue& value,
                               EJsonType expected) const {
  std::lock_guard<std::mutex> lock(fLock);
  const Member* m = FindLocked(name);
  if (m == nullptr || !JsonHasType(m->fValue, expected)) return false;
  value = m->fValue;
  return true;
}

void TSettingsCache::CopySettingsFrom(const TSettingsCache& source, std::string_view prefix,
                                      bool overwrite, const std::string& marker,
                                      std::span<const SettingRec* const> recs) {
  if (&source == this) return;
  if (!overwrite && !marker.empty() && HasKey(marker)) return;
  // A copy of the source first: one lock at a time, never both.
  const TJsonValue from = source.ToJson();
  {
    std::lock_guard<std::mutex> lock(fLock);
    for (const SettingRec* rec : recs) {
      if (rec == nullptr) continue;
      const std::string key = rec->fKey;
      if (!overwrite && FindLocked(key) != nullptr) continue;
      auto it = from.find(std::string(prefix) + key);
      if (it == from.end()) continue;
      const TJsonValue& v = *it;
      switch (rec->fKind) {
        case skBool:
          if (v.is_boolean()) PutLocked(key, v);
          else if (v.is_number()) PutLocked(key, TJsonValue(v.get<double>() != 0.0));
          break;
        case skInt64: {
          int64_t n = 0;
          if (!v.is_number()) break;
          if (!NumberToInt64(v, n) || !rec->IntInRange(n)) n = rec->fIntDefault;
          PutLocked(key, TJsonValue(n));
          break;
        }
        case skDouble: {
          if (!v.is_number()) break;
          double d = v.get<double>();
          if (!rec->DoubleInRange(d)) d = rec->fDoubleDefault;
          PutLocked(key, TJsonValue(d));
          break;
        }
        case skString:
          if (v.is_string()) PutLocked(key, TJsonValue(CleanText(v.get<std::string>())));
          break;
      }
    }
    if (!marker.empty()) PutLocked(marker, TJsonValue(true));
  }
  Save();
}

TJsonValue TSettingsCache::ToJsonLocked() const {
  std::vector<std::pair<uint64_t, const TMembers::value_type*>> order;
  order.reserve(fMembers.size());
  for (const auto& entry : fMembers) order.emplace_back(entry.second.fOrder, &entry);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  TJsonValue out = TJsonValue::object();
  for (const auto& [o, entry] : order) out[entry->first] = entry->second.fValue;
  return out;
}

TJsonValue TSettingsCache::ToJson() const {
  std::lock_guard<std::mutex> lock(fLock);
  return ToJsonLocked();
}

std::vector<std::string> TSettingsCache::MemberNames() const {
  const TJsonValue all = ToJson();
  std::vector<std::string> names;
  names.reserve(all.size());
  for (auto it = all.begin(); it != all.end(); ++it) names.push_back(it.key());
  return names;
}

// ---- Locations ----------------------------------------------------------------------

namespace {

constexpr std::array<const char*, kSettingsLocationCount> kFileNames = {
    "appthemes.apref",    "local.apref",          "miscellaneous.apref", "print.apref",
    "amplify.apref",      "appearance.apref",     "workspaces.apref",    "export.apref",
    "greekhebrew.apref",  "compare.apref",        "instantdetails.apref", "citation.apref",
    "bibliography.apref", "searchtab.apref",      "speech.apref",        "userfiles.apref",
    "research.apref",     "hoverpick.apref",      "browser.apref"};

struct TCacheTable {
  std::mutex fLock;
  std::array<std::unique_ptr<TSettingsCache>, kSettingsLocationCount> fCaches;
  TSettingsPathResolver fResolver;
};

TCacheTable& CacheTable() {
  static TCacheTable* table = new TCacheTable;  // outlives every static destructor
  return *table;
}

bool ValidLocation(ESettingsLocation loc) { return loc >= 0 && loc < kSettingsLocationCount; }

}  // namespace

std::string SettingsFileName(ESettingsLocation loc) {
  return ValidLocation(loc) ? kFileNames[loc] : "";
}

std::string SettingsFilePath(ESettingsLocation loc) {
  if (!ValidLocation(loc)) return "";
  TSettingsPathResolver resolver;
  {
    std::lock_guard<std::mutex> lock(CacheTable().fLock);
    resolver = CacheTable().fResolver;
  }
  if (resolver) return resolver(loc);
  switch (loc) {
    case slAppThemes: return GetResourcesFolderPath() + kFileNames[loc];
    case slLocal: return GetUserPreferencesFolderPath() + kFileNames[loc];
    default:
      return GetQuorvandelFilesFolderPath() + "Preferences" + kPathDelimiter + kFileNames[loc];
  }
}

void SetSettingsPathResolver(TSettingsPathResolver resolver) {
  std::lock_guard<std::mutex> lock(CacheTable().fLock);
  CacheTable().fResolver = std::move(resolver);
}

TSettingsCache* ExistingSettingsCache(ESettingsLocation loc) {
  if (!ValidLocation(loc)) return nullptr;
  std::lock_guard<std::mutex> lock(CacheTable().fLock);
  return CacheTable().fCaches[loc].get();
}

TSettingsCache* GetSettingsCache(ESettingsLocation loc) {
  if (!ValidLocation(loc)) return nullptr;
  if (TSettingsCache* cache = ExistingSettingsCache(loc)) return cache;
  // The path may itself read a setting (the user-files folder), so it is found
  // before the table is locked.
  const std::string path = SettingsFilePath(loc);
  auto fresh = std::make_unique<TSettingsCache>(path);
  std::lock_guard<std::mutex> lock(CacheTable().fLock);
  if (!CacheTable().fCaches[loc]) CacheTable().fCaches[loc] = std::move(fresh);
  return CacheTable().fCaches[loc].get();
}

bool GetBoolSetting(const SettingRec& rec) {
  if (rec.fKind != skBool) return false;
  return GetSettingsCache(rec.fLocation)->GetBool(rec.fKey, rec.fBoolDefault);
}

void SetBoolSetting(const SettingRec& rec, bool value, bool noSave) {
  if (rec.fKind != skBool) return;
  TSettingsCache* cache = GetSettingsCache(rec.fLocation);
  cache->SetBool(rec.fKey, value);
  if (!noSave) cache->Save();
}

int64_t GetIntSetting(const SettingRec& rec) {
  if (rec.fKind != skInt64) return 0;
  const TSettingsCache* cache = GetSettingsCache(rec.fLocation);
  const int64_t v = cache->GetInt64(rec.fKey, rec.fIntDefault);
  return rec.IntInRange(v) ? v : rec.fIntDefault;
}

void SetIntSetting(const SettingRec& rec, int64_t value, bool noSave) {
  if (rec.fKind != skInt64) return;
  if (!rec.IntInRange(value)) value = rec.fIntDefault;
  TSettingsCache* cache = GetSettingsCache(rec.fLocation);
  cache->SetInt64(rec.fKey, value);
  if (!noSave) cache->Save();
}

double GetDoubleSetting(const SettingRec& rec) {
  if (rec.fKind != skDouble) return 0.0;
  const double v = GetSettingsCache(rec.fLocation)->GetDouble(rec.fKey, rec.fDoubleDefault);
  return rec.DoubleInRange(v) ? v : rec.fDoubleDefault;
}

void SetDoubleSetting(const SettingRec& rec, double value, bool noSave) {
  if (rec.fKind != skDouble) return;
  if (!rec.DoubleInRange(value)) value = rec.fDoubleDefault;  // NaN included
  TSettingsCache* cache = GetSettingsCache(rec.fLocation);
  cache->SetDouble(rec.fKey, value);
  if (!noSave) cache->Save();
}

std::string GetStrSetting(const SettingRec& rec) {
  if (rec.fKind != skString) return "";
  return GetSettingsCache(rec.fLocation)->GetStr(rec.fKey, rec.fStrDefault);
}

void GetStrSetting(const SettingRec& rec, std::string& value) { value = GetStrSetting(rec); }

void SetStrSetting(const SettingRec& rec, const std::string& value, bool noSave) {
  if (rec.fKind != skString) return;
  TSettingsCache* cache = GetSettingsCache(rec.fLocation);
  cache->SetStr(rec.fKey, value);
  if (!noSave) cache->Save();
}

std::u16string GetUStrSetting(const SettingRec& rec) { return AnsiToUStr(GetStrSetting(rec)); }

void SetUStrSetting(const SettingRec& rec, const std::u16string& value, bool noSave) {
  SetStrSetting(rec, UStrToAnsi(value), noSave);
}

void SetSettingObject(ESettingsLocation loc, const std::string& name,
                      std::optional<TJsonValue> value, bool noSave) {
  TSettingsCache* cache = GetSettingsCache(loc);
  if (cache == nullptr) return;
  cache->SetObject(name, std::move(value));
  if (!noSave) cache->Save();
}

bool FindSettingValue(ESettingsLocation loc, const std::string& name, TJsonValue& value,
                      EJsonType expected) {
  TSettingsCache* cache = GetSettingsCache(loc);
  return cache != nullptr && cache->FindValue(name, value, expected);
}

void RemoveSetting(const std::string& name, ESettingsLocation loc) {
  if (TSettingsCache* cache = GetSettingsCache(loc)) cache->RemoveKey(name);
}

bool SaveAllSettingsCaches() {
  bool ok = true;
  for (int32_t i = 0; i < kSettingsLocationCount; ++i) {
    if (TSettingsCache* cache = ExistingSettingsCache(static_cast<ESettingsLocation>(i))) {
      ok = cache->Save() && ok;
    }
  }
  return ok;
}

namespace {

TJsonValue BackupObject(int32_t firstLoc, int32_t lastLoc) {
  TJsonValue all = TJsonValue::object();
  for (int32_t i = firstLoc; i <= lastLoc; ++i) {
    const auto loc = static_cast<ESettingsLocation>(i);
    all[SettingsFileName(loc)] = GetSettingsCache(loc)->ToJson();
  }
  return all;
}

}  // namespace

bool BackupSettings(const std::string& path) {
  const std::string file = path + ".aprefbackup";
  if (!SaveJSONDataToFile(BackupObject(slMiscellaneous, slBrowser), file)) return false;
  WriteDebugLog("Settings backed up to " + file);
  return true;
}

bool BackupSettingsToAutosaved(const std::string& name) {
  return BackupSettings(GetAutosavedPreferencesFolderPath() + name);
}

std::string SafeModeRemoveSettings() {
  const std::string file = GetAutosavedPreferencesFolderPath() + "SafeModeRemoveSettings " +
                           FormatFileTimeStamp(NowLocal()) + ".aprefbackup";
  // The user's settings are removed only once their copy is safely on disk.
  if (!SaveJSONDataToFile(BackupObject(slLocal, slBrowser), file)) {
    WriteDebugLog("SafeModeRemoveSettings: backup failed, settings kept");
    return "";
  }
  for (int32_t i = slLocal; i <= slBrowser; ++i) {
    GetSettingsCache(static_cast<ESettingsLocation>(i))->ClearAndSave();
  }
  WriteDebugLog("Settings backed up to " + file);
  return file;
}

void SuspendSettingsCaches() {
  for (int32_t i = slMiscellaneous; i <= slBrowser; ++i) {
    if (TSettingsCache* cache = ExistingSettingsCache(static_cast<ESettingsLocation>(i))) {
      cache->Save();
      cache->SetSuspended(true);
    }
  }
}

void ResumeSettingsCaches() {
  for (int32_t i = slMiscellaneous; i <= slBrowser; ++i) {
    if (TSettingsCache* cache = ExistingSettingsCache(static_cast<ESettingsLocation>(i))) {
      cache->SetSuspended(false);
      cache->Reload();
    }
  }
  LoadThemeColors();
  gSettingsReloadedHook.load()();
}

void ReloadChangedSettingsCaches() {
  for (int32_t i = 0; i < kSettingsLocationCount; ++i) {
    if (TSettingsCache* cache = ExistingSettingsCache(static_cast<ESettingsLocation>(i))) {
      cache->ReloadIfChangedOnDisk();
    }
  }
}

void FreeAllSettingsCaches() {
  std::array<std::unique_ptr<TSettingsCache>, kSettingsLocationCount> caches;
  {
    std::lock_guard<std::mutex> lock(CacheTable().fLock);
    caches.swap(CacheTable().fCaches);
  }
  // Destroyed outside the table lock: each saves first.
  for (auto& cache : caches) cache.reset();
}

// ---- Import of the old settings file --------------------------------------------------

void ImportOldGeneralSettings() {
  static const std::string kMarker = "hasimportednondefaultsettingsfromoldfile";
  if (GetSettingsCache(slMiscellaneous)->GetBool(kMarker, false)) return;
  const std::string oldPath = GetUserPreferencesFolderPath() + "General.apref";
  if (!GetFileStamp(oldPath).fExists) return;
  {
    TSettingsCache old(oldPath);
    const std::string prefix = "com.brackwyn.settings.general.";
    for (int32_t i = slLocal; i <= slBrowser; ++i) {
      const auto loc = static_cast<ESettingsLocation>(i);
      GetSettingsCache(loc)->CopySettingsFrom(old, prefix, false, kMarker, ArrayOfSettings(loc));
    }
    const int64_t number = old.GetInt64(prefix + "applicationtheme", 0);
    const int64_t index = number > 6 ? number - 2 : number - 1;
    const std::vector<std::string> themes = GetSettingsCache(slAppThemes)->MemberNames();
    std::string theme = kSettingAppThemeName.fStrDefault;
    if (index >= 0 && index < static_cast<int64_t>(themes.size())) theme = themes[index];
    SetStrSetting(kSettingAppThemeName, theme);
    old.SetSuspended(true);  // the old file is only read, never written back
  }
  WriteTickDeltaLog("InitSettingsCaches END");
}

// ---- Hooks into the foundation's start-up -----------------------------------------------

namespace {

std::string ReadUserFilesFolderSetting() {
  return GetStrSetting(kSettingQuorvandelUserFilesFolderPathName);
}

}  // namespace

void InstallSettingsCacheHooks() {
  gUserFilesFolderSettingHook = &ReadUserFilesFolderSetting;
  gImportOldGeneralSettingsHook = &ImportOldGeneralSettings;
  gReleaseSettingsCachesHook = &FreeAllSettingsCaches;
}
