#include "framework/target/print_setup_qt.h"

#include <QApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

#include "platform/windows/native_window.h"
#include "platform/windows/window_qt.h"

namespace {

int32_t Thousandths(double inches) { return static_cast<int32_t>(std::lround(inches * 1000.0)); }

void PaperOf(const QPrinter& printer, int32_t& width, int32_t& height) {
  const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Inch).size();
  width = Thousandths(size.width());
  height = Thousandths(size.height());
}

}  // namespace

void SetPrinterMargins(QPrinter& printer, const TPageMargins& m) {
  printer.setPageMargins(QMarginsF(m.left / 1000.0, m.top / 1000.0, m.right / 1000.0, m.bottom / 1000.0),
                         QPageLayout::Inch);
}

TPageMargins PrinterMargins(const QPrinter& printer) {
  const QMarginsF m = printer.pageLayout().margins(QPageLayout::Inch);
  return TPageMargins{Thousandths(m.left()), Thousandths(m.top()), Thousandths(m.right()),
                      Thousandths(m.bottom())};
}

bool TQtPrintSetupHost::DefaultPrinter(int32_t& paperWidth, int32_t& paperHeight, int16_t& dpi) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  QPrinter printer(info, QPrinter::HighResolution);
  PaperOf(printer, paperWidth, paperHeight);
  dpi = static_cast<int16_t>(printer.resolution());
  return true;
}

bool TQtPrintSetupHost::PageSetupDialog(TNativeWindow* owner, TPageMargins& margins,
                                        int32_t& paperWidth, int32_t& paperHeight) {
  if (QApplication::instance() == nullptr) return false;
  QWidget* parent = nullptr;
  if (owner != nullptr && IsNativeWindow(owner)) {
    if (auto* window = dynamic_cast<TQtNativeWindow*>(owner)) parent = window->Widget();
  }
  QPrinter printer;
  SetPrinterMargins(printer, margins);
  QPageSetupDialog dialog(&printer, parent);
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  margins = PrinterMargins(printer);
  PaperOf(printer, paperWidth, paperHeight);
  return true;
}

int TQtPrintSetupHost::RunDialog(QPageSetupDialog& dialog) { return dialog.exec(); }

void InstallQtPrintSetupHost() {
  static TQtPrintSetupHost host;
  SetPrintSetupHost(&host);
}
