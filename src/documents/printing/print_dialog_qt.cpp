// The print dialog over QPrinter: the user's choices come back into the
// dialog record, and the printer becomes the print render's device.

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "documents/printing/document_printing.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "platform/windows/view.h"

namespace {

class TQtPrintDialogHost : public TPrintDialogHost {
 public:
  bool RunPrintDialog(TPrintDialogRecord& record, std::unique_ptr<TPrintDevice>& device) override {
    // The printer stays until the next print: the device painting on it is
    // given up when the job ends.
    fPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter* printer = fPrinter.get();
    QPrintDialog dialog(printer);
    dialog.setMinMax(record.minPage, record.maxPage);
    dialog.setFromTo(record.fromPage, record.toPage);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies;
    if ((record.flags & kPrintSelection) != 0) options |= QAbstractPrintDialog::PrintSelection;
    // The hidden print-to-file choice is a printer port file; a PDF file is
    // how a desktop without a printer prints at all, so it stays offered.
    options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted) return false;
    record.pageRangeChosen = printer->printRange() == QPrinter::PageRange;
    record.selectionChosen = printer->printRange() == QPrinter::Selection;
    record.fromPage = printer->fromPage() > 0 ? printer->fromPage() : 1;
    record.toPage = printer->toPage() > 0 ? printer->toPage() : record.fromPage;
    record.copies = printer->copyCount();
    device = NewQtPrintDevice(printer);
    return device != nullptr;
  }
  bool StartDocument(TPrintDevice* device, const std::u16string& jobName) override {
    QPrinter* printer = PrinterOf(device);
    if (printer == nullptr && device != nullptr) printer = fPrinter.get();
    if (printer != nullptr) printer->setDocName(QString::fromStdU16String(jobName));
    return true;
  }
  void ProcessPendingMessages() override { QCoreApplication::processEvents(); }

 private:
  std::unique_ptr<QPrinter> fPrinter;
};

}  // namespace

void InstallQtPrintDialogHost() {
  static TQtPrintDialogHost host;
  SetPrintDialogHost(&host);
  if (gPrintingRenderFactory == nullptr)
    gPrintingRenderFactory = [](bool) -> TRender* { return new TPrintRender(); };
}
