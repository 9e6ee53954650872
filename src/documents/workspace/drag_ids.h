#pragma once
// Numbers that stand for documents and windows in the data of a tab or zone
// drag. The drag data outlive the drag's start and may come back from a drag
// that another window or a stale drop delivers, so they never hold an address:
// a number finds its object only while the object is registered.

#include <cstdint>

class TObj;

// The object's number, registering it on first use (never 0).
uint32_t DragIdFor(TObj* object);
// The object registered under the number; nil when there is none.
TObj* DragObjectFor(uint32_t id);
// The object goes: its number no longer finds it.
void ForgetDragId(TObj* object);
