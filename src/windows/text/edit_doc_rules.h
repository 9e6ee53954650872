#pragma once
// The rules of the editing windows that need no window: where the edit field
// sits, which entry or verse a step goes to, find with one wrap-around,
// Replace All over a text, checking the link and picture tables a notes file
// hands over, and trimming the link table to the links the text still has.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

struct TNoteTextInfoRec;

// The edit field inside the model bounds: below the toolbar band and the
// divider, above the bottom bar; 18 more at the top when a note's reference
// title is shown above the text.
Rect EditTextRect(const Rect& modelBounds, bool titleShown);
// The edit window's scroll bar beside the text.
Rect EditScrollBarRect(const Rect& viewBounds);

// Where an edit window opens. With a stored rectangle (right beyond left)
// the sameKindOpen-th window of its kind (this one counted) moves 20 down and
// right per earlier one; past the work area's bottom less 72 it starts again
// near the top (72 + topOffset), past its right less 72 it goes back about
// half way to the left. Answers true and the rectangle. Without one, false:
// the window takes its default size, its right edge 8 inside the work area's,
// its top 8 + the offset below the work area's top.
bool StoredEditWindowRect(const Rect& stored, int32_t sameKindOpen, const Rect& workArea, int16_t topOffset,
                          Rect& placed);

// The screen rectangle of a note editor opened over a pane's notes area: the
// editor's text field falls on the area (lineDown lower, one line of the
// pane's text when the note shows its reference above it), the window at
// least minWidth wide and moved left to stay 3 from the screen's right edge.
Rect EditorRectOverArea(const Rect& area, bool titleShown, int16_t lineDown, int16_t minWidth, const Rect& screen);

// The entry a request for entry n shows: at most count, at least 1.
int32_t ClampEntry(int32_t n, int32_t count);

// The note a step by note goes to. hasNote: the current verse has a note
// (current is its index); otherwise current is where the verse would stand.
// False: there is none that way (the caller beeps).
bool NoteStepTarget(bool hasNote, int32_t current, int32_t count, bool previous, int32_t& target);
// The verse a step by verse goes to within first..last; false at the ends.
bool VerseStepTarget(int32_t verse, int32_t first, int32_t last, bool previous, int32_t& target);

// Finds needle in text from the selection on (forwards from selEnd,
// backwards from selStart - 1) and, when nothing is there, once more over the
// part not yet searched. caseBlind compares ASCII letters without case.
// False when there is no match anywhere.
bool FindWithWrap(const std::u16string& text, const std::u16string& needle, int32_t selStart, int32_t selEnd,
                  bool backwards, bool caseBlind, int32_t& foundStart);
// The same over a text's bytes (UTF-8 or 8-bit, the needle in the same form).
bool FindWithWrap(const std::string& text, const std::string& needle, int32_t selStart, int32_t selEnd,
                  bool backwards, bool caseBlind, int32_t& foundStart);

// Replaces every match from the start on, continuing after each inserted
// text (a replacement holding the needle is not searched again). Answers the
// number of replacements and where the last one starts (-1 none).
int32_t ReplaceAllIn(std::u16string& text, const std::u16string& needle, const std::u16string& replacement,
                     bool caseBlind, int32_t& lastStart);
int32_t ReplaceAllIn(std::string& text, const std::string& needle, const std::string& replacement, bool caseBlind,
                     int32_t& lastStart);

// Whether a table of offsets into a byte block of total bytes is sound: the
// first offset 0 (when there are any bytes), ascending, none past the total.
bool OffsetTableValid(const std::vector<int32_t>& offsets, size_t total);
// Whether the link and picture tables of a note read from a notes file can be
// used as they are.
bool NoteSideTablesValid(const TNoteTextInfoRec& note);
// Drops the side tables of a note (the note's text stays).
void ClearNoteSideTables(TNoteTextInfoRec& note);

// Lowers the link table to keepCount links: the characters of the dropped
// targets go too, so the last kept target ends where the first dropped one
// began instead of taking the dropped ones over.
void TrimLinkTable(std::vector<int32_t>& offsets, std::vector<uint8_t>& chars, int32_t keepCount);
// Removes picture record `record` (1-based) of the picture table: its bytes
// go, the later offsets move down, and the offsets stay one per record.
void RemovePictureRecord(std::vector<int32_t>& offsets, std::vector<uint8_t>& bytes, int32_t record);

// What closing the other editors of one note asks, in order; the loop itself
// is CloseMatchingEditors.
class TOtherEditorQuestions {
 public:
  virtual ~TOtherEditorQuestions() = default;
  // The next other editor showing the note, nil when none is left.
  virtual void* NextMatchingEditor() = 0;
  // The user agrees to close it.
  virtual bool UserAgreesToClose(void* editor) = 0;
  // The editor agrees to close (false while it asks its own save question).
  virtual bool EditorCanClose(void* editor) = 0;
  virtual void CloseEditor(void* editor) = 0;
};
// True when no other editor shows the note any more. An editor that does not
// agree to close (its save question is open) stops the loop with false
// instead of asking the user again and again.
bool CloseMatchingEditors(TOtherEditorQuestions& questions);
