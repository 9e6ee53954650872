#include "settings/records/library_lists.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"
#include "settings/files/binary_settings_file.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/general_settings.h"
#include "settings/files/log_file.h"
#include "settings/files/settings_folders.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace fs = std::filesystem;

namespace {

constexpr const char16_t* kFolderRecNameKey = u"folderrec.name";
constexpr const char16_t* kFolderRecPathKey = u"folderrec.path";
constexpr int16_t kOldListCountKind = 1;
constexpr int16_t kOldListEntryKind = 2;
constexpr int16_t kMoveLogUserToolKind = 4;
constexpr int16_t kMoveLogCopied = 5;
constexpr int16_t kMoveLogMoved = 4;
constexpr int32_t kModuleNameField = 256;
constexpr int32_t kShortNameField = 32;

fs::path PathOf(const std::u16string& path) { return fs::path(NativePath(path)); }
std::u16string UPathOf(const fs::path& path) { return UStrFromNativePath(path.string()); }

std::u16string FolderPath(const TFile* folder) { return TFileFullPath(folder); }

// The entry's dictionary, a copy; nil with error when the entry is missing.
TDictionaryPtr EntryDict(TLibrarySettingsFile& file, int32_t index, bool& error) {
  bool missing = false;
  TDictionaryPtr dict = file.GetObj(kLibraryFolderKey, index, missing);
  if (missing || dict == nullptr) {
    error = true;
    return nullptr;
  }
  return dict;
}

void SetEntryText(TLibrarySettingsFile& file, const char16_t* key, const std::u16string& text, int32_t index,
                  bool& error, bool save) {
  if (error) return;
  TDictionaryPtr dict = EntryDict(file, index, error);
  if (error) return;
  SetDictionaryUnicodeString(dict.get(), key, text);
  file.SetObj(kLibraryFolderKey, index, save, std::move(dict));
}

// True when both files hold the same bytes.
bool SameContent(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::vector<char> ba(1 << 16), bb(1 << 16);
  while (fa && fb) {
    fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
    fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
    if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin())) return false;
  }
  return fa.eof() && fb.eof();
}

// A free name in the folder: the stem with a number 1..99 before the extension.
bool FreeNameInFolder(const fs::path& folder, const fs::path& name, fs::path& freeName) {
  std::error_code ec;
  for (int n = 1; n <= 99; ++n) {
    fs::path candidate = name.stem().string() + std::to_string(n) + name.extension().string();
    if (!fs::exists(folder / candidate, ec)) {
      freeName = candidate;
      return true;
    }
  }
  return false;
}

// Writes the module's new name into its 256-byte name field and the 32-byte
// field after it. A file too short to hold both is left alone.
void RewriteModuleNameFields(const fs::path& path, const std::string& name) {
  std::error_code ec;
  if (fs::file_size(path, ec) < static_cast<uintmax_t>(kModuleNameField + kShortNameField) || ec) return;
  TByteBuffer buffer(kModuleNameField + kShortNameField);
  int32_t pos = 0;
  BufPutPString(&buffer, name, kModuleNameField, pos);
  BufPutPString(&buffer, name, kShortNameField, pos);
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.write(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
  if (!out) WriteDebugLog("Library relocation: the name fields of " + path.string() + " were not rewritten");
}

}  // namespace

// ---- The file ----------------------------------------------------------------------------------

TLibrarySettingsFile::TLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder)
    : TNewSettingsFile(nameIndex, folder, error) {}

bool FindOldSettingsFile(int16_t oldNameIndex, const TFile* folder, std::string& path) {
  std::string name;
  GetListStringMac(kSettingsFileNamesList, oldNameIndex, name);
  if (name.empty()) return false;
  std::error_code ec;
  std::string candidate;
  std::string extension = fs::path(name).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  if (SettingsFilePathInFolder(name, folder, candidate) && fs::is_regular_file(candidate, ec) &&
      !EqualStr(extension, kPrefFileExtension, true, true)) {
    path = candidate;
    return true;
  }
  if (SettingsFilePathInFolder(name + ".qvn1", folder, candidate) && fs::is_regular_file(candidate, ec)) {
    path = candidate;
    return true;
  }
  return false;
}

void TakeOverOldLibraryList(TLibrarySettingsFile& file, int16_t oldNameIndex, const TFile* folder,
                            const TOldLibraryListKinds& kinds, const TOldSettingsFileMaker& makeOld, bool& error) {
  std::string oldPath;
  if (!FindOldSettingsFile(oldNameIndex, folder, oldPath)) return;
  bool oldError = false;
  std::unique_ptr<TSettingsFile> old = makeOld(oldPath, oldError);
  if (old == nullptr || oldError) {
    WriteDebugLog("Library list: the old settings file " + oldPath + " could not be opened");
    return;
  }
  int32_t count = old->ReadInt32(kOldListCountKind, 0, oldError, false);
  TDictionaryList entries;
  for (int32_t n = 1; n <= count && !oldError; ++n) {
    std::unique_ptr<TRecord> record = old->ReadRecord(kOldListEntryKind, n, oldError, false);
    std::string name, path;
    old->ReadPString(kinds.nameKind, n, name, oldError, false);
    old->ReadPString(kinds.pathKind, n, path, oldError, false);
    auto* entry = dynamic_cast<TFolderRec*>(record.get());
    if (oldError || entry == nullptr) break;
    if (!IsUsableModuleName(name)) {
      WriteDebugLog("Library list: entry " + std::to_string(n) + " of " + oldPath + " has no usable name");
      error = true;
      break;
    }
    entry->name = MacRomanToUStr(name);
    entry->path = MacRomanToUStr(path);
    entries.push_back(TDictionaryPtr(entry->ToDictionary()));
  }
  if (oldError) WriteDebugLog("Library list: reading " + oldPath + " stopped early");
  // The entries read so far are kept, also when an entry stopped the reading.
  file.SetCountedObjArray(kLibraryFolderKey, std::move(entries), true);
  old->CloseThreadFile();
}

namespace {

void TakeOverIfNew(TLibrarySettingsFile& file, int16_t oldNameIndex, const TFile* folder,
                   const TOldLibraryListKinds& kinds, const TOldSettingsFileMaker& makeOld, bool& error) {
  if (!error && file.IsNewFile() && makeOld) TakeOverOldLibraryList(file, oldNameIndex, folder, kinds, makeOld, error);
}

}  // namespace

TTextLibrarySettingsFile::TTextLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder,
                                                   int16_t oldNameIndex, const TOldSettingsFileMaker& makeOld)
    : TLibrarySettingsFile(nameIndex, error, folder) {
  TakeOverIfNew(*this, oldNameIndex, folder, kOldTextLibraryKinds, makeOld, error);
}

TToolLibrarySettingsFile::TToolLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder,
                                                   int16_t oldNameIndex, const TOldSettingsFileMaker& makeOld)
    : TLibrarySettingsFile(nameIndex, error, folder) {
  TakeOverIfNew(*this, oldNameIndex, folder, kOldToolLibraryKinds, makeOld, error);
}

TParallelLibrarySettingsFile::TParallelLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder,
                                                           int16_t oldNameIndex, const TOldSettingsFileMaker& makeOld)
    : TLibrarySettingsFile(nameIndex, error, folder) {
  TakeOverIfNew(*this, oldNameIndex, folder, kOldParallelLibraryKinds, makeOld, error);
}

// ---- Loading and entry access ----------------------------------------------------------------

void LoadLibraryList(TLibrarySettingsFile& file, TDisplaySettingsFile& displayFile, TSortedStringArray& names,
                     const std::u16string& displayKey, TFolderArray* folders, TVInfoArray* infos) {
  bool missing = false;
  file.GetLongInt(kSettingsNumDataTypesKey, 0, missing);
  if (missing) return;
  names.Clear();
  if (infos != nullptr) infos->FreeAll();
  if (folders != nullptr) folders->FreeAll();

  bool fileSuspended = file.IsSaveSuspended();
  bool displaySuspended = displayFile.IsSaveSuspended();
  file.SetSaveSuspended(true);
  displayFile.SetSaveSuspended(true);

  bool noList = false;
  // Every element of the array counts, whatever the stored count says.
  TDictionaryList entries = file.GetObjArray(kLibraryFolderKey, noList);
  for (const TDictionaryPtr& entry : entries) {
    std::u16string name;
    if (entry == nullptr || !GetDictionaryUnicodeStringOK(entry.get(), kFolderRecNameKey, name)) continue;
    names.Add(UStrToMacRoman(name));
    if (infos != nullptr) {
      auto* info = new TVersionTypeRec(0, 0, 0, 0, 0);
      TDictionaryPtr display = displayFile.GetDisplayDict(displayKey, name);
      if (display != nullptr) info->FromDictionary(display.get());
      infos->Add(info);
    }
    if (folders != nullptr) {
      auto* folder = new TFolderRec();
      folder->FromDictionary(entry.get());
      folders->Add(folder);
    }
  }

  file.SetSaveSuspended(fileSuspended);
  displayFile.SetSaveSuspended(displaySuspended);
  file.Save();
  displayFile.Save();
}

void GetLibraryEntryPath(TLibrarySettingsFile& file, int32_t index, bool& error, std::u16string& path) {
  path.clear();
  if (error) return;
  TDictionaryPtr dict = EntryDict(file, index, error);
  if (error) return;
  if (!GetDictionaryUnicodeStringOK(dict.get(), kFolderRecPathKey, path)) {
    path.clear();
    error = true;
  }
}

void SetLibraryEntryName(TLibrarySettingsFile& file, const std::u16string& name, int32_t index, bool& error,
                         bool save) {
  SetEntryText(file, kFolderRecNameKey, name, index, error, save);
}

void SetLibraryEntryPath(TLibrarySettingsFile& file, const std::u16string& path, int32_t index, bool& error,
                         bool save) {
  SetEntryText(file, kFolderRecPathKey, path, index, error, save);
}

// ---- Relocation --------------------------------------------------------------------------------

bool IsContainedRelativePath(const std::u16string& path) {
  if (path.empty()) return false;
  fs::path p = PathOf(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const fs::path& part : p) {
    if (part == "..") return false;
  }
  return true;
}

void RelocateLibraryFile(TLibrarySettingsFile& file, TLogFile* moveLog, int32_t index, bool& error, bool& result,
                         bool copy, uint32_t fileType, const TFile* targetFolder, const TFile* supportFolder) {
  result = false;
  if (error) return;
  std::u16string stored;
  GetLibraryEntryPath(file, index, error, stored);
  if (error) return;
  // A damaged or foreign list must not reach files outside the support folder.
  if (!IsContainedRelativePath(stored)) {
    WriteDebugLog("Library relocation: entry " + std::to_string(index) + " has a path that leaves its folder: " +
                  NativePath(stored));
    error = true;
    return;
  }
  std::unique_ptr<TFile> ownSupport;
  if (supportFolder == nullptr) {
    TFile* found = nullptr;
    if (!GetSupportFilesFolderOK(found) || found == nullptr) {
      error = true;
      return;
    }
    ownSupport.reset(found);
    supportFolder = found;
  }
  std::error_code ec;
  fs::path source = PathOf(FolderPath(supportFolder)) / PathOf(stored);
  fs::path target = PathOf(FolderPath(targetFolder));
  TFile sourceFile;
  InitTFile(&sourceFile, UPathOf(source));
  if (!fs::exists(source, ec)) {
    bool logError = false;
    LogModuleLine(moveLog, &sourceFile, kMoveLogUserToolKind, logError, false, NativePath(stored),
                  source.filename().string());
    return;
  }

  fs::path finalPath;
  fs::path newName;  // set when the entry takes a new name
  if (fs::equivalent(source.parent_path(), target, ec)) {
    finalPath = source;
  } else {
    fs::path sameName = target / source.filename();
    if (fs::exists(sameName, ec)) {
      if (copy || sameName.lexically_relative(target) == PathOf(stored)) {
        finalPath = sameName;
      } else if (!FreeNameInFolder(target, source.filename(), newName)) {
        WriteDebugLog("Library relocation: no free name for " + source.filename().string());
        return;
      }
    }
    if (finalPath.empty()) {
      fs::path destination = target / (newName.empty() ? source.filename() : newName);
      TFile destFile;
      InitTFile(&destFile, UPathOf(destination));
      bool moved = false;
      if (copy || !newName.empty()) {
        // A copy counts only when the new file holds every byte of the old one.
        moved = CopyFileContentsOK(&sourceFile, &destFile, fileType) && SameContent(source, destination);
        if (!moved) fs::remove(destination, ec);
      } else {
        fs::rename(source, destination, ec);
        moved = !ec;
      }
      if (!moved) {
        WriteDebugLog("Library relocation: " + source.string() + " could not be " + (copy ? "copied" : "moved") +
                      " to " + target.string());
        return;
      }
      bool logError = false;
      LogFileCopy(moveLog, (copy || !newName.empty()) ? kMoveLogCopied : kMoveLogMoved, &sourceFile, logError, false,
                  &destFile);
      if (!newName.empty()) {
        if (!fs::remove(source, ec)) WriteDebugLog("Library relocation: " + source.string() + " was not deleted");
        RewriteModuleNameFields(destination, AnsiToMacRoman(newName.stem().string()));
      }
      finalPath = destination;
    }
  }
  result = true;
  SetLibraryEntryPath(file, UPathOf(finalPath.lexically_relative(target)), index, error, false);
  if (!newName.empty()) SetLibraryEntryName(file, UPathOf(newName.stem()), index, error, false);
}
