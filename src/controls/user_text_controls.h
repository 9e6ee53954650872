#pragma once
// Controls that show a styled user text where other dialogs use a native
// field: the editable field, the read-only text and the text group. Layout,
// selection, typing and the clipboard all go through the text object, which
// belongs to whoever made the item's description; the control binds itself to
// it as its view and never frees it. The editable field shows input-method
// composition inline, underlined, until the input method commits it.

#include <cstdint>
#include <string>

#include "controls/target_control.h"

class TDocument;
class TEditTextItemInfo;
class TStaticUserTextItemInfo;
class TStyleInfoArray;
class TUserText;
class TUserTextGrp;
struct BWRect;

class TCustomUserTextControl : public TTargetControl {
 public:
  TCustomUserTextControl(TQuorvaView* parent, int32_t itemNumber, int16_t kind, const Rect& bounds);

  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  bool CanTakeFocus() override { return true; }
  void Invalidate() override;
  void SetFrame(const Rect& r) override;
  void Draw(bool& drawn) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  // The controls start their drags themselves (StartTextDrag).
  void BeginDrag(PointF, const QuorvaEvent&, bool& dragging) override { dragging = false; }
  // The editable field's and the group's selection as drag data.
  int16_t DragSelection(intptr_t drag) override;
  bool SetKeyFocus(int16_t reason, bool focused) override;
  void GetTextState(TControlTextState& state) override;
  void GetText(std::string& text) override;
  void GetTextW(std::u16string& text) override;
  void Copy(bool format) override;
  void DoPageKey(int32_t key, const QuorvaEvent& event) override;
  void DoTextClick(bool extend, bool flag, Point p) override;
  void SetText(const std::string& macRoman) override;
  // Into the text object (a MacRoman text turns UTF-8 for characters
  // outside MacRoman); the widget's title without one.
  void SetTextW(const std::u16string& text) override;
  void SetTextChars(int32_t length, const char* characters) override;
  void DoClick(const QuorvaEvent& event) override;
  bool GetFrameKind(uint8_t& kind) override;
  // The field and the group insert dropped text through the text-drag layer;
  // the read-only text takes nothing.
  void InsertDragUserText(const std::string& chars, Point p, int32_t length, const std::u16string* extra,
                          TStyleInfoArray* runs, bool styled, bool sameWindow, bool move) override;

  virtual int16_t GetTopInset() { return 0; }
  virtual void ClearCompositionUnderline() {}

  // Takes the user text the model's description of the item holds now and
  // makes this control its view.
  void BindText();
  TUserText* UserText() const;
  // The bounds moved to a 0,0 origin.
  void GetLocalRectF(BWRect& r) const;
  bool IsFocused() const { return fFocused; }
  // Whether a press at the local point may become a drag of the text: drags
  // are not suppressed and the document's main view lets this control's
  // text go from there. The toolkit side then waits for the mouse to move
  // before StartTextDrag; a release first makes it an ordinary click.
  bool DragMayStart(Point p);
  // The window's text drag (the document's element drag when it has one)
  // from a press at the local point.
  bool StartTextDrag(const QuorvaEvent& press, Point p);
  // Whether a single press at the local point lands in the selection of a
  // control that takes clicks, so that moving on drags the selection out
  // (the toolkit side waits for the drag distance; a release is a click).
  bool SelectionDragMayStart(Point p, int16_t clickCount);
  // The window's text drag of the selection from that press.
  bool StartSelectionDrag(const QuorvaEvent& press);
  // The render to draw the bound text with, or nil when there is nothing to
  // draw (drawn tells whether that was for want of a render).
  TRender* DrawTarget(TUserText*& text, bool& drawn);

  int16_t fInset = 0;
  bool fEditable = false;
  bool fTakesClicks = false;
  bool fFramed = false;
  bool fHasItemRect = false;
  bool fWhiteBackground = false;

 protected:
  // The selection focus by this reason puts in the text (1 and 4 all, 2 the
  // start, 3 the end).
  void ApplyFocusSelection(int16_t reason);
  void RefreshPlaceholder();
  // The local point of an event (screen view units).
  Point LocalPoint(const QuorvaEvent& event);
  bool fFocused = false;
};

class TEditUserTextControl : public TCustomUserTextControl {
 public:
  TEditUserTextControl(TQuorvaView* parent, const TEditTextItemInfo& info, const Rect& bounds,
                       int32_t itemNumber);
  std::string ClassName() const override { return "TEditUserTextControl"; }

  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  void Cut(bool format) override;
  void Paste(bool format, bool flag) override;
  void Clear() override;
  void SelectAll() override;
  void DoTyping(char16_t character, const std::u16string& text, int32_t& handled, int32_t& count) override;
  void DoKeyDown(int32_t key, int32_t modifiers, bool byWord) override;
  void SetText(const std::string& macRoman) override;
  bool ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber) override;
  bool IsPointInSelection(Point p) override;
  Point SizeToFit(const Rect& r, bool keepWidth) override;
  void GetFrameClipRect(Rect& r) override;
  int16_t GetTopInset() override { return fTopInset; }
  void ClearCompositionUnderline() override;

  // Input-method composition. Start puts the composition range at the caret;
  // each update replaces the whole range by the new composition string,
  // underlined (shown only with clause information, or for Korean); the
  // result is typed over the range; the end (or a cancel) drops what is left.
  void StartComposition();
  void UpdateComposition(const std::u16string& composition, bool hasClauses, bool korean);
  void CommitComposition(const std::u16string& result);
  void TypeCompositionResult();
  void EndComposition();
  void FinishComposition();
  void SetCompositionRange(int32_t start, int32_t end) {
    fCompStart = start;
    fCompEnd = end;
  }

  TControl* fSearchField = nullptr;
  int16_t fTopInset = 0;
  int32_t fCompStart = -1;
  int32_t fCompEnd = -1;
  std::u16string fCompString;
  bool fComposing = false;
  // Set while the input method should finish its composition (the toolkit
  // side commits it and clears the flag).
  bool fFinishRequested = false;
};

class TStaticUserTextControl : public TCustomUserTextControl {
 public:
  TStaticUserTextControl(TQuorvaView* parent, const TStaticUserTextItemInfo& info, const Rect& bounds,
                         int32_t itemNumber);
  std::string ClassName() const override { return "TStaticUserTextControl"; }

  bool AcceptsClicks() override { return fTakesClicks; }
  bool SetKeyFocus(int16_t reason, bool focused) override;
  void Cut(bool format) override;
  // Read-only: nothing is deleted.
  void Clear() override;
  void SelectAll() override;
  void DoTyping(char16_t character, const std::u16string& text, int32_t& handled, int32_t& count) override;
  void DoKeyDown(int32_t key, int32_t modifiers, bool byWord) override;
  void SetText(const std::string& macRoman) override;
  void Draw(bool& drawn) override;
};

class TUserTextGrpControl : public TCustomUserTextControl {
 public:
  TUserTextGrpControl(TQuorvaView* parent, const TStaticUserTextItemInfo& info, const Rect& bounds,
                      int32_t itemNumber);
  std::string ClassName() const override { return "TUserTextGrpControl"; }

  using TCustomUserTextControl::Show;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void Show(bool visible) override;
  void Cut(bool format) override;
  void Paste(bool format, bool flag) override;
  void Clear() override;
  void SelectAll() override;
  void DoTyping(char16_t character, const std::u16string& text, int32_t& handled, int32_t& count) override;
  void DoKeyDown(int32_t key, int32_t modifiers, bool byWord) override;
  void DoTextClick(bool extend, bool flag, Point p) override;
  void SetText(const std::string& macRoman) override;
  void SetTextChars(int32_t length, const char* characters) override;
  void DoClick(const QuorvaEvent& event) override;
  void Draw(bool& drawn) override;
};

// Fills a drag's data with a text's selection (the text-drag layer installs
// it); nil: the controls drag nothing.
extern int16_t (*gAddTextDragDataHook)(TNativeWindow* window, TUserText* text, intptr_t drag);
// Inserts dropped text into a user text of the document (the text-drag
// layer installs it); nil: drops into the controls do nothing.
extern void (*gInsertDragUserTextHook)(TDocument* document, TUserText* text, const std::string& chars, Point p,
                                       int32_t length, const std::u16string* extra, TStyleInfoArray* runs,
                                       bool styled, bool sameWindow, bool move);
// The owning document's element-drag code; nil or 0: a plain text drag.
extern int16_t (*gElementDragCodeHook)(TQuorvaModel* document);
// A drag the document's main view runs itself in place of the text's (the
// picture of a link pressed in the text); the views that have such drags
// install it. Nil or false: the text's own drag.
extern bool (*gMainViewDragHook)(TQuorvaView* mainView, TQuorvaView* control, const QuorvaEvent& press);

// Whether a kind is one of the three user-text controls.
bool IsUserTextKind(int16_t kind);
