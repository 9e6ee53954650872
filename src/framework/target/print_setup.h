#pragma once
// The per-document print manager: paper size, printer resolution and print
// scale, and the page-setup dialog. The margins are the four margin settings
// (inches). The printer and the dialog sit behind a host of the toolkit layer.

#include <cstdint>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TNativeWindow;

// Margins in thousandths of an inch, as the page-setup dialog takes them.
struct TPageMargins {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

class TPrintSetupHost : public TObj {
 public:
  // The default printer's paper (thousandths of an inch) and horizontal
  // resolution; false without a default printer.
  virtual bool DefaultPrinter(int32_t& paperWidth, int32_t& paperHeight, int16_t& dpi) = 0;
  // Shows the page-setup dialog with the margins; on OK (true) the margins
  // and, when reported (paperWidth above 0), the paper size are given back.
  virtual bool PageSetupDialog(TNativeWindow* owner, TPageMargins& margins, int32_t& paperWidth,
                               int32_t& paperHeight) = 0;
};
// Borrowed; nil: no printer, the dialog answers cancelled.
void SetPrintSetupHost(TPrintSetupHost* host);
TPrintSetupHost* GetPrintSetupHost();

// The margin settings as thousandths of an inch (rounded half away from zero).
TPageMargins MarginSettingsInThousandths();

class TPrintManager : public TObj {
 public:
  explicit TPrintManager(TNativeWindow* owner);

  // True on OK: the margins are stored in the settings, the paper size taken over.
  bool PageSetup(TNativeWindow* owner);
  // The printable area in points: the paper less the margins.
  void GetPageRect(Rect& r) const;

  PointF fPaperSize{8.5f, 11.0f};  // inches: h width, v height
  int16_t fResolution = 96;
  float fPrintScale = 100.0f;
};
