#pragma once
// The paper settings file (its keys belong to the paper documents) and the
// user's own keyboard shortcuts, one small dictionary per command.
#include <cstdint>
#include <string>

#include "settings/lists/own_folder_settings_file.h"

inline constexpr int16_t kPaperSettingsFileIndex = 49;
inline constexpr int16_t kShortcutsFileIndex = 50;
inline constexpr char16_t kShortcutCharKey[] = u"com.brackwyn.shortcuts.char";
inline constexpr char16_t kShortcutModsKey[] = u"com.brackwyn.shortcuts.mods";

class TPaperSettingsFile : public TOwnFolderSettingsFile {
 public:
  explicit TPaperSettingsFile(const TFile* folder = nullptr);
};

class TKeyboardShortcutsSettingsFile : public TOwnFolderSettingsFile {
 public:
  explicit TKeyboardShortcutsSettingsFile(const TFile* folder = nullptr);
  // True when the command has its own shortcut with both entries (a changed
  // file is re-read first).
  bool GetShortcut(const std::u16string& command, std::u16string& character, int32_t& modifiers);
  // Replaces the command's shortcut.
  void SetShortcut(const std::u16string& command, const std::u16string& character, bool save, int32_t modifiers);
  // The file is not saved.
  void RemoveShortcut(const std::u16string& command, bool& found);
};
