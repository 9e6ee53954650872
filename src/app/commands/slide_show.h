#pragma once
// The slide show steps through the documents of the workspace windows; the
// atlas and timeline submenus open their dialogs; the title areas of a
// document for full-screen layout.

#include <cstdint>

class TDocument;
class TWindow;

// What the slide show is showing (nil before the first step).
struct TSlideShowState {
  uint32_t lastTick = 0;
  TWindow* window = nullptr;
  TDocument* document = nullptr;
  int32_t position = 0;  // 1-based in the window
};
TSlideShowState& SlideShowState();
// Forgets the state (the slide show ended, or a window went).
void ResetSlideShowState();

// Begins or ends the slide show on the window. A window that shows more than
// one ordinary zone cannot start one (the user is told); starting hides every
// other window, ending shows them again. Answers whether it runs now.
bool SetSlideShow(bool on, TWindow* window);

// What the slide show needs of the palettes and the full-screen layout.
struct TSlideShowHooks {
  // The zones of a workspace: the current one over the whole window while
  // the slide show runs, else their saved places.
  void (*layoutZones)(TWindow* window, bool slideShow) = nullptr;
  // The slide-show palette: made when the show starts, closed when it ends.
  void (*makePalette)() = nullptr;
  void (*closePalette)() = nullptr;
  void (*setFullScreen)(TDocument* document, bool on, bool first, bool single) = nullptr;
  // The slide-show palette shows the title of the document shown.
  void (*showSlideTitle)(TDocument* document) = nullptr;
  // Height of a document's entry area, view units.
  int16_t (*entryAreaHeight)(TDocument* document) = nullptr;
  // The get-verses dialog: made when missing, else brought forward.
  void (*showGetVersesDialog)() = nullptr;
  // The map document's own command (atlas item 12) and the timeline dialogs.
  void (*mapDocumentCommand)(TDocument* map) = nullptr;
  void (*showTimelineDialog)(TDocument* timeline, int16_t kind) = nullptr;
  // The kind of the zone that holds the document (0 outside a workspace) and,
  // for a link zone, the search document whose analyses it shows.
  int32_t (*zoneKindOf)(TDocument* document) = nullptr;
  TDocument* (*linkZoneSource)(TDocument* document) = nullptr;
};
extern TSlideShowHooks gSlideShowHooks;

// Moves the slide show to the document's link partner: from a search or
// tool search in an ordinary zone to the window of its link zone, from an
// analysis in a link zone to its search.
void ShowSlideShowPartner(TDocument* document);

void DoAtlasSubmenuChoice(TDocument* document, int16_t item);
void DoTimelineSubmenuChoice(TDocument* document, int16_t item);
