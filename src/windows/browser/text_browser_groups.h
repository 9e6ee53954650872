#pragma once
// The text groups a browser can show: four fixed ones (all texts, then the
// texts of languages 1 to 3) and, when there is a text library, its folders
// and top-level dividers. The preferences dialog fills its group menu here
// too. Fixed names are saved untranslated, so a window or setting saved in
// one interface language reopens in another.

#include <cstdint>
#include <string>
#include <vector>

class TMenu;

// One entry of the text library, in library order.
struct TBrowserLibraryEntry {
  std::string name;     // a module's name
  std::u16string title;  // a folder's name as the menu shows it
  bool folder = false;
  bool divider = false;
  int16_t level = 0;
  bool IsModule() const { return !folder && !divider; }
  // Folders at any level and top-level dividers each make a menu entry.
  bool IsGroup() const { return folder || (divider && level == 0); }
};

// The installed text library (empty when there is none).
std::vector<TBrowserLibraryEntry> TextLibraryEntries();

// The fixed groups, then a separator and per library group entry a folder's
// name or, for a divider, a separator.
void FillTextGroupMenu(TMenu* menu, const std::vector<TBrowserLibraryEntry>& library);
void FillTextGroupMenu(TMenu* menu);

// The library entries (1-based, inclusive) that group menu entry choice
// stands for: from just after its folder or divider up to the next one.
// False for the fixed entries, the separator and entries past the library.
bool LibraryGroupRange(const std::vector<TBrowserLibraryEntry>& library, int32_t choice, int32_t& first,
                       int32_t& last);
// The module names of menu entry choice in library order (none for the
// fixed entries).
std::vector<std::string> LibraryGroupTexts(const std::vector<TBrowserLibraryEntry>& library, int32_t choice);

// A saved fixed group name in the current language; other names as given.
std::string TranslatedGroupName(const std::string& saved);
// The language-independent form of a fixed group name shown in the current
// language (case and accents ignored); false for any other name.
bool GetUntranslatedGroupName(const std::string& text, std::string& name);
