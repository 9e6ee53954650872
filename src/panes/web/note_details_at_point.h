#pragma once
// The instant details of a notes pane beside a text: the note under the
// mouse, and in it the link under the mouse read as the details read note
// links.

#include <cstdint>
#include <string>
#include <vector>

class TDictionary;
class THorizNotesPane;
class TObj;
class TProtoPane;
class TProtoUserNotes;
class TProtoVersion;
struct NoteHyperRec;
struct PointF;

// The key notes are looked up by for unit n of the pane: the pane's own
// list (a notes pane beside a text) or the document's list gives the
// absolute reference; in a tool window the unit itself. notePosition is the
// note's index in the notes file when one is there, else the unit.
bool NoteKeyForVerse(TProtoPane* pane, TProtoUserNotes* notes, TProtoVersion* module, int32_t& notePosition,
                     int32_t& key, int32_t unit);

// The texts of links 1..n of a note, n the link whose range holds offset (a
// position inside the unit as the row shows it), each taken from the row's
// characters from the unit's start plus the link's start, at most 255 bytes.
// Empty when no link holds the offset.
std::vector<std::string> NoteLinkTextsAt(const std::vector<NoteHyperRec>& links, const std::string& rowChars,
                                         int32_t unitStart, int32_t offset);

// The notes pane's details entry: clears the details (and says so) when the
// point is on no note link, else shows what the link reads as.
bool ShowNoteDetailsAtPoint(THorizNotesPane* pane, TProtoVersion* mainModule, TProtoUserNotes* notes,
                            TObj* details, bool expanded, bool force, PointF p, TDictionary* results);

void InstallNoteDetailsAtPoint();
