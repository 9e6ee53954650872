#pragma once
// Key tables through which the tool and notes pane records turn their fields
// into dictionary entries and back, so that ToDictionary, FromDictionary and
// DiffersFrom walk one list.
#include <cstdint>
#include <string>

#include "settings/records/pane_display_rec.h"

struct TPaneStringKey {
  const char16_t* key;
  std::string TPaneDisplayRec::*field;
};
struct TPaneInt16Key {
  const char16_t* key;
  int16_t TPaneDisplayRec::*field;
};
struct TPaneInt8Key {
  const char16_t* key;
  int8_t TPaneDisplayRec::*field;
};
struct TPaneBoolKey {
  const char16_t* key;
  bool TPaneDisplayRec::*field;
};
// A colour of the day or the night set; codeKey (may be nil) is an older key
// holding a colour code (tint: a background tint code) that wins over the day
// colour when present and not "none".
struct TPaneColorKey {
  const char16_t* key;
  RGBColor TColorSet::*color;
  bool night;
  const char16_t* codeKey;
  bool tint;
};

// No colour code / no background tint.
constexpr int16_t kPaneNoColorCode = 21;
constexpr int16_t kPaneNoTintCode = 10;

struct TPaneKeyTables {
  const TPaneStringKey* strings;
  int32_t stringCount;
  const TPaneInt16Key* int16s;
  int32_t int16Count;
  const TPaneInt8Key* int8s;
  int32_t int8Count;
  const TPaneBoolKey* bools;
  int32_t boolCount;
  const TPaneColorKey* colors;
  int32_t colorCount;
};

TDictionary* PaneToDictionary(const TPaneDisplayRec& rec, const TPaneKeyTables& keys);
// Day colours (custom key, then its code key) first, then the night colours.
void PaneFromDictionary(TPaneDisplayRec& rec, const TDictionary* dict, const TPaneKeyTables& keys);
bool PaneDiffersFrom(const TPaneDisplayRec& rec, const TPaneDisplayRec& other, const TPaneKeyTables& keys,
                     TDictionary*& diff);
// A code read from a stored record replaces its active colour unless it is "none".
void ApplyStoredColorCode(TPaneDisplayRec& rec, RGBColor TColorSet::*color, int16_t code, bool tint);
