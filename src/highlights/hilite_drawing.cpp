#include "highlights/hilite_drawing.h"

#include <algorithm>
#include <cmath>

#include "foundation/rgb_color.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/render.h"
#include "highlights/color_hilite.h"
#include "settings/records/highlight_records.h"

namespace {

TDrawHiliteSymbolHook gSymbolHook = nullptr;

// Half away from zero.
int32_t Round(double x) { return static_cast<int32_t>(std::lround(x)); }

Rect ToRect(const BWRect& r) {
  Rect out;
  out.left = static_cast<int16_t>(Round(r.left));
  out.right = static_cast<int16_t>(Round(r.right));
  out.top = static_cast<int16_t>(Round(r.top));
  out.bottom = static_cast<int16_t>(Round(r.bottom));
  return out;
}

struct TDash {
  int32_t width, gap, group, extra;
};

TDash DashOf(int16_t pattern) {
  switch (pattern) {
    case 2: return {6, 2, 1, 0};
    case 3: return {4, 4, 1, 0};
    case 4: return {2, 2, 1, 0};
    case 5: return {1, 1, 1, 0};
    case 6: return {1, 1, 3, 2};
    case 7: return {1, 1, 2, 4};
    case 8: return {1, 3, 1, 0};
    case 9: return {2, 1, 2, 2};
    default: return {1, 0, 1, 0};
  }
}

}  // namespace

void GetHiliteBand(int16_t vPattern, const BWRect& r, int32_t leading, int32_t baseline, BWRect& band,
                   int32_t& count) {
  const bool underline = vPattern >= 10 && vPattern <= 20;
  const bool inner = vPattern != 1 && !underline;
  const int32_t b = inner ? baseline + 4 : baseline;
  const int32_t d = b - leading - Round(r.top);
  const int32_t l = leading;
  int32_t h = 1, o = 0;
  count = 1;
  switch (vPattern) {
    case 1: h = Round(r.bottom - r.top); o = 0; break;
    case 2:
    case 3: h = d; o = l; break;
    case 4: h = d - 4; o = l + 2; break;
    case 5: h = 5 * d / 10; o = l + 3 * d / 10; break;
    case 6: h = 2; o = l + d / 2; break;
    case 7: h = 1; o = l + d / 2; break;
    case 8: h = 1; o = l + d / 2 - 1; count = 2; break;
    case 9: h = std::max(d / 4, 3); o = l + 3 * d / 4; break;
    case 10: h = 1; o = 2; count = 2; break;
    case 11: case 12: case 13: case 14: case 15: h = 1; o = 14 - vPattern; break;
    case 16: case 17: case 18: case 19: case 20: h = 2; o = 19 - vPattern; break;
    case 21: h = d / 2; o = l + d / 2; break;
    case 22: h = 4 * d / 10; o = l + d / 2; break;
    case 23: h = d / 3; o = l + d / 3; break;
    case 24: h = d / 2; o = l; break;
    case 25: h = 4 * d / 10; o = l; break;
    case 26: h = 3 * d / 10; o = l + 3 * d / 10; break;
    case 27: h = 2 * d / 10; o = l + 3 * d / 10; break;
    case 28: h = d / 10; o = l + 2 * d / 10; break;
    default: break;
  }
  band.left = r.left;
  band.right = r.right;
  if (vPattern == 1) {
    band.bottom = r.bottom - static_cast<float>(o);
    band.top = static_cast<float>(Round(band.bottom) - h);
  } else if (underline) {
    band.bottom = static_cast<float>(baseline + o + h + 1);
    if (band.bottom > static_cast<float>(Round(r.bottom))) band.bottom = static_cast<float>(Round(r.bottom));
    band.top = static_cast<float>(Round(band.bottom) - h);
  } else {
    band.top = r.top + static_cast<float>(o);
    band.bottom = static_cast<float>(Round(band.top) + h);
  }
}

void FillHiliteBand(TRender& render, const BWRect& band, int16_t hPattern) {
  if (hPattern == 1) {
    render.DoPaintRect(ToRect(band));
    return;
  }
  const bool alternating = hPattern == 10;
  const TDash dash = DashOf(hPattern);
  const int32_t end = Round(band.right);
  BWRect piece = band;
  piece.right = piece.left + static_cast<float>(alternating ? 2 : dash.width);
  for (int32_t i = 1;; ++i) {
    if (piece.right > static_cast<float>(end)) piece.right = static_cast<float>(end);
    if (piece.right - piece.left > 0) render.DoPaintRect(ToRect(piece));
    const int32_t gap = alternating ? 2 : dash.gap;
    if (Round(piece.right) + gap >= end) break;
    if (alternating) {
      piece.left += 4;
      piece.right = piece.left + static_cast<float>((i + 1) % 2 == 1 ? 2 : 1);
    } else {
      const float step = static_cast<float>(dash.width + dash.gap + (i % dash.group == 0 ? dash.extra : 0));
      piece.left += step;
      piece.right = piece.left + static_cast<float>(dash.width);
    }
  }
}

void DrawHiliteStyle(TRender& render, const THiliteStyle& style, const BWRect& r, int32_t leading, int32_t baseline) {
  RGBColor color;
  style.GetStyleRGB(color);
  render.PenNormal();
  render.SaveState();
  render.SetForeColor(color);
  if (IsNightMode()) render.SetAlpha(false, 0.5f);
  BWRect band;
  int32_t count = 1;
  GetHiliteBand(style.vPattern, r, leading, baseline, band, count);
  if (style.vPattern == 2 || style.vPattern == 3) {
    const int32_t e = style.vPattern == 2 ? 3 : 1;
    BWRect edge = band;
    edge.right = static_cast<float>(Round(band.left) + e);
    FillHiliteBand(render, edge, style.hPattern);
    edge = band;
    edge.bottom = static_cast<float>(Round(band.top) + e);
    FillHiliteBand(render, edge, style.hPattern);
    edge = band;
    edge.top = static_cast<float>(Round(band.bottom) - e);
    FillHiliteBand(render, edge, style.hPattern);
    edge = band;
    edge.left = static_cast<float>(Round(band.right) - e);
    FillHiliteBand(render, edge, style.hPattern);
  } else {
    FillHiliteBand(render, band, style.hPattern);
    if (count == 2) {
      band.top += 2;
      band.bottom += 2;
      FillHiliteBand(render, band, style.hPattern);
    }
  }
  render.SetAlpha(false, 1.0f);
  render.RestoreState();
  render.PenNormal();
}

Rect GetHiliteSymbolBox(int32_t baseline, const BWRect& r) {
  const int32_t c = (baseline - Round(r.top)) / 2;
  const int32_t s1 = Round(1.2 * c);
  const int32_t s2 = 2 * (Round(r.bottom) - baseline);
  const int32_t size = s1 < s2 ? s1 : s2;
  const int32_t w = std::max(Round(r.right - r.left), size);
  const int32_t left = (Round(r.left) + Round(r.right) - w) / 2;
  int32_t top = baseline, bottom = baseline + size, l = left, right = left + w;
  if (s1 >= s2) {
    const int32_t a = (Round(0.7 * c) - size) / 2;
    // Grown by a on every side, then moved up by a.
    if (a > 0) {
      l -= a;
      right += a;
      top -= 2 * a;
    }
  }
  Rect box;
  box.left = static_cast<int16_t>(l);
  box.right = static_cast<int16_t>(right);
  box.top = static_cast<int16_t>(top);
  box.bottom = static_cast<int16_t>(bottom);
  return box;
}

void SetDrawHiliteSymbolHook(TDrawHiliteSymbolHook hook) { gSymbolHook = hook; }

void DrawHiliteSymbol(TRender& render, int16_t picture, int32_t baseline, const BWRect& r) {
  if (gSymbolHook != nullptr) gSymbolHook(render, picture, GetHiliteSymbolBox(baseline, r));
}

void CollectVerseLineHilites(THiliteVerseInfoRec& rec, const std::string& textName, int32_t entry,
                             const THiliteLine& line, bool suppressWord, bool suppressVerse,
                             std::vector<TLineHilite>& items) {
  items.clear();
  if (line.runKind != 0 && line.runKind != 1 && line.runKind != 4) return;
  int32_t first = 0, last = 0;
  rec.GetHiliteRange(entry, first, last);
  int32_t alt = -1, text = 0;
  rec.FindTextIndex(textName, false, alt, text);
  for (int32_t pass = 1; pass <= 3; ++pass) {
    for (int32_t r = first; r <= last; ++r) {
      int32_t textIndex = 0, s = 0, e = 0, style = 0;
      rec.fVerseHiliteInfo.GetHilite(r, textIndex, s, e, style);
      const bool symbol = style < 0;
      if (symbol != (pass == 3) || (pass == 1 && textIndex != 0) || (pass == 2 && textIndex == 0)) continue;
      TLineHilite item{pass, r, style, line.start, line.stop, textIndex == 0};
      if (textIndex == 0) {
        if (suppressVerse) continue;
        if (pass == 3) {
          if (line.markerPos < line.start || line.markerPos > line.stop) continue;
          item.start = line.markerPos;
          item.stop = line.markerPos + line.markerLen;
        }
      } else {
        const bool ofText = (textIndex == text && text > 0) || (textIndex == alt && alt > 0);
        if (suppressWord || !ofText) continue;
        const bool overlaps = (line.start <= s && s < line.stop) || (line.start < e && e <= line.stop) ||
                              (s <= line.start && line.start <= e);
        if (!overlaps) continue;
        item.start = std::max(s, line.start);
        item.stop = std::min(e, line.stop);
      }
      items.push_back(item);
    }
  }
}

void DrawVerseLineHilites(TRender& render, const TColorHilite& hilite, THiliteVerseInfoRec& rec,
                          const std::string& textName, int32_t entry, const THiliteLine& line, bool suppressWord,
                          bool suppressVerse, const THiliteRangeExtent& extent) {
  std::vector<TLineHilite> items;
  CollectVerseLineHilites(rec, textName, entry, line, suppressWord, suppressVerse, items);
  for (const TLineHilite& item : items) {
    BWRect r;
    extent(item, r.left, r.right);
    r.top = line.top;
    r.bottom = line.bottom;
    if (item.pass == 3) {
      DrawHiliteSymbol(render, static_cast<int16_t>(-item.style), line.baseline, r);
      continue;
    }
    // A style dropped when the file was read draws as the last style; with no style at all nothing is drawn.
    if (const THiliteStyle* style = FindStyleByAbsNum(item.style, hilite.fNumStyles, *hilite.fTheStyles))
      DrawHiliteStyle(render, *style, r, line.leading, line.baseline);
  }
}
