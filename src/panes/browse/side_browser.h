#pragma once
// The side browser of a browsing document: a tree of groups (one per module
// or result set) and leaves that stand for the document's entries (notes,
// result rows). The model knows the selected entry; the document fills the
// tree and hears back through its virtual operations.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/hybrid.h"

class TBrowsingDoc;
class TNewBrowser;
class TNewBrowserView;
class TObj;
class TQuorvaPic;
class TTriangleIcon;

// The browser's view kind, mapped to TNewBrowserView by the application.
inline constexpr int16_t kNewBrowserViewKind = 2510;
// The browser view's vertical scroll bar.
inline constexpr int16_t kBrowserScrollBarItem = 1000;
// Show-more pairs: button 2 g + 18, its text 2 g + 19 for group g.
inline constexpr int16_t kFirstMoreItem = 20;
inline constexpr int16_t kLastMoreItem = 98;
// A limited group shows this many children once it passes kLimitedGroupMax.
inline constexpr int32_t kLimitedGroupShown = 5;
inline constexpr int32_t kLimitedGroupMax = 6;
// A click on a show-more row shows this many more.
inline constexpr int32_t kShowMoreStep = 10;
// Layout origin and the strips of the view.
inline constexpr float kBrowserLayoutLeft = 24;
inline constexpr int16_t kBrowserContentTop = 8;
inline constexpr int16_t kBrowserScrollBarWidth = 16;

inline int16_t MoreButtonItem(int32_t group) { return static_cast<int16_t>(2 * group + 18); }
inline int16_t MoreTextItem(int32_t group) { return static_cast<int16_t>(2 * group + 19); }

// One node; its items are its children in display order, owned by it.
class TBrowserNode : public TObjectArray {
 public:
  TBrowserNode(TNewBrowser* browser, TBrowserNode* parent, const std::u16string& label,
               const std::u16string& displayText, bool expandable, bool showsIcon, bool textModule);
  ~TBrowserNode() override;
  std::string ClassName() const override { return "TBrowserNode"; }

  void MakeExpandable();
  // Child n, nil outside 1..count.
  TBrowserNode* GetChild(int32_t n) const;
  // Appends a child owned by this node (the caller keeps fShown).
  void AddChild(TBrowserNode* child);
  void ClearSelection();
  // True on the selected leaf, or on the collapsed node that hides it.
  bool HoldsSelection() const;
  // The entry of the first leaf below (following first children).
  int32_t FirstLeafEntry() const;
  bool IsLeaf() const { return !fExpandable; }
  void MakeTriangles();

  TNewBrowser* fBrowser = nullptr;
  TBrowserNode* fParent = nullptr;
  int32_t fShown = 0;
  int32_t fShowMoreIndex = 0;
  int32_t fEntry = 0;
  TQuorvaPic* fIcon = nullptr;  // borrowed from the picture cache
  // The disclosure triangle's two pictures, on expandable nodes only.
  std::unique_ptr<TTriangleIcon> fOpenTriangle;
  std::unique_ptr<TTriangleIcon> fClosedTriangle;
  PointF fPosition{};
  std::u16string fLabel;
  std::u16string fDisplayText;
  bool fExpandable = false;
  bool fShowsIcon = false;
  bool fTextModule = false;
  bool fExpanded = false;
  bool fSelected = false;
  bool fIconLoaded = false;
};

class TNewBrowser : public TQuorvaHybrid {
 public:
  explicit TNewBrowser(TBrowsingDoc* document);
  ~TNewBrowser() override;
  std::string ClassName() const override { return "TNewBrowser"; }
  int16_t GetViewKind() override { return kNewBrowserViewKind; }

  TBrowserNode* AddGroup(const std::u16string& label, bool limited);
  TBrowserNode* GetGroup(int32_t n) const;
  int32_t GroupCount() const { return fGroups.Count(); }
  TNewBrowserView* GetBrowserView() const;
  void ClearNodes();
  // Adds a leaf of an entry under a node; a limited group gets its show-more
  // pair when it passes six children. Raises the highest entry.
  TBrowserNode* AddLeaf(TBrowserNode* parent, const std::u16string& label, const std::u16string& text,
                        int32_t entry, bool textModule);

  int32_t GetCurrentEntry() const { return fCurrentEntry; }
  void SelectEntry(int32_t entry);
  void StepEntry(bool backwards);
  bool FindEntryNode(int32_t entry, TBrowserNode*& node, bool& shown) const;

  virtual void SelectNode(TBrowserNode* node, bool refresh);
  virtual void UpdateHeading(TBrowserNode* node, bool scroll);
  virtual void OpenLeafEntry(int32_t entry, bool flag) {}

  // Row height r from setting "browserfontsize".
  static int16_t RowHeightFromSettings();
  void LayoutNodes(int16_t rowHeight);
  int32_t CountRows() const;
  void ClearSelection();
  void UpdateMoreButtons();
  // Expands or collapses the node (Alt: also the selected expandable children).
  void SetExpanded(TBrowserNode* node, bool expand, bool alt);
  // The show-more row of group g was clicked.
  void ShowMore(int32_t group);

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void GetItemRect(int16_t item, Rect& r) override;
  int16_t GetColumnWidth(int16_t scrollItem) override;
  int32_t GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;

  // Entries are 32-bit: a 16-bit current entry wrapped past 32767.
  int32_t fCurrentEntry = 0;
  int32_t fHighestEntry = 0;
  TBrowsingDoc* fDocument = nullptr;
  TObjectArray fGroups;

 private:
  void FreeGroups();
  void LayoutChildren(TBrowserNode* node, PointF& p, float r);
};
