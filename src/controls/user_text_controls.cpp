#include "controls/user_text_controls.h"

#include <algorithm>
#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/target/paste_out.h"
#include "controls/segment_controls.h"
#include "controls/target_custom_view.h"
#include "platform/drawing/geometry.h"
#include "platform/windows/dragging.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/data/style_records.h"
#include "platform/drawing/render.h"
#include "platform/fonts/system_font.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"
#include "text/user/text_group.h"
#include "text/user/typing_rules.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
#include "text/user/user_text_utils.h"

namespace {

// The one click the user-text controls track at a time.
TTextClickRec gTextClick;

constexpr uint8_t kUnderlineFace = 4;
constexpr char16_t kBackspace = 8;
constexpr char16_t kForwardDelete = 127;

TQuorvaHybrid* ViewModelOf(TQuorvaView* view) {
  return view != nullptr ? dynamic_cast<TQuorvaHybrid*>(view->GetModel()) : nullptr;
}

PointF ToF(Point p) { return PointF{static_cast<float>(p.h), static_cast<float>(p.v)}; }

BWRect ToBW(const Rect& r) {
  return BWRect{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                static_cast<float>(r.bottom)};
}

// The text's own bytes: MacRoman converted when the text holds UTF-8.
std::string TextBytesFromMac(TUserText* text, const std::string& macRoman) {
  return text != nullptr && text->fUnicode ? MacRomanToUTF8(macRoman) : macRoman;
}

void SetChars(TUserText* text, const std::string& bytes) {
  if (text != nullptr) {
    text->SetChars(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
  }
}

// The typing style with the underline face on or off, over a range.
void StyleRangeUnderlined(TText* text, int32_t from, int32_t to, bool underlined) {
  if (text == nullptr || text->fTypingStyle == nullptr || to <= from) return;
  TStyleElem style;
  style.CopyFrom(*text->fTypingStyle);
  if (underlined) {
    style.stFace = static_cast<uint8_t>(style.stFace | kUnderlineFace);
  } else {
    style.stFace = static_cast<uint8_t>(style.stFace & ~kUnderlineFace);
  }
  text->SetStyleForRange(from, std::min(to, text->fLength), style);
}

// Typing shared by the field and the group: backspace, forward delete, or
// the bytes of the typed text (the character itself without one).
bool TypeIntoText(TUserText* text, char16_t character, const std::u16string& typed) {
  if (text == nullptr) return false;
  if (typed.empty() && character == kForwardDelete) {
    ForwardDelete(text);
    return true;
  }
  if (typed.empty() && character == kBackspace) return text->DoTyping(8, std::string());
  std::string bytes = UStrToAnsi(typed.empty() ? std::u16string(1, character) : typed);
  if (bytes.empty()) return false;
  return text->DoTyping(static_cast<uint8_t>(bytes[0]), bytes);
}

}  // namespace

int16_t (*gAddTextDragDataHook)(TNativeWindow* window, TUserText* text, intptr_t drag) = nullptr;
int16_t (*gElementDragCodeHook)(TQuorvaModel* document) = nullptr;
bool (*gMainViewDragHook)(TQuorvaView* mainView, TQuorvaView* control, const QuorvaEvent& press) = nullptr;
void (*gInsertDragUserTextHook)(TDocument* document, TUserText* text, const std::string& chars, Point p,
                                int32_t length, const std::u16string* extra, TStyleInfoArray* runs, bool styled,
                                bool sameWindow, bool move) = nullptr;

bool IsUserTextKind(int16_t kind) {
  return kind == kKindEditUserText || kind == kKindStaticUserText || kind == kKindUserTextGroup;
}

// ---- TCustomUserTextControl ----

TCustomUserTextControl::TCustomUserTextControl(TQuorvaView* parent, int32_t itemNumber, int16_t kind,
                                               const Rect& bounds)
    : TTargetControl(parent, itemNumber, kind, bounds) {}

void TCustomUserTextControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                             std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "QuorvaOwnerControl";
  style |= Kind() == kKindUserTextGroup ? 0x4000000u : 0x10000u;
  fCreateAnswer = true;
}

TUserText* TCustomUserTextControl::UserText() const { return dynamic_cast<TUserText*>(fTextObject); }

void TCustomUserTextControl::BindText() {
  TQuorvaHybrid* model = ViewModelOf(this);
  if (model != nullptr) {
    std::unique_ptr<TControlItemInfo> info(model->GetItemInfo(GetItemNumber()));
    if (fEditable) {
      if (auto* edit = dynamic_cast<TEditTextItemInfo*>(info.get()); edit != nullptr && edit->fTextOwner != nullptr) {
        fTextObject = edit->fTextOwner;
      }
    } else if (auto* text = dynamic_cast<TStaticUserTextItemInfo*>(info.get());
               text != nullptr && text->fTextOwner != nullptr) {
      fTextObject = text->fTextOwner;
    }
  }
  if (TUserText* t = UserText()) SetUserTextView(t, this);
}

void TCustomUserTextControl::GetLocalRectF(BWRect& r) const {
  r = BWRect{0, static_cast<float>(fBounds.right - fBounds.left), 0, static_cast<float>(fBounds.bottom - fBounds.top)};
}

Point TCustomUserTextControl::LocalPoint(const QuorvaEvent& event) {
  Point p = event.where;
  GlobalToLocal(p);
  return p;
}

void TCustomUserTextControl::Invalidate() {
  BindText();
  TTargetControl::Invalidate();
}

bool TCustomUserTextControl::GetFrameKind(uint8_t& kind) {
  kind = Kind() == kKindStaticUserText ? 1 : 0;
  return fFramed && Kind() != kKindUserTextGroup;
}

void TCustomUserTextControl::SetFrame(const Rect& rect) {
  Rect r = rect;
  uint8_t kind = 0;
  if (GetFrameKind(kind)) r.bottom = static_cast<int16_t>(r.bottom + 2);
  if (EqualRect(r, fBounds)) return;
  TTargetControl::SetFrame(r);
  BindText();
  if (TUserText* t = UserText()) {
    BWRect local;
    GetLocalRectF(local);
    local.top += GetTopInset();
    t->ApplyBounds(local);
  }
}

TRender* TCustomUserTextControl::DrawTarget(TUserText*& text, bool& drawn) {
  drawn = true;
  BindText();
  text = UserText();
  if (IsHidden() || IsHiddenByDocument() || text == nullptr) return nullptr;
  TRender* render = GetRender();
  drawn = render != nullptr;
  return render;
}

void TCustomUserTextControl::Draw(bool& drawn) {
  TUserText* t = nullptr;
  TRender* render = DrawTarget(t, drawn);
  if (render == nullptr) return;
  BWRect local;
  GetLocalRectF(local);
  BWRect erase{local.left - fInset, local.right + fInset, local.top - fInset, local.bottom + fInset};
  render->SaveState();
  if (fHasItemRect) {
    Rect clip;
    GetFrameClipRect(clip);
    if (!EmptyRect(clip)) render->ClipRect(clip);
  }
  RGBColor back;
  GetThemeBkgrColor(fWhiteBackground ? 1 : 2, IsActive(), back);
  t->fBackColor = back;
  render->SetBackColor(back);
  render->EraseRectF(erase);
  t->Draw(local, false, false);
  render->RestoreState();
}

void TCustomUserTextControl::ApplyFocusSelection(int16_t reason) {
  TUserText* t = UserText();
  if (t == nullptr) return;
  switch (reason) {
    case 1:
    case 4: t->SelectAll(false); break;
    case 2:
      t->SetSelection(0, 0);
      t->ScrollToSelection();
      break;
    case 3: t->SelectAll(true); break;
    default: break;
  }
}

void TCustomUserTextControl::RefreshPlaceholder() {
  TUserText* t = UserText();
  TQuorvaHybrid* model = ViewModelOf(this);
  if (t == nullptr || model == nullptr) return;
  std::unique_ptr<TControlItemInfo> info(model->GetItemInfo(GetItemNumber()));
  const TEditTextItemInfo* edit = dynamic_cast<TEditTextItemInfo*>(info.get());
  if (auto* search = dynamic_cast<TSearchFieldItemInfo*>(info.get())) edit = search->fEditText;
  if (edit != nullptr && !edit->fInitialText.empty()) t->fPlaceholder = edit->fInitialText;
}

bool TCustomUserTextControl::SetKeyFocus(int16_t reason, bool focused) {
  if (TControl* frame = FrameControl()) frame->SetKeyFocus(reason, focused);
  fFocused = focused;
  bool answer = true;
  TUserText* t = UserText();
  if (t == nullptr) return true;
  if (focused) {
    if (reason < 4) {
      fFocusState = -1;
      answer = TTargetControl::SetKeyFocus(reason, true);
    }
    ApplyFocusSelection(reason);
    if (reason != 4) {
      t->Activate();
      if (HasWindow()) GetWindowHandle()->SetFocus();
    }
    return answer;
  }
  if (reason < 5) answer = TTargetControl::SetKeyFocus(reason, false);
  RefreshPlaceholder();
  if (reason == 0 || reason == 5) {
    t->Deactivate(false, false);
  } else if (reason >= 1 && reason <= 3) {
    t->Deactivate(true, false);
  }
  return answer;
}

void TCustomUserTextControl::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind,
                                       bool& autoScrollOff) {
  TUserText* t = UserText();
  trackingKind = 0;
  if (t == nullptr) return;
  // A press that may become a drag is held by the toolkit side until it
  // moves or is released; by here it is a text click.
  t->DoMouseDown(p, event.clickCount, event.shift, false, false, gTextClick);
  trackingKind = 1;
  autoScrollOff = false;
  Invalidate();
  if (fOwnerDoc != nullptr) fOwnerDoc->TextPressed(static_cast<int16_t>(GetItemNumber()));
}

bool TCustomUserTextControl::DragMayStart(Point p) {
  if (GetBoolSetting(kSettingSuppressDragDrop) || fOwnerDoc == nullptr || UserText() == nullptr) return false;
  TQuorvaView* mainView = fOwnerDoc->GetView();
  return mainView != nullptr && mainView->CanDragFrom(this, p);
}

bool TCustomUserTextControl::StartTextDrag(const QuorvaEvent& press, Point p) {
  TQuorvaWindow* window = GetWindow();
  TQuorvaView* mainView = fOwnerDoc != nullptr ? fOwnerDoc->GetView() : nullptr;
  if (window == nullptr || mainView == nullptr) return false;
  if (gMainViewDragHook != nullptr && gMainViewDragHook(mainView, this, press)) return true;
  QuorvaEvent event = press;
  ConvertPointTo(mainView, p);
  event.where = p;
  const bool element = gElementDragCodeHook != nullptr && gElementDragCodeHook(fOwnerDoc) != 0;
  return DoDrag(window, event, fOwnerDoc, 0, element ? 2 : kTextDragKind, false);
}

bool TCustomUserTextControl::SelectionDragMayStart(Point p, int16_t clickCount) {
  if (Kind() == kKindUserTextGroup || clickCount == 2 || clickCount == 3) return false;
  if (GetBoolSetting(kSettingSuppressDragDrop) || fOwnerDoc == nullptr || !AcceptsClicks()) return false;
  TUserText* t = UserText();
  return t != nullptr && t->HasSelection() && t->PointInSelection(ToF(p));
}

bool TCustomUserTextControl::StartSelectionDrag(const QuorvaEvent& press) {
  TQuorvaWindow* window = GetWindow();
  return window != nullptr && fOwnerDoc != nullptr && DoDrag(window, press, fOwnerDoc, 0, kTextDragKind, false);
}

void TCustomUserTextControl::InsertDragUserText(const std::string& chars, Point p, int32_t length,
                                                const std::u16string* extra, TStyleInfoArray* runs, bool styled,
                                                bool sameWindow, bool move) {
  if (Kind() == kKindStaticUserText || gInsertDragUserTextHook == nullptr) return;
  gInsertDragUserTextHook(fOwnerDoc, UserText(), chars, p, length, extra, runs, styled, sameWindow, move);
  ClearCompositionUnderline();
}

int16_t TCustomUserTextControl::DragSelection(intptr_t drag) {
  if (Kind() == kKindStaticUserText) return TTargetControl::DragSelection(drag);
  TUserText* t = UserText();
  if (t == nullptr || gAddTextDragDataHook == nullptr) return -1;
  return gAddTextDragDataHook(GetWindowHandle(), t, drag);
}

void TCustomUserTextControl::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  bool outside = false;
  if (trackingKind == 1) {
    if (TUserText* t = UserText()) t->DoMouseTrack(current, gTextClick, outside);
  } else if (fParent != nullptr) {
    const Point c{static_cast<int16_t>(current.v), static_cast<int16_t>(current.h)};
    fParent->ChildMouseTrack(c, c, this, BlankEvent(), trackingKind);
  }
  // Only a move right or down past 3 units brings the window forward.
  if (current.h > previous.h + 3 || current.v > previous.v + 3) BringWindowToFront();
  handled = outside;
  Invalidate();
}

void TCustomUserTextControl::MouseUp(PointF p, int16_t) {
  if (TUserText* t = UserText()) t->DoMouseUp(gTextClick);
  if (fParent != nullptr) {
    Point q{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
    ConvertPointTo(fParent, q);
    fParent->MouseUp(ToF(q), 1);
  }
}

void TCustomUserTextControl::GetTextState(TControlTextState& state) {
  state = TControlTextState{};
  TUserText* t = UserText();
  if (t == nullptr) return;
  BWRect b;
  t->GetBounds(b);
  state.bounds = Rect{static_cast<int16_t>(RoundHalfAway(b.top)), static_cast<int16_t>(RoundHalfAway(b.left)),
                      static_cast<int16_t>(RoundHalfAway(b.bottom)), static_cast<int16_t>(RoundHalfAway(b.right))};
  TText* text = t->fText.get();
  if (text == nullptr) return;
  state.selStart = text->fSelStart;
  state.selEnd = text->fSelEnd;
  state.textLength = t->GetLength();
  state.lineCount = text->fLineCount;
}

void TCustomUserTextControl::GetText(std::string& text) {
  text.clear();
  if (TUserText* t = UserText()) t->GetRawText(text);
}

void TCustomUserTextControl::GetTextW(std::u16string& text) {
  text.clear();
  if (TUserText* t = UserText()) t->GetUnicodeText(text);
}

void TCustomUserTextControl::Copy(bool format) {
  TUserText* t = UserText();
  if (t != nullptr && t->HasSelection()) t->CopySelection(format ? 1 : 0);
}

void TCustomUserTextControl::DoPageKey(int32_t key, const QuorvaEvent& event) {
  TUserText* t = UserText();
  TText* text = t != nullptr ? t->fText.get() : nullptr;
  if (text == nullptr || (key != 1 && key != 4)) {
    TTargetControl::DoPageKey(key, event);
    return;
  }
  const int32_t length = t->GetLength();
  if (key == 1) {
    t->SetSelection(0, event.shift ? text->fSelEnd : 0);
  } else {
    t->SetSelection(event.shift ? text->fSelStart : length, length);
  }
  Invalidate();
  t->ScrollToSelection();
}

void TCustomUserTextControl::DoTextClick(bool extend, bool, Point p) {
  if (TUserText* t = UserText()) t->ClickAt(ToF(p), extend, false);
  ClearCompositionUnderline();
}

void TCustomUserTextControl::SetText(const std::string& macRoman) {
  TUserText* t = UserText();
  SetChars(t, TextBytesFromMac(t, macRoman));
}

void TCustomUserTextControl::SetTextW(const std::u16string& text) {
  TUserText* t = UserText();
  TText* chars = t != nullptr ? t->fText.get() : nullptr;
  if (chars == nullptr) {
    TTargetControl::SetTextW(text);
    return;
  }
  const std::string macRoman = UStrToMacRoman(text);
  if (!chars->fUTF8 && MacRomanToUStr(macRoman) == text) {
    SetChars(t, macRoman);
  } else {
    chars->SetTextString(UStrToAnsi(text), true);
  }
}

void TCustomUserTextControl::SetTextChars(int32_t length, const char* characters) {
  TUserText* t = UserText();
  if (t == nullptr || characters == nullptr || length < 0) return;
  SetChars(t, TextBytesFromMac(t, std::string(characters, static_cast<size_t>(length))));
  ClearCompositionUnderline();
}

void TCustomUserTextControl::DoClick(const QuorvaEvent& event) {
  if (fOwnerDoc == nullptr) return;
  if (!fEditable) fOwnerDoc->FocusItem(GetItemNumber(), 0);
  TUserText* t = UserText();
  if (t == nullptr) return;
  const PointF p = ToF(LocalPoint(event));
  if (event.clickCount == 3) return;
  if (event.clickCount == 2) {
    t->SelectWordAt(p, false);
    if (t->HasSelection()) t->ClickAt(p, false, false);
    return;
  }
  bool handled = false;
  if (fParent != nullptr) fParent->ChildClick(this, event, 0, 1, handled);
  if (!handled) t->ClickAt(p, event.shift, false);
}

// ---- TEditUserTextControl ----

TEditUserTextControl::TEditUserTextControl(TQuorvaView* parent, const TEditTextItemInfo& info, const Rect& bounds,
                                           int32_t itemNumber)
    : TCustomUserTextControl(parent, itemNumber, kKindEditUserText, bounds) {
  fFramed = info.fFlag3;
  fInset = info.fTextValue1;
  fTopInset = info.fTextValue3;
  fEditable = true;
  Create();
  fHidden = false;
  fWhiteBackground = !info.fFlag4;
  if (TQuorvaHybrid* model = ViewModelOf(this)) {
    Rect r;
    model->GetItemRect(GetItemNumber(), r);
    fHasItemRect = !EmptyRect(r);
  }
  if (auto* frame = dynamic_cast<TCustomFrameControl*>(FrameControl())) {
    if (fHasItemRect) frame->fFramed = this;
    frame->Show(true);
  }
  if (TUserText* t = info.fTextOwner) {
    BWRect local;
    GetLocalRectF(local);
    RGBColor color;
    GetThemeBkgrColor(12, true, color);
    t->Init(dynamic_cast<TUserDocument*>(fOwnerDoc), this, local, info.fFontName,
            static_cast<int16_t>(RoundHalfAway(info.fFontSize)), color, info.fTextFlag);
    fTextObject = t;
    // A styled field's initial text is its placeholder.
    if (!info.fInitialText.empty()) t->fPlaceholder = info.fInitialText;
  }
  if (HasWindow()) GetWindowHandle()->Show(true, false);
  fComposing = false;
  SetCompositionRange(-1, -1);
}

TActionResult TEditUserTextControl::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != kUpdateAfterFocusChange) return TCustomUserTextControl::HandleActionResponse(kind, args);
  if (args.size() != 1) return 0;
  const TObj* const* obj = std::get_if<TObj*>(&args[0]);
  auto* dict = obj != nullptr ? dynamic_cast<const TDictionary*>(*obj) : nullptr;
  bool focus = false;
  if (dict == nullptr || !GetDictionaryBooleanOK(dict, u"control.isFocus BOOLEAN", focus)) return 0;
  if (TUserText* t = UserText()) {
    if (focus) {
      t->Activate();
    } else {
      t->Deactivate(false, false);
    }
  }
  return 0;
}

void TEditUserTextControl::Cut(bool format) {
  TUserText* t = UserText();
  if (t != nullptr && t->HasSelection()) {
    t->CopySelection(format ? 1 : 0);
    t->Clear();
  }
  ClearCompositionUnderline();
}

void TEditUserTextControl::Paste(bool format, bool flag) {
  if (TUserText* t = UserText()) {
    int32_t inserted = 0;
    std::string pasteboard;
    GetClipboardText(pasteboard);
    t->Paste(TextBytesFromMac(t, pasteboard), flag, inserted);
  }
  ClearCompositionUnderline();
}

void TEditUserTextControl::Clear() {
  TUserText* t = UserText();
  if (t != nullptr && t->HasSelection()) t->Clear();
  ClearCompositionUnderline();
}

void TEditUserTextControl::SelectAll() {
  if (TUserText* t = UserText()) t->SelectAll(false);
  Invalidate();
  ClearCompositionUnderline();
}

void TEditUserTextControl::DoTyping(char16_t character, const std::u16string& text, int32_t& handled,
                                    int32_t& count) {
  count = 0;
  handled = 0;
  std::u16string typed = text;
  if (TQuorvaHybrid* model = ViewModelOf(fParent)) {
    std::u16string converted = typed.empty() ? std::u16string(1, character) : typed;
    if (model->ConvertTypedText(converted)) typed = converted;
  }
  TUserText* t = UserText();
  if (t == nullptr || GetRender() == nullptr) return;
  if (auto* doc = dynamic_cast<TUserDocument*>(fOwnerDoc)) {
    doc->AddTextUndo('T');
    const int32_t id = doc->GetUndoObjectID(t);
    doc->RecordTextUndo(id, std::string(1, static_cast<char>(character <= 0xFF ? character : 0)), typed);
  }
  if (fOwnerDoc != nullptr) fOwnerDoc->DeleteText(static_cast<int16_t>(character), typed);
  if (TypeIntoText(t, character, typed)) {
    count = 1;
    handled = 1;
  }
  if (fOwnerDoc != nullptr) {
    fOwnerDoc->AfterDeleteText();
    fOwnerDoc->ContentChanged();
  }
  if (fSearchField != nullptr) {
    int32_t h = 0;
    int32_t c = 0;
    fSearchField->DoTyping(character, typed, h, c);
  }
}

void TEditUserTextControl::DoKeyDown(int32_t key, int32_t modifiers, bool byWord) {
  if (TUserText* t = UserText()) t->DoArrowKey(static_cast<uint8_t>(key), (modifiers & 1) != 0, byWord);
  ClearCompositionUnderline();
  Invalidate();
}

void TEditUserTextControl::SetText(const std::string& macRoman) {
  SetChars(UserText(), macRoman);
  ClearCompositionUnderline();
}

bool TEditUserTextControl::IsPointInSelection(Point p) {
  TUserText* t = UserText();
  return t != nullptr && t->PointInSelection(ToF(p));
}

bool TEditUserTextControl::ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber) {
  TUserText* t = UserText();
  TText* text = t != nullptr ? t->fText.get() : nullptr;
  Point p = event.where;
  if (text != nullptr) {
    bool pastEnd = false;
    const int32_t at = text->PointToChar(ToF(p), false, pastEnd);
    const bool inside = text->fSelEnd > text->fSelStart && at >= text->fSelStart && at <= text->fSelEnd;
    if (!inside) {
      t->SelectWordAt(ToF(p), false);
      t->fWordTracking = false;
      Invalidate();
    }
  }
  if (fParent == nullptr) return false;
  QuorvaEvent converted = event;
  ConvertPointTo(fParent, converted.where);
  return fParent->ShowContextMenu(converted, itemNumber);
}

Point TEditUserTextControl::SizeToFit(const Rect& rect, bool keepWidth) {
  TUserText* t = UserText();
  TText* text = t != nullptr ? t->fText.get() : nullptr;
  Rect b = fBounds;
  if (text == nullptr) return Point{};
  const bool rtl = text->fRightToLeft;
  if (rtl) {
    b.left = rect.left;
  } else {
    b.right = rect.right;
  }
  TQuorvaView::SetFrame(b);
  if (TUserText* u = UserText()) {
    BWRect local;
    GetLocalRectF(local);
    local.top += fTopInset;
    u->ApplyBounds(local);
  }
  text->UpdateLayout();
  const TLinePos* last = text->fLines != nullptr ? text->fLines->Get(text->fLines->Count()) : nullptr;
  b.bottom = static_cast<int16_t>(b.top + (last != nullptr ? last->total : 0) + fTopInset);
  if (!keepWidth) {
    int16_t left = 0;
    int16_t right = 0;
    GetTextHorizontalExtent(*text, left, right);
    if (left > 0) left = static_cast<int16_t>(left - 4);
    if (right < text->fDestRect.right) right = static_cast<int16_t>(right + 4);
    if (rtl) {
      b.left = static_cast<int16_t>(b.right - right);
      b.right = static_cast<int16_t>(b.right - left);
    } else {
      b.right = static_cast<int16_t>(b.left + right);
      b.left = static_cast<int16_t>(b.left + left);
    }
  }
  TQuorvaView::SetFrame(b);
  return Point{static_cast<int16_t>(b.bottom - b.top), static_cast<int16_t>(b.right - b.left)};
}

void TEditUserTextControl::GetFrameClipRect(Rect& r) {
  r = Rect{};
  if (!fHasItemRect) return;
  if (TQuorvaHybrid* model = ViewModelOf(this)) model->GetItemRect(GetItemNumber(), r);
  if (EmptyRect(r) || fParent == nullptr) return;
  OffsetRect(r, static_cast<int16_t>(-fBounds.left), static_cast<int16_t>(-fBounds.top));
}

void TEditUserTextControl::ClearCompositionUnderline() {
  TUserText* t = UserText();
  if (fCompEnd <= fCompStart || t == nullptr) return;
  StyleRangeUnderlined(t->fText.get(), fCompStart, fCompEnd, false);
}

void TEditUserTextControl::StartComposition() {
  ClearCompositionUnderline();
  TUserText* t = UserText();
  if (t == nullptr || t->fText == nullptr) return;
  const int32_t at = t->fText->fSelStart;
  SetCompositionRange(at, at);
}

void TEditUserTextControl::UpdateComposition(const std::u16string& composition, bool hasClauses, bool korean) {
  TUserText* t = UserText();
  TText* text = t != nullptr ? t->fText.get() : nullptr;
  if (text == nullptr) return;
  if (fCompStart < 0 && fCompEnd < 0) SetCompositionRange(text->fSelStart, text->fSelStart);
  fCompString = composition;
  if (!hasClauses && !korean) return;
  // The whole range shown before is replaced, so no part of an earlier
  // composition string is left behind in the text.
  const std::string bytes = UStrToAnsi(composition);
  const int32_t n = static_cast<int32_t>(bytes.size());
  const int32_t start = std::clamp(fCompStart, 0, text->fLength);
  const int32_t end = std::clamp(fCompEnd, start, text->fLength);
  text->SetSelection(start, end);
  StyleRangeUnderlined(text, start, end, false);
  text->UpdateTypingStyle();
  if (text->fTypingStyle != nullptr) text->fTypingStyle->stFace &= static_cast<uint8_t>(~kUnderlineFace);
  if (n > 0) {
    text->InsertString(bytes);
  } else {
    text->Clear();
  }
  SetCompositionRange(start, start + n);
  fComposing = n > 0;
  StyleRangeUnderlined(text, start, start + n, true);
  Invalidate();
}

void TEditUserTextControl::CommitComposition(const std::u16string& result) {
  TUserText* t = UserText();
  if (t == nullptr || t->fText == nullptr) return;
  if (fCompStart < 0 && fCompEnd < 0) SetCompositionRange(t->fText->fSelStart, t->fText->fSelStart);
  fCompString = result;
  TypeCompositionResult();
  fComposing = false;
}

void TEditUserTextControl::TypeCompositionResult() {
  TUserText* t = UserText();
  if (t == nullptr || t->fText == nullptr) return;
  TText* text = t->fText.get();
  const int32_t start = std::clamp(fCompStart, 0, text->fLength);
  const int32_t end = std::clamp(fCompEnd, start, text->fLength);
  StyleRangeUnderlined(text, start, end, false);
  text->SetSelection(start, end);
  int32_t handled = 0;
  int32_t count = 0;
  if (fCompString.empty()) {
    text->Clear();
  } else {
    DoTyping(0, fCompString, handled, count);
  }
  if (count > 0) {
    Invalidate();
    if (fOwnerDoc != nullptr) {
      fOwnerDoc->AfterFieldTyping();
      fOwnerDoc->AfterKeyTyped(0);
      fOwnerDoc->TextChanged(true);
    }
  }
  ClearCompositionUnderline();
  SetCompositionRange(fCompEnd, fCompEnd);
}

void TEditUserTextControl::EndComposition() {
  TUserText* t = UserText();
  if (fComposing && t != nullptr && t->fText != nullptr) {
    // What the input method never committed leaves the text.
    TText* text = t->fText.get();
    const int32_t start = std::clamp(fCompStart, 0, text->fLength);
    const int32_t end = std::clamp(fCompEnd, start, text->fLength);
    text->SetSelection(start, end);
    text->Clear();
    SetCompositionRange(start, start);
    Invalidate();
  }
  FinishComposition();
  ClearCompositionUnderline();
  fComposing = false;
}

void TEditUserTextControl::FinishComposition() {
  if (!fComposing) return;
  fFinishRequested = true;
  fComposing = false;
}

// ---- TStaticUserTextControl ----

TStaticUserTextControl::TStaticUserTextControl(TQuorvaView* parent, const TStaticUserTextItemInfo& info,
                                               const Rect& bounds, int32_t itemNumber)
    : TCustomUserTextControl(parent, itemNumber, kKindStaticUserText, bounds) {
  fEditable = false;
  fFramed = info.fFlag3;
  fTakesClicks = info.fFlag2;
  fWhiteBackground = true;
  RGBColor color;
  GetThemeBkgrColor(12, IsActive(), color);
  Create();
  TControl::Show();
  if (auto* t = dynamic_cast<TUserText*>(info.fTextOwner)) {
    BWRect local;
    GetLocalRectF(local);
    std::string font;
    GetArialFontSpec(font);
    t->Init(dynamic_cast<TUserDocument*>(fOwnerDoc), this, local, font, 12, color, false);
    fTextObject = t;
    t->ApplyBounds(local);
  }
}

bool TStaticUserTextControl::SetKeyFocus(int16_t reason, bool focused) {
  fFocused = focused;
  TCustomUserTextControl::SetKeyFocus(reason, focused);
  TUserText* t = UserText();
  if (t == nullptr) return true;
  if (focused) {
    ApplyFocusSelection(reason);
    if (reason != 4) t->Activate();
  } else {
    t->Deactivate(true, false);
  }
  return true;
}

void TStaticUserTextControl::Cut(bool) { ErrorBeep(); }

void TStaticUserTextControl::Clear() {}

void TStaticUserTextControl::SelectAll() {
  if (TUserText* t = UserText()) t->SelectAll(false);
}

void TStaticUserTextControl::DoTyping(char16_t, const std::u16string&, int32_t& handled, int32_t& count) {
  count = 1;
  handled = 1;
  ErrorBeep();
}

void TStaticUserTextControl::DoKeyDown(int32_t key, int32_t modifiers, bool byWord) {
  if (TUserText* t = UserText()) t->DoArrowKey(static_cast<uint8_t>(key), (modifiers & 1) != 0, byWord);
  Invalidate();
}

void TStaticUserTextControl::SetText(const std::string& macRoman) {
  TUserText* t = UserText();
  SetChars(t, TextBytesFromMac(t, macRoman));
}

void TStaticUserTextControl::Draw(bool& drawn) {
  drawn = true;
  BindText();
  TUserText* t = UserText();
  if (IsHidden() || IsHiddenByDocument() || t == nullptr || t->fText == nullptr) return;
  t->fText->UpdateLayout();
  BWRect local;
  GetLocalRectF(local);
  t->Draw(local, false, false);
}

// ---- TUserTextGrpControl ----

TUserTextGrpControl::TUserTextGrpControl(TQuorvaView* parent, const TStaticUserTextItemInfo& info,
                                         const Rect& bounds, int32_t itemNumber)
    : TCustomUserTextControl(parent, itemNumber, kKindUserTextGroup, bounds) {
  fEditable = false;
  Create();
  TControl::Show();
  if (auto* t = dynamic_cast<TUserText*>(info.fTextOwner)) {
    BWRect local;
    GetLocalRectF(local);
    t->Init(dynamic_cast<TUserDocument*>(fOwnerDoc), this, local, info.fFontName, info.fFontSize, info.fColor,
            info.fFlag1);
    fTextObject = t;
  }
}

bool TUserTextGrpControl::MouseMoved(const QuorvaEvent& event, Point p) {
  if (fParent != nullptr) fParent->MouseMovedIn(event, p);
  return TCustomUserTextControl::MouseMoved(event, p);
}

void TUserTextGrpControl::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind,
                                    bool& autoScrollOff) {
  trackingKind = 1;
  if (fParent != nullptr) {
    bool cont = true;
    const Point q{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
    fParent->ChildMouseDown(q, this, event, trackingKind, cont);
  }
  TCustomUserTextControl::MouseDown(p, event, trackingKind, autoScrollOff);
  // The group scrolls by each move's whole distance past its edge; a
  // repeating step would race it away.
  autoScrollOff = true;
  Invalidate();
}

void TUserTextGrpControl::Show(bool visible) {
  if (!visible) {
    TCustomUserTextControl::Show(false);
    if (TUserText* t = UserText()) t->Deactivate(false, false);
    return;
  }
  BindText();
  TCustomUserTextControl::Show(true);
  if (TUserText* t = UserText(); t != nullptr && fFocused) t->Activate();
}

void TUserTextGrpControl::Cut(bool format) {
  TUserText* t = UserText();
  if (t != nullptr && t->HasSelection()) {
    t->CopySelection(format ? 1 : 0);
    t->Clear();
  }
}

void TUserTextGrpControl::Paste(bool, bool flag) {
  if (TUserText* t = UserText()) {
    int32_t inserted = 0;
    std::string pasteboard;
    GetClipboardText(pasteboard);
    t->Paste(TextBytesFromMac(t, pasteboard), flag, inserted);
  }
}

void TUserTextGrpControl::Clear() {
  TUserText* t = UserText();
  if (t != nullptr && t->HasSelection()) t->Clear();
}

void TUserTextGrpControl::SelectAll() {
  if (TUserText* t = UserText()) t->SelectAll(false);
  Invalidate();
}

void TUserTextGrpControl::DoTyping(char16_t character, const std::u16string& text, int32_t& handled,
                                   int32_t& count) {
  count = 0;
  handled = 0;
  if (fOwnerDoc != nullptr) fOwnerDoc->DeleteText(static_cast<int16_t>(character), text);
  if (TypeIntoText(UserText(), character, text)) {
    count = 1;
    handled = 1;
  }
  if (fOwnerDoc != nullptr) fOwnerDoc->AfterDeleteText();
}

void TUserTextGrpControl::DoKeyDown(int32_t key, int32_t modifiers, bool byWord) {
  if (TUserText* t = UserText()) t->DoArrowKey(static_cast<uint8_t>(key), (modifiers & 1) != 0, byWord);
  Invalidate();
}

void TUserTextGrpControl::DoTextClick(bool extend, bool, Point p) {
  if (TUserText* t = UserText()) t->ClickAt(ToF(p), extend, false);
}

void TUserTextGrpControl::SetText(const std::string& macRoman) { SetChars(UserText(), macRoman); }

void TUserTextGrpControl::SetTextChars(int32_t length, const char* characters) {
  if (characters == nullptr || length < 0) return;
  SetChars(UserText(), std::string(characters, static_cast<size_t>(length)));
}

void TUserTextGrpControl::DoClick(const QuorvaEvent& event) {
  if (gClickConsumed) return;
  TUserText* t = UserText();
  const Point local = LocalPoint(event);
  if (event.clickCount == 2) {
    if (fParent != nullptr) fParent->ChildDoubleClick(GetItemNumber(), event);
    return;
  }
  if (event.clickCount == 3) {
    if (fParent != nullptr) fParent->TripleClick(event, GetItemNumber(), event.where);
    return;
  }
  bool handled = false;
  if (fParent != nullptr) fParent->ChildClick(this, event, 0, 1, handled);
  if (handled) return;
  if (t != nullptr) t->ClickAt(ToF(local), event.shift, false);
  ControlHit(this, event);
}

void TUserTextGrpControl::Draw(bool& drawn) {
  TUserText* t = nullptr;
  TRender* render = DrawTarget(t, drawn);
  if (render == nullptr) return;
  BWRect local;
  GetLocalRectF(local);
  render->SaveState();
  t->Draw(local, false, !IsInActiveWindow());
  render->RestoreState();
}
