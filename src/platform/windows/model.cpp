#include "platform/windows/model.h"

#include <algorithm>

#include "platform/windows/cursors.h"
#include "platform/windows/window.h"

int16_t gCurrentDragKind = 0;
int16_t (*gPutDragDataHook)(TDragRef, int32_t, uint32_t, const void*, int32_t) = nullptr;

// ---- TQuorvaModelList ----

int32_t TQuorvaModelList::IndexOf(const TQuorvaModel* model) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (Get(i) == model) return i;
  }
  return 0;
}

void TQuorvaModelList::InsertModel(TQuorvaModel* model, int32_t index) {
  Insert(model, std::clamp(index, 1, Count() + 1));
}

// ---- TQuorvaModel ----

TQuorvaModel::TQuorvaModel(const TQuorvaViewClass& viewClass, TQuorvaModel* owner) {
  TQuorvaView* parentView = owner != nullptr ? owner->GetView() : nullptr;
  TQuorvaWindow* window = parentView != nullptr ? parentView->GetWindow() : nullptr;
  Init(viewClass, owner, parentView, window);
}

TQuorvaModel::TQuorvaModel(const TQuorvaViewClass& viewClass, TQuorvaWindow* window) {
  Init(viewClass, nullptr, nullptr, window);
}

void TQuorvaModel::Init(const TQuorvaViewClass& viewClass, TQuorvaModel* owner,
                        TQuorvaView* parentView, TQuorvaWindow* window) {
  fOwner = owner;
  fSubModels = new TQuorvaModelList();
  Rect bounds{0, 0, 10, 10};
  try {
    if (parentView != nullptr) {
      if (viewClass.create != nullptr) fView = viewClass.create(parentView, bounds, this);
    } else if (viewClass.createInWindow != nullptr) {
      fView = viewClass.createInWindow(window, bounds, this);
    }
  } catch (...) {
    // A constructor that fails frees what it built and passes the failure on.
    FreeAndNil(fSubModels);
    throw;
  }
  fName = u" ";
}

TQuorvaModel::~TQuorvaModel() {
  FreeAndNil(fView);
  FreeAndNil(fSubModels);
}

void TQuorvaModel::InsertSubModel(int32_t index, TQuorvaModel* subModel) {
  fSubModels->InsertModel(subModel, index);
}

void TQuorvaModel::DeleteSubModel(int32_t index) { fSubModels->Delete(index); }

void TQuorvaModel::MoveSubModel(int32_t from, int32_t to) {
  int32_t count = fSubModels->Count();
  if (from == to || from < 1 || from > count || to < 1 || to > count) return;
  TQuorvaModel* moving = fSubModels->GetModel(from);
  if (from < to) {
    for (int32_t i = from + 1; i <= to; ++i) fSubModels->SetModel(i - 1, fSubModels->GetModel(i));
  } else {
    for (int32_t i = from - 1; i >= to; --i) fSubModels->SetModel(i + 1, fSubModels->GetModel(i));
  }
  fSubModels->SetModel(to, moving);
}

void TQuorvaModel::DragAdjustCursor(Point) { SetCursorByID(kArrowCursor); }

int16_t TQuorvaModel::AddDragData(TDragRef drag, int16_t) {
  // Item 1 holds the reference of this model, under the current drag kind.
  TQuorvaModel* self = this;
  if (gPutDragDataHook == nullptr) return 0;
  return gPutDragDataHook(drag, 1, static_cast<uint32_t>(gCurrentDragKind), &self,
                          static_cast<int32_t>(sizeof self));
}

bool TQuorvaModel::MakeDragImage(TDragRef drag, int16_t kind, Point p) {
  if (kind != 14) return true;
  TQuorvaWindow* window = fView != nullptr ? fView->GetWindow() : nullptr;
  return window != nullptr && window->MakeDragImage(drag, kind, this, p);
}

TRender* TQuorvaModel::GetRender() const { return fView != nullptr ? fView->GetRender() : nullptr; }
