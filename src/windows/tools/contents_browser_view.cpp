#include "windows/tools/contents_browser_view.h"

#include <algorithm>

#include "documents/zones/zone_layout.h"
#include "foundation/debug_log.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/helps_version.h"
#include "panes/core/proto_pane.h"
#include "platform/drawing/geometry.h"
#include "text/user/text_group.h"
#include "windows/tools/contents_browser.h"
#include "windows/tools/helps_main_doc.h"

namespace {


Rect MakeRect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
              static_cast<int16_t>(right)};
}

// Cursor numbers of the strip.
constexpr int16_t kClearCursor = 203;
constexpr int16_t kCollapseCursor = 134;
constexpr int16_t kGripCursor = 208;
constexpr int16_t kSelectCursor = 202;
// A selection's end offset that reaches the end of its paragraph.
constexpr int32_t kWholeParagraphOffset = 32767;

}  // namespace

void TBrowserView::GetFilterRect(Rect& r) const { r = MakeRect(7, 6, 29, fBrowser->fWidth - 6); }

bool TBrowserView::ScrollBarShown() const { return fBrowser->ScrollMaximum() > 0; }

void TBrowserView::GetAreaRect(int16_t area, Rect& r) const {
  const int32_t width = fBrowser->fWidth;
  Rect f;
  GetFilterRect(f);
  switch (area) {
    case kBrowserAreaList:
      r = MakeRect(f.bottom + 6, 0, fHeight, width - 1 - (ScrollBarShown() ? 16 : 0));
      return;
    case kBrowserAreaBackground:
      r = MakeRect(f.top - 7, 0, fHeight, width + 1);
      return;
    case kBrowserAreaScrollBar:
      r = MakeRect(f.bottom + 6, width - 1 - 16, fHeight, width - 1);
      return;
    case kBrowserAreaHeader:
      r = MakeRect(0, 0, f.bottom + 6, width);
      return;
    case kBrowserAreaGrip:
      r = MakeRect(0, width - 1, fHeight, width + 4);
      return;
    default:
      r = MakeRect(0, 0, fHeight, width);
      return;
  }
}

int32_t TBrowserView::RowTopInView(int32_t row) const {
  Rect list;
  GetAreaRect(kBrowserAreaList, list);
  return fBrowser->RowTop(row) + list.top - fBrowser->fScrollPos;
}

void TBrowserView::PlaceTriangle(int32_t row) {
  const int32_t top = RowTopInView(row);
  const int32_t bottom = top + fBrowser->RowBottom(row) - fBrowser->RowTop(row);
  fBrowser->fDetailsIcon->SetPosition(TBrowser::Indent(fBrowser->DisplayLevel(row)), (top + bottom - 16) / 2);
  fBrowser->fDetailsIcon->fExpanded = fBrowser->RowIsOpen(row);
}

// ---- mouse ----

void TBrowserView::MouseDown(Point p, TBrowserKeys keys, int16_t& trackingKind) {
  trackingKind = 0;
  if (THelpsMainDoc* doc = fBrowser->fDocument)
    if (doc->fFocusItem == kToolBrowserFilterItem) SetBrowserFilterFocus(doc, 0);
  Rect grip;
  GetAreaRect(kBrowserAreaGrip, grip);
  if (PtInRect(grip, p)) {
    GetAreaRect(kBrowserAreaWhole, fRepaintRect);
    fRepaintRect.top = static_cast<int16_t>(fRepaintRect.top - 38);
    fRepaintRect.right = static_cast<int16_t>(fRepaintRect.right - 15);
    fTrackRect = fRepaintRect;
    fTrackRect.left = static_cast<int16_t>(fTrackRect.left + kToolBrowserLeastWidth);
    int32_t right = 32000;
    if (THelpsMainDoc* doc = fBrowser->fDocument)
      right = doc->GetWindowWidth() + fBrowser->fWidth - doc->GetMinWindowExtent(false);
    fTrackRect.right = static_cast<int16_t>(std::max<int32_t>(right, fTrackRect.left));
    fDragH = p.h;
    trackingKind = kBrowserWidthTracking;
    return;
  }
  if (keys.alt) {
    Rect list;
    GetAreaRect(kBrowserAreaList, list);
    int32_t row = 0, runNumber = 0;
    bool onTriangle = false;
    TBrowserDataRec* run = nullptr;
    if (fBrowser->FindRowAt(list, row, p) && fBrowser->HitTestRow(list, row, onTriangle, runNumber, run, p) &&
        !onTriangle) {
      fTrackRect = list;
      fTrackRow = row;
      fTrackRun = run;
      fTrackToggle = keys.shift;
      int32_t first = 0, last = 0;
      fBrowser->GetRowRange(row, first, last);
      fBrowser->SelectArticleRange(row, first, fTrackToggle, last);
      trackingKind = kBrowserSelectTracking;
      return;
    }
  }
  trackingKind = kBrowserClickTracking;
}

void TBrowserView::MouseTrack(int16_t trackingKind, Point p) {
  if (trackingKind == kBrowserWidthTracking) {
    int32_t step = 0;
    if (!GetDividerDeltaOK(fTrackRect, fDragH, step, false, p) || step == 0) return;
    // A press a few pixels right of the edge must not take the strip below
    // its least width either.
    const int32_t width = std::max<int32_t>(fBrowser->fWidth + step, kToolBrowserLeastWidth);
    step = width - fBrowser->fWidth;
    if (step == 0) return;
    fBrowser->fWidth = static_cast<int16_t>(width);
    if (fBrowser->fDocument != nullptr) fBrowser->fDocument->fBrowserWidth = fBrowser->fWidth;
    if (fBrowser->fSurface != nullptr) {
      fBrowser->fSurface->Rearrange();
      fBrowser->fSurface->Invalidate();
    }
    fDragH += step;
    return;
  }
  if (trackingKind == kBrowserSelectTracking) {
    Rect list = fTrackRect;
    int32_t row = 0, runNumber = 0;
    bool onTriangle = false;
    TBrowserDataRec* run = nullptr;
    if (!fBrowser->FindRowAt(list, row, p) || row == fTrackRow) return;
    if (!fBrowser->HitTestRow(list, row, onTriangle, runNumber, run, p) || onTriangle) return;
    fTrackRow = row;
    fTrackRun = run;
    int32_t first = 0, last = 0;
    fBrowser->GetRowRange(row, first, last);
    fBrowser->SelectArticleRange(row, first, fTrackToggle, last);
  }
}

void TBrowserView::MouseUp(int16_t trackingKind, Point p) { (void)trackingKind, (void)p; }

void TBrowserView::Click(TBrowserKeys keys, bool& handled, Point p) {
  handled = keys.alt ? ClearSelectionAt(true, false, p) : CollapseParentAt(true, p);
  if (!handled) DoRowClick(true, keys.alt, false, false, keys.shift, p);
}

bool TBrowserView::HitTestAt(bool& handled, bool act, bool alt, Point p) {
  handled = alt ? ClearSelectionAt(act, false, p) : CollapseParentAt(act, p);
  return handled;
}

bool TBrowserView::HitTestDivider(int16_t& kind, Point p) const {
  Rect grip;
  GetAreaRect(kBrowserAreaGrip, grip);
  kind = PtInRect(grip, p) ? 1 : 0;
  return kind != 0;
}

int16_t TBrowserView::AdjustCursor(TBrowserKeys keys, Point p) {
  bool handled = false;
  if (HitTestAt(handled, false, keys.alt, p)) return keys.alt ? kClearCursor : kCollapseCursor;
  int16_t kind = 0;
  if (HitTestDivider(kind, p)) return kGripCursor;
  if (keys.alt && DoRowClick(false, keys.alt, false, false, keys.shift, p)) return kSelectCursor;
  return 0;
}

namespace {

TBrowserKeys KeysOfEvent(const QuorvaEvent& event) {
  TBrowserKeys keys;
  keys.alt = event.alt;
  keys.shift = event.shift;
  return keys;
}

Point Rounded(PointF p) { return Point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)}; }

}  // namespace

void TBrowserView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  autoScrollOff = true;
  MouseDown(Rounded(p), KeysOfEvent(event), trackingKind);
}

void TBrowserView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  (void)previous;
  handled = trackingKind == kBrowserWidthTracking || trackingKind == kBrowserSelectTracking;
  if (handled) MouseTrack(trackingKind, Rounded(current));
}

void TBrowserView::MouseUp(PointF p, int16_t trackingKind) { MouseUp(trackingKind, Rounded(p)); }

void TBrowserView::Click(const QuorvaEvent& event, bool& handled, Point p) { Click(KeysOfEvent(event), handled, p); }

int16_t TBrowserView::AdjustCursor(const QuorvaEvent& event, Point p) { return AdjustCursor(KeysOfEvent(event), p); }

TBrowserView* BrowserViewOf(TObj* browser) {
  auto* model = dynamic_cast<TBrowser*>(browser);
  return model != nullptr ? model->fView : nullptr;
}

bool TBrowserView::DoRowClick(bool act, bool alt, bool command, bool force, bool shift, Point p) {
  Rect list;
  GetAreaRect(kBrowserAreaList, list);
  int32_t row = 0, runNumber = 0;
  bool onTriangle = false;
  TBrowserDataRec* run = nullptr;
  if (!fBrowser->FindRowAt(list, row, p)) return false;
  const bool hit = fBrowser->HitTestRow(list, row, onTriangle, runNumber, run, p);
  if (force) onTriangle = true;
  if (!act) return hit && !onTriangle;
  if (!hit && !force) return false;
  if (onTriangle) {
    if (!fBrowser->fFiltering) ToggleRowAt(run, row, force, runNumber, p);
    return true;
  }
  int32_t first = 0, last = 0;
  fBrowser->GetRowRange(row, first, last);
  if (alt && command) {
    fBrowser->SelectArticleRange(row, first, shift, last);
  } else {
    fBrowser->GoToArticle(first);
  }
  return true;
}

void TBrowserView::ToggleRowAt(TBrowserDataRec* run, int32_t row, bool force, int32_t runNumber, Point p) {
  (void)run;
  PlaceTriangle(row);
  if (!fBrowser->fDetailsIcon->Contains(p) && !force) return;
  if (fBrowser->fSurface != nullptr) fBrowser->fSurface->Invalidate();
  fBrowser->ToggleAndRelayout(true, row, force, runNumber);
}

bool TBrowserView::CollapseParentAt(bool act, Point p) {
  if (fBrowser->fFiltering || p.h >= 12) return false;
  Rect list;
  GetAreaRect(kBrowserAreaList, list);
  int32_t row = 0;
  if (!fBrowser->FindRowAt(list, row, p)) return false;
  TBrowserData* data = fBrowser->Data();
  int32_t runNumber = 0;
  TBrowserDataRec* run = nullptr;
  if (!data->FindRun(row, runNumber, run) || run->fLevel <= 0) return false;
  if (!act) return true;
  int32_t parent = runNumber - 1;
  while (parent > 1 && data->GetRun(parent)->fLevel >= run->fLevel) --parent;
  if (parent < 1) return false;
  const TBrowserDataRec* parentRun = data->GetRun(parent);
  const int32_t closedRow = parentRun->fDisplayStart + parentRun->fNumItems - 1;
  const int32_t remembered = fBrowser->fCurrentArticle;
  fBrowser->ClearCurrentArticle();
  data->CollapseRun(parent);
  fBrowser->LayoutRows();
  fBrowser->ShowCurrentArticle(false, 0, false, remembered);
  if (fBrowser->RowBottom(closedRow) < fBrowser->fScrollPos) fBrowser->EnsureRowVisible(closedRow);
  if (fBrowser->fSurface != nullptr) fBrowser->fSurface->Invalidate();
  return true;
}

bool TBrowserView::ClearSelectionAt(bool act, bool wholeView, Point p) {
  Rect r;
  GetAreaRect(kBrowserAreaWhole, r);
  if (!wholeView) r.right = static_cast<int16_t>(r.left + 6);
  if (!PtInRect(r, p)) return false;
  if (act) fBrowser->ClearRanges();
  return true;
}

bool TBrowserView::GetArticleSection(int32_t article, int32_t& first, int32_t& last) const {
  first = last = 0;
  THelpsMainDoc* doc = fBrowser->fDocument;
  THelpsVersion* tool = doc != nullptr ? doc->fTool : nullptr;
  if (tool == nullptr || tool->fArticleStart == nullptr) return false;
  const int32_t count = std::min<int32_t>(tool->fArticleStart->Count(), tool->fArticleCount);
  if (article < 1 || article > count) return false;
  TBrowserData* data = fBrowser->Data();
  const int32_t level = data->HasLevels() ? data->GetArticleLevel(article) : 0;
  first = tool->fArticleStart->Get(article);
  int32_t next = article + 1;
  while (next <= count && data->HasLevels() && data->GetArticleLevel(next) > level) ++next;
  if (next <= count)
    last = tool->fArticleStart->Get(next) - 1;
  else
    last = tool->GetNumUnits();
  return last >= first;
}

void TBrowserView::ShowArticleSection(int16_t command, Point p) {
  Rect list;
  GetAreaRect(kBrowserAreaList, list);
  int32_t row = 0;
  if (!fBrowser->FindRowAt(list, row, p)) return;
  int32_t article = 0, rangeLast = 0;
  fBrowser->GetRowRange(row, article, rangeLast);
  int32_t first = 0, last = 0;
  if (!GetArticleSection(article, first, last)) return;
  THelpsMainDoc* doc = fBrowser->fDocument;
  doc->ResetSearchField();
  if (command == 4) {
    doc->fRangeStart = first;
    doc->fRangeEnd = last;
    WriteDebugLog("Contents browser prints paragraphs " + std::to_string(first) + "-" + std::to_string(last));
    doc->DoPrint(false);
    return;
  }
  TProtoPane* pane = nullptr;
  for (int32_t n = 1; n <= doc->GetPaneCount() && pane == nullptr; ++n)
    if (TProtoPane* candidate = doc->GetPane(n); candidate != nullptr && candidate->GetPaneKind() == kToolPane)
      pane = candidate;
  if (pane == nullptr || !fBrowser->ScrollToolPaneToArticle(article)) return;
  if (TUserTextGrp* text = pane->GetPaneText()) {
    // Through the end of the last paragraph: the text clamps the offset to
    // the paragraph's own length.
    text->fSelStartVerse = first;
    text->fSelStartOffset = 0;
    text->fSelEndVerse = last;
    text->fSelEndOffset = kWholeParagraphOffset;
    text->fHasSelection = true;
    text->MirrorSelection();
  }
  pane->InvalidateUnit(0);
  if (TQuorvaView* view = pane->GetView()) view->Invalidate();
  WriteDebugLog("Contents browser selected paragraphs " + std::to_string(first) + "-" + std::to_string(last));
}

// ---- context menu ----

bool TBrowserView::BuildContextMenu(Point p, bool enabled[kBrowserMenuCount + 1]) const {
  Rect list;
  GetAreaRect(kBrowserAreaList, list);
  if (!PtInRect(list, p)) return false;
  for (int16_t n = 0; n <= kBrowserMenuCount; ++n) enabled[n] = true;
  if (fBrowser->fFiltering) enabled[1] = false;
  return true;
}

void TBrowserView::DoContextMenuCommand(int16_t command, Point p, TBrowserKeys keys) {
  switch (command) {
    case 1:
      DoRowClick(true, false, false, true, false, p);
      return;
    case 3:
    case 4:
      ShowArticleSection(command, p);
      return;
    case 6:
    case 7: {
      // On the triangle the row opens or closes instead.
      Rect list;
      GetAreaRect(kBrowserAreaList, list);
      int32_t row = 0;
      if (fBrowser->FindRowAt(list, row, p) && fBrowser->RowHasChildren(row)) {
        PlaceTriangle(row);
        if (fBrowser->fDetailsIcon->Contains(p)) {
          DoRowClick(true, false, false, true, false, p);
          return;
        }
      }
      int32_t first = 0, last = 0;
      if (row > 0) fBrowser->GetRowRange(row, first, last);
      if (row > 0) fBrowser->SelectArticleRange(row, first, command == 7, last);
      (void)keys;
      return;
    }
    case 8:
      ClearSelectionAt(true, true, p);
      return;
    default:
      return;
  }
}
