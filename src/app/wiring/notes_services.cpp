// Notes: every finished write of a notes file asks for a cloud sync.

#include "app/wiring/lower_layer_services.h"
#include "framework/application/application.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/user_notes.h"

namespace {

// Entry of the folder-name list that names the notes archive.
constexpr int16_t kNotesArchiveFolderEntry = 40;

void NotesSyncNeeded(int32_t kinds) {
  if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kinds);
}

// The archive lies in the user-files folder, which holds the user-notes
// folder.
std::string NotesArchiveFolder() { return UserFilesSubfolder(kNotesArchiveFolderEntry); }

}  // namespace

void InstallNotesServices() {
  gNotesSyncNeededHook = &NotesSyncNeeded;
  gNotesArchiveFolderHook = &NotesArchiveFolder;
}

void RemoveNotesServices() {
  gNotesSyncNeededHook = nullptr;
  gNotesArchiveFolderHook = nullptr;
}
