#include "platform/drawing/bitmap_render.h"

#include <map>

#include "platform/drawing/view_units.h"

namespace {

std::map<int16_t, TCursorHandle>& DragCursorTable() {
  static std::map<int16_t, TCursorHandle> table;
  return table;
}

}  // namespace

int32_t DragCursorSize() { return 10 * (gLastScaleFactor / 48); }

TCursorHandle GetDragCursor(int16_t number) {
  auto& table = DragCursorTable();
  auto it = table.find(number);
  return it != table.end() ? it->second : 0;
}

void SetDragCursor(int16_t number, TCursorHandle cursor) {
  auto& table = DragCursorTable();
  TCursorHandle old = GetDragCursor(number);
  if (old != 0 && old != cursor && InputSystem() != nullptr) InputSystem()->FreeCursor(old);
  if (cursor == 0) {
    table.erase(number);
  } else {
    table[number] = cursor;
  }
}

void FreeDragCursors() {
  for (int16_t number : kDragCursorNumbers) SetDragCursor(number, 0);
}

Point DragHotSpot(const Point& sourcePoint, const BWRect& r, int32_t scale) {
  int32_t h = sourcePoint.h - RoundSingleToInt(r.left);
  int32_t v = sourcePoint.v - RoundSingleToInt(r.top);
  return Pt(int16_t(ViewToDevice(h, scale)), int16_t(ViewToDevice(v, scale)));
}
