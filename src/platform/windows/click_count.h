#pragma once
// Counting successive mouse clicks on one native window, so that views can tell
// single, double and triple clicks apart. Each native control window owns one;
// its mouse-down handler calls Click and then reads the count.

#include <cstdint>

#include "foundation/obj.h"
#include "platform/drawing/geometry.h"

class TNativeWindow;

// The system's double-click time and rectangle size.
struct TClickSettings {
  int32_t fDoubleClickTime = 500;  // milliseconds
  int32_t fDoubleClickWidth = 4;   // pixels
  int32_t fDoubleClickHeight = 4;
};
// Where the settings come from (the toolkit side installs its own); nil
// restores the defaults above.
void SetClickSettingsSource(TClickSettings (*source)());
TClickSettings GetClickSettings();

// The time of the mouse message being handled, in milliseconds; the toolkit
// side sets it from each event. Until set it follows a monotonic clock.
void SetCurrentMessageTime(uint32_t time);
void ClearCurrentMessageTime();
uint32_t GetCurrentMessageTime();

// A point packed as in a mouse message: horizontal in the low 16 bits, vertical
// in the high 16 bits, both signed.
constexpr uint32_t PackPoint(int32_t h, int32_t v) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(h))) |
         (static_cast<uint32_t>(static_cast<uint16_t>(v)) << 16);
}
constexpr TPoint UnpackPoint(uint32_t packed) {
  return TPoint{static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}

class TClickManager : public TObj {
 public:
  // Reads the double-click settings; empty click rectangle, count 0.
  explicit TClickManager(TNativeWindow* window);
  ~TClickManager() override;

  // Count 0; keeps the key flags, the packed point and the current message time.
  void StartSeries(const TPoint& point, uint32_t keyFlags, uint32_t packedPoint);
  // Counts a click at the current message time; read the count afterwards.
  void Click(uint32_t keyFlags, uint32_t packedPoint);
  // The same with the message time given.
  void ClickAt(uint32_t keyFlags, uint32_t packedPoint, uint32_t messageTime);

  int16_t GetClickCount() const { return fClickCount; }
  TNativeWindow* GetWindow() const { return fWindow; }
  const TRect& GetClickRect() const { return fClickRect; }

  int32_t fDoubleClickTime = 0;
  int32_t fDoubleClickWidth = 0;
  int32_t fDoubleClickHeight = 0;
  TRect fClickRect;
  TNativeWindow* fWindow = nullptr;
  uint32_t fLastPoint = 0;
  uint32_t fLastKeyFlags = 0;
  uint32_t fLastTime = 0;
  int16_t fClickCount = 0;

 private:
  bool InTime(uint32_t now) const;
};
