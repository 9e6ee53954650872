#pragma once
// The menus that act on the front document's text and entry: the search menu
// (131), the search-command submenu (148), the reference-characters submenu
// (203) and the tag submenu (147) with the grammatical tags of a language.

#include <cstdint>
#include <string>

class TDocument;
class TMenu;

// What the menus ask of the front document's module and entry; the pane
// layer fills it. Without it only what the document itself answers counts.
struct TDocumentMenuFacts {
  bool entryFocus = false;      // the entry box holds the keyboard focus
  bool tagged = false;          // the text module is tagged
  bool flag10 = false;          // the module's flag bit 10
  int16_t language = 1;
  int32_t corpus = 0;
  int16_t searchType = 0;       // a search window's search type
  bool fieldInRange = true;     // a tool's current field is one of its fields
  bool scripture = false;       // the current field or column holds Scripture
  int16_t searchAllKind = 0;    // a search-all window's kind
  int16_t noteMode = 0;         // a user-notes window's note mode
  bool toolbarFieldFocus = false;
  bool altHeld = false;         // Alt is held while the menus refresh
  bool rootsLoaded = false;     // the roots data of the text's language is loaded
  bool partType6 = false;       // the module's part directory holds a part of type 6
  bool hasPericopes = false;    // the text module's pericope list holds entries
};
extern void (*gDocumentMenuFactsProc)(TDocument* document, TDocumentMenuFacts& facts);

// The syntax database kind of a module name (0, 3, 4); the pane layer
// installs it. Nil answers 0.
extern int16_t (*gSyntaxDatabaseKindProc)(const std::string& name, bool greek);

// Menu 131 with 148, 203 and 147 (disabled: no document command may run).
void UpdateDocumentMenus(TDocument* document, bool disabled, bool sheet);
// Submenu 205, the search window's own commands.
void UpdateSearchWindowSubmenu(TMenu* menu, TDocument* document, const TDocumentMenuFacts& facts);
// Items 1-21 of the search-command menu by what the document is.
void UpdateSearchCommandMenu(TMenu* menu, TDocument* document, const TDocumentMenuFacts& facts);
void UpdateReferenceSubmenu(TMenu* menu, TDocument* document, bool disabled);
// Appends the tag items of a language, the two command items and the
// syntax section; remembers the last fixed item.
void FillTagMenu(TMenu* menu, int16_t language, const std::string& name);
// The tag menu's last fixed item as the last fill left it (0 before).
int16_t TagMenuLastFixedItem();
