#include "app/commands/slide_show.h"

#include "app/commands/menu_command.h"
#include "app/core/proto_prog.h"
#include "framework/services/alert_routing.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/target/application_timers.h"
#include "platform/text/text_services.h"

TSlideShowHooks gSlideShowHooks;

namespace {

// Zones above this kind are link zones.
constexpr int32_t kOrdinaryLinkZoneKind = 1000;

constexpr int16_t kMapKind = 10;
constexpr int16_t kTimelineDocKind = 18;
constexpr int16_t kTitleAreaHeight = 22;

TDocument* DocumentAt(TWindow* window, int32_t position) {
  return dynamic_cast<TDocument*>(window->GetModelByIndex(position));
}

void InvalidateWhole(TDocument* document) {
  Rect bounds;
  GetModelBounds(document, bounds);
  document->InvalRect(bounds);
}

void FullScreen(TDocument* document, bool first) {
  if (gSlideShowHooks.setFullScreen != nullptr) gSlideShowHooks.setFullScreen(document, true, first, false);
}

// Zones that hold neither the library (80) nor the instant details (81).
int32_t OrdinaryZoneCount(TWindow* window) {
  if (window == nullptr || !window->IsWorkspace()) return 0;
  TQuorvaHybrid* root = window->GetRootModel();
  int32_t count = 0;
  for (int32_t i = 1; i <= GetSubModelCount(root); ++i) {
    TQuorvaModel* zone = GetSubModel(root, i);
    auto* first = GetSubModelCount(zone) > 0 ? dynamic_cast<TDocument*>(GetSubModel(zone, 1)) : nullptr;
    const int16_t kind = first != nullptr ? first->GetDocKind() : 0;
    if (kind != 80 && kind != 81) ++count;
  }
  return count;
}

}  // namespace

void ShowSlideShowPartner(TDocument* document) {
  TApplication* app = TheApplication();
  if (app == nullptr || document == nullptr) return;
  const TSlideShowHooks& h = gSlideShowHooks;
  const int32_t zoneKind = h.zoneKindOf != nullptr ? h.zoneKindOf(document) : 0;
  TWindow* window = nullptr;
  TDocument* partner = nullptr;
  if (zoneKind > kOrdinaryLinkZoneKind) {
    partner = h.linkZoneSource != nullptr ? h.linkZoneSource(document) : nullptr;
    window = partner != nullptr ? partner->GetWindow() : nullptr;
  } else if (document->GetDocKind() == 1 || document->GetDocKind() == 6) {
    TQuorvaHybrid* zone = nullptr;
    app->FindLinkZone(document, window, zone);
    partner = window != nullptr ? GetWindowDocument(window) : nullptr;
  }
  if (window == nullptr || partner == nullptr) return;
  window->HideWindow();
  if (GetWindowDocument(window) != partner) window->SelectDocument(partner, false, false);
  if (h.setFullScreen != nullptr) h.setFullScreen(partner, true, true, false);
  window->ShowWindow(true);
  window->Select();
  if (h.showSlideTitle != nullptr) h.showSlideTitle(partner);
}

bool SetSlideShow(bool on, TWindow* window) {
  TApplication* app = TheApplication();
  if (app == nullptr || window == nullptr) return gSlideShowRunning;
  if (on && OrdinaryZoneCount(window) >= 2) {
    ShowAlertDetailMac(7500, 154, 155, "");
    return gSlideShowRunning;
  }
  const bool first = !gSlideShowRunning;
  if (on && first) {
    for (int32_t i = app->fWindows.GetCount(); i >= 1; --i) {
      TWindow* other = app->fWindows.GetWindow(i);
      if (other != nullptr && other != window) other->HideWindow();
    }
  }
  gSlideShowRunning = on;
  TDocument* document = GetWindowDocument(window);
  if (document != nullptr && gSlideShowHooks.setFullScreen != nullptr) {
    gSlideShowHooks.setFullScreen(document, on, first, false);
  }
  if (window->IsWorkspace() && gSlideShowHooks.layoutZones != nullptr) gSlideShowHooks.layoutZones(window, on);
  if (on) {
    if (first && gSlideShowHooks.makePalette != nullptr) gSlideShowHooks.makePalette();
  } else {
    if (gSlideShowHooks.closePalette != nullptr) gSlideShowHooks.closePalette();
    if (gMenuCommandHooks.showHiddenWindows != nullptr) gMenuCommandHooks.showHiddenWindows();
    window->Select();
    ResetSlideShowState();
  }
  return gSlideShowRunning;
}

TSlideShowState& SlideShowState() {
  static TSlideShowState state;
  return state;
}

void ResetSlideShowState() { SlideShowState() = TSlideShowState(); }

void TProtoProg::AutoAdvanceSlideShow() { AdvanceSlideShow(false); }

void TProtoProg::AdvanceSlideShow(bool resize) {
  TSlideShowState& s = SlideShowState();
  s.lastTick = TickCount60();
  if (s.window != nullptr && s.position < s.window->GetDocumentCount()) {
    ++s.position;
  } else {
    for (int32_t i = fWindows.GetCount(); i >= 1; --i) {
      TWindow* window = fWindows.GetWindow(i);
      if (window == nullptr || window == s.window || !window->IsWorkspace() || window->GetDocumentCount() == 0) continue;
      TDocument* first = DocumentAt(window, 1);
      if (first == nullptr) continue;
      s.window = window;
      s.document = first;
      window->SelectDocument(first, true, true);
      if (resize) InvalidateWhole(first);
      FullScreen(first, false);
      window->Select();
      break;
    }
    s.position = 1;
  }
  if (s.document != nullptr) SlideShowGotoDocument(s.document, false, s.position, false, false, false);
}

void TProtoProg::SlideShowGoto(int32_t where) {
  TSlideShowState& s = SlideShowState();
  if (s.document == nullptr) return;
  SlideShowGotoDocument(s.document, where < 0, 0, false, false, false);
}

void TProtoProg::SlideShowGotoDocument(TDocument* document, bool backwards, int32_t position, bool start, bool last,
                                       bool first) {
  if (document == nullptr) return;
  TWindow* window = document->GetWindow();
  if (start) {
    SetSlideShow(!gSlideShowRunning, window);
    return;
  }
  if (window == nullptr) return;
  const int32_t count = window->GetDocumentCount();
  int32_t target = 0;
  if (position > 0) {
    if (count >= position) target = position;
  } else {
    int32_t own = 0;
    window->FindDocumentIndex(document, own);
    if (first) {
      if (own > 1) target = 1;
    } else if (last) {
      if (own < count) target = count;
    } else if (backwards) {
      if (own > 1) target = own - 1;
    } else if (own >= 1 && own < count) {
      target = own + 1;
    }
  }
  TDocument* shown = target > 0 ? DocumentAt(window, target) : nullptr;
  if (shown == nullptr) {
    ErrorBeep();
    return;
  }
  TSlideShowState& s = SlideShowState();
  s.window = window;
  s.document = shown;
  s.position = target;
  window->SelectDocument(shown, true, true);
  InvalidateWhole(shown);
  FullScreen(shown, false);
  AdjustCursor();
  if (gSlideShowHooks.showSlideTitle != nullptr) gSlideShowHooks.showSlideTitle(shown);
}

void TProtoProg::GetTitleAreaHeights(TDocument* document, int16_t& top, int16_t& bottom) {
  top = 0;
  bottom = 0;
  if (document == nullptr) return;
  const int16_t kind = document->GetDocKind();
  if (kind == 3 || kind == 13 || kind == 19) {
    Rect bounds;
    GetModelBounds(document, bounds);
    top = static_cast<int16_t>(bounds.top + kTitleAreaHeight);
    return;
  }
  if (kind == 4 || kind == 6 || kind == 9 || kind == 17 || !document->HasTextPanes()) return;
  if (gSlideShowHooks.entryAreaHeight != nullptr) bottom = gSlideShowHooks.entryAreaHeight(document);
  if (kind == 1) top = kTitleAreaHeight;
}

void TProtoProg::ShowGetVersesDialog() {
  if (GetBoolSetting(kSettingDisableGetVerses)) return;
  if (gSlideShowHooks.showGetVersesDialog != nullptr) gSlideShowHooks.showGetVersesDialog();
}

void DoAtlasSubmenuChoice(TDocument* document, int16_t item) {
  TApplication* app = TheApplication();
  if (app == nullptr || app->fWindows.HasModalChildOfKind(kMapKind)) return;
  const bool map = document != nullptr && document->GetDocKind() == kMapKind;
  if (map) document->HideSelection(true);
  switch (item) {
    case 1: app->ShowSiteGroupDialog(); break;
    case 2: app->ShowCustomSiteDialog(); break;
    case 3: app->ShowRegionDisplayDialog(); break;
    case 4: app->ShowRouteDisplayDialog(); break;
    case 5: app->ShowUserLayerDialog(); break;
    case 7:
    case 8:
    case 9:
    case 10: app->ShowMapOverlayDialog(static_cast<int16_t>(item - 5)); break;
    case 12:
      if (map && gSlideShowHooks.mapDocumentCommand != nullptr) gSlideShowHooks.mapDocumentCommand(document);
      break;
    default: break;
  }
}

void DoTimelineSubmenuChoice(TDocument* document, int16_t item) {
  TApplication* app = TheApplication();
  if (app == nullptr || app->fWindows.HasModalChildOfKind(kTimelineDocKind)) return;
  TDocument* timeline = document != nullptr && document->GetDocKind() == kTimelineDocKind ? document : nullptr;
  if (timeline != nullptr) timeline->HideSelection(true);
  static constexpr int16_t kDialogKinds[] = {0, 1, 2, 4, 5};
  if (item >= 1 && item <= 4 && gSlideShowHooks.showTimelineDialog != nullptr) {
    gSlideShowHooks.showTimelineDialog(timeline, kDialogKinds[item]);
  }
}
