#include "controls/segment_controls.h"

#include <algorithm>

#include "foundation/rect_record.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/geometry.h"
#include "platform/text/string_lists.h"

namespace {
constexpr int16_t kSystemEdge = 2;  // the system's 3-D edge height
constexpr int16_t kControlsStringTable = 2;

// The segments sit side by side at their fixed width, with 5 to spare.
Rect SegmentViewRect(const TSegmentedViewItemInfo& info, const Rect& at) {
  const int32_t count = std::max<int32_t>(0, info.fSegmentCount);
  const int32_t width = count * info.fSegmentWidth + (count > 0 ? 5 : 0);
  const int32_t height = (info.fSmall ? 18 : 20) + 2 * kSystemEdge;
  return MakeRect(at.left, at.top, static_cast<int16_t>(at.left + width), static_cast<int16_t>(at.top + height));
}
}  // namespace

void DecodeSegmentTitles(int16_t textSource, int16_t& listId, int16_t& firstIndex) {
  listId = textSource;
  firstIndex = 1;
}

TSegmentViewControl::TSegmentViewControl(TQuorvaView* parent, const TSegmentedViewItemInfo& info,
                                         const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, info.fStyleFlag ? kKindOwnerDrawnSegmentView : kKindSegmentView,
                     SegmentViewRect(info, bounds)) {
  fOwnerDrawn = info.fStyleFlag;
  fSegmentWidth = info.fSegmentWidth;
  DecodeSegmentTitles(info.fTextSource, fTitleList, fFirstTitle);
  for (int32_t i = 0; i < info.fSegmentCount; ++i) {
    std::u16string title;
    // A missing title leaves its segment empty.
    if (fTitleList != 0) GetListString(fTitleList, static_cast<int16_t>(fFirstTitle + i), title);
    if (!title.empty()) DoLocalizeString(title, kControlsStringTable, title);
    fTitles.push_back(title);
  }
  // Like the native bar, the first segment is chosen once there is one.
  fValue = fTitles.empty() ? 0 : 1;
  Create();
}

void TSegmentViewControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                          std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "SysTabControl32";
  title.clear();
  style |= 0x10100u | (fOwnerDrawn ? 0x2000u : 0u);
  fCreateAnswer = fOwnerDrawn;
}

void TSegmentViewControl::SetValue(int32_t value) {
  fValue = value >= 1 && value <= SegmentCount() ? value : 0;
  SyncWindow();
}

bool TSegmentViewControl::NativeSelected(int32_t index) {
  if (!AcceptsClicks()) return false;
  fValue = index >= 0 && index < SegmentCount() ? index + 1 : 0;
  DoClick(BlankEvent());
  return true;
}

TCustomFrameControl::TCustomFrameControl(TQuorvaView* parent, bool bevel, const Rect& framedRect,
                                         int16_t framedKind, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, bevel ? kKindBevelFrame : kKindFrame, GetFrameRect(framedKind, framedRect)) {
  fBevel = bevel;
  fFramedKind = framedKind;
  Create();
  Show(false);
}

void TCustomFrameControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                          std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  title.clear();
  fCreateAnswer = !fBevel;
  if (fBevel) {
    className = "BUTTON";
    style |= 7u;  // group box
  } else {
    className = "STATIC";
    style |= 13u;  // owner-drawn
  }
}

Rect TCustomFrameControl::GetFrameRect(int16_t kind, const Rect& framed) {
  Rect r = framed;
  if (kind == -107 || kind == kKindStaticUserText) {
    r.top = static_cast<int16_t>(r.top - 1);
    r.left = static_cast<int16_t>(r.left - 1);
    r.bottom = static_cast<int16_t>(r.bottom + 1);
    r.right = static_cast<int16_t>(r.right + 1);
  } else {
    r.top = static_cast<int16_t>(r.top - 8);
    r.left = static_cast<int16_t>(r.left - 1);
    r.bottom = static_cast<int16_t>(r.bottom + 1);
  }
  return r;
}

void TCustomFrameControl::SetFrame(const Rect& framedRect) {
  const Rect r = GetFrameRect(fFramedKind, framedRect);
  if (EqualRect(r, fBounds)) return;
  TTargetControl::SetFrame(r);
}

bool TCustomFrameControl::SetKeyFocus(int16_t, bool focused) {
  if (focused != fFocusRing) Invalidate();
  fFocusRing = focused;
  return true;
}
