#include "framework/target/target_window.h"

#include <algorithm>

#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/records/document_output.h"
#include "framework/target/target_application.h"
#include "framework/target/toolbar.h"
#include "platform/drawing/render.h"
#include "platform/drawing/view_units.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/windows/click_count.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window_registry.h"
#include "qvnutils/drag_drop.h"

TNativeWindow* gCurrentDialogWindow = nullptr;
TTargetWindowHooks gTargetWindowHooks;

namespace {

constexpr int16_t kPictureDocumentKind = 14;
constexpr int16_t kLibraryDocumentKind = 80;
constexpr int16_t kSaveTitleList = 400;
constexpr int16_t kSaveTitleIndex = 12;

bool IsPaletteKind(int16_t kind) {
  return (kind >= kFirstFloatingKind && kind <= 305) || kind == kNotificationPanelKind;
}

// The workspace goes to the front of the workspace window list and becomes
// the current frame window.
void MakeFrontWorkspace(TNativeWindow* handle) {
  BringWorkspaceWindowToFront(handle, true);
  gCurrentFrameWindow = handle;
}

// Whether the keyboard focus is in the window itself or in one of its controls.
bool FocusIsInside(TNativeWindow* window) {
  TNativeWindowSystem* sys = NativeWindowSystem();
  TNativeWindow* focus = sys != nullptr ? sys->FocusWindow() : nullptr;
  for (int guard = 0; focus != nullptr && guard < 64; ++guard) {
    if (focus == window) return true;
    focus = focus->Parent();
  }
  return false;
}

void MakeTopmostQuietly(TNativeWindow* handle) {
  handle->SetPos(EZOrder::kTopmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
}

void CloseWindow(TTargetWindow* window) {
  window->CloseDocument(GetWindowDocument(window), false, false);
}

}  // namespace

// ---- the window ----

TQuorvaWindow* TTargetWindow::ChooseOwner(int16_t kind, bool modal, TQuorvaWindow* given) {
  if (given != nullptr) return given;
  TApplication* app = TheApplication();
  if (app == nullptr || app->fWindows.GetCount() == 0) return nullptr;
  TWindow* front = app->fWindows.GetFrontWindow();
  if (front == nullptr) return nullptr;
  if ((front->GetKind() == kSheetWindowKind && kind == kDocumentWindowKind) || (front->fModal && modal)) {
    if (gWorkspaceWindows.empty()) return nullptr;
    return WindowObjectFromHandle(gWorkspaceWindows.front(), true);
  }
  return front->GetKind() == kWorkspaceWindowKind ? nullptr : front;
}

TTargetWindow::TTargetWindow(int16_t kind, TQuorvaWindow* owner, bool modal, bool floating, bool popup,
                             bool nativeOption)
    : TWindow(kind, ChooseOwner(kind, modal, owner), modal, floating, popup, nativeOption) {
  TNativeWindow* handle = GetNativeWindow();
  // Tooltips come from the toolkit; no tooltip window of our own is needed.
  if (handle != nullptr && kind == kWorkspaceWindowKind) {
    MakeFrontWorkspace(handle);
    CreateWindowToolbar(this);
    UpdateInstantDetailsButtons();
    UpdateHighlightButtons();
    if (gTargetWindowHooks.workspaceCreated != nullptr) gTargetWindowHooks.workspaceCreated(this);
  }
  // Switching the owner off must not switch off its modal window with it (the
  // toolkit passes the state on to the windows a window owns).
  if (handle != nullptr && fModal) handle->SetEnabled(true);
  if (handle != nullptr) fClickManager = new TClickManager(handle);
  if (handle != nullptr && !popup) handle->Activate();
  if (handle != nullptr) RegisterBWDropWindow(handle, &fDropTarget, 1);
}

TTargetWindow::~TTargetWindow() {
  TNativeWindow* handle = GetNativeWindow();
  if (handle != nullptr && gCurrentDialogWindow == handle) gCurrentDialogWindow = nullptr;
  DisposeTFile(fWindowFile);
  delete fClickManager;
  fClickManager = nullptr;
  if (handle != nullptr) UnregisterBWDropWindow(handle, fDropTarget);
  fDropTarget = nullptr;
  if (WorkspaceToolbar(this) != nullptr) {
    const bool searchHadFocus = ToolbarSearchFieldHasFocus(this);
    DetachWorkspaceToolbar(this);
    if (searchHadFocus && handle != nullptr) handle->SetFocus();
  }
  if (fModal && GetOwnerHandle() != nullptr && IsNativeWindow(GetOwnerHandle())) {
    GetOwnerHandle()->SetEnabled(true);
  }
  if (handle != nullptr) {
    const int32_t index = WorkspaceWindowIndex(handle);
    if (index >= 0) RemoveWorkspaceWindow(index);
    if (gCurrentFrameWindow == handle) {
      gCurrentFrameWindow = gWorkspaceWindows.empty() ? nullptr : gWorkspaceWindows.front();
    }
  }
}

TToolbarObj* TTargetWindow::GetToolbar() const { return WorkspaceToolbar(this); }

int16_t TTargetWindow::GetToolbarHeight() const { return WorkspaceToolbarHeight(this); }

void TTargetWindow::SetWindowRect(const TRect& r, bool move, bool size) {
  PlaceToolbarSearch(this);
  TNativeWindow* handle = GetNativeWindow();
  if (handle == nullptr || !IsNativeWindow(handle)) return;
  // What the frame adds on each side of the client area; the toolkit's menu
  // bar lies inside the client area, above the content.
  const TNativeRect frame = handle->GetFrameRect();
  const TNativeRect client = handle->GetClientRect();
  const TNativePoint origin = handle->ClientToScreen({0, 0});
  const int32_t left = origin.x - frame.Left;
  const int32_t top = origin.y - frame.Top + ViewToDevice(fMenuBarHeight, GetScaleFactor());
  const int32_t right = frame.Right - (origin.x + client.Width());
  const int32_t bottom = frame.Bottom - (origin.y + client.Height());
  uint32_t flags = kSwpNoZOrder | kSwpNoActivate;
  if (!move) flags |= kSwpNoMove;
  if (!size) flags |= kSwpNoSize;
  // The window asked for is the one placed, whichever window is the current frame.
  handle->SetPos(EZOrder::kKeep, r.Left - left, r.Top - top, (r.Right - r.Left) + left + right,
                 (r.Bottom - r.Top) + top + bottom, flags);
}

void TTargetWindow::Select() {
  Show();
  TNativeWindow* handle = GetNativeWindow();
  if (handle != nullptr && fKind != kFirstFloatingKind) {
    BringToTop();
    if (IsWorkspace()) MakeFrontWorkspace(handle);
  }
  TApplication* app = TheApplication();
  if (app != nullptr) (fFloating ? app->fFloatingWindows : app->fWindows).MoveToFront(this);
  if (!fFloating) {
    if (TQuorvaView* view = GetContentView()) view->Activate(true);
  }
}

void TTargetWindow::Show() {
  fShown = true;
  TNativeWindow* handle = GetNativeWindow();
  if (handle == nullptr || !IsNativeWindow(handle)) return;
  fTookFocus = false;
  if (HasModalChild() && !handle->IsVisible()) {
    handle->Show(true, false);
    if (fModalLink != nullptr && !fModalLink->IsVisible()) fModalLink->ShowWindow(true);
  } else {
    if (handle->IsMaximized()) {
      handle->ShowMaximized();
    } else {
      handle->Show(true, false);
    }
    if (!FocusIsInside(handle)) {
      if (IsPaletteKind(fKind)) {
        RaiseWithoutActivating();
      } else {
        handle->SetFocus();
        fTookFocus = true;
      }
    }
  }
  if (fKind != kFirstFloatingKind && fKind != kNotificationPanelKind) handle->Activate();
  ArrangeControls();
}

bool TTargetWindow::IsVisible() { return TQuorvaWindow::IsVisible(); }

void TTargetWindow::GetContentRect(Rect& r) {
  GetClientSizeRect(r);
  r.top = static_cast<int16_t>(r.top + fMenuBarHeight + GetToolbarHeight());
}

bool TTargetWindow::IsModeless() {
  if (!IsWorkspace()) return TWindow::IsModeless();
  const int32_t zones = GetSubModelCount(fRootModel);
  if (zones > 1 || (zones == 1 && GetSubModelCount(GetSubModel(fRootModel, 1)) >= 1)) {
    return TWindow::IsModeless();
  }
  return false;
}

bool TTargetWindow::SaveWindow(bool documentOnly) {
  TDocument* document = GetWindowDocument(this);
  if (document != nullptr) document->PrepareToSave();
  bool error = fWindowFile == nullptr;
  if (!error) {
    fWindowFile->fFileType = kWorkspaceFileType;
    // A failed write leaves the file the user had as it was.
    SaveThroughTemporaryFile(
        fWindowFile,
        [&](TFile* file, bool& err) {
          if (documentOnly) {
            if (document != nullptr) document->SaveToWorkspace(file, err);
          } else {
            SaveToWorkspace(file, 1, err);
          }
        },
        error);
  }
  SetChanged(error);
  return !error;
}

void TTargetWindow::SaveToWorkspace(TFile* file, int16_t, bool& error) {
  if (TDocument* document = GetWindowDocument(this)) document->SaveToWorkspace(file, error);
}

void TTargetWindow::Update() {
  if (!IsMinimized()) DrawContents();
}

void TTargetWindow::DrawContents() {
  if (fDrawing) return;
  fDrawing = true;
  TDocument* document = GetWindowDocument(this);
  auto erase = [this](const RGBColor& colour) {
    TRender* render = GetRender();
    if (render == nullptr) return;
    Rect r;
    GetClientSizeRect(r);
    render->BeginDrawing();
    render->SetBackColor(colour);
    render->DoEraseRect(r);
    render->EndDrawing();
  };
  if (document != nullptr && document->GetView() != nullptr) {
    // The document's views and controls draw on widgets of their own over
    // the window's image. Beneath them the image goes back to the white a
    // new window starts on: what the window showed before (the grey of an
    // empty window, the blank a grown window gained) must not stay where no
    // view draws. A dialog draws its whole view itself.
    if (!IsDialog()) erase(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    document->RedrawNow();
  } else {
    erase(GetDialogBackgroundColor());
  }
  fDrawing = false;
}

void TTargetWindow::DoPaint(const TRect&) { DrawContents(); }

void TTargetWindow::DoResize() {
  if (fClosing || fRootModel == nullptr) return;
  ResizeContent(true);
  ArrangeControls();
}

void TTargetWindow::ShowDocument(TDocument* document) {
  bool changed = false;
  if (!IsFrontWindow()) {
    Select();
    changed = true;
  }
  if (document != nullptr && document != GetWindowDocument(this)) {
    SelectDocument(document, true, true);
    changed = true;
  }
  if (changed) {
    DrawContents();
    if (TNativeWindow* handle = GetNativeWindow()) handle->Invalidate(nullptr, false);
  }
}

TNativePoint SheetPlacement(const TNativeRect& owner, int32_t width, int32_t height,
                            const TNativeRect& workArea) {
  TNativePoint p{(owner.Left + owner.Right - width) / 2, (owner.Top + owner.Bottom - height) / 2};
  if (p.y + height > workArea.Bottom) p.y = workArea.Bottom - height;
  if (p.x + width > workArea.Right) p.x = workArea.Right - width;
  return p;
}

void TTargetWindow::PlaceWindow(bool centreV, bool centreH, bool cascade, bool fit,
                                bool onlyWorkspaceArea, bool redraw) {
  TNativeWindow* owner = GetOwnerHandle();
  TNativeWindow* handle = GetNativeWindow();
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (fKind != kSheetWindowKind || owner == nullptr || !IsNativeWindow(owner) || handle == nullptr ||
      sys == nullptr) {
    TWindow::PlaceWindow(centreV, centreH, cascade, fit, onlyWorkspaceArea, redraw);
    return;
  }
  const TNativeRect own = handle->GetFrameRect();
  const TNativeRect ownerFrame = owner->GetFrameRect();
  const TNativePoint p =
      SheetPlacement(ownerFrame, own.Width(), own.Height(), sys->MonitorRect(ownerFrame, true));
  handle->SetPos(EZOrder::kKeep, p.x, p.y, 0, 0, kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
}

// ---- routines ----

void CreateWindowToolbar(TTargetWindow* window) {
  if (window != nullptr && window->IsWorkspace()) AttachWorkspaceToolbar(window);
}

void PlaceToolbarSearch(TTargetWindow* window) {
  TToolbarObj* toolbar = window != nullptr ? window->GetToolbar() : nullptr;
  if (toolbar != nullptr && toolbar->Peer() != nullptr && toolbar->IsShown()) toolbar->Peer()->PlaceSearchAllBox();
}

void OpenDocumentWindow(TDocument* document, int16_t kind, TQuorvaWindow* owner, bool modal,
                        bool floating, bool popup, bool nativeOption, TTargetWindow*& window,
                        TQuorvaHybrid*& zone) {
  if (RetireCurrentPopover() != nullptr && popup) TheApplication()->fClosingWindows.FreeFirst();
  window = new TTargetWindow(kind, owner, modal, floating, popup, nativeOption);
  window->AddDocument(document);
  zone = window->GetRootModel();
  TNativeWindow* handle = window->GetNativeWindow();
  if (handle == nullptr) return;
  if (popup) {
    const int16_t docKind = document != nullptr ? document->GetDocKind() : 0;
    if (docKind == kPictureDocumentKind || docKind == kLibraryDocumentKind) {
      handle->SetExStyle(handle->ExStyle() | kWsExToolWindow | kWsExTopmost);
      handle->SetPos(EZOrder::kKeep, 0, 0, 0, 0,
                     kSwpFrameChanged | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoRedraw |
                         kSwpNoActivate);
      handle->SetFocus();
    } else {
      MakeTopmostQuietly(handle);
    }
  }
  if (kind == kTopmostPaletteKind) MakeTopmostQuietly(handle);
}

TWindow* RetireCurrentPopover() {
  TApplication* app = TheApplication();
  if (app == nullptr || app->fMainWindow == nullptr) return nullptr;
  TWindow* retired = app->fMainWindow;
  app->fMainWindow = nullptr;
  retired->fIsMainWindow = false;
  if (!app->fClosingWindows.Contains(retired)) app->fClosingWindows.Add(retired);
  return retired;
}

void HideWindow(TWindow* window) {
  if (window == nullptr) return;
  if (window->IsVisible()) window->GetNativeWindow()->Show(false, false);
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  TWindowList& list = window->fFloating ? app->fFloatingWindows : app->fWindows;
  if (TWindow* next = list.GetNextVisibleWindow()) list.MoveToFront(next);
}

void SetWindowNormalRect(TTargetWindow* window, const Rect& r) {
  if (window == nullptr || window->GetNativeWindow() == nullptr || r.right <= r.left || r.bottom <= r.top) return;
  window->SetScreenFrame(r);
}

void SetExplicitPlacement(TTargetWindow* window, bool on) {
  TNativeWindow* handle = window != nullptr ? window->GetNativeWindow() : nullptr;
  if (handle == nullptr) return;
  if (on) {
    window->fWasMaximized = handle->IsMaximized();
    if (window->fWasMaximized) {
      window->fSavedNormalRect = handle->GetNormalRect();
      handle->ShowNormal();
    }
    MakeTopmostQuietly(handle);
  } else {
    if (window->fWasMaximized) {
      const TNativeRect& r = window->fSavedNormalRect;
      handle->SetPos(EZOrder::kKeep, r.Left, r.Top, r.Width(), r.Height(), kSwpNoZOrder | kSwpNoActivate);
      handle->ShowMaximized();
    }
    handle->SetPos(EZOrder::kNoTopmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
  }
}

void SetWindowFile(TTargetWindow* window, TFile* file) {
  if (window == nullptr) {
    delete file;
    return;
  }
  if (window->fWindowFile != file) DisposeTFile(window->fWindowFile);
  window->fWindowFile = file;
  window->SetChanged(false);
}

TFile* GetWindowFile(TTargetWindow* window) { return window != nullptr ? window->fWindowFile : nullptr; }

bool SaveWindowChanges(TTargetWindow* window, bool closeAfter) {
  TDocument* document = window != nullptr ? GetWindowDocument(window) : nullptr;
  if (document == nullptr) return false;
  if (document->FlushEdits()) return true;
  const bool saved = window->fWindowFile == nullptr ? SaveWindowAs(window, closeAfter, false, false)
                                                    : window->SaveWindow(false);
  if (saved && closeAfter) CloseWindow(window);
  return saved;
}

std::u16string ProposedWorkspaceName(TTargetWindow* window, bool nameFromDocument) {
  std::u16string name;
  TDocument* document = GetWindowDocument(window);
  if (nameFromDocument && document != nullptr) {
    // The name as the user sees it: no round trip through a narrower
    // character set that would lose letters.
    name = document->GetName();
  } else if (window->fWindowFile != nullptr) {
    name = NameWithoutExt(window->fWindowFile->fName);
  } else {
    TQuorvaWindow::GetTitle(window, true, name);
  }
  // Neither may stand in a file name here.
  std::replace(name.begin(), name.end(), u':', u'-');
  std::replace(name.begin(), name.end(), u'/', u'-');
  return name;
}

bool SaveWindowAs(TTargetWindow* window, bool, bool, bool nameFromDocument) {
  if (window == nullptr || gTargetWindowHooks.askForWorkspaceFile == nullptr) return false;
  const std::u16string name = ProposedWorkspaceName(window, nameFromDocument);
  TFile* chosen = gTargetWindowHooks.askForWorkspaceFile(window, name, kSaveTitleList, kSaveTitleIndex);
  // A cancelled dialog saved nothing: the window stays changed, and a caller
  // that closes after saving must not close it.
  if (chosen == nullptr) return false;
  bool error = false;
  WriteWindowToFile(window, chosen, false, nameFromDocument, error);
  delete chosen;
  window->SetChanged(error);
  return !error;
}

void WriteWindowToFile(TTargetWindow* window, TFile* file, bool closeAfter, bool documentOnly,
                       bool& error) {
  if (window == nullptr || file == nullptr) {
    error = true;
    return;
  }
  TFile* copy = nullptr;
  CopyTFileObject(file, copy);
  SetWindowFile(window, copy);
  error = !window->SaveWindow(documentOnly);
  if (error || documentOnly) return;
  window->SetChanged(false);
  if (closeAfter) {
    CloseWindow(window);
  } else if (window->IsWorkspace()) {
    window->SetTitle(NameWithoutExt(file->fName), true);
  }
}

void SetDocumentWindowFile(TDocument* document, TFile* file) {
  auto* window = document != nullptr ? dynamic_cast<TTargetWindow*>(document->fWindow) : nullptr;
  if (window == nullptr) return;
  TFile* copy = nullptr;
  if (file != nullptr) CopyTFileObject(file, copy);
  SetWindowFile(window, copy);
}

void LimitNewWorkspaceSize(bool limit, int32_t& height, int32_t& width) {
  if (!limit) return;
  height = std::min(height, 900);
  width = std::min(width, 1300);
}

void GetDefaultWindowSize(TTargetWindow* window, int32_t& height, int32_t& width) {
  (void)window;
  TApplication* app = TheApplication();
  TWindow* reference = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
  if (reference == nullptr && app != nullptr) reference = app->fFloatingWindows.GetFrontWindow();
  Rect area;
  GetScreenWorkArea(reference != nullptr ? reference->GetNativeWindow() : nullptr, area);
  height = area.bottom - area.top;
  width = area.right - area.left;
  LimitNewWorkspaceSize(GetBoolSetting(kSettingLimitNewWorkspaceSize), height, width);
}

void SetWindowTitleFromList(TTargetWindow* window, int16_t list, int16_t index,
                            const std::u16string& insert) {
  if (window == nullptr || list == 0) return;
  window->SetTitleFromList(list, index, insert, u"", u"", window->IsWorkspace());
}

bool ToolbarSearchFieldHasFocus(TTargetWindow* window) {
  TToolbarObj* toolbar = window != nullptr ? window->GetToolbar() : nullptr;
  return toolbar != nullptr && toolbar->Peer() != nullptr && toolbar->Peer()->SearchFieldHasFocus();
}

bool ProcessWindowMessages(TQuorvaWindow* window) {
  return gTargetWindowHooks.pumpMessages != nullptr && gTargetWindowHooks.pumpMessages(window);
}

int32_t CountVisibleWorkspaces() {
  int32_t count = 0;
  for (TNativeWindow* w : gWorkspaceWindows) {
    if (IsNativeWindow(w) && w->IsVisible()) ++count;
  }
  return count;
}
