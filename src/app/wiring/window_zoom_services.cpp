#include "app/wiring/window_zoom_services.h"

#include "app/commands/full_screen.h"
#include "app/commands/pane_zoom.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "framework/documents/hybrid.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"

namespace {

// The pane whose reading text size a zoom gave it, to take it back on zoom
// out. Only one pane is zoomed at a time.
struct TReadingZoom {
  TProtoPaneDoc* document = nullptr;
  TProtoPane* pane = nullptr;
  TPaneZoomRecord record;
};
TReadingZoom gReadingZoom;

bool SlideShowFullScreenOn() { return EnlargedWindowCount() > 0; }

// Zoom in: the current zone alone fills the whole content; out: every zone
// goes back to its place. A zone shown alone by Show Only This Zone keeps the
// others hidden.
void LayOutZonesForPaneZoom(TWindow* window, bool zoomIn) {
  auto* workspace = dynamic_cast<TWorkspace*>(window);
  if (workspace == nullptr) return;
  workspace->fPaneZoomed = zoomIn;
  TZone* active = workspace->ActiveZone();
  TQuorvaHybrid* content = workspace->GetRootModel();
  if (!workspace->fMagnified) {
    for (int32_t i = 1; i <= GetSubModelCount(content); ++i) {
      TZone* zone = AsZone(GetSubModel(content, i));
      if (zone != nullptr && zone != active) SetZoneShown(zone, !zoomIn);
    }
  }
  workspace->ResizeContent(false);
  // The zone fills the content below the menu bar and toolbar, not the
  // whole client area.
  if (zoomIn && !workspace->fMagnified && active != nullptr) {
    Rect content;
    workspace->GetContentRect(content);
    active->Layout()->SetViewBounds(content);
  }
  workspace->ArrangeControls();
  if (active != nullptr && active->GetView() != nullptr) active->GetView()->ArrangeControls();
  Rect r;
  workspace->GetClientSizeRect(r);
  workspace->InvalidateRect(r);
}

bool PaneStillIn(TProtoPaneDoc* document, TProtoPane* pane) {
  for (int32_t n = 1; n <= document->GetPaneCount(); ++n) {
    if (document->GetPane(n) == pane) return true;
  }
  return false;
}

// The zoomed document's current pane takes its reading text size and
// settings; zoom out gives the same pane back its own.
void ApplyReadingZoom(TDocument* document, bool zoomIn) {
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(document);
  if (zoomIn) {
    gReadingZoom = TReadingZoom{};
    if (paneDoc == nullptr || paneDoc->GetCurrentPane() == nullptr) return;
    gReadingZoom.document = paneDoc;
    gReadingZoom.pane = paneDoc->GetCurrentPane();
    ApplyReadingTextSize(gReadingZoom.pane, true, gReadingZoom.record);
    return;
  }
  if (paneDoc != nullptr && paneDoc == gReadingZoom.document && PaneStillIn(paneDoc, gReadingZoom.pane)) {
    ApplyReadingTextSize(gReadingZoom.pane, false, gReadingZoom.record);
  }
  gReadingZoom = TReadingZoom{};
}

bool SingleWindowMode() { return gPaneZoom.zoomed || EnlargedWindowCount() > 0; }

}  // namespace

void InstallWindowZoomServices() {
  gPaneZoomHooks.fullScreenOn = &SlideShowFullScreenOn;
  gPaneZoomHooks.layoutZones = &LayOutZonesForPaneZoom;
  gPaneZoomHooks.applyZoom = &ApplyReadingZoom;
  gSingleWindowModeHook = &SingleWindowMode;
}

void RemoveWindowZoomServices() {
  gPaneZoomHooks.fullScreenOn = nullptr;
  gPaneZoomHooks.layoutZones = nullptr;
  gPaneZoomHooks.applyZoom = nullptr;
  gSingleWindowModeHook = nullptr;
  gReadingZoom = TReadingZoom{};
}
