#include "search/construct/gram_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "documents/core/target_document.h"
#include "framework/documents/item_operations.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "framework/documents/control.h"
#include "documents/printing/picture_print.h"
#include "foundation/rgb_color.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/text_convert.h"
#include "framework/records/tutorial_events.h"
#include "platform/drawing/render.h"
#include "platform/files/file_types.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dragging.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_connectors.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_palette.h"
#include "search/construct/gram_syntax.h"

TGramTracking gGramTracking;
TGramViewHooks gGramViewHooks;

namespace {

constexpr int16_t kStrip = kPaletteStripWidth;  // 136
constexpr int16_t kHorzBarItem = 1001;
constexpr int16_t kVertBarItem = 1000;
constexpr int16_t kBothDirectionsTitleList = 8300;
constexpr int16_t kBothDirectionsTitleIndex = 15;

bool InRectP(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

Point ToPoint(const PointF& p) {
  return Point{static_cast<int16_t>(std::lround(p.v)), static_cast<int16_t>(std::lround(p.h))};
}

// The top of the content below the entry, in view coordinates.
int16_t ContentTop(TGramDoc* doc) { return static_cast<int16_t>(doc->fEntryAreaBottom - doc->fViewBounds.top); }

Rect Inset(Rect r, int16_t dh, int16_t dv) {
  r.left = static_cast<int16_t>(r.left - dh);
  r.right = static_cast<int16_t>(r.right + dh);
  r.top = static_cast<int16_t>(r.top - dv);
  r.bottom = static_cast<int16_t>(r.bottom + dv);
  return r;
}

// Calls fn for each clause at every depth, a container before the clauses in
// its columns; fn answers true to stop.
template <class Fn>
bool ForEachClause(TElements* elements, TGramDoc* doc, Fn&& fn, int32_t depth = 0) {
  if (elements == nullptr || depth > kMaxClauseNesting) return false;
  for (int32_t c = 1; c <= elements->fCount; ++c) {
    TColumnList* column = elements->GetColumnList(c);
    if (column == nullptr || !column->fHoldsClause) continue;
    TGramObject* clause = column->GetGramObject(1);
    if (clause == nullptr) continue;
    if (fn(clause)) return true;
    if (ForEachClause(clause->GetClauseElements(), doc, fn, depth + 1)) return true;
  }
  return false;
}

}  // namespace

// ---- geometry ----

int32_t HorzScrollControlValue(int32_t scroll, int16_t kind) {
  const int32_t steps = scroll / kGramScrollStepH;
  return kind == kGramHebrew ? 29 - steps : steps;
}

Rect GramVertBarRect(const Rect& view, int16_t contentTop, int16_t kind) {
  Rect r;
  r.top = static_cast<int16_t>(view.top + contentTop + 5);
  r.bottom = static_cast<int16_t>(view.bottom - 36);
  if (kind == kGramHebrew) {
    r.right = view.right;
    r.left = static_cast<int16_t>(r.right - kVertBarWidth);
  } else {
    r.left = static_cast<int16_t>(view.left + kStrip);
    r.right = static_cast<int16_t>(r.left + kVertBarWidth);
  }
  return r;
}

Rect HorzScrollBarRect(const Rect& view, int16_t kind, bool vertBarShown) {
  Rect r;
  r.bottom = static_cast<int16_t>(view.bottom - 35);
  r.top = static_cast<int16_t>(r.bottom - 16);
  if (kind == kGramHebrew) {
    r.left = static_cast<int16_t>(view.left + 1);
    r.right = static_cast<int16_t>(view.right - kStrip - (vertBarShown ? kVertBarWidth : 0));
  } else {
    r.left = static_cast<int16_t>(view.left + kStrip + 1 + (vertBarShown ? kVertBarWidth : 0));
    r.right = view.right;
  }
  return r;
}

Rect PaletteStripRect(const Rect& view, int16_t contentTop, int16_t kind, bool vertBarShown) {
  Rect r;
  r.top = static_cast<int16_t>(contentTop + 5);
  r.bottom = static_cast<int16_t>(view.bottom - 36);
  if (kind == kGramHebrew) {
    r.right = static_cast<int16_t>(view.right - (vertBarShown ? kVertBarWidth : 0));
    r.left = static_cast<int16_t>(r.right - (kStrip + 1));
  } else {
    r.left = view.left;
    r.right = static_cast<int16_t>(view.left + kStrip + 1);
  }
  return r;
}

int16_t ClauseEdgeSteps(int32_t distance, int16_t kind) {
  int32_t n = 0;
  if (distance > kHalfColumn)
    n = (distance + kHalfColumn) / kColumnWidth;
  else if (distance < -kHalfColumn)
    n = (distance - kHalfColumn) / kColumnWidth;
  if (kind == kGramHebrew) n = -n;
  return static_cast<int16_t>(n);
}

int32_t HandleStretch(int32_t dh, bool upright, bool leftHandle) {
  int32_t d = upright ? static_cast<int32_t>(std::trunc(dh * 1.25)) : dh * 2;
  return leftHandle ? -d : d;
}

int16_t ConnectorBoxRight(const Rect& view, int16_t kind, int16_t firstScreen, int16_t lastScreen, int16_t boxWidth,
                          int32_t horzScroll, bool vertBarShown) {
  const int32_t m = (firstScreen + lastScreen) / 2;
  const bool even = (std::abs(lastScreen - firstScreen) % 2) == 0;
  const int32_t bar = vertBarShown ? kVertBarWidth : 0;
  int32_t x;
  if (kind == kGramHebrew) {
    x = view.right - kStrip - kColumnWidth * m - bar + horzScroll + boxWidth / 2 + (even ? kHalfColumn : 0);
  } else {
    x = view.left + kStrip + kColumnWidth * m + bar - horzScroll + boxWidth / 2 - (even ? kHalfColumn : 0);
  }
  return static_cast<int16_t>(x);
}

Rect GramSearchButtonRect(const Rect& view) {
  const int16_t right = static_cast<int16_t>(view.right - 17);
  const int16_t bottom = static_cast<int16_t>(view.bottom - 7);
  return Rect{static_cast<int16_t>(bottom - 20), static_cast<int16_t>(right - 100), bottom, right};
}

Rect GramBothDirectionsRect(const Rect& view, int16_t width) {
  const Rect search = GramSearchButtonRect(view);
  const int16_t right = static_cast<int16_t>(search.left - 8);
  return Rect{search.top, static_cast<int16_t>(right - width), search.bottom, right};
}

Rect GramSyntaxPopupRect(const Rect& view, int16_t checkBoxWidth, int16_t textWidth) {
  const Rect box = GramBothDirectionsRect(view, checkBoxWidth);
  const int16_t right = static_cast<int16_t>(box.left - 4);
  const int16_t top = static_cast<int16_t>(box.top + 1);
  const int16_t width = std::max(kSyntaxPopupWidth, textWidth);
  return Rect{top, static_cast<int16_t>(right - width), static_cast<int16_t>(top + 20), right};
}

Rect GramSyntaxLabelRect(const Rect& popup, int16_t labelWidth) {
  const int16_t right = static_cast<int16_t>(popup.left + 1);
  const int16_t top = static_cast<int16_t>(popup.top + 2);
  return Rect{top, static_cast<int16_t>(right - labelWidth), static_cast<int16_t>(top + 16), right};
}

bool GramSyntaxLabelFits(const Rect& view, const Rect& label) { return label.left >= view.left + kHelpButtonRight; }

// ---- the view ----

TGramDocView::TGramDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TEntryDocView(parent, model, bounds), fDoc(dynamic_cast<TGramDoc*>(model)) {}

TGramDocView::~TGramDocView() {
  // The tracking state must not outlive the items it names.
  gGramTracking = TGramTracking{};
}

bool TGramDocView::PrepareForPrinting() {
  if (fDoc == nullptr) return false;
  bool error = false;
  fPrinter = std::make_unique<TPicturePrint>(fDoc, error, true, this);
  if (error) {
    fPrinter.reset();
    return false;
  }
  fPrinter->fRender = GetRender();
  return true;
}

void TGramDocView::SetupControls() {
  TEntryDocView::SetupControls();
  PlaceScrollBars();
  ShowItem(this, kHorzBarItem, true);
  ShowItem(this, kVertBarItem, true);
  if (fDoc != nullptr) SetItemValue(this, kHorzBarItem, HorzScrollControlValue(fDoc->fHorzScroll, fDoc->fGramKind));
}

void TGramDocView::Activate(bool active) {
  TEntryDocView::Activate(active);
  Invalidate();
}

void TGramDocView::SetBounds(const Rect& r) {
  TEntryDocView::SetBounds(r);
  if (gGramViewHooks.placed != nullptr) gGramViewHooks.placed(this);
}

void TGramDocView::Show(bool visible) {
  TEntryDocView::Show(visible);
  if (gGramViewHooks.placed != nullptr) gGramViewHooks.placed(this);
}

void TGramDocView::Invalidate() {
  TEntryDocView::Invalidate();
  if (gGramViewHooks.redraw != nullptr) gGramViewHooks.redraw(this);
}

void TGramDocView::PlaceScrollBars() {
  if (fDoc == nullptr) return;
  Rect bounds;
  GetLocalBounds(bounds);
  fDoc->fViewBounds = bounds;
  SetItemLocalFrame(this, kHorzBarItem, HorzScrollBarRect(bounds, fDoc->fGramKind, !fDoc->fVertBarHidden));
}

int16_t TGramDocView::FindScrollBar(bool horizontal) { return horizontal ? kHorzBarItem : kVertBarItem; }

Rect TGramDocView::ColumnArea() {
  Rect bounds = fDoc->fViewBounds;
  Rect r = bounds;
  r.top = static_cast<int16_t>(ContentTop(fDoc));
  r.bottom = static_cast<int16_t>(bounds.bottom - kColumnBottomGap);
  const int16_t margin = static_cast<int16_t>(kStrip + fDoc->VertBarInset());
  if (fDoc->IsHebrew())
    r.right = static_cast<int16_t>(bounds.right - margin);
  else
    r.left = static_cast<int16_t>(bounds.left + margin);
  return r;
}

// ---- drawing ----

void TGramDocView::DrawContent(PointF origin, bool printing, intptr_t arg) {
  if (fDoc == nullptr) return;
  TRender* render = fDoc->GetRender();
  if (render == nullptr) return;
  if (printing) {
    fDoc->fPictureOrigin = Point{static_cast<int16_t>(std::lround(origin.v) - fDoc->fViewBounds.top),
                                 static_cast<int16_t>(std::lround(origin.h) - fDoc->fViewBounds.left)};
    // A printout has no check box: its title says that both directions run.
    if (fDoc->fBothDirections) {
      Rect box;
      GetItemLocalBounds(this, kGramBothDirectionsItem, box);
      std::u16string title;
      GetListString(kBothDirectionsTitleList, kBothDirectionsTitleIndex, title);
      render->SaveState();
      render->SetDefaultFont();
      render->DrawText(title, Point{static_cast<int16_t>(box.top + 18 + fDoc->fPictureOrigin.v),
                                    static_cast<int16_t>(box.left + 25 + fDoc->fPictureOrigin.h)});
      render->RestoreState();
    }
    DrawDescription(render);
  } else if (fDoc->fPalette) {
    fDoc->fPalette->Draw();
  }
  Rect area = ColumnArea();
  Rect moved = area;
  moved.top = static_cast<int16_t>(moved.top + fDoc->fPictureOrigin.v);
  moved.bottom = static_cast<int16_t>(moved.bottom + fDoc->fPictureOrigin.v);
  moved.left = static_cast<int16_t>(moved.left + fDoc->fPictureOrigin.h);
  moved.right = static_cast<int16_t>(moved.right + fDoc->fPictureOrigin.h);
  render->SaveState();
  render->ClipRect(moved);
  RGBColor background;
  GetThemeBkgrColor(1, true, background);
  render->SetForeColor(background);
  render->DoPaintRect(moved);
  const bool highlight = IsActive();
  if (fDoc->fElements) fDoc->fElements->Draw(render, fDoc->GetElementsTop(true), nullptr, highlight);
  if (fDoc->fConnectors) fDoc->fConnectors->DrawItems(render, fDoc->GetElementsTop(false), nullptr, true, highlight);
  DrawFrameLines(printing, moved);
  render->RestoreState();
  fDoc->fPictureOrigin = Point{};
}

void TGramDocView::DrawDescription(TRender* render) {
  TUserText* description = fDoc->fEntryText.get();
  if (description == nullptr || description->fText == nullptr || description->GetLength() == 0) return;
  TText& text = *description->fText;
  const BWRect view = text.fViewRect;
  const BWRect dest = text.fDestRect;
  TRender* own = text.fRender;
  // Laid out in the render that draws the page; measured widths of another
  // render would not fit it.
  if (own != render) {
    text.fRender = render;
    text.DropWidthCache();
    text.fNeedsLayout = true;
  }
  description->MoveTo(PointF{view.left + fDoc->fPictureOrigin.h, view.top + fDoc->fPictureOrigin.v});
  description->Draw(text.fViewRect, true, true);
  text.fViewRect = view;
  text.fDestRect = dest;
  if (own != render) {
    text.fRender = own;
    text.DropWidthCache();
    text.fNeedsLayout = true;
  }
}

void TGramDocView::DrawFrameLines(bool printing, const Rect& area) {
  TRender* render = fDoc->GetRender();
  RGBColor line;
  GetThemeBkgrColor(2, true, line);
  render->SetForeColor(line);
  render->PenNormal();
  const Rect b = fDoc->fViewBounds;
  if (printing) {
    render->DoFrameRect(area);
    return;
  }
  render->MoveTo(b.right - 1, b.top);
  render->LineTo(b.right - 1, b.bottom - 1);
  render->LineTo(b.left, b.bottom - 1);
  render->LineTo(b.left, b.top);
  if (!fDoc->IsHebrew()) {
    render->MoveTo(b.right - 1, b.bottom - 30);
    render->LineTo(b.right - 1, b.bottom - 15);
  }
}

void TGramDocView::Draw(bool& drawn) {
  TEntryDocView::Draw(drawn);
  if (fDoc == nullptr || fDoc->GetRender() == nullptr) return;
  DrawConstruct();
  drawn = true;
}

void TGramDocView::DrawConstruct() {
  if (fDoc == nullptr || fDoc->GetRender() == nullptr) return;
  DrawBars();
  DrawContent(PointF{}, false, 0);
}

void TGramDocView::DrawBars() {
  TRender* render = fDoc->GetRender();
  const bool active = IsActive();
  const Rect b = fDoc->fViewBounds;
  const Rect strip = PaletteStripRect(b, ContentTop(fDoc), fDoc->fGramKind, !fDoc->fVertBarHidden);
  RGBColor colour;
  GetThemeBkgrColor(6, active, colour);
  render->SaveState();
  render->SetForeColor(colour);
  render->DoPaintRect(strip);
  const int16_t inner = fDoc->IsHebrew() ? strip.left : static_cast<int16_t>(strip.right - 1);
  DrawThemedLine(render, strip.top, inner, strip.bottom, inner, active);
  Rect bar = b;
  bar.top = static_cast<int16_t>(b.bottom - kBottomBarHeight);
  FillThemeRect(render, active, bar);
  DrawThemedLine(render, bar.top, bar.left, bar.top, bar.right, active);
  render->RestoreState();
  if (fDoc->fLinkedCount > 0) DrawLinkedWindows();
}

void TGramDocView::DrawLinkedWindows() {
  TRender* render = fDoc->GetRender();
  const Rect b = fDoc->fViewBounds;
  int16_t limit = fDoc->fBottomBarControlsLeft > 0 ? fDoc->fBottomBarControlsLeft : b.right;
  for (int16_t item : {kGramSyntaxLabelItem, kGramSyntaxPopupItem, kGramBothDirectionsItem}) {
    TControl* control = FindItemControl(this, item);
    if (control != nullptr && !control->IsHidden()) {
      Rect r;
      GetItemLocalBounds(this, item, r);
      limit = r.left;
      break;
    }
  }
  render->SaveState();
  render->SetDefaultFont();
  fDoc->fLinkedCompact = false;
  fDoc->LayoutLinkedWindows();
  if (b.left + 42 + fDoc->fLinkedWidth > limit) {
    fDoc->fLinkedCompact = true;
    fDoc->LayoutLinkedWindows();
  }
  RGBColor separators, names;
  GetThemeBkgrColor(12, true, separators);
  GetThemeBkgrColor(8, true, names);
  const int16_t baseline = static_cast<int16_t>(b.bottom - 14);
  if (!fDoc->fLinkedCompact) {
    std::u16string prefix = AnsiToUStr(fDoc->fLinkedPrefix);
    render->TruncateText(static_cast<float>(limit - (b.left + 42)), prefix);
    render->SetForeColor(separators);
    render->DrawText(prefix, Point{baseline, static_cast<int16_t>(b.left + 42)});
  }
  const int32_t count = fDoc->fLinkedCount;
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(fDoc->fLinkedNames.size()); ++i) {
    const Rect& r = fDoc->fLinkedRects[static_cast<size_t>(i)];
    if (r.left > limit) break;
    std::u16string name = fDoc->fLinkedNames[static_cast<size_t>(i)];
    render->TruncateText(static_cast<float>(limit - r.left), name);
    render->SetForeColor(names);
    render->DrawText(name, Point{baseline, r.left});
    if (i + 1 < count && fDoc->fLinkedRects[static_cast<size_t>(i + 1)].left < limit) {
      render->SetForeColor(separators);
      render->DrawText(LinkedSeparator(i, count, fDoc->fLinkedCompact), Point{baseline, r.right});
    }
  }
  render->RestoreState();
}

// ---- hit tests ----

int32_t TGramDocView::LinkedNameAt(Point p) {
  if (fDoc == nullptr) return -1;
  for (int32_t i = 0; i < fDoc->fLinkedCount && i < kMaxLinkedWindows; ++i)
    if (InRectP(p, fDoc->fLinkedRects[static_cast<size_t>(i)])) return i;
  return -1;
}

bool TGramDocView::HitRowDivider(Point p, TGramObject*& clause, Rect& area, Rect& allowed) {
  clause = nullptr;
  if (fDoc == nullptr) return false;
  const Rect b = fDoc->fViewBounds;
  const Rect columns = ColumnArea();
  // The window's row: the band over the top of the top-level columns.
  const int16_t top = fDoc->GetElementsTop(true);
  Rect band{static_cast<int16_t>(top - 4), columns.left, static_cast<int16_t>(top + 2), columns.right};
  int16_t rowTop = fDoc->GetElementsTop(false);
  bool hit = InRectP(p, band);
  // Nested rows are tested after their containers, so the deepest wins.
  ForEachClause(fDoc->fElements.get(), fDoc, [&](TGramObject* c) {
    const int16_t ctop = fDoc->ContainerColumnsTop(c);
    int16_t left = 0, right = 0;
    c->GetClauseExtent(left, right);
    Rect cband{static_cast<int16_t>(ctop - 4), left, static_cast<int16_t>(ctop + 2), right};
    if (InRectP(p, cband)) {
      hit = true;
      clause = c;
      rowTop = static_cast<int16_t>(cband.top - c->GetClauseAreaHeight());
    }
    return false;
  });
  if (!hit) return false;
  area = Rect{rowTop, b.left, static_cast<int16_t>(b.bottom - 15), b.right};
  allowed = Rect{static_cast<int16_t>(rowTop + kRowDividerMinHeight), b.left,
                 static_cast<int16_t>(b.bottom - kRowDividerBottomGap), b.right};
  return true;
}

bool TGramDocView::HitClauseEdge(Point p, TGramObject*& clause, int32_t& innerEdge, Rect& allowed) {
  clause = nullptr;
  if (fDoc == nullptr) return false;
  const Rect b = fDoc->fViewBounds;
  const bool rtl = fDoc->IsHebrew();
  bool found = false;
  ForEachClause(fDoc->fElements.get(), fDoc, [&](TGramObject* c) {
    // The band lies at the last column, or at the last column of a clause
    // that fills it.
    TGramObject* at = c;
    for (int32_t depth = 0; depth <= kMaxClauseNesting; ++depth) {
      TElements* inner = at->GetClauseElements();
      TColumnList* last = inner != nullptr ? inner->GetColumnList(at->GetClauseColumnCount()) : nullptr;
      if (last == nullptr || !last->fHoldsClause || last->GetGramObject(1) == nullptr) break;
      at = last->GetGramObject(1);
    }
    Rect column;
    GetColumnRect(fDoc, at, at->GetClauseColumnCount(), fDoc->ContainerColumnsTop(at), column);
    Rect edge;
    if (rtl)
      edge = Rect{0, static_cast<int16_t>(column.left - 3), 0, static_cast<int16_t>(column.left + 2)};
    else
      edge = Rect{0, static_cast<int16_t>(column.right - 2), 0, static_cast<int16_t>(column.right + 3)};
    edge.top = static_cast<int16_t>(fDoc->ContainerColumnsTop(c) - c->GetClauseAreaHeight());
    edge.bottom = static_cast<int16_t>(b.bottom - kColumnBottomGap);
    if (!InRectP(p, edge)) return false;
    clause = c;
    // Measured from the column's edge in the band's middle, so that a drag
    // of more than half a column from where the edge was grabbed adds one.
    const int32_t outer = rtl ? column.left : column.right;
    innerEdge = rtl ? outer + c->GetClauseColumnCount() * kColumnWidth : outer - c->GetClauseColumnCount() * kColumnWidth;
    allowed = Rect{static_cast<int16_t>(fDoc->GetElementsTop(false) + 5), b.left, edge.bottom, b.right};
    found = true;
    return true;
  });
  return found;
}

bool TGramDocView::HitHandle(Point p, TGramObject*& connector) {
  connector = nullptr;
  if (fDoc == nullptr) return false;
  if (fDoc->fConnectors) fDoc->fConnectors->HitTestHandles(connector, p);
  if (connector == nullptr && fDoc->fElements) fDoc->fElements->HitTestHandles(connector, p);
  return connector != nullptr;
}

TGramObject* TGramDocView::HitItem(Point p, bool& inText, Rect& r) {
  inText = false;
  if (fDoc == nullptr) return nullptr;
  TGramObject* item = nullptr;
  bool onHead = false;
  if (fDoc->fElements) fDoc->fElements->HitTestItems(r, item, p, onHead);
  if (item == nullptr && fDoc->fConnectors) fDoc->fConnectors->HitTestItems(r, item, p, onHead);
  if (item != nullptr) inText = !onHead;
  return item;
}

bool TGramDocView::HitTestDivider(int16_t& kind, Point p) {
  if (TEntryDocView::HitTestDivider(kind, p)) return true;
  TGramObject* clause = nullptr;
  Rect area, allowed;
  if (HitRowDivider(p, clause, area, allowed)) {
    kind = 1;
    return true;
  }
  int32_t inner = 0;
  if (HitClauseEdge(p, clause, inner, allowed)) {
    kind = 2;  // a divider that moves sideways
    return true;
  }
  return false;
}

bool TGramDocView::FindItemAt(TTextViewHit& hit) {
  if (TEntryDocView::FindItemAt(hit)) return true;
  bool inText = false;
  Rect r;
  if (HitItem(hit.point, inText, r) == nullptr) return false;
  hit.itemRect = r;
  return true;
}

void TGramDocView::AdjustCursor(const QuorvaEvent& event, Point p) {
  TGramObject* connector = nullptr;
  if (HitHandle(p, connector)) {
    SetCursorByID(kHandleCursor);
    return;
  }
  if (LinkedNameAt(p) >= 0) {
    SetCursorByID(kLinkedNameCursor);
    return;
  }
  TEntryDocView::AdjustCursor(event, p);
}

// ---- the depth button ----

void TGramDocView::UpdateDepthButton(Point p) {
  if (fDoc == nullptr) return;
  const Rect strip = PaletteStripRect(fDoc->fViewBounds, ContentTop(fDoc), fDoc->fGramKind, !fDoc->fVertBarHidden);
  if (!InRectP(p, fDoc->fViewBounds) || InRectP(p, strip)) return;
  bool inBand = false;
  TGramObject* foundClause = nullptr;
  int16_t foundColumn = 0;
  Rect button{};
  ForEachClause(fDoc->fElements.get(), fDoc, [&](TGramObject* c) {
    const int16_t top = fDoc->ContainerColumnsTop(c);
    if (p.v < top - 20 || p.v >= top + 40) return false;
    inBand = true;
    TElements* columns = c->GetClauseElements();
    if (columns == nullptr) return false;
    for (int16_t n = 1; n <= columns->fCount; ++n) {
      TColumnList* list = columns->GetColumnList(n);
      TGramObject* first = list != nullptr ? list->GetGramObject(1) : nullptr;
      if (first == nullptr || list->fCount < 1) continue;
      if (p.h >= first->fFrame.left && p.h < first->fFrame.right) {
        foundClause = c;
        foundColumn = n;
        const int16_t h = fDoc->IsHebrew() ? static_cast<int16_t>(first->fFrame.right - 21)
                                            : static_cast<int16_t>(first->fFrame.left + 8);
        button = Rect{static_cast<int16_t>(top - 21), h, static_cast<int16_t>(top - 1), static_cast<int16_t>(h + 30)};
        return true;
      }
    }
    return false;
  });
  if (foundClause != nullptr) {
    fDoc->SetDepthClause(foundClause, foundColumn);
    fDoc->fDepthButtonShown = true;
    fDoc->fDepthButtonAt = Point{button.top, button.left};
    MoveItemToAndShow(this, kGramDepthItem, Point{button.top, button.left});
    return;
  }
  fDoc->fDepthButtonShown = false;
  ShowItem(this, kGramDepthItem, false);
  if (inBand) fDoc->SetDepthClause(nullptr, 0);
}

bool TGramDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  const bool handled = TEntryDocView::MouseMoved(event, p);
  UpdateDepthButton(p);
  return handled;
}

// ---- mouse ----

void TGramDocView::MouseDown(PointF pf, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  trackingKind = 0;
  if (fDoc == nullptr) {
    TEntryDocView::MouseDown(pf, event, trackingKind, autoScrollOff);
    return;
  }
  const Point p = ToPoint(pf);
  if (fDoc->fPalette && fDoc->fPalette->HitTestAndDrag(false, p)) return;
  TGramTracking& t = gGramTracking;
  t = TGramTracking{};
  TGramObject* clause = nullptr;
  Rect area, allowed;
  int32_t inner = 0;
  TGramObject* connector = nullptr;
  if (HitRowDivider(p, clause, area, allowed)) {
    t.fClause = clause;
    t.fArea = area;
    t.fAllowed = allowed;
    // The divider's own place, so that it stops exactly at the limits.
    t.fPosition = clause != nullptr ? fDoc->ContainerColumnsTop(clause) : fDoc->GetElementsTop(true);
    trackingKind = kGramRowDividerTracking;
  } else if (HitClauseEdge(p, clause, inner, allowed)) {
    t.fClause = clause;
    t.fPosition = inner;
    t.fAllowed = allowed;
    trackingKind = kGramClauseEdgeTracking;
  } else if (HitHandle(p, connector)) {
    fDoc->AddUndoStep('G');
    fDoc->SetUndoSelection({connector});
    t.fItem = connector;
    Rect leftHandle{}, rightHandle{}, leftLeg{}, rightLeg{};
    TGramObject* owner = nullptr;
    if (gGramViewHooks.connectorGeometry != nullptr)
      gGramViewHooks.connectorGeometry(connector, leftHandle, rightHandle, leftLeg, rightLeg, owner);
    t.fLeftHandle = InRectP(p, Inset(leftHandle, 2, 2));
    t.fArea = t.fLeftHandle ? leftLeg : rightLeg;
    t.fUpright = (t.fArea.bottom - t.fArea.top) > (t.fArea.right - t.fArea.left);
    const bool first = t.fLeftHandle != fDoc->IsHebrew();
    t.fStartColumn = first ? connector->GetStartColumn() : connector->GetEndColumn();
    t.fPosition = t.fStartColumn;
    t.fAllowed = ColumnArea();
    if (owner == nullptr) {
      t.fAllowed.top = static_cast<int16_t>(fDoc->GetElementsTop(false) + 5);
      t.fAllowed.bottom = fDoc->GetElementsTop(true);
    } else {
      t.fAllowed.top = owner->fFrame.bottom;
      t.fAllowed.bottom = static_cast<int16_t>(owner->fFrame.bottom + owner->GetClauseAreaHeight());
    }
    trackingKind = kGramHandleTracking;
  }
  if (trackingKind != 0) {
    fDoc->EndTextEditing();
    return;
  }
  bool inText = false;
  Rect r;
  TGramObject* item = HitItem(p, inText, r);
  if (item != nullptr && !inText) return;  // the click and the drag handle it
  if (item != nullptr && inText) {
    item->ClickInText(p, event, trackingKind);
    return;
  }
  const Rect columns = ColumnArea();
  if (InRectP(p, columns)) {
    fDoc->EndTextEditing();
    Rect limit = fDoc->fViewBounds;
    limit.top = static_cast<int16_t>(ContentTop(fDoc));
    limit.bottom = static_cast<int16_t>(limit.bottom - kColumnBottomGap);
    const int16_t margin = static_cast<int16_t>(kStrip + fDoc->VertBarInset());
    if (fDoc->IsHebrew())
      limit.right = static_cast<int16_t>(limit.right - margin);
    else
      limit.left = static_cast<int16_t>(limit.left + margin);
    if (!event.shift) fDoc->DeselectAll();
    StartMarquee(fDoc, pf, limit);
    trackingKind = kGramMarqueeTracking;
    return;
  }
  TEntryDocView::MouseDown(pf, event, trackingKind, autoScrollOff);
}

void TGramDocView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  if (fDoc == nullptr) {
    TEntryDocView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  handled = true;
  switch (trackingKind) {
    case kGramMarqueeTracking:
      TrackMarquee(fDoc, current);
      return;
    case kGramHandleTracking:
      TrackHandle(previous, current);
      return;
    case kGramClauseEdgeTracking: {
      const Point p = ToPoint(current);
      if (p.v > gGramTracking.fAllowed.top && p.v < gGramTracking.fAllowed.bottom) TrackClauseEdge(p.h);
      return;
    }
    case kGramRowDividerTracking:
      TrackRowDivider(ToPoint(current).v);
      return;
    default:
      handled = false;
      TEntryDocView::MouseTrack(trackingKind, previous, current, handled);
  }
}

void TGramDocView::TrackRowDivider(int16_t v) {
  TGramTracking& t = gGramTracking;
  // The divider follows the mouse within the allowed band.
  const int32_t target = std::clamp<int32_t>(v, t.fAllowed.top, t.fAllowed.bottom);
  const int32_t step = target - t.fPosition;
  if (step == 0) return;
  const int16_t change = static_cast<int16_t>(step);
  if (t.fClause == nullptr) {
    fDoc->fAreaHeight = static_cast<int16_t>(fDoc->fAreaHeight + change);
    fDoc->fElements->ShiftAllVertical(change);
    fDoc->fConnectors->StretchRows(change, nullptr, false);
  } else {
    if (gGramViewHooks.setClauseAreaHeight != nullptr)
      gGramViewHooks.setClauseAreaHeight(t.fClause, static_cast<int16_t>(t.fClause->GetClauseAreaHeight() + change));
    if (TElements* e = t.fClause->GetClauseElements()) e->ShiftAllVertical(change);
    if (TColumnList* c = t.fClause->GetClauseConnectors()) c->StretchRows(change, t.fClause, false);
  }
  fDoc->InvalViewRect(t.fArea);
  t.fPosition += step;
}

int16_t TGramDocView::TrackClauseEdge(int16_t x) {
  TGramTracking& t = gGramTracking;
  TGramObject* clause = t.fClause;
  if (clause == nullptr) return 0;
  const bool rtl = fDoc->IsHebrew();
  const int16_t count = clause->GetClauseColumnCount();
  const int32_t outer = rtl ? t.fPosition - count * kColumnWidth : t.fPosition + count * kColumnWidth;
  const int16_t n = ClauseEdgeSteps(x - outer, fDoc->fGramKind);
  if (n == 0) return 0;
  const int16_t newCount = static_cast<int16_t>(count + n);
  if (n < 0) {
    if (newCount < 1) return 0;
    TElements* columns = clause->GetClauseElements();
    for (int16_t c = static_cast<int16_t>(newCount + 1); columns != nullptr && c <= count; ++c) {
      TColumnList* list = columns->GetColumnList(c);
      if (list != nullptr && list->fCount > 0) return 0;
    }
    if (TColumnList* row = clause->GetClauseConnectors()) {
      for (int16_t r = 1; r <= row->fCount; ++r) {
        TGramObject* connector = row->GetGramObject(r);
        if (connector != nullptr && connector->GetEndColumn() > newCount) return 0;
      }
    }
  }
  if (gGramViewHooks.setClauseColumnCount == nullptr) return 0;
  gGramViewHooks.setClauseColumnCount(clause, newCount);
  const int16_t shift = static_cast<int16_t>(rtl ? -n * kColumnWidth : n * kColumnWidth);
  // The walk moves what follows inside the clause and in every container
  // around it.
  if (gClauseHooks.shiftColumnsAfter != nullptr)
    gClauseHooks.shiftColumnsAfter(fDoc, shift, clause, std::min(count, newCount));
  if (gClauseHooks.refreshConnectors != nullptr) gClauseHooks.refreshConnectors(fDoc);
  Invalidate();
  fDoc->ContentChanged();
  return n;
}

void TGramDocView::TrackHandle(PointF& previous, PointF& current) {
  TGramTracking& t = gGramTracking;
  TGramObject* connector = t.fItem;
  if (connector == nullptr) return;
  const Point p = ToPoint(current);
  if (!InRectP(p, t.fAllowed)) return;
  connector->InvalidateWhole();
  const bool rtl = fDoc->IsHebrew();
  TGramObject* owner = nullptr;
  Rect lh, rh, ll, rl;
  if (gGramViewHooks.connectorGeometry == nullptr ||
      !gGramViewHooks.connectorGeometry(connector, lh, rh, ll, rl, owner))
    return;
  auto columnAt = [&](int16_t x, int16_t& column) {
    int16_t row = 0;
    TGramObject* container = nullptr;
    TGramObject* group = nullptr;
    bool inRow = false;
    fDoc->FindDropTarget(column, row, Point{connector->fFrame.top, x}, container, group, inRow, false);
    return container == owner && column > 0;
  };
  int16_t column = 0;
  const int16_t outerEnd = t.fLeftHandle ? t.fArea.left : t.fArea.right;
  if (columnAt(outerEnd, column)) {
    const bool first = t.fLeftHandle != rtl;
    int16_t startColumn = connector->GetStartColumn();
    int16_t endColumn = connector->GetEndColumn();
    if (first)
      startColumn = std::min(column, endColumn);
    else
      endColumn = std::max(column, startColumn);
    if (gGramViewHooks.setConnectorColumns != nullptr)
      gGramViewHooks.setConnectorColumns(connector, startColumn, endColumn);
    int16_t count = 0, firstScreen = 0, lastScreen = 0;
    fDoc->GetVisualColumn(owner, startColumn, count, firstScreen);
    fDoc->GetVisualColumn(owner, endColumn, count, lastScreen);
    Rect box;
    connector->GetFrame(box);
    const int16_t want = ConnectorBoxRight(fDoc->fViewBounds, fDoc->fGramKind, firstScreen, lastScreen,
                                           static_cast<int16_t>(box.right - box.left), fDoc->fHorzScroll,
                                           !fDoc->fVertBarHidden);
    if (box.right != want) {
      int16_t dh = static_cast<int16_t>(want - box.right), dv = 0;
      connector->MoveBy(dh, dv, false, false, true);
      gGramViewHooks.connectorGeometry(connector, lh, rh, ll, rl, owner);
      t.fArea = t.fLeftHandle ? ll : rl;
      fDoc->ContentChanged();
    } else {
      const int32_t dh = static_cast<int32_t>(std::lround(current.h - previous.h));
      const int32_t d = HandleStretch(dh, t.fUpright, t.fLeftHandle);
      Rect stretched = t.fArea;
      stretched.left = static_cast<int16_t>(stretched.left - d);
      stretched.right = static_cast<int16_t>(stretched.right + d);
      const bool beyond = dh < 0 ? p.h < t.fArea.right : p.h > t.fArea.left;
      const bool leftOK = !t.fLeftHandle || stretched.left > fDoc->fViewBounds.left + kStrip;
      if (d != 0 && stretched.right - stretched.left >= 6 && leftOK && beyond) {
        int16_t again = 0;
        if (columnAt(t.fLeftHandle ? stretched.left : stretched.right, again)) {
          t.fArea = stretched;
          if (gGramViewHooks.setConnectorLeg != nullptr)
            gGramViewHooks.setConnectorLeg(connector, t.fLeftHandle, stretched);
        }
      }
    }
  }
  connector->AfterMove(false, true, 0, 0);
  connector->InvalidateWhole();
}

void TGramDocView::MouseUp(PointF pf, int16_t trackingKind) {
  switch (trackingKind) {
    case kGramMarqueeTracking:
      if (fDoc != nullptr) EndMarquee(fDoc);
      return;
    case kGramHandleTracking: {
      SetCursorByID(kArrowCursor);
      TGramObject* connector = gGramTracking.fItem;
      if (connector != nullptr) {
        connector->InvalidateWhole();
        connector->AfterMove(false, false, 0, 0);
        connector->InvalidateWhole();
        NotifyTutorialEx("drag", std::to_string(gGramTracking.fStartColumn), connector, nullptr, fDoc,
                         gGramTracking.fLeftHandle ? 1 : -1);
      }
      gGramTracking = TGramTracking{};
      return;
    }
    case kGramClauseEdgeTracking:
    case kGramRowDividerTracking:
      SetCursorByID(kArrowCursor);
      gGramTracking = TGramTracking{};
      return;
    default:
      TEntryDocView::MouseUp(pf, trackingKind);
  }
}

void TGramDocView::BeginDrag(PointF start, const QuorvaEvent& event, bool& dragging) {
  dragging = false;
  if (fDoc == nullptr) {
    TEntryDocView::BeginDrag(start, event, dragging);
    return;
  }
  const Point p = ToPoint(start);
  if (fDoc->fPalette && fDoc->fPalette->HitTestAndDrag(true, p)) {
    dragging = StartDrag(kPaletteDragKind, event);
    return;
  }
  TGramObject* connector = nullptr;
  bool inText = false;
  Rect r;
  TGramObject* item = HitHandle(p, connector) ? nullptr : HitItem(p, inText, r);
  if (item != nullptr && !inText) {
    fDoc->EndTextEditing();
    if (!item->IsSelected() && !event.shift) fDoc->DeselectAll();
    fDoc->fDragSourceItem = item;
    fDoc->fDragStart = p;
    dragging = StartDrag(kGramDragKind, event);
    return;
  }
  TEntryDocView::BeginDrag(start, event, dragging);
}

void TGramDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TEntryDocView::Click(event, handled, p);
  if (handled || fDoc == nullptr) return;
  if (fDoc->fPalette && fDoc->fPalette->HitTestAndDrag(false, p)) {
    handled = true;
    return;
  }
  TGramObject* connector = nullptr;
  if (HitHandle(p, connector)) {
    handled = true;
    return;
  }
  bool inText = false;
  Rect r;
  TGramObject* item = HitItem(p, inText, r);
  if (item != nullptr) {
    handled = true;
    if (inText) {
      fDoc->SetActiveText(item->fText);
      return;
    }
    fDoc->EndTextEditing();
    if (event.clickCount == 2) {
      fDoc->DeselectAll();
      item->Edit(false);
    } else if (!event.shift) {
      fDoc->DeselectAll();
      item->Select(true);
    } else if (item->IsSelected()) {
      item->Deselect(false);
    } else {
      item->Select(true);
    }
    return;
  }
  fDoc->EndTextEditing();
  if (!event.shift) fDoc->DeselectAll();
  const int32_t name = LinkedNameAt(p);
  if (name >= 0) {
    handled = true;
    if (gGramDocHooks.allDocuments == nullptr || static_cast<size_t>(name) >= fDoc->fLinkedNames.size()) return;
    const std::u16string& wanted = fDoc->fLinkedNames[static_cast<size_t>(name)];
    for (TEntryDoc* doc : gGramDocHooks.allDocuments()) {
      if (doc != nullptr && doc->GetName() == wanted) {
        doc->SelectInWindow();
        break;
      }
    }
    return;
  }
}

void TGramDocView::DoubleClick(const QuorvaEvent& event, Point p) {
  bool inText = false;
  Rect r;
  TGramObject* item = fDoc != nullptr ? HitItem(p, inText, r) : nullptr;
  if (item == nullptr || inText) return;
  fDoc->DeselectAll();
  SetCursorByID(kArrowCursor);
  item->Edit(false);
  NotifyTutorialEx("doubleClick", "", item, nullptr, fDoc, 0);
}

void TGramDocView::PrintPage(int16_t page, bool skipOnly, bool firstPage, bool& done) {
  if (!fPrinter) {
    done = true;
    return;
  }
  fPrinter->PrintPage(skipOnly, done);
}

void TGramDocView::FinishPrinting() { fPrinter.reset(); }

bool TGramDocView::StartDrag(int16_t kind, const QuorvaEvent& event) {
  if (gGramViewHooks.startDrag != nullptr) return gGramViewHooks.startDrag(this, kind);
  TQuorvaWindow* window = GetWindow();
  if (window == nullptr) return false;
  return DoDrag(window, event, fDoc, 0, kind, true);
}

void TGramDocView::ResetConstructControls() {
  if (fDoc == nullptr) return;
  for (int16_t item : {kGramSearchItem, kGramBothDirectionsItem, kGramSyntaxPopupItem, kGramSyntaxLabelItem})
    ResetItem(item, this);
  ResetItems(kGramCaptionFirstItem, kGramCaptionLastItem, this);
  ResetItem(kGramHelpItem, this);
  ShowItem(this, kGramCaptionLastItem, fDoc->fSyntaxAvailable);
  if (FindItemControl(this, kGramSyntaxLabelItem) != nullptr && FindItemControl(this, kGramHelpItem) != nullptr) {
    Rect label;
    Rect help;
    GetItemLocalBounds(this, kGramSyntaxLabelItem, label);
    GetItemLocalBounds(this, kGramHelpItem, help);
    if (label.left < help.right) ShowItem(this, kGramSyntaxLabelItem, false);
  }
  UpdateConstructScrollBar(fDoc);
  fDoc->UpdateLinkedWindows();
}

void TGramDocView::ArrangeItems() {
  if (fDoc == nullptr) return;
  if (!fDoc->fPalette) {
    ResetConstructControls();
    return;
  }
  const Rect before = fDoc->fPalette->ButtonRect(1, 1);
  fDoc->fPalette->Layout();
  const Rect after = fDoc->fPalette->ButtonRect(1, 1);
  const int16_t dh = static_cast<int16_t>(after.left - before.left);
  const int16_t dv = static_cast<int16_t>(after.top - before.top);
  // Items keep their place relative to the palette.
  if (dh != 0 || dv != 0) ShiftConstruct(dh, dv, fDoc->fElements.get(), fDoc->fConnectors.get());
  ResetConstructControls();
}

void InstallConstructView() {
  gGramViewHooks.connectorGeometry = [](TGramObject* item, Rect& leftHandle, Rect& rightHandle, Rect& leftLeg,
                                        Rect& rightLeg, TGramObject*& owner) {
    auto* connector = dynamic_cast<TConnectGram*>(item);
    if (connector == nullptr) return false;
    leftHandle = connector->fLeftHandle;
    rightHandle = connector->fRightHandle;
    leftLeg = connector->fLeftLeg;
    rightLeg = connector->fRightLeg;
    owner = connector->fOwner;
    return true;
  };
  gGramViewHooks.setConnectorColumns = [](TGramObject* item, int16_t first, int16_t last) {
    if (auto* connector = dynamic_cast<TConnectGram*>(item)) {
      connector->fFirstColumn = first;
      connector->fLastColumn = last;
    }
  };
  gGramViewHooks.setClauseColumnCount = [](TGramObject* item, int16_t count) {
    auto* clause = dynamic_cast<TProtoSyntaxClause*>(item);
    if (clause == nullptr || count < 1 || count > kMaxClauseColumns) return;
    clause->fColumnCount = count;
    TElements* columns = clause->fElements.get();
    if (columns != nullptr) {
      if (columns->fCount < count) columns->EnsureColumns(clause->fDoc, count);
      // Only empty columns are ever dropped here.
      while (columns->fCount > count && !columns->fColumns.empty()) {
        delete columns->fColumns.back();
        columns->fColumns.pop_back();
        --columns->fCount;
      }
    }
    clause->RefitWidth();
  };
  gGramViewHooks.setClauseAreaHeight = [](TGramObject* item, int16_t height) {
    if (auto* clause = dynamic_cast<TProtoSyntaxClause*>(item)) clause->fAreaHeight = std::max<int16_t>(height, 1);
  };
  gGramViewHooks.setConnectorLeg = [](TGramObject* item, bool left, const Rect& leg) {
    if (auto* connector = dynamic_cast<TConnectGram*>(item)) (left ? connector->fLeftLeg : connector->fRightLeg) = leg;
  };
}
