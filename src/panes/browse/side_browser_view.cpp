#include "panes/browse/side_browser_view.h"

#include <algorithm>
#include <cmath>

#include "controls/button_controls.h"
#include "controls/control_factory.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "platform/images/pictures.h"
#include "controls/scroll_control.h"
#include "documents/entry/entry_doc.h"
#include "framework/documents/item_operations.h"
#include "panes/browse/browsing_doc.h"
#include "panes/browse/side_browser.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"

namespace {

constexpr int16_t kTriangleSize = 16;
constexpr int16_t kGroupLabelSize = 11;

int32_t RoundPosition(float x) { return static_cast<int32_t>(std::lround(x)); }

bool InBrowserRect(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

const RGBColor kWhite{0xffff, 0xffff, 0xffff};
const RGBColor kBandColor{0xd8d8, 0xe4e4, 0xf8f8};
const RGBColor kLabelColor{0x1010, 0x1010, 0x1010};
const RGBColor kDividerColor{0xb0b0, 0xb0b0, 0xb0b0};

}  // namespace

TNewBrowserView::TNewBrowserView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(parent, bounds, model) {
  Init(model);
  if (auto* docView = dynamic_cast<TBrowsingDocView*>(parent)) docView->fBrowserView = this;
}

TNewBrowserView::TNewBrowserView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model)
    : TTargetCustomView(window, bounds, model) {
  Init(model);
}

void TNewBrowserView::Init(TQuorvaModel* model) {
  fBrowser = dynamic_cast<TNewBrowser*>(model);
  fScrollOffset = 0;
  fRowHeight = TNewBrowser::RowHeightFromSettings();
  // Made while the model is still being built: the model attaches itself and
  // sets up the controls once it is whole (AttachBrowser).
  if (fBrowser != nullptr) SetupControls();
}

void TNewBrowserView::AttachBrowser(TNewBrowser* browser) {
  fBrowser = browser;
  SetupControls();
}

void TNewBrowserView::SetupControls() {
  CreateItemControl(this, kBrowserScrollBarItem);
  ShowItem(this, kBrowserScrollBarItem, true);
}

void TNewBrowserView::Show(bool visible) {
  TBrowsingDoc* doc = fBrowser != nullptr ? fBrowser->fDocument : nullptr;
  TTargetCustomView::Show(visible && (doc == nullptr || doc->fBrowserShown));
}

bool TNewBrowserView::ScrollBarShown() { return fScrollMax > 0; }

void TNewBrowserView::GetArea(int16_t kind, Rect& r) {
  GetLocalBounds(r);
  r.right = static_cast<int16_t>(r.right - 1);
  switch (kind) {
    case kBrowserAreaContent:
    case kBrowserAreaContentWithBar:
      r.top = static_cast<int16_t>(r.top + kBrowserContentTop);
      if (kind == kBrowserAreaContentWithBar || ScrollBarShown())
        r.right = static_cast<int16_t>(r.right - kBrowserScrollBarWidth);
      break;
    case kBrowserAreaBar:
      r.left = static_cast<int16_t>(r.right - kBrowserScrollBarWidth);
      break;
    default:
      break;
  }
}

void TNewBrowserView::PlaceScrollBars() {
  Rect bar;
  GetArea(kBrowserAreaBar, bar);
  SetItemLocalFrame(this, kBrowserScrollBarItem, bar);
}

void TNewBrowserView::GetRowRect(const TBrowserNode* node, Rect& r) {
  Rect content;
  GetArea(kBrowserAreaContent, content);
  r = content;
  if (node == nullptr) {
    r.bottom = r.top;
    return;
  }
  const int32_t top = content.top + RoundPosition(node->fPosition.v) - fScrollOffset;
  r.top = static_cast<int16_t>(std::clamp(top, -32000, 32000));
  r.bottom = static_cast<int16_t>(std::clamp(top + fRowHeight, -32000, 32000));
}

bool TNewBrowserView::GetVisibleRowRect(const TBrowserNode* node, Rect& r) {
  Rect row, content;
  GetRowRect(node, row);
  GetArea(kBrowserAreaContent, content);
  if (!SectRect(row, content, r)) {
    r = Rect{};
    return false;
  }
  return true;
}

int32_t TNewBrowserView::VisibleRows() {
  Rect content;
  GetArea(kBrowserAreaContent, content);
  return fRowHeight > 0 ? (content.bottom - content.top) / fRowHeight : 0;
}

void TNewBrowserView::AdjustScrollBar() {
  if (fBrowser == nullptr) return;
  const int32_t rows = fBrowser->CountRows();
  const int32_t visible = VisibleRows();
  fScrollMax = rows < visible ? 0 : rows - visible + 1;
  SetItemMaximum(this, kBrowserScrollBarItem, fScrollMax);
  ShowItem(this, kBrowserScrollBarItem, fScrollMax > 0);
  fScrollOffset = std::min(fScrollOffset, fScrollMax * fRowHeight);
  SetScrollValue();
}

void TNewBrowserView::SetScrollValue() {
  if (fRowHeight > 0) SetItemValue(this, kBrowserScrollBarItem, fScrollOffset / fRowHeight + 1);
}

void TNewBrowserView::ArrangeControls() {
  fRowHeight = TNewBrowser::RowHeightFromSettings();
  if (fBrowser == nullptr) return;
  fBrowser->LayoutNodes(fRowHeight);
  fBrowser->UpdateMoreButtons();
  PlaceScrollBars();
  AdjustScrollBar();
  Invalidate();
}

void TNewBrowserView::ScrollBy(int32_t delta) {
  const int32_t old = fScrollOffset;
  fScrollOffset = std::clamp(fScrollOffset + delta, 0, std::max(0, fScrollMax * fRowHeight));
  if (fScrollOffset == old) return;
  SetScrollValue();
  if (fBrowser != nullptr) fBrowser->UpdateMoreButtons();
  Invalidate();
}

int32_t TNewBrowserView::ScrollDelta(int16_t part, TControl* bar) {
  Rect local;
  GetLocalBounds(local);
  const int32_t visible = fRowHeight > 0 ? (local.bottom - local.top) / fRowHeight : 0;
  switch (part) {
    case kScrollLineUp: return -fRowHeight;
    case kScrollLineDown: return fRowHeight;
    case kScrollPageUp: return -(visible - 1) * fRowHeight;
    case kScrollPageDown: return (visible - 1) * fRowHeight;
    case kScrollThumbPosition:
    case kScrollThumbTrack: {
      const int32_t current = GetItemValue(this, kBrowserScrollBarItem);
      const int32_t wanted = fRowHeight > 0 ? fScrollOffset / fRowHeight + 1 : current;
      return fRowHeight * (current - wanted);
    }
    default: return 1;
  }
}

void TNewBrowserView::TrackScroll(const QuorvaEvent& event) { ScrollBy(ScrollEventDelta(event)); }

void TNewBrowserView::ScrollToNode(TBrowserNode* node) {
  const TBrowserNode* target = node;
  while (target != nullptr && target->fPosition.v == 0 && target->fParent != nullptr) target = target->fParent;
  if (target == nullptr) return;
  Rect content;
  GetArea(kBrowserAreaContent, content);
  const int32_t v = RoundPosition(target->fPosition.v);
  const int32_t old = fScrollOffset;
  if (v < fScrollOffset) {
    fScrollOffset = std::max(0, v - 1);
  } else if (content.top + v - fScrollOffset + fRowHeight > content.bottom) {
    fScrollOffset = std::min(v + content.top + fRowHeight - content.bottom, fScrollMax * fRowHeight);
    fScrollOffset = std::max(fScrollOffset, 0);
  }
  if (fScrollOffset != old) {
    SetScrollValue();
    if (fBrowser != nullptr) fBrowser->UpdateMoreButtons();
  }
  Invalidate();
}

bool TNewBrowserView::FindNodeIn(TBrowserNode* node, Point p, TBrowserNode*& found) {
  Rect row;
  if (GetVisibleRowRect(node, row) && InBrowserRect(p, row)) {
    found = node;
    return true;
  }
  if (node->fExpanded)
    for (int32_t n = 1; n <= std::min(node->fShown, node->Count()); ++n)
      if (FindNodeIn(node->GetChild(n), p, found)) return true;
  return false;
}

bool TNewBrowserView::FindNodeAt(Point p, TBrowserNode*& node) {
  node = nullptr;
  if (fBrowser == nullptr) return false;
  for (int32_t g = 1; g <= fBrowser->GroupCount(); ++g)
    if (FindNodeIn(fBrowser->GetGroup(g), p, node)) return true;
  return false;
}

bool TNewBrowserView::InParentCollapseArea(Point p) {
  if (p.h > 16) return false;
  TBrowserNode* node = nullptr;
  return FindNodeAt(p, node) && node->fParent != nullptr && node->fParent->fExpanded;
}

void TNewBrowserView::ToggleNode(TBrowserNode* node, bool expand, bool alt) {
  if (node == nullptr || fBrowser == nullptr) return;
  const bool heldSelection = node->HoldsSelection();
  fBrowser->SetExpanded(node, expand, alt);
  TBrowsingDoc* doc = fBrowser->fDocument;
  if (doc != nullptr && doc->GetDocKind() == kEntrySearchAll) doc->RefreshTextDisplay(true, true, 0, 0);
  if (heldSelection) {
    fBrowser->LayoutNodes(fRowHeight);
    TBrowserNode* current = nullptr;
    bool shown = false;
    if (fBrowser->FindEntryNode(fBrowser->fCurrentEntry, current, shown)) ScrollToNode(current);
  }
}

void TNewBrowserView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TBrowserNode* node = nullptr;
  if (FindNodeAt(p, node)) {
    if (p.h > RoundPosition(node->fPosition.h)) {
      while (node->fExpandable && node->fExpanded && node->Count() > 0) node = node->GetChild(1);
      fBrowser->SelectNode(node, true);
    } else if (InParentCollapseArea(p)) {
      ToggleNode(node->fParent, false, event.alt);
    } else if (node->fExpandable) {
      ToggleNode(node, !node->fExpanded, event.alt);
    }
  }
  AdjustScrollBar();
  ArrangeControls();
  Invalidate();
  handled = true;
}

void TNewBrowserView::DoubleClick(const QuorvaEvent& event, Point p) {
  TBrowserNode* node = nullptr;
  if (FindNodeAt(p, node) && node->IsLeaf()) fBrowser->OpenLeafEntry(node->fEntry, false);
}

void TNewBrowserView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  trackingKind = 0;
  TQuorvaView* docView = fBrowser != nullptr && fBrowser->fDocument != nullptr ? fBrowser->fDocument->GetView() : nullptr;
  if (docView == nullptr) return;
  ConvertPointFloatTo(docView, p);
  docView->MouseDown(p, event, trackingKind, autoScrollOff);
}

void TNewBrowserView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  TQuorvaView* docView = fBrowser != nullptr && fBrowser->fDocument != nullptr ? fBrowser->fDocument->GetView() : nullptr;
  if (trackingKind != kBrowserDividerTracking || docView == nullptr) {
    TTargetCustomView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  ConvertPointFloatTo(docView, previous);
  ConvertPointFloatTo(docView, current);
  docView->MouseTrack(trackingKind, previous, current, handled);
}

void TNewBrowserView::MouseUp(PointF p, int16_t trackingKind) {
  TQuorvaView* docView = fBrowser != nullptr && fBrowser->fDocument != nullptr ? fBrowser->fDocument->GetView() : nullptr;
  if (trackingKind != kBrowserDividerTracking || docView == nullptr) {
    TTargetCustomView::MouseUp(p, trackingKind);
    return;
  }
  ConvertPointFloatTo(docView, p);
  docView->MouseUp(p, trackingKind);
}

// ---- Drawing ----

void TNewBrowserView::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = true;
  if (render == nullptr || fBrowser == nullptr) return;
  Rect whole, content;
  GetArea(kBrowserAreaWhole, whole);
  GetArea(kBrowserAreaContent, content);
  render->SetForeColor(kWhite);
  render->DoPaintRect(whole);
  render->SaveState();
  render->ClipRect(content);
  std::vector<TBrowserNode*> list;
  const bool active = IsActive();
  for (int32_t g = 1; g <= fBrowser->GroupCount(); ++g)
    DrawNode(fBrowser->GetGroup(g), nullptr, list, active, true);
  for (size_t i = 0; i + 1 < list.size(); ++i) DrawMarkBand(list[i], list[i + 1]);
  render->RestoreState();
  render->SetForeColor(kDividerColor);
  render->DoDrawLine(whole.right, whole.top - 1, whole.right, whole.bottom);
}

void TNewBrowserView::DrawNode(TBrowserNode* node, TBrowserNode* next, std::vector<TBrowserNode*>& list, bool active,
                               bool topLevel) {
  TRender* render = GetRender();
  Rect row;
  const bool visible = GetVisibleRowRect(node, row);
  if (visible) {
    GetRowRect(node, row);
    if (node->HoldsSelection()) {
      render->SetForeColor(kBandColor);
      render->DoPaintRect(row);
    }
    bool iconDrawn = false;
    float baseline = 0;
    if (node->fExpandable) {
      Rect tri;
      tri.right = static_cast<int16_t>(row.left + RoundPosition(node->fPosition.h) - 2);
      tri.left = static_cast<int16_t>(tri.right - kTriangleSize);
      tri.bottom = static_cast<int16_t>((row.top + row.bottom + kTriangleSize) / 2);
      tri.top = static_cast<int16_t>(tri.bottom - kTriangleSize);
      const TTriangleIcon* triangle = node->fExpanded ? node->fOpenTriangle.get() : node->fClosedTriangle.get();
      if (triangle != nullptr) triangle->Draw(node->fExpanded, tri, render);
      baseline = static_cast<float>(tri.bottom - 4);
    } else {
      if (node->fShowsIcon) {
        // The module picture is looked up once, even when none is found.
        if (!node->fIconLoaded && gQuorvaPicCache != nullptr)
          node->fIcon = gQuorvaPicCache->GetModuleIcon(node->fTextModule ? 1 : 2, 0, UStrToMacRoman(node->fLabel));
        node->fIconLoaded = true;
        if (node->fIcon != nullptr) {
          const int32_t left = RoundPosition(node->fPosition.h);
          node->fIcon->Draw(Rect{static_cast<int16_t>(row.top + 1), static_cast<int16_t>(left + 1),
                                 static_cast<int16_t>(row.top + fRowHeight - 1),
                                 static_cast<int16_t>(left + fRowHeight - 1)},
                            render);
          iconDrawn = true;
        }
      }
      float ascent = 0, descent = 0, leading = 0;
      SetLabelFont(node);
      render->GetFontInfo(ascent, descent, leading);
      baseline = static_cast<float>(row.top) + std::round(ascent) + 1;
    }
    DrawNodeLabel(node, row, baseline, iconDrawn);
  }
  if (!topLevel) {
    for (TBrowserNode* earlier : list) DrawMarkBand(earlier, node);
    list.clear();
    DrawMarkBand(node, next);
  }
  if (node->fExpanded) {
    const int32_t shown = std::min(node->fShown, node->Count());
    for (int32_t n = 1; n <= shown; ++n)
      DrawNode(node->GetChild(n), n < shown ? node->GetChild(n + 1) : nullptr, list, active, false);
    if (shown > 0) list.push_back(node->GetChild(shown));
  }
}

void TNewBrowserView::DrawNodeLabel(TBrowserNode* node, const Rect& row, float baseline, bool iconDrawn) {
  TRender* render = GetRender();
  const bool expandable = node->fExpandable;
  const std::u16string& text = expandable ? node->fLabel : node->fDisplayText;
  if (text.empty()) return;
  SetLabelFont(node);
  render->SetForeColor(kLabelColor);
  float h = static_cast<float>(RoundPosition(node->fPosition.h));
  if (iconDrawn) h += static_cast<float>(fRowHeight + 4);
  const float room = static_cast<float>(row.right - 8 - (iconDrawn ? fRowHeight : 0)) - std::round(node->fPosition.h);
  std::u16string shown = text;
  render->TruncateText(room, shown);
  render->DrawTextAtF(shown, PointF{h, baseline});
}

void TNewBrowserView::SetLabelFont(const TBrowserNode* node) {
  TBrowsingDoc* doc = fBrowser->fDocument;
  int32_t size = 0;
  GetListedSize(static_cast<int16_t>(GetIntSetting(kSettingBrowserFontSize)), size);
  if (size <= 0) size = 10;
  if (node->fExpandable && (doc == nullptr || doc->GetDocKind() != kEntryNotes)) size = kGroupLabelSize;
  std::string fontName;
  GetSystemFontName(fontName);
  GetRender()->SetFont(fontName, 0, static_cast<float>(size));
}

void TNewBrowserView::DrawMarkBand(TBrowserNode* node, TBrowserNode* next) {
  TBrowsingDoc* doc = fBrowser->fDocument;
  if (node == nullptr || doc == nullptr || doc->GetDocKind() != kEntryNotes) return;
  const int32_t first = node->FirstLeafEntry();
  const int32_t last = next != nullptr ? next->FirstLeafEntry() - 1 : doc->GetDisplayEndValue();
  RGBColor colour;
  if (!doc->HasMarkedEntries(first, last, colour)) return;
  Rect row;
  if (!GetVisibleRowRect(node, row)) return;
  row.right = static_cast<int16_t>(row.left + 3);
  TRender* render = GetRender();
  render->SetForeColor(colour);
  if (node->fExpandable) render->SetAlpha(false, 0.3f);
  render->DoPaintRect(row);
  if (node->fExpandable) render->SetAlpha(false, 1.0f);
}
