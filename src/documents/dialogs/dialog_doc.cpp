#include "documents/dialogs/dialog_doc.h"

#include <algorithm>

#include "controls/target_control.h"
#include "documents/dialogs/ditl.h"
#include "documents/views/text_undo.h"
#include "foundation/debug_log.h"
#include "platform/windows/dragging.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "framework/target/control_texts.h"
#include "framework/target/target_window.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"
#include "platform/drawing/view_units.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

namespace {

constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;
constexpr int16_t kDefaultsItem = 3;
constexpr int16_t kButtonTitleList = 8300;

bool IdIn(int16_t id, std::initializer_list<int16_t> ids) {
  for (int16_t i : ids)
    if (i == id) return true;
  return false;
}

TRender* DocRender(TDocument* doc) {
  return doc != nullptr && doc->GetWindow() != nullptr ? doc->GetWindow()->GetRender() : nullptr;
}

// Runs an item change inside a save and restore of the document's render state.
template <class Change>
void WithRenderState(TDocument* doc, Change change) {
  TRender* render = DocRender(doc);
  const bool save = render != nullptr && render->HasDC();
  if (save) render->SaveState();
  change();
  if (save) render->RestoreState();
}

TQuorvaView* DocView(TDocument* doc) { return doc != nullptr ? doc->GetView() : nullptr; }

}  // namespace

Point DialogPlaceOver(const Rect& mainFrame, const Rect& workArea, int32_t width, int32_t height) {
  int32_t h = mainFrame.left + (mainFrame.right - mainFrame.left - width) / 2;
  int32_t v = mainFrame.top + (mainFrame.bottom - mainFrame.top - height) / 2;
  // The work area wins over the main window: a dialog must stay reachable.
  h = std::max<int32_t>(workArea.left, std::min<int32_t>(h, workArea.right - width));
  v = std::max<int32_t>(workArea.top, std::min<int32_t>(v, workArea.bottom - height));
  return Point{static_cast<int16_t>(v), static_cast<int16_t>(h)};
}

int16_t ChooseDialogWindowKind(bool hasOwner, bool modeless, bool ownerHasModalChild, bool ownerFailedSheet,
                               bool caption) {
  if (hasOwner && !modeless && !ownerHasModalChild && !ownerFailedSheet) return kSheetDialogWindow;
  if (modeless) return kModelessDialogWindow;
  return caption ? kCaptionDialogWindow : kModalDialogWindow;
}

TDialogDoc::TDialogDoc(TQuorvaModel* owner, int16_t ditlId) : TTextViewController(owner, kDialogDocKind) {
  fDitlId = ditlId;
}

TDialogDoc::TDialogDoc(TQuorvaModel* owner, int16_t ditlId, int16_t viewKind) : TTextViewController(owner, viewKind) {
  fDitlId = ditlId;
  fViewKind = viewKind;
}

bool TDialogDoc::MakeViewIn(TQuorvaModel* zone) {
  if (fView != nullptr) return true;
  TQuorvaView* parent = zone != nullptr ? zone->GetView() : nullptr;
  TApplication* app = TheApplication();
  if (parent == nullptr || app == nullptr) return false;
  // Dialog view classes are made only under a parent view: the zone's.
  const TQuorvaViewClass viewClass = app->GetViewClass(fViewKind);
  if (viewClass.create == nullptr) return false;
  fView = viewClass.create(parent, Rect{0, 0, 10, 10}, this);
  if (auto* hybrid = dynamic_cast<TQuorvaHybrid*>(zone)) hybrid->PlaceSubModel(this);
  return fView != nullptr;
}

TDialogDoc::~TDialogDoc() {
  fMainText = nullptr;
  // The item lists are sub-models; they go before the document's own view.
  while (GetSubModelCount(this) > 0) {
    TQuorvaModel* page = GetSubModel(this, 1);
    RemoveSubModel(this, page);
    delete page;
  }
  fDitl = nullptr;
}

void TDialogDoc::BuildDialog(bool useDefaultFont, Point position, bool centre, bool show) {
  fPageWidth = fPageHeight = 0;
  if (fDitlId > 0) {
    fPageIndex = 1;
    TDitl* ditl = NewDitl<TDitl>(fDitlId, int16_t{0}, int16_t{0}, static_cast<TDocument*>(this), useDefaultFont,
                                 false);
    AppendSubModel(this, ditl);
    ditl->FitToItems(false);
    // The first page's view starts hidden like any new view: show it, or the
    // window opens empty.
    if (TQuorvaView* page = ditl->GetView()) page->Show(true);
  } else {
    fDitl = nullptr;
    LayoutWindow();
  }
  fCancelled = false;
  if (!centre && position.h == 0 && position.v == 0) centre = true;
  if (GetWindow() != nullptr) {
    if (centre) {
      PositionWindow(true, true, false, false, false, false);
      PlaceOverMainWindow();
    } else {
      GetWindow()->MoveWindowTo(position.h, position.v, false);
    }
  }
  if (show) ShowWindow();
}

void TDialogDoc::PlaceOverMainWindow() {
  TWindow* own = GetWindow();
  TApplication* app = TheApplication();
  if (own == nullptr || app == nullptr || own->GetKind() == kSheetWindowKind) return;
  // The frontmost usable window that is no dialog: the window the user works in.
  TWindow* main = nullptr;
  for (int32_t i = 1; i <= app->fWindows.GetCount() && main == nullptr; ++i) {
    TWindow* w = app->fWindows.GetWindow(i);
    if (w == nullptr || w == own || w->fModal || !TWindowList::IsUsableWindow(w, &app->fWindows, false)) continue;
    const int16_t kind = w->GetKind();
    if (kind != kModelessDialogWindow && kind != kModalDialogWindow && kind != kCaptionDialogWindow) main = w;
  }
  if (main == nullptr) return;
  Rect mainFrame;
  Rect frame;
  Rect area;
  main->GetFrame(mainFrame);
  own->GetFrame(frame);
  GetScreenWorkArea(main->GetNativeWindow(), area);
  const Point at = DialogPlaceOver(mainFrame, area, frame.right - frame.left, frame.bottom - frame.top);
  own->MoveOuterTo(at.h, at.v, false);
}

TQuorvaView* TDialogDoc::ItemView() { return fDitl != nullptr ? fDitl->GetView() : GetView(); }

void TDialogDoc::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  Rect bounds;
  GetModelBounds(this, bounds);
  auto* button = dynamic_cast<TButtonItemInfo*>(info);
  switch (item) {
    case kOkItem:
      if (button == nullptr) return;
      button->fName = "okBtn";
      button->fDefault = true;
      button->fValue = 3;
      button->fTitleForm = 90;
      button->SetTitleRef(kButtonTitleList, 34);
      button->fPlaceItem = kCancelItem;
      button->fSide = 4;
      button->fAlign = 0;
      button->fOffsetH = 12;
      break;
    case kCancelItem:
      if (button == nullptr) return;
      button->fName = "cancelBtn";
      button->fValue = 4;
      button->fTitleForm = 90;
      button->fSide = 3;
      button->fAlign = 2;
      button->fInside = true;
      button->fPlaceRect = bounds;
      button->fOffsetH = 15;
      button->fOffsetV = 15;
      break;
    case kDefaultsItem:
      if (button == nullptr) return;
      button->fName = "defaultBtn";
      button->SetTitleRef(kButtonTitleList, 10);
      button->fPlaceItem = kHelpButtonItem;
      button->fSide = 2;
      button->fAlign = 0;
      button->fOffsetH = 12;
      break;
    case kHelpButtonItem:
      if (dynamic_cast<TIconItemInfo*>(info) == nullptr) return;
      info->fName = "helpBtn";
      info->fSide = 3;
      info->fAlign = 4;
      info->fInside = true;
      info->fPlaceRect = bounds;
      info->fOffsetH = 15;
      info->fOffsetV = 15;
      break;
    default: break;
  }
}

void TDialogDoc::GetTextFont(std::string& fontName, float& size, bool& rightToLeft) {
  fontName = "System";
  size = 12;
  rightToLeft = false;
}

void TDialogDoc::AdjustItemWidths() {
  TQuorvaView* view = ItemView();
  const int16_t id = fDitlId;
  if (!IdIn(id, {1000, 1001, 1002, 1010})) SizeItemToIdealMode(view, kOkItem, 3);
  if (!IdIn(id, {300, 301, 302, 360, 365, 700, 1000, 1001, 1002, 1220})) SizeItemToIdealMode(view, kCancelItem, 3);
  if (IdIn(id, {780, 850, 2010, 2011, 2012, 2013, 2015, 2016, 2017, 2050, 2060, 2100, 2105, 2110}))
    SizeItemToIdealMode(view, kDefaultsItem, 2);
  if (IdIn(id, {720, 725, 730, 740, 770, 790, 851, 852, 854, 855})) {
    int32_t width = 0;
    int32_t height = 0;
    // Item 6's own width (exact), not the growth it needs.
    if (GetItemIdealSize(view, 6, true, width, height) && width > 0) {
      for (int16_t item : {6, 5, 7, 8}) {
        Rect r;
        GetItemBounds(view, item, r);
        if (r.right == r.left && r.bottom == r.top) continue;
        r.right = static_cast<int16_t>(r.left + width);
        SetItemFrame(view, item, r);
      }
    }
  }
}

void TDialogDoc::CloseDialog(bool cancelled) {
  fCancelled = cancelled;
  if (!cancelled && !AcceptDialog()) return;
  Close();
}

bool TDialogDoc::CancelsOnEscape() {
  auto* window = GetWindow();
  return window != nullptr && window->fModal;
}

void TDialogDoc::ShowPage(int16_t n) {
  const int32_t count = GetSubModelCount(this);
  if (n >= 1 && n <= count) {
    for (int32_t i = 1; i <= count; ++i) {
      if (i == n) continue;
      if (TQuorvaView* v = GetSubModel(this, i)->GetView()) v->Show(false);
    }
    fPageIndex = n;
    fDitl = dynamic_cast<TDitl*>(GetSubModel(this, n));
    fFocusItem = 0;
    if (fDitl != nullptr) {
      fDitl->fFocusItem = 0;
      if (TQuorvaView* v = fDitl->GetView()) v->Show(true);
      fDitl->EnsureInitialized();
      if (fDitl->fWidth != fPageWidth || fDitl->fHeight != fPageHeight) {
        if (GetWindow() != nullptr) GetWindow()->SetSize(fDitl->fWidth, fDitl->fHeight, true, false);
        fPageWidth = static_cast<int16_t>(fDitl->fWidth);
        fPageHeight = static_cast<int16_t>(fDitl->fHeight);
      }
    }
  }
  if (GetView() != nullptr) GetView()->Invalidate();
}

void TDialogDoc::ToggleItem(int16_t item) {
  if (fDitl != nullptr) WithRenderState(this, [&] { ToggleItemValue(fDitl->GetView(), item); });
}

void TDialogDoc::ResetStandardItems() {
  if (fDitl == nullptr) return;
  for (int16_t item : {kCancelItem, kOkItem, kHelpButtonItem, kDefaultsItem}) ResetItem(item, fDitl->GetView());
}

TControlItemInfo* TDialogDoc::GetItemInfo(int16_t item) {
  TControlItemInfo* info = nullptr;
  switch (item) {
    case kOkItem:
    case kCancelItem: info = new TButtonItemInfo(); break;
    case kDefaultsItem: {
      auto* b = new TButtonItemInfo();
      b->fSizeToIdeal = 2;
      info = b;
      break;
    }
    case kHelpButtonItem: info = TIconItemInfo::CreateHelpButton(); break;
    default: return TTextViewController::GetItemInfo(item);
  }
  AdjustItemInfo(item, info);
  return info;
}

TControlItemInfo* TDialogDoc::GetItemInfoAtPoint(TControl*& control, Point p) {
  if (TControlItemInfo* own = TTextViewController::GetItemInfoAtPoint(control, p)) return own;
  if (fDitl == nullptr) return nullptr;
  bool found = false;
  FindShownItemAt(fDitl->GetView(), control, found, p);
  if (!found || control == nullptr || control->IsDisabled()) {
    control = nullptr;
    return nullptr;
  }
  return fDitl->GetItemInfo(control->GetItemNumber());
}

TControl* TDialogDoc::FindControlByName(const std::string& name, TQuorvaHybrid* requester) {
  if (fDitl != nullptr) {
    if (TControl* c = fDitl->FindControlByName(name, requester)) return c;
  }
  return TQuorvaHybrid::FindControlByName(name, requester);
}

void TDialogDoc::FocusItem(int16_t item, int16_t reason) {
  fFocusItem = 0;
  if (item < 0 || fDitl == nullptr) {
    if (fDitl != nullptr) fDitl->fFocusItem = 0;
    TTextViewController::FocusItem(item, reason);
    return;
  }
  fDitl->TQuorvaHybrid::FocusItem(item, reason);
  fFocusItem = fDitl->fFocusItem;
}

void TDialogDoc::DoItemHit(int16_t item, const QuorvaEvent&) {
  if (fDitl == nullptr) return;
  // OK and Cancel of a one-page dialog close it even when the dialog has no
  // handler of its own for them; a click, Space on the focused button and a
  // tutorial step all come here.
  if ((item == kOkItem || item == kCancelItem) && GetSubModelCount(this) <= 1) {
    CloseDialog(item == kCancelItem);
    return;
  }
  if (item != kHelpButtonItem) return;
  int16_t topic = 0;
  GetHelpTopic(topic);
  if (topic != 0) {
    if (TApplication* app = TheApplication()) app->ShowHelp(this);
  }
}

bool TDialogDoc::DoMouseDown(const QuorvaEvent& event, Point p) {
  if (TTextViewController::DoMouseDown(event, p)) return true;
  if (fDitl == nullptr) return false;
  bool handled = false;
  bool focusChanged = false;
  fDitl->MouseDown(event, false, handled, focusChanged, p);
  return handled;
}

void TDialogDoc::DoCursorKey(int16_t key, bool shift, bool option) {
  if (fDitl != nullptr) fDitl->HandleCursorKey(key, shift, option);
}

bool TDialogDoc::DoTabKey(bool backwards) {
  if (fDitl == nullptr) return false;
  const bool moved = fDitl->FocusNextItem(backwards, true);
  fFocusItem = fDitl->fFocusItem;
  return moved;
}

void TDialogDoc::DoTyping(char16_t ch, const std::u16string& text, bool, bool) {
  TControl* control = nullptr;
  if (fDitl == nullptr || !fDitl->FindFocusControl(control)) return;
  // A dialog whose Return types line breaks still accepts from a single-line
  // field, which has no line to break.
  if (ch == 13 && IsSingleLineField(dynamic_cast<TTargetControl*>(control))) {
    DoDefaultButton();
    return;
  }
  if (control->IsList()) {
    ErrorBeep();
    return;
  }
  AddTextUndo('T');
  RecordTextUndo(control->GetItemNumber(), std::string(1, static_cast<char>(ch & 0xFF)), text);
  int32_t handled = 0;
  int32_t count = 0;
  fDitl->SaveDrawState();
  control->DoTyping(ch, text, handled, count);
  fDitl->RestoreDrawState();
  control->Invalidate();
  fDitl->ItemsChanged();
  AfterKeyTyped(ch);
  ItemsEdited();
  TextChanged(true);
}

template <class Edit>
void TDialogDoc::EditFocusControl(uint8_t undoKind, Edit edit) {
  TControl* control = nullptr;
  if (fDitl == nullptr || !fDitl->FindFocusControl(control)) return;
  AddTextUndo(undoKind);
  RecordTextState(control->GetItemNumber());
  edit(control);
  fDitl->ItemsChanged();
  TextChanged(false);
}

void TDialogDoc::DoCut(int16_t) { EditFocusControl('X', [](TControl* c) { c->Cut(false); }); }
void TDialogDoc::DoPaste(int16_t, bool) { EditFocusControl('V', [](TControl* c) { c->Paste(false, false); }); }
void TDialogDoc::DoClear() { EditFocusControl('L', [](TControl* c) { c->Clear(); }); }

void TDialogDoc::DoCopy(int16_t) {
  TControl* control = nullptr;
  if (fDitl != nullptr && fDitl->FindFocusControl(control)) control->Copy(false);
}

void TDialogDoc::DoSelectAll() {
  TControl* control = nullptr;
  if (fDitl != nullptr && fDitl->FindFocusControl(control)) control->SelectAll();
}

bool TDialogDoc::DoDeleteKey() { return fDitl == nullptr; }

void TDialogDoc::DoDefaultButton() {
  if (fDitl != nullptr) {
    if (TControl* ok = FindItemControl(fDitl->GetView(), kOkItem)) NotifyTutorial("control", "", ok, this, 0);
  }
  CloseDialog(false);
}

void TDialogDoc::DoCancel(bool& handled) {
  handled = false;
  if (!CancelsOnEscape()) return;
  if (fDitl != nullptr) ClickItem(fDitl->GetView(), kCancelItem);
  CloseDialog(true);
  handled = true;
}

void TDialogDoc::RefreshControls() {
  TTextViewController::RefreshControls();
  if (fDitl != nullptr) RefreshItemMenus(fDitl->GetView());
}

void TDialogDoc::DestroyControlWindows() {
  TTextViewController::DestroyControlWindows();
  if (fDitl != nullptr) DestroyItemWindows(fDitl->GetView());
}

bool TDialogDoc::GetFocusControl(TControl*& control) {
  if (fDitl == nullptr) return TTextViewController::GetFocusControl(control);
  return fDitl->FindFocusControl(control);
}

int16_t TDialogDoc::AddDragData(TDragRef drag, int16_t kind) {
  // The drag's own control: a drop back inside its selection is no move.
  TControl* control = nullptr;
  if (kind == kTextDragKind && GetFocusControl(control)) fFocusControl = control;
  return TTextViewController::AddDragData(drag, kind);
}

bool TDialogDoc::GetActiveUserText(TUserText*& text, bool, const PointF& p) {
  text = nullptr;
  TControl* control = nullptr;
  if (!GetFocusControl(control)) return false;
  TControlTextState state;
  control->GetTextState(state);
  return p.h >= state.bounds.left && p.h < state.bounds.right && p.v >= state.bounds.top &&
         p.v < state.bounds.bottom;
}

void TDialogDoc::SaveTextForUndo(TTextUndo* entry, bool after, TUserText*) {
  TControl* control = nullptr;
  if (GetFocusControl(control)) control->SaveUndoState(entry, after);
}

void TDialogDoc::RedrawNow() {
  if (fDitl == nullptr || fDitl->fDitlId == 2013 || fDitl->fDitlId == 2116) return;
  TRender* render = DocRender(this);
  TQuorvaView* view = GetView();
  if (render == nullptr || view == nullptr) return;
  const bool acquired = render->AcquireDC();
  bool drawn = false;
  view->Draw(drawn);
  if (acquired) render->ReleaseWindowDC();
}

std::u16string DialogTitle(const TDialogOpening& how) {
  if (how.titleIndex <= 0 && how.title.empty()) return std::u16string();
  std::u16string second;
  if (!how.titleInsert2.empty()) LocalizeString(how.titleInsert2, 3, second);
  std::u16string title;
  GetListStringWith3Params(1, how.titleList, how.titleIndex, how.title, second, std::u16string(), title);
  return title;
}

void OpenDialogDoc(TDialogDoc* dialog, const TDialogOpening& how) {
  if (dialog == nullptr) return;
  TWindow* ownerWindow = how.owner != nullptr ? how.owner->GetWindow() : nullptr;
  const bool modeless = dialog->IsModeless();
  const int16_t kind = ChooseDialogWindowKind(ownerWindow != nullptr, modeless,
                                              ownerWindow != nullptr && ownerWindow->HasModalChild(),
                                              how.ownerFailedSheet, how.caption);
  TTargetWindow* window = nullptr;
  TQuorvaHybrid* zone = nullptr;
  OpenDocumentWindow(dialog, kind, kind == kSheetDialogWindow ? ownerWindow : nullptr, !modeless, false, false,
                     false, window, zone);
  if (window != nullptr && dialog->GetWindow() == nullptr) dialog->fWindow = window;
  // Without an owner the dialog was made before its window: its items need a view in it.
  if (window != nullptr) dialog->MakeViewIn(window->GetActiveZone() != nullptr ? window->GetActiveZone() : zone);
  if (window != nullptr && kind == kSheetDialogWindow) TQuorvaWindow::SetModalChild(ownerWindow, window);
  const std::u16string title = DialogTitle(how);
  if (window != nullptr && !title.empty()) window->SetTitle(title, false);
  dialog->BuildDialog(how.useDefaultFont, how.position, how.centre, false);
  WriteDebugLog("Dialog opened: " + dialog->ClassName() +
                (dialog->GetView() != nullptr ? ", its view in the window" : ", without a view"));
  if (window != nullptr && !modeless) {
    if (kind == kSheetDialogWindow) {
      ownerWindow->RaiseWithoutActivating();
    } else {
      // A free modal dialog must not sit under the palettes.
      if (TApplication* app = TheApplication()) app->ShowFloatingWindows(false, false);
      window->RaiseWithoutActivating();
    }
  }
  if (how.show) dialog->ShowWindow();
}

// ---- Items of any document ----

void GetViewItemRect(TQuorvaView* view, int16_t item, Rect& r) {
  r = Rect{};
  if (view != nullptr) GetItemBounds(view, item, r);
}
void GetDocItemRect(TDocument* doc, int16_t item, Rect& r) { GetViewItemRect(DocView(doc), item, r); }
void MoveDocItemBy(TDocument* doc, int16_t item, int16_t dh, int16_t dv) {
  if (doc != nullptr) MoveItemBy(doc->GetView(), item, dh, dv);
}
void MoveDocItemVertically(TDocument* doc, bool up, int16_t item, int16_t distance) {
  MoveDocItemBy(doc, item, 0, static_cast<int16_t>(up ? -distance : distance));
}
void ToggleDocItem(TDocument* doc, int16_t item) {
  if (doc != nullptr) WithRenderState(doc, [&] { ToggleItemValue(doc->GetView(), item); });
}
void SetDocItemValue(TDocument* doc, int16_t item, bool on) {
  if (doc != nullptr) WithRenderState(doc, [&] { SetItemValue(doc->GetView(), item, on ? 1 : 0); });
}
bool IsDocItemOn(TDocument* doc, int16_t item) { return doc != nullptr && GetItemValue(doc->GetView(), item) == 1; }
void GetDocItemText(TDocument* doc, int16_t item, std::string& text) {
  text.clear();
  if (doc != nullptr) GetItemText(doc->GetView(), item, text);
}
void GetDocItemUStr(TDocument* doc, int16_t item, std::u16string& text) {
  text.clear();
  if (doc != nullptr) GetItemTextW(doc->GetView(), item, text);
}
void SetDocItemText(TDocument* doc, int16_t item, const std::string& text) {
  if (doc == nullptr) return;
  SetItemText(doc->GetView(), item, text);
  InvalidateItem(doc->GetView(), item);
}
void SetDocItemUStr(TDocument* doc, int16_t item, const std::u16string& text) {
  if (doc == nullptr) return;
  SetItemTextW(doc->GetView(), item, text);
  InvalidateItem(doc->GetView(), item);
}

void SetDocItemUStrWithInserts(TDialogDoc* dialog, int16_t item, const std::u16string& insert1,
                               const std::u16string& insert2) {
  if (dialog == nullptr || dialog->fDitl == nullptr) return;
  TQuorvaView* view = dialog->fDitl->GetView();
  std::u16string text;
  GetItemTextW(view, item, text);
  SetItemTextW(view, item, MergeTemplateText(text, insert1, insert2));
  InvalidateItem(view, item);
}

void SetDocItemUStrWithInserts(TDialogDoc* dialog, int16_t item, int16_t table, const std::u16string& insert1,
                               const std::u16string& insert2, int16_t index, int16_t list) {
  if (dialog == nullptr || dialog->fDitl == nullptr) return;
  TQuorvaView* view = dialog->fDitl->GetView();
  std::u16string current;
  GetItemTextW(view, item, current);
  std::u16string text;
  if (index > 0) {
    std::u16string entry;
    GetListString(list, index, entry);
    LocalizeString(entry, 2, text);
  } else {
    LocalizeString(current, table, text);
  }
  text = MergeTemplateText(text, insert1, insert2);
  if (text == current) return;
  SetItemTextW(view, item, text);
  InvalidateItem(view, item);
}
