#pragma once
// A note between its stored form and the text object of the note editor:
// its characters and style runs into a text, and an edited text back into a
// note with its link runs as hyperlinks.

#include "modules/notes/notes_file.h"

class TText;

// Night mode of the program's appearance, asked while a note is stored (a
// white run typed at night is kept black). The application core installs it.
using TNotesNightModeProc = bool (*)();
extern TNotesNightModeProc gNotesNightModeHook;

// The note into the text: characters, and each run's font, size, face,
// raise, colour and small capitals; isUTF8 gives the text's encoding.
void FillTextFromNote(const TNoteTextInfoRec& note, TText& text, bool isUTF8);
// The text's characters and style runs into a note (positions, URLs and
// pictures are left as they are); a run in the link style becomes a plain link.
void NoteFromText(const TText& text, TNoteTextInfoRec& note);
