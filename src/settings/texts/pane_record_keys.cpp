#include "settings/texts/pane_record_keys.h"

#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"

TDictionary* PaneToDictionary(const TPaneDisplayRec& rec, const TPaneKeyTables& keys) {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  for (int32_t i = 0; i < keys.stringCount; ++i) PutMacStringKey(dict, keys.strings[i].key, rec.*keys.strings[i].field);
  for (int32_t i = 0; i < keys.int16Count; ++i) SetDictionaryLongInt(dict, keys.int16s[i].key, rec.*keys.int16s[i].field);
  for (int32_t i = 0; i < keys.int8Count; ++i) SetDictionaryLongInt(dict, keys.int8s[i].key, rec.*keys.int8s[i].field);
  for (int32_t i = 0; i < keys.boolCount; ++i) SetDictionaryBoolean(dict, keys.bools[i].key, rec.*keys.bools[i].field);
  for (int32_t i = 0; i < keys.colorCount; ++i) {
    const TPaneColorKey& k = keys.colors[i];
    const TColorSet& set = k.night ? rec.nightColors : rec.dayColors;
    SetDictionaryColor(dict, k.key, set.*k.color);
  }
  return dict;
}

void PaneFromDictionary(TPaneDisplayRec& rec, const TDictionary* dict, const TPaneKeyTables& keys) {
  for (int32_t i = 0; i < keys.stringCount; ++i) ReadMacStringKey(dict, keys.strings[i].key, rec.*keys.strings[i].field);
  for (int32_t i = 0; i < keys.int16Count; ++i) ReadInt16Key(dict, keys.int16s[i].key, rec.*keys.int16s[i].field);
  for (int32_t i = 0; i < keys.int8Count; ++i) ReadInt8Key(dict, keys.int8s[i].key, rec.*keys.int8s[i].field);
  for (int32_t i = 0; i < keys.boolCount; ++i) ReadBooleanKey(dict, keys.bools[i].key, rec.*keys.bools[i].field);
  for (bool night : {false, true}) {
    for (int32_t i = 0; i < keys.colorCount; ++i) {
      const TPaneColorKey& k = keys.colors[i];
      if (k.night != night) continue;
      TColorSet& set = night ? rec.nightColors : rec.dayColors;
      RGBColor& color = set.*k.color;
      ReadColorKey(dict, k.key, color);
      int32_t code = 0;
      if (k.codeKey == nullptr || !GetDictionaryLongIntOK(dict, k.codeKey, code)) continue;
      if (k.tint && code != kPaneNoTintCode) {
        GetBkgrTintRGB(code, color);
      } else if (!k.tint && code != kPaneNoColorCode) {
        GetColorCodeRGB(code, color);
      }
    }
  }
}

bool PaneDiffersFrom(const TPaneDisplayRec& rec, const TPaneDisplayRec& other, const TPaneKeyTables& keys,
                     TDictionary*& diff) {
  diff = nullptr;
  for (int32_t i = 0; i < keys.stringCount; ++i) {
    const TPaneStringKey& k = keys.strings[i];
    PutMacStringIfDiffers(rec.*k.field, other.*k.field, k.key, diff);
  }
  for (int32_t i = 0; i < keys.int16Count; ++i) {
    const TPaneInt16Key& k = keys.int16s[i];
    PutLongIntIfDiffers(rec.*k.field, other.*k.field, k.key, diff);
  }
  for (int32_t i = 0; i < keys.int8Count; ++i) {
    const TPaneInt8Key& k = keys.int8s[i];
    PutLongIntIfDiffers(rec.*k.field, other.*k.field, k.key, diff);
  }
  for (int32_t i = 0; i < keys.boolCount; ++i) {
    const TPaneBoolKey& k = keys.bools[i];
    PutBooleanIfDiffers(rec.*k.field, other.*k.field, k.key, diff);
  }
  for (int32_t i = 0; i < keys.colorCount; ++i) {
    const TPaneColorKey& k = keys.colors[i];
    const TColorSet& mine = k.night ? rec.nightColors : rec.dayColors;
    const TColorSet& theirs = k.night ? other.nightColors : other.dayColors;
    PutColorIfDiffers(mine.*k.color, theirs.*k.color, k.key, diff);
  }
  return diff != nullptr;
}

void ApplyStoredColorCode(TPaneDisplayRec& rec, RGBColor TColorSet::*color, int16_t code, bool tint) {
  if (code == (tint ? kPaneNoTintCode : kPaneNoColorCode)) return;
  RGBColor c;
  if (tint) {
    GetBkgrTintRGB(code, c);
  } else {
    GetColorCodeRGB(code, c);
  }
  rec.ActiveColors().*color = c;
}
