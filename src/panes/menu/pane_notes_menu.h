#pragma once
// The entries a right click on the notes margin of the current text or tool
// pane adds: for each verse whose marker lies under the point, its notes to
// open and the open notes files a new note can go to. What each position
// does is kept in the view's parameter dictionary until the choice.

#include <cstdint>

#include "foundation/rect_record.h"

class TDictionary;
class TMenu;
class TProtoPaneView;

inline constexpr int16_t kNotesMarginMenuList = 9415;
inline constexpr char16_t kUserNotesInfoKey[] = u"com.brackwyn.Quorvandel.rightclick.pane.userNotesInfo";
inline constexpr char16_t kMarkNumNotesKey[] = u"com.brackwyn.Quorvandel.rightclick.pane.markNumNotes";
inline constexpr char16_t kNotesDivisionsKey[] =
    u"com.brackwyn.Quorvandel.rightclick.pane.userNotesVerseMenuDivisions";
inline constexpr char16_t kNotesForAddKey[] = u"com.brackwyn.Quorvandel.rightclick.pane.userNotesForAdd";

// Appends the verses' blocks when p (view coordinates) lies on a marker of
// the notes margin of a text or tool pane; false when nothing was added.
bool AppendNotesMarginEntries(TProtoPaneView* view, TMenu* menu, Point p, TDictionary* options);
// Carries out the choice of a position the entries added (opening the
// verse's notes or adding a note in a file); false for any other position.
// The stored entries are released either way.
bool DoNotesMarginChoice(TProtoPaneView* view, int16_t position, TDictionary* options);
