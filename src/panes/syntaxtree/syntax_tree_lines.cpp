// The lines of the syntax-tree view: constituents to their parts, word
// extensions, the coordination brackets of the plain databases and the
// cross links of the second Hebrew database.

#include <algorithm>
#include <cmath>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "panes/syntaxtree/syntax_tree_drawing.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/drawing/render.h"

namespace {

void AddElbow(TSyntaxDrawing& d, Point from, Point to, EElbowStyle style, int32_t bulge = 0) {
  const auto points = ElbowCurvePoints(d.pane->fCurveTable, from, to, style, bulge);
  d.render->MoveTo(points[0].h, points[0].v);
  for (size_t i = 1; i < points.size(); ++i) d.render->LineTo(points[i].h, points[i].v);
}

void AddLine(TSyntaxDrawing& d, Point from, Point to) {
  d.render->MoveTo(from.h, from.v);
  d.render->LineTo(to.h, to.v);
}

// Strokes what is pending, then fills a head at the tip with a solid pen.
void DrawArrowHead(TSyntaxDrawing& d, Point tip, double angle) {
  TRender* render = d.render;
  render->FramePath();
  const int16_t mode = render->GetPenMode();
  render->SetPenMode(kPenModeNormal);
  const double z = 0.2 * d.f();
  const double theta = angle * std::acos(-1.0) / 180.0;
  render->MoveTo(tip.h, tip.v);
  render->LineTo(static_cast<float>(tip.h + z * std::cos(theta - 0.5)),
                 static_cast<float>(tip.v - z * std::sin(theta - 0.5)));
  render->LineTo(static_cast<float>(tip.h + z * std::cos(theta + 0.5)),
                 static_cast<float>(tip.v - z * std::sin(theta + 0.5)));
  render->LineTo(tip.h, tip.v);
  render->FillPath();
  render->SetPenMode(mode);
}

// Word leaves stand in the word list at their position.
bool IsWordOrImpliedLeaf(const TSyntaxNode* node) {
  return node->IsLeaf() && (node->fWordNumber > 0 || node->fImplied);
}

bool IsDrawnChild(const TSyntaxDrawing& d, const TSyntaxNode* child) {
  if (child == nullptr || d.Hidden(child)) return false;
  if (IsWordOrImpliedLeaf(child) && child->fLabel.empty()) return false;
  return d.kind == kSyntaxKindPlain || !child->fOpenMark;
}

bool IsDrawnParent(const TSyntaxDrawing& d, const TSyntaxNode* node) {
  return node->ChildCount() > 0 && (d.kind != kSyntaxKindSecondHebrew || !node->fLabel.empty()) && !d.Hidden(node);
}

int32_t TreeLineWidth(const TSyntaxDrawing& d) {
  return std::max(1, RoundSyntax((d.kind == kSyntaxKindSecondHebrew ? 0.09 : 0.1) * d.f()));
}

// Sets the pen colour and style of a constituent's lines.
void SetLineColour(TSyntaxDrawing& d, const TSyntaxNode* node) {
  TRender* render = d.render;
  if (d.hideColors) {
    render->SetForeColor(RGBColor{0, 0, 0});
    render->SetPenMode(IsSentenceItem(node, d.kind) ? kPenModeDashed : kPenModeNormal);
    return;
  }
  render->SetPenMode(kPenModeNormal);
  render->SetForeColor(ChooseNodeColor(node, d.kind, true));
}

void SetLabelFont(TSyntaxDrawing& d) {
  d.render->SetFont(d.fonts.labelFont, 1, static_cast<float>(d.fonts.labelSize));
}

}  // namespace

void DrawPartLines(TSyntaxDrawing& d) {
  TRender* render = d.render;
  SetLabelFont(d);
  render->SetPenSize(static_cast<float>(TreeLineWidth(d)), static_cast<float>(TreeLineWidth(d)));
  const TSyntaxNodeArray& nodes = d.pane->fTree.fNodes;
  const bool vertical = !d.frame.horizontal;
  const int32_t gap = RoundSyntax(0.2 * d.f());
  const double s = d.s();
  for (int32_t i = 1; i <= nodes.Count(); ++i) {
    TSyntaxNode* e = nodes.Get(i);
    if (!IsDrawnParent(d, e)) continue;
    SetLineColour(d, e);
    const Point ep = d.frame.NodePoint(e->fLevel, e->fPosition);
    const TNodeBox ebox = GetNodeBox(d, e, ep);
    for (int32_t c = 1; c <= e->ChildCount(); ++c) {
      TSyntaxNode* p = e->Child(c);
      if (!IsDrawnChild(d, p)) continue;
      const Point pp = d.frame.NodePoint(p->fLevel, p->fPosition);
      const TNodeBox pbox = GetNodeBox(d, p, pp);
      Point eAt{}, pAt{};
      if (vertical) {
        if (e->fOpenMark)
          eAt = SyntaxPoint(ebox.right.h + ebox.pad, ebox.right.v);
        else
          eAt = pp.v > ep.v ? ebox.bottom : pp.v < ep.v ? ebox.top : ebox.right;
        pAt = p->fOpenMark ? pbox.right : pbox.left;
      } else {
        if (e->fOpenMark)
          eAt = SyntaxPoint(ebox.right.h + ebox.pad, ebox.right.v);
        else
          eAt = pp.h < ep.h ? ebox.left : pp.h > ep.h ? ebox.right : ebox.bottom;
        if (p->fOpenMark) {
          pAt = d.frame.rightToLeft ? SyntaxPoint(pbox.right.h + pbox.pad, pbox.right.v) : pbox.right;
        } else {
          pAt = pbox.top;
          if (p->IsLeaf()) pAt.h = SyntaxCoord(pp.h + pbox.pad);
        }
      }
      bool extended = false;
      if (p->IsLeaf()) {
        // Bracketed word labels are joined only where the text allows them.
        if (!d.bracketedWordsJoin && p->fLabel.find('[') != std::string::npos) continue;
        const int32_t wordIndex = RoundSyntax(p->fPosition);
        if (vertical && pAt.h < d.frame.wordColumn - gap) {
          const Point end = SyntaxPoint(d.frame.wordColumn - gap, pAt.v);
          AddLine(d, pAt, end);
          if (d.straight) DrawArrowHead(d, end, 180);
          extended = true;
        } else if (!vertical) {
          int64_t endV = int64_t{d.tree.bottom} - RoundSyntax(27 * s) + d.levelOffset;
          if (wordIndex > 0 && wordIndex % 2 == 0) endV -= RoundSyntax(15 * s);
          const Point end = SyntaxPoint(pAt.h, endV);
          AddLine(d, pAt, end);
          if (d.straight && end.v > pAt.v) DrawArrowHead(d, end, 90);
          extended = true;
        }
      }
      const bool same = vertical ? pAt.v == eAt.v : pAt.h == eAt.h;
      if (same) {
        AddLine(d, pAt, eAt);
        if (d.straight && !extended) DrawArrowHead(d, pAt, vertical ? 180 : 90);
      } else if (d.straight) {
        AddLine(d, vertical ? pAt : eAt, vertical ? eAt : pAt);
        if (!extended) DrawArrowHead(d, pAt, GetLineAngle(eAt, pAt));
      } else if (vertical) {
        AddElbow(d, pAt, eAt, EElbowStyle::kLeaveSideways);
      } else {
        AddElbow(d, eAt, pAt, EElbowStyle::kLeaveSideways);
      }
      render->FramePath();
    }
  }
  render->PenNormal();
}

void DrawConstituentBrackets(TSyntaxDrawing& d) {
  if (d.kind != kSyntaxKindPlain) return;
  TRender* render = d.render;
  const TSyntaxNodeArray& nodes = d.pane->fTree.fNodes;
  const bool vertical = !d.frame.horizontal;
  const double f = d.f(), w = d.w(), l = d.l(), s = d.s();
  render->SetPenSize(static_cast<float>(TreeLineWidth(d)), static_cast<float>(TreeLineWidth(d)));
  for (const auto& [from, to] : FindConstituentBracketPairs(nodes, vertical)) {
    const TSyntaxNode* a = nodes.Get(from);
    const TSyntaxNode* b = nodes.Get(to);
    render->SetPenMode(kPenModeNormal);
    render->SetForeColor(d.hideColors ? RGBColor{0, 0, 0} : ChooseNodeColor(a, d.kind, true));
    if (vertical) {
      auto point = [&](const TSyntaxNode* n) {
        return SyntaxPoint(int64_t{d.frame.wordColumn} + RoundSyntax(0.75 * f) - RoundSyntax(l * n->fLevel),
                           int64_t{d.frame.origin} + RoundSyntax(w * n->fPosition) - RoundSyntax(0.4 * f));
      };
      AddElbow(d, point(a), point(b), EElbowStyle::kBulgeSideways, RoundSyntax(l));
    } else {
      const int32_t x1 = d.frame.rightToLeft
                             ? RoundSyntax(0.4 * w + d.tree.right + 0.3 * f) - d.frame.origin
                             : RoundSyntax(d.tree.left + 0.3 * f) + d.frame.origin;
      const int32_t y1 = d.tree.bottom + d.levelOffset - RoundSyntax(20 * s - 0.6 * f);
      const int64_t y = int64_t{y1} - RoundSyntax(l * (a->fLevel + 1));
      const Point pa = SyntaxPoint(int64_t{x1} + d.frame.direction * RoundSyntax(w * a->fPosition), y);
      const Point pb = SyntaxPoint(int64_t{x1} + d.frame.direction * RoundSyntax(w * b->fPosition), y);
      AddElbow(d, pa, pb, EElbowStyle::kBulgeDownwards, RoundSyntax(l));
    }
    render->FramePath();
  }
  render->PenNormal();
}

void DrawWordBrackets(TSyntaxDrawing& d) {
  if (d.kind != kSyntaxKindPlain) return;
  TRender* render = d.render;
  const TSyntaxNodeArray& words = d.pane->fTree.fWordNodes;
  const double f = d.f(), w = d.w(), s = d.s();
  const int32_t pen = std::max(1, RoundSyntax(0.2 * f));
  render->SetPenSize(static_cast<float>(pen), static_cast<float>(pen));
  render->SetPenMode(kPenModeNormal);
  render->SetFont(d.fonts.wordFont, 0, static_cast<float>(d.fonts.wordSize));
  for (const auto& [from, to] : FindWordBracketPairs(words)) {
    const TSyntaxNode* a = words.Get(from);
    const TSyntaxNode* b = words.Get(to);
    RGBColor colour{};
    if (a->fIndex == 1)
      GetLightenedSoftColor(1, colour, 4.0f);
    else if (a->fIndex == 2)
      GetLightenedSoftColor(1, colour, 2.0f);
    else
      GetSoftPaletteColor(1, colour);
    render->SetForeColor(d.hideColors ? RGBColor{0, 0, 0} : colour);
    if (!d.frame.horizontal) {
      const int32_t base = d.tree.right + d.levelOffset - pen;
      const int32_t m = 5 * d.glossMargin;
      auto end = [&](const TSyntaxNode* u) {
        const int32_t width = render->TextWidth(MacRomanToUStr(u->fLabel));
        return SyntaxPoint(int64_t{base} - (d.wordColumnWidth + d.glossMargin - width),
                           int64_t{d.frame.origin} + RoundSyntax(w * u->fPosition) - RoundSyntax(0.3 * f));
      };
      if (std::fabs(b->fPosition - a->fPosition) < 1.01) {
        // Neighbours: a ">" from the point between them.
        const Point k = SyntaxPoint(base, RoundSyntax(end(a).v + w / 2));
        AddElbow(d, k, end(a), EElbowStyle::kLeaveVertically);
        AddElbow(d, k, end(b), EElbowStyle::kLeaveVertically);
      } else {
        const Point top = SyntaxPoint(base - m, RoundSyntax(end(a).v + w));
        AddElbow(d, top, end(a), EElbowStyle::kLeaveVertically);
        const Point bottom =
            SyntaxPoint(base - m, int64_t{d.frame.origin} + RoundSyntax(w * (b->fPosition - 1)) - RoundSyntax(0.3 * f));
        AddLine(d, top, bottom);
        AddElbow(d, bottom, end(b), EElbowStyle::kLeaveVertically);
      }
    } else {
      const int32_t e = d.tree.bottom + d.levelOffset - pen - RoundSyntax(2 * s);
      auto wordBottom = [&](int32_t index, const TSyntaxNode* u) {
        const int32_t rise = index % 2 == 0 ? RoundSyntax(18.5 * s) : pen;
        return SyntaxPoint(int64_t{d.frame.x0} + d.frame.direction * RoundSyntax(w * u->fPosition), e - rise);
      };
      const int32_t half = RoundSyntax(w / 2);
      const Point afterA = SyntaxPoint(int64_t{wordBottom(from, a).h} + d.frame.direction * half, e);
      const Point beforeB = SyntaxPoint(int64_t{wordBottom(to, b).h} - d.frame.direction * half, e);
      AddElbow(d, afterA, wordBottom(from, a), EElbowStyle::kLeaveSideways);
      AddLine(d, afterA, beforeB);
      AddElbow(d, wordBottom(to, b), beforeB, EElbowStyle::kLeaveVertically);
    }
    render->FramePath();
  }
  render->PenNormal();
}

void DrawCrossLinks(TSyntaxDrawing& d) {
  if (d.kind != kSyntaxKindSecondHebrew) return;
  TRender* render = d.render;
  SetLabelFont(d);
  const TSyntaxNodeArray& nodes = d.pane->fTree.fNodes;
  const double w = d.w(), s = d.s();
  const int32_t gap = RoundSyntax(0.2 * d.f());
  render->SetPenSize(static_cast<float>(TreeLineWidth(d)), static_cast<float>(TreeLineWidth(d)));
  render->SetPenMode(kPenModeNormal);
  for (int32_t i = 1; i <= nodes.Count(); ++i) {
    TSyntaxNode* n = nodes.Get(i);
    if (n->fLinkedPositions == nullptr || n->fLinkedPositions->Count() == 0 || d.Hidden(n)) continue;
    render->SetForeColor(d.hideColors ? RGBColor{0, 0, 0} : ChooseNodeColor(n, d.kind, true, true));
    const Point np = d.frame.NodePoint(n->fLevel, n->fPosition);
    const TNodeBox box = GetNodeBox(d, n, np);
    for (int32_t k = 1; k <= n->fLinkedPositions->Count(); ++k) {
      const int32_t q = n->fLinkedPositions->Get(k);
      Point target{}, source{};
      if (!d.frame.horizontal) {
        target = SyntaxPoint(d.frame.wordColumn - gap, int64_t{d.frame.origin} + RoundSyntax(w * q) - 2 * box.pad);
        source = target.v < np.v ? box.top : target.v > np.v ? box.bottom : box.right;
      } else {
        const int32_t baseline = d.tree.bottom - RoundSyntax(12 * s) + d.levelOffset;
        const int64_t x = int64_t{d.frame.x0} + d.frame.direction * (RoundSyntax(w * q) - box.pad);
        target = SyntaxPoint(x, q % 2 != 0 ? baseline : baseline - RoundSyntax(27 * s) - box.pad);
        source = target.h < np.h ? box.left : target.h > np.h ? box.right : box.bottom;
      }
      if (d.straight) {
        AddLine(d, source, target);
        DrawArrowHead(d, target, GetLineAngle(source, target));
      } else {
        AddElbow(d, target, source, EElbowStyle::kLeaveSideways);
      }
      render->FramePath();
    }
  }
  render->PenNormal();
}
