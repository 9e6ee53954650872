#pragma once
// THelpsMainDoc: the document of every tool window. On the tool-pane
// document it adds the field the entry searches, up to four extra entry
// rows (each with its field and connective), the scope and flex buttons,
// the contents browser beside the panes and the article ranges that
// restrict searches. It is made only through subclasses; searching the tool
// belongs to them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "panes/navigation/helps_pane_doc.h"
#include "windows/tools/tool_window_services.h"

class THelpWdListInfo;
class TProtoUserNotes;
class TQuorvaPic;
class TToolMultiField;
class TToolsRange;
class THelpsMainDoc;

// Items of the tool window's entry area.
enum : int16_t {
  kToolModulePopupItem = 2,
  kToolFieldPopupItem = 3,
  kToolNotesPopupItem = 10,
  kToolAnalyticsItem = 12,
  kToolScopeItem = 13,
  kToolFlexItem = 14,
  kToolRowFieldItem = 20,       // + row
  kToolRowConnectiveItem = 30,  // + row
  kToolGoToLanguageItem = 250,
  kToolRowBoxItem = 280,        // + row
  kToolGoToFieldItem = 425,
  kToolBrowserFilterItem = 70,
  kToolContentsItem = -1000,
};

inline constexpr int16_t kToolMaxRows = 4;
inline constexpr int16_t kToolBrowserStartWidth = 170;
// The browser is not shown in less room than this.
inline constexpr int16_t kToolBrowserLeastWidth = 60;
inline constexpr int16_t kToolZoomLeast = 1;
inline constexpr int16_t kToolZoomMost = 19;
inline constexpr int16_t kToolNextDisplayModeCommand = 53;
// Alert of a window too narrow for the contents browser.
inline constexpr int16_t kToolBrowserAlertList = 7500;
inline constexpr int16_t kToolBrowserAlertIndex = 73;
// Question before the contents browser is closed.
inline constexpr int16_t kToolQuestionList = 151;
// Entry prompts (Scripture field, other field) and the items' texts.
inline constexpr int16_t kToolPromptList = 403;
inline constexpr int16_t kToolItemTitleList = 8317;
inline constexpr int16_t kToolConnectiveList = 10812;
inline constexpr int16_t kToolScopeHelpList = 9411;
inline constexpr int32_t kToolSearchMemoryKB = 64000;

// The contents browser beside the panes: made for a window by the feature
// that shows it. Without the hook no browser is made and the window keeps it
// off without a message.
struct TContentsBrowserHooks {
  // A new browser for the window at the width (the caller owns it); nil when
  // none can be made.
  TObj* (*create)(THelpsMainDoc* window, int16_t width) = nullptr;
  // The browser shows the window's current article.
  void (*showCurrentArticle)(TObj* browser) = nullptr;
  // The window's tool changed.
  void (*reloadForTool)(TObj* browser) = nullptr;
  // The window placed its parts: the browser takes its place beside them.
  void (*arrange)(TObj* browser) = nullptr;
  // The window moved to another position: the browser marks its article.
  void (*syncWithPosition)(TObj* browser) = nullptr;
};
extern TContentsBrowserHooks gContentsBrowserHooks;

// The blank (link kind 996) that Tab goes to from the blank at position of
// unit start: the next (backwards: previous) one of that unit, else of the
// units beyond it, at most 5 units away and within 1..unitCount. blanksOf
// gives a unit's blank starts in ascending order. False when none is near.
bool FindNextToolBlank(const std::function<std::vector<int32_t>(int32_t unit)>& blanksOf, int32_t unitCount,
                       int32_t start, int32_t position, bool forward, int32_t& unit, int32_t& at);

// The font and size of an entry of the tool window for a field language
// (the main entry, the extra rows, the go-to field).
void GetToolEntryFont(int16_t language, std::string& fontName, int16_t& size);
// The same for a field of a tool (field 1 when the tool lacks it): what the
// main entry is made with, before the window knows its tool.
struct TToolEntryFont {
  std::string name;
  int16_t size = 0;
};
TToolEntryFont GetToolFieldEntryFont(const THelpsVersion* tool, int16_t field);

class TQuorvaView;
void SetToolButtonPicture(TQuorvaView* view, int16_t item, int16_t icon);

class THelpsMainDoc : public THelpsPaneDoc {
 public:
  THelpsMainDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, int16_t displayMode, int16_t field,
                uint8_t fieldOption, bool quiet);
  ~THelpsMainDoc() override;
  std::string ClassName() const override { return "THelpsMainDoc"; }

  // ---- operations subclasses refine ----
  virtual bool RunToolSearch(bool mainOnly, bool option, TDocument* other) { return false; }
  virtual int16_t GetDefaultPercent() { return 100; }
  virtual THelpsVersion* GetToolByName(const std::string& name);
  virtual void ResetForNewTool();

  // ---- overrides ----
  // knCloseToolBrowser: the browser closes after the user agrees; the answer
  // is a dictionary saying so (the caller frees it), or nothing.
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  bool UsesModule(TObj* module, bool flag) override;
  // Greek and Hebrew only when the tool uses them.
  bool AcceptsLanguage(int16_t language) override;
  // A Scripture-keyed tool's window of kind 6 goes by its search's hits.
  bool CanEnterGoToText() override;
  // A picture dragged out of the text (kind 2) goes on the drag as itself.
  int16_t AddDragData(TDragRef drag, int16_t kind) override;
  // Its image: the picture itself, faded, held by the pointer at its middle
  // (helps_main_doc_drag.cpp).
  bool MakeDragImage(TDragRef drag, int16_t kind, Point p) override;
  void LinkTo(TDocument* other) override;
  void FollowLinkedDoc(TEntryDoc* source, int32_t position) override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void GetLanguage(int16_t& language) override;
  int16_t GetMinWindowExtent(bool vertical) override;
  int16_t GetTileWeight() override { return fBrowser != nullptr ? 2 : 1; }
  void DoZoom(bool smaller, bool alternate) override;
  bool CanEditText() override;
  bool DoMenuCommand(int16_t command) override;
  bool DoTabKey(bool forward) override;
  // Tab in an open blank of a pane: the answer is kept and the next blank
  // nearby opens (a beep when there is none). False without an open blank.
  bool TabToNextBlank(bool forward);
  TUserText* GetUserTextForItem(int16_t item) override;
  int16_t GetEntryExtraHeight() override;
  int16_t GetContentTop() override;
  void AddOrRemoveCondition(int16_t row, bool add, bool keepLayout, bool adjustHeight) override;
  void MarkEntryModified() override;
  void MarkEntryCurrent() override;
  // The extra rows' text in the theme colour of that kind.
  void RecolorExtraRows(int32_t colorKind);
  void NextSearchType() override;
  void SetSearchType(int32_t type, bool force, bool keepFocus) override;
  bool RunEntry(bool linked) override;
  void ApplyHistorySettings(int16_t language, int16_t field, bool scripture, bool alternative, bool flag) override;
  bool IsAltSearchKind() override;
  int16_t GetSearchField() override;
  void GetHistorySettings(int16_t& language, int16_t& field, bool& alternative) override;
  bool ShowsVerseReference() override { return fDisplayMode == 1; }
  bool ShowsHitsInPane(TProtoPane* pane) override { return true; }
  bool JoinsEntryLines() override { return true; }
  void SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) override;
  void SetModuleByName(const std::string& moduleName) override;
  void UpdateEntryLanguage(bool force) override;
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override;
  // The popups and row boxes of the entry area have their places here.
  void GetItemRect(int16_t item, Rect& r) override;
  // The panes' records in a saved window (tool_pane_records.cpp).
  void WritePaneInfo(TFile* file, bool& error) override;
  void ReadPaneInfo(int32_t paneCount, int32_t split, bool& error, TFile* file, int32_t version) override;
  // A search window is copied into a new search window of its tool
  // (helps_search_doc_state.cpp); other tool windows are not copied.
  void Duplicate() override;
  bool CanDuplicate() override;

  // ---- the panes: tool panes and notes panes under them (helps_main_doc_panes.cpp) ----
  // Kind 4 a notes pane (showing the notes file just opened for it), any
  // other kind a tool pane.
  void MakePane(int32_t kind, TProtoPane*& pane) override;
  // A tool pane (kind 2) is the window's tool itself; a notes pane's file is
  // looked up among the installed notes files only, and kept for MakePane.
  bool OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module) override;
  int32_t InitPane(TProtoPane* pane, int32_t moduleIndex, bool secondGroup, TProtoVersion* module,
                   double heightShare, double widthShare) override;
  // Into a pane of the target: a notes pane with the source's notes file,
  // position and sizes; a tool pane with the source's display settings.
  void ClonePane(TProtoPane* source, TProtoPane* pane, int32_t popupValue, double runningShare,
                 TProtoPaneDoc* target) override;
  // A link to a unit (-n: the first unit of article n) shows the whole tool
  // there, recorded in the go-to history.
  void ScrollPaneToUnit(TProtoPane* pane, int32_t value, int32_t unit) override;
  void SyncWithPane(bool force) override;
  // The go-to box names the article; the linked windows follow, each once.
  void ShowRefIndex(int32_t position, bool flag) override;
  // A verse of the tool's Scripture index in another module's numbering.
  void ConvertRefToModule(int32_t& verse, TProtoVersion* module, bool& error) override;
  // The panes start right of the contents browser.
  int16_t GetPaneAreaLeft() override;
  // Pictures of a tool pane follow that pane's own text size; notes panes
  // keep their display record's sizes.
  void GetHyperlinkInfo(TUserText* text, TObj* element, bool& lineSize, bool& noCount, int16_t& sizeCode,
                        int16_t& height, int16_t& width, TObj*& reference) override;
  void GetHyperlinkTarget(TUserText* text, TObj* element, int32_t penH, int32_t penV, int16_t& drawnWidth,
                          int32_t lineEnds) override;
  // A diagram embedded in a tool entry: its viewer is made once, kept in the
  // diagram record, and drawn in the text; its height follows the viewer's
  // zoom.
  void ShowHyperlinkPopup(TUserText* text, TObj* element, const PointF& p) override;
  int32_t GetObjectHeight(TObj* object) override;
  // The popup (item 10) that adds panes: the installed notes files, another
  // pane like the current one, and a new notes file.
  TControlItemInfo* GetNotesPopupInfo();
  void GetNotesPopupRect(Rect& r);
  void FillNotesPopup(TMenu* menu);
  void DoNotesPopupHit(const QuorvaEvent& event);
  // A notes pane under the tool for the named notes file; false when none
  // was added.
  bool AddNotesPane(const std::string& notesName, bool secondGroup);
  // Another pane beside the current one, showing what it shows.
  bool AddPaneLikeCurrent();
  // The notes file opened for the next notes pane MakePane makes.
  TProtoUserNotes* fNextNotesModule = nullptr;

  // ---- keys, texts, focus and menus (helps_main_doc_keys.cpp) ----
  // The entries write in the tool window's own entry font (its rows' size).
  bool GetOwnEntryFont(int16_t language, std::string& fontName, int16_t& size) override;
  // The browser's filter field (70) takes the window's focus like an item.
  void FocusControl(TControl* control, int16_t reason) override;
  bool GetFocusControl(TControl*& control) override;
  // Tool windows share one window-kind mask; the tool is marked among the
  // tools menu's entries so that a zone of tool windows names its tool.
  void ResetMenuFlags(bool propagate) override;
  void TextChanged(bool byTyping) override;
  void RebuildQuickEntry() override;
  // A typed key restyles the active entry in its field's script.
  void AfterKeyTyped(char16_t ch) override;
  void DoUndo() override;
  bool GetKeyboardLanguage(int16_t& language) override;
  // A point outside the active text but in an extra row's box finds that row.
  bool GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) override;
  bool IsLeftToRight(bool flag) override;
  void GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                   std::string& moduleName) override;
  void ResetGoToBar(bool reset) override;
  void UpdateGoToButtons(bool noRedraw) override;
  // Back to the whole tool (mode 1) at the reference the window stands on.
  void ResetSearchField() override;
  void GetModulePopupValue(TProtoPane* pane, int32_t& value) override;
  // The module popup's menu again (the installed tools changed), keeping
  // its title.
  void RebuildModulePopup();
  // The module popup's menu: the tools near this one in the library (the
  // user tools in a user-tool window), this tool checked.
  void FillModulePopup(TMenu* menu);
  // The tool chosen in the module popup takes the window's place.
  void ModulePopupChosen();
  // Each tool pane's title: the tool's title with the heading of the current
  // place when that fits, else the title alone.
  void UpdatePaneTitles();
  // The pane title with the current heading: "Title (Heading) ".
  std::u16string LongPaneTitle();
  // Whether the analytics button belongs in the window now.
  bool ShowsAnalyticsButton();
  // The text the window last searched for; the analytics work from it.
  std::string fLastSearchText;

  // ---- routines other parts call ----
  void SetSearchField(int16_t field, bool force);
  // Places the entry area's items again (after a change of size or rows).
  void LayOutEntryArea();
  // The active text's field and row (0: the main entry); false when the
  // active text is no entry.
  bool FindActiveEntry(int16_t& field, int16_t& row);
  void UpdateContentsBrowser(bool load);
  // The mouse moved to p (the window's view): the browser widens while the
  // mouse is over it, only in the active window and with "suppressautosize"
  // off (helps_main_doc_drag.cpp).
  void BrowserMouseMoved(bool flag, Point p);
  // Whether hover widening may run: the window is enabled and has a browser.
  bool CanAutoSizeBrowser();
  // Whether the window has room for the browser; on false the browser is
  // switched off (and, for want of room, the user told).
  bool CheckBrowserRoom(bool flag);
  void ToggleContentsBrowser(bool load);
  void UpdateScopeButton();
  void UpdateFlexButton();
  void UpdateFlexEnabled();
  void NextScope();

  // ---- the extra rows (tool_window_rows.cpp) ----
  // The box of row item (280 + n): the window's width less 87 at the left
  // and 54 at the right, 21 high, ending 12 above the entry area's bottom.
  void GetExtraRowRect(int16_t item, Rect& r);
  // The field and language of a new row: the first field neither the main
  // entry nor another row uses (1 when all are used).
  void DefaultRowField(int16_t& field, int16_t& language);
  // The row's field again by its name in the current tool; found false when
  // the tool lacks it.
  void LookUpFieldPopup(int16_t row, bool& found);

  // ---- tool facts ----
  int16_t GetNumFields() const;
  THelpWdListInfo* GetFieldInfo(int16_t field) const;
  bool IsScriptureField(int16_t field) const;
  int16_t FieldLanguage(int16_t field) const;
  std::string FieldName(int16_t field) const;
  // Negative when the tool has no sections.
  int16_t ToolArticleLevel() const;
  // The tool's articles are keyed to Scripture references (kind code 3).
  bool IsScriptureKeyed() const;
  // The verse the current article is keyed to; 0 when there is none.
  int32_t CurrentArticleVerse();
  // The entry prompt's index in list 403 (2 Scripture, 3 other).
  int16_t EntryPromptIndex() const;
  // The empty entry asks for what its field holds (list 403).
  void UpdateEntryPrompt();
  // The window's width for the browser's room (its model bounds).
  virtual int16_t GetWindowWidth();

  int16_t fField = 1;
  int16_t fDragLinkKind = 0;
  int16_t fBrowserWidth = kToolBrowserStartWidth;
  int16_t fScope = 1;
  Point fDragLinkOrigin{};
  bool fFlexSearch = false;
  bool fShowBrowser = false;
  std::unique_ptr<TToolsRange> fRanges;
  std::unique_ptr<TToolMultiField> fExtraEntries;
  std::unique_ptr<TObj> fBrowser;
  // The picture link under the mouse when a drag began (set by the window's
  // view) and the picture last read for a drag.
  int32_t fDragPictureNumber = 0;
  std::unique_ptr<TQuorvaPic> fDragPicture;
  // What the last picture drag showed under the pointer.
  TPictureDragImage fDragImage;
  // Whether the scope button is enabled for flexible search.
  bool fFlexEnabled = true;
  // Each row whose box the views own.
  bool fRowsWithControls = true;

 protected:
  void BuildEntryItems();
  void FitEntryPopup(int16_t item);
};
