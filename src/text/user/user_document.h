#pragma once
// TUserDocument: the document of every window, dialog and pane that holds
// editable user texts. It answers the policy questions the texts ask (undo,
// length limit, styles of typed text, links, clipboard), signals refused
// actions, and drives scroll bar 1002 for the text that owns it.

#include <cstdint>
#include <string>

#include "framework/documents/document.h"

class TControl;
class TPath;
class TText;
class TUserText;
class TUserTextGrp;
struct RGBColor;

// The scroll bar of a document's view that a user text drives.
inline constexpr int16_t kScrollTextBarItem = 1002;
// The longest text a plain user document accepts.
inline constexpr int32_t kUserTextMaxLength = 256000;
// Alert lists of refused actions and of over-long texts.
inline constexpr int16_t kRefusedActionAlertList = 7500;
inline constexpr int16_t kTextLengthAlertList = 7008;

class TUserDocument : public TDocument {
 public:
  explicit TUserDocument(TQuorvaModel* owner, int16_t kind = 0);
  std::string ClassName() const override { return "TUserDocument"; }

  virtual bool UsesEntryText() { return false; }
  virtual void AddTextUndo(uint8_t undoKind) {}
  virtual int32_t GetUndoObjectID(TUserText* text) { return 0; }
  virtual void RecordTextState(int32_t objectID) {}
  virtual void RecordTextUndo(int32_t objectID, const std::string& text,
                              const std::u16string& unicode) {}
  virtual void SaveEditState() {}
  virtual void RestoreEditState() {}
  virtual void GetSelectionOutline(TPath* path);
  virtual TUserText* GetUserTextForItem(int16_t item) { return fMainText; }
  virtual TUserText* GetMainUserText() { return fMainText; }
  virtual bool GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) {
    text = nullptr;
    return false;
  }
  virtual void ResolveEntryName(const std::string& link, std::string& name) { name.clear(); }
  virtual bool KeepsTypedStyles() { return true; }
  virtual bool UsesUnicodeStyles() { return GetDocKind() != 52; }
  virtual bool AllowTextLength(int32_t newLength, int16_t alertIndex);
  virtual void ClipTextRect(const BWRect& r);
  virtual void TextScrolled() {}
  virtual void CopyTextSelection(TText* text, int32_t format) {}
  virtual void CopyGroupSelection(TUserTextGrp* group, int32_t format) {}
  virtual void GetSelectionRecord(TObj*& record) { record = nullptr; }
  virtual void GetHyperlinkInfo(TUserText* text, TObj* element, bool& flagA, bool& flagB,
                                int16_t& a, int16_t& b, int16_t& c, TObj*& reference) {
    flagA = flagB = false;
    a = b = c = 0;
    reference = nullptr;
  }
  virtual void GetHyperlinkTarget(TUserText* text, TObj* element, int32_t a, int32_t b,
                                  int16_t& position, int32_t c) {
    position = 0;
  }
  virtual bool AllowsReservedBlocks() { return false; }
  virtual void TextClicked(TUserText* text, int32_t position, int32_t modifiers) {}
  virtual void ShowHyperlinkPopup(TUserText* text, TObj* element, const PointF& p) {}
  virtual int32_t GetObjectHeight(TObj* object) { return 0; }
  virtual int16_t GetTextScript() { return 0; }
  virtual bool TriggersAutoSelect(uint8_t ch, int32_t position) { return false; }
  virtual void TextEdited() {}
  virtual bool GetTextBackColor(int32_t a, int32_t b, RGBColor& color);
  virtual void WillDrawText() {}
  virtual void DisablePaneButtons() {}
  virtual void TextSelectionChanged() {}
  virtual void AdjustFontSize(const std::string& textKey, float& size) {}
  virtual void GetRecordRange(int32_t record, int32_t& start, TObj*& a, TObj*& b,
                              int32_t& length) {
    start = length = 0;
    a = b = nullptr;
  }
  virtual void BuildRecordTable(int32_t a, int32_t b, bool& built, int32_t& count, int32_t c,
                                int32_t d) {
    built = false;
    count = 0;
  }
  virtual void RecordDeleted(int32_t record) {}
  virtual bool HandleLinkClick(TUserText* text, int32_t position) { return false; }
  virtual void PasteExtraData() {}
  virtual int16_t ScaleFontSize(int16_t size) { return size; }

  int32_t GetPageSize(TControl* bar, bool lineUnits) override;
  int32_t GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) override;
  bool ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) override;

  // A beep for the first two refused actions, the alert of list 7500 for the
  // third; only beeps while a sheet is open on the window.
  void BeepOrAlert(int16_t alertIndex);

  TUserText* fMainText = nullptr;
  TUserText* fScrollText = nullptr;
  TControl* fFocusControl = nullptr;
  int16_t fRefusedCount = 0;
};

void SetScrollText(TUserDocument* document, TUserText* text);
bool IsScrollText(TUserDocument* document, TUserText* text);
void ScrollTextToLine(TUserText* text, int32_t position, bool convert, bool notify, bool reset,
                      int32_t reserved);
int32_t ScrollPosOfLine(TUserText* text, int16_t line);
void ScrollTextToLineNumber(TUserText* text, int16_t line);
void ScrollTextLayout(TUserText* text, int32_t line);
