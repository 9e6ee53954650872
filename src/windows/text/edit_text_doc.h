#pragma once
// TProtoEditDoc: the base of the windows in which the user edits styled text
// that belongs to a module (the note editor, kind 50, and the module editor,
// kind 52): the edit field, stepping through entries, find and replace, and
// the question to save when the window closes with changes.

#include <cstdint>
#include <string>
#include <utility>
#include <map>
#include <vector>

#include "windows/text/simple_text_doc.h"

class TBooleanArray;
class TProtoModule;
class TProtoUserNotes;

inline constexpr int16_t kEditUpdateItem = 1;
inline constexpr int16_t kEditLinkItem = 2;
inline constexpr int16_t kEditAutoLinkItem = 3;
inline constexpr int16_t kEditPictureItem = 4;
inline constexpr int16_t kEditLanguageItem = 5;
inline constexpr int16_t kEditPriorNoteItem = 6;
inline constexpr int16_t kEditNextNoteItem = 7;
inline constexpr int16_t kEditAddPriorItem = 8;
inline constexpr int16_t kEditAddNextItem = 9;
inline constexpr int16_t kEditPriorLabelItem = 10;
inline constexpr int16_t kEditNextLabelItem = 11;
// The save-changes question and its buttons.
inline constexpr int16_t kEditSaveAlertList = 161;
inline constexpr int16_t kEditSaveAlertIndex = 2;
inline constexpr int16_t kEditSaveButtons = 15;

class TProtoEditDoc : public TSimpleTextDoc {
 public:
  TProtoEditDoc(TQuorvaModel* owner, int16_t kind, TProtoModule* module, TProtoUserNotes* notes);
  ~TProtoEditDoc() override;
  std::string ClassName() const override { return "TProtoEditDoc"; }

  virtual void GetEditFont(std::string& name, float& size);
  virtual void GoToAdjacentEntry(bool previous, bool byVerse);
  virtual void SetCurrentEntry(int32_t n);
  virtual int32_t GetEntryCount() { return 0; }
  virtual void GoToEntry(int32_t n) { SetCurrentEntry(n); }
  virtual double GetEntryDate() { return 0; }
  // Whether a reference title is shown above the text (the edit field moves down).
  virtual bool ShowsTitle() { return false; }

  void GetTextRect(Rect& r) override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool DoMenuCommand(int16_t command) override;
  bool NeedsSaving() override;
  bool FlushEdits() override;
  bool ReturnIsDefault() override { return false; }
  void DoDefaultButton() override;
  bool DoTabKey(bool forward) override;
  void ContentChanged() override;
  void SetWindowChanged() override;
  void ClearWindowChanged() override;
  bool CanClose() override;
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;

  void GetFindReplaceSupport(bool& canFind, bool& canReplace) override;
  void FindText(const std::u16string& text, int32_t options, bool backwards) override;
  bool CanReplace() override { return true; }
  bool ReplaceSelection(const std::u16string& text) override;
  void ReplaceAll(const std::u16string& find, const std::u16string& replacement, int32_t options) override;

  // Links. LinkReferences: over the whole text, the references the scan
  // hook finds and every bracketed tool reference become links (one "Y" undo
  // step); else the selection is linked or unlinked. LinkSelection refuses a
  // selection over 255 characters.
  void LinkReferences(bool keepExisting, bool noNewLinks, bool wholeText);
  void LinkSelection(bool keepExisting, bool noNewLink, bool recordUndo);
  // Gives the selection an explicit target kept in the link table.
  void AddLinkTarget(const std::string& target);
  // The link table part of AddLinkTarget: the target stored for the selection.
  void RecordLinkTarget(const std::string& target);

  // Undo keeps the link and picture tables with the text.
  void SaveTextForUndo(TTextUndo* entry, bool after, TUserText* text = nullptr) override;
  void RestoreTextFromUndo(TUserText* text, bool redo, TTextUndo* entry = nullptr) override;

  // Makes the edit field over the document's text.
  void MakeEditText();
  TText* EditText() const;
  // The find text in the text's own form (UTF-8 or 8-bit).
  std::string TextBytesOf(const std::u16string& text) const;
  bool HasUnsavedChanges() const { return fChanged; }

  TProtoModule* fModule = nullptr;
  TProtoUserNotes* fNotesFile = nullptr;
  int16_t fKeyboardLanguage = 1;
  int32_t fCurrentEntry = 0;
  std::string fReferenceTitle;
  std::string fDateText;
  int16_t fLastPictureSize = 0;
  bool fOpenedFromPane = false;
  bool fUnicodeText = false;
  bool fToolbarShown = true;
  bool fChanged = false;
  // The last answer of the save question (tests and callers read it).
  int16_t fLastSaveAnswer = 0;
  TBooleanArray* fFormatState = nullptr;
  // The explicit links: their starts in the text (ascending) and their
  // targets, offsets (one per link) into the target characters.
  std::vector<int32_t> fLinkPositions;
  std::vector<int32_t> fUrlOffsets;
  std::vector<uint8_t> fUrlChars;
  // The pictures: offsets (one per record) into their bytes.
  std::vector<int32_t> fPictOffsets;
  std::vector<uint8_t> fPictBytes;

 private:
  struct TSideTables {
    std::vector<int32_t> linkPositions, urlOffsets, pictOffsets;
    std::vector<uint8_t> urlChars, pictBytes;
  };
  TSideTables CurrentTables() const;
  // By undo entry: the tables before its change and, once undone, after it.
  std::map<const TTextUndo*, std::pair<TSideTables, TSideTables>> fUndoTables;
};

// The references of a text the automatic linking takes, as (start, length)
// pairs in any order; the application installs the reference finder.
using TReferenceScanProc = void (*)(TProtoEditDoc* document, const std::string& text,
                                    std::vector<std::pair<int32_t, int32_t>>& found);
extern TReferenceScanProc gReferenceScanHook;
inline constexpr int32_t kMaxLinkSelection = 255;

// Find options: bit 1 compares letters without case.
inline constexpr int32_t kFindCaseBlind = 1;

// The view of an editable text document (view kind 50).
class TProtoEditDocView : public TSimpleTextDocView {
 public:
  TProtoEditDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  std::string ClassName() const override { return "TProtoEditDocView"; }
  void SetupControls() override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
};

// The last of items 1-11 a document kind has (11 in the note editor, else 7).
int16_t EditItemCount(int16_t docKind);

// Re-places the top bar of an editable document's view: the stepping buttons
// of the note editor hide when they would run into the update button, then
// the format toolbar is fitted up to the link button.
void ArrangeEditorTopBar(TQuorvaView* view);
// Shows or hides the format toolbar of an editable document.
void SetFormatToolbarShown(TDocument* document, bool shown);
