#include "framework/documents/control.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "platform/data/dialog_items.h"
#include "platform/windows/native_window.h"

namespace {

TDocument* FindOwnerDocument(TQuorvaView* parent) {
  for (TQuorvaView* v = parent; v != nullptr; v = v->GetParent()) {
    TQuorvaModel* model = v->GetModel();
    if (model != nullptr && model->IsDocument()) return dynamic_cast<TDocument*>(model);
  }
  return parent != nullptr ? GetWindowDocument(dynamic_cast<TWindow*>(parent->GetWindow())) : nullptr;
}

bool IsEmpty(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }

// The middle of a span minus half an extent; below 0 only when the span itself
// starts below 0.
int32_t Centre(int32_t from, int32_t to, int32_t extent) {
  const int32_t at = (from + to) / 2 - extent / 2;
  return at < 0 && from >= 0 ? 0 : at;
}

// Against one edge of r: inside it, or beyond it. An edge that moves the
// control left or up makes its offset count the other way.
void AgainstEdge(int32_t edge, bool inside, const Rect& r, int32_t width, int32_t height, int32_t& h,
                 int32_t& v, bool& reverseH, bool& reverseV) {
  switch (edge) {
    case kPlaceTop:
      v = inside ? r.top : r.top - height;
      if (!inside) reverseV = true;
      break;
    case kPlaceRight:
      h = inside ? r.right - width : r.right;
      if (inside) reverseH = true;
      break;
    case kPlaceBottom:
      v = inside ? r.bottom - height : r.bottom;
      if (inside) reverseV = true;
      break;
    case kPlaceLeft:
      h = inside ? r.left : r.left - width;
      if (!inside) reverseH = true;
      break;
    default:
      break;
  }
}

}  // namespace

TControl::TControl(TQuorvaView* parent, int32_t itemNumber, int16_t controlID, const Rect& bounds)
    : TQuorvaView(parent, bounds, parent != nullptr ? parent->GetModel() : nullptr) {
  fOwnerDoc = FindOwnerDocument(parent);
  fItemNumber = itemNumber;
  fControlID = controlID;
  // The view tree owns its controls: the control is freed with its parent.
  AddToParentList();
}

void TControl::Invalidate() {
  TQuorvaView::Invalidate();
  if (fAttachedView != nullptr) fAttachedView->Invalidate();
}

void TControl::SetFrame(const Rect& r) {
  if (r.top == fBounds.top && r.left == fBounds.left && r.bottom == fBounds.bottom &&
      r.right == fBounds.right) {
    return;
  }
  if (fAttachedView != nullptr) fAttachedView->SetFrame(r);
  // A control the program draws itself has no native window; its bounds
  // still follow.
  if (HasWindow()) {
    TQuorvaView::SetFrame(r);
  } else {
    SetBounds(r);
  }
}

void TControl::Show(bool visible) {
  if (fHidden == visible) {
    if (HasWindow() && !fHiddenByDocument) GetWindowHandle()->Show(visible, false);
    Invalidate();
  }
  fHidden = !visible;
  ShowAllItems(this, visible, false);
  if (fAttachedView != nullptr) fAttachedView->Show(visible);
}

void TControl::ParentShown(bool shown, bool keepState) {
  if (!shown) {
    if (!keepState) fHiddenBeforeParent = fHidden;
    Hide();
  } else if (!fHiddenBeforeParent) {
    Show();
  }
}

bool TControl::AcceptsClicks() {
  if (fOwnerDoc != nullptr && static_cast<TQuorvaModel*>(fOwnerDoc) == gAlertModel) return false;
  return !(IsDisabled() || IsNotShown() || IsHidden() || fHiddenByDocument);
}

void TControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                               std::string& className) {
  title.clear();
  className.clear();
  exStyle = 0;
  style = 0;
}

bool TControl::GetIdealSize(bool, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  return false;
}

Point TControl::SizeToFit(const Rect& r, bool) { return Point{r.bottom, r.right}; }

bool TControl::IsDisabled() { return HasWindow() && IsWindowDisabled(); }

void TControl::SetDisabled(bool disabled) {
  if (!HasWindow()) return;
  SetWindowDisabled(disabled);
  if (IsWindowVisible()) TQuorvaView::Invalidate();
}

bool TControl::SetKeyFocus(int16_t, bool focused) {
  if (!HasWindow()) return false;
  if (!focused) {
    fFocusState = 0;
    return false;
  }
  TNativeWindowSystem* system = NativeWindowSystem();
  TNativeWindow* holder = system != nullptr ? system->FocusWindow() : nullptr;
  if (holder == nullptr) return false;
  if (holder == GetWindowHandle()) return true;
  const bool set = GetWindowHandle()->SetFocus();
  NotifyTutorial("control", std::string(), this, dynamic_cast<TQuorvaHybrid*>(GetModel()), fItemNumber);
  return set;
}

void TControl::GetBounds(Rect& r) { r = fBounds; }

int32_t TControl::GetPreferredWidth() { return fBounds.right - fBounds.left; }

int32_t TControl::GetValue() { return HasWindow() ? fValue : 0; }

int32_t TControl::GetMaximum() { return HasWindow() ? fMaximum : 0; }

void TControl::GetText(std::string& macRoman) { macRoman = UStrToMacRoman(fText); }

bool TControl::GetNextSelectedRow(int32_t& row, int32_t& rowCount) {
  row = 0;
  rowCount = 0;
  return false;
}

bool TControl::FindRow(const std::string&, int32_t, int32_t& row) {
  row = 0;
  return false;
}

bool TControl::FindRowW(const std::u16string&, int32_t, int32_t& row) {
  row = 0;
  return false;
}

bool TControl::InsertRow(const std::string&, bool, int32_t& row, int32_t& rowCount) {
  row = 0;
  rowCount = 0;
  return false;
}

bool TControl::InsertRowW(const std::u16string&, bool, int32_t& row, int32_t& rowCount) {
  row = 0;
  rowCount = 0;
  return false;
}

bool TControl::DeleteSelectedRows(int32_t& firstDeleted, TPropertyIDGroup*& table) {
  firstDeleted = 0;
  table = nullptr;
  return false;
}

bool TControl::MoveSelectedRow(bool, int32_t& row, int32_t& rowCount) {
  row = 0;
  rowCount = 0;
  return false;
}

void TControl::DoTyping(char16_t, const std::u16string&, int32_t& handled, int32_t& count) {
  handled = 1;
  count = 1;
}

void TControl::SetValue(int32_t value) {
  if (!HasWindow()) return;
  fValue = value;
  Invalidate();
}

void TControl::SetMaximum(int32_t maximum) {
  if (HasWindow() && maximum != GetMaximum()) fMaximum = maximum;
}

void TControl::SetMinimum(int32_t minimum) {
  if (HasWindow()) fMinimum = minimum;
}

void TControl::SetText(const std::string& macRoman) { SetTextMac(macRoman); }

void TControl::MapPointAndOffset(bool, Point& p, int32_t& offset) {
  p = Point{};
  offset = 0;
}

std::u16string TControl::ToUString(const std::u16string& prefix) const {
  std::u16string s = TQuorvaView::ToUString(prefix);
  s += u"\r" + prefix + u", fItemNumber: " + AnsiToUStr(std::to_string(fItemNumber));
  s += u", fControlID: " + AnsiToUStr(std::to_string(fControlID));
  return s;
}

bool TControl::IsNotShown() {
  if (HasWindow()) return !IsWindowVisible();
  return IsHidden() || fHiddenByDocument;
}

void TControl::SetHiddenByDocument(bool hidden) {
  const bool changed = fHiddenByDocument != hidden;
  fHiddenByDocument = hidden;
  if (changed && !fHidden && HasWindow()) GetWindowHandle()->Show(!hidden, false);
}

void TControl::GrowBy(int16_t mode, int32_t widthGrowth, int32_t heightGrowth) {
  if (mode < 1 || mode > 3) return;
  Rect r;
  GetBounds(r);
  if (heightGrowth > 0) r.bottom = static_cast<int16_t>(r.bottom + heightGrowth);
  if (mode == 1) {
    r.left = static_cast<int16_t>(r.left - widthGrowth / 2);
    r.right = static_cast<int16_t>(r.right + widthGrowth / 2);
  } else if (mode == 2) {
    r.right = static_cast<int16_t>(r.right + widthGrowth);
  } else {
    r.left = static_cast<int16_t>(r.left - widthGrowth);
  }
  SetFrame(r);
}

Point ComputeControlPlacement(const Rect& c, const Rect& p, const Rect* itemRect,
                              const TControlItemInfo& info) {
  const int32_t width = c.right - c.left;
  const int32_t height = c.bottom - c.top;
  int32_t h = 0;
  int32_t v = 0;
  if (info.fSide == kPlaceNone) {
    h = p.left + info.fOffsetH;
    v = p.top + info.fOffsetV;
  } else {
    Rect r = p;
    bool inside = info.fInside;
    if (info.fPlaceItem != 0) {
      r = itemRect != nullptr ? *itemRect : Rect{};
    } else if (!IsEmpty(info.fPlaceRect)) {
      r = info.fPlaceRect;
    } else {
      inside = true;
    }
    h = r.left;
    v = r.top;
    bool reverseH = false;
    bool reverseV = false;
    // The alignment lines the control up with an edge inside the reference,
    // then the side puts it against an edge, inside or beyond it.
    if (info.fAlign == 0) {
      h = Centre(r.left, r.right, width);
      v = Centre(r.top, r.bottom, height);
    } else {
      AgainstEdge(info.fAlign, true, r, width, height, h, v, reverseH, reverseV);
    }
    AgainstEdge(info.fSide, inside, r, width, height, h, v, reverseH, reverseV);
    h = reverseH ? h - info.fOffsetH : h + info.fOffsetH;
    v = reverseV ? v - info.fOffsetV : v + info.fOffsetV;
  }
  h = std::clamp(h, -20000, 20000);
  v = std::clamp(v, -20000, 20000);
  return Point{static_cast<int16_t>(v), static_cast<int16_t>(h)};
}

void PlaceControlFromItemInfo(TControl* control, TQuorvaView* parent, const TControlItemInfo* info) {
  if (control == nullptr || parent == nullptr || info == nullptr) return;
  Rect c;
  control->GetBounds(c);
  Rect itemRect;
  const Rect* reference = nullptr;
  if (info->fPlaceItem != 0) {
    GetItemBounds(parent, info->fPlaceItem, itemRect);
    reference = &itemRect;
  }
  const Point at = ComputeControlPlacement(c, parent->Bounds(), reference, *info);
  if (at.h != c.left || at.v != c.top) control->MoveTo(at);
}
