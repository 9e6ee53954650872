#include "framework/services/library_folder_files.h"

#include <vector>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/services/library_folders.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "settings/files/pref_file.h"
#include "settings/records/folder_rec.h"

TLibraryFileProc gLibraryFileHook = nullptr;
TRebuildLibraryListsProc gRebuildLibraryListsHook = nullptr;

namespace {

std::u16string FileNameOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return UStrFromNativePath(slash == std::string::npos ? path : path.substr(slash + 1));
}

void TellUser(const TNewSettingsFile& file, int16_t index, int16_t detail) {
  ListAlert(kAlertPlain, kLibraryFileAlertList, index, detail, 1, 0, 0,
            FileNameOfPath(file.GetPath()), std::u16string());
}

// Runs change on the file's records and saves them; nothing is written when
// the records cannot be read or change refuses.
template <class Change>
bool ChangeLibraryFile(TNewSettingsFile& file, Change change) {
  TFolderArray entries;
  if (!ReadLibraryFolderRecords(file, entries)) {
    TellUser(file, kLibraryFileUnreadableIndex, kLibraryFileUnreadableDetail);
    return false;
  }
  bool ok = change(entries);
  if (ok && !WriteLibraryFolderRecords(file, entries)) {
    TellUser(file, kLibraryFileUnwritableIndex, kLibraryFileUnwritableDetail);
    ok = false;
  }
  entries.FreeAll();
  return ok;
}

}  // namespace

int16_t LibraryKindOfItemKind(int16_t itemKind) {
  switch (itemKind) {
    case 1: return kLibraryTexts;
    case 9: return kLibraryUserTools;
    case 10: return kLibraryUserNotes;
    case 16:
    case 17: return 0;
    default: return kLibraryTools;
  }
}

bool ReadLibraryFolderRecords(TNewSettingsFile& file, TFolderArray& entries) {
  entries.FreeAll();
  bool error = false;
  const int32_t count = file.GetLongInt(kSettingsNumDataTypesKey, 0, error);
  if (error || count < 0) {
    WriteDebugLog("Library file without an entry count: " + file.GetPath());
    return false;
  }
  TDictionaryList array = file.GetObjArray(kLibraryFolderKey, error);
  // An empty library may have no array at all.
  if (error && count == 0) return true;
  if (error || static_cast<int64_t>(array.size()) != count) {
    WriteDebugLog("Library file entries missing or not matching their count: " + file.GetPath());
    return false;
  }
  for (const TDictionaryPtr& dict : array) {
    if (dict == nullptr) {
      WriteDebugLog("Library file holds an entry that is no record: " + file.GetPath());
      entries.FreeAll();
      return false;
    }
    auto* entry = new TFolderRec();
    entry->FromDictionary(dict.get());
    entries.Add(entry);
  }
  return true;
}

bool WriteLibraryFolderRecords(TNewSettingsFile& file, const TFolderArray& entries) {
  TDictionaryList array;
  array.reserve(static_cast<size_t>(entries.Count()));
  for (int32_t i = 1; i <= entries.Count(); ++i) {
    array.emplace_back(entries.GetFolderRec(i)->ToDictionary());
  }
  file.SetCountedObjArray(kLibraryFolderKey, std::move(array), false);
  if (file.Save()) return true;
  WriteDebugLog("Library file could not be written: " + file.GetPath());
  return false;
}

bool AddLibraryFolderToFile(TNewSettingsFile& file, const std::u16string& name,
                            const std::u16string& path) {
  return ChangeLibraryFile(file, [&](TFolderArray& entries) {
    AddLibraryFolderIn(entries, name, path);
    return true;
  });
}

bool MoveLibraryEntriesInFile(TNewSettingsFile& file, const TLongIntArray& positions,
                              int32_t reference, const std::u16string& path) {
  std::vector<int32_t> list;
  for (int32_t i = 1; i <= positions.Count(); ++i) list.push_back(positions.Get(i));
  if (list.empty()) return false;
  return ChangeLibraryFile(file, [&](TFolderArray& entries) {
    return MoveLibraryEntriesIn(entries, list, reference, path);
  });
}

void RebuildLibraryLists(int16_t moduleKind) {
  if (gRebuildLibraryListsHook != nullptr) gRebuildLibraryListsHook(moduleKind);
}

void AddLibraryFolder(int16_t itemKind, const std::string& nameMac, const std::string& pathMac) {
  const int16_t kind = LibraryKindOfItemKind(itemKind);
  if (kind == 0 || gLibraryFileHook == nullptr) return;
  TNewSettingsFile* file = gLibraryFileHook(kind);
  if (file == nullptr) return;
  if (AddLibraryFolderToFile(*file, MacRomanToUStr(nameMac), MacRomanToUStr(pathMac))) {
    RebuildLibraryLists(kind);
  }
}

void MoveLibraryEntries(const TLongIntArray& positions, int16_t itemKind, int32_t reference,
                        const std::string& pathMac, bool& ok) {
  ok = false;
  const int16_t kind = LibraryKindOfItemKind(itemKind);
  if (kind == 0 || positions.Count() == 0 || gLibraryFileHook == nullptr) return;
  TNewSettingsFile* file = gLibraryFileHook(kind);
  if (file == nullptr) return;
  ok = MoveLibraryEntriesInFile(*file, positions, reference, MacRomanToUStr(pathMac));
  if (ok) RebuildLibraryLists(kind);
}
