#pragma once
// The dialogs the application opens for the menus and other layers: the
// about box and the map and timeline dialogs. Their classes belong to the
// research, atlas and timeline layers, which install the makers; this picks
// the document they work on and checks that their data is there.

#include <cstdint>

class TDocument;

enum EMapDialog : int16_t {
  kSiteGroupDialog = 1,
  kCustomSiteDialog,
  kRegionDisplayDialog,
  kRouteDisplayDialog,
  kUserLayerDialog,
  kMapOverlayDialog,
};

struct TAppDialogHooks {
  // Makes the about box; the answer is its document (nil when not made).
  TDocument* (*makeAboutBox)() = nullptr;
  // The map and timeline databases, loaded on first use; false when missing.
  bool (*mapDatabaseReady)() = nullptr;
  bool (*timelineDatabaseReady)() = nullptr;
  // The number of entries of the map database's list for an overlay kind.
  int32_t (*overlayListCount)(int16_t overlayKind) = nullptr;
  void (*makeMapDialog)(EMapDialog dialog, int16_t overlayKind, TDocument* map) = nullptr;
  void (*makeTimelineDialog)(int16_t kind, TDocument* timeline) = nullptr;
};
extern TAppDialogHooks gAppDialogHooks;

// The splash closes itself by this document timer.
constexpr int16_t kSplashTimerKind = 16;

void ShowAboutBox(bool fromMenu);
// map nil: the front document when it is a map.
void ShowMapDialog(EMapDialog dialog, TDocument* map, int16_t overlayKind = 0);
void ShowTimelineDialog(int16_t kind, TDocument* timeline);
