#pragma once
// The choice of a zone's add-tab popup: a new document opens in the zone.
// The popup tells which group the chosen item belongs to by its kind; the
// zone gives the base its group numbers count from.

#include <cstdint>
#include <string>

class TDocument;

struct TZonePopupChoice {
  int16_t kind = 0;        // 0 fixed items, 1 recent modules, 2-6 text groups, 7 word study, negative groups
  int32_t zoneBase = 0;    // the zone's base of its fixed groups
  int32_t item = 0;        // the chosen item
  int32_t itemCount = 0;   // items of the popup the item came from
  std::u16string title;    // the chosen item's title
};

void DoZonePopupChoice(const TZonePopupChoice& choice, TDocument* document);

// The choice of a popup built by the search-in builder: the submenu the item
// lies in (its place among the items with submenus, 0 for the popup itself)
// and the number of such submenus. Items 1, 3-7 and 11 carry the recent
// modules, the text groups and the word studies; the module menus after the
// tool folders count back from the last one.
TZonePopupChoice ZonePopupChoiceOf(int32_t choiceGroup, int32_t submenuCount, int32_t item, int32_t itemCount,
                                   const std::u16string& title);
