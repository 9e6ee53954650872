#pragma once
// Gradient descriptions kept per slot, so shapes painted on every redraw reuse
// the same objects instead of making new ones each time.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/obj.h"

class TGradientInfo;

class TGradientCacher : public TObj {
 public:
  TGradientCacher();
  ~TGradientCacher() override;

  // Slot (1-based) made on first use with the clipped or the plain preset; a
  // filled slot comes back unchanged, whatever clipped says. Slot numbers
  // below 1 answer nil.
  TGradientInfo* GetGradient(int16_t slot, bool clipped);
  // The list's length and whether a slot holds a gradient yet.
  int32_t SlotCount() const { return static_cast<int32_t>(fGradients.size()); }
  bool SlotFilled(int16_t slot) const;

 private:
  std::vector<std::unique_ptr<TGradientInfo>> fGradients;
};
