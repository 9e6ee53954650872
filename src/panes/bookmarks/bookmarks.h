#pragma once
// Bookmarks and last reading positions: two program-wide lists of parameter
// dictionaries kept as JSON preference files in the settings folder. A
// bookmark names a module and one of its units (verse, entry, note) with a
// snippet of its text and the time it was made; a last position remembers,
// per module, where it was last read. The lists are changed on the main
// thread only.

#include <cstdint>
#include <string>

class TDictionary;
class TDocument;
class TEntryDoc;
class TFile;
class TObjectArray;
class TProtoPane;
class TProtoPaneView;
class TProtoRefList;
class TQuorvaView;
struct QuorvaEvent;

// Keys of a bookmark (every one written, each read as optional); a last
// position uses the name and the index.
inline constexpr char16_t kBookmarkModuleNameKey[] = u"com.brackwyn.Quorvandel.bookmarkModuleName";
inline constexpr char16_t kBookmarkModuleTypeKey[] = u"com.brackwyn.Quorvandel.bookmarkModuleType";
inline constexpr char16_t kBookmarkIndexKey[] = u"com.brackwyn.Quorvandel.bookmarkIndex";
inline constexpr char16_t kBookmarkModuleLanguageKey[] = u"com.brackwyn.Quorvandel.bookmarkModuleLanguage";
inline constexpr char16_t kBookmarkTextSnippetKey[] = u"com.brackwyn.Quorvandel.bookmarkTextSnippet";
inline constexpr char16_t kBookmarkTimestampKey[] = u"com.brackwyn.Quorvandel.bookmarkTimestamp";

// Items of list 10451 naming the two files.
inline constexpr int16_t kBookmarksFileIndex = 42;
inline constexpr int16_t kLastPositionsFileIndex = 43;
// What the library's lists and the sync are told changed.
inline constexpr int32_t kBookmarkLibraryLists = 6;
inline constexpr int32_t kBookmarkSyncKind = 2;
// The document view's item that shows that a document has bookmarks.
inline constexpr int16_t kBookmarkButtonItem = 450;
// Document kind of the text browser, which never shows the button.
inline constexpr int16_t kTextBrowserDocKind = 23;

// All bookmarks in the order they were added or read; the list owns its
// dictionaries. Nil before the first load.
extern TObjectArray* gBookmarks;
// One entry per module name; owned likewise.
extern TObjectArray* gLastPositions;

// Frees every dictionary, then the array; the variable becomes nil.
void FreePrefDictArray(TObjectArray*& array);

// ---- files ----
// The path of the file named by item nameIndex of list 10451 + ".apref": in
// the settings folder when it is there, else in the legacy user-preferences
// folder when it is there (imported set, logged), else the settings folder's
// path of a file not made yet. error: the name or the folder is missing.
void GetPrefDictArrayFile(int16_t nameIndex, std::string& path, bool& imported, bool& error);
// Reads a JSON array of dictionaries. A missing or empty file gives an empty
// array; a damaged one too, after it was kept aside beside itself and logged
// in one line. Never nil.
TObjectArray* ReadPrefDictArrayAt(const std::string& path);
// Writes the array through a temporary file renamed over the path. A damaged
// file that could not be kept aside is never written over (false).
bool WritePrefDictArrayAt(const TObjectArray* array, const std::string& path);

// ---- bookmarks ----
void LoadBookmarks(bool& error);
void SaveBookmarks();
// The bookmarks file's path; false without a settings folder.
bool BookmarksFilePath(std::string& path);
// After the bookmark list was written by the Library: marked for the next
// sync and, when updatePanes, every pane document places its pane again so
// the bookmark marks follow.
void BookmarksRewritten(bool updatePanes);
// LoadBookmarks; then every open pane document updates its navigation and
// the library's bookmark lists are refreshed.
void ReloadBookmarks();
// The pane's bookmark of the index is added, or removed when there is one.
void ToggleBookmark(TProtoPane* pane, int32_t unit, int32_t index);
// The text stored with a new bookmark of the pane's unit.
void MakeBookmarkSnippet(TProtoPane* pane, int32_t unit, int32_t index, std::u16string& text);
// The stored snippet for display: right-to-left scripts get an embedding
// mark in front, returns become blanks.
void GetBookmarkDisplayText(const TDictionary* bookmark, std::u16string& text);
// A new array (not owning) of the module's bookmarks by ascending index; nil
// when it has none.
TObjectArray* GetModuleBookmarks(const std::string& moduleName);
// Takes from the view every bookmark without an index or whose index the
// list does not hold (never frees them).
void RemoveBookmarksOutside(TObjectArray* view, TProtoRefList* list);
// Frees every bookmark of the module from the list (not saved); answers how
// many went.
int32_t DeleteModuleBookmarks(const std::string& moduleName);
bool DocHasBookmarks(TDocument* doc);
void UpdateBookmarkButton(TDocument* doc);
// Merges an incoming copy of the bookmark file into the local one: what was
// deleted or added elsewhere since the last sync (seconds since 2001).
void MergeBookmarkFiles(const std::string& localPath, const std::string& incomingPath, double lastSync);
void MergeBookmarkFiles(TFile* local, TFile* incoming, double lastSync);

// ---- snippet rules ----
// Non-breaking spaces become blanks; tabs, returns and blanks go from both ends.
void TrimBookmarkSnippet(std::u16string& text);
// A text over 30 characters keeps up to its first period among characters
// 31..127, else its first 127 characters and "…".
void CutBookmarkSnippet(std::u16string& text);
// The entry heading a tool pane's snippet starts with; the entry part
// installs it. Nil: no heading.
using TBookmarkHeadingHook = bool (*)(TProtoPane* pane, int32_t unit, std::u16string& heading);
extern TBookmarkHeadingHook gBookmarkHeadingHook;

// ---- last positions ----
void LoadLastPositions(TObjectArray*& array, bool& error);
void LoadLastPositionList(bool& error);
void SaveLastPositions(const TObjectArray* array);
void SaveLastPositionList();
// Stores the document's current position for its module.
void RecordLastPosition(TEntryDoc* doc, bool save);
// The stored position of a module (the file is read when array is nil);
// false when there is none or it is 0.
bool FindLastPosition(const std::string& moduleName, const TObjectArray* array, int32_t& index);
bool GetLastPositionForDoc(TEntryDoc* doc, int32_t& index);

// Start-up and shut-down: both lists read, and both freed.
void LoadBookmarkLists();
void FreeBookmarkLists();

// ---- the pane's click ----
// A Shift+Alt click in the pane's text: the unit under it and its reference
// go to ToggleBookmark. False without a pane text or a reference list.
bool ToggleBookmarkAtClick(TProtoPaneView* view, TQuorvaView* child, const QuorvaEvent& event);

// Installs the pane click, the sync's reload and merge of the bookmark file
// and the menu's bookmark test. Called once at start-up.
void InstallPaneBookmarkHooks();
