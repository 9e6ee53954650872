#pragma once
// A render that records what diagram objects draw, and makers of objects and
// lists for the diagram tests.

#include <memory>
#include <vector>

#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"

namespace diagramtest {

class TRecordingDiagramRender : public TRender {
 public:
  struct Line {
    float h1, v1, h2, v2, pen;
  };
  struct Figure {
    BWRect bounds;
    bool filled;
  };
  struct Arc {
    Rect r;
    float start, end, pen;
  };
  void DoPaintRect(const Rect& r) override { fRects.push_back(r); }
  void DoDrawLine(float h1, float v1, float h2, float v2) override {
    fLines.push_back({h1, v1, h2, v2, CurrentState().fPenSize});
  }
  void DrawPath(bool fill, bool frame) override {
    BWRect b{};
    if (HasPath()) GetPath()->GetBounds(b);
    fFigures.push_back({b, fill && !frame});
    TRender::DrawPath(fill, frame);
  }
  void DoFrameArc(const Rect& r, float start, float end) override {
    fArcs.push_back({r, start, end, CurrentState().fPenSize});
  }
  std::vector<Rect> fRects;
  std::vector<Line> fLines;
  std::vector<Figure> fFigures;
  std::vector<Arc> fArcs;
};

// A list whose objects are freed with it.
struct OwnedList {
  TObjectList list{nullptr, nullptr, nullptr, 0};
  ~OwnedList() { list.FreeObjects(); }
  TDiagramObject* At(int32_t i) { return GetDiagramObject(list.fObjects, i); }
};

struct ObjectSpec {
  int16_t type = kLineObject;
  Rect r{};
  int16_t style = 0;
  int16_t divider = 0;
  bool slanted = false;
  bool vertical = false;
  bool arrowhead = false;
  bool bold = false;
};

// A new object initialised without a host (zoom 1, no scroll) or with a viewer.
inline TDiagramObject* MakeObject(const ObjectSpec& spec, TProtoDiagramViewer* viewer = nullptr) {
  TObjectInfoRec info;
  info.fTypeCode = spec.type;
  info.fRect = spec.r;
  info.fStyle = spec.style;
  info.fDividerPos = spec.divider;
  info.fSlanted = spec.slanted;
  info.fVertical = spec.vertical;
  info.fArrowhead = spec.arrowhead;
  info.fBold = spec.bold;
  TDiagramObject* object = CreateDiagramObject(spec.type);
  if (auto* group = dynamic_cast<TGroupObject*>(object))
    group->Init(nullptr, nullptr, viewer, info, 0, false);
  else
    object->Init(nullptr, nullptr, viewer, info, false);
  return object;
}

}  // namespace diagramtest
