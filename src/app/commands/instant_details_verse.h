#pragma once
// The verse the instant details show for a document under the mouse: the
// details window's own when it is on screen, else one the document's view
// (or the pane under the mouse) fills. The last one filled is kept until the
// next.

#include <cstdint>

class TDocument;
class TQuorvaView;
class TSingleVerse;
struct QuorvaEvent;

struct TInstantDetailsVerseHooks {
  // The instant-details window's document when it is on screen (nil: none).
  TDocument* (*detailsOnScreen)() = nullptr;
  // The verse a details window shows (nil: none).
  const TSingleVerse* (*detailsVerse)(TDocument* details) = nullptr;
  // The view of the pane under the event's point and the pane's own event
  // argument; nil when no pane is there.
  TQuorvaView* (*paneViewAt)(TDocument* document, const QuorvaEvent& event, intptr_t& paneEvent) = nullptr;
};
extern TInstantDetailsVerseHooks gInstantDetailsVerseHooks;

// True when a verse with at least one character was obtained.
bool UpdateInstantDetailsFor(TDocument* document, TDocument* detailsWindow, bool noSearch, const QuorvaEvent& event);
// The verse the last fill made (nil before the first).
const TSingleVerse* LastInstantDetailsVerse();
