#include "search/analytics/graph/graph_labels.h"

#include <algorithm>

#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "platform/drawing/render.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "platform/windows/view.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/search_results.h"
#include "search/tab/verse_citation.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"

namespace {

constexpr int16_t kPieTitleStep = 6;

// The display font of the search document's Unicode module, when its text
// panes show the module's language; empty otherwise.
std::string LabelsModuleFont(TDocument* searchDoc) {
  if (searchDoc == nullptr || !searchDoc->HasTextPanes() || !searchDoc->UsesModuleLanguage()) return {};
  const auto* module = dynamic_cast<const TProtoVersion*>(searchDoc->GetVersion());
  if (module == nullptr || !module->IsUnicode()) return {};
  if (const auto* tool = dynamic_cast<const THelpsVersion*>(module))
    return tool->fDisplayRec != nullptr ? tool->fDisplayRec->font : std::string();
  if (const auto* text = dynamic_cast<const TVersion*>(module))
    return text->fVerseDisplay != nullptr ? text->fVerseDisplay->font : std::string();
  return {};
}

int16_t LabelsShort(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32767, 32766)); }

}  // namespace

void GetLabelFont(int16_t language, int16_t sizeKind, bool bracketed, std::string& fontName, int32_t& size) {
  FontForLanguage(language, sizeKind, fontName, size, bracketed);
}

void SetLegendLabelFont(TDocument* searchDoc, TRender& render, int16_t language, bool bracketed, int16_t sizeKind) {
  std::string fontName;
  int32_t size = 0;
  GetLabelFont(language, sizeKind, bracketed, fontName, size);
  if (!bracketed) {
    const std::string own = LabelsModuleFont(searchDoc);
    if (!own.empty()) fontName = own;
  }
  render.SetFont(fontName, 0, static_cast<float>(size));
}

void SetValueFont(bool doubled, TRender& render, float size) {
  render.SetFont(kGraphLabelFont, kFontStyleBold, doubled ? size * 2.0f * 1.2f : size);
}

void FindBracketedPart(bool rightToLeft, const std::string& text, int32_t& start, int32_t& end) {
  start = end = 0;
  const size_t i = text.find_first_of("<>[]");
  if (i == std::string::npos) return;
  const char found = text[i];
  const bool square = found == '[' || found == ']';
  const char open = square ? (rightToLeft ? ']' : '[') : (rightToLeft ? '>' : '<');
  const char close = square ? (rightToLeft ? '[' : ']') : (rightToLeft ? '<' : '>');
  const auto position = static_cast<int32_t>(i) + 1;
  if (found == open) {
    start = position;
    const size_t j = text.find(close, i + 1);
    end = j == std::string::npos ? 0 : static_cast<int32_t>(j) + 1;
  } else {
    end = position;
  }
}

void DrawLabelParts(TRender& render, TDocument* searchDoc, int16_t language, bool& overflow, int32_t& width,
                    bool measureOnly, bool rightToLeft, bool distribution, std::string& text, const Point& at,
                    int32_t limit) {
  const int16_t sizeKind = distribution ? kLabelSizeLegend : kLabelSizeChartLegend;
  const bool checking = measureOnly || overflow;
  int32_t s = 0, e = 0;
  FindBracketedPart(rightToLeft, text, s, e);
  const bool anyBracket = s != 0 || e != 0;
  std::string rest = text;
  std::string done;
  bool first = true;
  width = 0;
  while (!rest.empty()) {
    FindBracketedPart(rightToLeft, rest, s, e);
    std::string part;
    bool bracketed = false;
    if (s != 0 || e != 0) {
      const auto length = static_cast<int32_t>(rest.size());
      if (s == 0) s = 1;
      if (e == 0) e = length;
      if (s == 1) {
        part = rest.substr(0, static_cast<size_t>(std::max(e, 1)));
        bracketed = true;
      } else {
        part = rest.substr(0, static_cast<size_t>(s - 1));
      }
    } else {
      part = rest;
    }
    rest.erase(0, part.size());
    // A bracketed part of reversed text reads in its own order.
    std::string shown = part;
    if (bracketed && rightToLeft) std::reverse(shown.begin(), shown.end());
    SetLegendLabelFont(searchDoc, render, language, bracketed, sizeKind);
    int32_t w = render.TextWidthAnsi(shown);
    if (checking && limit > 0 && width + w > limit) {
      if (!anyBracket) {
        shown = text;
        width = 0;
        done.clear();
      }
      render.TruncateTextAnsi(static_cast<float>(limit - width), shown);
      w = render.TextWidthAnsi(shown);
      overflow = true;
      rest.clear();
    }
    width += w;
    if (!measureOnly) {
      if (first)
        render.DrawAnsiText(shown, at);
      else
        render.DrawAnsiTextAtPen(shown);
    }
    first = false;
    if (bracketed && rightToLeft) std::reverse(shown.begin(), shown.end());
    done += shown;
  }
  text = done;
}

void DrawLegendLabel(TRender& render, TDocument* searchDoc, int16_t language, bool codePage, bool distribution,
                     const std::string& text, int32_t limit, int32_t rowTop, int32_t entryLeft) {
  std::string shown = text;
  // Byte texts of right-to-left scripts are stored in logical order.
  const bool reversed = !codePage && IsRightToLeftLanguage(language);
  if (reversed) std::reverse(shown.begin(), shown.end());
  const bool savedCodePage = render.NonMacRomanText();
  render.SetNonMacRomanText(codePage);
  Point at{LabelsShort(rowTop + 8), LabelsShort(entryLeft + 15)};
  bool overflow = false;
  int32_t width = 0;
  if (!distribution) {
    DrawLabelParts(render, searchDoc, language, overflow, width, true, reversed, false, shown, at, 0);
    int32_t h = entryLeft - width / 2;
    if (h + width > limit) h = limit - width;
    at.h = LabelsShort(h);
  }
  DrawLabelParts(render, searchDoc, language, overflow, width, false, reversed, distribution, shown, at, 0);
  render.SetNonMacRomanText(savedCodePage);
}

void LightenSelected(RGBColor& color) {
  auto lighten = [](uint16_t c) {
    return static_cast<uint16_t>(std::clamp(65534 - RoundSingleToInt((65534.0 - c) * 0.7), 0, 65535));
  };
  color.red = lighten(color.red);
  color.green = lighten(color.green);
  color.blue = lighten(color.blue);
}

Rect LabelBox(int32_t width, int32_t height, const Point& at) {
  return Rect{LabelsShort(at.v - height / 2), at.h, LabelsShort(at.v + height - height / 2),
              LabelsShort(at.h + width + 8)};
}

void MoveLabelPoints(int32_t delta, bool vertical, Point (&points)[4]) {
  for (Point& p : points) {
    int16_t& c = vertical ? p.v : p.h;
    c = LabelsShort(c + delta);
  }
}

void SetPieTitleFont(TRender& render, int16_t language) {
  int32_t size = 0;
  GetFontSizeForStep(kPieTitleStep, size);
  if (language == 1) {
    render.SetFont(kGraphLabelFont, 0, static_cast<float>(size));
    return;
  }
  int16_t displaySize = 0;
  std::string fontName;
  bool rightToLeft = false;
  GetLanguageFontAndSize(language, static_cast<int16_t>(size), false, displaySize, fontName, rightToLeft);
  render.SetFont(fontName, 0, displaySize);
}

void PieTitleBox(TRender& render, int16_t language, const std::string& text, Rect& box, const Point& at,
                 const std::u16string& textU) {
  render.SaveState();
  SetPieTitleFont(render, language);
  const int32_t w = textU.empty() ? render.TextWidthAnsi(text) : render.TextWidth(textU);
  render.RestoreState();
  box = Rect{LabelsShort(at.v - 42), LabelsShort(at.h - w / 2 - 10), LabelsShort(at.v - 7),
             LabelsShort(at.h + w / 2 + 10)};
}

void SplitterStripOf(const Rect& bounds, Rect& strip) {
  strip = bounds;
  strip.left = LabelsShort(bounds.right - 1);
  strip.right = LabelsShort(strip.left + 5);
}

void SplitterStrip(const TQuorvaView& view, Rect& strip) {
  Rect bounds;
  view.GetLocalBounds(bounds);
  SplitterStripOf(bounds, strip);
}

void GetClassLanguage(int32_t countClass, const TSearchResults* results, int16_t& language, bool& codePage) {
  language = 1;
  codePage = results != nullptr && results->fEntryFlag;
  if (results == nullptr) return;
  switch (countClass) {
    case 2:
      language = results->fSecondLanguage == 10 ? int16_t{10} : results->fEntryMode;
      break;
    case 1:
      language = results->fEntryMode;
      break;
    case 1000:
    case 1001:
      language = results->fEntryMode == 3 ? int16_t{2} : int16_t{3};
      break;
    default:
      break;
  }
}
