#include "panes/printing/pane_print_view.h"

#include "documents/entry/entry_doc.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_doc_view.h"
#include "panes/printing/pane_print.h"

TPanePrintView::TPanePrintView(TQuorvaView* parent, TQuorvaModel* model, std::unique_ptr<TPanePrint> print,
                               bool& success)
    : TQuorvaView(parent, model, false, 0, success), fPrint(std::move(print)) {}

TPanePrintView::~TPanePrintView() = default;

void TPanePrintView::PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) {
  if (fPrint == nullptr) {
    done = true;
    return;
  }
  fPrint->fRender = GetRender();
  int32_t y = 0;
  fPrint->PrintPage(page, skipOnly, firstPage, y, done);
}

void TPanePrintView::FinishPrinting() {
  if (fPrint != nullptr) fPrint->FreeColumnTexts();
  fPrint.reset();
}

TQuorvaView* CreatePanePrintView(TProtoPaneDoc* doc, bool selectionOnly, bool& failed) {
  failed = true;
  if (doc == nullptr) return nullptr;
  bool ok = false;
  TProtoPane* pane = doc->GetCurrentPane();
  // The window's view knows its own printout (a search names its range, a
  // tool its field in the heading).
  TPanePrintClass printClass = &MakePanePrint;
  if (auto* docView = dynamic_cast<TProtoPaneDocView*>(doc->GetView()); docView != nullptr && docView->GetPrintClass())
    printClass = docView->GetPrintClass();
  std::unique_ptr<TPanePrint> print(printClass(doc, pane, doc->TEntryDoc::GetUserTextForItem(kEntryFieldItem),
                                               doc->fRangeStart, doc->fRangeEnd, selectionOnly, ok));
  doc->fRangeStart = 0;
  doc->fRangeEnd = 0;
  bool success = false;
  auto* view = new TPanePrintView(doc->GetView(), doc, ok ? std::move(print) : nullptr, success);
  failed = !ok || !success;
  return view;
}

TQuorvaView* TProtoPaneDoc::CreatePrintView(bool selectionOnly, bool& failed) {
  return CreatePanePrintView(this, selectionOnly, failed);
}
