#include "app/core/link_zone.h"

#include "app/core/proto_prog.h"
#include <memory>

#include "app/commands/link_zones.h"
#include "controls/control_factory.h"
#include "controls/tab_strip.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "platform/data/dialog_items.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kSearchTabDocKind = 1;
constexpr int16_t kToolSearchDocKind = 6;
constexpr int16_t kResearchDocKind = 15;
constexpr int32_t kToolSearchZoneKind = 1002;
constexpr int32_t kResearchZoneKind = 1004;
constexpr int16_t kTitleGap = 50;

int32_t RaisedKind(int32_t kind) { return kind < kLinkZoneKindBase ? kind + kLinkZoneKindBase : kind; }

}  // namespace

TLinkZone::TLinkZone(TQuorvaModel* contentModel, int32_t kind) : TZone(contentModel, RaisedKind(kind)) {}

TLinkZone::~TLinkZone() = default;

void TLinkZone::InsertSubModel(int32_t index, TQuorvaModel* subModel) {
  TZone::InsertSubModel(index, subModel);
  RefreshAddLinkButton();
}

void TLinkZone::DeleteSubModel(int32_t index) {
  TZone::DeleteSubModel(index);
  RefreshAddLinkButton();
}

void TLinkZone::UpdateTabs() {
  TZone::UpdateTabs();
  RefreshAddLinkButton();
}

void TLinkZone::RefreshAddLinkButton() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  // The title is fetched again for the button to follow it.
  ClearTitleCache();
  // The strip's add-tab button was built from the plain zone's description:
  // rebuilt once, at its place, it opens the add-link menu.
  if (!fAddTabRebuilt) {
    TQuorvaView* strip = GetTabStrip();
    if (strip != nullptr && FindItemControl(strip, kTabAddItem) != nullptr) {
      RecreateItemControl(strip, kTabAddItem);
      fAddTabRebuilt = true;
    }
  }
  std::unique_ptr<TControlItemInfo> info(GetItemInfo(kZoneLinkItem));
  if (FindItemControl(view, kZoneLinkItem) != nullptr) {
    Rect bounds;
    GetItemBounds(view, kZoneLinkItem, bounds);
    if (info != nullptr && bounds.left == info->fPlaceRect.left) return;
    RemoveItem(view, kZoneLinkItem);
  }
  CreateItemControl(view, kZoneLinkItem);
  if (info != nullptr) MoveItemTo(view, kZoneLinkItem, Point{info->fPlaceRect.top, info->fPlaceRect.left});
  // With its tab strip the zone's add-tab button offers the same menu.
  ShowItem(view, kZoneLinkItem, !ZoneShowsTabs(this));
}

void TLinkZoneView::ArrangeControls() {
  if (auto* zone = dynamic_cast<TLinkZone*>(Zone())) zone->RefreshAddLinkButton();
  TZoneView::ArrangeControls();
}

void TLinkZone::SetLinkRecord(TStatInfo* record, TDocument* owner, uint64_t linkId) {
  fLinkRecord = record;
  fLinkOwner = owner;
  fLinkId = linkId;
  fLinkNumber = static_cast<int32_t>(static_cast<uint32_t>(linkId & 0xFFFFFFFFu));
}

void TLinkZone::GetZoneLink(int32_t& first, int32_t& second) const {
  if (fLinkRecord == nullptr) {
    // Without a record the zone answers the number the application gave it.
    first = fLinkNumber;
    second = 0;
    return;
  }
  first = static_cast<int32_t>(static_cast<uint32_t>(fLinkId & 0xFFFFFFFFu));
  second = static_cast<int32_t>(static_cast<uint32_t>(fLinkId >> 32));
}

TControlItemInfo* TLinkZone::GetItemInfo(int16_t item) {
  if (item != kZoneLinkItem) return TZone::GetItemInfo(item);
  if (GetName().empty() || GetName() == u" ") {
    std::u16string title;
    GetTitle(title);
    SetModelName(title);
  }
  int32_t titleWidth = 0;
  if (TRender* render = GetRender()) titleWidth = MeasureInterfaceTextWidth(GetName(), *render, false);
  // A render without the interface font measures nothing: an average width.
  if (titleWidth <= 0 && GetName() != u" ") titleWidth = static_cast<int32_t>(GetName().size()) * 7;
  auto* info = new TIconPopupInfo();
  info->fName = "addLinkBtn";
  info->fWidth = info->fHeight = 20;
  info->fIconNum = kAddLinkIcon;
  info->SetTitleAndHelpRef(kAddLinkTitleList, 1);
  const auto left = static_cast<int16_t>(titleWidth + kTitleGap);
  info->fPlaceRect = Rect{0, left, 20, static_cast<int16_t>(left + 20)};
  info->fOffsetH = left;
  return info;
}

void TLinkZone::GetTitle(std::u16string& text) {
  text.clear();
  if (ZoneShowsTabs(this)) {
    GetLocalizedListString(2, kLinkZoneTitleList, kLinkZoneTitleEntry, text);
  } else if (TDocument* first = GetDocument(1)) {
    text = first->GetName();
  }
}

void TLinkZone::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kTabAddItem && item != kZoneLinkItem) {
    TZone::FillItemMenu(item, menu);
    return;
  }
  int16_t position = 0;
  for (const TAddLinkEntry& entry : AddLinkMenuEntries(GetZoneKind())) {
    ++position;
    if (entry.index == 0) {
      AppendSeparator(menu);
      continue;
    }
    std::u16string text;
    GetListString(kAddLinkMenuList, entry.index, text);
    if (entry.indented) text = u"  " + text;
    AppendMenuItem(menu, text);
    if (!entry.enabled) DisableMenuItemByNum(menu, position);
  }
}

void TLinkZone::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item != kTabAddItem && item != kZoneLinkItem) {
    TZone::DoItemHit(item, event);
    return;
  }
  // The add-tab button sits in the tab strip; the add-link button in the zone.
  TQuorvaView* holder = item == kTabAddItem ? static_cast<TQuorvaView*>(GetTabStrip()) : GetView();
  TControl* control = holder != nullptr ? FindItemControl(holder, item) : nullptr;
  const int32_t value = control != nullptr ? control->GetValue() : 0;
  if (value > 0) OpenAnalysis(value);
  if (control != nullptr) control->SetValue(0);
}

bool TLinkZone::OpenAnalysis(int32_t value) {
  TDocument* owner = fLinkOwner;
  const int16_t ownerKind = owner != nullptr ? owner->GetDocKind() : 0;
  int16_t openKind = 0;
  int16_t subkind = 0;
  // A search tab listing verses has no words to analyse.
  bool refused = owner == nullptr || (ownerKind == kSearchTabDocKind && !owner->UsesModuleLanguage()) ||
                 !AddLinkOpenKind(ownerKind, value, openKind, subkind);
  auto* prog = dynamic_cast<TProtoProg*>(TheApplication());
  if (!refused && prog != nullptr) {
    TQuorvaHybrid* zone = this;
    refused = !prog->OpenLinkZone(owner, openKind, zone, subkind);
  } else {
    refused = true;
  }
  if (refused) {
    ShowListAlert(kLinkRefusedList, kLinkRefusedIndex, u"");
    return false;
  }
  TDocument* made = GetDocument(CountDocuments());
  if (TWindow* window = GetWorkspace(); window != nullptr && made != nullptr) window->SelectDocument(made, true, true);
  return true;
}

void TLinkZone::DuplicateInto(TZone* target, bool copyTitles) {
  TZone::DuplicateInto(target, copyTitles);
  if (auto* link = dynamic_cast<TLinkZone*>(target)) link->SetLinkRecord(fLinkRecord, fLinkOwner, fLinkId);
}

std::vector<TAddLinkEntry> AddLinkMenuEntries(int32_t zoneKind) {
  if (zoneKind == kToolSearchZoneKind) return {{2}, {12}};
  if (zoneKind == kResearchZoneKind) return {{2}, {3}, {0}, {7}, {8}};
  std::vector<TAddLinkEntry> entries;
  for (int16_t index = 1; index <= 13; ++index) {
    const bool head = index == 1 || index == 5 || index == 11;
    entries.push_back({index, !head, !head});
  }
  return entries;
}

bool AddLinkOpenKind(int16_t ownerKind, int32_t value, int16_t& openKind, int16_t& subkind) {
  openKind = 0;
  subkind = 0;
  switch (ownerKind) {
    case kSearchTabDocKind:
      if (value == 2 || value == 3 || value == 7 || value == 8 || value == 13) {
        openKind = 1;
        subkind = static_cast<int16_t>(value);
      } else if (value == 6) {
        openKind = 2;
      } else if (value == 9) {
        openKind = 3;
      } else if (value == 12) {
        openKind = 4;
      } else {
        openKind = static_cast<int16_t>(value);
      }
      break;
    case kToolSearchDocKind:
      if (value == 1) {
        openKind = 1;
        subkind = 2;
      } else if (value == 2) {
        openKind = 4;
      }
      break;
    case kResearchDocKind: {
      openKind = 1;
      const int16_t kinds[] = {2, 3, 0, 7, 8};
      if (value >= 1 && value <= 5) subkind = kinds[value - 1];
      break;
    }
    default: break;
  }
  // Only the four analyses can be opened.
  return openKind >= 1 && openKind <= 4;
}
