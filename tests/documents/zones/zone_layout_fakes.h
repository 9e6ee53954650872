#pragma once
// A zone and a workspace that answer fixed values, for the layout tree tests.

#include "documents/zones/zone_layout.h"

class TFakeLayoutZone : public TLayoutZone {
 public:
  TFakeLayoutZone(int32_t kind, int32_t minWidth, int32_t minHeight) : kind(kind), minWidth(minWidth),
                                                                        minHeight(minHeight) {}
  int32_t GetFirstDocumentKind() const override { return kind; }
  bool HasDocuments() const override { return kind != 0; }
  int32_t GetDocumentsMinExtent(bool vertical) const override { return vertical ? minHeight : minWidth; }
  bool GetColumnFlag() const override { return column; }
  Rect GetViewBounds() const override { return bounds; }
  void SetViewBounds(const Rect& r) override {
    bounds = r;
    ++layouts;
  }

  int32_t kind;
  int32_t minWidth;
  int32_t minHeight;
  bool column = true;
  Rect bounds;
  int layouts = 0;
};

class TFakeLayoutHost : public TZoneLayoutHost {
 public:
  explicit TFakeLayoutHost(Rect content) : content(content) {}
  Rect GetContentRect() const override { return content; }
  Rect content;
};

inline Rect R(int top, int left, int bottom, int right) {
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
              static_cast<int16_t>(right)};
}

inline TZoneManager* Inner(bool vertical, float share, std::initializer_list<TZoneManager*> children) {
  auto* node = new TZoneManager();
  node->fVertical = vertical;
  node->fShare = share;
  for (TZoneManager* c : children) node->InsertChild(c, node->CountChildren() + 1);
  return node;
}
