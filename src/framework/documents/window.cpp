#include "framework/documents/window.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/records/tutorial_events.h"
#include "platform/drawing/render.h"
#include "platform/drawing/view_units.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/window_registry.h"
#include "settings/appearance/reading_mode_info.h"

bool gQueueFloatingClose = false;
bool gSuppressWindowActivation = false;
int16_t gScreenTopReserve = 0;

namespace {

int32_t Width(const Rect& r) { return r.right - r.left; }
int32_t Height(const Rect& r) { return r.bottom - r.top; }

bool WindowRectContains(const Rect& r, Point p) {
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

bool Intersect(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TDocument* AsDocument(TQuorvaModel* model) { return model != nullptr && model->IsDocument() ? dynamic_cast<TDocument*>(model) : nullptr; }

// Whether any window but one bears the title (whole, loosely compared).
bool WindowTitleTaken(const TWindowList& list, const std::u16string& title, const TWindow* excluded) {
  for (int32_t i = 1; i <= list.Count(); ++i) {
    TWindow* w = list.GetWindow(i);
    if (w == nullptr || w == excluded) continue;
    std::u16string text;
    w->GetPlainTitle(text);
    if (LooseTextMatches(text, title, true)) return true;
  }
  return false;
}

void StripTrailingBlanks(std::u16string& title) {
  while (!title.empty() && (title.back() == u' ' || title.back() == u'\t' || title.back() == u'\r' ||
                            title.back() == u'\n')) {
    title.pop_back();
  }
}

}  // namespace

TWindow::TWindow(int16_t kind, TQuorvaWindow* owner, bool modal, bool floating, bool mainWindow,
                 bool extraFlag)
    : TQuorvaWindow(kind, nullptr, owner, floating, extraFlag, false) {
  fModal = modal;
  fFloating = floating;
  TApplication* app = TheApplication();
  fShowsChangeMark = app == nullptr || app->WantsSaveWarning();
  fIsMainWindow = mainWindow;
  if (app != nullptr) {
    if (mainWindow) {
      app->fMainWindow = this;
    } else if (floating) {
      app->fFloatingWindows.AddUnique(this);
    } else if (IsMainThread()) {
      app->fWindows.AddUnique(this);
    }
  }
  // The virtual IsWorkspace cannot answer for a subclass yet: the kind does.
  fRootModel = new TQuorvaHybrid(this, kind == kWorkspaceWindowKind);
  fActiveZone = fRootModel;
  fPreviousZone = nullptr;
  SetChanged(false);
  fReadingModeInfo = new TReadingModeSaveInfo();
}

TWindow::~TWindow() {
  TApplication* app = TheApplication();
  if (app != nullptr) app->fClosingWindows.Remove(this);
  const bool suppressed = gSuppressWindowActivation;
  if (app != nullptr && fIsMainWindow && app->fMainWindow == this) app->fMainWindow = nullptr;

  if (fRootModel != nullptr) {
    if (fActiveZone == fRootModel) {
      while (GetSubModelCount(fRootModel) > 0) {
        TQuorvaModel* d = GetSubModel(fRootModel, 1);
        fRootModel->DeleteSubModel(1);
        if (d != nullptr && d->GetView() != nullptr) d->GetView()->SetDestroying(true);
        delete d;
      }
    } else {
      for (int32_t i = GetSubModelCount(fRootModel); i >= 1; --i) {
        TQuorvaModel* zone = GetSubModel(fRootModel, i);
        fRootModel->DeleteSubModel(i);
        delete zone;
      }
    }
  }
  SetTarget(nullptr);

  if (app != nullptr) {
    app->fFloatingWindows.Remove(this);
    app->fWindows.Remove(this);
    TWindow* next = nullptr;
    if (fFloating) {
      next = app->fFloatingWindows.GetFrontWindow();
    } else if (app->fWindowActivationFlag) {
      for (int32_t i = 1; i <= app->fWindows.Count() && next == nullptr; ++i) {
        TWindow* w = app->fWindows.GetWindow(i);
        if (w != nullptr && !w->IsVisible()) next = w;
      }
    } else {
      next = app->fWindows.GetFrontWindow();
    }
    if (!HasModalChild() && next != nullptr && IsMainThread() && !suppressed && !next->fClosing &&
        !app->fClosingWindows.Contains(next)) {
      next->Select();
    }
    if (fModal && (next == nullptr || next->HasModalChild() || !next->fModal)) {
      app->ShowFloatingWindows(true, false);
    }
  }
  FreeAndNil(fRootModel);
  fActiveZone = nullptr;
  DestroyNativeWindow(this);
  FreeAndNil(fReadingModeInfo);
}

TQuorvaView* TWindow::GetContentView() { return fRootModel != nullptr ? fRootModel->GetView() : nullptr; }

TQuorvaModel* TWindow::GetModelByIndex(int32_t index) { return GetSubModel(fActiveZone, index); }

void TWindow::FindModelAt(TQuorvaModel*& model, bool& found, Point p) {
  model = nullptr;
  found = false;
  for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) {
    TQuorvaModel* sub = GetSubModel(fRootModel, i);
    Rect r;
    GetModelBounds(sub, r);
    if (WindowRectContains(r, p)) {
      model = sub;
      found = true;
      return;
    }
  }
}

TQuorvaModel* TWindow::ModelAtPoint(Point screen) {
  if (TQuorvaView* content = GetContentView()) content->GlobalToLocal(screen);
  TQuorvaModel* model = nullptr;
  bool found = false;
  FindModelAt(model, found, screen);
  return model;
}

bool TWindow::ChooseZoneFor(TDocument*, int32_t& index, bool& insertAfter) {
  fActiveZone = fRootModel;
  index = 0;
  insertAfter = FindSubModel(fActiveZone, GetWindowDocument(this), index);
  return true;
}

void TWindow::SetDocumentTitle(const std::u16string& title, TDocument*) { SetTitle(title, IsWorkspace()); }

void TWindow::RemoveDocument(TDocument* document) {
  if (TApplication* app = TheApplication()) {
    TWindow* next = fFloating ? app->fFloatingWindows.GetNextVisibleWindow() : nullptr;
    if (next == nullptr) next = app->fWindows.GetNextVisibleWindow();
    if (next != nullptr) next->Select();
  }
  RemoveSubModel(fRootModel, document);
  delete document;
  SetTarget(nullptr);
  fClosing = true;
  delete this;
}

void TWindow::ResizeContent(bool) {
  Rect r;
  GetContentRect(r);
  SetModelBounds(fRootModel, r);
  fRootModel->ResizeSubModels(r);
}

void TWindow::DuplicateDocument() {
  if (TDocument* d = GetWindowDocument(this)) d->Duplicate();
}

bool TWindow::IsModeless() {
  if (IsWorkspace()) return true;
  TDocument* d = GetWindowDocument(this);
  return d != nullptr && d->IsModelessWindow();
}

void TWindow::CloseDocument(TDocument*, bool, bool) {
  TApplication* app = TheApplication();
  const bool hadModalChild = HasModalChild();
  if (hadModalChild) {
    DetachModalChild();
    if (app != nullptr) app->RebuildMenus(0);
  }
  bool queue = IsMainThread() && app != nullptr;
  TDocument* front = GetWindowDocument(this);
  if (!IsWorkspace() && front != nullptr) {
    const int16_t kind = front->GetDocKind();
    if (kind == 3 || kind == 4) {
      queue = false;
    } else if (kind == 58) {
      queue = queue && !hadModalChild;
    } else if (front->fCloseAtOnce || (fFloating && !gQueueFloatingClose)) {
      queue = false;
    }
  }
  gQueueFloatingClose = false;
  if (queue) {
    if (!app->fClosingWindows.Contains(this)) app->fClosingWindows.Add(this);
    return;
  }
  fClosing = true;
  delete this;
}

bool TWindow::CanClose() {
  TDocument* d = GetWindowDocument(this);
  return d == nullptr || d->CanClose();
}

bool TWindow::NeedsSaving() {
  TDocument* d = GetWindowDocument(this);
  return d != nullptr && d->NeedsSaving();
}

void TWindow::DoPrint(bool selectionOnly) {
  if (TDocument* d = GetWindowDocument(this)) d->DoPrint(selectionOnly);
}

void TWindow::PrepareToSave() {
  if (TDocument* d = GetWindowDocument(this)) d->PrepareToSave();
}

int16_t TWindow::GetMinWindowExtent(bool vertical) {
  TDocument* d = GetWindowDocument(this);
  if (d != nullptr) return d->GetMinWindowExtent(vertical);
  return vertical ? 130 : 160;
}

void TWindow::ArrangeControls() {
  TDocument* d = GetWindowDocument(this);
  if (d != nullptr && d->GetView() != nullptr) d->GetView()->ArrangeControls();
}

int16_t TWindow::GetPaneCount() {
  TDocument* d = GetWindowDocument(this);
  return d != nullptr ? d->GetTileWeight() : 1;
}

void TWindow::DoContentClick(const QuorvaEvent& event) {
  if (TDocument* d = GetWindowDocument(this)) d->DoContentClick(event);
}

void TWindow::DoKeyDown(const QuorvaEvent& event) {
  if (TDocument* d = GetWindowDocument(this)) d->DoKeyDown(event);
}

bool TWindow::CapturesKeys() {
  TDocument* d = GetWindowDocument(this);
  return d != nullptr && d->CapturesKeys();
}

void TWindow::DoCapturedKey(const QuorvaEvent& event, bool& handled) {
  handled = false;
  if (TDocument* d = GetWindowDocument(this)) d->DoCapturedKey(event, handled);
}

void TWindow::DoModifierKeys(const QuorvaEvent& event) {
  if (TDocument* d = GetWindowDocument(this)) d->DoModifierKeys(event);
}

void TWindow::AdjustLayout(bool flag) {
  if (fClosing) return;
  if (TDocument* d = GetWindowDocument(this)) d->AdjustLayout(flag);
}

void TWindow::GetHelpTopic(int16_t& topic) {
  topic = 0;
  if (TDocument* d = GetWindowDocument(this)) d->GetHelpTopic(topic);
}

int32_t TWindow::GetDocumentCount() const { return GetSubModelCount(fActiveZone); }

bool TWindow::FindDocumentIndex(const TDocument* document, int32_t& position) const {
  return FindSubModel(fActiveZone, document, position);
}

bool TWindow::AddDocument(TDocument* document) {
  if (document == nullptr) return false;
  TApplication* app = TheApplication();
  TQuorvaHybrid* oldZone = fActiveZone;
  int32_t index = 0;
  bool insertAfter = false;
  const bool appNamesZone = app != nullptr && (app->fNextTargetZone != nullptr || app->fNextSourceZone != nullptr);
  const int16_t kind = document->GetDocKind();
  if (!appNamesZone || kind == 0 || kind == 54 || fFloating || !IsMainThread()) {
    if (!ChooseZoneFor(document, index, insertAfter)) return false;
  } else {
    fPreviousZone = fActiveZone;
    fActiveZone = app->fNextTargetZone != nullptr ? app->fNextTargetZone : app->fNextSourceZone;
    index = app->fNextTabIndex - 1;
    insertAfter = true;
  }
  if (TDocument* front = GetWindowDocument(this)) {
    int32_t at = 0;
    if (fActiveZone != oldZone) {
      if (oldZone != nullptr && oldZone->GetView() != nullptr) oldZone->GetView()->Activate(false);
    } else if (FindSubModel(fActiveZone, front, at) && front->GetView() != nullptr) {
      front->GetView()->Activate(false);
    }
  }
  SetTarget(document);
  if (insertAfter) {
    fActiveZone->InsertSubModel(index + 1, document);
  } else {
    AppendSubModel(fActiveZone, document);
  }
  CombineSubMenuFlags(fActiveZone);
  const bool sameZone = fActiveZone == oldZone;
  if (!appNamesZone) {
    ResizeContent(false);
    if (!sameZone) {
      for (int32_t i = 1; i <= GetSubModelCount(fRootModel); ++i) {
        TQuorvaModel* zone = GetSubModel(fRootModel, i);
        if (zone == fActiveZone) continue;
        Rect r;
        GetModelBounds(zone, r);
        InvalidateRect(r);
      }
    }
  }
  Rect r;
  if (sameZone && !appNamesZone) {
    GetModelBounds(fActiveZone, r);
  } else {
    GetClientSizeRect(r);
  }
  InvalidateRect(r);
  SetChanged(GetSubModelCount(fActiveZone) > 1 || GetSubModelCount(fRootModel) > 1);
  return true;
}

TDocument* TWindow::FindDocumentByName(const std::u16string& name, const TDocument* excluded,
                                       bool wholeName) {
  for (int32_t i = 1; i <= GetSubModelCount(fActiveZone); ++i) {
    TDocument* d = AsDocument(GetSubModel(fActiveZone, i));
    if (d != nullptr && d != excluded && LooseTextMatches(d->GetName(), name, wholeName)) return d;
  }
  return nullptr;
}

void TWindow::SetChanged(bool flag) {
  // The window layer shows the mark (flag and fShowsChangeMark) on the native window.
  fChanged = flag;
}

bool TWindow::ShouldAskToSave() {
  TDocument* d = GetWindowDocument(this);
  TApplication* app = TheApplication();
  return d != nullptr && d->CanSave() && fChanged && (app == nullptr || app->WantsSaveWarning());
}

bool TWindow::IsFrontWindow() {
  TApplication* app = TheApplication();
  if (app == nullptr) return false;
  return (fFloating ? app->fFloatingWindows : app->fWindows).GetFrontWindow() == this;
}

bool TWindow::IsFrontDocumentEnabled() {
  TDocument* d = GetWindowDocument(this);
  return d != nullptr && d->IsEnabled();
}

bool TWindow::IsWorkspaceOrKindSet() {
  if (IsWorkspace()) return true;
  TDocument* d = GetWindowDocument(this);
  return d != nullptr && d->IsWindowKindSet();
}

bool TWindow::IsWorkspaceWithKindSet() {
  TDocument* d = GetWindowDocument(this);
  return IsWorkspace() && d != nullptr && d->IsWindowKindSet();
}

void TWindow::SelectNextDocument(bool backward, bool first, bool last) {
  int32_t position = 0;
  if (!FindSubModel(fActiveZone, GetWindowDocument(this), position) || fReadingMode) return;
  const int32_t count = GetSubModelCount(fActiveZone);
  int32_t target = 0;
  if (first) {
    target = 1;
  } else if (last) {
    target = count;
  } else if (backward) {
    target = position == 1 ? count : position - 1;
  } else {
    target = position == count ? 1 : position + 1;
  }
  SelectDocument(AsDocument(GetSubModel(fActiveZone, target)), true, true);
}

void TWindow::SelectNextPane(bool backward, bool toText) {
  if (TDocument* d = GetWindowDocument(this)) d->SelectNextPane(backward, toText);
}

int32_t TitleNumber(const std::u16string& title, size_t& digitsAt) {
  digitsAt = std::u16string::npos;
  size_t i = title.size();
  while (i > 0 && title[i - 1] >= u'0' && title[i - 1] <= u'9') --i;
  if (i == title.size()) return 0;
  if (i > 0 && title[i - 1] != u' ') return 0;
  // Past nine digits the number is no counter of ours.
  if (title.size() - i > 9) return 0;
  int32_t n = 0;
  for (size_t k = i; k < title.size(); ++k) n = n * 10 + (title[k] - u'0');
  digitsAt = i;
  return n;
}

std::u16string NextNumberedTitle(const std::u16string& title) {
  size_t at = 0;
  const int32_t n = TitleNumber(title, at);
  if (at == std::u16string::npos) return title + u" 2";
  std::u16string next = title.substr(0, at);
  for (char c : std::to_string(n + 1)) next += static_cast<char16_t>(c);
  return next;
}

void TWindow::MakeUniqueTitle(TDocument* document, bool inApplication, TWindow* otherWindow) {
  std::u16string title;
  if (document != nullptr) {
    title = document->GetName();
  } else {
    GetPlainTitle(title);
  }
  // A number the title ends in stays: the search below raises it when taken.
  StripTrailingBlanks(title);
  TApplication* app = TheApplication();
  // Bounded: a title is free after at most as many steps as titles exist.
  for (int guard = 0; guard < 100000 && !title.empty(); ++guard) {
    bool taken = false;
    if (otherWindow != nullptr) {
      taken = otherWindow->FindDocumentByName(title, document, true) != nullptr;
    } else if (app != nullptr && inApplication) {
      // Any window bearing the title makes it taken, also when several do.
      taken = WindowTitleTaken(app->fWindows, title, this);
    } else if (app != nullptr) {
      taken = app->fWindows.FindDocumentByExactName(title, document) != nullptr;
    }
    if (!taken) break;
    title = NextNumberedTitle(title);
  }
  TDocument* front = GetWindowDocument(this);
  if (front == nullptr) {
    SetTitle(title, IsWorkspace());
  } else {
    (document != nullptr ? document : front)->SetName(title);
  }
}

bool TWindow::IsCommandTarget(TDocument* candidate, TDocument* source, int16_t command, bool flag) {
  if (candidate == nullptr || source == nullptr || candidate == source) return false;
  if (candidate->GetName().empty()) return false;
  const int16_t c = candidate->GetDocKind();
  switch (source->GetDocKind()) {
    case 6:
    case 17:
      switch (command) {
        case 9: return c == 6 || c == 17 || c == 1;
        case 10: return flag && (c == 1 || c == 5 || c == 8);
        case 14: return c == 6 || c == 17 || (flag && c == 1);
        default: return false;
      }
    case 7:
      return c == 7;
    case 15:
      return c == 6 || c == 2 || c == 1 || c == 5 || c == 8;
    default: {
      bool accepted = c == 1 || (command == 9 && c == 2) ||
                      ((command == 10 || command == 12) && (c == 5 || c == 8));
      if (accepted && command == 11) accepted = candidate->UsesModuleLanguage();
      return accepted;
    }
  }
}

void TWindow::GetClientSizeRect(Rect& r) {
  GetWindowClientRectOnScreen(this, r);
  r = Rect{0, 0, static_cast<int16_t>(Height(r)), static_cast<int16_t>(Width(r))};
  if (r.right < 100 || r.bottom < 100) {
    r.right = std::max<int16_t>(r.right, GetMinWindowExtent(false));
    r.bottom = std::max<int16_t>(r.bottom, GetMinWindowExtent(true));
  }
}

void TWindow::GetScreenClientRect(Rect& r) {
  GetClientSizeRect(r);
  if (IsMinimized()) return;
  Rect screen;
  GetWindowClientRectOnScreen(this, screen);
  r = Rect{static_cast<int16_t>(r.top + screen.top), static_cast<int16_t>(r.left + screen.left),
           static_cast<int16_t>(r.bottom + screen.top), static_cast<int16_t>(r.right + screen.left)};
}

void TWindow::SetSize(int32_t width, int32_t height, bool relayout, bool) {
  if (!IsMaximized()) SetContentSize(width, height);
  ResizeContent(relayout);
}

void TWindow::SetSizeQuietly(int32_t width, int32_t height, bool relayout) {
  SetSize(width, height, relayout, false);
}

void GetMonitorRectAt(Point p, Rect& r) {
  std::vector<Rect> monitors;
  GetMonitorRects(monitors);
  r = monitors.empty() ? Rect{} : monitors.front();
  for (const Rect& m : monitors) {
    if (WindowRectContains(m, p)) {
      r = m;
      return;
    }
  }
}

void TWindow::SetScreenFrame(const Rect& r) {
  SetSize(Width(r), Height(r), false, false);
  int32_t left = r.left;
  int32_t top = r.top;
  std::vector<Rect> monitors;
  GetMonitorRects(monitors);
  const Rect strip{r.top, r.left, static_cast<int16_t>(r.top + 32), r.right};
  bool meets = false;
  for (const Rect& m : monitors) {
    const Rect inner{static_cast<int16_t>(m.top + 32), static_cast<int16_t>(m.left + 32),
                     static_cast<int16_t>(m.bottom - 32), static_cast<int16_t>(m.right - 32)};
    if (Intersect(strip, inner)) meets = true;
    // A window flush with a screen's edge is on that screen: only a strip
    // off every screen is brought back.
    if (strip.top >= m.top && strip.left >= m.left && strip.bottom <= m.bottom && strip.right <= m.right) meets = true;
  }
  if (!meets && !monitors.empty()) {
    const Rect& m = monitors.front();
    if (r.right < 32) left = 32 - Width(r);
    if (left > m.right - 32) left = m.right - 32;
    if (top < 32) top = 32;
    if (top > m.bottom - 32) top = m.bottom - 32;
  }
  MoveOuterTo(left, top, false);
  if (TApplication* app = TheApplication()) app->fPlacingWindows = false;
}

void ComputeDefaultWindowSize(const Rect& workArea, int16_t reserve, int16_t requestedHeight,
                              int16_t requestedWidth, int32_t& width, int32_t& height) {
  const int32_t areaW = Width(workArea);
  const int32_t areaH = Height(workArea);
  int32_t defaultW = areaW * 4 / 5;
  if (defaultW < 500) defaultW = 500;
  const int32_t widest = std::min(areaW - 75, 1024);
  if (defaultW > widest) defaultW = widest;
  int32_t defaultH = areaH * 4 / 5;
  if (defaultH < 400) defaultH = 400;
  defaultH -= reserve;
  width = requestedWidth > 0 ? std::max<int32_t>(requestedWidth, 400) : defaultW;
  height = requestedHeight > 0 ? std::max<int32_t>(requestedHeight, 400) : defaultH;
}

void TWindow::SetDefaultSize(TDocument* document, int16_t height, int16_t width, bool redraw) {
  Rect area;
  GetScreenWorkArea(GetNativeWindow(), area);
  int32_t w = 0;
  int32_t h = 0;
  ComputeDefaultWindowSize(area, gScreenTopReserve, height, width, w, h);
  bool resize = document == nullptr || document->CanStaggerWindow();
  if (!resize) {
    Rect bounds;
    GetModelBounds(document, bounds);
    if (bounds.right < w || bounds.bottom < h) {
      resize = true;
      if (bounds.right < w && bounds.bottom > h) h = bounds.bottom;
      if (bounds.bottom < h && bounds.right > w) w = bounds.right;
    }
  }
  if (resize) {
    if (redraw) {
      SetSize(w, h, false, false);
    } else {
      SetSizeQuietly(w, h, false);
    }
    if (document != nullptr) {
      Rect bounds;
      GetModelBounds(document, bounds);
      document->InvalRect(bounds);
    }
  }
  if (TApplication* app = TheApplication()) app->fPlacingWindows = false;
}

void TWindow::GetFrame(Rect& r) { GetWindowFrameRect(this, r); }

void TWindow::FitOnScreen() {
  Rect frame;
  GetFrame(frame);
  Rect area;
  GetScreenWorkArea(GetNativeWindow(), area);
  int32_t left = std::max<int32_t>(frame.left, area.left);
  int32_t top = std::max<int32_t>(frame.top, area.top);
  int32_t width = std::min<int32_t>(Width(frame), area.right - left);
  int32_t height = std::min<int32_t>(Height(frame), area.bottom - top);
  SetOuterBounds(left, top, width, height);
}

void TWindow::DrawNow() {
  if (TDocument* d = GetWindowDocument(this)) {
    d->RedrawNow();
    return;
  }
  Rect r;
  GetClientSizeRect(r);
  if (GetRender() != nullptr) GetRender()->DoEraseRect(r);
}

TWindowPlacement ComputeWindowPlacement(const Rect& area, int32_t width, int32_t height, bool centreV,
                                        bool centreH, bool cascade, int32_t k) {
  const int32_t areaW = Width(area);
  const int32_t areaH = Height(area);
  TWindowPlacement p;
  p.width = width;
  p.height = height;
  p.h = centreH ? area.left + (areaW - width) / 2 : area.left;
  if (centreV) {
    p.v = area.top + (areaH - height) / 2;
    if (area.top + areaH > height + 250) p.v -= 62;
  } else {
    p.v = area.top;
  }
  if (cascade) {
    p.h += (k % 8) * 16 + (k / 8) * 50;
    p.v += (k % 8) * 16;
    const int32_t overH = p.h + p.width + 1 - (area.left + areaW);
    if (overH > 0) {
      p.width -= overH;
      p.shrunk = true;
    }
    const int32_t overV = p.v + p.height + 1 - (area.top + areaH);
    if (overV > 0) {
      p.height -= overV;
      p.shrunk = true;
    }
  }
  return p;
}

void TWindow::PlaceWindow(bool centreV, bool centreH, bool cascade, bool fit, bool onlyWorkspaceArea,
                          bool redraw) {
  TApplication* app = TheApplication();
  Rect area;
  if (onlyWorkspaceArea) {
    TWindow* single = nullptr;
    int32_t workspaces = 0;
    for (int32_t i = 1; app != nullptr && i <= app->fWindows.Count(); ++i) {
      TWindow* w = app->fWindows.GetWindow(i);
      if (w != nullptr && w->IsWorkspace()) {
        ++workspaces;
        single = w;
      }
    }
    GetScreenWorkArea((workspaces == 1 ? single : this)->GetNativeWindow(), area);
  } else {
    TQuorvaWindow* reference = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
    if (reference == nullptr && TutorialIsRunning() && gTutorialHooks.window != nullptr) {
      reference = gTutorialHooks.window();
    }
    GetScreenWorkArea(reference != nullptr ? reference->GetNativeWindow() : nullptr, area);
  }
  int32_t width = 0;
  int32_t height = 0;
  if (fit) {
    width = Width(area) - 32;
    height = Height(area) - 32;
    SetSize(width, height, false, false);
    (void)redraw;
  } else {
    Rect frame;
    GetFrame(frame);
    width = Width(frame);
    height = Height(frame);
  }
  const int32_t k = app != nullptr ? (app->fWindows.Count() - app->fClosingWindows.Count()) - 1 : -1;
  const TWindowPlacement p = ComputeWindowPlacement(area, width, height, centreV, centreH, cascade, k);
  if (p.shrunk) SetSize(p.width, p.height, false, false);
  MoveWindowTo(p.h, p.v, false);
}

TDocument* TWindow::FirstDocumentOf(TQuorvaHybrid* zone) const { return AsDocument(GetSubModel(zone, 1)); }

TDocument* TWindow::ActivateZone(TQuorvaHybrid* zone, bool& special) {
  TDocument* first = FirstDocumentOf(zone);
  const int16_t kind = first != nullptr ? first->GetDocKind() : 0;
  special = kind == 80 || kind == 81;
  if (zone != nullptr && zone != fActiveZone && !special) {
    if (fActiveZone != nullptr && fActiveZone->GetView() != nullptr) fActiveZone->GetView()->Activate(false);
    fPreviousZone = fActiveZone;
    fActiveZone = zone;
    if (zone->GetView() != nullptr) zone->GetView()->Activate(true);
  }
  if (IsWorkspace()) {
    TDocument* library = nullptr;
    FindLibraryDocument(library);
    if (first != nullptr && first == library) {
      const bool was = fLibraryActive;
      fLibraryActive = true;
      if (!was) {
        if (fActiveZone != nullptr && fActiveZone->GetView() != nullptr) fActiveZone->GetView()->Activate(false);
        if (library->GetView() != nullptr) library->GetView()->Activate(true);
      }
    } else {
      const bool was = fLibraryActive;
      fLibraryActive = false;
      if (was && library != nullptr) {
        if (library->GetView() != nullptr) library->GetView()->Activate(false);
        if (fActiveZone != nullptr && fActiveZone->GetView() != nullptr) fActiveZone->GetView()->Activate(true);
      }
    }
  }
  return first;
}

namespace {

bool FindKindInWorkspace(TWindow* window, int16_t kind, TDocument*& document) {
  document = nullptr;
  if (!window->IsWorkspace() || window->fClosing) return false;
  TQuorvaHybrid* root = window->GetRootModel();
  for (int32_t z = 1; z <= GetSubModelCount(root); ++z) {
    TQuorvaModel* zone = GetSubModel(root, z);
    for (int32_t i = 1; i <= GetSubModelCount(zone); ++i) {
      TDocument* d = AsDocument(GetSubModel(zone, i));
      if (d != nullptr && d->GetDocKind() == kind) {
        document = d;
        return true;
      }
    }
  }
  return false;
}

TDocument* FindFloatingOfKind(int16_t kind, bool skipClosing) {
  TApplication* app = TheApplication();
  if (app == nullptr) return nullptr;
  for (int32_t i = 1; i <= app->fFloatingWindows.Count(); ++i) {
    TWindow* w = app->fFloatingWindows.GetWindow(i);
    if (w == nullptr || (skipClosing && w->fClosing)) continue;
    TDocument* d = GetWindowDocument(w);
    if (d != nullptr && d->GetDocKind() == kind) return d;
  }
  return nullptr;
}

}  // namespace

bool TWindow::FindLibraryDocument(TDocument*& document) { return FindKindInWorkspace(this, 80, document); }

bool TWindow::FindInstantDetailsDocument(TDocument*& document) {
  return FindKindInWorkspace(this, 81, document);
}

bool TWindow::CheckSaveVersionOK(int32_t storedVersion, const std::string& utf8Name) {
  if (GetSaveVersion() >= storedVersion) return true;
  ShowListCautionAlertDetailMac(7500, 117, 118, AnsiToMacRoman(utf8Name));
  return false;
}

void TWindow::GetPlainTitle(std::u16string& title) { TQuorvaWindow::GetTitle(this, IsWorkspace(), title); }

TDocument* GetWindowDocument(TQuorvaWindow* window) {
  return window != nullptr ? AsDocument(window->GetCurrentModel()) : nullptr;
}

TDocument* FindFloatingInstantDetails() { return FindFloatingOfKind(81, true); }

TDocument* FindHilitePalette() { return FindFloatingOfKind(103, false); }

TDocumentList* CollectWindowDocuments(TWindow* window, const std::type_info* cls, TDocumentList* list) {
  if (list == nullptr) list = new TDocumentList();
  if (window == nullptr || window->fClosing) return list;
  auto matches = [cls](TDocument* d) { return d != nullptr && (cls == nullptr || typeid(*d) == *cls); };
  TQuorvaHybrid* root = window->GetRootModel();
  const bool native = window->GetNativeWindow() != nullptr;
  if (window->GetActiveZone() == root) {
    for (int32_t i = 1; i <= GetSubModelCount(root); ++i) {
      TDocument* d = AsDocument(GetSubModel(root, i));
      if (matches(d) && (d->GetDocKind() == 80 || native) && !list->Contains(d)) list->Add(d);
    }
  } else if (native) {
    for (int32_t z = 1; z <= GetSubModelCount(root); ++z) {
      TQuorvaModel* zone = GetSubModel(root, z);
      for (int32_t i = 1; i <= GetSubModelCount(zone); ++i) {
        TDocument* d = AsDocument(GetSubModel(zone, i));
        if (matches(d) && !list->Contains(d)) list->Add(d);
      }
    }
  }
  return list;
}

TDocumentList* CollectDocuments(TWindowList* windows, const std::type_info* cls) {
  auto* list = new TDocumentList();
  for (int32_t i = 1; windows != nullptr && i <= windows->Count(); ++i) {
    CollectWindowDocuments(windows->GetWindow(i), cls, list);
  }
  return list;
}

void GetAllDocuments(TDocumentList*& list) {
  TApplication* app = TheApplication();
  list = CollectDocuments(app != nullptr ? &app->fWindows : nullptr, nullptr);
}

TDocumentList* CollectRecyclingDocuments(TWindow* window, const std::type_info* cls) {
  TDocumentList* list = nullptr;
  if (window != nullptr && window->IsWorkspace() && SameWindowOnly()) {
    list = CollectWindowDocuments(window, cls, nullptr);
  } else {
    TApplication* app = TheApplication();
    list = CollectDocuments(app != nullptr ? &app->fWindows : nullptr, cls);
  }
  for (int32_t i = list->Count(); i >= 1; --i) {
    if (!list->Get(i)->IsRecycling()) list->Delete(i);
  }
  return list;
}
