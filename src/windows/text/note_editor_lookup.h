#pragma once
// Finding the open note editor for a verse's note, so that opening a note
// reuses the editor of the same notes file instead of opening another.

#include <cstdint>
#include <vector>

class TDocument;
class TFile;
class TProtoModule;

inline constexpr int16_t kNoteEditorDocKind = 50;

// What the lookup asks of a note editor (a document of kind 50).
class TNoteEditorFacts {
 public:
  virtual ~TNoteEditorFacts() = default;
  virtual bool EditsNotesFile(const TFile* notesFile) = 0;
  virtual bool EditsToolNotes() = 0;
  virtual TProtoModule* NoteModule() = 0;
  virtual int32_t NoteVerse() = 0;
  virtual int32_t NoteSecondKey() = 0;
  virtual bool HasUnsavedNote() = 0;
  // The editor's verse in the versification of the module; false when it has none there.
  virtual bool NoteVerseIn(TProtoModule* module, int32_t& verse) = 0;
  // Saves the note being edited (the save may fail and leave it unsaved).
  virtual void SaveNote() = 0;
  virtual void ShowNoteOf(TProtoModule* module, int32_t verse, int32_t secondKey) = 0;
};

// Looks through the documents in order for the editor of the notes file (and,
// for a tool, of the module). With "allowmultipleeditwindows" on only an
// editor of the same verse (and second key) matches. A matching editor is
// moved to the verse when it shows another one (after saving; one whose save
// failed stays) and brought forward. editor: the match, else the last note
// editor looked at. Answers whether one matched.
bool FindNoteEditorIn(const std::vector<TDocument*>& documents, const TFile* notesFile, TProtoModule* module,
                      int32_t verse, int32_t secondKey, TDocument*& editor);
// The same over all open documents.
bool FindNoteEditor(const TFile* notesFile, TProtoModule* module, int32_t verse, int32_t secondKey,
                    TDocument*& editor);
