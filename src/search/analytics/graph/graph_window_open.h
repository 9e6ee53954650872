#pragma once
// Opening a hit-graph window: for a search (the analytics popup and the
// toolbar's Analytics menu) or from a session, with its view shown and the
// graph computed for it.

#include <cstdint>

class TByteBuffer;
class TDocument;
class TNewGraphDoc;
class TStatInfo;
struct TSessionOpenRequest;

// A graph of the kind (below 2: along the text) following the search of
// info, in the workspace an analysis window joins; nil when none opens.
TDocument* OpenGraphWindow(TStatInfo* info, int16_t kind);
// The window's view placed and the graph computed and laid out in it.
void ShowGraphView(TNewGraphDoc* doc);
// Record 17 read and its window shown.
bool OpenGraphSessionRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                            const TSessionOpenRequest& request, bool& ok, TDocument*& made);
// Document kind 4 is shown by the graph view.
void RegisterGraphDocView();
