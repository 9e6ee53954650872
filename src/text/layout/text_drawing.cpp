// TText drawing: the lines' runs, the selection highlight and the caret.

#include <algorithm>
#include <cmath>

#include "foundation/char_array.h"
#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "framework/records/typed_lists.h"
#include "platform/drawing/render.h"
#include "platform/images/pictures.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"

namespace {

const RGBColor kSelectionColor{0xB4B4, 0xD4D4, 0xFFFF};
const RGBColor kInactiveSelectionColor{0xDCDC, 0xDCDC, 0xDCDC};
const RGBColor kFoundColor{0xFFFF, 0xF0F0, 0x5050};
constexpr int32_t kCaretBlinkTicks = 32;
// Resource icons are the stock pictures 10450 + type of this icon set.
constexpr int16_t kResourceIconBase = 10450;
constexpr int16_t kResourceIconSet = 22;

// The resource type of the icon at a position, 0 when none.
int32_t ResourceTypeAt(const THyperResourceArray* icons, int32_t pos) {
  if (icons == nullptr) return 0;
  for (int32_t n = 1; n <= icons->GetResourceCount(); ++n) {
    if (icons->GetCharPos(n) == pos) return icons->GetResType(n);
    if (icons->GetCharPos(n) > pos) break;
  }
  return 0;
}

}  // namespace

void TText::DrawSelection(const BWRect& area) {
  if (fRender == nullptr || fCaretMode || fSelStart == fSelEnd) return;
  fRender->SaveState();
  fRender->SetForeColor(fFoundHilite ? kFoundColor : fActive ? kSelectionColor : kInactiveSelectionColor);
  int32_t first = LineOfChar(fSelStart);
  for (int32_t n = first; n <= fLineCount; ++n) {
    int32_t start = LineStart(n), end = fLines->Get(n)->cEndPos;
    if (start >= fSelEnd) break;
    const std::vector<float>& xs = LineXTable(n);
    int32_t a = std::max(start, fSelStart), b = std::min(end, fSelEnd);
    float left = INFINITY, right = -INFINITY;
    for (int32_t p = a; p <= b; ++p) {
      left = std::min(left, xs[static_cast<size_t>(p - start)]);
      right = std::max(right, xs[static_cast<size_t>(p - start)]);
    }
    float top = fDestRect.top + static_cast<float>(fLines->Get(n)->total - fLines->Get(n)->height);
    BWRect r{fDestRect.left + left, fDestRect.left + right, top, top + fLines->Get(n)->height};
    if (r.bottom >= area.top && r.top <= area.bottom) fRender->PaintRectF(r);
  }
  fRender->RestoreState();
}

void TText::Draw(const BWRect& area) {
  if (fRender == nullptr || fLines->fLines.empty()) return;
  UpdateLayout();
  DrawSelection(area);
  fRender->SaveState();
  fRender->SetNonMacRomanText(true);
  for (int32_t n = 1; n <= fLineCount; ++n) {
    const TLinePos* rec = fLines->Get(n);
    float top = fDestRect.top + static_cast<float>(rec->total - rec->height);
    if (top > area.bottom) break;
    if (top + rec->height < area.top) continue;
    if (fClipLines && top + rec->height > area.bottom) break;
    float baseline = top + static_cast<float>(rec->leadingOffset + rec->theAscent);
    const std::vector<float>& xs = LineXTable(n);
    int32_t start = LineStart(n), end = rec->cEndPos;
    int32_t pos = start;
    while (pos < end) {
      int32_t run = std::min(RunOfChar(pos + 1), fRunCount);
      int32_t runEnd = std::min(fRuns[static_cast<size_t>(run - 1)].fEnd, end);
      const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
      SetRunFont(run);
      if (s != nullptr) fRender->SetForeColor(s->stColor);
      // Pieces between control bytes (tabs, returns) are drawn where they lie.
      while (pos < runEnd) {
        if (fChars->GetByte(pos) < 32) {
          ++pos;
          continue;
        }
        int32_t pieceEnd = pos;
        while (pieceEnd < runEnd && fChars->GetByte(pieceEnd) >= 32) ++pieceEnd;
        // Right-to-left Unicode text is drawn inside a left-to-right
        // embedding; its trailing blanks are left out (the embedding would
        // carry them to the other side) and their room stays empty.
        int32_t drawEnd = pieceEnd;
        std::u16string piece;
        if (RunIsUTF8(run) && FirstStrongIsRTL(pos, pieceEnd - pos)) {
          if (fChars->GetByte(pos) != ' ')
            while (drawEnd > pos + 1 && fChars->GetByte(drawEnd - 1) == ' ') --drawEnd;
          piece = u"\u202A" + GetUTextRange(pos, drawEnd - pos);
        } else {
          piece = GetUTextRange(pos, pieceEnd - pos);
        }
        float x1 = xs[static_cast<size_t>(pos - start)], x2 = xs[static_cast<size_t>(drawEnd - start)];
        float raise = s != nullptr && s->stSuperScript != 0 ? s->stSuperScript * s->stAscent / 3.0f : 0;
        fRender->DrawTextAtF(piece, PointF{fDestRect.left + std::min(x1, x2), baseline - raise});
        pos = pieceEnd;
      }
      if (runEnd == fRuns[static_cast<size_t>(run - 1)].fEnd) DrawResourceIcon(runEnd, xs[static_cast<size_t>(runEnd - start)], baseline);
    }
  }
  fRender->RestoreState();
  if (fCaretMode && fActive && fCaretVisible) {
    fRender->SaveState();
    fRender->SetForeColor(RGBColor{0, 0, 0});
    float h = fDestRect.left + fCaretPoint.h, v = fDestRect.top + fCaretPoint.v;
    fRender->MoveTo(h, v - static_cast<float>(fCaretHeight));
    fRender->LineTo(h, v);
    fRender->RestoreState();
  }
}

void TText::DrawResourceIcon(int32_t pos, float xAfter, float baseline) {
  int32_t type = ResourceTypeAt(fHyperResources.get(), pos);
  if (type == 0) return;
  int16_t h = 0;
  float w = GetMarkHeight(*this, pos, h);
  // A picture missing from the cache is skipped; its room stays.
  TQuorvaPic* icon = gQuorvaPicCache != nullptr
                         ? gQuorvaPicCache->GetIcon(static_cast<int16_t>(kResourceIconBase + type), false, kResourceIconSet)
                         : nullptr;
  if (icon == nullptr) return;
  // The icon's room ends where the next character starts.
  float left = fDestRect.left + (fRightToLeft ? xAfter : xAfter - w);
  float bottom = baseline + static_cast<float>(RoundHalfAway(0.2 * h));
  icon->DrawF(BWRect{left, left + w, bottom - h, bottom}, fRender);
}

void TText::PlaceCaret() {
  if (fLines->fLines.empty()) return;
  int32_t line = LineOfChar(fSelStart);
  const TLinePos* rec = fLines->Get(line);
  fCaretPoint.h = XOfChar(fSelStart);
  fCaretPoint.v = static_cast<float>(rec->total - (rec->height - rec->contentsHeight));
  fCaretHeight = rec->contentsHeight;
  if (fRender != nullptr && fActive) {
    BWRect caret{fDestRect.left + fCaretPoint.h, fDestRect.left + fCaretPoint.h + 1,
                 fDestRect.top + fCaretPoint.v - fCaretHeight, fDestRect.top + fCaretPoint.v};
    fRender->SetCaretRect(caret, fViewRect);
  }
}

void TText::BlinkCaret(int32_t tick) {
  if (!fCaretMode || !fActive) {
    fCaretVisible = false;
    return;
  }
  if (tick - fCaretTick >= kCaretBlinkTicks) {
    fCaretVisible = !fCaretVisible;
    fCaretTick = tick;
  }
}
