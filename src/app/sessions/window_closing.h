#pragma once
// Closing windows as a group: one question about unsaved work, the editors
// first, and nothing closed when the user cancels. Also the refresh of the
// text windows after a display setting changed.

#include <cstdint>
#include <functional>
#include <string>

#include "app/commands/companion_windows.h"  // kLibraryDocKind

class TDocument;
class TWindow;
class TWindowList;

// The module download window and the setup assistant: kept by a close of all
// windows that keeps the special ones.
extern bool (*gIsSpecialWindowHook)(TWindow* window);

// Document kinds these services tell apart.
enum : int16_t {
  kMapDocKind = 10,
  kNoteEditorKind = 50,
  kModuleEditorKind = 52,
};

// True when a window with unsaved changes remains that calls for the save
// question; editors that agree are closed on the way. cancelled when a
// document refused (it comes to the front).
bool FindUnsavedWindows(bool keepSpecial, bool& cancelled);
// Alert 160/3: save the session (through saveAs), cancel, or go on.
void AskSaveSession(const std::function<bool()>& saveAs, bool& cancelled);
// Closes the windows of the list from the last to the first, but the one
// showing keep and, with keepSpecial, the library and special windows. With
// ask the unsaved check and question come first. False when cancelled:
// nothing was closed then. Frees the windows that closed.
bool CloseAllWindows(TWindowList& list, TDocument* keep, bool keepSpecial, bool ask,
                     const std::function<bool()>& saveAs);
// The File menu's Close Window: the window closes when it agrees (a
// workspace with unsaved work asks first); its zones go with it.
void CloseWindowCommand(TWindow* window);
// Closes every note and module editor, saving their edits first when asked.
void CloseEditorDocuments(bool saveFirst);
// Every text window lays itself out and draws again.
void RefreshTextDocuments();
// The unsaved-work check and question of a quit (nothing kept open): false
// when a window refused to close or the user cancelled.
bool AskToSaveBeforeQuitting();

// Enters a saved workspace file in the library (the library layer installs it).
extern void (*gAddWorkspaceToLibraryHook)(const std::u16string& path);
// Saves a workspace window to its own file (or, without one and unless
// force, to a file asked for) and enters that file in the library; a given
// path only enters it. Nil window: the front one. Another window is named in
// alert 7500/77.
void SaveWorkspaceAs(const std::u16string* path, TWindow* window, bool force);

// The library layer refreshes its window's section of a kind, and the library
// zones of the workspace windows.
struct TLibraryRefreshHooks {
  void (*refreshLibraryWindow)(int32_t kind) = nullptr;
  void (*refreshWorkspaceLibraries)(int32_t kind) = nullptr;
  // What the panes cached of the texts (their book lists) is read again.
  void (*forgetTextData)() = nullptr;
};
extern TLibraryRefreshHooks gLibraryRefreshHooks;
void RefreshLibraryListsOfKind(int32_t kind);
