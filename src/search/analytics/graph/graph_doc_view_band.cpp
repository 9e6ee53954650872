// The graph view's control band: its items placed, painted and hit by the
// mouse. The state each item shows is the document's (fControls); a click
// here calls the document's operation for the item.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/debug_log.h"
#include "foundation/number_format.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "search/analytics/graph/graph_band.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_jobs.h"
#include "search/analytics/graph/graph_layout.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kBandLabelKeep = 4;
constexpr int16_t kBandLabelClear = 5;
constexpr int16_t kBandLabelPrior = 6;
constexpr int16_t kBandHelpDensity = 7;
constexpr int16_t kBandHelpZoomIn = 8;
constexpr int16_t kBandHelpZoomOut = 9;
constexpr int16_t kBandLabelSearching = 10;
constexpr int16_t kBandHelpList = 8300;
constexpr int16_t kCaptionList = 400;

std::u16string BandText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return text;
}

int16_t BandWidth(TRender* render, const std::u16string& text) {
  if (render == nullptr || text.empty()) return static_cast<int16_t>(text.size() * 7);
  render->SetDefaultFont();
  return static_cast<int16_t>(std::clamp(render->TextWidth(text), 0, 2000));
}

std::string BandItemName(int16_t item) {
  switch (item) {
    case kGraphKeepItem: return "keep";
    case kGraphClearItem: return "clear";
    case kGraphClassItem: return "class popup";
    case kGraphDensityItem: return "density slider";
    case kGraphOptionsItem: return "options";
    case kGraphPriorItem:
    case kGraphPriorLabelItem: return "back";
    case kGraphResultTypeItem: return "result type";
    case kGraphZoomInItem: return "zoom in";
    case kGraphZoomOutItem: return "zoom out";
    case kGraphScrollLeftItem: return "scroll left";
    case kGraphScrollRightItem: return "scroll right";
    default: return std::to_string(item);
  }
}

bool IsBandPopup(int16_t item) {
  return item == kGraphClassItem || item == kGraphOptionsItem || item == kGraphResultTypeItem;
}

RGBColor BandGrey(uint16_t level) { return RGBColor{level, level, level}; }

// A thin line of the fore colour, painted point by point: the band's glyphs
// are a few pixels long, and painting keeps them in the fill colour the
// faces use.
void BandLine(TRender& render, int32_t h1, int32_t v1, int32_t h2, int32_t v2) {
  const int32_t steps = std::max(std::abs(h2 - h1), std::abs(v2 - v1));
  for (int32_t n = 0; n <= steps; ++n) {
    const int32_t h = steps == 0 ? h1 : h1 + (h2 - h1) * n / steps;
    const int32_t v = steps == 0 ? v1 : v1 + (v2 - v1) * n / steps;
    render.DoPaintRect(Rect{static_cast<int16_t>(v), static_cast<int16_t>(h), static_cast<int16_t>(v + 2),
                            static_cast<int16_t>(h + 2)});
  }
}

// A raised face for buttons and popups.
void BandFace(TRender& render, const Rect& r, bool enabled, bool dark) {
  render.SetForeColor(dark ? BandGrey(0x4000) : BandGrey(enabled ? 0xF600 : 0xEC00));
  render.FillRoundRect(r, 6, 6, 0x0F, true);
  render.SetForeColor(BandGrey(enabled ? 0x8C00 : 0xB400));
  render.FrameRoundRect(r, 6, 6, 0x0F);
}

void BandTextIn(TRender& render, const std::u16string& text, const Rect& r, bool enabled, bool dark, bool centred) {
  render.SetDefaultFont();
  std::u16string shown = text;
  render.TruncateText(static_cast<float>(std::max(r.right - r.left - 8, 4)), shown);
  const int32_t width = render.TextWidth(shown);
  const int32_t left = centred ? (r.left + r.right - width) / 2 : r.left + 6;
  render.SetForeColor(enabled ? (dark ? BandGrey(0xFFFF) : BandGrey(0)) : BandGrey(0x9000));
  render.DrawText(shown, Point{static_cast<int16_t>(r.bottom - 6), static_cast<int16_t>(left)});
}

// A small downward triangle at the right of a popup.
void BandPopupMark(TRender& render, const Rect& r, bool dark) {
  render.SetForeColor(dark ? BandGrey(0xFFFF) : BandGrey(0x3000));
  const int32_t h = r.right - 10;
  const int32_t v = (r.top + r.bottom) / 2 - 1;
  for (int32_t row = 0; row < 4; ++row) BandLine(render, h - 3 + row, v + row, h + 3 - row, v + row);
}

}  // namespace

void TNewGraphDocView::LayoutControls() {
  fBand.clear();
  if (fDoc == nullptr || fLayout == nullptr) return;
  TGraphBandInput in;
  in.kind = fDoc->Kind();
  GetLocalBounds(in.view);
  // The legend below a graph along the text takes the rows its entries need
  // across the window's width now; a new height places the graph again.
  const TGraphPoints* plotted = fDoc->Graph()->Points();
  if ((in.kind == kGraphAlongText || in.kind == kGraphAlongTextByItem) && plotted != nullptr && fDoc->fComputed) {
    const int16_t legend = GraphLegendHeight(in.view.right - in.view.left, plotted->fNumPlots,
                                             fDoc->Graph()->fDisplay->showtotalplot);
    if (legend != fLayout->fTitleHeight) {
      fLayout->fTitleHeight = legend;
      PlaceGraph();
      LayoutGraph();
    }
  }
  in.plot = fLayout->fPlotArea;
  in.controls = fDoc->fControls;
  in.progressShown = GraphJobProgressShown(*fDoc);
  if (fRender != nullptr) fRender->SaveState();
  in.keepWidth = BandWidth(fRender, BandText(kGraphBandList, kBandLabelKeep));
  in.clearWidth = BandWidth(fRender, BandText(kGraphBandList, kBandLabelClear));
  in.priorLabelWidth = BandWidth(fRender, BandText(kGraphBandList, kBandLabelPrior));
  in.captionWidth = BandWidth(fRender, BandText(kCaptionList, fDoc->fControls.captionIndex));
  if (fRender != nullptr) fRender->RestoreState();
  fBand = GraphBandLayout(in);
  // Each new arrangement of the band goes into the log once: item@frame,
  // "-" for greyed items; hidden ones are left out.
  const TGraphPoints* points = fDoc->Graph()->Points();
  std::string text = "Graph band laid out (kind " + std::to_string(in.kind) + ", " +
                     std::to_string(points != nullptr ? points->fNumPlots : 0) + " plots):";
  for (const TGraphBandItem& entry : fBand) {
    if (!entry.shown) continue;
    const Rect& r = entry.frame;
    text += " " + std::to_string(entry.item) + (entry.enabled ? "@" : "-@") + std::to_string(r.left) + "," +
            std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
  }
  if (text != fBandLogged) {
    fBandLogged = text;
    WriteDebugLog(text);
  }
}

int16_t TNewGraphDocView::BandItemAt(Point p) const { return GraphBandItemAt(fBand, p); }

bool TNewGraphDocView::HitBandItem(int16_t item, const QuorvaEvent& event) {
  const TGraphBandItem* entry = FindGraphBandItem(fBand, item);
  if (fDoc == nullptr || entry == nullptr || !entry->shown) return false;
  // A disabled item takes the click and does nothing.
  if (!entry->enabled || item == kGraphProgressItem) return true;
  if (IsBandPopup(item)) {
    QuorvaEvent at = event;
    at.where = Point{static_cast<int16_t>(entry->frame.bottom - 8), entry->frame.left};
    ShowContextMenu(at, item);
    return true;
  }
  switch (item) {
    case kGraphKeepItem: fDoc->KeepPlot(); break;
    case kGraphClearItem:
      fDoc->ClearKeptPlots();
      PlaceGraph();
      LayoutGraph();
      break;
    case kGraphPriorItem:
    case kGraphPriorLabelItem: fDoc->GoBack(); break;
    case kGraphZoomInItem:
    case kGraphZoomOutItem: fDoc->DoZoom(item == kGraphZoomOutItem, false); break;
    case kGraphScrollLeftItem:
    case kGraphScrollRightItem: fDoc->ScrollBy(item == kGraphScrollLeftItem ? -1 : 1); break;
    default: return true;  // the slider moves by dragging
  }
  ArrangeControls();
  Invalidate();
  const TGraphPoints* points = fDoc->Graph()->Points();
  WriteDebugLog("Graph band: " + BandItemName(item) + ", " + std::to_string(points != nullptr ? points->fNumPlots : 0) +
                " plots, " + FloatToFixedStr(2, false, fLayout->fZoom) + " zoom, offset " +
                std::to_string(fLayout->fScrollH));
  if (item == kGraphPriorItem || item == kGraphPriorLabelItem) WriteDebugLog("Graph went back: " + ChartSummary());
  return true;
}

void TNewGraphDocView::ChooseBandMenuLine(int16_t item, int32_t line) {
  if (fDoc == nullptr || line < 1) return;
  switch (item) {
    case kGraphClassItem: fDoc->ChooseClassPosition(line); break;
    case kGraphOptionsItem: fDoc->ChooseOption(line); break;
    case kGraphResultTypeItem: fDoc->ChooseResultType(line); break;
    default: return;
  }
  ArrangeControls();
  Invalidate();
  WriteDebugLog("Graph band: " + BandItemName(item) + " line " + std::to_string(line) + ", class " +
                std::to_string(fDoc->Class()) + ", style " + std::to_string(fDoc->Graph()->fDisplay->thestyle));
}

void TNewGraphDocView::TrackSlider(int32_t h) {
  const TGraphBandItem* slider = FindGraphBandItem(fBand, kGraphDensityItem);
  if (fDoc == nullptr || slider == nullptr || !slider->shown || JobRunning()) return;
  const TGraphControlState& c = fDoc->fControls;
  const int32_t value = GraphSliderValueAt(slider->frame, c.sliderMin, c.sliderMax, h);
  if (value == c.sliderValue) return;
  fDoc->TrackDensity(value);
  ArrangeControls();
  Invalidate();
  WriteDebugLog("Graph band: density slider at " + std::to_string(value) + ", density " +
                std::to_string(fDoc->Graph()->fDisplay->nwdsdensity));
}

void TNewGraphDocView::DrawBand(TRender& render) {
  if (fDoc == nullptr) return;
  render.SaveState();
  const bool dark = fDoc->Graph()->fDisplay->useblackbkgd;
  const TGraphControlState& c = fDoc->fControls;
  for (const TGraphBandItem& entry : fBand) {
    if (!entry.shown) continue;
    const Rect& r = entry.frame;
    const bool on = entry.enabled;
    switch (entry.item) {
      case kGraphKeepItem:
      case kGraphClearItem:
        BandFace(render, r, on, false);
        BandTextIn(render, BandText(kGraphBandList, entry.item == kGraphKeepItem ? kBandLabelKeep : kBandLabelClear),
                   r, on, false, true);
        break;
      case kGraphClassItem: {
        BandFace(render, r, true, false);
        const std::vector<TGraphMenuEntry> lines = fDoc->ClassMenuEntries();
        std::u16string text;
        if (c.classPosition >= 1 && c.classPosition <= static_cast<int32_t>(lines.size())) {
          const TGraphMenuEntry& line = lines[static_cast<size_t>(c.classPosition - 1)];
          if (line.list != 0) text = BandText(line.list, line.index);
        }
        BandTextIn(render, text, Rect{r.top, r.left, r.bottom, static_cast<int16_t>(r.right - 14)}, true, false,
                   false);
        BandPopupMark(render, r, false);
        break;
      }
      case kGraphResultTypeItem:
        BandFace(render, r, true, false);
        BandTextIn(render, BandText(9524, c.resultType == 2 ? 8 : 7), r, true, false, false);
        BandPopupMark(render, r, false);
        break;
      case kGraphOptionsItem: {
        BandFace(render, r, true, false);
        // Three lines: the menu of the graph's options.
        render.SetForeColor(BandGrey(0x3000));
        for (int32_t row = 0; row < 3; ++row)
          BandLine(render, r.left + 6, r.top + 6 + row * 4, r.left + 15, r.top + 6 + row * 4);
        BandPopupMark(render, r, false);
        break;
      }
      case kGraphDensityItem: {
        const int32_t middle = (r.top + r.bottom) / 2;
        render.SetForeColor(BandGrey(0xB500));
        render.FillRoundRect(Rect{static_cast<int16_t>(middle - 2), r.left, static_cast<int16_t>(middle + 2), r.right},
                             4, 4, 0x0F, true);
        const int16_t thumb = GraphSliderThumbAt(r, c.sliderMin, c.sliderMax, c.sliderValue);
        const Rect knob{static_cast<int16_t>(middle - 6), static_cast<int16_t>(thumb - 6),
                        static_cast<int16_t>(middle + 6), static_cast<int16_t>(thumb + 6)};
        render.SetForeColor(BandGrey(0xFFFF));
        render.DoPaintOval(knob);
        render.SetForeColor(BandGrey(0x6000));
        render.DoFrameOval(knob);
        break;
      }
      case kGraphZoomInItem:
      case kGraphZoomOutItem: {
        BandFace(render, r, on, false);
        render.SetForeColor(on ? BandGrey(0x2000) : BandGrey(0xA000));
        const int32_t h = (r.left + r.right) / 2;
        const int32_t v = (r.top + r.bottom) / 2;
        BandLine(render, h - 4, v, h + 4, v);
        if (entry.item == kGraphZoomInItem) BandLine(render, h, v - 4, h, v + 4);
        break;
      }
      case kGraphScrollLeftItem:
      case kGraphScrollRightItem: {
        BandFace(render, r, true, dark);
        render.SetForeColor(dark ? BandGrey(0xFFFF) : BandGrey(0x2000));
        const int32_t v = (r.top + r.bottom) / 2;
        const int32_t tip = entry.item == kGraphScrollLeftItem ? r.left + 6 : r.right - 7;
        const int32_t back = entry.item == kGraphScrollLeftItem ? r.left + 13 : r.right - 14;
        BandLine(render, back, v - 6, tip, v);
        BandLine(render, tip, v, back, v + 6);
        break;
      }
      case kGraphPriorItem: {
        BandFace(render, r, true, dark);
        render.SetForeColor(dark ? BandGrey(0xFFFF) : BandGrey(0x2000));
        const int32_t v = (r.top + r.bottom) / 2;
        BandLine(render, r.left + 5, v, r.right - 5, v);
        BandLine(render, r.left + 5, v, r.left + 10, v - 5);
        BandLine(render, r.left + 5, v, r.left + 10, v + 5);
        break;
      }
      case kGraphPriorLabelItem:
        BandTextIn(render, BandText(kGraphBandList, kBandLabelPrior),
                   Rect{r.top, static_cast<int16_t>(r.left - 6), r.bottom, static_cast<int16_t>(r.right + 8)}, true,
                   dark, false);
        break;
      case kGraphCaptionItem:
        BandTextIn(render, BandText(kCaptionList, c.captionIndex),
                   Rect{r.top, static_cast<int16_t>(r.left - 6), r.bottom, static_cast<int16_t>(r.right + 8)}, true,
                   false, false);
        break;
      case kGraphProgressItem: {
        render.SetForeColor(BandGrey(0xE000));
        render.DoPaintRect(r);
        const int32_t value = std::clamp(GraphJobProgressValue(*fDoc), 0, 100);
        render.SetForeColor(RGBColor{0x3000, 0x7000, 0xD000});
        render.DoPaintRect(
            Rect{r.top, r.left, r.bottom, static_cast<int16_t>(r.left + (r.right - r.left) * value / 100)});
        render.SetForeColor(BandGrey(0x8000));
        render.DoFrameRect(r);
        break;
      }
      default: break;
    }
  }
  render.RestoreState();
}

std::u16string TNewGraphDocView::BandHelpAt(Point p) const {
  switch (BandItemAt(p)) {
    case kGraphKeepItem: return BandText(kBandHelpList, 16);
    case kGraphClearItem: return BandText(kBandHelpList, 17);
    case kGraphClassItem:
      return BandText(kBandHelpList, fDoc != nullptr && fDoc->Kind() == kGraphFrequencyBars ? 18 : 19);
    case kGraphOptionsItem: return BandText(kBandHelpList, 47);
    case kGraphDensityItem: return BandText(kGraphBandList, kBandHelpDensity);
    case kGraphZoomInItem: return BandText(kGraphBandList, kBandHelpZoomIn);
    case kGraphZoomOutItem: return BandText(kGraphBandList, kBandHelpZoomOut);
    case kGraphPriorItem:
    case kGraphPriorLabelItem: return BandText(kGraphBandList, kBandLabelPrior);
    case kGraphProgressItem: return BandText(kGraphBandList, kBandLabelSearching);
    default: return {};
  }
}
