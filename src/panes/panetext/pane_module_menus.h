#pragma once
// The module menus of the pane windows: submenus made on demand, the texts of
// the library or of one corpus, the tools, user tools, parallels and notes
// files, the tools near a tool in the library, and the syntax databases.

#include <cstdint>
#include <string>

class TDocument;
class TFolderArray;
class TIntArray;
class TMenu;
class TMenuRefArray;
class TSortedStringArray;
class TVInfoArray;

// Submenus made here take the first free number of this range: a submenu
// number of 0 would clear the entry's submenu instead.
inline constexpr int32_t kPaneSubmenuFirst = 30500;
inline constexpr int32_t kPaneSubmenuLast = 32700;

// Kinds of FillTextModuleMenu.
inline constexpr int16_t kAllTextsMenu = -1;
inline constexpr int16_t kCorpusTextsMenu = 5;
inline constexpr int16_t kCorpusToolsMenu = 8;
inline constexpr int16_t kCorpusNotesMenu = 9;

// A new menu attached as the submenu of entry item of the menu, listed in
// the owners (when given) so it is freed with them; nil when every number of
// the range is taken.
TMenu* AddSubmenu(TMenu* menu, TMenuRefArray* owners, int16_t item);

// Clears the check marks of the menu and its submenus.
void ClearMenuCheckMarks(TMenu* menu);

// The all-texts menu (built once; asked again only its check marks are
// cleared; popup item 2 of the document's view gets its size as maximum), or
// a corpus menu of texts (limited to texts with a book of the book list when
// one is given), reference tools or notes files, rebuilt every time. Other
// kinds leave the menu empty. With shortcuts the first ten modules get the
// digit keys.
void FillTextModuleMenu(TDocument* document, TMenu* menu, const TIntArray* books, bool refresh, bool shortcuts,
                        int16_t kind, int16_t corpus);
// The user tools, parallels, notes files or (no flag) tools, with the digit
// keys; a menu with entries only has its check marks cleared.
void FillModuleMenuOfKind(TMenu* menu, bool userTools, bool parallels, bool userNotes);
// When name is empty: the name of the first library entry (of count) that is
// a module of the corpus (any corpus for 0 or less).
void FirstModuleOfCorpus(std::string& name, int32_t count, const TSortedStringArray* names, int16_t corpus,
                         const TFolderArray* library, const TVInfoArray* types);
// The tools of the library folder that holds the tool (with the digit keys),
// then those of each enclosing folder, then every tool. Built when the menu is
// empty or a rebuild is asked for.
void FillToolMenuNear(const std::string& toolName, bool rebuild, TMenu* menu);
// The data set names of the installed syntax data files, in file order.
void FillSyntaxDatabaseMenu(TMenu* menu);
