#include "documents/dialogs/ditl.h"

#include <algorithm>
#include <cstdlib>

#include "controls/control_factory.h"
#include "documents/dialogs/dialog_doc.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/ditl_resources.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"

namespace {

std::string ItemKey(int16_t item) { return std::to_string(item); }

Rect UnionRect(const Rect& a, const Rect& b) {
  return Rect{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
              std::max(a.right, b.right)};
}

// Ids whose standard buttons stay where their layout puts them.
bool KeepsStandardButtons(int16_t id) {
  switch (id) {
    case 360: case 365: case 1000: case 1001: case 1002: case 1010: case 1220: case 1431: return true;
    default: return false;
  }
}

// Ids with an OK button only.
bool PlacesOnlyOk(int16_t id) {
  switch (id) {
    case 300: case 301: case 302: case 700: case 1410: case 1412: case 2035: return true;
    default: return false;
  }
}

TRender* OwnerRender(TDocument* owner) {
  if (owner == nullptr || owner->GetWindow() == nullptr) return nullptr;
  return owner->GetWindow()->GetRender();
}

}  // namespace

void SizeItemToIdealMode(TQuorvaView* view, int32_t item, int16_t mode) {
  SizeItemToIdeal(view, item, static_cast<int16_t>(mode == 1 ? 1 : (mode == 3 ? 2 : 0)));
}

int16_t GetNextFocusRingItem(TQuorvaView* view, int16_t from, int16_t count, bool backwards) {
  if (view == nullptr || count <= 0) return from;
  int16_t item = std::clamp<int16_t>(from, 0, count);
  for (int16_t step = 0; step < count; ++step) {
    if (backwards) item = item <= 1 ? count : static_cast<int16_t>(item - 1);
    else item = item >= count ? 1 : static_cast<int16_t>(item + 1);
    TControl* control = FindItemControl(view, item);
    if (control != nullptr && control->CanTakeFocus() && !control->IsDisabled()) return item;
  }
  return from;
}

struct TDitl::BuildState {
  Rect previous;
  bool previousSeparator = false;
  int16_t separatorItem = 0;
  int16_t firstText = 0;
  int16_t firstList = 0;
};

TDitl::TDitl(int16_t ditlId, int16_t titleList, int16_t titleIndex, TDocument* owner, bool useDefaultFont,
             bool noInitialFocus)
    : TQuorvaHybrid(owner, kDitlViewKind),
      fOwner(owner),
      fDitlId(ditlId),
      fTitleList(titleList),
      fTitleIndex(titleIndex),
      fItemInfos(new TDictOfControlItemInfo()),
      fUseDefaultFont(useDefaultFont),
      fNoInitialFocus(noInitialFocus) {
  if (TDialogDoc* dialog = DialogOwner()) {
    dialog->fDitl = this;
    dialog->fDitlId = ditlId;
  }
}

TDitl::~TDitl() {
  fItemInfos->FreeValues();
  delete fItemInfos;
}

void TDitl::Build() {
  ApplyItemFont(false);
  LoadItems(fDitlId);
  SetModelBounds(this, Rect{0, 0, static_cast<int16_t>(fHeight), static_cast<int16_t>(fWidth)});
}

TDialogDoc* TDitl::DialogOwner() const { return dynamic_cast<TDialogDoc*>(fOwner); }

void TDitl::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (TDialogDoc* dialog = DialogOwner()) dialog->AdjustItemInfo(item, info);
}

void TDitl::AdjustItemKind(int16_t item, int32_t& kind) {
  if (TDialogDoc* dialog = DialogOwner()) dialog->AdjustItemKind(item, kind);
}

void TDitl::ItemsChanged() {
  fChanged = true;
  if (fOwner != nullptr) fOwner->ContentChanged();
}

bool TDitl::SaveItems() {
  auto* controller = dynamic_cast<TTextViewController*>(fOwner);
  return controller == nullptr || controller->AcceptDialog();
}

void TDitl::EnsureInitialized() {
  if (fInitialized) return;
  InitDitl();
  fInitialized = true;
}

void TDitl::ApplyItemFont(bool keep) {
  if (!fUseDefaultFont || keep) return;
  if (TRender* render = OwnerRender(fOwner)) render->SetDefaultFont();
}

void TDitl::SaveDrawState() {
  TRender* render = OwnerRender(fOwner);
  if (render == nullptr || !render->HasDC()) return;
  render->SaveState();
  ++fDrawStateDepth;
  ApplyItemFont(false);
}

void TDitl::RestoreDrawState() {
  if (fDrawStateDepth == 0) return;
  --fDrawStateDepth;
  if (TRender* render = OwnerRender(fOwner)) render->RestoreState();
}

bool TDitl::FindFocusControl(TControl*& control) {
  control = nullptr;
  if (fFocusItem <= 0) return false;
  control = FindItemControl(GetView(), fFocusItem);
  return control != nullptr;
}

void TDitl::LoadItems(int16_t id) {
  int32_t count = 0;
  int16_t width = 0;
  int16_t height = 0;
  TDitlResource* resource = nullptr;
  if (!GetDitlInfo(id, count, width, height, resource)) return;
  fWidth = width;
  fHeight = height;
  fItemCount = static_cast<int16_t>(count);
  BuildState state;
  for (int32_t i = 1; i <= fItemCount; ++i) {
    if (i == 1 && fInPopover) continue;
    int32_t number = 0;
    int32_t kind = 0;
    Rect r;
    std::string text;
    if (!GetDitlItem(resource, i, number, kind, r, text)) continue;
    if (fInPopover) r = Rect{static_cast<int16_t>(r.top + 20), static_cast<int16_t>(r.left + 20),
                             static_cast<int16_t>(r.bottom + 20), static_cast<int16_t>(r.right + 20)};
    BuildItem(static_cast<int16_t>(number), kind, r, text, state);
  }
  ApplyItemFont(false);
  if (!fNoInitialFocus) {
    const int16_t first = state.firstText != 0 ? state.firstText : state.firstList;
    if (first != 0) FocusItem(first, 1);
  }
  if (TDialogDoc* dialog = DialogOwner()) dialog->AdjustItemWidths();
}

void TDitl::BuildItem(int16_t item, int32_t kind, Rect r, const std::string& text, BuildState& state) {
  AdjustItemKind(item, kind);
  TControlItemInfo* info = nullptr;
  switch (kind) {
    case kButtonItemKind: {
      auto* b = new TButtonItemInfo();
      b->fTitle = text;
      b->fDefault = item == 1 && fOwner != nullptr && fOwner->ReturnIsDefault();
      info = b;
      break;
    }
    case kCheckBoxItemKind: {
      auto* c = new TCheckBoxItemInfo();
      c->fTitle = text;
      info = c;
      break;
    }
    case kRadioButtonItemKind: {
      auto* rb = new TRadioButtonItemInfo();
      rb->fTitle = text;
      info = rb;
      break;
    }
    case kStaticTextItemKind: {
      auto* s = new TStaticTextItemInfo();
      s->fStaticText = text;
      // A leading blank in a layout text narrows the label instead.
      if (!s->fStaticText.empty() && s->fStaticText[0] == ' ') {
        s->fStaticText.erase(0, 1);
        r.right = static_cast<int16_t>(r.right - 5);
      }
      info = s;
      break;
    }
    case kEditTextItemKind: info = new TEditTextItemInfo(); break;
    case kPictureItemKind: {
      auto* p = new TPictureItemInfo();
      p->fPictNum = static_cast<int16_t>(std::atoi(text.c_str()));
      info = p;
      break;
    }
    case kPopupMenuItemKind: info = new TPopupMenuItemInfo(kPopupMenuItemKind); break;
    case kScrollBarItemKind: info = new TScrollControlItemInfo(kScrollBarItemKind); break;
    case kDitlHelpButtonKind:
      info = TIconItemInfo::CreateHelpButton();
      item = kHelpButtonItem;
      break;
    case kDitlSeparatorKind: info = new TSimpleControlItemInfo(kDitlSeparatorKind); break;
    case kListItemKind: info = new TListControlItemInfo(); break;
    case kRadioGroupItemKind: info = new TRadioGroupItemInfo(); break;
    case kIconItemKind: info = new TIconItemInfo(); break;
    case kBusyIndicatorItemKind: info = new TSimpleControlItemInfo(kBusyIndicatorItemKind); break;
    default: break;
  }
  const bool stored = info != nullptr;
  if (stored) {
    const std::string key = ItemKey(item);
    TControlItemInfo* old = nullptr;
    if (fItemInfos->TryGetValue(key, old)) delete old;
    fItemInfos->AddOrSetValue(key, info);
    AdjustItemInfo(item, info);
  } else {
    info = GetItemInfo(item);
  }
  TControl* control = nullptr;
  if (info != nullptr) CreateControlOfKind(item, r, info, control, GetView());
  const int16_t infoKind = info != nullptr ? info->GetKind() : 0;
  const bool followsSeparator = state.previousSeparator;
  if (control != nullptr) {
    if (infoKind == kStaticTextItemKind && followsSeparator) {
      const Rect& s = state.previous;
      Point to{r.top, r.left};
      if (s.bottom - s.top > 5 && r.bottom - r.top < 20 && s.top > r.top && s.top < r.bottom) {
        to = Point{static_cast<int16_t>(r.top - 3), s.left};
      }
      MoveItemTo(GetView(), item, to);
    }
    if (infoKind == kEditTextItemKind && state.firstText == 0) state.firstText = item;
    if (infoKind == kListItemKind && state.firstList == 0) state.firstList = item;
    // Size to the localised text.
    switch (infoKind) {
      case kButtonItemKind: {
        const int32_t mode = static_cast<TButtonItemInfo*>(info)->fSizeToIdeal;
        if (mode != 0) SizeItemToIdealMode(GetView(), item, static_cast<int16_t>(mode));
        break;
      }
      case kCheckBoxItemKind:
      case kRadioButtonItemKind: SizeItemToIdealMode(GetView(), item, 2); break;
      case kStaticTextItemKind: {
        auto* s = static_cast<TStaticTextItemInfo*>(info);
        const int16_t side = s->fRightAligned ? 3 : 2;
        if (s->fFitToText) {
          SizeItemToFit(GetView(), item, side);
          if (followsSeparator && state.separatorItem != 0) {
            Rect label;
            Rect line;
            GetItemBounds(GetView(), item, label);
            GetItemBounds(GetView(), state.separatorItem, line);
            line.left = label.right;
            SetItemFrame(GetView(), state.separatorItem, line);
          }
        } else {
          SizeItemToIdealMode(GetView(), item, side);
        }
        break;
      }
      default: break;
    }
  }
  if (!stored) delete info;
  state.previous = r;
  state.previousSeparator = kind == kDitlSeparatorKind;
  if (state.previousSeparator) state.separatorItem = item;
}

TControlItemInfo* TDitl::GetItemInfo(int16_t item) {
  TControlItemInfo* info = nullptr;
  if (fItemInfos->TryGetValue(ItemKey(item), info)) {
    TControlItemInfo* copy = info->CloneInfo();
    AdjustItemInfo(item, copy);
    return copy;
  }
  return fOwner != nullptr ? fOwner->GetItemInfo(item) : nullptr;
}

void TDitl::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item != 0 && fOwner != nullptr) fOwner->DoItemHit(item, event);
}

void TDitl::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (fOwner != nullptr) fOwner->DoItemTrack(item, event);
}

void TDitl::DoFocusItem(int16_t item, int16_t reason) {
  SaveDrawState();
  TQuorvaHybrid::DoFocusItem(item, reason);
  RestoreDrawState();
}

void TDitl::FillItemMenu(int16_t item, TMenu* menu) {
  if (fOwner != nullptr) fOwner->FillItemMenu(item, menu);
}
void TDitl::ItemMenuCancelled(int16_t item) {
  if (fOwner != nullptr) fOwner->ItemMenuCancelled(item);
}
int16_t TDitl::GetLineHeight() { return fOwner != nullptr ? fOwner->GetLineHeight() : 1; }
int32_t TDitl::GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) {
  return fOwner != nullptr ? fOwner->GetScrollDelta(bar, part, lineUnits) : 0;
}
bool TDitl::ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) {
  return fOwner != nullptr && fOwner->ClampScroll(bar, delta, newValue);
}
void TDitl::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (fOwner != nullptr) fOwner->FillListItem(item, cells);
}
void TDitl::ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) {
  if (fOwner != nullptr) fOwner->ListRowsDeleted(item, cells, firstRow, count);
}
bool TDitl::AllowListSelectionChange(int16_t item) {
  return fOwner == nullptr || fOwner->AllowListSelectionChange(item);
}

void TDitl::FitToItems(bool contentOnly) {
  TQuorvaView* view = GetView();
  Rect u;
  GetItemBounds(view, 1, u);
  for (int16_t i = 2; i <= fItemCount; ++i) {
    Rect r;
    GetItemBounds(view, i, r);
    if (r.right > r.left || r.bottom > r.top) u = UnionRect(u, r);
  }
  TDialogDoc* dialog = DialogOwner();
  if (dialog == nullptr || dialog->UseItemMargin()) {
    u = Rect{static_cast<int16_t>(u.top - 15), static_cast<int16_t>(u.left - 15), static_cast<int16_t>(u.bottom + 15),
             static_cast<int16_t>(u.right + 15)};
  }
  if (contentOnly) {
    if (fOwner != nullptr) fOwner->SetContentSize(0, 0, u.right, u.bottom, false);
    return;
  }
  if (fOwner != nullptr && fOwner->GetWindow() != nullptr) fOwner->GetWindow()->SetSize(u.right, u.bottom, true, false);
  SetModelBounds(this, u);
  const int16_t id = dialog != nullptr ? dialog->fDitlId : fDitlId;
  if (KeepsStandardButtons(id)) return;
  Rect b;
  GetModelBounds(fOwner != nullptr ? static_cast<TQuorvaModel*>(fOwner) : this, b);
  constexpr int16_t m = 15;
  Rect ok;
  GetItemBounds(view, 1, ok);
  if (PlacesOnlyOk(id)) {
    MoveItemTo(view, 1, Point{static_cast<int16_t>(b.bottom - m - (ok.bottom - ok.top)),
                              static_cast<int16_t>(b.right - m - (ok.right - ok.left))});
    return;
  }
  Rect cancel;
  GetItemBounds(view, 2, cancel);
  const int16_t cw = static_cast<int16_t>(cancel.right - cancel.left);
  cancel = Rect{static_cast<int16_t>(b.bottom - m - 23), static_cast<int16_t>(b.right - m - cw),
                static_cast<int16_t>(b.bottom - m), static_cast<int16_t>(b.right - m)};
  SetItemFrame(view, 2, cancel);
  int16_t ow = static_cast<int16_t>(ok.right - ok.left);
  int16_t oh = static_cast<int16_t>(ok.bottom - ok.top);
  if (ow <= cw) {
    ow = cw;
    oh = 23;
  }
  const int16_t right = static_cast<int16_t>(cancel.left - 12);
  SetItemFrame(view, 1, Rect{cancel.top, static_cast<int16_t>(right - ow), static_cast<int16_t>(cancel.top + oh), right});
}

bool TDitl::FocusNextItem(bool backwards, bool reasonFlag) {
  const int16_t next = GetNextFocusRingItem(GetView(), fFocusItem, fItemCount, backwards);
  if (next == fFocusItem) return false;
  FocusItem(next, reasonFlag ? 1 : 3);
  return true;
}

void TDitl::HandleCursorKey(int16_t key, bool modifiers, bool flag) {
  TControl* control = nullptr;
  if (!FindFocusControl(control)) return;
  if (!control->IsList()) {
    SaveDrawState();
    control->DoKeyDown(key, modifiers ? 1 : 0, flag);
    RestoreDrawState();
  } else if (key == 30 || key == 31) {
    AllowListSelectionChange(control->GetItemNumber());
  }
}

bool TDitl::MouseDown(const QuorvaEvent&, bool, bool& handled, bool& focusChanged, Point p) {
  handled = true;
  TControl* control = nullptr;
  bool found = false;
  FindShownItemAt(GetView(), control, found, p);
  const bool counts = found && control != nullptr && control->CanTakeFocus() && !control->IsDisabled() &&
                      !control->IsList();
  if (counts && control->GetItemNumber() != fFocusItem) FocusItem(control->GetItemNumber(), 3);
  focusChanged = counts;
  return counts;
}
