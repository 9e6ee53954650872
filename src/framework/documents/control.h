#pragma once
// The base of every control a model shows for one of its numbered items. A
// control is a view in its model's view tree; the native-controls layer
// overrides the operations by kind, the base answers neutrally.

#include <cstdint>
#include <string>

#include "framework/documents/item_operations.h"
#include "platform/windows/view.h"

class TDocument;
class TControlItemInfo;
class TMenu;
class TPropertyIDGroup;
class TStyleInfoArray;
struct RGBColor;

// The text state a text control reports.
struct TControlTextState {
  Rect bounds;
  int32_t selStart = 0;
  int32_t selEnd = 0;
  int32_t textLength = 0;
  int32_t lineCount = 0;
  TObj* styles = nullptr;
};

class TControl : public TQuorvaView, public TItemGroupState {
 public:
  TControl(TQuorvaView* parent, int32_t itemNumber, int16_t controlID, const Rect& bounds);

  int16_t GetItemNumber() override { return static_cast<int16_t>(fItemNumber); }
  void Invalidate() override;
  void SetFrame(const Rect& r) override;
  void Show(bool visible) override;
  void ParentShown(bool shown, bool keepState) override;
  bool AcceptsClicks() override;

  virtual void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                               std::string& className);
  virtual bool GetIdealSize(bool exact, int32_t& width, int32_t& height);
  virtual Point SizeToFit(const Rect& r, bool flag);
  virtual bool IsDisabled();
  virtual bool CanTakeFocus() { return false; }
  // False stops the click.
  virtual bool BeforeClick() { return true; }
  virtual void Show() { Show(true); }
  virtual void Hide() { Show(false); }
  virtual void SetDisabled(bool disabled);
  virtual void SetDefault(bool isDefault) {}
  virtual bool SetKeyFocus(int16_t reason, bool focused);
  virtual void DrawPressed() {}
  virtual void GetBounds(Rect& r);
  virtual void GetDefaultBounds(Rect& r) { r = Rect{}; }
  virtual int32_t FindMenuItem(const std::string& text) { return 0; }
  virtual int32_t GetCheckedItem() { return 0; }
  virtual int32_t GetPreferredWidth();
  virtual int32_t GetValue();
  virtual int32_t GetMaximum();
  virtual void GetTextState(TControlTextState& state) { state = TControlTextState{}; }
  virtual void GetText(std::string& macRoman);
  virtual void GetChoiceText(std::string& macRoman) { macRoman.clear(); }
  virtual void GetTextW(std::u16string& text) { text.clear(); }
  virtual bool IsEditText() { return false; }
  virtual void Cut(bool flag) {}
  virtual void Copy(bool flag) {}
  virtual void Paste(bool flag, bool flag2) {}
  virtual bool IsList() { return false; }
  virtual void SelectRow(int32_t row) {}
  virtual int32_t GetSelectedCount() { return 0; }
  virtual bool GetNextSelectedRow(int32_t& row, int32_t& rowCount);
  virtual TPropertyIDGroup* GetListData() { return nullptr; }
  virtual void ReloadList(bool keepSelection) {}
  virtual bool FindRow(const std::string& text, int32_t column, int32_t& row);
  virtual bool FindRowW(const std::u16string& text, int32_t column, int32_t& row);
  virtual bool InsertRow(const std::string& text, bool afterSelection, int32_t& row, int32_t& rowCount);
  virtual bool InsertRowW(const std::u16string& text, bool afterSelection, int32_t& row,
                          int32_t& rowCount);
  virtual void SetRowText(const std::string& text, int32_t row) {}
  virtual void SetRowTextW(const std::u16string& text, int32_t row) {}
  virtual void SetCellCheck(int32_t value, int32_t row, int32_t column) {}
  virtual void SetCellValue(int32_t value, int32_t row, int32_t column) {}
  virtual void SetCellText(const std::string& text, int32_t row, int32_t column) {}
  virtual void SetCellTextW(const std::u16string& text, int32_t row, int32_t column) {}
  virtual void RowsChanged() {}
  virtual bool DeleteSelectedRows(int32_t& firstDeleted, TPropertyIDGroup*& table);
  virtual bool MoveSelectedRow(bool up, int32_t& row, int32_t& rowCount);
  virtual void Clear() {}
  virtual void SelectAll() {}
  virtual void DoTyping(char16_t character, const std::u16string& text, int32_t& handled,
                        int32_t& count);
  virtual void DoKeyDown(int32_t key, int32_t modifiers, bool flag) {}
  virtual void DoPageKey(int32_t key, const QuorvaEvent& event) {}
  virtual void DoTextClick(bool extend, bool flag, Point p) {}
  virtual void SaveUndoState(TObj* undoEntry, bool after) {}
  virtual TObj* GetTextObject() { return nullptr; }
  virtual void SetValue(int32_t value);
  virtual void SetMaximum(int32_t maximum);
  virtual void SetMinimum(int32_t minimum);
  virtual void RebuildMenu() {}
  void SetText(const std::string& macRoman) override;
  virtual void SetTextResource(int16_t index, int16_t listId) {}
  virtual void SetTextChars(int32_t length, const char* characters) {}
  virtual void SetTextW(const std::u16string& text) {}
  virtual void InsertStyledText(const std::string& text, int32_t length) {}
  virtual void SetTextStyle(int32_t styleBits) {}
  virtual void ResetContents() {}
  virtual void GetMenuItemText(int32_t index, std::string& text) { text.clear(); }
  virtual void GetMenuItemTextW(int32_t index, std::u16string& text) { text.clear(); }
  virtual void SetMenuItemText(int32_t index, const std::string& text) {}
  virtual void UpdateRow(int32_t row, bool flag) {}
  virtual void SpareHook() {}
  virtual int32_t FindMenuEntry(const std::string& text) { return 0; }
  virtual void SetMenuItemColor(int32_t index, const RGBColor& colour) {}
  virtual void SetMovie(TObj* media) {}
  virtual void UpdatePageSize() {}
  virtual void DoClick(const QuorvaEvent& event) {}
  virtual void RebuildChoices() {}
  virtual void RefreshMenu() {}
  virtual bool DoMouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
    return false;
  }
  virtual void SetPicture(int32_t pictureNumber) {}
  virtual void GetSelectionRegion(TObj* region) {}
  virtual bool IsPointInSelection(Point p) { return false; }
  virtual void MapPointAndOffset(bool toOffset, Point& p, int32_t& offset);
  // Dropped text at a point: its characters (length of them), with their
  // style runs when styled, from this window or another, moved or copied.
  virtual void InsertDragUserText(const std::string& chars, Point p, int32_t length,
                                  const std::u16string* extra, TStyleInfoArray* runs, bool styled,
                                  bool sameWindow, bool move) {}
  // The control takes over the menu.
  virtual void SetMenu(TMenu* menu) {}

  std::u16string ToUString(const std::u16string& prefix) const override;
  std::string ClassName() const override { return "TControl"; }

  bool IsNotShown();
  bool IsHiddenByDocument() const { return fHiddenByDocument; }
  void SetHiddenByDocument(bool hidden);
  void SetHilite(bool flag) { fHilite = flag; }
  // Grows the bounds to an ideal size: mode 0 nothing, 1 both sides, 2 the
  // right edge, 3 the left edge; a positive height growth moves the bottom.
  void GrowBy(int16_t mode, int32_t widthGrowth, int32_t heightGrowth);
  void GetUnicodeText(std::u16string& text) { GetTextW(text); }
  // The state the control takes when its parent's items are shown again.
  void SetWantedShown(bool visible) { fHiddenBeforeParent = !visible; }

  TDocument* fOwnerDoc = nullptr;
  int16_t fFocusState = 0;
  int32_t fItemNumber = 0;
  int32_t fControlID = 0;
  TObj* fTrackingObject = nullptr;
  TObj* fIcon = nullptr;
  TObj* fIcon2 = nullptr;
  TQuorvaView* fAttachedView = nullptr;
  bool fHiddenByDocument = false;
  bool fHiddenBeforeParent = false;
  bool fSizingFlag = false;
  bool fSliderFlag = false;
  bool fHilite = false;
  bool fTabFlag = true;
  // The value a scroll bar had at its previous thumb step.
  int32_t fPreviousValue = 0;
};

// Moves the control to the place its item description gives, against another
// item, a rectangle or the parent view.
void PlaceControlFromItemInfo(TControl* control, TQuorvaView* parent, const TControlItemInfo* info);
// The placement arithmetic alone: the new top-left corner (clamped to
// -20000..20000) of a control with bounds c inside a parent with bounds p,
// against reference (nil: none found for the item).
Point ComputeControlPlacement(const Rect& c, const Rect& p, const Rect* itemRect,
                              const TControlItemInfo& info);
