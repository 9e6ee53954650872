#pragma once
// TPaneDocView: the view of the text window and of the windows built on it
// (verse lists, the search tab). The navigation view's arrangement lays out
// the panes and the go-to bar whenever the window gives it new bounds.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/rect_record.h"

#include "panes/navigation/goto_doc_view.h"

class TPaneDocView : public TGoToDocView {
 public:
  using TGoToDocView::TGoToDocView;
  std::string ClassName() const override { return "TPaneDocView"; }

  // The add-pane and module buttons show the window's active state too.
  void Activate(bool active) override;
  // The navigation arrangement (the entry view's ArrangeControls runs it
  // too), then the crowded buttons hidden.
  void ArrangeItems() override;
  // Reference and verse-list windows hide the buttons that would run into
  // their neighbours.
  void HideCrowdedControls();
};

// Which buttons of a reference (5) or verse-list (8) window stay shown after
// an arrangement: each pair is an item and whether
// it stays shown, from the item rectangles (an empty one: no such item,
// which neither hides nor is hidden).
std::vector<std::pair<int16_t, bool>> PaneDocOverlapShowing(int16_t kind,
                                                            const std::function<Rect(int16_t)>& boundsOf);

// Text windows (and verse-list windows, which share their view kind) get
// this view from the application's view registry.
void InstallTextWindowViews();
