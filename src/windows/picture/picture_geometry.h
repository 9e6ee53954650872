#pragma once
// Arithmetic of picture-like windows that needs no document: aspect fitting,
// offset clamping, the hand-scroll cut, the zoom ladder in steps of the
// fourth root of 2, pinch offsets and the window names made from captions.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

// The fourth root of 2 as the zoom ladder keeps it (a single).
inline constexpr float kZoomStep = 1.1892071f;
inline constexpr float kMinPictureZoom = 0.25f;
inline constexpr float kMaxPictureZoom = 4.0f;
// Scroll bars move in steps of this many pixels.
inline constexpr int32_t kPictScrollUnit = 16;

// Rounding half away from zero.
int32_t RoundAway(double value);

// Grows r about its centre to the width-to-height ratio of reference.
void FitRectToAspect(const Rect& reference, Rect& r);

// The offset kept within 0 .. 16 x maximum.
int32_t ClampOffsetToBar(int32_t offset, int32_t barMaximum);

// The part of a hand-scroll move d that keeps offset - d within
// 0 .. 16 x maximum.
int32_t CutHandScrollDelta(int32_t offset, int32_t d, int32_t barMaximum);

// The base scale for a picture whose larger side is largerSide pixels: a
// power of the zoom step bringing that side near 50 pixels, never below 0.5.
float BaseScaleForPicture(int32_t largerSide);

float ClampPictureZoom(float zoom);

// An offset after a pinch from previousZoom to zoom about p (relative to the
// content's corner): the point stays under the fingers.
int32_t PinchOffset(int32_t offset, int32_t p, float zoom, float previousZoom);

// Removes a leading figure label ("Fig. 3. ", "FIGURE 12 ", "Plate 4: ")
// from a MacRoman caption. A caption that would become empty stays whole.
void StripFigureLabel(std::string& text);

// Cuts a name longer than 31 characters at the last blank at or before
// character 31 and appends the ellipsis (MacRoman 201); a name without such
// a blank keeps its first 31 characters.
void ShortenPictureWindowName(std::string& name);

// The window name made from a tool caption (MacRoman): the first 127
// characters without their label, tabs and non-breaking blanks made
// blanks, trimmed; with a title, "title: caption" (no prefix for an empty
// title); then shortened and returns made blanks.
std::string PictureNameFromCaption(const std::string& caption, const std::string& articleTitle);
