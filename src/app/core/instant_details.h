#pragma once
// When the instant details, the cross highlight of the word under the mouse
// and the add-note pencil are asked for. The panes' tag parse manager and the
// instant-details documents of the higher layers do the work through these
// hooks; without them nothing is shown and nothing breaks.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/rect_record.h"

class TDocument;
class TWindow;
struct QuorvaEvent;

// Pane kinds the cross highlight tells apart.
enum : int16_t {
  kTextPaneKind = 1,
  kToolPaneKind = 2,
  kHorizontalToolPaneKind = 3,
  kHorizontalNotesPaneKind = 4,
  kSyntaxTreePaneKind = 8,
  kDiagramPaneKind = 9,
  kInfoPaneKind = 10,
  kAlignmentPaneKind = 12,
};

// A verse of the row under the mouse and the line it starts on.
struct TRowVerse {
  int32_t verse = 0;
  int32_t startLine = 0;
};

// What a pane under the mouse offers the cross highlight and the pencil.
struct TPaneAtPoint {
  void* pane = nullptr;
  int16_t kind = 0;
  bool tagged = false;            // the module is tagged or has flag 10
  bool containsPoint = false;     // its text area holds the point
  int32_t verse = 0;              // the verse under the point (0: none)
  int32_t paneCount = 0;          // panes plus linked documents
  bool hasModule = false;
  // The pencil's row: its verses in order, and the one at the point.
  std::vector<TRowVerse> row;
  size_t rowIndex = 0;
  // The pane's pencil as it stands.
  int32_t pencilVerse = 0;
};

// The pencil marks a line: a note at the verse, or at any verse of the row
// that starts on the same line, withholds it. Each direction stops at the
// first verse on another line.
bool PencilAllowedOnLine(const std::vector<TRowVerse>& row, size_t index,
                         const std::function<bool(int32_t verse)>& noteWithholds);

// The pencil moved to a verse: a new verse restarts the fade from nothing;
// the point in the strip right of the pane shows it at full opacity.
struct TPencilMove {
  bool restartTimer = false;
  int redraws = 0;
  float opacity = -1.0f;  // the opacity to set, below 0 for none
};
TPencilMove MovePencil(int32_t pencilVerse, int32_t verse, bool widened);

struct TDetailsHooks {
  // Tag parse manager.
  bool (*managerExists)() = nullptr;
  void (*clearAllCrossHighlights)() = nullptr;
  void (*setForceUpdate)() = nullptr;
  void (*crossHighlightGraphicPane)(TDocument* document, const TPaneAtPoint& pane, Point p) = nullptr;
  void (*crossHighlightWord)(TDocument* document, const TPaneAtPoint& pane, Point p) = nullptr;
  // Panes.
  bool (*hasTextPanes)(TDocument* document) = nullptr;
  bool (*paneAtPoint)(TDocument* document, Point p, bool widened, TPaneAtPoint& pane) = nullptr;
  // A note of the open user-notes files at the pane's verse withholds the
  // pencil (the pane layer knows when a tool paragraph's note sits elsewhere).
  bool (*noteWithholdsPencil)(TDocument* document, const TPaneAtPoint& pane, int32_t verse) = nullptr;
  // The pane's pencil verse and opacity; the document's timer 17 and redraw.
  void (*setPencil)(TDocument* document, const TPaneAtPoint& pane, int32_t verse, float opacity) = nullptr;
  void (*restartPencilTimer)(TDocument* document) = nullptr;
  void (*redrawPanes)(TDocument* document) = nullptr;
  void (*clearPencils)(TDocument* document) = nullptr;
  // A tool window's hover step: its window is enabled and has the panel.
  bool (*toolCanAutoSize)(TDocument* document) = nullptr;
  // Instant-details targets: the first details zone of a workspace (nil while
  // paused or missing), the floating details document, and the update of one
  // target (did-update and shown answers).
  TDocument* (*workspaceTarget)(TWindow* window) = nullptr;
  TDocument* (*floatingTarget)() = nullptr;
  void (*updateTarget)(TDocument* document, TDocument* target, const QuorvaEvent& event, bool force, Point p,
                       bool& didUpdate, bool& shown) = nullptr;
  void (*toolAutoSize)(TDocument* document, Point p) = nullptr;
  void (*hilitePaletteShift)(bool shift) = nullptr;
  // Refresh of the front window's details zone; the entry histories.
  void (*refreshFrontDetails)() = nullptr;
  void (*entryHistoryChanged)(int16_t kind) = nullptr;
  void (*showLinkPartner)(TDocument* document) = nullptr;
};
extern TDetailsHooks gDetailsHooks;

// The details for the document under the mouse (target nil: the workspace's
// own or the floating one); true when a target now shows details.
bool UpdateInstantDetailsFor(TDocument* document, TDocument* target, const QuorvaEvent& event, Point p);
void UpdateCrossHighlightFor(TDocument* document, Point p);
bool UpdateAddNotePencilFor(TDocument* document, Point p);
// Installs the three as the document views' hooks (with fades, activity and
// the slide-show test).
void InstallDocumentViewHooks();
