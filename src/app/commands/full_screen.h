#pragma once
// One document enlarged so that its content fills the screen's work area,
// for the slide show, and put back afterwards. Windows the slide show
// enlarged keep their former frame and toolbar state in one list; a window
// enlarged on its own keeps its frame itself.

#include <cstdint>

#include "foundation/rect_record.h"

class TDocument;
class TWindow;

// What the full-screen layout needs of the window and document layers.
struct TFullScreenHooks {
  bool (*toolbarShown)(TWindow* window) = nullptr;
  void (*showToolbar)(TWindow* window, bool shown) = nullptr;
  void (*showSideBars)(TWindow* window, bool shown) = nullptr;
  // The area of a pane document's first pane group, and the tops of the
  // content below an entry area and of a picture's content (view units,
  // relative to the document).
  bool (*firstPaneGroupRect)(TDocument* document, Rect& r) = nullptr;
  int16_t (*entryContentTop)(TDocument* document) = nullptr;
  int16_t (*pictureContentTop)(TDocument* document) = nullptr;
  // The go-to bar items of a pane document follow the slide show.
  void (*updateGoToBar)(TDocument* document, bool slideShow) = nullptr;
};
extern TFullScreenHooks gFullScreenHooks;

// The part of the document that is to fill the screen, in its own
// coordinates: a pane document's first pane group (less the title band of
// 22 unless single), else its bounds with the top moved for its kind.
Rect FullScreenContentRect(TDocument* document, bool single);
// The frame that puts content (screen coordinates) onto the work area.
Rect FrameFillingWorkArea(const Rect& frame, const Rect& content, const Rect& workArea);

// Enlarges (on) or restores the document's window.
void SetFullScreen(TDocument* document, bool on, bool first, bool single);
// Windows the slide show enlarged and has not restored yet.
int32_t EnlargedWindowCount();
