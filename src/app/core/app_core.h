#pragma once
// The application core's globals and the hooks through which the layers above
// it (library, panes, windows, sync, palettes) answer what start-up, the
// event-loop turn and shut-down ask of them. A hook left empty does nothing.

#include <cstdint>
#include <string>

class TDocument;
class TObj;
class TProtoProg;
class TDefaultRec;
class TGeneralSettingsFile;

// True once a start-up failure or the shut-down means the program is ending.
extern bool gAppFinished;
// Set just before the default start-up runs, so that it runs once.
extern bool gDefaultStartupDone;
// The general preferences record and the general settings file it was read from.
extern TDefaultRec* gDefaultRec;
// Both always hold the same value: the support folder's general settings file
// was opened for writing.
extern bool gPreferencesWritable;
extern bool gPrefsWritable;
// "highestprogramversion" before this start raised it; 0 when unchanged.
extern int32_t gPreviousHighestVersion;
// The folders start-up establishes (UTF-8 paths; empty until then).
extern std::string gDataFolderPath;
extern std::string gSupportFolderPath;
extern std::string gPreferencesFolderPath;

// What the safe-mode dialog chose for this session.
struct TSafeModeOptions {
  bool emptyHighlightsFolder = false;  // item 5
  bool withoutNotesLibrary = false;    // item 6
  bool regularSyncOff = false;         // item 14
  bool updateCheckOff = false;         // item 15
};
extern TSafeModeOptions gSafeModeOptions;

// The program version number: (major x 10 + minor) x 100 + build (14.0.0 is 14000).
int32_t ProgramVersionNumber();
// The application object as the core (nullptr when there is none).
TProtoProg* TheProtoProg();

// ---- Session files -----------------------------------------------------------

// The session written around content resets and read back afterwards, and
// looked for at start-up. One name in one folder, whoever writes or reads it.
std::string TemporarySessionPath();
// The session of the windows open at the last orderly quit.
std::string StartupSessionPath();
// A session file that failed to open (or crashed the program) is kept beside
// its name for the user or support to look at: "<stem> (failed).quorva",
// replacing an older one. True when it is gone from its own name.
bool MoveSessionFileAside(const std::string& path);

// The favourite workspace, or an empty workspace window of its name.
void OpenFavouriteWorkspace();

// Restores the windows of a session file / writes the open windows as one:
// through the hooks when set, else through the application's session code.
bool ReopenSessionAt(const std::string& path);
bool SaveSessionAt(const std::string& path);

// ---- Hooks of the layers above --------------------------------------------------

struct TAppLayerHooks {
  // Sessions (tests put their own in place): restores the windows of a
  // session file; false (error) when it could not be read. May throw; the
  // caller decides what an exception means.
  bool (*reopenSession)(const std::string& path) = nullptr;
  // Writes the open windows as a session file; false when it failed.
  bool (*saveSession)(const std::string& path) = nullptr;
  // After a crash: offers the newest automatic session backup; true when it
  // was reopened.
  bool (*offerBackupRestore)() = nullptr;
  // Library: opens a favourite workspace by name; false when it opened nothing.
  bool (*openWorkspaceByName)(const std::u16string& name) = nullptr;
  // Library: today's reading in the daily-reading tool.
  bool (*openDailyReading)() = nullptr;
  // A new search window.
  void (*newSearchWindow)() = nullptr;
  // A new text browser on no text, showing the browser text group setting's texts.
  void (*newTextBrowser)() = nullptr;
  // Sync: an account is set up.
  bool (*cloudSyncConfigured)() = nullptr;
  // Setup assistant: start (or bring forward at its first page) in a mode;
  // whether it is open and in which mode; go to its next page.
  void (*startSetupAssistant)(int16_t mode) = nullptr;
  bool (*setupAssistantOpen)(int16_t& mode) = nullptr;
  void (*advanceSetupAssistant)() = nullptr;
  // The module download window in a mode, brought forward.
  void (*openOnlineAccessWindow)(int16_t mode) = nullptr;
  // The about box without waiting.
  void (*showAboutBox)() = nullptr;
  // Documents of the program's own that never count as the user's (the
  // setup assistant, the cloud-sync dialog).
  bool (*isProgramOwnDocument)(TDocument* document) = nullptr;
  // The main start-up step's module lists of the higher layers (bibliography,
  // library cache, user layers...). Runs after the core's own lists.
  void (*loadHigherLists)() = nullptr;
  // Shut-down's release of what the higher layers made; runs before the
  // core releases its own.
  void (*releaseHigherLists)() = nullptr;
  // The tag parse manager of the panes (made by Init, released by Terminate).
  void (*makeTagParseManager)() = nullptr;
  void (*releaseTagParseManager)() = nullptr;
  // The main start-up step's services of the higher layers.
  void (*renameDefaultNames)(const std::string& previousLanguage, const std::string& language) = nullptr;
  void (*processGlossFiles)(bool installDelivered) = nullptr;
  void (*updateAllTagPtrs)() = nullptr;
  void (*makeBibliography)() = nullptr;
  void (*makeLibraryCache)() = nullptr;
  void (*toggleInstantDetailsWindow)(bool show) = nullptr;
  // Installs one delivered file by its install kind (the module installer).
  void (*installDeliveredFile)(int16_t kind, const std::string& path) = nullptr;
  // The library's installed-module test (name without extension).
  bool (*isInstalled)(const std::string& name) = nullptr;
  // The default text and tool delivered with the program.
  void (*defaultModuleNames)(std::string& text, std::string& tool) = nullptr;
  // The partner's default workspace file name (empty outside partner branding).
  std::string (*partnerWorkspace)() = nullptr;
  // Opens a module file the way the library takes it in (kind 12: a text or
  // tool by its extension).
  void (*openModuleFile)(const std::string& path, int16_t kind) = nullptr;
  // Installs a named file of an install list that is no text or tool file,
  // by its content kind (workspace, notes, user tool, content file).
  void (*installNamedFile)(const std::string& path) = nullptr;
  // Event-loop requests carried out by the palettes and windows.
  void (*showInstantDetails)() = nullptr;
  void (*toggleKeyCharPalette)(bool show) = nullptr;
  void (*toggleHilitePalette)(bool show) = nullptr;
  void (*toggleLibraryWindow)(bool show) = nullptr;
  void (*runStoredPaneAction)(TObj* object) = nullptr;
  void (*refreshTutorialWindow)() = nullptr;
  // Archives the user tool of a tool window that asked for it.
  void (*archiveUserTool)(TDocument* toolWindow) = nullptr;
  // The library window's idle step when it is the main window's document.
  void (*libraryWindowIdle)() = nullptr;
  // The pinned command document (nil when none is pinned).
  TDocument* (*pinnedCommandDocument)() = nullptr;
  // The instant-details follow-up of a turn (floating details window).
  void (*detailsFollowUp)(bool ctrl, bool alt, bool shift, bool windowsKey) = nullptr;
  // Internal command events of the higher layers (negative codes); true when
  // the code was known, success cleared when it failed.
  bool (*runCommandEvent)(int16_t code, int16_t first, int16_t second, const std::string& text,
                          const std::u16string& utext, bool alt, bool shift, bool& success) = nullptr;
  // Shut-down: the window with an attached sheet brought forward (true when there is one).
  bool (*frontSheetWindow)() = nullptr;
  // Shut-down: unsaved windows and the session question; false when cancelled.
  bool (*askAboutUnsavedWork)() = nullptr;
  // Safe mode: the module version information is rebuilt on the next start.
  void (*forgetVersionInfo)() = nullptr;
  // Shut-down: the web task that asked for the quit is stopped and released.
  void (*stopWebTask)(TObj* task) = nullptr;
  // Shut-down: a running slide show stops; zoomed zones get their layout back.
  void (*stopSlideShow)() = nullptr;
  void (*restoreZoomedZones)() = nullptr;
  // Shut-down: every window closes without a question.
  void (*closeAllWindows)() = nullptr;
  // Shut-down: the session differs from its synced copy.
  bool (*sessionDiffersFromSynced)() = nullptr;
  // Shut-down: floating-window state (instant details floating, highlight
  // palette exists, its disabled state).
  void (*floatingWindowState)(bool& detailsFloating, bool& hilitePalette, bool& paletteDisabled) = nullptr;
  // Releases every module cache of the bit mask that the higher layers own.
  void (*releaseModuleCaches)(uint16_t mask) = nullptr;
};
extern TAppLayerHooks gAppLayerHooks;
