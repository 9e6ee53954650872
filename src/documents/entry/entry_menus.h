#pragma once
// The context menus of entry windows: the entry field's menu (clipboard,
// search ranges, history, search options, document, reference and tag
// submenus) and the content menus of construct, search-all and notes
// windows. Choices become the application's pending command.

#include <cstdint>
#include <string>
#include <vector>

class TEntryDoc;
class TMenu;
class TMenuRefArray;
class TObj;

inline constexpr int16_t kEntryContextMenu = 2400;
inline constexpr int16_t kRangesSubmenu = 501;
inline constexpr int16_t kHistorySubmenu = 502;
inline constexpr int16_t kOptionsSubmenu = 503;
inline constexpr int16_t kReferenceSubmenu = 203;
inline constexpr int16_t kEntryMenuList = 9300;
inline constexpr int16_t kSearchOptionList = 9301;
inline constexpr int16_t kSearchAllRangeList = 9302;
inline constexpr int16_t kContentMenuList = 9209;
inline constexpr int16_t kNotesMenuList = 9210;

// Submenus that the application supplies.
enum : int16_t { kDocumentSubmenuTag = -1, kTagSubmenuTag = -2 };

struct TEntryMenuItem {
  int16_t list = kEntryMenuList;
  int16_t index = 0;  // 0: separator
  char mark = ' ';
  bool enabled = true;
  int16_t submenu = 0;  // 0 none; 501-503, 203, or a tag above
};

// What the entry menu needs to know of its window.
struct TEntryMenuState {
  int16_t kind = 1;
  bool hasSelection = false;
  bool entryEmpty = true;
  int16_t optionMode = 0;
  bool altSearchKind = false;
  int32_t item3Value = 0;  // kind 15
  bool moduleTagged = false;
  bool tagSubmenuEmpty = false;
};
void BuildEntryMenuItems(const TEntryMenuState& state, std::vector<TEntryMenuItem>& items);

// The search-option submenu (list 9301 indexes), at most three items.
struct TSearchOptionState {
  bool tagged = false;
  bool hasPart6 = false;
  bool keyNumbered = false;
  bool rootsLoaded = false;
  int32_t searchType = 0;
};
void BuildSearchOptionItems(const TSearchOptionState& state, std::vector<int16_t>& indexes);
// The special code of option item n (1..3).
int16_t SearchOptionCode(const TSearchOptionState& state, int16_t item);

// The application's pending command (a menu and item, or a special code
// below 0, with optional texts and module).
struct TPendingCommand {
  int16_t menu = 0;
  int16_t item = 0;
  std::string bytes;
  std::u16string text;
  TObj* module = nullptr;
  bool set = false;
};
// The application carries pending commands out; the hook hands one over.
using TPendingCommandHook = void (*)(const TPendingCommand& command);
extern TPendingCommandHook gPendingCommandHook;

// The search-all kind of a document language (ranges submenu).
int16_t SearchAllKindForLanguage(int16_t language);

// Entry menu choices (menu 2400, 203, 501, 502, 503 ...) as a pending command;
// ranges and history are carried out at once. Answers the command (set
// false when the choice is handled here or does nothing).
TPendingCommand EntryMenuChoice(TEntryDoc* document, int16_t menuNumber, int16_t item, const std::u16string& title);
// Content menu choices of construct (2), search-all (15) and notes (9) windows.
TPendingCommand ContentMenuChoice(TEntryDoc* document, int16_t menuNumber, int16_t item,
                                  const std::u16string& submenuTitle);
void BuildContentMenuItems(int16_t kind, bool hasSelection, std::vector<TEntryMenuItem>& items);

// The application's side of the entry menus.
struct TEntryMenuHooks {
  int16_t (*documentSubmenuNumber)() = nullptr;
  int16_t (*tagSubmenuNumber)() = nullptr;
  void (*fillDocumentSubmenu)(TMenu* menu) = nullptr;
  void (*fillReferenceSubmenu)(TMenu* menu) = nullptr;
  // Fills the tag submenu; false when it stays empty.
  bool (*fillTagSubmenu)(TMenu* menu) = nullptr;
  void (*fillRangesSubmenu)(TMenu* menu) = nullptr;
  // Runs the entry as a research over all modules with a named range.
  void (*runSearchAll)(TEntryDoc* document, const std::u16string& rangeName, int16_t kind) = nullptr;
  // The document's module: tagged, part of type 6, key numbers, roots loaded.
  void (*moduleState)(TEntryDoc* document, TSearchOptionState& state) = nullptr;
  // The names of the open search tabs (construct window's submenu).
  void (*searchTabNames)(std::vector<std::u16string>& names) = nullptr;
};
extern TEntryMenuHooks gEntryMenuHooks;

bool BuildEntryContextMenu(TEntryDoc* document, TMenu* menu, TMenuRefArray* subMenus);
bool BuildContentContextMenu(TEntryDoc* document, TMenu* menu, TMenuRefArray* subMenus);
