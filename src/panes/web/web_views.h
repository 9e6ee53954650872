#pragma once
// The views of the web and media windows: the page fills the window below
// the toolbar, the address field takes the room between the buttons, the
// movie view keeps its top and left and follows the window's right edge.

#include "documents/views/text_view.h"

class TWebDocView : public TTextView {
 public:
  using TTextView::TTextView;
  std::string ClassName() const override { return "TWebDocView"; }
  void ArrangeControls() override;
  void Activate(bool active) override;
  // The verses of the verse link under the pointer, in its text; cleared
  // (and reported updated) when there is none or nothing shows.
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  // The page sets its own cursor.
  void AdjustCursor(const QuorvaEvent& event, Point p) override {}
};

class TMultiMediaDocView : public TTextView {
 public:
  using TTextView::TTextView;
  std::string ClassName() const override { return "TMultiMediaDocView"; }
  void ArrangeControls() override;
};

// The view classes of web windows (kinds 22 and 58) and media windows (57),
// the web window's session records, and the application's link hooks (its
// commands and messages open addresses through OpenLinkURL); once at start-up.
void InstallWebWindows();
