#pragma once
// TPaneDocView: the view of the text window and of the windows built on it
// (verse lists, the search tab). The navigation view's arrangement lays out
// the panes and the go-to bar whenever the window gives it new bounds.

#include <string>

#include "panes/navigation/goto_doc_view.h"

class TPaneDocView : public TGoToDocView {
 public:
  using TGoToDocView::TGoToDocView;
  std::string ClassName() const override { return "TPaneDocView"; }

  // The add-pane and module buttons show the window's active state too.
  void Activate(bool active) override;
};

// Text windows (and verse-list windows, which share their view kind) get
// this view from the application's view registry.
void InstallTextWindowViews();
