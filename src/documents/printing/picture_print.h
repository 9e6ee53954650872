#pragma once
// Printing a picture rather than flowing text: the document's picture is
// measured, optionally scaled to fit the printable width and height, and
// printed as a grid of pages, each showing one tile through a clip.

#include <cstdint>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TDocument;
class TQuorvaView;
class TRender;

class TPicturePrint : public TObj {
 public:
  // error is cleared and never set.
  TPicturePrint(TDocument* document, bool& error, bool printing, TQuorvaView* printView);
  std::string ClassName() const override { return "TPicturePrint"; }

  // Prints the document's current page (its page counter).
  void PrintPage(bool skip, bool& done);

  TRender* fRender = nullptr;
  TDocument* fDocument = nullptr;
  TQuorvaView* fPrintView = nullptr;
  BWRect fPictureRect;
  float fScale = 1.0f;
  double fPageSetupScale = 0;
  bool fNotPrinting = false;
};

// The tile of one page: how many pages the picture takes, and by how much
// the picture moves so that this page's tile lies in the content rectangle.
struct TPictureTile {
  int32_t pages = 0;
  int32_t verticalShift = 0;
  int32_t horizontalShift = 0;
};
// content's bottom is raised by what the document moved the row's break up.
TPictureTile TilePicturePage(TDocument* document, int32_t page, const BWRect& picture, float scale,
                             Rect& content);

// The fit-to-page scale of a picture on the document's page, with the
// margins and the print scale in percent; 1 when nothing fits or the
// picture has no size.
float FitPictureScale(TDocument* document, const BWRect& picture, double printScalePercent);

// The printable content rectangle of a page in the document's coordinates.
void GetPrintContentRect(TDocument* document, Rect& r, float scale);
