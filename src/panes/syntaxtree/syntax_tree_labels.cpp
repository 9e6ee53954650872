// The text of the syntax-tree view: constituent labels with their function
// labels, node details, open-mark dots and sub-letter arcs; the words with
// their glosses; the verse separators.

#include <algorithm>
#include <array>
#include <string>

#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "modules/text/proto_version.h"
#include "panes/syntaxtree/syntax_tree_drawing.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "settings/texts/syntax_records.h"

namespace {

std::string Underscored(std::string text) {
  std::replace(text.begin(), text.end(), '0', '_');
  return text;
}

// 1-based substring, empty past the end.
std::string Part(const std::string& text, size_t first, size_t count) {
  return first >= 1 && first <= text.size() ? text.substr(first - 1, count) : std::string();
}

// Whether a node at the word-axis coordinate lies near enough to be drawn.
bool Visible(const TSyntaxDrawing& d, int32_t along) {
  const double w = d.w();
  if (d.frame.horizontal) return along > d.tree.left - w && along < d.tree.right + w;
  return along > d.tree.top - w && along < d.tree.bottom + w;
}

bool ShowsNodeDetail(const TSyntaxDrawing& d, const TSyntaxNode* node) {
  if (d.detailMode <= 0) return false;
  if (d.kind == kSyntaxKindSecondHebrew) return true;
  return d.kind == kSyntaxKindFirstHebrew && (node->fLabel == "N" || node->fLabel == "L");
}

void DrawBytes(TRender* render, const std::string& text, Point at) {
  if (!text.empty()) render->DrawText(MacRomanToUStr(text), at);
}

// The raised function label after a label's first letter.
void DrawFunctionLabel(TSyntaxDrawing& d, const std::string& function, Point at) {
  const double f = d.f();
  TRender* render = d.render;
  render->SetFont(d.fonts.labelFont, 0, static_cast<float>(RoundSyntax(0.65 * f)));
  DrawBytes(render, function,
            SyntaxPoint(int64_t{at.h} + RoundSyntax(0.75 * f), int64_t{at.v} - RoundSyntax(0.45 * f)));
  render->SetFont(d.fonts.labelFont, 1, static_cast<float>(f));
}

void DrawSubLetterArcs(TSyntaxDrawing& d, const TSyntaxNode* node, Point at) {
  const double f = d.f();
  TRender* render = d.render;
  render->SetPenMode(kPenModeNormal);
  const int32_t pen = std::max(1, RoundSyntax(0.12 * f));
  render->SetPenSize(static_cast<float>(pen), static_cast<float>(pen));
  int32_t t = RoundSyntax(0.8 * f), r = RoundSyntax(0.2 * f);
  if (d.kind == kSyntaxKindFirstHebrew && d.detailMode >= 1 && !node->fDetail.empty()) {
    t = RoundSyntax(0.2 * f);
    r = -RoundSyntax(0.2 * f);
  }
  const int32_t side = RoundSyntax(1.2 * f);
  const int32_t grow = RoundSyntax(0.3 * f);
  Rect box{SyntaxCoord(int64_t{at.v} - t), SyntaxCoord(int64_t{at.h} - r), SyntaxCoord(int64_t{at.v} - t + side),
           SyntaxCoord(int64_t{at.h} - r + side)};
  for (int32_t n = 1; n <= node->fSubLetter; ++n) {
    render->DoFrameArc(box, -190, 10);
    box = Rect{SyntaxCoord(box.top - grow), SyntaxCoord(box.left - grow), SyntaxCoord(box.bottom + grow),
               SyntaxCoord(box.right + grow)};
  }
  render->PenNormal();
}

void DrawOneLineDetail(TSyntaxDrawing& d, TSyntaxNode* node, Point at) {
  const double f = d.f();
  TRender* render = d.render;
  const int32_t e = RoundSyntax(0.6 * f);
  const Point start = SyntaxPoint(int64_t{at.h} - 2, int64_t{at.v} - RoundSyntax(0.4 * f));
  const char first = node->fLabel.empty() ? '\0' : node->fLabel[0];
  const bool small = d.kind == kSyntaxKindSecondHebrew ||
                     (d.kind == kSyntaxKindFirstHebrew && first == 'L' && (node->fFunction.empty() || node->fFunction[0] != 'I')) ||
                     (d.kind == kSyntaxKindFirstHebrew && first == 'N' && !node->fDetail.empty());
  const float smallSize = static_cast<float>(RoundSyntax(0.7 * f));
  if (d.kind == kSyntaxKindFirstHebrew && first == 'L' && node->fFunction == "I") {
    const Point raised = SyntaxPoint(start.h, int64_t{start.v} - e / 8);
    DrawBytes(render, node->fLabel, raised);
    DrawFunctionLabel(d, node->fFunction, SyntaxPoint(int64_t{raised.h} - RoundSyntax(0.25 * f), raised.v));
    render->SetFontSize(smallSize);
  } else if (d.kind == kSyntaxKindFirstHebrew && first == 'N') {
    const bool none = node->fDetail.empty();
    const Point labelAt = SyntaxPoint(start.h, int64_t{start.v} + (none ? e / 2 : 0));
    DrawBytes(render, node->fLabel, labelAt);
    if (none && !node->fFunction.empty()) DrawFunctionLabel(d, node->fFunction, labelAt);
  } else {
    const std::string function = d.kind == kSyntaxKindSecondHebrew ? Underscored(node->fFunction) : node->fFunction;
    DrawBytes(render, node->fLabel + function, start);
  }
  if (small) render->SetFontSize(smallSize);
  std::string line1, line2;
  OneLineDetailLines(node, d.kind, line1, line2);
  DrawBytes(render, line1, SyntaxPoint(start.h, int64_t{start.v} + e));
  DrawBytes(render, line2, SyntaxPoint(start.h, int64_t{start.v} + 2 * e));
  render->SetFont(d.fonts.labelFont, 1, static_cast<float>(f));
}

// The text (list texts) at the code's place in the list codes; with
// skipFirst the first code stands for nothing.
std::string LookUpDetailCode(int16_t codes, int16_t texts, const std::string& code, bool skipFirst) {
  if (code.empty()) return {};
  for (int16_t index = 1; index <= 200; ++index) {
    bool found = false;
    std::string listed;
    GetListStringUTF8(codes, index, found, listed);
    if (!found) break;
    if (listed != code) continue;
    if (skipFirst && index == 1) return {};
    std::u16string text;
    GetListString(texts, index, text);
    return UStrToMacRoman(text);
  }
  return {};
}

std::string Mapped(std::string code) {
  for (char& c : code) {
    if (c == '8') c = '+';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return code;
}

int32_t DetailWidth(TRender* render, const std::string& text) {
  if (render == nullptr || text.empty() || text == " ") return 0;
  return render->TextWidth(MacRomanToUStr(text));
}

void DrawMultiLineDetail(TSyntaxDrawing& d, TSyntaxNode* node, Point at) {
  const double f = d.f();
  TRender* render = d.render;
  const int32_t g = RoundSyntax(0.55 * f);
  const Point start = SyntaxPoint(int64_t{at.h} - 2, int64_t{at.v} - RoundSyntax(0.4 * f));
  render->SetFontSize(static_cast<float>(RoundSyntax(0.6 * f)));
  if (!node->fDetailCached) CacheNodeDetail(d, node);
  for (size_t n = 0; n < 3; ++n)
    DrawBytes(render, node->fDetailLines[n], SyntaxPoint(start.h, start.v + int64_t(n) * g));
  render->SetFontSize(static_cast<float>(f));
}

}  // namespace

void OneLineDetailLines(const TSyntaxNode* node, int16_t kind, std::string& first, std::string& second) {
  first.clear();
  second.clear();
  if (kind != kSyntaxKindSecondHebrew) {
    first = node->fDetail;
    return;
  }
  const std::string detail = Underscored(node->fDetail);
  if (!node->fLabel.empty() && node->fLabel[0] == 'S') {
    first = Part(detail, 1, 4);
    second = Part(detail, 5, 4);
  } else {
    first = detail;
  }
}

void CacheNodeDetail(TSyntaxDrawing& d, TSyntaxNode* node) {
  const std::string& detail = node->fDetail;
  const char label = node->fLabel.empty() ? '\0' : node->fLabel[0];
  std::array<std::string, 3> lines{};
  auto look = [&lines](int n, int16_t base, const std::string& code, bool skipFirst = false) {
    lines[static_cast<size_t>(n)] =
        LookUpDetailCode(static_cast<int16_t>(base + 2), static_cast<int16_t>(base + 3), code, skipFirst);
  };
  switch (label) {
    case 'D':
      look(0, 3000, node->fLabel);
      look(1, 3010, node->fFunction);
      look(2, 3030, Mapped(Part(detail, 1, 1)));
      break;
    case 'L':
      look(0, 3040, node->fFunction);
      look(1, 3050, Part(detail, 1, 2));
      look(2, 3060, Part(detail, 4, 1), true);
      break;
    case 'P': {
      const std::string stem = Part(detail, 1, 2);
      const char nCase = stem.size() >= 2 ? stem[1] : '\0';
      const bool nForm = node->fFunction == "S" && (nCase == 'N' || nCase == 'n');
      if (nForm) {
        std::u16string text;
        GetListString(3103, nCase == 'N' ? 10 : 9, text);
        lines[0] = UStrToMacRoman(text);
      } else {
        look(0, 3100, node->fFunction);
      }
      const char kind = node->fFunction.empty() ? '\0' : node->fFunction[0];
      if (kind == 'P') {
        const std::string a = LookUpDetailCode(3112, 3113, Part(detail, 1, 1), false);
        std::string b = LookUpDetailCode(3122, 3123, Part(detail, 2, 1), false);
        if (b.empty()) b = LookUpDetailCode(3132, 3133, Part(detail, 2, 1), false);
        lines[1] = a + " " + b;
      } else if (kind == 'S' && nForm) {
        look(1, 3130, Part(detail, 1, 1));
      } else {
        look(1, 3110, Part(detail, 1, 2));
      }
      look(2, 3030, Mapped(Part(detail, 4, 1)));
      break;
    }
    case 'R':
      look(0, 3000, node->fLabel);
      look(1, 3025, Part(detail, 1, 2));
      look(2, 3030, Mapped(Part(detail, 4, 1)));
      break;
    case 'S':
      look(0, 3075, Part(detail, 1, 2));
      look(1, 3090, Part(detail, 5, 2));
      look(2, 3060, Part(detail, 8, 1), true);
      break;
    default: break;
  }
  int32_t widest = 0;
  for (const std::string& text : lines) widest = std::max(widest, DetailWidth(d.render, text));
  node->fDetailLines = lines;
  node->fDetailWidth = SyntaxCoord(widest);
  node->fDetailLineCount = static_cast<int16_t>(DetailWidth(d.render, lines[2]) > 0 ? 3 : 2);
  node->fDetailCached = true;
}

void DrawNodeLabels(TSyntaxDrawing& d) {
  TRender* render = d.render;
  const double f = d.f();
  render->SetFont(d.fonts.labelFont, 1, static_cast<float>(f));
  const TSyntaxNodeArray& nodes = d.pane->fTree.fNodes;
  for (int32_t i = 1; i <= nodes.Count(); ++i) {
    TSyntaxNode* node = nodes.Get(i);
    Point at = d.frame.NodePoint(node->fLevel, node->fPosition);
    if (!Visible(d, d.frame.horizontal ? at.h : at.v) || d.Hidden(node)) continue;
    const RGBColor colour = d.hideColors ? RGBColor{0, 0, 0} : ChooseNodeColor(node, d.kind, false);
    render->SetForeColor(colour);
    if (!node->fOpenMark) {
      if (ShowsNodeDetail(d, node)) {
        if (d.detailMode == 1)
          DrawOneLineDetail(d, node, at);
        else
          DrawMultiLineDetail(d, node, at);
      } else {
        if (d.frame.horizontal && node->fLabel.size() >= 2) at.h = SyntaxCoord(at.h - RoundSyntax(0.3 * f));
        DrawBytes(render, node->fLabel, at);
        const bool function = !node->fFunction.empty() && !(d.kind == kSyntaxKindSecondHebrew && node->fFunction == "0");
        if (function) {
          Point functionAt = at;
          if (!d.frame.horizontal && d.kind == kSyntaxKindFirstHebrew && node->fLabel == "L")
            functionAt.h = SyntaxCoord(functionAt.h - RoundSyntax(0.2 * f));
          DrawFunctionLabel(d, node->fFunction, functionAt);
        }
      }
    } else if (d.kind == kSyntaxKindPlain) {
      const int32_t side = 2 * RoundSyntax(0.2 * f) + 1;
      const Rect dot{SyntaxCoord(int64_t{at.v} - RoundSyntax(0.62 * f)),
                     SyntaxCoord(int64_t{at.h} + RoundSyntax(0.18 * f)),
                     SyntaxCoord(int64_t{at.v} - RoundSyntax(0.62 * f) + side),
                     SyntaxCoord(int64_t{at.h} + RoundSyntax(0.18 * f) + side)};
      render->DoPaintOval(dot);
    }
    if (node->fSubLetter > 0) DrawSubLetterArcs(d, node, at);
  }
}

void DrawSyntaxWords(TSyntaxDrawing& d) {
  TRender* render = d.render;
  const TSyntaxNodeArray& words = d.pane->fTree.fWordNodes;
  render->SetForeColor(GetSyntaxTextColor(d.pane));
  render->SetFont(d.fonts.wordFont, 0, static_cast<float>(d.fonts.wordSize));
  float ascent = 0, descent = 0, leading = 0;
  render->GetFontInfo(ascent, descent, leading);
  const int32_t p = d.fonts.glossSize;
  for (int32_t i = 1; i <= words.Count(); ++i) {
    TSyntaxNode* word = words.Get(i);
    const std::u16string text = MacRomanToUStr(word->fLabel);
    const TSyntaxWordPlace place = GetSyntaxWordPlace(d, i, render->TextWidth(text), RoundSyntax(ascent));
    if (!Visible(d, d.frame.horizontal ? place.centre.h : place.start.v)) continue;
    render->DrawText(text, place.start);
    if (!d.glosses || word->fGlossLineCount <= 0 || word->fGloss[0].empty()) continue;
    render->SetFont(d.fonts.labelFont, 0, static_cast<float>(p));
    if (!d.frame.horizontal) {
      static const double kTwo[] = {-0.6, 0.5}, kThree[] = {-1.2, -0.1, 1.0};
      const int32_t lines = std::clamp<int32_t>(word->fGlossLineCount, 1, 3);
      const int32_t right = d.tree.right - RoundSyntax(d.s()) + d.levelOffset;
      for (int32_t n = 0; n < lines; ++n) {
        const double shift = lines == 2 ? kTwo[n] : lines == 3 ? kThree[n] : 0.0;
        const std::u16string& gloss = word->fGloss[static_cast<size_t>(n)];
        const int32_t width = render->TextWidth(gloss);
        render->DrawText(gloss, SyntaxPoint(int64_t{right} - width, int64_t{place.start.v} + RoundSyntax(shift * p)));
      }
    } else {
      const int32_t width = render->TextWidth(word->fGloss[0]);
      render->DrawText(word->fGloss[0], SyntaxPoint(int64_t{place.centre.h} - width / 2,
                                                    int64_t{place.start.v} + RoundSyntax(1.4 * p)));
    }
    render->SetFont(d.fonts.wordFont, 0, static_cast<float>(d.fonts.wordSize));
  }
}

void DrawVerseSeparators(TSyntaxDrawing& d) {
  TRender* render = d.render;
  TProtoVersion* text = d.pane->fModule;
  if (text == nullptr) return;
  const TSyntaxNodeArray& words = d.pane->fTree.fWordNodes;
  render->SetFont(d.fonts.labelFont, 0, static_cast<float>(d.fonts.labelSize));
  const float pen = static_cast<float>(std::max(1, RoundSyntax(d.s())));
  RGBColor line{}, reference{};
  GetLightenedPaletteColor(2, line, 2.5f);
  GetThemeBkgrColor(11, true, reference);
  const double f = d.f(), w = d.w();
  int32_t shift = 0;
  if (d.kind == kSyntaxKindSecondHebrew && d.detailMode == 2) shift = RoundSyntax(0.3 * f);
  const int32_t sigma = GetWordAxisOrigin(d.pane);
  // The first word never gets a separator.
  for (int32_t i = 2; i <= words.Count(); ++i) {
    const TSyntaxNode* word = words.Get(i);
    if (word->fVerse == 0) continue;
    std::string label;
    text->GetVerseRefText(SyntaxCoord(word->fVerse), label);
    const std::u16string refText = MacRomanToUStr(label);
    const int32_t refWidth = render->TextWidth(refText);
    render->SetPenSize(pen, pen);
    render->SetPenMode(kPenModeNormal);
    if (!d.frame.horizontal) {
      const int32_t y = d.frame.origin + shift + RoundSyntax((i - 0.7) * w);
      if (!Visible(d, y)) continue;
      const int32_t margin = RoundSyntax(0.02 * (d.tree.right - d.tree.left));
      const int32_t refLeft = (d.tree.left + d.tree.right - refWidth) / 2;
      render->SetForeColor(line);
      render->MoveTo(static_cast<float>(d.tree.left + margin), static_cast<float>(y));
      render->LineTo(static_cast<float>(refLeft - 4), static_cast<float>(y));
      render->MoveTo(static_cast<float>(refLeft + refWidth + 2), static_cast<float>(y));
      render->LineTo(static_cast<float>(d.tree.right - margin), static_cast<float>(y));
      render->FramePath();
      render->SetForeColor(reference);
      render->DrawText(refText, SyntaxPoint(refLeft, int64_t{y} + RoundSyntax(0.4 * f)));
    } else {
      const int32_t x = d.frame.rightToLeft
                            ? d.tree.right + RoundSyntax(w / 2) - sigma + RoundSyntax(0.6 * w) - RoundSyntax(w * i) + shift
                            : sigma + RoundSyntax(d.tree.left - 0.5 * w) + RoundSyntax(w * i) + shift;
      if (!Visible(d, x)) continue;
      const int32_t margin = RoundSyntax(0.02 * (d.tree.bottom - d.tree.top));
      render->SetForeColor(line);
      render->MoveTo(static_cast<float>(x), static_cast<float>(d.tree.top + margin));
      render->LineTo(static_cast<float>(x), static_cast<float>(d.tree.bottom - margin));
      render->FramePath();
      render->SetForeColor(reference);
      const int32_t baseline = d.tree.top + margin + RoundSyntax(0.85 * f);
      render->DrawText(refText, SyntaxPoint(d.frame.rightToLeft ? x - 5 - refWidth : x + 5, baseline));
    }
  }
  render->PenNormal();
}
