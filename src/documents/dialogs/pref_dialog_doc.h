#pragma once
// The frame of the preferences window: one item-list page per group of
// settings, a list of the pages' titles, a search over the texts of all
// pages' items, and one OK that validates every page before any is saved.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "documents/dialogs/dialog_doc.h"

class TDitl;

inline constexpr int16_t kPrefDialogDocKind = 67;
inline constexpr int16_t kPrefOkItem = -1;
inline constexpr int16_t kPrefCancelItem = -2;
inline constexpr int16_t kPrefPageListItem = -3;
inline constexpr int16_t kPrefSearchFieldItem = -4;
inline constexpr int16_t kPrefSearchClearItem = -5;
inline constexpr int16_t kPrefResultsItem = -6;
inline constexpr int16_t kPrefResultsScrollItem = -7;

// The search index: names sorted ignoring case, each with the page and item
// that gave it. The first page and item that give a name keep it.
class TPrefNamesList : public TObj {
 public:
  void AddEntry(const std::u16string& text, int16_t page, int16_t item);
  int32_t Count() const { return static_cast<int32_t>(fNames.size()); }
  // 1-based; empty outside 1..Count.
  void GetName(int32_t i, std::u16string& text) const;
  // 1-based position, 0 when absent (ignoring case).
  int32_t IndexOf(const std::u16string& text) const;
  bool GetTarget(int32_t i, int16_t& page, int16_t& item) const;

 private:
  std::vector<std::u16string> fNames;
  std::vector<std::pair<int16_t, int16_t>> fTargets;
};

// A name matches when it, or the rest of it after any blank or punctuation,
// begins with the search text ignoring case and diacritics.
bool PrefNameMatches(const std::u16string& name, const std::u16string& search);

// The page shown last, for the next opening (1 at program start).
extern int16_t gLastPrefPage;
class TPrefDialogDoc;
// The open preferences window (one at a time); its destructor clears it.
extern TPrefDialogDoc* gOpenPrefDialog;
// Creation type codes whose controls never enter the search index.
bool IsUnsearchableControlCode(int32_t code);
// The row drag's cursor: 201 over the rows that take the drop, else 134.
int16_t PrefRowDragCursor(const Rect& dragArea, Point p);
inline constexpr int16_t kPrefRowDragKind = 20;

class TPrefDialogDoc : public TDialogDoc {
 public:
  explicit TPrefDialogDoc(TQuorvaModel* owner);
  // Opens the frame in its own captioned window titled by entry
  // (titleList, titleIndex), on the page of pageKey, with the search field
  // focused.
  static void Open(TPrefDialogDoc* dialog, int16_t titleList, int16_t pageKey, int16_t titleIndex);
  ~TPrefDialogDoc() override;
  // Pages, the frame's buttons and the initial page: page key k selects the
  // page whose list id is k; 0 selects the page shown last.
  void OpenFrame(int16_t pageKey);

  // The application's preferences dialog makes its pages here (NewDitl of
  // each page with this document as owner, then AppendSubModel).
  virtual void CreatePages() {}

  int16_t GetDocKind() override { return kPrefDialogDocKind; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  // OK and Cancel at the bottom right, help at the bottom left.
  void LayoutFrame();
  bool CancelsOnEscape() override { return true; }
  void LayoutWindow() override;
  int16_t GetColumnWidth(int16_t item) override { return item == kPrefResultsItem ? 10 : 1; }
  bool AllowListSelectionChange(int16_t item) override;
  bool AcceptDialog() override;
  void ContentChanged() override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoDefaultButton() override;
  void DoCancel(bool& handled) override;
  // In the search field, left and right edit the field; up and down walk the
  // results when shown, else only ask whether the page may change.
  void DoCursorKey(int16_t key, bool shift, bool option) override;
  bool UsesModule(TObj* module, bool flag) override;
  // The module or module number one of the open pages holds.
  bool HoldsModule(TObj* module, int32_t number);
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  // Row drags inside a page (kind 20); other drags as the document's.
  void DragAdjustCursor(Point p) override;
  bool MakeDragImage(TDragRef drag, int16_t kind, Point p) override;
  void DragOver(TDragRef drag, int32_t item, Point p) override;
  void Drop(TDragRef drag, int32_t item, Point p) override;
  std::string ClassName() const override { return "TPrefDialogDoc"; }

  int32_t PageCount() const;
  TDitl* Page(int32_t n) const;
  // Builds the index at the first search.
  TPrefNamesList* SearchIndex();
  // The names the search text finds, in index order.
  std::vector<std::u16string> FindResults(const std::u16string& search);
  // The results for the search field's text; active only while the field
  // has the focus and holds text.
  void UpdateSearchResults();
  void UpdateSearchResultsFor(const std::u16string& text, bool fieldFocused);
  // Shows the page and item a result name points to; false when it points nowhere.
  bool ChooseResult(const std::u16string& name);
  // The result row the quick entry has selected (the first when none).
  std::u16string ChosenResult();

  // The insertion band of a row drag: erase and draw bands (empty when none).
  void DragRowOver(Point p, bool leaving, Rect& erase, Rect& draw);

  int32_t fSearchHitItem = 0;
  int16_t fDragRow = 0;
  int16_t fDropMarkRow = 0;
  int16_t fLastDragRow = 0;
  Rect fDragRowRect;
  Rect fDragArea;
  TPrefNamesList* fSearchIndex = nullptr;
  TObj* fHeldModule1 = nullptr;
  TObj* fHeldModule2 = nullptr;
  int32_t fHeldModuleNumber = 0;
  // The results list is showing (the search is active and found something).
  bool fResultsShown = false;
  std::vector<std::u16string> fResults;

 private:
  Rect RowBand(int16_t row) const;
  void AddControlText(TControl* control, int16_t page, int16_t item);
  // Makes a frame item built in code (once) and shows or hides it.
  void MakeFrameItem(int16_t item, const Rect& r, bool shown);
};
