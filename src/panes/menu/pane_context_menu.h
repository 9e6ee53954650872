#pragma once
// The right-click menu of a pane (pop-up menu 2400). Its layout follows what
// the pane shows: no module, a tool, or a text. A choice never acts by
// itself: it becomes the application's pending command (menu number, item,
// texts and the pane's module), which the application core runs at its next
// command event.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/entry/entry_menus.h"
#include "foundation/rect_record.h"

class TDocument;
class TMenu;
class TMenuRefArray;
class TProtoPane;
class TProtoPaneDoc;
class TProtoVersion;

inline constexpr int16_t kPaneContextMenu = 2400;
// String lists of the menu's texts.
inline constexpr int16_t kPaneMenuItemList = 9300;
inline constexpr int16_t kPaneMenuTitleList = 9210;
inline constexpr int16_t kVerseDisplayList = 9301;
inline constexpr int16_t kCopyKindList = 9302;
inline constexpr int16_t kSearchKindList = 9303;
inline constexpr int16_t kSyntaxItemList = 9162;
// Fixed menus attached to a text's menu, and the style menus of a long
// highlight-style submenu.
inline constexpr int16_t kParallelWindowsMenu = 151;
inline constexpr int16_t kLayoutModeMenu = 146;
inline constexpr int16_t kFirstStyleMenu = 1650;
inline constexpr int16_t kSecondStyleMenu = 1651;
// The numbered pop-ups: 500 + n for submenu n, 5000 + n for the user-file
// folders, 20001-24999 for module lists.
inline constexpr int32_t kPaneSubmenuBase = 500;
inline constexpr int32_t kUserFileMenuBase = 5000;
inline constexpr int32_t kFirstModuleListMenu = 20001;
inline constexpr int32_t kLastModuleListMenu = 24999;
// The module-menu kinds (their folder pop-ups' lists) of those ranges.
inline constexpr int16_t kUserFileMenuKind = 1;
inline constexpr int16_t kModuleListMenuKind = 4;
// The document kind of user-made modules' windows.
inline constexpr int16_t kUserModuleDocKind = 17;

// Keys of the view's parameter dictionary while a choice is pending.
inline constexpr char16_t kSubmenuStartKey[] = u"com.brackwyn.Quorvandel.rightclick.submenuStart";
inline constexpr char16_t kSubmenuStopKey[] = u"com.brackwyn.Quorvandel.rightclick.submenuStop";

enum class EPaneMenuLayout { kNoModule, kTool, kText };
EPaneMenuLayout PaneMenuLayoutOf(const TProtoVersion* module);
// The number of items of a layout: 6, 24 or 31.
int16_t PaneMenuItemCount(EPaneMenuLayout layout);

// What the menus ask of the module beyond its kind.
bool IsTaggedOrKeyNumbered(const TProtoVersion* module);

// The services of other layers that fill some of the submenus; nil members
// leave their submenu empty (it is still made, numbered and attached).
struct TPaneMenuServices {
  // Copy kinds by module (n = 1, 3 entries for a tool, 5 for a text) and the
  // further copy submenu (n = 4).
  void (*fillCopyKinds)(int32_t n, TMenu* menu, const TProtoVersion* module) = nullptr;
  // Search kinds by language (502); nil uses the installed texts of the
  // module's language group.
  void (*fillSearchKinds)(TMenu* menu, const TProtoVersion* module) = nullptr;
  // The module list (508) and the further list of 510.
  void (*fillModuleList)(TMenu* menu, const TProtoVersion* module) = nullptr;
  void (*fillSubmenu510)(TMenu* menu, const TProtoVersion* module) = nullptr;
  // The user files (509) with one folder pop-up each, made as module
  // submenus of kind 1 (5000 + their position in that list); start and stop
  // are that list's counts before and after the folders.
  void (*fillUserFiles)(TMenu* menu, TMenuRefArray* menus, int32_t& start, int32_t& stop) = nullptr;
  // The names of the current highlight file's styles; nil reads the open file.
  void (*hiliteStyleNames)(std::vector<std::u16string>& names) = nullptr;
  // Whether the roots database of a language (2 Greek, 3 Hebrew) is loaded.
  bool (*rootsLoaded)(int16_t language) = nullptr;
  // The other open windows of kind 5 whose module has that corpus, as
  // (window title, document), in window order; nil walks the application's
  // windows.
  void (*parallelWindows)(TProtoPane* pane, int16_t corpus,
                          std::vector<std::pair<std::u16string, TDocument*>>& windows) = nullptr;
  // The open notes files (names without extension, in order) that hold a
  // note of the verse, and those that can take a new one.
  void (*verseNotesFiles)(TProtoPane* pane, int32_t verse, std::vector<std::u16string>& withNote,
                          std::vector<std::u16string>& canAdd) = nullptr;
  // Opens the verse's notes (file empty: of every open notes file).
  void (*openVerseNotes)(TProtoPane* pane, int32_t verse, const std::u16string& file) = nullptr;
  // Whether instant details show for the point of the document's view;
  // nil asks the application object without a point.
  bool (*instantDetailsAt)(TProtoPaneDoc* document, Point p) = nullptr;
};
extern TPaneMenuServices gPaneMenuServices;

// The windows the parallel-windows menu last offered, top first.
std::vector<TDocument*>& ParallelWindowCandidates();

// Fills menu 2400 for the pane (module may be nil). start and stop: the
// counts of the user-file folder pop-ups around this menu's, 0 when none.
bool BuildPaneContextMenu(TProtoPane* pane, TProtoVersion* module, TMenu* menu, Point p, TMenuRefArray* menus,
                          int32_t& submenuStart, int32_t& submenuStop);

// A pending command with the restore-zoom flag of the choice.
struct TPaneMenuChoice {
  TPendingCommand command;
  bool restoreZoom = true;
};
// Decodes a choice of the pane's menu or one of its submenus (menus: the
// menu list the menu was built with); nothing is handed over.
TPaneMenuChoice DecodePaneMenuChoice(TProtoPane* pane, int16_t menuNumber, int16_t item, int32_t submenuStart,
                                     int32_t submenuStop, TMenuRefArray* menus);
// Frees the library folder pop-ups the last pane menu made, when they are
// still the last of their lists; the choice's handling calls it.
void ReleasePaneMenuFolders();
// Decodes the choice, restores a zoomed pane when the choice asks for it,
// and hands the command to the application (gPendingCommandHook).
TPendingCommand DoPaneContextMenuCommand(TProtoPane* pane, int16_t menuNumber, int16_t item, int32_t submenuStart,
                                         int32_t submenuStop, TMenuRefArray* menus);

// ---- submenus ----
// Shows sub at the parent's item. The menu itself is attached, never another
// registered menu of the same number.
void AttachSubmenu(TMenu* parent, int16_t item, TMenu* sub);
// An empty pop-up 500 + slot at its slot of the menu list (freeing a menu
// left there), attached to the parent's item.
TMenu* NewSlotSubmenu(int32_t slot, int16_t item, TMenuRefArray* menus, TMenu* parent);
// Submenu 500 + n of the highlight styles, attached to its item of a tool
// or text menu (n 6: 16 / 22; n 7: 18 / 24).
TMenu* FillHiliteStyleSubmenu(int32_t n, TMenu* menu, TMenuRefArray* menus, bool tool);
// The style names of the current highlight file, in the file's order.
void GetHiliteStyleNames(std::vector<std::u16string>& names);
// The number of extra items in front of the styles (2 from 50 styles on).
int16_t HiliteStyleMenuOffset(int32_t styleCount);
void FillParallelWindowsMenu(TMenu* menu, TProtoPane* pane);
void FillLayoutModeMenu(TMenu* menu, TProtoPane* pane);
void FillSyntaxDependentItems(TMenu* menu, TProtoPane* pane);
void FillSyntaxDependentSubmenu(int32_t menuNumber, TProtoPaneDoc* document);
TMenu* BuildSyntaxDependentSubmenu(int32_t n, int16_t item, TMenu* menu, TProtoPane* pane, TMenuRefArray* menus);
// The entries of the verse-display list offered for a module.
void GetVerseDisplayRange(const TProtoVersion* module, int16_t& first, int16_t& last);
TMenu* BuildVerseDisplaySubmenu(int32_t n, const TProtoVersion* module, TMenu* menu, int16_t item,
                                TMenuRefArray* menus);
void FillVerseDisplaySubmenu(TMenu* parent, int32_t menuNumber, int16_t parentItem, TProtoPaneDoc* document);
// The list entry's text with the current paper's name, shortcut Alt+K.
void SetCopyToPaperItem(TMenu* menu, int16_t item, int16_t entry);

// ---- what the submenus hold without other fillers ----
// The ways of searching the selection in a text (501), as entries of the
// verse-display list: the roots third, or fourth once the language's roots
// are open; all forms last for English untagged and Hebrew tagged texts.
enum class ETextSearchKind : int16_t {
  kWords = 1,
  kKeyNumbers = 2,
  kRoots = 5,
  kExactForms = 9,
  kAllForms = 10,
};
std::vector<ETextSearchKind> TextSearchKinds(const TProtoVersion* module, bool rootsLoaded);
void FillTextSearchKinds(TMenu* menu, const TProtoVersion* module);
// The named searches (504), in the order of the named-search menu.
void FillNamedSearches(TMenu* menu);
// The favourite workspaces (508); folders become pop-ups of this module-menu
// kind, whose choices go to the workspace as well.
inline constexpr int16_t kWorkspaceFolderMenuKind = 3;
void FillWorkspaceFavorites(TMenu* menu);
// The user's module groups (509), a folder pop-up of kind 1 each; start and
// stop: that kind's counts before and after.
void FillUserFileFolders(TMenu* menu, int32_t& start, int32_t& stop);
// The enabled external web sites (510).
void FillExternalWebsites(TMenu* menu);
// The open notes files with a note of the verse and those that can take one.
void GetVerseNotesFiles(TProtoPane* pane, int32_t verse, std::vector<std::u16string>& withNote,
                        std::vector<std::u16string>& canAdd);
void OpenPaneVerseNotes(TProtoPane* pane, int32_t verse, const std::u16string& file);
// The application core's update of the instant details for the point.
bool UpdateInstantDetailsAt(TProtoPaneDoc* document, Point p);
// Sets every service still nil to these fillers, the open roots, the pane
// layer's notes look-up and the application core's instant details.
void InstallPaneMenuServices();

// Makes pane views build and answer this menu, and gives views' context
// menus a parameter dictionary when the menu layer has none; installs the
// default services.
void InstallPaneMenuHooks();
