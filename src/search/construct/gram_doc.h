#pragma once
// TGramDoc: the construct window, in which a grammatical search is assembled
// from palette items dropped into numbered columns. Kind 1 is plain, 2 Greek,
// 3 Hebrew (laid out right to left). The search engine's construct document
// derives from it; windows are only made through NewGramDoc.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "foundation/rect_record.h"
#include "search/construct/gram_palette.h"

class TColumnList;
class TElements;
class TGramObject;
class TMenu;

// Window kinds.
enum : int16_t { kGramSimple = 1, kGramGreek = 2, kGramHebrew = 3 };
// Syntax database kinds.
enum : int16_t { kSyntaxTellwick = 0, kSyntaxEtcbc = 3, kSyntaxAF = 4 };

// Controls of the window.
enum : int16_t {
  kGramBothDirectionsItem = 10,
  kGramCaptionFirstItem = 11,
  kGramCaptionLastItem = 14,
  kGramSearchItem = 15,
  kGramSyntaxPopupItem = 16,
  kGramSyntaxLabelItem = 17,
  kGramDepthItem = 18,
  kGramTextItem = 670,
  kGramVertBarItem = 1000,
  kGramHorzBarItem = 1001,
  kGramHelpItem = -999,
};

inline constexpr int16_t kGramDocKind = 2;
inline constexpr int16_t kDefaultAreaHeight = 150;
inline constexpr int16_t kMaxLinkedWindows = 10;
inline constexpr int16_t kGramDragKind = 17;
inline constexpr int16_t kGramAutoScrollTimer = 21;
// String lists the window uses.
inline constexpr int16_t kGramAlertList = 7002;
inline constexpr int16_t kPlacementAlertList = 7004;
inline constexpr int16_t kWordTextAlertList = 7500;

class TGramDoc : public TEntryDoc, public TGramPaletteOwner {
 public:
  // restoring: re-created from a workspace or duplicated; the caller fills
  // the contents. source: the window the construct was opened from.
  TGramDoc(int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGivenModule, bool restoring);
  ~TGramDoc() override;
  std::string ClassName() const override { return "TGramDoc"; }

  // ---- document overrides ----
  int16_t GetDocKind() override { return kGramDocKind; }
  int32_t GetSaveVersion() override { return 2; }
  bool CanCopy() override { return true; }
  void GetSaveNameIndex(int16_t& index) override { index = 26; }
  int16_t GetTileWeight() override { return 2; }
  void GetElementCount(int32_t& count) override;
  void SaveToWorkspace(TFile* file, bool& error) override;
  void PrepareToSave() override;
  bool UseSmartQuotes() override;
  // An item's text holds at most the bytes its record keeps.
  bool AllowTextLength(int32_t newLength, int16_t alertIndex) override;
  bool DoDeleteKey() override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  bool DoTabKey(bool forward) override;
  void DoClear() override;
  void ContentChanged() override;
  void SelectInRect(const Rect& r) override;
  void GetContentBounds(Rect& r) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  // Items 11-14: the palette strip; others as the entry window places them.
  void GetItemRect(int16_t item, Rect& r) override;
  int16_t GetLineHeight() override { return kHalfColumnWidth; }
  int16_t GetHeaderHeight() override { return 136; }
  int16_t GetColumnWidth(int16_t scrollItem) override { return 16; }
  void EntryAreaResized(int16_t delta) override;
  bool FixAndRetry() override;
  void SetActiveText(TUserText* text) override;
  int32_t GetUndoObjectID(TUserText* text) override;
  void TextChanged(bool byTyping) override;
  void AfterKeyTyped(char16_t ch) override;
  // Item 670 is the text of the item being edited.
  TUserText* GetUserTextForItem(int16_t item) override;
  bool GetKeyboardLanguage(int16_t& language) override;
  void GetEntryRect(Rect& r) override;
  void GetEntryPopupPoint(Point& p) override;
  TUserText* GetTextForUndo(int32_t objectID) override;

  // ---- palette owner ----
  TRender* GetPaletteRender() override { return GetRender(); }
  int16_t GetPaletteViewWidth() override;
  int16_t GetPaletteViewHeight() override;
  int16_t GetPaletteEntryBottom() override { return GetElementsTop(false) + static_cast<int16_t>(fVertScroll); }
  int16_t GetPaletteEntryAreaHeight() override { return fEntryAreaHeight; }
  int32_t GetPaletteVertScroll() override { return fVertScroll; }
  bool IsVertScrollMarkedHidden() override { return fVertBarHidden; }
  bool SyntaxDatabasesAvailable() override { return fSyntaxAvailable; }
  void StartPaletteDrag(const Point& start) override { fDragStart = start; }

  // ---- geometry (view-local pixels) ----
  // The render items draw with; nil until the view gives one.
  virtual TRender* GetRender() { return fRender; }
  // The view's local bounds.
  virtual void GetViewBounds(Rect& r) { r = fViewBounds; }
  bool IsHebrew() const { return fGramKind == kGramHebrew; }
  // 16 while the vertical scroll bar is shown, else 0.
  int16_t VertBarInset() const { return fVertBarHidden ? 0 : kVertBarInsetWidth; }
  int16_t GetElementsTop(bool withConnectorRow);
  int16_t ColumnAtX(int16_t x, bool half);
  void FindDropTarget(int16_t& column, int16_t& row, Point p, TGramObject*& container, TGramObject*& group,
                      bool& inConnectorRow, bool half);
  void GetVisualColumn(TGramObject* container, int16_t column, int16_t& count, int16_t& screenColumn);
  Point GetItemOrigin(TGramObject* group, TGramObject* container, int16_t column, int16_t row);
  // Left and right edges of screen column v.
  void GetScreenColumnEdges(int16_t v, int16_t& left, int16_t& right);
  // The x of an item placed in screen column v (its left; kind 3 its right).
  int16_t ItemXForScreenColumn(int16_t v);
  // The top of a container's columns (the window's when nil).
  int16_t ContainerColumnsTop(TGramObject* container);

  // ---- items ----
  bool FindItemColumn(TGramObject* item, TColumnList*& list, int16_t& index);
  // The list that holds the item (column, connector row or group members),
  // its row there, and for a column its container and column number.
  bool FindItemPlace(TGramObject* item, TColumnList*& list, int16_t& row, TGramObject*& container, int16_t& column);
  TGramObject* FindItemByID(int32_t id);
  TGramObject* FindItemByText(TUserText* text);
  void DeleteItem(TGramObject* item);
  void DeselectAll();
  bool HasSelectedItem();
  void CollectSelected(std::vector<TGramObject*>& list);
  int32_t NextItemID();

  // ---- placement ----
  void DropPaletteItem(int16_t group, int16_t itemNumber, Point p, TGramObject*& newItem);
  void CreatePaletteItem(int16_t group, int16_t itemNumber, TGramObject*& item, int16_t row, int16_t column,
                         TGramObject* container, TGramObject* connector, Point p);
  bool ChooseWordText(bool special, TObj*& module);
  void MoveItemTo(TGramObject* item, TGramObject* oldContainer, TGramObject* newContainer, int16_t oldColumn,
                  int16_t oldIndex, int16_t column, int16_t row, TGramObject* newConnector);
  void DropConstructItems(TGramDoc* source, Point p);
  // Keys held during the current drop (set by the view before it drops).
  bool fAltHeld = false;
  bool fShiftHeld = false;

  // ---- item addresses ----
  std::string GetItemPath(TGramObject* item);
  bool FindItemByPath(const std::string& text, TGramObject*& item, TGramObject*& container,
                      TGramObject*& connector, int16_t& column, int16_t& row);
  bool GetPathRect(const std::string& text, bool rowFlag, Rect& r);
  bool GetRangeRect(const std::string& text, Rect& r);
  bool FindConnectorByPath(const std::string& text, TGramObject*& connector);

  // ---- window operations ----
  void CreatePalette();
  // The kind of the window's range tag: 200 + the entries of the palette's
  // tag section (a palette is made for the count while none exists yet).
  int16_t RangeTagKind();
  void ShowSyntaxDatabase();
  void AddUndoStep(char letter);
  void SetUndoSelection(const std::vector<TGramObject*>& items);
  void UpdateLinkedWindows();
  void LayoutLinkedWindows();
  // The line as drawn: the prefix (unless compact) and the names with their
  // separators.
  std::u16string LinkedLineText();
  void EndTextEditing();
  void ReadFromWorkspace(TFile* file, bool& error);
  void ChangeSyntaxDatabase(int16_t syntaxKind);
  // The syntax popup's chosen entry (its text names the database).
  void ChooseSyntaxDatabase(const std::string& entryText);
  // Items 16 and 17 are shown: a Hebrew window whose popup offers more
  // than one database (counted when the popup's menu is filled).
  bool ShowsSyntaxControls() const { return IsHebrew() && fSyntaxEntryCount > 1; }

  // ---- drag and drop, as the view hands them over ----
  // A palette entry dropped at p (view coordinates): inside the column area
  // an undo step 'R', the item, and the window marked changed. False
  // outside it (nothing happens).
  bool DropFromPalette(Point p);
  // Construct items dragged from the window with that number.
  void DropFromWindow(uint64_t sourceID, Point p);
  // The program's own drag of construct items (kind 17, from any construct
  // window) or of this window's palette entry (kind 18).
  void Drop(TDragRef drag, int32_t item, Point p) override;
  // While something is dragged at p: the steps the vertical bar moves
  // toward the edge band p lies in (negative: up), 0 outside the bands.
  int32_t AutoScrollSteps(Point p);
  // Scrolls by those steps; true when it scrolled (the view keeps its
  // timer running while this answers true).
  bool AutoScroll(Point p);
  // The cursor over p while construct items are dragged: 209 copy, 201
  // move, 134 outside the column area.
  int16_t DragCursor(Point p, bool alt);
  void GetDropHiliteRect(Rect& r);
  // The clause and column the depth button serves (nil, 0: none).
  void SetDepthClause(TGramObject* clause, int16_t column);
  // That clause while the window still holds it; nil once it was deleted
  // or replaced (by undo, reading or a database change).
  TGramObject* LiveDepthClause();
  void ChooseColumnDepth(int16_t menuEntry);
  // The depth menu's entry that carries the check mark (0: none).
  int16_t DepthMenuCheckedEntry();
  // Scrolling by the scroll bars' deltas (item 1000 or 1001).
  void ScrollBy(int16_t item, int32_t delta);
  int32_t GetScrollDelta(int16_t item, int16_t part, int32_t barLength, int32_t oldValue, int32_t newValue);

  // ---- fields, in order ----
  std::unique_ptr<TGramPalette> fPalette;
  int16_t fAreaHeight = kDefaultAreaHeight;
  int16_t fGramKind = kGramSimple;
  int16_t fSyntaxKind = kSyntaxTellwick;
  int16_t fLinkedCount = 0;
  int16_t fLinkedWidth = 0;
  int32_t fHorzScroll = 0;
  int32_t fVertScroll = 0;
  std::unique_ptr<TElements> fElements;
  std::unique_ptr<TColumnList> fConnectors;
  TGramObject* fPendingItem = nullptr;
  std::string fSearchTextName;
  std::string fWordTextName;
  std::string fLinkedPrefix;
  std::vector<std::u16string> fLinkedNames;
  std::array<Rect, kMaxLinkedWindows> fLinkedRects{};
  bool fLinkedCompact = false;
  bool fNewWindow = false;
  bool fSyntaxAvailable = false;
  TGramObject* fEditedItem = nullptr;
  std::unique_ptr<TUserText> fItemText;
  std::string fItemTextFont;
  int16_t fItemTextSize = 12;
  TGramObject* fDragSourceItem = nullptr;
  Point fDragStart{};
  BWRect fDragBounds{};
  Point fPictureOrigin{};
  TGramObject* fDepthClause = nullptr;
  int16_t fDepthColumn = 0;
  int32_t fDepthClauseID = -1;
  // The left edge of the bottom bar's leftmost shown control as the
  // construct widget placed them; 0 where the controls place themselves.
  int16_t fBottomBarControlsLeft = 0;
  // Item 18 as the view last placed it (top-left, view coordinates).
  bool fDepthButtonShown = false;
  Point fDepthButtonAt{};

  // Set while items are made from records, which bring their own numbers:
  // no search for a free number then (reading stays linear).
  int32_t fRecordDepth = 0;
  // The window's number for drags (a drag carries it, never a pointer).
  uint64_t fWindowID = 0;

  // ---- state of the controls and the view, kept here so the portable
  // code and the Qt side agree ----
  bool fBothDirections = false;     // item 10
  bool fVertBarHidden = true;       // item 1000 marked hidden
  int32_t fVertBarMax = 0;          // item 1000's maximum
  int32_t fHorzBarMax = kTopLevelColumnsMinusOne;
  int16_t fEntryAreaHeight = 0;
  std::string fSyntaxPopupText;   // item 16's text
  int16_t fSyntaxEntryCount = 3;  // entries of item 16's menu
  // The bottom of the entry area in the view's coordinates (the view sets
  // it when it lays out).
  int16_t fEntryAreaBottom = 40;
  Rect fViewBounds{0, 0, 700, 1200};
  TRender* fRender = nullptr;
  bool fWindowFront = true;

  static constexpr int16_t kVertBarInsetWidth = 16;
  static constexpr int16_t kHalfColumnWidth = 58;
  static constexpr int32_t kTopLevelColumnsMinusOne = 29;
};

// Brings the window forward (through the window's hook, else the entry
// documents' selection).
void BringGramDocToFront(TGramDoc* doc);

// The open construct window with that number, or nil.
TGramDoc* FindGramDocByID(uint64_t id);

// Makes a construct window; the search engine installs the maker of its own
// construct document. Nil without a maker.
using TNewGramDocHook = TGramDoc* (*)(int16_t kind, TDocument* source, TObj* module, bool recycling,
                                      bool useGivenModule, bool restoring);
extern TNewGramDocHook gNewGramDocHook;
TGramDoc* NewGramDoc(int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGivenModule,
                     bool restoring);

// While one lives, construct windows are made inside that model (a
// workspace's root), so that they get their view there.
class TGramDocOwnerScope {
 public:
  explicit TGramDocOwnerScope(TQuorvaModel* owner);
  ~TGramDocOwnerScope();
  TGramDocOwnerScope(const TGramDocOwnerScope&) = delete;
  TGramDocOwnerScope& operator=(const TGramDocOwnerScope&) = delete;

 private:
  TQuorvaModel* fSaved;
};

// The value a palette drop reports to a tutorial (negated for connectors).
int32_t GramDropTutorialValue(int16_t group, int16_t row, int16_t column);
// A palette entry of group 500 that makes a clause under the database kind.
bool IsClausePaletteEntry(int16_t syntaxKind, int16_t group, int16_t itemNumber);
// The ETCBC item code of a palette entry's code.
int16_t MapEtcbcSyntaxItem(int16_t code);
// The separator after name index (0-based) of count names on the linked
// window line.
std::u16string LinkedSeparator(int32_t index, int32_t count, bool compact);

// Appends "0" .. "8" and the infinity sign.
void FillDepthMenu(TMenu* menu);
// The depth menu's entries as text (the infinity sign as MacRoman 0xB0).
std::vector<std::string> DepthMenuEntries();

// What the window asks of the construct's other files and of the layers
// above. Nil hooks do nothing (or answer false / nil).
struct TGramDocHooks {
  // Undo (gram_undo).
  void (*addUndoStep)(TGramDoc* doc, char letter) = nullptr;
  void (*setUndoSelection)(TGramDoc* doc, const std::vector<TGramObject*>& items) = nullptr;
  // The saved construct (gram_file).
  void (*saveToWorkspace)(TGramDoc* doc, TFile* file, bool& error) = nullptr;
  void (*readFromWorkspace)(TGramDoc* doc, TFile* file, bool& error) = nullptr;
  // Creating palette items: tags, words, other items, connectors and syntax
  // items (gram_items, gram_connectors, gram_syntax). Each answers the item
  // made, or nil.
  TGramObject* (*newTag)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                         int16_t row) = nullptr;
  TGramObject* (*newWord)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, TObj* module,
                          bool first, bool root, bool third, int16_t column, int16_t row) = nullptr;
  TGramObject* (*newOther)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t itemNumber,
                           int16_t column, int16_t row) = nullptr;
  TGramObject* (*newConnector)(TGramDoc* doc, TGramObject* container, int16_t kind, int16_t column,
                               Point p) = nullptr;
  TGramObject* (*newSyntax)(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t itemNumber,
                            int16_t column, int16_t row) = nullptr;
  // The placement check of the syntax items: false (after its alert) when
  // the item may not go there.
  bool (*syntaxPlacementOK)(TGramDoc* doc, int16_t group, int16_t itemNumber, TGramObject* container,
                            int16_t column, TGramObject* connector) = nullptr;
  // Word items: a suitable text in use (a visible text window's, else a
  // loaded one) for the window's kind, whether it refuses word items, a
  // text opened by name, whether the roots of the kind's language are
  // loaded, and a module's name.
  TObj* (*suitableTextInUse)(TGramDoc* doc, bool special) = nullptr;
  bool (*refusesWords)(TObj* module) = nullptr;
  TObj* (*openTextModule)(const std::string& name) = nullptr;
  bool (*rootListLoaded)(int16_t gramKind) = nullptr;
  std::string (*moduleName)(TObj* module) = nullptr;
  // The application: open a command search of a text on this construct.
  bool (*openCommandSearch)(TGramDoc* doc, const std::string& textName) = nullptr;
  // The installed texts a failed search may try, in order.
  struct TInstalledText {
    std::string name;
    int16_t language = 0;
    uint32_t versionFlags = 0;
    uint16_t libraryFlag1 = 0;
    uint16_t libraryFlag2 = 0;
  };
  std::vector<TInstalledText> (*installedTexts)() = nullptr;
  // The module codes of the texts that carry each syntax database.
  std::string (*syntaxTextCode)(int16_t syntaxKind) = nullptr;
  // Syntax database files are installed.
  bool (*syntaxFilesInstalled)() = nullptr;
  // The setting "hebrewsyntaxdatabase".
  int16_t (*hebrewSyntaxSetting)() = nullptr;
  // A Hebrew module's syntax database kind (-1 unknown) and language.
  int16_t (*moduleSyntaxKind)(TObj* module) = nullptr;
  int16_t (*moduleLanguage)(TObj* module) = nullptr;
  // The open documents the linked-window line considers.
  std::vector<TEntryDoc*> (*allDocuments)() = nullptr;
  // Measures a text in the render's default font.
  int16_t (*textWidth)(TGramDoc* doc, const std::u16string& text) = nullptr;
  // The hit-graph worker is busy.
  bool (*hitGraphBusy)() = nullptr;
  // Fills the syntax-database popup (item 16); nil: the installed syntax
  // databases.
  void (*fillSyntaxMenu)(TMenu* menu) = nullptr;
  // The window's view must be redrawn.
  void (*invalidateView)(TGramDoc* doc) = nullptr;
  // Brings the window to the front.
  void (*bringToFront)(TGramDoc* doc) = nullptr;
  // The window got its view inside a program window: the toolkit side shows
  // it. The window is going: what shows it goes first.
  void (*viewMade)(TGramDoc* doc) = nullptr;
  void (*viewGone)(TGramDoc* doc) = nullptr;
};
extern TGramDocHooks gGramDocHooks;

// Set by the hit-graph worker while it runs; the linked-window line is not
// measured meanwhile. Read when no hitGraphBusy hook is installed.
extern std::atomic<bool> gHitGraphBusy;
// The hit-graph worker is busy (the hook, else the flag).
bool HitGraphBusy();
