#include "highlights/pen/pen_tracker.h"

#include "framework/application/application.h"
#include "highlights/pen/pen_overlay_control.h"
#include "highlights/pen/pen_stroke.h"
#include "highlights/undo/hilite_undo.h"

TPenHilite::TPenHilite(TPenOverlayHost* host, TPenStrokeTarget* target, bool sideOffset)
    : fHost(host), fTarget(target), fSideOffset(sideOffset) {}

void TPenHilite::BeginStroke(PointF point, bool convert) {
  if (fHost != nullptr) fOverlay = fHost->ShowOverlay(fSideOffset, convert);
  TrackStroke(point);
}

void TPenHilite::TrackStroke(PointF point) {
  if (fOverlay != nullptr) fOverlay->AddStrokePoint(point, fSideOffset);
}

bool TPenHilite::EndStroke() {
  bool made = false;
  if (fOverlay != nullptr && fTarget != nullptr) {
    int32_t unit = 0;
    made = RecognizePenStroke(fOverlay->fRecognitionPoints, *fTarget, unit);
    if (made) {
      if (fPenUndo != nullptr) fPenUndo->CaptureState(true);
      fPenUndo = nullptr;
      WriteHiliteFileReported();
      if (TApplication* app = TheApplication()) app->RedrawHighlights(0);
    }
  }
  // The overlay goes whether or not a record was made.
  if (fHost != nullptr && fOverlay != nullptr) fHost->RemoveOverlay();
  fOverlay = nullptr;
  return made;
}
