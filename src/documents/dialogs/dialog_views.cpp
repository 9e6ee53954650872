#include "documents/dialogs/dialog_views.h"

#include <algorithm>

#include "documents/dialogs/dialog_doc.h"
#include "documents/dialogs/ditl.h"
#include "controls/quick_entry.h"
#include "documents/dialogs/pref_dialog_doc.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/drawing/render.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view_model_cast.h"
#include "platform/text/string_lists.h"

TDialogDocView::TDialogDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TTextView(parent, model, bounds), fDialog(dynamic_cast<TDialogDoc*>(model)) {}

TStandardDITLView::TStandardDITLView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(parent, bounds, model), fDitl(dynamic_cast<TDitl*>(model)) {}

TStandardDITLView::TStandardDITLView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(window, bounds, model), fDitl(dynamic_cast<TDitl*>(model)) {}

TDialogDoc* TDialogDocView::Dialog() { return ViewModelAs(this, fDialog); }

TDitl* TStandardDITLView::Ditl() { return ViewModelAs(this, fDitl); }

void TStandardDITLView::GetViewTitle(std::u16string& text) {
  text.clear();
  if (TDitl* ditl = Ditl()) GetDitlTitle(ditl->fTitleList, ditl->fTitleIndex, text);
}

bool TDialogDocView::FindItemAt(TTextViewHit& hit) {
  TDialogDoc* dialog = Dialog();
  if (dialog == nullptr || dialog->fDitl == nullptr) return false;
  TControl* control = nullptr;
  bool found = false;
  FindShownItemAt(dialog->fDitl->GetView(), control, found, hit.point);
  if (!found || control == nullptr || !control->CanTakeFocus() || control->IsDisabled() || control->IsList() ||
      control->GetItemNumber() != dialog->fDitl->fFocusItem)
    return false;
  control->GetBounds(hit.itemRect);
  return true;
}

bool TDialogDocView::AdjustDragCursor(Point p) {
  TDialogDoc* dialog = Dialog();
  if (GetBoolSetting(kSettingSuppressDragDrop) || dialog == nullptr || dialog->fDitl == nullptr) return false;
  TControl* control = nullptr;
  if (!dialog->fDitl->FindFocusControl(control)) return false;
  Point q = p;
  ConvertPointTo(control, q);
  if (!control->IsPointInSelection(q)) return false;
  SetCursorByID(IsAltKeyDown() ? 139 : 138);
  return true;
}

Point TStandardDITLView::ToParent(Point p) {
  if (GetParent() != nullptr) ConvertPointTo(GetParent(), p);
  return p;
}

PointF TStandardDITLView::ToParentF(PointF p) {
  Point q{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
  q = ToParent(q);
  return PointF{p.h + static_cast<float>(q.h - static_cast<int16_t>(p.h)),
                p.v + static_cast<float>(q.v - static_cast<int16_t>(p.v))};
}

void TStandardDITLView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  handled = false;
  if (GetParent() != nullptr) GetParent()->Click(event, handled, ToParent(p));
  if (!handled) TTargetCustomView::Click(event, handled, p);
}

void TStandardDITLView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  trackingKind = 0;
  if (GetParent() != nullptr) GetParent()->MouseDown(ToParentF(p), event, trackingKind, autoScrollOff);
}

void TStandardDITLView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  handled = false;
  if (GetParent() == nullptr) return;
  PointF before = ToParentF(previous);
  PointF now = ToParentF(current);
  GetParent()->MouseTrack(trackingKind, before, now, handled);
}

void TStandardDITLView::MouseUp(PointF p, int16_t trackingKind) {
  if (GetParent() != nullptr) GetParent()->MouseUp(ToParentF(p), trackingKind);
}

bool TStandardDITLView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                         TDictionary* options) {
  return GetParent() != nullptr &&
         GetParent()->BuildContextMenu(itemNumber, menu, ToParent(clickPoint), subMenus, options);
}

void TStandardDITLView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                             TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  if (GetParent() != nullptr)
    GetParent()->DoContextMenuCommand(menuNumber, item, ToParent(clickPoint), itemNumber, menu, subMenus, options);
}

void GetDitlTitle(int16_t list, int16_t index, std::u16string& text) {
  text.clear();
  if (index <= 0) return;
  std::u16string entry;
  GetListString(list, index, entry);
  LocalizeString(entry, 1, text);
}

void PlacePrefSearchItems(const Rect& b, int32_t resultRows, int32_t rowHeight, Rect& field, Rect& results) {
  field = Rect{static_cast<int16_t>(b.top + 20), static_cast<int16_t>(b.right - 180), static_cast<int16_t>(b.top + 47),
               static_cast<int16_t>(b.right - 20)};
  const int32_t height = std::min<int32_t>(resultRows * rowHeight + 16, 500);
  results = Rect{field.bottom, static_cast<int16_t>(b.right - 580), static_cast<int16_t>(field.bottom + height),
                 static_cast<int16_t>(b.right - 20)};
}

void TPrefDialogDocView::ArrangeControls() {
  auto* prefs = dynamic_cast<TPrefDialogDoc*>(Dialog());
  if (prefs != nullptr) {
    Rect b;
    GetLocalBounds(b);
    const int32_t rowHeight = QuickEntryRowHeight(static_cast<int32_t>(GetIntSetting(kSettingQuickEntrySize))).rowHeight;
    Rect field;
    Rect list;
    PlacePrefSearchItems(b, static_cast<int32_t>(prefs->fResults.size()), rowHeight, field, list);
    SetItemLocalFrame(this, kPrefSearchFieldItem, field);
    SetItemLocalFrame(this, kPrefResultsItem, list);
  }
  TDialogDocView::ArrangeControls();
}

void TPrefDialogDocView::Draw(bool& drawn) {
  TDialogDocView::Draw(drawn);
  auto* prefs = dynamic_cast<TPrefDialogDoc*>(Dialog());
  if (prefs == nullptr || prefs->fSearchHitItem <= 0 || prefs->fDitl == nullptr) return;
  TControl* hit = FindItemControl(prefs->fDitl->GetView(), prefs->fSearchHitItem);
  TRender* render = GetRender();
  if (hit == nullptr || render == nullptr) return;
  Rect r;
  hit->GetBounds(r);
  r = Rect{static_cast<int16_t>(r.top - 2), static_cast<int16_t>(r.left - 2), static_cast<int16_t>(r.bottom + 2),
           static_cast<int16_t>(r.right + 2)};
  RGBColor colour;
  GetThemeBkgrColor(7, false, colour);
  render->SaveState();
  render->SetForeColor(colour);
  render->SetPenSize(2, 2);
  render->DoFrameRect(r);
  render->RestoreState();
}

bool TPrefDialogDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  TControl* results = FindItemControl(this, kPrefResultsItem);
  auto* prefs = dynamic_cast<TPrefDialogDoc*>(Dialog());
  if (results != nullptr && prefs != nullptr && prefs->fResultsShown) {
    Rect r;
    results->GetBounds(r);
    if (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom) return results->MouseMoved(event, p);
  }
  return TDialogDocView::MouseMoved(event, p);
}
