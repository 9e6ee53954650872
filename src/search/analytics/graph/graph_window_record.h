#pragma once
// The saved state of a hit-graph window in sessions and workspaces: the
// record kind, the window's display settings (with its kind, zoom step,
// scroll offset and naming flag in them) and, for a graph along the text
// with several plots, the kept plots with their points. Older session
// layouts add the window rectangle.

#include <cstdint>
#include <memory>

#include "foundation/rect_record.h"

class TByteBuffer;
class TFile;
class TGraphPoints;
class TGraphicsDisplayRec;

inline constexpr int32_t kGraphRecordKind = 17;

// The zoom factor as stored: quarter steps of a doubling, ln(zoom) / (ln 2 /
// 4) rounded half away from zero; 2 is step 4.
int16_t GraphZoomNumber(double zoom);
// The factor of a stored step: 2 to the power step / 4.
float GraphZoomFromNumber(int16_t zoomNumber);

struct TGraphWindowRecord {
  TGraphWindowRecord();
  ~TGraphWindowRecord();
  std::unique_ptr<TGraphicsDisplayRec> display;
  // Read only when the display settings say kept plots follow.
  std::unique_ptr<TGraphPoints> kept;
  bool hasRect = false;
  Rect rect;
};

// The record from its kind on: kind 17, the display settings as given, and
// the kept plots when display.hassuperimposedplots is set (kept must then be
// given). Each step does nothing once error is set.
void WriteGraphWindowRecord(TFile* file, const TGraphicsDisplayRec& display, const TGraphPoints* kept, bool& error);

// Reads the record at pos (at its kind) whole before anything is made from
// it. False, with pos unchanged, when the kind is not 17, the record is cut
// short anywhere or its kept plots are damaged; otherwise pos ends past it.
// withRect: the older session layout, four 16-bit values after the block.
bool ReadGraphWindowRecord(const TByteBuffer& buffer, int32_t& pos, bool swap, bool withRect,
                           TGraphWindowRecord& record);
