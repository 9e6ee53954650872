#include "library/library_user_files.h"

#include <filesystem>
#include <map>
#include <memory>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/target_application.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_rename.h"
#include "library/library_window.h"
#include "modules/text/library_registration.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_types.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"
#include "framework/modules/module_icons.h"
#include "settings/files/pref_file.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int32_t kNoCategoryFolder = 22;

// Where the entries of a library kind live: their section and the folder
// below the section root (0: the root itself).
struct TAddedHome {
  int32_t section = 0;
  int32_t subKind = 0;
};

TAddedHome HomeOf(int16_t libraryKind) {
  if (libraryKind == kAddedText) return {kTextsSection, 0};
  if (libraryKind >= 2 && libraryKind <= kAddedParallel) return {kToolsSection, 0};
  if (libraryKind == kAddedMap) return {kAtlasSection, kMapsSubKind};
  if (libraryKind == kAddedUserTool) return {kUserFilesSection, kUserToolsSubKind};
  if (libraryKind == kAddedUserNotes) return {kUserFilesSection, kUserNotesSubKind};
  if (libraryKind == kAddedWorkspace) return {kUserFilesSection, kWorkspacesSubKind};
  return {kUserFilesSection, 0};
}

// The parallels folder closes the tools section.
TOrganizeNode* ParallelsFolder(TOrganizeNode* tools) {
  if (tools == nullptr || tools->Count() == 0) return nullptr;
  TOrganizeNode* last = tools->Get(tools->Count());
  return last->IsFolder() && last->fSubKind == kParallelsSubKind ? last : nullptr;
}

// Pre-order from the root (itself included): the first row with exactly that
// name that is a folder.
TOrganizeNode* FolderNamed(TOrganizeNode* node, const std::u16string& name) {
  if (node == nullptr) return nullptr;
  if (node->IsFolder() && node->fTheName == name) return node;
  for (int32_t i = 1; i <= node->Count(); ++i)
    if (TOrganizeNode* found = FolderNamed(node->Get(i), name)) return found;
  return nullptr;
}

// Into a folder; in the tools root before the parallels folder.
void PlaceInFolder(TOrganizeNode* tools, TOrganizeNode* folder, TOrganizeNode* row) {
  if (folder == tools && ParallelsFolder(tools) != nullptr)
    folder->Insert(row, folder->Count());
  else
    folder->Add(row);
}

// The tool's category folder: by its name, else the folder holding most of
// the category's tools (the first reached on a tie), else a new one.
TOrganizeNode* ToolFolder(TLibraryTree& tree, TOrganizeNode* tools, int16_t libraryKind, const std::u16string& name) {
  TToolCategories categories;
  if (const TToolCategoriesHook hook = gToolCategoriesHook.load()) hook(categories);
  int32_t folderIndex = kNoCategoryFolder;
  const int32_t category = ToolCategoryOf(libraryKind, UStrToMacRoman(name), categories, folderIndex);
  std::u16string folderName;
  if (folderIndex >= 1 && folderIndex <= static_cast<int32_t>(categories.folderNames.size()))
    folderName = MacRomanToUStr(categories.folderNames[static_cast<size_t>(folderIndex - 1)]);
  if (!folderName.empty()) {
    if (TOrganizeNode* named = FolderNamed(tools, folderName)) return named;
  }
  if (category >= 1 && category <= static_cast<int32_t>(categories.names.size())) {
    std::vector<TOrganizeNode*> order;
    std::map<TOrganizeNode*, int32_t> held;
    for (const std::string& tool : categories.names[static_cast<size_t>(category - 1)]) {
      TOrganizeNode* parent = nullptr;
      TOrganizeNode* row = nullptr;
      if (!FindEntryInSection(MacRomanToUStr(tool), tools, parent, row) || parent == nullptr) continue;
      if (parent == ParallelsFolder(tools)) continue;
      if (held[parent]++ == 0) order.push_back(parent);
    }
    TOrganizeNode* best = nullptr;
    for (TOrganizeNode* folder : order)
      if (best == nullptr || held[folder] > held[best]) best = folder;
    if (best != nullptr) return best;
  }
  if (folderName.empty()) return tools;
  auto* folder = new TOrganizeNode(&tree, kToolsSection, 0, 0, folderName, true, false, false, false);
  folder->fFolderRec->name = folderName;
  PlaceInFolder(tools, tools, folder);
  return folder;
}

bool IsPackageFolder(const std::u16string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(UStrToAnsi(path)), ec);
}

// Inside a package "x.atext": "x.atext" when it holds one of that name, else
// the name up to its first full stop.
std::u16string PackageModuleFile(const std::u16string& path, const std::u16string& fileName) {
  std::error_code ec;
  const std::u16string same = path + u"/" + fileName;
  if (std::filesystem::is_regular_file(std::filesystem::path(UStrToAnsi(same)), ec)) return same;
  return path + u"/" + fileName.substr(0, fileName.find(u'.'));
}

// The record the installation stored for the name (the last one of that
// name), else the list's last record.
bool StoredRecordOf(TNewSettingsFile* file, const std::u16string& name, TFolderRec& rec) {
  if (file == nullptr || !file->HasKey(kLibraryFolderKey)) return false;
  bool missing = false;
  TDictionaryList list = file->GetObjArray(kLibraryFolderKey, missing);
  if (missing || list.empty()) return false;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    std::u16string stored;
    if (*it != nullptr && GetDictionaryUnicodeStringOK(it->get(), u"folderrec.name", stored) && stored == name) {
      rec.FromDictionary(it->get());
      return true;
    }
  }
  if (list.back() == nullptr) return false;
  rec.FromDictionary(list.back().get());
  return true;
}

TNewSettingsFile* KindListFile(const TLibrarySources& sources, int16_t libraryKind) {
  if (libraryKind == kAddedText) return sources.textLibrary;
  if (libraryKind >= 2 && libraryKind <= 6) return sources.toolLibrary;
  if (libraryKind == kAddedParallel) return sources.parallelLibrary;
  if (libraryKind == kAddedUserTool) return sources.userToolLibrary;
  if (libraryKind == kAddedUserNotes) return sources.userNotesLibrary;
  return nullptr;
}

}  // namespace

int16_t GetUserFileLibraryKind(int32_t fileKind, int32_t moduleType, const std::u16string& name,
                               const TDocClassLookup& docClassOf) {
  switch (fileKind) {
    case 0: return kAddedOther;
    case 12:
    case 31: {
      if (moduleType == 0 || moduleType == 10) return kAddedText;
      if (moduleType == 3) return kAddedParallel;
      if (moduleType != 1 && moduleType != 11) return 0;
      int16_t docClass = -1;
      bool known = false;
      if (docClassOf) {
        known = docClassOf(name, docClass);
      } else if (TSortedStringArray* names = GetModuleNameList(2)) {
        int32_t index = 0;
        const TVInfoArray* infos = GetVersionInfoList(2);
        if (infos != nullptr && names->FindIndex(UStrToMacRoman(name), index)) {
          if (const TVersionTypeRec* info = infos->GetInfo(index)) {
            docClass = info->fVDocClass;
            known = true;
          }
        }
      }
      if (!known) return 0;
      static const int16_t kByClass[] = {3, 4, 2, 5, 6};
      return docClass >= 0 && docClass <= 4 ? kByClass[docClass] : 0;
    }
    case 13: return kAddedWorkspace;
    case 15:
    case 30: return kAddedUserNotes;
    case 16:
    case 17: return kAddedUserTool;
    case 18: return kAddedMap;
    default: return 0;
  }
}

int32_t ToolCategoryOf(int16_t libraryKind, const std::string& name, const TToolCategories& categories,
                       int32_t& folderNameIndex) {
  int32_t category = 0;
  for (size_t c = 0; c < categories.names.size() && category == 0; ++c) {
    for (const std::string& listed : categories.names[c]) {
      if (listed == name) {
        category = static_cast<int32_t>(c) + 1;
        break;
      }
    }
  }
  if (category == 0) category = libraryKind >= 2 && libraryKind <= 4 ? 1 : libraryKind == 5 ? 2 : 0;
  folderNameIndex = category >= 1 && category <= 21 ? category : kNoCategoryFolder;
  if (category == 1 && (libraryKind == 3 || libraryKind == 4)) folderNameIndex = libraryKind;
  return category;
}

void TOrganizeDoc::AddModuleEntry(int32_t fileKind, int32_t moduleType, bool remove, const std::u16string& name) {
  if (fTree == nullptr) return;
  const int16_t libraryKind = GetUserFileLibraryKind(fileKind, moduleType, name);
  if (libraryKind == 0) return;
  const TAddedHome home = HomeOf(libraryKind);
  if (libraryKind == kAddedOther) {
    MarkSectionChanged(*fTree, kUserFilesSection, false, true);
    return;
  }
  if (libraryKind == kAddedMap) {
    // The atlas keeps the map records: the maps folder is read again from them.
    fTree->ReloadLibrary(kAtlasSection);
    fTree->LayOutTree();
    fTree->InvalidateTree();
    return;
  }
  TOrganizeNode* root = SectionRoot(home.section);
  TOrganizeNode* tools = SectionRoot(kToolsSection);
  TOrganizeNode* folder = home.subKind != 0 ? GetSectionNode(home.section, home.subKind, fTree.get()) : root;
  if (libraryKind == kAddedParallel) folder = ParallelsFolder(tools);
  if (root == nullptr || folder == nullptr) return;

  bool kept = false;
  TOrganizeNode* parent = nullptr;
  TOrganizeNode* old = nullptr;
  if (FindEntryInSection(name, libraryKind == kAddedParallel ? folder : root, parent, old) && parent != nullptr) {
    if (libraryKind == kAddedWorkspace) {
      kept = true;
    } else {
      if (fTree->fAmplifyNode == old) fTree->fAmplifyNode = nullptr;
      if (fClickNode == old) fClickNode = nullptr;
      parent->Remove(old);
      TObj::Free(old);
    }
  }
  if (!remove && !kept) {
    if (libraryKind >= 2 && libraryKind <= 6) folder = ToolFolder(*fTree, tools, libraryKind, name);
    const int32_t rowKind = libraryKind == kAddedParallel ? kParallelsSubKind : home.subKind;
    TFolderRec stored;
    const bool hasRecord = StoredRecordOf(KindListFile(fTree->fSources, libraryKind), name, stored);
    auto* row = new TOrganizeNode(fTree.get(), home.section, rowKind, hasRecord ? stored.folderIconID : 0, name,
                                  false, false, false, false);
    if (hasRecord) {
      const int16_t icon = row->fFolderRec->folderIconID;
      row->fFolderRec->Assign(stored);
      row->fFolderRec->folderIconID = icon;
    }
    row->fFolderRec->name = name;
    PlaceInFolder(tools, folder, row);
    if (folder->fFolderRec != nullptr) folder->fFolderRec->isOpen = true;
  }
  WriteDebugLog("Library entry " + std::string(remove ? "removed: " : "added: ") + UStrToAnsi(name));
  MarkSectionChanged(*fTree, home.section, false, true);
  fTree->LayOutTree();
  UpdateScrollRanges();
  fTree->InvalidateTree();
}

void AddModuleToLibraryWindows(int32_t fileKind, int32_t moduleType, bool remove, const std::u16string& name) {
  if (gHiddenLibraryActive && gHiddenLibraryDoc != nullptr) {
    gHiddenLibraryDoc->AddModuleEntry(fileKind, moduleType, remove, name);
    return;
  }
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  bool told = false;
  for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i) {
    auto* library = dynamic_cast<TOrganizeDoc*>(all->GetDoc(i));
    if (library == nullptr || !library->fVisible || library->GetDocKind() != kOrganizeDocKind) continue;
    library->AddModuleEntry(fileKind, moduleType, remove, name);
    told = true;
  }
  if (told) return;
  // No Library open: one without a window places the entry in the lists.
  auto hidden = std::make_unique<TOrganizeDoc>(nullptr, false);
  hidden->AddModuleEntry(fileKind, moduleType, remove, name);
}

int32_t AddUserFilesToLibrary(TOrganizeDoc* library, const TAddUserFilesServices& services) {
  int32_t added = 0;
  bool again = true;
  while (again && services.askForFiles) {
    again = false;
    std::vector<std::u16string> chosen;
    if (!services.askForFiles(chosen) || chosen.empty()) break;
    bool error = false;
    for (const std::u16string& path : chosen) {
      if (error) break;
      uint32_t type = 0;
      if (!GetUFileTypeOK(path, type)) type = 0;
      const std::u16string fileName = path.substr(path.find_last_of(u'/') + 1);
      switch (type) {
        case 12:
        case 31:
        case 16:
        case 17: {
          std::u16string file = path;
          // A module package: the module file of its name inside it.
          if (type == 12 && IsPackageFolder(path)) file = PackageModuleFile(path, fileName);
          int32_t docClass = 0;
          const int32_t kind = type == 16 ? 17 : static_cast<int32_t>(type);
          if (!services.openModuleFile || !services.openModuleFile(file, kind, docClass)) {
            error = true;
            break;
          }
          ++added;
          break;
        }
        case 15: {
          const int32_t count = services.notesFileCount ? services.notesFileCount() : 0;
          if (count >= kMaxUserNotesFiles) {
            if (services.alert)
              services.alert(kAddFilesAlertList, kTooManyNotesFilesAlert, kTooManyNotesFilesDetail,
                             AnsiToUStr(std::to_string(kMaxUserNotesFiles)));
            error = true;
            break;
          }
          if (!services.addNotesFile || !services.addNotesFile(path)) {
            error = true;
            break;
          }
          ++added;
          break;
        }
        case 18: {
          std::u16string mapName;
          if (!services.loadMapList) break;
          if (!services.loadMapList(path, mapName)) {
            error = true;
            break;
          }
          if (library != nullptr) library->AddModuleEntry(18, 0, false, mapName);
          ++added;
          break;
        }
        default:
          if (services.alert) services.alert(kCannotAddAlertList, kCannotAddAlert, kCannotAddDetail, fileName);
          error = true;
          break;
      }
    }
    again = !error && chosen.size() == 1;
  }
  if (added > 0 && library != nullptr && library->IsSearchActive()) {
    // Emptying the search reveals the selected matches.
    library->SetSearchText(u"");
  }
  if (services.clearDataTypeCache) services.clearDataTypeCache();
  return added;
}

int32_t AddUserFilesToLibrary(TOrganizeDoc* library) {
  return AddUserFilesToLibrary(library, ProgramAddUserFilesServices());
}
