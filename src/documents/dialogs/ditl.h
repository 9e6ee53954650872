#pragma once
// The item list of one dialog, or of one page of a multi-page dialog: built
// from a dialog layout, one control per entry, with almost every item event
// passed on to the owning dialog document.

#include <cstdint>
#include <string>

#include "framework/documents/hybrid.h"

class TControl;
class TDocument;
class TDialogDoc;
class TDictOfControlItemInfo;
class TObj;

// The view kind of an item list's main view.
inline constexpr int16_t kDitlViewKind = 72;
// Item kinds an item list knows beyond the control descriptions' own.
inline constexpr int32_t kDitlHelpButtonKind = 9999;
inline constexpr int32_t kDitlSeparatorKind = 10001;
inline constexpr int16_t kHelpButtonItem = -999;

class TDitl : public TQuorvaHybrid {
 public:
  // Sets the fields only; Build reads the layout. C++ does not dispatch to a
  // subclass from a base constructor, so the items are made afterwards (see
  // NewDitl).
  TDitl(int16_t ditlId, int16_t titleList, int16_t titleIndex, TDocument* owner, bool useDefaultFont,
        bool noInitialFocus);
  ~TDitl() override;
  // Reads the layout, makes the controls and sizes the main view.
  void Build();

  // Page hooks.
  virtual void InitDitl() {}
  virtual void CancelChanges() {}
  virtual void AdjustItemInfo(int16_t item, TControlItemInfo* info);
  virtual void AdjustItemKind(int16_t item, int32_t& kind);
  virtual void AddSearchEntries(int16_t page, int16_t item, TObj* searchIndex) {}
  virtual void ShowSearchHit(int16_t item, const std::u16string& text) {}
  virtual bool IsItemSearchable(int16_t item) { return true; }
  virtual void TextChanged(bool typing) {}
  virtual void ItemsChanged();
  virtual bool MouseDown(const QuorvaEvent& event, bool flag, bool& handled, bool& focusChanged, Point p);
  virtual bool ValidateItems() { return true; }
  virtual bool SaveItems();
  virtual void TrackDrag(Point p) {}

  int16_t GetViewKind() override { return kDitlViewKind; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;
  void DoFocusItem(int16_t item, int16_t reason) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void ItemMenuCancelled(int16_t item) override;
  int16_t GetLineHeight() override;
  int32_t GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) override;
  bool ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) override;
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  void ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) override;
  bool AllowListSelectionChange(int16_t item) override;
  std::string ClassName() const override { return "TDitl"; }

  void EnsureInitialized();
  void ApplyItemFont(bool keep);
  void SaveDrawState();
  void RestoreDrawState();
  bool FindFocusControl(TControl*& control);
  void FitToItems(bool contentOnly);
  bool FocusNextItem(bool backwards, bool reasonFlag);
  void HandleCursorKey(int16_t key, bool modifiers, bool flag);

  TDocument* fOwner = nullptr;
  int16_t fDitlId = 0;
  int16_t fHelpTopic = 0;
  int32_t fWidth = 100;
  int32_t fHeight = 100;
  int16_t fItemCount = 0;
  int16_t fTitleList = 0;
  int16_t fTitleIndex = 0;
  TDictOfControlItemInfo* fItemInfos = nullptr;
  bool fUseDefaultFont = false;
  bool fNoInitialFocus = false;
  bool fChanged = false;
  bool fInitialized = true;
  bool fInPopover = false;

 private:
  struct BuildState;
  void LoadItems(int16_t id);
  void BuildItem(int16_t item, int32_t kind, Rect r, const std::string& text, BuildState& state);
  TDialogDoc* DialogOwner() const;
  int32_t fDrawStateDepth = 0;
};

// Makes and builds an item list (or page) of type T.
template <class T, class... Args>
T* NewDitl(Args&&... args) {
  T* ditl = new T(static_cast<Args&&>(args)...);
  ditl->Build();
  return ditl;
}

// Ideal size by sizing mode: 1 keeps the centre, 2 the left side, 3 the
// right side (SizeItemToIdeal itself takes an alignment).
void SizeItemToIdealMode(TQuorvaView* view, int32_t item, int16_t mode);

// The item after (or before) item `from` among 1..count whose control takes
// the keyboard focus, wrapping round; `from` itself when there is none.
int16_t GetNextFocusRingItem(TQuorvaView* view, int16_t from, int16_t count, bool backwards);
