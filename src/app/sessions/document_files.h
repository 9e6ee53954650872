#pragma once
// Opening a file the user chose: sessions here, every other kind through the
// later layer that opens it. Also the folder comparison the openers use.

#include <cstdint>
#include <string>

class TFile;

// True unless both name the same folder on disk: links, "." and ".." parts
// and a trailing "/" make no difference. A folder that does not exist
// differs from every other one unless their paths are the same.
bool FoldersDiffer(const std::u16string& first, const std::u16string& second);

// Whether the session file is one of the automatic backups: its name begins
// with the backups' prefix (loosely compared) and it lies in the backups
// folder.
bool IsAutomaticSessionBackup(const TFile* file);

// The Open command: the open dialog asks for any number of the files the
// program opens; each one chosen is opened in turn.
void AskAndOpenDocumentFiles();

struct TContentFileFacts;

// What opening a document file asks of the layers that own the documents.
// A missing hook opens nothing (and raises no alert of its own).
struct TDocumentFileHooks {
  // Imports a preference file into the preferences.
  void (*importPreferences)(const std::u16string& path) = nullptr;
  // Opens the window of an installed module: a search window for a text, a
  // tool search window, the parallel document or a user tool window.
  void (*openModuleWindow)(const TContentFileFacts& facts) = nullptr;
  // The library entry of the module's name is a folder.
  bool (*libraryEntryIsFolder)(const TContentFileFacts& facts) = nullptr;
  // The library opens the syntax data or word map of that file name.
  void (*openLibraryItem)(const TContentFileFacts& facts) = nullptr;
  // User notes: how many files are installed, whether one of that name is,
  // and opening its window with a Bible text (Bible texts checked there).
  int32_t (*notesFileCount)() = nullptr;
  bool (*notesFileInstalled)(const std::u16string& name) = nullptr;
  void (*openUserNotes)(const std::u16string& name) = nullptr;
  // Maps: the map file added to the atlas when new and its window opened;
  // map data loaded when the atlas has not loaded it yet.
  void (*openMap)(const std::u16string& path) = nullptr;
  void (*loadMapData)(const std::u16string& path) = nullptr;
  // The folder of stacks (kind 20), papers (21) or tutorials (22), made when
  // missing; empty when there is none.
  std::u16string (*userFileFolder)(uint32_t kind) = nullptr;
  // Opens the stack or paper of that name.
  void (*openStackOrPaper)(uint32_t kind, const std::u16string& name) = nullptr;
  // Reads and plays the tutorial file; false when it cannot be read.
  bool (*playTutorial)(const std::u16string& path) = nullptr;
};
extern TDocumentFileHooks gDocumentFileHooks;

// The steps of a module file the user opened: installed when new (a name of
// a library folder is refused with an alert), then its window opens.
void OpenModuleDocumentFile(const std::u16string& path);
// User notes: installed when new (at most kMaxNotesFiles), then opened.
void OpenNotesDocumentFile(const std::u16string& path, uint32_t kind);
// Copies a stack, paper or tutorial file into its folder unless it lies
// there already, keeping its dates; the copy's path (empty on failure).
std::u16string CopyIntoUserFolder(const std::u16string& path, uint32_t kind);
// Whether a preference file is the one the program imports.
bool IsImportablePreferenceFile(const std::u16string& path);

constexpr int32_t kMaxNotesFiles = 100;
constexpr int16_t kDocumentAlertList = 7500;
constexpr int16_t kTooManyNotesAlert = 89;
constexpr int16_t kTooManyNotesDetail = 90;
constexpr int16_t kFolderNameAlert = 121;

// The alert of a file that cannot be opened.
constexpr int16_t kUnopenableAlertList = 7008;
constexpr int16_t kUnopenableAlert = 22;
constexpr int16_t kUnopenableDetail = 43;
