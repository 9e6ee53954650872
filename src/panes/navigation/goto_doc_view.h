#pragma once
// TGoToDocView: the view of a navigation window. It draws the dividers
// between the go-to bar's arrow pairs, re-arranges the bar with the view and
// says which item or pane lies under the mouse.

#include <vector>

#include "panes/document/pane_doc_view.h"

class TGoToDoc;

class TGoToDocView : public TProtoPaneDocView {
 public:
  TGoToDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "TGoToDocView"; }

  void ArrangeItems() override;
  void Draw(bool& drawn) override;
  bool FindItemAt(TTextViewHit& hit) override;
  void Activate(bool active) override;

  // The dividers of the go-to bar, each from the top to the bottom of a down
  // arrow, 5 pixels right of it (left = right = its x): every visible pair's
  // but the last, and the last one's too when the bookmark popup is shown.
  std::vector<Rect> GoToDividers();

  TGoToDoc* GoToDoc();

  TGoToDoc* fGoToDoc = nullptr;
  // What the last FindItemAt found besides an item: Shift+Alt over a text
  // pane asks for the link pointer; a pane header outside its buttons.
  bool fHitLinkCursor = false;
  bool fHitHeader = false;
};
