#pragma once
// The printer and the page-setup dialog of the desktop.

#include "framework/target/print_setup.h"

class QPageSetupDialog;
class QPrinter;
class QWidget;

class TQtPrintSetupHost : public TPrintSetupHost {
 public:
  bool DefaultPrinter(int32_t& paperWidth, int32_t& paperHeight, int16_t& dpi) override;
  bool PageSetupDialog(TNativeWindow* owner, TPageMargins& margins, int32_t& paperWidth,
                       int32_t& paperHeight) override;

 protected:
  // Runs the dialog to its end (exec() here; tests answer it directly).
  virtual int RunDialog(QPageSetupDialog& dialog);
};

// Margins (thousandths of an inch) into a printer's page layout and back.
void SetPrinterMargins(QPrinter& printer, const TPageMargins& margins);
TPageMargins PrinterMargins(const QPrinter& printer);

// Installs one TQtPrintSetupHost for the program's life.
void InstallQtPrintSetupHost();
