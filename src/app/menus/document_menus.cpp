#include "app/menus/document_menus.h"

#include "app/commands/document_menu_items.h"
#include "app/commands/menu_command.h"
#include "app/menus/menu_refresh.h"
#include "app/sessions/find_commands.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/documents/document.h"
#include "framework/services/keyboard_shortcuts.h"
#include "framework/target/menu_bar.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/folder_listing.h"
#include "platform/images/icon_measure.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/windows/cursors.h"
#include "settings/records/syntax_module_headers.h"

void (*gDocumentMenuFactsProc)(TDocument* document, TDocumentMenuFacts& facts) = nullptr;
int16_t (*gSyntaxDatabaseKindProc)(const std::string& name, bool greek) = nullptr;

namespace {

constexpr int16_t kSearchMenu = 131;
constexpr int16_t kReferenceMenu = 203;
constexpr int16_t kSearchWindowMenu = 205;
constexpr int16_t kSearchTitles = 9060;
constexpr int16_t kSearchWindowTitles = 9015;
constexpr int16_t kSearchWindow = 1;
constexpr int16_t kParallelWindow = 7;
constexpr int16_t kUserNotesWindow = 9;
constexpr int16_t kSearchAllWindow = 15;
const std::u16string kEllipsis = u"\u2026";

int16_t gTagMenuLastItem = 0;

bool IsToolWindow(int16_t kind) { return kind == 6 || kind == 17; }

TDocumentMenuFacts FactsOf(TDocument* document) {
  TDocumentMenuFacts facts;
  if (document == nullptr) return facts;
  int16_t language = 0;
  facts.entryFocus = document->GetKeyboardLanguage(language);
  facts.altHeld = IsAltKeyDown();
  if (gDocumentMenuFactsProc != nullptr) gDocumentMenuFactsProc(document, facts);
  return facts;
}

int16_t SyntaxKind(const std::string& name, bool greek) {
  return gSyntaxDatabaseKindProc != nullptr ? gSyntaxDatabaseKindProc(name, greek) : 0;
}

bool SyntaxFilesExist() {
  if (gSyntaxModulesFolder.empty()) return false;
  TFile* folder = nullptr;
  int16_t err = 0;
  std::u16string path = gSyntaxModulesFolder;
  if (path.back() != u'/') path += u'/';
  if (!GetFileFromFullPathOK(path, err, folder)) {
    DisposeTFile(folder);
    return false;
  }
  TUStrArray names;
  GetFileNamesInFolder(folder, kSearchPattern, u"*.syntax", 0, names, false);
  DisposeTFile(folder);
  return names.Count() > 0;
}

void AppendIndented(TMenu* menu, int16_t list, int16_t entry) {
  AppendMenuItem(menu, ListText(list, entry));
  const auto position = static_cast<int16_t>(menu->CountItems());
  IndentMenuItem(menu, position);
  EnableItem(menu, position, true);
}

void ReplaceFirstCharacter(TMenu* menu, int16_t item, char16_t c) {
  std::u16string title;
  GetMenuItemTitle(menu, item, title);
  if (title.empty() || title[0] == c) return;
  title[0] = c;
  SetMenuItemText(menu, item, title);
}

// A list title keeps its "&" as the mnemonic marker, as the items built from
// the menu lists do.
void SetTitle(TMenu* menu, int16_t item, int16_t list, int16_t entry) {
  if (!ListText(list, entry).empty()) SetMenuItemListText(menu, list, entry, item);
}

// The title entry (list 9060) of item 1 of the search menu.
int16_t TaggedSearchTitle(const TDocumentMenuFacts& f) {
  if (!f.tagged) return 8;
  if (f.altHeld && f.rootsLoaded && (f.language == 2 || f.language == 3)) return 5;
  if (f.searchType == 3 && f.language == 3 && f.partType6) return 3;
  return 7;
}

// What Find… opens for the kind is built: the map's and the timeline's find
// dialogs, the library's own search field, the find bar of other documents.
bool FindDialogBuilt(int16_t kind) {
  const TDocumentItemHooks& d = gDocumentItemHooks;
  if (kind == 10) return d.findSiteDialog != nullptr;
  if (kind == 18) return d.findEventDialog != nullptr;
  if (kind == 80) return true;
  return d.openFindReplace != nullptr;
}

}  // namespace

int16_t TagMenuLastFixedItem() { return gTagMenuLastItem; }

void FillTagMenu(TMenu* menu, int16_t language, const std::string& name) {
  if (menu == nullptr) return;
  const bool greek = language == 1 || language == 2;
  const bool syntaxFour = language == 3 && SyntaxKind(name, false) == 4;
  const int16_t syntaxKind = SyntaxKind(name, greek);
  const bool septuagint = greek && name.compare(0, 3, "LXX") == 0;
  const int16_t list = syntaxFour ? 4500 : greek ? 5000 : 6000;
  const int16_t count = CountListStrings(list);
  for (int16_t n = 1; n <= count; ++n) {
    bool dialog = true;
    if (!syntaxFour) {
      if (greek) {
        dialog = n != 6 && n != 12 && !(n == 5 && septuagint);
      } else {
        dialog = n != 3;
      }
    }
    AppendMenuItem(menu, ListText(list, n) + (dialog ? kEllipsis : std::u16string()));
    EnableItem(menu, static_cast<int16_t>(menu->CountItems()), !(n == 5 && septuagint));
  }
  AppendSeparator(menu);
  DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
  AppendMenuItem(menu, ListText(9000, 38));
  SetMenuItemShortcut(menu, static_cast<int16_t>(menu->CountItems()), 2806, 22);
  AppendMenuItem(menu, ListText(9000, 37));
  SetMenuItemShortcut(menu, static_cast<int16_t>(menu->CountItems()), 2806, 23);
  for (int16_t item = count + 2; item <= count + 3; ++item) {
    EnableItem(menu, item, true);
    uint8_t key = 0;
    int32_t modifiers = 0;
    GetItemShortcut(menu, item, key, modifiers);
    if (key != 0) SetItemShortcut(menu, item, key, modifiers & kShortcutShift);
  }
  gTagMenuLastItem = static_cast<int16_t>(count + 3);
  if (language == 7 || !SyntaxFilesExist()) return;
  AppendSeparator(menu);
  DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
  int16_t heading = 0;
  if (greek) {
    heading = 7;
  } else if (syntaxKind == 0) {
    heading = 8;
  } else if (syntaxKind == 3) {
    heading = 9;
  } else if (syntaxKind == 4) {
    heading = 10;
  }
  if (heading != 0) {
    AppendMenuItem(menu, ListText(5505, heading));
    DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
  }
  const int16_t kind = greek ? 0 : syntaxKind;
  if (kind == 0) {
    for (int16_t e = 3; e <= 15; ++e) AppendIndented(menu, 5506, e);
  } else if (kind == 3) {
    for (int16_t e = 1; e <= 30; ++e) AppendIndented(menu, 5605, e);
  } else if (kind == 4) {
    for (int16_t e = 1; e <= 10; ++e) AppendIndented(menu, 3500, e);
  }
}

void UpdateSearchCommandMenu(TMenu* menu, TDocument* document, const TDocumentMenuFacts& f) {
  if (menu == nullptr) return;
  const int16_t kind = document != nullptr ? document->GetDocKind() : 0;
  const bool entry = document != nullptr && f.entryFocus;
  const bool search = entry && kind == kSearchWindow;
  const bool tool = entry && IsToolWindow(kind);
  const bool parallel = entry && kind == kParallelWindow;
  const bool all = (entry && kind == kSearchAllWindow) || f.toolbarFieldFocus;
  for (int16_t item = 1; item <= 21; ++item) {
    bool on = false;
    switch (item) {
      case 1: case 2: case 3: case 4: case 9: on = search || tool || parallel || all; break;
      case 5: case 6: case 7: case 21: case 20: on = search || tool || all; break;
      case 10: on = search || all || (tool && f.language == 3); break;
      case 11: case 12: case 13: case 15: case 16: on = search || all; break;
      case 14: on = tool || all; break;
      case 17: on = all || (search && f.flag10); break;
      case 18: on = all || (search && (f.tagged || f.flag10)); break;
      case 19: on = all || (search && f.corpus == 0); break;
      default: break;
    }
    EnableItem(menu, item, on);
  }
}

void UpdateSearchWindowSubmenu(TMenu* menu, TDocument* document, const TDocumentMenuFacts& f) {
  if (menu == nullptr) return;
  const bool search = document != nullptr && document->GetDocKind() == kSearchWindow;
  if (search) {
    if (f.language == 1 && !f.tagged) {
      SetTitle(menu, 3, kSearchWindowTitles, 3);
      SetMenuItemShortcut(menu, 3, 2805, 7);
      EnableItem(menu, 3, true);
    } else if (f.language == 3 && f.tagged) {
      SetTitle(menu, 3, kSearchWindowTitles, 4);
      SetMenuItemShortcut(menu, 3, 2805, 8);
      EnableItem(menu, 3, true);
    } else {
      EnableItem(menu, 3, false);
    }
    EnableItem(menu, 4, true);
    EnableItem(menu, 5, true);
    EnableItem(menu, 6, f.hasPericopes);
  } else {
    for (int16_t item = 3; item <= 6; ++item) EnableItem(menu, item, false);
  }
  const int16_t shortcuts[][2] = {{1, 4}, {4, 5}, {5, 6}, {6, 9}};
  for (const auto& s : shortcuts) SetMenuItemShortcut(menu, s[0], 2805, s[1]);
}

void UpdateReferenceSubmenu(TMenu* menu, TDocument* document, bool disabled) {
  if (menu == nullptr) return;
  bool search = false, typeOne = false, tagged = false, scripture = false, notes = false, toolWindow = false;
  const int16_t kind = document != nullptr ? document->GetDocKind() : 0;
  if (document != nullptr && !disabled) {
    const TDocumentMenuFacts f = FactsOf(document);
    if (kind == kSearchWindow) {
      search = true;
      typeOne = f.searchType == 1;
      tagged = !typeOne && f.tagged;
    } else if (IsToolWindow(kind)) {
      search = toolWindow = true;
      scripture = f.fieldInRange && f.scripture;
    } else if (kind == kParallelWindow) {
      scripture = f.scripture;
      search = !f.scripture;
    } else if (kind == kUserNotesWindow) {
      notes = f.noteMode == 1;
    } else if (kind == kSearchAllWindow) {
      notes = f.searchAllKind == 5;
      search = !notes;
    }
  }
  const bool searchWindowNotType1 = kind == kSearchWindow && search && !typeOne;
  EnableItem(menu, 1, scripture || (search && !typeOne));
  EnableItem(menu, 2, scripture || (search && !typeOne));
  EnableItem(menu, 3, search);
  EnableItem(menu, 4, search && !typeOne);
  const bool verses = scripture || notes || (search && typeOne);
  EnableItem(menu, 5, scripture || notes || search);
  EnableItem(menu, 6, scripture || notes || search);
  const bool european = GetBoolSetting(kSettingUseEuropeanVerseNotation);
  ReplaceFirstCharacter(menu, 5, european && verses ? u'.' : u',');
  EnableItem(menu, 7, search && tagged);
  EnableItem(menu, 8, search && !typeOne);
  EnableItem(menu, 9, searchWindowNotType1);
  EnableItem(menu, 10, searchWindowNotType1);
  EnableItem(menu, 11, searchWindowNotType1 || toolWindow);
  for (int16_t item = 13; item <= 16; ++item) EnableItem(menu, item, verses);
  if (verses) ReplaceFirstCharacter(menu, 14, european ? u',' : u':');
}

void UpdateDocumentMenus(TDocument* document, bool disabled, bool sheet) {
  TMenu* menu = GetMenuByNumber(kSearchMenu);
  const bool testing = document != nullptr && !disabled && !sheet;
  TDocument* doc = testing ? document : nullptr;
  const TDocumentMenuFacts f = FactsOf(doc);
  const int16_t kind = doc != nullptr ? doc->GetDocKind() : 0;
  const bool entry = doc != nullptr && f.entryFocus;
  bool canFind = false;
  bool canReplace = false;
  if (doc != nullptr) doc->GetFindReplaceSupport(canFind, canReplace);
  // The entry-and-range test of items 2 and 3.
  bool entryAndRange = false;
  if (kind == kSearchWindow || kind == kParallelWindow) entryAndRange = entry;
  if (IsToolWindow(kind)) entryAndRange = entry && f.fieldInRange;
  if (kind == kSearchAllWindow) entryAndRange = entry && f.searchAllKind >= 1 && f.searchAllKind <= 4;
  const bool toolbarField = doc != nullptr && f.toolbarFieldFocus;
  if (menu != nullptr) {
    const bool searchWindow = kind == kSearchWindow;
    SetTitle(menu, 1, kSearchTitles, TaggedSearchTitle(f));
    EnableItem(menu, 1, searchWindow && (f.tagged || f.flag10) && entry);
    SetItemCtrlShortcut(menu, 1, 'L', 0);
    int16_t second = 2;
    if (f.tagged && doc != nullptr) {
      second = 1;
    } else if (f.scripture && (IsToolWindow(kind) || kind == kParallelWindow)) {
      second = 26;
    }
    SetTitle(menu, 2, kSearchTitles, second);
    EnableItem(menu, 2, entryAndRange);
    SetMenuItemShortcut(menu, 2, 2805, 2);
    EnableItem(menu, 3, searchWindow && entryAndRange);
    SetMenuItemShortcut(menu, 3, 2805, 3);
    EnableItem(menu, 4, toolbarField || entry && (kind == kSearchWindow || IsToolWindow(kind) || kind == kParallelWindow ||
                                  kind == kSearchAllWindow));
    const bool references = toolbarField || entry && (kind == kSearchWindow || IsToolWindow(kind) || kind == kParallelWindow ||
                                      kind == kSearchAllWindow);
    EnableItem(menu, 5, references || (kind == kUserNotesWindow && f.noteMode == 1));
    EnableItem(menu, 8, kind == kSearchWindow || IsToolWindow(kind) || kind == kParallelWindow ||
                            kind == kSearchAllWindow || kind == kUserNotesWindow);
    EnableItem(menu, 10, !disabled);
    SetTitle(menu, 10, kSearchTitles, 4);
    SetTitle(menu, 12, kSearchTitles, kind == 10 ? 22 : kind == 18 ? 23 : kind == 80 ? 24 : 21);
    const bool findable = canFind || kind == 10 || kind == 18 || kind == 21 || kind == 80;
    EnableItem(menu, 12, findable && FindDialogBuilt(kind));
    // Finding again needs a text to find (Use Selection for Find gives one).
    const bool findAgain = canFind && !CurrentFindText().empty();
    EnableItem(menu, 13, findAgain);
    EnableItem(menu, 14, findAgain);
    EnableItem(menu, 15, canFind && doc->HasSelection());
    // Replacing stays with the find bar of each document.
    EnableItem(menu, 17, false);
    const int16_t entries[][2] = {{10, 10}, {12, 11}, {13, 12}, {14, 13}, {15, 14}, {17, 15}};
    for (const auto& e : entries) SetMenuItemShortcut(menu, e[0], 2805, e[1]);
  }
  UpdateSearchCommandMenu(GetMenuByNumber(kSearchCommandMenu), doc, f);
  UpdateReferenceSubmenu(GetMenuByNumber(kReferenceMenu), doc, disabled);
  if (TMenu* tags = GetMenuByNumber(kTagSubmenu)) {
    DeleteAllMenuItems(tags);
    bool tagsApply = false;
    int16_t language = 0;
    std::string name;
    if (testing && gMenuCommandHooks.frontTextInfo != nullptr &&
        gMenuCommandHooks.frontTextInfo(tagsApply, language, name) && tagsApply) {
      FillTagMenu(tags, language, name);
    }
    if (menu != nullptr) EnableItem(menu, 6, tags->CountItems() > 0);
  }
  UpdateSearchWindowSubmenu(GetMenuByNumber(kSearchWindowMenu), doc, f);
}
