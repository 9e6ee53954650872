#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_jobs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/control_factory.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/setting_descriptors.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/document_names.h"
#include "framework/target/file_dialogs.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "platform/windows/view.h"
#include "app/sessions/session_records.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "platform/text/string_lists.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_class_popups.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_intertext.h"
#include "search/analytics/graph/graph_export.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "search/analytics/graph/graph_window_record.h"
#include "search/analytics/long_text_doc.h"
#include "search/analytics/search_results.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kNameList = 500;
constexpr int16_t kTextsList = 400;
constexpr int16_t kOpenQuoteIndex = 122;
constexpr int16_t kCloseQuoteIndex = 123;
constexpr int16_t kHitWordsNameIndex = 254;
constexpr int16_t kVerseWordsNameIndex = 256;
constexpr int16_t kExportPromptIndex = 253;
constexpr int16_t kHitWordsTypeIndex = 252;
constexpr int16_t kVerseWordsTypeIndex = 255;
constexpr int16_t kChartSize = 4;
// How many classes a choice tries at most, whatever the popup holds.
constexpr int32_t kClassTrials = 64;

int16_t NameIndexOfKind(int16_t kind) {
  switch (kind) {
    case kGraphAlongText: return 103;
    case kGraphAlongTextByItem: return 104;
    case kGraphBarChart: return 108;
    case kGraphPieChart: return 109;
    case kGraphFrequencyBars: return 110;
    case kGraphTextComparison: return 112;
    default: return 103;
  }
}

bool IsLineKind(int16_t kind) {
  return kind == kGraphAlongText || kind == kGraphAlongTextByItem || kind == kGraphTextComparison;
}

bool HasClassPopup(int16_t kind) {
  return kind == kGraphAlongTextByItem || kind == kGraphBarChart || kind == kGraphPieChart ||
         kind == kGraphFrequencyBars;
}

// The plots counted without a view: nothing is placed.
class TPlainCompute : public TGraphCompute {
 public:
  void Compute(TNewGraphDoc& doc, bool densityStep, bool& changed, bool& redo) override {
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
        FillWordFrequencyChart(graph, TGraphLayoutStep());
        changed = true;
        break;
      default: {
        TGraphAlongTextOptions options;
        options.keepPlots = densityStep;
        ComputeAlongText(graph, changed, redo, options);
        break;
      }
    }
  }
};

// What a module carries for the count classes: tags, syntax data.
void ModuleData(const TProtoVersion* module, bool& tagged, bool& syntax) {
  tagged = module != nullptr && module->fTagged;
  const auto* text = dynamic_cast<const TVersion*>(module);
  syntax = text != nullptr && text->HasSyntaxModules();
}

std::u16string QuoteMark(int16_t index) {
  std::u16string text;
  GetListString(kTextsList, index, text);
  return text.substr(0, 1);
}

}  // namespace

TNewGraphDoc::TNewGraphDoc(TQuorvaModel* owner, int16_t kind, TStatInfo* statInfo, const TGraphWindowRecord* restored,
                           const Rect& screenRect)
    : TProtoGraphDoc(owner, kGraphDocKind), fComparedModules(nullptr), fScreenRect(screenRect) {
  const bool fromRecord = restored != nullptr && restored->display != nullptr;
  if (fromRecord) kind = restored->display->thetype;
  if (kind < kGraphAlongText) kind = kGraphAlongText;
  if (statInfo != nullptr) {
    fStatInfo = statInfo;
    fStatInfo->AddGraphWindow(this);
    fSearchDoc = statInfo->fOwner;
    fSearchResults = std::make_unique<TSearchResults>();
    if (fSearchDoc != nullptr) fSearchResults->FillFromWindow(fSearchDoc);
  }
  const int16_t docKind = fSearchDoc != nullptr ? fSearchDoc->GetDocKind() : 0;
  fGraphData = std::make_unique<TGraphData>(kind, fSearchResults.get(), fStatInfo, kChartSize, docKind);
  TakeModule();
  fGraphData->InitDisplay(fromRecord ? restored->display.get() : nullptr, fromRecord);
  fGraphData->fDisplay->thetype = kind;
  fGraphData->Points()->ResetPlotKeys();
  if (GetView() != nullptr) fGraphData->fView = GetView();
  if (!fromRecord) SetWindowName();
  CreateControls(fromRecord);
  if (fromRecord) {
    TakeKeptPlots(*restored);
    if (restored->hasRect) fScreenRect = restored->rect;
    TGraphicsDisplayRec& display = *fGraphData->fDisplay;
    fAutoNamed = !display.suppressnameupdate;
    fGraphData->fDataView->fScrollH = std::max(display.offseth, 0);
    display.offseth = 0;
    if (display.zoomnumber > 0) fGraphData->fDataView->fZoom = GraphZoomFromNumber(display.zoomnumber);
    display.zoomnumber = 0;
  } else {
    fAutoNamed = true;
  }
  UpdateDensityRange();
  UpdatePriorButtons();
  UpdateScrollZoomButtons();
  if (!fromRecord) {
    if (Class() == 0) ChooseClass();
    Recompute(false);
  }
}

TNewGraphDoc::~TNewGraphDoc() {
  // A running job is stopped and joined before anything it reads goes.
  StopGraphJob(*this);
  fPriorResults.clear();
  if (fStatInfo != nullptr) {
    fStatInfo->StoreClosedWindowRect(TStatInfo::kOtherAnalysisGroup, ScreenRect());
    fStatInfo->RemoveGraphWindow(this);
  }
}

// ---- the graph ------------------------------------------------------------------

int16_t TNewGraphDoc::Kind() const { return fGraphData->fGraphKind; }

int32_t TNewGraphDoc::Class() const { return fGraphData->fDisplay->theclass; }

void TNewGraphDoc::SetClass(int32_t countClass) {
  fGraphData->fDisplay->theclass = countClass;
  fGraphData->fCountClass = countClass;
}

bool TNewGraphDoc::IsSearchAll() const {
  return fSearchDoc != nullptr && fGraphData->fDocKind == kGraphFromLibrarySearch;
}

bool TNewGraphDoc::IsSearchAllLineGraph() const {
  const int16_t kind = Kind();
  return (kind == kGraphAlongText || kind == kGraphBarChart || kind == kGraphPieChart) && IsSearchAll();
}

void TNewGraphDoc::GetTagFlags(bool& tagged, bool& syntax) const {
  tagged = syntax = false;
  if (fSearchResults == nullptr) return;
  const int32_t flags = fSearchResults->GetModuleFlags();
  tagged = (flags & kResultsTaggedFlag) != 0;
  syntax = (flags & kResultsSyntaxFlag) != 0;
  if (tagged && syntax && HasClassPopup(Kind())) {
    // The result-type popup picks one of the two.
    tagged = fControls.resultType == 1;
    syntax = !tagged;
  }
}

int32_t TNewGraphDoc::ClassToPopupPosition(int32_t countClass) const {
  bool tagged = false;
  bool syntax = false;
  GetTagFlags(tagged, syntax);
  return GraphClassToPosition(countClass, Kind(), tagged, IsSearchAll());
}

int32_t TNewGraphDoc::PopupPositionToClass(int32_t position) const {
  bool tagged = false;
  bool syntax = false;
  GetTagFlags(tagged, syntax);
  return GraphPositionToClass(position, Kind(), tagged, IsSearchAll());
}

int32_t TNewGraphDoc::ClassPopupCount() const {
  TGraphClassMenuFacts facts;
  facts.kind = Kind();
  facts.searchAll = IsSearchAll();
  facts.hasResults = fSearchResults != nullptr;
  GetTagFlags(facts.tagged, facts.syntax);
  facts.entryMode = fSearchResults != nullptr ? fSearchResults->fEntryMode : 0;
  return static_cast<int32_t>(GraphClassMenuEntries(facts).size());
}

int32_t TNewGraphDoc::NextClass(int32_t countClass) const {
  bool tagged = false;
  bool syntax = false;
  GetTagFlags(tagged, syntax);
  int32_t next = countClass == 0 ? 6 : countClass + 1;
  if (fSearchResults != nullptr && tagged) {
    static const std::vector<int32_t> kGreekOrder = {1, 5, 13, 10, 6, 7, 8, 11, 12, 9, 14, 15, 16};
    static const std::vector<int32_t> kOtherOrder = {1, 5, 11, 12, 8, 6, 7, 10, 13};
    const int16_t mode = fSearchResults->fEntryMode;
    const std::vector<int32_t>& order = mode == 1 || mode == 2 ? kGreekOrder : kOtherOrder;
    next = countClass + 1;
    const auto at = std::find(order.begin(), order.end(), countClass);
    if (at != order.end()) next = at + 1 != order.end() ? *(at + 1) : order.front();
  }
  if (ClassToPopupPosition(next) > ClassPopupCount()) next = PopupPositionToClass(1);
  return next;
}

bool TNewGraphDoc::FirstPlotUseful() const {
  const TGraphPoints& points = *fGraphData->Points();
  const TPtsGroupRec* plot = points.Plot(1);
  if (plot == nullptr || plot->fNumPoints <= 1 || plot->fPoints->Count() < 2) return false;
  switch (Kind()) {
    case kGraphBarChart: return plot->fPoints->GetValue(2) > 0.05 * points.fMaxValue;
    case kGraphPieChart: return plot->fPoints->GetX(1) < 288.0f;
    default: return true;
  }
}

void TNewGraphDoc::ChooseClass() {
  const int16_t kind = Kind();
  if (kind == kGraphFrequencyBars) {
    if (Class() <= 0) SetClass(1);
    Recompute(false);
    return;
  }
  bool tagged = false;
  bool syntax = false;
  GetTagFlags(tagged, syntax);
  if (tagged && syntax) tagged = syntax = false;
  if (!tagged) {
    SetClass(syntax ? 6 : 2);
    return;
  }
  if (Class() >= 1 && !GetBoolSetting(kSettingAutoSwitchAnalyticsClass) && !IsSearchAll()) {
    Recompute(false);
    return;
  }
  if (kind == kGraphAlongTextByItem || kind == kGraphBarChart || kind == kGraphPieChart) {
    const int32_t before = Class();
    const int32_t first = NextClass(0);
    int32_t tried = first;
    bool accepted = false;
    // The trial order may leave the popup and come back elsewhere: a bound
    // keeps the search for a class finite.
    for (int32_t n = 0; n < kClassTrials; ++n) {
      SetClass(tried);
      fControls.classPosition = ClassToPopupPosition(tried);
      Recompute(false);
      if (FirstPlotUseful()) {
        accepted = true;
        break;
      }
      tried = NextClass(tried);
      if (tried == first) break;
    }
    if (!accepted) {
      SetClass(before != 0 ? before : first);
      fControls.classPosition = ClassToPopupPosition(Class());
      Recompute(false);
    }
  }
}

void TNewGraphDoc::ComputeNow(bool densityStep, bool& changed, bool& redo) {
  if (fCompute == nullptr) fCompute = std::make_unique<TPlainCompute>();
  fGraphData->fResults = fSearchResults.get();
  fCompute->Compute(*this, densityStep, changed, redo);
}

void TNewGraphDoc::Recompute(bool densityStep) {
  ++fRecomputes;
  const int16_t kind = Kind();
  TGraphPoints& points = *fGraphData->Points();
  if (IsLineKind(kind)) {
    if (kind == kGraphAlongTextByItem && !densityStep) {
      points.fNumPlots = 1;
      fControls.classPosition = ClassToPopupPosition(Class());
    }
    if (kind == kGraphAlongText && (fKeepPlot || fShiftKeeps) && points.fNumPlots < kGraphMaxPlots) {
      fGraphData->fKeptPlots = points.fNumPlots;
      fKeepPlot = false;
    }
  } else if (kind == kGraphBarChart || kind == kGraphPieChart) {
    fControls.classPosition = ClassToPopupPosition(Class());
  }
  bool changed = false;
  bool redo = false;
  ComputeNow(densityStep, changed, redo);
  if (redo) ComputeNow(densityStep, changed, redo);
  if (changed && kind == kGraphAlongText) {
    fControls.keepEnabled = points.fNumPlots < kGraphMaxPlots;
    fControls.clearEnabled = points.fNumPlots > 1;
  }
  if (kind == kGraphAlongText && points.fNumPlots >= kGraphMaxPlots) fControls.keepEnabled = false;
  if (IsLineKind(kind)) {
    // The legend takes the rows its plots need across the window (the plot
    // area is 35 in from either side).
    TGraphDataView& data = *fGraphData->fDataView;
    const int32_t width = data.fPlotArea.right - data.fPlotArea.left + 70;
    data.fTitleHeight = GraphLegendHeight(width, points.fNumPlots, fGraphData->fDisplay->showtotalplot);
  }
  fComputed = true;
  bool tagged = false;
  bool syntax = false;
  GetTagFlags(tagged, syntax);
  const int32_t shown = FirstPlotWithPoints(points.fPlotKeys, points.fPlots);
  const TPtsGroupRec* plot = points.Plot(std::max(shown, 1));
  const bool hasData = fThreadJob == nullptr && plot != nullptr && plot->fNumPoints > 1 &&
                       !(tagged && (Class() == 1000 || Class() == 1001));
  fControls.captionShown = (kind == kGraphBarChart || kind == kGraphPieChart) && hasData;
  UpdateCaption();
  if (TQuorvaView* view = GetView()) {
    SetItemDisabled(view, kGraphKeepItem, !fControls.keepEnabled);
    SetItemDisabled(view, kGraphClearItem, !fControls.clearEnabled);
    SetItemValue(view, kGraphClassItem, fControls.classPosition);
    ShowItem(view, kGraphCaptionItem, fControls.captionShown);
  }
}

void TNewGraphDoc::SetSearchResults(std::unique_ptr<TSearchResults> results) {
  fSearchResults = std::move(results);
  fGraphData->fResults = fSearchResults.get();
}

void TNewGraphDoc::SetSearchDoc(TDocument* search) {
  fSearchDoc = search;
  fGraphData->fDocKind = search != nullptr ? search->GetDocKind() : 0;
  if (search == nullptr) fGraphData->fModule = nullptr;
}

void TNewGraphDoc::LinkToSearch(TStatInfo* statInfo) {
  if (statInfo == nullptr || statInfo == fStatInfo) return;
  if (fStatInfo != nullptr) fStatInfo->RemoveGraphWindow(this);
  Link(statInfo);
  SetSearchDoc(statInfo->fOwner);
  TakeModule();
}

void TNewGraphDoc::SetCompute(std::unique_ptr<TGraphCompute> compute) { fCompute = std::move(compute); }

void TNewGraphDoc::TakeModule() {
  TObj* version = fSearchDoc != nullptr ? fSearchDoc->GetVersion() : nullptr;
  fGraphData->fModule = dynamic_cast<TProtoVersion*>(version);
}

TObj* TNewGraphDoc::GetVersion() { return fGraphData->fModule; }

void TNewGraphDoc::SetWindowName() {
  std::u16string insert;
  if (fSearchResults != nullptr)
    insert = u": " + QuoteMark(kOpenQuoteIndex) + fSearchResults->fQuorvaModelTitle + QuoteMark(kCloseQuoteIndex);
  SetNameFromList(this, kNameList, NameIndexOfKind(Kind()), insert, u"");
}

void TNewGraphDoc::TakeKeptPlots(const TGraphWindowRecord& restored) {
  if (restored.kept == nullptr || !restored.display->hassuperimposedplots) return;
  TGraphPoints& points = *fGraphData->Points();
  const TGraphPoints& kept = *restored.kept;
  points.fNumPlots = kept.fNumPlots;
  points.fRangeStart = kept.fRangeStart;
  points.fRangeEnd = kept.fRangeEnd;
  points.fRangeCount = kept.fRangeCount;
  points.fModuleName = kept.fModuleName;
  points.fRangeName = kept.fRangeName;
  points.fPlots.AssignClones(kept.fPlots);
  fGraphData->fKeptPlots = kept.fNumPlots;
  fControls.keepEnabled = kept.fNumPlots < kGraphMaxPlots;
  fControls.clearEnabled = kept.fNumPlots > 1;
}

void TNewGraphDoc::Link(TStatInfo* statInfo) {
  fStatInfo = statInfo;
  fGraphData->fStatInfo = statInfo;
  if (statInfo != nullptr) statInfo->AddGraphWindow(this);
}

// ---- controls -------------------------------------------------------------------

void TNewGraphDoc::CreateControls(bool restoring) {
  const int16_t kind = Kind();
  fControls = TGraphControlState{};
  if (HasClassPopup(kind)) {
    // The result-type popup starts at its first line, the tags.
    fControls.resultType = 1;
    fControls.classPosition = ClassToPopupPosition(Class());
    if (!restoring && ClassPopupCount() < fControls.classPosition) SetClass(0);
  }
}

void TNewGraphDoc::UpdatePriorButtons() {
  fControls.priorShown = !fPriorResults.empty();
  if (TQuorvaView* view = GetView()) {
    ShowItem(view, kGraphPriorItem, fControls.priorShown);
    ShowItem(view, kGraphPriorLabelItem, fControls.priorShown);
  }
}

void TNewGraphDoc::UpdateCaption() {
  bool tagged = false;
  bool syntax = false;
  ModuleData(fGraphData->fModule, tagged, syntax);
  fControls.captionIndex = GraphCaptionIndex(tagged, IsSearchAll(), Class());
  if (TQuorvaView* view = GetView()) SetItemTextResource(view, kGraphCaptionItem, fControls.captionIndex, kTextsList);
}

void TNewGraphDoc::UpdateScrollZoomButtons() {
  const TGraphDataView& data = *fGraphData->fDataView;
  fControls.scrollLeftShown = data.fScrollH > 0;
  fControls.scrollRightShown = data.fScrollH < data.fScrollMax;
  fControls.zoomOutEnabled = data.fZoom > kGraphZoomMin + kGraphZoomTolerance;
  fControls.zoomInEnabled = data.fZoom < kGraphZoomMax - kGraphZoomTolerance;
  if (TQuorvaView* view = GetView()) {
    ShowItem(view, kGraphScrollLeftItem, fControls.scrollLeftShown);
    ShowItem(view, kGraphScrollRightItem, fControls.scrollRightShown);
    SetItemDisabled(view, kGraphZoomOutItem, !fControls.zoomOutEnabled);
    SetItemDisabled(view, kGraphZoomInItem, !fControls.zoomInEnabled);
  }
}

void TNewGraphDoc::UpdateDensityRange() {
  const int16_t kind = Kind();
  if (kind != kGraphAlongText && kind != kGraphAlongTextByItem) return;
  const bool tool = fGraphData->fDocKind == kGraphFromToolSearch;
  int32_t low = 0;
  int32_t high = 0;
  GraphDensityRange(fSearchResults.get(), tool, low, high);
  TGraphicsDisplayRec& display = *fGraphData->fDisplay;
  if (!tool) {
    if (display.nwdsdensity < low) display.nwdsdensity = low;
    if (display.nwdsdensity > high) display.nwdsdensity = high;
    fDensityMin = low;
    fDensityMax = high;
  }
  fControls.sliderMin = DensityToSlider(low);
  fControls.sliderMax = DensityToSlider(high);
  fControls.sliderValue = DensityToSlider(display.nwdsdensity);
  if (TQuorvaView* view = GetView()) {
    SetItemMinimum(view, kGraphDensityItem, fControls.sliderMin);
    SetItemMaximum(view, kGraphDensityItem, fControls.sliderMax);
    SetItemValue(view, kGraphDensityItem, fControls.sliderValue);
  }
}

void TNewGraphDoc::KeepPlot() {
  fControls.keepEnabled = false;
  fKeepPlot = true;
  if (TQuorvaView* view = GetView()) SetItemDisabled(view, kGraphKeepItem, true);
}

void TNewGraphDoc::ClearKeptPlots() {
  fKeepPlot = false;
  DropKeptPlots(*fGraphData);
  fControls.clearEnabled = false;
  if (TQuorvaView* view = GetView()) SetItemDisabled(view, kGraphClearItem, true);
}

void TNewGraphDoc::ChooseClassPosition(int32_t position) {
  const int32_t chosen = PopupPositionToClass(position);
  // The intertext classes are chosen in their own dialog, which answers later.
  if (chosen == kGraphIntertextDialogClass && Kind() != kGraphFrequencyBars) {
    OpenGraphIntertextDialog(*this);
    return;
  }
  TakeClass(chosen);
}

void TNewGraphDoc::TakeClass(int32_t countClass) {
  const int32_t old = Class();
  if ((old == kGraphByModuleClass) != (countClass == kGraphByModuleClass)) fGraphData->Points()->ResetPlotKeys();
  fPriorClass = old;
  SetClass(countClass);
  fControls.classPosition = ClassToPopupPosition(countClass);
  UpdateCaption();
  Recompute(false);
}

TActionResult TNewGraphDoc::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind == knDoActionAfterIntertextDialog) {
    if (args.size() >= 3)
      if (const auto* chosen = std::get_if<int32_t>(&args[2])) {
        TakeClass(*chosen);
        const TStrArray* labels = fGraphData->Points()->fBarLabels1.get();
        std::string bars;
        for (int32_t n = 1; labels != nullptr && n <= labels->Count(); ++n) bars += (n > 1 ? ", " : "") + labels->Get(n);
        WriteDebugLog("Graph class from the intertext dialog: " + std::to_string(Class()) + ", " +
                      std::to_string(labels != nullptr ? labels->Count() : 0) + " bars: " + bars);
      }
    return 1;
  }
  if (kind == knIntertextDialogCancelled) {
    fControls.classPosition = ClassToPopupPosition(Class());
    if (TQuorvaView* view = GetView()) SetItemValue(view, kGraphClassItem, fControls.classPosition);
    return 1;
  }
  return TProtoGraphDoc::HandleActionResponse(kind, args);
}

void TNewGraphDoc::GetPictureRect(bool selectionOnly, bool flag, BWRect& r) {
  TProtoGraphDoc::GetPictureRect(selectionOnly, flag, r);
  if (IsLineKind(Kind()) && !selectionOnly) r.top += kGraphBandHeight;
}

void TNewGraphDoc::HideControlsForPicture(bool restore, bool& done) {
  TProtoGraphDoc::HideControlsForPicture(restore, done);
  done = true;
  fGraphData->fControlsShown = restore;
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  for (int16_t item = kGraphKeepItem; item <= kGraphScrollRightItem; ++item) {
    if (!GraphKindHasItem(Kind(), item)) continue;
    // Restored, an item shows as the document's state says.
    bool shown = restore;
    if (restore && (item == kGraphPriorItem || item == kGraphPriorLabelItem)) shown = fControls.priorShown;
    if (restore && item == kGraphCaptionItem) shown = fControls.captionShown;
    if (restore && item == kGraphScrollLeftItem) shown = fControls.scrollLeftShown;
    if (restore && item == kGraphScrollRightItem) shown = fControls.scrollRightShown;
    if (restore && (item == kGraphCompareItem || item == kGraphCompareLabelItem)) shown = IsSearchAllLineGraph();
    if (restore && item == kGraphResultTypeItem) shown = false;
    ShowItem(view, item, shown);
  }
  view->Invalidate();
}

void TNewGraphDoc::TrackDensity(int32_t sliderValue) {
  fGraphData->fDisplay->nwdsdensity = GraphSliderDensity(sliderValue);
  fControls.sliderValue = sliderValue;
  Recompute(true);
  RecomputeAxisMax(*fGraphData->Points(), true);
}

void TNewGraphDoc::ChooseOption(int32_t position) {
  const EGraphOption effect = ApplyGraphOption(Kind(), *fGraphData->fDisplay,
                                               IsSearchAll() && Class() == kGraphByModuleClass, position);
  switch (effect) {
    case EGraphOption::kNothing: break;
    case EGraphOption::kRebuildControls:
      if (TQuorvaView* view = GetView()) {
        RecreateItemControl(view, kGraphPriorLabelItem);
        if (IsLineKind(Kind())) {
          RecreateItemControl(view, kGraphScrollLeftItem);
          RecreateItemControl(view, kGraphScrollRightItem);
        } else {
          RecreateItemControl(view, kGraphCaptionItem);
        }
        RecreateItemControl(view, kGraphPriorItem);
      }
      Recompute(false);
      break;
    case EGraphOption::kRecompute: Recompute(false); break;
    case EGraphOption::kSettingsCommand:
      if (TApplication* app = TheApplication()) app->DoMenuCommand(kGraphSettingsMenu, kGraphSettingsItem);
      break;
    case EGraphOption::kExportHitWords: ExportText(kGraphHitWordsFormat); return;
    case EGraphOption::kExportVerseWords: ExportText(kGraphVerseWordsFormat); return;
  }
  if (TQuorvaView* view = GetView()) SetItemValue(view, kGraphOptionsItem, 0);
}

void TNewGraphDoc::PushResults(std::unique_ptr<TSearchResults> narrower) {
  if (narrower == nullptr) return;
  if (fSearchResults != nullptr) {
    fSearchResults->fUserValue = Class();
    fPriorResults.push_back(std::move(fSearchResults));
  }
  SetSearchResults(std::move(narrower));
  UpdatePriorButtons();
}

void TNewGraphDoc::GoBack() {
  if (fPriorResults.empty()) return;
  std::unique_ptr<TSearchResults> back = std::move(fPriorResults.back());
  fPriorResults.pop_back();
  const int32_t stored = back->fUserValue;
  SetSearchResults(std::move(back));
  if ((Class() == kGraphByModuleClass) != (stored == kGraphByModuleClass)) fGraphData->Points()->ResetPlotKeys();
  SetClass(stored);
  Recompute(false);
  UpdatePriorButtons();
  UpdateCaption();
}

void TNewGraphDoc::ScrollBy(int32_t direction) {
  fGraphData->fDataView->ScrollBy(direction);
  UpdateScrollZoomButtons();
  if (TQuorvaView* view = GetView()) view->ArrangeControls();
}

void TNewGraphDoc::DoZoom(bool smaller, bool alternate) {
  (void)alternate;
  TGraphDataView& data = *fGraphData->fDataView;
  const double old = data.fZoom;
  double next = smaller ? old / kGraphZoomStep : old * kGraphZoomStep;
  next = std::clamp(next, kGraphZoomMin, kGraphZoomMax);
  const double r = old > 0 ? next / old : 1.0;
  const double width = data.fPlotArea.right - data.fPlotArea.left;
  // The centre of the plot stays where it was.
  const double offset = std::round((r - 1.0) * width * 0.5 + r * data.fScrollH);
  const double maxOffset = std::round((next - 1.0) * width);
  data.fZoom = static_cast<float>(next);
  data.fScrollMax = static_cast<int32_t>(std::max(maxOffset, 0.0));
  data.fScrollH = static_cast<int32_t>(std::clamp(offset, 0.0, static_cast<double>(data.fScrollMax)));
  UpdateScrollZoomButtons();
  if (TQuorvaView* view = GetView()) view->ArrangeControls();
}

bool TNewGraphDoc::DoMenuCommand(int16_t command) {
  if (command == kGraphBackCommand) {
    GoBack();
    return true;
  }
  return TProtoGraphDoc::DoMenuCommand(command);
}

std::vector<TGraphMenuEntry> TNewGraphDoc::ClassMenuEntries() const {
  TGraphClassMenuFacts facts;
  facts.kind = Kind();
  facts.searchAll = IsSearchAll();
  facts.hasResults = fSearchResults != nullptr;
  GetTagFlags(facts.tagged, facts.syntax);
  facts.entryMode = fSearchResults != nullptr ? fSearchResults->fEntryMode : 0;
  facts.intertextDefined = fStatInfo != nullptr && !fStatInfo->fRerunWords.empty();
  facts.alignedData = fSearchResults != nullptr && GraphHasIntertextCounterpart(*this);
  return GraphClassMenuEntries(facts);
}

void TNewGraphDoc::FillItemMenu(int16_t item, TMenu* menu) {
  switch (item) {
    case kGraphClassItem: FillGraphMenu(menu, ClassMenuEntries()); return;
    case kGraphOptionsItem:
      FillGraphMenu(menu, GraphOptionsEntries(Kind(), *fGraphData->fDisplay,
                                              IsSearchAll() && Class() == kGraphByModuleClass));
      return;
    case kGraphResultTypeItem:
      FillGraphMenu(menu, {TGraphMenuEntry{9524, 7}, TGraphMenuEntry{9524, 8}});
      return;
    default: TProtoGraphDoc::FillItemMenu(item, menu);
  }
}

// ---- the search -----------------------------------------------------------------

void TNewGraphDoc::ResetResults() {
  // The search is going: nothing of it may be used after this, so the
  // window goes on as a graph without a search.
  if (fStatInfo != nullptr) fStatInfo->RemoveGraphWindow(this);
  fStatInfo = nullptr;
  fGraphData->fStatInfo = nullptr;
  SetSearchDoc(nullptr);
}

void TNewGraphDoc::SearchResultsChanged() {
  fPriorResults.clear();
  fGraphData->Points()->ResetPlotKeys();
  if (fSearchResults == nullptr) SetSearchResults(std::make_unique<TSearchResults>());
  if (fSearchDoc != nullptr) fSearchResults->FillFromWindow(fSearchDoc);
  fGraphData->fResults = fSearchResults.get();
  SearchSettingsChanged();
  UpdateDensityRange();
  TApplication* app = TheApplication();
  if (app == nullptr || !app->fRestoringSession) ChooseClass();
  if (HasClassPopup(Kind())) fControls.classPosition = ClassToPopupPosition(Class());
  UpdatePriorButtons();
  Recompute(false);
}

void TNewGraphDoc::SearchSettingsChanged() {
  TProtoVersion* before = fGraphData->fModule;
  TakeModule();
  TProtoVersion* now = fGraphData->fModule;
  const int16_t kind = Kind();
  if (now != before && now != nullptr &&
      (kind == kGraphAlongTextByItem || kind == kGraphBarChart || kind == kGraphPieChart)) {
    bool wasTagged = false;
    bool wasSyntax = false;
    bool tagged = false;
    bool syntax = false;
    ModuleData(before, wasTagged, wasSyntax);
    ModuleData(now, tagged, syntax);
    if (wasTagged && syntax && !tagged)
      SetClass(6);
    else if (wasSyntax && tagged)
      SetClass(1);
    else if (!tagged && !syntax)
      SetClass(2);
    fControls.classPosition = ClassToPopupPosition(Class());
    UpdateCaption();
  }
  if (fAutoNamed) SetWindowName();
}

void TNewGraphDoc::GetHelpTopic(int16_t& topic) {
  const int16_t kind = Kind();
  if (IsSearchAll()) {
    switch (kind) {
      case kGraphAlongText: topic = 136; return;
      case kGraphAlongTextByItem: topic = 137; return;
      case kGraphBarChart: topic = 138; return;
      case kGraphPieChart: topic = 139; return;
      default: topic = 0; return;
    }
  }
  switch (kind) {
    case kGraphAlongText: topic = 9; return;
    case kGraphAlongTextByItem: topic = 10; return;
    case kGraphBarChart: topic = 11; return;
    case kGraphPieChart: topic = 12; return;
    case kGraphFrequencyBars: topic = 13; return;
    default: topic = 0; return;
  }
}

// ---- saved state and copies ---------------------------------------------------------

void TNewGraphDoc::SaveToWorkspace(TFile* file, bool& error) {
  if (error) return;
  std::unique_ptr<TRecord> clone(fGraphData->fDisplay->Clone());
  auto* display = dynamic_cast<TGraphicsDisplayRec*>(clone.get());
  if (display == nullptr) {
    error = true;
    return;
  }
  const TGraphPoints& points = *fGraphData->Points();
  display->hassuperimposedplots = Kind() == kGraphAlongText && points.fNumPlots > 1;
  display->thetype = Kind();
  display->suppressnameupdate = !fAutoNamed;
  display->zoomnumber = GraphZoomNumber(fGraphData->fDataView->fZoom);
  display->offseth = fGraphData->fDataView->fScrollH;
  WriteGraphWindowRecord(file, *display, &points, error);
}

void TNewGraphDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  auto* text = dynamic_cast<TVersion*>(fGraphData->fModule);
  if (format == kGraphHitWordsFormat) {
    if (fSearchResults == nullptr) {
      error = true;
      return;
    }
    WriteGraphHitWords(file, text, *fSearchResults, error);
  } else if (format == kGraphVerseWordsFormat) {
    WriteGraphVerseWords(file, text, error);
  }
}

void TNewGraphDoc::ExportText(int16_t format) {
  if (fGraphData->fModule == nullptr) return;
  const bool hits = format == kGraphHitWordsFormat;
  std::string name = fGraphData->fModule->GetModuleName();
  std::string suffix;
  GetListStringMac(kTextsList, hits ? kHitWordsNameIndex : kVerseWordsNameIndex, suffix);
  std::string type;
  GetListStringMac(kTextsList, hits ? kHitWordsTypeIndex : kVerseWordsTypeIndex, type);
  TSaveFileInfoMgr dialog(GetWindow());
  TFile* file = nullptr;
  if (!dialog.AskForFile(type, name + suffix, kTextsList, kExportPromptIndex, 2, true, file) || file == nullptr)
    return;
  bool error = false;
  SaveToFile(format, file, error);
  dialog.fResult = !error;
  delete file;
}

Rect TNewGraphDoc::ScreenRect() {
  if (TWindow* window = GetWindow()) window->GetFrame(fScreenRect);
  return fScreenRect;
}

std::unique_ptr<TNewGraphDoc> TNewGraphDoc::MakeDuplicate(bool wholeWindow, TQuorvaModel* owner) {
  Rect rect = ScreenRect();
  rect.left = static_cast<int16_t>(rect.left + kGraphDuplicateOffset);
  rect.right = static_cast<int16_t>(rect.right + kGraphDuplicateOffset);
  rect.top = static_cast<int16_t>(rect.top + kGraphDuplicateOffset);
  rect.bottom = static_cast<int16_t>(rect.bottom + kGraphDuplicateOffset);
  TGraphWindowRecord state;
  std::unique_ptr<TRecord> clone(fGraphData->fDisplay->Clone());
  state.display.reset(dynamic_cast<TGraphicsDisplayRec*>(clone.release()));
  if (state.display == nullptr) return nullptr;
  state.display->thetype = Kind();
  state.display->hassuperimposedplots = false;
  auto copy = std::make_unique<TNewGraphDoc>(owner, Kind(), wholeWindow ? nullptr : fStatInfo, &state, rect);
  copy->fAutoNamed = fAutoNamed;
  const TGraphPoints& from = *fGraphData->Points();
  TGraphPoints& to = *copy->fGraphData->Points();
  if (Kind() == kGraphAlongText && from.fNumPlots > 1) {
    to.fPlots.AssignClones(from.fPlots);
    to.fMaxValue = from.fMaxValue;
    to.fNumPlots = from.fNumPlots;
    to.fRangeStart = from.fRangeStart;
    to.fRangeEnd = from.fRangeEnd;
    to.fRangeCount = from.fRangeCount;
    to.fModuleName = from.fModuleName;
    to.fRangeName = from.fRangeName;
    copy->fGraphData->fKeptPlots = fGraphData->fKeptPlots;
  }
  copy->fControls.keepEnabled = to.fNumPlots <= 6;
  copy->fControls.clearEnabled = to.fNumPlots >= 2;
  if (!wholeWindow) {
    copy->Recompute(false);
    copy->SearchSettingsChanged();
  }
  return copy;
}

void TNewGraphDoc::Duplicate() {
  TWorkspace* workspace = GraphWindowWorkspace(nullptr);
  if (workspace == nullptr) return;
  TApplication* app = TheApplication();
  std::unique_ptr<TNewGraphDoc> copy =
      MakeDuplicate(app != nullptr && app->fDuplicatingWindow, workspace->GetRootModel());
  if (copy != nullptr) PlaceGraphWindow(copy.release(), workspace);
}

TWorkspace* GraphWindowWorkspace(TWorkspace* into) { return TLongTextDoc::TargetWorkspace(into); }

bool PlaceGraphWindow(TNewGraphDoc* doc, TWorkspace* workspace) {
  if (doc == nullptr) return false;
  if (workspace == nullptr || !workspace->AddDocument(doc)) {
    delete doc;
    return false;
  }
  if (TQuorvaView* view = doc->GetView()) doc->Graph()->fView = view;
  doc->ShowWindow();
  return true;
}

bool OpenGraphWindowRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                           const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  (void)code;
  made = nullptr;
  ok = true;
  TGraphWindowRecord record;
  // Sessions this program writes keep window rectangles outside the record.
  if (!ReadGraphWindowRecord(buffer, pos, swap, false, record)) return false;
  if (request.fMode == ESessionOpenMode::kSkip) return true;
  TWorkspace* workspace = GraphWindowWorkspace(request.fInto);
  if (workspace == nullptr) return false;
  auto* doc = new TNewGraphDoc(workspace->GetRootModel(), record.display->thetype, nullptr, &record);
  if (!PlaceGraphWindow(doc, workspace)) return false;
  made = doc;
  WriteDebugLog("Graph window restored");
  return true;
}

void WriteGraphWindowSessionRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* doc = dynamic_cast<TNewGraphDoc*>(document);
  if (doc == nullptr) {
    error = true;
    return;
  }
  WriteScratchRecord("quorvandel-graph", swap, buffer, pos, error,
                     [doc](TFile* file, bool& failed) { doc->SaveToWorkspace(file, failed); });
}
