// The entry area of a tool window: its items, their menus and hits, the
// extra rows' geometry and the keyboard order within the area.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "controls/control_factory.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/services/help_records.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/tool_links.h"
#include "platform/text/text_services.h"
#include "text/user/text_group.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"
#include "platform/data/dialog_items.h"
#include "platform/fonts/script_fonts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/tool_multi_field.h"

namespace {

constexpr int16_t kRowHeight = 28;
constexpr int16_t kRowsGap = 9;
constexpr int16_t kFirstRowGrowth = kRowHeight + kRowsGap;

TIconItemInfo* Icon(const std::string& name, int16_t picture) {
  auto* info = new TIconItemInfo();
  info->fName = name;
  info->fWidth = 20;
  info->fHeight = 20;
  info->fIconNum = picture;
  return info;
}

}  // namespace

int16_t THelpsMainDoc::GetEntryExtraHeight() {
  const int16_t rows = fExtraEntries != nullptr ? fExtraEntries->fCount : 0;
  return static_cast<int16_t>(THelpsPaneDoc::GetEntryExtraHeight() + (rows > 0 ? rows * kRowHeight + kRowsGap : 0));
}

int16_t THelpsMainDoc::GetContentTop() { return static_cast<int16_t>(THelpsPaneDoc::GetContentTop() + 23); }

void THelpsMainDoc::GetExtraRowRect(int16_t item, Rect& r) {
  const int16_t n = static_cast<int16_t>(item - kToolRowBoxItem);
  const int16_t count = fExtraEntries != nullptr ? fExtraEntries->fCount : 0;
  Rect bounds;
  GetModelBounds(this, bounds);
  r.left = static_cast<int16_t>(bounds.left + 87);
  r.right = static_cast<int16_t>(bounds.right - 54);
  r.bottom = static_cast<int16_t>(bounds.top + fEntryHeight + kRowHeight * (n - count) - 12);
  r.top = static_cast<int16_t>(r.bottom - 21);
}

void THelpsMainDoc::DefaultRowField(int16_t& field, int16_t& language) {
  field = 1;
  const int16_t fields = GetNumFields();
  const int16_t count = fExtraEntries != nullptr ? fExtraEntries->fCount : 0;
  if (fTool != nullptr && fields > 0) {
    for (int16_t f = 1; f <= fields; ++f) {
      bool used = f == fField;
      // The row being added is the last; the rows before it hold their fields.
      for (int16_t n = 1; n < count && !used; ++n) used = fExtraEntries->Field(n) == f;
      if (!used) {
        field = f;
        break;
      }
    }
  }
  language = FieldLanguage(field);
}

void THelpsMainDoc::LookUpFieldPopup(int16_t row, bool& found) {
  found = false;
  (void)row;
}

void THelpsMainDoc::AddOrRemoveCondition(int16_t row, bool add, bool keepLayout, bool adjustHeight) {
  if (fExtraEntries == nullptr) return;
  TQuorvaView* view = fRowsWithControls ? GetView() : nullptr;
  if (add) {
    if (fExtraEntries->fCount >= kToolMaxRows) return;
    if (adjustHeight) HideQuickEntry();
    fExtraEntries->AddRow(view != nullptr);
    if (adjustHeight) fEntryHeight = static_cast<int16_t>(fEntryHeight + (fExtraEntries->fCount == 1 ? kFirstRowGrowth : kRowHeight));
  } else {
    if (row < 1 || row > fExtraEntries->fCount) return;
    if (adjustHeight) fEntryHeight = static_cast<int16_t>(fEntryHeight - (fExtraEntries->fCount == 1 ? kFirstRowGrowth : kRowHeight));
    fExtraEntries->RemoveRow(row, view != nullptr);
  }
  fConditionCount = fExtraEntries->fCount;
  if (view == nullptr) return;
  WriteDebugLog("Tool window entry lines: " + std::to_string(fExtraEntries->fCount));
  SetToolButtonPicture(view, kEntryAddConditionItem, fExtraEntries->fCount > 0 ? 1047 : 1046);
  const int16_t count = fExtraEntries->fCount;
  if (!keepLayout) view->ArrangeControls();
  for (int16_t n = 1; n <= count; ++n) {
    ResetItem(kToolRowBoxItem + n, view);
    ResetItem(kToolRowFieldItem + n, view);
    ResetItem(kToolRowConnectiveItem + n, view);
    ResetItem(kEntryRemoveConditionItem + n, view);
  }
  if (add) {
    ShowItem(view, kToolRowConnectiveItem + count, true);
    ShowItem(view, kToolRowFieldItem + count, true);
    ShowItem(view, kEntryRemoveConditionItem + count, true);
    ShowItem(view, kToolRowBoxItem + count, true);
  }
  if (count > 0) ShowItem(view, kEntryAddExtraConditionItem, count < kToolMaxRows);
  if (!keepLayout) view->ArrangeControls();
  CalcContentRect();
  LayOutEntryArea();
  UpdateFlexEnabled();
  if (TQuorvaView* parent = GetView()) parent->Invalidate();
}

void THelpsMainDoc::NextSearchType() {
  int16_t field = 0, row = 0;
  const int16_t fields = std::max<int16_t>(GetNumFields(), 1);
  if (FindActiveEntry(field, row) && row > 0) {
    int16_t next = static_cast<int16_t>(field + 1);
    if (next > fields) next = 1;
    fExtraEntries->fFields[row - 1] = next;
    fExtraEntries->fLanguages[row - 1] = FieldLanguage(next);
    if (TQuorvaView* view = GetView()) {
      ::SetItemValue(view, kToolRowFieldItem + row, next);
      InvalidateItem(view, kToolRowBoxItem + row);
    }
    HideQuickEntry();
  } else {
    int16_t next = static_cast<int16_t>(fField + 1);
    if (next > fields) next = 1;
    SetSearchField(next, false);
  }
  EntryModified();
  UpdateEntryLanguage(false);
}

bool FindNextToolBlank(const std::function<std::vector<int32_t>(int32_t unit)>& blanksOf, int32_t unitCount,
                       int32_t start, int32_t position, bool forward, int32_t& unit, int32_t& at) {
  unit = at = 0;
  constexpr int32_t kFarthestUnits = 5;
  const int32_t step = forward ? 1 : -1;
  for (int32_t u = start; u >= 1 && u <= unitCount && std::abs(u - start) <= kFarthestUnits; u += step) {
    const std::vector<int32_t> blanks = blanksOf(u);
    if (forward) {
      for (int32_t b : blanks)
        if (u != start || b > position) {
          unit = u;
          at = b;
          return true;
        }
    } else {
      for (auto it = blanks.rbegin(); it != blanks.rend(); ++it)
        if (u != start || *it < position) {
          unit = u;
          at = *it;
          return true;
        }
    }
  }
  return false;
}

bool THelpsMainDoc::TabToNextBlank(bool forward) {
  if (fOpenBlank == 0) return false;
  TProtoPane* pane = GetCurrentPane();
  auto* display = fTool != nullptr ? fTool->fDisplayList.get() : nullptr;
  const int32_t start = fOpenBlank, position = fOpenBlankPosition;
  CloseBlankEditor();
  if (pane == nullptr || display == nullptr || fRefList == nullptr) {
    ErrorBeep();
    return true;
  }
  // Placement modes of the blanks, by unit and start.
  std::map<std::pair<int32_t, int32_t>, int32_t> modes;
  auto blanksOf = [&](int32_t u) {
    std::vector<int32_t> starts;
    THyperArray* hypers = nullptr;
    bool err = false;
    display->ReadEntryHypers(hypers, fRefList->GetRef(u, false), err);
    if (!err && hypers != nullptr)
      for (int32_t n = 1; n <= hypers->GetCount(); ++n)
        if (hypers->GetHyperType(n) == kToolLinkBlank) {
          starts.push_back(hypers->GetStartChar(n));
          modes[{u, hypers->GetStartChar(n)}] = hypers->GetTypeIndex(n);
        }
    delete hypers;
    std::sort(starts.begin(), starts.end());
    return starts;
  };
  int32_t unit = 0, at = 0;
  if (FindNextToolBlank(blanksOf, fRefList->GetCount(), start, position, forward, unit, at)) {
    // The row of the pane's text that shows the unit.
    TUserTextGrp* group = pane->GetPaneText();
    for (int32_t r = 1; group != nullptr && r <= group->RowCount(); ++r) {
      TMultiText* row = group->Row(r);
      if (row == nullptr || unit < row->fFirstVerse || unit >= row->fFirstVerse + std::max<int32_t>(row->fVerseCount, 1))
        continue;
      const int32_t i = unit - row->fFirstVerse + 1;
      const int32_t unitStart =
          i == 1 || row->fIndex == nullptr || i > row->fIndex->GetPairCount() ? 0 : row->fIndex->VerseStartChar(i);
      OpenBlankAnswerField(this, pane, 1, r, unitStart + at, modes[{unit, at}]);
      if (fOpenBlank != 0) return true;
      break;
    }
  }
  ErrorBeep();
  return true;
}

bool THelpsMainDoc::DoTabKey(bool forward) {
  if (TabToNextBlank(forward)) return true;
  const int16_t count = fExtraEntries != nullptr ? fExtraEntries->fCount : 0;
  if (count > 0 && !fQuickEntryShown) {
    // The ring: main box, the rows' boxes, the go-to field.
    std::vector<int16_t> ring{kEntryFieldItem};
    for (int16_t n = 1; n <= count; ++n) ring.push_back(static_cast<int16_t>(kToolRowBoxItem + n));
    ring.push_back(kToolGoToFieldItem);
    const auto at = std::find(ring.begin(), ring.end(), fFocusItem);
    if (at != ring.end()) {
      const size_t i = static_cast<size_t>(at - ring.begin());
      const size_t next = forward ? (i + 1) % ring.size() : (i + ring.size() - 1) % ring.size();
      FocusItem(ring[next], 1);
      fFocusItem = ring[next];
      if (ring[next] == kEntryFieldItem) fMainText = fEntryText.get();
      else if (ring[next] > kToolRowBoxItem && ring[next] <= kToolRowBoxItem + count)
        fMainText = fExtraEntries->Text(static_cast<int16_t>(ring[next] - kToolRowBoxItem));
      return true;
    }
  }
  return THelpsPaneDoc::DoTabKey(forward);
}

void THelpsMainDoc::GetItemRect(int16_t item, Rect& r) {
  r = Rect{};
  Rect bounds;
  GetModelBounds(this, bounds);
  if (item == kToolModulePopupItem) {
    r = Rect{static_cast<int16_t>(bounds.top + 3), static_cast<int16_t>(bounds.left + 6),
             static_cast<int16_t>(bounds.top + 25), static_cast<int16_t>(bounds.left + 136)};
    return;
  }
  if (item == kToolNotesPopupItem) {
    GetNotesPopupRect(r);
    return;
  }
  if (item == kToolFieldPopupItem) {
    Rect entry;
    GetEntryRect(entry);
    r = Rect{static_cast<int16_t>(entry.top + 1), static_cast<int16_t>(entry.left + 2),
             static_cast<int16_t>(entry.top + 21), static_cast<int16_t>(entry.left + 92)};
    return;
  }
  const int16_t count = fExtraEntries != nullptr ? fExtraEntries->fCount : 0;
  auto rowOf = [count](int16_t it, int16_t base) {
    const int16_t n = static_cast<int16_t>(it - base);
    return n >= 1 && n <= count ? n : int16_t{0};
  };
  if (const int16_t n = rowOf(item, kToolRowBoxItem)) {
    GetExtraRowRect(item, r);
  } else if (const int16_t n2 = rowOf(item, kToolRowFieldItem)) {
    Rect box;
    GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n2), box);
    r = Rect{static_cast<int16_t>(box.top + 1), static_cast<int16_t>(box.left + 2), static_cast<int16_t>(box.top + 21),
             static_cast<int16_t>(box.left + 92)};
  } else if (const int16_t n3 = rowOf(item, kToolRowConnectiveItem)) {
    Rect box;
    GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n3), box);
    r = Rect{box.top, static_cast<int16_t>(bounds.left + 30), box.bottom, static_cast<int16_t>(box.left - 5)};
  } else {
    THelpsPaneDoc::GetItemRect(item, r);
  }
}

TUserText* THelpsMainDoc::GetUserTextForItem(int16_t item) {
  if (item == kToolBrowserFilterItem) return nullptr;
  if (item > kToolRowBoxItem && item <= kToolRowBoxItem + kToolMaxRows && fExtraEntries != nullptr)
    return fExtraEntries->Text(static_cast<int16_t>(item - kToolRowBoxItem));
  return THelpsPaneDoc::GetUserTextForItem(item);
}

TControlItemInfo* THelpsMainDoc::GetItemInfo(int16_t item) {
  const int16_t height = fEntryHeight;
  if (item > kToolRowFieldItem && item <= kToolRowFieldItem + kToolMaxRows) {
    const int16_t n = static_cast<int16_t>(item - kToolRowFieldItem);
    auto* info = new TPopupMenuItemInfo(10020);
    info->fName = "extraSearchField" + std::to_string(n);
    info->SetTitleRef(kToolItemTitleList, 4);
    GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n), info->fPlaceRect);
    info->fSide = kPlaceLeft;
    info->fInside = true;
    info->fOffsetH = 5;
    info->fOffsetV = 4;
    info->fInitialItem = fExtraEntries != nullptr ? fExtraEntries->Field(n) : 1;
    return info;
  }
  if (item > kToolRowConnectiveItem && item <= kToolRowConnectiveItem + kToolMaxRows) {
    const int16_t n = static_cast<int16_t>(item - kToolRowConnectiveItem);
    auto* info = new TPopupMenuItemInfo(10018);
    info->fName = "extraCondition" + std::to_string(n);
    info->SetTitleRef(kToolItemTitleList, 5);
    info->fWidth = 52;
    Rect box;
    GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n), box);
    info->fPlaceRect = Rect{box.top, static_cast<int16_t>(box.left - 82), box.bottom, static_cast<int16_t>(box.left - 5)};
    info->fInitialItem = fExtraEntries != nullptr ? fExtraEntries->Connective(n) : 1;
    return info;
  }
  if (item > kToolRowBoxItem && item <= kToolRowBoxItem + kToolMaxRows) {
    const int16_t n = static_cast<int16_t>(item - kToolRowBoxItem);
    if (fExtraEntries == nullptr || fExtraEntries->Text(n) == nullptr) return nullptr;
    auto* info = new TEditTextItemInfo(true);
    info->fName = "extraEntryBox" + std::to_string(n);
    info->fTextOwner = fExtraEntries->Text(n);
    int16_t field = 1, language = 1;
    field = fExtraEntries->Field(n);
    language = FieldLanguage(field);
    int16_t size = 12;
    GetToolEntryFont(language, info->fFontName, size);
    info->fFontSize = size;
    GetExtraRowRect(item, info->fPlaceRect);
    info->SetHelpRef(kEntryHelpList, 172);
    return info;
  }
  if (item > kEntryRemoveConditionItem && item <= kEntryRemoveConditionItem + kToolMaxRows) {
    const int16_t n = static_cast<int16_t>(item - kEntryRemoveConditionItem);
    TIconItemInfo* info = Icon("removeCondition" + std::to_string(n), 498);
    info->SetTitleAndHelpRef(kToolItemTitleList, 19);
    Rect box;
    GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n), box);
    info->fPlaceRect = Rect{box.top, static_cast<int16_t>(box.right + 6), box.bottom, static_cast<int16_t>(box.right + 26)};
    return info;
  }
  switch (item) {
    case kToolModulePopupItem: {
      auto* info = new TBevelPopupInfo();
      info->fName = "searchPopup";
      info->fWidth = 130;
      info->fHeight = 22;
      if (fTool != nullptr) info->fTitle = MacRomanToUStr(fTool->GetModuleName());
      info->SetTitleRef(kToolItemTitleList, 7);
      info->SetHelpRef(kEntryHelpList, 150);
      info->fOffsetH = 6;
      info->fOffsetV = 3;
      return info;
    }
    case kToolFieldPopupItem: {
      auto* info = new TPopupMenuItemInfo(10020);
      info->fName = "searchField";
      info->SetTitleAndHelpRef(kToolItemTitleList, 2);
      GetEntryRect(info->fPlaceRect);
      info->fSide = kPlaceLeft;
      info->fInside = true;
      info->fOffsetH = 2;
      info->fInitialItem = fField;
      return info;
    }
    case kToolScopeItem: {
      TIconItemInfo* info = Icon("scopeBtn", fScope == 2 ? 666 : fScope == 3 ? 667 : 665);
      info->SetTitleRef(kToolItemTitleList, 23);
      info->SetHelpRef(kToolScopeHelpList, fScope);
      // The hover help says what the current scope finds.
      std::u16string key;
      GetListString(kToolScopeHelpList, fScope, key);
      LocalizeString(key, kStringsControls, info->fHelpTag.fText);
      info->fPlaceItem = kEntryAddConditionItem;
      info->fSide = kPlaceLeft;
      info->fOffsetH = 2;
      return info;
    }
    case kToolFlexItem: {
      TIconItemInfo* info = Icon("flexBtn", fFlexSearch ? 660 : 661);
      info->SetTitleRef(kToolItemTitleList, fFlexSearch ? 21 : 22);
      info->fPlaceItem = kToolScopeItem;
      info->fSide = kPlaceLeft;
      info->fOffsetH = 2;
      return info;
    }
    case kToolContentsItem: {
      TIconItemInfo* info = Icon("tableOfContentsBtn", 960);
      info->SetTitleAndHelpRef(kToolItemTitleList, fShowBrowser ? 13 : 12);
      info->fFlag3 = true;
      info->fFlag4 = true;
      info->fOffsetH = 6;
      info->fOffsetV = static_cast<int16_t>(height + 4);
      return info;
    }
    case kToolNotesPopupItem:
      return GetNotesPopupInfo();
    case kEntryAddConditionItem: {
      TControlItemInfo* info = THelpsPaneDoc::GetItemInfo(item);
      if (info != nullptr) info->SetTitleAndHelpRef(kToolItemTitleList, fConditionCount == 0 ? 16 : 20);
      return info;
    }
    case kEntryAddExtraConditionItem: {
      TControlItemInfo* info = THelpsPaneDoc::GetItemInfo(item);
      if (info != nullptr) {
        info->SetTitleAndHelpRef(kToolItemTitleList, 18);
        info->fPlaceItem = kEntryAddConditionItem;
        info->fSide = kPlaceBottom;
        info->fOffsetH = 0;
        info->fOffsetV = static_cast<int16_t>(height - 49);
      }
      return info;
    }
    default:
      break;
  }
  return THelpsPaneDoc::GetItemInfo(item);
}

void THelpsMainDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item == kToolNotesPopupItem) {
    FillNotesPopup(menu);
    return;
  }
  if (item == kToolModulePopupItem) {
    FillModulePopup(menu);
    return;
  }
  if (item == kToolFieldPopupItem || (item > kToolRowFieldItem && item <= kToolRowFieldItem + kToolMaxRows)) {
    for (int16_t f = 1; f <= GetNumFields(); ++f) AppendMenuItemMac(menu, FieldName(f));
    return;
  }
  if (item > kToolRowConnectiveItem && item <= kToolRowConnectiveItem + kToolMaxRows) {
    for (int16_t n = 1; n <= 3; ++n) {
      std::u16string text;
      GetListString(kToolConnectiveList, n, text);
      AppendMenuItem(menu, text);
    }
    return;
  }
  THelpsPaneDoc::FillItemMenu(item, menu);
}

void THelpsMainDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TQuorvaView* view = GetView();
  if (item > kToolRowFieldItem && item <= kToolRowFieldItem + kToolMaxRows) {
    const int16_t n = static_cast<int16_t>(item - kToolRowFieldItem);
    if (fExtraEntries == nullptr || n > fExtraEntries->fCount) return;
    int32_t value = 0, maximum = 0;
    if (!GetItemValues(item, value, maximum) || value < 1) return;
    fExtraEntries->fFields[n - 1] = static_cast<int16_t>(value);
    fExtraEntries->fLanguages[n - 1] = FieldLanguage(static_cast<int16_t>(value));
    if (view != nullptr) ResetItem(kToolRowBoxItem + n, view);
    EntryModified();
    UpdateFlexEnabled();
    return;
  }
  if (item > kToolRowConnectiveItem && item <= kToolRowConnectiveItem + kToolMaxRows) {
    const int16_t n = static_cast<int16_t>(item - kToolRowConnectiveItem);
    if (fExtraEntries == nullptr || n > fExtraEntries->fCount) return;
    int32_t value = 0, maximum = 0;
    if (!GetItemValues(item, value, maximum) || value < 1 || value > 3) return;
    fExtraEntries->fConnectives[n - 1] = static_cast<int16_t>(value);
    EntryModified();
    return;
  }
  switch (item) {
    case kToolModulePopupItem:
      ModulePopupChosen();
      return;
    case kToolFieldPopupItem: {
      int32_t value = 0, maximum = 0;
      if (GetItemValues(item, value, maximum)) SetSearchField(static_cast<int16_t>(value), false);
      EntryModified();
      return;
    }
    case kToolScopeItem:
      NextScope();
      return;
    case kToolFlexItem:
      fFlexSearch = !fFlexSearch;
      UpdateFlexButton();
      EntryModified();
      return;
    case kToolContentsItem:
      ToggleContentsBrowser(!event.control);
      return;
    case kToolNotesPopupItem:
      DoNotesPopupHit(event);
      return;
    default:
      break;
  }
  THelpsPaneDoc::DoItemHit(item, event);
  if (item >= kEntryAddConditionItem && item <= kEntryRemoveConditionItem + 9) UpdateFlexEnabled();
}
