#pragma once
// The six sections of the Library tree and what fills them: the section roots
// and the program's fixed folders, the stored library lists turned into
// nested rows, the recent modules, the syntax and word-map files, the stacks
// and papers folders on disk, the favourite workspaces, the user groups and
// the bookmarks. The Library window keeps one tree; a tree without a window
// reads the library's structure for other code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TBookmarkDefaultRec;
struct BWRect;
struct TLibraryTreeFrame;
class TFolderArray;
class TFolderRec;
class TLongIntArray;
class TNewSettingsFile;
class TObjectArray;
class TOrganizeNode;
class TRecentModulesArray;
class TRecord;
class TSettingsFile;
class TUStrArray;

// A word map of the syntax section: its file name and its title.
struct TLibraryWordMap {
  std::u16string fileName;
  std::u16string title;
};

// Where the sections are read from; a source that is missing leaves its
// section or folder empty. Everything is borrowed.
struct TLibrarySources {
  TNewSettingsFile* textLibrary = nullptr;
  TNewSettingsFile* toolLibrary = nullptr;
  TNewSettingsFile* parallelLibrary = nullptr;
  TNewSettingsFile* userToolLibrary = nullptr;
  TNewSettingsFile* userNotesLibrary = nullptr;
  const TRecentModulesArray* recentModules = nullptr;
  TSettingsFile* userGroups = nullptr;
  const TUStrArray* favoriteNames = nullptr;
  const TFolderArray* favoriteFolders = nullptr;
  const TObjectArray* bookmarks = nullptr;  // bookmark dictionaries
  const TObjectArray* maps = nullptr;       // map records with their folder records
  std::vector<TLibraryWordMap> wordMaps;
  std::u16string syntaxFolder;
  std::u16string stacksFolder;
  std::u16string papersFolder;
  // The program's own sub-folder of the stacks and papers folders.
  std::u16string ownSubfolder;
  // Open state of the seven user-file folders, by position.
  TLongIntArray* openStatus = nullptr;
  void (*saveOpenStatus)() = nullptr;
  bool hasMaps = false;
  bool hasTimelines = false;
};

// The program's own sources (library files, lists and folders of the run).
TLibrarySources ProgramLibrarySources();

// One entry of a stored list before it becomes a row.
struct TLibraryEntry {
  TLibraryEntry();
  TLibraryEntry(TLibraryEntry&&) noexcept;
  TLibraryEntry& operator=(TLibraryEntry&&) noexcept;
  ~TLibraryEntry();
  std::unique_ptr<TFolderRec> folder;
  std::unique_ptr<TRecord> payload;  // copied to the row
  std::u16string subtitle;
  bool twoLine = false;
};

// Library modes: 20 shows every section, 21..26 only section 1..6.
inline constexpr int32_t kLibraryModeAll = 20;

class TLibraryTree : public TObj {
 public:
  explicit TLibraryTree(int32_t libraryMode = kLibraryModeAll);
  ~TLibraryTree() override;
  TLibraryTree(const TLibraryTree&) = delete;
  TLibraryTree& operator=(const TLibraryTree&) = delete;
  std::string ClassName() const override { return "TLibraryTree"; }

  // What the window does around a rebuild; nothing without a window.
  virtual void EndRename(bool apply) { (void)apply; }
  virtual void ApplySearchFilter() {}
  virtual void RedrawTree() {}
  virtual void ShowInstallItems(bool mapsMissing, bool timelinesMissing) {
    (void)mapsMissing;
    (void)timelinesMissing;
  }

  // The window's side of renaming, the user groups and the action menu. A
  // tree without a window renames nothing, is no popover and writes nothing.
  // The drawing state the selection routines read (scroll, content, search
  // matches); false and untouched without a window.
  virtual bool GetTreeFrame(TLibraryTreeFrame& frame) {
    (void)frame;
    return false;
  }
  // The editing text of the rename box; nil without a window.
  virtual TObj* RenameEditText() { return nullptr; }
  // Shows the rename box at r (view coordinates) holding text at the row's
  // text size, sized to fit within the view, and gives it the key focus.
  virtual void ShowRenameBox(const BWRect& r, const std::u16string& text, int32_t textSize) {
    (void)r;
    (void)text;
    (void)textSize;
  }
  virtual std::u16string RenameBoxText() { return {}; }
  // Invalidates and hides the rename box, releasing the native focus;
  // answers the width of its frame.
  virtual int16_t HideRenameBox() { return 0; }
  // Empties the search field and frees its matches.
  virtual void EmptySearchField() {}
  // Clears the focused-field marker and the active text; the search field
  // loses the key focus.
  virtual void DropFieldFocus() {}
  virtual bool IsPopover() { return false; }
  // Lays the rows out again and redraws them.
  virtual void LayOutTree() {}
  virtual void InvalidateTree() {}
  // Writes the lists of the sections marked in fSectionChanged.
  virtual void WriteChangedSections() {}
  // Every other workspace window showing a Library rebuilds its tree.
  virtual void RebuildOtherLibraries() {}
  // Set while a drag drops into the folder under the mouse.
  virtual bool DropIntoFolder() { return false; }
  // The filter button of the window.
  virtual void SetFilterButton(bool enabled, bool highlighted) {
    (void)enabled;
    (void)highlighted;
  }

  // Rebuilds one section (1..6) or, for 0 and below, the whole tree.
  void ReloadLibrary(int32_t section);
  // The section roots (when all sections are built) and the fixed rows of
  // the section, or of all for -1.
  void BuildSectionRoots(int32_t section);
  // Fills one section, or all for -1, from the sources.
  void LoadSections(int32_t section);
  // Rows of a stored list below parent, nested by the entries' levels.
  void BuildFolderTree(int32_t section, int32_t subKind, bool parallels, std::vector<TLibraryEntry>& entries,
                       TOrganizeNode* parent);
  // The bookmark entries of the user-files section; answers their count.
  int32_t ReadBookmarkEntries(std::vector<TLibraryEntry>& list) const;
  void LoadUserFileFolder(int32_t subKind);
  // Inserts each folder path ("/a/b/") not yet represented among the sorted
  // file paths at its place.
  void MergeFolderPaths(const std::vector<std::u16string>& folders, std::vector<std::u16string>& files) const;
  void AddPathNodes(TOrganizeNode* parent, int32_t subKind, const std::u16string& path);
  void LoadSyntaxSection(TOrganizeNode* root);
  void LoadRecentSection(TOrganizeNode* root);
  void AddParallelsFolder();
  void RememberOpenFolders(std::vector<std::u16string>& stacks, std::vector<std::u16string>& papers) const;
  void ReopenFolders(const std::vector<std::u16string>& stacks, const std::vector<std::u16string>& papers);

  // The recent entry's module kind of that name; 0 when it is not listed.
  int32_t RecentModuleKind(const std::u16string& name) const;
  TOrganizeNode* SectionRoot(int32_t section) const;
  // The sources are taken from the program at every reload.
  void FollowProgramSources() { fProgramSources = true; }

  TOrganizeNode* fSections[6] = {};
  int32_t fLibraryMode = kLibraryModeAll;
  bool fHasMaps = false;
  bool fHasTimelines = false;
  TOrganizeNode* fAmplifyNode = nullptr;
  // The row whose name is being edited in place; nil when none.
  TOrganizeNode* fRenameNode = nullptr;
  // The section's stored list changed here and is written back (1..6 at 0..5).
  bool fSectionChanged[6] = {};
  std::u16string fLastFilterText;
  TLibrarySources fSources;

 private:
  void FreeSection(int32_t section);
  void StoreOpenStatus(bool& stored);
  void FillStoredList(TNewSettingsFile* file, int32_t section, int32_t subKind, bool parallels,
                      TOrganizeNode* parent);
  void LoadUserFilesFolders();
  bool fProgramSources = false;
};

// Depth-first below folder: the first row that is no folder and whose name
// equals the name exactly; parent is the folder that holds it.
bool FindEntryInSection(const std::u16string& name, TOrganizeNode* folder, TOrganizeNode*& parent,
                        TOrganizeNode*& row);
