// Colours, fonts, node boxes, elbow curves, word places and bracket pairs of
// the syntax-tree drawing.

#include "panes/syntaxtree/syntax_tree_drawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "modules/text/proto_version.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/fonts/script_fonts.h"
#include "settings/texts/syntax_records.h"

namespace {

char LetterAt(const std::string& text, size_t n) { return text.size() > n ? text[n] : '\0'; }

// The letters a node's colour is chosen by.
void NodeLetters(const TSyntaxNode* node, bool firstLetter, char& label, char& function) {
  auto pick = [firstLetter](const std::string& text) {
    return LetterAt(text, !firstLetter && text.size() >= 2 ? 1 : 0);
  };
  if (!node->fOpenMark) {
    label = pick(node->fLabel);
    function = LetterAt(node->fFunction, 0);
    return;
  }
  // An open mark takes its colour from the nearest closed ancestor.
  label = ' ';
  function = ' ';
  int32_t depth = 0;
  for (const TSyntaxNode* up = node->fParent; up != nullptr && depth < kMaxSyntaxDepth; up = up->fParent, ++depth) {
    if (up->fOpenMark) continue;
    label = pick(up->fLabel);
    break;
  }
}

struct TKindOneColor {
  bool deep;
  int32_t n;
};

TKindOneColor KindOneColor(char label, char function) {
  auto pickOf = [function](const char* letters, const TKindOneColor* colors, size_t count, TKindOneColor other) {
    for (size_t i = 0; i < count; ++i)
      if (letters[i] == function && function != '\0') return colors[i];
    return other;
  };
  const TKindOneColor deep8{true, 8};
  switch (label) {
    case 'A': return deep8;
    case 'C': return function == 'j' ? TKindOneColor{true, 2} : TKindOneColor{true, 18};
    case 'E': return function == 'S' || function == 'p' ? TKindOneColor{true, 7} : TKindOneColor{false, 7};
    case 'F': return {true, 3};
    case 'I': return function == 'S' ? TKindOneColor{true, 11} : TKindOneColor{false, 11};
    case 'L': {
      static const char letters[] = "ACDJOPRSTVFG";
      static const TKindOneColor colors[] = {{false, 8},  {false, 18}, {false, 22}, {false, 16},
                                             {false, 5},  {false, 14}, {false, 10}, {false, 3},
                                             {false, 20}, {false, 9},  {true, 2},   {true, 14}};
      return pickOf(letters, colors, 12, {true, 15});
    }
    case 'M': return function == 'S' ? TKindOneColor{true, 12} : TKindOneColor{false, 12};
    case 'N': return {false, 17};
    case 'O': return {true, 5};
    case 'P': {
      static const char letters[] = "ACOSc";
      static const TKindOneColor colors[] = {{true, 5}, {false, 4}, {true, 10}, {true, 4}, {true, 11}};
      return pickOf(letters, colors, 5, {true, 4});
    }
    case 'Q': return {true, 22};
    case 'R': return function == 'O' ? TKindOneColor{true, 16} : TKindOneColor{false, 15};
    case 'S': return function == 'C' ? TKindOneColor{true, 12} : TKindOneColor{true, 3};
    case 'T': return function == 'o' ? TKindOneColor{true, 16} : TKindOneColor{true, 8};
    case 'V': return {true, 9};
    case 'X': return function == 'C' || function == 'S' ? TKindOneColor{true, 17} : TKindOneColor{true, 1};
    case 'Y': {
      static const char letters[] = "AaDdMmPpRrTt";
      static const TKindOneColor colors[] = {{true, 9},  {true, 9},  {true, 18}, {true, 18},
                                             {true, 20}, {true, 20}, {true, 22}, {true, 22},
                                             {true, 14}, {true, 14}, {true, 15}, {true, 15}};
      return pickOf(letters, colors, 12, {false, 1});
    }
    default: return {false, 1};
  }
}

int32_t KindZeroColor(char label) {
  switch (label) {
    case '-': return 12;
    case 'A': return 8;
    case 'C': return 5;
    case 'D': return 11;
    case 'E': return 14;
    case 'F': return 2;
    case 'L': return 15;
    case 'N': return 17;
    case 'P': return 4;
    case 'S': return 3;
    case 'T': return 16;
    case 'U': return 10;
    case 'V': return 9;
    case 'X': return 7;
    default: return 1;
  }
}

int32_t KindTwoColor(char label) {
  switch (label) {
    case 'D': return 1;
    case 'L': return 8;
    case 'P': return 4;
    case 'R': return 5;
    case 'S': return 3;
    default: return 2;
  }
}

}  // namespace

// The soft and deep tables are the diagram panes' two colour tables.
void GetSoftPaletteColor(int32_t index, RGBColor& c) { GetDiagramColorRGB(index, c); }
void GetDeepPaletteColor(int32_t index, RGBColor& c) { GetDiagramColor2RGB(index, c); }
void GetLightenedSoftColor(int32_t index, RGBColor& c, float factor) {
  GetSoftPaletteColor(index, c);
  LightenRGBColor(c, factor);
}

RGBColor ChooseNodeColor(const TSyntaxNode* node, int16_t kind, bool light, bool firstLetter) {
  RGBColor c{};
  if (node == nullptr) return c;
  char label = '\0', function = '\0';
  NodeLetters(node, firstLetter, label, function);
  if (kind == kSyntaxKindFirstHebrew) {
    const TKindOneColor pick = KindOneColor(label, function);
    if (pick.deep)
      GetDeepPaletteColor(pick.n, c);
    else
      GetColorCodeRGB(pick.n, c);
    if (light) LightenRGBColor(c, 2.2f);
    return c;
  }
  if (kind == kSyntaxKindSecondHebrew) {
    const int32_t n = KindTwoColor(label);
    if (light) {
      GetDeepPaletteColor(n, c);
      LightenRGBColor(c, 1.5f);
    } else {
      GetSoftPaletteColor(n, c);
    }
    return c;
  }
  if (label == '&') {
    GetLightenedSoftColor(2, c, 2.0f);
    return c;
  }
  const int32_t n = KindZeroColor(label);
  GetSoftPaletteColor(n, c);
  if (n == 10)
    LightenRGBColor(c, 2.0f);
  else if (light)
    LightenRGBColor(c, 1.5f);
  return c;
}

bool IsSentenceItem(const TSyntaxNode* node, int16_t kind) {
  return node != nullptr && kind == kSyntaxKindSecondHebrew && LetterAt(node->fLabel, 0) == 'D' &&
         LetterAt(node->fFunction, 0) != 'C';
}

RGBColor GetSyntaxTextColor(const TSyntaxTreePane* pane) {
  RGBColor c{};
  if (pane == nullptr) return c;
  if (pane->fDisplay->textcolor < 21) {
    GetColorCodeRGB(pane->fDisplay->textcolor, c);
    return c;
  }
  return pane->fDisplay->customtextcolor;
}

TSyntaxFonts GetSyntaxFonts(TSyntaxTreePane* pane) {
  TSyntaxFonts fonts;
  std::string font;
  int16_t size = 12;
  bool fallback = false, rtl = false;
  GetDefaultLanguageFont(1, font, size, fallback, rtl, true, false);
  fonts.labelFont = font;
  fonts.labelSize = SyntaxTextSizeForStep(size, pane->fZoomStep);
  fonts.glossSize = RoundSyntax(fonts.labelSize * 0.7);
  if (pane->fSyntaxKind == kSyntaxKindFirstHebrew) fonts.glossSize = RoundSyntax(fonts.glossSize * 0.8);
  const int16_t language = pane->fModule != nullptr ? pane->fModule->fLang : 1;
  size = 12;
  rtl = false;
  GetDefaultLanguageFont(language, font, size, fallback, rtl, true, false);
  fonts.wordFont = font;
  fonts.wordSize = SyntaxTextSizeForStep(size, pane->fZoomStep);
  fonts.rightToLeft = SyntaxTextRunsRightToLeft(pane);
  return fonts;
}

TSyntaxDrawing MakeSyntaxDrawing(TSyntaxTreePane* pane, TRender* render, const Rect& treeRect) {
  TSyntaxDrawing d;
  d.pane = pane;
  d.render = render;
  d.tree = treeRect;
  if (pane == nullptr) return d;
  d.fonts = GetSyntaxFonts(pane);
  d.frame = MakeSyntaxTreeFrame(pane, treeRect, d.fonts.rightToLeft);
  d.kind = pane->fSyntaxKind;
  const TSyntaxStyleRec& display = *pane->fDisplay;
  d.detailMode = display.shownodedetail;
  d.straight = display.usestraightlines;
  d.hideColors = display.hidecolors;
  d.hideSentenceItems = display.hidesentenceitems;
  d.glosses = display.showwdgloss && (d.kind != kSyntaxKindSecondHebrew || pane->fGlossTool != nullptr);
  d.bracketedWordsJoin = pane->fModule != nullptr && pane->fModule->fDisplay != 0;
  d.levelOffset = pane->fHorizOffset;
  d.wordColumnWidth = pane->WidestLabel();
  d.glossMargin = pane->fGlossMargin;
  return d;
}

TSyntaxWordPlace GetSyntaxWordPlace(const TSyntaxDrawing& d, int32_t index, int32_t labelWidth, int32_t ascent) {
  TSyntaxWordPlace place;
  const double s = d.s(), w = d.w();
  if (!d.frame.horizontal) {
    int32_t origin = d.frame.origin;
    if (d.kind == kSyntaxKindSecondHebrew && d.detailMode == 2) origin += RoundSyntax(0.22 * d.fonts.wordSize);
    const int32_t y = origin + RoundSyntax(w * index);
    place.start = Point{SyntaxCoord(y), SyntaxCoord(d.frame.wordColumn)};
    place.centre = Point{SyntaxCoord(y - ascent / 2), SyntaxCoord(d.frame.wordColumn + labelWidth / 2)};
    // From the margin before the word column to the pane's right edge.
    place.hit.left = SyntaxCoord(int64_t{d.frame.wordColumn} - RoundSyntax(3 * s));
    place.hit.right = SyntaxCoord(std::max<int64_t>(int64_t{d.tree.right} + d.levelOffset - 4,
                                                    int64_t{d.frame.wordColumn} + labelWidth));
    place.hit.bottom = SyntaxCoord(int64_t{y} + RoundSyntax(0.3 * w));
    place.hit.top = SyntaxCoord(int64_t{y} - std::max(RoundSyntax(14 * s), ascent));
    return place;
  }
  const int32_t k = RoundSyntax(d.frame.rightToLeft ? 3 * s : 2 * s);
  const int32_t centreX = d.frame.x0 + d.frame.direction * RoundSyntax(w * index) + k;
  int32_t y = d.tree.bottom - RoundSyntax(12 * s) + d.levelOffset;
  if (index % 2 == 0) {
    y -= RoundSyntax(15 * s);
  } else if (d.glosses && d.pane != nullptr) {
    const TSyntaxNode* word = d.pane->fTree.fWordNodes.Get(index);
    if (word != nullptr && word->fGlossLineCount > 0 && !word->fGloss[0].empty()) y -= RoundSyntax(4 * s);
  }
  place.start = Point{SyntaxCoord(y), SyntaxCoord(centreX - labelWidth / 2)};
  place.centre = Point{SyntaxCoord(y - ascent / 2), SyntaxCoord(centreX)};
  const int32_t half = RoundSyntax(w / 2);
  place.hit.left = SyntaxCoord(centreX - half);
  place.hit.right = SyntaxCoord(int64_t{centreX} - half + RoundSyntax(w));
  place.hit.bottom = SyntaxCoord(int64_t{y} + RoundSyntax(3 * s));
  place.hit.top = SyntaxCoord(int64_t{y} - std::max(RoundSyntax(14 * s), ascent));
  return place;
}

TNodeBox GetNodeBox(const TSyntaxDrawing& d, TSyntaxNode* node, Point at) {
  TNodeBox box;
  const double f = d.f();
  const int32_t x = at.h, y = at.v;
  const int32_t pad = RoundSyntax(0.2 * f);
  box.pad = pad;
  TRender* render = d.render;
  auto width = [render](const std::string& text) {
    return render != nullptr ? render->TextWidth(MacRomanToUStr(text)) : 0;
  };
  if (d.detailMode == 2) {
    const int32_t a = RoundSyntax(0.48 * f);
    const int32_t dw = node->fDetailWidth;
    box.left = Point{SyntaxCoord(y), SyntaxCoord(x - pad)};
    box.right = Point{SyntaxCoord(y), SyntaxCoord(x + dw)};
    box.top = Point{SyntaxCoord(y - RoundSyntax(1.6 * a) - pad), SyntaxCoord(x + dw / 2)};
    box.bottom = Point{SyntaxCoord(y + pad + RoundSyntax((node->fDetailLineCount == 2 ? 0.5 : 1.6) * a)),
                       SyntaxCoord(x + dw / 2)};
    return box;
  }
  const int32_t a = RoundSyntax(0.8 * f);
  int32_t b = (node->ChildCount() > 0 ? width(node->fLabel) : 0) +
              (node->fFunction.empty() ? 0 : RoundSyntax(width(node->fFunction) / 2.0));
  if (d.detailMode == 1 && !node->fDetail.empty()) {
    std::string first, second;
    OneLineDetailLines(node, d.kind, first, second);
    if (render != nullptr) {
      const float saved = render->GetFontSize();
      render->SetFontSize(static_cast<float>(RoundSyntax(0.7 * f)));
      b = std::max({b, width(first), width(second)});
      render->SetFontSize(saved);
    }
    const bool twoLines = !second.empty();
    box.left = Point{SyntaxCoord(y - a / 2), SyntaxCoord(x - pad)};
    box.right = Point{SyntaxCoord(y - a / 2), SyntaxCoord(x + b + pad)};
    box.top = Point{SyntaxCoord(y - RoundSyntax(1.1 * a) - pad), SyntaxCoord(x + b / 2)};
    box.bottom = Point{SyntaxCoord(y + pad + RoundSyntax((twoLines ? 1.1 : 0.4) * a)), SyntaxCoord(x + b / 2)};
    return box;
  }
  box.left = Point{SyntaxCoord(y - a / 2), SyntaxCoord(x - pad)};
  box.right = Point{SyntaxCoord(y - a / 2), SyntaxCoord(x + b + pad)};
  box.top = Point{SyntaxCoord(y - a - pad), SyntaxCoord(x + b / 2)};
  box.bottom = Point{SyntaxCoord(y + pad), SyntaxCoord(x + b / 2)};
  return box;
}

std::array<PointF, 12> ElbowCurvePoints(const std::array<std::array<double, 4>, 10>& table, Point from, Point to,
                                        EElbowStyle style, int32_t bulge) {
  const double x0 = from.h, y0 = from.v, x3 = to.h, y3 = to.v;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  switch (style) {
    case EElbowStyle::kLeaveSideways:
      x1 = (x0 + x3) / 2, y1 = y0, x2 = x3, y2 = y0;
      break;
    case EElbowStyle::kLeaveVertically:
      x1 = x0, y1 = (y0 + y3) / 2, x2 = x0, y2 = y3;
      break;
    case EElbowStyle::kBulgeSideways:
      x1 = x0 + RoundSyntax(bulge / 2.0), y1 = y0, x2 = x0 + RoundSyntax(bulge / 2.0), y2 = y3;
      break;
    case EElbowStyle::kBulgeDownwards:
      x1 = x0, y1 = y0 + RoundSyntax(bulge / 2.0), x2 = x3, y2 = y0 + RoundSyntax(bulge / 2.0);
      break;
  }
  std::array<PointF, 12> points{};
  points[0] = PointF{static_cast<float>(x0), static_cast<float>(y0)};
  for (size_t i = 0; i < 10; ++i) {
    const auto& b = table[i];
    points[i + 1] = PointF{static_cast<float>(b[0] * x0 + b[1] * x1 + b[2] * x2 + b[3] * x3),
                           static_cast<float>(b[0] * y0 + b[1] * y1 + b[2] * y2 + b[3] * y3)};
  }
  points[11] = PointF{static_cast<float>(x3), static_cast<float>(y3)};
  return points;
}

double GetLineAngle(Point a, Point b) {
  // The head's base lies back along the line, at (cos, -sin) from the tip.
  const double dx = a.h - b.h, dy = a.v - b.v;
  if (dx == 0) return dy < 0 ? 90 : -90;
  return std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
}

// ---- bracket pairs ----

const TSyntaxNode* ClauseOf(const TSyntaxNode* node, bool strict) {
  int32_t depth = 0;
  for (const TSyntaxNode* up = node; up != nullptr && depth <= kMaxSyntaxDepth; up = up->fParent, ++depth)
    if (up->fLabel == "N" || (!strict && up->fLabel == "L")) return up;
  return nullptr;
}

std::vector<std::pair<int32_t, int32_t>> FindWordBracketPairs(const TSyntaxNodeArray& words) {
  // Walking backwards, the map holds the nearest later word of each key.
  std::map<std::pair<int16_t, const TSyntaxNode*>, int32_t> later;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t i = words.Count(); i >= 1; --i) {
    const TSyntaxNode* s = words.Get(i);
    if (s == nullptr || s->fIndex <= 0) continue;
    const auto key = std::make_pair(s->fIndex, ClauseOf(s, true));
    if (auto found = later.find(key); found != later.end()) pairs.emplace_back(i, found->second);
    later[key] = i;
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

std::vector<std::pair<int32_t, int32_t>> FindConstituentBracketPairs(const TSyntaxNodeArray& nodes, bool vertical) {
  using TKey = std::tuple<int16_t, int16_t, std::string, const TSyntaxNode*>;
  std::map<TKey, int32_t> later;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t i = nodes.Count(); i >= 1; --i) {
    const TSyntaxNode* node = nodes.Get(i);
    if (node == nullptr || node->fNumber <= 0) continue;
    // Equal labels: the clause test is skipped for "L" and "N" pairs in the
    // vertical layout.
    const char first = LetterAt(node->fLabel, 0);
    const bool anyClause = vertical && (first == 'L' || first == 'N');
    const TKey key{node->fNumber, node->fLevel, node->fLabel, anyClause ? nullptr : ClauseOf(node, false)};
    if (auto found = later.find(key); found != later.end()) pairs.emplace_back(i, found->second);
    later[key] = i;
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}
