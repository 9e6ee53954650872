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
