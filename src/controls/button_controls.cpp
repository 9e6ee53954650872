#include "controls/button_controls.h"

#include <algorithm>
#include <cmath>

#include "controls/control_pictures.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"

TButtonControl::TButtonControl(TQuorvaView* parent, const TButtonItemInfo& info, const Rect& bounds,
                               int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindButton, bounds) {
  fSmall = info.fSmall;
  fDefault = info.fDefault;
  fText = MacRomanToUStr(info.fTitle);
  Create();
}

void TButtonControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                     std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "BUTTON";
  title = fText;
  style |= 0x10000u | (fDefault ? 1u : 0u);
}

void TButtonControl::SetDefault(bool isDefault) {
  fDefault = isDefault;
  SyncWindow();
}

bool TButtonControl::GetIdealSize(bool exact, int32_t& width, int32_t& height) {
  // An average of 7 units a character, 12 of margin.
  width = static_cast<int32_t>(fText.size()) * 7 + 12;
  height = exact ? (fSmall ? 18 : 20) : 0;
  if (!exact) width -= fBounds.right - fBounds.left;
  return width > 0;
}

TRadioControl::TRadioControl(TQuorvaView* parent, const TRadioButtonItemInfo& info, const Rect& bounds,
                             int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindRadio, bounds) {
  fText = MacRomanToUStr(info.fTitle);
  if (info.fRadioGroupItem != 0) {
    fGroup = dynamic_cast<TRadioGroupControl*>(FindItemControl(parent, info.fRadioGroupItem));
  }
  if (fGroup != nullptr) {
    // The group holds its members and frees them with itself.
    RemoveFromParentList();
    fGroup->AddMember(this);
  }
  Create();
}

void TRadioControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                    std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "BUTTON";
  title = fText;
  style = fFirstOfGroup ? (style | 0x2009u | 0x10000u) : (0x40000000u | 0x2009u);
}

void TRadioControl::SetValue(int32_t value) {
  fValue = value != 0 ? 1 : 0;
  SyncWindow();
}

void TRadioControl::DoClick(const QuorvaEvent& event) {
  SetValue(1);
  if (fGroup == nullptr) {
    // No group to speak for it: the button reports its own item.
    ControlHit(this, event);
    return;
  }
  TQuorvaViewList* members = fGroup->GetChildren();
  for (int32_t i = 1; members != nullptr && i <= members->Count(); ++i) {
    auto* other = dynamic_cast<TRadioControl*>(members->GetView(i));
    if (other != nullptr && other != this) other->SetValue(0);
  }
  fGroup->fClicked = this;
  fGroup->DoClick(event);
}

TRadioGroupControl::TRadioGroupControl(TQuorvaView* parent, const TControlItemInfo&, int16_t width,
                                       int16_t height, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindRadioGroup, MakeRect(0, 0, width, height)) {
  fWindowlessClick = true;
}

void TRadioGroupControl::AddMember(TRadioControl* radio) {
  if (GetChildren()->Count() == 0) radio->fFirstOfGroup = true;
  GetChildren()->AddUnique(radio);
}

void TRadioGroupControl::Show(bool visible) {
  fHidden = !visible;
  TQuorvaViewList* members = GetChildren();
  for (int32_t i = 1; members != nullptr && i <= members->Count(); ++i) {
    if (auto* c = dynamic_cast<TControl*>(members->GetView(i))) c->Show(visible);
  }
}

int32_t TRadioGroupControl::GetValue() {
  TQuorvaViewList* members = GetChildren();
  for (int32_t i = 1; members != nullptr && i <= members->Count(); ++i) {
    auto* c = dynamic_cast<TControl*>(members->GetView(i));
    if (c != nullptr && c->GetValue() != 0) return i;
  }
  return 0;
}

void TRadioGroupControl::DoClick(const QuorvaEvent& event) {
  fWindowlessClick = true;
  TTargetControl::DoClick(event);
}

TCheckBoxControl::TCheckBoxControl(TQuorvaView* parent, const TCheckBoxItemInfo& info, const Rect& bounds,
                                   int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindCheckBox, bounds) {
  fText = MacRomanToUStr(info.fTitle);
  fValue = info.fValue != 0 ? 1 : 0;
  Create();
}

void TCheckBoxControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                       std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "BUTTON";
  title = fText;
  style |= 0x10003u;  // auto check box, tab stop
}

void TCheckBoxControl::SetValue(int32_t value) {
  fValue = value != 0 ? 1 : 0;
  SyncWindow();
}

void TCheckBoxControl::NativeToggled(bool checked) {
  fValue = checked ? 1 : 0;
  QuorvaEvent event = BlankEvent();
  DoClick(event);
}

TDiscloseTriangleControl::TDiscloseTriangleControl(TQuorvaView* parent, const Rect& bounds,
                                                   int32_t itemNumber, int16_t picture)
    : TTargetControl(parent, itemNumber, kKindDisclosure, bounds) {
  fClosedPicture = picture == 100 ? 11003 : (picture == 101 ? 11004 : picture);
  Create();
}

void TDiscloseTriangleControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                               std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "BUTTON";
  title.clear();
  style |= 0x10000u;
}

void TDiscloseTriangleControl::SetValue(int32_t value) {
  // Only 1 opens it.
  fValue = value == 1 ? 1 : 0;
  SyncWindow();
}

void TDiscloseTriangleControl::DoClick(const QuorvaEvent& event) {
  SetValue(fValue == 0 ? 1 : 0);
  TTargetControl::DoClick(event);
}

TTriangleIcon::TTriangleIcon(bool small)
    : fSmall(small), fClosedPicture(small ? 11001 : 11003), fOpenPicture(small ? 11002 : 11004) {}

TTriangleIcon* TTriangleIcon::CreateCopy() const {
  auto* copy = new TTriangleIcon(fSmall);
  copy->fClosedPicture = fClosedPicture;
  copy->fOpenPicture = fOpenPicture;
  return copy;
}

void TTriangleIcon::Draw(bool open, const Rect& r, TRender* render) const {
  DrawF(open, BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, render);
}

void TTriangleIcon::DrawF(bool open, const BWRect& r, TRender* render) const {
  if (render == nullptr) return;
  const Rect whole{static_cast<int16_t>(std::floor(r.top)), static_cast<int16_t>(std::floor(r.left)),
                   static_cast<int16_t>(std::ceil(r.bottom)), static_cast<int16_t>(std::ceil(r.right))};
  if (DrawControlPicture(render, open ? fOpenPicture : fClosedPicture, whole)) return;
  const int32_t side = std::min({static_cast<int32_t>(r.right - r.left), static_cast<int32_t>(r.bottom - r.top),
                                 fSmall ? 8 : 10});
  if (side < 2) return;
  const float left = std::floor((r.left + r.right - side) / 2);
  const float top = std::floor((r.top + r.bottom - side) / 2);
  RGBColor ink{};
  GetThemeBkgrColor(8, true, ink);
  render->SaveState();
  render->SetForeColor(ink);
  // One strip per step, each one unit shorter at both ends than the last.
  for (int32_t step = 0; step < side / 2; ++step) {
    const float from = static_cast<float>(step);
    const float to = static_cast<float>(side - step);
    if (open) {
      render->PaintRectF(BWRect{left + from, left + to, top + step + static_cast<float>(side / 4), top + step + 1 + static_cast<float>(side / 4)});
    } else {
      render->PaintRectF(BWRect{left + step + static_cast<float>(side / 4), left + step + 1 + static_cast<float>(side / 4), top + from, top + to});
    }
  }
  render->RestoreState();
}
