#pragma once
// Filling popup menus just before they open (the knFixPopupMenu message):
// the link-zone and pane-command menus here, the others through the fillers
// of the layers that own their contents.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/files/pref_file.h"

class TDocument;
class TMenu;

// What the link-zone and pane-command menus ask of later layers.
struct TPopupMenuHooks {
  bool (*hasLinkZones)(TDocument* document) = nullptr;
  // The text module of the current pane: tag flag, key-number flag, language.
  bool (*currentPaneModule)(TDocument* document, bool& tagged, bool& keyNumbers, int16_t& language) = nullptr;
  // The Greek and Hebrew options of the pane layer.
  bool (*greekOption)() = nullptr;
  bool (*hebrewOption)() = nullptr;
  // The installed notes files (notes true) or user tools as paths relative
  // to their folder.
  void (*userFileNames)(bool notes, std::vector<std::u16string>& names) = nullptr;
  // Gives the item the keyboard shortcut of a string of the list.
  void (*setShortcut)(TMenu* menu, int16_t item, int16_t list, int16_t index) = nullptr;
};
extern TPopupMenuHooks gPopupMenuHooks;

// A filler a later layer installs for a menu number of the table.
using TPopupMenuFiller = std::function<void(TMenu* menu, TDocument* front)>;
void SetPopupMenuFiller(int32_t menuNumber, TPopupMenuFiller filler);
void ClearPopupMenuFillers();
// False for a menu that only an installed filler can fill while none is
// installed (the toolbar greys its drop-down rather than open it empty).
bool PopupMenuCanFill(int32_t menuNumber);

constexpr int32_t kLinkZoneMenu = 2885;
constexpr int32_t kPaneCommandMenu = 2925;

// Fills the menu of that number for the front document.
void FixPopupMenu(int32_t menuNumber);
void FillLinkZoneMenu(TMenu* menu, TDocument* front);
void FillPaneCommandMenu(TMenu* menu, TDocument* front);
// The names of the enabled web sites, in the order their look-ups number them.
void FillWebSiteMenu(TMenu* menu, const TDictionaryList& sites);
// Filled only while empty (the fixer checks).
void FillNotesFileMenu(TMenu* menu, TDocument* front);
void FillUserToolMenu(TMenu* menu);
