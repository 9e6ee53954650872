#include "settings/lists/small_settings_files.h"

#include "platform/data/dictionary.h"

namespace {
// A new file holds only its revision.
void WriteRevision(TNewSettingsFile& file) {
  file.SetLongInt(kSettingsRevNumKey, 0, true, 0);
}
}  // namespace

TPaperSettingsFile::TPaperSettingsFile(const TFile* folder) : TOwnFolderSettingsFile(kPaperSettingsFileIndex, folder) {
  if (NeedsFirstFill()) WriteRevision(*this);
}

TKeyboardShortcutsSettingsFile::TKeyboardShortcutsSettingsFile(const TFile* folder)
    : TOwnFolderSettingsFile(kShortcutsFileIndex, folder) {
  if (NeedsFirstFill()) WriteRevision(*this);
}

bool TKeyboardShortcutsSettingsFile::GetShortcut(const std::u16string& command, std::u16string& character,
                                                 int32_t& modifiers) {
  bool error = false;
  TDictionaryPtr dict = GetObj(command, 0, error);
  if (error || dict == nullptr) return false;
  std::u16string c;
  int32_t mods = 0;
  if (!GetDictionaryUnicodeStringOK(dict.get(), kShortcutCharKey, c) ||
      !GetDictionaryLongIntOK(dict.get(), kShortcutModsKey, mods)) {
    return false;
  }
  character = c;
  modifiers = mods;
  return true;
}

void TKeyboardShortcutsSettingsFile::SetShortcut(const std::u16string& command, const std::u16string& character,
                                                 bool save, int32_t modifiers) {
  TDictionaryPtr dict = NewDictionaryPtr();
  SetDictionaryUnicodeString(dict.get(), kShortcutCharKey, character);
  SetDictionaryLongInt(dict.get(), kShortcutModsKey, modifiers);
  SetObj(command, 0, save, std::move(dict));
}

void TKeyboardShortcutsSettingsFile::RemoveShortcut(const std::u16string& command, bool& found) {
  bool error = false;
  found = GetObj(command, 0, error) != nullptr && !error;
  if (found) RemoveKey(command, false);
}
