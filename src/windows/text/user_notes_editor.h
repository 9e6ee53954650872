#pragma once
// TEditUserNotesDoc: the window (kind 50) in which the user writes the note
// of one verse of a text, or one place of a tool, in a user-notes file. It
// reads and writes notes only through the notes module; its link and picture
// tables are checked when a note is loaded and written back with the note.

#include <cstdint>
#include <string>
#include <vector>

#include "windows/text/edit_text_doc.h"
#include "windows/text/note_editor_lookup.h"

class TFile;

// The places a note editor may step through by verse for a module (first and
// last); the application installs the versification's range. Without it any
// place from 1 on.
using TNotePlaceRangeProc = bool (*)(const TProtoModule* module, int32_t& first, int32_t& last);
extern TNotePlaceRangeProc gNotePlaceRangeHook;

class TEditUserNotesDoc : public TProtoEditDoc, public TNoteEditorFacts {
 public:
  TEditUserNotesDoc(TQuorvaModel* owner, TProtoUserNotes* notes, TProtoModule* module, int32_t verse,
                    int32_t secondKey);
  std::string ClassName() const override { return "TEditUserNotesDoc"; }
  int16_t GetDocKind() override { return kNoteEditorDocKind; }

  // After the document has its view: the edit field and the note of the verse.
  void OpenNote();
  // An editor opened beside a pane lies over the pane's notes area (screen
  // units): its field on the area, one pane line lower when the note shows
  // its reference above it and the pane shows text in display mode 1; its
  // text takes the pane's line spacing. Its place is not remembered.
  void PlaceOverPaneArea(const Rect& screenArea, int16_t paneLineHeight, bool paneShowsText, int16_t displayMode,
                         int32_t lineSpacing);

  bool CanClose() override;
  void SaveEdits(bool close) override;
  bool UsesModule(TObj* module, bool flag) override;
  bool UseSmartQuotes() override;
  void GetEditFont(std::string& name, float& size) override;
  void GoToAdjacentEntry(bool previous, bool byVerse) override;
  void SetCurrentEntry(int32_t n) override;
  int32_t GetEntryCount() override;
  double GetEntryDate() override;
  bool ShowsTitle() override { return IsCurrentFormat() && !fReferenceTitle.empty(); }

  bool FindNote(int32_t& index);
  void LoadNote(int32_t index);
  void StartNewNote();
  // Shows the note of another verse (stepping by verse, the library window).
  void ShowNoteOfVerse(int32_t verse, int32_t secondKey);
  // Moves to note n of the file.
  void ShowNoteNumber(int32_t n);
  // False when another editor of the note is still open (the user declined).
  bool CloseOtherEditors(int32_t n, int32_t verse, int32_t secondKey, bool lookUp);
  bool IsCurrentFormat() const;
  // The window title: the module, the reference title and the notes file's name.
  void UpdateTitle();
  // The reference shown above the text of a current-format note (the
  // verse's label, or the tool's place), then the window title.
  void UpdateReferenceTitle();
  // The note's date above the text (empty without one).
  void UpdateDateText();
  // After a note of the file changed: the panes showing the verse, and the
  // notes windows of the file.
  static void RefreshNotePanes(TProtoUserNotes* notes, int32_t verse, TProtoModule* module, bool added,
                               bool removed);

  // What the note lookup asks of an open editor.
  bool EditsNotesFile(const TFile* notesFile) override;
  bool EditsToolNotes() override { return fIsTool; }
  TProtoModule* NoteModule() override { return fModule; }
  int32_t NoteVerse() override { return fVerse; }
  int32_t NoteSecondKey() override { return fSecondKey; }
  bool HasUnsavedNote() override { return HasUnsavedChanges(); }
  bool NoteVerseIn(TProtoModule* module, int32_t& verse) override;
  void SaveNote() override { SaveEdits(false); }
  void ShowNoteOf(TProtoModule* module, int32_t verse, int32_t secondKey) override;

  int32_t fVerse = 0;
  int32_t fSecondKey = 0;
  bool fIsTool = false;
  // Set when the tables of the loaded note were damaged and left out.
  bool fDroppedSideTables = false;
};

// Reloads the user-notes windows (kind 9) of a notes file, keeping their
// scroll position; when a note was added the verse's row is selected. The
// library layer installs it (nil: no such windows).
using TNotesWindowRefreshProc = void (*)(TProtoUserNotes* notes, int32_t verse, TProtoModule* module, bool added);
extern TNotesWindowRefreshProc gNotesWindowRefreshHook;

// Opens the note of a verse in an editor of its own window: the editor of
// the notes file that is open already (moved to the verse), else a new one
// placed where the last one was. Nil when no window could be made. The
// window is shown unless the caller places it first (over a notes pane) and
// shows it then.
TEditUserNotesDoc* OpenNoteEditor(TProtoUserNotes* notes, TProtoModule* module, int32_t verse, int32_t secondKey,
                                  bool show = true);

// Registers the note editor's view class (view kind 50).
void InstallNoteEditor();
