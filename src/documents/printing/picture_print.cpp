#include "documents/printing/picture_print.h"

#include <algorithm>
#include <cmath>

#include "documents/core/target_document.h"
#include "documents/printing/document_printing.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"

namespace {

// Half away from zero.
int32_t RoundAway(double value) { return static_cast<int32_t>(std::lround(value)); }

double PrintScalePercent(TDocument* document) {
  double scale = 100;
  if (auto* target = dynamic_cast<TTargetDocument*>(document)) GetPrintScale(target, scale);
  return scale;
}

}  // namespace

float FitPictureScale(TDocument* document, const BWRect& picture, double printScalePercent) {
  Rect page;
  document->GetPageRect(page);
  const double pageWidth = page.right - page.left;
  const double pageHeight = page.bottom - page.top;
  // The margin settings are kept in inches whichever unit the print options
  // show them in, so they always convert at 72 points per inch.
  constexpr double kUnit = 72.0;
  double horizontal = RoundAway((GetDoubleSetting(kSettingLeftMargin) +
                                 GetDoubleSetting(kSettingRightMargin)) * kUnit + 20);
  double vertical = RoundAway((GetDoubleSetting(kSettingTopMargin) +
                               GetDoubleSetting(kSettingBottomMargin)) * kUnit + 20);
  if (printScalePercent > 0) {
    horizontal = RoundAway(horizontal * 100.0 / printScalePercent);
    vertical = RoundAway(vertical * 100.0 / printScalePercent);
  }
  const double width = picture.right - picture.left;
  const double height = picture.bottom - picture.top;
  // An axis without extent puts no limit on the scale.
  double scale = 0;
  if (width > 0) scale = (pageWidth - horizontal) / width;
  if (height > 0) {
    const double s = (pageHeight - vertical) / height;
    scale = width > 0 ? std::min(scale, s) : s;
  }
  if (width <= 0 && height <= 0) return 1.0f;
  return scale > 0 ? static_cast<float>(scale) : 1.0f;
}

TPicturePrint::TPicturePrint(TDocument* document, bool& error, bool printing, TQuorvaView* printView)
    : fDocument(document), fPrintView(printView) {
  error = false;
  fRender = document->GetRender();
  fScale = 1.0f;
  fNotPrinting = !printing;
  Rect bounds;
  GetModelBounds(document, bounds);
  fPictureRect = BWRect{static_cast<float>(bounds.left), static_cast<float>(bounds.right),
                        static_cast<float>(bounds.top), static_cast<float>(bounds.bottom)};
  if (fRender != nullptr) fRender->SaveState();
  document->GetPictureRect(true, fNotPrinting, fPictureRect);
  // A picture export of a kind-11 document keeps its offset.
  if (printing || document->GetDocKind() != 11) {
    fPictureRect.right -= fPictureRect.left;
    fPictureRect.bottom -= fPictureRect.top;
    fPictureRect.left = 0;
    fPictureRect.top = 0;
  }
  const int16_t kind = document->GetDocKind();
  if (GetBoolSetting(kSettingPrintScaleGraphics) && kind != 11 && kind != 12 && kind != 20 &&
      kind != 21 && kind != 80) {
    fScale = FitPictureScale(document, fPictureRect, PrintScalePercent(document));
  }
  if (fRender != nullptr) fRender->RestoreState();
}

TPictureTile TilePicturePage(TDocument* document, int32_t page, const BWRect& picture, float scale,
                             Rect& content) {
  TPictureTile tile;
  const int32_t pageHeight = content.bottom - content.top;
  const int32_t pageWidth = content.right - content.left;
  if (pageHeight <= 0 || pageWidth <= 0) return tile;
  const int32_t pictureWidth = RoundAway((picture.right - picture.left) * scale);
  const int32_t pictureHeight = RoundAway((picture.bottom - picture.top) * scale);
  const int32_t columns = pictureWidth / pageWidth + 1;
  const int32_t row = (std::max(page, 1) - 1) / columns;
  const int32_t column = (std::max(page, 1) - 1) % columns;

  int32_t originTop = 0, originLeft = 0;
  document->GetContentOrigin(originTop, originLeft);
  int32_t start = originTop;
  int32_t rows = 0;
  int32_t rowStart = originTop;
  int32_t movedUp = 0;
  for (;;) {
    const int32_t natural = start + pageHeight;
    int32_t adjusted = natural;
    document->AdjustPageBreak(adjusted);
    // A break moved back to the row's start would never end the rows.
    if (adjusted <= start) adjusted = natural;
    if (rows == row) {
      rowStart = start;
      movedUp = natural - adjusted;
    }
    ++rows;
    start = adjusted;
    if (start >= pictureHeight + 20) break;
  }
  tile.pages = rows * columns;
  tile.verticalShift = content.top - rowStart;
  tile.horizontalShift = content.left - column * pageWidth;
  content.bottom = static_cast<int16_t>(content.bottom - movedUp);
  return tile;
}

void TPicturePrint::PrintPage(bool skip, bool& done) {
  if (fRender == nullptr) return;
  fRender->SaveState();
  const int32_t page = fDocument->fPrintPageCount;
  Rect content;
  GetPrintContentRect(fDocument, content, fScale);
  if (content.right - content.left < 72 || content.bottom - content.top < 72) {
    done = true;
  } else if (!skip) {
    const TPictureTile tile = TilePicturePage(fDocument, page, fPictureRect, fScale, content);
    fRender->ClipRect(content);
    if (fPrintView != nullptr) {
      const PointF origin{fPictureRect.left + tile.horizontalShift,
                          fPictureRect.top + tile.verticalShift};
      fPrintView->DrawContent(origin, true, !fNotPrinting);
    }
    done = page >= tile.pages;
  }
  fRender->RestoreState();
}

void GetPrintContentRect(TDocument* document, Rect& r, float scale) {
  // A scale of 0 or less would divide by nothing: the page prints unscaled.
  const double s = scale > 0 ? scale : 1.0;
  Rect page;
  document->GetPageRect(page);
  const double left = GetDoubleSetting(kSettingLeftMargin) * 72;
  const double top = GetDoubleSetting(kSettingTopMargin) * 72;
  const double right = GetBoolSetting(kSettingPrintWindowWidth)
                           ? 0
                           : GetDoubleSetting(kSettingRightMargin) * 72;
  const double bottom = GetDoubleSetting(kSettingBottomMargin) * 72;
  r.left = static_cast<int16_t>(RoundAway(page.left + left / s));
  r.top = static_cast<int16_t>(RoundAway(page.top + top / s));
  r.bottom = static_cast<int16_t>(
      RoundAway((page.bottom - RoundAway((1 - s) * page.top) - bottom) / s));
  r.right = static_cast<int16_t>(
      RoundAway((page.right - RoundAway((1 - s) * page.left) - right) / s));
}
