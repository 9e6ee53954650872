#pragma once
// The display settings of modules chosen in the Library: which rows qualify,
// which display file and key hold each kind's record, and the style dialog
// the program shows for them.

#include <cstdint>

class TDisplaySettingsFile;
class TOrganizeDoc;

// Alerts of list 7500: the selection has no display settings of one kind, or
// the first selected row is a folder, a divider or a section root.
inline constexpr int16_t kDisplaySelectionAlert = 134;
inline constexpr int16_t kDisplayEntryAlert = 135;

// Display kinds, numbered as the loaded-module lists are.
enum : int32_t {
  kDisplayKindNone = 0,
  kDisplayKindText = 1,
  kDisplayKindTool = 2,
  kDisplayKindUserTool = 4,
  kDisplayKindUserNotes = 5,
};

// The kind of a row by its section and sub-kind; recentKind is the module's
// kind in the recent-modules list (section 1 only, 0 when not listed).
int32_t LibraryDisplayKind(int32_t section, int32_t subKind, int32_t recentKind);
// The display file of a kind (nil before the program's lists are there).
TDisplaySettingsFile* LibraryDisplayFile(int32_t kind);

// The application's style dialog for the Library: text, notes and user-tool
// tell which of the library's records it edits; its OK calls
// TOrganizeDoc::ApplyDisplaySettings. Nil: no dialog is shown.
using TLibraryStyleDialogHook = void (*)(TOrganizeDoc* library, bool text, bool notes, bool userTool);
extern TLibraryStyleDialogHook gLibraryStyleDialogHook;
