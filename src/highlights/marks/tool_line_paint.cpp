#include "highlights/marks/tool_line_paint.h"

#include <algorithm>

#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/marks/visible_range.h"
#include "text/layout/text_object.h"

void LayoutToolLineHilites(const THiliteToolInfoRec& rec, int32_t entry, int32_t unit, int32_t offset,
                           TToolLineText& text, int32_t line, int32_t base, std::vector<TToolLineBand>& bands,
                           THiliteLine& extent) {
  bands.clear();
  if (entry < 1 || entry > rec.fToolPtrs.Count()) return;
  if (!text.GetToolLineExtent(line, unit, extent)) return;
  int32_t firstRecord = 0, lastRecord = 0;
  rec.GetHiliteRange(entry, firstRecord, lastRecord);
  const int32_t count = rec.fToolHiliteInfo.GetHiliteCount();
  if (firstRecord < 1 || firstRecord > count || lastRecord < 1 || lastRecord > count) return;
  const int32_t lo = extent.start + offset, hi = extent.stop + offset;
  const bool rightToLeft = text.RightToLeft();
  const float width = text.ContentWidth(), frameLeft = text.FrameLeft();
  // Symbols lie on top of every band of the entry.
  for (int pass = 1; pass <= 2; ++pass) {
    for (int32_t r = firstRecord; r <= lastRecord; ++r) {
      const int32_t style = rec.fToolHiliteInfo.GetAbsStyleNum(r);
      if (pass == 1 ? style <= 0 : style >= 0) continue;
      const int32_t start = rec.fToolHiliteInfo.GetStartChar(r), stop = rec.fToolHiliteInfo.GetStopChar(r);
      if (!((lo <= start && start < hi) || (lo < stop && stop <= hi) || (start <= lo && lo <= stop))) continue;
      const int32_t x1 = std::max(start - offset, extent.start);
      const int32_t x2 = std::min(stop - offset, extent.stop + 1);
      float left = text.CharToPixel(line, base + x1);
      float right = text.CharToPixel(line, base + x2) + 1;
      if (rightToLeft) {
        const float oldLeft = left;
        left = width - right;
        right = width - oldLeft;
      }
      if (right < left) std::swap(left, right);
      TToolLineBand item;
      item.style = style;
      item.band.left = left + frameLeft;
      item.band.right = right + frameLeft;
      item.band.top = extent.top;
      item.band.bottom = extent.bottom;
      bands.push_back(item);
    }
  }
}

void DrawToolLineHilites(TRender& render, const TColorHilite& hilite, const THiliteToolInfoRec& rec, int32_t entry,
                         int32_t unit, int32_t offset, TToolLineText& text, int32_t line, int32_t base) {
  std::vector<TToolLineBand> bands;
  THiliteLine extent;
  LayoutToolLineHilites(rec, entry, unit, offset, text, line, base, bands, extent);
  for (const TToolLineBand& item : bands) {
    if (item.style < 0) {
      DrawHiliteSymbol(render, static_cast<int16_t>(-item.style), extent.baseline, item.band);
      continue;
    }
    if (const THiliteStyle* style = FindStyleByAbsNum(item.style, hilite.fNumStyles, *hilite.fTheStyles))
      DrawHiliteStyle(render, *style, item.band, extent.leading, extent.baseline);
  }
}

bool TTextToolLines::GetToolLineExtent(int32_t line, int32_t unit, THiliteLine& extent) {
  int32_t unitStart = 0, unitEnd = 0;
  TTextLineSpan span;
  if (!UnitRange(unit, unitStart, unitEnd) || !GetTextLineSpan(*fText, line, unitStart, unitEnd, span)) return false;
  extent.start = span.first;
  extent.stop = span.last - 1;  // the last character itself
  extent.top = span.top;
  extent.bottom = span.contentsBottom;
  extent.baseline = span.baseline;
  extent.leading = span.leading;
  return true;
}

float TTextToolLines::CharToPixel(int32_t line, int32_t position) { return TextLinePixel(*fText, line, position); }

float TTextToolLines::FrameLeft() { return fText->fDestRect.left; }

float TTextToolLines::ContentWidth() { return fText->fDestRect.right - fText->fDestRect.left; }

bool TTextToolLines::RightToLeft() { return fText->fRightToLeft; }
