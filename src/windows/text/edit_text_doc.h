#pragma once
// TProtoEditDoc: the base of the windows in which the user edits styled text
// that belongs to a module (the note editor, kind 50, and the module editor,
// kind 52): the edit field, stepping through entries, find and replace, and
// the question to save when the window closes with changes.

#include <cstdint>
#include <string>
#include <utility>
#include <map>
#include <memory>
#include <vector>

#include "windows/dialogs/link_rules.h"
#include "windows/text/simple_text_doc.h"
#include "windows/text/text_editing.h"

class TBooleanArray;
class TEditDocLinkClient;
class THyperPictRec;
class TLinkDialogClient;
class TObjectArray;
class TProtoModule;
class TProtoUserNotes;
class TQuorvaPic;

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
// The fonts of the reference title and the date above the text.
inline constexpr char kEditTitleFont[] = "Georgia";
inline constexpr char kEditDateFont[] = "LatoPS-400/FMT";
inline constexpr uint8_t kItalicFace = 2;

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
  // The module editor skips references in paragraphs that hold a link already.
  virtual bool ChecksExistingLinks() { return false; }
  virtual bool IsLinkAt(int32_t position) { return false; }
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

  // Typing: keys converted by the keyboard language, typed characters styled
  // for it, the toolbar following the selection.
  void SetKeyboardLanguage(int16_t language);
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void TranslateTypedKey(TControl* focused, int16_t key, std::u16string& text) override;
  void AfterKeyTyped(char16_t ch) override;
  void TextChanged(bool byTyping) override;
  void DoSelectAll() override;
  void DoCursorKey(int16_t key, bool shift, bool option) override;
  void UpdateFormatControls() override;
  // A picture on the clipboard (offered before any text) goes in as a
  // picture; pasted text has its bracketed tool references linked.
  void DoPaste(int16_t format, bool flag) override;
  // The one-character placeholder of a picture is selected whole.
  bool TriggersAutoSelect(uint8_t ch, int32_t position) override;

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
  // normalise: a bracketed tool reference in a Unicode text takes the legacy
  // encoding of its field's language (as pasted references were stored).
  void AddLinkTarget(const std::string& target, bool normalise = false);
  // The link table part of AddLinkTarget: the target stored for the selection.
  void RecordLinkTarget(const std::string& target);

  // The link dialog on the selection, and what it asks of this document.
  void OpenLinkDialog();
  TLinkDialogClient* LinkClient();
  // The explicit link (or link-styled run) at the selection: its range and target.
  bool FindLinkAtSelection(int32_t& from, int32_t& to, std::string& target);
  // Target k (1-based) of the link table; empty outside it.
  std::string LinkTarget(int32_t k) const;
  // Drops the explicit link starting at the selection, else only the link look.
  void RemoveLinkAtSelection();

  // Pictures: stored as a block pair (thumbnail, picture) beside the text,
  // with a one-character placeholder in it. Large ones follow the size rule.
  void InsertPicture(TQuorvaPic* picture);
  void StorePicture(TQuorvaPic* picture, const std::string& data);
  void InsertPictureFiles(TObjectArray& files);
  void ChoosePictureFiles();
  // Appends a picture's two blocks; answers its record number.
  int32_t BuildRecordTable(const std::string& thumbnail, const std::string& data, bool& error);
  // Block n alone; empty outside 1..block count.
  std::string PictureBlock(int32_t n) const;
  bool GetRecordRange(int32_t n, std::string& thumbnail, std::string& data) const;
  // Drops target `link` of the link table and picture record `picture` (0: none).
  using TUserDocument::RecordDeleted;
  void RecordDeleted(int32_t link, int32_t picture);
  // Picture records no placeholder of the text names any more go.
  void DropUnusedPictures();
  // The box a picture's thumbnail takes in the text (loading the thumbnail).
  TThumbnailBox PictureElementBox(THyperPictRec* element);
  void GetHyperlinkInfo(TUserText* text, TObj* element, bool& flagA, bool& flagB, int16_t& sizeStep,
                        int16_t& height, int16_t& width, TObj*& reference) override;
  void GetHyperlinkTarget(TUserText* text, TObj* element, int32_t penH, int32_t penV, int16_t& drawnWidth,
                          int32_t lineEnds) override;
  int16_t LastPictureSizeChoice() const;

  // Undo keeps the link and picture tables with the text.
  void SaveTextForUndo(TTextUndo* entry, bool after, TUserText* text = nullptr) override;
  void RestoreTextFromUndo(TUserText* text, bool redo, TTextUndo* entry = nullptr) override;

  // Places the editor's own window: the stored rectangle of its kind moved
  // 20 per other open editor of the kind, else a default size at the top
  // right of the work area. The window's frame is stored again on closing.
  void PlaceEditWindow();
  // Makes the edit field over the document's text.
  void MakeEditText();
  TText* EditText() const;
  // The find text in the text's own form (UTF-8 or 8-bit).
  std::string TextBytesOf(const std::u16string& text) const;
  // Bytes of the text (UTF-8 or 8-bit) as UTF-16.
  std::u16string TextToUnits(const std::string& bytes) const;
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
  // The typing state: the font before a Greek or Hebrew keyboard, for the
  // typed-key conversion and for the styling of typed characters.
  std::string fConvertFontName;
  int16_t fConvertFontSize = 0;
  TTypingMemory fTypingMemory;
  // The explicit links: their starts in the text (ascending) and their
  // targets, offsets (one per link) into the target characters.
  std::vector<int32_t> fLinkPositions;
  std::vector<int32_t> fUrlOffsets;
  std::vector<uint8_t> fUrlChars;
  // The pictures: offsets (one per record) into their bytes.
  std::vector<int32_t> fPictOffsets;
  std::vector<uint8_t> fPictBytes;

 private:
  std::unique_ptr<TEditDocLinkClient> fLinkClient;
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

// "[module, field, value]" (UTF-8) with the value in the legacy encoding of
// its language, read as 8-bit text, when the module is installed and the
// language is not 1: a tool's field of that name, a text's "W…" field its
// own language. Anything else comes back as given.
std::string LegacyToolLinkTarget(const std::string& target);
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
  // The header (divider, reference title and date) and the bottom bar.
  void Draw(bool& drawn) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  // The font, size and faces of the run under the point, once per run.
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;

 private:
  // The run the instant details last described.
  const TText* fDetailsText = nullptr;
  int32_t fDetailsRun = 0;
  const TStyleElem* fDetailsStyle = nullptr;
};

// The hooks the text engine asks about embedded pictures, answered by the
// document of the text.
void InstallEditTextElementHooks();
// Keyboard-language icons of the language popup.
int16_t KeyboardLanguageIconNumber(int16_t language);
// The two lines the instant details show for a style: font and size, then
// the faces that apply ("Bold Italic ..."), empty when none.
void DescribeStyleForDetails(const TStyleElem& style, std::u16string& fontLine, std::u16string& faceLine);

// The last of items 1-11 a document kind has (11 in the note editor, else 7).
int16_t EditItemCount(int16_t docKind);

// Re-places the top bar of an editable document's view: the stepping buttons
// of the note editor hide when they would run into the update button, then
// the format toolbar is fitted up to the link button.
void ArrangeEditorTopBar(TQuorvaView* view);
// Shows or hides the format toolbar of an editable document.
void SetFormatToolbarShown(TDocument* document, bool shown);
