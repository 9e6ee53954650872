#pragma once
// JSON preference files ("*.apref"): one file held in memory as one
// dictionary, read and written whole. The file is re-read when another writer
// made it newer and written only when its content changed.
//
// Getters hand out copies, so a reload never frees what a caller holds;
// setters take over what they are given. Every getter and setter holds the
// file's lock, so a file may be used from any thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/settings_cache.h"

class TByteBuffer;
class TDictionary;
class TFile;
class TLongIntArray;
class TObjectArray;
class TStrArray;

// Frees a dictionary together with every object its entries refer to.
struct TDictionaryFree {
  void operator()(TDictionary* dict) const;
};
using TDictionaryPtr = std::unique_ptr<TDictionary, TDictionaryFree>;
// An object array of dictionaries; nil elements stand for empty slots.
using TDictionaryList = std::vector<TDictionaryPtr>;

TDictionaryPtr NewDictionaryPtr();
TDictionaryPtr CopyDictionaryPtr(const TDictionary* source);

// The keys every preference file carries.
inline constexpr char16_t kSettingsRevNumKey[] = u"com.brackwyn.settings.revNum";
inline constexpr char16_t kSettingsNumDataTypesKey[] = u"com.brackwyn.settings.numDataTypes";
inline constexpr char kPrefFileExtension[] = "apref";

// Alert shown for a settings file written by a newer program (file name as insert).
inline constexpr int16_t kNewerSettingsAlertList = 7500;
inline constexpr int16_t kNewerSettingsAlertIndex = 119;
inline constexpr int16_t kNewerSettingsAlertDetail = 120;
void ShowNewerSettingsFileAlert(const std::u16string& fileName);

// The file name of a name index: item of list 10451, ".", extension (the
// extension is not added again when the item already ends in it).
std::string SettingsFileNameForIndex(int16_t nameIndex, const char* extension);

// Reads a preference file whole: zero bytes removed, a root object or an array
// of objects. False (dicts empty) when the file cannot be read or parsed; the
// reason goes to the debug log, and in developer mode to an alert.
bool ReadSettingsJSON(const std::string& path, TDictionaryList& dicts);
// The one-line JSON text of the array of dictionaries.
std::string SettingsJSONText(const std::vector<const TDictionary*>& dicts);
// Writes the dictionaries through a temporary file in the same folder renamed
// over path; an unchanged file is left untouched. False when the write failed
// (the old file then keeps its content).
bool WriteSettingsJSON(const std::vector<const TDictionary*>& dicts, const std::string& path,
                       TFileStamp* stamp = nullptr);

class TNewSettingsFile : public TObj {
 public:
  // The file named by item nameIndex of list 10451 plus ".apref" in the folder;
  // created empty when missing. error: the file cannot be made, or it was
  // written by a newer program (its content is still read).
  TNewSettingsFile(int16_t nameIndex, const TFile* folder, bool& error);
  // The same for a full path.
  TNewSettingsFile(const std::string& path, bool& error);
  ~TNewSettingsFile() override;
  TNewSettingsFile(const TNewSettingsFile&) = delete;
  TNewSettingsFile& operator=(const TNewSettingsFile&) = delete;

  static int32_t GetRevNum() { return 0; }
  const std::string& GetPath() const { return fPath; }
  // True when construction made the file (it did not exist before).
  bool IsNewFile() const { return fNewFile; }

  // Byte size of a data entry GetData may hand out; 0 (none) in the base.
  // Called with the file's lock held: overrides use DataEntrySizeLocked.
  virtual int32_t GetDataSize(const std::u16string& key);

  // Writes the dictionary when its text differs from the file. False when the
  // write failed; the changes stay in memory for the next save. Nothing (true)
  // while saving is suspended.
  bool Save();
  // Re-reads the file when it changed on disk since this object last read or
  // wrote it. Changes made here and not yet saved are kept on top of it. True
  // when the file was read.
  bool ReloadIfChanged();
  // revNum and numDataTypes = 0, then Save.
  void WriteHeader(bool& error);

  // While set, Save and ReloadIfChanged return at once.
  void SetSaveSuspended(bool suspended) { fSaveSuspended = suspended; }
  bool IsSaveSuspended() const { return fSaveSuspended; }

  // ---- Getters: reload a changed file first; error true when the value is
  // absent or of another kind. index 0 is the value under the key, index n the
  // n-th element of the array under the key (outside 1..count: neutral, no error).
  bool GetBoolean(const std::u16string& key, bool& error);
  int32_t GetLongInt(const std::u16string& key, int32_t index, bool& error);
  // Any integer entry in full range (unsigned and 64-bit ones too).
  int64_t GetInt64(const std::u16string& key, bool& error);
  double GetDouble(const std::u16string& key, bool& error);
  // MacRoman text (a Unicode entry converted).
  void GetString(const std::u16string& key, int32_t index, std::string& text, bool& error);
  std::u16string GetUString(const std::u16string& key, bool& error);
  TDictionaryPtr GetObj(const std::u16string& key, int32_t index, bool& error);
  TDictionaryList GetObjArray(const std::u16string& key, bool& error);
  std::unique_ptr<TLongIntArray> GetLongIntArray(const std::u16string& key, bool& error);
  std::unique_ptr<TStrArray> GetStrArray(const std::u16string& key, bool& error);
  // GetDataSize(key) bytes from the data entry (zero-filled past a shorter
  // entry); nil with error when that size is below 1.
  std::unique_ptr<TByteBuffer> GetData(const std::u16string& key, bool& error);
  bool HasKey(const std::u16string& key);
  // Runs read on the dictionary with the lock held, after reloading a changed
  // file: many keys read from one version of the file without copies.
  void ReadDict(const std::function<void(const TDictionary& dict)>& read);

  // ---- Setters: no reload first; each saves when save is true.
  void SetBoolean(const std::u16string& key, bool value, bool save);
  void SetLongInt(const std::u16string& key, int32_t index, bool save, int32_t value);
  void SetInt64(const std::u16string& key, int64_t value, bool save);
  void SetDouble(const std::u16string& key, double value, bool save);
  void SetString(const std::u16string& key, int32_t index, bool save, const std::string& text);
  void SetUString(const std::u16string& key, bool save, const std::u16string& text);
  void SetObj(const std::u16string& key, int32_t index, bool save, TDictionaryPtr dict);
  void SetObjArray(const std::u16string& key, TDictionaryList array, bool save);
  // Stores the count under numDataTypes (no save), then SetObjArray.
  void SetCountedObjArray(const std::u16string& key, TDictionaryList array, bool save);
  // Copies of the arrays are stored.
  void SetLongIntArray(const std::u16string& key, const TLongIntArray& array, bool save);
  void SetStrArray(const std::u16string& key, const TStrArray& array, bool save);
  void SetData(const std::u16string& key, const void* bytes, int32_t size, bool save);
  void RemoveKey(const std::u16string& key, bool save);

 protected:
  // Runs use on the dictionary with the lock held (after reloading a changed
  // file when reload). A use that changes an entry reports its key through
  // MarkChangedLocked.
  void UseDict(const std::function<void(TDictionary& dict)>& use, bool reload = true);
  void MarkChangedLocked(const std::u16string& key);
  // Size of the data entry under the key, 0 when there is none.
  int32_t DataEntrySizeLocked(const std::u16string& key) const;

 private:
  void Open(bool& error);
  bool ReadFileLocked(TDictionaryPtr& dict, TFileStamp& stamp, bool keepDamaged);
  bool ReloadIfChangedLocked();
  bool SaveLocked();
  // Stores a value under the key and marks it changed; the lock is held.
  void PutLocked(const std::u16string& key, class TDictValue* value);
  void SaveIf(bool save);

  std::string fPath;
  TDictionaryPtr fDict;
  // The file as last read or written by this object.
  TFileStamp fFileStamp;
  std::atomic<bool> fSaveSuspended{false};
  bool fNewFile = false;
  // A damaged file whose copy could not be made is never written over.
  bool fDamagedUncopied = false;
  std::set<std::u16string> fChangedKeys;
  mutable std::mutex fLock;
};
