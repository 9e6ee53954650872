#include "panes/browse/browsing_doc.h"

#include <algorithm>
#include <cmath>

#include "app/core/registries.h"
#include "controls/control_factory.h"
#include "documents/entry/search_history.h"
#include "documents/export/single_verse.h"
#include "documents/zones/zone_layout.h"
#include "foundation/action_queue.h"
#include "foundation/setting_descriptors.h"
#include "foundation/text_convert.h"
#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/browse/side_browser.h"
#include "panes/browse/side_browser_view.h"
#include "panes/printing/pane_print_view.h"
#include "panes/text/pane_text_find.h"
#include "panes/text/run_styles.h"
#include "platform/data/dialog_items.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"
#include "text/user/user_document.h"
#include "platform/windows/view_model_cast.h"

namespace {

constexpr int16_t kToggleIcon = 960;
constexpr int16_t kToggleTitleList = 8317;
constexpr int16_t kToggleShownIndex = 13;
constexpr int16_t kToggleHiddenIndex = 12;
constexpr int16_t kActionTitleList = 8300;
constexpr int16_t kActionTitleIndex = 47;
constexpr int16_t kOptionList = 9650;
constexpr int16_t kOptionsHeadingIndex = 51;
constexpr int16_t kMinTextWidth = 250;
constexpr int16_t kDividerRightRoom = 206;
constexpr int16_t kFieldPopupKind = 10020;

bool InRect(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

Rect AreaRect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
              static_cast<int16_t>(right)};
}

}  // namespace

// ---- TBrowsingDoc ----

TBrowsingDoc::TBrowsingDoc(TQuorvaModel* owner, int16_t docKind, bool firstFlag, bool restoring, bool browserShown)
    : TEntryDoc(owner, docKind,
                [] {
                  std::string name;
                  GetSystemFontName(name);
                  return name;
                }(),
                12, 0, false),
      fBrowserShown(browserShown) {
  fResearchLiteral = GetBoolSetting(kSettingResearchLiteralSearch);
  const int64_t size = GetIntSetting(kSettingSearchAllTextSizeIndex);
  fTextSizeIndex = static_cast<int16_t>(size <= 0 ? 8 : std::min<int64_t>(size, 19));
  CreateControls();
  InitBrowserWidth();
  SetRecycling(firstFlag);
  if (TQuorvaView* view = GetView()) {
    ResetItem(kEntryRecycleItem, view);
    UpdateBrowserButton();
  }
  CalcContentRect();
  if (!restoring && GetView() != nullptr) FocusItem(kEntryFieldItem, 0);
  if (gNightModeAction != nullptr) gNightModeAction->AddTarget(this);
}

TBrowsingDoc::~TBrowsingDoc() {
  if (gNightModeAction != nullptr) gNightModeAction->RemoveTargets({this});
  fResultIndex.reset();
  fSecondObject.reset();
  delete fBrowser;
  fBrowser = nullptr;
}

void TBrowsingDoc::CreateControls() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  for (int16_t item : {kToggleBrowserItem, kBrowseHistoryItem, kBrowseSearchPopupItem})
    CreateItemControl(view, item);
  RebuildItemMenu(view, kBrowseSearchPopupItem, 1);
  ShowItem(view, kBrowseSearchPopupItem, true);
  CreateItemControl(view, kBrowseFieldPopupItem);
  for (int16_t item : {kBrowseSmallerItem, kBrowseLargerItem}) {
    CreateItemControl(view, item);
    ResetItem(item, view);
    ShowItem(view, item, true);
  }
  CreateItemControl(view, kBrowseActionItem);
  CreateItemControl(view, kBrowseHeadingItem);
}

void TBrowsingDoc::RefreshTextDisplay(bool, bool, int32_t, int32_t) {
  if (fBrowser != nullptr) ScrollToPosition(fBrowser->GetCurrentEntry(), true, false, false, false);
}

TActionResult TBrowsingDoc::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knNightModeNotify) return TEntryDoc::HandleActionResponse(kind, args);
  if (fTextDisplay != nullptr) ScrollTextToLine(fTextDisplay, fTextDisplay->GetTopLine(), false, false, false, 0);
  return 0;
}

int16_t TBrowsingDoc::MinBrowserWidth() {
  return GetDocKind() == kEntryNotes ? kNotesBrowserMinWidth : kBrowserMinWidth;
}

void TBrowsingDoc::InitBrowserWidth() {
  const int32_t wanted = static_cast<int32_t>(std::lround(0.3 * GetWindowWidth()));
  const int32_t low = MinBrowserWidth();
  fBrowserWidth = static_cast<int16_t>(std::clamp(wanted, low, low + 40));
}

int32_t TBrowsingDoc::GetWindowWidth() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return 0;
  Rect r;
  view->GetLocalBounds(r);
  return r.right - r.left;
}

int16_t TBrowsingDoc::GetMinWindowExtent(bool flag) {
  if (flag || !fBrowserShown) return kMinTextWidth;
  return static_cast<int16_t>(kMinTextWidth + std::max<int32_t>(fBrowserWidth, MinBrowserWidth()));
}

void TBrowsingDoc::ToggleBrowser(bool show) {
  if (fBrowserShown == show) return;
  if (show) {
    // Test with the flag set; a narrow window first gets the narrowest browser.
    fBrowserShown = true;
    const int32_t room = GetWindowWidth() + 4;
    bool fits = GetMinWindowExtent(false) <= room;
    if (!fits) {
      fBrowserWidth = MinBrowserWidth();
      fits = GetMinWindowExtent(false) <= room;
    }
    fBrowserShown = false;
    if (!fits) {
      ShowListAlert(kBrowserAlertList, kBrowserTooNarrowAlert, u"");
      return;
    }
  }
  fBrowserShown = show;
  if (fBrowser != nullptr)
    if (TQuorvaView* browserView = fBrowser->GetView()) browserView->Show(show);
  UpdateBrowserButton();
  if (auto* view = dynamic_cast<TBrowsingDocView*>(GetView())) {
    view->ArrangeAreas();
    view->Invalidate();
  }
}

void TBrowsingDoc::UpdateBrowserButton() {
  if (TQuorvaView* view = GetView()) {
    ResetItem(kToggleBrowserItem, view);
    ::SetItemValue(view, kToggleBrowserItem, fBrowserShown ? 1 : 0);
  }
}

bool TBrowsingDoc::UsesLiteralSearch() {
  switch (fBrowseKind) {
    case 1:
    case 6:
    case 7: return fLiteral;
    case 3: return fResearchLiteral;
    default: return false;
  }
}

void TBrowsingDoc::SetHeading(const std::u16string& heading) {
  fHeading = heading;
  if (TQuorvaView* view = GetView()) {
    InvalidateItem(view, kBrowseHeadingItem);
    SetItemTextW(view, kBrowseHeadingItem, heading);
    SizeItemToFit(view, kBrowseHeadingItem, 1);
    InvalidateItem(view, kBrowseHeadingItem);
  }
}

void TBrowsingDoc::NotifyLinkedDocs() {
  const int32_t position = fBrowser != nullptr ? fBrowser->GetCurrentEntry() : 0;
  for (TEntryDoc* other : std::vector<TEntryDoc*>(fLinkedDocs)) other->FollowLinkedDoc(this, position);
}

int32_t TBrowsingDoc::GetEntryOffset(int32_t unit) {
  if (fTextDisplay == nullptr || fTextDisplay->RowCount() == 0) return 0;
  auto rowOffset = [this](TMultiText* row) -> int32_t {
    TText* text = row != nullptr ? row->Text(1) : nullptr;
    if (text == nullptr) return 0;
    return static_cast<int32_t>(std::lround(text->fDestRect.top - fTextDisplay->fBounds.top));
  };
  if (unit == 0) return rowOffset(fTextDisplay->Row(1));
  for (int32_t n = 1; n <= fTextDisplay->RowCount(); ++n) {
    TMultiText* row = fTextDisplay->Row(n);
    if (row->fFirstVerse + row->fVerseCount <= unit) continue;
    const int32_t place = unit - row->fFirstVerse + 1;
    if (place < 1) return 0;
    int32_t offset = rowOffset(row);
    TVerseIndexRec info;
    row->GetVerseIndexInfo(place, info);
    TText* text = row->Text(1);
    if (info.startLine > 1 && text != nullptr && text->fLines != nullptr)
      if (const TLinePos* line = text->fLines->Get(info.startLine - 1)) offset += line->total;
    return offset;
  }
  return 0;
}

TControlItemInfo* TBrowsingDoc::GetItemInfo(int16_t item) {
  const int16_t e = GetEntryHeight();
  Rect bounds;
  if (TQuorvaView* view = GetView()) view->GetLocalBounds(bounds);
  switch (item) {
    case kToggleBrowserItem: {
      auto* info = new TIconItemInfo();
      info->fIconNum = kToggleIcon;
      info->fWidth = 20;
      info->fName = "toggleBrowserBtn";
      info->SetTitleAndHelpRef(kToggleTitleList, fBrowserShown ? kToggleShownIndex : kToggleHiddenIndex);
      info->fPlaceRect = AreaRect(bounds.top + e + 10, bounds.left + 6, bounds.top + e + 30, bounds.left + 26);
      return info;
    }
    case kBrowseSearchPopupItem: {
      auto* info = new TBevelButtonInfo();
      info->fName = "searchPopup";
      info->fOffsetH = 6;
      info->fOffsetV = 3;
      return info;
    }
    case kBrowseFieldPopupItem: {
      auto* info = new TPopupMenuItemInfo();
      info->fName = "fieldPopup";
      info->fPlaceItem = kBrowseHistoryItem;
      info->fSide = kPlaceRight;
      info->fAlign = kAlignCenter;
      info->fOffsetH = 2;
      (void)kFieldPopupKind;
      return info;
    }
    case kBrowseSmallerItem:
    case kBrowseLargerItem: {
      TIconItemInfo* info = item == kBrowseSmallerItem ? TIconItemInfo::CreateSmallerTextButton()
                                                       : TIconItemInfo::CreateLargerTextButton();
      info->fName = item == kBrowseSmallerItem ? "smallSizingBtn" : "largeSizingBtn";
      info->fPlaceItem = static_cast<int16_t>(item + 1);
      info->fSide = kPlaceLeft;
      info->fAlign = item == kBrowseSmallerItem ? kPlaceBottom : kAlignCenter;
      info->fOffsetH = static_cast<int16_t>(item == kBrowseLargerItem ? 2 : 0);
      return info;
    }
    case kBrowseActionItem: {
      auto* info = new TIconItemInfo();
      info->fWidth = 30;
      info->fHeight = 20;
      info->fName = "actionBtn";
      info->SetTitleAndHelpRef(kActionTitleList, kActionTitleIndex);
      info->fPlaceRect = AreaRect(bounds.top + e + 10, bounds.right - 51, bounds.top + e + 30, bounds.right - 21);
      return info;
    }
    case kBrowseHeadingItem: {
      auto* info = new TStaticTextItemInfo();
      info->fWidth = 400;
      const int32_t middle = (bounds.left + bounds.right) / 2;
      info->fPlaceRect = AreaRect(bounds.top + e + 12, middle - 200, bounds.top + e + 32, middle + 200);
      return info;
    }
    case kBrowseScrollBarItem: return new TScrollControlItemInfo(1026);
    default: return TEntryDoc::GetItemInfo(item);
  }
}

void TBrowsingDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item == kBrowseHistoryItem) {
    FillHistoryMenu(menu, fHistory.get(), false, false, false);
    return;
  }
  TEntryDoc::FillItemMenu(item, menu);
}

void TBrowsingDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kBrowseHistoryItem) {
    bool optionChosen = false, firstOption = false;
    DoHistoryMenuChoice(this, optionChosen, firstOption);
    return;
  }
  if (item == kToggleBrowserItem) {
    ToggleBrowser(!fBrowserShown);
    return;
  }
  TEntryDoc::DoItemHit(item, event);
}

void TBrowsingDoc::SelectNextPane(bool backward, bool toText) {
  if (fTextDisplay == nullptr) return;
  if (fFocusItem != kBrowseTextItem) {
    FocusItem(kBrowseTextItem, 0);
    if (TQuorvaView* view = GetView()) view->Invalidate();
  }
}

bool TBrowsingDoc::ShowsHoverInfo() { return !fLastPressHitLink; }

void TBrowsingDoc::DoUndo() {
  if (fUndoManager != nullptr && fEntryText != nullptr) TEntryDoc::DoUndo();
}

void TBrowsingDoc::GetFindReplaceSupport(bool& canFind, bool& canReplace) {
  canFind = fTextDisplay != nullptr;
  canReplace = false;
}

void TBrowsingDoc::FindText(const std::u16string& text, int32_t options, bool backwards) {
  if (fTextDisplay == nullptr) return;
  if (fFocusItem != kBrowseTextItem) SelectNextPane(true, true);
  FindInPaneText(fTextDisplay, this, UStrToMacRoman(text), backwards, options);
}

TUserText* TBrowsingDoc::GetUserTextForItem(int16_t item) {
  if (item == kBrowseTextItem) return fTextDisplay;
  return TEntryDoc::GetUserTextForItem(item);
}

void TBrowsingDoc::GetHistorySettings(int16_t& setting1, int16_t& setting2, bool& alternative) {
  setting1 = static_cast<int16_t>(fSearchType);
  int32_t value = 0, maximum = 0;
  setting2 = GetItemValues(kBrowseFieldPopupItem, value, maximum) ? static_cast<int16_t>(value) : 0;
  alternative = IsAltSearchKind();
}

TQuorvaView* TBrowsingDoc::CreatePrintView(bool selectionOnly, bool& failed) {
  failed = true;
  bool ok = false;
  auto print = std::make_unique<TBrowsingDocPrint>(this, nullptr, nullptr, fTextDisplay, 0, 0, selectionOnly, ok);
  bool success = false;
  auto* view = new TPanePrintView(GetView(), this, ok ? std::move(print) : nullptr, success);
  failed = !ok || !success;
  return view;
}

// ---- TBrowsingDocView ----

TBrowsingDocView::TBrowsingDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TEntryDocView(parent, model, bounds), fDocument(dynamic_cast<TBrowsingDoc*>(model)) {}

TBrowsingDocView::~TBrowsingDocView() = default;

TBrowsingDoc* TBrowsingDocView::BrowsingDoc() {
  return ViewModelAs(this, fDocument);
}

void TBrowsingDocView::SetupControls() {
  CreateItemControl(this, kBrowseScrollBarItem);
  ArrangeControls();
  ShowItem(this, kBrowseScrollBarItem, true);
}

void TBrowsingDocView::PlaceScrollBars() {
  TBrowsingDoc* doc = BrowsingDoc();
  if (doc == nullptr) return;
  Rect local;
  GetLocalBounds(local);
  ::SetItemLocalFrame(this, kBrowseScrollBarItem,
                    AreaRect(doc->GetContentTop(), local.right - 16, local.bottom - 14, local.right));
}

void TBrowsingDocView::GetHeaderRect(Rect& r) {
  GetLocalBounds(r);
  const int16_t e = BrowsingDoc() != nullptr ? BrowsingDoc()->GetEntryHeight() : 0;
  r.top = static_cast<int16_t>(r.top + e + 5);
  r.bottom = static_cast<int16_t>(r.top + 30);
}

void TBrowsingDocView::GetBrowserRect(Rect& r) {
  GetLocalBounds(r);
  TBrowsingDoc* doc = BrowsingDoc();
  const int16_t e = doc != nullptr ? doc->GetEntryHeight() : 0;
  r.top = static_cast<int16_t>(r.top + e + 36);
  r.right = static_cast<int16_t>(r.left + (doc != nullptr ? doc->fBrowserWidth : 0));
}

void TBrowsingDocView::GetDividerRect(Rect& r) {
  GetLocalBounds(r);
  TBrowsingDoc* doc = BrowsingDoc();
  const int16_t e = doc != nullptr ? doc->GetEntryHeight() : 0;
  const int16_t w = doc != nullptr ? doc->fBrowserWidth : 0;
  r.top = static_cast<int16_t>(r.top + e + 36);
  r.left = static_cast<int16_t>(r.left + w - 2);
  r.right = static_cast<int16_t>(r.left + 5);
}

void TBrowsingDocView::GetTextRect(Rect& r) {
  GetLocalBounds(r);
  TBrowsingDoc* doc = BrowsingDoc();
  const int16_t e = doc != nullptr ? doc->GetEntryHeight() : 0;
  const bool shown = doc != nullptr && doc->fBrowserShown;
  r.top = static_cast<int16_t>(r.top + e + 44);
  r.left = static_cast<int16_t>(r.left + (shown ? doc->fBrowserWidth + 16 : 15));
  r.right = static_cast<int16_t>(r.right - 23);
}

void TBrowsingDocView::ArrangeAreas() {
  Rect text, browser;
  GetTextRect(text);
  GetBrowserRect(browser);
  ::SetItemLocalFrame(this, kBrowseTextItem, text);
  if (fBrowserView != nullptr) {
    Rect frame = browser;
    // Local to this view; the browser view sits in this view's coordinates.
    frame.top = static_cast<int16_t>(frame.top + fBounds.top);
    frame.bottom = static_cast<int16_t>(frame.bottom + fBounds.top);
    frame.left = static_cast<int16_t>(frame.left + fBounds.left);
    frame.right = static_cast<int16_t>(frame.right + fBounds.left);
    fBrowserView->SetBounds(frame);
    fBrowserView->ArrangeControls();
  }
}

void TBrowsingDocView::ArrangeItems() {
  ResetItem(kToggleBrowserItem, this);
  FitItemWidth(kBrowseSearchPopupItem, this);
  if (fDocument != nullptr) fDocument->PlaceEntryField();
  for (int16_t item : {kBrowseSearchPopupItem, kBrowseHistoryItem, kBrowseFieldPopupItem, kBrowseActionItem,
                       kBrowseLargerItem, kBrowseSmallerItem, kBrowseHeadingItem})
    ResetItem(item, this);
  ArrangeAreas();
}

bool TBrowsingDocView::HitTestDivider(int16_t& kind, Point p) {
  if (TEntryDocView::HitTestDivider(kind, p)) return true;
  TBrowsingDoc* doc = BrowsingDoc();
  if (doc == nullptr || !doc->fBrowserShown) return false;
  Rect divider;
  GetDividerRect(divider);
  if (!InRect(p, divider)) return false;
  kind = kBrowserDividerTracking;
  return true;
}

void TBrowsingDocView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  trackingKind = 0;
  TBrowsingDoc* doc = BrowsingDoc();
  const Point point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
  Rect divider;
  GetDividerRect(divider);
  if (doc != nullptr && doc->fBrowserShown && InRect(point, divider)) {
    GetLocalBounds(fDividerLimits);
    fDividerLimits.right = static_cast<int16_t>(fDividerLimits.right - kDividerRightRoom);
    fDividerLimits.left = static_cast<int16_t>(fDividerLimits.left + doc->MinBrowserWidth());
    fDragStart = point.h;
    trackingKind = kBrowserDividerTracking;
    return;
  }
  Rect text;
  GetTextRect(text);
  if (doc != nullptr && InRect(point, text)) doc->FocusItem(kBrowseTextItem, 0);
  TEntryDocView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void TBrowsingDocView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  if (trackingKind != kBrowserDividerTracking) {
    TEntryDocView::MouseTrack(trackingKind, previous, current, handled);
    return;
  }
  handled = true;
  TBrowsingDoc* doc = BrowsingDoc();
  if (doc == nullptr) return;
  int32_t step = 0;
  const Point point{static_cast<int16_t>(current.v), static_cast<int16_t>(current.h)};
  if (!GetDividerDeltaOK(fDividerLimits, fDragStart, step, false, point) || step == 0) return;
  doc->fBrowserWidth = static_cast<int16_t>(doc->fBrowserWidth + step);
  ArrangeAreas();
  // Redrawn on the next paint; no nested message loop during the drag.
  Invalidate();
  fDragStart = static_cast<int16_t>(fDragStart + step);
}

void TBrowsingDocView::MouseUp(PointF p, int16_t trackingKind) {
  if (trackingKind == kBrowserDividerTracking) {
    SetCursorByID(kArrowCursor);
    return;
  }
  TEntryDocView::MouseUp(p, trackingKind);
}

bool TBrowsingDocView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  TBrowsingDoc* doc = BrowsingDoc();
  Rect browser;
  GetBrowserRect(browser);
  Point p = event.where;
  if (doc != nullptr && doc->fBrowserShown && fBrowserView != nullptr && InRect(p, browser)) {
    fBrowserView->ScrollBy(-vertical);
    return true;
  }
  return TEntryDocView::MouseWheel(event, horizontal, vertical);
}

bool TBrowsingDocView::GetClickedDocument(Point p, TQuorvaModel*& document) {
  document = BrowsingDoc();
  Rect browser;
  GetBrowserRect(browser);
  if (document != nullptr && BrowsingDoc()->fBrowser != nullptr && InRect(p, browser)) document = nullptr;
  return document != nullptr;
}

void TBrowsingDocView::ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event, int16_t& trackingKind,
                                      bool& cont) {
  TEntryDocView::ChildMouseDown(p, child, event, trackingKind, cont);
  fLinkHit = 0;
  fLinkKind = 0;
  fLinkStart = fLinkEnd = 0;
  TBrowsingDoc* doc = BrowsingDoc();
  if (doc == nullptr) return;
  if (trackingKind == 1 && !event.control && doc->fTextDisplay != nullptr) {
    int16_t kind = 0;
    int32_t range = 0, record = 0, start = 0;
    const PointF point{static_cast<float>(p.h), static_cast<float>(p.v)};
    if (FindHyperAtPoint(point, doc->fTextDisplay, !doc->fLinkTest, kind, range, record, start)) {
      fLinkHit = 1;
      fLinkKind = kind;
      fLinkStart = start;
      fLinkEnd = range;
    }
  }
  doc->fLastPressHitLink = fLinkHit != 0;
}

void TBrowsingDocView::ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                                  bool& handled) {
  if (trackingKind == 1) {
    // A click that lands on a link (or asks for the link) is the link's.
    handled = fLinkHit != 0 || event.control;
    return;
  }
  TEntryDocView::ChildClick(child, event, arg, trackingKind, handled);
}

void TBrowsingDocView::Activate(bool active) {
  TEntryDocView::Activate(active);
  InvalidateItem(this, kBrowseFieldPopupItem);
  InvalidateItem(this, kToggleBrowserItem);
  TBrowsingDoc* doc = BrowsingDoc();
  if (doc != nullptr && doc->fBrowserShown && fBrowserView != nullptr) fBrowserView->Invalidate();
  if (doc != nullptr && doc->fFocusItem == kBrowseTextItem) Invalidate();
}

// ---- the search-history popup ----

std::vector<THistoryMenuRow> HistoryMenuRows(const std::vector<std::u16string>& entries, bool optionsEnabled,
                                             bool withOptions, bool option) {
  std::vector<THistoryMenuRow> rows;
  std::u16string text;
  if (!entries.empty()) {
    GetListString(kHistoryStringList, kHistoryHeadingIndex, text);
    rows.push_back({text, false, false, false});
  }
  for (const std::u16string& entry : entries) {
    text = entry;
    if (text.empty()) GetListString(kHistoryStringList, kHistoryEmptyEntryIndex, text);
    rows.push_back({u"  " + text, false, true, false});
  }
  if (rows.size() > 1) {
    rows.push_back({u"", true, false, false});
    GetListString(kHistoryStringList, kHistoryClearIndex, text);
    rows.push_back({text, false, true, false});
    if (withOptions) rows.push_back({u"", true, false, false});
  }
  if (withOptions) {
    GetListString(kHistoryStringList, kOptionsHeadingIndex, text);
    rows.push_back({text, false, false, false});
    for (int16_t index : {1, 2}) {
      GetListString(kOptionList, index, text);
      const bool checked = optionsEnabled && (index == 1) == option;
      rows.push_back({u"  " + text, false, optionsEnabled, checked});
    }
  }
  return rows;
}

void FillHistoryMenu(TMenu* menu, const THistory* history, bool optionsEnabled, bool withOptions, bool option) {
  if (menu == nullptr) return;
  std::vector<std::u16string> entries;
  if (history != nullptr)
    for (int32_t n = 1; n <= history->Count(); ++n) {
      const TSingleVerse* verse = history->Entry(n);
      std::u16string text = verse != nullptr ? verse->fUnicode : std::u16string();
      if (text.empty() && verse != nullptr && verse->fNumChars > 0) text = MacRomanToUStr(verse->Text());
      entries.push_back(text);
    }
  const std::vector<THistoryMenuRow> rows = HistoryMenuRows(entries, optionsEnabled, withOptions, option);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto position = static_cast<int16_t>(i + 1);
    if (rows[i].separator) {
      AppendSeparator(menu);
      continue;
    }
    AppendMenuItem(menu, rows[i].text);
    if (!rows[i].enabled) DisableMenuItemByNum(menu, position);
    if (rows[i].checked) SetMenuItemChecked(menu, position, true);
  }
}

EHistoryChoice ClassifyHistoryChoice(int32_t chosen, int32_t count, bool& firstOption) {
  firstOption = false;
  const int32_t n = count > 0 ? count + 4 : 0;
  if (chosen > n) {
    firstOption = chosen == n + 2;
    return EHistoryChoice::kOption;
  }
  if (count < chosen - 1) return EHistoryChoice::kClear;
  if (chosen > 0) return EHistoryChoice::kRecall;
  return EHistoryChoice::kNone;
}

void DoHistoryMenuChoice(TEntryDoc* document, bool& optionChosen, bool& firstOption) {
  optionChosen = false;
  firstOption = false;
  if (document == nullptr) return;
  TQuorvaView* view = document->GetView();
  const int32_t chosen = view != nullptr ? GetItemValue(view, kBrowseHistoryItem) : 0;
  const int32_t count = document->fHistory != nullptr ? document->fHistory->Count() : 0;
  switch (ClassifyHistoryChoice(chosen, count, firstOption)) {
    case EHistoryChoice::kOption:
      optionChosen = true;
      document->EntryModified();
      break;
    case EHistoryChoice::kClear:
      if (document->fHistory != nullptr) document->fHistory->Clear();
      break;
    case EHistoryChoice::kRecall: document->RecallHistory(chosen - 1); break;
    case EHistoryChoice::kNone: break;
  }
  if (view != nullptr) ::SetItemValue(view, kBrowseHistoryItem, 0);
}

bool StepSizeIndex(bool increase, bool wide, int16_t& index) {
  if (increase) {
    if (index < (wide ? 19 : 9)) {
      ++index;
      return true;
    }
    return false;
  }
  if (index > 1) {
    --index;
    return true;
  }
  return false;
}

void InstallBrowsingViews() { RegisterViewClass(kNewBrowserViewKind, ViewClassOf<TNewBrowserView>()); }
