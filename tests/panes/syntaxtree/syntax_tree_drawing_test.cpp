// Drawing a syntax tree: colours by label and function letter, the colours
// hidden, hidden sentence items, elbow curves, arrowheads, the brackets of
// coordinated words and constituents, labels, details, words and
// separators, recorded by a render that keeps what is put down.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "controls/scroll_control.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/palette_colours.h"
#include "syntax_tree_db_fixture.h"
#include "syntax_tree_draw_fixture.h"

namespace {

using syntaxtest::SyntaxDrawTest;

bool Exactly(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
// As the render keeps colours: eight bits a channel.
bool SameColorRef(const RGBColor& a, const RGBColor& b) { return RGBToColorRef(a) == RGBToColorRef(b); }

RGBColor Deep(int32_t n, float lighten = 0) {
  RGBColor c{};
  GetDeepPaletteColor(n, c);
  if (lighten > 0) LightenRGBColor(c, lighten);
  return c;
}
RGBColor Soft(int32_t n, float lighten = 0) {
  RGBColor c{};
  GetSoftPaletteColor(n, c);
  if (lighten > 0) LightenRGBColor(c, lighten);
  return c;
}
RGBColor Code(int32_t n, float lighten = 0) {
  RGBColor c{};
  GetColorCodeRGB(n, c);
  if (lighten > 0) LightenRGBColor(c, lighten);
  return c;
}

int MoveCount(const TPathShape& shape) {
  int n = 0;
  for (const TPathElement& e : shape.elements) n += e.kind == TPathElement::kMoveTo ? 1 : 0;
  return n;
}

TEST(SyntaxNodeColourTest, LabelAndFunctionLettersChooseTheColour) {
  TSyntaxNode parent;
  parent.fLabel = "S";
  struct Case {
    int16_t kind;
    const char* label;
    const char* function;
    bool light, firstLetter, open;
    RGBColor want;
  };
  const Case cases[] = {
      {kSyntaxKindFirstHebrew, "L", "F", false, false, false, Deep(2)},
      {kSyntaxKindFirstHebrew, "L", "P", false, false, false, Code(14)},
      {kSyntaxKindFirstHebrew, "L", "F", true, false, false, Deep(2, 2.2f)},
      {kSyntaxKindFirstHebrew, "L", "", false, false, false, Deep(15)},
      {kSyntaxKindFirstHebrew, "Y", "m", false, false, false, Deep(20)},
      {kSyntaxKindFirstHebrew, "Z", "", false, false, false, Code(1)},
      // Two letters: lines and labels read the second, links the first.
      {kSyntaxKindPlain, "NP", "", false, false, false, Soft(4)},
      {kSyntaxKindPlain, "NP", "", true, false, false, Soft(4, 1.5f)},
      {kSyntaxKindPlain, "NP", "", false, true, false, Soft(17)},
      {kSyntaxKindPlain, "U", "", false, false, false, Soft(10, 2.0f)},
      {kSyntaxKindPlain, "&", "", true, false, false, Soft(2, 2.0f)},
      {kSyntaxKindSecondHebrew, "S", "", false, false, false, Soft(3)},
      {kSyntaxKindSecondHebrew, "S", "", true, false, false, Deep(3, 1.5f)},
      // An open mark takes the letter of its closed parent.
      {kSyntaxKindPlain, "X", "", false, false, true, Soft(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + "/" + c.function + " kind " + std::to_string(c.kind));
    TSyntaxNode node;
    node.fLabel = c.label;
    node.fFunction = c.function;
    node.fOpenMark = c.open;
    node.fParent = &parent;
    EXPECT_TRUE(Exactly(ChooseNodeColor(&node, c.kind, c.light, c.firstLetter), c.want));
    node.fParent = nullptr;
  }
}

TEST_F(SyntaxDrawTest, HiddenColoursDrawBlackAndDashTheSentenceItemsLines) {
  fPane->fSyntaxKind = kSyntaxKindSecondHebrew;
  TSyntaxNode* w1 = Word(1, "one");
  TSyntaxNode* w2 = Word(2, "two");
  TSyntaxNode* clause = Node("C", 3, 1.5f);
  TSyntaxNode* item = Node("D", 2, 1, clause, "S");
  TSyntaxNode* phrase = Node("P", 2, 2, clause, "V");
  Attach(item, w1);
  Attach(phrase, w2);
  fPane->fDisplay->hidecolors = true;
  DrawAll();
  ASSERT_FALSE(fRender.fFigures.empty());
  int dashed = 0;
  for (const auto& figure : fRender.fFigures) {
    EXPECT_TRUE(SameColorRef(figure.colour, RGBColor{0, 0, 0}));
    dashed += figure.penMode == kPenModeDashed ? 1 : 0;
  }
  EXPECT_EQ(dashed, 1) << "only the line from the sentence item to its word";
  ASSERT_NE(fRender.FindText(u"D"), nullptr);
  EXPECT_TRUE(SameColorRef(fRender.FindText(u"D")->colour, RGBColor{0, 0, 0}));

  // Hidden sentence items are neither drawn nor joined.
  fPane->fDisplay->hidesentenceitems = true;
  const size_t before = fRender.fFigures.size();
  DrawAll();
  EXPECT_EQ(fRender.FindText(u"D"), nullptr);
  EXPECT_EQ(fRender.fFigures.size(), before - 2) << "its line to the word and the clause's line to it";
}

TEST_F(SyntaxDrawTest, ElbowsLeaveOneWayAndArriveTheOther) {
  const auto& table = fPane->fCurveTable;
  const Point from{0, 0}, to{100, 100};  // (v, h)
  const auto sideways = ElbowCurvePoints(table, from, to, EElbowStyle::kLeaveSideways);
  EXPECT_EQ(sideways[0].h, 0);
  EXPECT_EQ(sideways[11].h, 100);
  EXPECT_EQ(sideways[11].v, 100);
  // Leaves along x, reaches the end along y.
  EXPECT_GT(sideways[1].h, 4 * sideways[1].v);
  EXPECT_GT(100 - sideways[10].v, 4 * (100 - sideways[10].h));
  const auto down = ElbowCurvePoints(table, from, to, EElbowStyle::kLeaveVertically);
  EXPECT_GT(down[1].v, 4 * down[1].h);
  for (size_t i = 1; i < 12; ++i) {
    EXPECT_GE(sideways[i].h, sideways[i - 1].h);
    EXPECT_GE(sideways[i].v, sideways[i - 1].v);
  }
  // A bulge leaves and returns on the same side, reaching half the bulge.
  const auto bulge = ElbowCurvePoints(table, Point{0, 0}, Point{60, 0}, EElbowStyle::kBulgeSideways, 40);
  float widest = 0;
  for (const PointF& p : bulge) widest = std::max(widest, p.h);
  EXPECT_NEAR(widest, 15, 1.0);
  EXPECT_EQ(bulge[11].h, 0);
}

TEST_F(SyntaxDrawTest, ArrowheadsOnlyInTheStraightStyle) {
  TSyntaxNode* w1 = Word(1, "one");
  TSyntaxNode* w2 = Word(2, "two");
  TSyntaxNode* s = Node("S", 2, 1.5f);
  TSyntaxNode* np = Node("NP", 1, 1, s);
  Attach(np, w1);
  Attach(s, w2);
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    fPane->fHorizontal = horizontal;
    fPane->fDisplay->usestraightlines = false;
    DrawAll();
    EXPECT_EQ(fRender.FilledFigures(), 0);
    EXPECT_FALSE(fRender.fFigures.empty());
    fPane->fDisplay->usestraightlines = true;
    DrawAll();
    EXPECT_GT(fRender.FilledFigures(), 0);
    for (const auto& figure : fRender.fFigures)
      if (figure.filled) EXPECT_EQ(figure.shape.elements.size(), 4u) << "a closed triangle";
  }
}

// The longest straight step of a figure.
float LongestStep(const TPathShape& shape) {
  float longest = 0;
  for (size_t i = 1; i < shape.elements.size(); ++i) {
    const TPathElement& a = shape.elements[i - 1];
    const TPathElement& b = shape.elements[i];
    if (b.kind != TPathElement::kLineTo) continue;
    longest = std::max(longest, std::hypot(b.a - a.a, b.b - a.b));
  }
  return longest;
}

TEST_F(SyntaxDrawTest, CoordinatedWordsGetTheShortBracketOrCurveRunCurve) {
  for (int32_t n = 1; n <= 8; ++n) Word(n, "w" + std::to_string(n));
  struct Case {
    int32_t first, second;
    bool horizontal;
    int moves;
    bool run;
  };
  // Vertically, neighbours get a ">" of two curves from one point; words
  // further apart a curve, a straight run and a curve.
  const Case cases[] = {{4, 5, false, 2, false}, {4, 7, false, 2, true}, {4, 7, true, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.second) + (c.horizontal ? " horizontal" : ""));
    fPane->fHorizontal = c.horizontal;
    for (int32_t n = 1; n <= 8; ++n) fPane->fTree.fWordNodes.Get(n)->fIndex = 0;
    fPane->fTree.fWordNodes.Get(c.first)->fIndex = 1;
    fPane->fTree.fWordNodes.Get(c.second)->fIndex = 1;
    TSyntaxDrawing d = Drawing();
    fRender.Clear();
    DrawWordBrackets(d);
    ASSERT_EQ(fRender.fFigures.size(), 1u) << "stroked once";
    const TPathShape& shape = fRender.fFigures[0].shape;
    EXPECT_EQ(MoveCount(shape), c.moves);
    EXPECT_EQ(LongestStep(shape) >= 0.9 * d.w(), c.run) << "a straight run of a word step or more";
    EXPECT_TRUE(SameColorRef(fRender.fFigures[0].colour, Soft(1, 4.0f)));
    if (c.moves == 2 && !c.run) {
      // Both curves start at the point between the words.
      const auto& e = shape.elements;
      const auto second = std::find_if(e.begin() + 1, e.end(), [](const TPathElement& x) { return x.kind == TPathElement::kMoveTo; });
      ASSERT_NE(second, e.end());
      EXPECT_EQ(second->a, e.front().a);
      EXPECT_EQ(second->b, e.front().b);
    }
  }
}

TEST_F(SyntaxDrawTest, OnlyThePlainDatabasesDrawBracketsAndOnlyTheSecondHebrewCrossLinks) {
  TSyntaxNode* w1 = Word(1, "one");
  TSyntaxNode* w2 = Word(2, "two");
  w1->fIndex = w2->fIndex = 1;
  TSyntaxNode* s = Node("S", 3, 1.5f);
  TSyntaxNode* a = Node("NP", 2, 1, s);
  TSyntaxNode* b = Node("NP", 2, 2, s);
  a->fNumber = b->fNumber = 1;
  Attach(a, w1);
  Attach(b, w2);
  a->AddLinkedPosition(2);
  struct Case {
    int16_t kind;
    size_t words, constituents, links;
  };
  const Case cases[] = {{kSyntaxKindPlain, 1, 1, 0}, {kSyntaxKindFirstHebrew, 0, 0, 0}, {kSyntaxKindSecondHebrew, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fPane->fSyntaxKind = c.kind;
    TSyntaxDrawing d = Drawing();
    fRender.Clear();
    DrawWordBrackets(d);
    EXPECT_EQ(fRender.fFigures.size(), c.words);
    fRender.Clear();
    DrawConstituentBrackets(d);
    EXPECT_EQ(fRender.fFigures.size(), c.constituents);
    fRender.Clear();
    DrawCrossLinks(d);
    EXPECT_EQ(fRender.fFigures.size(), c.links);
  }
}

TEST_F(SyntaxDrawTest, BracketPairsJoinTheNextOfTheSameIndexInTheSameClause) {
  TSyntaxNode* first = Node("N", 2, 1);
  TSyntaxNode* second = Node("N", 2, 5);
  const int16_t indexes[] = {1, 0, 1, 2, 1, 2, 1};
  for (int32_t n = 1; n <= 7; ++n) {
    TSyntaxNode* w = Word(n, "w");
    w->fIndex = indexes[n - 1];
    Attach(n <= 4 ? first : second, w);
  }
  const auto pairs = FindWordBracketPairs(fPane->fTree.fWordNodes);
  const std::vector<std::pair<int32_t, int32_t>> want = {{1, 3}, {5, 7}};
  EXPECT_EQ(pairs, want) << "word 4 and 6 lie in different clauses, and 3 and 5 too";

  // Constituents pair by number, level and label; "N" pairs need no clause
  // in the vertical layout.
  TSyntaxNode* root = Node("S", 4, 3);
  root->AddChild(first);
  root->AddChild(second);
  first->fNumber = second->fNumber = 1;
  EXPECT_EQ(FindConstituentBracketPairs(fPane->fTree.fNodes, true).size(), 1u);
  EXPECT_TRUE(FindConstituentBracketPairs(fPane->fTree.fNodes, false).empty());
}

TEST_F(SyntaxDrawTest, LabelsRaiseTheirFunctionAndMarkOpenNodesAndSubLetters) {
  Word(1, "one");
  TSyntaxNode* s = Node("S", 2, 1, nullptr, "x");
  s->fSubLetter = 2;
  TSyntaxNode* open = Node("", 1, 1, s);
  open->fOpenMark = true;
  Node("Far", 1, 40);  // beyond the tree rectangle
  TSyntaxDrawing d = Drawing();
  DrawNodeLabels(d);
  const double f = d.f();
  const Point at = d.frame.NodePoint(2, 1);
  const auto* label = fRender.FindText(u"S");
  const auto* function = fRender.FindText(u"x");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(function, nullptr);
  EXPECT_NEAR(label->start.h, at.h, 0.01);
  EXPECT_NEAR(function->start.h, at.h + RoundSyntax(0.75 * f), 0.01);
  EXPECT_NEAR(function->start.v, at.v - RoundSyntax(0.45 * f), 0.01);
  EXPECT_EQ(function->size, RoundSyntax(0.65 * f));
  EXPECT_EQ(fRender.FindText(u"Far"), nullptr);
  EXPECT_EQ(fRender.fDots.size(), 1u);

  ASSERT_EQ(fRender.fArcs.size(), 2u);
  const int32_t side = RoundSyntax(1.2 * f), grow = RoundSyntax(0.3 * f);
  const Rect& first = fRender.fArcs[0].r;
  EXPECT_EQ(first.left, at.h - RoundSyntax(0.2 * f));
  EXPECT_EQ(first.top, at.v - RoundSyntax(0.8 * f));
  EXPECT_EQ(first.right - first.left, side);
  EXPECT_EQ(fRender.fArcs[1].r.left, first.left - grow);
  EXPECT_EQ(fRender.fArcs[1].r.bottom, first.bottom + grow);
  EXPECT_EQ(fRender.fArcs[0].start, -190);
  EXPECT_EQ(fRender.fArcs[0].end, 10);
  // The arc runs 200 degrees counter-clockwise, under the label's start.
  const auto& arc = fRender.fFigures.front().shape.elements;
  const auto found = std::find_if(arc.begin(), arc.end(), [](const TPathElement& e) { return e.kind == TPathElement::kArcTo; });
  ASSERT_NE(found, arc.end());
  EXPECT_FLOAT_EQ(found->e, -190);
  EXPECT_FLOAT_EQ(found->f, 200);
}

TEST_F(SyntaxDrawTest, EvenWordsStandHigherInTheHorizontalLayout) {
  fPane->fZoomStep = 16;
  fPane->fHorizontal = true;
  for (int32_t n = 1; n <= 4; ++n) Word(n, "w" + std::to_string(n));
  TSyntaxDrawing d = Drawing();
  DrawSyntaxWords(d);
  const int32_t rise = RoundSyntax(15 * 60.0 / 21.0);
  ASSERT_EQ(fRender.fTexts.size(), 4u);
  EXPECT_NEAR(fRender.fTexts[0].start.v - fRender.fTexts[1].start.v, rise, 0.01);
  EXPECT_NEAR(fRender.fTexts[2].start.v, fRender.fTexts[0].start.v, 0.01);
  EXPECT_NEAR(fRender.fTexts[3].start.v, fRender.fTexts[1].start.v, 0.01);
  EXPECT_LT(fRender.fTexts[0].start.h, fRender.fTexts[1].start.h);
}

TEST_F(SyntaxDrawTest, GlossesStandRightAlignedAroundTheirWordOrUnderItInARow) {
  fPane->fDisplay->showwdgloss = true;
  fPane->WidestLabel() = 80;
  const std::u16string lines[3] = {u"first", u"second line", u"third"};
  for (int16_t count = 1; count <= 3; ++count) {
    TSyntaxNode* word = Word(count, "w" + std::to_string(count));
    for (int16_t n = 0; n < count; ++n) word->fGloss[static_cast<size_t>(n)] = lines[n];
    word->fGlossLineCount = count;
  }
  TSyntaxDrawing d = Drawing();
  DrawSyntaxWords(d);
  const float right = static_cast<float>(d.tree.right - RoundSyntax(d.s()));
  for (int16_t count = 1; count <= 3; ++count) {
    SCOPED_TRACE(count);
    const auto* word = fRender.FindText(u"w" + std::u16string(1, static_cast<char16_t>(u'0' + count)));
    ASSERT_NE(word, nullptr);
    // The lines of this word: the texts drawn after it, before the next word.
    const size_t at = static_cast<size_t>(word - fRender.fTexts.data());
    ASSERT_LE(at + static_cast<size_t>(count) + 1, fRender.fTexts.size());
    float above = -1e9f;
    for (int16_t n = 0; n < count; ++n) {
      const auto& gloss = fRender.fTexts[at + 1 + static_cast<size_t>(n)];
      EXPECT_EQ(gloss.text, lines[n]);
      EXPECT_NEAR(gloss.start.h + gloss.width, right, 0.5) << "right-aligned";
      EXPECT_GT(gloss.start.v, above) << "top to bottom";
      above = gloss.start.v;
    }
    if (count == 1) EXPECT_NEAR(fRender.fTexts[at + 1].start.v, word->start.v, 0.01);
  }

  // In a row only the first line is drawn, under the word.
  fPane->fHorizontal = true;
  fRender.Clear();
  TSyntaxDrawing row = Drawing();
  DrawSyntaxWords(row);
  EXPECT_EQ(fRender.fTexts.size(), 6u);
  EXPECT_GT(fRender.FindText(u"first")->start.v, fRender.FindText(u"w1")->start.v);
  EXPECT_EQ(fRender.FindText(u"second line"), nullptr);
  EXPECT_EQ(fRender.FindText(u"third"), nullptr);
}

TEST_F(SyntaxDrawTest, NodeBoxesGrowWithTheirDetails) {
  TSyntaxNode* node = Node("NP", 2, 1, nullptr, "xy");
  Attach(node, Word(1, "one"));
  const Point at{100, 200};
  TSyntaxDrawing d = Drawing();
  const TNodeBox plain = GetNodeBox(d, node, at);
  EXPECT_LT(plain.left.h, at.h);
  EXPECT_GT(plain.right.h, at.h + RoundSyntax(0.5 * d.f())) << "the label and half its function";
  EXPECT_LT(plain.top.v, plain.left.v);
  EXPECT_GT(plain.bottom.v, plain.left.v);

  // One-line details: a second line (a sentence detail of the second
  // Hebrew database) lowers the bottom.
  fPane->fSyntaxKind = kSyntaxKindSecondHebrew;
  fPane->fDisplay->shownodedetail = 1;
  node->fDetail = "abcdefghijklmnop";
  d = Drawing();
  const TNodeBox oneLine = GetNodeBox(d, node, at);
  node->fLabel = "S";
  const TNodeBox twoLines = GetNodeBox(d, node, at);
  EXPECT_GT(twoLines.bottom.v, oneLine.bottom.v);
  EXPECT_GT(oneLine.right.h, plain.right.h) << "as wide as the detail";

  // Multi-line details: the kept width and line count shape the box.
  fPane->fDisplay->shownodedetail = 2;
  d = Drawing();
  node->fDetailWidth = 90;
  node->fDetailLineCount = 2;
  const TNodeBox two = GetNodeBox(d, node, at);
  node->fDetailLineCount = 3;
  const TNodeBox three = GetNodeBox(d, node, at);
  EXPECT_EQ(two.right.h, at.h + 90);
  EXPECT_EQ(two.top.h, at.h + 45);
  EXPECT_GT(three.bottom.v, two.bottom.v);
  EXPECT_EQ(three.top.v, two.top.v);
}

TEST_F(SyntaxDrawTest, OneLineDetailsShowZerosAsUnderscoresAndSplitSentenceDetails) {
  struct Case {
    int16_t kind;
    const char* label;
    const char* detail;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {kSyntaxKindSecondHebrew, "S", "ab0dEFGH", "ab_d", "EFGH"},
      {kSyntaxKindSecondHebrew, "P", "0x", "_x", ""},
      {kSyntaxKindPlain, "S", "a0", "a0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    TSyntaxNode node;
    node.fLabel = c.label;
    node.fDetail = c.detail;
    std::string first, second;
    OneLineDetailLines(&node, c.kind, first, second);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST_F(SyntaxDrawTest, MultiLineDetailsAreLookedUpOnceAndKept) {
  fPane->fSyntaxKind = kSyntaxKindSecondHebrew;
  fPane->fDisplay->shownodedetail = 2;
  SetText(3002, 1, "D");
  SetText(3003, 1, "demonstrative");
  SetText(3012, 1, "C");
  SetText(3013, 1, "clause");
  SetText(3032, 1, "+");
  SetText(3033, 1, "emphatic");
  SetText(3102, 1, "Q");
  SetText(3103, 9, "paragogic");
  SetText(3103, 10, "energic");
  SetText(3062, 1, "x");
  SetText(3063, 1, "first");
  SetText(3042, 1, "A");
  SetText(3043, 1, "adjectival");
  Word(1, "one");
  TSyntaxNode* d1 = Node("D", 2, 1, nullptr, "C");
  d1->fDetail = "8";  // mapped to "+"
  TSyntaxNode* x = Node("X", 2, 1);
  TSyntaxNode* p = Node("P", 2, 1, nullptr, "S");
  p->fDetail = "xN";
  TSyntaxNode* l = Node("L", 2, 1, nullptr, "A");
  l->fDetail = "...x";  // the first code stands for nothing
  TSyntaxDrawing d = Drawing();
  DrawNodeLabels(d);
  EXPECT_TRUE(d1->fDetailCached);
  EXPECT_EQ(d1->fDetailLines[0], "demonstrative");
  EXPECT_EQ(d1->fDetailLines[1], "clause");
  EXPECT_EQ(d1->fDetailLines[2], "emphatic");
  EXPECT_EQ(d1->fDetailLineCount, 3);
  EXPECT_GT(d1->fDetailWidth, 0);
  EXPECT_TRUE(x->fDetailCached) << "no rule, yet kept";
  EXPECT_EQ(x->fDetailLines[0], "");
  EXPECT_EQ(x->fDetailLineCount, 2);
  EXPECT_EQ(p->fDetailLines[0], "energic");
  EXPECT_EQ(l->fDetailLines[0], "adjectival");
  EXPECT_EQ(l->fDetailLines[2], "");
  ASSERT_NE(fRender.FindText(u"demonstrative"), nullptr);

  // Later drawings use the kept lines.
  SetText(3003, 1, "changed");
  fRender.Clear();
  DrawNodeLabels(d);
  EXPECT_NE(fRender.FindText(u"demonstrative"), nullptr);
  EXPECT_EQ(fRender.FindText(u"changed"), nullptr);
}

// Each drawn word is found again by the mouse at the centre of its text.
TEST_F(SyntaxDrawTest, EveryDrawnWordIsHitAtItsCentre) {
  for (int32_t n = 1; n <= 9; ++n) Word(n, "word" + std::to_string(n));
  fPane->fTree.fWordNodes.Get(5)->fGloss[0] = u"gloss";
  fPane->fTree.fWordNodes.Get(5)->fGlossLineCount = 1;
  fPane->fDisplay->showwdgloss = true;
  fPane->WidestLabel() = 60;
  fPane->fGlossMargin = 4;
  for (bool horizontal : {false, true}) {
    for (bool stacked : {false, true}) {
      SCOPED_TRACE(std::string(horizontal ? "horizontal" : "vertical") + (stacked ? " stacked" : ""));
      fPane->fHorizontal = horizontal;
      fDoc->fStackedPanes = stacked;
      fPane->fHorizOffset = stacked ? 7 : 0;
      fRender.Clear();
      TSyntaxDrawing d = Drawing();
      DrawSyntaxWords(d);
      float ascent = 0, descent = 0, leading = 0;
      fRender.GetFontInfo(ascent, descent, leading);
      int checked = 0;
      for (const auto& text : fRender.fTexts) {
        if (text.text.rfind(u"word", 0) != 0) continue;
        const Point centre{static_cast<int16_t>(text.start.v - ascent / 2),
                           static_cast<int16_t>(text.start.h + text.width / 2)};
        if (centre.h < 0 || centre.h >= 400 || centre.v < 0 || centre.v >= 300) continue;
        int32_t index = 0;
        const TSyntaxNode* hit = fView->FindSyntaxNodeAt(true, centre, index);
        ASSERT_NE(hit, nullptr) << "at " << centre.h << "," << centre.v;
        EXPECT_EQ(MacRomanToUStr(hit->fLabel), text.text);
        ++checked;
      }
      EXPECT_GE(checked, 3);
    }
  }
  fDoc->fStackedPanes = false;
}

// Separators stand before every word that starts a verse, except the first
// word, in both layouts.
TEST_F(SyntaxTreeBuildTest, VerseSeparatorsLeaveOutTheFirstWord) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}});
  TSyntaxTreePane* pane = MakePane(1);
  BuildSyntaxTree(pane);
  pane->VersesBefore() = 0;
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  ASSERT_NE(words.Get(1)->fVerse, 0);
  size_t starts = 0;
  for (int32_t i = 2; i <= words.Count(); ++i) starts += words.Get(i)->fVerse != 0 ? 1 : 0;
  ASSERT_GE(starts, 1u);
  syntaxtest::TRecordingSyntaxRender render;
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    pane->fHorizontal = horizontal;
    TSyntaxDrawing d = MakeSyntaxDrawing(pane, &render, Rect{0, 0, 2000, 2000});
    render.Clear();
    DrawVerseSeparators(d);
    EXPECT_EQ(render.fFigures.size(), starts) << "a line before each later verse";
    EXPECT_EQ(render.fTexts.size(), starts) << "with its reference";
  }
}

// A right-to-left text runs its words the other way; the mouse still finds
// every drawn word, and a turn of the wheel scrolls them the other way.
TEST_F(SyntaxTreeBuildTest, RightToLeftWordsAreHitWhereTheyAreDrawn) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}});
  fText->fLang = 3;  // Hebrew
  TSyntaxTreePane* pane = MakePane(1);
  BuildSyntaxTree(pane);
  pane->VersesBefore() = 0;
  pane->fHorizontal = true;
  auto* render = new syntaxtest::TRecordingSyntaxRender();
  syntaxtest::TTestSyntaxView view(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 600}, pane);
  view.SetOwnRender(render);
  view.RecomputeTreeRect();
  TSyntaxDrawing d = MakeSyntaxDrawing(pane, render, view.fTreeRect);
  ASSERT_TRUE(d.frame.rightToLeft);
  DrawSyntaxWords(d);
  float ascent = 0, descent = 0, leading = 0;
  render->GetFontInfo(ascent, descent, leading);
  float previous = 1e9f;
  int checked = 0;
  for (const auto& text : render->fTexts) {
    EXPECT_LT(text.start.h, previous) << "later words stand further left";
    previous = text.start.h;
    const Point centre{static_cast<int16_t>(text.start.v - ascent / 2), static_cast<int16_t>(text.start.h + text.width / 2)};
    if (centre.h < view.fTreeRect.left || centre.h >= view.fTreeRect.right) continue;
    int32_t index = 0;
    const TSyntaxNode* hit = view.FindSyntaxNodeAt(true, centre, index);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(MacRomanToUStr(hit->fLabel), text.text);
    ++checked;
  }
  EXPECT_GE(checked, 2);

  TScrollControlItemInfo info;
  auto* words = new TScrollControl(&view, info, Rect{}, kSyntaxWordBarItem);
  int32_t across = 0, down = 5;
  EXPECT_EQ(view.FindScrollBar(false, across, Point{}, down), words);
  EXPECT_EQ(down, -5);
  fText->fLang = 1;
}

}  // namespace
