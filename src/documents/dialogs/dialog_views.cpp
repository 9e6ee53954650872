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
#include "platform/text/string_lists.h"

TDialogDocView::TDialogDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TTextView(parent, model, bounds), fDialog(dynamic_cast<TDialogDoc*>(model)) {}

TStandardDITLView::TStandardDITLView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(parent, bounds, model), fDitl(dynamic_cast<TDitl*>(model)) {}

TStandardDITLView::TStandardDITLView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(window, bounds, model), fDitl(dynamic_cast<TDitl*>(model)) {}

void TStandardDITLView::GetViewTitle(std::u16string& text) {
  text.clear();
  if (fDitl != nullptr) GetDitlTitle(fDitl->fTitleList, fDitl->fTitleIndex, text);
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
  auto* prefs = dynamic_cast<TPrefDialogDoc*>(fDialog);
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
  auto* prefs = dynamic_cast<TPrefDialogDoc*>(fDialog);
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
  auto* prefs = dynamic_cast<TPrefDialogDoc*>(fDialog);
  if (results != nullptr && prefs != nullptr && prefs->fResultsShown) {
    Rect r;
    results->GetBounds(r);
    if (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom) return results->MouseMoved(event, p);
  }
  return TDialogDocView::MouseMoved(event, p);
}
