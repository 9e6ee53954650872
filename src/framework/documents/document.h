#pragma once
// The base of everything that fills a window or a tab: documents, dialogs,
// palettes, popovers. A document has a kind, lives in a window, keeps the
// modules it uses and an undo history, and answers about 130 operations whose
// base forms are neutral; the document layers above give them meaning.

#include <cstdint>
#include <string>

#include "foundation/proto_array.h"
#include "foundation/rect_record.h"
#include "framework/documents/hybrid.h"

class TControl;
class TControlItemInfo;
class TFile;
class TObjectArray;
class TQuorvaPic;
class TUndo;
class TUndoManager;
class TWindow;
class TDocument;

// Documents collected from windows; freeing the list frees no document.
class TDocumentList : public TProtoObjectArray<TDocument> {
 public:
  TDocumentList() : TProtoObjectArray<TDocument>(8) {}

  // Appends the document unless the list already holds it.
  void AddUnique(TDocument* doc) {
    if (!Contains(doc)) Add(doc);
  }
  TDocument* First() const { return Get(1); }
  // Nil outside 1..count.
  TDocument* GetDoc(int32_t n) const { return Get(n); }
};

class TDocument : public TQuorvaHybrid {
 public:
  // kind: what the class's GetDocKind answers; it also chooses the main
  // view's class (a C++ base constructor cannot ask the derived class).
  explicit TDocument(TQuorvaModel* owner, int16_t kind = 0);
  ~TDocument() override;

  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  bool IsDocument() override { return true; }
  bool CanClose() override;
  int16_t GetViewKind() override { return GetDocKind(); }
  void RefreshControls() override;
  void ResetMenuFlags(bool propagate) override;

  // ---- identity ----
  virtual int32_t GetSaveVersion() { return 0; }
  virtual int16_t GetDocKind() { return 0; }
  virtual int16_t GetSubKind() { return 0; }
  virtual bool IsEntryDoc() { return false; }
  virtual bool IsProtoPaneDoc() { return false; }
  virtual bool HasTextPanes() { return false; }
  virtual bool UsesModuleLanguage() { return false; }
  virtual void GetLanguage(int16_t& language) { language = 1; }
  virtual bool IsDocumentWindow() { return true; }
  // ---- output (the printing layer overrides) ----
  virtual bool CheckOutputSizeOK(bool forPrinting, bool selectionOnly, int32_t& verseCount,
                                 bool skipCheck, bool flag);
  virtual void PageSetupChanged() {}
  // Prints when the output size is accepted; a refused size ends silently.
  virtual void DoPrint(bool selectionOnly);
  virtual void DoPrinting(bool selectionOnly, int32_t verseCount) {}
  virtual void GetPageRect(Rect& r) { r = Rect{}; }
  virtual bool FlushEdits() { return false; }
  virtual void SaveToWorkspace(TFile* file, bool& error) {}
  virtual void WriteToFile(TFile* file, int16_t format, bool& error) {}
  virtual void WritePictureToFile(TFile* file, bool& error) {}
  virtual void CreatePicture(bool selectionOnly, bool flag, bool& error, TQuorvaPic*& picture) {}
  virtual void SaveEdits(bool flag) {}
  virtual void DoSaveAs(int16_t format) {}
  virtual void GetSaveNameIndex(int16_t& index) { index = 0; }
  // The main view's bounds moved to 0,0.
  virtual void GetPictureRect(bool selectionOnly, bool flag, BWRect& r);
  virtual void GetContentOrigin(int32_t& top, int32_t& left) { top = left = 0; }
  virtual void HideControlsForPicture(bool restore, bool& done) { done = false; }
  virtual void ContentBoundsChanged(const Rect& r) {}
  virtual void AdjustPageBreak(int32_t& position) {}
  virtual void GetContentBounds(Rect& r);
  virtual void FitPicture(bool a, bool b) {}
  // ---- window and state ----
  virtual bool HasRecycleButton() { return false; }
  virtual bool IsRecycling() { return false; }
  virtual void SetRecycling(bool on) {}
  virtual bool IsEnabled() { return true; }
  virtual void RemoveFromWindow();
  virtual void DestroyControlWindows();
  virtual void FixButtonHighlight() {}
  virtual void GetMinWindowSize(int16_t& minHeight, int16_t& minWidth);
  virtual void SetName(const std::u16string& name);
  virtual bool IsValidName(const std::u16string& name) { return true; }
  virtual void RenameFile(const std::u16string& newName) {}
  virtual void SaveCopyAs(const std::u16string& newName) {}
  virtual void InvalRect(const Rect& r);
  virtual void ShowInWindow();
  virtual void StartTimer(int16_t timerKind) {}
  virtual void StopTimer(int16_t timerKind) {}
  virtual void Duplicate() {}
  // Whether Duplicate makes a copy: only the kinds whose copy is built.
  virtual bool CanDuplicate() { return false; }
  virtual void AdoptStateFrom(TDocument* replaced, int32_t& value);
  virtual void ResetResults() {}
  virtual void Close();
  virtual bool OKToClose() { return true; }
  virtual bool CloseDependentsOK() { return true; }
  virtual bool IsModelessWindow() { return true; }
  virtual void SetSourceDoc(TDocument* source, bool flag) {}
  virtual bool NeedsSaving() { return false; }
  virtual bool CanSave() { return false; }
  virtual bool CanCopy() { return false; }
  virtual void PrepareToSave() {}
  virtual int16_t GetMinWindowExtent(bool vertical);
  virtual int16_t GetTileWeight() { return 1; }
  // ---- input (the editing layer overrides) ----
  // A new description of the shown control under the point (the caller
  // frees it), or nil; control is the control found.
  virtual TControlItemInfo* GetItemInfoAtPoint(TControl*& control, Point p);
  virtual void DrawMarquee() {}
  virtual void HideSelection(bool permanently) {}
  virtual void DoOKButton(bool a, bool b, bool& done) { done = true; }
  virtual void DoZoom(bool smaller, bool alternate) {}
  virtual bool DoMouseDown(const QuorvaEvent& event, Point p) { return false; }
  virtual bool CanEditText() { return true; }
  virtual void DoKeyDown(const QuorvaEvent& event) {}
  virtual bool CapturesKeys() { return false; }
  virtual void DoCapturedKey(const QuorvaEvent& event, bool& handled) { handled = false; }
  virtual void DoModifierKeys(const QuorvaEvent& event) {}
  virtual void DoBackgroundClick(const Rect& r, int16_t modifiers, bool flag) {}
  virtual TObjectArray* CreateDragItems() { return nullptr; }
  // Leaves the count as it was; callers set it first.
  virtual void GetElementCount(int32_t& count) {}
  // Handles cancel (50), zoom (55, 56, 354, 355), redo (126) and close (323).
  virtual bool DoMenuCommand(int16_t command);
  virtual void DoCancel(bool& handled) { handled = false; }
  virtual bool ReturnIsDefault() { return true; }
  virtual bool UseSmartQuotes() { return false; }
  virtual void DoCursorKey(int16_t key, bool shift, bool option) {}
  virtual void DoPageKey(int16_t key, const QuorvaEvent& event) {}
  virtual void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {}
  // False makes the caller type the key as a character.
  virtual bool DoDeleteKey() { return false; }
  virtual void DoDefaultButton() {}
  virtual bool DoTabKey(bool forward) { return true; }
  virtual void SelectNextPane(bool backward, bool toText) {}
  virtual void ScrollToSelection() {}
  virtual void TranslateTypedKey(TControl* focused, int16_t key, std::u16string& text) {}
  virtual void TextChanged(bool byTyping) {}
  virtual void AfterFieldTyping() {}
  // The mouse went down in the text of one of the document's fields.
  virtual void TextPressed(int16_t item) {}
  virtual void AfterKeyTyped(char16_t ch) {}
  virtual void DoUpDownKey(int16_t key) {}
  virtual void DeleteText(int16_t key, const std::u16string& text) {}
  virtual void AfterDeleteText() {}
  virtual void DoUndo();
  virtual void DoRedo();
  virtual void DoClear() {}
  virtual void DoSelectAll() {}
  virtual void DoCut(int16_t format) {}
  virtual void DoCopy(int16_t format) {}
  virtual void DoPaste(int16_t format, bool flag) {}
  virtual bool HasSelection() { return false; }
  virtual void GetLinkButtonInfo(TControlItemInfo* info) {}
  virtual bool TrackScrollClick(const QuorvaEvent& event) { return false; }
  virtual void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool flag,
                                bool update) {}
  virtual void SelectInRect(const Rect& r) {}
  virtual bool GetKeyboardLanguage(int16_t& language) {
    language = 1;
    return false;
  }
  virtual bool HasGoToBox(bool& active) {
    active = false;
    return false;
  }
  virtual void GetFindReplaceSupport(bool& canFind, bool& canReplace) { canFind = canReplace = false; }
  virtual void FindText(const std::u16string& text, int32_t options, bool flag) {}
  virtual bool CanReplace() { return false; }
  virtual bool ReplaceSelection(const std::u16string& text) { return false; }
  virtual void TextReplaced(int32_t start, int32_t end, bool flag, int32_t delta) {}
  virtual void ReplaceAll(const std::u16string& find, const std::u16string& replacement,
                          int32_t options) {}
  virtual void GetFindText(std::u16string& text, bool& found) {
    text.clear();
    found = false;
  }
  virtual bool ShowsHoverInfo() { return true; }
  virtual void DoIdle() {}
  virtual void ContentChanged() { fContentChanged = true; }
  virtual void ItemsEdited() {}
  virtual void SetWindowChanged() {}
  virtual void ClearWindowChanged() {}
  virtual void SearchResultsChanged() {}
  virtual void SearchSettingsChanged() {}
  virtual bool UsesModule(TObj* module, bool flag);
  virtual TObj* GetVersion() { return nullptr; }
  virtual void LinkTo(TDocument* other) {}
  virtual void UnlinkAll() {}
  virtual void GetHelpTopic(int16_t& topic);
  virtual void DoAnimationStep() {}

  std::string ClassName() const override { return "TDocument"; }

  // ---- window relationship ----
  TWindow* GetWindow() const { return fWindow; }
  bool IsFrontDocument();
  bool IsCurrentDocument();
  bool IsShown();
  bool IsInReadingMode();
  void SelectInWindow();
  // Shown unless a session is being restored or windows are staggered (see
  // the application's flags); main thread only.
  void ShowWindow();
  void UpdateWindowTitle();
  void GetWindowScreenRect(Rect& r);
  void SetWindowFrame(const Rect& r);
  void PositionWindow(bool centreV, bool centreH, bool cascade, bool fit, bool onlyWorkspaceArea,
                      bool redraw);
  bool CanStaggerWindow();
  void StaggerWindow();
  void SetContentSize(int16_t left, int16_t top, int16_t width, int16_t height, bool moveToo);
  void InvalViewRect(const Rect& r);
  void AdjustLayout(bool flag) {}

  // ---- modules ----
  // A module already present is appended again.
  void AddUsedModule(TObj* module);
  // Removes every occurrence.
  void RemoveUsedModule(TObj* module);

  // ---- undo ----
  void AddUndo(TUndo* entry);
  void StopUndoMerging();
  void ClearUndo();

  // False, after the caution alert naming the document, when the stored
  // version is newer than this class writes.
  bool CheckSaveVersionOK(int32_t storedVersion, const std::string& utf8Name);
  // Before printing or saving many verses.
  void WarnLargeOutput(int32_t verseCount);
  // Write through a temporary file beside the target, which replaces it only
  // after a whole write: a failed write leaves the old file as it was.
  void SaveToFile(int16_t format, TFile* file, bool& error);
  void SavePictureToFile(TFile* file, uint32_t fileKind, bool& error);

  // The kind sets the framework switches on.
  static bool IsLinkableKind(int16_t kind);
  bool IsWindowKindSet();
  // The kind bit of ResetMenuFlags; 0 for kinds without one.
  static uint32_t KindMenuBit(int16_t kind);
  static int16_t MinWindowExtentForKind(int16_t kind, bool vertical);
  static int16_t HelpTopicForKind(int16_t kind);

  TWindow* fWindow = nullptr;
  TObjectArray* fUsedModules = nullptr;
  TUndoManager* fUndoManager = nullptr;
  int32_t fPrintPageCount = 0;
  TObj* fMainModule = nullptr;
  Rect fPageRect;
  int32_t fLayerValues[3] = {0, 0, 0};
  Rect fLayerRect;
  bool fLayerFlags[2] = {false, false};
  int16_t fLayerValue = 0;
  int32_t fState = 0;
  // The name follows the content until the user names the document.
  bool fAutoNamed = false;
  bool fCloseAtOnce = false;
  bool fSearchLayerFlag = true;
  bool fLayerFlag2 = false;
  bool fContentChanged = false;
  bool fPrintSelectionOnly = false;
  bool fDiagramOffsetFlag = false;
  bool fLayerFlag3 = false;
  bool fSelectionShownSaved[2] = {false, false};
};

// Whether the whole of one menu is greyed out: a modal dialog is up or the
// front window is modal.
bool MenusDisabledByModal();
// The modal depth of the window layer (it counts the modal dialogs it runs).
extern int16_t gModalDepth;
// The application core's documents waiting for a deferred update (nil when
// it keeps none); a document leaves it when freed.
extern TDocumentList* gDeferredUpdateDocuments;
