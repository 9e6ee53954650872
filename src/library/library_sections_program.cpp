// The library tree's sources in the running program: the library files the
// start-up step opened, the recent modules, favourite workspaces, user groups
// and bookmarks the program keeps, and the folders of the user's files.

#include <algorithm>
#include <memory>

#include "app/core/app_core.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/lower_layer_services.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/services/recent_modules.h"
#include "framework/target/interface_language.h"
#include "library/library_sections.h"
#include "modules/wordmaps/word_map.h"
#include "modules/wordmaps/word_map_list.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/text/string_lists.h"
#include "settings/appearance/installed_modules.h"
#include "settings/files/general_settings.h"
#include "settings/lists/user_groups.h"
#include "settings/records/library_lists.h"
#include "settings/records/syntax_module_headers.h"

namespace {

// Entries of the folder-name list: the stacks and papers folders of the
// user's files, and the program's own folder inside them.
constexpr int16_t kStacksFolderEntry = 47;
constexpr int16_t kPapersFolderEntry = 48;
constexpr int16_t kOwnSubfolderEntry = 52;

void SaveOpenStatus() { SaveGeneralSettings(true); }

// The folder the start-up made for the entry, else where it belongs.
std::u16string UserFolder(int16_t entry) {
  std::string path = gDataFolders.Folder(entry);
  if (path.empty()) path = UserFilesSubfolder(entry);
  return AnsiToUStr(path);
}

std::vector<TLibraryWordMap> ProgramWordMaps() {
  std::vector<TLibraryWordMap> maps;
  const std::vector<std::shared_ptr<TWordMap>> loaded = GetLoadedWordMaps();
  for (const std::string& fileName : GetWordMapFileList()) {
    TLibraryWordMap map;
    map.fileName = MacRomanToUStr(fileName);
    const std::string stem = fileName.substr(0, fileName.rfind('.'));
    for (const std::shared_ptr<TWordMap>& held : loaded) {
      if (held != nullptr && EqualStr(held->fName1, stem, true, true)) {
        map.title = MacRomanToUStr(held->GetDisplayName());
        break;
      }
    }
    maps.push_back(std::move(map));
  }
  return maps;
}

}  // namespace

TLibrarySources ProgramLibrarySources() {
  TLibrarySources sources;
  sources.textLibrary = KindLibraryFile(kLibraryTexts);
  sources.toolLibrary = KindLibraryFile(kLibraryTools);
  sources.parallelLibrary = KindLibraryFile(kLibraryParallels);
  sources.userToolLibrary = KindLibraryFile(kLibraryUserTools);
  sources.userNotesLibrary = KindLibraryFile(kLibraryUserNotes);
  sources.recentModules = gRecentModules;
  TProgramSettingsLists& lists = ProgramSettingsLists();
  sources.userGroups = lists.userGroupsFile.get();
  sources.favoriteNames = lists.favoriteNames.get();
  sources.favoriteFolders = lists.favoriteFolders.get();
  sources.bookmarks = gBookmarks;
  sources.wordMaps = ProgramWordMaps();
  sources.syntaxFolder = gSyntaxModulesFolder;
  sources.stacksFolder = UserFolder(kStacksFolderEntry);
  sources.papersFolder = UserFolder(kPapersFolderEntry);
  GetListString(gFolderNameList, kOwnSubfolderEntry, sources.ownSubfolder);
  if (gDefaultRec != nullptr) {
    sources.openStatus = gDefaultRec->fLibraryMyStuffOpenStatus.get();
    sources.saveOpenStatus = &SaveOpenStatus;
  }
  sources.hasMaps = GetBoolSetting(kSettingHasMapsInstalled);
  sources.hasTimelines = GetBoolSetting(kSettingHasTimesInstalled);
  return sources;
}
