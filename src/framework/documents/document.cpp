#include "framework/documents/document.h"

#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/undo.h"
#include "framework/documents/window.h"
#include "framework/records/document_output.h"
#include "platform/files/file.h"
#include "platform/drawing/render.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"

int16_t gModalDepth = 0;
TDocumentList* gDeferredUpdateDocuments = nullptr;

namespace {

bool KeyIsDown(int32_t bit) {
  TModifierStateReader reader = gModifierStateReader.load();
  return reader != nullptr && (reader() & bit) != 0;
}

}  // namespace

TDocument::TDocument(TQuorvaModel* owner, int16_t kind) : TQuorvaHybrid(owner, kind) {
  fState = 0;
  fWindow = GetView() != nullptr ? dynamic_cast<TWindow*>(GetView()->GetWindow()) : nullptr;
  fUsedModules = new TObjectArray(8);
  fState = 1;
}

TDocument::~TDocument() {
  fState = 2;
  if (fUndoManager != nullptr) {
    fUndoManager->Clear();
    FreeAndNil(fUndoManager);
  }
  FreeAndNil(fUsedModules);
  if (gDeferredUpdateDocuments != nullptr) gDeferredUpdateDocuments->Remove(this);
  if (fSubModels != nullptr) {
    for (int32_t i = fSubModels->Count(); i >= 1; --i) {
      TQuorvaModel* sub = fSubModels->GetModel(i);
      fSubModels->Delete(i);
      delete sub;
    }
  }
}

TActionResult TDocument::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  switch (kind) {
    case knClose:
      Close();
      return 0;
    case knGetVersion:
      return reinterpret_cast<TActionResult>(GetVersion());
    case knFixButtonHighlight:
      FixButtonHighlight();
      return 0;
    case knDoDocumentOkButton: {
      bool flag = false;
      DoOKButton(false, true, flag);
      return 0;
    }
    default:
      return TQuorvaHybrid::HandleActionResponse(kind, args);
  }
}

bool TDocument::CanClose() {
  if (!OKToClose()) return false;
  const int16_t kind = GetDocKind();
  if (kind == 80 || kind == 81) return true;
  if (fWindow == nullptr || !fWindow->ShouldAskToSave()) return true;
  TApplication* app = TheApplication();
  return app == nullptr || app->AskSaveChanges(0, GetName()) != 0;
}

void TDocument::RefreshControls() { RefreshItemMenus(GetView()); }

uint32_t TDocument::KindMenuBit(int16_t kind) {
  switch (kind) {
    case 2: return 4;
    case 3: case 4: return 8;
    case 7: return 64;
    case 9: return 128;
    case 10: return 256;
    case 11: case 12: return 512;
    case 13: case 16: case 19: return 4096;
    case 14: return 1024;
    case 15: return 2048;
    case 18: return 8192;
    case 20: return 0x4000;
    case 21: return 0x8000;
    case 22: return 0x10000;
    case 24: return 0x40000;
    default: return 0;
  }
}

void TDocument::ResetMenuFlags(bool propagate) {
  TQuorvaHybrid::ResetMenuFlags(false);
  fMenuKindMask = KindMenuBit(GetDocKind());
  fMenuModeMask = 0;
  ClearMenuItemFlags(fMenuItemFlags);
  if (propagate) UpdateOwnerMenuFlags(this);
}

void TDocument::RemoveFromWindow() {
  if (fWindow != nullptr) fWindow->RemoveDocument(this);
}

void TDocument::DestroyControlWindows() { DestroyItemWindows(GetView()); }

void TDocument::GetMinWindowSize(int16_t& minHeight, int16_t& minWidth) {
  minHeight = GetMinWindowExtent(true);
  minWidth = GetMinWindowExtent(false);
}

void TDocument::SetName(const std::u16string& name) {
  SetModelName(name);
  if (fWindow != nullptr) fWindow->SetDocumentTitle(name, this);
  if (GetOwner() != nullptr) GetOwner()->UpdateTabs();
}

void TDocument::InvalRect(const Rect& r) {
  TQuorvaView* view = GetView();
  if (view != nullptr && view->HasWindow() && fWindow != nullptr) {
    // Window coordinates to screen, then to the view's own.
    Point topLeft{r.top, r.left};
    Point bottomRight{r.bottom, r.right};
    if (fWindow->GetContentView() != nullptr) {
      fWindow->GetContentView()->LocalToGlobal(topLeft);
      fWindow->GetContentView()->LocalToGlobal(bottomRight);
    }
    view->GlobalToLocal(topLeft);
    view->GlobalToLocal(bottomRight);
    view->InvalidateRectF(BWRect{static_cast<float>(topLeft.h), static_cast<float>(bottomRight.h),
                                 static_cast<float>(topLeft.v), static_cast<float>(bottomRight.v)});
  } else if (fWindow != nullptr) {
    fWindow->InvalidateRect(r);
  }
}

void TDocument::ShowInWindow() {
  if (fWindow != nullptr) fWindow->ShowDocument(this);
}

void TDocument::AdoptStateFrom(TDocument* replaced, int32_t& value) {
  value = 0;
  if (replaced != nullptr && HasRecycleButton()) SetRecycling(replaced->IsRecycling());
}

void TDocument::Close() {
  if (fWindow != nullptr) fWindow->CloseDocument(this, false, KeyIsDown(2));
}

int16_t TDocument::MinWindowExtentForKind(int16_t kind, bool vertical) {
  if (vertical) {
    switch (kind) {
      case 1: case 6: case 17: return 250;
      case 2: case 10: case 18: return 300;
      case 4: return 180;
      case 7: return 350;
      case 9: case 11: case 12: return 200;
      case 14: return 176;
      case 54: case 61: case 71: case 107: return 50;
      case 81: return 70;
      case 104: case 108: case 110: return 0;
      default: return 130;
    }
  }
  switch (kind) {
    case 1: case 6: case 17: return 336;
    case 2: return 370;
    case 3: return 270;
    case 4: case 11: case 12: return 250;
    case 7: return 496;
    case 9: case 14: return 300;
    case 10: return 470;
    case 13: case 16: case 19: return 176;
    case 18: return 335;
    case 20: return 450;
    case 21: return 410;
    case 24: return 350;
    case 50: case 52: return 325;
    case 54: case 61: case 71: case 107: return 50;
    case 80: case 81: return 150;
    default: return 160;
  }
}

int16_t TDocument::GetMinWindowExtent(bool vertical) { return MinWindowExtentForKind(GetDocKind(), vertical); }

int16_t TDocument::HelpTopicForKind(int16_t kind) {
  switch (kind) {
    case 1: return 2;
    case 5: return 4;
    case 6: return 3;
    case 7: return 21;
    case 8: return 16;
    case 9: return 22;
    case 11: return 18;
    case 12: return 19;
    case 15: return 20;
    case 17: return 24;
    case 18: return 109;
    case 20: return 132;
    case 21: return 133;
    case 51: return 94;
    case 80: return 7;
    default: return 1;
  }
}

void TDocument::GetHelpTopic(int16_t& topic) { topic = HelpTopicForKind(GetDocKind()); }

void TDocument::DoUndo() {
  if (fUndoManager != nullptr) fUndoManager->Undo();
}

void TDocument::DoRedo() {
  if (fUndoManager != nullptr) fUndoManager->Redo();
}

bool TDocument::UsesModule(TObj* module, bool) {
  return module != nullptr && fUsedModules != nullptr && fUsedModules->Contains(module);
}

bool TDocument::IsFrontDocument() {
  return fWindow != nullptr && fWindow->GetCurrentModel() == this && fWindow->IsFrontWindow();
}

bool TDocument::IsCurrentDocument() {
  if (fWindow != nullptr && GetWindowDocument(fWindow) == this) return true;
  auto* owner = dynamic_cast<TQuorvaHybrid*>(GetOwner());
  return owner != nullptr && owner->IsSubModelShown(this);
}

bool TDocument::IsShown() {
  if (fWindow == nullptr) return false;
  const int16_t kind = fWindow->GetKind();
  if (kind == -1 || (kind >= 200 && kind <= 204)) return fWindow->IsVisible();
  return GetView() != nullptr && GetView()->HasWindow() && GetView()->IsWindowVisible();
}

bool TDocument::IsInReadingMode() { return fWindow != nullptr && fWindow->fReadingMode; }

void TDocument::SelectInWindow() {
  if (fWindow == nullptr) return;
  fWindow->Select();
  fWindow->SelectDocument(this, true, true);
}

void TDocument::ShowWindow() {
  if (!IsMainThread() || fWindow == nullptr) return;
  TApplication* app = TheApplication();
  if (app != nullptr) app->AdjustCursor();
  const int16_t kind = GetDocKind();
  bool show = kind == 54 || kind == 56 || fWindow->fFloating || app == nullptr ||
              !(app->fStaggerWindows || app->fRestoringSession);
  if (app != nullptr && (app->fRequestLibraryWindow[0] || app->fRequestInstantDetails)) show = false;
  if (!show) return;
  if (GetView() != nullptr) GetView()->Show(true);
  fWindow->Show();
}

void TDocument::UpdateWindowTitle() {
  if (fWindow != nullptr) fWindow->MakeUniqueTitle(this, false, nullptr);
}

void TDocument::GetWindowScreenRect(Rect& r) {
  r = Rect{};
  if (fWindow != nullptr) fWindow->GetScreenClientRect(r);
}

void TDocument::SetWindowFrame(const Rect& r) {
  if (fWindow != nullptr) fWindow->SetScreenFrame(r);
}

void TDocument::PositionWindow(bool centreV, bool centreH, bool cascade, bool fit,
                               bool onlyWorkspaceArea, bool redraw) {
  if (fWindow != nullptr) fWindow->PlaceWindow(centreV, centreH, cascade, fit, onlyWorkspaceArea, redraw);
}

bool TDocument::CanStaggerWindow() {
  if (fWindow == nullptr || fWindow->GetNativeWindow() == nullptr) return false;
  if (!fWindow->IsWorkspace()) return true;
  TApplication* app = TheApplication();
  if (app == nullptr || !app->fPlacingWindows || app->fStaggerWindows) return false;
  TWindow* second = app->fWindows.GetWindow(2);
  if (second != nullptr && second->HasModalChild()) return true;
  if (GetSubModelCount(fWindow->GetRootModel()) < 2) return true;
  return GetSubModelCount(fWindow->GetActiveZone()) < 2;
}

void TDocument::StaggerWindow() {
  if (!CanStaggerWindow()) return;
  Rect frame;
  fWindow->GetFrame(frame);
  fWindow->MoveOuterTo(frame.left + 100, frame.top, false);
}

void TDocument::SetContentSize(int16_t left, int16_t top, int16_t width, int16_t height, bool moveToo) {
  if (fWindow == nullptr) return;
  fWindow->SetSize(width + 40, height + 40, false, false);
  if (moveToo) fWindow->MoveWindowTo(left, top, false);
  SetModelBounds(fWindow->GetRootModel(),
                 Rect{0, 0, static_cast<int16_t>(height + 40), static_cast<int16_t>(width + 40)});
  SetModelBounds(this, Rect{20, 20, static_cast<int16_t>(height + 20), static_cast<int16_t>(width + 20)});
}

void TDocument::InvalViewRect(const Rect& r) {
  if (GetView() != nullptr) GetView()->InvalidateRect(r);
}

void TDocument::AddUsedModule(TObj* module) {
  if (fUsedModules != nullptr) fUsedModules->Add(module);
}

void TDocument::RemoveUsedModule(TObj* module) {
  if (fUsedModules != nullptr) fUsedModules->Remove(module);
}

void TDocument::AddUndo(TUndo* entry) {
  if (fUndoManager == nullptr) fUndoManager = new TUndoManager();
  fUndoManager->Add(entry);
}

void TDocument::StopUndoMerging() {
  if (fUndoManager != nullptr) fUndoManager->StopMerging();
}

void TDocument::ClearUndo() {
  if (fUndoManager != nullptr) fUndoManager->Clear();
}

bool TDocument::CheckSaveVersionOK(int32_t storedVersion, const std::string& utf8Name) {
  if (GetSaveVersion() >= storedVersion) return true;
  ShowListCautionAlertDetailMac(7500, 117, 118, AnsiToMacRoman(utf8Name));
  return false;
}

void TDocument::WarnLargeOutput(int32_t verseCount) {
  const int16_t kind = GetDocKind();
  if (kind == 9 || kind == 17 || verseCount <= 500) return;
  ShowListCautionAlertDetailMac(400, 57, 58, std::string());
}

bool TDocument::IsLinkableKind(int16_t kind) {
  return kind == 1 || kind == 5 || kind == 6 || kind == 8 || kind == 9 || kind == 23;
}

bool TDocument::IsWindowKindSet() {
  switch (GetDocKind()) {
    case 3: case 4: case 10: case 11: case 12: case 13: case 14: case 16:
    case 18: case 19: case 20: case 21: case 22: case 51:
      return true;
    default:
      return IsRecycling();
  }
}

bool MenusDisabledByModal() {
  if (gModalDepth > 0) return true;
  TApplication* app = TheApplication();
  TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
  return front != nullptr && front->fModal;
}

// ---- output ----

bool TDocument::CheckOutputSizeOK(bool, bool, int32_t& verseCount, bool, bool) {
  verseCount = 0;
  return true;
}

void TDocument::DoPrint(bool selectionOnly) {
  SetCursorByID(kArrowCursor);
  int32_t count = 0;
  if (CheckOutputSizeOK(true, selectionOnly, count, false, false)) DoPrinting(selectionOnly, count);
}

void TDocument::GetPictureRect(bool, bool, BWRect& r) {
  Rect bounds;
  GetModelBounds(this, bounds);
  r.left = 0;
  r.top = 0;
  r.right = static_cast<float>(bounds.right - bounds.left);
  r.bottom = static_cast<float>(bounds.bottom - bounds.top);
}

void TDocument::GetContentBounds(Rect& r) { GetModelBounds(this, r); }

void TDocument::SaveToFile(int16_t format, TFile* file, bool& error) {
  SaveThroughTemporaryFile(
      file, [&](TFile* temp, bool& err) { WriteToFile(temp, format, err); }, error);
}

void TDocument::SavePictureToFile(TFile* file, uint32_t fileKind, bool& error) {
  if (file != nullptr) file->fFileType = fileKind;
  SaveThroughTemporaryFile(
      file, [&](TFile* temp, bool& err) { WritePictureToFile(temp, err); }, error);
}

// ---- input ----

TControlItemInfo* TDocument::GetItemInfoAtPoint(TControl*& control, Point p) {
  control = nullptr;
  TQuorvaView* view = GetView();
  if (view == nullptr) return nullptr;
  bool found = false;
  FindShownItemAt(view, control, found, p);
  if (!found || control == nullptr) {
    control = nullptr;
    return nullptr;
  }
  return GetItemInfo(control->GetItemNumber());
}

bool TDocument::DoMenuCommand(int16_t command) {
  switch (command) {
    case 50: {
      bool handled = false;
      DoCancel(handled);
      return true;
    }
    case 55:
    case 354:
      DoZoom(true, command == 354);
      return true;
    case 56:
    case 355:
      DoZoom(false, command == 355);
      return true;
    case 126:
      DoRedo();
      return true;
    case 323:
      if (fWindow != nullptr) fWindow->CloseDocument(this, true, true);
      return true;
    default:
      return false;
  }
}
