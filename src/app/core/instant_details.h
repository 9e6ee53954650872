#pragma once
// When the instant details, the cross highlight of the word under the mouse
// and the add-note pencil are asked for. The panes' tag parse manager and the
// instant-details documents of the higher layers do the work through these
// hooks; without them nothing is shown and nothing breaks.

#include <cstdint>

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

// What a pane under the mouse offers the cross highlight and the pencil.
struct TPaneAtPoint {
  void* pane = nullptr;
  int16_t kind = 0;
  bool tagged = false;            // the module is tagged or has flag 10
  bool containsPoint = false;     // its text area holds the point
  int32_t verse = 0;              // the verse under the point (0: none)
  int32_t paneCount = 0;          // panes plus linked documents
};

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
  // The pencil at the pane's verse line (true when shown); every pencil off.
  bool (*showPencil)(TDocument* document, const TPaneAtPoint& pane, bool widened) = nullptr;
  void (*clearPencils)(TDocument* document) = nullptr;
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
