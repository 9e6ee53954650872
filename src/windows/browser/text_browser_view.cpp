#include "windows/browser/text_browser_view.h"

#include "app/core/registries.h"
#include "documents/entry/entry_doc.h"
#include "windows/browser/text_browser_doc.h"

TTextBrowserViewHooks gTextBrowserViewHooks;

TTextBrowserView::TTextBrowserView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TPaneDocView(parent, bounds, model) {}

TTextBrowserDoc* TTextBrowserView::Browser() const { return dynamic_cast<TTextBrowserDoc*>(GetModel()); }

void TTextBrowserView::Placed() {
  if (gTextBrowserViewHooks.placed == nullptr) return;
  // Views made while the document is still being built see no browser yet.
  if (TTextBrowserDoc* browser = Browser()) gTextBrowserViewHooks.placed(browser);
}

void TTextBrowserView::SetBounds(const Rect& r) {
  TPaneDocView::SetBounds(r);
  Placed();
}

void TTextBrowserView::Show(bool visible) {
  TPaneDocView::Show(visible);
  Placed();
}

void TTextBrowserView::ArrangeItems() {
  TPaneDocView::ArrangeItems();
  Placed();
}

void TTextBrowserView::Invalidate() {
  TPaneDocView::Invalidate();
  if (gTextBrowserViewHooks.redraw == nullptr) return;
  if (TTextBrowserDoc* browser = Browser()) gTextBrowserViewHooks.redraw(browser);
}

void InstallTextBrowserView() {
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TTextBrowserView(parent, bounds, model);
  };
  RegisterViewClass(kEntryTextBrowser, view);
}
