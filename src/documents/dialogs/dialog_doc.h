#pragma once
// The document of every dialog: a text-view controller in a dialog window
// whose items come from an item list (one per page) or are built in code. It
// names and places the standard buttons, routes keys, editing commands and
// clicks to the focused item, and closes through CloseDialog.

#include <cstdint>
#include <string>

#include "documents/views/text_view_controller.h"

class TDitl;
class TControl;
class TQuorvaView;

inline constexpr int16_t kDialogDocKind = 71;
// Window kinds of dialogs.
inline constexpr int16_t kSheetDialogWindow = -1;
inline constexpr int16_t kModelessDialogWindow = 200;
inline constexpr int16_t kModalDialogWindow = 201;
inline constexpr int16_t kCaptionDialogWindow = 202;

// How a dialog opens: a sheet on the owner's window when it can, else its own
// modeless, captioned or plain modal window.
int16_t ChooseDialogWindowKind(bool hasOwner, bool modeless, bool ownerHasModalChild, bool ownerFailedSheet,
                               bool caption);

// Where a dialog of the given outer size goes over the main window's frame:
// centred on it, so it stays inside the frame wherever it fits, and kept
// inside the screen's work area. Answers the outer top-left.
Point DialogPlaceOver(const Rect& mainFrame, const Rect& workArea, int32_t width, int32_t height);

class TDialogDoc : public TTextViewController {
 public:
  // The document part only; BuildDialog makes the items (virtual calls of
  // the subclass work only once the object is complete). owner: the zone
  // the dialog's window holds.
  TDialogDoc(TQuorvaModel* owner, int16_t ditlId);
  // With a view kind of its own, for a dialog that draws on its view.
  TDialogDoc(TQuorvaModel* owner, int16_t ditlId, int16_t viewKind);
  ~TDialogDoc() override;
  // With a positive id: the first page's item list, fitted to its items;
  // otherwise LayoutWindow. Then placement (centre when asked or when the
  // position is 0,0) and showing.
  void BuildDialog(bool useDefaultFont, Point position = Point{}, bool centre = true, bool show = false);

  virtual void AdjustItemInfo(int16_t item, TControlItemInfo* info);
  virtual void AdjustItemKind(int16_t item, int32_t& kind) {}
  virtual bool IsModeless() { return false; }
  virtual void LayoutWindow() {}
  virtual void GetTextFont(std::string& fontName, float& size, bool& rightToLeft);
  virtual bool UseItemMargin() { return true; }
  virtual void AdjustItemWidths();
  virtual void CloseDialog(bool cancelled);
  virtual bool CancelsOnEscape();

  int16_t GetDocKind() override { return kDialogDocKind; }
  bool IsDocumentWindow() override { return false; }
  bool KeepsTypedStyles() override { return false; }
  bool IsModelessWindow() override { return IsModeless(); }
  std::string ClassName() const override { return "TDialogDoc"; }

  // Pages.
  void ShowPage(int16_t n);
  void ToggleItem(int16_t item);
  void ResetStandardItems();
  // The view items live on: the current page's, or the document's own.
  TQuorvaView* ItemView();

  TControlItemInfo* GetItemInfo(int16_t item) override;
  TControlItemInfo* GetItemInfoAtPoint(TControl*& control, Point p) override;
  TControl* FindControlByName(const std::string& name, TQuorvaHybrid* requester) override;
  void FocusItem(int16_t item, int16_t reason) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool DoMouseDown(const QuorvaEvent& event, Point p) override;
  void DoCursorKey(int16_t key, bool shift, bool option) override;
  bool DoTabKey(bool backwards) override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  void DoCut(int16_t format) override;
  void DoCopy(int16_t format) override;
  void DoPaste(int16_t format, bool flag) override;
  void DoClear() override;
  void DoSelectAll() override;
  bool DoDeleteKey() override;
  void DoDefaultButton() override;
  void DoCancel(bool& handled) override;
  void RefreshControls() override;
  void DestroyControlWindows() override;
  // The focused item of the current page is the focus control: text drags,
  // drop highlights and drops work on it as on the controller's own.
  bool GetFocusControl(TControl*& control) override;
  int16_t AddDragData(TDragRef drag, int16_t kind) override;
  // No user text of its own: only whether the point lies in the focused
  // field's text.
  bool GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) override;
  void SaveTextForUndo(TTextUndo* entry, bool after, TUserText* text = nullptr) override;
  // Draws the page at once on the window's surface (two lists draw only
  // through the normal paint).
  void RedrawNow() override;

  // Moves a free dialog window over the main window (see DialogPlaceOver);
  // nothing for sheets or without another window.
  void PlaceOverMainWindow();

  // A dialog made without an owner has no view yet: makes it under the zone's
  // view, the way an owned dialog gets one. True when the dialog has a view.
  bool MakeViewIn(TQuorvaModel* zone);

  TDitl* fDitl = nullptr;
  int16_t fDitlId = 0;
  int16_t fViewKind = kDialogDocKind;
  int16_t fPageIndex = 0;
  int16_t fPageWidth = 0;
  int16_t fPageHeight = 0;
  bool fCancelled = false;

 private:
  // Undo kind, then the editing command on the focused control.
  template <class Edit>
  void EditFocusControl(uint8_t undoKind, Edit edit);
};

// Opens the dialog's window (a sheet on the owner's window when it can
// take one), titles it with insert 1 when given, builds the items and
// places the window; shows it when asked.
struct TDialogOpening {
  TDocument* owner = nullptr;
  bool caption = false;
  bool centre = true;
  Point position;
  bool useDefaultFont = false;
  bool show = true;
  // The title: entry (titleList, titleIndex) of the string lists with insert
  // 1 and insert 2 (the latter localised through table 3); index 0 makes
  // insert 1 the title.
  std::u16string title;
  int16_t titleList = 0;
  int16_t titleIndex = 0;
  std::u16string titleInsert2;
  // The owner's window already failed to show a sheet: open a window of its own.
  bool ownerFailedSheet = false;
};
// The title OpenDialogDoc gives the window; empty when there is none.
std::u16string DialogTitle(const TDialogOpening& how);
void OpenDialogDoc(TDialogDoc* dialog, const TDialogOpening& how);

// Items of any document by number; nil documents and missing items do nothing.
void GetDocItemRect(TDocument* doc, int16_t item, Rect& r);
void GetViewItemRect(TQuorvaView* view, int16_t item, Rect& r);
void MoveDocItemBy(TDocument* doc, int16_t item, int16_t dh, int16_t dv);
void MoveDocItemVertically(TDocument* doc, bool up, int16_t item, int16_t distance);
void ToggleDocItem(TDocument* doc, int16_t item);
void SetDocItemValue(TDocument* doc, int16_t item, bool on);
bool IsDocItemOn(TDocument* doc, int16_t item);
void GetDocItemText(TDocument* doc, int16_t item, std::string& text);
void GetDocItemUStr(TDocument* doc, int16_t item, std::u16string& text);
void SetDocItemText(TDocument* doc, int16_t item, const std::string& text);
void SetDocItemUStr(TDocument* doc, int16_t item, const std::u16string& text);
// The item's text as template of MergeTemplateText.
void SetDocItemUStrWithInserts(TDialogDoc* dialog, int16_t item, const std::u16string& insert1,
                               const std::u16string& insert2);
// The template is entry (list, index) of the string lists (localised through
// table 2) when index > 0, else the item's own text localised through table;
// the text is set only when it changes.
void SetDocItemUStrWithInserts(TDialogDoc* dialog, int16_t item, int16_t table, const std::u16string& insert1,
                               const std::u16string& insert2, int16_t index, int16_t list);
