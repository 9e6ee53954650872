#pragma once
// The print view of a pane document: it holds the document's TPanePrint for
// one print job and hands it the print render page after page.

#include <cstdint>
#include <memory>

#include "platform/windows/view.h"

class TPanePrint;
class TProtoPaneDoc;

class TPanePrintView : public TQuorvaView {
 public:
  TPanePrintView(TQuorvaView* parent, TQuorvaModel* model, std::unique_ptr<TPanePrint> print, bool& success);
  ~TPanePrintView() override;
  std::string ClassName() const override { return "TPanePrintView"; }

  void PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) override;
  void FinishPrinting() override;

  std::unique_ptr<TPanePrint> fPrint;
};

// The print view of a pane document (its current pane, entry text and
// explicit unit range, which is cleared). failed, with nothing to print, when
// the columns do not fit the paper (the alert has been shown).
TQuorvaView* CreatePanePrintView(TProtoPaneDoc* doc, bool selectionOnly, bool& failed);
