#pragma once
// The base of every view: a rectangle inside a window, drawn through the
// window's render, that receives mouse, drag, context-menu and print requests.
// The base keeps geometry and the view tree, converts coordinates and answers
// every virtual operation neutrally so that a subclass overrides only what it
// uses.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/proto_array.h"
#include "foundation/rect_record.h"

class TQuorvaModel;
class TQuorvaView;
class TQuorvaWindow;
class TNativeWindow;
class TRender;
class TMenu;
class TMenuRefArray;
class TDictionary;

// The event record of a mouse or key event (48 bytes in stored form).
struct QuorvaEvent {
  Point where;            // view units, vertical first
  int32_t message = 0;    // what produced it
  bool control = false;
  bool windowsKey = false;
  bool shift = false;
  bool alt = false;
  bool command = false;  // set together with control
  bool textFlag = false;
  int16_t clickCount = 1;
  int16_t reserved1 = 0;
  int16_t reserved2 = 0;
  int32_t request = 0;  // a scroll message's request
  uint8_t character = 0;
  std::string text;
};

// Resets an event to its neutral state (click count 1).
void InitEventRecord(QuorvaEvent& event);

// Object array of views, 1-based, growth step 8. Freeing the list frees no
// view.
class TQuorvaViewList : public TProtoObjectArray<TQuorvaView> {
 public:
  TQuorvaViewList() : TProtoObjectArray<TQuorvaView>(8) {}
  // Nil outside 1..Count.
  TQuorvaView* GetView(int32_t index) const { return Get(index); }
  // Appends the view unless it is already in the list.
  void AddUnique(TQuorvaView* view) {
    if (!Contains(view)) Add(view);
  }
  // Inserts at a 1-based index (clamped to 1..Count + 1).
  void InsertView(TQuorvaView* view, int32_t index);
  // Removes the view found by identity; nothing when absent.
  void RemoveView(TQuorvaView* view) { Remove(view); }
  // Removes the entry at a 1-based index; nothing outside 1..Count.
  void DeleteAt(int32_t index) { Delete(index); }
  // 1-based position by identity, 0 when absent.
  int32_t IndexOf(const TQuorvaView* view) const;
};

class TQuorvaView : public TObj {
 public:
  // Creates a view inside a parent view; it takes the parent's window.
  TQuorvaView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  // Creates the top view of a window.
  TQuorvaView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model);
  // Creates a view that draws for printing (bitmap flag: into a bitmap instead).
  TQuorvaView(TQuorvaView* parent, TQuorvaModel* model, bool bitmap, int32_t option,
              bool& success);
  ~TQuorvaView() override;

  // Virtual constructors: a view class is passed around as one of these.
  using CreateProc = TQuorvaView* (*)(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  using CreateInWindowProc = TQuorvaView* (*)(TQuorvaWindow* window, const Rect& bounds,
                                              TQuorvaModel* model);

  virtual void DestroyViewWindow();
  virtual void SetupControls() {}
  virtual int16_t GetItemNumber() { return 0; }
  virtual void GetDisplayBounds(Rect& r) { r = fBounds; }
  virtual void SetBounds(const Rect& r);
  virtual void GetContentBounds(Rect& r) { r = fBounds; }
  virtual bool IsInActiveWindow();
  virtual bool IsHidden() { return fHidden; }
  virtual void Invalidate();
  virtual void ItemChanged(int16_t itemNumber) {}
  virtual void SetText(const std::string& macRoman) {}
  virtual int16_t DragSelection(intptr_t arg) { return -1; }
  virtual void GlobalToLocal(Point& p);
  virtual void LocalToGlobal(Point& p);
  virtual void GlobalToLocalFloat(PointF& p);
  virtual void LocalToGlobalFloat(PointF& p);
  virtual void MoveTo(Point p);
  virtual void SetFrame(const Rect& r);
  virtual void DrawWindowFrame() {}
  virtual void Show(bool visible);
  virtual void ParentShown(bool visible, bool keepState) { Show(visible); }
  virtual void EnableControls(bool enabled) {}
  virtual void Activate(bool active) {}
  virtual void PlaceScrollBars() {}
  virtual void ArrangeControls() {}
  virtual void AdjustScrollBars() {}
  virtual void DrawContent(PointF origin, bool printing, intptr_t arg) {}
  virtual void DrawToRender(TRender* render, PointF origin, bool full, bool flag) {}
  virtual void Draw(bool& drawn) { drawn = false; }
  virtual void DrawScene(TRender* render) {}
  virtual void PrepareToDraw() {}
  virtual void AdjustCursor(const QuorvaEvent& event, Point p);
  virtual bool HitTestAt(bool& handled, bool flag, Point p) {
    handled = false;
    return false;
  }
  virtual bool HitTestDivider(int16_t& kind, Point p) {
    kind = 0;
    return false;
  }
  virtual void MouseLeave() {}
  virtual bool MouseMoved(const QuorvaEvent& event, Point p) { return false; }
  virtual bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
    return false;
  }
  virtual bool Gesture(const QuorvaEvent& event, int32_t gestureId, int64_t a, int64_t b, int64_t c,
                       int64_t d) {
    return false;
  }
  virtual void MouseMovedIn(const QuorvaEvent& event, Point p) {}
  virtual void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg,
                                    TDictionary* results) {}
  virtual bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint,
                                TMenuRefArray* subMenus, TDictionary* options) {
    return false;
  }
  virtual void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint,
                                    int16_t itemNumber, TMenu* menu, TMenuRefArray* subMenus,
                                    TDictionary* options) {}
  virtual bool ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber);
  virtual bool GetClickedDocument(Point p, TQuorvaModel*& document) {
    document = nullptr;
    return false;
  }
  virtual void ClickThrough(Point p, const QuorvaEvent& event, bool& handled) { handled = false; }
  virtual void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind,
                         bool& autoScrollOff) {
    trackingKind = 0;
  }
  virtual void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {}
  virtual void MouseUp(PointF p, int16_t trackingKind) {}
  virtual void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event,
                              int16_t& trackingKind, bool& cont) {
    cont = true;
  }
  virtual void ChildMouseTrack(Point p, Point previous, TQuorvaView* child,
                               const QuorvaEvent& event, int16_t trackingKind) {}
  virtual bool CanDragFrom(TQuorvaView* child, Point p) { return false; }
  virtual void BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {}
  virtual bool AcceptsClicks() { return false; }
  virtual void PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) { done = true; }
  virtual void PrintHook() {}
  virtual void FinishPrinting() {}
  virtual void ActivateOnClick(const QuorvaEvent& event, bool& handled) {}
  virtual void Click(const QuorvaEvent& event, bool& handled, Point p) { handled = false; }
  virtual void DoubleClick(const QuorvaEvent& event, Point p) {}
  virtual void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) {}
  virtual void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg,
                          int16_t trackingKind, bool& handled) {
    handled = false;
  }
  virtual void ChildDoubleClick(int16_t itemNumber, const QuorvaEvent& event) {}
  virtual void DefaultAction(const QuorvaEvent& event, bool& handled) { handled = false; }
  virtual void RefreshState() {}
  virtual bool CanChangeSelection(int32_t newIndex) { return true; }
  virtual void SetUnicodeText(const std::u16string& text) { fText = text; }
  virtual bool IsActive();

  // The view's own render, else its window's.
  TRender* GetRender() const;
  void GetBounds(Rect& r) const { r = fBounds; }
  void GetFrame(Rect& r) const { r = fBounds; }
  const Rect& Bounds() const { return fBounds; }
  const Rect& DeviceBounds() const { return fDeviceBounds; }
  void GetLocalBounds(Rect& r) const;
  bool HasWindow() const { return fNativeWindow != nullptr; }
  TNativeWindow* GetWindowHandle() const { return fNativeWindow; }
  bool IsWindowVisible() const;
  bool IsActiveWindowView() const;
  bool IsWindowDisabled() const;
  void SetWindowDisabled(bool disabled);
  void SetDestroying(bool flag) { fDestroying = flag; }
  bool IsDestroying() const { return fDestroying; }
  void InvalidateRectF(const BWRect& r);
  void InvalidateRect(const Rect& r);
  void InvalidateWhole();
  void BringWindowToFront();
  void ConvertPointTo(TQuorvaView* target, Point& p);
  void ConvertPointFloatTo(TQuorvaView* target, PointF& p);
  void ConvertRectTo(TQuorvaView* target, Rect& r);
  void ConvertRectFloatTo(TQuorvaView* target, BWRect& r);
  void ApplyVisibility(bool visible);
  int32_t GetValue() const { return fValue; }
  void SetValue(int32_t v) { fValue = v; }
  int32_t GetMinimum() const { return fMinimum; }
  void SetMinimum(int32_t v) { fMinimum = v; }
  int32_t GetMaximum() const { return fMaximum; }
  void SetMaximum(int32_t v) { fMaximum = v; }
  const std::u16string& GetTextW() const { return fText; }
  std::string GetTextMac() const;
  void SetTextW(const std::u16string& text);
  void SetTextMac(const std::string& macRoman);
  void GetWindowTextMac(std::string& text) const;
  void SetWindowTextMac(const std::string& macRoman);
  virtual void BeginChildDrag(const QuorvaEvent& event, bool& handled, Point p) { handled = false; }
  virtual void TextObjectNotify() {}

  TQuorvaView* GetParent() const { return fParent; }
  TQuorvaViewList* GetChildren() const { return fChildren; }
  TQuorvaWindow* GetWindow() const { return fWindow; }
  TQuorvaModel* GetModel() const { return fModel; }

  // Gives the view a native child window of its own (inside the window's
  // native window), placed at the device bounds, hidden. The view then appears
  // in its parent's child list. Nothing when it has one or the window has none.
  bool CreateViewWindow(const std::string& className = "QuorvaView");

  // Enters (AddUnique) or leaves (RemoveView) the parent's child list; a view
  // that entered leaves by itself when it is freed.
  void AddToParentList();
  void RemoveFromParentList();

  // Destroys the native windows of the view tree, children (last first) before
  // the view's own.
  void DestroyWindowTree();

 protected:
  // Takes over a render the view owns (print and bitmap views).
  void SetOwnRender(TRender* render);
  void SetNativeWindow(TNativeWindow* window) { fNativeWindow = window; }

  TQuorvaView* fParent = nullptr;
  TQuorvaViewList* fChildren = nullptr;
  TQuorvaWindow* fWindow = nullptr;
  Rect fBounds;
  Rect fDeviceBounds;
  TNativeWindow* fNativeWindow = nullptr;
  TQuorvaModel* fModel = nullptr;
  TRender* fOwnRender = nullptr;
  int32_t fValue = 0;
  int32_t fMinimum = 0;
  int32_t fMaximum = 0;
  std::u16string fText;
  bool fHidden = true;
  bool fDestroying = false;
  // Set when CreateViewWindow put the view in its parent's child list.
  bool fInParentList = false;

 private:
  void Init(TQuorvaView* parent, TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model);
};

// Turns translated native input into the view operations, keeping the state
// of one mouse gesture at a time: a press gives MouseDown; moves give
// MouseTrack while the view tracks, BeginDrag once past the drag distance, or
// MouseMoved without a button; the release gives MouseUp after movement or
// Click (DoubleClick, TripleClick by click count) without. Event points are in
// the view's own coordinates. A higher layer may install its own router.
class TViewInputRouter : public TObj {
 public:
  virtual void ButtonDown(TQuorvaView* view, const QuorvaEvent& event, bool rightButton);
  virtual void MouseMove(TQuorvaView* view, const QuorvaEvent& event, bool leftButtonDown);
  virtual void ButtonUp(TQuorvaView* view, const QuorvaEvent& event, bool rightButton);
  // Deltas as the wheel reports them: 120 per notch, vertical positive away
  // from the user, horizontal positive to the right.
  virtual void Wheel(TQuorvaView* view, const QuorvaEvent& event, int32_t deltaH, int32_t deltaV);
  virtual void ContextMenu(TQuorvaView* view, const QuorvaEvent& event);
  virtual void Leave(TQuorvaView* view);
  // A view that goes away is dropped from the gesture.
  void ForgetView(const TQuorvaView* view);

  // Wheel amount per notch: lines per notch (3) times 15 view units.
  int32_t fLinesPerNotch = 3;
  // Distance (view units) past which a press without tracking starts a drag.
  int32_t fDragDistance = 4;

  TQuorvaView* fView = nullptr;
  int16_t fTrackingKind = 0;
  bool fButtonDown = false;
  bool fMoved = false;
  bool fTimerFree = true;
  PointF fDownPoint;
  PointF fLastPoint;
};

TViewInputRouter* ViewInputRouter();
// Installs a router (borrowed); nil restores the default one.
void SetViewInputRouter(TViewInputRouter* router);

// The context menu services ShowContextMenu uses; the menu layer installs them.
struct TContextMenuHooks {
  void (*newContextMenu)(int16_t menuNumber, TMenu*& menu, TMenuRefArray*& subMenus) = nullptr;
  // Answers menu number * 65536 + item position, or -1 when nothing was chosen.
  int32_t (*trackPopupMenuAt)(TMenu* menu, int32_t v, int32_t h) = nullptr;
  void (*freeContextMenu)(int16_t menuNumber, TMenu* menu, TMenuRefArray*& subMenus) = nullptr;
  TDictionary* (*newDictionary)() = nullptr;
  void (*freeDictionary)(TDictionary* dictionary) = nullptr;
};
extern TContextMenuHooks gContextMenuHooks;

// Makes the own render of a printing view: a bitmap render with bitmap, else a
// printer render. The drawing layer installs it; without it a plain render.
extern TRender* (*gPrintingRenderFactory)(bool bitmap);

// The pop-up menu number of every view's context menu.
constexpr int16_t kContextMenuNumber = 2400;

// Each byte through the program's MacRoman table, zero bytes skipped, CR
// becomes CR LF.
std::u16string MacRomanToWideBuffer(const std::string& bytes);
