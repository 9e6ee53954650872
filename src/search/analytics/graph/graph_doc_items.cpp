// The items of the hit-graph window's band: their descriptions, and what a
// click or a drag on each does. The state they show is the document's.

#include <algorithm>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/item_operations.h"
#include "panes/browse/word_stat_arrays.h"
#include "platform/data/dialog_items.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kBandList = 8300;
constexpr int16_t kKeepTitle = 16;
constexpr int16_t kClearTitle = 17;
constexpr int16_t kGroupsTitle = 18;
constexpr int16_t kClassTitle = 19;
constexpr int16_t kActionsTitle = 47;
constexpr int16_t kCompactPopup = 10018;
constexpr int16_t kSliderKind = 512;
constexpr int16_t kTriangleKind = 10012;
constexpr int16_t kProgressKind = 1024;

// The band's items follow one another from the left.
void PlaceAfter(TControlItemInfo& info, int16_t item, int16_t gap = 6) {
  info.fPlaceItem = item;
  info.fSide = kPlaceRight;
  info.fOffsetH = gap;
}

TIconItemInfo* IconButton(const char* name, int16_t icon, int16_t width, int16_t height) {
  auto* info = new TIconItemInfo();
  info->fName = name;
  info->fIconNum = icon;
  info->fWidth = width;
  info->fHeight = height;
  return info;
}

}  // namespace

TControlItemInfo* TNewGraphDoc::GetItemInfo(int16_t item) {
  const int16_t kind = Kind();
  if (item == kGraphProgressItem) return new TSimpleControlItemInfo(kProgressKind);
  if (item < kGraphKeepItem || item > kGraphScrollRightItem) return TProtoGraphDoc::GetItemInfo(item);
  if (!GraphKindHasItem(kind, item)) return TProtoGraphDoc::GetItemInfo(item);
  const bool dark = fGraphData->fDisplay->useblackbkgd;
  switch (item) {
    case kGraphKeepItem:
    case kGraphClearItem: {
      auto* info = new TButtonItemInfo(true);
      info->fName = item == kGraphKeepItem ? "keepBtn" : "clearBtn";
      info->SetTitleAndHelpRef(kBandList, item == kGraphKeepItem ? kKeepTitle : kClearTitle);
      if (item == kGraphClearItem) PlaceAfter(*info, kGraphKeepItem);
      return info;
    }
    case kGraphClassItem: {
      auto* info = new TPopupMenuItemInfo(kCompactPopup);
      info->fName = "classPopup";
      info->fWidth = 120;
      info->fInitialItem = static_cast<int16_t>(std::clamp(fControls.classPosition, 0, 32767));
      info->SetTitleAndHelpRef(kBandList, kind == kGraphFrequencyBars ? kGroupsTitle : kClassTitle);
      return info;
    }
    case kGraphDensityItem: {
      auto* info = new TScrollControlItemInfo(kSliderKind);
      info->fName = "densitySlider";
      info->fWidth = 120;
      info->fValue = static_cast<int16_t>(fControls.sliderValue);
      PlaceAfter(*info, kGraphOptionsItem, 10);
      return info;
    }
    case kGraphOptionsItem: {
      auto* info = new TIconPopupInfo();
      info->fName = "actionBtn";
      info->fIconNum = 321;
      info->fWidth = 30;
      info->fHeight = 20;
      info->SetTitleAndHelpRef(kBandList, kActionsTitle);
      return info;
    }
    case kGraphPriorItem: return IconButton("priorResultsBtn", 1015, 20, 20);
    case kGraphPriorLabelItem:
    case kGraphCaptionItem: {
      auto* info = new TThemeTextItemInfo();
      if (dark) info->fColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
      if (item == kGraphPriorLabelItem) PlaceAfter(*info, kGraphPriorItem, 4);
      if (item == kGraphCaptionItem) {
        info->fTextListID = 400;
        info->fTextIndex = fControls.captionIndex;
      }
      return info;
    }
    case kGraphResultTypeItem: {
      auto* info = new TPopupMenuItemInfo(kCompactPopup);
      info->fName = "resultTypePopup";
      info->fWidth = 80;
      info->fInitialItem = static_cast<int16_t>(std::max(fControls.resultType, 1));
      return info;
    }
    case kGraphCompareItem: {
      auto* info = new TSimpleControlItemInfo(kTriangleKind);
      info->fName = "compareTriangle";
      return info;
    }
    case kGraphCompareLabelItem: {
      auto* info = new TStaticTextItemInfo();
      info->fWidth = 300;
      info->fHeight = 15;
      PlaceAfter(*info, kGraphCompareItem, 2);
      return info;
    }
    case kGraphZoomInItem: return IconButton("zoomInBtn", 1134, 20, 20);
    case kGraphZoomOutItem: return IconButton("zoomOutBtn", 1135, 20, 20);
    case kGraphScrollLeftItem: return IconButton("scrollLeftBtn", dark ? 670 : 672, 20, 32);
    case kGraphScrollRightItem: return IconButton("scrollRightBtn", dark ? 671 : 673, 20, 32);
    default: return TProtoGraphDoc::GetItemInfo(item);
  }
}

void TNewGraphDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TQuorvaView* view = GetView();
  switch (item) {
    case kGraphKeepItem: KeepPlot(); return;
    case kGraphClearItem: ClearKeptPlots(); return;
    case kGraphClassItem: ChooseClassPosition(GetItemValue(view, item)); return;
    case kGraphOptionsItem: ChooseOption(GetItemValue(view, item)); return;
    case kGraphPriorItem:
    case kGraphPriorLabelItem: GoBack(); return;
    case kGraphResultTypeItem: ChooseResultType(GetItemValue(view, item)); return;
    case kGraphZoomInItem: DoZoom(false, false); return;
    case kGraphZoomOutItem: DoZoom(true, false); return;
    case kGraphScrollLeftItem: ScrollBy(-1); return;
    case kGraphScrollRightItem: ScrollBy(1); return;
    case kGraphCompareItem:
    case kGraphCompareLabelItem: {
      // The label flips the triangle; the triangle opens or closes the browser.
      if (item == kGraphCompareLabelItem)
        SetItemValue(view, kGraphCompareItem, GetItemValue(view, kGraphCompareItem) != 0 ? 0 : 1);
      if (auto* graphView = dynamic_cast<TNewGraphDocView*>(view))
        graphView->ToggleCompareBrowser(GetItemValue(view, kGraphCompareItem) != 0);
      return;
    }
    default: TProtoGraphDoc::DoItemHit(item, event);
  }
}

void TNewGraphDoc::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (item == kGraphDensityItem) {
    TrackDensity(GetItemValue(GetView(), item));
    return;
  }
  TProtoGraphDoc::DoItemTrack(item, event);
}

void TNewGraphDoc::ChooseResultType(int32_t value) {
  fControls.resultType = value == 1 ? 1 : 2;
  SetClass(value == 1 ? NextClass(0) : 6);
  fControls.classPosition = ClassToPopupPosition(Class());
  if (fSearchResults != nullptr) {
    fSearchResults->fExtraCount = 0;
    fSearchResults->fExtraHits.reset();
    fSearchResults->fExtraStrings.reset();
    fSearchResults->fExtraWordStats.reset();
  }
  Recompute(false);
}
