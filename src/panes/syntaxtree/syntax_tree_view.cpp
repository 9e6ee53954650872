#include "panes/syntaxtree/syntax_tree_view.h"

#include <algorithm>
#include <string>

#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/drawing/render.h"
#include "platform/fonts/script_fonts.h"
#include "settings/texts/syntax_records.h"

namespace {

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

struct TPaneFonts {
  std::string labelFont;
  int32_t labelSize = 12;
  std::string wordFont;
  int32_t wordSize = 12;
  bool rightToLeft = false;
};

TPaneFonts PaneFonts(TSyntaxTreePane* pane) {
  TPaneFonts fonts;
  std::string font;
  int16_t size = 12;
  bool fallback = false, rtl = false;
  GetDefaultLanguageFont(1, font, size, fallback, rtl, true, false);
  fonts.labelFont = font;
  fonts.labelSize = SyntaxTextSizeForStep(size, pane->fZoomStep);
  const int16_t language = pane->fModule != nullptr ? pane->fModule->fLang : 1;
  size = 12;
  rtl = false;
  GetDefaultLanguageFont(language, font, size, fallback, rtl, true, false);
  fonts.wordFont = font;
  fonts.wordSize = SyntaxTextSizeForStep(size, pane->fZoomStep);
  fonts.rightToLeft = rtl;
  return fonts;
}

}  // namespace

Point TSyntaxTreeFrame::NodePoint(int32_t level, double position) const {
  if (horizontal)
    return Point{Clamp16(int64_t{y0} - RoundSyntax(levelStep * level)),
                 Clamp16(int64_t{x0} + int64_t{direction} * RoundSyntax(wordStep * position))};
  return Point{Clamp16(int64_t{origin} + RoundSyntax(wordStep * position)),
               Clamp16(int64_t{wordColumn} - RoundSyntax(levelStep * level))};
}

TSyntaxTreeFrame MakeSyntaxTreeFrame(TSyntaxTreePane* pane, const Rect& treeRect, bool rightToLeft) {
  TSyntaxTreeFrame frame;
  if (pane == nullptr) return frame;
  frame.horizontal = IsHorizontalGraphPane(pane);
  frame.rightToLeft = rightToLeft;
  frame.scale = GetGraphScale(pane);
  // The axes always start at the left (or top); a right-to-left text
  // mirrors them below.
  const TSyntaxTreeAxes axes = GetTreeAxes(pane, treeRect, false, frame.horizontal);
  frame.wordStep = frame.horizontal ? axes.horizontalStep : axes.verticalStep;
  frame.levelStep = frame.horizontal ? axes.verticalStep : axes.horizontalStep;
  frame.origin = axes.start + GetWordAxisOrigin(pane);
  const int32_t levelOffset = pane->fHorizOffset;
  if (!frame.horizontal) {
    frame.wordColumn = treeRect.right - RoundSyntax(frame.scale) - pane->WidestLabel() - pane->fGlossMargin +
                       levelOffset;
    return frame;
  }
  frame.direction = rightToLeft ? -1 : 1;
  frame.x0 = rightToLeft ? RoundSyntax(treeRect.right + 0.4 * frame.wordStep) - frame.origin
                         : frame.origin + treeRect.left;
  frame.y0 = treeRect.bottom - RoundSyntax(frame.levelStep + 15 * frame.scale) + levelOffset;
  return frame;
}

TSyntaxTreePane* TSyntaxTreePaneView::SyntaxPane() { return dynamic_cast<TSyntaxTreePane*>(GetPane()); }

void TSyntaxTreePaneView::Draw(bool& drawn) {
  drawn = true;
  TSyntaxTreePane* pane = SyntaxPane();
  TRender* render = GetRender();
  if (pane == nullptr || render == nullptr) return;
  GetLocalBounds(fTreeRect);
  GetPaneContentRect(pane, fTreeRect);
  if (!IsPaneShown(pane)) return;
  BuildSyntaxTree(pane);
  render->SaveState();
  DrawPaneFrame(render);
  render->ClipRect(fTreeRect);
  if (pane->fTree.fHasSyntax) {
    const TPaneFonts fonts = PaneFonts(pane);
    DrawTree(pane, render, MakeSyntaxTreeFrame(pane, fTreeRect, fonts.rightToLeft));
  }
  render->RestoreState();
  if (gDrawPaneMarkersHook != nullptr) gDrawPaneMarkersHook(pane, render);
}

void TSyntaxTreePaneView::DrawTree(TSyntaxTreePane* pane, TRender* render, const TSyntaxTreeFrame& frame) {
  const TPaneFonts fonts = PaneFonts(pane);
  render->SetForeColor(RGBColor{0, 0, 0});
  const TSyntaxNodeArray& nodes = pane->fTree.fNodes;
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  // Words along the word axis at level 0.
  render->SetFont(fonts.wordFont, 0, static_cast<float>(fonts.wordSize));
  for (int32_t i = 1; i <= words.Count(); ++i) {
    const TSyntaxNode* word = words.Get(i);
    const std::u16string text = MacRomanToUStr(word->fLabel);
    Point at = frame.NodePoint(0, word->fPosition);
    if (frame.horizontal) at.h = Clamp16(at.h - render->TextWidth(text) / 2);
    render->DrawText(text, at);
  }
  // Constituent labels, bold.
  render->SetFont(fonts.labelFont, 1, static_cast<float>(fonts.labelSize));
  for (int32_t i = 1; i <= nodes.Count(); ++i) {
    const TSyntaxNode* node = nodes.Get(i);
    const std::u16string text = MacRomanToUStr(node->fLabel);
    Point at = frame.NodePoint(node->fLevel, node->fPosition);
    if (frame.horizontal) at.h = Clamp16(at.h - render->TextWidth(text) / 2);
    render->DrawText(text, at);
  }
  // Lines from each constituent to its parts.
  const int32_t lift = RoundSyntax(fonts.labelSize * 0.4);
  for (int32_t i = 1; i <= nodes.Count(); ++i) {
    const TSyntaxNode* node = nodes.Get(i);
    if (node->fChildren == nullptr) continue;
    const Point from = frame.NodePoint(node->fLevel, node->fPosition);
    for (int32_t c = 1; c <= node->fChildren->Count(); ++c) {
      const TSyntaxNode* child = node->fChildren->Get(c);
      const int32_t childLevel = child->fChildren == nullptr ? 0 : child->fLevel;
      const Point to = frame.NodePoint(childLevel, child->fPosition);
      if (frame.horizontal) {
        render->MoveTo(from.h, from.v + 2);
        render->LineTo(to.h, to.v - fonts.labelSize);
      } else {
        render->MoveTo(from.h + 2, from.v - lift);
        render->LineTo(to.h - 2, to.v - lift);
      }
    }
  }
}

void TSyntaxTreePaneView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  if (TSyntaxTreePane* pane = SyntaxPane(); pane != nullptr && pane->fDoc != nullptr) pane->fDoc->ActivatePane(pane);
  TGraphicPaneView::Click(event, handled, p);
}
