#pragma once
// A render that draws into an off-screen 32-bit picture instead of a window:
// views or parts of windows rendered for copying, saving, previews and drag
// images, and the drag cursors that show dragged content under the pointer.
// The picture lives on the toolkit side (bitmap_render_qt.cpp).

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/rect_record.h"
#include "platform/windows/cursors.h"
#include "platform/drawing/render.h"

class TBitMapRender : public TRender {
 public:
  // No picture yet; background white; drawing not begun.
  TBitMapRender();
  // Ends drawing when it has begun; the picture goes with the object.
  ~TBitMapRender() override;
  std::string ClassName() const override { return "TBitMapRender"; }

  // Makes the picture for r (view units of the source's window) at the last
  // scale factor any render computed, takes over the source's owner and
  // window, clears it to transparent and begins drawing. failed is cleared
  // (it stays clear: the picture always exists afterwards).
  void Setup(TRender* source, const Rect& r, bool& failed);
  // Ends drawing when it has begun.
  void EndBitmapDraw();
  // Start of the pixels (32-bit premultiplied BGRA, rows GetStride() apart).
  // The first call ends drawing and keeps the pointer; nil without a picture.
  uint8_t* LockPixels();
  int32_t GetStride() const { return fStride; }
  // The picture's size in pixels at 0,0.
  void GetDrawingBounds(Rect& r) override;
  // Copies what the source's window shows in r into the picture.
  void CopyFromWindow(const Rect& r, TRender* source);
  // Builds the six drag cursors from the dragged area r (view units) with the
  // pointer at sourcePoint: with copy the picture is made from the window
  // first, else it holds what the caller drew. Answers true.
  bool BuildDragCursors(TRender* source, const Point& sourcePoint, const BWRect& r, bool copy);

  // The picture (nil before Setup); a copy that stays valid after the render
  // goes.
  std::shared_ptr<TBitmapSource> CopyBitmap() const;
  bool DrawingBegun() const { return fDrawingBegun; }
  // The area of the source window the picture covers, device pixels.
  const Rect& BitmapRect() const { return fBitmapRect; }
  int32_t PixelWidth() const;
  int32_t PixelHeight() const;

  struct TImpl;

 private:
  void BeginBitmapDraw();

  Rect fBitmapRect;
  std::unique_ptr<TImpl> fImpl;  // the picture and its target
  bool fPixelsLocked = false;
  uint8_t* fPixels = nullptr;
  int32_t fStride = 0;
  bool fDrawingBegun = false;
};

// The cursor numbers that get a drag cursor, in the order they are built.
inline constexpr std::array<int16_t, 6> kDragCursorNumbers = {132, 134, 138, 139, 201, 209};
// Drawn height of a cursor picture on a drag cursor, pixels:
// 10 * (last scale factor div 48).
int32_t DragCursorSize();
// The drag cursor of a number (0 when none was built).
TCursorHandle GetDragCursor(int16_t number);
// Stores a drag cursor, freeing the one it replaces.
void SetDragCursor(int16_t number, TCursorHandle cursor);
// Frees all drag cursors (shut-down).
void FreeDragCursors();
// The pointer's spot in the dragged picture, pixels: the source point less the
// rectangle's rounded top-left, at the scale factor.
Point DragHotSpot(const Point& sourcePoint, const BWRect& r, int32_t scale);
