#include "search/construct/gram_view_host_qt.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>

#include "foundation/debug_log.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_view.h"
#include "search/construct/gram_view_qt.h"

namespace {

std::map<TGramDoc*, QPointer<TGramViewWidget>>& Shown() {
  static std::map<TGramDoc*, QPointer<TGramViewWidget>> shown;
  return shown;
}

// The widget of the program window the view lies in.
QWidget* HostOf(TGramDocView* view) {
  TQuorvaWindow* window = view != nullptr ? view->GetWindow() : nullptr;
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

bool ViewShown(TQuorvaView* view) { return view != nullptr && !view->IsHidden(); }

// Over the view's rectangle; the description entry above the column area
// stays the window's own, to see and to click.
void Place(TGramDoc* doc, TGramViewWidget* widget) {
  auto* view = dynamic_cast<TGramDocView*>(doc->GetView());
  if (view == nullptr) return;
  Rect bounds;
  view->GetDisplayBounds(bounds);
  const QRect rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (widget->geometry() != rect) widget->setGeometry(rect);
  const int entryBottom = std::max(0, static_cast<int>(doc->fEntryAreaBottom));
  widget->setMask(QRegion(0, entryBottom, rect.width(), std::max(0, rect.height() - entryBottom)));
  const bool shown = ViewShown(view) && !rect.isEmpty();
  if (shown) {
    widget->raise();
    widget->SyncControls();
  }
  if (widget->isVisible() != shown) widget->setVisible(shown);
  if (shown) widget->update();
}

void MakeWidget(TGramDoc* doc) {
  auto* view = dynamic_cast<TGramDocView*>(doc != nullptr ? doc->GetView() : nullptr);
  QWidget* host = HostOf(view);
  if (host == nullptr) {
    WriteDebugLog("Construct window: no program window to show it in");
    return;
  }
  QPointer<TGramViewWidget>& held = Shown()[doc];
  if (held.isNull()) {
    view->fDoc = doc;
    // The widget starts at the view's size.
    view->GetLocalBounds(doc->fViewBounds);
    held = new TGramViewWidget(view, doc, host);
    held->setObjectName(QStringLiteral("constructView"));
    WriteDebugLog("Construct window: view shown, " + std::to_string(doc->fViewBounds.right) + "x" +
                  std::to_string(doc->fViewBounds.bottom));
  }
  Place(doc, held.data());
}

void FreeWidget(TGramDoc* doc) {
  auto found = Shown().find(doc);
  if (found == Shown().end()) return;
  // Freed now, not later: it reads the window's fields as it goes.
  delete found->second.data();
  Shown().erase(found);
}

}  // namespace

TGramViewWidget* ConstructWidgetOf(TGramDoc* doc) {
  auto found = Shown().find(doc);
  return found != Shown().end() ? found->second.data() : nullptr;
}

void InstallConstructViewHosts() {
  gGramDocHooks.viewMade = &MakeWidget;
  gGramDocHooks.viewGone = &FreeWidget;
  gGramViewHooks.placed = [](TGramDocView* view) {
    if (view == nullptr || view->fDoc == nullptr) return;
    if (TGramViewWidget* widget = ConstructWidgetOf(view->fDoc)) Place(view->fDoc, widget);
  };
  gGramViewHooks.redraw = [](TGramDocView* view) {
    if (view == nullptr || view->fDoc == nullptr) return;
    if (TGramViewWidget* widget = ConstructWidgetOf(view->fDoc)) widget->update();
  };
}
