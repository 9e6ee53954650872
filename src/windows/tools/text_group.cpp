#include "windows/tools/text_group.h"

#include <algorithm>
#include <cmath>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/style_records.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"

namespace {

float RoundHalfAway(float v) { return std::round(v); }

float FirstBaseline(const TText& text) {
  const TLinePos* line = text.fLines ? text.fLines->Get(1) : nullptr;
  return text.fViewRect.top + (line != nullptr ? static_cast<float>(line->theAscent) : 0.0f);
}

}  // namespace

TTextGroup::TTextGroup(int32_t count, int32_t index, TObjectArray* blocks)
    : fIndex(index),
      fBlocks(blocks),
      fTexts(static_cast<size_t>(std::max(count, 0)), nullptr),
      fLefts(static_cast<size_t>(std::max(count, 0)), 0),
      fRights(static_cast<size_t>(std::max(count, 0)), 0) {}

TTextGroup::~TTextGroup() { FreeTexts(); }

TText* TTextGroup::GetText(int32_t n) const {
  return n >= 1 && n <= GetCount() ? fTexts[static_cast<size_t>(n - 1)] : nullptr;
}

void TTextGroup::PutText(int32_t n, TText* text) {
  if (n >= 1 && n <= GetCount()) fTexts[static_cast<size_t>(n - 1)] = text;
}

void TTextGroup::FreeTexts() {
  for (TText*& text : fTexts) {
    delete text;
    text = nullptr;
  }
}

TObj* TTextGroup::GetPrimary() const {
  if (fPrimary != nullptr) return fPrimary;
  if (fBlocks != nullptr) return fBlocks->Get(fIndex);
  return nullptr;
}

bool TTextGroup::OwnerBounds(TText*, float&, float&, int32_t&) const { return false; }

void TTextGroup::GetBounds(BWRect& r) const {
  r = BWRect{};
  for (int32_t n = 1; n <= GetCount(); ++n) {
    const TText* text = GetText(n);
    if (text == nullptr) continue;
    const float left = static_cast<float>(fLefts[static_cast<size_t>(n - 1)]);
    r.right = std::max(r.right, static_cast<float>(fRights[static_cast<size_t>(n - 1)]));
    if (r.top == 0) {
      r.top = text->fViewRect.top;
      r.left = left;
    } else {
      r.left = std::min(r.left, left);
    }
    r.bottom = text->fViewRect.bottom;
  }
  r.left = r.left - fIndent - 16;
  r.left -= 4;
  r.top -= 4;
  r.right += 4;
  r.bottom += 4;
  TText* first = GetText(1);
  float ownerLeft = 0, ownerRight = 0;
  int32_t stop = 0;
  if (first == nullptr || !OwnerBounds(first, ownerLeft, ownerRight, stop)) return;
  const float width = static_cast<float>(fRights[0]);
  const float margin = stop != 0 ? 24 : 64;
  r.right = std::min(r.right + margin - 4, ownerRight - 4);
  if (stop == -1) {
    r.left = std::max(ownerLeft + 4, r.left - margin);
  } else if ((stop == 0 || stop == 1) && r.right - margin < width) {
    r.top -= 12;
  }
}

void TTextGroup::Offset(float dh, float dv) {
  for (TText* text : fTexts) {
    if (text == nullptr) continue;
    BWRect frame = text->fViewRect;
    frame.left += dh;
    frame.right += dh;
    frame.top += dv;
    frame.bottom += dv;
    text->SetBounds(frame);
  }
}

void TTextGroup::DrawSlot(TText* text, TRender* render) {
  text->fRender = render;
  text->Draw(text->fViewRect);
}

void TTextGroup::PaintLabel(TRender* render, const std::u16string& label, float h, float v, const std::string& font,
                            float size, const RGBColor& colour, uint8_t face) {
  render->SetFont(font, face, size);
  render->SetForeColor(colour);
  render->DrawTextAtF(label, PointF{h, v});
}

void TTextGroup::Draw(TRender* render, int32_t first, int32_t skipped, int32_t last) {
  if (render == nullptr) return;
  if (first < 2) first = 1;
  if (last < 1) last = GetCount();
  render->SaveState();
  if (!fLabel.empty() && first == 1) {
    if (fLabelAtRight) {
      DrawLabelRight(render);
    } else {
      DrawLabelLeft(render);
    }
  }
  for (int32_t n = first; n <= std::min(last, GetCount()); ++n) {
    TText* text = GetText(n);
    if (n == skipped || text == nullptr || text->fLength <= 0) continue;
    DrawSlot(text, render);
  }
  render->RestoreState();
}

void TTextGroup::DrawLabelLeft(TRender* render) {
  TText* text = GetText(1);
  // The label takes the style of slot 1's first run; without one, none is drawn.
  if (text == nullptr || text->fRuns.empty() || text->fStyles.empty()) return;
  const int32_t styleIndex = std::clamp<int32_t>(text->fRuns.front().fStyle, 1, static_cast<int32_t>(text->fStyles.size()));
  const TStyleElem& style = *text->fStyles[static_cast<size_t>(styleIndex - 1)];
  const uint8_t face = static_cast<uint8_t>(style.stFace & ~4);
  PaintLabel(render, AnsiToUStr(fLabel), static_cast<float>(fLefts[0] - fIndent), FirstBaseline(*text),
             style.stFontName, style.stSize, style.stColor, face);
}

void TTextGroup::DrawLabelRight(TRender* render) {
  TText* text = GetText(3);
  if (text == nullptr) return;
  const float size = RoundHalfAway(10 * fScale);
  const float gap = RoundHalfAway(3 * fScale);
  const float margin = RoundHalfAway(1 * fScale);
  const std::u16string label = AnsiToUStr(fLabel);
  render->SetFont("LatoPS-400/FMT", 0, size);
  const float width = render->TextWidthF(label);
  PaintLabel(render, label, static_cast<float>(fRights[2]) - margin - width, FirstBaseline(*text) - gap,
             "LatoPS-400/FMT", size, RGBColor{}, 0);
}
