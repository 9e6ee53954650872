#pragma once
// The object behind every top-level window: document and workspace windows,
// dialogs, sheets, floating palettes and overlays. It makes the native window
// for its kind, links handle and object, knows its scale factor, and offers
// the small window-level services (visibility, focus, placement, title).

#include <cstdint>
#include <string>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "platform/drawing/geometry.h"
#include "platform/windows/view.h"

class TNativeWindow;
class TQuorvaModel;
class TQuorvaView;
class TRender;
struct RGBColor;

// Window kinds.
enum : int16_t {
  kSheetWindowKind = -1,
  kWorkspaceWindowKind = 128,
  kModelessDialogKind = 200,
  kModalDialogKind = 201,  // 201 and 204 without caption, 202 and 203 with
  kModalCaptionDialogKind = 202,
  kFirstFloatingKind = 300,
  kLastFloatingKind = 306,  // 306 is always an overlay
  kResizableModelessDialogKind = 310,
  kDocumentWindowKind = 315,
  kDetachedDocumentKind = 316,
  kOverlayObjectKind = 320,
  kNoNativeWindowKind = 325,
  kOverlayNoKeyboardKind = 330,
  kDocumentNoMenuBarKind = 331,
};

// The drag reference of the classic drag manager; it plays no part, there is
// one drag at a time.
using TDragRef = intptr_t;

// The product name that titles carry.
inline constexpr char16_t kProductName[] = u"Quorvandel";

class TQuorvaWindow : public TObj {
 public:
  // Makes the window object and, on the main thread and for every kind but
  // 325, its native window.
  TQuorvaWindow(int16_t kind, TQuorvaWindow* parent, TQuorvaWindow* owner, bool floating,
                bool resizable, bool overlay);
  // The plain form: an object for a native window made elsewhere (overlays).
  TQuorvaWindow(TNativeWindow* handle, int16_t kind);
  // Does not destroy the native window: the subclass calls DestroyNativeWindow
  // first. The render is freed here unless the subclass freed it already.
  ~TQuorvaWindow() override;

  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  virtual TQuorvaView* GetContentView() { return nullptr; }
  virtual TQuorvaModel* GetCurrentModel() { return fTarget; }
  virtual TQuorvaModel* GetModelByIndex(int32_t index) { return nullptr; }
  virtual void FindModelAt(TQuorvaModel*& model, bool& found, Point p) {
    model = nullptr;
    found = false;
  }
  virtual void DragAdjustCursor(Point p);
  virtual bool MakeDragImage(TDragRef drag, int16_t kind, TQuorvaModel* model, Point p) {
    return false;
  }
  virtual void DragOver(TDragRef drag, int32_t item, Point p);
  virtual bool AddDragData(TDragRef drag, Point start) { return false; }
  virtual void Drop(TDragRef drag, int32_t item, Point p);
  // The drag this window started is over: the drop effect (0 nothing dropped,
  // 1 copied).
  virtual void DragFinished(int32_t effect) {}
  virtual void SetWindowRect(const TRect& r, bool activate, bool redraw) {}
  // Called after a subclass flag changed.
  virtual void StateFlagChanged() {}
  // Asked when a window's description is saved.
  virtual bool QueryForSave() { return false; }
  // Whether the window takes drops now (the front document decides).
  virtual bool AcceptsDrop() { return false; }

  // Input and window events from the toolkit, already translated. The base
  // ignores them.
  virtual void DoKeyDown(const QuorvaEvent& event) {}
  virtual void DoKeyUp(const QuorvaEvent& event) {}
  // A press on the window's own surface (not on a view with its own window).
  virtual void DoMouseDown(const QuorvaEvent& event, Point p) {}
  virtual void DoActivate(bool active) {}
  // The user asks to close the window; true lets the toolkit close it.
  virtual bool DoCloseRequest() { return false; }
  // The native window's size changed.
  virtual void DoResize() {}
  // Asked to bring the render's backing image up to date for a device-pixel
  // rectangle before it is shown.
  virtual void DoPaint(const TRect& deviceRect) {}

  TRender* GetRender() const { return fRender; }
  void SetTarget(TQuorvaModel* model) { fTarget = model; }
  TQuorvaModel* GetTarget() const { return fTarget; }
  int16_t GetKind() const { return fKind; }
  TNativeWindow* GetNativeWindow() const { return fNativeWindow; }
  TNativeWindow* GetOwnerHandle() const { return fOwnerWindow; }
  bool IsResizable() const { return fResizable; }
  bool IsDialog() const { return fDialog; }

  // The DPI of the native window (or of the owner); kept as the current
  // scale factor.
  int32_t GetScaleFactor();
  static bool HasNativeWindow(const TQuorvaWindow* window);
  bool IsVisible() const;
  bool IsEnabled() const;
  bool IsMinimized() const;
  bool IsZoomedState() const { return false; }
  void ShowWindow(bool visible);
  void HideWindow();
  void RestoreWindow();
  void RaiseWithoutActivating();
  void BringToTop();
  void MakeTopmost();
  void SetTransparentColor(const RGBColor& color);
  void KillFocus();
  bool HasModalChild() const { return fModalLink != nullptr; }
  static void SetModalChild(TQuorvaWindow* self, TQuorvaWindow* child);
  bool IsModalWithoutChild() const { return fModalLink == nullptr && fModal; }
  void DetachModalChild();
  // Removes the menu bar, destroys the native window, clears the handle.
  static void DestroyNativeWindow(TQuorvaWindow* window);
  void DestroyDragFeedback();

  // Title.
  void SetTitle(const std::u16string& title, bool addProduct);
  void SetTitleFromList(int16_t list, int16_t index, const std::u16string& first,
                        const std::u16string& second, const std::u16string& third,
                        bool addProduct);
  static void GetTitle(const TQuorvaWindow* window, bool strip, std::u16string& title);

  // Placement, in view units.
  bool IsMaximized() const;
  void Maximize();
  void GetRestoredContentRect(TRect& r) const;
  void SetContentSize(int32_t width, int32_t height);
  void SetOuterSize(int32_t width, int32_t height);
  void SetOuterBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void MoveWindowTo(int32_t h, int32_t v, bool front);
  void MoveOuterTo(int32_t h, int32_t v, bool front);
  void MakeComposited();
  void InvalidateRect(const Rect& r);

  // Fields the subclasses and the drag layer use.
  TQuorvaWindow* fModalLink = nullptr;
  TQuorvaWindow* fDragFeedbackWindow = nullptr;
  int32_t fLayoutValue1 = 0;
  int32_t fLayoutValue2 = 0;
  int32_t fTabDragOffset = 0;
  std::u16string fPendingText;
  bool fShownAsSheet = false;
  bool fModal = false;
  bool fDropHighlightShown = false;
  bool fDragFeedbackShown = false;

 protected:
  void SetResizable(bool flag) { fResizable = flag; }
  void SetDialogFlag(bool flag) { fDialog = flag; }
  void SetOwnerHandle(TNativeWindow* owner) { fOwnerWindow = owner; }
  void ComputeFrameExtras(bool forMove);

  int16_t fKind = 0;
  TRender* fRender = nullptr;
  TNativeWindow* fNativeWindow = nullptr;
  TNativeWindow* fOwnerWindow = nullptr;
  TQuorvaModel* fTarget = nullptr;
  bool fResizable = false;
  bool fDialog = false;
  std::u16string fTitle;

 private:
  void Init();
  friend bool BWGetNewWindow(TQuorvaWindow* window, int16_t kind, TNativeWindow* parent,
                             TNativeWindow* owner, bool floating, bool resizable, bool overlay,
                             TNativeWindow*& handle);
};

// Makes the native window of a kind; false and a nil handle on failure.
bool BWGetNewWindow(TQuorvaWindow* window, int16_t kind, TNativeWindow* parent,
                    TNativeWindow* owner, bool floating, bool resizable, bool overlay,
                    TNativeWindow*& handle);

// The application's main window (class "Qvn14Window"), owner of last resort of
// modal dialogs; nil before the application makes it.
extern TNativeWindow* gMainWindow;

// The program's window classes.
bool IsOwnWindowClass(const TNativeWindow* window);
// The window object in the window's user data (nil for a view's window or a
// destroyed object); with verify, only a live window object counts.
TQuorvaWindow* WindowObjectFromHandle(const TNativeWindow* window, bool verify);
TQuorvaView* ViewFromHandle(const TNativeWindow* window);
// The window object of the program window under a screen point (view units).
void FindWindowObjectAt(TQuorvaWindow*& window, Point screen);
bool GetFocusedObject(TQuorvaView*& view, TQuorvaWindow*& window);
bool FocusView(TQuorvaWindow* window, TQuorvaView* view, bool flag);
TQuorvaWindow* GetFrontWindowObject();
TNativeWindow* GetFrontOwnWindowHandle();
// True while the object exists (from its constructor to its destructor).
bool IsLiveWindowObject(const TQuorvaWindow* window);

void GetWindowDPI(const TNativeWindow* window, int32_t& dpi);
void GetRectDPI(const TRect& screenRect, int32_t& dpi);

// Renders that belong to no window, and the highlight pen.
TRender* NewRender();
inline bool IsRenderReady(TRender*, const Rect&) { return true; }
float GetRenderScaleRatio(TRender* render);
void BeginSystemHighlightPen(TRender* render, bool fullColour, bool faceColour);
void EndSystemHighlightPen(TRender* render);

// The dialog background colour, fixed on first use for the life of the program.
RGBColor GetDialogBackgroundColor();
