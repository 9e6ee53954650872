#pragma once
// A syntax-tree pane with a hand-made tree, its view and a render that
// records what the drawing passes put down: texts with their baseline start,
// stroked and filled figures with their pen, and frame arcs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "panes/core/pane_test_support.h"
#include "panes/syntaxtree/syntax_node.h"
#include "panes/syntaxtree/syntax_tree_drawing.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "panes/syntaxtree/syntax_tree_view.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "settings/texts/syntax_records.h"

namespace syntaxtest {

// Characters are half the font size wide.
class TRecordingSyntaxRender : public TRender {
 public:
  struct Text {
    std::u16string text;
    PointF start;  // baseline start
    float width;
    float size;
    RGBColor colour;
  };
  struct Figure {
    TPathShape shape;
    bool filled;
    int16_t penMode;
    float penSize;
    RGBColor colour;
  };
  struct Arc {
    Rect r;
    float start, end;
  };
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    width = static_cast<float>(text.size()) * GetFontSize() * 0.5f;
    height = GetFontSize();
    if (!draw) return;
    float ascent = 0, descent = 0, leading = 0;
    GetFontInfo(ascent, descent, leading);
    RGBColor colour{};
    GetForeColor(colour);
    fTexts.push_back({text, PointF{fPen.h, fPen.v + ascent}, width, GetFontSize(), colour});
  }
  void DrawPath(bool fill, bool frame) override {
    if (HasPath() && GetPath()->HasGeometry()) {
      RGBColor colour{};
      GetForeColor(colour);  // lines are stroked with the fore colour
      fFigures.push_back({GetPath()->Shape(), fill && !frame, GetPenMode(), CurrentState().fPenSize, colour});
    }
    TRender::DrawPath(fill, frame);
  }
  void DoFrameArc(const Rect& r, float start, float end) override {
    fArcs.push_back({r, start, end});
    TRender::DoFrameArc(r, start, end);
  }
  void DoPaintOval(const Rect& r) override { fDots.push_back(r); }
  void Clear() {
    fTexts.clear();
    fFigures.clear();
    fArcs.clear();
    fDots.clear();
  }
  const Text* FindText(const std::u16string& text) const {
    for (const Text& t : fTexts)
      if (t.text == text) return &t;
    return nullptr;
  }
  int FilledFigures() const {
    int n = 0;
    for (const Figure& f : fFigures) n += f.filled ? 1 : 0;
    return n;
  }
  std::vector<Text> fTexts;
  std::vector<Figure> fFigures;
  std::vector<Arc> fArcs;
  std::vector<Rect> fDots;
};

class TTestSyntaxView : public TSyntaxTreePaneView {
 public:
  using TSyntaxTreePaneView::TSyntaxTreePaneView;
  using TSyntaxTreePaneView::SetOwnRender;
};

// Nodes made by hand: words take the next position; constituents are put
// where the test says.
class SyntaxDrawTest : public panetest::PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fPane = std::make_unique<TSyntaxTreePane>(fDoc.get());
    fPane->fZoomStep = 9;
    fPane->fTree.fHasSyntax = true;
    fView = std::make_unique<TTestSyntaxView>(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 400}, fPane.get());
    fView->SetOwnRender(&fRender);
    fView->fTreeRect = Rect{0, 0, 300, 400};
  }
  void TearDown() override {
    fView.reset();
    fPane.reset();
    PaneDocTest::TearDown();
  }
  TSyntaxNode* Word(int32_t number, const std::string& label, int32_t verse = 0) {
    auto* node = new TSyntaxNode();
    node->fWordNumber = number;
    node->fLabel = label;
    node->fVerse = verse;
    fPane->fTree.fWordNodes.Add(node);
    node->fPosition = static_cast<float>(fPane->fTree.fWordNodes.Count());
    return node;
  }
  TSyntaxNode* Node(const std::string& label, int16_t level, float position, TSyntaxNode* parent = nullptr,
                    const std::string& function = "") {
    auto* node = new TSyntaxNode();
    node->fLabel = label;
    node->fFunction = function;
    node->fLevel = level;
    node->fPosition = position;
    fPane->fTree.fNodes.Add(node);
    if (parent != nullptr) parent->AddChild(node);
    return node;
  }
  void Attach(TSyntaxNode* parent, TSyntaxNode* word) {
    parent->AddChild(word);
    word->fLevel = static_cast<int16_t>(parent->fLevel - 1);
  }
  void DrawAll() {
    fRender.Clear();
    fView->DrawTree(fPane.get(), &fRender);
  }
  TSyntaxDrawing Drawing() { return MakeSyntaxDrawing(fPane.get(), &fRender, fView->fTreeRect); }

  // Owned by the view.
  TRecordingSyntaxRender& fRender = *new TRecordingSyntaxRender();
  std::unique_ptr<TSyntaxTreePane> fPane;
  std::unique_ptr<TTestSyntaxView> fView;
};

}  // namespace syntaxtest
