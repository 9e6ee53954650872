#include "app/wiring/program_settings_lists.h"

#include <algorithm>

#include "app/commands/menu_command.h"
#include "app/startup/version_info_lists.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/services/keyboard_shortcuts.h"
#include "platform/data/dictionary.h"
#include "settings/appearance/appearance_settings_file.h"
#include "settings/appearance/search_all_settings.h"
#include "settings/lists/combined_texts.h"
#include "settings/lists/external_websites.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/lists/search_ranges.h"
#include "settings/lists/small_settings_files.h"
#include "settings/files/settings_folders.h"
#include "settings/lists/user_groups.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/syntax_records.h"
#include "settings/texts/syntax_settings_file.h"

TUserGroup::TUserGroup() : modules(std::make_unique<TFolderArray>()) {}
TUserGroup::TUserGroup(TUserGroup&&) noexcept = default;
TUserGroup& TUserGroup::operator=(TUserGroup&&) noexcept = default;
TUserGroup::~TUserGroup() {
  if (modules != nullptr) modules->FreeAll();
}

TProgramSettingsLists::TProgramSettingsLists() = default;
TProgramSettingsLists::~TProgramSettingsLists() { Clear(); }

void TProgramSettingsLists::Clear() {
  // The arrays do not own their entries.
  if (favoriteFolders != nullptr) favoriteFolders->FreeAll();
  if (searchAllSets != nullptr) searchAllSets->FreeAll();
  favoritesFile.reset();
  favoriteNames.reset();
  favoritePaths.reset();
  favoriteFolders.reset();
  userGroupsFile.reset();
  userGroups.clear();
  interlinearsFile.reset();
  interlinears.clear();
  combinedTextsFile.reset();
  combinedTexts.clear();
  appearanceFile.reset();
  paperFile.reset();
  websitesFile.reset();
  websites.clear();
  searchAllSets.reset();
  syntaxDatabases.clear();
}

TProgramSettingsLists& ProgramSettingsLists() {
  static TProgramSettingsLists lists;
  return lists;
}

namespace {

// The names of list 9000 the five search-all sets go by.
constexpr int16_t kSearchAllNameEntries[] = {32, 33, 34, 41, 64};
constexpr int16_t kSyntaxSuffixList = 10400;
constexpr int16_t kDiagramSuffixEntry = 24;

// A file whose construction failed counts as an error and gives no list.
template <typename T>
bool Usable(const std::unique_ptr<T>& file, bool& error) {
  if (file == nullptr || file->ConstructionFailed()) {
    error = true;
    return false;
  }
  return true;
}

void LoadUserGroups(TProgramSettingsLists& lists, bool& error) {
  TObjectArray entries;
  bool readError = false;
  lists.userGroupsFile->ReadCountedRecordArray(kUserGroupEntryType, entries, readError, true);
  if (readError) {
    error = true;
    entries.FreeAll();
    return;
  }
  for (int32_t i = 1; i <= entries.Count(); ++i) {
    auto* entry = dynamic_cast<TUserGroupsDefaultRec*>(entries.Get(i));
    if (entry == nullptr || entry->folderRec == nullptr) continue;
    const std::u16string name = MacRomanToUStr(entry->entryName);
    if (entry->folderRec->isFolder) {
      TUserGroup group;
      group.name = name;
      lists.userGroups.push_back(std::move(group));
      continue;
    }
    // Modules before the first group header belong to no group.
    if (lists.userGroups.empty()) continue;
    auto* module = static_cast<TFolderRec*>(entry->folderRec->Clone());
    module->name = name;
    lists.userGroups.back().modules->Add(module);
  }
  entries.FreeAll();
}

}  // namespace

void ReloadProgramUserGroups() {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  if (lists.userGroupsFile == nullptr) return;
  std::vector<TUserGroup> kept = std::move(lists.userGroups);
  lists.userGroups.clear();
  bool error = false;
  LoadUserGroups(lists, error);
  // A file that cannot be read back leaves the groups as they were.
  if (error) lists.userGroups = std::move(kept);
}

std::vector<std::string> ReadSyntaxDatabaseNames(TNewSettingsFile& syntaxFile) {
  std::vector<std::string> names;
  bool error = false;
  TDictionaryPtr info = syntaxFile.GetObj(kSyntaxInfoKey, 0, error);
  if (error || info == nullptr) return names;
  const std::u16string diagramSuffix = ListText(kSyntaxSuffixList, kDiagramSuffixEntry);
  std::unique_ptr<TUStrArray> keys(GetDictionaryKeys(info.get()));
  if (keys == nullptr) return names;
  std::vector<std::u16string> sorted;
  for (int32_t i = 1; i <= keys->Count(); ++i) sorted.push_back(keys->Get(i));
  // The file's dictionary has no order of its own.
  std::sort(sorted.begin(), sorted.end());
  for (const std::u16string& key : sorted) {
    TDictionary* entry = nullptr;
    if (!GetDictionarySubDictionaryOK(info.get(), key, entry) || entry == nullptr) continue;
    std::u16string docName;
    GetDictionaryUnicodeStringOK(entry, u"syntaxinfo.docname", docName);
    int32_t hebrew = 0;
    if (!GetDictionaryLongIntOK(entry, u"syntaxinfo.hebrewdatabase", hebrew)) hebrew = 0;
    names.push_back(SyntaxDatabaseListName(UStrToMacRoman(key), docName, diagramSuffix, hebrew));
  }
  return names;
}

void LoadProgramSettingsLists(const TFile* preferencesFolder, bool& error) {
  ReleaseProgramSettingsLists();
  TProgramSettingsLists& lists = ProgramSettingsLists();

  lists.favoritesFile = std::make_unique<TWorkspaceFavsFile>(preferencesFolder);
  if (Usable(lists.favoritesFile, error)) {
    TUStrArray* names = nullptr;
    TUStrArray* paths = nullptr;
    TFolderArray* folders = nullptr;
    lists.favoritesFile->LoadFavorites(names, paths, folders);
    lists.favoriteNames.reset(names);
    lists.favoritePaths.reset(paths);
    lists.favoriteFolders.reset(folders);
  }

  lists.userGroupsFile = std::make_unique<TUserGroupsFile>(preferencesFolder);
  LoadUserGroups(lists, error);

  lists.interlinearsFile = std::make_unique<TInterlinearsFile>(preferencesFolder);
  if (Usable(lists.interlinearsFile, error)) {
    // An absent key is an empty list, not a damaged file.
    bool absent = false;
    lists.interlinears = lists.interlinearsFile->GetObjArray(kInterlinearInfoDictKey, absent);
  }
  lists.combinedTextsFile = std::make_unique<TCombinedTextSettingsFile>(preferencesFolder);
  if (Usable(lists.combinedTextsFile, error)) {
    bool absent = false;
    lists.combinedTexts = lists.combinedTextsFile->GetObjArray(kCombinedTextInfoDictKey, absent);
  }

  std::string appearancePath;
  if (preferencesFolder == nullptr) {
    lists.appearanceFile = std::make_unique<TAppearanceSettingsFile>();
  } else if (SettingsFilePathInFolder(SettingsFileNameForIndex(kAppearanceNameIndex, kPrefFileExtension),
                                      preferencesFolder, appearancePath)) {
    lists.appearanceFile = std::make_unique<TAppearanceSettingsFile>(appearancePath);
  } else {
    error = true;
  }
  lists.paperFile = std::make_unique<TPaperSettingsFile>(preferencesFolder);
  Usable(lists.paperFile, error);

  delete gKeyboardShortcutsFile;
  gKeyboardShortcutsFile = new TKeyboardShortcutsSettingsFile(preferencesFolder);
  if (gKeyboardShortcutsFile->ConstructionFailed()) error = true;

  lists.websitesFile = std::make_unique<TExternalWebsitesSettingsFile>(preferencesFolder);
  if (Usable(lists.websitesFile, error)) lists.websites = LoadExternalWebsites(*lists.websitesFile);

  lists.searchAllSets = std::make_unique<TSearchAllSettingsArray>();
  for (int16_t entry : kSearchAllNameEntries) {
    auto* set = new TSearchAllSettingsRec();
    set->setName = UStrToMacRoman(ListText(9000, entry));
    lists.searchAllSets->Add(set);
  }
}

void ReleaseProgramSettingsLists() {
  ProgramSettingsLists().Clear();
  delete gKeyboardShortcutsFile;
  gKeyboardShortcutsFile = nullptr;
}
