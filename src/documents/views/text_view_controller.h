#pragma once
// TTextViewController: the document of every window or dialog edited through
// user texts and text controls. Editing commands go to the focused text
// control or to the document's main user text; every change is recorded for
// undo; the recycle button (item 260) is its own.

#include <cstdint>
#include <string>

#include "documents/core/text_documents.h"

class TStyleElem;
class TText;
class TTextUndo;
class TWindow;

using TTextViewControllerBase = TTextDoc;

// Menu commands of word-wise caret moves.
constexpr int16_t kCmdWordBack = 39;
constexpr int16_t kCmdWordForward = 40;
constexpr int16_t kCmdExtendWordBack = 139;
constexpr int16_t kCmdExtendWordForward = 140;
// Page-key codes.
constexpr int16_t kHomeKey = 1;
constexpr int16_t kEndKey = 4;
constexpr int16_t kPageUpKey = 11;
constexpr int16_t kPageDownKey = 12;

class TTextViewController : public TTextViewControllerBase {
 public:
  explicit TTextViewController(TQuorvaModel* owner, int16_t kind = 0);
  std::string ClassName() const override { return "TTextViewController"; }

  // Items and recycling.
  // Item 260 is the recycle button, 1004 and 1006 scroll bars.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  // Item 1002 scrolls the main scroll text; -7 and 5700 pass wheel moves on.
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;
  void FocusItem(int16_t item, int16_t reason) override;
  void SetRecycling(bool on) override;

  // Active text.
  virtual void SetActiveText(TUserText* text);
  virtual bool HasActiveText() { return fMainText != nullptr; }
  void ScrollToSelection() override;
  bool GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) override;
  bool HasSelection() override;

  // Undo.
  void AddTextUndo(uint8_t commandCode) override;
  int32_t GetUndoObjectID(TUserText* text) override;
  void RecordTextState(int32_t objectID) override;
  void RecordTextUndo(int32_t objectID, const std::string& text, const std::u16string& unicode) override;
  // Saves the text (the main text when nil) into the entry's before or after state.
  virtual void SaveTextForUndo(TTextUndo* entry, bool after, TUserText* text = nullptr);
  // Puts back the state the entry holds (the next entry for redo, else the
  // current one when entry is nil).
  virtual void RestoreTextFromUndo(TUserText* text, bool redo, TTextUndo* entry = nullptr);
  // The text of a control's item number, that control focused; the main text
  // for 0.
  virtual TUserText* GetTextForUndo(int32_t objectID);

  // Editing.
  bool CanEditText() override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  bool DoDeleteKey() override;
  void DoCut(int16_t format) override;
  void DoCopy(int16_t format) override;
  void DoPaste(int16_t format, bool flag) override;
  void DoClear() override;
  void DoSelectAll() override;
  void AfterFieldTyping() override;
  void DoCursorKey(int16_t key, bool shift, bool option) override;
  void DoPageKey(int16_t key, const QuorvaEvent& event) override;
  bool DoMenuCommand(int16_t command) override;
  virtual void SetSelectionStyle(const TStyleElem& style);

  // Text drag and drop with a focused text control.
  int16_t AddDragData(TDragRef drag, int16_t kind) override;
  void GetDropHiliteRect(Rect& r, Point p) override;
  void DragOver(TDragRef drag, int32_t item, Point p) override;
  void DropTextData(const std::string& chars, bool move, bool sameWindow, bool styled, TStyleInfoArray* runs,
                    const std::u16string* extra, int32_t length, Point p) override;
  // The drop caret at a character offset of a control, in the control's view.
  static Rect DropCaretRect(TControl* control, int32_t offset);

  // Export.
  void DoSaveAs(int16_t format) override;
  // The default file name: a string list and index (0, 0 and an empty name here).
  virtual void GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name);
  // The file type text of the save dialog; empty for formats without one.
  virtual void GetExportFileType(int16_t format, bool selectionOnly, std::string& text);

  // Hooks the later document classes answer.
  virtual void GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                           std::string& moduleName) {
    kind = 1;
    usesEntry = false;
    reference.clear();
    moduleName.clear();
  }
  virtual bool HasSelectedElement(bool& flag) {
    flag = false;
    return false;
  }
  virtual void InsertIntoEntry(const std::string& text, int32_t flags) {}
  virtual void SetEntryText(const std::string& text, int32_t count, bool flag) {}
  virtual bool AcceptDialog() { return true; }
  virtual void UpdateFormatControls() {}
  virtual float GetTextScale() { return 1.0f; }
  virtual void GetScrollOffset(int32_t& horizontal, int32_t& vertical) { horizontal = vertical = 0; }

  // Returns of the main text become separators ("; " or ", "), as when lines
  // are pasted into an entry field.
  static void ReturnsToSeparators(TTextViewController* document, bool semicolon);

  TControl* fDropCaretControl = nullptr;
  TObj* fSubclassRef = nullptr;
  int32_t fSubclassValue = 0;
  float fSubclassScale = 1.0f;

 protected:
  TControl* FocusedTextControl();
  void CutOrClear(int16_t format, char commandCode, bool copy);
};

// The format of the last export, application-wide (5 for a selection).
extern int16_t gLastExportFormat;
// The prompt of the export dialog: 0 without a default name, else by format
// (37, 38, 219 for formats 1, 2, 3) or 195 for a picture.
int16_t ExportPromptIndex(int16_t format, bool picture, int16_t defaultNameIndex);
// Asks for the file and writes the document (or its selection) into it.
void ExportToFile(TTextViewController* document, int16_t format, bool selectionOnly, int32_t verseCount,
                  bool picture);

// The answer of the name dialog of interlinear sets (item kind -1012): a
// cancelled dialog or a name another set has removes the new set at index
// (1-based); otherwise it takes the name and the sets are stored.
constexpr int16_t kInterlinearNameDialogKind = -1012;
using TStoreInterlinearSetsHook = void (*)(const TObjectArray& sets);
extern TStoreInterlinearSetsHook gStoreInterlinearSetsHook;
void NameInterlinearSet(TObjectArray& sets, int16_t itemKind, int32_t index, bool cancelled,
                        const std::u16string& name);

// The selected characters of the focused text control, else of the main text.
bool GetSelectedTextOK(TTextViewController* document, std::string& text);
// The first link-styled run the main text's selection touches; with apply it
// takes the plain text colour and face. Answers whether one was found.
bool RemoveLinkStyle(TTextViewController* document, bool apply);
// Whether the window's own entry field holds the keyboard focus.
using TWindowEntryFocusHook = bool (*)(TWindow* window);
extern TWindowEntryFocusHook gWindowEntryFocusHook;
// Insert-menu text: to the window when its own entry field has the focus
// (the window ignores it), else into the document's entry.
void InsertIntoEntryOrWindow(TTextViewController* document, TWindow* window, const std::string& text,
                             int32_t flags);
