#include "windows/text/module_editor_view_qt.h"

#include <QPointer>
#include <QWidget>

#include "platform/windows/image_view_widget_qt.h"
#include "windows/text/module_editor.h"

namespace {

// Draws the view's left strip (the margin) into its image; the view's
// points lie the margin's top lower than the widget's.
class TEditorMarginWidget : public TImageViewWidget {
 public:
  TEditorMarginWidget(TEditModuleDocView* view, QWidget* host)
      : TImageViewWidget(view, host, QStringLiteral("moduleEditorMargin")), fEditorView(view) {
    fEditorView->SetViewRender(&Render());
  }
  ~TEditorMarginWidget() override {
    if (View() != nullptr) fEditorView->SetViewRender(nullptr);
  }

 private:
  TEditModuleDocView* const fEditorView;
};

TImageViewWidgets& MarginWidgets() {
  static TImageViewWidgets shown;
  return shown;
}

void PlaceMarginWidget(TEditModuleDocView* view) {
  auto* doc = dynamic_cast<TEditModuleDoc*>(view->GetModel());
  bool own = false;
  QWidget* host = ImageViewHostOf(view, own);
  if (doc == nullptr || host == nullptr) return;
  QPointer<TImageViewWidget>& held = MarginWidgets().Held(view);
  if (held.isNull()) held = new TEditorMarginWidget(view, host);
  Rect bounds;
  view->GetDisplayBounds(bounds);
  const Rect margin = doc->MarginRect();
  QRect rect(own ? 0 : bounds.left, own ? 0 : bounds.top, margin.right - margin.left, margin.bottom - margin.top);
  rect.translate(margin.left, margin.top);
  held->SetBand(margin.top);
  const bool shown = !rect.isEmpty() && (own || !view->IsHidden());
  if (held->geometry() != rect) held->setGeometry(rect);
  if (shown) held->raise();
  held->setVisible(shown);
  if (shown) held->update();
}

}  // namespace

void InstallModuleEditorViewsQt() {
  gModuleEditorViewHooks.placed = &PlaceMarginWidget;
  gModuleEditorViewHooks.gone = [](TEditModuleDocView* view) { MarginWidgets().Forget(view); };
  gModuleEditorViewHooks.redraw = [](TEditModuleDocView* view) {
    if (TImageViewWidget* widget = MarginWidgets().Of(view)) widget->update();
  };
}
