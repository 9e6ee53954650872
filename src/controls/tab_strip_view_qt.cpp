#include "controls/tab_strip_view_qt.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <map>

#include "controls/own_drawn_widgets_qt.h"
#include "controls/tab_strip.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"

namespace {

std::map<TTabsControl*, QPointer<QWidget>>& Views() {
  static std::map<TTabsControl*, QPointer<QWidget>> views;
  return views;
}

// The native window the strip's coordinates are measured in: the nearest
// parent view with a window of its own, else the strip's window.
TQtNativeWindow* HostOf(TTabsControl* strip) {
  for (TQuorvaView* v = strip->GetParent(); v != nullptr; v = v->GetParent())
    if (auto* native = dynamic_cast<TQtNativeWindow*>(v->GetWindowHandle()); native != nullptr && native->Widget())
      return native;
  TQuorvaWindow* window = strip->GetWindow();
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr && native->Widget() != nullptr ? native : nullptr;
}

// Follows the host's size changes, since the zone lays the strip out then.
class THostWatcher final : public QObject {
 public:
  THostWatcher(TTabsControl* strip, QObject* parent) : QObject(parent), fStrip(strip) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  TTabsControl* fStrip;
};

void Place(TTabsControl* strip, QWidget* view, TQtNativeWindow* host) {
  // Device bounds count from the parent view; parents without a window of
  // their own (the zone's view) add their offsets up to the host.
  int32_t dh = 0, dv = 0;
  for (TQuorvaView* v = strip->GetParent(); v != nullptr && v->GetWindowHandle() != host; v = v->GetParent()) {
    dh += v->DeviceBounds().left;
    dv += v->DeviceBounds().top;
  }
  const Rect& d = strip->DeviceBounds();
  const int left = host->ToLogical(d.left + dh);
  const int top = host->ToLogical(d.top + dv);
  view->setGeometry(left, top, host->ToLogical(d.right + dh) - left, host->ToLogical(d.bottom + dv) - top);
  const bool shown = !strip->IsNotShown() && view->width() > 0 && view->height() > 0;
  view->setVisible(shown);
  // Under the strip's buttons, which are made after it.
  view->lower();
  if (shown) view->update();
}

void StripChanged(TTabsControl* strip) {
  TQtNativeWindow* host = HostOf(strip);
  if (host == nullptr) return;
  QPointer<QWidget>& view = Views()[strip];
  if (!view.isNull() && view->parentWidget() != host->Widget()) delete view.data();
  if (view.isNull()) {
    view = new QWidget(host->Widget());
    view->setObjectName(QStringLiteral("zoneTabStrip"));
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    PaintWidgetWithControlDraw(strip, view);
    host->Widget()->installEventFilter(new THostWatcher(strip, view));
  }
  Place(strip, view, host);
}

bool THostWatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
    TTabsControl* strip = fStrip;
    // Laid out by the window's own resize handling first.
    QMetaObject::invokeMethod(parent(), [strip] { StripChanged(strip); }, Qt::QueuedConnection);
  }
  return false;
}

void StripGone(TTabsControl* strip) {
  auto it = Views().find(strip);
  if (it == Views().end()) return;
  delete it->second.data();
  Views().erase(it);
}

}  // namespace

void InstallTabStripViewsQt() {
  gTabStripHooks.changed = &StripChanged;
  gTabStripHooks.gone = &StripGone;
}

void RemoveTabStripViewsQt() { gTabStripHooks = TTabStripHooks{}; }

QWidget* TabStripViewQt(TTabsControl* strip) {
  auto it = Views().find(strip);
  return it == Views().end() ? nullptr : it->second.data();
}
