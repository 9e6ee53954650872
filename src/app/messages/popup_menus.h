#pragma once
// Filling popup menus just before they open (the knFixPopupMenu message):
// the link-zone and pane-command menus here, the others through the fillers
// of the layers that own their contents.

#include <cstdint>
#include <functional>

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
};
extern TPopupMenuHooks gPopupMenuHooks;

// A filler a later layer installs for a menu number of the table.
using TPopupMenuFiller = std::function<void(TMenu* menu, TDocument* front)>;
void SetPopupMenuFiller(int32_t menuNumber, TPopupMenuFiller filler);
void ClearPopupMenuFillers();

constexpr int32_t kLinkZoneMenu = 2885;
constexpr int32_t kPaneCommandMenu = 2925;

// Fills the menu of that number for the front document.
void FixPopupMenu(int32_t menuNumber);
void FillLinkZoneMenu(TMenu* menu, TDocument* front);
void FillPaneCommandMenu(TMenu* menu, TDocument* front);
