// What the document layer asks of the desktop: the modifier keys held now,
// the double-click time, the mouse over a document's view, pending paints, and
// the window timers on QTimer.

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

#include "documents/core/document_hooks.h"
#include "documents/core/document_timers.h"
#include "documents/core/target_document.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"

namespace {

QWidget* ViewWidget(TTargetDocument* document) {
  TQuorvaView* view = document != nullptr ? document->GetView() : nullptr;
  if (view == nullptr) return nullptr;
  TNativeWindow* native = view->GetWindowHandle();
  if (native == nullptr && view->GetWindow() != nullptr) native = view->GetWindow()->GetNativeWindow();
  auto* qt = dynamic_cast<TQtNativeWindow*>(native);
  return qt != nullptr ? qt->Widget() : nullptr;
}

}  // namespace

void InstallQtDocumentLayerHooks() {
  InstallQtDocumentTimers();
  gDocumentLayerHooks.currentModifiers = [](bool& shift, bool& control, bool& alt) {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    shift = held.testFlag(Qt::ShiftModifier);
    control = held.testFlag(Qt::ControlModifier);
    alt = held.testFlag(Qt::AltModifier);
  };
  gDocumentLayerHooks.doubleClickTime = [] {
    return static_cast<int32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  };
  gDocumentLayerHooks.mouseInView = [](TTargetDocument* document, Point& p) {
    QWidget* widget = ViewWidget(document);
    if (widget == nullptr) return false;
    const QPoint local = widget->mapFromGlobal(QCursor::pos());
    p = Point{static_cast<int16_t>(local.y()), static_cast<int16_t>(local.x())};
    return true;
  };
  gDocumentLayerHooks.processPaintMessages = [] {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
}
