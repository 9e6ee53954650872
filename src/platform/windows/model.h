#pragma once
// The base of everything that owns a view: documents, dialogs, palettes, panes
// and zones. A model owns its main view, keeps an ordered list of sub-models
// and answers the drag-and-drop questions of the window layer.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/proto_array.h"
#include "foundation/rect_record.h"
#include "platform/windows/view.h"

class TQuorvaWindow;
class TRender;
class TDictionary;

using TDragRef = intptr_t;

// Object array of models, 1-based, growth step 8; freeing the list frees no
// model.
class TQuorvaModelList : public TProtoObjectArray<TQuorvaModel> {
 public:
  TQuorvaModelList() : TProtoObjectArray<TQuorvaModel>(8) {}
  // Nil outside 1..Count.
  TQuorvaModel* GetModel(int32_t index) const { return Get(index); }
  // 1-based position by identity, 0 when absent.
  int32_t IndexOf(const TQuorvaModel* model) const;
  // Overwrites the entry at a 1-based index; nothing outside 1..Count.
  void SetModel(int32_t index, TQuorvaModel* model) {
    if (index >= 1 && index <= Count()) Put(model, index);
  }
  // Inserts at a 1-based index (clamped to 1..Count + 1).
  void InsertModel(TQuorvaModel* model, int32_t index);
};

// A view class: the two virtual constructors of a TQuorvaView subclass.
struct TQuorvaViewClass {
  TQuorvaView* (*create)(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) = nullptr;
  TQuorvaView* (*createInWindow)(TQuorvaWindow* window, const Rect& bounds,
                                 TQuorvaModel* model) = nullptr;
};

template <class V>
TQuorvaViewClass ViewClassOf() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new V(parent, bounds, model);
  };
  c.createInWindow = [](TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new V(window, bounds, model);
  };
  return c;
}

class TQuorvaModel : public TObj {
 public:
  // A model inside an owner: its view lives inside the owner's main view.
  TQuorvaModel(const TQuorvaViewClass& viewClass, TQuorvaModel* owner);
  // A model whose view is the top view of a window.
  TQuorvaModel(const TQuorvaViewClass& viewClass, TQuorvaWindow* window);
  // Frees the main view, then the sub-model list (not the sub-models).
  ~TQuorvaModel() override;

  virtual void InsertSubModel(int32_t index, TQuorvaModel* subModel);
  virtual void DeleteSubModel(int32_t index);
  virtual void MoveSubModel(int32_t from, int32_t to);
  virtual void DragAdjustCursor(Point p);
  virtual int16_t AddDragData(TDragRef drag, int16_t kind);
  virtual void GetDropHiliteRect(Rect& r, Point p) { r = Rect{}; }
  virtual bool MakeDragImage(TDragRef drag, int16_t kind, Point p);
  virtual TQuorvaModel* GetDropTarget(Point p) { return this; }
  virtual void DragOver(TDragRef drag, int32_t item, Point p) {}
  virtual void Drop(TDragRef drag, int32_t item, Point p) {}
  virtual void UpdateTabs() {}
  virtual bool IsDocument() { return false; }
  virtual void GetActivityType(std::u16string& text) { text.clear(); }
  virtual TDictionary* GetActivityInfo() { return nullptr; }

  // The main view: a plain read.
  TQuorvaView* GetView() const { return fView; }
  TRender* GetRender() const;
  TQuorvaModel* GetOwner() const { return fOwner; }
  TQuorvaModelList* GetSubModels() const { return fSubModels; }
  const std::u16string& GetName() const { return fName; }
  void SetModelName(const std::u16string& name) { fName = name; }

 protected:
  TQuorvaModel* fOwner = nullptr;
  TQuorvaModelList* fSubModels = nullptr;
  TQuorvaView* fView = nullptr;
  std::u16string fName;

 private:
  void Init(const TQuorvaViewClass& viewClass, TQuorvaModel* owner, TQuorvaView* parentView,
            TQuorvaWindow* window);
};

// The drag kind of the drag in progress (set by the drag layer).
extern int16_t gCurrentDragKind;
// Stores a copy of size bytes under a type code as item data of the current
// drag; the drag layer installs it. Answers 0.
extern int16_t (*gPutDragDataHook)(TDragRef drag, int32_t item, uint32_t type, const void* data,
                                   int32_t size);
