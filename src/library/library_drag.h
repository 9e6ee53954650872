#pragma once
// Dragging rows of the Library window: reordering them, moving them into and
// out of folders, adding them to user groups and moving stacks and papers
// between folders on disk. The drag also carries a dictionary per dragged
// entry that other windows open.

#include <cstdint>

class TOrganizeNode;

// The library's own drag kind.
inline constexpr int16_t kLibraryDragKind = 23;
// DragOver's item when the drag has left the view.
inline constexpr int32_t kDragLeftItem = -3;
// Timer kind that keeps the view scrolling while the mouse rests near an edge.
inline constexpr int16_t kLibraryDragScrollTimer = 21;
// Cursors while dragging: inside the content, outside it.
inline constexpr int16_t kLibraryDragInsideCursor = 138;
inline constexpr int16_t kLibraryDragOutsideCursor = 134;
// Side of the square icon shown for a large or scattered selection.
inline constexpr int16_t kLibraryDragIconSize = 64;
// Alerts of list 7500 for moves inside the user groups.
inline constexpr int16_t kGroupOnlyAtTopAlert = 150;
inline constexpr int16_t kGroupEntryNotAtTopAlert = 151;

// Keys of a drag dictionary.
inline constexpr char16_t kLibDragNameKey[] = u"com.brackwyn.drag.name";
inline constexpr char16_t kLibDragTypeKey[] = u"com.brackwyn.drag.type";
inline constexpr char16_t kLibDragIsFolderKey[] = u"com.brackwyn.drag.isfolder";

// Where a drop goes.
struct TLibraryDropPlace {
  TOrganizeNode* hitNode = nullptr;     // the row the drop follows (nil: first in dropTarget)
  TOrganizeNode* dropTarget = nullptr;  // the folder that receives the drop
  TOrganizeNode* feedbackNode = nullptr;  // the row the feedback is drawn at
  bool lowerHalf = false;
  bool intoGroup = false;  // the entries are added to a user group
  bool outdent = false;    // the drop goes after the enclosing folder
  bool beep = false;       // a refusal that sounds on drop
};

// The drag dictionary type of an entry: 1 text, 2 tool, 19 parallel, 11 user
// tool, 10 user notes, 17 workspace favourite; 0 for anything else.
int32_t DragEntryType(int32_t section, int32_t subKind);
