#include "panes/core/pane_header.h"

#include <algorithm>

#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/document/pane_layout.h"
#include "platform/drawing/render.h"
#include "foundation/text_convert.h"

namespace {

constexpr int16_t kEdge = 4;
constexpr int16_t kGap = 2;
constexpr int16_t kStackedBand = 135;
constexpr int16_t kStackedPopupWidth = 80;

Rect Box(int32_t top, int32_t left, int32_t height, int32_t width) {
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + height),
              static_cast<int16_t>(left + width)};
}

bool HasArea(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

TControl* ItemOf(TProtoPaneView* view, int16_t item) { return FindItemControl(view, item); }

Rect BoundsOf(TControl* control) {
  Rect r{};
  if (control != nullptr) control->GetBounds(r);
  return r;
}

// A control without its window yet keeps the rectangle all the same.
void PlaceItem(TControl* control, const Rect& r) {
  if (control == nullptr) return;
  control->SetFrame(r);
  Rect now = BoundsOf(control);
  if (now.top != r.top || now.left != r.left || now.bottom != r.bottom || now.right != r.right) control->SetBounds(r);
}

void ShowIf(TControl* control, bool shown) {
  if (control != nullptr && control->IsHidden() == shown) control->Show(shown);
}

bool Shown(TControl* control) { return control != nullptr && !control->IsHidden(); }

int32_t PopupWidthOf(TProtoPane* pane, TControl* popup) {
  Rect r = BoundsOf(popup);
  if (r.right > r.left) return r.right - r.left;
  int32_t kind = PaneKindOf(pane);
  return kind == kParallelPane || kind == kHorizParallelPane ? 110 : 100;
}

}  // namespace

void ComputePaneHeaderRects(const TPaneHeaderInput& in, TPaneHeaderRects& out) {
  out = TPaneHeaderRects();
  const int32_t w = in.width;
  if (in.stacked) {
    // Down the band at the pane's left: popup and close button, the size
    // buttons, then the action, interlinear and dual-text buttons.
    out.popup = Box(kEdge, kEdge, 18, kStackedPopupWidth);
    out.close = Box(kEdge, kStackedBand - kEdge - 20, 20, 20);
    out.addParallel = Box(kEdge, out.close.left - kGap - 20, 20, 20);
    out.smaller = Box(26, kEdge, 20, 20);
    out.larger = Box(26, out.smaller.right, 20, 20);
    if (in.kind == kAlignmentPane) out.versions = Box(26, out.larger.right + kGap, 20, 30);
    out.action = Box(50, kEdge, 20, 30);
    out.interlinear = Box(50, out.action.right + kGap, 20, 30);
    int32_t dualLeft = in.offersInterlinear ? out.interlinear.right + kGap : out.action.right + kGap;
    out.dualText = Box(48, dualLeft, 24, 32);
    out.moduleName = Box(kEdge, kEdge, 18, 400);
    return;
  }
  // Side by side: the size buttons at the left, then the dual-text,
  // interlinear and action buttons; close and add-parallel at the right; the
  // module popup centred over the pane.
  out.smaller = Box(kEdge, kEdge, 20, 20);
  out.larger = Box(kEdge, out.smaller.right, 20, 20);
  int32_t x = out.larger.right + kGap;
  if (in.kind == kAlignmentPane) {
    out.versions = Box(kEdge, x, 20, 30);
    x = out.versions.right + kGap;
  }
  out.dualText = Box(2, x, 24, 32);
  if (in.offersDual) x = out.dualText.right + kGap;
  out.interlinear = Box(kEdge, x, 20, 30);
  if (in.offersInterlinear) x = out.interlinear.right + kGap;
  out.action = Box(kEdge, x, 20, 30);
  out.close = Box(kEdge, w - kEdge - 20, 20, 20);
  out.addParallel = Box(kEdge, out.close.left - kGap - 20, 20, 20);
  int32_t popupWidth = std::max<int32_t>(in.popupWidth, 0);
  out.popup = Box(3, (w - popupWidth) / 2, in.popupHeight, popupWidth);
  out.moduleName = Box(kEdge + 2, (w - 400) / 2, 16, 400);
}

void ApplyPaneHeaderHiding(const TPaneHeaderInput& in, const TPaneHeaderRects& r, TPaneHeaderShown& shown) {
  shown = TPaneHeaderShown();
  shown.moduleName = !(r.moduleName.left < r.action.right);
  bool popupHasArea = in.hasPopup && HasArea(r.popup);
  if (in.kind != kToolPane && popupHasArea) {
    if (in.stacked)
      shown.sizeButtons = in.height >= r.smaller.bottom;
    else
      shown.sizeButtons = r.smaller.right <= r.popup.left;
  }
  if (in.stacked) {
    bool fits = in.height >= r.action.bottom;
    shown.action = shown.interlinear = shown.dualText = fits;
    return;
  }
  if (in.kind == kToolPane || !popupHasArea) return;
  shown.action = r.action.right <= r.popup.left;
  shown.interlinear = r.interlinear.right <= r.popup.left;
  shown.dualText = r.dualText.right <= r.popup.left;
}

bool ChoosePaneModuleTitle(const TPaneTitleChoice& in, const std::function<int32_t(const std::string&)>& measure,
                           std::string& title) {
  for (const std::string* candidate : {&in.detail, &in.fullTitle}) {
    if (candidate->empty()) continue;
    int32_t half = (measure(*candidate) + 20) / 2;
    if (half + in.actionRight + 3 < in.frameMiddle) {
      title = *candidate;
      return false;
    }
  }
  title = in.name;
  return in.closeLeft - in.actionRight < in.popupWidth;
}

void ArrangePaneHeaderItems(TProtoPaneView* view) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  if (doc == nullptr) return;
  int32_t kind = pane->GetPaneKind();
  TControl* popup = ItemOf(view, kPaneModulePopupItem);
  TPaneHeaderInput in;
  in.width = static_cast<int16_t>(pane->fFrame.right - pane->fFrame.left);
  in.height = static_cast<int16_t>(pane->fFrame.bottom - pane->fFrame.top);
  in.stacked = doc->fStackedPanes;
  in.kind = kind;
  in.hasPopup = popup != nullptr && kind != kToolPane && kind != kInfoPane;
  in.offersInterlinear = ShowsInterlinearButton(pane);
  in.offersDual = Shown(ItemOf(view, kPaneDualTextItem));
  in.popupWidth = static_cast<int16_t>(PopupWidthOf(pane, popup));
  Rect popupNow = BoundsOf(popup);
  in.popupHeight = static_cast<int16_t>(popupNow.bottom > popupNow.top ? popupNow.bottom - popupNow.top
                                                                         : (in.stacked ? 18 : 20));
  TPaneHeaderRects r;
  ComputePaneHeaderRects(in, r);
  PlaceItem(ItemOf(view, kPaneCloseItem), r.close);
  PlaceItem(ItemOf(view, kPaneAddParallelItem), r.addParallel);
  if (kind == kToolPane) {
    PlaceItem(ItemOf(view, kPaneModuleNameItem), r.moduleName);
  } else if (kind != kInfoPane) {
    // A popup already made narrower for its title keeps its width.
    PlaceItem(popup, in.stacked ? Box(r.popup.top, r.popup.left, in.popupHeight, popupNow.right - popupNow.left > 0
                                                                                     ? popupNow.right - popupNow.left
                                                                                     : kStackedPopupWidth)
                                : r.popup);
  }
  PlacePaneSizeButtons(view);
  PlaceItem(ItemOf(view, kPaneActionItem), r.action);
  if (kind == kAlignmentPane) PlaceItem(ItemOf(view, kPaneHeaderExtraItem), r.versions);
  PlaceItem(ItemOf(view, kPaneInterlinearItem), r.interlinear);
  PlaceItem(ItemOf(view, kPaneDualTextItem), r.dualText);
  TPaneHeaderShown shown;
  ApplyPaneHeaderHiding(in, r, shown);
  if (kind == kToolPane) ShowIf(ItemOf(view, kPaneModuleNameItem), shown.moduleName);
  // The action button belongs to the header; the interlinear and dual-text
  // buttons are shown by their own parts and only hidden here for want of room.
  ShowIf(ItemOf(view, kPaneActionItem), shown.action);
  if (!shown.interlinear) ShowIf(ItemOf(view, kPaneInterlinearItem), false);
  if (!shown.dualText) ShowIf(ItemOf(view, kPaneDualTextItem), false);
  UpdatePaneModuleTitle(view, false);
}

void PlacePaneSizeButtons(TProtoPaneView* view) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  if (doc == nullptr) return;
  TPaneHeaderInput in;
  in.width = static_cast<int16_t>(pane->fFrame.right - pane->fFrame.left);
  in.height = static_cast<int16_t>(pane->fFrame.bottom - pane->fFrame.top);
  in.stacked = doc->fStackedPanes;
  in.kind = pane->GetPaneKind();
  TControl* popup = ItemOf(view, kPaneModulePopupItem);
  in.hasPopup = popup != nullptr && in.kind != kToolPane && in.kind != kInfoPane;
  TPaneHeaderRects r;
  ComputePaneHeaderRects(in, r);
  TControl* smaller = ItemOf(view, kPaneSmallerItem);
  TControl* larger = ItemOf(view, kPaneLargerItem);
  PlaceItem(smaller, r.smaller);
  PlaceItem(larger, r.larger);
  if (in.kind == kToolPane || !HasArea(BoundsOf(popup))) return;
  bool fits = in.stacked ? in.height >= r.smaller.bottom : BoundsOf(smaller).right <= BoundsOf(popup).left;
  ShowIf(smaller, fits);
  ShowIf(larger, fits);
}

void UpdatePaneModuleTitle(TProtoPaneView* view, bool force) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  TControl* popup = view != nullptr ? ItemOf(view, kPaneModulePopupItem) : nullptr;
  if (doc == nullptr || popup == nullptr) return;
  std::string name, fullTitle, detail;
  pane->GetPaneTitle(name, fullTitle, detail);
  Rect now = BoundsOf(popup);
  std::u16string current;
  GetItemTextW(view, kPaneModulePopupItem, current);
  if (doc->fStackedPanes) {
    if (now.right - now.left == kStackedPopupWidth) return;
    SetItemTextW(view, kPaneModulePopupItem, MacRomanToUStr(name));
    PlaceItem(popup, Rect{now.top, now.left, now.bottom, static_cast<int16_t>(now.left + kStackedPopupWidth)});
    return;
  }
  if (doc->GetDocKind() == kEntryParallel) return;
  TPaneTitleChoice in;
  in.name = name;
  in.fullTitle = fullTitle;
  in.detail = detail;
  in.actionRight = BoundsOf(ItemOf(view, kPaneActionItem)).right;
  in.closeLeft = BoundsOf(ItemOf(view, kPaneCloseItem)).left;
  in.popupWidth = now.right - now.left;
  in.frameMiddle = (pane->fFrame.right - pane->fFrame.left) / 2;
  TRender* render = view->GetRender();
  auto measure = [render](const std::string& text) {
    // Without a render (no window yet) a character counts as 6 points.
    return render != nullptr ? render->TextWidthAnsi(text) : static_cast<int32_t>(text.size()) * 6;
  };
  std::string title;
  if (ChoosePaneModuleTitle(in, measure, title)) force = true;
  std::u16string wanted = MacRomanToUStr(title);
  if (wanted == current && !force) return;
  SetItemTextW(view, kPaneModulePopupItem, wanted);
  // The popup takes the room between the action and close buttons, centred
  // on the pane as far as that room allows.
  int32_t space = in.closeLeft - in.actionRight - 6;
  int32_t width = std::clamp(measure(title) + 20, 0, std::max(space, 0));
  int32_t left = std::clamp(in.frameMiddle - width / 2, in.actionRight + 3, std::max(in.actionRight + 3, in.closeLeft - 3 - width));
  PlaceItem(popup, Rect{now.top, static_cast<int16_t>(left), now.bottom, static_cast<int16_t>(left + width)});
  popup->Invalidate();
}
