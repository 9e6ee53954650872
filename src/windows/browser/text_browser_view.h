#pragma once
// TTextBrowserView: the browser window's view. It lays out the go-to bar and
// the header items as the pane documents' view does; the rows' list area
// over it is drawn by the toolkit side, which hears through the hooks below
// when the view moves, shows, hides or redraws and when the document goes.

#include <cstdint>

#include "panes/textwindow/text_window_view.h"

class TTextBrowserDoc;

class TTextBrowserView : public TPaneDocView {
 public:
  TTextBrowserView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "TTextBrowserView"; }

  void SetBounds(const Rect& r) override;
  void Show(bool visible) override;
  void Invalidate() override;
  void ArrangeItems() override;
  // Rows have no dividers.
  bool HitTestDivider(int16_t& kind, Point p) override { return false; }

  TTextBrowserDoc* Browser() const;
  int16_t fLastWidth = 0;

 private:
  void Placed();
};

struct TTextBrowserViewHooks {
  // The view was placed, shown, hidden or arranged, or the rows changed:
  // the list area follows.
  void (*placed)(TTextBrowserDoc* browser) = nullptr;
  void (*redraw)(TTextBrowserDoc* browser) = nullptr;
  // The document is being freed.
  void (*gone)(TTextBrowserDoc* browser) = nullptr;
  // File > Print: every text of the browser one after another on the
  // printer the user chooses.
  void (*print)(TTextBrowserDoc* browser, bool selectionOnly) = nullptr;
};
extern TTextBrowserViewHooks gTextBrowserViewHooks;

// Browser windows (kind 23) get TTextBrowserView from the view registry.
void InstallTextBrowserView();
