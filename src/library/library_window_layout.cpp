// The Library window's layout pass: every row gets its place (fLeft,
// fBottom, fRowHeight, fTextWidth) and the scroll bar its maximum. Nothing
// is drawn here.

#include <algorithm>
#include <memory>

#include "library/library_nodes.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "library/library_search.h"
#include "library/library_window.h"
#include "platform/drawing/render.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "framework/documents/window.h"

namespace {

// Text widths come from the view's render, or from a render of its own for
// a library without a view.
class TLayoutMeasure {
 public:
  explicit TLayoutMeasure(TQuorvaView* view) {
    auto* own = dynamic_cast<TOrganizeDocView*>(view);
    fRender = own != nullptr ? own->ViewRender() : view != nullptr ? view->GetRender() : nullptr;
    if (fRender == nullptr) {
      fOwn.reset(NewRender());
      fRender = fOwn.get();
    }
    if (fRender != nullptr) fRender->SaveState();
  }
  ~TLayoutMeasure() {
    if (fRender != nullptr) fRender->RestoreState();
  }
  void SetFont(int32_t size, bool bold) {
    fSize = size;
    if (fRender == nullptr) return;
    std::string face;
    DefaultFontName(face);
    fRender->SetFont(face, bold ? kFontStyleBold : 0, static_cast<float>(size));
  }
  int32_t Width(const std::u16string& text) {
    if (fRender != nullptr) return fRender->TextWidth(text);
    return static_cast<int32_t>(text.size()) * fSize / 2;
  }

 private:
  std::unique_ptr<TRender> fOwn;
  TRender* fRender = nullptr;
  int32_t fSize = 12;
};

struct TLayoutState {
  TLayoutMeasure* measure;
  int32_t leftMargin;
  int32_t widest;
  int32_t y;
  bool textsCollapsed;
  int32_t libraryMode;
  const TLibraryTree* tree;
};

void LayOutNode(TOrganizeNode* node, bool sectionRoot, int32_t x, int32_t rowHeight, TLayoutState& s) {
  int32_t height = rowHeight;
  int32_t textSize = 0;
  if (sectionRoot) {
    GetRowMetrics(false, true, false, textSize, height);
  } else if (node->fSection == kUserFilesSection && node->fSubKind == kBookmarksSubKind && !node->IsFolder() &&
             !node->IsDivider()) {
    GetRowMetrics(false, false, true, textSize, height);
  }
  s.y += height;
  if (sectionRoot) {
    s.y += 15;
    if (s.libraryMode == kLibraryModeAll || s.libraryMode == kLibraryModeTexts) {
      if (node->fSection == kDatabasesSection ||
          (node->fSection == kToolsSection && !IsSectionShown(kDatabasesSection, s.tree)))
        s.y += 15;
    }
  }
  if (node->IsFolder() && x != s.leftMargin) x -= 15;
  node->fLeft = x + 8;
  node->fBottom = s.y;
  if (node->IsDivider()) {
    node->fTextWidth = 100;
  } else {
    GetRowMetrics(false, sectionRoot, node->fTwoLine, textSize, rowHeight);
    s.measure->SetFont(textSize, node->IsFolder());
    node->ResolveTitle();
    int32_t width = s.measure->Width(node->DisplayText()) + 2;
    if (node->fTwoLine && !node->fSubtitle.empty())
      width = std::max(width, s.measure->Width(node->fSubtitle) + 2);
    node->fTextWidth = static_cast<int16_t>(std::min(width, 5000));
  }
  node->fRowHeight = static_cast<int16_t>(height);
  int32_t right = node->fTextWidth + x + 8;
  if (node->IsFolder()) right += 15;
  s.widest = std::max(s.widest, right);
  if (!node->IsOpenFolder()) return;
  const int32_t childX = sectionRoot ? x + 15 : x + 37;
  int32_t count = node->Count();
  if (sectionRoot && node->fSection == kTextsSection && s.textsCollapsed)
    count = std::min(count, kCollapsedTextCount);
  for (int32_t i = 1; i <= count; ++i) LayOutNode(node->Get(i), false, childX, rowHeight, s);
}

}  // namespace

int16_t TOrganizeDoc::GetToolbarHeight() {
  TWindow* window = GetWindow();
  return !fIsPopover && window != nullptr && window->IsWorkspace() ? kLibTabBandHeight : 0;
}

void TOrganizeDoc::GetContentRect(Rect& r) {
  TProtoPictDoc::GetContentRect(r);
  r.top = static_cast<int16_t>(r.top + kLibSearchRowHeight);
  r.bottom = static_cast<int16_t>(r.bottom - kLibButtonRowHeight);
}

void TOrganizeDoc::GetPictureRect(bool whole, bool, BWRect& r) {
  Rect c;
  GetContentRect(c);
  r = BWRect{static_cast<float>(c.left), static_cast<float>(c.right), static_cast<float>(c.top),
             static_cast<float>(c.bottom)};
  if (whole) r.bottom = r.top + 16.0f * static_cast<float>(GetBarMaximum(false));
}

void TOrganizeDoc::UpdateScrollRanges() {
  if (fTree == nullptr) return;
  const bool resized = fModelBounds.top != fLastBounds.top || fModelBounds.left != fLastBounds.left ||
                       fModelBounds.bottom != fLastBounds.bottom || fModelBounds.right != fLastBounds.right;
  if (resized && fTree->fRenameNode != nullptr) EndRename(false);
  fLastBounds = fModelBounds;
  Rect content;
  GetContentRect(content);
  int32_t textSize = 0, rowHeight = 0;
  GetRowMetrics(false, false, false, textSize, rowHeight);
  TLayoutMeasure measure(GetView());
  measure.SetFont(textSize, false);
  int32_t y = content.top;
  int32_t widest = content.left;
  if (IsSearchActive()) {
    LayoutFindList(widest, y);
  } else {
    TLayoutState s{&measure, content.left, widest, y, fTextsCollapsed, fTree->fLibraryMode, fTree.get()};
    for (int32_t section = 1; section <= kLibrarySectionCount; ++section) {
      TOrganizeNode* root = SectionRoot(section);
      if (root != nullptr && IsSectionShown(section, fTree.get()))
        LayOutNode(root, true, content.left, rowHeight, s);
    }
    y = s.y;
    widest = s.widest;
  }
  y += content.top - content.bottom;
  widest += content.left - content.right;
  const int32_t maximum = std::max(0, y / kPictScrollStep);
  if (maximum != GetBarMaximum(false)) {
    SetBarMaximum(false, maximum);
    fVOffset = std::clamp(fVOffset, 0, kPictScrollStep * maximum);
  }
}

void TOrganizeDoc::LayoutFindList(int32_t& width, int32_t& height) {
  Rect content;
  GetContentRect(content);
  int32_t y = content.top;
  int32_t widest = content.left;
  const bool grouping = fSearchMode == 1 || fSearchMode > 3;
  int32_t textSize = 0, rowHeight = 0;
  if (grouping) {
    GetRowMetrics(true, true, false, textSize, rowHeight);
    y += rowHeight - gLibraryRowPadding + 5;
  }
  GetRowMetrics(true, false, true, textSize, rowHeight);
  TLayoutMeasure measure(GetView());
  measure.SetFont(textSize, false);
  int32_t previousMode = -1;
  for (const TFindMatchRec& match : fSearch->fFindMatches) {
    TOrganizeNode* node = match.fNode;
    if (grouping && previousMode != -1 && match.fMode != previousMode) y += rowHeight;
    previousMode = match.fMode;
    y += rowHeight;
    node->fLeft = 16;
    node->fBottom = y;
    node->fRowHeight = static_cast<int16_t>(rowHeight);
    node->ResolveTitle();
    int32_t w = measure.Width(node->DisplayText()) + 2;
    if (!node->fSubtitle.empty()) w = std::max(w, std::min(measure.Width(node->fSubtitle) + 2, 5000));
    node->fTextWidth = static_cast<int16_t>(std::min(w, 5000));
    widest = std::max(widest, node->fLeft + node->fTextWidth);
  }
  width = widest;
  height = y;
}
