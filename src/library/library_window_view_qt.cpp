#include "library/library_window_view_qt.h"

#include <QCursor>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "foundation/debug_log.h"
#include "framework/target/toolbar.h"
#include "library/library_window.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"

namespace {

// The widget leaves the zone's tab band above the view uncovered: view
// points lie that much lower than the widget's.
int TabBandOf(TOrganizeDocView* view) {
  return view != nullptr && view->fOrganizeDoc != nullptr ? view->fOrganizeDoc->GetToolbarHeight() : 0;
}

QuorvaEvent LibraryEventOf(const QMouseEvent* event, int band) {
  QuorvaEvent e;
  const QPoint p = event->position().toPoint();
  e.where = Point{static_cast<int16_t>(p.y() + band), static_cast<int16_t>(p.x())};
  e.shift = event->modifiers().testFlag(Qt::ShiftModifier);
  e.alt = event->modifiers().testFlag(Qt::AltModifier);
  e.control = event->modifiers().testFlag(Qt::ControlModifier);
  e.command = e.control;
  e.clickCount = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
  return e;
}

// Paints the view into its image and hands the mouse to it.
class TLibraryViewWidget : public QWidget {
 public:
  TLibraryViewWidget(TOrganizeDocView* view, QWidget* host) : QWidget(host), fView(view) {
    setMouseTracking(true);
    setObjectName(QStringLiteral("libraryView"));
    fTarget = std::make_unique<TImageRenderTarget>(QSize(1, 1), 1.0);
    fRender.SetTarget(fTarget.get());
    fView->SetRender(&fRender);
  }
  ~TLibraryViewWidget() override {
    if (fView != nullptr) fView->SetRender(nullptr);
    fRender.SetTarget(nullptr);
  }
  void Forget() {
    fView = nullptr;
    hide();
  }
  void SetBand(int band) { fBand = band; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (fView == nullptr) return;
    const QSize whole(width(), height() + fBand);
    if (fTarget->LogicalSize() != whole) fTarget->Resize(whole, 1.0);
    fTarget->Image().fill(Qt::white);
    bool drawn = false;
    fView->Draw(drawn);
    QPainter painter(this);
    const qreal ratio = fTarget->Image().devicePixelRatio();
    painter.drawImage(QRectF(0, 0, width(), height()), fTarget->Image(),
                      QRectF(0, fBand * ratio, width() * ratio, height() * ratio));
    if (!fPaintedOnce) {
      fPaintedOnce = true;
      Rect local;
      fView->GetLocalBounds(local);
      WriteDebugLog("Library window: first paint " + std::to_string(width()) + "x" + std::to_string(height()) +
                    (drawn ? " drawn" : " not drawn") + ", local bounds " + std::to_string(local.left) + "," +
                    std::to_string(local.top) + "," + std::to_string(local.right) + "," +
                    std::to_string(local.bottom));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (fView == nullptr || event->button() != Qt::LeftButton) return;
    fView->MakeDocCurrent();
    const QuorvaEvent e = LibraryEventOf(event, fBand);
    fLast = PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
    bool autoScrollOff = false;
    fTracking = 0;
    fView->MouseDown(fLast, e, fTracking, autoScrollOff);
    fPressed = true;
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (fView == nullptr) return;
    const QuorvaEvent e = LibraryEventOf(event, fBand);
    if (!fPressed) {
      fView->MouseMoved(e, e.where);
      return;
    }
    if (fTracking == 0) return;
    PointF previous = fLast;
    PointF current{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
    bool handled = false;
    fView->MouseTrack(fTracking, previous, current, handled);
    fLast = current;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (fView == nullptr || !fPressed) return;
    fPressed = false;
    QuorvaEvent e = LibraryEventOf(event, fBand);
    e.clickCount = fDoubled ? 2 : 1;
    fDoubled = false;
    const int16_t tracking = fTracking;
    fTracking = 0;
    if (tracking != 0) fView->MouseUp(PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)}, tracking);
    bool handled = false;
    fView->Click(e, handled, e.where);
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (fView == nullptr) return;
    const QuorvaEvent e = LibraryEventOf(event, fBand);
    fDoubled = true;
    fPressed = true;
    fView->DoubleClick(e, e.where);
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    if (fView == nullptr) return;
    QuorvaEvent e;
    e.where = Point{static_cast<int16_t>(event->pos().y() + fBand), static_cast<int16_t>(event->pos().x())};
    fView->RightClick(e);
    event->accept();
  }

  void wheelEvent(QWheelEvent* event) override {
    if (fView == nullptr) return;
    const QPoint notches = event->angleDelta() / 120;
    QuorvaEvent e;
    const QPoint p = event->position().toPoint();
    e.where = Point{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())};
    if (!notches.isNull() && fView->MouseWheel(e, notches.x() * 10, notches.y())) {
      event->accept();
      return;
    }
    QWidget::wheelEvent(event);
  }

 private:
  TOrganizeDocView* fView;
  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
  PointF fLast{};
  int16_t fTracking = 0;
  bool fPressed = false;
  bool fDoubled = false;
  bool fPaintedOnce = false;
  int fBand = 0;
};

// A popover goes when the user turns to another window, as popovers do; a
// press on the workspace's Library button closes it through the button.
class TPopoverCloser : public QObject {
 public:
  TPopoverCloser(TOrganizeDocView* view, QWidget* window) : QObject(window), fView(view) {
    window->installEventFilter(this);
  }
  void Forget() { fView = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowDeactivate || fView == nullptr) return QObject::eventFilter(watched, event);
    TOrganizeDoc* library = fView->fOrganizeDoc;
    if (library == nullptr || !library->fIsPopover || library->fDestroyed) return false;
    Rect button;
    const QPoint mouse = QCursor::pos();
    if (GetToolbarButtonRect(library->fFrontWindow, "library", button) && mouse.x() >= button.left &&
        mouse.x() < button.right && mouse.y() >= button.top && mouse.y() < button.bottom)
      return false;
    WriteDebugLog("Library popover: another window became active");
    CloseLibraryPopover(library);
    return false;
  }

 private:
  TOrganizeDocView* fView;
};

std::map<TOrganizeDocView*, QPointer<TPopoverCloser>>& PopoverClosers() {
  static std::map<TOrganizeDocView*, QPointer<TPopoverCloser>> closers;
  return closers;
}

std::map<TOrganizeDocView*, QPointer<TLibraryViewWidget>>& LibraryWidgets() {
  static std::map<TOrganizeDocView*, QPointer<TLibraryViewWidget>> shown;
  return shown;
}

QWidget* LibraryHostOf(TOrganizeDocView* view, bool& own) {
  own = false;
  if (view == nullptr) return nullptr;
  if (auto* native = dynamic_cast<TQtNativeWindow*>(view->GetWindowHandle()); native != nullptr && native->Widget()) {
    own = true;
    return native->Widget();
  }
  TQuorvaWindow* window = view->GetWindow();
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

void PlaceLibraryWidget(TOrganizeDocView* view) {
  bool own = false;
  QWidget* host = LibraryHostOf(view, own);
  if (host == nullptr) return;
  if (view->fOrganizeDoc != nullptr && view->fOrganizeDoc->fIsPopover && host->window() != nullptr) {
    QPointer<TPopoverCloser>& closer = PopoverClosers()[view];
    if (closer.isNull()) closer = new TPopoverCloser(view, host->window());
  }
  QPointer<TLibraryViewWidget>& held = LibraryWidgets()[view];
  const bool made = held.isNull();
  if (made) held = new TLibraryViewWidget(view, host);
  Rect bounds;
  view->GetDisplayBounds(bounds);
  QRect rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (own) rect.moveTo(0, 0);
  const int band = TabBandOf(view);
  rect.setTop(rect.top() + band);
  held->SetBand(band);
  const bool shown = (own || !view->IsHidden()) && !rect.isEmpty();
  if (made || held->geometry() != rect || held->isVisible() != shown)
    WriteDebugLog("Library window: view placed at " + std::to_string(rect.x()) + "," + std::to_string(rect.y()) +
                  " " + std::to_string(rect.width()) + "x" + std::to_string(rect.height()) +
                  (shown ? "" : ", hidden"));
  if (held->geometry() != rect) held->setGeometry(rect);
  if (shown) {
    // Over the zone, under the view's own controls (search field, buttons,
    // scroll bar), which lie in the same host.
    held->raise();
    // raise() reorders the host's children: walk a copy, bottom to top, so
    // each control keeps its place over its frame.
    const QObjectList stacked = host->children();
    for (QObject* child : stacked) {
      auto* control = qobject_cast<QWidget*>(child);
      if (control == nullptr || control == held.data() || !control->isVisible()) continue;
      if (held->geometry().contains(control->geometry()) && control->objectName() != QStringLiteral("libraryView"))
        control->raise();
    }
  }
  if (held->isVisible() != shown) held->setVisible(shown);
  if (shown) held->update();
}

void ForgetLibraryWidget(TOrganizeDocView* view) {
  if (auto closer = PopoverClosers().find(view); closer != PopoverClosers().end()) {
    if (!closer->second.isNull()) closer->second->Forget();
    PopoverClosers().erase(closer);
  }
  auto found = LibraryWidgets().find(view);
  if (found == LibraryWidgets().end()) return;
  if (!found->second.isNull()) {
    found->second->Forget();
    found->second->deleteLater();
  }
  LibraryWidgets().erase(found);
}

}  // namespace

QWidget* LibraryWidgetOf(TOrganizeDocView* view) {
  auto found = LibraryWidgets().find(view);
  return found != LibraryWidgets().end() ? found->second.data() : nullptr;
}

void InstallLibraryViewWidgets() {
  gLibraryViewHooks.placed = &PlaceLibraryWidget;
  gLibraryViewHooks.gone = &ForgetLibraryWidget;
  gLibraryViewHooks.redraw = [](TOrganizeDocView* view) {
    if (QWidget* widget = LibraryWidgetOf(view)) widget->update();
  };
  gLibraryViewHooks.toScreen = [](TOrganizeDocView* view, Point& p) {
    QWidget* widget = LibraryWidgetOf(view);
    if (widget == nullptr) return;
    const QPoint screen = widget->mapToGlobal(QPoint(p.h, p.v - TabBandOf(view)));
    p = Point{static_cast<int16_t>(screen.y()), static_cast<int16_t>(screen.x())};
  };
}
