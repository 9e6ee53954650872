#include "search/construct/gradient_cacher.h"

#include "platform/drawing/render.h"
#include "platform/files/file_types.h"

TGradientCacher::TGradientCacher() = default;

TGradientCacher::~TGradientCacher() = default;

TGradientInfo* TGradientCacher::GetGradient(int16_t slot, bool clipped) {
  if (slot < 1) return nullptr;
  if (static_cast<size_t>(slot) > fGradients.size()) fGradients.resize(static_cast<size_t>(slot));
  std::unique_ptr<TGradientInfo>& entry = fGradients[static_cast<size_t>(slot) - 1];
  if (!entry) entry.reset(clipped ? NewPresetGradientInfo() : NewGradientInfo());
  return entry.get();
}

bool TGradientCacher::SlotFilled(int16_t slot) const {
  return slot >= 1 && static_cast<size_t>(slot) <= fGradients.size() &&
         fGradients[static_cast<size_t>(slot) - 1] != nullptr;
}
