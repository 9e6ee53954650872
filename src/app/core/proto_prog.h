#pragma once
// The program's application layer between the dialog-building application and
// the program object: start-up steps, the event-loop turn, menus and their
// commands, sessions and the message entry. Later layers reach it through the
// hooks they install; it never includes them.

#include <cstdint>
#include <string>

#include "controls/control_factory.h"
#include "foundation/rect_record.h"

class TDocument;
class TFile;
class TProtoModule;

class TProtoProg : public TDialogProg {
 public:
  std::string ClassName() const override { return "TProtoProg"; }

  // ---- Start-up, registries, event-loop turn and shut-down ----
  // Clears the core's own fields after the desktop layer's start-up.
  void Init() override;
  // The step after the settings files opened; TMyProg fills it in.
  virtual void ContinueInitialization() {}
  TQuorvaViewClass GetViewClass(int16_t viewKind) override;
  TDocumentMaker GetDocumentClass(int32_t typeCode) override;
  // The reference text of a named text in a verse list (the window layer's
  // hook); the object, when it is a reference list, stands in for a missing
  // text.
  void ShowVerses(const std::string& moduleName, const std::string& reference, TObj* object) override;
  // A tool link's verses: in a text browser, or in a verse list (the window
  // layer's hooks); a zoomed pane is restored first.
  void ShowSelectionInText(TDocument* document, TObj* object, int32_t value) override;
  void ShowSelectionInTool(TDocument* document, TObj* object, int32_t value) override;
  bool OpenSelectionLink(TObj* link, TDocument* document, TObj* object) override;
  // Zones of workspaces: ordinary zones and link zones alike until the link
  // zones' own class registers.
  void CreateZone(TWindow* window, int32_t kind, TQuorvaHybrid*& zone) override;
  // What the user sees first: once per start (force false: only when no real
  // document is open yet).
  void DoDefaultStartup(bool force);
  // True when a window holds a document the user opened (not one of the
  // program's own dialogs or palettes).
  bool HasRealDocument();
  // Stores a command for the event-loop turn (or for DoCommandEvent at once).
  void PostCommandEvent(int16_t code, int16_t first = 0, int16_t second = 0, const std::string& text = {},
                        const std::u16string& utext = {}, int32_t value = 0);

  // Start-up progress, tested and set by each step.
  bool fSettingsFilesCreated = false;
  bool fFirstRun = false;
  bool fLibraryFoldersReady = false;
  bool fModuleListsReady = false;
  bool fDefaultStartupPending = false;
  bool fStartupFilePending = false;
  std::u16string fStartupFile;
  bool fBeginProgramRequest = false;
  bool fProgramRunning = false;
  bool fQuitRequest = false;
  bool fInDefaultStartup = false;
  bool fRunningCommandEvent = false;
  bool fForceDetailsRefresh = false;
  bool fRelocated = false;
  // Turns of the event loop since start.
  uint64_t fTurnCount = 0;
  // The UTF-16 argument of the pending command (the rest is fCommand...).
  std::u16string fCommandUText;
  // Kept across the session and stored at shut-down.
  int16_t fLastKeyCharFont = 0;
  TObj* fKeptPrefsList = nullptr;
  int32_t fKeptPrefsValue = 0;
  Point fCorePoints[3];
  std::string fCoreStrings[4];

  // ---- Looking a pane's word up in a tool ----
  // The selected word of the document's current text pane into the buffer
  // (found stays false without one); the pane's look-up then hands it to
  // LookUpInTool.
  void SearchKeyNumber(TDocument* document, TObj* module, bool& found, std::string& text, int16_t& value,
                       int16_t& kind, TTextChars* buffer, bool first, bool second) override;
  // The buffer's text in the named tool (the module's name when text is
  // empty): a recycling tool search window takes it, else a new one opens.
  // value set: the verses of the article found fill a verse list; second is
  // the field (0: the window's own).
  void LookUpInTool(TDocument* document, TObj* module, TTextChars* buffer, int32_t value, const std::string& text,
                    int32_t second, const std::string& secondText) override;

  // ---- Menus, menu refresh and menu commands ----
  // Link zones of a closing search go with it; zones whose search is gone
  // are closed.
  void CloseLinkZones(TDocument* departing) override;
  void CloseOrphanLinkZones() override;
  // A search of the named module for the command text in a search window.
  bool OpenCommandSearch(const std::string& moduleName, const std::u16string& text) override;
  // A menu choice (handled preset to true).
  void DoMenuCommand(int32_t menuNumber, int32_t position) override;
  // The one dispatch of menu choices, toolbar drop-downs and shortcuts; the
  // handlers set handled where a command consumes its key.
  void DoMenuCommandWithHandled(int16_t menuNumber, int16_t item, bool& handled);
  // A shortcut (menu in the high word, item in the low word): handled stays
  // false when the key is to be typed after all.
  void DoShortcutCommand(int32_t packed, bool& handled);
  // Tag (147) and search-command (148) submenu items into the entry.
  void InsertSearchTagFor(int16_t item, int16_t language, TWindow* window, TDocument* document,
                          const std::string& moduleName);
  void InsertSearchCommandFor(int16_t item, TDocument* entry, bool toolbarField, TWindow* window);
  void RebuildMenus(int16_t menu) override;
  void ClearDynamicMenus() override;
  void FillSessionBackupMenu() override;
  void FillDocumentTabMenu(TDocument* document, TMenu* menu) override;
  // Answers whether the menu got items.
  bool FillDocumentTabMenuItems(TDocument* document, TMenu* menu);
  void DoDocumentTabMenuChoice(TDocument* document, int32_t choice) override;
  // The slide show: one timer step, a step asked for by the palette or a
  // click (where 1 next, -1 previous), and a step to a given place.
  void AutoAdvanceSlideShow() override;
  void AdvanceSlideShow(bool resize);
  void SlideShowGoto(int32_t where) override;
  void SlideShowGotoDocument(TDocument* document, bool backwards, int32_t position, bool start, bool last,
                             bool first);
  void GetTitleAreaHeights(TDocument* document, int16_t& top, int16_t& bottom) override;
  void ShowGetVersesDialog() override;
  // The help page of the document's help topic (the index without one).
  void ShowHelp(TDocument* document) override;
  // Zooms the pane (nil: the front pane document's) to fill the screen, or
  // back when a pane is zoomed.
  void ZoomPane(TDocument* document) override;
  // The first link zone (of a workspace) that serves the search document.
  void FindLinkZone(TDocument* document, TWindow*& window, TQuorvaHybrid*& zone) override;
  // Analysis kind 1-4 of the search into the zone (nil: a new link zone,
  // returned); false after an alert.
  using TApplication::OpenLinkZone;
  bool OpenLinkZone(TDocument* search, int16_t analysisKind, TQuorvaHybrid*& zone, int16_t graphKind);
  // A request for the instant-details window (a second one asks for a
  // floating window).
  void ShowInstantDetails(TDocument* document, Point p) override;
  // The notification panel and the two window fades (notification_fade.cpp):
  // entry index of string list list with the insert, centred on a screen
  // rectangle, fades in, stays 750 ms and fades out.
  using TApplication::ShowNotification;
  void ShowNotification(int16_t list, int16_t index, const Rect& placement, const std::u16string& insert);
  void NotificationFadeStep() override;
  void FadeStepFor(int16_t target) override;
  // The add-tab popup of a zone: the search-in menu's contents, and the
  // choice made in it opened in the zone.
  void FillZonePopupMenu(TQuorvaHybrid* zone, TMenu* menu) override;
  void DoZonePopupChoice(TQuorvaHybrid* zone, int32_t choice) override;
  bool fDetailsWindowShown = false;
  bool fNextDetailsFloating = false;
  // The style buffer holds a style copied from a selection.
  bool fStyleBufferFilled = false;
  bool fRelayoutRequested = false;

  // ---- Sessions, message entry, sync, autosave and window commands ----
  // file holds the folder on the way in and the written file on the way out
  // (nil when nothing could be written); the caller disposes it.
  void SaveSessionFile(const std::u16string& fileName, int32_t value, TObj*& file) override;
  TFile* SaveSessionFileIn(const std::u16string& name, TFile* folder, bool& error);
  // Asks for a file with the save dialog and writes the session there.
  bool SaveSessionAs();
  // Saves the session into the temporary session file and closes every
  // window (SaveTemporarySessionKeeping keeps the one showing a progress
  // document). The file is nil when the session could not be saved or the
  // user cancelled the closing: nothing was closed then.
  void SaveTemporarySession(int32_t value, TObj*& file) override;
  TFile* SaveTemporarySessionKeeping(TDocument* progress, bool& cancelled);
  void ResetOpenModules() override;
  bool WantsSaveWarning() override;
  // The library window and the workspaces' library zones show the kind again,
  // the recent-modules submenus follow (kinds 0 and 1) and the dynamic menus
  // are rebuilt on next use.
  void RefreshLibraryLists(int32_t kind) override;
  // Restores the windows of a session file; false after an error. forLibrary:
  // the library places the restored documents; showProgress: a slow restore
  // shows a progress dialog.
  bool ReopenSessionDocuments(TFile* file, bool adopt, bool forLibrary, bool showProgress = false);
  void AutoSaveSession() override;
  // save: write a new dated backup; otherwise re-open the newest one.
  void AutoSaveSession(bool save);
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  // Opens a file the user chose: a session here, other kinds through the
  // layer that opens them; a refused file is named in an alert.
  void OpenDocumentFile(const std::u16string& path) override;
  // The slide show moves to the document's link partner.
  void ShowLinkPartner(TDocument* document) override;
  // Activation adds nothing to the desktop layer's.
  void HandleAppActivate() override;
  // A search window on the default text, through the search unit's hook.
  void NewSearchWindow() override;
  // A text browser on no text, through the browser unit's hook.
  void NewTextBrowser() override;

  // Merge the source file into the target after the user agrees; the source
  // goes only once the target holds everything.
  void MergeHighlightFiles(const std::u16string& source, const std::u16string& target) override;
  void MergeUserTools(const std::u16string& source, const std::u16string& target) override;
  // The user tool at sourceIndex goes into the one at targetIndex; the source
  // leaves the library (and a file given is deleted) only after the target
  // was written whole.
  void MergeUserTexts(int32_t sourceIndex, int32_t targetIndex, TFile* file) override;

  // Installs the content file at path (the first file chosen in the open
  // dialog when empty) into its library folder; refused with an alert when
  // a module of its name is installed. result: the module's doc class.
  void OpenModuleFile(const std::u16string& path, bool& error, intptr_t& result) override;
  // A user file is given up by the highlight store or the library (which
  // closes its windows when close is set) before it goes.
  bool ReleaseUserFile(const std::u16string& path, int16_t userFileType, bool close) override;
  // A chosen file of an accepted type is known when its name is that of an
  // installed module, an open words module's file or a map-database name.
  void HandleChosenFile(int32_t fileType, const std::u16string& name, bool& known, const int32_t* acceptedTypes,
                        int16_t acceptedCount, const std::u16string& excludedName) override;

  // Opens the tool (or text, parallel, user tool, notes) at an entry: value
  // bit 1 shows alerts, bit 2 converts the word for the module; word and
  // field name are the texts; result is the first document made (or 0).
  void OpenToolEntry(int32_t value, const std::u16string& toolName, intptr_t& result, const std::u16string& word,
                     const std::u16string& fieldName, const std::u16string& unused) override;
  static constexpr int32_t kToolEntryAlerts = 1;
  static constexpr int32_t kToolEntryConvert = 2;
  // The user note of the verse or tool article at the document's position,
  // in the loaded user notes at the 1-based index.
  using TApplication::OpenUserToolEntry;
  void OpenUserToolEntry(int32_t notesIndex, TDocument* document, int32_t position, TProtoModule* module);

  // Opens notes editors for the document's selection (or asks for the
  // verse); the sample notes are refused with an alert.
  void OpenUserNotesFile(TDocument* document, const std::u16string& fileName, int32_t value) override;
  // Typing into a notes pane: the notes layer's editor takes the character.
  void EditToolEntry(TDocument* document, TObj* entry, int32_t value, bool flag) override;
  // suspend: closes (flushing) the loaded module's file, wasOpen telling
  // whether it was open; otherwise opens it again read-only.
  void SuspendModuleFile(const std::string& moduleName, bool suspend, bool& wasOpen) override;

  // Releases cached and unused modules until the memory is free; keeps the
  // open modules at most 128.
  bool EnsureFreeMemory(TObj* keep, int32_t kilobytes) override;
  void TrimModuleCaches() override;
  // The map dialogs on the front map document.
  void ShowSiteGroupDialog() override;
  void ShowCustomSiteDialog() override;
  void ShowRegionDisplayDialog() override;
  void ShowRouteDisplayDialog() override;
  void ShowUserLayerDialog() override;
  void ShowMapOverlayDialog(int16_t kind) override;

  // The session file name of the last save-as (empty before the first).
  std::u16string fSessionFileName;
};
