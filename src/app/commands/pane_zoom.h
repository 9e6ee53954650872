#pragma once
// Zooming one pane of a pane document to fill the screen and back: the other
// windows hide, a workspace lays its zones out again, and a tool window's
// side panel steps aside while zoomed. The panes, zones and palettes belong
// to later layers, which install the hooks.

class TDocument;
class TWindow;

struct TPaneZoomHooks {
  bool (*fullScreenOn)() = nullptr;
  bool (*zoomBlocked)(TWindow* workspace) = nullptr;
  // Zoom in: the current zone fills the content; out: every zone goes back.
  void (*layoutZones)(TWindow* workspace, bool zoomIn) = nullptr;
  void (*applyZoom)(TDocument* document, bool zoomIn) = nullptr;
  bool (*sidePanelOn)(TDocument* document) = nullptr;
  void (*setSidePanel)(TDocument* document, bool on) = nullptr;
  void (*palettesFollowZoom)(bool zoomIn) = nullptr;
  void (*restorePalettes)() = nullptr;
};
extern TPaneZoomHooks gPaneZoomHooks;

struct TPaneZoom {
  bool zoomed = false;
  TDocument* document = nullptr;  // the zoomed pane's document
  TWindow* window = nullptr;
  bool sidePanelAside = false;    // switched off by the zoom, back on zoom out
};
extern TPaneZoom gPaneZoom;

// document nil: the front document when it is a pane document.
void ZoomPaneTo(TDocument* document, bool zoomIn);
// Zooms in, or out when a pane is zoomed.
void TogglePaneZoom(TDocument* document);
// A zoomed document going away ends the zoom state without touching it.
void ForgetZoomedDocument(TDocument* document);
