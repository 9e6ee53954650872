// Notes: every finished write of a notes file asks for a cloud sync.

#include "app/wiring/lower_layer_services.h"
#include "framework/application/application.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/user_notes.h"
#include "foundation/text_convert.h"
#include "framework/target/interface_language.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"

namespace {
// Entry of the folder-name list that names the notes archive.
constexpr int16_t kNotesArchiveFolderEntry = 40;
}  // namespace

namespace {

void NotesSyncNeeded(int32_t kinds) {
  if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kinds);
}

// The archive lies in the user-files folder, which holds the user-notes
// folder; empty (no archive) before the data folders are set up or when the
// list gives no usable name.
std::string NotesArchiveFolder() {
  const std::string& userFiles = gDataFolders.fUserFiles;
  if (userFiles.empty()) return {};
  std::u16string name;
  GetListString(gFolderNameList, kNotesArchiveFolderEntry, name);
  if (name.empty() || !IsSafeItemName(name)) return {};
  return userFiles + "/" + UStrToAnsi(name);
}

}  // namespace

void InstallNotesServices() {
  gNotesSyncNeededHook = &NotesSyncNeeded;
  gNotesArchiveFolderHook = &NotesArchiveFolder;
}

void RemoveNotesServices() {
  gNotesSyncNeededHook = nullptr;
  gNotesArchiveFolderHook = nullptr;
}
