#pragma once
// A render that records what a chart paints: filled rectangles, ovals,
// arcs, paths, erased rectangles, lines and texts, each with the fill
// colour and opacity in force and the pen mode. Text metrics are fixed as
// in TGraphMeasureRender (6 units per character).

#include <string>
#include <vector>

#include "platform/drawing/path.h"
#include "graph_measure_render.h"

class TChartRecordRender : public TGraphMeasureRender {
 public:
  struct Op {
    std::string kind;  // "rect", "oval", "arc", "path", "erase", "line", "text"
    Rect r;
    float start = 0, end = 0;
    TColorRef color = 0;
    float alpha = 1;
    int16_t penMode = 0;
    std::u16string text;
    float h = 0, v = 0, h2 = 0, v2 = 0;
  };

  void DoPaintRect(const Rect& r) override { Add("rect", r); }
  void DoPaintOval(const Rect& r) override { Add("oval", r); }
  void DoEraseRect(const Rect& r) override {
    Op& op = Add("erase", r);
    op.color = CurrentState().fBackColor;
  }
  void DoPaintArc(const Rect& r, float startAngle, float endAngle) override {
    Op& op = Add("arc", r);
    op.start = startAngle;
    op.end = endAngle;
  }
  void DrawPath(bool fill, bool frame) override {
    if (HasPath()) {
      BWRect b;
      GetPath()->GetBounds(b);
      Op& op = Add("path", Rect{static_cast<int16_t>(b.top), static_cast<int16_t>(b.left),
                                static_cast<int16_t>(b.bottom), static_cast<int16_t>(b.right)});
      op.h = b.left;
      op.v = b.top;
    }
    TRender::DrawPath(fill, frame);
  }
  void DoDrawLine(float h1, float v1, float h2, float v2) override {
    Op& op = Add("line", Rect{});
    op.h = h1;
    op.v = v1;
    op.h2 = h2;
    op.v2 = v2;
  }
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    TGraphMeasureRender::DrawTextRun(text, width, height, draw);
    if (!draw) return;
    Op& op = Add("text", Rect{});
    op.text = text;
    op.color = CurrentState().fTextColor;
    op.h = fPen.h;
  }

  std::vector<const Op*> All(const std::string& kind) const {
    std::vector<const Op*> found;
    for (const Op& op : fOps)
      if (op.kind == kind) found.push_back(&op);
    return found;
  }
  const Op* Text(const std::u16string& text) const {
    for (const Op& op : fOps)
      if (op.kind == "text" && op.text == text) return &op;
    return nullptr;
  }

  std::vector<Op> fOps;

 private:
  Op& Add(const std::string& kind, const Rect& r) {
    Op op;
    op.kind = kind;
    op.r = r;
    op.color = CurrentState().fFillColor;
    op.alpha = CurrentState().fFillOpacity;
    op.penMode = GetPenMode();
    fOps.push_back(op);
    return fOps.back();
  }
};
