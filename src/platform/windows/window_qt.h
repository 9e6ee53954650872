#pragma once
// The program's native windows on the widget toolkit: a top-level widget per
// window object (its kind's styles mapped to window flags) that shows the
// backing image its render draws into, and child widgets without a native
// window id for views. Events are translated and handed to the window object
// and the view input router; no program logic lives here.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/windows/native_window.h"
#include "platform/windows/view.h"

class TImageRenderTarget;
class TQuorvaWindow;

// Qt window flags and attributes for a window's style bits and class.
struct TQtWindowLook {
  Qt::WindowFlags flags;
  bool translucent = false;
  bool showWithoutActivating = false;
};
TQtWindowLook QtLookForStyles(const std::string& className, uint32_t style, uint32_t exStyle);

class TQtNativeWindow final : public TNativeWindow {
 public:
  TQtNativeWindow(const TNativeWindowSpec& spec, QWidget* widget);
  ~TQtNativeWindow() override;

  QWidget* Widget() const { return fWidget.data(); }
  // The native window a widget stands for (the widget or an ancestor), or nil.
  static TQtNativeWindow* FromWidget(const QWidget* widget);
  // Tests may pretend a monitor of another DPI.
  void SetDpiOverride(int32_t dpi) { fDpiOverride = dpi; }
  // Re-applies the style bits as window flags (after a frame change).
  void ApplyStyles();
  // The window object this window stands for, while it lives.
  TQuorvaWindow* WindowObject() const;
  // The view this (child) window stands for.
  TQuorvaView* View() const;
  uint8_t TransparentRed() const { return fKeyR; }
  bool HasTransparentColor() const { return fHasKey; }
  QColor TransparentColor() const { return QColor(fKeyR, fKeyG, fKeyB); }

  void Destroy() override;
  bool IsVisible() const override;
  void Show(bool visible, bool activate) override;
  bool IsEnabled() const override;
  void SetEnabled(bool enabled) override;
  bool IsMinimized() const override;
  bool IsMaximized() const override;
  void ShowMaximized() override;
  void ShowMinimized() override;
  void ShowNormal() override;
  TNativeRect GetNormalRect() const override;
  TNativeRect GetFrameRect() const override;
  TNativeRect GetClientRect() const override;
  TNativePoint ClientToScreen(TNativePoint p) const override;
  TNativePoint ScreenToClient(TNativePoint p) const override;
  void SetPos(EZOrder z, int32_t x, int32_t y, int32_t width, int32_t height,
              uint32_t flags) override;
  void Invalidate(const TNativeRect* rect, bool erase) override;
  std::u16string GetText() const override;
  void SetText(const std::u16string& text) override;
  int32_t GetDpi() const override;
  bool FocusFirstTabStop() override;
  bool SetFocus() override;
  void KillFocus() override;
  void Activate() override;
  void SetAlpha(uint8_t alpha) override;
  uint8_t Alpha() const override { return fAlpha; }
  void SetTransparentColor(uint8_t r, uint8_t g, uint8_t b) override;
  TNativePoint CursorPos() const override;

  // Device pixels per logical pixel.
  double Scale() const { return GetDpi() / 96.0; }
  int ToLogical(int32_t device) const;
  int32_t ToDevice(double logical) const;

  bool fDestroying = false;

 private:
  QPointer<QWidget> fWidget;
  int32_t fDpiOverride = 0;
  uint8_t fAlpha = 255;
  bool fHasKey = false;
  uint8_t fKeyR = 0, fKeyG = 0, fKeyB = 0;
  std::u16string fText;
};

// The application layer's window procedures: offered every event of a program
// window's or view's widget before the widget's own handling; true when the
// event was taken. Nil (the default) leaves the widgets to themselves.
using TQtWindowEventHook = bool (*)(TQtNativeWindow* window, QEvent* event);
void SetQtWindowEventHook(TQtWindowEventHook hook);
TQtWindowEventHook QtWindowEventHook();
// Offers an event to the hook; false when there is none or it declined.
bool OfferQtWindowEvent(TQtNativeWindow* window, QEvent* event);

// The top-level widget of a window object.
class TQtWindowWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TQtWindowWidget(QWidget* parent, Qt::WindowFlags flags);
  ~TQtWindowWidget() override;
  TQtNativeWindow* fNative = nullptr;
  // The image the window's render draws into.
  TImageRenderTarget* Backing() const { return fBacking.get(); }
  // Gives the window object's render this widget's backing image.
  void AttachRender();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TQuorvaView* ContentViewForInput() const;
  std::unique_ptr<TImageRenderTarget> fBacking;
  // True while paintEvent draws: what the drawing changes is shown by that
  // paint, so it asks for no further one.
  bool fInPaint = false;
};

// The desktop on the widget toolkit.
class TQtNativeWindowSystem final : public TNativeWindowSystem {
 public:
  TNativeWindow* CreateWindow(const TNativeWindowSpec& spec) override;
  TNativeWindow* ActiveWindow() const override;
  TNativeWindow* FocusWindow() const override;
  TNativeWindow* WindowFromPoint(TNativePoint screen) const override;
  TNativeWindow* ChildWindowFromPoint(TNativeWindow* parent, TNativePoint screen) const override;
  TNativeWindow* WindowBelow(TNativeWindow* w) const override;
  TNativeWindow* TopWindow() const override;
  TNativePoint CursorPos() const override;
  TNativeRect MonitorRect(const TNativeRect& near, bool workArea) const override;
  int32_t MonitorDpi(const TNativeRect& near) const override;
  bool IsMainThread() const override;
};

// Installs the toolkit's window system, input system (keys, mouse, cursors)
// and icon toolkit; idempotent.
void InstallQtWindowSystem();

// Translates a toolkit mouse event into the program's event record; the point
// is in the widget's own coordinates, view units.
QuorvaEvent QtMouseEventRecord(const QWidget* widget, const QPointF& position,
                               Qt::KeyboardModifiers modifiers, int16_t clickCount);
// Counts clicks (1, 2, 3 ...) of presses close in time and place.
int16_t QtCountClick(const QPointF& globalPos, uint64_t timestampMs);
// The count of the last press (for its release).
int16_t QtLastClickCount();
