#pragma once
// Combined texts (named sets of versions the user opens in one pane) and the
// version columns of a pane: finding a set, the sets worth offering in a menu,
// and adding a version column to a text or tool pane.

#include <cstdint>
#include <string>

#include "settings/files/pref_file.h"

class TDictionary;
class TMenu;
class TProtoPane;
class TStrArray;

// The menu entry after the offered sets that opens the set-arranging dialog.
inline constexpr int16_t kArrangeSetsList = 9000;
inline constexpr int16_t kArrangeSetsIndex = 56;

// The first set whose name equals the name, ignoring case and diacritics;
// the set stays the list's. The program's sets unless a list is given.
bool FindCombinedText(const std::u16string& name, TDictionary*& set, const TDictionaryList* sets = nullptr);
// The set's versions (the set's own array).
bool GetCombinedTextVersions(const std::u16string& name, const TStrArray*& versions,
                             const TDictionaryList* sets = nullptr);

// Appends, in list order, the name of every set of which at least two
// versions are installed (texts when countTexts, tools when countTools); with
// the footer a separator and the arranging entry follow.
void AppendCombinedTextItems(TMenu* menu, bool withFooter, bool countTexts, bool countTools,
                             const TDictionaryList* sets = nullptr);

// Adds a version column to a text or tool pane. The name may be a display
// name. A module that does not open adds nothing. A tool is always added; a
// text when forced, or when it has a book the pane's text lacks (else the
// error beep). Adding makes the pane's version list when missing and scrolls
// the pane's document to its position again. True when a column was added.
bool AddPaneVersion(TProtoPane* pane, const std::string& moduleName, bool force);
