#pragma once
// Opening a document of a library item's kind: a search window for a text, a
// tool window, a parallel, a map, a timeline, a user tool, a user-notes file,
// a research window or a saved workspace. Menus, zone pop-ups and the Library
// all come here with the kind code the Library stores for an item.

#include <cstdint>
#include <string>

class TDocument;
class TFile;
class TFolderArray;
class TLoadedModulesList;
class TWindow;

// Kind codes of library items.
inline constexpr int16_t kOpenTextItem = 1;
inline constexpr int16_t kOpenToolItem = 7;
inline constexpr int16_t kOpenParallelItem = 12;
inline constexpr int16_t kOpenMapItem = 13;
inline constexpr int16_t kOpenTimelineItem = 14;
inline constexpr int16_t kOpenUserToolItem = 15;
inline constexpr int16_t kOpenUserNotesItem = 16;
inline constexpr int16_t kOpenResearchItem = 21;
inline constexpr int16_t kOpenWorkspaceItem = 22;

// The windows each kind makes. The ones whose windows exist are set here; the
// others wait for their windows and open nothing (error set) while nil.
// Names are MacRoman unless the type says otherwise.
struct TLibraryOpeningHooks {
  TDocument* (*newSearchWindow)(const std::string& text, bool& error);
  TDocument* (*newToolSearchWindow)(const std::string& tool, bool& error);
  TDocument* (*openUserTool)(const std::string& tool, bool& error);
  void (*searchAllForText)(const std::u16string& text);
  TDocument* (*openWorkspace)(const std::u16string& name, bool& opened);
  TDocument* (*newParallelWindow)(const std::string& parallel, bool& error) = nullptr;
  void (*openMap)(const std::u16string& map) = nullptr;
  TDocument* (*newTimelineWindow)(bool select, bool& error) = nullptr;
  TDocument* (*newUserNotesWindow)(const std::string& notes, bool& error) = nullptr;
  // A stored workspace file opened by its favourites entry.
  bool (*openStoredWorkspace)(const std::u16string& name) = nullptr;
  TDocument* (*openStack)(const std::u16string& name) = nullptr;
  TDocument* (*openPaper)(const std::u16string& name) = nullptr;
  // The text of a syntax, diagram or word-map data file with the data's pane.
  TDocument* (*openTextWithDataPane)(const std::string& dataFile) = nullptr;
  // The author search of a tool window (its AUTHOR field); nil: none.
  class TAuthorSearchSite* (*authorSearchSite)(TDocument* toolWindow) = nullptr;
  // The window layer drops the empty window a start-up left (force: even one
  // the user has touched).
  void (*closeSpareWindow)(TWindow* window, bool force) = nullptr;
};
extern TLibraryOpeningHooks gLibraryOpeningHooks;

void OpenLibraryItemByKind(int16_t kind, const std::u16string& name, TDocument*& document);
void OpenLibraryItemMac(int16_t kind, const std::string& name, TDocument*& document);

// A new timeline window (select: brought to the front); nil while the
// timeline window is not there.
TDocument* NewTimelineWindow(bool select, bool& error);
// The text a syntax, diagram or word-map data file belongs to, opened with
// the data's pane; nil when the name is neither.
TDocument* OpenTextWithDataPane(const std::string& dataFile);
// The tool's search window, at the tool's bookmark, in front.
TDocument* NewToolSearchWindow(const std::string& name, bool& error);
// An open window titled so (ignoring case and diacritics) comes forward;
// otherwise the stored workspace of that name opens. opened tells whether
// either happened (an empty workspace answers no document).
TDocument* OpenWorkspaceByName(const std::u16string& name, bool& opened);

// What opening a stored workspace asks of the program: the user locates a
// missing file (true with the file, which the caller frees), and a session
// file reopens as the workspace's own file. Nil: neither can happen.
struct TStoredWorkspaceSteps {
  bool (*locate)(const std::u16string& name, TFile*& file) = nullptr;
  bool (*reopen)(TFile* file) = nullptr;
};
// The favourite workspace of that name (ignoring case and diacritics) opened
// from its file. A file that is missing, or whose stored path is empty or
// leaves the modules folder, is asked for; a located file's name and path
// replace the favourite's and the favourites are saved. False when the name
// is no favourite, no file was located or it did not open.
bool OpenStoredWorkspaceFile(const std::u16string& name, const TStoredWorkspaceSteps& steps);
// A favourite's stored path as a full path: a relative path ("\" or "/"
// between its parts) lies in the modules folder. False for an empty path and
// for a relative one with a ".." part.
bool FavoriteWorkspaceFullPath(const std::u16string& stored, const std::string& modulesFolder, std::u16string& path);
// How a located file is stored: relative when it lies in the modules folder.
std::u16string FavoriteWorkspaceStoredPath(const std::u16string& fullPath, const std::string& modulesFolder);

// Opens each notes file of the library list, last to first; one that will
// not open loses its library entry (the file stays) with alert 7500/55.
// markChanged asks for the default start-up next time when one was lost.
void LoadUserNotesFiles(bool markChanged);
// The walk itself over a library list: opens(name) answers whether the file
// opened, removeEntry(index) drops the list's entry. Answers the names lost.
using TNotesFileOpener = bool (*)(const std::string& name);
using TNotesEntryRemover = void (*)(int32_t index, const std::u16string& name);
int32_t LoadUserNotesList(const TFolderArray& library, TNotesFileOpener opens, TNotesEntryRemover removeEntry);
// The walk opens the files last to first, so the modules it added (those
// after the first loadedBefore) stand in reverse library order: turned
// round, panes and menus list the notes files as the library does.
void PutLoadedNotesInLibraryOrder(TLoadedModulesList& loaded, int32_t loadedBefore);

inline constexpr int16_t kOpeningAlertList = 7500;
inline constexpr int16_t kNotesFileLostAlert = 55;
