// Installing a module file the user opened: where each kind goes, whether
// it is installed already (or a library folder has its name), and the notes
// library for user-notes files.

#include <filesystem>
#include <memory>
#include <vector>
#include <utility>
#include <string>
#include <system_error>

#include "app/sessions/document_files.h"
#include "app/sessions/module_install.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/lower_layer_services.h"
#include "foundation/data_folders.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "foundation/string_access.h"
#include "framework/services/module_titles.h"
#include "modules/text/library_registration.h"
#include "modules/text/proto_version.h"
#include "modules/tools/module_files.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"
#include "platform/files/file_types.h"
#include "framework/modules/module_icons.h"
#include "settings/records/display_rec.h"
#include "settings/records/library_lists.h"
#include "settings/appearance/installed_modules.h"
#include "settings/records/folder_rec.h"
#include "settings/records/module_headers.h"
#include "settings/appearance/appearance_settings_file.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/tool_display_rec.h"
#include "settings/texts/parallel_settings.h"
#include "settings/texts/text_settings.h"
#include "settings/texts/tool_settings.h"

namespace {

// Folder-name entries inside the user-files folder.
constexpr int16_t kInstalledNotesFolderEntry = 21;
constexpr int16_t kInstalledToolsFolderEntry = 68;
// The modules folder (file-name list) and its texts and tools folders.
constexpr int16_t kInstallFileNameList = 10451;
constexpr int16_t kModulesFolderEntry = 20;
constexpr int16_t kInstallFolderNameList = 10453;
constexpr int16_t kTextsFolderEntry = 2;
constexpr int16_t kToolsFolderEntry = 3;

std::u16string FolderWithSlash(const std::string& path) {
  if (path.empty()) return {};
  return AnsiToUStr(path.back() == '/' ? path : path + "/");
}

// The library's texts or tools folder: inside the modules folder of the
// library's root, where the library opens them from; made when missing.
std::u16string LibraryModulesFolder(int16_t kindEntry) {
  const std::u16string root = LibraryRootFolderPath(static_cast<int16_t>(kModuleKindText));
  std::u16string modules, kind;
  GetListString(kInstallFileNameList, kModulesFolderEntry, modules);
  GetListString(kInstallFolderNameList, kindEntry, kind);
  if (root.empty() || modules.empty() || kind.empty()) return {};
  const std::string folder = NativePath(root) + "/" + UStrToAnsi(modules) + "/" + UStrToAnsi(kind);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return ec ? std::u16string() : FolderWithSlash(folder);
}

// Syntax data and word maps have no folder here yet: their install says so.
std::u16string ModuleFolderOf(EModuleDestination destination) {
  switch (destination) {
    case EModuleDestination::kTexts: return LibraryModulesFolder(kTextsFolderEntry);
    case EModuleDestination::kTools: return LibraryModulesFolder(kToolsFolderEntry);
    case EModuleDestination::kUserNotes: return FolderWithSlash(UserFilesSubfolder(kInstalledNotesFolderEntry));
    case EModuleDestination::kUserTools: return FolderWithSlash(UserFilesSubfolder(kInstalledToolsFolderEntry));
    default: return {};
  }
}

// The library kind whose installed list holds modules of a doc class.
int32_t LibraryKindOf(int16_t docClass) {
  switch (docClass) {
    case 0: case 10: return kLibraryTexts;
    case 1: case 11: return kLibraryTools;
    case 3: return kLibraryParallels;
    case 4: return kLibraryUserTools;
    default: return 0;
  }
}

bool ModuleInstalled(int16_t docClass, const std::string& name) {
  const int32_t kind = LibraryKindOf(docClass);
  const TSortedStringArray* names = kind != 0 ? GetModuleNameListOfKind(kind) : nullptr;
  int32_t index = 0;
  return names != nullptr && names->FindIndex(name, index);
}

// A user tool joins the user-tool library under its file name, with the
// identity of a new user tool; the lists are then read back from the library
// file so that names, identities and entries stay in one order.
bool RegisterUserToolFile(const std::u16string& path) {
  TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserTools);
  TFolderArray* library = GetLibraryFolderList(kLibraryUserTools);
  TVInfoArray* identities = GetVersionInfoList(kLibraryUserTools);
  TLibrarySettingsFile* libraryFile = KindLibraryFile(kLibraryUserTools);
  auto* settingsFile = dynamic_cast<TToolSettingsFile*>(KindDisplayFile(kLibraryUserTools));
  if (names == nullptr || library == nullptr || identities == nullptr || libraryFile == nullptr ||
      settingsFile == nullptr)
    return false;
  std::u16string name = path.substr(path.find_last_of(u'/') + 1);
  if (const size_t dot = name.find_last_of(u'.'); dot != std::u16string::npos && dot > 0) name.resize(dot);
  const std::string folder = UserFilesSubfolder(kInstalledToolsFolderEntry);
  const std::string folderName = std::filesystem::path(folder).filename().string();
  if (folderName.empty() || name.empty()) return false;
  std::u16string stored = AnsiToUStr(folderName) + u"\\" + path;
  for (char16_t& c : stored) if (c == u'/') c = u'\\';
  TVersionInfoRec info;
  info.fLang = 4;
  info.fMinVersion = 139;
  info.fFlags = 70;
  info.fDocClass = 4;
  info.fDisplay = 2 | 4 | 8;
  RegisterUserTool(UStrToMacRoman(name), stored, info, TUserToolLists{names, identities, library}, *libraryFile,
                   *settingsFile);
  RereadProgramLibraryList(kLibraryUserTools);
  return true;
}

// A user-notes file joins the notes library under its file name, a user tool
// the user-tool library.
bool RegisterUserFile(const TContentFileFacts& facts, const std::u16string& path) {
  if (ModuleDestination(facts) == EModuleDestination::kUserTools) return RegisterUserToolFile(path);
  if (ModuleDestination(facts) != EModuleDestination::kUserNotes) return false;
  TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes);
  TFolderArray* library = GetLibraryFolderList(kLibraryUserNotes);
  auto* file = dynamic_cast<TUserNoteLibrarySettingsFile*>(KindLibraryFile(kLibraryUserNotes));
  if (names == nullptr || library == nullptr || file == nullptr) return false;
  std::u16string name = path.substr(path.find_last_of(u'/') + 1);
  if (const size_t dot = name.find_last_of(u'.'); dot != std::u16string::npos && dot > 0) name.resize(dot);
  // Stored from the notes folder's own name on, as the module opener reads it.
  const std::string folder = UserFilesSubfolder(kInstalledNotesFolderEntry);
  const std::string folderName = std::filesystem::path(folder).filename().string();
  if (folderName.empty()) return false;
  std::u16string stored = AnsiToUStr(folderName) + u"\\" + path;
  for (char16_t& c : stored) if (c == u'/') c = u'\\';
  auto* rec = new TFolderRec();
  rec->name = name;
  rec->path = stored;
  AddUserNotesToLibrary(rec, *names, *library, *file);
  return true;
}

// A library folder of the module's name stands in the way of opening it.
bool LibraryEntryIsFolder(const TContentFileFacts& facts) {
  const int32_t kind = LibraryKindOf(facts.fDocClass);
  const TFolderArray* list = kind != 0 ? GetLibraryFolderList(kind) : nullptr;
  const std::u16string name = MacRomanToUStr(facts.fName);
  for (int32_t i = 1; list != nullptr && i <= list->Count(); ++i) {
    const TFolderRec* rec = list->GetFolderRec(i);
    if (rec != nullptr && rec->isFolder && rec->name == name) return true;
  }
  return false;
}

int32_t NotesFileCount() {
  const TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes);
  return names != nullptr ? names->Count() : 0;
}

bool NotesFileInstalled(const std::u16string& name) {
  const TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes);
  int32_t index = 0;
  return names != nullptr && names->FindIndex(UStrToMacRoman(name), index);
}

// A newly registered module's display settings, stored under its name at
// once: a text's from the default display made for its language (with the
// Unicode script font when its display asks for one), a tool's from the
// tool file's default display, a parallel's from its header.
void StoreModuleDefaults(int32_t moduleType, const TVersionInfoRec& header, TDisplaySettingsFile* displayFile) {
  if (displayFile == nullptr) return;
  const std::u16string name = MacRomanToUStr(header.fDocName);
  if (moduleType == kModuleTypeText) {
    std::unique_ptr<TVerseDisplayRec> pane =
        MakeVerseDisplayForLanguage(header.fLang, dynamic_cast<TTextSettingsFile*>(displayFile));
    if (pane == nullptr) return;
    TUnicodeScriptFonts fonts;
    TAppearanceSettingsFile appearance;
    appearance.GetUnicodeScriptFonts(fonts.greek, fonts.hebrew, fonts.syriac, fonts.arabic, fonts.uncial);
    if (std::unique_ptr<TTextDefaultRec> rec = MakeTextDefaultRec(header, *pane, &fonts))
      rec->StoreInSettings(name, *displayFile, true);
  } else if (moduleType == kModuleTypeTool) {
    TToolsDefaultRec rec(&header);
    if (auto* tools = dynamic_cast<TToolSettingsFile*>(displayFile)) {
      if (std::unique_ptr<THelpsDisplayRec> display = GetDefaultToolDisplay(*tools))
        rec.helpsDefault->helpsDisplay = std::move(display);
    }
    rec.StoreInSettings(name, *displayFile, true);
  } else if (moduleType == kModuleTypeParallel) {
    TParallelDefaultRec rec(&header);
    rec.StoreInSettings(name, *displayFile, true);
  }
}

// Type words of list 11010 in the order they decide a tool's category: the
// first word a module has wins.
constexpr std::pair<int16_t, int16_t> kTypeWordCategories[] = {
    {13, 1},  {18, 1},  {25, 21}, {23, 9},  {11, 8},  {10, 2},  {8, 16},  {16, 14}, {27, 13}, {14, 5},
    {12, 7},  {24, 12}, {17, 17}, {26, 6},  {19, 10}, {20, 11}, {9, 15},  {15, 18}, {22, 19}, {21, 20},
};
constexpr int16_t kToolFolderNamesList = 660;
constexpr int16_t kModuleTypeWordList = 11010;
constexpr int kToolCategoryCount = 21;

// The known tools of each category, from the modules' own information (type
// words compared ignoring case), and the names of the category folders.
bool ToolCategories(TToolCategories& categories) {
  categories.names.assign(kToolCategoryCount, {});
  EnsureModuleInfoList();
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  const std::u16string typesKey = ModuleInfoKey(kModuleInfoTypesKey);
  std::vector<std::string> words;
  for (const auto& entry : kTypeWordCategories) {
    std::string word;
    GetListStringMac(kModuleTypeWordList, entry.first, word);
    words.push_back(word);
  }
  for (int32_t i = 1; gModuleInfoList != nullptr && i <= gModuleInfoList->Count(); ++i) {
    auto* info = dynamic_cast<TDictionary*>(gModuleInfoList->Get(i));
    std::string name;
    TStrArray* types = nullptr;
    if (info == nullptr || !GetDictionaryStringOK(info, nameKey, name) || name.empty() ||
        !GetDictionaryStrArrayOK(info, typesKey, types))
      continue;
    std::unique_ptr<TStrArray> owned(types);
    for (size_t w = 0; w < words.size(); ++w) {
      bool has = false;
      for (int32_t t = 1; t <= owned->Count() && !has; ++t) has = EqualStr(owned->Get(t), words[w], true, false);
      if (has && !words[w].empty()) {
        categories.names[static_cast<size_t>(kTypeWordCategories[w].second - 1)].push_back(name);
        break;
      }
    }
  }
  categories.folderNames.clear();
  for (int16_t entry = 1; entry <= kToolCategoryCount + 1; ++entry) {
    std::string folder;
    GetListStringMac(kToolFolderNamesList, entry, folder);
    categories.folderNames.push_back(folder);
  }
  return true;
}

}  // namespace

void InstallModuleInstallServices() {
  gToolCategoriesHook = &ToolCategories;
  gStoreModuleDefaultsHook = &StoreModuleDefaults;
  gDocumentFileHooks.libraryEntryIsFolder = &LibraryEntryIsFolder;
  gDocumentFileHooks.notesFileCount = &NotesFileCount;
  gDocumentFileHooks.notesFileInstalled = &NotesFileInstalled;
  gModuleInstallHooks.folderOf = &ModuleFolderOf;
  gModuleInstallHooks.isInstalled = &ModuleInstalled;
  gModuleInstallHooks.registerOther = &RegisterUserFile;
}

void RemoveModuleInstallServices() {
  gToolCategoriesHook = nullptr;
  gStoreModuleDefaultsHook = nullptr;
  gDocumentFileHooks.libraryEntryIsFolder = nullptr;
  gDocumentFileHooks.notesFileCount = nullptr;
  gDocumentFileHooks.notesFileInstalled = nullptr;
  gModuleInstallHooks.folderOf = nullptr;
  gModuleInstallHooks.isInstalled = nullptr;
  gModuleInstallHooks.registerOther = nullptr;
}
