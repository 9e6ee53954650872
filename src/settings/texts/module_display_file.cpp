#include "settings/texts/module_display_file.h"

#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "settings/records/display_rec.h"

void TModuleDisplaySettingsFile::FillIdentityEntry(const std::u16string& identityKey,
                                                   const std::u16string& moduleName) {
  if (!fModuleLookup) return;
  TVersionInfoRec info;
  if (!fModuleLookup(UStrToMacRoman(moduleName), info)) return;
  SetDisplayDict(identityKey, moduleName, true, *info.GetTypeRec());
}

void TModuleDisplaySettingsFile::GetModuleIdentity(const std::u16string& identityKey,
                                                   const std::u16string& moduleName, TVersionInfoRec& info) {
  TDictionaryPtr dict = GetDisplayDict(identityKey, moduleName);
  if (dict) info.FromDictionary(dict.get());
}

void ResetDisplayKeys(TDisplaySettingsFile& file, std::initializer_list<TDisplayKeyDefault> keys) {
  for (const TDisplayKeyDefault& k : keys) file.ResetDisplayKey(k.key, TDictionaryPtr(k.defaults), false);
}
