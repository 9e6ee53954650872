#include "modules/entry/user_notes_entry.h"

#include <atomic>
#include <memory>

#include "modules/notes/notes_open.h"
#include "modules/notes/user_notes.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/windows/cursors.h"

namespace {

constexpr uint32_t kNewNotesFileType = 15;
constexpr uint32_t kOldNotesFileType = 30;

std::atomic<TUserNotesFolderProc> gNotesFolderProc{nullptr};

}  // namespace

void SetUserNotesFolderProc(TUserNotesFolderProc proc) { gNotesFolderProc.store(proc); }

void OpenUserNotesFromFile(TFile* file, TProtoUserNotes*& notes, bool& error) {
  notes = nullptr;
  error = file == nullptr;
  if (error) return;
  const std::string path = NativePath(TFileFullPath(file));
  // The modules read the file by its path; the handle is not kept open.
  CloseTFile(file, false);
  std::unique_ptr<TProtoUserNotes> made = MakeUserNotesForFile(path, error);
  if (error || !made) {
    error = true;
    DisposeTFile(file);
    return;
  }
  made->SetFromFile(file);
  notes = made.release();
}

void NewUserNotesFile(const std::string& name, TFile*& file, bool& error) {
  error = false;
  file = nullptr;
  const TUserNotesFolderProc folderProc = gNotesFolderProc.load();
  TFile* folder = nullptr;
  if (folderProc == nullptr || !folderProc(folder) || folder == nullptr) {
    DisposeTFile(folder);
    error = true;
    return;
  }
  const bool legacy = IsControlKeyDown() && IsAltKeyDown();
  const std::string fileName = name + (legacy ? ".qvn4" : ".zazorovo");
  if (!GetNewFileFromRefFileMacOK(fileName, legacy ? kOldNotesFileType : kNewNotesFileType, folder, kOpenCreate,
                                  file) ||
      file == nullptr) {
    DisposeTFile(file);
    error = true;
  }
  DisposeTFile(folder);
}
