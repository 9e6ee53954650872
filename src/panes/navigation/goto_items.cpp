// Where the labels and the go-to bar of a navigation window stand, and what
// each of their controls is.

#include <cstdlib>

#include "framework/documents/item_operations.h"
#include "panes/navigation/goto_doc.h"
#include "panes/navigation/goto_info.h"
#include "platform/data/dialog_items.h"
#include "platform/fonts/system_font.h"
#include "platform/windows/view.h"

namespace {

constexpr int16_t kGoToTitleList = 8324;
constexpr int16_t kArrowTitleList = 8314;
constexpr int16_t kGoToLabelList = 400;
constexpr int16_t kGoToCaptionList = 410;
constexpr int16_t kHelpList = 300;
constexpr int16_t kBlankTitleList = 8300;
constexpr int16_t kFirstLabelItem = 5;

const char* const kArrowNames[] = {"gotoVsUpBtn",   "gotoVsDownBtn", "gotoChapUpBtn",  "gotoChapDownBtn",
                                   "gotoBkUpBtn",   "gotoBkDownBtn", "gotoHitUpBtn",   "gotoHitDownBtn"};

int16_t CaptionWidth(TQuorvaView* view, int16_t item) {
  Rect r{};
  GetItemBounds(view, item, r);
  return static_cast<int16_t>(r.right - r.left);
}

void PlaceBeside(TControlItemInfo* info, int16_t item, int32_t side, int16_t gapH, int16_t gapV = 0) {
  info->fPlaceItem = item;
  info->fSide = side;
  info->fAlign = kAlignCenter;
  info->fOffsetH = gapH;
  info->fOffsetV = gapV;
}

TStaticTextItemInfo* Label(const char* name, int16_t list, int16_t index) {
  auto* info = new TStaticTextItemInfo();
  if (name != nullptr) info->fName = name;
  info->fTextListID = list;
  info->fTextIndex = index;
  info->fFitToText = true;
  info->fSmall = true;
  return info;
}

TIconItemInfo* Icon(const char* name, int16_t width, int16_t iconNum) {
  auto* info = new TIconItemInfo();
  info->fName = name;
  info->fWidth = width;
  info->fHeight = 20;
  info->fIconNum = iconNum;
  return info;
}

}  // namespace

bool TGoToDoc::CaptionsShareWidth(int16_t& widest) {
  TQuorvaView* view = GetView();
  widest = CaptionWidth(view, kGoToFirstCaptionItem);
  if (fGoToInfo == nullptr || view == nullptr) return false;
  bool matched = false;
  bool compared = false;
  for (int16_t pair = 2; pair <= fGoToInfo->fPairCount; ++pair) {
    const auto caption = static_cast<int16_t>(415 + pair);
    if (!HasItem(view, caption) || IsItemHidden(view, caption)) continue;
    const int16_t width = CaptionWidth(view, caption);
    compared = true;
    matched = std::abs(width - widest) < 2;
    if (matched && width > widest) widest = width;
  }
  return compared && matched;
}

TControlItemInfo* TGoToDoc::GetItemInfo(int16_t item) {
  TQuorvaView* view = GetView();
  const int16_t pairs = fGoToInfo != nullptr ? fGoToInfo->fPairCount : 4;
  const bool topLabels = fKind == kEntryReference || fKind == kEntryNotes;
  auto atTopLeft = [this](TControlItemInfo* info) {
    info->fSide = kPlaceTop;
    info->fAlign = kPlaceLeft;
    info->fInside = true;
    info->fOffsetH = 6;
    info->fOffsetV = static_cast<int16_t>(GetEntryHeight() + 8);
  };
  switch (item) {
    case kGoToHitsLabelItem: {
      TStaticTextItemInfo* info = Label("hitsLabel", kGoToLabelList, 85);
      info->SetTitleRef(kGoToTitleList, fKind == kEntryReference ? 2 : 1);
      if (topLabels) atTopLeft(info);
      // Elsewhere the count stands in the go-to bar, after its arrows and bookmarks.
      else PlaceBeside(info, kGoToBookmarkItem, kPlaceRight, 12);
      return info;
    }
    case kGoToEntryLabelItem:
      return Label(nullptr, kGoToLabelList, 0);
    case kGoToVerseLabelItem: {
      TStaticTextItemInfo* info = Label("verseLabel", kGoToLabelList, 86);
      info->SetTitleRef(kGoToTitleList, fKind == kEntryTool ? 6 : 3);
      if (topLabels || fKind == kEntryVerseList) atTopLeft(info);
      else PlaceBeside(info, kFirstLabelItem, kPlaceRight, 6, -1);
      return info;
    }
    case kGoToBoxItem: {
      if (fGoToInfo == nullptr) break;
      auto* info = new TEditTextItemInfo(true);
      info->fName = "gotoText";
      int16_t language = 1;
      fGoToInfo->GetFieldLanguage(0, language);
      bool rightToLeft = false;
      float size = 12.0f;
      fGoToInfo->GetGoToFont(language, info->fFontName, rightToLeft, size);
      info->fFontSize = size;
      info->fTextOwner = fGoToInfo->fGoToText.get();
      Rect box{};
      fGoToInfo->GetBoxRect(box);
      Rect bounds{};
      if (view != nullptr) view->GetBounds(bounds);
      info->fOffsetH = static_cast<int16_t>(box.left - bounds.left);
      info->fOffsetV = static_cast<int16_t>(box.top - bounds.top);
      info->fWidth = static_cast<int16_t>(box.right - box.left);
      info->fHeight = static_cast<int16_t>(box.bottom - box.top);
      info->SetHelpRef(kHelpList, 171);
      return info;
    }
    case kGoToBookmarkItem: {
      auto* info = new TIconPopupInfo();
      info->fName = "bookmarkBtn";
      info->fIconNum = 1251;
      info->fWidth = 30;
      info->fHeight = 20;
      const size_t hits = GetHitList().size();
      const bool hitArrows = fKind == kEntrySearchTab && !UsesModuleLanguage() ? hits > 1 : hits > 0;
      PlaceBeside(info, static_cast<int16_t>((hitArrows ? 400 : 398) + 2 * pairs), kPlaceRight, 12);
      return info;
    }
    case kGoToBackItem: {
      TIconItemInfo* info = Icon("priorHyperBtn", 16, 1005);
      info->SetTitleAndHelpRef(kArrowTitleList, 13);
      PlaceBeside(info, kGoToForwardItem, kPlaceLeft, 5);
      return info;
    }
    case kGoToForwardItem: {
      TIconItemInfo* info = Icon("nextHyperBtn", 16, 1006);
      info->SetTitleAndHelpRef(kArrowTitleList, 14);
      int16_t last = kGoToBookDownItem;
      if (HasItem(view, kGoToBookmarkItem) && !IsItemHidden(view, kGoToBookmarkItem)) last = kGoToBookmarkItem;
      else if (!GetHitList().empty()) last = kGoToHitDownItem;
      Rect lastRect{}, box{};
      GetItemBounds(view, last, lastRect);
      if (fGoToInfo != nullptr) fGoToInfo->GetBoxRect(box);
      const int32_t space = box.left - 2 * CaptionWidth(view, kGoToBackItem) - 15 - (lastRect.right + 10);
      if (space > 0) {
        info->fPlaceRect = box;
        info->fSide = kPlaceLeft;
        info->fAlign = kAlignCenter;
        info->fOffsetH = 10;
      } else {
        PlaceBeside(info, last, kPlaceRight, static_cast<int16_t>(CaptionWidth(view, kGoToBackItem) + 15));
      }
      return info;
    }
    case kGoToBlankTextItem: {
      // The answer field over a blank; ShowBlankField gives it its frame.
      auto* info = new TEditTextItemInfo(true);
      info->fName = "editBlankText";
      GetLatoFontSpec(info->fFontName);
      info->fFontSize = 12;
      info->fTextOwner = GetBlankText();
      info->SetHelpRef(kHelpList, 254);
      return info;
    }
    case kGoToBlankLanguageItem: {
      auto* info = new TIconPopupInfo();
      info->fName = "blankLanguagePopup";
      info->fIconNum = fBlankLanguageIcon;
      info->fWidth = 28;
      info->fHeight = 20;
      info->SetTitleAndHelpRef(kBlankTitleList, 57);
      info->fPlaceItem = kGoToBlankTextItem;
      info->fSide = kPlaceTop;
      info->fAlign = kPlaceLeft;
      info->fOffsetH = -3;
      info->fOffsetV = 5;
      return info;
    }
    case kGoToBookChooserItem: {
      auto* info = new TBevelPopupInfo();
      info->fName = "chooseBookBtn";
      info->fWidth = 22;
      info->fHeight = 20;
      info->SetTitleAndHelpRef(kArrowTitleList, 11);
      if (fGoToInfo != nullptr) fGoToInfo->GetBoxRect(info->fPlaceRect);
      info->fSide = kPlaceRight;
      info->fAlign = kAlignCenter;
      info->fOffsetH = 1;
      info->fOffsetV = 1;
      return info;
    }
    default:
      break;
  }
  if (item >= kGoToFirstArrowItem && item <= kGoToHitDownItem) {
    const bool up = (item & 1) != 0;
    const auto pair = static_cast<int16_t>((item - 399) / 2);
    TIconItemInfo* info = Icon(kArrowNames[item - kGoToFirstArrowItem], 20, up ? 1007 : 1008);
    info->SetTitleAndHelpRef(kArrowTitleList, static_cast<int16_t>(item - 400));
    if (item == kGoToFirstArrowItem) {
      info->fSide = kPlaceBottom;
      info->fAlign = kPlaceLeft;
      info->fInside = true;
      info->fOffsetH = 7;
      info->fOffsetV = 4;
    } else if (up) {
      PlaceBeside(info, static_cast<int16_t>(item - 1), kPlaceRight, 10);
    } else {
      int16_t widest = 0;
      if (CaptionsShareWidth(widest))
        PlaceBeside(info, static_cast<int16_t>(item - 1), kPlaceRight, static_cast<int16_t>(widest + 4));
      else
        PlaceBeside(info, static_cast<int16_t>(415 + pair), kPlaceRight, 1);
    }
    return info;
  }
  if (item >= kGoToFirstCaptionItem && item <= kGoToFirstCaptionItem + 3) {
    TStaticTextItemInfo* info = Label(nullptr, kGoToCaptionList, static_cast<int16_t>(item - 415));
    int16_t widest = 0;
    int16_t gap = 3;
    if (CaptionsShareWidth(widest)) gap = static_cast<int16_t>(widest - CaptionWidth(view, item) + 3);
    PlaceBeside(info, static_cast<int16_t>(2 * item - 431), kPlaceRight, gap);
    return info;
  }
  return TProtoPaneDoc::GetItemInfo(item);
}
