#include "framework/target/message_pump_qt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"

TNativeWindow* TQtMessagePumpHost::CaptureWindow() {
  QWidget* grabber = QWidget::mouseGrabber();
  for (QWidget* w = grabber; w != nullptr; w = w->parentWidget()) {
    if (TQtNativeWindow* window = TQtNativeWindow::FromWidget(w)) return window;
  }
  return nullptr;
}

void TQtMessagePumpHost::Dispatch(TNativeWindow* target, bool allEvents) {
  if (QCoreApplication::instance() == nullptr || !IsNativeWindow(target)) return;
  auto* window = dynamic_cast<TQtNativeWindow*>(target);
  QWidget* widget = window != nullptr ? window->Widget() : nullptr;
  if (widget == nullptr) return;
  if (allEvents) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kMaxPumpMs);
    return;
  }
  // Repaints are posted to the top-level window as update requests.
  QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
}

void InstallQtMessagePumpHost() {
  static TQtMessagePumpHost host;
  SetMessagePumpHost(&host);
}
