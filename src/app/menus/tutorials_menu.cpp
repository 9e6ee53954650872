#include "app/menus/tutorials_menu.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "app/core/app_core.h"
#include "documents/dialog_kinds/module_menus.h"
#include "foundation/data_folders.h"
#include "foundation/typed_arrays.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/records/tutorial_events.h"
#include "framework/services/tutorial_entries.h"
#include "framework/target/interface_language.h"
#include "platform/data/registry.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/files/general_settings.h"

TOpenTutorialHook gOpenTutorialHook = nullptr;

namespace {

constexpr int16_t kTutorialStrings = 1970;
constexpr int16_t kTutorialTable = 7;
constexpr int16_t kFolderNames = 10453;
constexpr int16_t kTutorialFolderEntry = 33;
constexpr int32_t kMaxRecentTutorials = 10;

// Offered (sorted), waiting for their requirements, and every file name read.
std::unique_ptr<TObjectArray> gOffered;
std::unique_ptr<TObjectArray> gWaiting;
std::vector<std::u16string> gKnownNames;

TTutorial* At(const TObjectArray& list, int32_t i) { return static_cast<TTutorial*>(list.Get(i)); }

bool LessIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return CompareUnicodeText(a, b, true) < 0;
}

bool Known(const std::u16string& name) {
  return std::binary_search(gKnownNames.begin(), gKnownNames.end(), name, LessIgnoringCase);
}

// The tutorial files of one folder, by name; none when it is missing.
std::vector<std::u16string> TutorialFiles(const std::string& folder) {
  std::vector<std::u16string> names;
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".atutor") continue;
    names.push_back(AnsiToUStr(entry.path().filename().string()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Drops every entry whose file has left the folders.
void DropGone(TObjectArray& list, const std::vector<std::u16string>& present) {
  for (int32_t i = list.Count(); i >= 1; --i) {
    const TTutorial* t = At(list, i);
    if (std::find(present.begin(), present.end(), t->fFileName) != present.end()) continue;
    list.DeleteAndFreeRange(i, 1);
  }
}

TMenu* NewGroupSubmenu(int16_t group, TMenu* menu, int16_t item) {
  if (group != 2 && group != 3) return nullptr;
  TMenuRefArray* list = ModuleSubmenus(group);
  const int32_t number = ModuleSubmenuBase(group) + list->Count() + 1;
  TMenu* submenu = NewPopupMenu(number, std::string());
  list->Add(submenu);
  SetItemSubmenu(menu, item, number);
  return submenu;
}

// One item (an entry of list 1970, or the title when entry is 0) with a new
// submenu of the group.
TMenu* AppendSubmenuItem(int16_t entry, const std::u16string& title, int16_t group, bool indent, TMenu* menu) {
  if (entry > 0) {
    AppendListMenuItem(menu, kTutorialStrings, entry);
  } else {
    AppendMenuItem(menu, title);
  }
  const auto item = static_cast<int16_t>(menu->CountItems());
  if (indent) IndentMenuItem(menu, item);
  return NewGroupSubmenu(group, menu, item);
}

std::u16string Translated(const std::u16string& key) {
  std::u16string shown;
  LocalizeString(key, kTutorialTable, shown);
  return shown.empty() ? key : shown;
}

void AppendName(TMenu* submenu, const std::u16string& name) {
  if (submenu != nullptr) AppendMenuItem(submenu, name);
}

TStrArray* RecentList() {
  if (gDefaultRec == nullptr) return nullptr;
  if (!gDefaultRec->fRecentTutorials) gDefaultRec->fRecentTutorials = std::make_unique<TStrArray>();
  return gDefaultRec->fRecentTutorials.get();
}

// Reads the new files, moves waiting tutorials whose requirements now hold,
// and keeps the offered list sorted.
void RefreshLists(const std::string& resourcesFolder, const std::string& userFolder) {
  if (!gOffered) gOffered = std::make_unique<TObjectArray>();
  if (!gWaiting) gWaiting = std::make_unique<TObjectArray>();
  const std::vector<std::u16string> shipped = TutorialFiles(resourcesFolder);
  const std::vector<std::u16string> own = TutorialFiles(userFolder);
  std::vector<std::u16string> all = shipped;
  all.insert(all.end(), own.begin(), own.end());
  DropGone(*gOffered, all);
  DropGone(*gWaiting, all);

  std::vector<TTutorial*> fresh;
  for (size_t i = 0; i < all.size(); ++i) {
    if (Known(all[i])) continue;
    const std::string& folder = i < shipped.size() || userFolder.empty() ? resourcesFolder : userFolder;
    bool loaded = false;
    bool met = false;
    auto* tutorial = new TTutorial(UStrToAnsi(all[i]), folder, loaded, met);
    if (!loaded) {
      delete tutorial;  // its name stays known, so it is not read again
    } else if (met) {
      fresh.push_back(tutorial);
    } else {
      gWaiting->Add(tutorial);
    }
  }
  for (int32_t i = gWaiting->Count(); i >= 1; --i) {
    TTutorial* t = At(*gWaiting, i);
    if (!t->RequirementsMet()) continue;
    gWaiting->Delete(i);
    fresh.push_back(t);
  }
  for (TTutorial* t : fresh) gOffered->Insert(t, InsertTutorialSorted(*t, *gOffered));
  std::sort(all.begin(), all.end(), LessIgnoringCase);
  gKnownNames = std::move(all);
}

void FillMenu(TMenu* menu, int32_t menuNumber, int16_t group) {
  AppendListMenuItem(menu, kTutorialStrings, 4);
  DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
  TMenu* easy = AppendSubmenuItem(5, {}, group, true, menu);
  TMenu* intermediate = AppendSubmenuItem(6, {}, group, true, menu);
  TMenu* advanced = AppendSubmenuItem(7, {}, group, true, menu);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kTutorialStrings, 8);
  DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));

  // Tags sorted ignoring case, each with the names that carry it.
  auto tagLess = [](const std::u16string& a, const std::u16string& b) { return LessIgnoringCase(a, b); };
  std::map<std::u16string, std::vector<std::u16string>, decltype(tagLess)> tags(tagLess);
  for (int32_t i = 1; i <= gOffered->Count(); ++i) {
    TTutorial* t = At(*gOffered, i);
    const std::u16string name = Translated(t->fName);
    if (t->fDifficulty == u"easy") AppendName(easy, name);
    else if (t->fDifficulty == u"intermediate") AppendName(intermediate, name);
    else if (t->fDifficulty == u"advanced") AppendName(advanced, name);
    for (int32_t k = 1; t->fTags != nullptr && k <= t->fTags->Count(); ++k) {
      tags[Translated(AnsiToUStr(t->fTags->Get(k)))].push_back(name);
    }
  }
  for (const auto& [tag, names] : tags) {
    TMenu* submenu = AppendSubmenuItem(0, tag, group, true, menu);
    for (const std::u16string& name : names) AppendName(submenu, name);
  }

  if (TStrArray* recent = RecentList(); recent != nullptr && recent->Count() > 0) {
    AppendSeparator(menu);
    TMenu* submenu = AppendSubmenuItem(11, {}, group, false, menu);
    for (int32_t i = recent->Count(); i >= 1; --i) {
      if (TTutorial* t = FindTutorialByName(AnsiToUStr(recent->Get(i)))) AppendName(submenu, Translated(t->fName));
    }
  }
  if (menuNumber == 231 && IsDevModeEnabled()) {
    AppendSeparator(menu);
    AppendMenuItem(menu, gTutorialRecording.load() != nullptr ? u"Stop Tutorial Recording"
                                                                : u"Start Recording Tutorial");
  }
}

}  // namespace

int32_t InsertTutorialSorted(const TTutorial& tutorial, const TObjectArray& list) {
  int32_t low = 1;
  int32_t high = list.Count() + 1;
  while (low < high) {
    const int32_t mid = (low + high) / 2;
    if (CompareUnicodeText(At(list, mid)->fSortName, tutorial.fSortName, true) < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

void BuildTutorialsMenuFrom(int32_t menuNumber, int16_t group, const std::string& resourcesFolder,
                            const std::string& userFolder) {
  TMenu* menu = GetMenuByNumber(menuNumber);
  // Built once per emptying; the program empties it on activation.
  if (menu == nullptr || menu->CountItems() > 0) return;
  RefreshLists(resourcesFolder, userFolder);
  FillMenu(menu, menuNumber, group);
}

void BuildTutorialsMenu(int32_t menuNumber, int16_t group) {
  std::string folderName;
  GetListStringMac(kFolderNames, kTutorialFolderEntry, folderName);
  if (folderName.empty()) return;
  std::string resources = GetResourcesFolderPath();
  if (!resources.empty() && resources.back() != '/') resources += '/';
  std::string user = gDataFolders.fUserFiles;
  if (!user.empty()) user += "/" + folderName;
  BuildTutorialsMenuFrom(menuNumber, group, resources + folderName, user);
}

TTutorial* FindTutorialByName(const std::u16string& name) {
  for (int32_t i = 1; gOffered && i <= gOffered->Count(); ++i) {
    if (EqualUStrLoose(At(*gOffered, i)->fName, name)) return At(*gOffered, i);
  }
  return nullptr;
}

void OpenTutorialByName(const std::u16string& name) {
  TTutorial* tutorial = FindTutorialByName(name);
  if (tutorial != nullptr && gOpenTutorialHook != nullptr) gOpenTutorialHook(*tutorial);
}

void EnglishTutorialTitle(std::u16string& title) {
  std::string language;
  GetInterfaceLanguage(language);
  std::u16string key;
  UnlocalizeString(title, language, kTutorialTable, key);
  if (!key.empty()) title = key;
}

void AddRecentTutorialName(TStrArray& recent, const std::string& name) {
  for (int32_t i = recent.Count(); i >= 1; --i) {
    if (recent.Get(i) == name) recent.Delete(i);
  }
  while (recent.Count() > kMaxRecentTutorials - 1) recent.Delete(1);
  recent.Add(name);
}

void AddRecentTutorial(const TTutorial& tutorial) {
  TStrArray* recent = RecentList();
  if (recent == nullptr) return;
  AddRecentTutorialName(*recent, UStrToAnsi(tutorial.fName));
  SaveGeneralSettings(true);
}

void ReleaseTutorialLists() {
  for (auto* list : {gOffered.get(), gWaiting.get()}) {
    if (list != nullptr) list->FreeAll();
  }
  gOffered.reset();
  gWaiting.reset();
  gKnownNames.clear();
}
