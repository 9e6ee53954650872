#pragma once
// The Library window: a picture-like document that lists the six sections of
// the library tree (or, while its search field holds text, the rows that
// match it), with its buttons, its search field, its in-place rename box and
// the vertical scroll bar. Built without a window it is the hidden library,
// a reader of the library's structure that builds no controls and writes no
// window settings. Its view (TOrganizeDocView) turns presses, clicks, double
// clicks and hovering into the document's tree operations.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "windows/picture/proto_pict_doc.h"

class TLibrarySearch;
class TOrganizeDoc;
class TOrganizeNode;
class TProtoVersion;
class TQuorvaPic;
class TRender;
class TUserText;
class TVerseDisplayRec;
class THelpsDisplayRec;
class TNotesDisplayRec;
struct TLibraryOpenSite;
struct TLibraryDropPlace;

// Items of the Library window.
enum : int16_t {
  kLibAddItem = 1,
  kLibActionItem = 2,
  // The search field's mode pop-up.
  kLibSearchModeItem = 3,
  kLibSearchFieldItem = 5,
  kLibAmplifyItem = 6,
  kLibAmplifyFolderItem = 7,
  kLibInfoItem = 8,
  kLibMoreLessItem = 9,
  kLibMoreLessCaptionItem = 10,
  kLibAtlasNoteItem = 11,
  kLibTimelineNoteItem = 12,
  kLibClearRecentItem = 13,
  kLibFilterItem = 19,
  kLibRenameItem = 660,
};
// The search row above the content and the button row below it.
inline constexpr int16_t kLibSearchRowHeight = 36;
inline constexpr int16_t kLibButtonRowHeight = 28;
// The zone's tab band over the top of a library in a workspace.
inline constexpr int16_t kLibTabBandHeight = 28;
// The texts section shows this many entries while collapsed.
inline constexpr int32_t kCollapsedTextCount = 5;
// Texts-only mode: every text shows from the start.
inline constexpr int32_t kLibraryModeTexts = 22;
// The window kind of a popover library.
inline constexpr int16_t kPopoverLibraryWindowKind = 300;

// The standardise-display command's state: the model item and its displays.
class TStandardizeLibraryInfo : public TObj {
 public:
  TStandardizeLibraryInfo();
  ~TStandardizeLibraryInfo() override;
  std::string ClassName() const override { return "TStandardizeLibraryInfo"; }

  int16_t fModelSection = 0;
  int16_t fModelSubKind = 0;
  std::u16string fModelName;
  std::unique_ptr<TVerseDisplayRec> fTextDisplay;
  std::unique_ptr<THelpsDisplayRec> fToolDisplay;
  std::unique_ptr<TNotesDisplayRec> fNotesDisplay;
  std::unique_ptr<TVerseDisplayRec> fScriptDisplays[7];
};

// The tree of one Library window: its rebuilds reach the window.
class TOrganizeTree : public TLibraryTree {
 public:
  TOrganizeTree(TOrganizeDoc* doc, int32_t libraryMode) : TLibraryTree(libraryMode), fDoc(doc) {}
  void EndRename(bool apply) override;
  void ApplySearchFilter() override;
  void RedrawTree() override;
  void ShowInstallItems(bool mapsMissing, bool timelinesMissing) override;
  // The window's side of renaming, groups and the action menu.
  bool GetTreeFrame(TLibraryTreeFrame& frame) override;
  TObj* RenameEditText() override;
  void ShowRenameBox(const BWRect& r, const std::u16string& text, int32_t textSize) override;
  std::u16string RenameBoxText() override;
  int16_t HideRenameBox() override;
  void EmptySearchField() override;
  void DropFieldFocus() override;
  bool IsPopover() override;
  void LayOutTree() override;
  void InvalidateTree() override;
  void RebuildOtherLibraries() override;
  void SetFilterButton(bool enabled, bool highlighted) override;

  // ---- writing the library back ----
  // Goes to the document's SaveChangedSections.
  void WriteChangedSections() override;

  TOrganizeDoc* fDoc;
};

// Where a popover Library goes beside the front workspace's client area (in
// screen coordinates): 300 wide, at least 500 high, kept inside the work area
// when the workspace is maximised.
Rect PopoverLibraryRect(const Rect& client, bool maximised, const Rect& workArea);

// How the Library is made: popover or tab, never a popover while the program
// starts or reopens a session; Shift inverts the "libraryaspopover" setting.
bool LibraryOpensAsPopover(bool visible, bool startingUp, bool asked, bool settingOn, bool shiftDown);

class TOrganizeDoc : public TProtoPictDoc {
 public:
  // owner: the model the document's view goes into (nil for a hidden
  // library or a document placed later); visible false: the hidden library.
  // libraryMode: the mode the workspace window remembered (below 20: 20).
  TOrganizeDoc(TQuorvaModel* owner, bool visible, bool popover = false, int32_t libraryMode = kLibraryModeAll);
  ~TOrganizeDoc() override;
  std::string ClassName() const override { return "TOrganizeDoc"; }

  // ---- document ----
  int16_t GetDocKind() override { return kOrganizeDocKind; }
  void Duplicate() override;
  bool CanDuplicate() override { return fVisible; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void GetItemRect(int16_t item, Rect& r) override;
  // The search field's mode pop-up lists the search modes, the current one
  // checked; choosing one searches the field's text in that mode.
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  TUserText* GetUserTextForItem(int16_t item) override;
  void GetContentRect(Rect& r) override;
  // In a workspace the zone's tab band lies over the view's top.
  int16_t GetToolbarHeight() override;
  void GetContentBounds(Rect& r) override { GetContentRect(r); }
  void GetPictureRect(bool whole, bool unused, BWRect& r) override;
  void UpdateScrollRanges() override;
  void DoIdle() override {}

  // ---- keys ----
  bool ReturnIsDefault() override { return false; }
  void DoDefaultButton() override;
  void DoCancel(bool& handled) override;
  bool DoTabKey(bool forward) override;
  void TextChanged(bool byTyping) override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  void HideSelection(bool permanently) override;
  void DoPageKey(int16_t key, const QuorvaEvent& event) override;

  // ---- the library ----
  void CreateLibraryControls();
  void InitSearchField();
  void InitRenameField();
  void ResetLibraryItems();
  // Items 6-8, 9-10 and 11-12 follow the rows.
  void ResetOverlayItems();
  // The layout of the search-result list.
  void LayoutFindList(int32_t& width, int32_t& height);
  // The search field's text goes to the search; the result is laid out.
  void ApplySearchFilter();
  // The search field matches in mode (1..10) from now on and searches again.
  void ChooseSearchMode(int16_t mode);
  // "Search <mode name>" for the field while it is empty.
  std::u16string SearchFieldPlaceholder() const;
  // Tests and the field set the search text through here.
  void SetSearchText(const std::u16string& text);
  bool IsSearchActive() const { return !fSearchText.empty(); }
  void OpenSelection();
  // Opens the selection's drag items in the front workspace (library_drag.cpp).
  void OpenSelectionInWorkspace();
  // The in-place rename of a row (the one call site of the rename) and its
  // end; both do nothing for a hidden library.
  virtual void BeginRename(TOrganizeNode* node);
  void EndRename(bool apply);
  // The rows are opened through these (tests watch them).
  virtual void OpenRow(TOrganizeNode* node, int32_t section, int32_t subKind, const std::u16string& name);
  virtual void OpenFolderRows(TOrganizeNode* folder);
  // The key focus leaves the search field for the tree.
  void EndFieldFocus();
  bool SearchFieldFocused();
  // The texts section shows all texts or only five.
  void ToggleFewerTexts();
  // The drawing and hit-testing routines read the window through this.
  TLibraryTreeFrame MakeFrame();
  void FillOpenSite(TLibraryOpenSite& site);
  TOrganizeNode* SectionRoot(int32_t section) const;
  // Writes the settings of a visible library and frees its tree.
  void Destroy();
  // Once the window holds the document: its controls, shown, the search
  // field focused.
  void FinishWindow();

  // ---- writing the library back ----
  // Every section marked changed is written to the program's library files
  // and lists, which are read again; nothing while the hidden library exists.
  // The dynamic menus are made again afterwards.
  void SaveChangedSections();

  // ---- edit commands (library_commands.cpp) ----
  // The program's menus: new folder, divider, sort, show, clear and the
  // Ctrl-opening of the selection, each answered as handled.
  bool DoMenuCommand(int16_t command) override;
  // A position of the action menu or of the row context menu.
  void DoLibraryCommand(int16_t code);
  // A folder or divider after the row at position of parent (0: first in
  // parent); answers the new row, nil when refused.
  TOrganizeNode* NewLibraryEntry(TOrganizeNode* parent, int32_t section, bool rename, bool divider,
                                 int32_t position, int32_t subKind);
  void SortFolder(TOrganizeNode* folder, int32_t section);
  // Up (30) and down (31) move the selection.
  void DoCursorKey(int16_t key, bool shift, bool option) override;

  std::unique_ptr<TOrganizeTree> fTree;
  std::unique_ptr<TLibrarySearch> fSearch;
  int16_t fSearchMode = 1;
  Rect fLastBounds{};
  TQuorvaPic* fFolderIcon = nullptr;
  int32_t fClickSection = 0;
  TOrganizeNode* fClickNode = nullptr;
  TUserText* fRenameEditText = nullptr;
  std::string fFontName;
  int16_t fFontSize = 12;
  std::unique_ptr<TStandardizeLibraryInfo> fStandardizeInfo;
  std::u16string fSearchText;
  int32_t fClickHitKind = 0;
  bool fTextsCollapsed = true;
  bool fIsPopover = false;
  bool fVisible = false;
  TOrganizeNode* fDragFeedbackNode = nullptr;
  TOrganizeNode* fDragPressedNode = nullptr;
  int32_t fDragSection = 0;
  // The workspace a popover lies over; it keeps the mode when the popover goes.
  TWindow* fFrontWindow = nullptr;
  bool fDestroyed = false;
  bool fControlsMade = false;
  std::unique_ptr<TLibraryTreeCanvas> fCanvas;

  // ---- deleting rows (library_removal.cpp) ----
  // Closes the documents that show a selected row (asking first when one
  // does) and releases the modules; false when the user kept them.
  bool CloseDocumentsOfSelection();
  // Removes organisational rows at once, else asks alert 165/3, 4, 6 or 8.
  void DeleteSelection();
  // The answer to the delete alert: button 1 moves the files to the Trash,
  // button 2 archives user tools and notes; then the rows go.
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;
  void DoClear() override;
  // The Delete key deletes the selection unless a field takes it.
  bool DoDeleteKey() override;
  // Takes the selected rows out of the tree and writes the lists back.
  void RemoveSelection();
  // Moves the selected rows' files to the Trash (or the archive); a row
  // whose file stayed is deselected, so it stays too. False when one stayed.
  bool MoveSelectedFiles(bool toArchive);
  // ---- item actions (library_item_actions.cpp) ----
  // The items the search field leaves: the add and action pop-ups, the row
  // buttons, more/fewer texts, the notes, the recent caption, the section
  // filter and the search field's cancel item; false for other items.
  bool DoLibraryItemHit(int16_t item, const QuorvaEvent& event);
  bool FillLibraryItemMenu(int16_t item, TMenu* menu);
  // Another item taking the focus ends a running rename, its text kept.
  void FocusItem(int16_t item, int16_t reason) override;
  // 20 shows every section, 20 + s section s alone; the filter button
  // follows in any case.
  void SetLibraryMode(int32_t mode);
  // The section and sub-kind an entry acts as: a recent module by its kind,
  // a group entry by the section (2-6) that holds an item of its name (0:
  // none).
  void GetEntryKind(const TOrganizeNode* entry, int32_t& section, int32_t& subKind);
  // The text, tool or parallel an entry stands for; false when none opens.
  bool GetEntryModule(TOrganizeNode* entry, TProtoVersion*& module);
  // The about box of the entry's module; nothing without a module.
  void ShowEntryAbout(TOrganizeNode* entry);
  bool AmplifyToEntry(const std::u16string& name, TOrganizeNode* entry);
  // The open folder holding the row beside a point less than 13 pixels
  // from the view's left edge (not while searching); closing it with close.
  bool FolderAtLeftMargin(TOrganizeNode*& folder, Point p);
  bool CloseFolderAtMargin(bool close, Point p);
  // The point lies in the rename box while a row is renamed.
  bool PointInActiveText(Point p);
  // Toggles every shown row whose name meets the marquee (h, v: the scroll).
  void SelectInMarquee(int32_t h, int32_t v);
  // Row n (1-based) in display order: the matches while searching, else the
  // shown sections' rows; nil outside. GetEntryRow counts the tree's rows, 0
  // for nil or an entry not shown.
  TOrganizeNode* GetRowEntry(int32_t n);
  int32_t GetEntryRow(const TOrganizeNode* entry);
  void ClearFindMatches();
  // ---- drag and drop (library_drag.cpp) ----
  // Runs the whole drag of the selection from the pressed row (view point p).
  void BeginLibraryDrag(TOrganizeNode* pressedEntry, int32_t section, const QuorvaEvent& event, int32_t subKind);
  // One drag dictionary per described selected entry, in reverse display order.
  TObjectArray* CreateDragItems() override;
  void DragAdjustCursor(Point p) override;
  // Works out fDragImageRect (view coordinates); the toolkit renders it.
  bool MakeDragImage(TDragRef drag, int16_t kind, Point p) override;
  // Scrolls while the point rests near the content's top or bottom.
  TQuorvaModel* GetDropTarget(Point p) override;
  // Points are view points; item kDragLeftItem: the drag left the view.
  void DragOver(TDragRef drag, int32_t item, Point p) override;
  void Drop(TDragRef drag, int32_t item, Point p) override;
  // Where a drop at the view point would go; false when it is refused.
  bool LocateDropPlace(Point p, TLibraryDropPlace& place);
  // The feedback goes; its band is invalidated.
  void EraseDragFeedback();
  // The selected entries move in the tree (false: refused or nothing moved).
  bool MoveDraggedEntries(const TLibraryDropPlace& place);
  // The selected stacks or papers move on disk (false: refused).
  bool MoveDraggedFilesOnDisk(const TLibraryDropPlace& place);
  TOrganizeNode* fDragFirstNode = nullptr;
  TOrganizeNode* fDragLastNode = nullptr;
  int32_t fDragSubKind = 0;
  bool fDragCompact = false;
  bool fDragInto = false;
  bool fDragOutdent = false;
  // What the drag shows: the image's rectangle and the drop feedback, in
  // view coordinates (an empty feedback rectangle: none).
  Rect fDragImageRect{};
  Rect fDragFeedbackRect{};
  // Set by GetDropTarget while it keeps scrolling (timer 21 runs).
  bool fDragScrolling = false;
  // ---- adding user files (library_user_files.cpp) ----
  // Places (or with remove only takes away) the entry of a module or user
  // file just added to the library, and writes its section back.
  void AddModuleEntry(int32_t fileKind, int32_t moduleType, bool remove, const std::u16string& name);
  // ---- display settings (library_display_settings.cpp) ----
  // The display record of the first selected entry (its parent, section,
  // position in the parent and the parent's sub-kind) goes to the style
  // dialog; an unsuitable selection is refused with an alert.
  void ShowDisplaySettings(TOrganizeNode* parent, int32_t section, int32_t position, int32_t subKind);
  // The records the style dialog edits (owned by the library).
  void GetDisplayDialogRecords(TVerseDisplayRec*& text, THelpsDisplayRec*& tool, TNotesDisplayRec*& notes);
  // The dialog's OK: the edited record is stored for every selected entry of
  // the model's kind in open folders and given to those loaded.
  void ApplyDisplaySettings(const TVerseDisplayRec* text, const THelpsDisplayRec* tool,
                            const TNotesDisplayRec* notes);

  // ---- export, workspace record, notes check (library_export.cpp) ----
  // The tools' bibliography entries: the selected tools, else all of them.
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  void GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) override;
  void SaveToWorkspace(TFile* file, bool& error) override;
  std::u16string ToUString(const std::u16string& prefix) const override;
  // The save dialog, then the export through a temporary file; a failure is
  // reported, a cancel is not.
  void ExportBibliography();
  // How the last WriteToFile ended.
  bool fExportCancelled = false;
  bool fExportFailed = false;
};

// The first selected row: section roots 1..6 in order, a selected root itself
// (index 0), else depth-first through open folders only.
bool FindFirstSelectedRow(TOrganizeDoc* library, TOrganizeNode*& parent, int32_t& section, int32_t& index);
// Depth-first through open folders below folder, past every row up to and
// including after, the next selected row; passed tells that after was met.
bool FindNextSelectedRow(TOrganizeNode* folder, const TOrganizeNode* after, bool& passed, int32_t& index,
                         TOrganizeNode*& parent);

// The toolkit side shows the view: a widget over the view's rectangle that
// paints it through a render and passes the mouse on.
class TOrganizeDocView;
struct TLibraryViewHooks {
  void (*placed)(TOrganizeDocView* view) = nullptr;
  void (*redraw)(TOrganizeDocView* view) = nullptr;
  void (*gone)(TOrganizeDocView* view) = nullptr;
  // A point of the view on the screen.
  void (*toScreen)(TOrganizeDocView* view, Point& p) = nullptr;
  // Runs the library's drag from the view until it is dropped or given up.
  void (*drag)(TOrganizeDoc* library, Point start) = nullptr;
};
extern TLibraryViewHooks gLibraryViewHooks;

// The Library window's view.
class TOrganizeDocView : public TProtoPictDocView {
 public:
  TOrganizeDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  ~TOrganizeDocView() override;
  std::string ClassName() const override { return "TOrganizeDocView"; }
  void SetBounds(const Rect& r) override;
  void Show(bool visible) override;
  void Invalidate() override;
  void LocalToGlobal(Point& p) override;
  // The render the toolkit side draws the view into (nil: the view's own).
  void SetRender(TRender* render) { fRender = render; }
  TRender* ViewRender() const;
  // A press makes the Library the window's current document.
  void MakeDocCurrent();
  bool IsActive() override;
  void Activate(bool active) override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
  void AdjustScrollBars() override;
  void DrawContent(PointF origin, bool printing, intptr_t arg) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void DoubleClick(const QuorvaEvent& event, Point p) override;
  // A right click shows the action menu over the row under it.
  void RightClick(const QuorvaEvent& event);
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;

  // The row under the point in the tree: its section, row, holding folder
  // and hit kind; false outside the content or over no row.
  bool HitTree(Point p, int32_t& section, TOrganizeNode*& node, TOrganizeNode*& parent, int32_t& kind);
  // The match row under a point while searching (nil for x <= 16).
  TOrganizeNode* MatchRowAt(Point p);
  // Selecting in the tree on a click.
  void SelectOnClick(TOrganizeNode* node, TOrganizeNode* parent, int32_t section, const QuorvaEvent& event);
  void SelectInMatchList(TOrganizeNode* node, const QuorvaEvent& event);

  TOrganizeDoc* fOrganizeDoc;
  TRender* fRender = nullptr;

  // ---- item actions (library_item_actions.cpp) ----
  // Beside an open folder at the left margin (the cursor that closes it).
  bool HitTestAt(bool& handled, bool flag, Point p) override;
  // ---- drag and drop (library_drag.cpp) ----
  // A press on a row moved past the drag distance: the row is selected if
  // need be and the selection dragged.
  void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) override;
};

// The library mode a workspace window remembers (20 for any other window),
// and keeping one; values below 20 count as 20.
int32_t RememberedLibraryMode(TWindow* window);
void KeepLibraryMode(TWindow* window, int32_t mode);
// Whether a visible library is shown in the window or over it as a popover;
// the toolbar's Library button is pressed for it.
bool LibraryShownFor(TWindow* window);
// Brings the Library button of every toolbar up to date.
void UpdateLibraryToolbarButtons();

// Registers the Library's view class; the program's show-library request
// makes a visible library through MakeLibraryWindow.
void InstallLibraryWindowClass();
// A visible library: a popover beside the front workspace, or a tab of the
// front (or a new) workspace window.
TOrganizeDoc* MakeLibraryWindow();
// A popover library in a frameless window of its own over the front
// workspace; nil when no such window can be made.
TOrganizeDoc* MakePopoverLibrary(TWindow* front);
// The popover goes to the content rectangle beside the front workspace.
void PlacePopoverLibrary(TWindow* window, TWindow* frontWindow);
// Hides the popover and frees it (with its library) in a later turn.
void CloseLibraryPopover(TOrganizeDoc* library);
