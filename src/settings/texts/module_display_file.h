#pragma once
// Base of the per-module display settings files of texts, tools and parallels:
// a module without an identity entry gets one from its library entry and
// module header, which the application core looks up through a hook.
#include <cstdint>
#include <functional>
#include <string>

#include "settings/files/display_settings_file.h"

class TFile;
class TVersionInfoRec;

// Answers the module's identity (name at least) for its MacRoman name; false
// when the module is not listed or its file cannot be read.
using TModuleInfoLookup = std::function<bool(const std::string& macName, TVersionInfoRec& info)>;

class TModuleDisplaySettingsFile : public TDisplaySettingsFile {
 public:
  TModuleDisplaySettingsFile(int16_t nameIndex, const TFile* folder, bool& error)
      : TDisplaySettingsFile(nameIndex, folder, error) {}
  // Set once by the application core at start-up.
  void SetModuleInfoLookup(TModuleInfoLookup lookup) { fModuleLookup = std::move(lookup); }

 protected:
  // Stores the identity of the module under the key, with saving, when the
  // lookup finds it.
  void FillIdentityEntry(const std::u16string& identityKey, const std::u16string& moduleName);
  // The module's stored identity (the default's numbers when it has none).
  void GetModuleIdentity(const std::u16string& identityKey, const std::u16string& moduleName,
                         TVersionInfoRec& info);

  TModuleInfoLookup fModuleLookup;
};

// Resets each display key to hold only the given default dictionaries.
struct TDisplayKeyDefault {
  const char16_t* key;
  TDictionary* defaults;  // taken over
};
void ResetDisplayKeys(TDisplaySettingsFile& file, std::initializer_list<TDisplayKeyDefault> keys);
