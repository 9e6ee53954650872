#pragma once
// Printing the styled text of a simple text document page by page: the text
// is laid out once for the printable rectangle, then each call prints the
// lines that fit on one page.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TDocument;
class TRender;
class TText;
class TUserText;

class TTextPrint : public TObj {
 public:
  TTextPrint(TDocument* document, bool selectionOnly, TUserText* text);
  ~TTextPrint() override;
  std::string ClassName() const override { return "TTextPrint"; }

  // Lays out a print copy of the text in the printable rectangle.
  void PrepareLayout(TRender* render);
  // One page; done is set once the last line is printed, or when a page
  // takes no line at all (a taller line never fits, so printing stops).
  void PrintPage(bool measureOnly, bool& done);
  void FreeLayout();

  TDocument* fPrintedDocument = nullptr;
  TUserText* fPrintedText = nullptr;
  std::unique_ptr<TText> fPrintLayout;
  int32_t fNextLine = 1;
  int32_t fLastLine = 0;
  int16_t fLineGap = 0;
  Rect fPrintRect;
  bool fSelectionOnly = false;

 protected:
  // Draws the bytes [start, end) of the layout at the pen, run by run in
  // each run's font.
  virtual void DrawLineRange(int32_t start, int32_t end);
};

// The printable rectangle of a page inside the margin settings (inches);
// frameWidth > 0 gives the width when the print follows the window's
// width. Margins that would cross give an empty rectangle, never an
// inverted one.
Rect TextPrintRect(const Rect& page, int32_t frameWidth);
