#pragma once
// Dragging tabs and zones in workspace windows: where a drop would land, the
// caret and band shown while dragging, and the moves and copies a drop makes.
// A move removes its source only once the copy exists where it was dropped.

#include <cstdint>

#include "documents/workspace/workspace.h"

// What the drag loop draws and erases for a tab or zone drag.
struct TTabDropFeedback {
  Rect fEraseRect;
  Rect fDrawRect;
  bool fErase = false;
  bool fDraw = false;
  bool fLeaving = false;  // the drag no longer applies to this window
  bool fFinal = false;    // the drag has ended
  bool fDrawnIsCaret = false;
  bool fDrawnIsSplit = false;
  bool fErasedIsCaret = false;
  bool fErasedIsSplit = false;
};

// The band thicknesses of a content rectangle: 15 % of its width and height,
// rounded and made even.
void GetDropBandThickness(const Rect& content, int32_t& horizontal, int32_t& vertical);
// The drop target under a point (window coordinates).
TDropTarget FindDropTarget(TZoneManager* root, TWorkspace* window, Point p);
// Whether a drop there would change anything. source is the window the drag
// started in; document nil for a zone drag.
bool IsEffectiveDrop(TWorkspace* window, TZoneManager* node, TWorkspace* source, bool outer, int16_t side,
                     int32_t index, TDocument* document);
bool HaveSameLinkedObject(TZone* a, TZone* b);

// The drops, points in window coordinates of the window that receives them.
void DropTab(TWorkspace* window, TDocument* document, Point p);
void DropZone(TWorkspace* window, TWorkspace* source, Point p);
void MergeZoneIntoZone(TZone* target, TWorkspace* source, Point p);
void DropSplit(TWorkspace* window, TWorkspace* source, TDocument* document, Point p);
void NewZoneForTab(TWorkspace* window, TWorkspace* source, TDocument* document, int16_t side, bool copy,
                   bool outer, TZoneManager* node, int32_t index, Point p);
void MoveZoneTo(TWorkspace* window, TWorkspace* source, int32_t index, int16_t side, bool copy, bool outer,
                TZoneManager* node);
void MoveZoneWithinNode(TWorkspace* window, TZoneManager* node, int32_t position, int32_t index);
void MoveTabWithinZone(TZone* zone, TDocument* document, Point p);
// False when nothing moved (it does not fit, or no copy was made).
// The document's own copy of itself as the tab at position of the zone;
// nil when no copy arrived there.
TDocument* DuplicateIntoZone(TDocument* document, TZone* target, int32_t position);
bool MoveTabToZone(TZone* source, TWorkspace* window, TDocument* document, bool copy, TZone* target, Point p);

// The caret's rectangle before a tab of a strip (window coordinates).
Rect TabCaretRect(const TZone* zone, int32_t position);
// The feedback of a tab or zone drag over the window.
void ShowTabDropFeedback(TWorkspace* window, TTabDropFeedback& feedback, bool zoneDrag, Point p);

// The document or workspace a drag's number stands for, while it still lives
// in a workspace window; nil otherwise.
TDocument* DraggedDocument(uint32_t id);
TWorkspace* DraggedWorkspace(uint32_t id);
