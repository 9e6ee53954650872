#include "platform/windows/cursors_qt.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "platform/windows/cursors.h"
#include "platform/images/icon_cache_qt.h"

namespace {

QPointer<QWidget> gCursorWidget;

class TQtInputSystem final : public TInputSystem {
 public:
  bool KeyDown(EKey key) const override {
    Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    switch (key) {
      case kShiftKey: return (m & Qt::ShiftModifier) != 0;
      case kAltKey: return (m & Qt::AltModifier) != 0;
      case kControlKey: return (m & Qt::ControlModifier) != 0;
      case kWindowsKey: return (m & Qt::MetaModifier) != 0;
    }
    return false;
  }
  // The toolkit does not report the Caps Lock state.
  bool CapsLockOn() const override { return false; }
  int32_t KeyboardLanguage() const override {
    QInputMethod* im = QGuiApplication::inputMethod();
    if (im == nullptr) return 0;
    return im->locale().language() == QLocale::Greek ? 8 : 0;
  }
  bool MouseButtonDown() const override {
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
  }
  void CursorScreenPos(int32_t& x, int32_t& y) const override {
    QPoint p = QCursor::pos();
    QScreen* s = QGuiApplication::screenAt(p);
    qreal ratio = s != nullptr ? s->devicePixelRatio() : 1.0;
    x = static_cast<int32_t>(std::lround(p.x() * ratio));
    y = static_cast<int32_t>(std::lround(p.y() * ratio));
  }
  void DoubleClickDistance(int32_t& dx, int32_t& dy) const override {
    int d = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    dx = dy = d > 0 ? d : 4;
  }
  void ProcessPendingInput(int32_t waitMs) override {
    if (QCoreApplication::instance() == nullptr) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (waitMs > 0 && gMouseCaptured) {
      QEventLoop loop;
      QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
      loop.exec();
    }
  }
  TCursorHandle MakeCursor(const void* image, int32_t width, int32_t height, int32_t hotX,
                           int32_t hotY) override {
    const QImage* source = QtIconImageOf(static_cast<const TIconImage*>(image));
    if (source == nullptr || source->isNull()) return 0;
    QPixmap pixmap = QPixmap::fromImage(
        source->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return reinterpret_cast<TCursorHandle>(new QCursor(pixmap, hotX, hotY));
  }
  void FreeCursor(TCursorHandle cursor) override { delete reinterpret_cast<QCursor*>(cursor); }
  void SetCursor(EStandardCursor standard, TCursorHandle own) override {
    QWidget* w = gCursorWidget.data();
    if (w == nullptr) return;
    QWidget* target = w->window();
    switch (standard) {
      case kArrow: target->setCursor(Qt::ArrowCursor); break;
      case kIBeam: target->setCursor(Qt::IBeamCursor); break;
      case kWait: target->setCursor(Qt::WaitCursor); break;
      case kCross: target->setCursor(Qt::CrossCursor); break;
      case kOwn:
        if (own != 0) {
          target->setCursor(*reinterpret_cast<QCursor*>(own));
        } else {
          target->setCursor(Qt::ArrowCursor);
        }
        break;
    }
  }
};

}  // namespace

void InstallQtInputSystem() {
  static TQtInputSystem* system = new TQtInputSystem();
  SetInputSystem(system);
}

void NoteCursorWidget(QWidget* widget) { gCursorWidget = widget; }

QWidget* CursorWidget() { return gCursorWidget.data(); }

const QCursor* QtCursorOf(long long handle) { return reinterpret_cast<const QCursor*>(handle); }
