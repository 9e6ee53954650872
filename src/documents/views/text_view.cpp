#include "documents/views/text_view.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "platform/windows/cursors.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

namespace {

PointF ToPointF(Point p) { return PointF{static_cast<float>(p.h), static_cast<float>(p.v)}; }

// The point in the view of the text (unchanged when the text has none or it
// is this view).
PointF PointInTextView(TQuorvaView* from, TUserText* text, Point p) {
  PointF q = ToPointF(p);
  if (text->fView != nullptr && text->fView != from) from->ConvertPointFloatTo(text->fView, q);
  return q;
}

bool InRect(Point p, const Rect& r) {
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

}  // namespace

TTextView::TTextView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TDocumentView(parent, model, bounds) {}

TUserDocument* TTextView::GetUserDocument() const { return dynamic_cast<TUserDocument*>(GetModel()); }

void TTextView::EnableControls(bool enabled) { SetItemDisabled(this, kTextScrollBarItem, !enabled); }

void TTextView::Activate(bool active) {
  TUserDocument* document = GetUserDocument();
  RefreshFocusKey(document, this, active, true);
  if (document != nullptr) {
    if (active) {
      document->StartTimer(kTextViewTimerKind);
    } else {
      const int16_t kind = document->GetDocKind();
      if (kind != 15 && kind != 80) document->StopTimer(kTextViewTimerKind);
    }
  }
  InvalidateItem(this, kRecycleButtonItem);
  Invalidate();
}

void TTextView::PlaceScrollBars() {
  // Bounds are window coordinates: the bar hugs the view's right edge, runs
  // from its top and leaves room for the size box.
  const Rect b = Bounds();
  const int16_t height = static_cast<int16_t>(b.bottom - b.top);
  Rect bar;
  bar.top = b.top;
  bar.left = static_cast<int16_t>(b.right - 15);
  bar.right = static_cast<int16_t>(b.right + 1);
  bar.bottom = static_cast<int16_t>(b.top + height - 14);
  SetItemFrame(this, kTextScrollBarItem, bar);
}

void TTextView::ArrangeControls() {
  ResetItem(kRecycleButtonItem, this);
  PlaceScrollBars();
  TUserDocument* document = GetUserDocument();
  if (document != nullptr && document->fMainText != nullptr) document->fMainText->SetupScrollBar();
  UpdatePageSizes(this);
  TDocumentView::ArrangeControls();
}

void TTextView::AdjustCursor(const QuorvaEvent& event, Point p) {
  bool handled = false;
  if (HitTestAt(handled, false, p)) {
    SetCursorByID(handled ? 203 : 134);
    return;
  }
  int16_t kind = 0;
  if (HitTestDivider(kind, p)) {
    SetCursorByID(kind != 0 ? 208 : 207);
    return;
  }
  TTextViewHit hit;
  hit.point = p;
  if (!FindItemAt(hit)) {
    SetCursorByID(kArrowCursor);
    return;
  }
  if (hit.cursor200) SetCursorByID(kCursorHit200);
  else if (hit.cursor131) SetCursorByID(kCursorHit131);
  else if (hit.cursor135) SetCursorByID(kCursorHit135);
  else if (hit.cursor202) SetCursorByID(kCursorHit202);
  else if (hit.arrow) SetCursorByID(kArrowCursor);
  else if (hit.cursor210) SetCursorByID(kCursorHit210);
  else if (!AdjustDragCursor(p)) SetCursorByID(hit.iBeamAlternative ? kCursorIBeamAlternative : static_cast<int16_t>(kIBeamCursor));
}

bool TTextView::CanDragFrom(TQuorvaView* child, Point p) {
  if (gDocumentViewHooks.highlightPenMode != nullptr && gDocumentViewHooks.highlightPenMode()) return false;
  TUserDocument* document = GetUserDocument();
  if (document == nullptr || document->fMainText == nullptr) return false;
  TUserText* text = document->fMainText;
  PointF q = ToPointF(p);
  if (text->fView != nullptr && text->fView != child && child != nullptr) child->ConvertPointFloatTo(text->fView, q);
  return text->PointInSelection(q);
}

void TTextView::DoubleClick(const QuorvaEvent& event, Point p) { SelectWordAtClick(this, p); }

void TTextView::TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) {
  TUserDocument* document = GetUserDocument();
  if (document == nullptr) return;
  if (TUserText* text = document->GetUserTextForItem(itemNumber)) text->SelectParagraph();
}

int16_t TTextView::FindScrollBar(bool horizontal) {
  if (!horizontal && HasItem(this, kTextScrollBarItem)) return kTextScrollBarItem;
  return horizontal ? 1001 : 1000;
}

bool TTextView::FindItemAt(TTextViewHit& hit) {
  hit.cursor200 = hit.iBeamAlternative = hit.cursor131 = hit.cursor135 = false;
  hit.cursor202 = hit.arrow = hit.cursor210 = hit.popup = false;
  TUserDocument* document = GetUserDocument();
  TQuorvaViewList* children = GetChildren();
  if (children == nullptr) return false;
  const bool mustBeFocus = document == nullptr || document->fMainText == nullptr || document->fFocusItem != 0;
  for (int32_t i = 1; i <= children->Count(); ++i) {
    auto* control = dynamic_cast<TControl*>(children->GetView(i));
    if (control == nullptr) continue;
    Rect r;
    control->GetBounds(r);
    if (!InRect(hit.point, r) || !control->AcceptsClicks()) continue;
    // The first control under the point that takes clicks decides.
    if (!control->CanTakeFocus() || control->IsHidden() || control->IsList()) return false;
    if (mustBeFocus && (document == nullptr || control->GetItemNumber() != document->fFocusItem)) return false;
    hit.itemRect = r;
    return true;
  }
  return false;
}

bool TTextView::AdjustDragCursor(Point p) {
  if (GetBoolSetting(kSettingSuppressDragDrop)) return false;
  TUserDocument* document = GetUserDocument();
  TControl* control = nullptr;
  if (document == nullptr || document->fFocusItem == 0 || !document->GetFocusControl(control)) return false;
  Point q = p;
  ConvertPointTo(control, q);
  if (!control->IsPointInSelection(q)) return false;
  SetCursorByID(IsAltKeyDown() ? kCursorDragCopy : static_cast<int16_t>(kArrowCursor));
  return true;
}

void SelectWordAtClick(TQuorvaView* view, Point p) {
  auto* document = dynamic_cast<TUserDocument*>(view->GetModel());
  if (document == nullptr || document->fMainText == nullptr) return;
  TUserText* text = document->fMainText;
  const PointF q = PointInTextView(view, text, p);
  int16_t language = 1;
  const bool wildcards = document->GetKeyboardLanguage(language);
  text->SelectWordAt(q, wildcards);
  (text->fView != nullptr ? text->fView : view)->Invalidate();
  int32_t start = 0, end = 0;
  text->GetSelection(start, end);
  if (start < end) text->ClickAt(q, false, wildcards);
  text->fWordTracking = false;
}

bool RefreshFocusKey(TUserDocument* document, TQuorvaView* view, bool activating, bool dropFocus) {
  if (document == nullptr) return false;
  const bool ok = view != nullptr && HasItem(view, document->fFocusItem) && document->fMainText != nullptr;
  if (!ok) {
    document->fFocusItem = 0;
    if (dropFocus && view != nullptr && view->GetWindow() != nullptr) view->GetWindow()->KillFocus();
    return false;
  }
  const bool textActive = document->fMainText->IsActive();
  if (activating ? !textActive : textActive)
    SetItemKeyFocus(view, document->fFocusItem, 0, activating);
  return true;
}
