#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_class_popups.h"

#include <algorithm>
#include <cmath>

#include "documents/core/text_documents.h"
#include "documents/entry/entry_menus.h"
#include "documents/zones/zone_layout.h"
#include "documents/printing/picture_print.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/debug_log.h"
#include "foundation/number_format.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/drawing/render.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "search/analytics/graph/graph_bounds.h"
#include "search/analytics/graph/graph_compare_browser.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_drawing.h"
#include "search/analytics/graph/graph_hit_tests.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/graph/graph_jobs.h"
#include "search/analytics/graph/graph_layout.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"

TGraphViewHooks gGraphViewHooks;

namespace {

// The right-click menu's entries: copy, print, and the graph settings.
constexpr int16_t kCopyList = 9209;
constexpr int16_t kCopyEntry = 4;
constexpr int16_t kPrintList = 9300;
constexpr int16_t kPrintEntry = 38;
constexpr int16_t kSettingsList = 9210;
constexpr int16_t kSettingsEntry = 5;
// The application commands they queue.
constexpr int16_t kCopyCommand = 130;
constexpr int16_t kCopyItem = 5;
constexpr int16_t kPrintCommand = 129;
constexpr int16_t kPrintItem = 24;
// The details' hit count: one hit, or the count put into the plural text
// (the pair the program's other hit counts use).
constexpr int16_t kDetailsList = 400;
constexpr int16_t kOneHitEntry = 121;
constexpr int16_t kHitsEntry = 165;
// The plot area lies this far inside the content: room for the value axis
// and the book names of a graph along the text.
constexpr int16_t kPlotInsetH = 35;
constexpr int16_t kPlotInsetTop = 14;
constexpr int16_t kPlotInsetBottom = 34;
constexpr int16_t kChartInset = 8;
constexpr int16_t kChartInsetTop = 28;
constexpr int16_t kChartInsetRight = 16;

bool IsAlongText(int16_t kind) { return kind == kGraphAlongText || kind == kGraphAlongTextByItem; }

bool Inside(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

int16_t Short(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32767, 32766)); }

// A plot of the graph has something to show (Recompute's rule).
bool GraphHasData(const TNewGraphDoc& doc) {
  const TGraphPoints* points = doc.Graph()->Points();
  if (points == nullptr || doc.fThreadJob != nullptr) return false;
  const int32_t shown = FirstPlotWithPoints(points->fPlotKeys, points->fPlots);
  const TPtsGroupRec* plot = points->Plot(std::max(shown, 1));
  return plot != nullptr && plot->fNumPoints > 1;
}

std::u16string GraphListText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return text;
}

std::string ScrollText(const TGraphDataView& layout) {
  return "zoom " + FloatToFixedStr(2, false, layout.fZoom) + ", offset " + std::to_string(layout.fScrollH) + " of " +
         std::to_string(layout.fScrollMax);
}

// The window's plots counted and then placed in its view. The view may go
// before its window: the cell it clears then leaves the plots unplaced.
class TGraphViewCompute : public TGraphCompute {
 public:
  explicit TGraphViewCompute(std::shared_ptr<TNewGraphDocView*> view) : fView(std::move(view)) {}
  void Compute(TNewGraphDoc& doc, bool densityStep, bool& changed, bool& redo) override {
    TNewGraphDocView* view = *fView;
    // The browser's rows follow the results and class being drawn.
    if (view != nullptr && view->fCompareBrowser != nullptr) view->fCompareBrowser->Refill();
    if (view == nullptr) {
      doc.Graph()->fView = nullptr;
      FillGraphNow(doc, densityStep, {}, changed, redo);
      return;
    }
    FillGraphNow(
        doc, densityStep,
        [view](TGraphData&) {
          view->PlaceGraph();
          view->LayoutGraph();
        },
        changed, redo);
    view->ArrangeControls();
    view->Invalidate();
  }

 private:
  std::shared_ptr<TNewGraphDocView*> fView;
};

}  // namespace

void FillGraphNow(TNewGraphDoc& doc, bool densityStep, const TGraphLayoutStep& layout, bool& changed, bool& redo) {
  TGraphData& graph = *doc.Graph();
  redo = false;
  switch (doc.Kind()) {
    case kGraphBarChart:
    case kGraphPieChart: {
      TModuleItemLabels labels(graph);
      FillItemCharts(graph, labels, nullptr);
      changed = true;
      break;
    }
    case kGraphFrequencyBars:
      FillWordFrequencyChart(graph, layout);
      changed = true;
      break;
    default: {
      TGraphAlongTextOptions options;
      options.keepPlots = densityStep;
      options.layout = layout;
      ComputeAlongText(graph, changed, redo, options);
      break;
    }
  }
}

int32_t GraphLegendEntryAt(const Rect& band, int32_t removable, Point point) {
  if (removable < 1 || !Inside(band, point)) return 0;
  const int32_t cells = std::max(1, (band.right - band.left) / kGraphLegendPitch);
  for (int32_t n = 1; n <= removable; ++n) {
    const int32_t row = (n - 1) / cells + 1;
    const int32_t column = (n - 1) % cells;
    const int32_t left = band.left + column * kGraphLegendPitch;
    const int32_t top = band.top + (row - 1) * kGraphLegendCellHeight;
    if (point.h >= left && point.h < left + kGraphLegendCellWidth && point.v >= top &&
        point.v < top + kGraphLegendCellHeight)
      return n;
  }
  return 0;
}

int64_t GraphWordPositionAt(int64_t total, int16_t left, int16_t right, double zoom, int32_t offset, int32_t h) {
  const int64_t width = std::llround((static_cast<double>(right) - left) * zoom);
  // A plot too narrow to place anything along maps every point to the start
  // (and never divides by zero or a negative width).
  if (width <= 3 || total <= 0) return 0;
  const double at = static_cast<double>(total) * (static_cast<double>(h) - 1 - left + offset) / (width - 3);
  return std::clamp<int64_t>(std::llround(at), 0, total);
}

int32_t GraphVerseOfWord(const std::vector<int64_t>& verseStarts, int32_t first, int64_t word) {
  const int32_t count = static_cast<int32_t>(verseStarts.size());
  if (count < 1) return 0;
  int32_t v = std::clamp(first, 1, count);
  // Started past the word: back in steps of 100 first.
  while (v > 1 && verseStarts[static_cast<size_t>(v - 1)] >= word) v = std::max(v - 100, 1);
  // The last verse starting before the word, the text's last verse included.
  for (const int32_t step : {100, 1})
    while (v + step <= count && verseStarts[static_cast<size_t>(v + step - 1)] < word) v += step;
  return v;
}

int32_t GraphNearestHit(const std::vector<int64_t>& refs, int64_t verse) {
  if (refs.empty()) return 0;
  const auto at = std::lower_bound(refs.begin(), refs.end(), verse);
  int32_t n = at == refs.end() ? static_cast<int32_t>(refs.size()) : static_cast<int32_t>(at - refs.begin()) + 1;
  if (n >= 2 && verse - refs[static_cast<size_t>(n - 2)] < std::llabs(refs[static_cast<size_t>(n - 1)] - verse)) --n;
  return n;
}

std::u16string GraphDetailValue(int16_t kind, bool normalised, bool percentage, int32_t countClass, double x,
                                double value) {
  if (kind == kGraphPieChart && normalised && countClass == kGraphByModuleClass)
    return AnsiToUStr(FloatToFixedStr(2, true, value / 100.0));
  if (kind == kGraphPieChart && percentage) return AnsiToUStr(FloatToFixedStr(1, true, x / 3.6)) + u"%";
  const int64_t whole = std::llround(value);
  if (whole == 1) return GraphListText(kDetailsList, kOneHitEntry);
  const std::u16string count = AnsiToUStr(std::to_string(whole));
  std::u16string text = GraphListText(kDetailsList, kHitsEntry);
  // Without its text (or a text without the count's place) the count shows
  // alone rather than a word without its number.
  const size_t at = text.find(u"%@");
  if (at == std::u16string::npos) return count;
  return text.replace(at, 2, count);
}

TNewGraphDocView::TNewGraphDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TDocumentView(parent, model, bounds), fSelf(std::make_shared<TNewGraphDocView*>(this)) {
  AttachDoc(dynamic_cast<TNewGraphDoc*>(model));
}

void TNewGraphDocView::AttachDoc(TNewGraphDoc* doc) {
  if (doc == nullptr || doc == fDoc) return;
  fDoc = doc;
  TGraphData* graph = fDoc->Graph();
  fLayout = graph->fDataView.get();
  fDrawing = std::make_unique<TGraphDrawing>(graph, fLayout, fDoc->fSearchResults.get(), fDoc->fSearchDoc);
  fDrawnResults = fDoc->fSearchResults.get();
  graph->fView = this;
  fDoc->SetCompute(std::make_unique<TGraphViewCompute>(fSelf));
}

TNewGraphDocView::~TNewGraphDocView() {
  // The window may be half gone already (it frees its view as it goes):
  // only the cell its fill shares with the view is cleared.
  *fSelf = nullptr;
  if (gGraphViewHooks.gone != nullptr) gGraphViewHooks.gone(this);
}

void TNewGraphDocView::SetBounds(const Rect& r) {
  TDocumentView::SetBounds(r);
  // A resized window draws its plots laid out for its new size.
  PlaceGraph();
  if (fDoc != nullptr && fDoc->fComputed) LayoutGraph();
  if (gGraphViewHooks.placed != nullptr) gGraphViewHooks.placed(this);
}

void TNewGraphDocView::Show(bool visible) {
  TDocumentView::Show(visible);
  if (gGraphViewHooks.placed != nullptr) gGraphViewHooks.placed(this);
}

void TNewGraphDocView::Invalidate() {
  TDocumentView::Invalidate();
  if (gGraphViewHooks.redraw != nullptr) gGraphViewHooks.redraw(this);
}

void TNewGraphDocView::LocalToGlobal(Point& p) {
  if (gGraphViewHooks.toScreen != nullptr) {
    gGraphViewHooks.toScreen(this, p);
    return;
  }
  TDocumentView::LocalToGlobal(p);
}

void TNewGraphDocView::SetRender(TRender* render) { fRender = render; }

bool TNewGraphDocView::JobRunning() const { return fDoc != nullptr && fDoc->fThreadJob != nullptr; }

std::string TNewGraphDocView::ChartSummary() const {
  if (fDoc == nullptr) return std::string();
  const TGraphPoints* points = fDoc->Graph()->Points();
  const TPtsGroupRec* plot = points != nullptr ? points->Plot(1) : nullptr;
  const int32_t bars = plot != nullptr ? plot->fNumPoints : 0;
  int64_t hits = 0;
  for (int32_t n = 1; n <= bars; ++n) hits += plot->fPoints->GetValue(n);
  return std::to_string(bars) + " bars, " + std::to_string(hits) + " hits, class " + std::to_string(fDoc->Class());
}

TGraphDrawing& TNewGraphDocView::Drawing() {
  TGraphData* graph = fDoc->Graph();
  if (fDrawnResults != fDoc->fSearchResults.get() || fDrawing->fThePoints != graph->Points()) {
    fDrawing = std::make_unique<TGraphDrawing>(graph, fLayout, fDoc->fSearchResults.get(), fDoc->fSearchDoc);
    fDrawnResults = fDoc->fSearchResults.get();
  }
  fDrawing->fSearchDoc = fDoc->fSearchDoc;
  return *fDrawing;
}

void TNewGraphDocView::GetGraphContent(Rect& r) {
  Rect local;
  GetLocalBounds(local);
  ContentBounds(*fDoc->Graph(), local, CompareWidth(), r);
}

void TNewGraphDocView::PlaceGraph() {
  if (fDoc == nullptr) return;
  TGraphData* graph = fDoc->Graph();
  graph->fView = this;
  Rect content;
  GetGraphContent(content);
  Rect plot = content;
  if (IsAlongText(fDoc->Kind())) {
    plot.left = Short(int64_t{content.left} + kPlotInsetH);
    plot.right = Short(int64_t{content.right} - kPlotInsetH);
    plot.top = Short(int64_t{content.top} + kPlotInsetTop);
    plot.bottom = Short(int64_t{content.bottom} - kPlotInsetBottom);
  } else {
    // The row under the band is the back button's (and its label's) while
    // earlier results exist: the chart starts below it.
    plot.top = Short(int64_t{content.top} + kChartInsetTop);
    plot.bottom = Short(int64_t{content.bottom} - kChartInset);
    if (fDoc->Kind() != kGraphPieChart) plot.right = Short(int64_t{content.right} - kChartInsetRight);
  }
  if (plot.right < plot.left) plot.right = plot.left;
  if (plot.bottom < plot.top) plot.bottom = plot.top;
  fLayout->fPlotArea = plot;
  if (IsAlongText(fDoc->Kind())) {
    const int64_t width = std::llround((plot.right - plot.left) * static_cast<double>(fLayout->fZoom));
    fLayout->fScrollMax = static_cast<int32_t>(std::max<int64_t>(width - (plot.right - plot.left), 0));
    fLayout->fScrollH = std::clamp(fLayout->fScrollH, 0, fLayout->fScrollMax);
  }
}

void TNewGraphDocView::LayoutGraph() {
  if (fDoc != nullptr && fRender != nullptr) Layout(*fDoc->Graph(), *fRender, fLayout->fZoom);
}

void TNewGraphDocView::ArrangeControls() {
  // The window arranges its views once their zones have their places.
  if (gGraphViewHooks.placed != nullptr) gGraphViewHooks.placed(this);
  if (fCompareView != nullptr) {
    Rect local;
    GetLocalBounds(local);
    fCompareView->Place(Rect{Short(int64_t{local.top} + kGraphBandHeight + 1), local.left, local.bottom,
                             Short(int64_t{local.left} + fCompareBrowser->fWidth)});
  }
  PlaceGraph();
  if (fDoc != nullptr && fDoc->fComputed) LayoutGraph();
  if (fDoc != nullptr) fDoc->UpdateScrollZoomButtons();
  LayoutControls();
}

void TNewGraphDocView::Draw(bool& drawn) {
  drawn = false;
  if (fRender == nullptr || fDoc == nullptr) return;
  TRender& render = *fRender;
  Rect local;
  GetLocalBounds(local);
  const bool active = IsInActiveWindow();
  render.SaveState();
  RGBColor back;
  GetThemeBkgrColor(3, active, back);
  render.SetBackColor(back);
  render.DoEraseRect(local);
  // The themed line under the control band.
  RGBColor line;
  GetThemeBkgrColor(3, !active, line);
  line.red = static_cast<uint16_t>(line.red * 3 / 4);
  line.green = static_cast<uint16_t>(line.green * 3 / 4);
  line.blue = static_cast<uint16_t>(line.blue * 3 / 4);
  render.SetForeColor(line);
  render.MoveTo(local.left, local.top + kGraphBandHeight);
  render.LineTo(local.right, local.top + kGraphBandHeight);
  if (fLayout->fTitleHeight > 0) {
    const Rect band{Short(int64_t{local.bottom} - fLayout->fTitleHeight), local.left, local.bottom, local.right};
    render.SetBackColor(back);
    render.DoEraseRect(band);
  }
  DrawContent(PointF{0, 0}, false, 0);
  if (fCompareView != nullptr) fCompareView->Draw(render, active);
  DrawBand(render);
  if (HasCompareToggle()) {
    // The disclosure triangle: pointing right while closed, down while open.
    const Rect t = CompareToggleRect();
    RGBColor mark{0x4000, 0x4000, 0x4000};
    render.SetForeColor(mark);
    const float cx = (t.left + t.right) / 2.0f;
    const float cy = (t.top + t.bottom) / 2.0f;
    for (int i = 0; i <= 4; ++i) {
      if (fCompareBrowser != nullptr) {
        render.MoveTo(cx - 4 + i, cy - 2 + i);
        render.LineTo(cx + 4 - i, cy - 2 + i);
      } else {
        render.MoveTo(cx - 2 + i, cy - 4 + i);
        render.LineTo(cx - 2 + i, cy + 4 - i);
      }
    }
  }
  render.RestoreState();
  drawn = true;
}

void TNewGraphDocView::DrawContent(PointF origin, bool printing, intptr_t arg) {
  (void)arg;
  if (fRender == nullptr || fDoc == nullptr) return;
  // A page shows the picture from its top, the band above it left off.
  if (printing && fPrint != nullptr) origin.v -= fPrintTop;
  fLayout->SetOrigin(origin);
  if (fDoc->fSearchResults != nullptr && fDoc->fComputed) {
    TGraphDrawing& drawing = Drawing();
    drawing.fActive = IsInActiveWindow();
    Rect local;
    GetLocalBounds(local);
    // The chart's title runs between the band's caption and its popups.
    int16_t right = local.left;
    int16_t limit = local.right;
    for (const TGraphBandItem& entry : fBand) {
      if (!entry.shown) continue;
      if (entry.item == kGraphCaptionItem || entry.item == kGraphOptionsItem) right = std::max(right, entry.frame.right);
      if (entry.item == kGraphClassItem || entry.item == kGraphResultTypeItem) limit = std::min(limit, entry.frame.left);
    }
    switch (fDoc->Kind()) {
      case kGraphBarChart:
      case kGraphFrequencyBars: drawing.DrawWordChart(*fRender, right, limit, CompareWidth()); break;
      case kGraphPieChart: drawing.DrawPieChart(*fRender, right, limit, CompareWidth()); break;
      default:
        drawing.DrawBackground(*fRender, CompareWidth());
        drawing.DrawDistribution(*fRender, right, limit, CompareWidth(), printing);
        break;
    }
  }
  fLayout->ClearOrigin();
}

int32_t TNewGraphDocView::HitTestLegend(Point p) {
  if (fDoc == nullptr) return 0;
  const TGraphPoints* points = fDoc->Graph()->Points();
  const int32_t plots = points != nullptr ? points->fNumPlots : 0;
  if (plots <= 1 || fLayout->fTitleHeight <= 0) return 0;
  Rect local;
  GetLocalBounds(local);
  const Rect band{Short(int64_t{local.bottom} - fLayout->fTitleHeight), local.left, local.bottom, local.right};
  const int32_t removable = fDoc->Kind() == kGraphAlongText ? plots - 1 : plots;
  return GraphLegendEntryAt(band, removable, p);
}

void TNewGraphDocView::AdjustCursor(const QuorvaEvent& event, Point p) {
  (void)event;
  int16_t cursor = kArrowCursor;
  if (BandItemAt(p) != 0) {
    cursor = kArrowCursor;
  } else if (HitTestLegend(p) > 0) {
    cursor = kGraphLegendCursor;
  } else if (fLayout != nullptr && fLayout->fSelectedItem > 0) {
    const TGraphPoints* points = fDoc->Graph()->Points();
    const bool moduleKey = points != nullptr && fLayout->fSelectedPlot >= 1 &&
                           fLayout->fSelectedPlot <= points->fPlotKeys.Count() &&
                           points->fPlotKeys.Get(fLayout->fSelectedPlot) == -1;
    cursor = fDoc->IsSearchAll() && !moduleKey ? int16_t{kArrowCursor} : kGraphItemCursor;
  }
  fCursor = cursor;
  SetCursorByID(cursor);
}

bool TNewGraphDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  if (fDoc == nullptr) return false;
  fHoverPoint = p;
  if (fCompareView != nullptr && (fCompareView->OnDivider(p) || fCompareView->Contains(p))) {
    int16_t cursor = 0;
    if (fCompareView->MouseMoved(p, cursor)) Invalidate();
    fCursor = cursor != 0 ? cursor : int16_t{kArrowCursor};
    SetCursorByID(fCursor);
    return true;
  }
  const int32_t item = fLayout->fSelectedItem;
  const int32_t plot = fLayout->fSelectedPlot;
  const int32_t title = fLayout->fPressedTitle;
  fLayout->fSelectedItem = 0;
  fLayout->fSelectedPlot = 0;
  fLayout->fPressedTitle = 0;
  if (!JobRunning() && GraphHasData(*fDoc)) {
    const TGraphData& graph = *fDoc->Graph();
    if (fDoc->Kind() == kGraphBarChart && fRender != nullptr) {
      HitTestWordChart(*fRender, graph, fLayout->fSelectedItem, fLayout->fSelectedPlot, p);
    } else if (fDoc->Kind() == kGraphPieChart) {
      HitTestPie(graph, fLayout->fSelectedItem, fLayout->fSelectedPlot, p);
      if (fRender != nullptr) HitTestPieTitle(*fRender, graph, fLayout->fPressedTitle, p);
    }
  }
  if (item != fLayout->fSelectedItem || plot != fLayout->fSelectedPlot || title != fLayout->fPressedTitle) {
    Invalidate();
  }
  AdjustCursor(event, p);
  return TDocumentView::MouseMoved(event, p);
}

bool TNewGraphDocView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  if (fCompareView != nullptr && vertical != 0 && fCompareView->Contains(event.where)) {
    if (fCompareView->Wheel(vertical)) Invalidate();
    return true;
  }
  if (fDoc == nullptr || !IsAlongText(fDoc->Kind())) return false;
  bool used = false;
  if (vertical != 0) {
    fDoc->DoZoom(vertical < 0, false);
    used = true;
  }
  if (horizontal != 0 && fLayout->fScrollMax > 0) {
    fLayout->fScrollH = std::clamp(fLayout->fScrollH - horizontal, 0, fLayout->fScrollMax);
    used = true;
  }
  if (!used) return false;
  ArrangeControls();
  Invalidate();
  WriteDebugLog("Graph zoomed: " + ScrollText(*fLayout));
  return true;
}

bool TNewGraphDocView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                        TDictionary* options) {
  (void)clickPoint;
  (void)subMenus;
  (void)options;
  if (menu == nullptr) return true;
  // The band's popups show their own menus.
  if (itemNumber != 0) {
    if (fDoc == nullptr) return false;
    fDoc->FillItemMenu(itemNumber, menu);
    return true;
  }
  AppendListMenuItem(menu, kCopyList, kCopyEntry);
  AppendListMenuItem(menu, kPrintList, kPrintEntry);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kSettingsList, kSettingsEntry);
  return true;
}

void TNewGraphDocView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                            TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  (void)menuNumber;
  (void)clickPoint;
  (void)subMenus;
  (void)options;
  if (itemNumber != 0) {
    if (item >= 1) ChooseBandMenuLine(itemNumber, item);
    return;
  }
  if (item < 1) return;
  TPendingCommand command;
  command.set = true;
  switch (item) {
    case 1: command.menu = kCopyCommand; command.item = kCopyItem; break;
    case 2: command.menu = kPrintCommand; command.item = kPrintItem; break;
    case 4: command.menu = kGraphSettingsMenu; command.item = kGraphSettingsItem; break;
    default: command.set = false; break;
  }
  if (command.set && gPendingCommandHook != nullptr) gPendingCommandHook(command);
  std::string text;
  if (menu != nullptr) GetMenuItemTextMac(menu, item, text);
  (void)itemNumber;
  NotifyTutorial("rightClick", text, this, nullptr, 0);
}

void TNewGraphDocView::MakeDocCurrent() {
  auto* window = dynamic_cast<TWindow*>(GetWindow());
  if (fDoc == nullptr || window == nullptr) return;
  TZone* zone = nullptr;
  if (window->IsWorkspace() && FindZoneOfDocument(window, fDoc, zone)) window->SetActiveZone(zone);
  window->SetTarget(fDoc);
}

void TNewGraphDocView::RightClick(const QuorvaEvent& event) {
  // The menu's commands (copy, print, settings) act on the window's current
  // document: the graph, not the search beside it.
  MakeDocCurrent();
  if (!ShowContextMenu(event, 0)) return;
  // The choice is left as the program's pending command; nothing else runs
  // it once the menu has closed.
  if (TApplication* app = TheApplication()) app->DoCommandEvent(event);
}

bool TNewGraphDocView::GetClickedDocument(Point p, TQuorvaModel*& document) {
  if (fLayout == nullptr || !Inside(fLayout->fPlotArea, p)) return false;
  document = fDoc;
  return true;
}

void TNewGraphDocView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  (void)p;
  (void)event;
  (void)autoScrollOff;
  trackingKind = 0;
  const Point at{Short(std::lround(p.v)), Short(std::lround(p.h))};
  if (fCompareView != nullptr && fCompareView->OnDivider(at) && fDoc != nullptr) {
    // The divider stays between 50 from the view's left and where the graph
    // keeps the window's least width.
    Rect local;
    GetLocalBounds(local);
    fDragLimits = local;
    fDragLimits.top = Short(int64_t{local.top} - 38);
    fDragLimits.left = Short(int64_t{local.left} + 50);
    fDragLimits.right =
        Short(int64_t{local.right} + fCompareBrowser->fWidth - fDoc->GetMinWindowExtent(false));
    fDragPoint = at.h;
    trackingKind = kCompareDividerTracking;
    return;
  }
  if (const int16_t item = BandItemAt(at); item != 0) {
    // The slider follows the mouse from the press on; other items act on
    // the click.
    const TGraphBandItem* entry = FindGraphBandItem(fBand, item);
    if (item == kGraphDensityItem && entry != nullptr && entry->enabled) {
      trackingKind = kGraphSliderTracking;
      TrackSlider(at.h);
    }
    return;
  }
  if (fDoc != nullptr && IsAlongText(fDoc->Kind()) && fLayout->fScrollMax > 0 && HitTestLegend(Point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)}) == 0)
    trackingKind = kGraphDragTracking;
}

void TNewGraphDocView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  handled = false;
  if (trackingKind == kCompareDividerTracking && fCompareBrowser != nullptr) {
    handled = true;
    const Point at{Short(std::lround(current.v)), Short(std::lround(current.h))};
    int32_t step = 0;
    if (!GetDividerDeltaOK(fDragLimits, fDragPoint, step, false, at) || step == 0) return;
    fCompareBrowser->fWidth = std::max(fCompareBrowser->fWidth + step, 1);
    fDragPoint = Short(int64_t{fDragPoint} + step);
    ArrangeControls();
    Invalidate();
    return;
  }
  if (trackingKind == kGraphSliderTracking) {
    handled = true;
    TrackSlider(static_cast<int32_t>(std::lround(current.h)));
    return;
  }
  if (trackingKind != kGraphDragTracking || fDoc == nullptr) return;
  handled = true;
  const int32_t moved = static_cast<int32_t>(std::lround(current.h - previous.h));
  const int32_t offset = std::clamp(fLayout->fScrollH - moved, 0, fLayout->fScrollMax);
  if (offset == fLayout->fScrollH) return;
  fLayout->fScrollH = offset;
  SetCursorByID(kGraphDragCursor);
  fCursor = kGraphDragCursor;
  ArrangeControls();
  Invalidate();
}

void TNewGraphDocView::MouseUp(PointF p, int16_t trackingKind) {
  (void)p;
  if (trackingKind == kCompareDividerTracking) {
    SetCursorByID(kArrowCursor);
    fCursor = kArrowCursor;
    if (fCompareBrowser != nullptr)
      WriteDebugLog("Compare browser widened to " + std::to_string(fCompareBrowser->fWidth));
    return;
  }
  if (trackingKind == kGraphDragTracking) {
    SetCursorByID(kArrowCursor);
    if (fCursor == kGraphDragCursor) WriteDebugLog("Graph dragged: " + ScrollText(*fLayout));
    fCursor = kArrowCursor;
  }
}

void TNewGraphDocView::NarrowFromClick(int32_t item, const QuorvaEvent& event) {
  bool tagged = false;
  bool syntax = false;
  fDoc->GetTagFlags(tagged, syntax);
  const TGraphData& graph = *fDoc->Graph();
  if (event.shift || fDoc->fSearchResults == nullptr) return;
  // Results without tags cannot be narrowed by them: the clicked element is
  // searched for in a job, whose results become the window's.
  if (!tagged) {
    if (StartGraphClickJob(*fDoc, item)) {
      WriteDebugLog("Graph click job started for item " + std::to_string(item));
      Invalidate();
    }
    return;
  }
  const TGraphPoints* points = graph.Points();
  if (points == nullptr || points->fBarKeys == nullptr || item > points->fBarKeys->Count()) return;
  std::string text;
  std::string refused;
  if (!ElementSearchText(graph, item, tagged, text, false, false, refused)) return;
  std::unique_ptr<TSearchResults> narrower = fDoc->fSearchResults->Clone();
  if (narrower == nullptr) return;
  const std::string before = ChartSummary();
  if (narrower->fSortTypes == nullptr) narrower->fSortTypes = std::make_unique<TSortTypeArray>();
  if (narrower->fValues == nullptr) narrower->fValues = std::make_unique<TLongIntArray>();
  narrower->fSortTypes->Add(static_cast<ESortType>(fDoc->Class()));
  narrower->fValues->Add(points->fBarKeys->Get(item));
  narrower->fEntryText = text;
  fDoc->PushResults(std::move(narrower));
  fDoc->ChooseClass();
  fDoc->Recompute(false);
  Invalidate();
  WriteDebugLog("Graph narrowed to item " + std::to_string(item) + " \"" + text + "\" from " + before + " to " +
                ChartSummary());
}

void TNewGraphDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  handled = false;
  if (fDoc == nullptr) return;
  if (HasCompareToggle() && Inside(CompareToggleRect(), p)) {
    SetItemValue(this, kGraphCompareItem, fCompareBrowser == nullptr ? 1 : 0);
    ToggleCompareBrowser(fCompareBrowser == nullptr);
    handled = true;
    return;
  }
  if (fCompareView != nullptr && fCompareView->Contains(p)) {
    const int32_t plots = fDoc->Graph()->Points() != nullptr ? fDoc->Graph()->Points()->fPlotKeys.Count() : 0;
    fCompareView->Click(p);
    const int32_t now = fDoc->Graph()->Points() != nullptr ? fDoc->Graph()->Points()->fPlotKeys.Count() : 0;
    if (now != plots) WriteDebugLog("Compare browser: " + std::to_string(now) + " compared plots");
    Invalidate();
    handled = true;
    return;
  }
  if (const int16_t item = BandItemAt(p); item != 0) {
    handled = HitBandItem(item, event);
    return;
  }
  Rect content;
  GetGraphContent(content);
  const int16_t kind = fDoc->Kind();
  if (Inside(content, p) && GraphHasData(*fDoc)) {
    handled = true;
    if (kind == kGraphBarChart || kind == kGraphPieChart) {
      int32_t item = 0;
      int32_t plot = 0;
      if (kind == kGraphBarChart && fRender != nullptr)
        HitTestWordChart(*fRender, *fDoc->Graph(), item, plot, p);
      else if (kind == kGraphPieChart)
        HitTestPie(*fDoc->Graph(), item, plot, p);
      if (item > 0 && !fDoc->IsSearchAll()) NarrowFromClick(item, event);
      fDoc->UpdateCaption();
    }
  }
  if (!handled) {
    const int32_t entry = HitTestLegend(p);
    if (entry > 0) {
      TNewGraphDocView* self = this;
      RemoveKeptPlot(*fDoc->Graph(), entry, [self](TGraphData&) {
        self->PlaceGraph();
        self->LayoutGraph();
      });
      handled = true;
    }
  }
  if (handled) {
    ArrangeControls();
    Invalidate();
  }
}

int32_t TNewGraphDocView::PlotPositionAt(Point p) {
  if (fDoc == nullptr) return 0;
  if (fDoc->Graph()->fDocKind == kGraphFromToolSearch) return ToolPlotPositionAt(p);
  const TGraphData& graph = *fDoc->Graph();
  const TGraphPoints* points = graph.Points();
  auto* text = dynamic_cast<TVersion*>(graph.fModule);
  const TSearchResults* results = fDoc->fSearchResults.get();
  if (points == nullptr || points->fWordGroups == nullptr || text == nullptr || text->fTextList == nullptr ||
      results == nullptr || results->fRefList == nullptr)
    return 0;
  const int32_t groups = std::clamp(points->fNumWordGroups, 0, points->fWordGroups->Count());
  int64_t total = 0;
  for (int32_t g = 1; g <= groups; ++g) {
    const TWordGroupRec* group = points->fWordGroups->GetGroupRec(g);
    if (group != nullptr) total += std::max<int64_t>(int64_t{group->fValues[1]} - group->fValues[0], 0);
  }
  const Rect& plot = fLayout->fPlotArea;
  const int64_t word = GraphWordPositionAt(total, plot.left, plot.right, fLayout->fZoom, fLayout->fScrollH, p.h);
  // The word group holding the position, and the module's word there.
  int32_t groupIndex = std::max(groups, 1);
  int64_t before = 0;
  int64_t moduleWord = word;
  for (int32_t g = 1; g <= groups; ++g) {
    const TWordGroupRec* group = points->fWordGroups->GetGroupRec(g);
    const int64_t length = group != nullptr ? std::max<int64_t>(int64_t{group->fValues[1]} - group->fValues[0], 0) : 0;
    if (before + length >= word || g == groups) {
      groupIndex = g;
      moduleWord = word - before + (group != nullptr ? group->fValues[2] : 0);
      break;
    }
    before += length;
  }
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = text->fTextList->GetTable(true, err, count);
  if (err || starts == nullptr) return 0;
  count = std::min(count, starts->Count());
  std::vector<int64_t> verseStarts;
  verseStarts.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t n = 1; n <= count; ++n) verseStarts.push_back(starts->Get(n));
  std::vector<std::pair<int16_t, int16_t>> ranges;
  int32_t first = 1;
  if (ResolveSearchedRanges(*results, text, ranges) && groupIndex <= static_cast<int32_t>(ranges.size()))
    first = ranges[static_cast<size_t>(groupIndex - 1)].first + kGraphVerseBias;
  const int32_t entry = GraphVerseOfWord(verseStarts, first, moduleWord);
  const int64_t verse = int64_t{entry} - kGraphVerseBias;
  std::vector<int64_t> refs;
  const int32_t hits = results->fRefList->GetCount();
  refs.reserve(static_cast<size_t>(std::max(hits, 0)));
  for (int32_t n = 1; n <= hits; ++n) refs.push_back(results->fRefList->RefAt(n));
  return GraphNearestHit(refs, verse);
}

void TNewGraphDocView::DoubleClick(const QuorvaEvent& event, Point p) {
  if (fCompareView != nullptr && fCompareView->Contains(p)) {
    bool handled = false;
    Click(event, handled, p);
    return;
  }
  if (fDoc == nullptr || !IsAlongText(fDoc->Kind()) || fDoc->Graph()->fModule == nullptr) return;
  if (BandItemAt(p) != 0) return;
  if (!Inside(fLayout->fPlotArea, p) || fDoc->fSearchDoc == nullptr) return;
  const int32_t hit = PlotPositionAt(p);
  if (hit < 1) return;
  TDocument* search = fDoc->fSearchDoc;
  // The search comes forward in its window when the graph's window is the
  // one the user works in.
  if (IsInActiveWindow() && search->GetWindow() != nullptr) search->GetWindow()->SelectDocument(search, true, true);
  // The search counts positions in the list it shows, not in the results.
  const int32_t position = SearchPositionOfHit(hit);
  search->ScrollToPosition(position, true, false, false, true);
  WriteDebugLog("Graph took its search to hit " + std::to_string(hit) + " at position " + std::to_string(position));
}

void TNewGraphDocView::EnableControls(bool enabled) {
  TDocumentView::EnableControls(enabled);
  if (fCompareBrowser != nullptr) fCompareBrowser->fBarEnabled = enabled;
}

int16_t TNewGraphDocView::CompareWidth() const {
  return fCompareBrowser != nullptr ? Short(fCompareBrowser->fWidth) : int16_t{0};
}

bool TNewGraphDocView::HasCompareToggle() const {
  if (fDoc == nullptr) return false;
  const int16_t kind = fDoc->Kind();
  return (kind == kGraphAlongText || kind == kGraphBarChart || kind == kGraphPieChart) && fDoc->IsSearchAll();
}

Rect TNewGraphDocView::CompareToggleRect() const {
  // At the band's left, before the band's own controls.
  Rect local;
  GetLocalBounds(local);
  return Rect{Short(int64_t{local.top} + 3), Short(int64_t{local.left} + 4), Short(int64_t{local.top} + 19),
              Short(int64_t{local.left} + 20)};
}

void TNewGraphDocView::ToggleCompareBrowser(bool open) {
  if (fDoc == nullptr) return;
  if (open && fCompareBrowser == nullptr) {
    fCompareBrowser = std::make_unique<TNewCompareBrowser>(fDoc);
    fCompareView = std::make_unique<TCompareBrowserView>(fCompareBrowser.get());
    WriteDebugLog("Compare browser opened: " + std::to_string(fCompareBrowser->fRowKeys.Count()) + " rows");
  } else if (!open && fCompareBrowser != nullptr) {
    fCompareView.reset();
    fCompareBrowser.reset();
    WriteDebugLog("Compare browser closed");
  }
  ArrangeControls();
  Invalidate();
}
