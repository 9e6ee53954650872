#include "text/user/user_document.h"

#include <algorithm>
#include <climits>

#include "foundation/rgb_color.h"
#include "framework/documents/control.h"
#include "framework/documents/window.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/services/alert_utils.h"
#include "platform/text/text_services.h"
#include "text/user/user_text.h"

TUserDocument::TUserDocument(TQuorvaModel* owner, int16_t kind) : TDocument(owner, kind) {}

void TUserDocument::BeepOrAlert(int16_t alertIndex) {
  TWindow* window = GetWindow();
  if (fRefusedCount < 2 || (window != nullptr && window->HasModalChild())) {
    ErrorBeep();
    if (fRefusedCount < INT16_MAX) ++fRefusedCount;
    return;
  }
  ShowListAlertMac(kRefusedActionAlertList, alertIndex, std::string());
  fRefusedCount = 0;
}

bool TUserDocument::AllowTextLength(int32_t newLength, int16_t alertIndex) {
  if (newLength <= kUserTextMaxLength) return true;
  ShowListAlertMac(kTextLengthAlertList, alertIndex, std::to_string(kUserTextMaxLength));
  return false;
}

void TUserDocument::ClipTextRect(const BWRect& r) {
  if (TRender* render = GetRender()) render->ClipRectF(r);
}

bool TUserDocument::GetTextBackColor(int32_t, int32_t, RGBColor& color) {
  color = RGBColor{};
  return false;
}

void TUserDocument::GetSelectionOutline(TPath* path) {
  if (path != nullptr) path->Reset();
  fFocusControl = nullptr;
  TControl* control = nullptr;
  if (!GetFocusControl(control) || control == nullptr) return;
  fFocusControl = control;
  TRender* render = control->GetRender();
  if (render != nullptr) render->BeginDrawing();
  control->GetSelectionRegion(path);
  if (render != nullptr) render->EndDrawing();
}

int32_t TUserDocument::GetPageSize(TControl* bar, bool lineUnits) {
  if (bar == nullptr || bar->GetItemNumber() != kScrollTextBarItem)
    return TDocument::GetPageSize(bar, lineUnits);
  if (fScrollText == nullptr) return 0;
  return fScrollText->GetPageLineCount() / std::max<int32_t>(fScrollText->fScrollStep, 1);
}

int32_t TUserDocument::GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) {
  if (bar == nullptr || bar->GetItemNumber() != kScrollTextBarItem || fScrollText == nullptr)
    return TDocument::GetScrollDelta(bar, part, lineUnits);
  switch (part) {
    case 0:
    case 2:
      return -1;
    case 1:
    case 3:
      return 1;  // a page click moves one scroll step
    case 5: {
      const int32_t value = bar->GetValue();
      const int32_t delta = value - bar->fPreviousValue;
      bar->fPreviousValue = value;
      return delta * fScrollText->fScrollStep;
    }
    default:
      return 0;
  }
}

bool TUserDocument::ClampScroll(TControl*, int32_t&, int32_t&) {
  return false;  // the user texts keep their own scroll positions in range
}

void SetScrollText(TUserDocument* document, TUserText* text) {
  if (document != nullptr) document->fScrollText = text;
}

bool IsScrollText(TUserDocument* document, TUserText* text) {
  return document != nullptr && document->fScrollText != nullptr && document->fScrollText == text;
}

void ScrollTextToLine(TUserText* text, int32_t position, bool convert, bool notify, bool reset,
                      int32_t reserved) {
  if (text != nullptr) text->ScrollToElement(position, convert, notify, reserved != 0, reset);
}

int32_t ScrollPosOfLine(TUserText* text, int16_t line) {
  const int32_t step = text != nullptr ? text->fScrollStep : 1;
  return step * line + 1;
}

void ScrollTextToLineNumber(TUserText* text, int16_t line) {
  if (text == nullptr) return;
  ScrollTextToLine(text, ScrollPosOfLine(text, line), false, true, true, 0);
}

void ScrollTextLayout(TUserText* text, int32_t line) {
  if (text != nullptr) text->ScrollToLine(line);
}
