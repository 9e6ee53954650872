#include "modules/entry/user_notes_entry.h"

#include <atomic>
#include <memory>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/notes_open.h"
#include "modules/notes/old_notes.h"
#include "modules/text/library_registration.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/module_files.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/notes_settings.h"

namespace {

constexpr uint32_t kNewNotesFileType = 15;
constexpr uint32_t kOldNotesFileType = 30;
constexpr int16_t kNotesAlertList = 7500;
constexpr int16_t kNameListedTwiceIndex = 2;

std::atomic<TUserNotesFolderProc> gNotesFolderProc{nullptr};

}  // namespace

void SetUserNotesFolderProc(TUserNotesFolderProc proc) { gNotesFolderProc.store(proc); }

std::string UserNotesFolderPath() {
  const TUserNotesFolderProc folderProc = gNotesFolderProc.load();
  TFile* folder = nullptr;
  if (folderProc == nullptr || !folderProc(folder) || folder == nullptr) {
    DisposeTFile(folder);
    return std::string();
  }
  const std::string path = NativePath(TFileFullPath(folder));
  DisposeTFile(folder);
  return path;
}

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

void ConvertLegacyUserNotes(TFile*& file, int32_t unused, bool& error) {
  (void)unused;
  error = file == nullptr;
  if (error) return;
  const std::string name = GetTFileNameNoExtMac(file);
  TModuleKindLists lists;
  const TModuleKindListsHook listsHook = gModuleKindListsHook.load();
  const bool haveLists = listsHook != nullptr && listsHook(kModuleTypeUserNotes, lists);
  int32_t listed = 0;
  if (haveLists && lists.names != nullptr) {
    int32_t matches = 0;
    for (int32_t n = 1; n <= lists.names->Count(); ++n) {
      if (!EqualStrLoose(lists.names->Get(n), name)) continue;
      ++matches;
      listed = n;
    }
    if (matches > 1) {
      ShowListAlertMac(kNotesAlertList, kNameListedTwiceIndex, name);
      error = true;
      return;
    }
  }
  const std::string oldPath = NativePath(TFileFullPath(file));
  CloseTFile(file, false);
  TUserNotes old(oldPath, error);
  if (error) return;

  TFile* newFile = nullptr;
  NewUserNotesFile(name, newFile, error);
  if (error) return;
  const std::string newPath = NativePath(TFileFullPath(newFile));
  CloseTFile(newFile, false);
  // An empty notes file of the current format, which the conversion fills;
  // Shift and Alt held keep the notes' text in the older 8-bit encoding.
  NotesFileImage empty;
  empty.fHeader.legacyText = IsShiftKeyDown() && IsAltKeyDown() ? 1 : 0;
  if (!IsNewNotesFileName(newPath) || !WriteNotesFileBytes(newPath, WriteNotesImage(empty))) error = true;
  std::unique_ptr<TNewUserNotes> notes;
  if (!error) notes = std::make_unique<TNewUserNotes>(newPath, error);
  const TNotesArchiveFolderProc archive = gNotesArchiveFolderHook;
  if (!error && archive == nullptr) error = true;
  if (!error) ConvertOldNotes(old, *notes, archive(), error);
  if (error) {
    // Nothing is left half made: the old file stays where it was.
    notes.reset();
    DeleteTFileQuietOK(newFile);
    DisposeTFile(newFile);
    return;
  }
  // The library entry follows the notes to their new file.
  if (listed > 0) {
    bool failed = false;
    std::u16string path;
    StoreModuleFilePath(static_cast<int16_t>(kModuleTypeUserNotes), newFile, listed, path, failed);
    if (failed) {
      WriteDebugLog("The library entry of the notes \"" + name + "\" could not be pointed at the converted file");
    } else if (lists.library != nullptr) {
      if (TFolderRec* rec = lists.library->GetFolderRec(listed)) rec->path = path;
    }
  }
  DisposeTFile(newFile);
  // The notes keep their display settings under the same name.
  if (haveLists && lists.displaySettings != nullptr) {
    const std::u16string uname = MacRomanToUStr(name);
    if (std::unique_ptr<TDisplayRec> rec = lists.displaySettings->GetDisplayRecord(kNotesDisplayKey, uname))
      lists.displaySettings->SetDisplayDict(kNotesDisplayKey, uname, true, *rec);
  }
  DisposeTFile(file);
}
