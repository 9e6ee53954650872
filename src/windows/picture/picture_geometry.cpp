#include "windows/picture/picture_geometry.h"

#include <algorithm>
#include <cmath>

int32_t RoundAway(double value) {
  return static_cast<int32_t>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

void FitRectToAspect(const Rect& reference, Rect& r) {
  const int32_t refW = reference.right - reference.left;
  const int32_t refH = reference.bottom - reference.top;
  const int32_t w = r.right - r.left;
  const int32_t h = r.bottom - r.top;
  if (refW <= 0 || refH <= 0 || w <= 0 || h <= 0) return;
  const double ratio = static_cast<double>(refW) / refH;
  const double own = static_cast<double>(w) / h;
  if (own > ratio) {
    const int32_t newH = RoundAway(w / ratio);
    r.top = static_cast<int16_t>((r.top + r.bottom - newH) / 2);
    r.bottom = static_cast<int16_t>(r.top + newH);
  } else {
    const int32_t newW = RoundAway(h * ratio);
    r.left = static_cast<int16_t>((r.left + r.right - newW) / 2);
    r.right = static_cast<int16_t>(r.left + newW);
  }
}

int32_t ClampOffsetToBar(int32_t offset, int32_t barMaximum) {
  const int32_t limit = kPictScrollUnit * std::max<int32_t>(barMaximum, 0);
  return std::clamp(offset, 0, limit);
}

int32_t CutHandScrollDelta(int32_t offset, int32_t d, int32_t barMaximum) {
  const int32_t limit = kPictScrollUnit * std::max<int32_t>(barMaximum, 0);
  if (offset - d < 0) return offset;
  if (offset - d > limit) return offset - limit;
  return d;
}

float BaseScaleForPicture(int32_t largerSide) {
  if (largerSide <= 0) return 1.0f;
  const float s = 50.0f / static_cast<float>(largerSide);
  float b = 1.0f;
  if (s > 1) {
    while (s > b * kZoomStep) b *= kZoomStep;
  } else {
    while (s < b / kZoomStep && b > 0.5001f) b /= kZoomStep;
  }
  return b;
}

float ClampPictureZoom(float zoom) { return std::clamp(zoom, kMinPictureZoom, kMaxPictureZoom); }

int32_t PinchOffset(int32_t offset, int32_t p, float zoom, float previousZoom) {
  if (previousZoom <= 0) return offset;
  const double k = static_cast<double>(zoom) / previousZoom;
  return RoundAway((k - 1) * p + offset * k);
}

namespace {

bool IsSpaceChar(char c) { return c == ' '; }

void EraseFrontAndBlanks(std::string& text, size_t through) {
  size_t end = through;
  while (end < text.size() && IsSpaceChar(text[end])) ++end;
  text.erase(0, end);
}

void StripLeadingLabel(std::string& text) {
  const size_t colon = text.find(':');
  if (colon != std::string::npos && colon < 16) {
    EraseFrontAndBlanks(text, colon + 1);
    return;
  }
  const size_t digit = text.find_first_of("0123456789");
  if (digit == std::string::npos) return;
  size_t end = digit;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // A number that ends the text is the caption itself, not a label.
  if (end < text.size() && text[end] == '.') EraseFrontAndBlanks(text, end + 1);
}

void StripFigureWord(std::string& text) {
  size_t at = text.find("FIGURE");
  size_t length = 6;
  if (at == std::string::npos) {
    at = text.find("FIG");
    length = 3;
  }
  if (at == std::string::npos) return;
  size_t end = at + length + 1;
  while (end < text.size() &&
         (text[end] == ' ' || text[end] == '.' || text[end] == ':' || (text[end] >= '0' && text[end] <= '9')))
    ++end;
  text.erase(0, std::min(end, text.size()));
}

void TrimBlanks(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(0, first);
  text.erase(text.find_last_not_of(' ') + 1);
}

constexpr char kMacEllipsis = static_cast<char>(201);
constexpr char kMacNoBreakSpace = static_cast<char>(202);

}  // namespace

void StripFigureLabel(std::string& text) {
  const std::string original = text;
  StripLeadingLabel(text);
  StripFigureWord(text);
  if (text.find_first_not_of(' ') == std::string::npos) text = original;
}

void ShortenPictureWindowName(std::string& name) {
  constexpr size_t kLongest = 31;
  if (name.size() <= kLongest) return;
  const size_t blank = name.rfind(' ', kLongest - 1);
  // Without a blank to cut at, the first 31 characters stay.
  name.resize(blank == std::string::npos || blank == 0 ? kLongest : blank);
  name += kMacEllipsis;
}

std::string PictureNameFromCaption(const std::string& caption, const std::string& articleTitle) {
  std::string name = caption.substr(0, 127);
  StripFigureLabel(name);
  for (char& c : name)
    if (c == '\t' || c == kMacNoBreakSpace) c = ' ';
  TrimBlanks(name);
  if (!articleTitle.empty()) {
    std::string title = articleTitle;
    StripFigureLabel(title);
    if (title.rfind("The ", 0) == 0) title.erase(0, 4);
    if (title.size() > 10) {
      title.resize(10);
      while (!title.empty() && title.back() == ' ') title.pop_back();
      title += kMacEllipsis;
    }
    const size_t paren = title.find(" (");
    if (paren != std::string::npos && paren > 0) title.resize(paren);
    if (!title.empty()) name = title + ": " + name;
  }
  ShortenPictureWindowName(name);
  for (char& c : name)
    if (c == '\r') c = ' ';
  return name;
}
