#pragma once
// A render with fixed metrics for the graph's label layout: every character
// is 6 units wide whatever the font, and each measured text is recorded with
// the font and size it was measured in.

#include <string>
#include <vector>

#include "platform/drawing/render.h"

class TGraphMeasureRender : public TRender {
 public:
  struct Measured {
    std::u16string text;
    std::string font;
    float size;
    uint8_t style;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = 6.0f * static_cast<float>(text.size());
    height = GetFontSize();
    if (!draw) fMeasured.push_back({text, GetFontName(), GetFontSize(), GetFontStyle()});
  }
  // The last record of a text, or nil.
  const Measured* Find(const std::u16string& text) const {
    for (auto it = fMeasured.rbegin(); it != fMeasured.rend(); ++it)
      if (it->text == text) return &*it;
    return nullptr;
  }
  std::vector<Measured> fMeasured;
};
