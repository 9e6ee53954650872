// TText drawing: the lines' runs, the selection highlight and the caret.

#include <algorithm>
#include <cmath>

#include "foundation/char_array.h"
#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "platform/drawing/render.h"
#include "platform/images/pictures.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"

TTextDrawHooks gTextDrawHooks;

namespace {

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

void TText::DrawSelection(const BWRect&) {
  if (fCaretMode || fSelStart == fSelEnd) return;
  HiliteRange(fSelStart, fSelEnd, false, !fActive);
}

void TText::Draw(const BWRect& area) { Draw(area, false, !fActive); }

void TText::Draw(const BWRect& area, bool noHighlight, bool inactive) {
  if (fRender == nullptr || fLines->fLines.empty()) return;
  UpdateLayout();
  if (!noHighlight && !fCaretMode && fSelStart != fSelEnd) HiliteRange(fSelStart, fSelEnd, false, inactive);
  fRender->SaveState();
  fRender->SetNonMacRomanText(true);
  const bool columns = fColumnCount > 1;
  // In one column the line bottoms only grow: start at the first line that
  // reaches the area, so drawing a late page of a long text stays cheap.
  int32_t first = 1;
  if (!columns) {
    int32_t low = 1, high = fLineCount + 1;
    while (low < high) {
      const int32_t mid = low + (high - low) / 2;
      if (fDestRect.top + static_cast<float>(fLines->Get(mid)->total) < area.top)
        low = mid + 1;
      else
        high = mid;
    }
    first = low;
  }
  for (int32_t n = first; n <= fLineCount; ++n) {
    const TLinePos* rec = fLines->Get(n);
    float columnTop = 0;
    // Later columns start again at the top, moved across.
    float column = ColumnOffset(n, columnTop);
    // Lines past the last column have no place in the frame.
    if (columns && column >= fDestRect.right - fDestRect.left) continue;
    float top = fDestRect.top + static_cast<float>(rec->total - rec->height) - columnTop;
    if (top > area.bottom) {
      if (columns) continue;
      break;
    }
    if (top + rec->height < area.top) continue;
    if (fClipLines && top + rec->height > area.bottom) {
      if (columns) continue;
      break;
    }
    float baseline = top + static_cast<float>(rec->leadingOffset + rec->theAscent);
    const std::vector<float>& lineXs = LineXTable(n);
    std::vector<float> shifted;
    if (column != 0) {
      shifted = lineXs;
      for (float& x : shifted) x += fRightToLeft ? -column : column;
    }
    const std::vector<float>& xs = column != 0 ? shifted : lineXs;
    int32_t start = LineStart(n), end = rec->cEndPos;
    int32_t pos = start;
    int32_t tabNumber = 0;
    while (pos < end) {
      int32_t run = std::min(RunOfChar(pos + 1), fRunCount);
      int32_t runEnd = std::min(fRuns[static_cast<size_t>(run - 1)].fEnd, end);
      const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
      SetRunFont(run);
      if (s != nullptr) fRender->SetForeColor(s->stColor);
      // Pieces between control bytes (tabs, returns) are drawn where they lie.
      float raise = RaiseOfRun(run);
      bool strike = s != nullptr && s->stSuperScript >= 8 && s->stSuperScript <= 15;
      while (pos < runEnd) {
        uint8_t b = fChars->GetByte(pos);
        if (b < 32) {
          if (b == 9) {
            // A tab stop may ask for a rule the height of the line.
            bool rule = false;
            float before = fRightToLeft ? (fDestRect.right - fDestRect.left) - xs[static_cast<size_t>(pos - start)]
                                        : xs[static_cast<size_t>(pos - start)];
            TabWidth(++tabNumber, rule, static_cast<float>(rec->tabSpace), before);
            if (rule) {
              float x = fDestRect.left + xs[static_cast<size_t>(pos + 1 - start)];
              fRender->SaveState();
              fRender->SetForeColor(RGBColor{0, 0, 0});
              fRender->MoveTo(x, top);
              fRender->LineTo(x, top + static_cast<float>(rec->height));
              fRender->RestoreState();
            }
          }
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
          // Legacy right-to-left bytes are stored in reading order and drawn
          // from the left.
          if (!RunIsUTF8(run) && IsDisplayRunRTL(run)) std::reverse(piece.begin(), piece.end());
        }
        float x1 = xs[static_cast<size_t>(pos - start)], x2 = xs[static_cast<size_t>(drawEnd - start)];
        float left = fDestRect.left + std::min(x1, x2);
        fRender->DrawTextAtF(piece, PointF{left, baseline - raise});
        if (strike) {
          float y = baseline - static_cast<float>(RoundHalfAway(0.4 * s->stAscent));
          fRender->MoveTo(left, y);
          fRender->LineTo(fDestRect.left + std::max(x1, x2), y);
        }
        pos = pieceEnd;
      }
      if (runEnd == fRuns[static_cast<size_t>(run - 1)].fEnd) {
        float xAfter = xs[static_cast<size_t>(runEnd - start)];
        DrawEmbedded(runEnd, xAfter, baseline, runEnd == end);
        DrawResourceIcon(runEnd, xAfter, baseline);
      }
    }
    // An underline taken from a tab table runs from its offset to the end
    // of the line's text.
    float underline = static_cast<float>(rec->underlineOffset);
    if (underline >= 0 && fSizeScale != 1 && fSizeScale > 0) underline = static_cast<float>(RoundHalfAway(underline * fSizeScale));
    if (underline >= 0 && end > start) {
      float y = baseline + static_cast<float>(rec->height - rec->theAscent - 1);
      float from = fDestRect.left + (fRightToLeft ? xs[0] - underline : xs[0] + underline);
      float to = fDestRect.left + xs[static_cast<size_t>(end - start)];
      fRender->SaveState();
      fRender->SetForeColor(RGBColor{0, 0, 0});
      fRender->MoveTo(from, y);
      fRender->LineTo(to, y);
      fRender->RestoreState();
    }
    // The paragraph's diagram goes under its last line: the line that ends
    // with its return, or the text's last line when no return ends it. The
    // position handed over lies inside that paragraph (its return, or the
    // last character), never at the next paragraph's start.
    if (gTextDrawHooks.drawParagraphDiagram != nullptr && fDocument != nullptr && fLength > 0) {
      const bool endsParagraph = end > start && fChars->GetByte(end - 1) == 13;
      const bool lastOpen = n == fLineCount && fChars->GetByte(fLength - 1) != 13;
      if (endsParagraph || lastOpen)
        gTextDrawHooks.drawParagraphDiagram(fDocument, this, endsParagraph ? end - 1 : fLength - 1,
                                            PointF{fDestRect.left + xs[0], baseline});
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

float TText::RaiseOfRun(int32_t run) const {
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(std::clamp(run, 1, fRunCount) - 1)].fStyle);
  if (s == nullptr || s->stSuperScript == 0 || s->stSuperScript > 7) return 0;
  int32_t base = s->stAscent;
  if (s->stSuperScript > 0) {
    // Raised by thirds of the text beside it: the nearest earlier run that
    // is not raised (the next one for the first run).
    auto ascentOf = [&](int32_t r) -> const TStyleElem* {
      const TStyleElem* o = Style(fRuns[static_cast<size_t>(r - 1)].fStyle);
      return o != nullptr && o->stSuperScript <= 0 ? o : nullptr;
    };
    const TStyleElem* beside = nullptr;
    for (int32_t r = run - 1; r >= 1 && beside == nullptr; --r) beside = ascentOf(r);
    if (beside == nullptr && run == 1 && fRunCount > 1) beside = ascentOf(2);
    if (beside != nullptr) base = beside->stAscent;
  }
  return static_cast<float>(s->stSuperScript * base / 3);
}

void TText::DrawEmbedded(int32_t pos, float xAfter, float baseline, bool lineEnds) {
  TUserDocument* document = ElementDocument(*this);
  if (document == nullptr) return;
  THyperPictRec* element = FindHyperPictAtPos(fHyperPicts.get(), pos);
  int32_t blank = 0;
  if (fBlanks) {
    for (int32_t n = 1; n <= fBlanks->GetBlankCount() && blank == 0; ++n)
      if (fBlanks->GetCharPos(n) == pos) blank = n;
  }
  // Blanks are the text's own document's; elements may be its owner's.
  if (fDocument == nullptr) blank = 0;
  if (element == nullptr && blank == 0) return;
  // The room the layout left ends at xAfter; what is embedded fills it from
  // its start edge.
  int16_t pictureHeight = 0, otherHeight = 0;
  float room = static_cast<float>(EmbeddedWidthAt(pos, fDestRect.right - fDestRect.left, pictureHeight, otherHeight));
  float left = fDestRect.left + (fRightToLeft ? xAfter : xAfter - room);
  fRender->SaveState();
  fRender->SetTextSmoothing(false);
  if (element != nullptr && gTextDrawHooks.drawHyperlinkElement != nullptr) {
    float width = 0;
    gTextDrawHooks.drawHyperlinkElement(document, this, element, PointF{left, baseline}, lineEnds, width);
    left += width;
  }
  if (blank != 0 && gTextDrawHooks.drawBlank != nullptr)
    gTextDrawHooks.drawBlank(fDocument, this, blank, PointF{left, baseline});
  fRender->RestoreState();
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
