#pragma once
// The preference lists the main start-up step loads once for the whole run:
// favourite workspaces, user groups, interlinear and combined-text sets, the
// appearance, paper and shortcut files, the external web sites, the search-all
// set names and the syntax database names. Released at shut-down.
#include <memory>
#include <string>
#include <vector>

#include "settings/files/pref_file.h"

class TAppearanceSettingsFile;
class TCombinedTextSettingsFile;
class TExternalWebsitesSettingsFile;
class TFile;
class TFolderArray;
class TInterlinearsFile;
class TPaperSettingsFile;
class TSearchAllSettingsArray;
class TUStrArray;
class TUserGroupsFile;
class TWorkspaceFavsFile;

struct TUserGroup {
  std::u16string name;
  std::unique_ptr<TFolderArray> modules;  // owns its entries
  TUserGroup();
  TUserGroup(TUserGroup&&) noexcept;
  TUserGroup& operator=(TUserGroup&&) noexcept;
  ~TUserGroup();
};

struct TProgramSettingsLists {
  std::unique_ptr<TWorkspaceFavsFile> favoritesFile;
  std::unique_ptr<TUStrArray> favoriteNames;
  std::unique_ptr<TUStrArray> favoritePaths;
  std::unique_ptr<TFolderArray> favoriteFolders;  // owns its entries

  std::unique_ptr<TUserGroupsFile> userGroupsFile;
  std::vector<TUserGroup> userGroups;

  std::unique_ptr<TInterlinearsFile> interlinearsFile;
  TDictionaryList interlinears;
  std::unique_ptr<TCombinedTextSettingsFile> combinedTextsFile;
  TDictionaryList combinedTexts;

  std::unique_ptr<TAppearanceSettingsFile> appearanceFile;
  std::unique_ptr<TPaperSettingsFile> paperFile;
  std::unique_ptr<TExternalWebsitesSettingsFile> websitesFile;
  TDictionaryList websites;

  std::unique_ptr<TSearchAllSettingsArray> searchAllSets;  // five named sets, owns them
  std::vector<std::string> syntaxDatabases;

  TProgramSettingsLists();
  ~TProgramSettingsLists();
  // Frees every list and file; the lists are empty again.
  void Clear();
};

// Empty until the start-up step loads them.
TProgramSettingsLists& ProgramSettingsLists();

// Loads every list from the preferences folder (nil: the program's own). A
// file that cannot be made or read leaves its list empty and sets error; the
// other lists are loaded all the same. The shortcut file becomes the one the
// framework's shortcut look-up reads.
void LoadProgramSettingsLists(const TFile* preferencesFolder, bool& error);
void ReleaseProgramSettingsLists();
// The user groups read again from their file (after the Library wrote it).
void ReloadProgramUserGroups();

// The syntax database names of the syntax settings file's module entries.
std::vector<std::string> ReadSyntaxDatabaseNames(TNewSettingsFile& syntaxFile);
