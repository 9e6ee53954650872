#pragma once
// The event-loop turn's helpers other units use.

#include <cstdint>

class TDocument;
class TWindow;

// The document a menu command or command event is aimed at: the pinned
// command document, else the window's current document (a workspace: its
// active zone's front document).
TDocument* GetCommandDocument(TWindow* window);
// The pending command codes the turn itself runs (the others wait for the
// code that posted them).
bool IsTurnCommandEvent(int16_t code, int16_t first);
