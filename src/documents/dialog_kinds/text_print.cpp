#include "documents/dialog_kinds/text_print.h"

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "platform/data/style_records.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// Margins are kept in inches; 72 points to the inch, halves away from zero.
int32_t MarginPoints(const SettingRec& rec) {
  const double inches = std::clamp(GetDoubleSetting(rec), 0.0, 5.0);
  return RoundSingleToInt(inches * 72);
}

int16_t ClampPrintCoord(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

Rect TextPrintRect(const Rect& page, int32_t frameWidth) {
  Rect r;
  const int32_t top = page.top + MarginPoints(kSettingTopMargin);
  const int32_t left = page.left + MarginPoints(kSettingLeftMargin);
  int32_t bottom = page.bottom - MarginPoints(kSettingBottomMargin);
  int32_t right = page.right - MarginPoints(kSettingRightMargin);
  if (frameWidth > 0 && GetBoolSetting(kSettingPrintWindowWidth))
    right = std::min<int32_t>(left + frameWidth, page.right);
  // Five inches a side fit no small page: keep the rectangle empty rather
  // than inverted, so that layout gets no negative width.
  bottom = std::max(bottom, top);
  right = std::max(right, left);
  r.top = ClampPrintCoord(top);
  r.left = ClampPrintCoord(left);
  r.bottom = ClampPrintCoord(bottom);
  r.right = ClampPrintCoord(right);
  return r;
}

TTextPrint::TTextPrint(TDocument* document, bool selectionOnly, TUserText* text)
    : fPrintedDocument(document), fPrintedText(text), fSelectionOnly(selectionOnly) {
  Rect page;
  if (document) document->GetPageRect(page);
  int32_t frameWidth = 0;
  if (text && GetBoolSetting(kSettingPrintWindowWidth)) {
    BWRect frame;
    text->GetBounds(frame);
    frameWidth = RoundSingleToInt(frame.right - frame.left);
  }
  fPrintRect = TextPrintRect(page, frameWidth);
  fLineGap = static_cast<int16_t>(std::clamp<int64_t>(GetIntSetting(kSettingPrintSpacing), 1, 3) - 1);
}

TTextPrint::~TTextPrint() = default;

void TTextPrint::PrepareLayout(TRender* render) {
  fPrintLayout.reset();
  if (!fPrintedText || !fPrintedText->fText) return;
  fPrintLayout.reset(TText::Clone(*fPrintedText->fText, render, nullptr));
  fPrintLayout->SetBounds(BWRect{static_cast<float>(fPrintRect.left), static_cast<float>(fPrintRect.right),
                                 static_cast<float>(fPrintRect.top), static_cast<float>(fPrintRect.bottom)});
  fPrintLayout->MarkNeedsLayout();
  fPrintLayout->UpdateLayout();
  if (fSelectionOnly) {
    fNextLine = fPrintLayout->LineOfChar(fPrintLayout->fSelStart);
    fLastLine = fPrintLayout->LineOfChar(fPrintLayout->fSelEnd);
  } else {
    fLastLine = fPrintLayout->fLineCount;
  }
}

void TTextPrint::FreeLayout() { fPrintLayout.reset(); }

void TTextPrint::PrintPage(bool measureOnly, bool& done) {
  if (done) return;
  if (!fPrintLayout || fNextLine > fLastLine) {
    done = true;
    return;
  }
  TRender* render = fPrintLayout->fRender;
  if (render) render->SaveState();
  const BWRect& dest = fPrintLayout->fDestRect;
  const int32_t top = BWRectTop(dest), bottom = BWRectBottom(dest);
  const int32_t left = BWRectLeft(dest), right = BWRectRight(dest);
  int32_t y = top;
  bool first = true;
  int32_t printed = 0;
  for (;;) {
    const TLinePos* line = GetLinePosRec(fPrintLayout->fLines.get(), fNextLine);
    if (!line) {
      done = true;
      break;
    }
    const int32_t start = fNextLine <= 1 ? 0 : GetLinePosRec(fPrintLayout->fLines.get(), fNextLine - 1)->cEndPos;
    y += first ? line->theAscent : line->height;
    first = false;
    if (y > bottom) {
      // A line taller than the whole printable height fits no page; ending
      // here keeps the print loop from asking for empty pages for ever.
      if (printed == 0) done = true;
      break;
    }
    if (!measureOnly && render) {
      const int32_t x = fPrintLayout->fRightToLeft ? right : left + line->leftOffset;
      render->MoveTo(static_cast<float>(x), static_cast<float>(y));
      DrawLineRange(start, line->cEndPos);
    }
    if (fLineGap > 0) y += fLineGap * line->height;
    ++printed;
    ++fNextLine;
    done = fNextLine > fLastLine;
    if (done) break;
  }
  if (render) render->RestoreState();
}

void TTextPrint::DrawLineRange(int32_t start, int32_t end) {
  TRender* render = fPrintLayout->fRender;
  int32_t from = start;
  while (from < end) {
    const int32_t run = std::clamp(fPrintLayout->RunOfChar(from + 1), 1, fPrintLayout->fRunCount);
    const int32_t runEnd = std::min(end, fPrintLayout->fRuns[static_cast<size_t>(run - 1)].fEnd);
    if (runEnd <= from) break;
    if (const TStyleElem* style = fPrintLayout->Style(fPrintLayout->fRuns[static_cast<size_t>(run - 1)].fStyle))
      render->SetFont(style->stFontName, style->stFace, style->stSize);
    float width = 0, height = 0;
    render->DrawTextRun(fPrintLayout->GetUTextRange(from, runEnd - from), width, height, true);
    from = runEnd;
  }
}
