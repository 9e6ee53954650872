#include "settings/files/pref_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/property_list.h"
#include "platform/data/registry.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/folders.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "settings/files/settings_folders.h"

namespace fs = std::filesystem;

void TDictionaryFree::operator()(TDictionary* dict) const { FreeDictionaryAndContents(dict); }

TDictionaryPtr NewDictionaryPtr() { return TDictionaryPtr(new TDictionary()); }

TDictionaryPtr CopyDictionaryPtr(const TDictionary* source) {
  return TDictionaryPtr(CopyDictionary(source));
}

void ShowNewerSettingsFileAlert(const std::u16string& fileName) {
  ShowListAlertCore(kListAlertCaution, kNewerSettingsAlertList, kNewerSettingsAlertIndex,
                    kNewerSettingsAlertDetail, fileName, u"");
}

std::string SettingsFileNameForIndex(int16_t nameIndex, const char* extension) {
  bool found = false;
  std::string name;
  GetListStringUTF8(kNamedFoldersList, nameIndex, found, name);
  const std::string suffix = std::string(".") + extension;
  if (name.size() >= std::strlen(extension) && name.ends_with(extension)) return name;
  return name + suffix;
}

// ---- Reading and writing whole files ------------------------------------------------

namespace {

// Preference files are small; a larger file is not one of them.
constexpr std::uintmax_t kMaxPrefFileSize = 64u * 1024u * 1024u;

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxPrefFileSize) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::u16string FileNameOf(const std::string& path) {
  return AnsiToUStr(fs::path(path).filename().string());
}

}  // namespace

bool ReadSettingsJSON(const std::string& path, TDictionaryList& dicts) {
  dicts.clear();
  std::string text;
  if (!ReadFileBytes(path, text)) {
    WriteDebugLog("Settings file could not be read: " + path);
    return false;
  }
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  TObjectArray* array = nullptr;
  std::string reason;
  if (!ParseJSONToDictionaries(text, array, reason)) {
    WriteDebugLog("JSON Parsing error in file \"" + path + "\": " + reason);
    if (IsDevModeEnabled()) {
      ShowListAlertDetail2(151, 1, 1, u"JSON Parsing error in file \"" + FileNameOf(path) + u"\": ",
                           AnsiToUStr(reason));
    }
    return false;
  }
  for (int32_t i = 1; i <= array->Count(); ++i) {
    dicts.emplace_back(static_cast<TDictionary*>(array->Get(i)));
  }
  delete array;
  return true;
}

std::string SettingsJSONText(const std::vector<const TDictionary*>& dicts) {
  TObjectArray array;
  for (const TDictionary* d : dicts) array.Add(const_cast<TDictionary*>(d));
  std::string text = "[]";
  DictArrayToJSONText(&array, false, text);
  return text;
}

bool WriteSettingsJSON(const std::vector<const TDictionary*>& dicts, const std::string& path,
                       TFileStamp* stamp) {
  const std::string text = SettingsJSONText(dicts);
  std::string old;
  std::error_code ec;
  // An unchanged file keeps its date, so other instances are not woken.
  if (fs::file_size(path, ec) == text.size() && !ec && ReadFileBytes(path, old) && old == text) {
    if (stamp != nullptr) *stamp = GetFileStamp(path);
    return true;
  }
  return WriteFileThroughTemp(path, text, stamp);
}

// ---- TNewSettingsFile -------------------------------------------------------------------

TNewSettingsFile::TNewSettingsFile(int16_t nameIndex, const TFile* folder, bool& error) {
  const std::string name = SettingsFileNameForIndex(nameIndex, kPrefFileExtension);
  if (!SettingsFilePathInFolder(name, folder, fPath)) {
    error = true;
    return;
  }
  Open(error);
}

TNewSettingsFile::TNewSettingsFile(const std::string& path, bool& error) : fPath(path) {
  Open(error);
}

TNewSettingsFile::~TNewSettingsFile() = default;

void TNewSettingsFile::Open(bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  fDict = NewDictionaryPtr();
  if (!CreateEmptyFileIfMissing(fPath, fNewFile)) {
    fDict.reset();
    error = true;
    return;
  }
  if (fNewFile) {
    fFileStamp = GetFileStamp(fPath);
    return;
  }
  TDictionaryPtr dict;
  TFileStamp stamp;
  if (ReadFileLocked(dict, stamp, true)) fDict = std::move(dict);
  fFileStamp = stamp;
  int32_t revNum = 0;
  if (GetDictionaryLongIntOK(fDict.get(), kSettingsRevNumKey, revNum) && revNum > GetRevNum()) {
    WriteDebugLog("Settings file was written by a newer program (revision " +
                  std::to_string(revNum) + "): " + fPath);
    error = true;
    ShowNewerSettingsFileAlert(FileNameOf(fPath));
  }
}

bool TNewSettingsFile::ReadFileLocked(TDictionaryPtr& dict, TFileStamp& stamp, bool keepDamaged) {
  stamp = GetFileStamp(fPath);
  std::error_code ec;
  if (fs::file_size(fPath, ec) == 0 && !ec) {
    dict = NewDictionaryPtr();  // a file just made and never written
    return true;
  }
  TDictionaryList dicts;
  const bool parsed = ReadSettingsJSON(fPath, dicts);
  if (parsed && dicts.size() == 1 && dicts[0] != nullptr) {
    dict = std::move(dicts[0]);
    return true;
  }
  if (keepDamaged) {
    const std::string why = parsed ? "Settings file does not hold exactly one object"
                                   : "Settings file is damaged";
    if (!KeepCorruptCopy(fPath, why)) fDamagedUncopied = true;
  }
  return false;
}

bool TNewSettingsFile::ReloadIfChangedLocked() {
  if (fSaveSuspended || !fDict) return false;
  const TFileStamp now = GetFileStamp(fPath);
  // A missing file is no newer content.
  if (!now.fExists || now == fFileStamp) return false;
  TDictionaryPtr dict;
  TFileStamp stamp;
  const bool ok = ReadFileLocked(dict, stamp, true);
  // A damaged file is not read again until it changes once more.
  fFileStamp = stamp;
  if (!ok) return false;
  // Changes made here and not yet saved stay on top of the file's content.
  for (const std::u16string& key : fChangedKeys) {
    auto mine = fDict->fMap.find(key);
    auto theirs = dict->fMap.find(key);
    if (theirs != dict->fMap.end()) {
      if (auto* data = dynamic_cast<TDictData*>(theirs->second.get())) data->FreeContents();
      dict->fMap.erase(theirs);
    }
    if (mine != fDict->fMap.end()) {
      dict->fMap.emplace(key, std::move(mine->second));
      fDict->fMap.erase(mine);
    }
  }
  fDict = std::move(dict);
  return true;
}

bool TNewSettingsFile::ReloadIfChanged() {
  std::lock_guard<std::mutex> lock(fLock);
  return ReloadIfChangedLocked();
}

bool TNewSettingsFile::SaveLocked() {
  if (fSaveSuspended || !fDict) return true;
  if (fDamagedUncopied) {
    WriteDebugLog("Settings file not saved: the damaged file could not be kept aside: " + fPath);
    return false;
  }
  TFileStamp stamp;
  if (!WriteSettingsJSON({fDict.get()}, fPath, &stamp)) return false;
  fFileStamp = stamp;
  fChangedKeys.clear();
  return true;
}

bool TNewSettingsFile::Save() {
  std::lock_guard<std::mutex> lock(fLock);
  return SaveLocked();
}

void TNewSettingsFile::SaveIf(bool save) {
  if (save) Save();
}

void TNewSettingsFile::WriteHeader(bool& error) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(kSettingsRevNumKey, new TDictNumber(GetRevNum()));
    if (!error) PutLocked(kSettingsNumDataTypesKey, new TDictNumber(0));
  }
  Save();
}

int32_t TNewSettingsFile::GetDataSize(const std::u16string&) { return 0; }

void TNewSettingsFile::UseDict(const std::function<void(TDictionary& dict)>& use, bool reload) {
  std::lock_guard<std::mutex> lock(fLock);
  if (!fDict) return;
  if (reload) ReloadIfChangedLocked();
  use(*fDict);
}

void TNewSettingsFile::ReadDict(const std::function<void(const TDictionary& dict)>& read) {
  std::lock_guard<std::mutex> lock(fLock);
  if (!fDict) return;
  ReloadIfChangedLocked();
  read(*fDict);
}

void TNewSettingsFile::MarkChangedLocked(const std::u16string& key) { fChangedKeys.insert(key); }

int32_t TNewSettingsFile::DataEntrySizeLocked(const std::u16string& key) const {
  auto* data = dynamic_cast<TDictData*>(FindDictionaryValue(fDict.get(), key));
  return data != nullptr && !data->IsReference() ? data->GetSize() : 0;
}

void TNewSettingsFile::PutLocked(const std::u16string& key, TDictValue* value) {
  if (!fDict) {
    if (auto* data = dynamic_cast<TDictData*>(value)) data->FreeContents();
    delete value;
    return;
  }
  auto it = fDict->fMap.find(key);
  if (it != fDict->fMap.end()) {
    if (auto* data = dynamic_cast<TDictData*>(it->second.get())) data->FreeContents();
    it->second.reset(value);
  } else {
    fDict->fMap.emplace(key, std::unique_ptr<TDictValue>(value));
  }
  MarkChangedLocked(key);
}

// ---- Getters ------------------------------------------------------------------------------

namespace {

// The object of a reference entry of the kind, or nil.
template <class T>
T* RefOf(const TDictionary* dict, const std::u16string& key, int32_t kind) {
  auto* data = dynamic_cast<TDictData*>(FindDictionaryValue(dict, key));
  if (data == nullptr || !data->IsReference() || data->GetKind() != kind) return nullptr;
  return dynamic_cast<T*>(data->GetObject());
}

bool IntegerOf(const TDictValue* value, int64_t& out) {
  if (auto* n = dynamic_cast<const TDictNumber*>(value)) {
    out = n->fValue;
  } else if (auto* b = dynamic_cast<const TDictBoolean*>(value)) {
    out = b->fValue ? 1 : 0;
  } else if (auto* u = dynamic_cast<const TDictUInt*>(value)) {
    out = u->fValue;
  } else if (auto* i = dynamic_cast<const TDictSInt64*>(value)) {
    out = i->fValue;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool TNewSettingsFile::GetBoolean(const std::u16string& key, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  int64_t value = 0;
  const TDictValue* entry = FindDictionaryValue(fDict.get(), key);
  if (IntegerOf(entry, value)) return value != 0;
  if (auto* d = dynamic_cast<const TDictDouble*>(entry)) return d->fValue != 0;
  error = true;
  return false;
}

int32_t TNewSettingsFile::GetLongInt(const std::u16string& key, int32_t index, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  if (index >= 1) {
    auto* array = RefOf<TLongIntArray>(fDict.get(), key, kDictDataIntArray);
    if (array == nullptr) {
      error = true;
      return 0;
    }
    return index <= array->Count() ? array->Get(index) : 0;
  }
  int64_t value = 0;
  if (!IntegerOf(FindDictionaryValue(fDict.get(), key), value) || value < INT32_MIN ||
      value > INT32_MAX) {
    error = true;
    return 0;
  }
  return static_cast<int32_t>(value);
}

int64_t TNewSettingsFile::GetInt64(const std::u16string& key, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  int64_t value = 0;
  if (!IntegerOf(FindDictionaryValue(fDict.get(), key), value)) {
    error = true;
    return 0;
  }
  return value;
}

double TNewSettingsFile::GetDouble(const std::u16string& key, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  const TDictValue* entry = FindDictionaryValue(fDict.get(), key);
  if (auto* d = dynamic_cast<const TDictDouble*>(entry)) return d->fValue;
  int64_t value = 0;
  if (IntegerOf(entry, value)) return static_cast<double>(value);
  error = true;
  return 0;
}

void TNewSettingsFile::GetString(const std::u16string& key, int32_t index, std::string& text,
                                 bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  text.clear();
  if (index >= 1) {
    auto* array = RefOf<TStrArray>(fDict.get(), key, kDictDataStrArray);
    if (array == nullptr) {
      error = true;
    } else if (index <= array->Count()) {
      text = array->Get(index);
    }
    return;
  }
  const TDictValue* entry = FindDictionaryValue(fDict.get(), key);
  if (auto* s = dynamic_cast<const TDictStr*>(entry)) {
    text = s->fValue;
  } else if (auto* u = dynamic_cast<const TDictUStr*>(entry)) {
    text = UStrToMacRoman(u->fValue);
  } else {
    error = true;
  }
}

std::u16string TNewSettingsFile::GetUString(const std::u16string& key, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  const TDictValue* entry = FindDictionaryValue(fDict.get(), key);
  if (auto* u = dynamic_cast<const TDictUStr*>(entry)) return u->fValue;
  if (auto* s = dynamic_cast<const TDictStr*>(entry)) return MacRomanToUStr(s->fValue);
  error = true;
  return std::u16string();
}

TDictionaryPtr TNewSettingsFile::GetObj(const std::u16string& key, int32_t index, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  if (index >= 1) {
    auto* array = RefOf<TObjectArray>(fDict.get(), key, kDictDataDictArray);
    if (array == nullptr) {
      error = true;
      return nullptr;
    }
    if (index > array->Count()) return nullptr;
    return CopyDictionaryPtr(dynamic_cast<TDictionary*>(array->Get(index)));
  }
  auto* sub = RefOf<TDictionary>(fDict.get(), key, kDictDataSubDictionary);
  if (sub == nullptr) {
    error = true;
    return nullptr;
  }
  return CopyDictionaryPtr(sub);
}

TDictionaryList TNewSettingsFile::GetObjArray(const std::u16string& key, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  TDictionaryList out;
  auto* array = RefOf<TObjectArray>(fDict.get(), key, kDictDataDictArray);
  if (array == nullptr) {
    error = true;
    return out;
  }
  out.reserve(static_cast<size_t>(array->Count()));
  for (int32_t i = 1; i <= array->Count(); ++i) {
    out.push_back(CopyDictionaryPtr(dynamic_cast<TDictionary*>(array->Get(i))));
  }
  return out;
}

std::unique_ptr<TLongIntArray> TNewSettingsFile::GetLongIntArray(const std::u16string& key,
                                                                 bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  auto* array = RefOf<TLongIntArray>(fDict.get(), key, kDictDataIntArray);
  if (array == nullptr) {
    error = true;
    return nullptr;
  }
  return std::unique_ptr<TLongIntArray>(array->Clone());
}

std::unique_ptr<TStrArray> TNewSettingsFile::GetStrArray(const std::u16string& key, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  auto* array = RefOf<TStrArray>(fDict.get(), key, kDictDataStrArray);
  if (array == nullptr) {
    error = true;
    return nullptr;
  }
  return std::unique_ptr<TStrArray>(array->Clone());
}

std::unique_ptr<TByteBuffer> TNewSettingsFile::GetData(const std::u16string& key, bool& error) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  const int32_t size = GetDataSize(key);
  auto* data = dynamic_cast<TDictData*>(FindDictionaryValue(fDict.get(), key));
  if (size < 1 || data == nullptr || data->IsReference()) {
    error = true;
    return nullptr;
  }
  auto buffer = std::make_unique<TByteBuffer>(size);
  // Never more than the entry holds, never more than the buffer takes.
  const int32_t count = std::min(size, data->GetSize());
  if (count > 0) std::memcpy(buffer->GetData(), data->GetBytes(), static_cast<size_t>(count));
  return buffer;
}

bool TNewSettingsFile::HasKey(const std::u16string& key) {
  std::lock_guard<std::mutex> lock(fLock);
  ReloadIfChangedLocked();
  return FindDictionaryValue(fDict.get(), key) != nullptr;
}

// ---- Setters ------------------------------------------------------------------------------

void TNewSettingsFile::SetBoolean(const std::u16string& key, bool value, bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(key, new TDictNumber(value ? 1 : 0));
  }
  SaveIf(save);
}

void TNewSettingsFile::SetLongInt(const std::u16string& key, int32_t index, bool save,
                                  int32_t value) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    if (!fDict) return;  // the file could not be made
    if (index >= 1) {
      auto* array = RefOf<TLongIntArray>(fDict.get(), key, kDictDataIntArray);
      if (array == nullptr) {
        array = new TLongIntArray();
        PutLocked(key, new TDictData(array, kDictDataIntArray, true));
      }
      // Positions between the old count and index read as 0.
      while (array->Count() < index - 1) array->Add(0);
      array->Put(value, index);
      MarkChangedLocked(key);
    } else {
      PutLocked(key, new TDictNumber(value));
    }
  }
  SaveIf(save);
}

void TNewSettingsFile::SetInt64(const std::u16string& key, int64_t value, bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    if (value >= INT32_MIN && value <= INT32_MAX) {
      PutLocked(key, new TDictNumber(static_cast<int32_t>(value)));
    } else {
      PutLocked(key, new TDictSInt64(value));
    }
  }
  SaveIf(save);
}

void TNewSettingsFile::SetDouble(const std::u16string& key, double value, bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(key, new TDictDouble(value));
  }
  SaveIf(save);
}

void TNewSettingsFile::SetString(const std::u16string& key, int32_t index, bool save,
                                 const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    if (!fDict) return;  // the file could not be made
    if (index >= 1) {
      auto* array = RefOf<TStrArray>(fDict.get(), key, kDictDataStrArray);
      if (array == nullptr) {
        array = new TStrArray();
        PutLocked(key, new TDictData(array, kDictDataStrArray, true));
      }
      array->Put(text, index);
      MarkChangedLocked(key);
    } else {
      PutLocked(key, new TDictStr(text));
    }
  }
  SaveIf(save);
}

void TNewSettingsFile::SetUString(const std::u16string& key, bool save, const std::u16string& text) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(key, new TDictUStr(text));
  }
  SaveIf(save);
}

void TNewSettingsFile::SetObj(const std::u16string& key, int32_t index, bool save,
                              TDictionaryPtr dict) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    if (!fDict) return;  // the file could not be made
    if (index >= 1) {
      auto* array = RefOf<TObjectArray>(fDict.get(), key, kDictDataDictArray);
      if (array == nullptr) {
        array = new TObjectArray();
        PutLocked(key, new TDictData(array, kDictDataDictArray, true));
      }
      while (array->Count() < index) array->Add(nullptr);
      TDictionary* old = dynamic_cast<TDictionary*>(array->Get(index));
      FreeDictionaryAndContents(old);
      array->Put(dict.release(), index);
      MarkChangedLocked(key);
    } else {
      PutLocked(key, new TDictData(dict.release(), kDictDataSubDictionary, true));
    }
  }
  SaveIf(save);
}

namespace {

TObjectArray* ObjectArrayOf(TDictionaryList& list) {
  auto* array = new TObjectArray(static_cast<uint32_t>(std::max<size_t>(list.size(), 1)));
  for (TDictionaryPtr& d : list) array->Add(d.release());
  list.clear();
  return array;
}

}  // namespace

void TNewSettingsFile::SetObjArray(const std::u16string& key, TDictionaryList array, bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(key, new TDictData(ObjectArrayOf(array), kDictDataDictArray, true));
  }
  SaveIf(save);
}

void TNewSettingsFile::SetCountedObjArray(const std::u16string& key, TDictionaryList array,
                                          bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(kSettingsNumDataTypesKey, new TDictNumber(static_cast<int32_t>(array.size())));
  }
  SetObjArray(key, std::move(array), save);
}

void TNewSettingsFile::SetLongIntArray(const std::u16string& key, const TLongIntArray& array,
                                       bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(key, new TDictData(array.Clone(), kDictDataIntArray, true));
  }
  SaveIf(save);
}

void TNewSettingsFile::SetStrArray(const std::u16string& key, const TStrArray& array, bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(key, new TDictData(array.Clone(), kDictDataStrArray, true));
  }
  SaveIf(save);
}

void TNewSettingsFile::SetData(const std::u16string& key, const void* bytes, int32_t size,
                               bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    PutLocked(key, new TDictData(bytes, kDictDataBytes, std::max(size, 0)));
  }
  SaveIf(save);
}

void TNewSettingsFile::RemoveKey(const std::u16string& key, bool save) {
  {
    std::lock_guard<std::mutex> lock(fLock);
    if (fDict) {
      auto it = fDict->fMap.find(key);
      if (it != fDict->fMap.end()) {
        if (auto* data = dynamic_cast<TDictData*>(it->second.get())) data->FreeContents();
        fDict->fMap.erase(it);
        MarkChangedLocked(key);
      }
    }
  }
  SaveIf(save);
}
