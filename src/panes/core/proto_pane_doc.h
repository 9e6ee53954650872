#pragma once
// TProtoPaneDoc: the document of every window whose content is a set of panes
// under an entry area. This is the structure the pane core relies on: the
// fields, and the operations the panes and pane views call, with their base
// behaviour. The pane set, layout, position and drag handling refine it.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "panes/core/verse_marker.h"

class TBoldHit;
class TFile;
class TProtoPane;
class TProtoVersion;
class TUserTextGrp;
struct RGBColor;

class TProtoPaneDoc : public TEntryDoc {
 public:
  TProtoPaneDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                uint8_t fieldOption, bool quiet);
  ~TProtoPaneDoc() override;
  std::string ClassName() const override { return "TProtoPaneDoc"; }

  bool IsProtoPaneDoc() override { return true; }
  void GetContentTopMargin(int16_t& margin) override { margin = 6; }
  // Prints the panes as columns (the printing folder's print view).
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override;
  int16_t GetTileWeight() override;

  // ---- operations the pane kinds and concrete documents refine ----
  virtual void MakePane(int32_t kind, TProtoPane*& pane) { pane = nullptr; }
  virtual void GetRefCount(int32_t& count) { count = 0; }
  virtual int32_t GetParallelCount() { return 0; }
  virtual int16_t GetPaneAreaTop() { return 0; }
  // Where the panes start, counted from the document's left edge: a strip
  // beside them (a tool window's contents browser) pushes them right.
  virtual int16_t GetPaneAreaLeft() { return 0; }
  virtual double GetDefaultSplit() { return 0.6; }
  virtual bool HasGoToBar() { return false; }
  // Whether the panes show verse references (tool windows that list verses).
  virtual bool ShowsVerseReference() { return false; }
  // Whether the module shows the document's hits (a search window's panes).
  virtual bool IsHitModule(TProtoVersion* module) { return true; }
  virtual bool CanSyncPane(TProtoPane* pane) { return true; }
  // ---- search hits, which the search and tool-search windows show ----
  virtual bool ShowsHitsInPane(TProtoPane* pane) { return false; }
  // The hits that fall in a verse of the pane's text, into hits.
  virtual void GetVerseHits(TProtoPane* pane, int32_t verse, TUserTextGrp* text, TBoldHit* hits, bool flag) {}
  // The ranges of a verse that get a bar only, their words keeping their
  // look: hits over several words, also those that began in the verses just
  // before it (characters of the verse as read).
  virtual void GetVerseBars(TProtoPane* pane, int32_t verse, TBoldHit* bars) {}
  // The same for a verse the pane shows right after shownBefore (0-2) units
  // that hold the verses just before it: only hits begun in those verses
  // run into this one.
  virtual void GetUnitBars(TProtoPane* pane, int32_t verse, int32_t shownBefore, TBoldHit* bars) {
    GetVerseBars(pane, verse, bars);
  }
  // The markers of a verse's hits that carry one, in text order.
  virtual void GetVerseMarkers(TProtoPane* pane, int32_t verse, std::vector<TVerseMarker>& markers) {}
  // The ranges stored for a verse and key, moved by offset.
  virtual void AddVerseHits(int32_t verse, int32_t key, TBoldHit* hits, int32_t offset) {}
  virtual void GetEntryHits(int32_t entry, bool flag, TBoldHit* hits) {}
  virtual int32_t GetHitRef(int32_t n) { return 0; }
  virtual int32_t GetHitRefCount() { return 0; }
  // Maps a unit number of the document's list to the entry its tool panes
  // read; the base leaves it.
  virtual void MapUnitIndex(int32_t& unit) {}
  // The bars and markers of one unit's hits; the cursors carry the walk
  // through the hit records from one unit to the next.
  virtual void DrawHitContext(TProtoPane* pane, TUserTextGrp* text, int32_t& barCursor, int32_t& markerCursor,
                              PointF origin, int32_t unit) {}
  // ---- the window's main module and its pane scrolling ----
  // A negative unit counts in the module's own list.
  virtual void ScrollPaneToUnit(TProtoPane* pane, int32_t value, int32_t unit) {}
  // Moves the other panes by the current pane's scroll change.
  virtual void SyncPaneScrolling() {}
  // A text object for the current pane; the entry text's copies are made
  // through it. Nil here.
  virtual TUserText* GetCurrentPaneText() { return nullptr; }
  TUserText* CreateEntryText() override { return GetCurrentPaneText(); }
  // A verse of the document's module in another module; the base cannot.
  virtual void ConvertRefToModule(int32_t& verse, TProtoVersion* module, bool& error) { error = true; }
  // A module chosen in the window's module popup.
  virtual void ChooseModule(const std::string& moduleName, const QuorvaEvent& event) {}
  virtual void SetModuleByName(const std::string& moduleName) {}
  // Resets option popups the module cannot serve.
  virtual void ValidateOptionsForModule(TProtoVersion* module) {}
  virtual void SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) {}
  virtual void SyncPaneGroups(bool direction) {}
  virtual void TrackMouse(Point p) {}
  virtual void SetCurrentPane(TProtoPane* pane);
  // The pane the window shows zoomed, nil when none.
  virtual TProtoPane* GetZoomedPane() { return nullptr; }
  // Makes the pane current and focuses it.
  virtual void ActivatePane(TProtoPane* pane);
  // Places every pane again after a change of size, split or order.
  virtual void ArrangePanes();
  virtual void UpdateSecondGroupTop();
  // The bar below the panes: 28 in tool and user-module windows, none in
  // parallel windows, else 28 only while text panes are shown.
  int16_t GetBottomBarHeight();
  bool HasPaneSplit() const { return fSplitIndex > 0 && !fStackedPanes; }

  // ---- pictures inside tool and notes texts (pane_doc_pictures.cpp) ----
  // The box of a picture element of a tool or notes pane's text: sizeCode
  // the pane's picture size, lineSize for a picture as high as two lines.
  // Texts of other panes answer as the base does.
  void GetHyperlinkInfo(TUserText* text, TObj* element, bool& lineSize, bool& noCount, int16_t& sizeCode,
                        int16_t& height, int16_t& width, TObj*& reference) override;
  // Draws the picture element with its box standing on the pen (view
  // units); drawnWidth is the room it took.
  void GetHyperlinkTarget(TUserText* text, TObj* element, int32_t penH, int32_t penV, int16_t& drawnWidth,
                          int32_t lineEnds) override;
  // The two above; with ownPaneSize a line-size picture follows the text
  // size of the pane that shows it rather than the current pane's.
  void GetPanePictureInfo(TUserText* text, TObj* element, bool& lineSize, bool& noCount, int16_t& sizeCode,
                          int16_t& height, int16_t& width, TObj*& reference, bool ownPaneSize);
  void DrawPanePicture(TUserText* text, TObj* element, int32_t penH, int32_t penV, int16_t& drawnWidth,
                       int32_t lineEnds, bool ownPaneSize);

  // ---- panes ----
  int32_t GetPaneCount() const;
  // Pane n (1-based), nil outside.
  TProtoPane* GetPane(int32_t n) const;
  // The pane's 1-based position, 0 when it is not one of the document's.
  int32_t GetPaneIndex(const TProtoPane* pane) const;
  TProtoPane* GetCurrentPane() const { return fCurrentPane; }
  // The number of panes in the first group (all without a split).
  int32_t GetFirstGroupCount() const;
  // Width shares of panes first..last made to add up to 1.
  void NormaliseGroupShares(int32_t first, int32_t last);
  // Places panes first..last with a running share position from 0.
  void PlaceGroup(int32_t first, int32_t last, bool split);

  // ---- the pane set: adding, closing and moving panes (document/) ----
  // The module of a library-list entry or of a name for a pane kind; false
  // when it cannot be opened. Kinds without a module answer true and nil.
  virtual bool OpenPaneModuleByIndex(int32_t index, int32_t kind, TProtoVersion*& module);
  virtual bool OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module);
  // Adds a pane; ok false and a nil pane when no pane was kept.
  virtual void AddPaneByIndex(int32_t moduleIndex, int32_t kind, TProtoPane*& pane, bool scroll, bool alert, bool& ok);
  virtual void AddPaneByName(const std::string& moduleName, int32_t kind, TProtoPane*& pane, bool secondGroup,
                             bool alert, bool& ok);
  virtual int32_t InitPane(TProtoPane* pane, int32_t moduleIndex, bool secondGroup, TProtoVersion* module,
                           double heightShare, double widthShare) {
    return 0;
  }
  virtual void CloseCurrentPane();
  virtual void GetModulePopupValue(TProtoPane* pane, int32_t& value) { value = 1; }
  // Copies a pane's kind-specific settings into a pane of another document.
  virtual void ClonePane(TProtoPane* source, TProtoPane* pane, int32_t popupValue, double runningShare,
                         TProtoPaneDoc* target) {}
  virtual void RefreshAfterPaneChange() {}
  virtual void SyncWithPane(bool force) {}
  virtual void UpdateNavigation();
  // Makes the pane current; with unfocus the old pane's text gives up the
  // key focus first.
  void ActivatePaneUnfocused(TProtoPane* pane, bool unfocus);
  bool ActivatePaneAt(bool unfocus, Point p);
  // A close of the pane (nil: the current one); with closeOthers the pane is
  // kept and every other one closed.
  void RequestPaneClose(TProtoPane* pane, bool closeOthers);
  void DoIdle() override;
  // The document position moves the panes that follow it.
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override;
  void SelectNextPane(bool backward, bool toText) override;
  void SetClickModifiers(int32_t modifiers) override { fScrollClickModified = (modifiers & 0x08) != 0; }
  void ClearClickModifiers() override { fScrollClickModified = false; }
  void DoZoom(bool smaller, bool alternate) override;
  bool CanCopy() override { return true; }
  // Item 520 is the current pane's text; focusing another pane's text makes
  // that pane current first.
  TUserText* GetUserTextForItem(int16_t item) override;
  void FocusControl(TControl* control, int16_t reason) override;
  bool GetFocusControl(TControl*& control) override;
  void GetFindReplaceSupport(bool& canFind, bool& canReplace) override;
  // A page key that moved the current pane's unit moves the position.
  void DoPageKey(int16_t key, const QuorvaEvent& event) override;
  // The current pane's selection touches a highlight or a pen mark.
  virtual bool SelectionHasHilite();
  // The floating highlight buttons follow the current pane's selection.
  void DisablePaneButtons() override;
  void TextSelectionChanged() override;
  // Long outputs: printing 200 units or more asks the print-or-save sheet;
  // copying or saving more than 1000 needs Shift and the left Windows key.
  bool CheckOutputSizeOK(bool forPrinting, bool selectionOnly, int32_t& count, bool skipCheck, bool flag) override;
  // Pane drags (kind 15): the slot under a point, the drag-over feedback and
  // the drop.
  struct TPaneDropSlot {
    int32_t index = 0;  // 0: behind the last pane
    bool atGroupEnd = false;
    bool pastSource = false;
    bool secondGroup = false;
  };
  TPaneDropSlot FindPaneDropSlot(Point p);
  // The old mark to erase and the new mark to draw (empty rectangles: none).
  void TrackPaneDrag(Point p, bool leaving, Rect& eraseMark, Rect& drawMark);
  void GetDropMarkRect(int32_t paneIndex, bool after, bool pastSource, Rect& r);
  bool DropPane(Point p);
  // Drag kind 15 moves a pane; kind 25 is a drag inside the pane at
  // fDragPaneIndex, which gets it in its own view's coordinates.
  void DragAdjustCursor(Point p) override;
  bool MakeDragImage(TDragRef drag, int16_t kind, Point p) override;
  TQuorvaModel* GetDropTarget(Point p) override;
  void DragOver(TDragRef drag, int32_t item, Point p) override;
  void Drop(TDragRef drag, int32_t item, Point p) override;
  void GetPaneAreaRect(Rect& r);

  // ---- creation and the first pane (document/pane_set.cpp) ----
  // The rest of creation, which needs the finished object: the split ratio
  // of the document kind, the default display, the first pane (unless
  // noFirstPane) and clear drag fields. moduleIndex comes back as the index
  // the first pane was asked for.
  void FinishPaneDocCreation(bool noFirstPane, int32_t& moduleIndex);
  virtual void SetDefaultDisplay() {}
  // The module name the first pane is looked up by (the document's module);
  // a parallel document answers its text's name and takes a replacement.
  virtual void GetInitialModuleName(std::string& name);
  virtual void SetInitialModuleName(const std::string& name) {}
  // The library-list index of the first pane's module by document kind; at
  // least 1.
  int32_t GetInitialPaneModuleIndex();
  void AddInitialPane(bool noFirstPane, int32_t& moduleIndex);
  // Open flags of pane modules: 1, and 2 unless the document opens quietly.
  int32_t GetPaneModuleOpenFlags() const;
  // Item 1002 is the document's vertical scroll bar.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  // A control by its name: in pane n for a path entry "pane<n>", then in the
  // document, the current pane and every other pane.
  TControl* FindControlByName(const std::string& name, TQuorvaHybrid* requester) override;
  TControl* FindControlByNamePath(const std::string& name, const std::vector<std::string>& namePath);

  // ---- commands, focus and the document's own texts (document/) ----
  // Whether carriage returns typed into the entry become separators.
  virtual bool JoinsEntryLines() { return false; }
  void RefreshControls() override;
  void FocusItem(int16_t item, int16_t reason) override;
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;
  // Dragging the document's scroll bar (item 1002) moves the position.
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  void DoSaveAs(int16_t format) override;
  void GetPictureRect(bool selectionOnly, bool flag, BWRect& r) override;
  bool DoMouseDown(const QuorvaEvent& event, Point p) override;
  bool CanEditText() override;
  // A highlight style's shortcut highlights the current pane's selection.
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  bool DoTabKey(bool forward) override;
  void TextChanged(bool byTyping) override;
  void DoAnimationStep() override;
  void FindText(const std::u16string& text, int32_t options, bool flag) override;
  bool ShowsHoverInfo() override;
  void GetSelectionRecord(TObj*& record) override;
  // The background of a pane's text: the pane given, else the one whose text
  // it is; false when neither is one of the document's.
  bool GetTextBackground(TUserText* text, TProtoPane* pane, RGBColor& color);
  void WillDrawText() override { DisablePaneButtons(); }
  bool IsLeftToRight(bool flag) override;
  void SetActiveText(TUserText* text) override;
  void GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) override;
  void AddBookmark() override;
  void ResetAfterRun() override;
  bool HasErrorInDataSource() override;

  TProtoPane* fCurrentPane = nullptr;
  bool fStackedPanes = false;
  TProtoPane* fPaneToClose = nullptr;
  TObj* fAuxObject = nullptr;
  int16_t fSplitIndex = 0;
  int16_t fSecondGroupTop = 0;
  int32_t fTrackedPosition = 0;
  int32_t fRangeStart = 0;
  int32_t fRangeEnd = 0;
  double fSplitRatio = 0.6;
  bool fScrollClickModified = false;
  // Set while the window moves its panes: the pane texts then report the
  // place they were sent to, which is no new move.
  bool fMovingPanes = false;
  bool fCloseOtherPanes = false;
  int32_t fDragPaneIndex = 0;
  int32_t fDropIndex = 0;
  int32_t fDropMarkPane = 0;
  bool fDragPaneGroup = false;
  bool fDropMarkAfter = false;
  bool fDropAtGroupEnd = false;
  bool fDropMarkGroup = false;
  bool fDropMarkPastSource = false;
};
