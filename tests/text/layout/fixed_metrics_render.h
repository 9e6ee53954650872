#pragma once
// A render with fixed metrics for layout tests: every character is half the
// font size wide (marks U+200E..U+202E take no room), ascent is 0.8 and
// descent 0.2 of the size, no leading. Drawn runs are recorded.

#include <string>
#include <vector>

#include "platform/drawing/render.h"
#include "text/layout/text_object.h"

namespace textlay {

class TFixedMetricsRender : public TRender {
 public:
  struct Drawn {
    std::u16string text;
    float size;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    int32_t units = 0;
    for (char16_t c : text)
      if (c < 0x200E || c > 0x202E) ++units;
    width = static_cast<float>(units) * GetFontSize() * 0.5f;
    height = GetFontSize();
    ++fMeasures;
    if (!draw) fMeasured.push_back(text);
    if (draw) fDrawn.push_back({text, GetFontSize()});
  }
  int32_t fMeasures = 0;
  std::vector<std::u16string> fMeasured;
  std::vector<Drawn> fDrawn;
};

inline void FixedMetrics(const std::string&, uint8_t, float size, float& ascent, float& descent,
                         float& leading) {
  ascent = size * 0.8f;
  descent = size * 0.2f;
  leading = 0;
}

// Installs the fixed metrics for the life of a test.
class FixedMetricsScope {
 public:
  FixedMetricsScope() : fSaved(gTextFontMetrics) { gTextFontMetrics = FixedMetrics; }
  ~FixedMetricsScope() { gTextFontMetrics = fSaved; }

 private:
  TTextFontMetricsHook fSaved;
};

// A text of the given width in 10-point type: characters 5 wide, lines 10 high.
inline std::unique_ptr<TText> MakeText(TRender* render, float width, const std::string& utf8) {
  auto text = std::make_unique<TText>();
  text->Init(nullptr, render, BWRect{0, width, 0, 1000}, "Test", 10, RGBColor{}, false);
  text->SetTextString(utf8, true);
  text->UpdateLayout();
  return text;
}

inline std::vector<int32_t> LineEnds(const TText& text) {
  std::vector<int32_t> ends;
  for (const TLinePos& l : text.fLines->fLines) ends.push_back(l.cEndPos);
  return ends;
}

}  // namespace textlay
