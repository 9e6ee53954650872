#include "platform/windows/click_count.h"

#include <atomic>

#include "foundation/debug_log.h"

namespace {

TClickSettings DefaultClickSettings() { return TClickSettings(); }

std::atomic<TClickSettings (*)()> gClickSettingsSource{&DefaultClickSettings};

std::atomic<bool> gMessageTimeSet{false};
std::atomic<uint32_t> gMessageTime{0};

// Windows' PtInRect: right and bottom edges are outside.
bool PointInRect(const TRect& r, const TPoint& p) {
  return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
}

}  // namespace

void SetClickSettingsSource(TClickSettings (*source)()) {
  gClickSettingsSource = source != nullptr ? source : &DefaultClickSettings;
}

TClickSettings GetClickSettings() { return gClickSettingsSource.load()(); }

void SetCurrentMessageTime(uint32_t time) {
  gMessageTime = time;
  gMessageTimeSet = true;
}

void ClearCurrentMessageTime() { gMessageTimeSet = false; }

uint32_t GetCurrentMessageTime() {
  if (gMessageTimeSet) return gMessageTime;
  return static_cast<uint32_t>(GetTickCount64ms());
}

TClickManager::TClickManager(TNativeWindow* window) : fWindow(window) {
  const TClickSettings settings = GetClickSettings();
  fDoubleClickTime = settings.fDoubleClickTime;
  fDoubleClickWidth = settings.fDoubleClickWidth;
  fDoubleClickHeight = settings.fDoubleClickHeight;
}

TClickManager::~TClickManager() = default;

void TClickManager::StartSeries(const TPoint& point, uint32_t keyFlags, uint32_t packedPoint) {
  (void)point;
  fClickCount = 0;
  fLastKeyFlags = keyFlags;
  fLastPoint = packedPoint;
  fLastTime = GetCurrentMessageTime();
}

bool TClickManager::InTime(uint32_t now) const {
  // A message time earlier than the last one also counts as in time.
  return now < fLastTime || static_cast<int64_t>(now) - fLastTime <= fDoubleClickTime;
}

void TClickManager::Click(uint32_t keyFlags, uint32_t packedPoint) {
  ClickAt(keyFlags, packedPoint, GetCurrentMessageTime());
}

void TClickManager::ClickAt(uint32_t keyFlags, uint32_t packedPoint, uint32_t messageTime) {
  const TPoint point = UnpackPoint(packedPoint);
  const uint32_t now = messageTime;
  if (!PointInRect(fClickRect, point) || !InTime(now)) {
    StartSeries(point, keyFlags, packedPoint);
    fLastTime = now;
    fClickRect.Left = point.x - 2 * fDoubleClickWidth;
    fClickRect.Right = point.x + 2 * fDoubleClickWidth;
    fClickRect.Top = point.y - 2 * fDoubleClickHeight;
    fClickRect.Bottom = point.y + 2 * fDoubleClickHeight;
  }
  if (PointInRect(fClickRect, point) && InTime(now) && fClickCount < INT16_MAX) ++fClickCount;
  fLastTime = now;
}
