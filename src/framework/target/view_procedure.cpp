#include "framework/target/view_procedure.h"

#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/target/mouse_input.h"
#include "framework/target/target_application.h"
#include "platform/windows/cursors.h"
#include "platform/windows/model.h"
#include "platform/windows/view.h"

TViewTracking gViewTracking;
bool gTitleAreaClickSuppressed = false;

namespace {

PointF ViewPoint(TQuorvaView* view, Point screen) {
  view->GlobalToLocal(screen);
  PointF f;
  PointToPointF(f, screen);
  return f;
}

QuorvaEvent LocalEvent(const QuorvaEvent& event, PointF p) {
  QuorvaEvent local = event;
  local.where = PointFToPoint(p);
  return local;
}

void MakeViewDocumentCurrent(TQuorvaView* view) {
  TQuorvaWindow* window = view->GetWindow();
  if (TDocument* document = ViewDocument(view); document != nullptr && window != nullptr) {
    window->SetTarget(document);
  }
}

void ReadViewDragDistance() {
  int32_t w = 4, h = 4;
  if (gMouseInputHooks.dragDistance != nullptr) gMouseInputHooks.dragDistance(w, h);
  gViewTracking.dragWidth = w;
  gViewTracking.dragHeight = h;
}

void SetViewAutoScroll(TQuorvaView* view, bool on) {
  if (gMouseInputHooks.autoScroll != nullptr) gMouseInputHooks.autoScroll(view->GetWindow(), on);
}

}  // namespace

TDocument* ViewDocument(const TQuorvaView* view) {
  for (TQuorvaModel* m = view != nullptr ? view->GetModel() : nullptr; m != nullptr; m = m->GetOwner()) {
    if (m->IsDocument()) return static_cast<TDocument*>(m);
  }
  return nullptr;
}

void ForgetViewTracking(const TQuorvaView* view) {
  if (gViewTracking.view == view) {
    gViewTracking.view = nullptr;
    gViewTracking.buttonDown = false;
    gViewTracking.trackingKind = 0;
  }
}

void ViewMouseDown(TQuorvaView* view, const QuorvaEvent& event) {
  if (view == nullptr) return;
  auto* window = dynamic_cast<TWindow*>(view->GetWindow());
  ActivateZoneAtPoint(window, event.where);
  gMouseCaptured = true;
  gViewTracking.buttonDown = true;
  gViewTracking.view = view;
  const PointF p = ViewPoint(view, event.where);
  gViewTracking.dragStart = p;
  gViewTracking.previous = p;
  gViewTracking.trackingAllowed = true;
  gViewTracking.moved = false;
  gViewTracking.trackingKind = 0;
  gViewTracking.forcedEnd = false;
  ReadViewDragDistance();
  TQuorvaModel* clicked = nullptr;
  if (view->GetClickedDocument(PointFToPoint(p), clicked) && clicked != nullptr && clicked->IsDocument()) {
    auto* document = static_cast<TDocument*>(clicked);
    if (event.alt && !event.shift) {
      if (TApplication* app = TheApplication()) app->ShowInstantDetails(document, PointFToPoint(p));
      gViewTracking.trackingAllowed = false;
      gViewTracking.moved = true;
    } else {
      StartPressTimer(document, PointFToPoint(p));
    }
  }
  if (gViewTracking.trackingAllowed) {
    bool autoScrollOff = true;
    int16_t kind = 0;
    view->MouseDown(p, LocalEvent(event, p), kind, autoScrollOff);
    if (gViewTracking.view != view) return;  // the view went while handling the press
    gViewTracking.trackingKind = kind;
    gViewTracking.autoScrollOff = autoScrollOff;
    if (!autoScrollOff) SetViewAutoScroll(view, true);
  }
}

void StartPressTimer(TDocument* document, Point) {
  if (document == nullptr || GetBoolSetting(kSettingSuppressInstantClickAndHold)) return;
  document->StartTimer(kPressTimer);
}

void PressHeld(TDocument* document, Point p) {
  if (document == nullptr) return;
  gViewTracking.clickDispatched = true;
  gViewTracking.forcedEnd = true;
  if (TApplication* app = TheApplication()) app->ShowInstantDetails(document, p);
}

void ViewMouseMove(TQuorvaView* view, const QuorvaEvent& event, bool leftButton) {
  if (view == nullptr) return;
  if (!leftButton && gViewTracking.trackingKind == 0) {
    if (TApplication* app = TheApplication()) app->fMousePosition = event.where;
    TQuorvaWindow* window = view->GetWindow();
    if (window != nullptr && !window->IsMinimized()) {
      TQuorvaView* content = window->GetContentView();
      if (content == nullptr) content = view;
      // A content view drawn in its window has the window's coordinates.
      const PointF p = content->HasWindow() ? ViewPoint(content, event.where)
                                            : WindowLocalPoint(window, event.where);
      content->MouseMoved(LocalEvent(event, p), PointFToPoint(p));
    }
    return;
  }
  TQuorvaView* target = gViewTracking.view;
  if (target == nullptr || !gViewTracking.buttonDown) return;
  PointF now = ViewPoint(target, event.where);
  if (gViewTracking.trackingKind != 0) {
    bool handled = false;
    PointF previous = gViewTracking.previous;
    target->MouseTrack(gViewTracking.trackingKind, previous, now, handled);
    gViewTracking.previous = now;
    gViewTracking.moved = true;
    if (!gViewTracking.autoScrollOff) SetViewAutoScroll(target, true);
    if (gMouseInputHooks.pumpMessages != nullptr) gMouseInputHooks.pumpMessages(target->GetWindow());
  } else if (!gViewTracking.moved) {
    const float dh = std::fabs(now.h - gViewTracking.dragStart.h);
    const float dv = std::fabs(now.v - gViewTracking.dragStart.v);
    if (dh > gViewTracking.dragWidth || dv > gViewTracking.dragHeight) {
      // Only a drag that began ends the click: a view without drags keeps it.
      bool moved = false;
      target->BeginDrag(gViewTracking.dragStart, LocalEvent(event, now), moved);
      gViewTracking.moved = moved;
    }
  }
}

void ViewMouseUp(TQuorvaView* view, const QuorvaEvent& event) {
  if (view == nullptr) return;
  TApplication* app = TheApplication();
  auto* window = dynamic_cast<TWindow*>(view->GetWindow());
  if (app != nullptr && window != nullptr && app->fClosingWindows.GetCount() > 0 &&
      app->fClosingWindows.GetWindow(1) == window) {
    return;
  }
  gMouseCaptured = false;
  TQuorvaView* target = gViewTracking.view != nullptr ? gViewTracking.view : view;
  const bool wasDown = gViewTracking.buttonDown;
  gViewTracking.buttonDown = false;
  if (TDocument* current = window != nullptr ? GetWindowDocument(window) : nullptr) current->StopTimer(kPressTimer);
  if (gViewTracking.forcedEnd || (gViewTracking.trackingKind != 0 && gViewTracking.moved)) {
    target->MouseUp(gViewTracking.previous, gViewTracking.trackingKind);
    SetViewAutoScroll(target, false);
  } else if (wasDown && !gViewTracking.moved && target->AcceptsClicks()) {
    const PointF p = ViewPoint(target, event.where);
    const Point at = PointFToPoint(p);
    const QuorvaEvent local = LocalEvent(event, p);
    MakeViewDocumentCurrent(target);
    bool handled = false;
    target->ActivateOnClick(local, handled);
    if (!handled) {
      gViewTracking.clickDispatched = true;
      if (event.clickCount == 2) {
        target->DoubleClick(local, at);
      } else if (event.clickCount == 3) {
        target->TripleClick(local, 0, at);
      } else {
        target->Click(local, handled, at);
      }
      if (auto* hybrid = dynamic_cast<TQuorvaHybrid*>(target->GetModel())) {
        hybrid->DoItemHit(target->GetItemNumber(), local);
      }
    }
  }
  gViewTracking.trackingKind = 0;
  gViewTracking.moved = false;
  gViewTracking.view = nullptr;
}

bool ViewRightButtonUp(TQuorvaView* view, const QuorvaEvent& event) {
  TApplication* app = TheApplication();
  if (view == nullptr || app == nullptr || app->fWindows.GetCount() == 0) return false;
  gViewTracking.buttonDown = false;
  QuorvaEvent local = LocalEvent(event, ViewPoint(view, event.where));
  local.command = true;
  if (view->ShowContextMenu(local, view->GetItemNumber())) app->DoCommandEvent(local);
  return true;
}

void ViewAutoScrollStep(TQuorvaView* view, Point cursor) {
  if (view == nullptr || gViewTracking.view != view || gViewTracking.trackingKind == 0) return;
  PointF now = ViewPoint(view, cursor);
  bool handled = false;
  PointF previous = gViewTracking.previous;
  view->MouseTrack(gViewTracking.trackingKind, previous, now, handled);
  gViewTracking.previous = now;
  gViewTracking.moved = true;
}

int32_t SetEventModifiers(EModifierSource source, const TModifierKeys& keys, uint32_t code,
                          QuorvaEvent& event) {
  int32_t mask = 0;
  switch (source) {
    case EModifierSource::kNone:
      event.control = keys.control;
      event.windowsKey = keys.windowsKey;
      event.shift = keys.shift;
      event.alt = keys.alt;
      event.clickCount = 1;
      return 0;
    case EModifierSource::kKeyUp:
      event.control = code == 17;
      event.shift = code == 16;
      event.alt = code == 18;
      return 0;
    case EModifierSource::kCharacter:
      if (keys.control && !keys.rightAlt) {
        mask += 8;
        event.control = true;
      }
      if (keys.shift) {
        mask += 1;
        event.shift = true;
      }
      if (keys.alt && !keys.rightAlt) {
        mask += 2;
        event.alt = true;
      }
      if (code <= 254) event.character = static_cast<uint8_t>(code);
      return mask;
    case EModifierSource::kMouse:
      event.alt = keys.alt;
      [[fallthrough]];
    case EModifierSource::kWheel:
      event.control = keys.control;
      event.shift = keys.shift;
      // Control stands for the command key.
      if (event.control) event.command = true;
      return 0;
  }
  return 0;
}

void ActivateZoneAtPoint(TWindow* window, Point screen) {
  if (window == nullptr || !window->IsWorkspace()) return;
  TQuorvaModel* model = nullptr;
  bool found = false;
  Point p = screen;
  if (TQuorvaView* content = window->GetContentView()) content->GlobalToLocal(p);
  window->FindModelAt(model, found, p);
  if (!found) return;
  if (auto* zone = dynamic_cast<TQuorvaHybrid*>(model)) window->SetActiveZone(zone);
}

bool IsClickInTitleArea(TWindow* window, const QuorvaEvent& event) {
  TTargetApplication* app = TheTargetApplication();
  if (app == nullptr || !app->fPresentationMode) return false;
  if (gTitleAreaClickSuppressed) {
    gTitleAreaClickSuppressed = false;
    return false;
  }
  if (window == nullptr || window->fFloating) return false;
  TDocument* document = GetWindowDocument(window);
  if (document == nullptr) return false;
  PointF local = WindowLocalPoint(window, event.where);
  int16_t top = 0, bottom = 0;
  app->GetTitleAreaHeights(document, top, bottom);
  Rect bounds{};
  GetModelBounds(document, bounds);
  const float band = static_cast<float>(top) + (bottom > 0 ? bottom : 0);
  if (local.v < bounds.top || local.v >= bounds.top + band) return false;
  if (event.windowsKey) return false;
  const int16_t kind = document->GetDocKind();
  if ((kind == 10 || kind == 18) && event.control) return false;
  return true;
}

bool ViewDialogCommand(TWindow* window, int32_t command) {
  if (window == nullptr || (command != 1 && command != 2)) return false;
  QuorvaEvent event;
  InitEventRecord(event);
  SetEventModifiers(EModifierSource::kCharacter, TModifierKeys{}, command == 1 ? 13 : 27, event);
  window->DoKeyDown(event);
  return true;
}

std::u16string ListCellText(int32_t columnKind, const std::u16string& cellText) {
  if (columnKind == 2 || columnKind == 3 || columnKind == 5) return {};
  // The document's UTF-16 text is shown as it is: no code-page round trip.
  return cellText;
}
