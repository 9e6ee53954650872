#pragma once
// Printing a document: the print dialog, the page loop that asks the
// document's print view for one page after another, and the page geometry the
// documents ask for. The system print dialog and the printer sit behind a host
// of the toolkit layer.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/rect_record.h"

class TDocument;
class TNativeWindow;
class TPrintDevice;
class TPrintManager;
class TPrintRender;
class TQuorvaView;
class TTargetDocument;

// Flags of the print dialog record.
inline constexpr uint32_t kPrintReturnDC = 0x100;
inline constexpr uint32_t kPrintUseDevModeCopies = 0x40000;
inline constexpr uint32_t kPrintNoPrintToFile = 0x80000;
inline constexpr uint32_t kPrintSelection = 0x1;
// The last page of a print of all pages.
inline constexpr int32_t kPrintAllPagesLast = 65535;
// The most pages the dialog offers.
inline constexpr int32_t kPrintDialogMaxPage = 100;

// What the print dialog is opened with and what the user chose.
struct TPrintDialogRecord {
  TNativeWindow* owner = nullptr;
  uint32_t flags = 0;
  int32_t fromPage = 1;
  int32_t toPage = 1;
  int32_t minPage = 1;
  int32_t maxPage = kPrintDialogMaxPage;
  int32_t copies = 1;
  bool pageRangeChosen = false;  // the user chose pages from..to
  bool selectionChosen = false;  // the user chose the selection
};

class TPrintDialogHost {
 public:
  virtual ~TPrintDialogHost() = default;
  // Shows the print dialog; on OK (true) the choices are in the record and the
  // printer's device in device.
  virtual bool RunPrintDialog(TPrintDialogRecord& record, std::unique_ptr<TPrintDevice>& device) = 0;
  // Starts the print job on the device under the job name.
  virtual bool StartDocument(TPrintDevice* device, const std::u16string& jobName) { return true; }
  // Lets the application handle pending messages once (it may throw).
  virtual void ProcessPendingMessages() {}
};
// Borrowed; nil: the dialog answers cancelled.
void SetPrintDialogHost(TPrintDialogHost* host);
TPrintDialogHost* GetPrintDialogHost();

// The document's print manager, made on first use.
TPrintManager* GetPrintManager(TTargetDocument* document);
void DoPageSetup(TTargetDocument* document);
void GetPrintScale(TTargetDocument* document, double& scale);
void SetPrintScale(TTargetDocument* document, double scale);
// The page inside the margins, in points.
void GetPrintableRect(TTargetDocument* document, Rect& r);
// The dialog record the document prints with (kept with its print manager).
TPrintDialogRecord& PrintDialogRecord(TTargetDocument* document);

// The print job of a confirmed dialog: pages before the first are laid out
// without printing, then the pages are printed into the render.
void RunPrintJob(TTargetDocument* document, TQuorvaView* printView, TPrintRender* render);
// Prints page after page until the view reports done, the last page is
// reached or the printer refuses a page.
void LoopThroughPrintPages(TTargetDocument* document, TQuorvaView* printView, TPrintRender* render,
                           int32_t lastPage, bool& done);

// The page rectangle the render prints into (points).
extern BWRect gPrintPageRect;

// The system print dialog over QPrinter; idempotent.
void InstallQtPrintDialogHost();
