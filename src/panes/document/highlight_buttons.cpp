#include "panes/document/highlight_buttons.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/windows/view.h"
#include "text/user/text_group.h"

TRecentHighlightStylesHook gRecentHighlightStylesHook = nullptr;

namespace {

constexpr int16_t kButtonSpacing = 20;

int32_t Width(const Rect& r) { return r.right - r.left; }

bool Meets(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect Clip(const Rect& a, const Rect& b) {
  return Rect{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
              std::min(a.right, b.right)};
}

Rect ToButtonRect(const BWRect& r) {
  return Rect{static_cast<int16_t>(std::lround(r.top)), static_cast<int16_t>(std::lround(r.left)),
              static_cast<int16_t>(std::lround(r.bottom)), static_cast<int16_t>(std::lround(r.right))};
}

}  // namespace

void PlaceHighlightButtons(const Rect& selection, const Rect& lead, bool hasHilite, const bool recentSet[3],
                           THighlightButtonPlaces& places) {
  places = THighlightButtonPlaces{};
  const int32_t rowLength = hasHilite ? 60 : 40;
  Rect around = rowLength >= Width(lead) ? lead : selection;
  int32_t v = around.top - kButtonSpacing;
  int32_t h = around.left + Width(around) / 2;
  if (Width(lead) > rowLength) {
    if (h + rowLength / 2 > lead.right) h = lead.right - rowLength / 2;
    if (h - rowLength / 2 < lead.left) h = lead.left + rowLength / 2;
  }
  int32_t extra = (hasHilite ? 1 : 0) + (recentSet[1] ? 1 : 0) + (recentSet[2] ? 1 : 0);
  h += extra * kButtonSpacing / 2;
  auto at = [&]() { return Point{static_cast<int16_t>(v), static_cast<int16_t>(h)}; };
  places.main = at();
  if (hasHilite) {
    h -= kButtonSpacing;
    places.removeShown = true;
    places.remove = at();
  }
  for (int n = 2; n >= 0; --n) {
    if (!recentSet[n]) continue;
    h -= kButtonSpacing;
    places.recentShown[n] = true;
    places.recent[n] = at();
  }
}

void TProtoPaneDoc::DisablePaneButtons() {
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n); pane != nullptr && pane->GetView() != nullptr)
      ShowItems(pane->GetView(), kPaneRecentHighlightItem1, kPaneMoreHighlightsItem, false);
}

void TProtoPaneDoc::TextSelectionChanged() {
  DisablePaneButtons();
  if (GetBoolSetting(kSettingHideSelectionHighlighting)) return;
  TProtoPane* pane = fCurrentPane;
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (text == nullptr || static_cast<TUserText*>(text) != fMainText || !text->fHasSelection) return;
  TQuorvaView* view = pane->GetView();
  if (view == nullptr || !HasItem(view, kPaneTextItem)) return;
  if (pane->fModule == nullptr || pane->fModule->IsUserModule()) return;
  std::unique_ptr<TBWRectArray> rects(text->GetSelectionRects());
  if (rects == nullptr) return;
  Rect bounds{};
  view->GetBounds(bounds);
  // The text measures from the corner of its item; the buttons stand in
  // the pane view.
  Rect textItem{};
  if (TControl* item = FindItemControl(view, kPaneTextItem)) item->GetBounds(textItem);
  Rect local{0, 0, static_cast<int16_t>(bounds.bottom - bounds.top), static_cast<int16_t>(bounds.right - bounds.left)};
  Rect all{};
  Rect lead{};
  bool any = false;
  bool haveLead = false;
  for (int32_t n = 1; n <= rects->Count(); ++n) {
    Rect r = ToButtonRect(rects->Get(n));
    if (r.right <= r.left || r.bottom <= r.top) continue;
    r = Rect{static_cast<int16_t>(r.top + textItem.top), static_cast<int16_t>(r.left + textItem.left),
             static_cast<int16_t>(r.bottom + textItem.top), static_cast<int16_t>(r.right + textItem.left)};
    all = any ? Rect{std::min(all.top, r.top), std::min(all.left, r.left), std::max(all.bottom, r.bottom),
                     std::max(all.right, r.right)}
              : r;
    any = true;
    if (!haveLead && Meets(r, local)) {
      lead = Clip(r, local);
      haveLead = true;
    }
  }
  if (!any || Width(all) <= 0 || !Meets(all, local) || !haveLead) return;
  all = Clip(all, local);
  int16_t styles[3] = {0, 0, 0};
  if (gRecentHighlightStylesHook != nullptr) gRecentHighlightStylesHook(styles);
  const bool recentSet[3] = {styles[0] != 0, styles[1] != 0, styles[2] != 0};
  bool hasHilite = SelectionHasHilite();
  THighlightButtonPlaces places;
  PlaceHighlightButtons(all, lead, hasHilite, recentSet, places);
  MoveItemToAndShow(view, kPaneMoreHighlightsItem, places.main);
  if (places.removeShown) MoveItemToAndShow(view, kPaneClearHighlightItem, places.remove);
  const int16_t items[3] = {kPaneRecentHighlightItem1, kPaneRecentHighlightItem2, kPaneRecentHighlightItem3};
  for (int n = 2; n >= 0; --n) {
    if (places.recentShown[n]) {
      InvalidateItem(view, items[n]);
      MoveItemToAndShow(view, items[n], places.recent[n]);
    }
  }
}
