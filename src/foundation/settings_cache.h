#pragma once
// The JSON preference files: one in-memory cache per file ("location"), typed
// reads and writes through setting descriptors, backups, safe-mode reset and the
// one-time import of the old single settings file.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/setting_descriptors.h"
#include "foundation/utf8_chars.h"

// Settings values keep their member order inside nested objects.
using TJsonValue = nlohmann::ordered_json;

// Expected type of a JSON value; jtAny accepts every type.
enum EJsonType : int32_t {
  jtAny = 0,
  jtObject = 1,
  jtArray = 2,
  jtString = 3,
  jtNumber = 4,
  jtBool = 5,
  jtNull = 6,
};
bool JsonHasType(const TJsonValue& value, EJsonType type);

// What identifies one version of a file on disk.
struct TFileStamp {
  bool fExists = false;
  uint64_t fDevice = 0;
  uint64_t fInode = 0;
  int64_t fSize = 0;
  int64_t fModifiedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};
TFileStamp GetFileStamp(const std::string& path);

// One preferences file in memory. Every operation holds the cache's lock, so a
// cache may be used from any thread.
class TSettingsCache {
 public:
  // Reads the file when it exists.
  explicit TSettingsCache(std::string path);
  // Saves pending changes.
  ~TSettingsCache();
  TSettingsCache(const TSettingsCache&) = delete;
  TSettingsCache& operator=(const TSettingsCache&) = delete;

  const std::string& Path() const { return fPath; }

  // Replaces the object with the file's content (unsaved changes are dropped
  // and logged). A file that does not parse is copied to path + ".corrupt"
  // and the object stays as it was. Nothing while suspended.
  void Reload();
  // When the file changed on disk since it was last read or written (another
  // instance saved it), reads it again; changes made here and not yet saved
  // are kept on top of it. True when the file was read.
  bool ReloadIfChangedOnDisk();
  // Writes pending changes (deletes the file when the object is empty). False
  // when the write failed; the changes then stay pending. True when nothing
  // was pending or while suspended.
  bool Save();
  // Removes every member and saves (the file is deleted).
  void ClearAndSave();

  bool HasKey(const std::string& name) const;
  size_t Count() const;
  bool CacheChanged() const;
  bool Suspended() const;
  void SetSuspended(bool suspended);

  // Exact, case-sensitive names. A member of an unsuitable type gives the default.
  bool GetBool(const std::string& name, bool def) const;
  int64_t GetInt64(const std::string& name, int64_t def) const;
  double GetDouble(const std::string& name, double def) const;
  std::string GetStr(const std::string& name, const std::string& def) const;

  // Mark the cache changed only when the stored value really changes. Texts
  // that are not valid UTF-8 are taken as MacRoman and converted.
  void SetBool(const std::string& name, bool value);
  void SetInt64(const std::string& name, int64_t value);
  // Non-finite values are not stored.
  void SetDouble(const std::string& name, double value);
  void SetStr(const std::string& name, const std::string& value);
  // Adds or replaces the member; no value removes it.
  void SetObject(const std::string& name, std::optional<TJsonValue> value);
  void RemoveKey(const std::string& name);

  // True when the member exists and has the expected type (jtAny: any).
  bool FindValue(const std::string& name, TJsonValue& value, EJsonType expected) const;

  // Import step: copies the members named prefix + key of each descriptor from
  // source (integers and doubles outside their range become the default), skips
  // keys already here unless overwriting, sets the marker to true, and saves.
  void CopySettingsFrom(const TSettingsCache& source, std::string_view prefix, bool overwrite,
                        const std::string& marker, std::span<const SettingRec* const> recs);

  // A copy of the whole object, members in file order.
  TJsonValue ToJson() const;
  // Member names in file order.
  std::vector<std::string> MemberNames() const;

 private:
  struct Member {
    TJsonValue fValue;
    uint64_t fOrder = 0;
  };
  using TMembers = std::unordered_map<std::string, Member>;

  const Member* FindLocked(const std::string& name) const;
  void PutLocked(const std::string& name, TJsonValue value);
  void RemoveLocked(const std::string& name);
  void ReloadLocked();
  bool ReadFileLocked(TMembers& members, uint64_t& nextOrder, TFileStamp& stamp);
  bool MergeFromDiskLocked();
  bool SaveLocked();
  TJsonValue ToJsonLocked() const;

  std::string fPath;
  TMembers fMembers;
  uint64_t fNextOrder = 0;
  mutable std::mutex fLock;
  bool fCacheChanged = false;
  bool fSuspended = false;
  // Names changed or removed since the last read or write.
  std::unordered_set<std::string> fDirtyKeys;
  // The file as last read or written by this cache.
  TFileStamp fDiskStamp;
};

// ---- JSON files -------------------------------------------------------------------

// Parses text (a UTF-8 JSON document; invalid UTF-8 bytes are taken as MacRoman).
// A parse error is logged; a result of another type than expected is refused.
bool GetJSONDataFromTextOK(TJsonValue& data, std::string_view text, EJsonType expected);
// The whole stream from its start.
bool GetJSONDataFromStreamOK(TJsonValue& data, std::istream& stream, EJsonType expected);
// False for an empty path, a missing file or one that cannot be opened or parsed.
bool ReadJSONFile(TJsonValue& data, const std::string& path, EJsonType expected);
// The preferences layout: "{", each member on its own line, "}"; nested values
// compact on one line. Arrays at the top likewise with "[" and "]".
std::string FormatSettingsJSON(const TJsonValue& data);
// Writes through a temporary file in the same folder (creating the folder) and
// renames it over path. Failures are logged and answered false; the old file is
// then untouched. When stamp is given it receives the new file's stamp.
bool SaveJSONDataToFile(const TJsonValue& data, const std::string& path,
                        TFileStamp* stamp = nullptr);
// Writes text through a temporary file in the same folder (creating the
// folder) and renames it over path, so a reader sees the old or the new file.
// Failures are logged and answered false; the old file is then untouched.
bool WriteFileThroughTemp(const std::string& path, std::string_view text,
                          TFileStamp* stamp = nullptr);
// Removes the temporary files that writes through a temporary file left in
// folder when their process died (its process is gone); answers how many.
int32_t RemoveStaleTempFiles(const std::string& folder);
// Keeps a file that could not be read as settings beside it as path +
// ".corrupt" before anything may write over it, and logs why in one line.
// False when the copy could not be made.
bool KeepCorruptCopy(const std::string& path, const std::string& why);
// Valid UTF-8 sequences kept; every other byte taken as MacRoman.
std::string RepairUTF8(std::string_view text);

// ---- Locations --------------------------------------------------------------------

// "appthemes.apref", "local.apref", "miscellaneous.apref", ...
std::string SettingsFileName(ESettingsLocation loc);
// The full path of a location's file: resources folder for slAppThemes, user
// preferences folder for slLocal, user-files folder + "Preferences/" otherwise.
std::string SettingsFilePath(ESettingsLocation loc);
// Replaces the folder logic above (tests point it at a temporary folder); an
// empty function restores it. Call only while no cache exists.
using TSettingsPathResolver = std::function<std::string(ESettingsLocation loc)>;
void SetSettingsPathResolver(TSettingsPathResolver resolver);

// The cache of a location, created on first use; nullptr for a value outside the
// locations.
TSettingsCache* GetSettingsCache(ESettingsLocation loc);
// The cache of a location when it exists, without creating it.
TSettingsCache* ExistingSettingsCache(ESettingsLocation loc);

// Typed settings through descriptors. Getters answer the default when the value
// is absent or out of range; setters store the default for an out-of-range
// value and save unless noSave. A descriptor of another kind is ignored (getters
// answer false, 0, 0.0 or empty).
bool GetBoolSetting(const SettingRec& rec);
void SetBoolSetting(const SettingRec& rec, bool value, bool noSave = false);
int64_t GetIntSetting(const SettingRec& rec);
void SetIntSetting(const SettingRec& rec, int64_t value, bool noSave = false);
double GetDoubleSetting(const SettingRec& rec);
void SetDoubleSetting(const SettingRec& rec, double value, bool noSave = false);
std::string GetStrSetting(const SettingRec& rec);
void GetStrSetting(const SettingRec& rec, std::string& value);
void SetStrSetting(const SettingRec& rec, const std::string& value, bool noSave = false);
std::u16string GetUStrSetting(const SettingRec& rec);
void SetUStrSetting(const SettingRec& rec, const std::u16string& value, bool noSave = false);

void SetSettingObject(ESettingsLocation loc, const std::string& name,
                      std::optional<TJsonValue> value, bool noSave = false);
bool FindSettingValue(ESettingsLocation loc, const std::string& name, TJsonValue& value,
                      EJsonType expected);
// Removes a member without saving.
void RemoveSetting(const std::string& name, ESettingsLocation loc);
// Saves every existing cache; false when any save failed.
bool SaveAllSettingsCaches();

// Copies of locations 2..18 in one object, written to path + ".aprefbackup".
bool BackupSettings(const std::string& path);
bool BackupSettingsToAutosaved(const std::string& name);
// Backs locations 1..18 up to the autosaved-preferences folder, then empties
// them (their files are deleted). The backup is written first; when it fails
// nothing is removed. Answers the backup's path, empty on failure.
std::string SafeModeRemoveSettings();
// Around a sync that replaces the preferences files (locations 2..18).
void SuspendSettingsCaches();
void ResumeSettingsCaches();
// Re-reads every existing cache whose file another instance changed.
void ReloadChangedSettingsCaches();
// Releases every cache (each saves first).
void FreeAllSettingsCaches();

// The one-time import of the old "General.apref".
void ImportOldGeneralSettings();

// Called after ResumeSettingsCaches reloaded the caches; the preferences unit
// installs it. Until then it logs that it is not set.
using TSettingsReloadedHook = void (*)();
extern std::atomic<TSettingsReloadedHook> gSettingsReloadedHook;

// Installs the settings unit's start-up, shut-down and user-files folder hooks
// into the foundation's start-up.
void InstallSettingsCacheHooks();
