#pragma once
// Asking the user for files and folders: the open dialog (one or many files;
// module bundle folders are chosen as files, never entered), the save dialog
// and the folder chooser. The filters are the program's fixed texts; the
// dialog itself is shown by a host the toolkit layer installs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TFile;
class TLongIntArray;
class TNativeWindow;
class TObjectArray;
class TWindow;

// ---- Filters -------------------------------------------------------------------------

// The filter text of an open-dialog mode ("|" between a description and its
// patterns, ended with "||"); empty for modes without a filter.
std::u16string GetOpenDialogFilterText(int32_t mode);
// The filter text and default extension ("*.jpg") of a save-dialog kind; the
// proposed name gives the pattern of kind 1.
std::u16string GetSaveDialogFilterText(int16_t kind, const std::u16string& proposedName,
                                       std::u16string& defaultExtension);

struct TDialogFilter {
  std::u16string fDescription;
  std::vector<std::u16string> fPatterns;  // "*.txt"; "*.*" is every file
};
// The pairs of a filter text; empty patterns are dropped.
std::vector<TDialogFilter> ParseDialogFilter(const std::u16string& text);

// A module bundle: a folder whose path contains ".atext" or ".atool".
bool PathNamesModuleBundle(const std::u16string& path);

// ---- The open dialog's bundle rule -------------------------------------------------------

// What the open dialog does as the user moves about: a bundle folder that is
// selected puts its name into the file-name field; entering a bundle takes the
// dialog back to the bundle's parent and arms an automatic Open, which the
// next selection of the bundle triggers.
class TOpenDialogHookState {
 public:
  void Init();
  // The dialog shows another folder. True when it must go back to the parent
  // (a bundle was entered).
  bool FolderChanged(const std::u16string& folderPath);
  // The selection changed. nameField receives the text for the file-name
  // field when setName. True when the dialog must accept now.
  bool SelectionChanged(const std::u16string& path, bool isFolder, bool& setName,
                        std::u16string& nameField);
  bool BundleSelected() const { return fBundleSelected; }
  bool OpenArmed() const { return fOpenOnNextSelection; }

 private:
  std::u16string fLastFolder;
  bool fBundleSelected = false;
  bool fOpenOnNextSelection = false;
};

// ---- The host that shows the dialogs ---------------------------------------------------

enum EFileDialogKind : int32_t { kFileDialogOpen, kFileDialogSave, kFileDialogFolder };

struct TFileDialogRequest {
  EFileDialogKind fKind = kFileDialogOpen;
  std::u16string fTitle;
  std::vector<TDialogFilter> fFilters;
  std::u16string fInitialFolder;  // ends with "/"
  std::u16string fProposedName;   // save dialog
  std::u16string fDefaultExtension;  // save dialog: "*.jpg", or empty
  bool fMultiple = false;
  TNativeWindow* fOwner = nullptr;
};

class TFileDialogHost : public TObj {
 public:
  // Shows the dialog. True with the chosen full paths (folders end without
  // "/"); bundleChosen when the choice was a module bundle folder.
  virtual bool Run(const TFileDialogRequest& request, std::vector<std::u16string>& chosen,
                   bool& bundleChosen) = 0;
};
// Borrowed; nil: every dialog answers cancelled.
void SetFileDialogHost(TFileDialogHost* host);
TFileDialogHost* GetFileDialogHost();

// The default open folders of the data folders (1 for modes 1 and 7, 2 for
// the others); nil or an empty answer: the documents folder.
using TDefaultOpenFolderProc = std::u16string (*)(int which);
extern TDefaultOpenFolderProc gDefaultOpenFolderHook;

// The folder of the last file chosen in an open dialog during this run
// (empty at start) and of the last saved file (the user-files folder at start).
std::u16string& LastOpenDialogFolder();
std::u16string& LastSaveDialogFolder();

// ---- Routines ----------------------------------------------------------------------------

// Appends a file object for a chosen path (a folder object for a bundle);
// false when the path cannot be made into one.
bool AddChosenFile(const std::u16string& path, TObjectArray& files, bool allTypes, bool bundle);

// Shows the open dialog and appends a TFile for each chosen file (at most
// maxFiles). False when cancelled or nothing was added.
bool AskForOpenFiles(int16_t maxFiles, int32_t mode, const TLongIntArray* types, int16_t titleList,
                     int16_t titleIndex, const std::u16string& titleInsert, TObjectArray& files);

// A folder object for the chosen folder (the caller frees it).
bool ChooseFolder(int16_t titleList, int16_t titleIndex, TFile*& folder,
                  const std::string& titleInsertMac);

// Asks where to save; file is a new object in the chosen folder.
bool AskForSaveFile(bool hasWindow, TWindow* window, const std::string& titleInsertMac,
                    const std::string& proposedNameMac, int16_t kind, int16_t titleList,
                    int16_t titleIndex, bool& newFile, TFile*& file);

class TSaveFileInfoMgr : public TObj {
 public:
  explicit TSaveFileInfoMgr(TWindow* window);
  // openIt: the chosen file is opened (created) as a new file of the kind.
  bool AskForFile(const std::string& titleInsertMac, const std::string& proposedNameMac,
                  int16_t titleList, int16_t titleIndex, int16_t kind, bool openIt, TFile*& file);

  TWindow* fWindow = nullptr;
  bool fHasWindow = false;
  bool fNewFile = false;
  // Set by the caller once saved: true until then.
  bool fResult = true;
};

class TGetFileInfoMgr : public TObj {
 public:
  explicit TGetFileInfoMgr(int16_t maxFiles);
  ~TGetFileInfoMgr() override;

  // At most 16 types; further ones are ignored.
  void AddFileType(int32_t type);
  bool AskForFilesW(int32_t mode, int16_t titleIndex, int16_t titleList,
                    const std::u16string& titleInsert);
  bool AskForFiles(int32_t mode, int16_t titleIndex, int16_t titleList,
                   const std::string& titleInsertMac);
  int32_t GetFileCount() const;
  // A copy of chosen file index (1-based); false outside 1..count.
  bool GetFile(int32_t index, TFile*& file) const;
  const TLongIntArray& Types() const { return *fTypes; }

 private:
  std::unique_ptr<TObjectArray> fFiles;
  std::unique_ptr<TLongIntArray> fTypes;
  int16_t fMaxFiles = 1;
};

// Asks for the file of the wanted name (its name without extension must be
// that of name, except in mode 6); repeats after alert 17 of list 7500 until
// the right file or a cancel. name receives the chosen name without
// extension; the file (inside a bundle: the bundle's file of the same name) is
// opened for reading.
bool AskForNamedFile(std::u16string& name, const std::u16string& prompt, int32_t type1,
                     int32_t type2, int32_t mode, int16_t titleIndex, int16_t titleList,
                     TFile*& file);
bool AskForNamedFileMac(std::string& name, const std::string& prompt, int32_t type1,
                        int32_t type2, int32_t mode, int16_t titleIndex, int16_t titleList,
                        TFile*& file);

// List and index of the wrong-file alert of AskForNamedFile.
inline constexpr int16_t kWrongNamedFileAlertList = 7500;
inline constexpr int16_t kWrongNamedFileAlertIndex = 17;
// Title list of AskForNamedFile.
inline constexpr int16_t kNamedFileTitleList = 400;
