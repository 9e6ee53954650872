#include "panes/browse/side_browser.h"

#include <algorithm>
#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "controls/button_controls.h"
#include "controls/control_factory.h"
#include "framework/documents/item_operations.h"
#include "framework/services/module_titles.h"
#include "panes/browse/browsing_doc.h"
#include "panes/browse/side_browser_view.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/services/alerts.h"
#include "platform/windows/view.h"

namespace {

constexpr int16_t kMoreIcon = 702;
constexpr int16_t kMoreTitleList = 8300;
constexpr int16_t kMoreTitleIndex = 52;
constexpr int16_t kHeadingCountList = 400;
constexpr int16_t kHeadingCountIndex = 184;
constexpr int32_t kBrowserFallbackFontSize = 10;

int32_t RoundHalfAway(float x) { return static_cast<int32_t>(std::lround(x)); }

// Walks the tree for an entry (see FindEntryNode); stops at the first node
// whose entry reaches the target.
bool WalkForEntry(const TObjectArray& list, int32_t shownCount, int32_t entry, TBrowserNode*& candidate,
                  bool& shown) {
  for (int32_t n = 1; n <= list.Count(); ++n) {
    auto* node = static_cast<TBrowserNode*>(list.Get(n));
    if (node == nullptr) continue;
    if (node->fEntry > 0 && node->fEntry <= entry) {
      candidate = node;
      shown = n <= shownCount;
    }
    if (node->fEntry >= entry) return true;
    if (node->fExpandable && node->fEntry < entry && WalkForEntry(*node, node->fShown, entry, candidate, shown))
      return true;
  }
  return false;
}

int32_t SubtreeRows(const TBrowserNode& node) {
  int32_t rows = 0;
  for (int32_t n = 1; n <= std::min(node.fShown, node.Count()); ++n) {
    const TBrowserNode* child = node.GetChild(n);
    ++rows;
    if (child->fExpanded) rows += SubtreeRows(*child);
    if (child->fShown < child->Count()) ++rows;
  }
  return rows;
}

}  // namespace

// ---- TBrowserNode ----

TBrowserNode::TBrowserNode(TNewBrowser* browser, TBrowserNode* parent, const std::u16string& label,
                           const std::u16string& displayText, bool expandable, bool showsIcon, bool textModule)
    : fBrowser(browser),
      fParent(parent),
      fLabel(label),
      fDisplayText(displayText),
      fExpandable(expandable),
      fShowsIcon(showsIcon),
      fTextModule(textModule),
      fExpanded(expandable) {
  if (expandable) MakeTriangles();
}

TBrowserNode::~TBrowserNode() {
  FreeAll();
  if (fShowMoreIndex > 0 && fBrowser != nullptr)
    if (TQuorvaView* view = fBrowser->GetView()) {
      ::RemoveItem(view, MoreButtonItem(fShowMoreIndex));
      ::RemoveItem(view, MoreTextItem(fShowMoreIndex));
    }
}

void TBrowserNode::MakeTriangles() {
  fOpenTriangle = std::make_unique<TTriangleIcon>(false);
  fClosedTriangle = std::make_unique<TTriangleIcon>(false);
}

void TBrowserNode::MakeExpandable() {
  if (fExpandable) return;
  MakeTriangles();
  fExpandable = true;
}

TBrowserNode* TBrowserNode::GetChild(int32_t n) const {
  if (n < 1 || n > Count()) return nullptr;
  return static_cast<TBrowserNode*>(Get(n));
}

void TBrowserNode::AddChild(TBrowserNode* child) { Add(child); }

void TBrowserNode::ClearSelection() {
  fSelected = false;
  for (int32_t n = 1; n <= Count(); ++n) GetChild(n)->ClearSelection();
}

bool TBrowserNode::HoldsSelection() const {
  if (!fExpandable) return fSelected;
  if (fExpanded) return false;
  for (int32_t n = 1; n <= std::min(fShown, Count()); ++n)
    if (GetChild(n)->HoldsSelection()) return true;
  return false;
}

int32_t TBrowserNode::FirstLeafEntry() const {
  const TBrowserNode* node = this;
  while (node->fExpandable && node->Count() > 0) node = node->GetChild(1);
  return node->fEntry;
}

// ---- TNewBrowser ----

TNewBrowser::TNewBrowser(TBrowsingDoc* document)
    : TQuorvaHybrid(document, kNewBrowserViewKind), fDocument(document) {
  if (document != nullptr) document->fBrowser = this;
  if (TNewBrowserView* view = GetBrowserView()) view->AttachBrowser(this);
}

TNewBrowser::~TNewBrowser() {
  FreeGroups();
  if (fDocument != nullptr && fDocument->fBrowser == this) fDocument->fBrowser = nullptr;
}

void TNewBrowser::FreeGroups() {
  // Nodes remove their show-more controls from the view as they go.
  fGroups.FreeAll();
}

TBrowserNode* TNewBrowser::AddGroup(const std::u16string& label, bool limited) {
  auto* group = new TBrowserNode(this, nullptr, label, u"", true, limited, false);
  fGroups.Add(group);
  return group;
}

TBrowserNode* TNewBrowser::GetGroup(int32_t n) const {
  if (n < 1 || n > fGroups.Count()) return nullptr;
  return static_cast<TBrowserNode*>(fGroups.Get(n));
}

TNewBrowserView* TNewBrowser::GetBrowserView() const { return dynamic_cast<TNewBrowserView*>(GetView()); }

void TNewBrowser::ClearNodes() {
  fCurrentEntry = 0;
  FreeGroups();
}

TBrowserNode* TNewBrowser::AddLeaf(TBrowserNode* parent, const std::u16string& label, const std::u16string& text,
                                   int32_t entry, bool textModule) {
  if (parent == nullptr) return nullptr;
  auto* leaf = new TBrowserNode(this, parent, label, text, false, false, textModule);
  leaf->fEntry = entry;
  parent->AddChild(leaf);
  fHighestEntry = std::max(fHighestEntry, entry);
  const bool limited = parent->fParent == nullptr && parent->fShowsIcon;
  if (limited && parent->Count() > kLimitedGroupMax) {
    if (parent->fShowMoreIndex == 0) {
      int32_t g = 0;
      fGroups.Find(parent, 0, g);
      parent->fShowMoreIndex = g;
      parent->fShown = kLimitedGroupShown;
      if (TQuorvaView* view = GetView(); view != nullptr && g > 0 && MoreTextItem(g) <= kLastMoreItem) {
        CreateItemControl(view, MoreButtonItem(g));
        CreateItemControl(view, MoreTextItem(g));
      }
    }
  } else {
    parent->fShown = parent->Count();
  }
  return leaf;
}

void TNewBrowser::ClearSelection() {
  for (int32_t n = 1; n <= fGroups.Count(); ++n) GetGroup(n)->ClearSelection();
}

void TNewBrowser::SelectNode(TBrowserNode* node, bool refresh) {
  if (node == nullptr) return;
  ClearSelection();
  TBrowserNode* leaf = node;
  while (leaf->fExpandable && leaf->Count() > 0) leaf = leaf->GetChild(1);
  leaf->fSelected = true;
  fCurrentEntry = leaf->fEntry;
  if (refresh && fDocument != nullptr) fDocument->RefreshTextDisplay(false, true, 0, 0);
  UpdateHeading(node, true);
}

bool TNewBrowser::FindEntryNode(int32_t entry, TBrowserNode*& node, bool& shown) const {
  node = nullptr;
  shown = false;
  TBrowserNode* candidate = nullptr;
  const bool stopped = WalkForEntry(fGroups, fGroups.Count(), entry, candidate, shown);
  node = candidate;
  return stopped && candidate != nullptr;
}

void TNewBrowser::SelectEntry(int32_t entry) {
  TBrowserNode* node = nullptr;
  bool shown = false;
  if (FindEntryNode(entry, node, shown) && !(node->fSelected && fCurrentEntry == entry)) SelectNode(node, false);
  if (fDocument != nullptr) fDocument->NotifyLinkedDocs();
}

void TNewBrowser::StepEntry(bool backwards) {
  if (fCurrentEntry == 0) return;
  int32_t entry = fCurrentEntry;
  while (true) {
    entry += backwards ? -1 : 1;
    if (entry < 1 || entry > fHighestEntry) return;
    TBrowserNode* node = nullptr;
    bool shown = false;
    if (FindEntryNode(entry, node, shown) && shown && node->fEntry == entry) {
      SelectNode(node, false);
      return;
    }
  }
}

void TNewBrowser::UpdateHeading(TBrowserNode* node, bool scroll) {
  if (node == nullptr) return;
  TBrowserNode* group = node;
  while (group->fParent != nullptr) group = group->fParent;
  std::string title;
  GetModuleTitle(UStrToMacRoman(group->fLabel), title);
  const int32_t count = fDocument != nullptr ? fDocument->CountTitleEntries(title) : 0;
  std::u16string heading = MacRomanToUStr(title);
  if (count > 1) {
    std::u16string counted = AnsiToUStr(std::to_string(count));
    GetListStringWithParam(kHeadingCountList, kHeadingCountIndex, counted);
    heading += u" (" + counted + u")";
  }
  if (fDocument != nullptr) fDocument->SetHeading(heading);
  if (scroll)
    if (TNewBrowserView* view = GetBrowserView()) view->ScrollToNode(node);
}

int16_t TNewBrowser::RowHeightFromSettings() {
  int32_t size = 0;
  GetListedSize(static_cast<int16_t>(GetIntSetting(kSettingBrowserFontSize)), size);
  // Without the size list the rows would collapse to nothing.
  if (size <= 0) size = kBrowserFallbackFontSize;
  return static_cast<int16_t>(RoundHalfAway(1.4f * static_cast<float>(size)));
}

void TNewBrowser::LayoutChildren(TBrowserNode* node, PointF& p, float r) {
  const float h0 = static_cast<float>(RoundHalfAway(p.h));
  for (int32_t n = 1; n <= node->Count(); ++n) {
    TBrowserNode* child = node->GetChild(n);
    child->fPosition = p;
    if (child->fExpandable) child->fPosition.h += r;
    if (n <= node->fShown) p.v += r;
    if (child->fExpanded) {
      p.h += r;
      LayoutChildren(child, p, r);
    }
    p.h = h0;
  }
}

void TNewBrowser::LayoutNodes(int16_t rowHeight) {
  const float r = rowHeight;
  PointF p{kBrowserLayoutLeft, 0};
  for (int32_t g = 1; g <= fGroups.Count(); ++g) {
    TBrowserNode* group = GetGroup(g);
    group->fPosition = p;
    p.v = static_cast<float>(RoundHalfAway(p.v)) + r;
    if (group->fExpanded) {
      LayoutChildren(group, p, r);
      if (group->Count() > group->fShown) p.v += r;
    }
    p.v += r;
  }
}

int32_t TNewBrowser::CountRows() const {
  int32_t rows = 0;
  for (int32_t g = 1; g <= fGroups.Count(); ++g) {
    const TBrowserNode* group = GetGroup(g);
    ++rows;
    if (group->fExpanded) rows += SubtreeRows(*group);
    if (g < fGroups.Count()) ++rows;
    if (group->fShown < group->Count()) ++rows;
  }
  return rows;
}

void TNewBrowser::SetExpanded(TBrowserNode* node, bool expand, bool alt) {
  if (node == nullptr) return;
  node->fExpanded = expand;
  if (node->fParent == nullptr && node->fShowsIcon) {
    if (!expand)
      node->fShown = 0;
    else if (node->Count() > kLimitedGroupMax && fGroups.Count() > 1)
      node->fShown = kLimitedGroupShown;
    else
      node->fShown = node->Count();
  } else {
    node->fShown = node->Count();
  }
  if (expand && alt)
    for (int32_t n = 1; n <= std::min(node->fShown, node->Count()); ++n) {
      TBrowserNode* child = node->GetChild(n);
      if (child->fExpandable && child->HoldsSelection()) SetExpanded(child, true, true);
    }
}

void TNewBrowser::ShowMore(int32_t group) {
  TBrowserNode* node = GetGroup(group);
  if (node == nullptr) return;
  node->fShown = std::min(node->fShown + kShowMoreStep, node->Count());
  if (TQuorvaView* view = GetView()) view->ArrangeControls();
  if (fDocument != nullptr) fDocument->RefreshTextDisplay(true, true, 0, 0);
}

void TNewBrowser::UpdateMoreButtons() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  for (int32_t g = 1; g <= fGroups.Count(); ++g) {
    TBrowserNode* group = GetGroup(g);
    if (group->fShowMoreIndex <= 0) continue;
    const bool show = group->fExpanded && group->fShown < group->Count();
    for (int16_t item : {MoreButtonItem(group->fShowMoreIndex), MoreTextItem(group->fShowMoreIndex)}) {
      ResetItem(item, view);
      ShowItem(view, item, show);
    }
  }
}

TControlItemInfo* TNewBrowser::GetItemInfo(int16_t item) {
  if (item >= kFirstMoreItem && item <= kLastMoreItem) {
    const int32_t g = (item - 18) / 2;
    const bool button = item % 2 == 0;
    TControlItemInfo* info = nullptr;
    if (button) {
      auto* icon = new TIconItemInfo();
      icon->fIconNum = kMoreIcon;
      icon->fWidth = 20;
      icon->fName = "moreBtn" + std::to_string(g);
      icon->fSide = kPlaceBottom;
      icon->fOffsetH = 24;
      info = icon;
    } else {
      auto* text = new TStaticTextItemInfo();
      text->fWidth = 300;
      text->fTextListID = kMoreTitleList;
      text->fTextIndex = kMoreTitleIndex;
      text->fPlaceItem = MoreButtonItem(g);
      text->fSide = kPlaceRight;
      text->fOffsetH = 3;
      text->fOffsetV = -2;
      info = text;
    }
    info->SetTitleAndHelpRef(kMoreTitleList, kMoreTitleIndex);
    if (button) GetItemRect(item, info->fPlaceRect);
    return info;
  }
  if (item == kBrowserScrollBarItem) return new TScrollControlItemInfo(1026);
  return TQuorvaHybrid::GetItemInfo(item);
}

void TNewBrowser::GetItemRect(int16_t item, Rect& r) {
  r = Rect{};
  if (item < kFirstMoreItem || item > kLastMoreItem) return;
  TNewBrowserView* view = GetBrowserView();
  TBrowserNode* group = GetGroup((item - 18) / 2);
  if (view == nullptr || group == nullptr || group->fShown < 1) return;
  // The row of the group's last shown child, from the group's left side.
  view->GetRowRect(group->GetChild(std::min(group->fShown, group->Count())), r);
  r.left = static_cast<int16_t>(RoundHalfAway(group->fPosition.h));
}

int16_t TNewBrowser::GetColumnWidth(int16_t) {
  TNewBrowserView* view = GetBrowserView();
  return view != nullptr ? view->fRowHeight : RowHeightFromSettings();
}

int32_t TNewBrowser::GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) {
  TNewBrowserView* view = GetBrowserView();
  return view != nullptr ? view->ScrollDelta(part, bar) : 1;
}

void TNewBrowser::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item >= kFirstMoreItem && item <= kLastMoreItem) {
    ShowMore((item - 18) / 2);
    return;
  }
  TQuorvaHybrid::DoItemHit(item, event);
}

void TNewBrowser::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (item == kBrowserScrollBarItem) {
    if (TNewBrowserView* view = GetBrowserView()) view->TrackScroll(event);
    return;
  }
  TQuorvaHybrid::DoItemTrack(item, event);
}
