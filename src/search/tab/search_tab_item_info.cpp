#include "search/tab/search_tab_item_info.h"

#include "documents/entry/search_history.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/target/application_timers.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "search/analytics/stat_doc_wiring.h"
#include "search/search_context.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_items.h"

namespace {

constexpr int16_t kRowGap = 9;
constexpr int16_t kLabelGap = 4;
constexpr int16_t kAddGap = 4;
constexpr int16_t kHelpList = 300;
constexpr int16_t kTocTitleList = 8317;
constexpr int16_t kContextTextList = 307;
constexpr int16_t kAnalyticsHeadingList = 400;
constexpr int16_t kAnalyticsHeadingEntry = 165;
constexpr int16_t kAnalyticsOpenList = 9000;
constexpr int16_t kAnalyticsOpenEntry = 40;
constexpr int16_t kAnalyticsList = 9520;
constexpr int16_t kAnalyticsCount = 13;
constexpr int16_t kCompareOptionsItem = 91;
constexpr int16_t kHoverPickOptionsItem = 94;
constexpr int16_t kAllHorizontalItem = 95;

TPopupMenuItemInfo* RowPopup(const std::string& name, int16_t initial) {
  auto* info = new TPopupMenuItemInfo(kCompactPopup16ItemKind);
  info->fName = name;
  info->fInitialItem = initial;
  return info;
}

}  // namespace

void SetItemPlacement(TControlItemInfo& info, int16_t referenceItem, int16_t code, int16_t offset) {
  info.fPlaceItem = referenceItem;
  info.fInside = false;
  info.fOffsetH = 0;
  info.fOffsetV = 0;
  switch (code) {
    case kPlaceRightCode:
    case kPlaceChoiceCode:
      info.fSide = kPlaceRight;
      info.fAlign = kAlignCenter;
      info.fOffsetH = offset;
      break;
    case kPlaceAfterGapCode:
      info.fSide = kPlaceRight;
      info.fAlign = kAlignCenter;
      info.fOffsetH = static_cast<int16_t>(kAddGap + offset);
      break;
    case kPlaceLabelCode:
      info.fSide = kPlaceRight;
      info.fAlign = kPlaceTop;
      info.fOffsetH = kLabelGap;
      info.fOffsetV = offset;
      break;
    case kPlaceBesideTopCode:
      info.fSide = referenceItem == 0 ? kPlaceNone : kPlaceRight;
      info.fAlign = kPlaceTop;
      info.fOffsetV = offset;
      break;
    case kPlaceViewCode:
      info.fPlaceItem = 0;
      info.fSide = kPlaceNone;
      info.fOffsetV = offset;
      break;
    case kPlaceNextRowCode:
      info.fSide = kPlaceRight;
      info.fAlign = kAlignCenter;
      info.fOffsetH = static_cast<int16_t>(kRowGap + offset);
      break;
    case kPlaceLeftCode:
      info.fSide = kPlaceLeft;
      info.fAlign = kAlignCenter;
      info.fOffsetH = offset;
      break;
    case kPlaceInsteadCode:
      info.fSide = kPlaceTop;
      info.fAlign = kPlaceLeft;
      info.fInside = true;
      break;
    default:
      info.fSide = kPlaceNone;
      break;
  }
}

TControlItemInfo* ConditionRowItemInfo(int16_t item, const TRowLine& line, int16_t rowKind) {
  const std::string name = ConditionRowItemName(item);
  TControlItemInfo* info = nullptr;
  if (item > kRowChoiceItem && item < kRowKindItem) {
    const int16_t n = static_cast<int16_t>(item - kRowChoiceItem);
    info = RowPopup(name, InitialRowChoice(rowKind));
    SetItemPlacement(*info, static_cast<int16_t>(kRowLabelItem + n), kPlaceChoiceCode, 2);
  } else if (item > kRowKindItem && item < kRowLabelItem) {
    const int16_t n = static_cast<int16_t>(item - kRowKindItem);
    info = RowPopup(name, rowKind);
    SetItemPlacement(*info, static_cast<int16_t>(kRowCloseItem + n), kPlaceRightCode, 1);
  } else if (item > kRowLabelItem && item < kRowCloseItem) {
    const int16_t n = static_cast<int16_t>(item - kRowLabelItem);
    auto* label = new TStaticTextItemInfo();
    label->fTextListID = kRowLabelList;
    label->fTextIndex = rowKind == kThirdOptionRow ? 161 : 83;
    label->fFitToText = true;
    info = label;
    SetItemPlacement(*info, static_cast<int16_t>(kRowKindItem + n), kPlaceLabelCode, -2);
  } else if (item > kRowCloseItem && item < kOverflowItem) {
    const int16_t n = static_cast<int16_t>(item - kRowCloseItem);
    auto* close = new TIconItemInfo();
    close->fName = name;
    close->fWidth = 20;
    close->fIconNum = 498;
    close->SetTitleAndHelpRef(kTabItemTitleList, 27);
    info = close;
    if (n == 1) {
      SetItemPlacement(*info, 0, kPlaceViewCode, line.top);
      info->fOffsetH = line.left;
    } else {
      SetItemPlacement(*info, static_cast<int16_t>(kRowChoiceItem + n - 1), kPlaceNextRowCode, -1);
    }
  } else if (item == kOverflowItem) {
    auto* overflow = new TIconPopupInfo();
    overflow->fName = name;
    overflow->fWidth = 20;
    overflow->fHeight = 20;
    overflow->fIconNum = 1054;
    info = overflow;
    // From three rows on the add button is gone: the overflow takes its place.
    SetItemPlacement(*info, kAddRowItem, line.rows > 2 ? kPlaceInsteadCode : kPlaceRightCode, 0);
  } else if (item == kAddRowItem) {
    auto* add = new TIconItemInfo();
    add->fName = "addExtraCondition";
    add->fWidth = 20;
    add->fIconNum = 1046;
    info = add;
  }
  if (item == kAddRowItem) {
    info->SetTitleRef(kTabItemTitleList, 13);
    info->SetHelpRef(kHelpList, 145);
    const auto last = static_cast<int16_t>(line.shownInFull > 0 ? line.shownInFull : 1);
    SetItemPlacement(*info, static_cast<int16_t>(kRowChoiceItem + last), kPlaceAfterGapCode, 0);
  }
  return info;
}

void PlaceItemInOrder(int16_t item, const TItemDescribeFn& describe, const TItemSizeFn& size, const Rect& view,
                      std::map<int16_t, Rect>& placed) {
  TControlItemInfo* info = describe(item);
  if (info == nullptr) return;
  const Point extent = size(item);
  const Rect own{0, 0, extent.v, extent.h};
  const Rect* reference = nullptr;
  if (info->fPlaceItem != 0) {
    auto it = placed.find(info->fPlaceItem);
    if (it != placed.end()) reference = &it->second;
  }
  const Point at = ComputeControlPlacement(own, view, reference, *info);
  placed[item] = Rect{at.v, at.h, static_cast<int16_t>(at.v + extent.v), static_cast<int16_t>(at.h + extent.h)};
  delete info;
}

TRowMenu SearchTypeMenu(TSearchDoc& doc) {
  TRowMenu menu;
  TProtoVersion* text = doc.MainText();
  for (const std::string& name : FillSearchTypeNames(text)) menu.push_back(RowMenuItem(MacRomanToUTF8(name)));
  const int16_t current = SearchTypeToPopupEntry(text, doc.fSearchType);
  if (current >= 1 && current <= static_cast<int16_t>(menu.size())) menu[static_cast<size_t>(current - 1)].checked = true;
  return menu;
}

TRowMenu AnalyticsMenu(const std::string& caption) {
  TRowMenu menu;
  menu.push_back(RowMenuItem(caption.empty() ? RowListText(kAnalyticsHeadingList, kAnalyticsHeadingEntry) : caption, false));
  menu.push_back(RowMenuSeparator());
  menu.push_back(RowMenuItem(RowListText(kAnalyticsOpenList, kAnalyticsOpenEntry)));
  menu.push_back(RowMenuSeparator());
  for (int16_t n = 1; n <= kAnalyticsCount; ++n) {
    // Entries 1, 5 and 11 head their groups.
    const bool heading = n == 1 || n == 5 || n == 11;
    const std::string text = RowListText(kAnalyticsList, n);
    menu.push_back(RowMenuItem(heading ? text : "  " + text, !heading));
  }
  return menu;
}

void AppendRowMenu(TMenu* menu, const TRowMenu& entries) {
  if (menu == nullptr) return;
  for (const TRowMenuEntry& entry : entries) {
    if (entry.separator) {
      AppendSeparator(menu);
      continue;
    }
    AppendMenuItem(menu, AnsiToUStr(entry.text));
    const auto position = static_cast<int16_t>(menu->CountItems());
    SetMenuItemGrayed(menu, position, !entry.enabled);
    SetMenuItemChecked(menu, position, entry.checked);
  }
}

// ---- the tab's own items --------------------------------------------------------------

TControlItemInfo* TSearchDoc::GetItemInfo(int16_t item) {
  Rect entry;
  GetEntryRect(entry);
  const TRowLine line{static_cast<int16_t>(fEntryHeight - 30), entry.left, fRows.Count(), fShownConditionRows};
  auto rowKind = [this](int32_t n) -> int16_t { return n >= 1 && n <= fRows.Count() ? fRows.Row(n).kind : kRangeRow; };
  if (item > kRowChoiceItem && item < kRowChoiceItem + 10) {
    const int32_t n = item - kRowChoiceItem;
    TControlItemInfo* info = ConditionRowItemInfo(item, line, rowKind(n));
    // The row's own choice, not a new row's.
    if (auto* popup = dynamic_cast<TPopupMenuItemInfo*>(info); popup != nullptr && n <= fRows.Count())
      popup->fInitialItem = std::max<int16_t>(fRows.Row(n).choice, 1);
    return info;
  }
  if (item > kRowKindItem && item < kRowKindItem + 10) return ConditionRowItemInfo(item, line, rowKind(item - kRowKindItem));
  if (item > kRowLabelItem && item < kRowLabelItem + 10)
    return ConditionRowItemInfo(item, line, rowKind(item - kRowLabelItem));
  if ((item > kRowCloseItem && item < kRowCloseItem + 10) || item == kOverflowItem)
    return ConditionRowItemInfo(item, line, kRangeRow);
  switch (item) {
    case kTocButtonItem: {
      auto* info = new TIconItemInfo();
      info->fName = ConditionRowItemName(item);
      info->fWidth = 20;
      info->fIconNum = 960;
      info->SetTitleAndHelpRef(kTocTitleList, fTocPopover != nullptr ? 13 : 12);
      SetItemPlacement(*info, 0, kPlaceBesideTopCode, static_cast<int16_t>(fEntryHeight + 7));
      return info;
    }
    case kContextSliderItem: {
      auto* info = new TScrollControlItemInfo(kScrollBarItemKind);
      info->fName = ConditionRowItemName(item);
      info->fWidth = 80;
      info->fHeight = 20;
      info->fValue = fContext;
      info->fMax = kContextMaximum;
      info->SetTitleRef(kTabItemTitleList, 19);
      info->SetHelpRef(kHelpList, 190);
      info->SetAccessibilityValue(kContextTextList, fContext, std::string());
      SetItemPlacement(*info, kTocButtonItem, kPlaceBesideTopCode, 0);
      return info;
    }
    case kSearchTypePopupItem: {
      auto* info = new TPopupMenuItemInfo(kCompactPopup15ItemKind);
      info->fName = ConditionRowItemName(item);
      info->SetTitleAndHelpRef(kTabItemTitleList, 5);
      SetItemPlacement(*info, kHistoryPopupItem, kPlaceRightCode, 0);
      return info;
    }
    case kAnalyticsItem: {
      auto* info = new TBevelPopupInfo();
      info->fName = ConditionRowItemName(item);
      info->fWidth = 96;
      info->fHeight = 18;
      info->fIconNum = 630;
      info->SetTitleAndHelpRef(kTabItemTitleList, 16);
      SetItemPlacement(*info, 0, kPlaceRightCode, 2);
      info->fPlaceRect = entry;
      return info;
    }
    case kCompareCheckItem: {
      auto* info = new TCheckBoxItemInfo();
      info->fName = ConditionRowItemName(item);
      info->fWidth = 15;
      info->SetTitleRef(kTabItemTitleList, 22);
      if (GetItemValue(GetView(), item) != 0)
        SetItemPlacement(*info, kCompareOptionsItem, kPlaceLeftCode, 0);
      else
        SetItemPlacement(*info, gSlideShowRunning ? kAllHorizontalItem : kHoverPickCheckItem, kPlaceBesideTopCode, 0);
      return info;
    }
    case kHoverPickCheckItem: {
      auto* info = new TCheckBoxItemInfo();
      info->fName = ConditionRowItemName(item);
      info->fWidth = 68;
      info->fValue = GetBoolSetting(kSettingEnableHoverPick) ? 1 : 0;
      info->SetTitleRef(kTabItemTitleList, 28);
      if (GetItemValue(GetView(), item) != 0)
        SetItemPlacement(*info, kHoverPickOptionsItem, kPlaceLeftCode, 0);
      else
        SetItemPlacement(*info, kAllHorizontalItem, kPlaceBesideTopCode, 1);
      return info;
    }
    case kCompareOptionsItem:
    case kHoverPickOptionsItem: {
      TControlItemInfo* info = TMainDoc::GetItemInfo(item);
      if (info != nullptr)
        SetItemPlacement(*info, item == kCompareOptionsItem ? kHoverPickCheckItem : kAllHorizontalItem,
                         kPlaceBesideTopCode, 0);
      return info;
    }
    case kAddRowItem: {
      TControlItemInfo* info = TMainDoc::GetItemInfo(item);
      if (info == nullptr) return ConditionRowItemInfo(item, line, kRangeRow);
      TControlItemInfo* row = ConditionRowItemInfo(item, line, kRangeRow);
      info->fPlaceItem = row->fPlaceItem;
      info->fSide = row->fSide;
      info->fAlign = row->fAlign;
      info->fOffsetH = row->fOffsetH;
      info->fOffsetV = row->fOffsetV;
      info->fHelpTag = row->fHelpTag;
      info->fAccessibility = row->fAccessibility;
      delete row;
      return info;
    }
    default:
      return TMainDoc::GetItemInfo(item);
  }
}

void TSearchDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item == kHistoryPopupItem) {
    // The tab's history popup: the entry's history, without a check-mark column.
    DeleteAllMenuItems(menu);
    SetMenuNoCheckSpace(menu, 0, true);
    if (fHistory != nullptr) fHistory->FillMenu(menu);
  } else if (item == kSearchTypePopupItem) {
    DeleteAllMenuItems(menu);
    const TRowMenu entries = SearchTypeMenu(*this);
    AppendRowMenu(menu, entries);
    SetItemMaximum(GetView(), item, static_cast<int32_t>(entries.size()));
  } else if (item == kAnalyticsItem) {
    DeleteAllMenuItems(menu);
    SetMenuNoCheckSpace(menu, 0, true);
    AppendRowMenu(menu, AnalyticsMenu(MacRomanToUTF8(fHitCountText)));
  } else if (item > kRowChoiceItem && item < kRowChoiceItem + 10 && item - kRowChoiceItem <= fRows.Count()) {
    DeleteAllMenuItems(menu);
    const TConditionRow& row = fRows.Row(item - kRowChoiceItem);
    AppendRowMenu(menu, ConditionChoiceMenu(*this, row.kind, row.choice));
  } else if (item > kRowKindItem && item < kRowKindItem + 10) {
    DeleteAllMenuItems(menu);
    AppendRowMenu(menu, ConditionKindMenu(*this, item - kRowKindItem));
  } else if (item == kOverflowItem) {
    DeleteAllMenuItems(menu);
    AppendRowMenu(menu, ConditionOverflowMenu(*this));
  } else {
    TMainDoc::FillItemMenu(item, menu);
  }
}

namespace {

// The items whose clicks the tab answers itself.
bool IsTabItem(int16_t item) {
  return item == kTocButtonItem || item == kContextSliderItem || item == kSearchTypePopupItem ||
         item == kOverflowItem || (item > kRowChoiceItem && item < kRowChoiceItem + 10) ||
         (item > kRowKindItem && item < kRowKindItem + 10) || (item > kRowCloseItem && item < kRowCloseItem + 10);
}

}  // namespace

void TSearchDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TMainDoc::DoItemHit(item, event);
  if (item == kAnalyticsItem) {
    // Entry 3 opens the tab's analyses; from entry 5 on the analyses of the
    // add-link list, one by one.
    const int32_t value = GetItemValue(GetView(), item);
    ::SetItemValue(GetView(), item, 0);
    if (value == 3) ShowLinkSourceOrZone(this);
    if (value >= 5) OpenLinkZoneOfKind(this, value - 4);
    return;
  }
  if (IsTabItem(item)) HandleSearchTabItem(*this, item, GetItemValue(GetView(), item));
}

void TSearchDoc::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (item == kContextSliderItem) {
    DoItemHit(item, event);
    return;
  }
  TMainDoc::DoItemTrack(item, event);
}
