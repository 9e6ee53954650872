#pragma once
// TDocumentView: the main view of a document. It sets the cursor while the
// mouse moves and lets the application update the instant details, the cross
// highlight and the add-note pencil; it knows when its document is the active
// one of a workspace.

#include <cstdint>

#include "platform/windows/cursors.h"
#include "platform/windows/view.h"

class TDocument;

// View class tags: zone views 1, document views 2, pane views 3, dialog views 5.
constexpr int16_t kDocumentViewTag = 2;

// Fades the views start (with their modes).
constexpr int16_t kInstantDetailsFade = 101;
constexpr int16_t kSlideShowFade = 104;

// What the application core answers for the document views; each may be nil.
struct TDocumentViewHooks {
  // Noted at most once a minute by the core, for the usage counts.
  void (*noteUserActivity)() = nullptr;
  bool (*updateInstantDetails)(TDocument* document, const QuorvaEvent& event, Point p) = nullptr;
  bool (*updateCrossHighlight)(TDocument* document, Point p) = nullptr;
  bool (*updateAddNotePencil)(TDocument* document, Point p) = nullptr;
  void (*startFade)(int16_t fade, int16_t mode) = nullptr;
  bool (*inSlideShow)() = nullptr;
  // The highlight palette's pen mode is on.
  bool (*highlightPenMode)() = nullptr;
  // The window's blocking flag (set while it must not take input).
  bool (*windowBlocked)(TDocument* document) = nullptr;
  void (*clearPendingHover)() = nullptr;
};
extern TDocumentViewHooks gDocumentViewHooks;

// Raised while a document view handles a mouse move.
extern bool gMouseMoving;

class TDocumentView : public TQuorvaView {
 public:
  TDocumentView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  // A view that draws for printing (bitmap: into a bitmap instead).
  TDocumentView(TQuorvaView* parent, TQuorvaModel* model, bool bitmap, int32_t option, bool& success);
  std::string ClassName() const override { return "TDocumentView"; }

  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  bool IsActive() override;

  TDocument* GetDocument() const;
  int16_t fClassTag = kDocumentViewTag;

 protected:
  // Whether the cursor may follow the mouse over this view's window.
  bool MaySetCursor();
};
