#include "documents/core/target_document.h"

#include <algorithm>
#include <cstdlib>

#include "documents/core/document_hooks.h"
#include "documents/core/document_timers.h"
#include "documents/printing/document_printing.h"
#include "documents/export/single_verse.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "framework/target/application_timers.h"
#include "framework/target/print_setup.h"
#include "framework/target/view_procedure.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/images/pictures.h"
#include "platform/text/text_services.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"

namespace {

Rect MainViewBounds(TTargetDocument* document) {
  Rect r;
  if (document->GetView() != nullptr) document->GetView()->GetBounds(r);
  return r;
}

Point TopLeft(const Rect& r) { return Point{r.top, r.left}; }

bool MouseInView(TTargetDocument* document, Point& p) {
  if (gDocumentLayerHooks.mouseInView != nullptr) return gDocumentLayerHooks.mouseInView(document, p);
  return false;
}

}  // namespace

TTargetDocument::TTargetDocument(TQuorvaModel* owner, int16_t kind) : TUserDocument(owner, kind) {
  fDropCaretPos = -1;
}

TTargetDocument::~TTargetDocument() {
  delete fDragContents;
  fDragContents = nullptr;
  if (fOwnedObject != nullptr) {
    if (auto* stoppable = dynamic_cast<TStoppable*>(fOwnedObject)) stoppable->Stop(false);
    delete fOwnedObject;
    fOwnedObject = nullptr;
  }
  if (fExtraWindow != nullptr) {
    fExtraWindow->Destroy();
    fExtraWindow = nullptr;
  }
  fPrintDialog.reset();
  fPrintManager.reset();
  for (int16_t kind : {15, 16, 17, 18, 19, 20, 22}) StopTimer(kind);
  if (gDocumentLayerHooks.forgetWindow != nullptr) gDocumentLayerHooks.forgetWindow(this);
}

// ---- timers ---------------------------------------------------------------------

uint32_t TTargetDocument::TimerHandle(int16_t kind) const {
  const int32_t slot = DocumentTimerSlot(kind);
  return slot < 0 ? 0 : fTimers[slot];
}

void TTargetDocument::StartTimer(int16_t timerKind) {
  const int32_t slot = DocumentTimerSlot(timerKind);
  if (slot < 0 || fTimers[slot] != 0) return;
  TDocumentTimerHost* host = DocumentTimerHost();
  if (host == nullptr) return;
  switch (timerKind) {
    case 16:
      if (GetDocKind() == 59) gDocumentLayerState.keepWindowOrder = true;
      break;
    case 18:
    case 22:
      gDocumentLayerState.holdClick = false;
      if (!MouseInView(this, fHoldPoint)) fHoldPoint = Point{};
      break;
    case 19:
      gDocumentLayerState.smoothScrolling = true;
      gDocumentLayerState.smoothScrollDone = false;
      break;
    default: break;
  }
  fTimers[slot] = host->SetTimer(this, timerKind, DocumentTimerInterval(timerKind, GetDocKind()));
}

void TTargetDocument::StopTimer(int16_t timerKind) {
  const int32_t slot = DocumentTimerSlot(timerKind);
  if (slot < 0) return;
  if (timerKind == 17) StopTimer(103);
  if (timerKind == 16 && GetDocKind() == 59) gDocumentLayerState.keepWindowOrder = false;
  if (timerKind == 19) gDocumentLayerState.smoothScrolling = false;
  if (fTimers[slot] == 0) return;
  TDocumentTimerHost* host = DocumentTimerHost();
  // A kill that fails keeps the handle.
  if (host != nullptr && host->KillTimer(this, timerKind, fTimers[slot])) fTimers[slot] = 0;
}

void TTargetDocument::TimerFired(int16_t kind) {
  switch (kind) {
    case 15: DoIdle(); break;
    case 16:
      // Stopped first: the close may free the document.
      StopTimer(16);
      Close();
      break;
    case 17:
      StopTimer(17);
      StartTimer(103);
      break;
    case 103: DoAnimationStep(); break;
    case 18: {
      Point now;
      if (MouseInView(this, now) && std::abs(now.h - fHoldPoint.h) <= 2 &&
          std::abs(now.v - fHoldPoint.v) <= 2) {
        gDocumentLayerState.holdClick = true;
        gDocumentLayerState.holdClickShown = true;
        PressHeld(this, now);
      }
      StopTimer(18);
      break;
    }
    case 19: DoArrowKey(true); break;
    case 20: {
      StopTimer(20);
      const TDocumentLayerState& s = gDocumentLayerState;
      LookUpSourceClick(s.sourceClickDoc, s.sourceClickFlag, s.sourceClickValues[0],
                        s.sourceClickValues[1]);
      break;
    }
    case 22: {
      QuorvaEvent event;
      InitEventRecord(event);
      if (gDocumentLayerHooks.currentModifiers != nullptr)
        gDocumentLayerHooks.currentModifiers(event.shift, event.control, event.alt);
      event.command = event.control;
      MouseInView(this, event.where);
      bool handled = false;
      if (GetView() != nullptr) GetView()->DefaultAction(event, handled);
      StopTimer(22);
      break;
    }
    default: break;
  }
}

// ---- keys and clicks --------------------------------------------------------------

void TTargetDocument::DoContentClick(const QuorvaEvent& event) {
  if (TrackScrollClick(event)) return;
  Point p = event.where;
  if (GetView() != nullptr) GetView()->GlobalToLocal(p);
  TRender* render = GetRender();
  if (render != nullptr) render->LockDrawing(true);
  DoMouseDown(event, p);
  if (render != nullptr) render->LockDrawing(false);
}

bool TTargetDocument::DoMouseDown(const QuorvaEvent& event, Point p) {
  TQuorvaView* view = GetView();
  if (view == nullptr || view->GetChildren() == nullptr) return false;
  std::vector<TControl*> controls;
  for (int32_t i = 1; i <= view->GetChildren()->Count(); ++i)
    if (auto* control = dynamic_cast<TControl*>(view->GetChildren()->Get(i))) controls.push_back(control);
  std::stable_sort(controls.begin(), controls.end(),
                   [](TControl* a, TControl* b) { return a->fItemNumber < b->fItemNumber; });
  for (TControl* control : controls) {
    Rect r;
    GetItemBounds(view, control->fItemNumber, r);
    if (PtInRect(r, p) && control->AcceptsClicks()) {
      control->DoClick(event);
      return true;
    }
  }
  return false;
}

void TTargetDocument::DoKeyDown(const QuorvaEvent& event) {
  const int16_t key = event.character;
  if (gDocumentLayerHooks.slideShowActive != nullptr && gDocumentLayerHooks.slideShowActive()) {
    TApplication* app = TheApplication();
    switch (key) {
      case 1:
      case 4:
      case 11:
      case 12: DoPageKey(key, event); break;
      case 27:
        if (gSlideShowRunning) {
          StopApplicationTimer(kSlideShowTimer);
        } else if (gDocumentLayerHooks.endSlideShow != nullptr) {
          gDocumentLayerHooks.endSlideShow();
        }
        break;
      case 28:
      case 29:
      case 30:
      case 31: {
        // left: previous, right: next, up: first, down: last.
        static const int32_t kWhere[] = {-1, 1, -2, 2};
        if (app != nullptr) app->SlideShowGoto(kWhere[key - 28]);
        break;
      }
      default: ErrorBeep(); break;
    }
    return;
  }
  if (event.textFlag) {
    DoTyping(0, AnsiToUStr(event.text), false, false);
    return;
  }
  switch (key) {
    case 1:
    case 4:
    case 11:
    case 12: DoPageKey(key, event); break;
    case 3: DoDefaultButton(); break;
    case 8:
    case 127:
      if (!DoDeleteKey()) DoTyping(static_cast<char16_t>(key), u"", false, false);
      break;
    case 9: {
      TWindow* front = gDocumentLayerHooks.frontWindow != nullptr ? gDocumentLayerHooks.frontWindow()
                                                                   : nullptr;
      const bool zoomed = front != nullptr && gDocumentLayerHooks.zoomedZone != nullptr &&
                          gDocumentLayerHooks.zoomedZone(front) != nullptr;
      if (event.control && front != nullptr && !zoomed) {
        if (gDocumentLayerHooks.selectNextTab != nullptr)
          gDocumentLayerHooks.selectNextTab(front, event.shift);
      } else {
        DoTabKey(!event.shift);
      }
      break;
    }
    case 13:
      if (ReturnIsDefault() && !(fWindow != nullptr && fWindow->fClosing)) {
        DoDefaultButton();
      } else {
        DoTyping(13, u"", false, false);
      }
      break;
    case 27: {
      TQuorvaHybrid* zoomed = (fWindow != nullptr && gDocumentLayerHooks.zoomedZone != nullptr)
                                  ? gDocumentLayerHooks.zoomedZone(fWindow)
                                  : nullptr;
      if (zoomed != nullptr) {
        if (TApplication* app = TheApplication()) app->ZoomPane(dynamic_cast<TDocument*>(zoomed));
      } else {
        bool handled = false;
        DoCancel(handled);
      }
      break;
    }
    case 34:
    case 39: DoTyping(static_cast<char16_t>(key), u"", false, UseSmartQuotes()); break;
    case 28:
    case 29:
    case 30:
    case 31: DoCursorKey(key, event.shift, event.alt); break;
    default:
      if (key > 31) DoTyping(static_cast<char16_t>(key), u"", false, false);
      break;
  }
}

void TTargetDocument::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model,
                                  int16_t button) {
  if (list != kSaveChangesAlertList || index != 1) {
    TUserDocument::AlertResult(list, index, data, model, button);
    return;
  }
  if (fWindow == nullptr) return;
  if (button == 1) {
    if (fWindow->SaveWindow(false)) Close();
  } else if (button == 3) {
    Close();
  }
}

bool TTargetDocument::NeedsSaving() {
  return CanSave() && (!HasSaveFile() || (fWindow != nullptr && fWindow->IsChanged()));
}

void TTargetDocument::SetWindowChanged() {
  if (fWindow != nullptr) fWindow->SetChanged(true);
}

void TTargetDocument::ClearWindowChanged() {
  if (fWindow != nullptr) fWindow->SetChanged(false);
}

// ---- pictures ---------------------------------------------------------------------

void TTargetDocument::CreatePicture(bool selectionOnly, bool flag, bool& error, TQuorvaPic*& picture) {
  error = false;
  picture = nullptr;
  BWRect area;
  GetPictureRect(selectionOnly, flag, area);
  area.bottom = std::min(area.bottom, 30000.0f);
  Rect r{static_cast<int16_t>(RoundSingleToInt(area.top)), static_cast<int16_t>(RoundSingleToInt(area.left)),
         static_cast<int16_t>(RoundSingleToInt(area.bottom)), static_cast<int16_t>(RoundSingleToInt(area.right))};
  InsetRect(r, 2, 2);
  auto bitmap = std::make_unique<TBitMapRender>();
  bool failed = false;
  bitmap->Setup(GetRender(), r, failed);
  if (failed) {
    error = true;
    return;
  }
  DrawToRender(r, bitmap.get(), selectionOnly ? 1 : 0);
  bitmap->EndBitmapDraw();
  picture = new TQuorvaPic();
  picture->LoadFromRender(*bitmap);
}

void TTargetDocument::DrawToRender(const Rect& r, TRender* render, int32_t flags) {
  bool hidden = false;
  HideControlsForPicture(false, hidden);
  fSelectionShownSaved[1] = MarqueeVisible();
  const bool hadMarquee = MarqueeVisible();
  SetMarqueeVisible(false);
  if ((hidden || hadMarquee) && gDocumentLayerHooks.processPaintMessages != nullptr)
    gDocumentLayerHooks.processPaintMessages();
  TRender* own = GetRender();
  if (own != nullptr) own->LockDrawing(true);
  if (gDocumentLayerHooks.copyWindowPixels != nullptr)
    gDocumentLayerHooks.copyWindowPixels(this, r, render);
  if (own != nullptr) own->LockDrawing(false);
  HideControlsForPicture(true, hidden);
  SetMarqueeVisible(fSelectionShownSaved[1]);
}

void TTargetDocument::WritePictureToFile(TFile* file, bool& error) {
  TQuorvaPic* picture = nullptr;
  CreatePicture(false, false, error, picture);
  if (!error && picture != nullptr) picture->WriteToFile(file, true, error);
  if (picture != nullptr) ReleasePicture(picture);
}

void CopyPicture(TTargetDocument* document, bool flag) {
  if (document == nullptr) return;
  TRender* render = document->GetRender();
  TQuorvaPic* picture = nullptr;
  bool error = false;
  if (render != nullptr) render->LockDrawing(true);
  try {
    document->CreatePicture(false, flag, error, picture);
    if (!error && picture != nullptr) picture->CopyToClipboard();
  } catch (const std::exception&) {
    WriteDebugLog("TTargetDocument.CopyPicture/InitPictureFromBitmapRender/aPicture");
  }
  if (render != nullptr) render->LockDrawing(false);
  if (picture != nullptr) ReleasePicture(picture);
}

// ---- marquee and lasso -------------------------------------------------------------

void StartMarquee(TTargetDocument* document, const PointF& start, const Rect& limit) {
  document->fMarqueeStart = PointFToPoint(start);
  document->fMarqueeCurrent = document->fMarqueeStart;
  document->fMarqueeLimit = limit;
  document->fMarqueeViewOrigin = TopLeft(MainViewBounds(document));
}

void TrackMarquee(TTargetDocument* document, const PointF& point) {
  const Point p = PointFToPoint(point);
  if (EqualPoint(p, document->fMarqueeCurrent)) return;
  document->fMarqueeCurrent = p;
  document->InvalViewRect(document->fMarqueeRect);
  Rect span;
  Pt2Rect(span, document->fMarqueeStart, p);
  Rect r;
  SectRect(span, document->fMarqueeLimit, r);
  document->InvalViewRect(r);
  document->SetMarqueeVisible(!EmptyRect(r));
  document->fMarqueeRect = r;
  document->fMarqueeViewOrigin = TopLeft(MainViewBounds(document));
  if (document->GetView() != nullptr) {
    QuorvaEvent event;
    InitEventRecord(event);
    document->GetView()->MouseMoved(event, p);
  }
}

void EndMarquee(TTargetDocument* document) {
  document->SetMarqueeVisible(false);
  if (!EmptyRect(document->fMarqueeRect)) document->SelectInRect(document->fMarqueeRect);
  if (!document->MarqueeVisible()) document->InvalViewRect(document->fMarqueeRect);
  NotifyTutorial("select", "marquee", document, document, 0);
}

void TrackMarqueeLoop(TTargetDocument*, Point) {}

void StartLasso(TTargetDocument* document, const Rect& area) {
  document->fLassoCount = 1;
  document->fLassoArea = area;
  if (TRender* render = document->GetRender()) {
    render->LockDrawing(true);  // the caller unlocks it when the lasso ends
    render->SetPenSize(2, 2);
    render->SetForeColor(RGBColor{0, 0, 0});
  }
  Point p;
  MouseInView(document, p);
  for (Point& lasso : document->fLassoPoints) lasso = p;
}

void UpdateLasso(TTargetDocument* document, std::vector<Point>* points, bool active, Point p) {
  if (!active || points == nullptr || points->size() < 2) return;
  if (PtInRect(document->fLassoArea, p)) {
    document->fLassoCount = static_cast<int32_t>(points->size());
    if (EmptyRect(document->fMarqueeRect)) Pt2Rect(document->fMarqueeRect, (*points)[0], (*points)[1]);
    for (size_t i = 1; i < points->size(); ++i) {
      points->back() = p;
      Rect segment;
      Pt2Rect(segment, (*points)[i - 1], (*points)[i]);
      InsetRect(segment, -1, -1);
      UnionRect(document->fMarqueeRect, segment, document->fMarqueeRect);
    }
    document->fLassoPath = points;
  }
  document->SetMarqueeVisible(true);
  document->InvalRect(document->fMarqueeRect);
}

void ClearMarquee(TTargetDocument* document) {
  document->InvalRect(document->fMarqueeRect);
  document->fLassoPoints[0] = Point{};
  document->fMarqueeRect = Rect{};
  document->SetMarqueeVisible(false);
}

void MoveMarqueeWithContent(TTargetDocument* document) {
  if (!document->MarqueeVisible()) return;
  const Point now = TopLeft(MainViewBounds(document));
  if (EqualPoint(now, document->fMarqueeViewOrigin)) return;
  document->InvalViewRect(document->fMarqueeRect);
  OffsetRect(document->fMarqueeRect, now.h - document->fMarqueeViewOrigin.h,
             now.v - document->fMarqueeViewOrigin.v);
  document->InvalViewRect(document->fMarqueeRect);
  document->fMarqueeViewOrigin = now;
}

void TTargetDocument::DrawMarquee() {
  if (!MarqueeVisible()) return;
  if (fLassoPoints[0].h != 0 && fLassoPoints[0].v != 0 && fLassoCount > 1) {
    DrawLassoPath(GetRender(), fLassoCount, fLassoPath);
  } else {
    DrawMarqueeRect(GetRender(), fMarqueeRect);
  }
}

void TTargetDocument::HideSelection(bool permanently) {
  if (permanently) {
    fSelectionShownSaved[1] = false;
    InvalViewRect(fMarqueeRect);
    SetMarqueeVisible(false);
  } else if (!fSelectionShownSaved[1]) {
    fSelectionShownSaved[1] = MarqueeVisible();
  }
}

void DrawMarqueeRect(TRender* render, const Rect& rect) {
  if (render == nullptr) return;
  render->SaveState();
  Rect r = rect;
  InsetRect(r, 1, 1);
  render->SetForeColor(RGBColor{0, 0, 0});
  render->SetAlpha(false, 0.15f);
  render->DoPaintRect(r);
  render->SetAlpha(false, 1.0f);
  render->DoFrameRect(r);
  render->RestoreState();
}

void DrawLassoPath(TRender* render, int32_t count, const std::vector<Point>* points) {
  if (render == nullptr || points == nullptr || points->empty()) return;
  render->SaveState();
  render->SetForeColor(RGBColor{0, 0, 0});
  render->SetAlpha(true, 0.6f);
  render->SetPenSize(2, 2);
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(points->size()));
  render->MoveTo((*points)[0].h, (*points)[0].v);
  for (int32_t i = 1; i < n; ++i) render->LineTo((*points)[i].h, (*points)[i].v);
  render->RestoreState();
}

void InvalDocRect(TTargetDocument* document, bool, int32_t, const Rect& r) {
  if (document != nullptr) document->InvalRect(r);
}

void DrawWindowShadow(TWindow* window) {
  if (window == nullptr || window->GetRender() == nullptr) return;
  TRender* render = window->GetRender();
  Rect content;
  window->GetContentRect(content);
  constexpr int32_t kBand = 13;
  render->SaveState();
  render->SetPenSize(1, 1);
  for (int32_t i = 0; i < kBand; ++i) {
    const double t = static_cast<double>(i) / (kBand - 1);  // 0 inner, 1 outer
    const double linear = 1.8 + 7 * t;
    const double cubic = 1.8 + 7 * t * t * t;
    // Left and right bands: the outer line lies on the window's edge.
    RGBColor shade{0, 0, 0};
    LightenRGBColor(shade, static_cast<float>(cubic));
    render->SetPenColor(shade);
    const float left = content.left + (kBand - 1 - i);
    const float right = content.right - kBand + i;
    render->DoDrawLine(left, content.top, left, content.bottom);
    render->DoDrawLine(right, content.top, right, content.bottom);
    const float bottom = content.bottom - kBand + i;
    render->DoDrawLine(content.left + i, bottom, content.right - i, bottom);
    shade = RGBColor{0, 0, 0};
    LightenRGBColor(shade, static_cast<float>(linear));
    render->SetPenColor(shade);
    const float top = content.top + (kBand - 1 - i);
    render->DoDrawLine(content.left - kBand + 2 * i, top, content.right + kBand - 2 * i, top);
  }
  render->RestoreState();
}
