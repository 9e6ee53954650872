#include "controls/quick_entry.h"

#include <algorithm>

#include "controls/scroll_control.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/records/quick_entry.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "foundation/text_convert.h"

namespace {

constexpr int32_t kScrollUnit = 16;
constexpr int32_t kUpKey = 30;
constexpr int32_t kDownKey = 31;
// The headings of the rows' groups, by group.
constexpr int16_t kQuickEntryHeadingStrings = 2839;

}  // namespace

TQuickEntryMetrics QuickEntryRowHeight(int32_t size) {
  switch (size) {
    case 1: return {12, 7, 8, -1};
    case 2: return {14, 8, 9, 2};
    case 3: return {16, 8, 10, 5};
    case 5: return {21, 12, 14, 13};
    case 6: return {26, 14, 18, 22};
    case 7: return {34, 20, 24, 36};
    default: return {17, 10, 12, 6};
  }
}

TQuickEntryControl::TQuickEntryControl(TQuorvaView* parent, int16_t scrollBarItem, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindQuickEntry, Rect{0, 0, 10, 10}),
      fScrollItem(scrollBarItem),
      fEntries(std::make_unique<TQuickEntryArray>()) {
  Create();
  fHidden = true;
  TScrollControlItemInfo info;
  info.fMax = 0;
  new TScrollControl(this, info, Rect{0, 0, 10, 16}, fScrollItem);
  Show(true);
  PlaceScrollBars();
}

TQuickEntryControl::~TQuickEntryControl() = default;

void TQuickEntryControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                         std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "QuorvaQuickEntryCtrl";
  fCreateAnswer = true;
}

TQuickEntryMetrics TQuickEntryControl::Metrics() const {
  return QuickEntryRowHeight(static_cast<int32_t>(GetIntSetting(kSettingQuickEntrySize)));
}

TControl* TQuickEntryControl::ScrollBar() const { return GetItemControl(const_cast<TQuickEntryControl*>(this), fScrollItem); }

void TQuickEntryControl::SetFrame(const Rect& r) {
  TTargetControl::SetFrame(r);
  PlaceScrollBars();
}

void TQuickEntryControl::PlaceScrollBars() {
  TControl* bar = ScrollBar();
  if (bar == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  const Rect r{local.top, static_cast<int16_t>(local.right - 16), static_cast<int16_t>(local.bottom - 1), local.right};
  if (EqualRect(r, bar->Bounds())) return;
  bar->SetFrame(r);
  bar->Invalidate();
}

void TQuickEntryControl::Show(bool visible) {
  if (TControl* bar = ScrollBar()) bar->Show(visible && fScrollMaximum > 0);
  TTargetControl::Show(visible);
}

bool TQuickEntryControl::HasFirstText(int32_t row) const {
  std::string text;
  fEntries->GetText1(row, text);
  return !text.empty();
}

void TQuickEntryControl::Select(int32_t row) {
  if (row == fSelected) return;
  const int32_t old = fSelected;
  fSelected = row;
  if (old > 0) RedrawRow(old);
  if (row > 0) RedrawRow(row);
}

void TQuickEntryControl::ResetList(int32_t count) {
  const int32_t rowHeight = Metrics().rowHeight;
  const int32_t total = fEntries->GetCount() * rowHeight;
  const int32_t overflow = total - (fBounds.bottom - fBounds.top);
  fScrollMaximum = overflow / kScrollUnit < -1 ? 0 : overflow / kScrollUnit + 1;
  if (TControl* bar = ScrollBar()) {
    bar->SetMaximum(fScrollMaximum);
    bar->Show(fScrollMaximum > 0 && !IsHidden());
    bar->SetValue(0);
  }
  fOffset = 0;
  fSelected = 0;
  fResetting = true;
  for (int32_t i = 0; i < count; ++i) DoKeyDown(kDownKey, 0, false);
  fResetting = false;
  fChosenByKeys = false;
}

void TQuickEntryControl::DoKeyDown(int32_t key, int32_t, bool) {
  const TQuickEntryMetrics m = Metrics();
  const bool up = key == kUpKey;
  if (up && fSelected <= 1) return;
  const int32_t count = fEntries->GetCount();
  int32_t row = fSelected > 0 ? fSelected : fOffset / m.rowHeight;
  for (row += up ? -1 : 1; row >= 1 && row <= count; row += up ? -1 : 1) {
    if (HasFirstText(row)) break;
  }
  if (row < 1 || row > count) return;
  Select(row);
  if (!fResetting) fChosenByKeys = true;
  const int32_t height = fBounds.bottom - fBounds.top;
  fOffset = std::min(fOffset, (row - 1) * m.rowHeight);
  fOffset = std::max(fOffset, (row + 1) * m.rowHeight - height);
  fOffset = std::max(fOffset, 0);
  fKeySelected = true;
}

bool TQuickEntryControl::HitTest(Point p) {
  Rect local;
  GetLocalBounds(local);
  TControl* bar = ScrollBar();
  if (bar != nullptr && !bar->IsHidden()) local.right = static_cast<int16_t>(local.right - 15);
  return p.v >= local.top && p.v < local.bottom && p.h >= local.left && p.h < local.right;
}

bool TQuickEntryControl::MouseMoved(const QuorvaEvent&, Point p) {
  if (EqualPoint(p, fLastPoint)) return false;
  fLastPoint = p;
  if (!HitTest(p)) {
    if (!fKeySelected && fSelected != 0) {
      fSelected = 0;
      Invalidate();
    }
    return false;
  }
  if (TApplication* app = TheApplication()) app->RefreshInstantDetails();
  const TQuickEntryMetrics m = Metrics();
  const int32_t row = (m.hoverCorrection + p.v + fOffset) / m.rowHeight;
  if (row != fSelected) {
    Select(row);
    fKeySelected = false;
  }
  return true;
}

void TQuickEntryControl::DoClick(const QuorvaEvent& event) {
  fLastPoint = Point{-32768, -32768};
  Point p = event.where;
  GlobalToLocal(p);
  if (MouseMoved(event, p) && HasFirstText(fSelected)) ControlHit(this, event);
}

bool TQuickEntryControl::DoMouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  TControl* bar = ScrollBar();
  if (horizontal != 0 || vertical != 0) {
    fOffset -= vertical;
  } else if (bar != nullptr && event.message == 1) {
    fOffset = bar->GetValue() * kScrollUnit;
  } else {
    fOffset += ScrollEventDelta(event) * kScrollUnit;
  }
  fOffset = std::clamp(fOffset, 0, std::max(0, fScrollMaximum * kScrollUnit));
  if (bar != nullptr) bar->SetValue(fOffset / kScrollUnit);
  if (horizontal == 0 && vertical == 0) {
    // The hover follows the mouse under the moved rows.
    const Point last = fLastPoint;
    fLastPoint = Point{-32768, -32768};
    if (last.v != -32768) MouseMoved(event, last);
  }
  Invalidate();
  return true;
}

void TQuickEntryControl::GetText(std::string& text) {
  text.clear();
  if (fSelected > 0) fEntries->GetText1(fSelected, text);
}

int32_t TQuickEntryControl::GetValue() { return fSelected > 0 ? fEntries->GetValue3(fSelected) : 0; }

int32_t TQuickEntryControl::GetMaximum() { return fSelected > 0 ? fEntries->GetValue1(fSelected) : 0; }

void TQuickEntryControl::RedrawRow(int32_t row) {
  const TQuickEntryMetrics m = Metrics();
  const int32_t bottom = (row - 1) * m.rowHeight - fOffset + 20 + m.rowHeight / 4 + 1;
  Rect local;
  GetLocalBounds(local);
  TControl* bar = ScrollBar();
  if (bar != nullptr && !bar->IsHidden()) local.right = static_cast<int16_t>(local.right - 15);
  InvalidateRect(Rect{static_cast<int16_t>(bottom - m.rowHeight - 2), local.left, static_cast<int16_t>(bottom), local.right});
}

void TQuickEntryControl::DrawRow(TRender& render, int32_t row, int32_t baseline, const Rect& local) {
  int16_t script = 0, insertMode = 0, kind = 0, wordFlag = 0;
  std::string text, label;
  fEntries->GetEntry(row, script, insertMode, kind, wordFlag, text, label);
  const TQuickEntryMetrics m = Metrics();
  const int16_t left = static_cast<int16_t>(local.left + 8);
  if (text.empty() && kind == 0) {
    // A separator between two groups.
    render.SetForeColor(RGBColor{54741, 54741, 54741});
    const auto v = static_cast<float>(baseline - m.rowHeight / 3);
    render.MoveTo(left, v);
    render.LineTo(static_cast<float>(local.right - 8), v);
    return;
  }
  render.SetDefaultFont();
  if (text.empty()) {
    // The group's heading.
    std::u16string heading;
    GetListString(kQuickEntryHeadingStrings, kind, heading);
    render.SetFontSize(m.headingSize);
    render.SetFontStyle(1);
    render.SetForeColor(RGBColor{30000, 30000, 30000});
    render.DrawText(heading, Point{static_cast<int16_t>(baseline), static_cast<int16_t>(local.left + 4)});
    return;
  }
  render.SetFontSize(m.textSize);
  render.SetFontStyle(0);
  const bool selected = row == fSelected;
  render.SetForeColor(selected ? RGBColor{65535, 65535, 65535} : RGBColor{0, 0, 0});
  const std::u16string shown = MacRomanToUStr(text);
  render.DrawText(shown, Point{static_cast<int16_t>(baseline), static_cast<int16_t>(left + 8)});
  if (label.empty()) return;
  int32_t width = 0, height = 0;
  render.MeasureTextInt(shown, width, height);
  render.SetForeColor(selected ? RGBColor{60000, 60000, 60000} : RGBColor{32000, 32000, 32000});
  render.DrawText(MacRomanToUStr(label), Point{static_cast<int16_t>(baseline), static_cast<int16_t>(left + 24 + width)});
}

void TQuickEntryControl::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (fEntries->GetCount() == 0 || IsHidden() || render == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  render->SaveState();
  RGBColor white;
  GetThemeBkgrColor(1, true, white);
  render->SetForeColor(white);
  render->DoPaintRect(local);
  render->SetForeColor(RGBColor{54741, 54741, 54741});
  render->FrameRoundRect(local, 5, 5, 0x0F);
  const TQuickEntryMetrics m = Metrics();
  const int32_t first = std::max(1, fOffset / m.rowHeight);
  const int32_t height = local.bottom - local.top;
  for (int32_t row = first; row <= fEntries->GetCount(); ++row) {
    const int32_t baseline = (row - 1) * m.rowHeight - fOffset + 20;
    if (baseline - m.rowHeight > height) break;
    if (row == fSelected) {
      render->SetForeColor(RGBColor{27499, 40349, 54227});
      render->DoPaintRect(Rect{static_cast<int16_t>(baseline + m.rowHeight / 4 - m.rowHeight), local.left,
                               static_cast<int16_t>(baseline + m.rowHeight / 4), local.right});
    }
    DrawRow(*render, row, baseline, local);
  }
  render->RestoreState();
}
