#pragma once
// TStatDocView: the view of the statistics window. Over the report of a
// tagged text it shows the caption of an intertext column beside a line of
// that column, and a triple click asks the application to search for the
// clicked line.

#include <string>

#include "search/analytics/link_doc.h"

class TStatDoc;

class TStatDocView : public TLinkDocView {
 public:
  TStatDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  std::string ClassName() const override { return "TStatDocView"; }

  void SetupControls() override;
  void ArrangeControls() override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) override;

  // Shows the hover label for a point of the view, or hides it.
  void UpdateHoverLabel(Point p);
  TStatDoc* GetStatDoc() const;
};
