#pragma once
// The command context of a menu refresh and the refresh of each fixed menu.

#include <cstdint>
#include <string>

class TDocument;
class TMenu;
class TProtoProg;
class TWindow;

struct TMenuContext {
  TProtoProg* app = nullptr;
  TWindow* window = nullptr;      // nil when none or closing
  TDocument* document = nullptr;  // the window's command target
  bool disabled = false;          // the document items are disabled
  bool modal = false;             // a sheet, or (when disabled) a window with a sheet of its own
  bool altHeld = false;
};

// The window and document the menus are refreshed for. The disable flag
// also holds while the print dialog is open.
TMenuContext TakeMenuContext(TProtoProg* app);
// Refreshes the menus of the refresh table whose number is menu (all for 0).
void RefreshMenus(int16_t menu, const TMenuContext& context);

// Enables through the running tutorial's test, or disables.
void EnableItem(TMenu* menu, int16_t item, bool enable);
// The item's shortcut: the command named by entry of list shortcutList
// (12800 ...); the item's title: entry of list.
void ShortcutFromList(TMenu* menu, int16_t item, int16_t shortcutList, int16_t entry);
void TitleFromList(TMenu* menu, int16_t item, int16_t list, int16_t entry);

// What the export item of the file menu asks of a document that can copy.
struct TExportFacts {
  bool selection = false;
  bool selectedObject = false;  // a diagram's selected object
  bool moviePlaying = false;    // a picture document's movie plays or is not at its end
  bool syntaxTreePane = false;  // the current pane is a syntax tree
  bool notesAttached = false;   // the current tool pane or tool has notes
};
// The title entry (list 9209) of the export item: 1, 11 and 17 export text
// (submenu 160), 2 and 6 pictures (submenu 170).
int16_t ExportTitleEntry(int16_t kind, bool paneDocument, const TExportFacts& facts);

// Per menu.
void RefreshFileMenu(TMenu* menu, const TMenuContext& context);
void RefreshEditMenu(TMenu* menu, const TMenuContext& context);
void RefreshApplicationAndHelpMenus(const TMenuContext& context);
// Menu 230 emptied and built again; all greyed while a modal window blocks it.
void RebuildHelpMenu(const TMenuContext& context);
// Greys the Help items whose command has nothing to run (a missing layer, no
// document for the document items).
void GreyUnavailableHelpItems(const TMenuContext& context);
// Whether the layer that carries out a command of the fixed menus is built
// in (menu 128 numbering for the application items).
bool CommandLayerPresent(int16_t menu, int16_t item);
// Greys the items of the refreshed menu (all for 0) whose layer is missing.
void GreyUnbuiltCommands(int16_t menu);
void RefreshArrangeWindowsMenu(TMenu* menu, const TMenuContext& context);  // 200
void RefreshWindowMenus(const TMenuContext& context);                      // 135, 184, 190, 192, 255
// Submenu 184 (built once from its list) and the highlight files of 185.
void RefreshHighlightMenus(const TMenuContext& context, bool usable);
// The highlight files of the folder (".hlt"), sorted; the current one checked.
void FillHighlightFilesMenu(TMenu* menu, const std::u16string& folderPath);

// What the refresh reads of later layers; nil answers no.
struct TMenuRefreshHooks {
  bool (*printDialogOpen)() = nullptr;
  bool (*preferencesWritable)() = nullptr;
  bool (*cloudSyncPermitted)() = nullptr;
  bool (*setupAssistantOpen)() = nullptr;
  bool (*libraryShown)(TWindow* window) = nullptr;
  bool (*instantDetailsShown)(TWindow* window) = nullptr;
  bool (*keyCharPaletteOpen)() = nullptr;
  bool (*highlightPaletteShown)() = nullptr;
  bool (*getVersesDialogOpen)() = nullptr;
  bool (*hasToolbar)(TWindow* window, bool& visible) = nullptr;
  void (*exportFacts)(TDocument* document, TExportFacts& facts) = nullptr;
  // The style items of the current highlight file, after the fixed items.
  void (*appendHighlightStyles)(TMenu* menu) = nullptr;
  // The refreshes of the menus a later layer adds to (the search menu 131),
  // by menu number.
  void (*refreshMenu)(int16_t menu, const TMenuContext& context) = nullptr;
};
extern TMenuRefreshHooks gMenuRefreshHooks;
