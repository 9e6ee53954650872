#include "panes/navigation/goto_doc_view.h"

#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/goto_doc.h"
#include "panes/navigation/goto_info.h"
#include "platform/files/file_types.h"
#include "platform/windows/cursors.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kDividerOffset = 5;

bool Inside(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

}  // namespace

TGoToDocView::TGoToDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TProtoPaneDocView(parent, bounds, model), fGoToDoc(dynamic_cast<TGoToDoc*>(model)) {}

TGoToDoc* TGoToDocView::GoToDoc() {
  if (fGoToDoc == nullptr) fGoToDoc = dynamic_cast<TGoToDoc*>(PaneDoc());
  return fGoToDoc;
}

void TGoToDocView::ArrangeItems() {
  TProtoPaneDocView::ArrangeItems();
  TGoToDoc* doc = GoToDoc();
  if (doc == nullptr) return;
  if (TProtoGoToInfo* info = doc->GetGoToInfo()) info->ArrangeGoToBar();
  if (doc->GetDocKind() != kEntryTextBrowser) ResetItems(kGoToHitsLabelItem, kGoToVerseLabelItem, this);
  // A narrower window may leave no room for the count, a wider one brings it back.
  if (HasItem(this, kGoToHitsLabelItem)) doc->ShowHitsLabel();
}

std::vector<Rect> TGoToDocView::GoToDividers() {
  std::vector<Rect> dividers;
  TGoToDoc* doc = GoToDoc();
  TProtoGoToInfo* info = doc != nullptr ? doc->GetGoToInfo() : nullptr;
  if (info == nullptr) return dividers;
  const int16_t pairs = info->VisibleArrowPairs();
  const bool bookmarks = HasItem(this, kGoToBookmarkItem) && !IsItemHiddenView(this, kGoToBookmarkItem);
  for (int16_t n = 1; n <= pairs; ++n) {
    if (n == pairs && !bookmarks) break;
    const int16_t down = static_cast<int16_t>(kGoToFirstArrowItem + 2 * n - 1);
    if (!HasItem(this, down)) continue;
    Rect arrow{};
    GetItemBounds(this, down, arrow);
    const auto x = static_cast<int16_t>(arrow.right + kDividerOffset);
    dividers.push_back(Rect{arrow.top, x, arrow.bottom, x});
  }
  return dividers;
}

void TGoToDocView::Draw(bool& drawn) {
  TProtoPaneDocView::Draw(drawn);
  TRender* render = GetRender();
  if (render == nullptr) return;
  const bool active = IsActive();
  for (const Rect& d : GoToDividers()) DrawThemedLine(render, d.top, d.left, d.bottom, d.left, !active);
}

bool TGoToDocView::FindItemAt(TTextViewHit& hit) {
  fHitLinkCursor = fHitHeader = false;
  TGoToDoc* doc = GoToDoc();
  if (HasItem(this, kGoToBoxItem) && !IsItemHidden(this, kGoToBoxItem)) {
    Rect box{};
    GetItemBounds(this, kGoToBoxItem, box);
    if (Inside(box, hit.point)) {
      hit.itemRect = box;
      return true;
    }
  }
  if (TProtoPaneDocView::FindItemAt(hit)) return true;
  if (doc == nullptr) return false;
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    Rect frame{};
    pane->GetPaneFrameInDoc(frame);
    if (!Inside(frame, hit.point)) continue;
    hit.itemRect = frame;
    if (!IsGraphicPane(pane) && !IsHorizNotesPane(pane))
      fHitLinkCursor = IsShiftKeyDown() && IsAltKeyDown() && !IsControlKeyDown();
    return true;
  }
  if (doc->HasTextPanes() || (doc->GetDocKind() == kEntryTool && doc->GetPaneCount() > 1)) {
    for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
      TProtoPane* pane = doc->GetPane(n);
      if (pane == nullptr) continue;
      Rect header{};
      pane->GetHeaderRect(header, false);
      if (Inside(header, hit.point)) {
        fHitHeader = true;
        hit.itemRect = header;
        return false;
      }
    }
  }
  return false;
}

void TGoToDocView::Activate(bool active) {
  TGoToDoc* doc = GoToDoc();
  TProtoGoToInfo* info = doc != nullptr ? doc->GetGoToInfo() : nullptr;
  if (info != nullptr && info->fGoToText != nullptr && !IsDestroying()) {
    RGBColor back;
    GetThemeBkgrColor(2, !active, back);
    TUserText* text = info->fGoToText.get();
    if (back.red != text->fBackColor.red || back.green != text->fBackColor.green ||
        back.blue != text->fBackColor.blue) {
      text->fBackColor = back;
      InvalidateItem(this, kGoToBoxItem);
    }
  }
  TProtoPaneDocView::Activate(active);
}
