#pragma once
// The web view's context menu: the entries the view appends after the
// document's own, and the command a choice stands for. Nothing here touches
// the browser engine or the menu widgets.

#include <cstdint>
#include <functional>
#include <string>

class TSortedStringArray;

enum : int32_t { kWebContextMenu = 2420 };
// Entries of the string list the view appends to the menu.
enum : int16_t { kWebMenuStrings = 9300, kWebMenuCopyEntry = 6, kWebMenuSearchEntry = 72, kWebMenuOpenLinkEntry = 79 };

// A choice in the view's own menu with the hovered-link entries (separator,
// "open link") after the document's entries: true when the choice is the
// link entry; later choices are renumbered to the menu without those two.
bool TakeOpenLinkChoice(int32_t menu, int32_t& item, int32_t documentEntries, bool linkHovered);

struct TWebMenuCommand {
  enum EAction { kNothing, kCopy, kSearchWeb, kCommand };
  EAction action = kNothing;
  int16_t code = 0;
  int16_t item = 0;
  std::string text;  // MacRoman
};

// The title (MacRoman) of an item: of the menu with that number, or, for
// the numbers from 501, of the menu list's menu at that place.
using TWebMenuTitleFn = std::function<std::string(int32_t menu, int32_t item)>;

// What a choice does. In the view's own menu only the appended entries act:
// the copy entry and the web search entry after the document's entries.
TWebMenuCommand WebMenuCommandFor(int32_t menu, int32_t item, int32_t documentEntries, int32_t submenuStart,
                                  int32_t submenuStop, const TWebMenuTitleFn& titleOf);

// The sorted names of the text modules a title resolves against (nil: none
// known yet); the module library layer fills it.
extern const TSortedStringArray* (*gWebMenuTextNamesHook)();

// The web search address for a selected text (query percent-encoded).
std::string WebSearchURL(const std::string& utf8Text);

class TObj;
class TMenu;
class TMenuRefArray;

// One showing of the context menu: the document fills the view's menu and
// names its submenu range, the view appends its entries and the choice is
// carried out.
struct TWebMenuShowing {
  TObj* document = nullptr;
  std::u16string hoveredLink;  // empty: no link under the mouse
  // Shows the menu; the chosen command (menu number in the high and item in
  // the low 16 bits), 0 or less when nothing was chosen.
  std::function<int32_t(TMenu* menu)> track;
  std::function<void(const std::u16string& link)> openLink;
  std::function<void(int32_t menu, int32_t item, int32_t documentEntries, int32_t submenuStart, int32_t submenuStop,
                     TMenuRefArray* menus)>
      doCommand;
};
void ShowWebContextMenu(const TWebMenuShowing& showing);

// Whether a key pressed in a page runs the program's command (menu number in
// the high and item in the low 16 bits; -1 when no shortcut names the key)
// rather than going to the page. The editing items 4 to 9 of the Edit menu
// stay with the page, which does them itself.
bool ProgramTakesWebKey(int32_t command);
