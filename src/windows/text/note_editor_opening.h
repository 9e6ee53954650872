#pragma once
// The ways into the note editor: typing into a notes pane beside a text
// opens the note of that pane's verse in an editor lying over the pane; the
// notes commands open the note of the verse selected in the current pane.

#include <cstdint>
#include <string>

class TDocument;
class TEditUserNotesDoc;
class TProtoModule;
class TProtoPane;
class TProtoUserNotes;

struct TPaneNoteTarget {
  TProtoUserNotes* notes = nullptr;
  TProtoModule* module = nullptr;
  int32_t verse = 0;
};

// A notes pane: its notes file, the window's text and the verse of the
// selected note row (the window's current verse when no row is selected).
bool NotesPaneTarget(TProtoPane* pane, TPaneNoteTarget& target);
// The editor for a notes pane's verse over the pane's notes area, the typed
// character (0: none) handed on. Nil when the pane names no note place or
// the notes file is one of the program's samples (alert 7500/192).
TEditUserNotesDoc* EditNotesPaneNote(TProtoPane* pane, char16_t typed, bool flag);
// The notes command for a document: the note of the first verse selected in
// its current text pane (else the current verse) in the named file. False
// when the document has no text pane to annotate.
bool EditPaneSelectionNote(TDocument* document, const std::u16string& notesName);

// The application's notes commands and notes panes reach the editor; after
// an editor saves, the user-notes windows of the file are reloaded.
void InstallNoteEditorOpening();
