#include "controls/icon_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/control_pictures.h"
#include "foundation/rect_record.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "platform/drawing/render.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kButtonTitleList = 300;

std::vector<TChasingArrowsControl*>& ChasingArrows() {
  static std::vector<TChasingArrowsControl*> wheels;
  return wheels;
}
uint32_t gChasingTicks = 0;

bool Contains(const Rect& r, const Point& p) {
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

}  // namespace

TIconControl::TIconControl(TQuorvaView* parent, const TIconItemInfo& info, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindIcon, bounds) {
  fFirstPicture = static_cast<int16_t>(10000 + info.fIconNum);
  fAlwaysClickable = info.fFlag1;
  fHighlightKind = info.fHighlightColorKind;
  fHighlightWhenSelected = info.fFlag3;
  fOvalHighlight = info.fFlag4;
  Create();
  Show(false);
}

void TIconControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                   std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "BUTTON";
  title.clear();
  style |= 0x1400Bu;
  exStyle |= 0x08000000u;  // never activates its window
}

void TIconControl::SetDisabled(bool disabled) {
  if (disabled == fDisabled) return;
  fDisabled = disabled;
  // The toolkit's disabled buttons take no clicks at all.
  if (!fAlwaysClickable) TTargetControl::SetDisabled(disabled);
  Invalidate();
}

bool TIconControl::AcceptsClicks() {
  if (fAlwaysClickable) return true;
  return !IsDisabled() && !IsHidden() && !IsNotShown();
}

void TIconControl::DoClick(const QuorvaEvent& event) {
  if (fFocusOwner != nullptr) fFocusOwner->SetKeyFocus(0, true);
  if (!HasWindow() && !Contains(fBounds, event.where)) return;
  Invalidate();
  fValue = fValue < 1 ? 1 : 0;
  SyncWindow();
  ControlHit(this, event);
}

void TIconControl::Draw(bool& drawn) {
  drawn = false;
  TRender* render = GetRender();
  if (render == nullptr || fFirstPicture == 0 || IsHidden() || IsHiddenByDocument()) return;
  Rect local;
  GetLocalBounds(local);
  int16_t picture = fFirstPicture;
  render->SaveState();
  if (IsDisabled()) {
    if (fSecondPicture != 0 && GetControlPicture(fSecondPicture) != nullptr) picture = fSecondPicture;
  } else if (fHighlightWhenSelected && fHilite && fHighlightKind != 0) {
    RGBColor fill{};
    GetThemeBkgrColor(static_cast<int16_t>(fHighlightKind), IsActive(), fill);
    render->SetForeColor(fill);
    if (fOvalHighlight) {
      render->DoPaintOval(local);
    } else {
      render->FillRoundRect(local, 2, 2, 0x0F, true);
    }
  }
  drawn = DrawControlPicture(render, picture, local);
  render->RestoreState();
}

void SetItemHighlight(TQuorvaView* view, int32_t item, bool on) {
  TControl* control = FindItemControl(view, item);
  if (control == nullptr || control->fHilite == on) return;
  control->SetHilite(on);
  control->Invalidate();
}

TTextBevelControl::TTextBevelControl(TQuorvaView* parent, bool small, int16_t titleIndex, const Rect& bounds,
                                     int32_t itemNumber)
    : TButtonControl(parent, bounds, itemNumber, kKindButton) {
  fSmall = small;
  if (titleIndex > 0) GetListString(kButtonTitleList, titleIndex, fText);
  Create();
  SetFrame(bounds);
}

TBevelButtonControl::TBevelButtonControl(TQuorvaView* parent, int16_t value, const Rect& bounds, int16_t kind,
                                         int32_t itemNumber)
    : TButtonControl(parent, bounds, itemNumber, kind) {
  fPicture = value;
  fText.clear();
  Create();
  Show(false);
}

void TBevelButtonControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                          std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "BUTTON";
  title.clear();
  style |= 0x10000u;
  fCreateAnswer = Kind() == -25 || Kind() == -24;
  switch (Kind()) {
    case -25:
    case -24: style |= 0x1000Bu; break;
    case -23: style |= 0x1040u; break;
    case -22: style |= 0x1043u; break;
    default: break;
  }
}

int16_t TBevelButtonControl::PictureNumber() const {
  if (fPicture <= 0) return 0;
  return Kind() == -25 ? fPicture : static_cast<int16_t>(10000 + fPicture);
}

void TBevelButtonControl::Draw(bool& drawn) {
  drawn = false;
  TRender* render = GetRender();
  if (render == nullptr || IsHidden() || IsHiddenByDocument()) return;
  Rect local;
  GetLocalBounds(local);
  drawn = DrawControlPicture(render, PictureNumber(), local);
}

void TBevelButtonControl::SetValue(int32_t value) {
  fChecked = value == 1;
  SyncWindow();
}

void TBevelButtonControl::SetDisabled(bool disabled) {
  if (disabled == fDisabled) return;
  fDisabled = disabled;
  TTargetControl::SetDisabled(disabled);
  Invalidate();
}

void TBevelButtonControl::DoClick(const QuorvaEvent& event) {
  fChecked = !fChecked;
  SyncWindow();
  Invalidate();
  TTargetControl::DoClick(event);
}

TChasingArrowsControl::TChasingArrowsControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindChasingArrows, bounds) {
  ChasingArrows().push_back(this);
  Create();
}

TChasingArrowsControl::~TChasingArrowsControl() {
  auto& wheels = ChasingArrows();
  wheels.erase(std::remove(wheels.begin(), wheels.end(), this), wheels.end());
}

void TChasingArrowsControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                            std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  title.clear();
  style |= 0xDu;
  fCreateAnswer = true;
}

void TChasingArrowsControl::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = render != nullptr;
  if (render == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  const float centreH = (local.left + local.right) / 2.0f;
  const float centreV = (local.top + local.bottom) / 2.0f;
  const int32_t phase = ChasingArrowsPhase();
  render->SaveState();
  render->PenNormal();
  render->SetPenSize(2, 2);
  for (int32_t spoke = 0; spoke < 12; ++spoke) {
    // Spoke 0 points up; the wheel turns clockwise, so the spokes just
    // behind the phase are the darkest of the trail.
    const int32_t behind = (phase - spoke + 12) % 12;
    const uint16_t grey = static_cast<uint16_t>(behind * 0xD0D0 / 11);
    render->SetForeColor(RGBColor{grey, grey, grey});
    const double angle = spoke * 3.14159265358979 / 6.0;
    const float dh = static_cast<float>(std::sin(angle));
    const float dv = static_cast<float>(-std::cos(angle));
    render->DoDrawLine(centreH + 4 * dh, centreV + 4 * dv, centreH + 9 * dh, centreV + 9 * dv);
  }
  render->RestoreState();
}

void InvalidateChasingArrows() {
  ++gChasingTicks;
  for (TChasingArrowsControl* wheel : ChasingArrows()) wheel->Invalidate();
}

int32_t ChasingArrowsPhase() { return static_cast<int32_t>(gChasingTicks % 12); }

size_t ChasingArrowsCount() { return ChasingArrows().size(); }
