#pragma once
// What the document layer reads from and asks of the application layer and the
// workspace windows: the shared click and scrolling flags, the pending source
// click, the slide show, window tabs and zoomed zones, and the mouse. The
// layers above install the hooks; a nil hook answers the neutral value.

#include <cstdint>

#include "foundation/rect_record.h"

class TQuorvaHybrid;
class TQuorvaModel;
class TRender;
class TTargetDocument;
class TWindow;

// Flags and values the application layer keeps and the document timers set,
// clear or read.
struct TDocumentLayerState {
  bool holdClick = false;         // a click is being held for the instant details
  bool holdClickShown = false;    // the held click showed the instant details
  bool smoothScrolling = false;   // a smooth-scrolling timer runs
  bool smoothScrollDone = false;  // its companion flag
  bool keepWindowOrder = false;   // the About box keeps the windows' order
  // The source click waiting for the double-click time to pass.
  TQuorvaModel* sourceClickDoc = nullptr;
  bool sourceClickFlag = false;
  int32_t sourceClickValues[2] = {0, 0};
};
extern TDocumentLayerState gDocumentLayerState;

struct TDocumentLayerHooks {
  // The mouse in the document's main view, in view units; false when unknown.
  bool (*mouseInView)(TTargetDocument* document, Point& p) = nullptr;
  // The modifier keys held now.
  void (*currentModifiers)(bool& shift, bool& control, bool& alt) = nullptr;
  // The application's slide show runs / ends it.
  bool (*slideShowActive)() = nullptr;
  void (*endSlideShow)() = nullptr;
  // The front window, its zoomed zone (nil when none), and the step to the
  // next (or, backward, previous) tab with wrapping.
  TWindow* (*frontWindow)() = nullptr;
  TQuorvaHybrid* (*zoomedZone)(TWindow* window) = nullptr;
  void (*selectNextTab)(TWindow* window, bool backward) = nullptr;
  // The system's double-click time in milliseconds.
  int32_t (*doubleClickTime)() = nullptr;
  // Removes a freed document's window from the platform's window tables.
  void (*forgetWindow)(TTargetDocument* document) = nullptr;
  // Lets the application handle pending paint messages once.
  void (*processPaintMessages)() = nullptr;
  // Copies the pixels the document's window shows in r (view units) into the
  // target render at its scale factor.
  void (*copyWindowPixels)(TTargetDocument* document, const Rect& r, TRender* target) = nullptr;
};
extern TDocumentLayerHooks gDocumentLayerHooks;

// The desktop's answers to the hooks above and the window timers on QTimer;
// idempotent.
void InstallQtDocumentLayerHooks();
