#pragma once
// The notes margin at a pane's right edge: where the open notes files have
// notes for the pane's units, where its module has bookmarks and, while
// the mouse is over a verse, the pencil that offers to add a note; the hit
// test of a click on those markers; and the pane's cross-highlight
// outlines.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TLongIntArray;
class TObj;
class TObjectArray;
class TProtoPane;
class TProtoPaneView;
class TProtoRefList;
class TProtoUserNotes;
class TRender;

// Icons of the margin and their sizes.
inline constexpr int16_t kOneNoteIcon = 11260;
inline constexpr int16_t kSeveralNotesIcon = 11261;
inline constexpr int16_t kBookmarkIcon = 11250;
inline constexpr int16_t kAddNotePencilIcon = 11255;
// Bookmarks of a horizontal tool pane sit at index + this.
inline constexpr int32_t kToolUnitOffset = 0x7fff;

// Draws the whole margin of a pane that has a pane text: its background,
// and for the document's current pane the note, bookmark and pencil marks.
void DrawPaneMarkers(TProtoPane* pane, TRender* render);
// The position, in the pane's unit numbering, of the first bookmark of the
// view from number on that can be placed (number moves past those that
// cannot); -1 past the end or without a reference list.
int32_t NextBookmarkPosition(const TObjectArray* bookmarks, TProtoRefList* list, int32_t& number, TProtoPane* pane);
// The marker hit tests: margin is the notes margin in the pane text's
// coordinates moved left by its own left edge, p the point in the same
// coordinates. units receives the units of the hit line; with open the
// notes are opened. True when a marker holds the point.
bool FindTextPaneNotesAt(TProtoPane* pane, const Rect& margin, Rect& line, TObj*& notes, TLongIntArray& units,
                         bool open, Point p);
bool FindToolPaneNotesAt(TProtoPane* pane, const Rect& margin, Rect& line, TObj*& notes, TLongIntArray& units,
                         bool open, Point p);
// The cross-highlight outlines of the pane's text.
void DrawMarkedWords(TRender* render, TProtoPane* pane);

// Opens the notes of a unit: those of the given notes file, or of every
// open one when nil. InstallPaneMarginHooks sets it to open them through
// OpenVerseNotes; stopped ends the walk. Nil: nothing opens.
using TOpenMarginNotesHook = void (*)(TProtoPane* pane, int32_t unit, int32_t reference, TProtoUserNotes* file,
                                      bool& stopped);
extern TOpenMarginNotesHook gOpenMarginNotesHook;
// Draws an icon of the program's icon cache at r with an opacity.
using TDrawMarginIconHook = void (*)(TRender& render, int16_t icon, const Rect& r, float opacity);
extern TDrawMarginIconHook gDrawMarginIconHook;

// Installs the margin's marker hit tests, drawing and note opening.
void InstallPaneMarginHooks();
