// The Library window's items: the add and action pop-ups, the search field
// with its mode menu and filter button, the row buttons that follow the row
// under the mouse, the more-or-fewer-texts button with its caption, the
// notes on the atlas and timeline rows, the rename box and the scroll bar.

#include <algorithm>

#include "controls/search_field.h"
#include "framework/documents/item_operations.h"
#include "library/library_nodes.h"
#include "library/library_search.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kLibraryHelpList = 8311;
constexpr int16_t kLibraryTextsList = 300;
constexpr int16_t kSearchPlaceholderList = 403;
constexpr int16_t kSearchModeNamesList = 9529;
// The search field's inner text (an item of its own that no control uses).
constexpr int16_t kSearchTextItem = 4;
constexpr int16_t kLibIconSize = 20;
constexpr int16_t kLibCaptionHeight = 13;
constexpr int16_t kLibCaptionSlack = 8;

void Place(TControlItemInfo* info, int16_t item, int16_t h, int16_t v, int32_t side, int32_t align) {
  info->fPlaceItem = item;
  info->fOffsetH = h;
  info->fOffsetV = v;
  info->fSide = side;
  info->fAlign = align;
  // Without a reference item the place is inside the view.
  info->fInside = item == 0;
}

TIconPopupInfo* Popup(const char* name, int16_t icon, int16_t width, int16_t height) {
  auto* info = new TIconPopupInfo();
  info->fName = name;
  info->fIconNum = icon;
  info->fWidth = width;
  info->fHeight = height;
  return info;
}

TIconItemInfo* Icon(const char* name, int16_t icon, int16_t width) {
  auto* info = new TIconItemInfo();
  if (name != nullptr) info->fName = name;
  info->fIconNum = icon;
  info->fWidth = width;
  return info;
}

TStaticTextItemInfo* Caption(int16_t index) {
  auto* info = new TStaticTextItemInfo();
  info->fTextListID = kLibraryTextsList;
  info->fTextIndex = index;
  info->fHeight = kLibCaptionHeight;
  info->fSmall = true;
  info->fFitToText = true;
  return info;
}

// Items 9 to 13 clip to the content rectangle, which the control factory
// also takes as their first frame: each gets its own size before it is
// placed, or it would cover the tree and be placed as that large.
void SizeContentClippedItems(TQuorvaView* view) {
  for (int16_t item = kLibMoreLessItem; item <= kLibClearRecentItem; ++item) {
    if (!HasItem(view, item)) continue;
    int32_t width = kLibIconSize;
    int32_t height = kLibIconSize;
    if (item != kLibMoreLessItem) {
      if (!GetItemIdealSize(view, item, true, width, height) || width < 1) continue;
      // The measure runs in the view's font, the drawing in the small one.
      width += kLibCaptionSlack;
      height = kLibCaptionHeight;
    }
    Rect r;
    GetItemLocalBounds(view, item, r);
    if (r.right - r.left == width && r.bottom - r.top == height) continue;
    r.right = static_cast<int16_t>(r.left + width);
    r.bottom = static_cast<int16_t>(r.top + height);
    SetItemLocalFrame(view, item, r);
  }
}

// Rows are drawn in the view's own coordinates, its controls placed in its
// parent's: a row rectangle moves by the view's place in the window.
Rect AtDrawingOrigin(Rect r, TQuorvaView* view) {
  if (view == nullptr) return r;
  const Rect& b = view->Bounds();
  return Rect{static_cast<int16_t>(r.top + b.top), static_cast<int16_t>(r.left + b.left),
              static_cast<int16_t>(r.bottom + b.top), static_cast<int16_t>(r.right + b.left)};
}

Rect RowRect(const TOrganizeNode* node, int32_t scrollH, int32_t scrollV, int16_t right) {
  Rect r;
  r.bottom = static_cast<int16_t>(node->fBottom - scrollV);
  r.top = static_cast<int16_t>(r.bottom - node->fRowHeight);
  r.left = static_cast<int16_t>(node->fLeft - scrollH);
  r.right = right;
  return r;
}

}  // namespace

TControlItemInfo* TOrganizeDoc::GetItemInfo(int16_t item) {
  TOrganizeNode* hover = fTree != nullptr ? fTree->fAmplifyNode : nullptr;
  Rect content;
  GetContentRect(content);
  switch (item) {
    case kLibAddItem: {
      TIconPopupInfo* info = Popup("addBtn", 320, 30, 20);
      info->SetTitleAndHelpRef(kLibraryHelpList, 1);
      Place(info, 0, 8, 3, kPlaceBottom, kPlaceLeft);
      return info;
    }
    case kLibActionItem: {
      TIconPopupInfo* info = Popup("actionBtn", 321, 30, 20);
      info->SetTitleAndHelpRef(kLibraryHelpList, 3);
      Place(info, kLibAddItem, 8, 0, kPlaceRight, kAlignCenter);
      return info;
    }
    case kLibSearchFieldItem: {
      auto* info = new TSearchFieldItemInfo();
      info->fName = "searchField";
      info->fWidth = static_cast<int16_t>(std::max(60, fModelBounds.right - fModelBounds.left - 67));
      info->fHeight = 27;
      info->fRelatedItem = kSearchTextItem;
      info->fMenuButtonItem = kLibSearchModeItem;
      info->fIconPopup->fIconNum = 520;
      info->fIconPopup->fWidth = 30;
      info->fIconPopup->fHeight = 20;
      info->fIconPopup->fName = "searchModeBtn";
      info->SetTitleRef(kLibraryHelpList, 9);
      info->fEditText->fInitialText = SearchFieldPlaceholder();
      Place(info, 0, 6, static_cast<int16_t>(4 + GetToolbarHeight()), kPlaceNone, kPlaceLeft);
      return info;
    }
    case kLibAmplifyItem:
    case kLibAmplifyFolderItem: {
      TControlItemInfo* info = nullptr;
      if (item == kLibAmplifyItem) {
        info = Icon("amplifyBtn", 322, 20);
        info->SetTitleRef(kLibraryHelpList, 14);
      } else {
        TIconPopupInfo* popup = Popup("amplifyFolderBtn", 322, 20, 20);
        int16_t help = 13;
        if (hover != nullptr) help = hover->fIsSystemFolder || IsSectionRoot(hover, fTree.get()) ? 16 : 15;
        popup->SetTitleRef(kLibraryHelpList, help);
        info = popup;
      }
      Place(info, 0, 6, 0, kPlaceRight, kAlignCenter);
      // Against the content's right edge, never under the scroll bar, also
      // while no row is under the mouse.
      info->fPlaceItem = 0;
      info->fPlaceRect = AtDrawingOrigin(content, GetView());
      info->fInside = true;
      if (hover != nullptr) {
        info->fPlaceRect = AtDrawingOrigin(RowRect(hover, fHOffset, fVOffset, content.right), GetView());
        hover->ResolveTitle();
        if (item == kLibAmplifyItem) info->fHelpTag.fText = hover->DisplayText();
      }
      return info;
    }
    case kLibInfoItem: {
      TIconItemInfo* info = Icon("infoBtn", 323, 20);
      info->SetTitleRef(kLibraryHelpList, 13);
      Place(info, kLibAmplifyItem, 6, 0, kPlaceLeft, kAlignCenter);
      if (hover != nullptr) {
        hover->ResolveTitle();
        info->fHelpTag.fText = hover->DisplayText();
      }
      return info;
    }
    case kLibMoreLessItem: {
      TIconItemInfo* info = Icon("moreLessTextsBtn", 702, kLibIconSize);
      info->SetTitleRef(kLibraryHelpList, fTextsCollapsed ? 17 : 18);
      Place(info, 0, 0, 0, kPlaceNone, kPlaceLeft);
      // Below the last shown row of the texts section.
      TOrganizeNode* texts = SectionRoot(kTextsSection);
      if (texts != nullptr && texts->Count() > 0) {
        int32_t n = texts->Count();
        if (fTextsCollapsed && n > kCollapsedTextCount) n = kCollapsedTextCount;
        TOrganizeNode* node = texts->Get(n);
        while (node->IsOpenFolder() && node->Count() > 0) node = node->Get(node->Count());
        if (node->fBottom < 19999) {
          info->fOffsetH = static_cast<int16_t>(std::clamp(-fHOffset + 8, -20000, 20000));
          info->fOffsetV = static_cast<int16_t>(std::clamp(node->fBottom - fVOffset, -20000, 20000));
        }
      }
      return info;
    }
    case kLibMoreLessCaptionItem: {
      TStaticTextItemInfo* info = Caption(116);
      info->SetTitleRef(kLibraryHelpList, fTextsCollapsed ? 17 : 18);
      Place(info, kLibMoreLessItem, 3, -2, kPlaceRight, kAlignCenter);
      return info;
    }
    case kLibAtlasNoteItem:
    case kLibTimelineNoteItem: {
      TStaticTextItemInfo* info = Caption(item == kLibAtlasNoteItem ? 118 : 119);
      Place(info, 0, -8, -4, kPlaceRight, kAlignCenter);
      TOrganizeNode* row = GetSectionNode(kAtlasSection, 0, fTree.get());
      const int32_t subKind = item == kLibAtlasNoteItem ? kMapsSubKind : kTimelineSubKind;
      for (int32_t i = 1; row != nullptr && i <= row->Count(); ++i) {
        if (row->Get(i)->fSubKind != subKind) continue;
        // Beside the row's (empty) name, where the name would start.
        BWRect text;
        GetNodeTextRect(row->Get(i), fHOffset, fVOffset, text);
        RectFToRect(text, info->fPlaceRect);
        info->fPlaceRect = AtDrawingOrigin(info->fPlaceRect, GetView());
        info->fInside = false;
        break;
      }
      return info;
    }
    case kLibClearRecentItem: {
      TStaticTextItemInfo* info = Caption(17);
      info->SetTitleRef(kLibraryHelpList, 21);
      Place(info, kLibAmplifyItem, 6, -2, kPlaceLeft, kAlignCenter);
      return info;
    }
    case kLibFilterItem: {
      TIconPopupInfo* info = Popup("filterBtn", 1550, 24, 24);
      info->SetTitleAndHelpRef(kLibraryHelpList, 20);
      info->fValue = static_cast<int16_t>(fTree != nullptr && fTree->fLibraryMode != kLibraryModeAll ? 1 : 0);
      Place(info, kLibSearchFieldItem, 6, 0, kPlaceRight, kAlignCenter);
      return info;
    }
    case kLibRenameItem: {
      // Styled: the box types into the rename text object.
      auto* info = new TEditTextItemInfo(true);
      info->fName = "libNameBox";
      info->SetHelpRef(kLibraryTextsList, 176);
      info->fFontName = fFontName;
      info->fFontSize = fFontSize;
      info->fTextOwner = fRenameEditText;
      return info;
    }
    default: return TProtoPictDoc::GetItemInfo(item);
  }
}

void TOrganizeDoc::GetItemRect(int16_t item, Rect& r) {
  if (item >= kLibMoreLessItem && item <= kLibClearRecentItem) {
    GetContentRect(r);
    return;
  }
  TProtoPictDoc::GetItemRect(item, r);
}

void TOrganizeDoc::ResetLibraryItems() {
  TQuorvaView* view = GetView();
  if (!fVisible || view == nullptr) return;
  ResetItems(kLibAddItem, kLibActionItem, view);
  ResetItem(kLibSearchFieldItem, view);
  ResetItem(kLibFilterItem, view);
  if (fDragSection == 0) ResetOverlayItems();
}

void TOrganizeDoc::ResetOverlayItems() {
  TQuorvaView* view = GetView();
  if (!fVisible || view == nullptr) return;
  ResetItems(kLibAmplifyItem, kLibInfoItem, view);
  SizeContentClippedItems(view);
  ResetItems(kLibMoreLessItem, kLibMoreLessCaptionItem, view);
  ResetItems(kLibAtlasNoteItem, kLibTimelineNoteItem, view);
  // The texts button shows only while the texts section has more than five
  // entries and shows in the library's mode.
  TOrganizeNode* texts = SectionRoot(kTextsSection);
  const bool more = !IsSearchActive() && texts != nullptr && texts->Count() > kCollapsedTextCount &&
                    fTree->fLibraryMode == kLibraryModeAll;
  ShowItems(view, kLibMoreLessItem, kLibMoreLessCaptionItem, more);
}

// ---- the search modes ----

std::u16string TOrganizeDoc::SearchFieldPlaceholder() const {
  std::u16string placeholder, modeName;
  GetListString(kSearchPlaceholderList, 1, placeholder);
  GetListString(kSearchModeNamesList, fSearchMode, modeName);
  const size_t at = placeholder.find(u"%@");
  if (at != std::u16string::npos) placeholder.replace(at, 2, modeName);
  return placeholder;
}

void TOrganizeDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kLibSearchModeItem) {
    if (!FillLibraryItemMenu(item, menu)) TProtoPictDoc::FillItemMenu(item, menu);
    return;
  }
  for (int16_t mode = kSearchAllModes; mode <= kSearchToolKeys; ++mode) {
    std::u16string name;
    GetListString(kSearchModeNamesList, mode, name);
    AppendMenuItem(menu, name);
    SetMenuItemChecked(menu, mode, mode == fSearchMode);
  }
}

void TOrganizeDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item != kLibSearchModeItem && item != kLibSearchFieldItem) {
    if (!DoLibraryItemHit(item, event)) TProtoPictDoc::DoItemHit(item, event);
    return;
  }
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  const int32_t chosen = GetItemValue(view, kLibSearchFieldItem);
  // A dismissed menu or a click on the field's text chooses nothing.
  if (chosen < kSearchAllModes || chosen > kSearchToolKeys) return;
  ChooseSearchMode(static_cast<int16_t>(chosen));
}

void TOrganizeDoc::ChooseSearchMode(int16_t mode) {
  if (mode < kSearchAllModes || mode > kSearchToolKeys || fSearch == nullptr || fTree == nullptr) return;
  fSearchMode = mode;
  fSearch->SetSearchMode(mode);
  // Forgotten even for the same mode, so the text is searched again.
  fTree->fLastFilterText.clear();
  TQuorvaView* view = GetView();
  if (fVisible && view != nullptr) {
    if (auto* field = dynamic_cast<TSearchFieldControl*>(FindItemControl(view, kLibSearchFieldItem))) {
      if (TUserText* text = field->TextObject()) text->fPlaceholder = SearchFieldPlaceholder();
    }
  }
  WriteDebugLog("Library search mode " + std::to_string(mode));
  ApplySearchFilter();
  if (!fVisible || view == nullptr) return;
  if (!SearchFieldFocused()) FocusItem(kLibSearchFieldItem, 3);
  InvalidateItem(view, kLibSearchFieldItem);
}
