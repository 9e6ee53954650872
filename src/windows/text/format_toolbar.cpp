#include "windows/text/format_toolbar.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "platform/windows/view.h"
#include "settings/files/pref_file.h"

namespace {

// The colour pop-up lists the standard colours rather than a menu resource.
constexpr int16_t kColourListMenu = -1;

const TFormatItemSpec kFormatItems[] = {
    {kFontPopupItem, "fontPopup", 60, 0, 163, 0, 6, 12},
    {kFontStylePopupItem, "fontStylePopup", 60, 0, 164, kFontPopupItem, 6, 0},
    {kSizePopupItem, "sizePopup", 35, 0, 165, kFontStylePopupItem, 6, 0},
    {kFontColorItem, "fontColorBtn", 31, 257, kColourListMenu, kSizePopupItem, 6, 2},
    {kBoldItem, "boldBtn", 20, 300, 0, kFontColorItem, 11, 0},
    {kItalicItem, "italicBtn", 20, 301, 0, kBoldItem, 6, 0},
    {kUnderlineItem, "underlineBtn", 20, 302, 0, kItalicItem, 6, 0},
    {kSmallCapsItem, "smallCapsBtn", 20, 303, 0, kUnderlineItem, 6, 0},
    {kSuperscriptItem, "superScriptBtn", 20, 304, 0, kSmallCapsItem, 11, 0},
    {kSubscriptItem, "subScriptBtn", 20, 305, 0, kSuperscriptItem, 6, 0},
    {kLeftJustItem, "leftJustBtn", 20, 306, 0, kSubscriptItem, 11, 0},
    // The name is what tutorials and the item lists have always used.
    {kCenterJustItem, "centerJUustBtn", 20, 307, 0, kLeftJustItem, 6, 0},
    {kRightJustItem, "rightJustBtn", 20, 308, 0, kCenterJustItem, 6, 0},
};

constexpr int16_t kButtonHeight = 20;

bool IsFormatItem(int16_t item) { return item >= kFirstFormatItem && item <= kLastFormatItem; }

}  // namespace

const TFormatItemSpec* FindFormatItemSpec(int16_t item) {
  if (!IsFormatItem(item)) return nullptr;
  return &kFormatItems[item - kFirstFormatItem];
}

TControlItemInfo* GetFormatItemInfo(TQuorvaModel* model, int16_t originH, int16_t originV, int16_t item) {
  const TFormatItemSpec* spec = FindFormatItemSpec(item);
  if (spec == nullptr) return nullptr;
  TControlItemInfo* info = nullptr;
  const int16_t titleIndex = static_cast<int16_t>(item - kFirstFormatItem + 1);
  if (item <= kSizePopupItem) {
    auto* popup = new TBevelPopupInfo();
    popup->fWidth = spec->width;
    popup->fHeight = kButtonHeight;
    popup->fValue1 = spec->menu;
    if (item == kSizePopupItem) popup->fTitle = u"12";
    info = popup;
    info->SetTitleRef(kFormatItemTitleList, titleIndex);
  } else if (item == kFontColorItem) {
    auto* popup = new TIconPopupInfo();
    popup->fWidth = spec->width;
    popup->fHeight = kButtonHeight;
    popup->fIconNum = spec->icon;
    info = popup;
    info->SetTitleAndHelpRef(kFormatItemTitleList, titleIndex);
  } else {
    auto* button = new TIconItemInfo();
    button->fWidth = spec->width;
    button->fHeight = kButtonHeight;
    button->fIconNum = spec->icon;
    info = button;
    info->SetTitleRef(kFormatItemTitleList, titleIndex);
  }
  info->fName = spec->name;
  if (spec->placeItem == 0) {
    info->fSide = kPlaceNone;
    info->fOffsetH = static_cast<int16_t>(originH + spec->offsetH);
    info->fOffsetV = static_cast<int16_t>(originV + spec->offsetV);
  } else {
    info->fPlaceItem = spec->placeItem;
    info->fSide = kPlaceRight;
    info->fAlign = 0;
    info->fInside = false;
    info->fOffsetH = spec->offsetH;
    info->fOffsetV = spec->offsetV;
  }
  return info;
}

void FormatToolbarRange(int16_t docKind, bool unicodeText, int16_t& first, int16_t& last, bool& leftPressed) {
  first = kFirstFormatItem;
  last = kSubscriptItem;
  leftPressed = false;
  switch (docKind) {
    case 10:
    case 11:
    case 12:
      last = kUnderlineItem;
      break;
    case 21:
      last = kLastFormatItem;
      leftPressed = true;
      break;
    case 52:
      if (unicodeText) first = kSizePopupItem;
      last = kLastFormatItem;
      leftPressed = true;
      break;
    default:
      break;
  }
}

int16_t FormatGroupLastItem(int16_t item) {
  if (item >= kBoldItem && item <= kUnderlineItem) return kUnderlineItem;
  if (item >= kSmallCapsItem && item <= kSubscriptItem) return kSubscriptItem;
  if (item >= kLeftJustItem && item <= kRightJustItem) return kRightJustItem;
  return item;
}

std::array<bool, 13> FormatItemsVisible(const std::array<int16_t, 13>& rightEdges, int16_t limit) {
  std::array<bool, 13> visible{};
  for (int16_t item = kFirstFormatItem; item <= kLastFormatItem; ++item) {
    const int16_t last = FormatGroupLastItem(item);
    visible[item - kFirstFormatItem] = rightEdges[last - kFirstFormatItem] <= limit;
  }
  return visible;
}

void FitFormatToolbar(TQuorvaView* view, int16_t limit) {
  if (view == nullptr) return;
  if (limit <= 0) {
    Rect bounds;
    view->GetLocalBounds(bounds);
    limit = bounds.right;
  }
  std::array<int16_t, 13> rights{};
  for (int16_t item = kFirstFormatItem; item <= kLastFormatItem; ++item) {
    ResetItem(item, view);
    Rect r;
    GetItemLocalBounds(view, item, r);
    rights[item - kFirstFormatItem] = r.right;
  }
  const std::array<bool, 13> visible = FormatItemsVisible(rights, limit);
  for (int16_t item = kFirstFormatItem; item <= kLastFormatItem; ++item) {
    if (HasItem(view, item)) ShowItem(view, item, visible[item - kFirstFormatItem]);
  }
}

void ShowFormatToolbar(TQuorvaView* view, bool visible) {
  if (view != nullptr) ShowItems(view, kFirstFormatItem, kLastFormatItem, visible);
}

void ClearFormatState(TBooleanArray& state) {
  for (int32_t n = 1; n <= 9; ++n) {
    if (n > state.Count()) {
      state.Add(false);
    } else {
      state.Put(false, n);
    }
  }
}

TBooleanArray* NewFormatState() {
  auto* state = new TBooleanArray(9);
  ClearFormatState(*state);
  return state;
}

void ToggleFormatState(TQuorvaView* view, int16_t item, TBooleanArray& state) {
  if (state.Count() < 9) ClearFormatState(state);
  if (item >= kBoldItem && item <= kSmallCapsItem) {
    const int32_t n = item - 1303;
    state.Put(!state.Get(n), n);
    UpdateFormatButton(view, state, item);
  } else if (item == kSuperscriptItem || item == kSubscriptItem) {
    const int32_t own = item - 1303;
    const int32_t other = item == kSuperscriptItem ? 6 : 5;
    state.Put(!state.Get(own), own);
    state.Put(false, other);
    UpdateFormatButton(view, state, kSuperscriptItem);
    UpdateFormatButton(view, state, kSubscriptItem);
  } else if (item >= kLeftJustItem && item <= kRightJustItem) {
    for (int32_t n = 7; n <= 9; ++n) state.Put(false, n);
    state.Put(true, item - 1303);
    for (int16_t i = kLeftJustItem; i <= kRightJustItem; ++i) UpdateFormatButton(view, state, i);
  }
}

void UpdateFormatButton(TQuorvaView* view, const TBooleanArray& state, int16_t item) {
  if (view == nullptr) return;
  TControl* control = FindItemControl(view, item);
  bool on = false;
  if (item >= kBoldItem && item <= kRightJustItem) on = state.Get(item - 1303);
  if (control != nullptr) control->SetHilite(on);
  if (HasItem(view, item)) SetItemValue(view, item, on ? 1 : 0);
}

int16_t StepBaselineOffset(int16_t offset, int16_t step) {
  if (step == 0) return 0;
  if ((offset > 0 && step > 0) || (offset < 0 && step < 0)) return static_cast<int16_t>(offset + step);
  return step;
}

void ReadRecentFonts(TNewSettingsFile& file, std::vector<std::string>& families) {
  families.clear();
  bool error = false;
  std::unique_ptr<TStrArray> array = file.GetStrArray(kRecentFontsKey, error);
  if (error || array == nullptr) return;
  for (int32_t n = 1; n <= array->Count(); ++n) families.push_back(array->Get(n));
}

void MoveToRecentFonts(TNewSettingsFile& file, const std::string& family) {
  bool error = false;
  std::unique_ptr<TStrArray> array = file.GetStrArray(kRecentFontsKey, error);
  if (error || array == nullptr) array = std::make_unique<TStrArray>();
  std::string wanted = family;
  LowerCaseMacRoman(wanted);
  for (int32_t n = array->Count(); n >= 1; --n) {
    std::string entry = array->Get(n);
    LowerCaseMacRoman(entry);
    if (entry == wanted) array->Delete(n);
  }
  array->Insert(family, 1);
  while (array->Count() > kMaxRecentFonts) array->Delete(array->Count());
  file.SetStrArray(kRecentFontsKey, *array, true);
}

void RecentFontMenuEntries(TNewSettingsFile& file, bool leaveOutProgramFonts, std::vector<std::string>& entries) {
  entries.clear();
  std::vector<std::string> families;
  ReadRecentFonts(file, families);
  for (const std::string& family : families) {
    if (leaveOutProgramFonts && IsProgramFontName(family)) continue;
    entries.push_back(family);
  }
  if (!entries.empty()) entries.push_back("-");
}
