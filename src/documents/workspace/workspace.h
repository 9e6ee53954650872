#pragma once
// The workspace window: a top-level window whose area the layout tree divides
// among zones of document tabs. It places new documents in zones, keeps the
// active zone, closes tabs, zones and itself in the right order, magnifies one
// zone, carries tab and zone drags, and writes and reads its session section.

#include <cstdint>
#include <functional>
#include <string>

#include "documents/zones/workspace_records.h"
#include "documents/zones/zone_layout.h"
#include "framework/documents/zone_divider_view.h"
#include "framework/target/target_window.h"
#include "platform/windows/model.h"
#include "platform/windows/view.h"

class TByteBuffer;
class TDocument;
class TTabsControl;
class TWorkspace;
class TZone;

// What the layout tree asks of its workspace.
class TWorkspaceLayoutHost : public TZoneLayoutHost {
 public:
  explicit TWorkspaceLayoutHost(TWorkspace& workspace) : fWorkspace(workspace) {}
  Rect GetContentRect() const override;
  bool IsMagnified() const override;
  TLayoutZone* GetActiveZone() const override;
  int32_t CountZones() const override;
  void ActivateZone(TLayoutZone* zone) override;

 private:
  TWorkspace& fWorkspace;
};

// Where a dragged tab or zone would land.
struct TDropTarget {
  TZoneManager* fNode = nullptr;
  int32_t fIndex = 0;
  int16_t fSide = 0;  // 1 leading, 2 trailing cross edge of a leaf
  bool fOuter = false;
  Rect fRect;
};

// The drag kinds a workspace carries itself.
enum : int16_t { kTabDrag = 14, kZoneDrag = 16, kDocumentOwnDrag = 24 };
// Cursors while a tab or zone is dragged.
constexpr int16_t kDragMoveCursor = 138;
constexpr int16_t kDragCopyCursor = 139;
constexpr int16_t kDragRefusedCursor = 134;
// Alerts of list 7500 for drops.
constexpr int16_t kWorkspaceAlerts = 7500;
constexpr int16_t kDropDoesNotFitAlert = 45;
constexpr int16_t kOtherLinkGroupAlert = 147;
// The margin around a magnified zone.
constexpr int16_t kMagnifyMargin = 13;

class TWorkspace : public TTargetWindow {
 public:
  TWorkspace();
  ~TWorkspace() override;

  TQuorvaModel* GetCurrentModel() override;
  void FindModelAt(TQuorvaModel*& model, bool& found, Point p) override;
  void DragAdjustCursor(Point p) override;
  bool MakeDragImage(TDragRef drag, int16_t kind, TQuorvaModel* model, Point p) override;
  void DragOver(TDragRef drag, int32_t item, Point p) override;
  bool AddDragData(TDragRef drag, Point start) override;
  void Drop(TDragRef drag, int32_t item, Point p) override;
  bool IsWorkspace() override { return true; }
  TQuorvaModel* ModelAtPoint(Point screen) override;
  bool ChooseZoneFor(TDocument* document, int32_t& index, bool& found) override;
  bool HitTestDivider(Point p) override;
  void SelectDocument(TDocument* document, bool activate, bool show) override;
  void SetDocumentTitle(const std::u16string& title, TDocument* document) override;
  void RemoveDocument(TDocument* document) override;
  void ResizeContent(bool keepSpecialSizes) override;
  void DuplicateDocument() override;
  void DuplicateAsTab() override;
  void CloseDocument(TDocument* document, bool ask, bool others) override;
  bool CanClose() override;
  bool NeedsSaving() override;
  void PrepareToSave() override;
  int16_t GetMinWindowExtent(bool vertical) override;
  void ArrangeControls() override;
  int16_t GetPaneCount() override;
  void DoContentClick(const QuorvaEvent& event) override;
  void DoKeyDown(const QuorvaEvent& event) override;
  void AdjustLayout(bool flag) override;
  void SaveToWorkspace(TFile* file, int16_t index, bool& error) override;
  std::string ClassName() const override { return "TWorkspace"; }

  // The active zone becomes the previous one; this one is activated.
  void MakeActiveZone(TZone* zone);
  TZone* ActiveZone() const;
  TZoneManager*& LayoutRoot() { return fLayoutRoot; }
  TWorkspaceLayoutHost& Host() { return fHost; }
  // The window's records for its session section.
  void GetSaveRecords(TWorkspaceSaveRec& window, TWorkspaceExtraSaveRec& extra);

  // ---- fields ----
  TZoneManager* fLayoutRoot = nullptr;
  TZone* fForcedZone = nullptr;
  bool fMagnified = false;
  bool fPaneZoomed = false;
  // Which sections a library shown in (or over) this window shows; 20 all.
  int16_t fLibraryMode = 20;
  // Drag state.
  int32_t fDraggedTab = 0;
  int32_t fCaretTab = 0;
  TZoneManager* fDragParent = nullptr;
  int32_t fDragIndex = 0;
  TTabsControl* fCaretStrip = nullptr;
  TZone* fZoneUnderPointer = nullptr;
  Rect fDropRect;
  bool fCaretShown = false;
  bool fSplitShown = false;
  // The zone the drag started in.
  TZone* fDragSourceZone = nullptr;

 private:
  TWorkspaceLayoutHost fHost{*this};
};

// The window's content views, and the document layer's view classes by view
// kind (zones, content of plain windows and of workspaces); false for kinds
// it does not know.
class TWindowContentView : public TZoneDividerTrackingView {
 public:
  using TZoneDividerTrackingView::TZoneDividerTrackingView;
  void Draw(bool& drawn) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  void Activate(bool active) override;
  std::string ClassName() const override { return "TWindowContentView"; }
};

class TWorkspaceContentView : public TWindowContentView {
 public:
  using TWindowContentView::TWindowContentView;
  void Activate(bool) override {}
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  void MouseLeave() override;
  // Presses on a divider drag it; the rest goes to the zones.
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  // A press in a zone's top band drags the whole zone.
  void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) override;
  std::string ClassName() const override { return "TWorkspaceContentView"; }

  // The divider being dragged.
  int16_t fLastPosition = 0;
  Rect fNodeRect;
  Rect fLimits;
  Rect fUnion;
  TZoneManager* fBefore = nullptr;
  TZoneManager* fAfter = nullptr;
  bool fStacked = false;
};

// The view of documents shown in overlay windows: it draws nothing itself.
class TOverlayDocView : public TZoneDividerTrackingView {
 public:
  using TZoneDividerTrackingView::TZoneDividerTrackingView;
  void Draw(bool& drawn) override;
  std::string ClassName() const override { return "TOverlayDocView"; }
};

bool GetWorkspaceViewClass(int16_t viewKind, TQuorvaViewClass& viewClass);

// ---- Queries ----
TWorkspace* AsWorkspace(TQuorvaWindow* window);
TZone* GetWorkspaceZone(TQuorvaWindow* window, int32_t n);
TDocument* GetZoneDocument(const TZone* zone, int32_t n);
TZone* GetDocumentZone(TDocument* document);
bool FindZoneOfDocument(TQuorvaWindow* window, const TDocument* document, TZone*& zone);
int32_t GetDocumentTabIndex(TDocument* document);
TTabsControl* GetDocumentTabStrip(TDocument* document);
bool IsSingleZoneMode(const TWorkspace* workspace);
int32_t CountWorkspaceZones(TQuorvaWindow* window, int32_t& special);
int32_t CountSpecialZones(TQuorvaWindow* window);
int32_t CountNormalZones(TQuorvaWindow* window);
bool IsOnlyNormalZone(TZone* zone, TQuorvaWindow* window);
TDocument* GetWorkspaceLibraryDocument(TWorkspace* workspace);
// A zone of a kind for the workspace's content model (the application's, or
// an ordinary one); not yet added to it.
TZone* NewZoneFor(TWorkspace* workspace, int32_t kind, TZone* model);

// ---- Procedures ----
void CloseZone(TWorkspace* workspace, TZone* zone, bool allOthers);
void ToggleMagnify(TWorkspace* workspace, bool skipCheck);
void MoveMagnification(TWorkspace* workspace, TZone* previous);
void SelectZoneFront(TZone* zone, bool activate, bool show);
void ReturnToPreviousZone(TQuorvaWindow* window);
TWorkspace* NewWorkspaceForDocument();
// The window and zone a new document of another subsystem goes to: a zone of
// the front workspace, a new workspace, or off the main thread a window of its
// own. made tells that a library or instant-details document got its window.
void FindWindowForNewDocument(TDocument* document, bool unused, TWindow*& window, bool& made, TZone*& zone);
// The first workspace other than the excluded one with the title (loosely).
TWorkspace* FindWorkspaceByTitle(const std::u16string& title, TQuorvaWindow* excluded);

// Makes a workspace from a session section at pos (left after it): its
// layout, its zones and their documents (read by the document layer's
// reader), each zone's front tab. Nil with a problem text when the section is
// damaged; nothing is made then.
TWorkspace* RestoreWorkspace(TByteBuffer& buffer, int32_t& pos, bool swap, std::string& problem);
