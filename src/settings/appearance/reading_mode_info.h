#pragma once
// What a window puts aside when it enters reading mode and restores when it
// leaves: a value, an object it does not own, a rectangle and a copy of the
// pane display options.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TPaneDisplayRec;

class TReadingModeSaveInfo : public TObj {
 public:
  TReadingModeSaveInfo();
  // Frees the display copy; the saved object is left alone.
  ~TReadingModeSaveInfo() override;

  int32_t savedValue = 0;
  TObj* savedObject = nullptr;  // borrowed
  Rect savedRect{};
  std::unique_ptr<TPaneDisplayRec> savedDisplay;
  bool savedFlag1 = false;
  bool savedFlag2 = false;
};
