#pragma once
// What the drawing passes of a syntax-tree view share: the fonts, colours
// and display choices of the pane, node boxes, elbow curves and the one
// routine that places a word, used alike by drawing and hit testing.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "panes/syntaxtree/syntax_node.h"
#include "panes/syntaxtree/syntax_tree_view.h"
#include "platform/drawing/geometry.h"

class TRender;
class TSyntaxTreePane;

// Tree measures are worked out wide; a Point holds 16 bits, so they are
// clamped, never wrapped.
inline int16_t SyntaxCoord(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
inline Point SyntaxPoint(int64_t h, int64_t v) { return Point{SyntaxCoord(v), SyntaxCoord(h)}; }

// The two colour tables of the syntax trees.
void GetSoftPaletteColor(int32_t index, RGBColor& c);
void GetDeepPaletteColor(int32_t index, RGBColor& c);
void GetLightenedSoftColor(int32_t index, RGBColor& c, float factor);

// The colour of a node's lines (light) or label (full) by its label and
// function letters. firstLetter: the links read the label's first letter,
// lines and labels its second when it has two or more.
RGBColor ChooseNodeColor(const TSyntaxNode* node, int16_t kind, bool light, bool firstLetter = false);
// A clause-level item of the second Hebrew database ("D" not over "C").
bool IsSentenceItem(const TSyntaxNode* node, int16_t kind);
// Colour of the words: a colour code below 21, else the custom colour.
RGBColor GetSyntaxTextColor(const TSyntaxTreePane* pane);

struct TSyntaxFonts {
  std::string labelFont;
  int32_t labelSize = 12;
  std::string wordFont;
  int32_t wordSize = 12;
  int32_t glossSize = 8;
  bool rightToLeft = false;
};
TSyntaxFonts GetSyntaxFonts(TSyntaxTreePane* pane);
// The pane's text is written right to left (its words then run leftwards in
// the horizontal layout).
bool SyntaxTextRunsRightToLeft(const TSyntaxTreePane* pane);

// One drawing (or hit test): the pane, its frame and the display choices.
struct TSyntaxDrawing {
  TSyntaxTreePane* pane = nullptr;
  TRender* render = nullptr;
  Rect tree{};
  TSyntaxTreeFrame frame;
  TSyntaxFonts fonts;
  int16_t kind = 0;
  int16_t detailMode = 0;
  bool straight = false;
  bool hideColors = false;
  bool hideSentenceItems = false;
  bool glosses = false;
  // Word leaves whose label holds "[" are joined by lines.
  bool bracketedWordsJoin = false;
  int32_t levelOffset = 0;
  int32_t wordColumnWidth = 0;
  int32_t glossMargin = 0;
  // The label font size of the pass.
  double f() const { return fonts.labelSize; }
  double s() const { return frame.scale; }
  double w() const { return frame.wordStep; }
  double l() const { return frame.levelStep; }
  bool Hidden(const TSyntaxNode* node) const { return hideSentenceItems && IsSentenceItem(node, kind); }
};
TSyntaxDrawing MakeSyntaxDrawing(TSyntaxTreePane* pane, TRender* render, const Rect& treeRect);

// Where a word of the list stands: its label's baseline start, the centre
// of its drawn text and the rectangle the mouse finds it in.
struct TSyntaxWordPlace {
  Point start{};
  Point centre{};
  Rect hit{};
};
// index: 1-based in the pane's word list; labelWidth and ascent as drawn.
TSyntaxWordPlace GetSyntaxWordPlace(const TSyntaxDrawing& d, int32_t index, int32_t labelWidth, int32_t ascent);

// The attachment points of a node drawn at its point.
struct TNodeBox {
  Point left{}, right{}, top{}, bottom{};
  int32_t pad = 0;
};
TNodeBox GetNodeBox(const TSyntaxDrawing& d, TSyntaxNode* node, Point at);

enum class EElbowStyle { kLeaveSideways, kLeaveVertically, kBulgeSideways, kBulgeDownwards };
// The twelve points of an elbow: the start, ten points of the cubic at
// t = 1/11 .. 10/11 by the pane's weight table, and the end.
std::array<PointF, 12> ElbowCurvePoints(const std::array<std::array<double, 4>, 10>& table, Point from, Point to,
                                        EElbowStyle style, int32_t bulge = 0);
// The angle (degrees) of an arrowhead at b for a line from a.
double GetLineAngle(Point a, Point b);

// ---- the passes ----
void DrawWordBrackets(TSyntaxDrawing& d);
void DrawNodeLabels(TSyntaxDrawing& d);
void DrawSyntaxWords(TSyntaxDrawing& d);
void DrawVerseSeparators(TSyntaxDrawing& d);
void DrawPartLines(TSyntaxDrawing& d);
void DrawConstituentBrackets(TSyntaxDrawing& d);
void DrawCrossLinks(TSyntaxDrawing& d);

// The multi-line detail of a constituent, worked out once and kept in the
// node (lines, widest width, line count).
void CacheNodeDetail(TSyntaxDrawing& d, TSyntaxNode* node);
// The one-line detail's lines: "0" shown as "_", an "S" detail of the
// second Hebrew database split after its fourth character.
void OneLineDetailLines(const TSyntaxNode* node, int16_t kind, std::string& first, std::string& second);

// Pairs joined by a bracket: for each node the first later node of the
// same key, found in one backward pass. Answers 1-based (from, to) pairs.
std::vector<std::pair<int32_t, int32_t>> FindWordBracketPairs(const TSyntaxNodeArray& words);
std::vector<std::pair<int32_t, int32_t>> FindConstituentBracketPairs(const TSyntaxNodeArray& nodes, bool vertical);
// The node's clause: the first node from it upwards labelled "N" (strict)
// or "N" or "L"; nil when none is.
const TSyntaxNode* ClauseOf(const TSyntaxNode* node, bool strict);
