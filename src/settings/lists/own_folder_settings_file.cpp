#include "settings/lists/own_folder_settings_file.h"

#include "settings/lists/old_settings_files.h"

namespace {
// Keeps the preferences folder object alive while a constructor runs.
const TFile* HeldPreferencesFolder(const TFile* folder, TFilePtr& holder) {
  if (folder != nullptr) return folder;
  holder = PreferencesFolderFile();
  return holder.get();
}
}  // namespace

TOwnFolderSettingsFile::TOwnFolderSettingsFile(int16_t nameIndex, const TFile* folder)
    : TOwnFolderSettingsFile(nameIndex, folder, TFilePtr()) {}

TOwnFolderSettingsFile::TOwnFolderSettingsFile(int16_t nameIndex, const TFile* folder, TFilePtr holder)
    : TSettingsErrorHolder(),
      TNewSettingsFile(nameIndex, HeldPreferencesFolder(folder, holder), fConstructionError) {}
