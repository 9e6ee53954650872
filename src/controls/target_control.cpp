#include "controls/target_control.h"

#include "controls/segment_controls.h"
#include "controls/text_controls.h"

#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "foundation/action_queue.h"
#include "foundation/program_entry.h"
#include "framework/records/tutorial_events.h"
#include "platform/drawing/render.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window.h"

TControlWindowHooks gControlWindowHooks;
bool gGetVersesDialogOpen = false;

namespace {

TQuorvaHybrid* ModelOf(TControl* control) {
  return control != nullptr ? dynamic_cast<TQuorvaHybrid*>(control->GetModel()) : nullptr;
}

}  // namespace

bool IsTextKind(int16_t kind) {
  return kind == -108 || kind == -107 || kind == kKindItemEditText || kind == kKindPasswordText ||
         kind == kKindEditText;
}

EControlCharRoute ControlCharRoute(int16_t kind, char16_t c, bool controlKey, bool shift, int16_t windowKind,
                                   bool returnSwallowed) {
  const bool workspace = windowKind == kWorkspaceWindowKind || windowKind == kDocumentWindowKind;
  if (kind == kKindEditText || kind == kKindPasswordText || kind == kKindItemEditText) {
    if (controlKey) return c == kCharSelectAll ? kControlCharSelectAll : kControlCharDefault;
    if ((c == kCharReturn || c == kCharEnter) && returnSwallowed) return kControlCharSwallow;
    if (c == kCharTab) return shift ? kControlCharFocusPrev : kControlCharFocusNext;
    return kControlCharToWindow;
  }
  // A styled entry field (the go-to box among them) selects all of its own
  // text too, so that what is typed next replaces it.
  if (kind == kKindEditUserText && controlKey && c == kCharSelectAll) return kControlCharSelectAll;
  if (kind == kKindStaticUserText && c == kCharEscape) return kControlCharToWindow;
  if (c == kCharTab && !workspace) return shift ? kControlCharFocusPrev : kControlCharFocusNext;
  return kControlCharDefault;
}

bool IsSingleLineField(TTargetControl* control) {
  auto* field = dynamic_cast<TEditTextControl*>(control);
  return field != nullptr && !field->fMultiLine;
}

void ControlFocusIn(TTargetControl* c) {
  if (c == nullptr || c->IsDestroying() || !IsTextKind(c->Kind())) return;
  if (IsSingleLineField(c) || c->fFocusState == -1) {
    c->fFocusState = 0;
    // A pane's text takes the focus whenever its window or pane becomes
    // active: selecting all of it would leave the whole text selected (and
    // copied) after a click on the scroll bar or a closed alert.
    if (c->Kind() != kKindUserTextGroup) c->SelectAll();
    return;
  }
  TDocument* doc = c->fOwnerDoc;
  if (doc == nullptr) return;
  TControl* focused = nullptr;
  if (doc->GetFocusControl(focused) && focused != nullptr) {
    TObj* mine = c->GetTextObject();
    TObj* theirs = focused->GetTextObject();
    const bool same = mine != nullptr && theirs != nullptr ? mine == theirs
                                                           : focused->GetItemNumber() == c->GetItemNumber();
    if (same) return;
  }
  doc->FocusControl(c, 7);
}

void ControlFocusOut(TTargetControl* c) {
  if (c == nullptr || c->IsDestroying() || !IsTextKind(c->Kind())) return;
  if (!IsSingleLineField(c) && c->fFocusState != 0) return;
  c->SetKeyFocus(5, false);
  c->fFocusState = 0;
}

bool MakeFieldDocumentCurrent(TTargetControl* c) {
  if (c == nullptr || c->IsDestroying() || !IsTextKind(c->Kind()) || c->fOwnerDoc == nullptr) return false;
  auto* window = dynamic_cast<TWindow*>(c->GetWindow());
  if (window == nullptr || window->fClosing) return false;
  const int16_t kind = window->GetKind();
  if (kind != kWorkspaceWindowKind && kind != kDocumentWindowKind) return false;
  if (GetWindowDocument(window) == c->fOwnerDoc) return false;
  window->SelectDocument(c->fOwnerDoc, true, false);
  // A document outside the window's zones (the library) is not selected.
  if (GetWindowDocument(window) != c->fOwnerDoc) return false;
  // Selecting the document may focus its text: the field keeps the keys.
  c->fOwnerDoc->FocusControl(c, 7);
  return true;
}

void ControlPressed(TTargetControl* c, bool hasFocus) {
  // A field that kept the key focus while another zone came to the front
  // still has to hand its Return to its own document.
  if (MakeFieldDocumentCurrent(c)) return;
  if (c == nullptr || hasFocus || c->Kind() != kKindItemEditText || !IsSingleLineField(c)) return;
  auto* window = dynamic_cast<TWindow*>(c->GetWindow());
  if (window == nullptr || c->fOwnerDoc == nullptr) return;
  const int16_t kind = window->GetKind();
  if (kind == kWorkspaceWindowKind || kind == kDocumentWindowKind) window->SelectDocument(c->fOwnerDoc, true, false);
}

QuorvaEvent BlankEvent() {
  QuorvaEvent event;
  InitEventRecord(event);
  return event;
}

void ReportMenuCancelled(TControl* control) {
  if (control == nullptr || control->GetItemNumber() == 0) return;
  if (TQuorvaHybrid* model = ModelOf(control)) model->ItemMenuCancelled(control->GetItemNumber());
}

TTargetControl::TTargetControl(TQuorvaView* parent, int32_t itemNumber, int16_t kind, const Rect& bounds)
    : TControl(parent, itemNumber, kind, bounds) {}

TTargetControl::~TTargetControl() {
  SetDestroying(true);
  if (fRepeating) EndRepeat();
  // The frame is freed with the control; a parent that frees its children
  // has freed it already (it came later in the list).
  if (fAttachedView != nullptr && (fParent == nullptr || !fParent->IsDestroying())) {
    TQuorvaView* frame = fAttachedView;
    fAttachedView = nullptr;
    delete frame;
  }
  // The widget goes while this object can still hear its last signals.
  if (TNativeWindow* window = GetWindowHandle()) {
    SetNativeWindow(nullptr);
    if (IsNativeWindow(window)) window->Destroy();
  }
}

void TTargetControl::Create() {
  TControlCreateParams params;
  GetCreateParams(params.title, params.exStyle, params.style, params.className);
  uint8_t frameKind = 0;
  if (fAttachedView == nullptr && GetFrameKind(frameKind) && fParent != nullptr) {
    auto* frame = new TCustomFrameControl(fParent, frameKind == 1, fBounds, Kind(), -fItemNumber);
    fAttachedView = frame;
  }
  if (Kind() == kKindRadioGroup || params.className.empty()) return;
  if (HasWindow() || gControlWindowHooks.createWindow == nullptr) return;
  TNativeWindow* window = gControlWindowHooks.createWindow(this, params);
  if (window == nullptr) return;
  window->SetUserData(this);
  SetNativeWindow(window);
  SyncWindow();
}

void TTargetControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                     std::string& className) {
  title = u" ";
  className.clear();
  style = 0x40020000u;
  exStyle = 0x20u;
  fCreateAnswer = false;
}

void TTargetControl::SyncWindow() {
  if (HasWindow() && gControlWindowHooks.syncWindow != nullptr) gControlWindowHooks.syncWindow(this);
}

void TTargetControl::DoClick(const QuorvaEvent& event) {
  if (!HasWindow() && !fWindowlessClick) return;
  DrawPressed();
  ControlHit(this, event);
}

void TTargetControl::SetControlFont(bool bold, bool small, bool centred, bool rightAligned) {
  fHasControlFont = true;
  fFontBold = bold;
  fFontSmall = small;
  fFontCentred = centred;
  fFontRightAligned = rightAligned;
  SyncWindow();
}

bool TTargetControl::MeasureTitle(bool exact, int32_t& width, int32_t& height) {
  width = height = 0;
  if (fText.empty()) return false;
  const int32_t size = fFontSmall ? 11 : 13;
  int32_t textWidth = static_cast<int32_t>(fText.size()) * size / 2;
  int32_t textHeight = size + 3;
  if (TRender* render = GetRender()) {
    render->SaveState();
    render->SetDefaultFont();
    render->SetFontSize(static_cast<float>(size));
    render->SetFontStyle(fFontBold ? 1 : 0);
    render->MeasureTextInt(fText, textWidth, textHeight);
    render->RestoreState();
  }
  width = textWidth + 12;
  if (exact) {
    height = textHeight;
  } else {
    width -= fBounds.right - fBounds.left;
  }
  return width > 0;
}

void PlaceItemBehind(TQuorvaView* view, int32_t a, int32_t b) {
  auto* front = dynamic_cast<TTargetControl*>(FindItemControl(view, a));
  auto* behind = dynamic_cast<TTargetControl*>(FindItemControl(view, b));
  if (front == nullptr || behind == nullptr || gControlWindowHooks.placeBehind == nullptr) return;
  gControlWindowHooks.placeBehind(front, behind);
}

bool (*gTutorialAllowsMenuItem)(TMenu* menu, int16_t item) = nullptr;

void QueueTutorialTypingCheck(TTargetControl* control) {
  if (control == nullptr || gActionQueue == nullptr || gApplication == nullptr) return;
  const int16_t kind = control->Kind();
  if (kind != kKindItemEditText && kind != kKindPasswordText && kind != kKindEditText) return;
  if (gRunningTutorial.load() == nullptr && gTutorialRecording.load() == nullptr) return;
  const TActionArgs args = {std::string("type"), std::string(), static_cast<TObj*>(control),
                            static_cast<void*>(nullptr), static_cast<void*>(nullptr), int32_t{0}, false};
  gActionQueue->QueueActionWithArgs(knCheckTutorialAction, {gApplication}, args);
}

void EnableMenuItemIfAllowed(TMenu* menu, int16_t item) {
  const bool refused = gRunningTutorial.load() != nullptr && gTutorialAllowsMenuItem != nullptr &&
                       !gTutorialAllowsMenuItem(menu, item);
  if (refused) {
    DisableMenuItemByNum(menu, item);
  } else {
    EnableMenuItemByNum(menu, item);
  }
}

void TTargetControl::DrawThrough(TRender* render, const std::function<void(bool drawn)>& use) {
  SetOwnRender(render);
  bool drawn = false;
  Draw(drawn);
  use(drawn);
  SetOwnRender(nullptr);
}

void TTargetControl::SetTextW(const std::u16string& text) {
  if (text == fText) return;
  TQuorvaView::SetTextW(text);
  SyncWindow();
}

void TTargetControl::SetText(const std::string& macRoman) { SetTextW(MacRomanToUStr(macRoman)); }

void TTargetControl::SetTextResource(int16_t index, int16_t listId) {
  std::u16string text;
  GetListString(listId, index, text);
  SetTextW(text);
}

int32_t TTargetControl::FindSubmenuIndex(int32_t menuId) const {
  if (menuId < 1) return 0;
  for (size_t i = 0; i < fSubmenuIds.size(); ++i) {
    if (fSubmenuIds[i] >= menuId) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

int32_t TTargetControl::GetSubmenu(int32_t index) const {
  if (index < 1 || index > static_cast<int32_t>(fSubmenuIds.size())) return 0;
  return fSubmenuIds[static_cast<size_t>(index) - 1];
}

void TTargetControl::BeginRepeat() {
  if (!fAutoRepeat || fRepeating) return;
  fRepeating = true;
  if (gControlWindowHooks.setRepeatTimer != nullptr) gControlWindowHooks.setRepeatTimer(this, true, 10);
}

void TTargetControl::RepeatStep() {
  if (!fRepeating || GetItemNumber() == 0) return;
  if (TQuorvaHybrid* model = ModelOf(this)) model->ItemStillDown(GetItemNumber());
}

void TTargetControl::EndRepeat() {
  if (!fRepeating) return;
  fRepeating = false;
  if (gControlWindowHooks.setRepeatTimer != nullptr) gControlWindowHooks.setRepeatTimer(this, false, 0);
}

void CheckRadioItem(TQuorvaView* view, int32_t first, int32_t last, int32_t checked) {
  if (view == nullptr || first < 1) return;
  for (int32_t item = first; item <= last; ++item) {
    if (TControl* c = GetItemControl(view, item)) c->SetValue(item == checked ? 1 : 0);
  }
}

bool IsItemChecked(TQuorvaView* view, int32_t item) {
  if (view == nullptr || item < 1) return false;
  TControl* c = GetItemControl(view, item);
  return c != nullptr && c->GetValue() != 0;
}

namespace {

// Menus nest only so deep; a menu that holds itself stops here.
constexpr int kDeepestSubmenu = 16;

void NumberSubmenu(TNativeMenu* native, int32_t number, int32_t& running, TTargetControl* control, int depth) {
  if (static_cast<int32_t>(control->fSubmenuHandles.size()) <= number) {
    control->fSubmenuHandles.resize(static_cast<size_t>(number) + 1, nullptr);
  }
  control->fSubmenuHandles[static_cast<size_t>(number)] = native;
  for (int32_t j = 0; j < native->Count(); ++j) {
    TNativeMenuItem item = *native->ItemAt(j);
    if (item.fSubMenu != nullptr) {
      if (depth >= kDeepestSubmenu) continue;
      ++running;
      NumberSubmenu(item.fSubMenu, running, running, control, depth + 1);
      continue;
    }
    if (item.fSeparator) continue;
    const int32_t position = (item.fId & 0xFFFF) != 0 ? (item.fId & 0xFFFF) : j + 1;
    item.fId = (number << 16) | position;
    native->SetItem(j, item);
  }
}

}  // namespace

void NumberSubmenus(TMenu* menu, TTargetControl* control) {
  if (control == nullptr) return;
  control->fSubmenuIds.clear();
  control->fSubmenuHandles.assign(1, nullptr);
  TNativeMenu* top = menu != nullptr ? menu->fTheHMenu : nullptr;
  int32_t running = 0;
  for (int32_t i = 0; top != nullptr && i < top->Count(); ++i) {
    TNativeMenu* sub = top->ItemAt(i)->fSubMenu;
    if (sub == nullptr) continue;
    ++running;
    NumberSubmenu(sub, running, running, control, 1);
    control->fSubmenuIds.push_back(running);
  }
}
