// The installed-module lists: names, identity records and library entries of
// each module kind, read from the library settings files at start-up, and
// the lists of open modules. The modules layer reaches them through its
// hooks; the name lists are the platform's own registry.

#include "app/wiring/library_lists.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/app_core.h"
#include "app/startup/startup_steps.h"
#include "app/wiring/lower_layer_services.h"
#include "app/wiring/module_info_services.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_data_types.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/documents/window.h"
#include "framework/target/interface_language.h"
#include "modules/entry/user_notes_entry.h"
#include "modules/text/library_registration.h"
#include "modules/text/library_type_fill.h"
#include "settings/files/module_version_info.h"
#include "settings/texts/module_display_file.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_types.h"
#include "windows/tools/helps_main_doc.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/parallel_settings.h"
#include "settings/texts/text_settings.h"
#include "settings/texts/tool_settings.h"

namespace {

constexpr int kKinds = 5;
// Settings-file name entries of the user tools' and user notes' own files,
// with the older binary files they take their lists over from.
constexpr int16_t kUserToolSettingsEntry = 62;
constexpr int16_t kUserToolLibraryEntry = 61;
constexpr int16_t kUserToolOldEntry = 17;
constexpr int16_t kUserNotesSettingsEntry = 67;
constexpr int16_t kUserNotesLibraryEntry = 66;
constexpr int16_t kUserNotesOldEntry = 16;
// Folder-name entries inside the user-files folder.
constexpr int16_t kUserToolsFolderEntry = 68;
constexpr int16_t kUserNotesFolderEntry = 21;

struct TKindLists {
  std::unique_ptr<TVInfoArray> infos;
  std::unique_ptr<TFolderArray> folders;
  std::unique_ptr<TLoadedModulesList> loaded;
  // The files of user tools and user notes are made here; the others belong
  // to the settings-file step of start-up.
  std::unique_ptr<TLibrarySettingsFile> ownLibrary;
  std::unique_ptr<TDisplaySettingsFile> ownDisplay;
  TLibrarySettingsFile* library = nullptr;
  TDisplaySettingsFile* display = nullptr;
};

std::array<TKindLists, kKinds> gLists;
bool gLoaded = false;
// Folder objects the file places answer with; kept while the lists are.
TFile* gContentBase = nullptr;
TFile* gSupportRoot = nullptr;
TFile* gUserFiles = nullptr;
TFile* gUserToolsRoot = nullptr;
TFile* gUserNotesRoot = nullptr;
// The user-files folder the three folders above were made for.
std::string gUserFilesMadeFor;

TKindLists* ListsOf(int32_t kind) {
  if (kind < 1 || kind > kKinds) return nullptr;
  return &gLists[static_cast<size_t>(kind - 1)];
}

TFile* FolderObject(const std::string& path) { return FolderObjectOfPath(AnsiToUStr(path)); }

void DisposeUserFileFolders() {
  for (TFile** folder : {&gUserFiles, &gUserToolsRoot, &gUserNotesRoot}) {
    DisposeTFile(*folder);
    *folder = nullptr;
  }
  gUserFilesMadeFor.clear();
}

void DisposeFolders() {
  for (TFile** folder : {&gContentBase, &gSupportRoot}) {
    DisposeTFile(*folder);
    *folder = nullptr;
  }
  DisposeUserFileFolders();
}

// User tools and notes are found in, and new ones made in, the user-files
// folder of the moment: the folders follow it when it is set up anew, so the
// library, the module opener and the notes installer never disagree.
void UpdateUserFileFolders() {
  const std::string& userFiles = gDataFolders.fUserFiles;
  if (userFiles == gUserFilesMadeFor && gUserFiles != nullptr) return;
  DisposeUserFileFolders();
  if (userFiles.empty()) return;
  gUserFilesMadeFor = userFiles;
  gUserFiles = FolderObject(userFiles);
  gUserToolsRoot = FolderObject(UserFilesSubfolder(kUserToolsFolderEntry));
  gUserNotesRoot = FolderObject(UserFilesSubfolder(kUserNotesFolderEntry));
}

// Texts, tools and parallels lie under the support folder, whose own name
// begins their stored paths; user tools and notes under the user-files folder,
// their stored paths beginning with the name of their own folder there.
void MakeFolders() {
  DisposeFolders();
  std::string support = gSupportFolderPath;
  while (support.size() > 1 && support.back() == '/') support.pop_back();
  const size_t slash = support.rfind('/');
  if (!support.empty() && slash != std::string::npos) {
    gSupportRoot = FolderObject(support);
    gContentBase = FolderObject(slash == 0 ? "/" : support.substr(0, slash));
  }
  UpdateUserFileFolders();
}

bool ModuleFilePlaces(int16_t kind, TModuleFilePlaces& places) {
  TKindLists* lists = ListsOf(kind);
  if (!gLoaded || lists == nullptr) return false;
  places.names = GetModuleNameListOfKind(kind);
  places.library = lists->library;
  if (kind <= 3) {
    places.base = gContentBase;
    places.root = gSupportRoot;
  } else {
    UpdateUserFileFolders();
    places.base = gUserFiles;
    places.root = kind == 4 ? gUserToolsRoot : gUserNotesRoot;
  }
  return places.base != nullptr;
}

bool KindLists(int32_t moduleType, TModuleKindLists& out) {
  TKindLists* lists = ListsOf(moduleType);
  if (!gLoaded || lists == nullptr) return false;
  out.names = GetModuleNameListOfKind(moduleType);
  out.titles = moduleType <= 3 ? GetDisplayNameListOfKind(moduleType) : nullptr;
  out.types = lists->infos.get();
  out.library = lists->folders.get();
  out.librarySettings = lists->library;
  out.displaySettings = lists->display;
  return true;
}

// The folder new notes files are made in, made when missing: the same folder
// the library's notes paths begin with.
bool UserNotesFolder(TFile*& folder) {
  folder = nullptr;
  const std::string path = UserFilesSubfolder(kUserNotesFolderEntry);
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!std::filesystem::is_directory(path, ec)) {
    WriteDebugLog("The notes folder " + path + " could not be made");
    return false;
  }
  folder = FolderObject(path);
  return folder != nullptr;
}

// One kind's lists from its files; a file that is missing leaves them empty.
void LoadKind(int32_t kind, const std::u16string& infoKey, bool withInfos, bool& error) {
  TKindLists& lists = *ListsOf(kind);
  lists.infos = std::make_unique<TVInfoArray>();
  lists.folders = std::make_unique<TFolderArray>();
  lists.loaded = std::make_unique<TLoadedModulesList>(static_cast<int16_t>(kind));
  TSortedStringArray* names = GetModuleNameListOfKind(kind);
  if (names == nullptr || lists.library == nullptr || lists.display == nullptr) {
    error = true;
    return;
  }
  LoadLibraryList(*lists.library, *lists.display, *names, infoKey, lists.folders.get(),
                  withInfos ? lists.infos.get() : nullptr);
}

template <typename T>
T* As(TNewSettingsFile* file) {
  return dynamic_cast<T*>(file);
}

// The identity of an installed module read from its file's header; false
// when it is not installed or its header cannot be read.
bool ReadIdentityFromHeader(int32_t kind, const std::string& name, TVersionInfoRec& info) {
  // Names that are not installed modules are answered quietly: the path
  // lookup below alerts for a missing module.
  TSortedStringArray* names = GetModuleNameListOfKind(kind);
  int32_t listed = 0;
  if (names == nullptr || name.empty() || !names->FindIndex(name, listed)) return false;
  int32_t index = 0;
  bool notFound = true;
  std::u16string path;
  GetModuleFolderPath(static_cast<int16_t>(kind), name, index, notFound, path);
  if (notFound) return false;
  bool error = false;
  TFile* file = nullptr;
  LocateModuleFileOK(static_cast<int16_t>(kind), MacRomanToUStr(name), path, error, file, true, index);
  if (error || file == nullptr) return false;
  std::unique_ptr<TVersionInfoRec> header;
  std::unique_ptr<TRecord> syntax;
  int16_t headerKind = 0;
  const bool ok = ReadModuleHeaderOK(file, true, header, headerKind, syntax);
  DisposeTFile(file);
  if (!ok || header == nullptr || header->IsCorrupt()) return false;
  info.Assign(*header);
  return true;
}

// Texts and tools whose type record the settings do not hold get it from
// their file's header, so that corpus and language lists offer them before
// they were ever opened; the settings file asks the same when it finds an
// identity missing later.
void FillTypeRecordsFromHeaders(int32_t kind, const std::u16string& infoKey) {
  TKindLists* lists = ListsOf(kind);
  TSortedStringArray* names = GetModuleNameListOfKind(kind);
  auto* display = lists != nullptr ? dynamic_cast<TModuleDisplaySettingsFile*>(lists->display) : nullptr;
  if (display == nullptr || names == nullptr || lists->infos == nullptr || lists->folders == nullptr) return;
  display->SetModuleInfoLookup(
      [kind](const std::string& name, TVersionInfoRec& info) { return ReadIdentityFromHeader(kind, name, info); });
  auto known = [&](const std::string& name) { return display->HasModuleEntry(infoKey, MacRomanToUStr(name)); };
  auto read = [kind](const std::string& name) -> std::unique_ptr<TVersionTypeRec> {
    TVersionInfoRec info;
    if (!ReadIdentityFromHeader(kind, name, info)) return nullptr;
    return std::unique_ptr<TVersionTypeRec>(static_cast<TVersionTypeRec*>(info.GetTypeRec()->Clone()));
  };
  auto store = [&](const std::string& name, const TVersionTypeRec& rec) {
    display->SetDisplayDict(infoKey, MacRomanToUStr(name), false, rec);
  };
  const int32_t filled = FillUnknownTypeRecords(*lists->folders, *names, *lists->infos, known, read, store);
  if (filled > 0) {
    display->Save();
    WriteDebugLog("Library list " + std::to_string(kind) + ": " + std::to_string(filled) +
                  " type records read from the modules' headers");
  }
}

}  // namespace

void LoadProgramLibraryLists(bool& error) {
  ReleaseProgramLibraryLists();
  MakeFolders();
  gLists[0].library = As<TLibrarySettingsFile>(TextLibrarySettings());
  gLists[0].display = As<TDisplaySettingsFile>(TextSettings());
  gLists[1].library = As<TLibrarySettingsFile>(ToolLibrarySettings());
  gLists[1].display = As<TDisplaySettingsFile>(ToolSettings());
  gLists[2].library = As<TLibrarySettingsFile>(ParallelLibrarySettings());
  gLists[2].display = As<TDisplaySettingsFile>(gStartupSettingsFiles[4]);

  TFile* prefs = FolderObject(gPreferencesFolderPath);
  if (prefs != nullptr) {
    bool failed = false;
    gLists[3].ownDisplay = std::make_unique<TToolSettingsFile>(kUserToolSettingsEntry, prefs, failed, kUserToolOldEntry);
    gLists[3].ownLibrary = std::make_unique<TToolLibrarySettingsFile>(
        kUserToolLibraryEntry, failed, prefs, kUserToolOldEntry,
        [](const std::string& path, bool& fail) -> std::unique_ptr<TSettingsFile> {
          return std::make_unique<TOldToolSettingsFile>(path, fail);
        });
    gLists[4].ownDisplay =
        std::make_unique<TUserNoteSettingsFile>(kUserNotesSettingsEntry, prefs, failed, kUserNotesOldEntry);
    gLists[4].ownLibrary =
        std::make_unique<TUserNoteLibrarySettingsFile>(kUserNotesLibraryEntry, prefs, failed, kUserNotesOldEntry);
    if (failed) WriteDebugLog("The user tools' or user notes' settings files could not all be read");
    DisposeTFile(prefs);
  }
  for (int i = 3; i < kKinds; ++i) {
    gLists[static_cast<size_t>(i)].library = gLists[static_cast<size_t>(i)].ownLibrary.get();
    gLists[static_cast<size_t>(i)].display = gLists[static_cast<size_t>(i)].ownDisplay.get();
  }

  LoadKind(2, kToolInfoKey, true, error);
  LoadKind(3, kParallelInfoKey, true, error);
  LoadKind(1, kTextInfoKey, true, error);
  LoadKind(4, kToolInfoKey, true, error);
  LoadKind(5, kNotesDisplayKey, false, error);
  for (int32_t kind = 1; kind <= kKinds; ++kind) {
    TKindLists& lists = *ListsOf(kind);
    SetModuleNameList(kind, GetModuleNameListOfKind(kind));
    if (kind <= 4) SetVersionInfoList(kind, lists.infos.get());
    SetLibraryFolderList(kind, lists.folders.get());
    SetLoadedModulesList(static_cast<int16_t>(kind), lists.loaded.get());
  }
  gLoaded = true;
  gModuleKindListsHook = &KindLists;
  SetModuleFilePlacesProc(&ModuleFilePlaces);
  FillTypeRecordsFromHeaders(1, kTextInfoKey);
  FillTypeRecordsFromHeaders(2, kToolInfoKey);
  SetUserNotesFolderProc(&UserNotesFolder);
  // Shown titles come from the modules' own information.
  ClearDataTypeCache();
  RebuildProgramModuleTitles();
}

void ReleaseProgramLibraryLists() {
  if (!gLoaded) return;
  gLoaded = false;
  gModuleKindListsHook = nullptr;
  SetModuleFilePlacesProc(nullptr);
  SetUserNotesFolderProc(nullptr);
  // Open modules go first: they may still read the lists while freed.
  for (int32_t kind = kKinds; kind >= 1; --kind) {
    TKindLists& lists = *ListsOf(kind);
    SetLoadedModulesList(static_cast<int16_t>(kind), nullptr);
    lists.loaded.reset();
  }
  for (int32_t kind = 1; kind <= kKinds; ++kind) {
    TKindLists& lists = *ListsOf(kind);
    if (kind <= 4) SetVersionInfoList(kind, nullptr);
    SetLibraryFolderList(kind, nullptr);
    SetModuleNameList(kind, nullptr);
    if (TSortedStringArray* names = GetModuleNameListOfKind(kind)) names->Clear();
    // The arrays do not own their records.
    if (lists.infos) lists.infos->FreeAll();
    if (lists.folders) lists.folders->FreeAll();
    lists.infos.reset();
    lists.folders.reset();
    lists.ownLibrary.reset();
    lists.ownDisplay.reset();
    lists.library = nullptr;
    lists.display = nullptr;
  }
  DisposeFolders();
}

bool ProgramLibraryListsLoaded() { return gLoaded; }

void RereadProgramLibraryList(int32_t kind) {
  TKindLists* lists = ListsOf(kind);
  if (!gLoaded || lists == nullptr || lists->library == nullptr || lists->display == nullptr) return;
  TSortedStringArray* names = GetModuleNameListOfKind(kind);
  if (names == nullptr) return;
  // The old names let unchanged entries keep their titles. The arrays are
  // refilled in place: the modules layer holds them.
  std::unique_ptr<TSortedStringArray> oldNames(names->Clone());
  const std::u16string infoKey = kind == 1 ? kTextInfoKey : kind == 3 ? kParallelInfoKey : kind == 5 ? kNotesDisplayKey
                                                                                                   : kToolInfoKey;
  LoadLibraryList(*lists->library, *lists->display, *names, infoKey, lists->folders.get(),
                  kind == 5 ? nullptr : lists->infos.get());
  // Library positions changed: the data-type cache is built again when asked.
  ClearDataTypeCache();
  if (kind == 1) RebuildTextTitles(oldNames.get());
  if (kind == 2) RebuildToolTitles(oldNames.get());
  if (kind == 3) RebuildParallelTitles(oldNames.get());
  // Open tool windows offer the tools in their module popup.
  if (kind == 2 || kind == 4) {
    TDocumentList* all = nullptr;
    GetAllDocuments(all);
    std::unique_ptr<TDocumentList> owned(all);
    for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i)
      if (auto* tools = dynamic_cast<THelpsMainDoc*>(all->GetDoc(i))) tools->RebuildModulePopup();
  }
}

TLibrarySettingsFile* KindLibraryFile(int32_t kind) {
  TKindLists* lists = ListsOf(kind);
  return gLoaded && lists != nullptr ? lists->library : nullptr;
}

TDisplaySettingsFile* KindDisplayFile(int32_t kind) {
  TKindLists* lists = ListsOf(kind);
  return gLoaded && lists != nullptr ? lists->display : nullptr;
}
