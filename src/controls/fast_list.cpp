#include "controls/fast_list.h"

#include <algorithm>
#include <cmath>

#include "controls/control_factory.h"
#include "framework/documents/document.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/fonts/system_font.h"

void TFastList::GetListFont(std::string& name, int32_t& size, bool& rightToLeft) {
  name.clear();
  size = 12;
  rightToLeft = false;
}

void TFastList::InitList(TDocument* owner, TQuorvaView* host, int32_t initialRow) {
  fOwner = owner;
  fHost = host;
  fRender = host != nullptr ? host->GetRender() : nullptr;
  fTop = 0;
  fSelectedRow = 0;
  fDrawnSelection = 0;
  fSystemCodePage = false;
  CalcFontMetrics();
  CalcListRect();
  if (host != nullptr && GetItemControl(host, kFastListScrollItem) == nullptr) {
    CreateItemControl(host, kFastListScrollItem);
  }
  fScrollStep = 1;
  PlaceScrollBar();
  if (host != nullptr) ShowItem(host, kFastListScrollItem, true);
  UpdateScrollRange();
  CalcVisibleRows();
  if (initialRow > 0) {
    fSelectedRow = std::min(initialRow, fLastRow);
    ScrollTo(std::max(0, initialRow - fVisibleRows / 2), true);
  }
}

void TFastList::CalcFontMetrics() {
  GetListFont(fFontName, fFontSize, fRightToLeft);
  float ascent = 0;
  float descent = 0;
  float leading = 0;
  GetFontMetrics(fFontName, 0, ascent, descent, leading, static_cast<float>(fFontSize));
  fRowHeight = static_cast<int32_t>(std::lround(ascent + descent + leading));
  fBaselineOffset = static_cast<int32_t>(std::lround(ascent));
}

void TFastList::AlignRectToRows(Rect& r) {
  if (fRowHeight > 0) r.bottom = static_cast<int16_t>(r.top + (r.bottom - r.top) / fRowHeight * fRowHeight);
}

void TFastList::PlaceScrollBar() {
  if (fHost == nullptr) return;
  Rect r = fListRect;
  if (fControl != nullptr) {
    const Rect& c = fControl->Bounds();
    r = Rect{static_cast<int16_t>(r.top + c.top), static_cast<int16_t>(r.left + c.left),
             static_cast<int16_t>(r.bottom + c.top), static_cast<int16_t>(r.right + c.left)};
  }
  const Rect bar{r.top, r.right, static_cast<int16_t>(r.bottom + 1), static_cast<int16_t>(r.right + 16)};
  SetItemFrame(fHost, kFastListScrollItem, bar);
}

void TFastList::CalcVisibleRows() {
  fVisibleRows = fRowHeight > 0 ? (fListRect.bottom - fListRect.top) / fRowHeight + 1 : 0;
}

void TFastList::SetScrollRange() {
  const int32_t rows = fLastRow - fFirstRow + 1;
  fScrollMax = std::max(0, fScrollStep == 1 ? rows - 1 : rows / fScrollStep);
  if (fHost != nullptr) SetItemMaximum(fHost, kFastListScrollItem, fScrollMax);
}

void TFastList::ScrollTo(int32_t top, bool force) {
  if (top == fTop && !force) return;
  if (top >= fLastRow - fFirstRow) top = fLastRow - fFirstRow - 1;
  // After the cut at the end: a list of one row (or none) would go below 0.
  if (top < 0) top = 0;
  fTop = top;
  const int32_t value = std::clamp(top / fScrollStep, 0, fScrollMax);
  if (fHost != nullptr) SetItemValue(fHost, kFastListScrollItem, value);
  Invalidate();
}

bool TFastList::ArrowKey(int16_t keyCode) {
  const int32_t old = fSelectedRow;
  int32_t row = keyCode == 30 ? fSelectedRow - 1 : fSelectedRow + 1;
  row = std::clamp(row, 1, std::max(1, fLastRow));
  if (row == old) return false;
  fSelectedRow = row;
  if (fRender != nullptr) fRender->LockDrawing(true);
  UpdateSelection();
  if (fRender != nullptr) fRender->LockDrawing(false);
  if (row <= fTop) {
    ScrollTo(row - 1, false);
  } else if (row >= fTop + fVisibleRows) {
    ScrollTo(row > fTop + fVisibleRows ? row - fVisibleRows : row - 1, false);
  }
  return true;
}

bool TFastList::Click(const QuorvaEvent& event, int32_t& rowOffset, bool& doubleClick) {
  rowOffset = 0;
  doubleClick = false;
  const Point p = event.where;
  Rect r = fListRect;
  r.left = static_cast<int16_t>(r.left + 1);
  if (p.h < r.left || p.h >= r.right || p.v < r.top || p.v >= r.bottom) return false;
  doubleClick = event.clickCount == 2;
  if (!doubleClick && !SelectsOnClick()) return false;
  rowOffset = fRowHeight > 0 ? (p.v - fListRect.top) / fRowHeight + 1 : 0;
  if (fTop + rowOffset > fLastRow) return false;
  fSelectedRow = fTop + rowOffset;
  if (!doubleClick) UpdateSelection();
  return true;
}

void TFastList::Invalidate() {
  Rect r = fListRect;
  r.bottom = static_cast<int16_t>(r.bottom + 1);
  InvalidateArea(r);
}

void TFastList::InvalidateArea(const Rect& r) {
  if (fControl != nullptr) {
    fControl->InvalidateRect(r);
  } else if (fOwner != nullptr) {
    fOwner->InvalRect(r);
  } else if (fHost != nullptr) {
    fHost->InvalidateRect(r);
  }
}

Rect TFastList::RowRect(int32_t offset) const {
  const auto top = static_cast<int16_t>(fListRect.top + (offset - 1) * fRowHeight);
  return Rect{top, fListRect.left, static_cast<int16_t>(top + fRowHeight), fListRect.right};
}

int32_t TFastList::TextStart(int32_t width, bool& reversed) const {
  reversed = fRightToLeft && !fSystemCodePage;
  return fRightToLeft ? fListRect.right - 18 - width : fListRect.left + 2;
}

Rect TFastList::FrameRect() const {
  Rect r = fListRect;
  const int16_t more = fOwner != nullptr && fOwner->GetDocKind() == 7 ? 1 : 2;
  r.top = static_cast<int16_t>(r.top - more);
  r.left = static_cast<int16_t>(r.left - more);
  r.bottom = static_cast<int16_t>(r.bottom + 1 + more);
  r.right = static_cast<int16_t>(r.right + more + (more == 2 ? 14 : 0));
  return r;
}

void TFastList::UpdateSelection() {
  if (fSelectedRow == fDrawnSelection) return;
  if (fDrawnSelection > 0) RedrawRow(fDrawnSelection - fTop, false);
  RedrawRow(fSelectedRow - fTop, false);
  fDrawnSelection = fSelectedRow;
}

void TFastList::RedrawRow(int32_t offset, bool drawNow) {
  if (offset < 1 || offset > fVisibleRows) return;
  if (drawNow && fRender != nullptr) {
    DrawRow(offset);
  } else {
    InvalidateArea(RowRect(offset));
  }
}

void TFastList::DrawRow(int32_t offset) {
  if (fRender == nullptr) return;
  const int32_t row = fTop + offset;
  RGBColor back{};
  if (row == fSelectedRow) {
    GetSelectionColor(false, back);
  } else {
    GetThemeBkgrColor(row % 2 == 1 ? 1 : 3, false, back);
  }
  std::u16string text;
  GetRowText(row, text);
  const std::u16string undecorated = text;
  DecorateRowText(text);
  const int32_t width = fRender->TextWidth(text);
  const Rect r = RowRect(offset);
  const int32_t baseline = r.top + fBaselineOffset;
  fRender->SetBackColor(back);
  fRender->DoEraseRect(r);
  bool reversed = false;
  const int32_t start = TextStart(width, reversed);
  if (reversed) std::reverse(text.begin(), text.end());
  fRender->SetForeColor(RGBColor{0, 0, 0});
  fRender->DrawText(text, Point{static_cast<int16_t>(baseline), static_cast<int16_t>(start)});
  DrawRowExtras(baseline, width, undecorated);
}

void TFastList::Draw(const Rect* update) {
  if (fRender == nullptr) return;
  Rect area = fListRect;
  area.bottom = static_cast<int16_t>(area.bottom + 1);
  if (update != nullptr) {
    const Rect meet{std::max(area.top, update->top), std::max(area.left, update->left),
                    std::min(area.bottom, update->bottom), std::min(area.right, update->right)};
    if (meet.top >= meet.bottom || meet.left >= meet.right) return;
    area = meet;
  }
  fRender->SaveState();
  fRender->SetFont(fFontName, 0, static_cast<float>(fFontSize));
  fRender->ClipRect(area);
  const int32_t count = std::min(fVisibleRows, fLastRow - fFirstRow - fTop + 1);
  int32_t first = 1;
  int32_t last = count;
  if (update != nullptr && fRowHeight > 0) {
    first = std::max(1, (area.top - fListRect.top) / fRowHeight);
    last = std::min<int32_t>(count, (std::min(area.bottom, fListRect.bottom) - fListRect.top) / fRowHeight + 1);
  }
  for (int32_t offset = first; offset <= last; ++offset) DrawRow(offset);
  fDrawnSelection = fSelectedRow;
  fRender->RestoreState();
  RGBColor frame{};
  GetLightenedPaletteColor(1, frame, 4);
  fRender->SetPenSize(1, 1);
  fRender->SetForeColor(frame);
  fRender->DoFrameRect(FrameRect());
}

TFastListControl::TFastListControl(TQuorvaView* parent, TFastList* list, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, -102, bounds), fList(list) {
  if (fList != nullptr) fList->fControl = this;
  Create();
}

void TFastListControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                       std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  style |= 0x0081010Du;  // border, tab stop, notify, owner-drawn
  className = "QuorvaFastList";
}

void TFastListControl::ListClick(const QuorvaEvent& event, Point local) {
  if (fList == nullptr) return;
  const int32_t before = fList->fSelectedRow;
  QuorvaEvent at = event;
  at.where = local;
  int32_t offset = 0;
  bool doubleClick = false;
  if (!fList->Click(at, offset, doubleClick)) return;
  if (doubleClick) Invalidate();
  if (doubleClick || fList->fSelectedRow != before) ControlHit(this, event);
}

void TFastListControl::ListArrow(int16_t keyCode) {
  if (fList != nullptr && fList->ArrowKey(keyCode)) ControlHit(this, BlankEvent());
}

bool TFastListControl::ListCharacter(char16_t ch) {
  if (fList == nullptr || (ch != u'#' && ch != u'$')) return false;
  const int32_t before = fList->fSelectedRow;
  if (ch == u'#') {
    if (fList->fLastRow >= fList->fFirstRow) SetValue(fList->fLastRow);
  } else {
    SetValue(fList->fFirstRow);
  }
  if (fList->fSelectedRow != before) ControlHit(this, BlankEvent());
  return true;
}

void TFastListControl::ListWheel(int32_t steps) {
  if (fList == nullptr || steps == 0) return;
  fList->ScrollTo(std::max(0, fList->fTop - steps * 3), false);
}

void TFastListControl::PaintEnded() {
  if (fList != nullptr) fList->fRender = GetRender();
}

void TFastListControl::Draw(bool& drawn) {
  drawn = false;
  TRender* render = GetRender();
  if (fList == nullptr || render == nullptr) return;
  fList->fRender = render;
  render->SaveState();
  fList->CalcFontMetrics();
  fList->Draw(nullptr);
  render->RestoreState();
  drawn = true;
}

void TFastListControl::SetValue(int32_t row) {
  if (fList == nullptr) return;
  fList->fSelectedRow = row;
  fList->ScrollTo(row - 1, true);
  Invalidate();
}

void TFastListControl::SetMaximum(int32_t n) {
  if (fList == nullptr) return;
  fList->fLastRow = n == -1 ? fList->fLastRow + 1 : n + 1;
  fList->SetScrollRange();
}

void TFastListControl::SetFrame(const Rect& r) {
  if (r.top == fBounds.top && r.left == fBounds.left && r.bottom == fBounds.bottom && r.right == fBounds.right) {
    return;
  }
  TTargetControl::SetFrame(r);
  Invalidate();
}

std::array<Rect, 4> TFastListControl::FocusBand(const Rect& bounds) {
  const Rect g{static_cast<int16_t>(bounds.top - 1), static_cast<int16_t>(bounds.left - 1),
               static_cast<int16_t>(bounds.bottom + 2), bounds.right};
  return {Rect{g.top, g.left, static_cast<int16_t>(g.top + 2), g.right},
          Rect{static_cast<int16_t>(g.bottom - 2), g.left, g.bottom, g.right},
          Rect{g.top, g.left, g.bottom, static_cast<int16_t>(g.left + 2)},
          Rect{g.top, static_cast<int16_t>(g.right - 2), g.bottom, g.right}};
}

bool TFastListControl::SetKeyFocus(int16_t reason, bool focused) {
  const bool answer = TTargetControl::SetKeyFocus(reason, focused);
  if (TControl* frame = FrameControl()) frame->SetKeyFocus(reason, focused);
  if (HasWindow() && fParent != nullptr && (focused ? reason < 4 : reason < 5)) {
    for (const Rect& strip : FocusBand(fBounds)) fParent->InvalidateRect(strip);
  }
  return answer;
}
