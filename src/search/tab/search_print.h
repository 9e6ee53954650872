#pragma once
// The search tab's view and printout: a printed search names its range and
// option mode beside the text's name at the top of the page.

#include <string>

#include "panes/document/pane_doc_view.h"

class TSearchDoc;

// Where the option-mode name starts on the header line: the range name
// starts 100 past the text's name, and a range name of 130 or less still
// takes 130.
float SearchPrintOptionModeOffset(float rangeStart, float rangeWidth);
// The header texts of a tab (UTF-8): its range's name and its option mode's
// name; false for a verse-list tab, which prints none.
bool SearchPrintHeaderTexts(TSearchDoc& doc, std::string& rangeName, std::string& optionName);

class TSearchDocView : public TProtoPaneDocView {
 public:
  using TProtoPaneDocView::TProtoPaneDocView;
  std::string ClassName() const override { return "TSearchDocView"; }
  // The table-of-contents button shows the window's active state too.
  void Activate(bool active) override;
  TPanePrintClass GetPrintClass() override;
  // The base arrangement, then the condition rows' controls are placed again.
  void ArrangeItems() override;
  // A zone opened or closed beside the tab resizes its view without a window
  // resize: the entry, the panes and the rows' controls follow the new size.
  void SetBounds(const Rect& r) override;

 private:
  bool fArranged = false;
  bool fArranging = false;
};
