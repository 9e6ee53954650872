#include "documents/printing/document_printing.h"

#include <cmath>
#include <exception>
#include <typeinfo>

#include "documents/core/target_document.h"
#include "foundation/debug_log.h"
#include "framework/records/window_queries.h"
#include "framework/target/print_setup.h"
#include "platform/drawing/print_render.h"
#include "platform/windows/view.h"

BWRect gPrintPageRect;

namespace {

TPrintDialogHost* gPrintDialogHost = nullptr;

int16_t RoundToShort(double value) { return static_cast<int16_t>(std::lround(value)); }

TNativeWindow* DocumentWindowHandle(TTargetDocument* document) {
  return document->GetView() != nullptr ? document->GetView()->GetWindowHandle() : nullptr;
}

// Clears the document's print-selection flag however the job ends.
struct SelectionFlagReset {
  TTargetDocument* document;
  ~SelectionFlagReset() { document->fPrintSelectionOnly = false; }
};

}  // namespace

void SetPrintDialogHost(TPrintDialogHost* host) { gPrintDialogHost = host; }
TPrintDialogHost* GetPrintDialogHost() { return gPrintDialogHost; }

TPrintManager* GetPrintManager(TTargetDocument* document) {
  if (document->fPrintManager == nullptr)
    document->fPrintManager = std::make_unique<TPrintManager>(DocumentWindowHandle(document));
  return document->fPrintManager.get();
}

TPrintDialogRecord& PrintDialogRecord(TTargetDocument* document) {
  if (document->fPrintDialog == nullptr) document->fPrintDialog = std::make_unique<TPrintDialogRecord>();
  return *document->fPrintDialog;
}

void DoPageSetup(TTargetDocument* document) {
  if (document == nullptr) return;
  GetPrintManager(document)->PageSetup(DocumentWindowHandle(document));
  document->PageSetupChanged();
}

void GetPrintScale(TTargetDocument* document, double& scale) {
  scale = GetPrintManager(document)->fPrintScale;
}

void SetPrintScale(TTargetDocument* document, double scale) {
  GetPrintManager(document)->fPrintScale = static_cast<float>(scale);
}

void GetPrintableRect(TTargetDocument* document, Rect& r) { GetPrintManager(document)->GetPageRect(r); }

void TTargetDocument::GetPageRect(Rect& r) {
  const TPrintManager* manager = GetPrintManager(this);
  r.top = 0;
  r.left = 0;
  r.bottom = RoundToShort(manager->fPaperSize.v * 72.0);
  r.right = RoundToShort(manager->fPaperSize.h * 72.0);
}

TQuorvaView* TTargetDocument::CreatePrintView(bool selectionOnly, bool& failed) {
  // The views that print content override this with their own print views.
  bool success = false;
  auto* view = new TQuorvaView(GetView(), this, false, selectionOnly ? 1 : 0, success);
  failed = !success;
  return view;
}

void TTargetDocument::DoPrinting(bool selectionOnly, int32_t verseCount) {
  WarnLargeOutput(verseCount);
  bool failed = false;
  TQuorvaView* printView = CreatePrintView(selectionOnly, failed);
  if (!failed && printView != nullptr) {
    fPrintSelectionOnly = selectionOnly;
    gPrintingInProgress = true;
    TPrintDialogRecord& record = PrintDialogRecord(this);
    record = TPrintDialogRecord{};
    record.owner = DocumentWindowHandle(this);
    record.flags = kPrintReturnDC | kPrintUseDevModeCopies | kPrintNoPrintToFile |
                   (selectionOnly ? kPrintSelection : 0);
    std::unique_ptr<TPrintDevice> device;
    try {
      if (gPrintDialogHost != nullptr && gPrintDialogHost->RunPrintDialog(record, device) &&
          device != nullptr) {
        GetPageRect(fPageRect);
        // A view without a print render cannot print (the drawing layer's
        // factory gives print views one).
        auto* render = dynamic_cast<TPrintRender*>(printView->GetRender());
        if (render != nullptr) {
          render->SetPrintDC(std::move(device), GetPrintManager(this)->fPrintScale / 100.0f);
          render->SaveState();
          RunPrintJob(this, printView, render);
          render->RestoreState();
          render->SetPrintDC(nullptr, 1.0f);
        }
      }
    } catch (const std::exception& e) {
      WriteDebugLog(std::string("TTargetDocument.DoPrinting/COMMDLG.PrintDlg/MyPrintDialogDone/") +
                    e.what());
    }
    gPrintingInProgress = false;
  }
  if (printView != nullptr) {
    printView->FinishPrinting();
    delete printView;
  }
}

void RunPrintJob(TTargetDocument* document, TQuorvaView* printView, TPrintRender* render) {
  SelectionFlagReset reset{document};
  TPrintDialogRecord& record = PrintDialogRecord(document);
  const int32_t firstPage = record.fromPage;
  const int32_t lastPage = record.pageRangeChosen ? record.toPage : kPrintAllPagesLast;
  record.flags = (record.flags & ~kPrintSelection) | (record.selectionChosen ? kPrintSelection : 0);
  document->fPrintPageCount = 0;
  bool done = false;
  if (lastPage < firstPage) return;
  if (firstPage > 1) {
    // Lay out the pages before the first without printing them.
    for (int32_t page = document->fPrintPageCount + 1; page < firstPage && !done; ++page) {
      const bool firstCall = document->fPrintPageCount == 0;
      document->fPrintPageCount = page;
      printView->PrintPage(static_cast<int16_t>(page), true, firstCall, done);
      if (document->fPrintPageCount >= lastPage) done = true;
    }
  }
  if (gPrintDialogHost != nullptr) gPrintDialogHost->StartDocument(render->PrintDC(), document->GetName());
  LoopThroughPrintPages(document, printView, render, lastPage, done);
  render->EndDocument();
}

void LoopThroughPrintPages(TTargetDocument* document, TQuorvaView* printView, TPrintRender* render,
                           int32_t lastPage, bool& done) {
  Rect printable;
  GetPrintableRect(document, printable);
  gPrintPageRect = BWRect{static_cast<float>(printable.left), static_cast<float>(printable.right),
                          static_cast<float>(printable.top), static_cast<float>(printable.bottom)};
  bool firstStarted = false;
  while (!done) {
    try {
      if (gPrintDialogHost != nullptr) gPrintDialogHost->ProcessPendingMessages();
    } catch (const std::exception& e) {
      WriteDebugLog(std::string("LoopThroughPrintPages/") + e.what() + "/" + typeid(e).name() +
                    "/" + e.what());
    }
    // The first page is open once the job started; each further one is a new page.
    if (firstStarted && !render->NewPage()) break;
    firstStarted = true;
    ++document->fPrintPageCount;
    render->LockDrawing(true);
    printView->PrintPage(static_cast<int16_t>(std::min(document->fPrintPageCount, 32767)), false,
                         document->fPrintPageCount == 1, done);
    render->LockDrawing(false);
    if (!done) done = document->fPrintPageCount >= lastPage;
  }
}
