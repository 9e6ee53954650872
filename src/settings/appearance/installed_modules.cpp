#include "settings/appearance/installed_modules.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_types.h"
#include "platform/files/folder_listing.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "settings/files/log_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "settings/records/module_headers.h"
#include "settings/texts/syntax_records.h"

namespace {

constexpr char16_t kNotesExtension[] = u"zazorovo";
// Categories of list 660 and the icon of the last one.
constexpr int16_t kLibraryCategoryCount = 22;
constexpr int16_t kLastCategoryIcon = 11621;
// File kinds of the module data folder.
constexpr int32_t kGlossFileKind = 24;
constexpr int32_t kSyntaxFileKind = 26;
constexpr int32_t kWordMapFileKind = 29;
constexpr int32_t kHighlightFileKind = 14;
constexpr int32_t kHighlightModuleType = 14;
// Document classes listed only on request.
constexpr int16_t kTextClassOnRequest = 10;
constexpr int16_t kToolClassOnRequest = 11;

std::u16string Extension(const std::u16string& path) {
  size_t dot = path.find_last_of(u'.');
  size_t slash = path.find_last_of(u"\\/");
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return u"";
  return path.substr(dot + 1);
}

// Stored paths use "\" between their parts.
std::u16string NativeRelativePath(std::u16string path) {
  for (char16_t& c : path) {
    if (c == u'\\') c = u'/';
  }
  return path;
}

bool AllowedInFileName(const std::u16string& name) {
  for (char16_t c : name) {
    if (c > 128) continue;
    if (std::u16string_view(u"*/:<>?\\|").find(c) != std::u16string_view::npos) return false;
  }
  return true;
}

class TModuleListBuilder {
 public:
  TModuleListBuilder(uint32_t flags, uint32_t options, const std::string& programVersion, const TLibraryLists& lists)
      : fOptions(options), fProgramVersion(programVersion), fLists(lists) {
    fResult = new TObjectArray();
    fNames = Add(new TUStrArray(), true);
    fVersions = Add(new TStrArray(), flags & kModuleListVersions);
    fFolders = Add(new TUStrArray(), flags & kModuleListFolders);
    fKinds = Add(new TLongIntArray(), flags & kModuleListKinds);
    fCreated = Add(new TDoubleArray(), flags & kModuleListCreated);
    fModified = Add(new TDoubleArray(), flags & kModuleListModified);
    fPlainNames = Add(new TUStrArray(), flags & kModuleListPlainNames);
    fIcons = Add(new TIntArray(), flags & kModuleListIcons);
  }

  TObjectArray* TakeResult() { return fResult; }

  void ListLibrary(int32_t kind, int32_t moduleType) {
    fKind = kind;
    fModuleType = moduleType;
    fEntries = fLists.entries[kind];
    fNameList = fLists.names[kind];
    if (fEntries == nullptr || fNameList == nullptr) return;
    int32_t index = 0;
    Walk(0, (fOptions & kListFullPaths) ? u"\\" : u"", index);
  }

  // The highlight files, sorted ignoring case; nothing is read from them.
  void ListHighlightFolder() {
    const TFile* folder = fLists.highlightFolder;
    if (folder == nullptr) return;
    TUStrArray found;
    GetFileNamesOfKindInFolder(folder, kHighlightFileKind, found, false);
    std::vector<std::u16string> names;
    for (int32_t i = 1; i <= found.Count(); ++i) {
      uint32_t type = 0;
      if (GetUFileTypeOK(found.Get(i), type) && type == static_cast<uint32_t>(kHighlightFileKind))
        names.push_back(found.Get(i));
    }
    std::sort(names.begin(), names.end(),
              [](const std::u16string& a, const std::u16string& b) { return CompareUStrFlags(a, b, 1) < 0; });
    for (const std::u16string& name : names) ListDataFile(kHighlightModuleType, name, folder);
  }

  // The module data files of the type's file kinds, which no library lists.
  void ListModuleFolder(int32_t moduleType) {
    const TFile* folder = fLists.moduleDataFolder;
    if (folder == nullptr) return;
    std::vector<int32_t> kinds;
    if (moduleType == 8) kinds = {kGlossFileKind, kSyntaxFileKind};
    if (moduleType == 9) kinds = {kSyntaxFileKind};
    if (moduleType == 22) kinds = {kWordMapFileKind};
    for (int32_t kind : kinds) {
      TUStrArray names;
      GetFileNamesOfKindInFolder(folder, kind, names, false);
      // Some kinds list every file of the folder: keep those of the kind.
      for (int32_t i = 1; i <= names.Count(); ++i) {
        uint32_t type = 0;
        if (GetUFileTypeOK(names.Get(i), type) && type == static_cast<uint32_t>(kind)) {
          ListDataFile(moduleType, names.Get(i), folder);
        }
      }
    }
  }

 private:
  void ListDataFile(int32_t moduleType, const std::u16string& name, const TFile* folder) {
    std::unique_ptr<TFile> file;
    bool needFile = moduleType != 8 || fCreated != nullptr || fModified != nullptr;
    if (needFile) {
      int16_t err = 0;
      TFile* raw = nullptr;
      bool made = CreateFileInFolderOK(name, folder, err, raw);
      file.reset(raw);
      if (!made || err != 0) file.reset();
    }
    std::string version = "-";
    if (moduleType == 9 || moduleType == 22) version = DataFileVersion(moduleType, file.get());
    double created = 0, modified = 0;
    if (file && fCreated != nullptr && !GetTFileCreationDateOK(file.get(), created)) created = 0;
    if (file && fModified != nullptr && !GetTFileModifyDateOK(file.get(), modified)) modified = 0;
    fNames->AddItem(name);
    if (fPlainNames != nullptr) fPlainNames->AddItem(name);
    if (fFolders != nullptr) fFolders->AddItem(u"");
    if (fVersions != nullptr) fVersions->Add(version);
    if (fKinds != nullptr) fKinds->Add(-moduleType);
    if (fCreated != nullptr) fCreated->Add(created);
    if (fModified != nullptr) fModified->Add(modified);
  }

  // "--" when the header cannot be read.
  static std::string DataFileVersion(int32_t moduleType, TFile* file) {
    if (file == nullptr) return "--";
    bool error = false;
    std::string version;
    if (moduleType == 22) {
      ReadWordMapVersion(file, version, error);
    } else {
      OpenTFileReadOnly(file, error);
      SetTFilePos(file, 0, error, 0);
      TTextHeader* header = nullptr;
      if (!error) ReadTextHeaderFromFile(file, header, error);
      if (!error && header != nullptr) version = header->versionText;
      delete header;
      CloseTFile(file, false);
    }
    return error || version.empty() ? "--" : version;
  }

  template <class A>
  A* Add(A* array, bool wanted) {
    if (!wanted) {
      delete array;
      return nullptr;
    }
    fResult->Add(array);
    return array;
  }

  int32_t Limit() const { return std::min(fNameList->Count(), fEntries->Count()); }

  void Walk(int32_t level, const std::u16string& prefix, int32_t& index) {
    while (index < Limit()) {
      ++index;
      const TFolderRec* entry = fEntries->GetFolderRec(index);
      if (entry == nullptr) continue;
      if (entry->level < level) {
        --index;  // the caller's entry
        return;
      }
      bool grouping = entry->isFolder || entry->isDivider;
      bool listed = !grouping || (fOptions & kListFullPaths);
      if (listed && !grouping && fKind == kLibraryTools && !ToolHasLanguage(index)) listed = false;
      if (listed) ListEntry(*entry, index, prefix);
      if ((fOptions & kListFullPaths) && entry->isFolder) {
        const TFolderRec* next = fEntries->GetFolderRec(index + 1);
        if (next != nullptr && next->level > entry->level) {
          Walk(entry->level + 1, prefix + EntryName(*entry, index) + u"\\", index);
        }
      }
    }
  }

  // Tool module types 2..6 keep only tools of one language.
  bool ToolHasLanguage(int32_t index) const {
    static constexpr int16_t kLanguages[5] = {2, 0, 1, 3, 4};
    if (fModuleType < 2 || fModuleType > 6) return true;
    const TVersionTypeRec* info = fLists.toolInfo != nullptr ? fLists.toolInfo->GetInfo(index) : nullptr;
    return info != nullptr && info->fVLang == kLanguages[fModuleType - 2];
  }

  std::u16string EntryName(const TFolderRec& entry, int32_t index) const {
    if ((fKind == kLibraryUserTools || fKind == kLibraryUserNotes) && !entry.path.empty()) {
      std::u16string name;
      LastPathComponent(entry.path, name);
      return name;
    }
    return MacRomanToUStr(fNameList->Get(index));
  }

  void ListEntry(const TFolderRec& entry, int32_t index, const std::u16string& prefix) {
    std::unique_ptr<TFile> file;
    double created = 0, modified = 0;
    bool ok = true;
    if (entry.IsModule()) {
      ok = FindEntryFile(entry, index, file);
      if (ok && fCreated != nullptr) ok = GetTFileCreationDateOK(file.get(), created);
      if (ok && fModified != nullptr) ok = GetTFileModifyDateOK(file.get(), modified);
    }
    bool error = false;
    if (ok) ok = Filter(entry, index, prefix, file.get(), error);
    if (!ok && error) LogBadEntry(entry, index);
    if (!ok) return;
    if (fKinds != nullptr) fKinds->Add(fKind);
    if (fCreated != nullptr) fCreated->Add(created);
    if (fModified != nullptr) fModified->Add(modified);
  }

  bool FindEntryFile(const TFolderRec& entry, int32_t index, std::unique_ptr<TFile>& file) {
    bool found = false;
    if (!entry.path.empty() && IsContainedRelativePath(entry.path)) {
      int16_t err = 0;
      TFile* raw = nullptr;
      bool made = CreateFileInFolderOK(NativeRelativePath(entry.path), fLists.roots[fKind], err, raw);
      found = made && err == 0;
      if (made && err == kFileNotFoundErr) {
        found = RepairLibraryEntryPath(raw, entry.path, index, fLists.roots[fKind], fLists.settings[fKind]);
      }
      file.reset(raw);
    }
    if (!found) LogBadEntry(entry, index);
    return found;
  }

  // Decides whether the entry is listed and adds its values. error: the entry
  // failed (it is logged); false without error: it is left out on purpose.
  bool Filter(const TFolderRec& entry, int32_t index, const std::u16string& prefix, TFile* file, bool& error) {
    std::u16string name = EntryName(entry, index);
    std::string version = "-";
    if (entry.IsModule()) {
      switch (fKind) {
        case kLibraryTexts:
        case kLibraryTools: {
          bool listFlag = false;
          int16_t docClass = 0;
          std::string minVersion;
          ReadModuleHeaderInfo(file, fKind == kLibraryTexts ? kModuleKindText : kModuleKindTool, version, error,
                               listFlag, docClass, minVersion);
          if (error) return false;
          if (fKind == kLibraryTexts && listFlag && !(fOptions & kListHiddenTexts)) return false;
          if (!ProgramCanRead(minVersion)) return false;
          if (fKind == kLibraryTexts && docClass == kTextClassOnRequest && !(fOptions & kListTextsOfClass10)) {
            return false;
          }
          if (fKind == kLibraryTools && docClass == kToolClassOnRequest && !(fOptions & kListToolsOfClass11)) {
            return false;
          }
          break;
        }
        case kLibraryParallels:
          if (fVersions != nullptr) ReadModuleVersion(file, kModuleKindParallel, version, error);
          if (error) return false;
          break;
        case kLibraryUserNotes:
          if (Extension(entry.path) == kNotesExtension && !(fOptions & kListNotesFiles)) return false;
          break;
        default: break;
      }
    }
    if (!AllowedInFileName(name)) return false;
    if (fPlainNames != nullptr) fPlainNames->AddItem(name);
    if ((fOptions & kListFullPaths) && entry.isFolder) name += u"\\";
    fNames->AddItem(prefix + name);
    if (fVersions != nullptr) fVersions->Add(version);
    if (fFolders != nullptr) {
      std::u16string folder = entry.path;
      FolderOfPath(folder);
      fFolders->AddItem(folder);
    }
    if (fIcons != nullptr) {
      int16_t icon = entry.isFolder ? entry.folderIconID : 0;
      if (icon == 0 && fKind == kLibraryTools) icon = CategoryIcon(EntryName(entry, index));
      fIcons->Add(icon);
    }
    return true;
  }

  // A tool entry named as one of the library categories shows its icon.
  static int16_t CategoryIcon(const std::u16string& name) {
    for (int16_t i = 1; i <= kLibraryCategoryCount; ++i) {
      std::u16string category;
      GetListString(kLibraryCategoryList, i, category);
      if (!category.empty() && category == name) {
        int32_t icon = GetLibraryKindIcon(i);
        return static_cast<int16_t>(icon > 0 ? icon : kLastCategoryIcon);
      }
    }
    return 0;
  }

  // No minimum version, a program newer than it, or one that begins with it.
  bool ProgramCanRead(const std::string& minVersion) const {
    if (minVersion.empty() || fProgramVersion.rfind(minVersion, 0) == 0) return true;
    bool error = false;
    return VersionIsNewer(fProgramVersion, minVersion, error) && !error;
  }

  void LogBadEntry(const TFolderRec& entry, int32_t index) {
    if (fLists.moduleLog == nullptr) return;
    bool error = false;
    std::string path = entry.path.empty() ? "BAD path name" : UStrToMacRoman(entry.path);
    LogModuleLine(fLists.moduleLog, nullptr, static_cast<int16_t>(fKind), error, false, path,
                  fNameList->Get(index));
  }

  uint32_t fOptions;
  std::string fProgramVersion;
  const TLibraryLists& fLists;
  int32_t fKind = 0;
  int32_t fModuleType = 0;
  const TFolderArray* fEntries = nullptr;
  const TSortedStringArray* fNameList = nullptr;
  TObjectArray* fResult = nullptr;
  TUStrArray* fNames = nullptr;
  TStrArray* fVersions = nullptr;
  TUStrArray* fFolders = nullptr;
  TLongIntArray* fKinds = nullptr;
  TDoubleArray* fCreated = nullptr;
  TDoubleArray* fModified = nullptr;
  TUStrArray* fPlainNames = nullptr;
  TIntArray* fIcons = nullptr;
};

}  // namespace

namespace {
int32_t NameCount(int32_t kind) {
  const TSortedStringArray* names = GetModuleNameListOfKind(kind);
  return names != nullptr ? names->Count() : 0;
}
}  // namespace

int32_t GetNumTexts() { return NameCount(kLibraryTexts); }
int32_t GetNumTools() { return NameCount(kLibraryTools); }
int32_t GetNumParallels() { return NameCount(kLibraryParallels); }
int32_t GetNumUserNotes() { return NameCount(kLibraryUserNotes); }
int32_t GetNumUserTools() { return NameCount(kLibraryUserTools); }

int32_t FirstModuleEntryIndex(const TFolderArray* entries, int32_t nameCount) {
  if (entries == nullptr) return 0;
  int32_t index = 0;
  while (index < nameCount) {
    ++index;
    const TFolderRec* entry = entries->GetFolderRec(index);
    if (entry != nullptr && entry->IsModule()) return index;
  }
  return index;
}

bool FindModuleEntry(const std::string& name, const TSortedStringArray* names, const TFolderArray* entries,
                     int32_t& index) {
  index = 0;
  if (names == nullptr || entries == nullptr) return false;
  int32_t found = 0;
  if (!names->FindIndex(name, found)) return false;
  const TFolderRec* entry = entries->GetFolderRec(found);
  if (entry == nullptr || !entry->IsModule()) return false;
  index = found;
  return true;
}

void FolderOfPath(std::u16string& path) {
  size_t cut = path.find_last_of(u":\\");
  path.resize(cut == std::u16string::npos ? std::min<size_t>(path.size(), 1) : cut + 1);
}

namespace {
template <class S>
void LastComponent(const S& path, S& name) {
  name = path;
  if (!name.empty() && name.back() == '\\') name.pop_back();
  size_t cut = name.find_last_of('\\');
  if (cut != S::npos) name.erase(0, cut + 1);
}
}  // namespace

void LastPathComponent(const std::string& path, std::string& name) { LastComponent(path, name); }
void LastPathComponent(const std::u16string& path, std::u16string& name) { LastComponent(path, name); }

bool RepairLibraryEntryPath(TFile*& file, const std::u16string& entryPath, int32_t entryIndex, const TFile* root,
                            TLibrarySettingsFile* settings) {
  std::u16string name;
  LastPathComponent(entryPath, name);
  std::u16string extension = Extension(entryPath);
  if (extension.empty()) return false;
  // Already inside a module folder of its own: nothing to look for.
  std::u16string parent = entryPath.substr(0, entryPath.size() - std::min(entryPath.size(), name.size()));
  if (!parent.empty()) parent.pop_back();
  std::u16string parentName;
  LastPathComponent(parent, parentName);
  if (parentName == name) return false;

  std::u16string candidate = entryPath + u"\\" + name;
  int16_t err = 0;
  TFile* found = nullptr;
  if (!CreateFileInFolderOK(NativeRelativePath(candidate), root, err, found) || err != 0) {
    delete found;
    return false;
  }
  if (settings != nullptr) {
    bool error = false;
    SetLibraryEntryPath(*settings, candidate, entryIndex, error, true);
  }
  delete file;
  file = found;
  return true;
}

TObjectArray* BuildInstalledModuleLists(uint32_t flags, int32_t moduleType, uint32_t options,
                                        const std::string& programVersion, const TLibraryLists& lists,
                                        bool& error) {
  TModuleListBuilder builder(flags, options, programVersion, lists);
  std::vector<int32_t> types =
      moduleType == 0 ? std::vector<int32_t>{1, 2, 19, 9, 22} : std::vector<int32_t>{moduleType};
  for (int32_t type : types) {
    if (error) break;
    if (type == 1) {
      builder.ListLibrary(kLibraryTexts, type);
    } else if (type >= 2 && type <= 6) {
      builder.ListLibrary(kLibraryTools, type);
    } else if (type == 19) {
      builder.ListLibrary(kLibraryParallels, type);
    } else if (type == 10) {
      builder.ListLibrary(kLibraryUserNotes, type);
    } else if (type == 11) {
      builder.ListLibrary(kLibraryUserTools, type);
    } else if (type == 8 || type == 9 || type == 22) {
      builder.ListModuleFolder(type);
    } else if (type == kHighlightModuleType) {
      builder.ListHighlightFolder();
    }
    // Other types list module folders that these lists do not cover.
  }
  return builder.TakeResult();
}
