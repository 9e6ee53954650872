#include "documents/views/document_view.h"

#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "platform/windows/cursors.h"

TDocumentViewHooks gDocumentViewHooks;
bool gMouseMoving = false;

TDocumentView::TDocumentView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TQuorvaView(parent, bounds, model) {}

TDocumentView::TDocumentView(TQuorvaView* parent, TQuorvaModel* model, bool bitmap, int32_t option, bool& success)
    : TQuorvaView(parent, model, bitmap, option, success) {}

TDocument* TDocumentView::GetDocument() const { return dynamic_cast<TDocument*>(GetModel()); }

bool TDocumentView::MaySetCursor() {
  TDocument* document = GetDocument();
  TWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr) return false;
  if (window->fFloating) return true;
  const bool blocked = gDocumentViewHooks.windowBlocked != nullptr && gDocumentViewHooks.windowBlocked(document);
  return window->IsFrontWindow() && !window->HasModalChild() && !blocked;
}

bool TDocumentView::MouseMoved(const QuorvaEvent& event, Point p) {
  gMouseMoving = true;
  const TDocumentViewHooks& hooks = gDocumentViewHooks;
  if (hooks.noteUserActivity != nullptr) hooks.noteUserActivity();
  TDocument* document = GetDocument();
  bool answered = false;
  const bool maySet = MaySetCursor();
  if (maySet) {
    AdjustCursor(event, p);
    answered = true;
  } else {
    SetCursorByID(kArrowCursor);
  }
  const bool details =
      hooks.updateInstantDetails != nullptr && hooks.updateInstantDetails(document, event, p);
  if (hooks.startFade != nullptr) hooks.startFade(kInstantDetailsFade, details ? 3 : 1);
  answered = answered || details;
  if (maySet) {
    if (hooks.updateCrossHighlight != nullptr && hooks.updateCrossHighlight(document, p)) answered = true;
    if (hooks.updateAddNotePencil != nullptr && hooks.updateAddNotePencil(document, p)) answered = true;
  }
  if (hooks.inSlideShow != nullptr && hooks.inSlideShow() && hooks.startFade != nullptr)
    hooks.startFade(kSlideShowFade, 2);
  gMouseMoving = false;
  if (hooks.clearPendingHover != nullptr) hooks.clearPendingHover();
  return answered;
}

bool TDocumentView::IsActive() {
  TDocument* document = GetDocument();
  TWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr || !window->IsWorkspace()) return true;
  // Keys going to the library pane leave every other document inactive.
  if (window->fLibraryActive) return false;
  TQuorvaHybrid* zone = window->GetActiveZone();
  if (zone == nullptr) return false;
  int32_t position = 0;
  return FindSubModel(zone, document, position);
}
