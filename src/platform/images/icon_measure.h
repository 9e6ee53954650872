#pragma once
// Measuring and releasing native icons, and counting the strings of a list.

#include <cstdint>

#include "platform/images/icon_cache.h"

// What the toolkit does with an icon handle; the toolkit layer installs it.
struct TIconHandleOps {
  // The icon's picture size in pixels; false when it cannot be read.
  bool (*size)(TIconHandle icon, int32_t& width, int32_t& height) = nullptr;
  void (*destroy)(TIconHandle icon) = nullptr;
};
extern TIconHandleOps gIconHandleOps;

// Width and height stay unchanged when the icon cannot be measured.
void GetIconSize(TIconHandle icon, int16_t& width, int16_t& height);
// Destroys a non-zero icon and sets the variable to 0.
void DestroyIconAndNil(TIconHandle& icon);

// The last string number of a list counting 1, 2, 3 ... up to the first one
// missing; 0 for an empty or unknown list.
void CountListStrings(int16_t listId, int16_t& count);
int16_t CountListStrings(int16_t listId);
