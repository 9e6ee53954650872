#pragma once
// The program's native windows as seen from portable code: one small interface
// per window (top-level or child), the styles a window is made with, and the
// system-wide questions (active window, focus, z-order, cursor position). The
// toolkit side implements them and installs itself with SetNativeWindowSystem.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

// Window styles, named after what they do on the classic desktop.
enum : uint32_t {
  kWsPopup = 0x80000000u,
  kWsChild = 0x40000000u,
  kWsMinimize = 0x20000000u,
  kWsVisible = 0x10000000u,
  kWsDisabled = 0x08000000u,
  kWsClipSiblings = 0x04000000u,
  kWsMaximize = 0x01000000u,
  kWsCaption = 0x00C00000u,  // border + dialog frame
  kWsBorder = 0x00800000u,
  kWsDlgFrame = 0x00400000u,
  kWsSysMenu = 0x00080000u,
  kWsThickFrame = 0x00040000u,
  kWsMinimizeBox = 0x00020000u,
  kWsMaximizeBox = 0x00010000u,
  kWsOverlappedWindow = kWsCaption | kWsSysMenu | kWsThickFrame | kWsMinimizeBox | kWsMaximizeBox,
  kWsPopupWindow = kWsPopup | kWsBorder | kWsSysMenu,
};

enum : uint32_t {
  kWsExDlgModalFrame = 0x00000001u,
  kWsExTopmost = 0x00000008u,
  kWsExTransparent = 0x00000020u,  // mouse input passes through
  kWsExToolWindow = 0x00000080u,
  kWsExClientEdge = 0x00000200u,
  kWsExStaticEdge = 0x00020000u,
  kWsExAppWindow = 0x00040000u,
  kWsExLayered = 0x00080000u,
  kWsExComposited = 0x02000000u,
  kWsExNoActivate = 0x08000000u,
};

// Flags of TNativeWindow::SetPos.
enum : uint32_t {
  kSwpNoSize = 0x0001u,
  kSwpNoMove = 0x0002u,
  kSwpNoZOrder = 0x0004u,
  kSwpNoRedraw = 0x0008u,
  kSwpNoActivate = 0x0010u,
  kSwpFrameChanged = 0x0020u,
  kSwpShowWindow = 0x0040u,
  kSwpHideWindow = 0x0080u,
};

// Where SetPos puts the window in the z-order (unless kSwpNoZOrder).
enum class EZOrder : int8_t { kKeep, kTop, kBottom, kTopmost, kNoTopmost };

struct TNativeRect {  // device pixels; right and bottom exclusive
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool operator==(const TNativeRect&) const = default;
};

struct TNativePoint {  // device pixels
  int32_t x = 0, y = 0;
  bool operator==(const TNativePoint&) const = default;
};

class TNativeWindow;

// What a native window is made with.
struct TNativeWindowSpec {
  std::string className;      // "QuorvaChild", "QuorvaDialog", ...
  uint32_t style = 0;
  uint32_t exStyle = 0;
  TNativeWindow* parent = nullptr;  // child windows and dialogs
  TNativeWindow* owner = nullptr;   // owned top-level windows
  bool menuBar = false;
  TNativeRect rect{0, 0, 600, 600};
};

// One native window. Handles stay valid until Destroy; after it, only
// IsNativeWindow may be asked about the old pointer.
class TNativeWindow : public TObj {
 public:
  explicit TNativeWindow(const TNativeWindowSpec& spec);
  ~TNativeWindow() override;

  const std::string& WindowClass() const { return fClassName; }
  uint32_t Style() const { return fStyle; }
  uint32_t ExStyle() const { return fExStyle; }
  // Changes the style bits; the frame follows at the next SetPos with
  // kSwpFrameChanged.
  void SetStyle(uint32_t style) { fStyle = style; }
  void SetExStyle(uint32_t exStyle) { fExStyle = exStyle; }
  TNativeWindow* Parent() const { return fParent; }
  TNativeWindow* Owner() const { return fOwner; }
  bool HasMenuBar() const { return fMenuBar; }
  virtual void SetMenuBar(bool present) { fMenuBar = present; }

  // The object the window stands for: a window object, or a view for a view's
  // own window.
  TObj* GetUserData() const { return fUserData; }
  void SetUserData(TObj* data) { fUserData = data; }

  // Destroys the window and frees this object. Children go first.
  virtual void Destroy() = 0;

  virtual bool IsVisible() const = 0;
  virtual void Show(bool visible, bool activate) = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsMinimized() const = 0;
  virtual bool IsMaximized() const = 0;
  virtual void ShowMaximized() = 0;
  virtual void ShowMinimized() = 0;
  virtual void ShowNormal() = 0;
  // The rectangle of the window when it is neither maximised nor minimised,
  // screen pixels.
  virtual TNativeRect GetNormalRect() const = 0;

  // Screen rectangle of the whole window (frame included), device pixels.
  virtual TNativeRect GetFrameRect() const = 0;
  // Client rectangle, origin (0, 0), device pixels.
  virtual TNativeRect GetClientRect() const = 0;
  virtual TNativePoint ClientToScreen(TNativePoint p) const = 0;
  virtual TNativePoint ScreenToClient(TNativePoint p) const = 0;
  // Moves (x, y) and sizes (width, height) the outer frame, in the parent's
  // client pixels for a child window, screen pixels otherwise.
  virtual void SetPos(EZOrder z, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint32_t flags) = 0;

  // rect nil: the whole client area.
  virtual void Invalidate(const TNativeRect* rect, bool erase) = 0;
  virtual std::u16string GetText() const = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual int32_t GetDpi() const = 0;

  virtual bool SetFocus() = 0;
  // Gives the focus to the first enabled, visible child control that takes
  // the focus by tabbing; false (and no change) when there is none.
  virtual bool FocusFirstTabStop() = 0;
  virtual void KillFocus() = 0;
  virtual void Activate() = 0;
  // Opacity of a layered window, 0..255.
  virtual void SetAlpha(uint8_t alpha) = 0;
  virtual uint8_t Alpha() const = 0;
  // r, g, b 0..255; that colour shows through.
  virtual void SetTransparentColor(uint8_t r, uint8_t g, uint8_t b) = 0;
  // Position of the mouse cursor in client pixels.
  virtual TNativePoint CursorPos() const = 0;

 protected:
  std::string fClassName;
  uint32_t fStyle;
  uint32_t fExStyle;
  TNativeWindow* fParent;
  TNativeWindow* fOwner;
  bool fMenuBar;
  TObj* fUserData = nullptr;
};

// True while w names a window that exists (a destroyed handle gives false).
bool IsNativeWindow(const TNativeWindow* w);

// The desktop as a whole; the toolkit side provides it.
class TNativeWindowSystem : public TObj {
 public:
  // Nil when the window cannot be made.
  virtual TNativeWindow* CreateWindow(const TNativeWindowSpec& spec) = 0;
  virtual TNativeWindow* ActiveWindow() const = 0;
  virtual TNativeWindow* FocusWindow() const = 0;
  // The program's top-level window under a screen point, or nil.
  virtual TNativeWindow* WindowFromPoint(TNativePoint screen) const = 0;
  // The child window of parent under a screen point (hidden and disabled ones
  // too), or nil.
  virtual TNativeWindow* ChildWindowFromPoint(TNativeWindow* parent, TNativePoint screen) const = 0;
  // The next top-level window below w in the z-order, or nil.
  virtual TNativeWindow* WindowBelow(TNativeWindow* w) const = 0;
  // The top-level window in front of all others, or nil.
  virtual TNativeWindow* TopWindow() const = 0;
  virtual TNativePoint CursorPos() const = 0;
  // Work area (or whole screen) of the monitor nearest to the rectangle.
  virtual TNativeRect MonitorRect(const TNativeRect& near, bool workArea) const = 0;
  virtual int32_t MonitorDpi(const TNativeRect& near) const = 0;
  virtual bool IsMainThread() const = 0;
};

// Nil until the toolkit side installs itself.
TNativeWindowSystem* NativeWindowSystem();
void SetNativeWindowSystem(TNativeWindowSystem* system);
