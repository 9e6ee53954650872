#pragma once
// TBrowsingDoc: the entry document that pairs a side browser at the left
// with one large text display (the user-notes and search-all windows derive
// from it), its view with the divider between the two, and its print object.
// The same unit holds the search-history popup and the text-size step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_view.h"
#include "panes/printing/pane_print.h"

class TBrowsingDocPrint;
class TMenu;
class THistory;
class TNewBrowser;
class TNewBrowserView;
class TUserTextGrp;
struct RGBColor;

// Items of a browsing window.
enum : int16_t {
  kBrowseHistoryItem = 1,
  kBrowseSearchPopupItem = 2,
  kBrowseFieldPopupItem = 3,
  kToggleBrowserItem = 600,
  kBrowseSmallerItem = 604,
  kBrowseLargerItem = 605,
  kBrowseActionItem = 606,
  kBrowseHeadingItem = 607,
  kBrowseTextItem = 620,
  kBrowseScrollBarItem = 1002,
};

// Tracking kind of the divider drag between browser and text.
inline constexpr int16_t kBrowserDividerTracking = 26;
// The narrowest the browser may be: user-notes window / others.
inline constexpr int16_t kNotesBrowserMinWidth = 80;
inline constexpr int16_t kBrowserMinWidth = 160;
// Alert (7500, 73): the window is too narrow for the browser.
inline constexpr int16_t kBrowserAlertList = 7500;
inline constexpr int16_t kBrowserTooNarrowAlert = 73;

class TBrowsingDoc : public TEntryDoc {
 public:
  // docKind is the subclass's document kind (9 user notes, 15 search all).
  TBrowsingDoc(TQuorvaModel* owner, int16_t docKind, bool firstFlag, bool restoring, bool browserShown);
  ~TBrowsingDoc() override;
  std::string ClassName() const override { return "TBrowsingDoc"; }

  // ---- what the subclasses give meaning to ----
  virtual void RefreshTextDisplay(bool flag1, bool flag2, int32_t value1, int32_t value2);
  virtual void SyncFieldPopup(bool force) {}
  virtual void ExportCurrentEntry(TDocument* target) {}
  virtual int32_t CountTitleEntries(const std::string& macTitle) { return 0; }
  virtual void GetCurrentHitInfo(std::string& moduleName, int16_t& language, int32_t& range, int32_t& start,
                                 int32_t& index) {}
  virtual bool HasMarkedEntries(int32_t first, int32_t last, RGBColor& colour) { return false; }
  // The module of search-all result n; the search-all window answers it from
  // its result index.
  virtual TObj* GetResultModule(int32_t n, bool& failed) {
    failed = true;
    return nullptr;
  }
  // A note of the window's notes file changed (the user-notes window, kind
  // 9): it reloads keeping its scroll position, and selects the verse's row
  // when the note was added.
  virtual void ReloadNotes(TObj* notes, int32_t verse, TObj* module, bool added) {}
  // The end value the text display holds (the last entry it can show).
  virtual int32_t GetDisplayEndValue() { return fHighestDisplayEntry; }

  // ---- overrides ----
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  int16_t GetMinWindowExtent(bool flag) override;
  void SelectNextPane(bool backward, bool toText) override;
  bool ShowsHoverInfo() override;
  void DoUndo() override;
  void GetFindReplaceSupport(bool& canFind, bool& canReplace) override;
  void FindText(const std::u16string& text, int32_t options, bool backwards) override;
  TUserText* GetUserTextForItem(int16_t item) override;
  void GetHistorySettings(int16_t& setting1, int16_t& setting2, bool& alternative) override;
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override;

  // ---- other operations ----
  void ToggleBrowser(bool show);
  void UpdateBrowserButton();
  bool UsesLiteralSearch();
  int32_t GetEntryOffset(int32_t unit);
  void InitBrowserWidth();
  int16_t MinBrowserWidth();
  // The heading (item 607), sized to fit.
  void SetHeading(const std::u16string& heading);
  const std::u16string& Heading() const { return fHeading; }
  // Tells the linked documents the current position.
  void NotifyLinkedDocs();
  // The window's width the browser must fit in.
  virtual int32_t GetWindowWidth();

  // ---- fields, in the order the document keeps them ----
  int32_t fBrowseKind = 1;
  int16_t fBrowserWidth = 0;
  int16_t fTextSizeIndex = 8;
  int16_t fSizeValue = 12;
  int32_t fSubclassValue1 = 1;
  int32_t fSubclassValue2 = 1;
  TObj* fSubclassRef = nullptr;
  std::unique_ptr<TObj> fResultIndex;
  std::unique_ptr<TObj> fSecondObject;
  TNewBrowser* fBrowser = nullptr;  // owned; freed by the destructor
  TUserTextGrp* fTextDisplay = nullptr;  // the subclass's
  bool fLinkTest = false;
  bool fBrowserShown = false;
  bool fLiteral = false;
  bool fResearchLiteral = false;
  // Whether the last mouse-down in the text display hit a link (the view's).
  bool fLastPressHitLink = false;
  int32_t fHighestDisplayEntry = 0;

 private:
  void CreateControls();
  std::u16string fHeading;
};

class TBrowsingDocView : public TEntryDocView {
 public:
  TBrowsingDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  ~TBrowsingDocView() override;
  std::string ClassName() const override { return "TBrowsingDocView"; }

  void SetupControls() override;
  void PlaceScrollBars() override;
  void ArrangeItems() override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  bool HitTestDivider(int16_t& kind, Point p) override;
  bool GetClickedDocument(Point p, TQuorvaModel*& document) override;
  void ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                      bool& cont) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;
  void Activate(bool active) override;

  void GetHeaderRect(Rect& r);
  void GetTextRect(Rect& r);
  void GetBrowserRect(Rect& r);
  void GetDividerRect(Rect& r);
  void ArrangeAreas();
  TBrowsingDoc* BrowsingDoc();

  TBrowsingDoc* fDocument = nullptr;
  TNewBrowserView* fBrowserView = nullptr;
  int16_t fDragStart = 0;
  Rect fDividerLimits;
  int32_t fLinkHit = 0;
  int32_t fLinkKind = 0;
  int32_t fLinkStart = 0;
  int32_t fLinkEnd = 0;
};

class TBrowsingDocPrint : public TPanePrint {
 public:
  using TPanePrint::TPanePrint;
  std::string ClassName() const override { return "TBrowsingDocPrint"; }
  bool PrintsPaneTitles() override { return false; }
};

// ---- the search-history popup ----

// One row of the popup.
struct THistoryMenuRow {
  std::u16string text;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  bool operator==(const THistoryMenuRow&) const = default;
};
// The rows of the popup over the history's entries (see FillHistoryMenu).
std::vector<THistoryMenuRow> HistoryMenuRows(const std::vector<std::u16string>& entries, bool optionsEnabled,
                                             bool withOptions, bool option);
// Fills the menu from the history; entries are shown as text.
void FillHistoryMenu(TMenu* menu, const THistory* history, bool optionsEnabled, bool withOptions, bool option);
// What the chosen row c (item 1's value) does, with count history entries.
enum class EHistoryChoice { kNone, kOption, kClear, kRecall };
EHistoryChoice ClassifyHistoryChoice(int32_t chosen, int32_t count, bool& firstOption);
// Carries out item 1's choice on the document and resets item 1.
void DoHistoryMenuChoice(TEntryDoc* document, bool& optionChosen, bool& firstOption);

// Steps a text-size index (1..9, 1..19 when wide); false when unchanged.
bool StepSizeIndex(bool increase, bool wide, int16_t& index);

// Registers the side browser's view class with the application.
void InstallBrowsingViews();
