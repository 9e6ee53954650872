// The module information list and the data-type cache read the extra
// information each installed module carries beside its file; the title lists
// follow the library lists.

#include "app/wiring/module_info_services.h"

#include <string>
#include <vector>

#include "app/messages/document_messages.h"
#include "app/wiring/library_lists.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_data_types.h"
#include "framework/services/library_folder_files.h"
#include "framework/services/module_titles.h"
#include "modules/tools/module_files.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "settings/records/module_headers.h"

namespace {

// The folder a kind's stored paths begin in: the parent of its root, whose
// own name starts every stored path.
std::u16string StoredPathBase(int16_t kind) {
  std::u16string root = LibraryRootFolderPath(kind);
  const size_t slash = root.rfind(u'/');
  if (slash == std::u16string::npos) return {};
  return root.substr(0, slash);
}

// Each library entry's module file; folders, dividers and paths that would
// leave the library's folder keep their position with an empty path.
void AddKindPaths(int32_t kind, std::vector<std::string>& paths) {
  const TFolderArray* entries = GetLibraryFolderList(kind);
  const std::u16string base = StoredPathBase(static_cast<int16_t>(kind));
  const int32_t count = entries != nullptr ? entries->Count() : 0;
  for (int32_t i = 1; i <= count; ++i) {
    const TFolderRec* entry = entries->GetFolderRec(i);
    std::string path;
    if (entry != nullptr && entry->IsModule() && !entry->path.empty() && !base.empty()) {
      const std::u16string native = StoredToNativePath(entry->path);
      if (IsContainedRelativePath(native) && IsSafeRelativePath(native)) path = NativePath(base + u"/" + native);
    }
    paths.push_back(path);
  }
}

bool LibraryModulePaths(TLibraryModulePaths& paths) {
  if (KindLibraryFile(kModuleKindText) == nullptr || KindLibraryFile(kModuleKindTool) == nullptr) return false;
  paths = TLibraryModulePaths{};
  AddKindPaths(kModuleKindText, paths.fTexts);
  AddKindPaths(kModuleKindTool, paths.fTools);
  return true;
}

// The module information list is the data-type cache's dictionaries.
void EnsureInfoListFromCache() {
  BuildDataTypeCache();
  gModuleInfoList = GetDataTypeDictionaries();
}

TNewSettingsFile* LibraryFileOfKind(int16_t moduleKind) { return KindLibraryFile(moduleKind); }

void RebuildLibraryListsOfKind(int16_t moduleKind) { RereadProgramLibraryList(moduleKind); }

// The library's folder messages: names and paths come as MacRoman text, the
// moved entries as their positions.
void AddFolderOrDividerInPath(int32_t moduleType, const std::string& path, const std::string& item) {
  AddLibraryFolder(static_cast<int16_t>(moduleType), item, path);
}

void MoveModulesToFolderPath(TObj* modules, int32_t moduleType, const std::string& path) {
  const auto* positions = dynamic_cast<const TLongIntArray*>(modules);
  if (positions == nullptr) return;
  bool moved = false;
  MoveLibraryEntries(*positions, static_cast<int16_t>(moduleType), 0, path, moved);
}

bool gModuleInfoInstalled = false;

}  // namespace

void RebuildProgramModuleTitles() {
  RebuildTextTitles(nullptr);
  RebuildToolTitles(nullptr);
  RebuildParallelTitles(nullptr);
}

void InstallModuleInfoServices() {
  if (gModuleInfoInstalled) return;
  gModuleInfoInstalled = true;
  StartModuleTitles();
  gLibraryModulePathsHook = &LibraryModulePaths;
  gEnsureModuleInfoListHook = &EnsureInfoListFromCache;
  // The library window's folders and moves change the files, then the lists.
  gLibraryFileHook = &LibraryFileOfKind;
  gRebuildLibraryListsHook = &RebuildLibraryListsOfKind;
  gDocumentMessageHooks.addFolderOrDivider = &AddFolderOrDividerInPath;
  gDocumentMessageHooks.moveModulesToFolder = &MoveModulesToFolderPath;
}

void RemoveModuleInfoServices() {
  if (!gModuleInfoInstalled) return;
  gModuleInfoInstalled = false;
  gDocumentMessageHooks.moveModulesToFolder = nullptr;
  gDocumentMessageHooks.addFolderOrDivider = nullptr;
  gRebuildLibraryListsHook = nullptr;
  gLibraryFileHook = nullptr;
  gEnsureModuleInfoListHook = nullptr;
  gLibraryModulePathsHook = nullptr;
  ClearDataTypeCache();
  StopModuleTitles();
}
