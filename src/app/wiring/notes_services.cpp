// Notes: every finished write of a notes file asks for a cloud sync; the
// toolbar's notes and user-tool drop-downs list the installed files.

#include <string>
#include <vector>

#include "app/messages/popup_menus.h"
#include "app/wiring/lower_layer_services.h"
#include "framework/application/application.h"
#include "framework/services/module_titles.h"
#include "framework/services/recent_modules.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/user_notes.h"
#include "settings/appearance/installed_modules.h"
#include "settings/records/folder_rec.h"

namespace {

// Entry of the folder-name list that names the notes archive.
constexpr int16_t kNotesArchiveFolderEntry = 40;

void NotesSyncNeeded(int32_t kinds) {
  if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kinds);
}

// The archive lies in the user-files folder, which holds the user-notes
// folder.
std::string NotesArchiveFolder() { return UserFilesSubfolder(kNotesArchiveFolderEntry); }

// The installed notes files or user tools in library order, each behind the
// library folders that hold it ("Greek/Verbs"); dividers are left out.
void UserFileNames(bool notes, std::vector<std::u16string>& names) {
  names.clear();
  const TFolderArray* library = GetLibraryFolderList(notes ? kLibraryUserNotes : kLibraryUserTools);
  if (library == nullptr) return;
  std::vector<std::u16string> folders;
  for (int32_t i = 1; i <= library->Count(); ++i) {
    const TFolderRec* rec = library->GetFolderRec(i);
    if (rec == nullptr || rec->isDivider || rec->name.empty()) continue;
    const size_t level = rec->level > 0 ? static_cast<size_t>(rec->level) : 0;
    if (folders.size() > level) folders.resize(level);
    if (rec->isFolder) {
      folders.push_back(rec->name);
      continue;
    }
    std::u16string path;
    for (const std::u16string& folder : folders) path += folder + u"/";
    names.push_back(path + rec->name);
  }
}

// Notes taken off the recent list are no longer the ones last edited.
void ForgetUserNotesName(const std::string& name) {
  TApplication* app = TheApplication();
  if (app != nullptr && app->fLastUserNotesName == name) app->fLastUserNotesName.clear();
}

}  // namespace

void InstallNotesServices() {
  gForgetUserNotesNameHook = &ForgetUserNotesName;
  gNotesSyncNeededHook = &NotesSyncNeeded;
  gNotesArchiveFolderHook = &NotesArchiveFolder;
  gPopupMenuHooks.userFileNames = &UserFileNames;
}

void RemoveNotesServices() {
  gForgetUserNotesNameHook = nullptr;
  gNotesSyncNeededHook = nullptr;
  gNotesArchiveFolderHook = nullptr;
  gPopupMenuHooks.userFileNames = nullptr;
}
