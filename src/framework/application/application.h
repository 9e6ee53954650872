#pragma once
// The application object's base: the one object every unit reaches through the
// application reference. It owns the three window lists and the main-window
// reference, holds the shared request and state flags, turns command keys into
// command codes, and declares the hooks the application core overrides; the
// base answers each of them neutrally.

#include <cstdint>
#include <string>

#include "foundation/program_entry.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "framework/application/window_list.h"
#include "platform/windows/model.h"

class TIconToolkit;
class TControlItemInfo;
class TDocument;
class TMenu;
class TQuorvaHybrid;
class TQuorvaPicCache;
class TQuorvaView;
class TWindow;

// The toolkit's share of the application's start-up and shut-down. The program's
// entry installs it (InstallApplicationQtHooks); without it the application runs
// its portable services only: no windows on screen, no fonts, no cursors.
struct TApplicationToolkit {
  // Drawing back end, program fonts, windows, input, menus and alert boxes on the
  // toolkit; runs first in Init.
  void (*startUp)() = nullptr;
  // Undoes startUp; runs last when the application object goes.
  void (*shutDown)() = nullptr;
  // What the icon cache loads pictures and makes icons with.
  TIconToolkit* (*iconToolkit)() = nullptr;
};
extern TApplicationToolkit gApplicationToolkit;

// The picture cache: made by Init, freed with the application object.
extern TQuorvaPicCache* gQuorvaPicCache;

// The version of the program that ran last (-1 until read).
extern int32_t gLastRunVersion;

// The instant-details window's id for StartFade.
constexpr int16_t kInstantDetailsWindowID = 101;

class TApplication : public TEntryApplication {
 public:
  TApplication();
  ~TApplication() override;

  // ---- hooks, in the order the core overrides them ----
  // Start-up of the framework's own services (toolkit, string lists, the lower
  // layers' hooks, icon cache, accelerator list, cursors, interface fonts, the
  // launch backup of the settings); the application core adds its own. The
  // destructor releases them in reverse order.
  void Init() override;
  virtual void CloseLinkZones(TDocument* departing) {}
  // View kind -> view class; the base answers the document layer's view.
  virtual TQuorvaViewClass GetViewClass(int16_t viewKind);
  // Document type code -> the class's maker; the base makes plain documents.
  using TDocumentMaker = TDocument* (*)(TQuorvaModel* owner);
  virtual TDocumentMaker GetDocumentClass(int32_t typeCode);
  // Builds the control for one item in the view; the description stays the caller's.
  virtual void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo* info) {}
  virtual void CreateZone(TWindow* window, int32_t kind, TQuorvaHybrid*& zone) { zone = nullptr; }
  virtual void GetLinkedObject(TQuorvaModel* model, TObj*& object) { object = nullptr; }
  virtual void CloseOrphanLinkZones() {}
  virtual void FinishSettingFilesInit() {}
  void FinishApplicationInit() override;
  virtual bool IsProgramStarted() { return false; }
  virtual void BeginProgram() {}
  virtual void OpenLibraryItem(int32_t index, TWindow* target, bool folder, int16_t itemType,
                               const std::u16string& name) {}
  virtual void FindLinkZone(TDocument* document, TWindow*& window, TQuorvaHybrid*& zone);
  virtual void OpenLinkZone(TDocument* document, TQuorvaHybrid*& zone) { zone = nullptr; }
  virtual TDocument* FindDocumentByName(const std::u16string& name, const TDocument* excluded,
                                        bool wholeName);
  virtual bool DoKeyDown(const QuorvaEvent& event) { return false; }
  // A configured shortcut's command code; the base leaves the code as it is.
  virtual void GetShortcutCode(int32_t character, const QuorvaEvent& event, int32_t& code) {}
  virtual bool DoCommandKey(int32_t code) { return false; }
  // A menu choice: the menu's number and the item's 1-based position.
  virtual void DoMenuCommand(int32_t menuNumber, int32_t position);
  virtual void DoZonePopupChoice(TQuorvaHybrid* zone, int32_t choice) {}
  virtual void FillZonePopupMenu(TQuorvaHybrid* zone, TMenu* menu) {}
  virtual void InsertSearchCommand(TDocument* document, int32_t command) {}
  virtual void InsertSearchTag(TDocument* document, int32_t tag) {}
  void RebuildMenus(int16_t menu) override;
  void ClearDynamicMenus() override;
  void FillSessionBackupMenu() override;
  virtual void ShowWordListDialog() {}
  virtual void StartFade(int16_t windowID, bool flag) {}
  virtual void FadeStep() {}
  virtual void ShowNotification(Point position, Point size, const Rect& r, const std::u16string& text) {}
  virtual void NotificationFadeStep() {}
  virtual void DoPendingRequests(const QuorvaEvent& event) {}
  virtual void UpdateInstantDetails() {}
  virtual void UpdateCrossHighlight() {}
  virtual void UpdateAddNotePencil() {}
  virtual void DoCommandEvent(const QuorvaEvent& event) {}
  virtual void RefreshInstantDetails() {}
  // Passes an idle mouse event to the window under the mouse.
  void AdjustCursor() override;
  virtual void UpdateEntryHistory() {}
  virtual void ShowFloatingWindows(bool show, bool flag) {}
  virtual void ClearCrossHighlights() {}
  virtual void ForceInstantDetailsUpdate() {}
  virtual void ShowLinkPartner(TDocument* document) {}
  virtual void AutoAdvanceSlideShow() {}
  virtual bool EnsureFreeMemory(TObj* keep, int32_t kilobytes) { return true; }
  virtual void TrimModuleCaches() {}
  virtual void OpenUserNotesFile(TDocument* document, const std::u16string& fileName, int32_t value) {}
  virtual void OpenUserToolEntry(const std::u16string& tool, const std::u16string& entry) {}
  virtual void MergeUserTools(const std::u16string& source, const std::u16string& target) {}
  virtual void MergeHighlightFiles(const std::u16string& source, const std::u16string& target) {}
  virtual void SuspendModuleFile(const std::string& moduleName, bool suspend, bool& wasOpen) {
    wasOpen = false;
  }
  virtual void NewWorkspaceWindow() {}
  virtual void RefreshTextDocuments() {}
  virtual void OpenAtlasPlace(int32_t value, const std::u16string& place, const std::u16string& reference) {}
  virtual void OpenTimelineEvent(int32_t value, const std::u16string& event) {}
  virtual void NewSearchWindow() {}
  virtual bool OpenCommandSearch(const std::string& moduleName, const std::u16string& text) {
    return false;
  }
  virtual void NewTextBrowser() {}
  virtual void ShowSiteGroupDialog() {}
  virtual void ShowCustomSiteDialog() {}
  virtual void ShowRegionDisplayDialog() {}
  virtual void ShowRouteDisplayDialog() {}
  virtual void ShowUserLayerDialog() {}
  virtual void ShowMapOverlayDialog(int16_t kind) {}
  virtual void ShowInstantDetails(TDocument* document, Point p) {}
  virtual void ShowHelp(TDocument* document) {}
  virtual bool WantsSaveWarning() { return true; }
  virtual void SaveSessionFile(const std::u16string& fileName, int32_t value, TObj*& file) {
    file = nullptr;
  }
  virtual void RedrawHighlights(int32_t verse) {}
  virtual int16_t AskSaveChanges(int32_t value, const std::u16string& documentName) { return 0; }
  virtual int16_t ShowPrintSaveSheet(TObj* paneValues, const std::u16string& text) { return 0; }
  virtual void FillDocumentTabMenu(TDocument* document, TMenu* menu) {}
  virtual void DoDocumentTabMenuChoice(TDocument* document, int32_t choice) {}
  virtual void SlideShowGoto(int32_t where) {}
  virtual void GetTitleAreaHeights(TDocument* document, int16_t& top, int16_t& bottom) {
    top = 0;
    bottom = 0;
  }
  virtual void ZoomPane(TDocument* document) {}
  virtual void UpdateDocumentMenus() {}
  virtual void UpdateDocumentSubmenu() {}
  virtual void UpdateReferenceSubmenu() {}
  virtual void UpdateTagSubmenu() {}
  virtual void FillTagMenu(TMenu* menu, const std::string& languageText) {}
  virtual void RunSearchAll(int16_t kind, TObj* values, TObj* texts, TObj* object) {}
  virtual void CopyWithCitation() {}
  // kind: the library section that changed (0 all, 1 texts ...).
  virtual void RefreshLibraryLists(int32_t kind) {}
  virtual void SaveTemporarySession(int32_t value, TObj*& file) { file = nullptr; }
  virtual void ResetOpenModules() {}
  virtual void ShowGetVersesDialog() {}
  virtual void OpenModuleFile(const std::u16string& path, bool& error, intptr_t& result) {
    error = true;
    result = 0;
  }
  // Before a user file of the user-file type goes away: whatever holds it
  // gives it up (its windows close when close is set). False: it must stay.
  virtual bool ReleaseUserFile(const std::u16string& path, int16_t userFileType, bool close) { return true; }
  virtual void OpenToolEntry(int32_t value, const std::u16string& toolName, intptr_t& result,
                             const std::u16string& a, const std::u16string& b, const std::u16string& c) {
    result = 0;
  }
  virtual void OpenLinkedItem(int32_t value, const std::u16string& itemName, intptr_t& result,
                              const std::u16string& text) {
    result = 0;
  }
  virtual void CheckForApplicationUpdate() {}
  virtual void AutoSaveSession() {}
  virtual void StartCloudSync() {}
  virtual void MarkSyncNeeded(int32_t kinds) {}
  // Acts on the answers of the few alerts the framework itself raises.
  virtual void DoAlertAnswer(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model,
                             int16_t button);
  virtual void ClearDataTypeCache();
  // Goes straight on to Terminate; the application core first asks about open work.
  void BeginTerminate() override;
  // Ends the message loop; from now on menus are not rebuilt.
  virtual void Terminate();

  void StartIdleAndFocusMainWindow() override;
  bool BeginProgramFinished() const override;
  bool SafeModeDialogOpen() const override;
  std::string ClassName() const override;

  // ---- non-virtual ----
  // A key event that may be a command key: answers whether it was handled.
  bool HandleCommandKey(const QuorvaEvent& event);
  void SelectBackmostWindow();
  void SetTerminating(bool flag) { fTerminating = flag; }
  bool IsTerminating() const { return fTerminating; }
  void NotifyPageSetupChanged();
  void SelectFirstModalWindow();

  // ---- fields ----
  TWindowList fWindows;
  TWindowList fFloatingWindows;
  TWindowList fClosingWindows;
  TWindow* fMainWindow = nullptr;
  Point fMousePosition;
  Point fHilitePaletteDefaultPos;
  Point fHilitePalettePos;
  Point fKeyCharPaletteDefaultPos;
  Point fKeyCharPalettePos;
  // The user notes last opened for editing (MacRoman); forgotten when the
  // notes leave the recent list.
  std::string fLastUserNotesName;
  // Added to the top a new editor window is moved back to near the screen's top.
  int16_t fTopOffset = 1;
  int16_t fTagMenuID = 0;
  int16_t fTagMenuValue = 0;
  int16_t fInstantDetailsFadeState = 3;
  int16_t fInstantDetailsFadeMode = 1;
  int16_t fSlideShowFadeState = 3;
  int16_t fSlideShowFadeMode = 3;
  int16_t fNotificationFadeState = 3;
  int16_t fInstantDetailsToggleCount = 0;
  int16_t fSpareValue = 0;
  int32_t fNextTabIndex = 0;
  int32_t fNextZoneKind = 1000;
  int32_t fSessionValues[2] = {0, 0};
  std::string fMissingModuleName;  // MacRoman
  TQuorvaHybrid* fNextTargetZone = nullptr;
  TQuorvaHybrid* fNextSourceZone = nullptr;
  TQuorvaView* fParentViewForNewViews = nullptr;
  TObj* fPaneObject = nullptr;
  bool fSettingsReady = false;
  bool fInactive = true;
  bool fConstructFlag = false;
  bool fFilesFolderFlags[2] = {false, false};
  bool fStarted = false;
  bool fSetupFlag = false;
  bool fOpenInNewWindow = false;
  bool fWindowActivationFlag = false;
  // Set while a whole window is duplicated: the analysis windows copied with
  // it come unlinked, since the searches they followed stay behind.
  bool fDuplicatingWindow = false;
  bool fRestoringSession = false;
  bool fStaggerWindows = false;
  bool fSessionFlags[2] = {false, false};
  bool fPlacingWindows = false;
  bool fInstantDetailsUpdate = false;
  bool fIdleFlags[3] = {false, false, false};
  bool fTerminating = false;
  bool fProgramStarted = false;
  bool fSpareFlag = false;
  bool fRequestInstantDetails = false;
  bool fRequestKeyCharPalette[2] = {false, false};
  bool fRequestHilitePalette[2] = {false, false};
  bool fInstantDetailsFlags[2] = {true, false};
  bool fRequestLibraryWindow[2] = {false, false};
  bool fSyncFlags[2] = {false, false};
  bool fRequestTutorialStep = false;
  TObj* fRequestObject = nullptr;
  TObj* fHighlightStyle = nullptr;
  int16_t fHighlightRow = 0;
  int16_t fPenKind = 1;
  int16_t fPenWidth = 0;
  RGBColor fPenColor;

 private:
  void StartServices();
  void StopServices();
  bool fServicesStarted = false;
};

// The units below the application object: the platform layer's unit start-up and
// the file-type tables. The entry runs them right after the foundation's start-up
// and stops them, in reverse order, right before the foundation's shut-down.
void ProgramUnitsStartUp();
void ProgramUnitsShutDown();

// The application object as the framework's class (nullptr when there is none).
TApplication* TheApplication();

// Asks the application for enough free memory; when it refuses, alert 15 of
// list 7008 and false.
bool CheckMemoryOK(TApplication* app, TObj* keep, int32_t kilobytes);

// The web address that reports a missing module: its MacRoman name with the
// typographic apostrophe made plain and accented letters folded to their base
// letters, percent-encoded as UTF-8 into the "%@" of list 10617 entry 6.
std::string MissingModuleURL(const std::string& macRomanName);
// Folds MacRoman accented Latin letters to their ASCII base letters.
std::string FoldModuleNameLetters(const std::string& macRomanName);

// The build description: build name, "App version:", "App build:", the system and
// the processor, each line ended by CR LF. Installed as the foundation's build name.
std::string GetBuildDescription();
// Nothing to stop in this build.
void CheckKillContentInstaller();
