#include "controls/scroll_control.h"

#include <algorithm>

#include "foundation/text_sizes_colours.h"
#include "framework/documents/hybrid.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/drawing/view_units.h"
#include "platform/data/dialog_items.h"

namespace {

TQuorvaHybrid* ScrollModelOf(TControl* c) { return dynamic_cast<TQuorvaHybrid*>(c->GetModel()); }

int16_t KindFor(int32_t flags) {
  if ((flags & 2) == 0) return kKindScrollBar;
  if ((flags & 0x10) != 0) return kKindLabelledSlider;
  if ((flags & 0x20) != 0) return kKindPlainSlider;
  if ((flags & 0x40) != 0) return kKindTallSlider;
  return kKindSlider;
}

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

}  // namespace

int32_t ScrollEventDelta(const QuorvaEvent& event) { return event.reserved1; }

TScrollControl::TScrollControl(TQuorvaView* parent, const TScrollControlItemInfo& info, const Rect& bounds,
                               int32_t itemNumber)
    : TTargetControl(parent, itemNumber, KindFor(info.fFlags), bounds) {
  fHorizontal = (info.fFlags & 1) != 0;
  fSlider = (info.fFlags & 2) != 0;
  fCtrlAware = (info.fFlags & 8) != 0;
  fLabelList = info.fControlValue;
  fValue = info.fValue;
  fMinimum = 1;
  fMaximum = info.fMax;
  if (fHorizontal && !fSlider && info.fContentExtent > 0) {
    TQuorvaHybrid* model = ScrollModelOf(this);
    const int32_t line = model != nullptr ? model->GetLineHeight() : 1;
    if (line > 0) fMaximum = info.fContentExtent / line - 1;
  }
  if (!fSlider) fMinimum = 0;
  Create();
}

void TScrollControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                     std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  if (fSlider) {
    className = "msctls_trackbar32";
    style |= 0x10u;
    exStyle = 0;
    fCreateAnswer = true;
  } else {
    className = "SCROLLBAR";
    style |= GetItemNumber() == 1001 || fHorizontal ? 0u : 1u;
  }
}

void TScrollControl::SetValue(int32_t value) {
  fValue = value;
  SyncWindow();
}

void TScrollControl::SetMaximum(int32_t maximum) {
  if (maximum == fMaximum) return;
  fMaximum = maximum;
  SyncWindow();
  UpdatePageSize();
}

void TScrollControl::SetMinimum(int32_t minimum) {
  fMinimum = minimum;
  SyncWindow();
  UpdatePageSize();
}

void TScrollControl::UpdatePageSize() {
  TQuorvaHybrid* model = ScrollModelOf(this);
  if (model == nullptr) return;
  const int32_t page = model->GetPageSize(this, fHorizontal);
  const int32_t total = fMaximum + page;
  if (total == fPageCache || page <= 0) return;
  fPage = page;
  fPageCache = total;
  SyncWindow();
}

void TScrollControl::ApplyScroll(QuorvaEvent& event) {
  TQuorvaHybrid* model = ScrollModelOf(this);
  if (model == nullptr) return;
  int32_t delta = event.reserved1;
  model->WillScroll(delta);
  if (event.message != 1) {
    int32_t newValue = fValue;
    model->ClampScroll(this, delta, newValue);
    event.reserved1 = Clamp16(delta);
    SetValue(newValue);
  }
  if (delta != 0) ControlTrack(this, event);
}

void TScrollControl::HandleScrollPart(QuorvaEvent& event, int32_t thumb) {
  const int32_t request = event.request;
  TQuorvaHybrid* model = ScrollModelOf(this);
  if (request == -1 || request == kScrollEnd || model == nullptr) return;
  if ((request == kScrollThumbPosition || request == kScrollThumbTrack) && thumb != fLastPosition) {
    SetValue(thumb);
  } else if (request == kScrollThumbTrack) {
    fValue = thumb;
  }
  const int32_t delta = model->GetScrollDelta(this, static_cast<int16_t>(request), fHorizontal);
  event.reserved1 = Clamp16(delta);
  event.message = request == kScrollThumbTrack ? 1 : 0;
  ApplyScroll(event);
  fLastPosition = fValue;
}

void TScrollControl::DoClick(const QuorvaEvent& original) {
  QuorvaEvent event = original;
  TQuorvaHybrid* model = ScrollModelOf(this);
  const int32_t thumb = fThumb;
  fLastPosition = fValue;
  if (fCtrlAware && event.control && model != nullptr) model->SetClickModifiers(8);
  HandleScrollPart(event, thumb);
  if (event.request > 0) ControlHit(this, event);
  if (model != nullptr) model->ClearClickModifiers();
}

void TScrollControl::NativeScroll(int32_t request, int32_t thumb, bool controlKey) {
  QuorvaEvent event = BlankEvent();
  event.request = request;
  event.control = event.command = controlKey;
  fThumb = thumb;
  DoClick(event);
  fThumb = fValue;
}

void TScrollControl::NativeSliderMoved(int32_t position, bool released) {
  fValue = position + 1;
  QuorvaEvent event = BlankEvent();
  if (released) {
    ControlHit(this, event);
  } else {
    event.message = 1;
    ControlTrack(this, event);
  }
}

bool TScrollControl::DoMouseWheel(const QuorvaEvent& original, int32_t horizontal, int32_t vertical) {
  QuorvaEvent event = original;
  TQuorvaHybrid* model = ScrollModelOf(this);
  if (fCtrlAware && event.control && model != nullptr) model->SetClickModifiers(8);
  const int32_t main = fHorizontal ? horizontal : vertical;
  const int32_t second = fBothAxes ? (fHorizontal ? vertical : horizontal) : 0;
  if (main != 0 || second != 0) {
    event.reserved1 = Clamp16(-main);
    event.reserved2 = Clamp16(-second);
    event.request = kScrollWheel;
    event.message = 0;
    ApplyScroll(event);
  }
  if (model != nullptr) model->ClearClickModifiers();
  ControlHit(this, event);
  return true;
}

void ScrollControlByPart(TScrollControl* control, int32_t request) {
  if (control == nullptr || request == -1) return;
  auto* model = dynamic_cast<TQuorvaHybrid*>(control->GetModel());
  if (model == nullptr) return;
  QuorvaEvent event = BlankEvent();
  event.request = request;
  event.reserved1 = Clamp16(model->GetScrollDelta(control, static_cast<int16_t>(request), control->IsHorizontal()));
  event.message = request == kScrollThumbTrack ? 1 : 0;
  control->ApplyScroll(event);
  control->fLastPosition = control->GetValue();
}

int32_t gJoystickLastPosition = 0;

TJoystickSlider::TJoystickSlider(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindJoystickSlider, bounds) {
  Create();
}

void TJoystickSlider::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                      std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "msctls_trackbar32";
  style |= 0x105Au;  // vertical, both sides, no ticks, fixed thumb, transparent
  fCreateAnswer = true;
}

void TJoystickSlider::SetValue(int32_t value) {
  fBarPosition = value;
  gJoystickLastPosition = value;
  Invalidate();
}

void TJoystickSlider::DoClick(const QuorvaEvent& original) {
  if (fBarPosition == gJoystickLastPosition) return;
  QuorvaEvent event = original;
  event.reserved1 = Clamp16(gJoystickLastPosition - fBarPosition);
  event.message = 1;  // still tracking
  ControlTrack(this, event);
}

void TScrollControl::DrawSliderFace(TRender& render, const Rect& thumb, int32_t position) {
  if (Kind() != kKindLabelledSlider && Kind() != kKindTallSlider) return;
  const bool active = IsActive();
  Rect local;
  GetLocalBounds(local);
  render.SaveState();
  RGBColor colour{};
  GetThemeBkgrColor(3, active, colour);
  render.SetForeColor(colour);
  render.DoPaintRect(local);
  const int16_t inset = static_cast<int16_t>((local.bottom - local.top) / 2 - 2);
  const Rect track{static_cast<int16_t>(local.top + inset), local.left, static_cast<int16_t>(local.bottom - inset),
                   local.right};
  GetThemeBkgrColor(8, false, colour);
  render.SetForeColor(colour);
  render.DoPaintRect(track);
  const int16_t list = Kind() == kKindLabelledSlider ? fLabelList : 0;
  DrawNumberBadge(render, list, static_cast<int16_t>(position + 1), active, thumb, fMaximum < 0 ? -1 : position);
  render.RestoreState();
}

void TScrollControl::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = render != nullptr;
  if (render == nullptr || fHidden) return;
  Rect local;
  GetLocalBounds(local);
  // The toolkit's thumb is 17 wide; the native position counts from 0.
  const int32_t position = std::max(0, fValue - 1);
  const int32_t range = std::max(1, fMaximum - 1);
  const int32_t left = local.left + (local.right - local.left - 17) * position / range;
  Rect thumb{local.top, static_cast<int16_t>(left), local.bottom, static_cast<int16_t>(left + 17)};
  ViewRectToDeviceClamped(thumb, render->GetScaleFactor(), thumb);
  DrawSliderFace(*render, thumb, position);
}
