#pragma once
// One pen stroke over a pane, from mouse down to mouse up: the overlay shows
// it while it is drawn, and at the end it becomes a pen record (or an
// arrowhead) through the recogniser, is written and redrawn.

#include <cstdint>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TPenHiliteOverlayControl;
class TPenStrokeTarget;
class TProtoHiliteUndo;

// What the tracker needs of the pane's view; the pane layer provides it.
class TPenOverlayHost {
 public:
  virtual ~TPenOverlayHost() = default;
  // Makes and shows the overlay item over the pane, below its header strip.
  virtual TPenHiliteOverlayControl* ShowOverlay(bool sideOffset, bool convert) = 0;
  virtual void RemoveOverlay() = 0;
};

class TPenHilite : public TObj {
 public:
  TPenHilite(TPenOverlayHost* host, TPenStrokeTarget* target, bool sideOffset);

  void BeginStroke(PointF point, bool convert);
  void TrackStroke(PointF point);
  // True when a record was made (or an arrowhead attached).
  bool EndStroke();
  // The undo entry of the record being made; the record maker sets it.
  void SetPenUndo(TProtoHiliteUndo* undo) { fPenUndo = undo; }
  std::string ClassName() const override { return "TPenHilite"; }

 private:
  TPenOverlayHost* fHost;
  TPenStrokeTarget* fTarget;
  TPenHiliteOverlayControl* fOverlay = nullptr;
  TProtoHiliteUndo* fPenUndo = nullptr;
  bool fSideOffset;
};
