#pragma once
// Tiling and cascading the program's windows on the screen's work area, and
// showing hidden windows again. The tile layout is worked out apart from the
// windows so that it can be checked on its own.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"

struct TTileWindow {
  int32_t fWeight = 1;
  int32_t fMinWidth = 160;
  int32_t fMinHeight = 130;
};

struct TTilePlace {
  // Index of the window in the input.
  int32_t fWindow = 0;
  int32_t fLeft = 0;
  int32_t fTop = 0;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
};

// The places of the windows on the work area, heaviest first; false (and no
// places) when their rows do not fit its height.
bool LayOutTiles(const std::vector<TTileWindow>& windows, const Rect& workArea, std::vector<TTilePlace>& places);

// Alert of windows that do not fit.
constexpr int16_t kTileAlertList = 7500;
constexpr int16_t kTileAlert = 54;

// The commands: visible windows with a document of a kind above 0 (or none)
// tile; visible windows cascade from the last of the list; hidden ones come
// back from the last collected to the first.
void TileWindows();
void CascadeWindows();
void ShowHiddenWindows();
