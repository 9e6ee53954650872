#pragma once
// The desktop window: the framework window with what the desktop adds to it —
// the workspace window list and current frame window, the click counter, the
// toolbar of a workspace window, its drop-target registration, the window's
// workspace file, and the desktop's rules for showing, activating, hiding,
// placing and saving a window. Also the routines that open a window for a new
// document and that save a window to its file.

#include <cstdint>
#include <string>

#include "framework/documents/window.h"
#include "platform/windows/native_window.h"

class TClickManager;
class TDocument;
class TFile;
class TNativeWindow;
class TTargetWindow;
class TToolbarObj;

// The active dialog window: the dialog whose keyboard handling comes first.
extern TNativeWindow* gCurrentDialogWindow;

// What neighbouring parts of the desktop lend the window (each may be nil).
struct TTargetWindowHooks {
  // A workspace window was made; the window procedures finish it in a later
  // turn of the event loop.
  void (*workspaceCreated)(TTargetWindow* window) = nullptr;
  // The save dialog for a workspace file: the proposed name and the title's
  // string list entry; the chosen file (the caller's), nil when cancelled.
  TFile* (*askForWorkspaceFile)(TTargetWindow* window, const std::u16string& proposedName,
                                int16_t titleList, int16_t titleIndex) = nullptr;
  // Handles the window's pending events.
  bool (*pumpMessages)(TQuorvaWindow* window) = nullptr;
};
extern TTargetWindowHooks gTargetWindowHooks;

// The file type of a workspace file.
constexpr uint32_t kWorkspaceFileType = 13;
// Window kinds with their own rules here.
constexpr int16_t kNotificationPanelKind = 330;
constexpr int16_t kTopmostPaletteKind = 303;

class TTargetWindow : public TWindow {
 public:
  // The owner is chosen here when none is given (see ChooseOwner).
  TTargetWindow(int16_t kind, TQuorvaWindow* owner, bool modal, bool floating, bool popup,
                bool nativeOption);
  ~TTargetWindow() override;

  // The owner a new window of a kind gets when none was given: the front
  // document window (never a workspace), or the first workspace window for a
  // window of kind 315 over a sheet and for a modal window over a modal one.
  static TQuorvaWindow* ChooseOwner(int16_t kind, bool modal, TQuorvaWindow* given);

  // Content rectangle (below the menu bar) in device pixels (Left, Top,
  // Right, Bottom); grown by the frame and the menu bar, this window is moved
  // (move) and sized (size).
  void SetWindowRect(const TRect& r, bool move, bool size) override;
  void Select() override;
  void Show() override;
  bool IsVisible() override;
  void GetContentRect(Rect& r) override;
  bool IsModeless() override;
  bool SaveWindow(bool documentOnly) override;
  void Update() override;
  void DrawContents() override;
  void ShowDocument(TDocument* document) override;
  void PlaceWindow(bool centreV, bool centreH, bool cascade, bool fit, bool onlyWorkspaceArea,
                   bool redraw) override;
  void DoPaint(const TRect& deviceRect) override;
  void DoResize() override;
  // Writes the window's state; the plain window writes its current document.
  virtual void SaveToWorkspace(TFile* file, int16_t index, bool& error);

  bool IsWorkspace() override { return fKind == kWorkspaceWindowKind; }
  std::string ClassName() const override { return "TTargetWindow"; }

  // The toolbar of a workspace window (nil for other kinds) and its height
  // on screen, view units.
  TToolbarObj* GetToolbar() const;
  int16_t GetToolbarHeight() const;
  TClickManager* GetClickManager() const { return fClickManager; }

  // ---- fields ----
  TFile* fWindowFile = nullptr;  // owned
  TClickManager* fClickManager = nullptr;  // owned
  // The menu bar across the top of the client area, view units (0 without one).
  int16_t fMenuBarHeight = 0;
  bool fWasMaximized = false;
  TNativeRect fSavedNormalRect;
  void* fDropTarget = nullptr;
  bool fStartFlags[2] = {false, false};
  bool fShown = false;
  bool fDrawing = false;
  // The window took the focus when it was last shown.
  bool fTookFocus = false;
};

// The window for a new document: made, the document added; the root model
// comes back as the zone.
void OpenDocumentWindow(TDocument* document, int16_t kind, TQuorvaWindow* owner, bool modal,
                        bool floating, bool popup, bool nativeOption, TTargetWindow*& window,
                        TQuorvaHybrid*& zone);
// The toolbar of a new workspace window.
void CreateWindowToolbar(TTargetWindow* window);
// The toolbar's search-all box follows the window's new size.
void PlaceToolbarSearch(TTargetWindow* window);
// Schedules the application's current popover to close; answers it (nil when
// there was none).
TWindow* RetireCurrentPopover();
void HideWindow(TWindow* window);
// The session restore's place for a window (view units, kept on a connected
// screen); the window is not shown. An empty rectangle does nothing.
void SetWindowNormalRect(TTargetWindow* window, const Rect& r);
void SetExplicitPlacement(TTargetWindow* window, bool on);
// Takes the file (the previous one is freed) and clears the changed flag.
void SetWindowFile(TTargetWindow* window, TFile* file);
TFile* GetWindowFile(TTargetWindow* window);
bool SaveWindowChanges(TTargetWindow* window, bool closeAfter);
bool SaveWindowAs(TTargetWindow* window, bool closeAfter, bool ask, bool nameFromDocument);
void WriteWindowToFile(TTargetWindow* window, TFile* file, bool closeAfter, bool documentOnly,
                       bool& error);
// Gives the document's window a copy of the file; nil releases the window's file.
void SetDocumentWindowFile(TDocument* document, TFile* file);
// The name the save dialog proposes: the document's name, the file's name
// without extension or the plain title; ":" and "/" become "-".
std::u16string ProposedWorkspaceName(TTargetWindow* window, bool nameFromDocument);
// In view units.
void GetDefaultWindowSize(TTargetWindow* window, int32_t& height, int32_t& width);
// The size GetDefaultWindowSize answers for a work area, before another workspace counts.
void LimitNewWorkspaceSize(bool limit, int32_t& height, int32_t& width);
void SetWindowTitleFromList(TTargetWindow* window, int16_t list, int16_t index,
                            const std::u16string& insert);
bool ToolbarSearchFieldHasFocus(TTargetWindow* window);
// Text for the toolbar's search field while it has the focus is dropped.
inline void InsertTextInToolbarSearch(TTargetWindow*, const std::u16string&) {}
bool ProcessWindowMessages(TQuorvaWindow* window);
inline TObj* PassThroughHook(TObj* object) { return object; }
inline void FinishReopenHook() {}
// The centred place of a sheet over its owner, kept inside the work area at
// the bottom and right (device pixels).
TNativePoint SheetPlacement(const TNativeRect& owner, int32_t width, int32_t height,
                            const TNativeRect& workArea);
// The visible windows of the workspace window list.
int32_t CountVisibleWorkspaces();
