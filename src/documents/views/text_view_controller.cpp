#include "documents/views/text_view_controller.h"

#include <algorithm>

#include "controls/scroll_control.h"
#include "documents/dialogs/ditl.h"
#include "documents/views/text_undo.h"
#include "foundation/char_array.h"
#include "foundation/program_entry.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/undo.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "framework/target/file_dialogs.h"
#include "platform/files/file.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/data/style_records.h"
#include "platform/services/clipboard.h"
#include "platform/text/string_lists.h"
#include "platform/windows/dragging.h"
#include "settings/lists/interlinear_sets.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "text/user/user_text_utils.h"

TWindowEntryFocusHook gWindowEntryFocusHook = nullptr;
int16_t gLastExportFormat = 0;
TStoreInterlinearSetsHook gStoreInterlinearSetsHook = nullptr;

namespace {

constexpr int16_t kRecycleItem = 260;
// The string list of the export dialog's types and prompts.
constexpr int16_t kExportTextsList = 400;

TText* LayoutOf(TUserText* text) { return text != nullptr ? text->fText.get() : nullptr; }

uint8_t MacByteOf(char16_t ch) {
  uint8_t b = 0;
  if (ch < 0x80) return static_cast<uint8_t>(ch);
  return UnicharToMacRoman(ch, b) ? b : static_cast<uint8_t>('?');
}

TApplication* App() { return dynamic_cast<TApplication*>(gApplication); }

}  // namespace

TTextViewController::TTextViewController(TQuorvaModel* owner, int16_t kind)
    : TTextViewControllerBase(owner, kind) {
  SetRecycling(HasRecycleButton());
}

TControl* TTextViewController::FocusedTextControl() {
  TControl* control = nullptr;
  return GetFocusControl(control) ? control : nullptr;
}

// ---- items and recycling ------------------------------------------------------------

void TTextViewController::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kHelpButtonItem) {
    int16_t topic = 0;
    GetHelpTopic(topic);
    if (topic != 0 && App() != nullptr) App()->ShowHelp(this);
    return;
  }
  if (item == kRecycleItem) {
    SetRecycling(!IsRecycling());
    return;
  }
  TTextViewControllerBase::DoItemHit(item, event);
}

TControlItemInfo* TTextViewController::GetItemInfo(int16_t item) {
  if (item == kRecycleItem) {
    auto* info = new TIconItemInfo();
    info->fName = "recycleBtn";
    info->fWidth = 20;
    info->fIconNum = 1040;
    info->fFlag1 = true;
    info->fHeaderButton = true;
    info->fFlag4 = true;
    info->fFlag5 = true;
    info->SetTitleAndHelpRef(kHeaderButtonHelpList, IsRecycling() ? 7 : 42);
    info->fSide = kPlaceTop;
    info->fAlign = kPlaceRight;
    return info;
  }
  if (item == 1004 || item == 1006) return new TScrollControlItemInfo(1026);
  return TTextViewControllerBase::GetItemInfo(item);
}

void TTextViewController::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (item == -7 || item == 5700) {
    if (TControl* control = FindItemControl(GetView(), item == -7 ? -6 : 263)) control->DoMouseWheel(event, 0, 0);
    return;
  }
  if (item != kScrollTextBarItem) {
    TTextViewControllerBase::DoItemTrack(item, event);
    return;
  }
  TUserText* text = fScrollText;
  if (text == nullptr) return;
  if (event.message == 1) {  // the thumb is dragged
    const int32_t value = GetItemValue(GetView(), kScrollTextBarItem);
    WillDrawText();
    ScrollTextToLineNumber(text, static_cast<int16_t>(value));
    return;
  }
  const int32_t part = event.request;
  float amount = static_cast<float>(event.reserved1);
  if (part == 0 || part == 1) amount *= 15;
  else if (part == 2 || part == 3) amount = static_cast<float>(text->GetPageScroll(static_cast<int16_t>(part)));
  text->ScrollBy(amount, false);
  if (part == 2 || part == 3) ScrollTextLayout(text, text->GetTopLine());
  WillDrawText();
}

void TTextViewController::SetRecycling(bool on) {
  if (GetView() != nullptr) SetItemValue(GetView(), kRecycleItem, on ? 1 : 0);
  fRecycling = on;
}

void TTextViewController::FocusItem(int16_t item, int16_t reason) {
  if (item != fFocusItem) fMainText = item <= 0 ? nullptr : GetUserTextForItem(item);
  TTextViewControllerBase::FocusItem(item, reason);
}

// ---- the active text ----------------------------------------------------------------

void TTextViewController::SetActiveText(TUserText* text) {
  if (text != fMainText) {
    if (fMainText != nullptr) fMainText->Deactivate(true, false);
    fMainText = text;
  }
  if (fMainText != nullptr) fMainText->Activate();
  else fFocusItem = 0;
}

void TTextViewController::ScrollToSelection() {
  if (fMainText != nullptr) fMainText->Deactivate(true, false);
}

bool TTextViewController::GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) {
  text = fMainText;
  if (fMainText != nullptr) {
    BWRect r;
    fMainText->GetBounds(r);
    if (fMainText->fView != nullptr && GetView() != nullptr) fMainText->fView->ConvertRectFloatTo(GetView(), r);
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
  }
  if (TControl* control = FocusedTextControl()) {
    TControlTextState state;
    control->GetTextState(state);
    return p.h >= state.bounds.left && p.h < state.bounds.right && p.v >= state.bounds.top &&
           p.v < state.bounds.bottom;
  }
  return false;
}

bool TTextViewController::HasSelection() {
  if (TControl* control = FocusedTextControl()) {
    TControlTextState state;
    control->GetTextState(state);
    return state.selStart < state.selEnd;
  }
  if (fMainText != nullptr) {
    int32_t start = 0, end = 0;
    fMainText->GetSelection(start, end);
    return start < end;
  }
  return false;
}

// ---- undo ------------------------------------------------------------------------------

void TTextViewController::AddTextUndo(uint8_t commandCode) {
  auto* entry = new TTextUndo(this, static_cast<char>(commandCode));
  entry->SetUndoKind(static_cast<char>(commandCode));
  entry->SaveState();
  AddUndo(entry);
}

int32_t TTextViewController::GetUndoObjectID(TUserText* text) {
  return text != nullptr && text == fMainText ? fFocusItem : 0;
}

void TTextViewController::RecordTextState(int32_t objectID) { RecordTextUndo(objectID, std::string(), u""); }

void TTextViewController::RecordTextUndo(int32_t objectID, const std::string& text,
                                         const std::u16string& unicode) {
  if (fUndoManager == nullptr) return;
  TUndo* entry = fUndoManager->GetCurrent();
  if (entry == nullptr) return;
  TDictionary* info = nullptr;
  NewDictionary(info);
  if (!text.empty()) SetDictionaryString(info, kUndoTextKey, text);
  if (!unicode.empty()) SetDictionaryUnicodeString(info, kUndoUnicodeKey, unicode);
  SetDictionaryLongInt(info, kUndoObjectIDKey, objectID);
  entry->SetUndoInfo(info);
  FreeDictionary(info);
  fUndoManager->MergeLast();
}

void TTextViewController::SaveTextForUndo(TTextUndo* entry, bool after, TUserText* text) {
  TText* layout = LayoutOf(text != nullptr ? text : fMainText);
  if (entry == nullptr || layout == nullptr) return;
  SaveTextState(*layout, after ? entry->fAfter : entry->fBefore);
}

void TTextViewController::RestoreTextFromUndo(TUserText* text, bool redo, TTextUndo* entry) {
  if (entry == nullptr && fUndoManager != nullptr)
    entry = dynamic_cast<TTextUndo*>(redo ? fUndoManager->GetNext() : fUndoManager->GetCurrent());
  TText* layout = LayoutOf(text);
  if (entry == nullptr || layout == nullptr) return;
  RestoreTextState(*layout, entry->fBefore);
  text->SetupScrollBar();
  text->ScrollToSelection();
  ContentChanged();
}

TUserText* TTextViewController::GetTextForUndo(int32_t objectID) {
  // The main text has no control of its own when it was recorded with 0.
  if (objectID == 0) return fMainText;
  TControl* control = FindItemControl(GetView(), objectID);
  if (control == nullptr) return nullptr;
  auto* text = dynamic_cast<TUserText*>(control->GetTextObject());
  if (text != nullptr) control->SetKeyFocus(0, true);
  return text;
}

// ---- editing -----------------------------------------------------------------------------

bool TTextViewController::CanEditText() {
  if (fMainText != nullptr) return true;
  BeepOrAlert(4);
  return false;
}

void TTextViewController::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  if (!CanEditText()) return;
  if (ch != 8 && fMainText != nullptr &&
      !AllowTextLength(fMainText->LengthAfterReplace(1), 9))
    return;
  const std::string typed(1, static_cast<char>(MacByteOf(ch)));
  if (TControl* control = FocusedTextControl()) {
    AddTextUndo('T');
    RecordTextUndo(control->GetItemNumber(), typed, text);
    std::u16string translated = text;
    TranslateTypedKey(control, static_cast<int16_t>(ch), translated);
    int32_t handled = 0;
    int32_t count = 0;
    control->DoTyping(ch, translated, handled, count);
    AfterFieldTyping();
    ContentChanged();
    AfterKeyTyped(ch);
    TextChanged(true);
    return;
  }
  AddTextUndo('T');
  RecordTextUndo(GetUndoObjectID(fMainText), typed, text);
  fMainText->DoTyping(MacByteOf(ch), text.size() > 1 ? UStrToMacRoman(text) : std::string());
  AfterFieldTyping();
  ContentChanged();
  AfterKeyTyped(ch);
  TextChanged(true);
}

bool TTextViewController::DoDeleteKey() {
  if (fFocusItem == 0) return fMainText == nullptr;
  return TTextViewControllerBase::DoDeleteKey();
}

void TTextViewController::CutOrClear(int16_t format, char commandCode, bool copy) {
  if (TControl* control = FocusedTextControl()) {
    AddTextUndo(static_cast<uint8_t>(commandCode));
    RecordTextState(control->GetItemNumber());
    if (copy) control->Cut(false);
    else control->Clear();
    ContentChanged();
    TextChanged(false);
    return;
  }
  if (fMainText == nullptr) return;
  int32_t start = 0, end = 0;
  fMainText->GetSelection(start, end);
  if (start >= end) return;  // nothing selected: no change, no undo entry
  AddTextUndo(static_cast<uint8_t>(commandCode));
  RecordTextState(GetUndoObjectID(fMainText));
  if (copy) fMainText->CopySelection(format);
  fMainText->Clear();
  AfterFieldTyping();
  ContentChanged();
  fMainText->SyncScrollBar(0);
  TextChanged(false);
}

void TTextViewController::DoCut(int16_t format) { CutOrClear(format, 'X', true); }

void TTextViewController::DoClear() { CutOrClear(0, 'L', false); }

void TTextViewController::DoCopy(int16_t format) {
  if (TControl* control = FocusedTextControl()) control->Copy(false);
  else if (fMainText != nullptr) fMainText->CopySelection(format);
}

void TTextViewController::DoPaste(int16_t format, bool flag) {
  if (TControl* control = FocusedTextControl()) {
    AddTextUndo('V');
    RecordTextState(control->GetItemNumber());
    control->Paste(flag, false);
    TextChanged(false);
    return;
  }
  // The Edit menu names no format: the clipboard's text, Unicode when offered.
  if (format == 0)
    format = IsClipboardFormatReady(nullptr, kClipFormatUnicodeText) ? kClipFormatUnicodeText : kClipFormatText;
  if (fMainText == nullptr || !IsClipboardFormatReady(nullptr, format)) return;
  TCharArray data;
  if (!GetDataFromClipboardOK(nullptr, &data, format)) return;
  std::string text = data.GetStr(0, data.GetSize());
  if (format == kClipFormatUnicodeText) text = UStrToMacRoman(LEBytesToUTF16(text));
  // The clipboard's terminator is no character of the text.
  while (!text.empty() && text.back() == '\0') text.pop_back();
  AddTextUndo('V');
  RecordTextState(GetUndoObjectID(fMainText));
  int32_t inserted = 0;
  fMainText->Paste(text, flag, inserted);
  AfterFieldTyping();
  TextChanged(false);
  fMainText->SyncScrollBar(0);
}

void TTextViewController::DoSelectAll() {
  if (TControl* control = FocusedTextControl()) {
    control->SelectAll();
    NotifyTutorial("select", std::string(), control, this, 0);
    return;
  }
  if (fMainText == nullptr) return;
  fMainText->SelectAll(false);
  RedrawUserText(fMainText);
  NotifyTutorial("select", std::string(), fMainText->fView, this, 0);
}

void TTextViewController::AfterFieldTyping() {
  if (fMainText == nullptr) return;
  fMainText->SetupScrollBar();
  fMainText->ScrollToSelection();
}

void TTextViewController::DoCursorKey(int16_t key, bool shift, bool option) {
  TControl* control = FocusedTextControl();
  if (control == nullptr) {
    if (fMainText != nullptr) fMainText->DoArrowKey(static_cast<uint8_t>(key), shift, option);
  } else if (!control->IsList()) {
    control->DoKeyDown(key, shift ? 1 : 0, option);
  }
}

void TTextViewController::DoPageKey(int16_t key, const QuorvaEvent& event) {
  // Paging needs no layout of its own: a group of texts (a pane's) pages
  // through the document's scroll bar like a single text.
  if ((key == kPageUpKey || key == kPageDownKey) && fMainText != nullptr) {
    // The caret keeps its place in the window while the text moves a page.
    PointF caret;
    fMainText->GetCaretPoint(caret);
    if (auto* bar = dynamic_cast<TScrollControl*>(FindItemControl(GetView(), kScrollTextBarItem)))
      ScrollControlByPart(bar, key == kPageUpKey ? kScrollPageUp : kScrollPageDown);
    fMainText->ClickAt(caret, event.shift, false);
    return;
  }
  TText* t = LayoutOf(fMainText);
  if (t == nullptr || (key != kHomeKey && key != kEndKey)) return;
  const bool toEnd = key == kEndKey;
  if (event.control) {
    if (toEnd) {
      t->SetSelection(event.shift ? t->fSelStart : t->fLength, t->fLength);
      t->ScrollToLine(std::max(1, t->fLineCount));
    } else {
      t->SetSelection(0, event.shift ? t->fSelEnd : 0);
      t->ScrollToLine(1);
    }
    RedrawUserText(fMainText);
    return;
  }
  // Home and End move to the caret line's edges (the other way round in
  // right-to-left text); Shift stretches from the far end of the selection.
  const bool forward = fMainText->IsRightToLeft() ? !toEnd : toEnd;
  const int32_t caret = forward ? t->fSelEnd : t->fSelStart;
  const int32_t line = t->LineOfChar(caret);
  int32_t edge = t->LineStart(line);
  if (forward) {
    edge = line < t->fLineCount ? t->LineStart(line + 1) : t->fLength;
    const std::string before = t->GetTextRange(std::max(0, edge - 1), 1);
    if (edge > t->LineStart(line) && before == "\r") --edge;
  }
  if (event.shift) t->SetSelection(std::min(forward ? t->fSelStart : edge, forward ? edge : t->fSelEnd),
                                   std::max(forward ? t->fSelStart : edge, forward ? edge : t->fSelEnd));
  else t->SetSelection(edge, edge);
  fMainText->ScrollToSelection();
}

bool TTextViewController::DoMenuCommand(int16_t command) {
  if (command == kCmdWordBack || command == kCmdWordForward || command == kCmdExtendWordBack ||
      command == kCmdExtendWordForward) {
    if (App() != nullptr) App()->ClearCrossHighlights();
    if (fMainText != nullptr) {
      const bool back = command == kCmdWordBack || command == kCmdExtendWordBack;
      const bool extend = command == kCmdExtendWordBack || command == kCmdExtendWordForward;
      fMainText->DoArrowKey(back ? TText::kLeftArrow : TText::kRightArrow, extend, true);
    }
    return true;
  }
  return TTextViewControllerBase::DoMenuCommand(command);
}

void TTextViewController::SetSelectionStyle(const TStyleElem& style) {
  TText* t = LayoutOf(fMainText);
  if (t == nullptr) return;
  if (t->fSelStart == t->fSelEnd) {
    if (t->fTypingStyle) t->fTypingStyle->CopyFrom(style);
    return;
  }
  AddTextUndo('Y');
  RecordTextState(GetUndoObjectID(fMainText));
  t->SetStyleForRange(t->fSelStart, t->fSelEnd, style);
  t->InvalidateAll();
  AfterFieldTyping();
  ContentChanged();
}

void TTextViewController::ReturnsToSeparators(TTextViewController* document, bool semicolon) {
  TText* t = document != nullptr ? LayoutOf(document->fMainText) : nullptr;
  if (t == nullptr) return;
  std::string chars = t->GetText();
  const char separator = semicolon ? ';' : ',';
  bool changed = false;
  for (int32_t p = static_cast<int32_t>(chars.size()) - 1; p >= 0; --p) {
    if (chars[static_cast<size_t>(p)] != '\r') continue;
    changed = true;
    if (p == static_cast<int32_t>(chars.size()) - 1 || p == 0) {
      chars[static_cast<size_t>(p)] = ' ';
    } else if (chars[static_cast<size_t>(p - 1)] == ' ') {
      chars[static_cast<size_t>(p - 1)] = separator;
      chars[static_cast<size_t>(p)] = ' ';
    } else {
      chars[static_cast<size_t>(p)] = separator;
      if (chars[static_cast<size_t>(p + 1)] != ' ') chars.insert(static_cast<size_t>(p + 1), 1, ' ');
    }
  }
  if (!changed) return;
  // The style runs stay: blanks and separators take the style around them.
  t->SetTextString(chars, false);
  const auto length = static_cast<int32_t>(chars.size());
  t->SetSelection(length, length);
  t->UpdateLayout();
  document->AfterFieldTyping();
  if (document->fMainText->fView != nullptr) document->fMainText->fView->Invalidate();
}

int16_t TTextViewController::AddDragData(TDragRef drag, int16_t kind) {
  TControl* control = FocusedTextControl();
  if (kind == kTextDragKind && control != nullptr) return control->DragSelection(drag);
  return TTextViewControllerBase::AddDragData(drag, kind);
}

void TTextViewController::GetDropHiliteRect(Rect& r, Point p) {
  TControl* control = FocusedTextControl();
  if (gCurrentDragKind != kTextDragKind || control == nullptr) {
    TTextViewControllerBase::GetDropHiliteRect(r, p);
    return;
  }
  TControlTextState state;
  control->GetTextState(state);
  r = state.bounds;
}

Rect TTextViewController::DropCaretRect(TControl* control, int32_t offset) {
  Point at;
  control->MapPointAndOffset(false, at, offset);
  TControlTextState state;
  control->GetTextState(state);
  const int32_t lineHeight = (state.bounds.bottom - state.bounds.top) / std::max(1, state.lineCount);
  Rect r;
  r.left = at.h;
  r.right = static_cast<int16_t>(at.h + 2);
  r.top = static_cast<int16_t>(at.v - lineHeight + 1);
  r.bottom = at.v;
  return r;
}

void TTextViewController::DragOver(TDragRef drag, int32_t item, Point p) {
  TControl* control = FocusedTextControl();
  if (gCurrentDragKind != kTextDragKind || control == nullptr) {
    TTextViewControllerBase::DragOver(drag, item, p);
    return;
  }
  int32_t candidate = -1;
  TControlTextState state;
  control->GetTextState(state);
  const bool inside = p.v >= state.bounds.top && p.v < state.bounds.bottom && p.h >= state.bounds.left &&
                      p.h < state.bounds.right;
  if (inside) {
    Point q = p;
    if (GetView() != nullptr) GetView()->ConvertPointTo(control, q);
    control->MapPointAndOffset(true, q, candidate);
    // Dropping into the dragged selection itself is no move at all.
    if (control == fFocusControl && candidate >= state.selStart && candidate <= state.selEnd) candidate = -1;
  }
  TDragFeedback* feedback = CurrentDragFeedback();
  const bool redraw = feedback != nullptr && feedback->show;
  if (control == fDropCaretControl && candidate == fDropCaretPos && !redraw) return;
  const bool changed = control != fDropCaretControl || candidate != fDropCaretPos;
  if (fDropCaretPos != -1) {
    if (feedback != nullptr && fDropCaretControl != nullptr) {
      feedback->hiliteRect = DropCaretRect(fDropCaretControl, fDropCaretPos);
      feedback->hide = true;
    }
    fDropCaretPos = -1;
  }
  if (changed && candidate != -1) {
    if (feedback != nullptr) {
      Rect r = DropCaretRect(control, candidate);
      TWindow* window = GetWindow();
      if (window != nullptr && window->GetContentView() != nullptr) control->ConvertRectTo(window->GetContentView(), r);
      feedback->feedbackRect = r;
      feedback->show = true;
    }
    fDropCaretPos = candidate;
    fDropCaretControl = control;
  }
}

void TTextViewController::DropTextData(const std::string& chars, bool move, bool sameWindow, bool styled,
                                       TStyleInfoArray* runs, const std::u16string* extra, int32_t length,
                                       Point p) {
  TControl* control = FocusedTextControl();
  if (control == nullptr) {
    TTextViewControllerBase::DropTextData(chars, move, sameWindow, styled, runs, extra, length, p);
    return;
  }
  if (sameWindow) {
    TControlTextState state;
    control->GetTextState(state);
    Point q = p;
    if (GetView() != nullptr) GetView()->ConvertPointTo(control, q);
    int32_t offset = -1;
    control->MapPointAndOffset(true, q, offset);
    const bool inside = p.v >= state.bounds.top && p.v < state.bounds.bottom && p.h >= state.bounds.left &&
                        p.h < state.bounds.right;
    if (inside && offset >= state.selStart && offset <= state.selEnd && state.selStart < state.selEnd) return;
  }
  control->InsertDragUserText(chars, p, length, extra, runs, styled, sameWindow, move);
}

void TTextViewController::DoSaveAs(int16_t format) {
  int32_t verseCount = 0;
  const bool selection = format == 5;
  if (!CheckOutputSizeOK(false, selection, verseCount, selection, format == 2)) return;
  ExportToFile(this, format, selection, verseCount, false);
}

void TTextViewController::GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) {
  list = 0;
  index = 0;
  name.clear();
}

void TTextViewController::GetExportFileType(int16_t format, bool selectionOnly, std::string& text) {
  int16_t entry = 0;
  if (selectionOnly) entry = 192;
  else if (format == 1) entry = 97;
  else if (format == 2) entry = 98;
  else if (format == 3) entry = 218;
  text.clear();
  if (entry != 0) GetListStringMac(kExportTextsList, entry, text);
}

int16_t ExportPromptIndex(int16_t format, bool picture, int16_t defaultNameIndex) {
  if (defaultNameIndex < 1) return 0;
  if (picture) return 195;
  switch (format) {
    case 1: return 37;
    case 2: return 38;
    case 3: return 219;
    default: return 0;
  }
}

void ExportToFile(TTextViewController* document, int16_t format, bool selectionOnly, int32_t verseCount,
                  bool picture) {
  if (document == nullptr) return;
  if (!selectionOnly && !picture) document->WarnLargeOutput(verseCount);
  gLastExportFormat = selectionOnly ? 5 : format;
  int16_t nameList = 0, nameIndex = 0;
  std::string name;
  document->GetDefaultSaveName(nameList, nameIndex, name);
  if (name.empty() && nameIndex > 0) GetListStringMac(nameList, nameIndex, name);
  std::string type;
  document->GetExportFileType(format, selectionOnly, type);
  TSaveFileInfoMgr dialog(document->GetWindow());
  TFile* file = nullptr;
  if (!dialog.AskForFile(type, name, kExportTextsList, ExportPromptIndex(format, picture, nameIndex),
                         picture ? 6 : 2, true, file) ||
      file == nullptr)
    return;
  bool error = false;
  document->SaveToFile(format, file, error);
  dialog.fResult = !error;
  delete file;
}

void NameInterlinearSet(TObjectArray& sets, int16_t itemKind, int32_t index, bool cancelled,
                        const std::u16string& name) {
  if (itemKind != kInterlinearNameDialogKind || index < 1 || index > sets.Count()) return;
  bool taken = false;
  for (int32_t i = 1; i <= sets.Count(); ++i) {
    std::u16string other;
    if (i != index && GetDictionaryUnicodeStringOK(dynamic_cast<TDictionary*>(sets.Get(i)),
                                                   kInterlinearSetNameKey, other) &&
        other == name)
      taken = true;
  }
  if (taken || cancelled) {
    auto* dropped = dynamic_cast<TDictionary*>(sets.Get(index));
    sets.Delete(index);
    FreeDictionaryAndContents(dropped);
    return;
  }
  SetDictionaryUnicodeString(dynamic_cast<TDictionary*>(sets.Get(index)), kInterlinearSetNameKey, name);
  if (gStoreInterlinearSetsHook != nullptr) gStoreInterlinearSetsHook(sets);
}

bool GetSelectedTextOK(TTextViewController* document, std::string& text) {
  text.clear();
  if (document == nullptr) return false;
  TControl* control = nullptr;
  if (document->GetFocusControl(control)) {
    TControlTextState state;
    control->GetTextState(state);
    std::string all;
    control->GetText(all);
    const auto start = static_cast<size_t>(std::clamp<int32_t>(state.selStart, 0, static_cast<int32_t>(all.size())));
    const auto end = static_cast<size_t>(std::clamp<int32_t>(state.selEnd, 0, static_cast<int32_t>(all.size())));
    if (end > start) text = all.substr(start, end - start);
  } else if (document->fMainText != nullptr) {
    int32_t start = 0, end = 0;
    document->fMainText->GetSelection(start, end);
    if (end > start) document->fMainText->GetCharsAt(start, end - start, text);
  }
  return !text.empty();
}

bool RemoveLinkStyle(TTextViewController* document, bool apply) {
  TText* t = document != nullptr ? LayoutOf(document->fMainText) : nullptr;
  if (t == nullptr) return false;
  int32_t first = 0, last = 0;
  t->RunsOfSelection(first, last);
  for (int32_t run = std::max(first, 1); run <= last; ++run) {
    const TStyleElem* style = t->Style(t->fRuns[static_cast<size_t>(run - 1)].fStyle);
    if (style == nullptr || !IsLinkStyleElem(style)) continue;
    if (apply) {
      const int32_t savedStart = t->fSelStart;
      const int32_t savedEnd = t->fSelEnd;
      int32_t end = 0, start = 0;
      t->RunBounds(run, end, start);
      RGBColor plain;
      GetTextColorRGB(IsNightMode() ? 13 : 1, plain);
      t->SetRangeColor(plain, start, end);
      t->SetRangeFace(0, start, end);
      t->SetSelection(savedStart, savedEnd);
      t->InvalidateAll();
    }
    return true;
  }
  return false;
}

void InsertIntoEntryOrWindow(TTextViewController* document, TWindow* window, const std::string& text,
                             int32_t flags) {
  if (document == nullptr) return;
  if (window == nullptr) window = document->GetWindow();
  if (gWindowEntryFocusHook != nullptr && window != nullptr && gWindowEntryFocusHook(window)) return;
  document->InsertIntoEntry(text, flags);
}
