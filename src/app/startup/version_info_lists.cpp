#include "app/startup/version_info_lists.h"

#include <algorithm>

#include "app/commands/menu_command.h"
#include "framework/services/recent_modules.h"
#include "framework/services/keyboard_shortcuts.h"
#include "framework/target/menu_bar.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/files/binary_settings_file.h"
#include "foundation/string_arrays.h"
#include "platform/data/dictionary.h"
#include "settings/files/general_settings.h"
#include "settings/files/pref_file.h"
#include "settings/lists/recent_modules.h"
#include "settings/lists/search_ranges.h"
#include "platform/images/icon_measure.h"

namespace {

constexpr int16_t kSearchCommandWords = 10800;
constexpr int16_t kSearchCommandCount = 23;
constexpr int16_t kSearchCommandMenuItems = 21;

TMenu* MakeMenu(int32_t number) {
  TMenu* menu = GetMenuByNumber(number);
  return menu != nullptr ? menu : NewPopupMenu(number, "");
}

// A menu of entries first..last of a list, made only when it is new or empty.
void MakeListMenu(int32_t number, int16_t list, int16_t first, int16_t last) {
  TMenu* menu = MakeMenu(number);
  if (menu == nullptr || menu->CountItems() > 0) return;
  for (int16_t e = first; e <= last; ++e) AppendListMenuItem(menu, list, e);
}

}  // namespace

TCoreStringLists& CoreStringLists() {
  static TCoreStringLists lists;
  return lists;
}

std::u16string SearchCommandNameOf(int16_t entry, const std::u16string& word) {
  if (word == u"-") return word;
  return entry <= 7 ? u"<" + word + u">" : u"[" + word + u"]";
}

void LoadCoreStringLists() {
  TCoreStringLists& lists = CoreStringLists();
  lists = TCoreStringLists();
  for (int16_t n = 1; n <= kSearchCommandCount; ++n) {
    lists.searchCommands.push_back(SearchCommandNameOf(n, ListText(kSearchCommandWords, n)));
  }
  for (int16_t n = 1; n <= 90; ++n) {
    lists.bookNames.push_back(ListText(14303, n));
    lists.otherBookNames.push_back(ListText(14305, n));
  }
  const int16_t pairs = CountListStrings(14306);
  for (int16_t n = 1; n + 1 <= pairs; n += 2) lists.referenceWords[ListText(14306, n)] = ListText(14306, n + 1);
  for (int16_t n = 1; n <= 6; ++n) lists.searchScopes.push_back(ListText(9410, n));
}

std::string SyntaxDatabaseListName(const std::string& name, const std::u16string& documentName,
                                   const std::u16string& diagramSuffix, int32_t hebrewDatabase) {
  if (!diagramSuffix.empty() && documentName.size() >= diagramSuffix.size() &&
      documentName.compare(documentName.size() - diagramSuffix.size(), diagramSuffix.size(), diagramSuffix) == 0) {
    return name + "_diagram";
  }
  if (hebrewDatabase > 0) return name + "_" + std::to_string(hebrewDatabase);
  return name;
}

void MakeStartupPopupMenus() {
  for (int32_t number : {1114, 1115, 1116, 1117, 1118, 1128, 1129, 2806, 2884, 3700, 2983, 3653, 3655}) MakeMenu(number);
  for (int32_t number = 2900; number <= 2924; ++number) {
    if (number != 2920) MakeMenu(number);
  }
  MakeListMenu(1124, 9020, 1, 4);
  MakeListMenu(3701, 9301, 9, 11);
  MakeListMenu(3702, 9644, 1, 5);
  MakeListMenu(2920, 9142, 1, 3);
  for (int32_t number : {1650, 1651}) MakeListMenu(number, 8100, 1, CountListStrings(8100));

  // Menu 3001: items 1-8, 10, 11 and 13 take shortcuts 2-9, 10, 11 and 12.
  TMenu* display = MakeMenu(3001);
  if (display != nullptr && display->CountItems() == 0) {
    for (int16_t e = 1; e <= 13; ++e) AppendListMenuItem(display, 9250, e);
    const int16_t shortcuts[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8},
                                    {8, 9}, {10, 10}, {11, 11}, {13, 12}};
    for (const auto& s : shortcuts) SetMenuItemShortcut(display, s[0], 2808, s[1]);
  }

  // The search commands: "-" entries stay as disabled items.
  TMenu* commands = MakeMenu(kSearchCommandMenu);
  if (commands != nullptr && commands->CountItems() == 0) {
    const std::vector<std::u16string>& names = CoreStringLists().searchCommands;
    for (int16_t n = 1; n <= kSearchCommandMenuItems && n <= static_cast<int16_t>(names.size()); ++n) {
      AppendMenuItem(commands, names[n - 1]);
      if (names[n - 1] == u"-") DisableMenuItemByNum(commands, n);
    }
  }
}

void LoadRecentModules(const TFile* preferencesFolder) {
  if (gRecentModules == nullptr) gRecentModules = new TRecentModulesArray();
  if (gRecentModulesFile == nullptr) gRecentModulesFile = new TRecentModulesFile(preferencesFolder);
  gRecentModules->FreeAll();
  bool error = false;
  int32_t count = gRecentModulesFile->ReadInt32(kSettingsNumDataTypesType, 0, error, false);
  // A damaged count reads no more than the list ever holds.
  if (error || count < 0) count = 0;
  count = std::min(count, kMaxRecentModules);
  if (count > 0) gRecentModulesFile->ReadRecordArray(kRecentModuleType, *gRecentModules, count, -1, error, true);
  gRecentModulesFile->CloseThreadFile();
  if (error) gRecentModules->FreeAll();
}

void ReleaseRecentModules() {
  if (gRecentModules != nullptr) gRecentModules->FreeAll();
  delete gRecentModules;
  gRecentModules = nullptr;
  delete gRecentModulesFile;
  gRecentModulesFile = nullptr;
}

void LoadSearchRanges(const TFile* preferencesFolder) {
  TCoreStringLists& lists = CoreStringLists();
  lists.rangeNames.clear();
  lists.rangeDefinitions.clear();
  bool failed = false;
  TSearchRangesFile file(preferencesFolder, failed);
  bool error = false;
  int32_t count = failed ? 0 : file.GetLongInt(kSettingsNumDataTypesKey, 0, error);
  if (error || count < 0) count = 0;
  if (!failed && count == 0) {
    TUStrArray names;
    TStrArray definitions;
    LoadDefaultSearchRanges(names, definitions);
    TDictionaryList ranges;
    for (int32_t i = 1; i <= names.Count() && i <= definitions.Count(); ++i) {
      TDictionary* range = nullptr;
      NewDictionary(range);
      SetDictionaryUnicodeString(range, kRangeNameKey, names.Get(i));
      SetDictionaryString(range, kRangeDefinitionKey, definitions.Get(i));
      ranges.emplace_back(range);
    }
    count = static_cast<int32_t>(ranges.size());
    if (count > 0) file.SetCountedObjArray(kRangesInfoDictKey, std::move(ranges), true);
  }
  lists.rangeNames.push_back(ListText(9000, 30));
  for (int32_t i = 1; i <= count; ++i) {
    bool missing = false;
    TDictionaryPtr range = file.GetObj(kRangesInfoDictKey, i, missing);
    std::u16string name;
    std::string definition;
    if (missing || !range || !GetDictionaryUnicodeStringOK(range.get(), kRangeNameKey, name)) continue;
    GetDictionaryStringOK(range.get(), kRangeDefinitionKey, definition);
    lists.rangeNames.push_back(name);
    lists.rangeDefinitions.push_back(definition);
  }
}
