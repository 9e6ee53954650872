#pragma once
// TConcordDocView: the view of a concordance window. Its verse references
// are links: over one the cursor becomes the link cursor and the instant
// details show the verse, and a click shows it in a text window. A tool
// concordance's references are article titles, and a click on one shows
// the article in the tool search window.

#include <string>

#include "search/analytics/link_doc.h"

class TConcordDoc;

class TConcordDocView : public TLinkDocView {
 public:
  TConcordDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  std::string ClassName() const override { return "TConcordDocView"; }

  bool FindItemAt(TTextViewHit& hit) override;
  void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                      bool& cont) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  // The report's text takes no clicks itself: the view takes them, and a
  // click on a reference shows its verse.
  bool AcceptsClicks() override { return true; }
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;

  // Shows the verse (or article) of the reference at a point of the report
  // (item coordinates); false when no reference lies there.
  bool ShowReferenceAt(const PointF& at);
  // The reference at a point of the report: a verse reference that parses
  // with the searched text, or a title of the tool report; false when none.
  bool ReferenceAt(const PointF& at, std::string& reference);
  bool ShowReference(const std::string& reference);
  // Fills details with the verses of the reference at a point of the
  // report; false (details untouched) when none parses there.
  bool FillDetailsAt(const PointF& at, TObj* details, TDictionary* results);

  TConcordDoc* GetConcordDoc() const;

 private:
  // The reference pressed by the last mouse-down; empty when none.
  std::string fPressedReference;
  // The last mouse point over the report, in its coordinates.
  PointF fLastPoint{-1, -1};
};
