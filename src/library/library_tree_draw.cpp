#include "library/library_tree_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/button_controls.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "framework/records/tutorial_events.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "platform/drawing/render.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "platform/images/pictures.h"
#include "platform/text/text_services.h"

int32_t gLibraryRowPadding = 9;

namespace {

constexpr int32_t kTriangleStrip = 15;
constexpr int32_t kCollapsedTexts = 5;
constexpr int32_t kScrollUnit = 16;

int32_t RoundHalfAway(double v) { return static_cast<int32_t>(std::lround(v)); }

bool Meets(const BWRect& a, const BWRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void StrokeLine(TRender& render, float h1, float v1, float h2, float v2) {
  render.PenNormal();
  render.SetPenSize(1, 1);
  render.MoveTo(h1, v1);
  render.LineTo(h2, v2);
  render.FramePath();
}

void FillBand(TRender& render, const BWRect& r, int32_t themeKind, bool tinted) {
  RGBColor c;
  GetThemeBkgrColor(themeKind, tinted, c);
  render.SetForeColor(c);
  render.PaintRectF(r);
}

// How many children of the folder are shown: the texts section stops after
// five while collapsed.
int32_t ShownChildren(const TOrganizeNode* folder, const TLibraryTreeFrame& frame) {
  const int32_t count = folder->Count();
  if (frame.textsCollapsed && frame.tree != nullptr && folder == frame.tree->fSections[kTextsSection - 1])
    return std::min(count, kCollapsedTexts);
  return count;
}

// The section-4 and section-6 folders get a band of their own.
void DrawFolderBand(TOrganizeNode* node, TRender& render, const TLibraryTreeFrame& frame, const BWRect& row,
                    const BWRect& clip, int32_t depth, bool isRoot) {
  if (node->fSection != kToolsSection && node->fSection != kUserFilesSection) return;
  if (!((node->IsOpenFolder() && !isRoot) || depth > 2)) return;
  FillBand(render, BWRect{clip.left, clip.right, row.top, row.bottom}, 3, frame.viewActive);
}

void DrawSectionSeparator(TOrganizeNode* node, TRender& render, const BWRect& clip, float rowTop, int32_t depth,
                          int32_t position) {
  if (depth != 2) return;
  const bool line = (node->fSection == kToolsSection && position > 1) ||
                    (node->fSection == kUserFilesSection && node->fSubKind != kUserToolsSubKind);
  if (line) StrokeLine(render, 0, rowTop - 1, clip.right, rowTop - 1);
}

void DrawRowText(TOrganizeNode* node, TRender& render, const TLibraryTreeFrame& frame, const BWRect& icon,
                 float penH, float clipRight, int32_t textSize, int32_t depth) {
  const bool title = depth == 1;
  std::string spec;
  DefaultFontName(spec);
  render.SetFont(spec, title ? kFontStyleBold : 0, static_cast<float>(textSize));
  float right = clipRight;
  if (frame.tree != nullptr && node == frame.tree->fAmplifyNode && frame.rowButtonsLeft > 0)
    right = frame.rowButtonsLeft;
  right -= (node->IsFolder() && depth > 1 && !frame.searchActive) ? 18 : 2;
  float ascent = 0, descent = 0, leading = 0;
  render.GetFontInfo(ascent, descent, leading);
  const int32_t h = RoundHalfAway(0.75 * ascent);
  float baseline = std::floor((icon.top + icon.bottom + h) / 2);
  node->ResolveTitle();
  std::u16string text = node->DisplayText();
  if (title) UpperCaseW(text);
  const float room = std::max(0.0f, right - penH);
  if (!node->fSubtitle.empty() && (node->fTwoLine || frame.searchActive)) {
    const int32_t h2 = RoundHalfAway(1.6 * h);
    std::u16string second = node->fSubtitle;
    render.TruncateText(room, second);
    RGBColor grey;
    GetColorCodeRGB(2, grey);
    render.SetForeColor(grey);
    render.DrawTextAtF(second, PointF{penH, baseline + h2 / 2});
    baseline -= h2 / 2;
  }
  RGBColor black;
  GetThemeBkgrColor(12, frame.viewActive, black);
  render.SetForeColor(black);
  render.TruncateText(room, text);
  render.DrawTextAtF(text, PointF{penH, baseline});
}

}  // namespace

void GetRowMetrics(bool searchActive, bool sectionTitle, bool twoLine, int32_t& textSize, int32_t& rowHeight) {
  const int32_t level = std::clamp(static_cast<int32_t>(GetIntSetting(kSettingBrowserFontSize)), 1, 7);
  GetLatinFontSizeForLevel(level, textSize);
  if (sectionTitle) --textSize;
  const int32_t base = (searchActive || twoLine) ? 2 * textSize : textSize;
  gLibraryRowPadding = 3 * level;
  rowHeight = RoundHalfAway((base + 6) * 1.2) + gLibraryRowPadding;
}

void GetNodeTextRect(const TOrganizeNode* node, int32_t scrollX, int32_t scrollY, BWRect& r) {
  r = BWRect{};
  if (node == nullptr) return;
  const float x = static_cast<float>(node->fLeft - scrollX);
  const float textLeft = node->IsFolder() ? x + 15 : x + node->fRowHeight + 6 - gLibraryRowPadding;
  float right = textLeft + node->fTextWidth;
  if (node->IsFolder()) right += 22;
  r.bottom = static_cast<float>(node->fBottom - scrollY);
  r.top = r.bottom - node->fRowHeight;
  r.left = textLeft - 3;
  r.right = right + 3;
}

void DrawNodeRow(TOrganizeNode* node, TRender& render, const TLibraryTreeFrame& frame, int32_t scrollX,
                 int32_t scrollY, bool skipSelectionFill, bool rowOnly, const BWRect& clipRect, int32_t depth,
                 int32_t sectionOfRoot, int32_t position) {
  if (node == nullptr) return;
  const bool isRoot = sectionOfRoot > 0 || IsSectionRoot(node, frame.tree);
  float penH = static_cast<float>(node->fLeft - scrollX);
  int32_t textSize = 0, rowHeight = 0;
  GetRowMetrics(frame.searchActive, depth == 1, node->fTwoLine, textSize, rowHeight);
  BWRect row;
  GetNodeTextRect(node, scrollX, scrollY, row);
  BWRect icon = row;
  icon.left = penH;
  icon.right = icon.left + rowHeight - gLibraryRowPadding;
  icon.left += 2;
  icon.right -= 2;
  icon.top += 2;
  icon.bottom -= 2;

  if (Meets(icon, clipRect)) {
    render.SaveState();
    render.ClipRectF(clipRect);
    if (!rowOnly) DrawFolderBand(node, render, frame, row, clipRect, depth, isRoot);
    if (node->IsFolder() && !frame.searchActive && depth > 1) {
      if (node->fTriangle != nullptr) {
        const float mid = std::floor((row.top + row.bottom) / 2);
        const BWRect square{row.left - 3, row.left + 13, mid - 8, mid + 8};
        node->fTriangle->DrawF(node->IsOpenFolder(), square, &render);
      }
      penH += kTriangleStrip;
      icon.left += kTriangleStrip;
      icon.right += kTriangleStrip;
    }
    if (node->IsFolder()) {
      if (depth > 1) {
        node->ResolveIcon();
        TQuorvaPic* pic = node->fIcon;
        if (pic == nullptr && !isRoot) pic = frame.folderIcon;
        if (pic != nullptr) pic->DrawF(icon, &render);
      }
    } else if (!node->IsDivider()) {
      node->ResolveIcon();
      if (node->fIcon != nullptr) node->fIcon->DrawF(icon, &render);
    }
    penH += depth == 1 ? 2 : static_cast<float>(rowHeight - gLibraryRowPadding + 2);
    if (node != frame.renaming) {
      if (node->fSelected && !skipSelectionFill) {
        BWRect band;
        RedrawNodeSelection(node, &render, frame, scrollX, scrollY, true, false, true, band);
      }
      if (node->IsDivider()) {
        const float mid = std::floor((row.top + row.bottom) / 2);
        StrokeLine(render, penH, mid, penH + node->fTextWidth, mid);
      } else {
        DrawRowText(node, render, frame, icon, penH, clipRect.right, textSize, depth);
      }
    }
    DrawSectionSeparator(node, render, clipRect, row.top, depth, position);
    render.RestoreState();
  }

  if (!rowOnly && node->IsOpenFolder()) {
    const int32_t shown = ShownChildren(node, frame);
    for (int32_t i = 1; i <= shown; ++i)
      DrawNodeRow(node->Get(i), render, frame, scrollX, scrollY, skipSelectionFill, false, clipRect, depth + 1, 0, i);
  }
}

bool RedrawNodeSelection(TOrganizeNode* node, TRender* render, const TLibraryTreeFrame& frame, int32_t scrollX,
                         int32_t scrollY, bool drawNow, bool unselected, bool withContent, BWRect& band) {
  band = BWRect{};
  if (node == nullptr) return false;
  BWRect row;
  GetNodeTextRect(node, scrollX, scrollY, row);
  band = BWRect{static_cast<float>(frame.content.left), static_cast<float>(frame.content.right), row.top,
                row.bottom};
  const BWRect content{static_cast<float>(frame.content.left), static_cast<float>(frame.content.right),
                       static_cast<float>(frame.content.top), static_cast<float>(frame.content.bottom)};
  if (!Meets(band, content)) return false;
  if (drawNow && render != nullptr) {
    if (!unselected) {
      render->SaveState();
      FillBand(*render, BWRect{band.left, band.right, band.top - 1, band.bottom + 1}, 4, frame.viewActive);
      render->RestoreState();
    }
    if (withContent) {
      const bool isRoot = IsSectionRoot(node, frame.tree);
      DrawNodeRow(node, *render, frame, scrollX, scrollY, true, true, band, 3, isRoot ? node->fSection : 0, 0);
    }
  }
  return true;
}

namespace {

void InvalidateRow(const TLibraryTreeFrame& frame, TOrganizeNode* node, int32_t scrollX, int32_t scrollY) {
  BWRect band;
  if (RedrawNodeSelection(node, nullptr, frame, scrollX, scrollY, false, false, false, band) && frame.canvas != nullptr)
    frame.canvas->InvalidateBand(band);
}

bool InSubtree(const TOrganizeNode* node, const TOrganizeNode* root) {
  if (node == root) return true;
  for (int32_t i = 1; i <= root->Count(); ++i)
    if (InSubtree(node, root->Get(i))) return true;
  return false;
}

void Unselect(const TLibraryTreeFrame& frame, TOrganizeNode* node, int32_t scrollX, int32_t scrollY, bool self) {
  if (self && node->fSelected) {
    node->fSelected = false;
    InvalidateRow(frame, node, scrollX, scrollY);
  }
  for (int32_t i = 1; i <= node->Count(); ++i) Unselect(frame, node->Get(i), scrollX, scrollY, true);
}

}  // namespace

void ClearSelection(const TLibraryTreeFrame& frame, TOrganizeNode* node, int32_t scrollX, int32_t scrollY,
                    bool includeNode) {
  if (node == nullptr) return;
  if (frame.renaming != nullptr && frame.tree != nullptr && InSubtree(frame.renaming, node))
    frame.tree->EndRename(true);
  Unselect(frame, node, scrollX, scrollY, includeNode);
}

void DeselectAll(const TLibraryTreeFrame& frame, int32_t section) {
  if (frame.tree == nullptr) return;
  if (section > 0) {
    if (section <= kLibrarySectionCount)
      ClearSelection(frame, frame.tree->fSections[section - 1], frame.scroll.h, frame.scroll.v, false);
    return;
  }
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
    if (s != -section) ClearSelection(frame, frame.tree->fSections[s - 1], frame.scroll.h, frame.scroll.v, true);
}

void ToggleNodeSelection(const TLibraryTreeFrame& frame, TOrganizeNode* node, int32_t scrollX, int32_t scrollY) {
  if (node == nullptr) return;
  node->fSelected = !node->fSelected;
  InvalidateRow(frame, node, scrollX, scrollY);
  if (node->fSelected) NotifyTutorial("select", "libItem", node, nullptr, 0);
}

namespace {

struct THitWalk {
  const TLibraryTreeFrame& frame;
  int32_t textRight;
  Point point;
  bool intoParent;
  bool dragMode;
  TOrganizeNode*& dropTarget;
  TOrganizeNode*& hitNode;
  bool& lowerHalf;
  int32_t& zone;
};

int32_t RowZone(const THitWalk& w, const TOrganizeNode* node) {
  const int32_t x = w.point.h;
  const int32_t contentRight = w.frame.content.right + w.frame.scroll.h;
  if (w.dragMode) return x < contentRight ? kNameZone : kNoZone;
  if (node->IsFolder() && !IsSectionRoot(node, w.frame.tree) && x >= node->fLeft && x < node->fLeft + kTriangleStrip)
    return kTriangleZone;
  int32_t right = w.textRight;
  if (right <= 0) {
    int32_t textSize = 0, rowHeight = 0;
    GetRowMetrics(w.frame.searchActive, false, node->fTwoLine, textSize, rowHeight);
    right = node->fLeft + node->fTextWidth + rowHeight - gLibraryRowPadding + 4;
    if (node->IsFolder()) right += 4;
  }
  if (x >= node->fLeft && x <= right) return kNameZone;
  return x < contentRight ? kRowZone : kNoZone;
}

// True when the walk is over: a row at the point's height was reached.
bool WalkRows(THitWalk& w, TOrganizeNode* node) {
  if (node->fBottom >= w.point.v) {
    w.hitNode = node;
    const int32_t top = node->fBottom - node->fRowHeight;
    // Rows are stacked without gaps, so a row lying wholly below the point
    // ends the walk as well.
    if (w.point.v <= top) return true;
    const int32_t zone = RowZone(w, node);
    if (zone != kNoZone) {
      w.zone = zone;
      w.lowerHalf = !node->IsFolder() || w.point.v > top + node->fRowHeight / 2;
      if (node->IsFolder() && !w.lowerHalf && !w.intoParent && w.dropTarget == nullptr) w.dropTarget = node;
    }
    return true;
  }
  if (node->IsOpenFolder()) {
    const int32_t shown = ShownChildren(node, w.frame);
    for (int32_t i = 1; i <= shown; ++i) {
      if (WalkRows(w, node->Get(i))) {
        if (w.zone != kNoZone && w.dropTarget == nullptr) w.dropTarget = node;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void HitTestNode(const TLibraryTreeFrame& frame, int32_t textRight, const Point& point, TOrganizeNode* node,
                 TOrganizeNode*& dropTarget, TOrganizeNode*& hitNode, bool& lowerHalf, int32_t& zone,
                 bool intoParent, bool dragMode) {
  zone = kNoZone;
  if (node == nullptr) return;
  THitWalk w{frame, textRight, point, intoParent, dragMode, dropTarget, hitNode, lowerHalf, zone};
  WalkRows(w, node);
}

void FindMatchRowAt(const TLibraryTreeFrame& frame, const Point& point, TOrganizeNode*& node, bool& found) {
  found = false;
  node = nullptr;
  if (point.h <= 16) return;
  for (TOrganizeNode* match : frame.findMatches) {
    if (match != nullptr && match->fBottom >= point.v) {
      node = match;
      found = true;
      return;
    }
  }
}

bool FindNodeAtPoint(const TLibraryTreeFrame& frame, bool useContentRight, bool& inLowerSections,
                     TOrganizeNode*& node, Point point) {
  inLowerSections = false;
  node = nullptr;
  point.v = static_cast<int16_t>(point.v - 3);
  const Rect& c = frame.content;
  if (point.h < c.left || point.h >= c.right || point.v < c.top || point.v >= c.bottom) return false;
  point.h = static_cast<int16_t>(point.h + frame.scroll.h);
  point.v = static_cast<int16_t>(point.v + frame.scroll.v);
  if (frame.searchActive) {
    bool found = false;
    FindMatchRowAt(frame, point, node, found);
    inLowerSections = found && node->fSection > 3;
    return found;
  }
  if (frame.tree == nullptr) return false;
  const int32_t textRight = useContentRight ? c.right + frame.scroll.h : 0;
  TOrganizeNode* hit = nullptr;
  int32_t zone = kNoZone;
  for (int32_t s = 1; s <= kLibrarySectionCount && zone == kNoZone; ++s) {
    if (!IsSectionShown(s, frame.tree)) continue;
    TOrganizeNode* dropTarget = nullptr;
    bool lowerHalf = false;
    hit = nullptr;
    HitTestNode(frame, textRight, point, frame.tree->fSections[s - 1], dropTarget, hit, lowerHalf, zone, false, false);
  }
  if (zone != kNameZone || hit == nullptr) return false;
  inLowerSections = hit->fSection > 3;
  if (hit->IsDivider()) return false;
  if (hit->fSection == kAtlasSection && hit->fSubKind == kMapsSubKind && !frame.tree->fHasMaps) return false;
  if (hit->fSection == kAtlasSection && hit->fSubKind == kTimelineSubKind && !frame.tree->fHasTimelines) return false;
  node = hit;
  return true;
}

int32_t ScrollToNode(const TLibraryTreeFrame& frame, const TOrganizeNode* node, bool centre, int32_t scrollValue,
                     int32_t maximum) {
  if (node == nullptr || maximum < 1) return scrollValue;
  const int32_t h = frame.content.bottom - frame.content.top;
  const int32_t fromTop = node->fBottom - frame.content.top;
  const int32_t y = fromTop - scrollValue * kScrollUnit;
  const int32_t low = RoundHalfAway(0.1 * h), high = RoundHalfAway(0.9 * h);
  if (y >= low && y <= high) return scrollValue;
  int32_t top = fromTop;
  if (centre) top -= h / 2;
  else top -= y < h / 2 ? low : high;
  return std::clamp(top / kScrollUnit, 0, maximum);
}

bool IsSectionShown(int32_t section, const TLibraryTree* tree) {
  if (tree == nullptr || section < 1 || section > kLibrarySectionCount) return false;
  const int32_t mode = tree->fLibraryMode;
  if (mode != kLibraryModeAll && section != mode - kLibraryModeAll) return false;
  if (section == kDatabasesSection) {
    const TOrganizeNode* root = tree->fSections[section - 1];
    return root != nullptr && root->Count() > 0;
  }
  return true;
}

TLibraryTreeFrame TreeFrameOf(TLibraryTree& tree) {
  TLibraryTreeFrame frame;
  tree.GetTreeFrame(frame);
  frame.tree = &tree;
  return frame;
}
