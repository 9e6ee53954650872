#include "search/analytics/link_band.h"

#include "framework/documents/item_operations.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/files/file_types.h"

TLinkBandControl::TLinkBandControl(TQuorvaView* parent)
    : TTargetControl(parent, kLinkBandItem, kKindLinkBand, Rect{0, 0, 23, 100}) {
  Create();
}

void TLinkBandControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                       std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "QuorvaOwnerControl";
}

void TLinkBandControl::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  const bool active = fParent == nullptr || fParent->IsActive();
  const auto line = static_cast<int16_t>(local.bottom - 1);
  PaintRectColorKind(*render, Rect{local.top, local.left, line, local.right}, active);
  DrawThemedLine(render, line, local.left, line, local.right, true);
}

TLinkBandControl* PlaceLinkBand(TQuorvaView* view, const Rect& local) {
  if (view == nullptr) return nullptr;
  auto* band = dynamic_cast<TLinkBandControl*>(FindItemControl(view, kLinkBandItem));
  if (band == nullptr) band = new TLinkBandControl(view);
  SetItemLocalFrame(view, kLinkBandItem, local);
  if (band->IsHidden()) band->Show(true);
  band->Invalidate();
  return band;
}
