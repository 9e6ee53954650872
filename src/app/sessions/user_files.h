#pragma once
// Opening the user notes of a selection and letting go of a module's file
// while it is replaced. The notes editors belong to the notes layer and the
// loaded modules to the module lists, which install the hooks.

#include <cstdint>
#include <string>

class TDocument;
class TFile;
class TObj;

struct TUserFileHooks {
  // Opens editors for the selection of a user-notes window (document kind 9).
  void (*editNotesWindowSelection)(TDocument* document, const std::u16string& notesName) = nullptr;
  // Opens editors for the selection of the document's current pane; false
  // when the pane holds no selection to annotate.
  bool (*editPaneSelection)(TDocument* document, const std::u16string& notesName) = nullptr;
  // Opens the note a pane points at (a notes pane beside a text) in an
  // editor over the pane and hands it the typed character.
  void (*editPaneNote)(TDocument* notesDocument, TObj* pane, char16_t typed, bool flag) = nullptr;
  // Asks for the verse to annotate.
  void (*chooseNoteVerse)(TDocument* document, const std::u16string& notesName) = nullptr;
  // Opens the notes file that fits a window, or lets the user choose among
  // several (the annotation menu's notes command without a file name).
  void (*chooseUserNotes)(TDocument* document) = nullptr;
  // The file of a loaded text or, failing that, loaded tool of that name.
  TFile* (*loadedModuleFile)(const std::string& moduleName) = nullptr;
};
extern TUserFileHooks gUserFileHooks;

// The program's sample notes are not written into.
bool IsSampleNotesName(const std::u16string& name);

constexpr int16_t kSampleNotesAlertList = 7500;
constexpr int16_t kSampleNotesAlert = 192;
constexpr int16_t kSampleNotesDetail = 193;
