#include "framework/documents/hybrid.h"

#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/records/tutorial_events.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"

TQuorvaModel* gAlertModel = nullptr;
TTutorialHooks gTutorialHooks;

bool TutorialIsRunning() { return gRunningTutorial.load() != nullptr; }

namespace {

TQuorvaViewClass ViewClassForKind(int16_t kind) {
  if (TApplication* app = TheApplication()) return app->GetViewClass(kind);
  return ViewClassOf<TQuorvaView>();
}

}  // namespace

TQuorvaHybrid::TQuorvaHybrid(TQuorvaModel* owner, int16_t viewKind)
    : TQuorvaModel(ViewClassForKind(viewKind), owner) {
  fFocusItem = 0;
  if (auto* hybridOwner = dynamic_cast<TQuorvaHybrid*>(owner)) hybridOwner->PlaceSubModel(this);
}

TQuorvaHybrid::TQuorvaHybrid(TQuorvaWindow* window, bool workspace)
    : TQuorvaModel(ViewClassForKind(workspace ? 1101 : 1100), window) {}

TControlItemInfo* TQuorvaHybrid::GetItemInfo(int16_t) { return new TControlItemInfo(); }

void TQuorvaHybrid::PlaceSubModel(TQuorvaModel* subModel) {
  Rect r;
  GetModelBounds(this, r);
  SetModelBounds(subModel, r);
}

void TQuorvaHybrid::ResizeSubModels(const Rect& r) {
  for (int32_t i = 1; i <= GetSubModelCount(this); ++i) SetModelBounds(GetSubModel(this, i), r);
}

bool TQuorvaHybrid::IsSubModelShown(TQuorvaModel* subModel) {
  int32_t position = 0;
  return FindSubModel(this, subModel, position);
}

TControl* TQuorvaHybrid::FindControlByName(const std::string& name, TQuorvaHybrid*) {
  return FindNamedControl(GetView(), this, name);
}

void TQuorvaHybrid::FocusControl(TControl* control, int16_t reason) {
  if (control != nullptr) FocusItem(control->GetItemNumber(), reason);
}

void TQuorvaHybrid::FocusItem(int16_t item, int16_t reason) {
  if (item > 0) {
    TControl* control = FindItemControl(GetView(), item);
    if (control == nullptr || !control->CanTakeFocus()) return;
  }
  DoFocusItem(item, reason);
}

void TQuorvaHybrid::DoFocusItem(int16_t item, int16_t reason) {
  TControl* control = FindItemControl(GetView(), item);
  if (control == nullptr || !control->CanTakeFocus()) return;
  const int16_t number = control->GetItemNumber();
  if (number != fFocusItem) {
    if (reason < 5 || reason == 7) SetItemKeyFocus(GetView(), fFocusItem, 3, false);
    fFocusItem = number;
  }
  SetItemKeyFocus(GetView(), fFocusItem, reason, true);
}

bool TQuorvaHybrid::GetFocusControl(TControl*& control) {
  control = nullptr;
  if (fFocusItem <= 0) return false;
  control = FindItemControl(GetView(), fFocusItem);
  return control != nullptr;
}

int32_t TQuorvaHybrid::GetPageSize(TControl* bar, bool lineUnits) {
  if (bar == nullptr) return 0;
  if (lineUnits) {
    Rect view;
    GetModelBounds(this, view);
    const int32_t unit = GetLineHeight();
    return unit == 0 ? 0 : (view.right - view.left - 16 - GetHeaderHeight()) / unit;
  }
  Rect r;
  bar->GetBounds(r);
  const int32_t unit = GetColumnWidth(bar->GetItemNumber());
  return unit == 0 ? 0 : (r.bottom - r.top - 32) / unit;
}

int32_t TQuorvaHybrid::GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) {
  if (bar == nullptr) return 0;
  switch (part) {
    case 0:
      return -1;
    case 1:
      return 1;
    case 2:
    case 3: {
      Rect r;
      bar->GetBounds(r);
      int32_t page = 0;
      if (lineUnits) {
        const int32_t unit = GetLineHeight();
        page = unit == 0 ? 0 : (r.right - r.left - 1) / unit;
      } else {
        const int32_t unit = GetColumnWidth(bar->GetItemNumber());
        page = unit == 0 ? 0 : (r.bottom - r.top - 1) / unit;
      }
      return part == 2 ? -page : page;
    }
    case 5: {
      const int32_t value = bar->GetValue();
      const int32_t delta = value - bar->fPreviousValue;
      bar->fPreviousValue = value;
      return delta;
    }
    default:
      return 0;
  }
}

bool TQuorvaHybrid::ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) {
  if (bar == nullptr) {
    delta = 0;
    newValue = 0;
    return false;
  }
  const int32_t old = bar->GetValue();
  newValue = old + delta;
  if (newValue < bar->GetMinimum()) newValue = bar->GetMinimum();
  if (newValue > bar->GetMaximum()) newValue = bar->GetMaximum();
  delta = newValue - old;
  return newValue != old;
}

void TQuorvaHybrid::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model,
                                int16_t button) {
  if (TApplication* app = TheApplication()) app->DoAlertAnswer(list, index, data, model, button);
}

void TQuorvaHybrid::ResetMenuFlags(bool propagate) {
  fMenuKindMask = 0;
  fMenuModeMask = 0;
  fSubMenuKindMask = 0;
  fSubMenuModeMask = 0;
  ClearMenuItemFlags(fMenuItemFlags);
  ClearMenuItemFlags(fSubMenuItemFlags);
  if (propagate) UpdateOwnerMenuFlags(this);
}

// ---- Sub-models ----

int32_t GetSubModelCount(const TQuorvaModel* model) {
  return model != nullptr && model->GetSubModels() != nullptr ? model->GetSubModels()->Count() : 0;
}

TQuorvaModel* GetSubModel(const TQuorvaModel* model, int32_t n) {
  if (n < 1 || n > GetSubModelCount(model)) return nullptr;
  return model->GetSubModels()->GetModel(n);
}

bool FindSubModel(const TQuorvaModel* model, const TQuorvaModel* subModel, int32_t& position) {
  position = 0;
  if (GetSubModelCount(model) == 0 || subModel == nullptr) return false;
  position = model->GetSubModels()->IndexOf(subModel);
  return position > 0;
}

void AppendSubModel(TQuorvaModel* model, TQuorvaModel* subModel) {
  if (model == nullptr) return;
  model->InsertSubModel(GetSubModelCount(model) + 1, subModel);
}

void RemoveSubModel(TQuorvaModel* model, TQuorvaModel* subModel) {
  int32_t position = 0;
  if (FindSubModel(model, subModel, position)) model->DeleteSubModel(position);
}

void GetModelBounds(const TQuorvaModel* model, Rect& r) {
  r = Rect{};
  if (model != nullptr && model->GetView() != nullptr) model->GetView()->GetBounds(r);
}

void SetModelBounds(TQuorvaModel* model, const Rect& r) {
  if (model != nullptr && model->GetView() != nullptr) model->GetView()->SetBounds(r);
}

// ---- Kind flags ----

void ClearMenuItemFlags(TMenuItemFlags& flags) { flags.fill(false); }

void MergeMenuItemFlags(const TMenuItemFlags& source, TMenuItemFlags& target) {
  for (size_t i = 1; i < source.size(); ++i) {
    if (source[i]) target[i] = true;
  }
}

bool MenuItemFlagsCovered(const TMenuItemFlags& required, const TMenuItemFlags& present) {
  for (size_t i = 1; i < required.size(); ++i) {
    if (required[i] && !present[i]) return false;
  }
  return true;
}

void GetOwnMenuFlags(const TQuorvaHybrid* model, uint32_t& kindMask, uint32_t& modeMask,
                     TMenuItemFlags& flags) {
  kindMask = model->fMenuKindMask;
  modeMask = model->fMenuModeMask;
  flags = model->fMenuItemFlags;
}

void GetSubMenuFlags(const TQuorvaHybrid* model, uint32_t& kindMask, uint32_t& modeMask,
                     TMenuItemFlags& flags) {
  kindMask = model->fSubMenuKindMask;
  modeMask = model->fSubMenuModeMask;
  flags = model->fSubMenuItemFlags;
}

void CombineSubMenuFlags(TQuorvaHybrid* model) {
  if (model == nullptr) return;
  uint32_t kinds = 0;
  uint32_t modes = 0;
  TMenuItemFlags flags{};
  for (int32_t i = 1; i <= GetSubModelCount(model); ++i) {
    auto* sub = dynamic_cast<TQuorvaHybrid*>(GetSubModel(model, i));
    if (sub == nullptr) continue;
    kinds |= sub->fMenuKindMask;
    modes |= sub->fMenuModeMask;
    MergeMenuItemFlags(sub->fMenuItemFlags, flags);
  }
  model->fSubMenuKindMask = kinds;
  model->fSubMenuModeMask = modes;
  model->fSubMenuItemFlags = flags;
}

void UpdateOwnerMenuFlags(TQuorvaHybrid* model) {
  if (model != nullptr) CombineSubMenuFlags(dynamic_cast<TQuorvaHybrid*>(model->GetOwner()));
}

// ---- Control-to-model callbacks ----

namespace {

TQuorvaHybrid* ControlModel(TControl* control) {
  return control != nullptr ? dynamic_cast<TQuorvaHybrid*>(control->GetModel()) : nullptr;
}

}  // namespace

void GetControlTabTitle(TControl* control, int16_t tab, std::u16string& text) {
  text.clear();
  if (TQuorvaHybrid* model = ControlModel(control)) model->GetTabTitle(tab, text);
}

void FillControlMenu(TControl* control, TMenu* menu) {
  if (TQuorvaHybrid* model = ControlModel(control)) model->FillItemMenu(control->GetItemNumber(), menu);
  if (TutorialIsRunning() && gTutorialHooks.menuFilled != nullptr) gTutorialHooks.menuFilled(control, menu);
}

void ControlMenuCancelled(TControl* control) {
  if (TQuorvaHybrid* model = ControlModel(control)) model->ItemMenuCancelled(control->GetItemNumber());
}

void ControlStillDown(TControl* control) {
  if (TQuorvaHybrid* model = ControlModel(control)) model->ItemStillDown(control->GetItemNumber());
}

void FillControlList(TControl* control, TPropertyIDGroup* cells) {
  if (cells != nullptr) cells->ClearRows();
  if (TQuorvaHybrid* model = ControlModel(control)) model->FillListItem(control->GetItemNumber(), cells);
}

void ControlRowsDeleted(TControl* control, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) {
  if (TQuorvaHybrid* model = ControlModel(control)) {
    model->ListRowsDeleted(control->GetItemNumber(), cells, firstRow, count);
  }
}

bool ControlMaySelectRow(TControl* control) {
  TQuorvaHybrid* model = ControlModel(control);
  return model == nullptr || model->AllowListSelectionChange(control->GetItemNumber());
}
