#pragma once
// Clicks and drags on the program's controls become item hits and item
// tracking of the owning model, after its document comes to the front.

class TQuorvaView;
struct QuorvaEvent;

// A control without an item number does nothing; otherwise the owner comes
// forward, the tutorial hears of it, and the model gets the item hit.
void ControlHit(TQuorvaView* control, const QuorvaEvent& event);
// The tutorial hears of it and the model gets the item tracking.
void ControlTrack(TQuorvaView* control, const QuorvaEvent& event);
// Makes the document (or a pane's document) that owns the control the front
// one of its window; the library activates its window's active zone once.
void BringControlOwnerToFront(TQuorvaView* control);
