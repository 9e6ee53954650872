// Measuring and drawing short interface texts (labels, tab titles) in the
// interface fonts.

#include "foundation/text_convert.h"
#include "platform/fonts/font_cache.h"
#include "platform/drawing/render.h"
#include "platform/fonts/system_font.h"

namespace {

std::u16string Translate(const std::u16string& text, int16_t tableKind) {
  if (tableKind == 0 || gInterfaceTextTranslator == nullptr) return text;
  return gInterfaceTextTranslator(text, tableKind);
}

void ReplaceFirst(std::u16string& text, const std::u16string& with, size_t& from) {
  size_t at = text.find(u"%@", from);
  if (at == std::u16string::npos) return;
  text.replace(at, 2, with);
  from = at + with.size();
}

void SelectInterfaceFont(TRender& render, bool small, bool bold) {
  std::string spec;
  DefaultFontName(spec);
  render.SetFont(spec, bold ? kFontStyleBold : 0, small ? 11 : 13);
}

}  // namespace

int32_t MeasureTruncatedLabelWidth(const std::u16string& text, int32_t maxWidth, float size,
                                   TRender& render) {
  render.SaveState();
  std::string spec;
  DefaultFontName(spec);
  render.SetFont(spec, 0, size);
  std::u16string shortened = text;
  render.TruncateText(float(maxWidth), shortened);
  int32_t width = render.TextWidth(shortened) + 20;
  render.RestoreState();
  return width;
}

int32_t MeasureTabTitleWidth(const std::u16string& text, const Rect& rect, TRender& render) {
  if (text.empty()) return 0;
  render.SaveState();
  std::string spec;
  DefaultFontName(spec);
  render.SetFont(spec, 0, 11);
  std::u16string shortened = text;
  render.TruncateText(float(rect.right - rect.left - 82), shortened);
  int32_t width = render.TextWidth(shortened);
  render.RestoreState();
  return width;
}

int32_t MeasureInterfaceTextWidth(const std::u16string& text, TRender& render, bool larger) {
  std::string spec;
  DefaultFontName(spec);
  render.SetFont(spec, 0, larger ? 11 : 10);
  return render.TextWidth(text);
}

int32_t MeasureInterfaceText(const std::string& macText, bool small, bool bold, TRender& render,
                             int16_t tableKind) {
  std::u16string text = Translate(MacRomanToUStr(macText), tableKind);
  render.LockDrawing(true);
  SelectInterfaceFont(render, small, bold);
  int32_t width = render.TextWidth(text);
  render.LockDrawing(false);
  return width;
}

void DrawInterfaceText(const std::u16string& text, const std::u16string& first,
                       const std::u16string& second, TRender& render, int16_t tableKind,
                       const Rect& rect, bool small, bool rightEdge, bool bold) {
  std::u16string shown = Translate(text, tableKind);
  if (!first.empty()) {
    size_t from = 0;
    ReplaceFirst(shown, first, from);
    if (!second.empty()) ReplaceFirst(shown, second, from);
  }
  SelectInterfaceFont(render, small, bold);
  render.LockDrawing(true);
  render.DrawText(shown, Pt(rightEdge ? rect.right : rect.left, rect.bottom));
  render.LockDrawing(false);
}

void DrawInterfaceTextMac(const std::string& text, const std::string& first,
                          const std::string& second, TRender& render, int16_t tableKind,
                          const Rect& rect, bool small, bool rightEdge, bool bold) {
  DrawInterfaceText(MacRomanToUStr(text), MacRomanToUStr(first), MacRomanToUStr(second), render,
                    tableKind, rect, small, rightEdge, bold);
}

void DrawInterfaceLabelInRect(const std::string& macText, bool small, bool bold, TRender& render,
                              int32_t maxWidth, int16_t tableKind, const Rect& rect,
                              bool rightAligned) {
  std::u16string text = Translate(MacRomanToUStr(macText), tableKind);
  render.SaveState();
  std::string spec;
  DefaultFontName(spec);
  render.SetFont(spec, bold ? kFontStyleBold : 0, small ? 11 : 13);
  if (maxWidth > 0) render.TruncateText(float(maxWidth), text);
  float ascent, descent, leading;
  render.GetFontInfo(ascent, descent, leading);
  // Font metrics are in view units already.
  int32_t baseline = rect.top + RoundSingleToInt(ascent);
  int32_t h = rightAligned ? rect.right - render.TextWidth(text) : rect.left;
  render.DrawText(text, Pt(int16_t(h), int16_t(baseline)));
  render.RestoreState();
}
