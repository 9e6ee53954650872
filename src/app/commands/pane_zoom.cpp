#include "app/commands/pane_zoom.h"

#include "app/core/proto_prog.h"
#include "app/sessions/window_arrangement.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"

TPaneZoomHooks gPaneZoomHooks;
TPaneZoom gPaneZoom;

namespace {

constexpr int16_t kToolSearchKind = 6;
constexpr int16_t kUserToolPaneKind = 17;

bool HasSidePanel(TDocument* document) {
  const int16_t kind = document->GetDocKind();
  return kind == kToolSearchKind || kind == kUserToolPaneKind;
}

}  // namespace

void ZoomPaneTo(TDocument* document, bool zoomIn) {
  const TPaneZoomHooks& h = gPaneZoomHooks;
  TApplication* app = TheApplication();
  if (document == nullptr && app != nullptr) {
    TDocument* front = app->fWindows.GetFrontDocument();
    if (front != nullptr && front->IsProtoPaneDoc()) document = front;
  }
  if (document == nullptr) return;
  TWindow* window = document->GetWindow();
  if (window == nullptr || (h.fullScreenOn != nullptr && h.fullScreenOn())) return;
  const bool workspace = window->IsWorkspace();
  if (workspace && h.zoomBlocked != nullptr && h.zoomBlocked(window)) return;

  if (zoomIn) {
    window->SelectDocument(document, false, false);
    for (int32_t i = 1; app != nullptr && i <= app->fWindows.Count(); ++i) {
      TWindow* other = app->fWindows.GetWindow(i);
      if (other != nullptr && other != window) other->ShowWindow(false);
    }
  } else if (h.restorePalettes != nullptr) {
    h.restorePalettes();
  }
  gPaneZoom.zoomed = zoomIn;
  gPaneZoom.document = zoomIn ? document : nullptr;
  gPaneZoom.window = zoomIn ? window : nullptr;
  if (workspace && h.layoutZones != nullptr) h.layoutZones(window, zoomIn);
  if (h.applyZoom != nullptr) h.applyZoom(document, zoomIn);

  if (HasSidePanel(document) && h.setSidePanel != nullptr) {
    if (zoomIn && h.sidePanelOn != nullptr && h.sidePanelOn(document)) {
      h.setSidePanel(document, false);
      gPaneZoom.sidePanelAside = true;
    } else if (!zoomIn && gPaneZoom.sidePanelAside) {
      h.setSidePanel(document, true);
      gPaneZoom.sidePanelAside = false;
    }
  }
  if (zoomIn) {
    if (h.palettesFollowZoom != nullptr) h.palettesFollowZoom(true);
    return;
  }
  ShowHiddenWindows();
  window->Select();
}

namespace {

// The zoomed document may have closed since; its pointer is only compared.
bool ZoomedStillOpen() {
  TApplication* app = TheApplication();
  if (app == nullptr || gPaneZoom.window == nullptr || gPaneZoom.document == nullptr) return false;
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    int32_t position = 0;
    if (app->fWindows.GetWindow(i) == gPaneZoom.window)
      return gPaneZoom.window->FindDocumentIndex(gPaneZoom.document, position);
  }
  return false;
}

}  // namespace

void TProtoProg::ZoomPane(TDocument* document) { TogglePaneZoom(document); }

void TogglePaneZoom(TDocument* document) {
  if (gPaneZoom.zoomed && !ZoomedStillOpen()) {
    // Its window or document went away while zoomed: bring the rest back.
    gPaneZoom = TPaneZoom{};
    ShowHiddenWindows();
  }
  if (gPaneZoom.zoomed) {
    ZoomPaneTo(gPaneZoom.document, false);
  } else {
    ZoomPaneTo(document, true);
  }
}

void ForgetZoomedDocument(TDocument* document) {
  if (document == nullptr || document != gPaneZoom.document) return;
  gPaneZoom = TPaneZoom{};
}
