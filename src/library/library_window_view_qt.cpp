#include "library/library_window_view_qt.h"

#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

#include "foundation/debug_log.h"
#include "framework/target/toolbar.h"
#include "library/library_window.h"
#include "platform/windows/image_view_widget_qt.h"

namespace {

// The widget leaves the zone's tab band above the view uncovered: view
// points lie that much lower than the widget's.
int TabBandOf(TOrganizeDocView* view) {
  return view != nullptr && view->fOrganizeDoc != nullptr ? view->fOrganizeDoc->GetToolbarHeight() : 0;
}

// Paints the view into its image and hands the mouse to it.
class TLibraryViewWidget : public TImageViewWidget {
 public:
  TLibraryViewWidget(TOrganizeDocView* view, QWidget* host)
      : TImageViewWidget(view, host, QStringLiteral("libraryView")), fLibraryView(view) {
    SetClickAfterDoubleClick(true);
    fLibraryView->SetRender(&Render());
  }
  ~TLibraryViewWidget() override {
    if (View() != nullptr) fLibraryView->SetRender(nullptr);
  }

 protected:
  void MakeViewCurrent() override { fLibraryView->MakeDocCurrent(); }
  void ViewRightClick(const QuorvaEvent& event) override { fLibraryView->RightClick(event); }
  // A marquee ends with its release: no click on the row the mouse let go over.
  void Released(const QuorvaEvent& event, int16_t tracking, bool moved) override {
    if (tracking == kTrackMarquee) return;
    TImageViewWidget::Released(event, tracking, moved);
  }
  void Painted(bool drawn, bool first) override {
    if (!first) return;
    Rect local;
    fLibraryView->GetLocalBounds(local);
    WriteDebugLog("Library window: first paint " + std::to_string(width()) + "x" + std::to_string(height()) +
                  (drawn ? " drawn" : " not drawn") + ", local bounds " + std::to_string(local.left) + "," +
                  std::to_string(local.top) + "," + std::to_string(local.right) + "," +
                  std::to_string(local.bottom));
  }

 private:
  // The same view as View(), while that is set.
  TOrganizeDocView* const fLibraryView;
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

TImageViewWidgets& LibraryWidgets() {
  static TImageViewWidgets shown;
  return shown;
}

void PlaceLibraryWidget(TOrganizeDocView* view) {
  bool own = false;
  QWidget* host = ImageViewHostOf(view, own);
  if (host == nullptr) return;
  if (view->fOrganizeDoc != nullptr && view->fOrganizeDoc->fIsPopover && host->window() != nullptr) {
    QPointer<TPopoverCloser>& closer = PopoverClosers()[view];
    if (closer.isNull()) closer = new TPopoverCloser(view, host->window());
  }
  QPointer<TImageViewWidget>& held = LibraryWidgets().Held(view);
  const bool made = held.isNull();
  if (made) held = new TLibraryViewWidget(view, host);
  held->SetBand(TabBandOf(view));
  if (!PlaceImageViewWidget(*held, view, own, made, "Library window")) return;
  // Over the zone, under the view's own controls (search field, buttons,
  // scroll bar), which lie in the same host. raise() reorders the host's
  // children: walk a copy, bottom to top, so each control keeps its place
  // over its frame.
  const QObjectList stacked = host->children();
  for (QObject* child : stacked) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr || control == held.data() || !control->isVisible()) continue;
    if (held->geometry().contains(control->geometry()) && control->objectName() != QStringLiteral("libraryView"))
      control->raise();
  }
}

void ForgetLibraryWidget(TOrganizeDocView* view) {
  if (auto closer = PopoverClosers().find(view); closer != PopoverClosers().end()) {
    if (!closer->second.isNull()) closer->second->Forget();
    PopoverClosers().erase(closer);
  }
  LibraryWidgets().Forget(view);
}

}  // namespace

QWidget* LibraryWidgetOf(TOrganizeDocView* view) { return LibraryWidgets().Of(view); }

void InstallLibraryViewWidgets() {
  gLibraryViewHooks.placed = &PlaceLibraryWidget;
  gLibraryViewHooks.gone = &ForgetLibraryWidget;
  gLibraryViewHooks.redraw = [](TOrganizeDocView* view) {
    if (QWidget* widget = LibraryWidgetOf(view)) widget->update();
  };
  gLibraryViewHooks.toScreen = [](TOrganizeDocView* view, Point& p) {
    TImageViewWidget* widget = LibraryWidgets().Of(view);
    if (widget == nullptr) return;
    const QPoint screen = widget->ViewPointOnScreen(p);
    p = Point{static_cast<int16_t>(screen.y()), static_cast<int16_t>(screen.x())};
  };
}
