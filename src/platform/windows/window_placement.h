#pragma once
// Moving, sizing, maximising, titling and invalidating windows in view units.
// The operations themselves are members of TQuorvaWindow (window.h); this
// header holds the free helpers that go with them.

#include <cstdint>
#include <string>

#include "platform/drawing/geometry.h"

class TNativeWindow;
class TPath;
class TQuorvaWindow;

// Frame metrics of a sizable window with a caption, in pixels.
struct TFrameMetrics {
  int32_t cxFrame = 8;
  int32_t cyFrame = 8;
  int32_t cyCaption = 23;
  int32_t cyMenu = 20;
  int32_t cxDlgFrame = 3;
  int32_t cyDlgFrame = 3;
};
extern TFrameMetrics gFrameMetrics;

// The frame extras SetContentSize and MoveWindowTo last computed (pixels).
extern int32_t gFrameExtraV;
extern int32_t gFrameExtraH;

void WindowRectToContentRect(const TRect& window, TRect& content);
void ContentRectToWindowRect(const TRect& content, TRect& window);
// Index 1 or more: entry index of list 1900 translated (kind 2); otherwise the
// given text.
void GetWindowListTitle(int16_t index, const std::u16string& text, std::u16string& title);

// When the path has a region: closes the path (pending points join the region)
// and gives the window that shape; the window then shows only the shape.
void SetWindowShapeFromPath(TQuorvaWindow* window, TPath* path, bool redraw);
