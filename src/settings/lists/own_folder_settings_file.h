#pragma once
// Base of the JSON preference files that their creator makes without naming a
// folder or hearing of errors: they live in the preferences folder unless a
// folder is given (tests), and keep their construction error to themselves.
#include <cstdint>

#include "settings/files/pref_file.h"
#include "settings/lists/old_settings_files.h"

class TFile;

struct TSettingsErrorHolder {
  bool fConstructionError = false;
};

class TOwnFolderSettingsFile : protected TSettingsErrorHolder, public TNewSettingsFile {
 public:
  bool ConstructionFailed() const { return fConstructionError; }
  // True when the file was made now and nothing failed: the time to fill it.
  bool NeedsFirstFill() const { return IsNewFile() && !fConstructionError; }

 protected:
  // folder nil: the preferences folder.
  TOwnFolderSettingsFile(int16_t nameIndex, const TFile* folder);

 private:
  TOwnFolderSettingsFile(int16_t nameIndex, const TFile* folder, TFilePtr holder);
};
